#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// A save's background writes, on a thread of their own: `work` runs every `period` until the writer is
// destroyed. Nothing wakes the thread between its runs, so a frame that leaves its
// saves for it neither waits nor signals (on a virtual machine a wake-up costs the waker microseconds).
// `work` must not throw.
class LogWriter {
public:
    LogWriter(std::chrono::milliseconds period, std::function<void()> work);
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

private:
    void Run();

    std::chrono::milliseconds m_Period;
    std::function<void()> m_Work;
    std::mutex m_Mutex;
    std::condition_variable m_Stop;
    bool m_Stopping = false;
    std::thread m_Thread;
};

} // namespace engine
