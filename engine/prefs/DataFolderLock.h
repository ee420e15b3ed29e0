#pragma once
// DataFolderLock: an advisory lock on the app's data folder, so that two runs never write
// one folder's files at once. The host takes it before opening the prefs and holds it for
// the run; the system lets it go when the holder ends, however it ends, so a killed run
// leaves no lock behind. Main thread.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    // Makes `dir` if needed and locks <dir>/data.lock (an empty file; the system knows the
    // holder).
    // Not held when another process holds it (busy(), holder() its id) or when the file
    // cannot be made (then nobody can write the folder either; the prefs report that).
    explicit DataFolderLock(const std::filesystem::path& dir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    bool busy() const { return holder_ != 0; }
    // The process that holds the lock when busy; 0 otherwise.
    pid_t holder() const { return holder_; }
    // Why the lock is not held, naming the folder (and the other process); empty when held.
    const std::string& error() const { return error_; }

    static constexpr const char* kFileName = "data.lock";

private:
    int fd_ = -1;
    pid_t holder_ = 0;
    std::string error_;
};

}  // namespace engine
