#pragma once
// TextEngine: the app's one text engine. It shapes lines with HarfBuzz over the FontSet
// (falling back per character, keeping combining marks with their base), measures them
// for layout, and draws glyph pictures into a GlyphAtlas with FreeType. Install() makes it
// the engine's TextShaper and the measurer of TextMetrics and TextMesh, so wrapping and
// best fit are the same in every host. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/TextShaper.h"
#include "shaping/FontSet.h"
#include "shaping/GlyphAtlas.h"

namespace shaping {

// Where one glyph's picture is and how it sits on the pen position, in pixels (y up).
struct GlyphImage {
    AtlasRect place;
    int left = 0;  // from the pen to the picture's left edge
    int top = 0;   // from the baseline up to the picture's top edge
    bool color = false;
};

class TextEngine : public engine::TextShaper {
public:
    TextEngine();
    ~TextEngine() override;

    // Installs this engine as shaper and measurer; the destructor uninstalls it.
    void Install();

    const engine::ShapedLine& Shape(std::string_view line) override;
    // Drops lines not shaped since the EndFrame() before.
    void EndFrame() override;

    // The picture of `glyph` at `pixelSize` (rounded to whole pixels), drawn on demand.
    const GlyphImage& Glyph(const engine::ShapedGlyph& glyph, float pixelSize);
    GlyphAtlas& atlas() { return atlas_; }
    FontSet& fonts() { return fonts_; }
    // Lines shaped so far that had a character no font could draw.
    int missingLines() const { return missingLines_; }

private:
    struct Entry {
        engine::ShapedLine line;
        bool used = true;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    void ShapeInto(std::string_view text, engine::ShapedLine& out);
    GlyphImage Draw(std::uint32_t face, std::uint32_t index, int pixelSize);

    FontSet fonts_;
    GlyphAtlas atlas_;
    std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> lines_;
    std::unordered_map<std::uint64_t, GlyphImage> glyphs_;
    std::uint64_t glyphGeneration_ = 0;
    int missingLines_ = 0;
    bool installed_ = false;
};

}  // namespace shaping
