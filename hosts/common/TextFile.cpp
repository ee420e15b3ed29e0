/*
 * Checks that the path is a regular file, then copies its bytes unchanged, assigning the result
 * only after the file has opened.
 */
#include "hosts/common/TextFile.h"

#include <fstream>
#include <sstream>

namespace hosts {

bool ReadTextFile(const std::filesystem::path& path, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

}  // namespace hosts
