#include "platform/settings/SettingsTable.h"

#include <cmath>

namespace platform::settings {
namespace {

template <class T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

bool ParseInt(std::string_view text, int& out) {
    return ParseWhole(text, out);
}

bool ParseUint64(std::string_view text, std::uint64_t& out) {
    return ParseWhole(text, out);
}

bool ParseDouble(std::string_view text, double& out) {
    return ParseWhole(text, out) && std::isfinite(out);
}

std::string UnknownKeyError(std::string_view key, const std::vector<std::string>& known) {
    std::string error = "unknown device key \"" + std::string(key) + "\"; known keys:";
    for (const std::string& name : known) error += " " + name;
    return error;
}

}  // namespace platform::settings
