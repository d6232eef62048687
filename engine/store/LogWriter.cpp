#include "engine/store/LogWriter.h"

#include <utility>

namespace engine {

LogWriter::LogWriter(std::chrono::milliseconds period, std::function<void()> work)
    : m_Period(period), m_Work(std::move(work)) {
    m_Thread = std::thread([this] { Run(); });
}

LogWriter::~LogWriter() {
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_Stop.notify_one();
    m_Thread.join();
}

void LogWriter::Run() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_Stopping) {
        m_Stop.wait_for(lock, m_Period, [this] { return m_Stopping; });
        lock.unlock();
        m_Work();
        lock.lock();
    }
}

} // namespace engine
