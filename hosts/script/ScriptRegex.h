#pragma once
// ScriptRegex: a scenario script's regular expression, in RE2's syntax. RE2 matches in
// time linear in the text and without recursion, so no pattern can hang a run or
// overflow the stack, whatever the text on the screen; it has no back-references or
// look-arounds. Counts are copied into the compiled program, so nested counts multiply
// it: (a{1000}){1000} asks for a million copies and is refused before compiling.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

namespace hosts {

// The largest count, back-reference number and product of nested counts a script may use.
inline constexpr long kMaxRegexCount = 1000;
// The longest regular expression a script may use, in bytes.
inline constexpr std::size_t kMaxRegexLength = 1000;

// Empty when `re` keeps within the limits and compiles; else why not
// ("'(a{100}){100}' is not a regular expression here: nested counts multiply to more
// than 1000").
std::string CheckScriptRegex(const std::string& re);

// A pattern that CheckScriptRegex accepted, compiled once.
class ScriptRegex {
public:
    explicit ScriptRegex(const std::string& re);
    ~ScriptRegex();
    ScriptRegex(const ScriptRegex&) = delete;
    ScriptRegex& operator=(const ScriptRegex&) = delete;

    // True when the pattern matches somewhere in `text` (UTF-8).
    bool Search(std::string_view text) const;

private:
    std::unique_ptr<re2::RE2> re_;
};

}  // namespace hosts
