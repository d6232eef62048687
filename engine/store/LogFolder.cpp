#include "engine/store/LogFolder.h"

#include <sqlite3.h>

namespace engine {

LogFolder::LogFolder(const std::string& path) : m_Path(path) {
    m_Thread = std::thread([this] { Run(); });
}

LogFolder::~LogFolder() {
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_Wake.notify_one();
    m_Thread.join();
    sqlite3_close(m_Db);
}

void LogFolder::Request() {
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Requested) {
            return;
        }
        m_Requested = true;
    }
    m_Wake.notify_one();
}

int LogFolder::Folds() const {
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Folds;
}

// A connection works on the log only once it has read the file and seen that it keeps one.
bool LogFolder::Open() {
    int code = sqlite3_open_v2(m_Path.c_str(), &m_Db, SQLITE_OPEN_READWRITE, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_exec(m_Db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        sqlite3_close(m_Db);
        m_Db = nullptr;
    }
    return m_Db != nullptr;
}

void LogFolder::Run() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (true) {
        m_Wake.wait(lock, [this] { return m_Requested || m_Stopping; });
        if (m_Stopping) {
            return;
        }
        lock.unlock();
        if (m_Db != nullptr || Open()) {
            sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        lock.lock();
        m_Requested = false;
        ++m_Folds;
    }
}

} // namespace engine
