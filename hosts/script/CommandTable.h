#pragma once
// CommandTable: every scenario command by name, with the shape of its arguments, its kind
// and its line of help, as CommandList.h lists them. The script parser checks lines against
// it, --help and the docs list it; the runner runs each row by its index. It needs only
// the engine, so the parser can be built and fuzzed without the app.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "hosts/script/CommandShape.h"

namespace hosts {

struct CommandRow {
    const char* name;   // "frames"
    ArgShape shape;     // checked when the script is parsed
    CommandKind kind;   // how the runner treats the line
    const char* usage;  // "frames N            run N frames of 1/60 s"
};

class CommandTable {
public:
    // Every row, in the order --help lists them.
    static std::span<const CommandRow> Rows();
    // The row named `name`, or null.
    static const CommandRow* Find(std::string_view name);
    // The place of `row` (one of Rows()) in the table.
    static std::size_t IndexOf(const CommandRow& row);
    // One indented line of help per command.
    static std::string Usage();
};

}  // namespace hosts
