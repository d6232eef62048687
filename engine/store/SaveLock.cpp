#include "engine/store/SaveLock.h"

#include "engine/store/SaveStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string Reason() {
    return std::strerror(errno);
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
            throw StoreError("cannot lock save file " + savePath + ": cannot create " + m_LockPath + ": " +
                             Reason());
        }
        if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(descriptor);
            if (error == EWOULDBLOCK) {
                throw StoreError("save file " + savePath +
                                 " is in use by another Flockstead game; it was "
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
