/*
 * Expands the shared command list once into a constant array and answers lookup, index and help
 * from it, so all three follow the list's order.
 */
#include "hosts/script/CommandTable.h"

#include "hosts/script/CommandList.h"

namespace hosts {

using A = ArgShape;
using K = CommandKind;

namespace {

// The handler argument is dropped in the expansion, so the table builds without any handler being
// declared.
#define HALVEX_RUN_ROW(name, shape, kind, handler, usage) {name, A::shape, K::kind, usage},
#define HALVEX_PARSER_ROW(name, shape, usage) {name, A::shape, K::Parser, usage},
const CommandRow kRows[] = {HALVEX_SCRIPT_COMMANDS(HALVEX_RUN_ROW, HALVEX_PARSER_ROW)};
#undef HALVEX_RUN_ROW
#undef HALVEX_PARSER_ROW

}  // namespace

std::span<const CommandRow> CommandTable::Rows() {
    return kRows;
}

const CommandRow* CommandTable::Find(std::string_view name) {
    for (const CommandRow& row : kRows) {
        if (name == row.name) return &row;
    }
    return nullptr;
}

std::size_t CommandTable::IndexOf(const CommandRow& row) {
    // Pointer subtraction: `row` must refer into kRows itself, because a copy has no place there.
    return static_cast<std::size_t>(&row - kRows);
}

std::string CommandTable::Usage() {
    std::string out;
    for (const CommandRow& row : kRows) {
        out += "  ";
        out += row.usage;
        out += '\n';
    }
    return out;
}

}  // namespace hosts
