#include "engine/core/RoutineFrames.h"

#include <array>
#include <mutex>
#include <new>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool KeepsFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool KeepsFrames = false;
#else
constexpr bool KeepsFrames = true;
#endif
#else
constexpr bool KeepsFrames = true;
#endif

// Frames are kept in steps of 64 bytes up to 4 KB; larger ones are rare and go back to the heap.
constexpr std::size_t Step = 64;
constexpr std::size_t Classes = 64;

// A kept frame holds the next kept frame of its size.
struct KeptFrame {
    KeptFrame* m_Next;
};

struct Kept {
    std::mutex m_Lock;
    std::array<KeptFrame*, Classes> m_Heads{};
};

Kept& TheKept() {
    static Kept* kept = new Kept;
    return *kept;
}

std::size_t ClassOf(std::size_t size) {
    return (size + Step - 1) / Step;
}

} // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!KeepsFrames || sizeClass >= Classes)
        return ::operator new(size);
    Kept& kept = TheKept();
    {
        const std::lock_guard lock(kept.m_Lock);
        if (KeptFrame* frame = kept.m_Heads[sizeClass]) {
            kept.m_Heads[sizeClass] = frame->m_Next;
            return frame;
        }
    }
    return ::operator new(sizeClass* Step);
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (!KeepsFrames || sizeClass >= Classes) {
        ::operator delete(frame);
        return;
    }
    Kept& kept = TheKept();
    const std::lock_guard lock(kept.m_Lock);
    auto* keptFrame = ::new (frame) KeptFrame{kept.m_Heads[sizeClass]};
    kept.m_Heads[sizeClass] = keptFrame;
}

} // namespace engine
