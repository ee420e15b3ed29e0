#pragma once
// Utf8: code point reading for the UI's texts, which are UTF-8. A byte that does not
// start a well-formed sequence reads as U+FFFD, one byte at a time, so broken input
// never stops a caller. Pure functions, callable from any thread.

#include <string_view>

namespace engine::Utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it; `pos` must be inside `text`.
char32_t Next(std::string_view text, std::size_t& pos);

}  // namespace engine::Utf8
