/*
 * Serves a parsed path from memory while the file's write time and size match the stored entry.
 */
#include "hosts/motion/TrajectoryCache.h"

namespace hosts {

std::optional<platform::ar::Trajectory> TrajectoryCache::Load(const std::filesystem::path& file,
                                                              std::string& error) {
    std::error_code ec;
    // Looked at before the read: a change while reading shows as a newer time next call.
    const auto modified = std::filesystem::last_write_time(file, ec);
    const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(file, ec);
    // Without a time and size there is nothing to compare, so the cache is bypassed.
    if (ec) return platform::ar::Trajectory::Load(file, error);
    const std::string key = std::filesystem::absolute(file, ec).lexically_normal().string();

    // Held through the read too, so a second thread wanting the same file waits, then gets the
    // stored copy.
    std::lock_guard lock(mutex_);
    if (auto it = entries_.find(key);
        it != entries_.end() && it->second.modified == modified && it->second.size == size)
        return it->second.path;
    auto path = platform::ar::Trajectory::Load(file, error);
    if (path) {
        entries_.insert_or_assign(key, Entry{modified, size, *path});
    } else {
        entries_.erase(key);
    }
    return path;
}

}  // namespace hosts
