#pragma once

#include <filesystem>
#include <string>

namespace hosts {

// Reads a whole regular file into `text`. False, leaving `text` alone, for a folder, a
// missing file or one that cannot be opened.
bool ReadTextFile(const std::filesystem::path& path, std::string& text);

}  // namespace hosts
