#pragma once
// TextMetrics: how wide UI text is and where it wraps, kept in one place so that layout
// (preferred sizes, best fit) and drawing agree. Without a measurer the widths are an
// estimate: a wide (CJK, full-width, emoji) character is one font size wide, a combining
// mark or zero-width character nothing, any other character 0.55 font sizes. The desktop
// host installs a measurer backed by its fonts. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextMetrics {
public:
    // Width in pixels of one line (no '\n') of UTF-8 text at `fontSize`.
    using Measurer = std::function<float(std::string_view line, int fontSize)>;
    // Whether a line may break between two characters with no space between them.
    using BreakRule = bool (*)(char32_t before, char32_t after);

    static constexpr float kNarrowAdvance = 0.55f;  // in font sizes
    static constexpr float kLineHeight = 1.15f;     // in font sizes, before line spacing
    // The UI font's ascent (Noto Sans CJK: 0.88 above the baseline, 0.12 below), in font
    // sizes: a line's baseline sits half its leading plus this below its top.
    static constexpr float kAscent = 0.88f;

    // Replaces the estimate; null restores it.
    static void SetMeasurer(Measurer measurer);
    static float LineWidth(std::string_view line, int fontSize);
    static float EstimateLineWidth(std::string_view line, int fontSize);
    static float LineHeight(int fontSize, float lineSpacing);

    // Splits `text` at '\n' and, when `maxWidth` > 0, wherever a line would get wider than
    // `maxWidth`: at spaces between words and between wide characters; a word that is
    // wider on its own is split between characters. Spaces at a break are dropped. An
    // empty text gives one empty line. `mayBreak`, when given, decides instead where
    // characters without a space between them may break.
    static std::vector<std::string> Wrap(std::string_view text, int fontSize, float maxWidth,
                                         BreakRule mayBreak = nullptr);
    // The widest line and the total height of `lines`.
    static float WidestLine(const std::vector<std::string>& lines, int fontSize);
    static float Height(std::size_t lineCount, int fontSize, float lineSpacing);

    // True for characters drawn one font size wide by the estimate.
    static bool IsWide(char32_t c);
};

}  // namespace engine
