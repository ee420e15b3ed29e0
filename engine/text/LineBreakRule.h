#pragma once
// LineBreakRule: where a line of the phone's own text (the web page, toasts) may break, as
// CJK typesetting has it: before and after each wide character, but never before closing
// punctuation ("。", "，", "）", "」" …) nor after an opening bracket ("（", "「" …), so a
// line never starts with "。" nor ends with "（". The app's UI does not use it: its engine
// wraps between any two wide characters.

namespace engine {

class LineBreakRule {
public:
    // Whether a line may break between two characters that follow each other with no
    // space between (spaces are always break points).
    static bool MayBreak(char32_t before, char32_t after);

    static bool NeverStartsLine(char32_t c);
    static bool NeverEndsLine(char32_t c);
};

}  // namespace engine
