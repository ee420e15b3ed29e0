#pragma once
// ScriptRegex: what a scenario script's regular expression (ECMAScript) may be. The
// standard library reads the numbers of {n,m} and of a back-reference \n without an
// overflow check, and builds {n,m} by copying its operand m times, so counts nested in
// counts multiply the automaton: (a{1000}){1000} asks for a million copies.

#include <cstddef>
#include <string>

namespace hosts {

// The largest count, back-reference number and product of nested counts a script may use.
inline constexpr long kMaxRegexCount = 1000;
// The longest regular expression a script may use, in bytes.
inline constexpr std::size_t kMaxRegexLength = 1000;

// Empty when `re` keeps within the limits and compiles; else why not
// ("'(a{100}){100}' is not a regular expression here: nested counts multiply to more
// than 1000").
std::string CheckScriptRegex(const std::string& re);

}  // namespace hosts
