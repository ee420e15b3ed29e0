#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The whole content of a regular file, or nothing for a folder, a missing file, one that
// cannot be opened or one whose read fails part way. Throws std::bad_alloc when the file
// does not fit in memory.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

}  // namespace engine
