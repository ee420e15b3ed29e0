#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole content of a regular file, or nothing for a folder, a missing file, one that
// cannot be opened or one whose read fails part way. Throws std::bad_alloc when the file
// does not fit in memory.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Writes `bytes` as the whole content of `path`, replacing what was there. False when it
// cannot (a full disk, a file-size limit, a missing folder), with `why` the system's reason
// ("No space left on device"); a regular file it began writing is removed, so no partial
// file stays behind. A file-size limit fails the write where SIGXFSZ is ignored, as
// PlayerPrefs::Open has it.
bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes, std::string& why);

}  // namespace engine
