// Any bytes as a scenario script: the parser accepts them or names a bad line, and what it
// accepts has the shape the runner relies on (every repeat paired with its end).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hosts/script/Script.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    hosts::ScriptError error{};
    const auto script = hosts::Script::Parse(source, error);
    if (!script) {
        Require(error.line >= 1 && !error.message.empty());
        return 0;
    }
    const auto& commands = script->commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const hosts::Command& command = commands[i];
        Require(command.line >= 1 && !command.name.empty());
        if (command.name == "repeat") {
            Require(command.jump > i && command.jump < commands.size());
            Require(commands[command.jump].name == "end" && commands[command.jump].jump == i);
        }
    }
    return 0;
}
