#include "engine/store/LogFolder.h"

#include "engine/store/SaveStore.h"

#include <sqlite3.h>

namespace engine {

LogFolder::LogFolder(const std::string& path) {
    int code = sqlite3_open_v2(path.c_str(), &m_Db, SQLITE_OPEN_READWRITE, nullptr);
    // A connection works on the log only once it has read the file and seen that it keeps one.
    if (code == SQLITE_OK) {
        code = sqlite3_exec(m_Db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        const std::string reason = m_Db != nullptr ? sqlite3_errmsg(m_Db) : sqlite3_errstr(code);
        sqlite3_close(m_Db);
        throw StoreError("cannot open save file " + path + " to fold its log: " + reason);
    }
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

void LogFolder::Run() {
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (true) {
        m_Wake.wait(lock, [this] { return m_Requested || m_Stopping; });
        if (m_Stopping) {
            return;
        }
        lock.unlock();
        sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        m_Requested = false;
        ++m_Folds;
    }
}

} // namespace engine
