#include "engine/store/SaveLock.h"

#include "engine/store/SaveStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Why the lock file could not be made, in the words a player understands.
[[noreturn]] void RefuseFolder(const std::string& savePath, const std::string& lockPath, int error) {
    std::error_code ignored;
    const std::string untouched = std::filesystem::exists(savePath, ignored) ? "; it was left untouched" : "";
    if (error == EACCES || error == EROFS || error == EPERM) {
        std::string folder = std::filesystem::path(savePath).parent_path().string();
        throw StoreError(
            "save file " + savePath + " cannot be written: its folder " + (folder.empty() ? "." : folder) +
            " is read-only: " + (error == EROFS ? std::strerror(error) : "permission denied") + untouched);
    }
    throw StoreError("cannot lock save file " + savePath + ": cannot create " + lockPath + ": " +
                     std::strerror(error) + untouched);
}

// True when `descriptor` is still the file at `path`: a lock taken on a file that its holder removed
// (on release) just before protects nothing, and is taken again on the new file.
bool StillAtPath(int descriptor, const std::string& path) {
    struct stat held {};
    struct stat named {};
    return fstat(descriptor, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

} // namespace

std::string SaveLock::LockPath(const std::string& savePath) {
    return savePath + ".lock";
}

SaveLock::SaveLock(const std::string& savePath) : m_LockPath(LockPath(savePath)) {
    for (;;) {
        const int descriptor = open(m_LockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descriptor < 0) {
            RefuseFolder(savePath, m_LockPath, errno);
        }
        if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(descriptor);
            if (error == EWOULDBLOCK) {
                throw StoreError("save file " + savePath +
                                 " is in use by another running game; it was "
                                 "left untouched");
            }
            throw StoreError("cannot lock save file " + savePath + ": " + std::strerror(error));
        }
        if (StillAtPath(descriptor, m_LockPath)) {
            m_Descriptor = descriptor;
            return;
        }
        close(descriptor);
    }
}

SaveLock::~SaveLock() {
    // Removed while still held, so that whoever opens the name next gets a fresh file (see StillAtPath).
    unlink(m_LockPath.c_str());
    close(m_Descriptor);
}

} // namespace engine
