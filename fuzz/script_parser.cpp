// Any bytes as a scenario script: the parser accepts them or names a bad line, and what it
// accepts has the shape the runner relies on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hosts/headless/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    hosts::ScriptError error{};
    const auto script = hosts::Script::Parse(source, error);
    if (!script) {
        if (error.line < 1 || error.message.empty()) std::abort();
        return 0;
    }
    int lastLine = 0;
    for (const hosts::Command& command : script->commands()) {
        if (command.name.empty() || command.line <= lastLine) std::abort();
        lastLine = command.line;
    }
    return 0;
}
