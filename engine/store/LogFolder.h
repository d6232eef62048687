#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

// Folds a save's log into its file on a thread and connection of its own, so that a frame never waits
// for it. Each Request runs one passive checkpoint soon after: it copies the committed pages the log holds
// into the file without blocking the game's commits, which go on appending to the log meanwhile; the log
// starts over once it is folded entirely. A commit is durable once it is in the log, so nothing depends on
// when, or whether, the fold happens; a fold that fails is tried again at the next Request.
//
// The thread opens its connection itself, at the first Request (opening reads the file's schema), so
// no frame waits for it. A connection that cannot be opened is tried again at the next Request, as a
// failed fold is.
class LogFolder {
public:
    // Starts the thread for the save at `path`.
    explicit LogFolder(const std::string& path);
    // Waits for a fold under way, then closes the connection.
    ~LogFolder();
    LogFolder(const LogFolder&) = delete;
    LogFolder& operator=(const LogFolder&) = delete;

    void Request();
    // How many folds have finished, failed ones included.
    int Folds() const;

private:
    void Run();
    bool Open();

    std::string m_Path;
    // Used by the thread only while it runs.
    sqlite3* m_Db = nullptr;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Requested = false;
    bool m_Stopping = false;
    int m_Folds = 0;
    std::thread m_Thread;
};

} // namespace engine
