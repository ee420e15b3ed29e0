/*
 * Reads a regular file in binary mode and reports failure as nullopt without logging.
 */
#include "engine/resources/FileBytes.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    // An empty file sets failbit on `bytes`, which is not checked, so the result is an empty
    // string, not nullopt.
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

}  // namespace engine
