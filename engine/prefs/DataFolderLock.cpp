/*
 * Takes a POSIX record lock on a file in the data folder, trying once without waiting. The
 * constructor keeps either the open descriptor or the reason for failing, and the destructor
 * closes the descriptor, which releases the lock.
 */
#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

struct flock WholeFile(short type) {
    // l_start and l_len stay 0; a length of 0 reaches to the end of the file, however long.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = "cannot lock the data folder " + dir.string() + ": " + std::strerror(errno);
        return;
    }
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_SETLK, &lock) != 0) {
        // Saved first, as the F_GETLK call may overwrite errno.
        const int why = errno;
        struct flock other = WholeFile(F_WRLCK);
        if ((why == EACCES || why == EAGAIN) && ::fcntl(fd, F_GETLK, &other) == 0 &&
            other.l_type != F_UNLCK) {
            holder_ = other.l_pid;
            error_ = "the data folder " + dir.string() + " is in use by another run (process " +
                     std::to_string(holder_) + ")";
        } else {
            error_ = "cannot lock the data folder " + dir.string() + ": " + std::strerror(why);
        }
        ::close(fd);
        return;
    }
    // POSIX drops the lock when this process closes any descriptor of the file, so nothing else
    // here may open and close it.
    fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
