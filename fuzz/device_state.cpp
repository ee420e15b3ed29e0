// Any bytes as lines KEY=VALUE for the simulated phone (`--device`, a script's `device`, the
// side panel): a refused line changes nothing and says why; an accepted key reads back in a
// form that sets it to itself; the dump stays one JSON object.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/device/DeviceState.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

void SetOne(platform::device::DeviceState& state, std::string_view key, std::string_view value) {
    const std::string before = state.ToJson();
    std::string error;
    if (!state.Set(key, value, error)) {
        Require(!error.empty() && state.ToJson() == before);
        return;
    }
    const std::string text = state.Get(key);
    Require(state.Set(key, text, error));
    Require(state.Get(key) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    platform::device::DeviceState state;
    while (!input.empty()) {
        const std::size_t nl = input.find('\n');
        const std::string_view line = input.substr(0, nl);
        input = nl == std::string_view::npos ? std::string_view{} : input.substr(nl + 1);
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        SetOne(state, line.substr(0, eq), line.substr(eq + 1));
    }
    Require(nlohmann::json::parse(state.ToJson()).is_object());
    return 0;
}
