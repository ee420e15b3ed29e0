/*
 * Strict parsing of unsigned 64-bit text, and the refusal SettingsTable::set() returns when find()
 * has no match.
 */
#include "platform/settings/SettingsTable.h"

namespace platform::settings {

bool ParseUint64(std::string_view text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // "12x" parses but stops short of `end`, so it is refused, though `out` already holds 12.
    return ec == std::errc() && ptr == end && !text.empty();
}

std::string UnknownKeyError(std::string_view key, const std::vector<std::string>& known) {
    std::string error = "unknown device key \"" + std::string(key) + "\"; known keys:";
    for (const std::string& name : known) error += " " + name;
    return error;
}

}  // namespace platform::settings
