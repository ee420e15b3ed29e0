#pragma once
// FontSet: the fonts the app's texts draw with, found by fontconfig and opened with
// FreeType (for pictures of glyphs) and HarfBuzz (for shaping). Noto Sans CJK SC is the UI
// font; Noto Color Emoji draws emoji; any other character takes the first installed font
// that has it. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace shaping {

class FontSet {
public:
    static constexpr const char* kUiFamily = "Noto Sans CJK SC";
    static constexpr const char* kEmojiFamily = "Noto Color Emoji";

    // Opens the UI font (the emoji font at the first emoji). Throws std::runtime_error when
    // fontconfig finds no font at all; a missing family is logged and replaced by
    // fontconfig's best match.
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face that draws `c`: the emoji font for emoji, the UI font when it has the
    // character, else the first font fontconfig sorts for it; the UI font when none has it.
    std::uint32_t FaceFor(char32_t c);
    // The glyph of `c` in `face`, 0 when the face has none.
    std::uint32_t GlyphOf(std::uint32_t face, char32_t c) const;

    std::size_t faceCount() const { return faces_.size(); }
    FT_FaceRec_* ftFace(std::uint32_t face) const;
    hb_font_t* hbFont(std::uint32_t face) const;
    // Colour bitmap fonts (emoji) have fixed strikes; others scale.
    bool isColor(std::uint32_t face) const;
    // Font units per em.
    float unitsPerEm(std::uint32_t face) const;
    const std::string& file(std::uint32_t face) const;

private:
    struct Face;
    std::uint32_t Open(const std::string& file, int index);
    std::uint32_t OpenFamily(const char* family);
    // The font at `file` when it is `family`, else the family as fontconfig finds it.
    std::uint32_t OpenKnown(const char* file, int index, const char* family);
    std::uint32_t Emoji();   // opened at the first emoji
    void StartFontconfig();  // at the first font not at its known place

    FT_LibraryRec_* library_ = nullptr;
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<std::string, std::uint32_t> byFile_;
    std::unordered_map<char32_t, std::uint32_t> byChar_;
    std::uint32_t ui_ = 0;
    std::optional<std::uint32_t> emoji_;
    bool fontconfig_ = false;
};

}  // namespace shaping
