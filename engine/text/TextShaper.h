#pragma once
// TextShaper: turns one line of UTF-8 text into placed glyphs of real fonts. The engine has
// no fonts; a host that draws installs its text engine here (and as the TextMetrics
// measurer, so layout and drawing agree). Without one the draw list carries no glyphs.
// Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// One glyph of a shaped line: `face` and `index` name it in the shaper's fonts; x, y place
// its origin in ems (1 = the font size) from the line's start on the baseline, y up.
struct ShapedGlyph {
    std::uint32_t face = 0;
    std::uint32_t index = 0;
    float x = 0;
    float y = 0;
};

struct ShapedLine {
    std::vector<ShapedGlyph> glyphs;
    float width = 0;       // advance of the whole line, in ems
    bool missing = false;  // some character had no glyph in any font
};

class TextShaper {
public:
    virtual ~TextShaper() = default;
    // The shaped `line` (no '\n'). The reference stays valid until EndFrame().
    virtual const ShapedLine& Shape(std::string_view line) = 0;
    // Called once the frame's draw list has been drawn; lines not used lately may go.
    virtual void EndFrame() {}

    // The installed shaper, or null.
    static TextShaper* Current();
    // Installs `shaper` (null removes it); the caller keeps it alive while installed.
    static void Install(TextShaper* shaper);
};

}  // namespace engine
