#pragma once
// TrajectoryCache: recorded paths read once. Every run that plays or shakes with a file
// takes its path from here, so a process that starts many runs on one file (the accuracy
// report starts hundreds) reads and parses it the first time and copies it after. A file
// whose modification time or size has moved since is read again. Any thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ar/Trajectory.h"

namespace hosts {

class TrajectoryCache {
public:
    // The path in `file`, as Trajectory::Load gives it; on a fault nullopt with `error`
    // set by it (faults are not kept: a mended file is read at the next call).
    std::optional<platform::ar::Trajectory> Load(const std::filesystem::path& file,
                                                 std::string& error);

private:
    struct Entry {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        platform::ar::Trajectory path;
    };

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;  // by the file's absolute name
};

}  // namespace hosts
