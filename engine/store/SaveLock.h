#pragma once

#include <string>

namespace engine {

// Keeps one game on one save file: while a SaveLock on a save is alive, a second SaveLock on the same
// save (from this process or any other) is refused at once. The lock belongs to the process, so a
// killed game leaves none behind.
//
// On the desktop it is an advisory lock (flock) on a small file beside the save, "<save>.lock", removed
// again when the lock is released; the save file itself and SQLite's own locks are never touched. A
// platform without such locks (the web build, one tab per save) provides its own implementation of this
// class.
class SaveLock {
public:
    // Takes the lock on the save at `savePath`; throws StoreError naming the save when another game
    // holds it, or when the lock file cannot be made.
    explicit SaveLock(const std::string& savePath);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // The lock file's path for a save.
    static std::string LockPath(const std::string& savePath);

private:
    std::string m_LockPath;
    int m_Descriptor = -1;
};

} // namespace engine
