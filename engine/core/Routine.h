#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/RoutineFrames.h"

#include <cstddef>
#include <exception>
#include <utility>

namespace engine {

// A timed routine written as a C++20 coroutine:
//     engine::Routine Sheep::StartMove(float delay) { co_await engine::WaitSeconds(delay); ... }
// and started with Component::StartRoutine(StartMove(1.0f)). Routines resume on the main thread
// between frames, after the frame step.
class Routine {
public:
    struct promise_type {
        float m_Remaining = 0.0f; // seconds of frame time left to wait
        bool m_WaitFrame = false; // wait for the next frame only
        std::exception_ptr m_Error;

        Routine get_return_object() { return Routine(CoroutineHandle<promise_type>::from_promise(*this)); }
        SuspendAlways initial_suspend() noexcept { return {}; }
        SuspendAlways final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { m_Error = std::current_exception(); }
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::Free(frame, size);
        }
    };
    using Handle = CoroutineHandle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_Handle(handle) {}
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_Handle = std::exchange(other.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    void Reset() {
        if (m_Handle)
            m_Handle.destroy();
        m_Handle = {};
    }
    Handle m_Handle;
};

// co_await WaitSeconds(s): resume after s seconds of frame time (at the first frame boundary that reaches
// it).
struct WaitSeconds {
    float m_Seconds;
    explicit WaitSeconds(float seconds) : m_Seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().m_Remaining = m_Seconds;
        handle.promise().m_WaitFrame = false;
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume after the next frame step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().m_Remaining = 0.0f;
        handle.promise().m_WaitFrame = true;
    }
    void await_resume() const noexcept {}
};

} // namespace engine
