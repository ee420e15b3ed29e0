/*
 * Maps characters to face numbers, which index faces_, and opens font files as they are needed.
 * FaceFor picks the face and remembers the answer per character; the accessors then give the
 * FreeType or HarfBuzz side of that face by its number. Whichever way a font is found, it goes
 * through Open, which keeps one face per file and index and leaves it open until the set is
 * destroyed. The constructor opens the UI font first, since FaceFor falls back on ui_.
 */
#include "shaping/FontSet.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <sys/stat.h>
#include <stdexcept>

#include "engine/log/Log.h"

namespace shaping {
namespace {

// A range test that says the emoji font is worth trying, not that it has the character: U+1F600
// passes, U+4E00 does not.
bool IsEmoji(char32_t c) {
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || c == 0x2B50 ||
           c == 0x2B55 || c == 0x231A || c == 0x231B || (c >= 0x23E9 && c <= 0x23F3);
}

// Where Debian's font packages put the two fonts every launch needs. Opening them there
// spares the launch fontconfig's reading of its configuration and caches; fontconfig
// still finds them anywhere else, and every other character's font.
constexpr const char* kUiFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// A .ttc file holds several faces. OpenKnown compares the family name of the face at this index,
// so a file with another order falls back to fontconfig.
constexpr int kUiIndex = 2;
constexpr const char* kEmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

bool Exists(const char* file) {
    struct stat info {};
    return ::stat(file, &info) == 0 && S_ISREG(info.st_mode);
}

// FontSets that started fontconfig; its global state goes with the last one.
int& LiveSets() {
    static int live = 0;
    return live;
}

// Returns a copy, because the string belongs to the pattern and callers destroy that before or
// soon after using the name. Empty when the pattern names no file; the index stays 0 when it gives
// none.
std::string FileOf(FcPattern* font, int& index) {
    FcChar8* file = nullptr;
    index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return {};
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return reinterpret_cast<const char*>(file);
}

}  // namespace

// Owns both views of one font file. The null checks in the destructor let Open throw halfway and
// still release what it had opened.
struct FontSet::Face {
    std::string file;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    bool color = false;
    float upem = 1000;
    ~Face() {
        if (hb) hb_font_destroy(hb);
        if (ft) FT_Done_Face(ft);
    }
};

FontSet::FontSet() {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType does not start");
    ui_ = OpenKnown(kUiFile, kUiIndex, kUiFamily);
}

FontSet::~FontSet() {
    // Faces go before the library: FT_Done_FreeType also frees the faces still open, so a later
    // FT_Done_Face would touch freed memory.
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
    if (fontconfig_ && --LiveSets() == 0) FcFini();
}

void FontSet::StartFontconfig() {
    if (fontconfig_) return;
    if (!FcInit()) throw std::runtime_error("fontconfig does not start");
    // Set after FcInit succeeds, so a failed start is not counted and the destructor does not
    // count it down.
    fontconfig_ = true;
    ++LiveSets();
}

std::uint32_t FontSet::OpenKnown(const char* file, int index, const char* family) {
    if (Exists(file)) {
        const std::uint32_t face = Open(file, index);
        const char* name = faces_[face]->ft->family_name;
        if (name && std::string(name) == family) return face;
    }
    return OpenFamily(family);
}

std::uint32_t FontSet::Emoji() {
    // Whatever OpenKnown settles on is kept, even a substitute family, so the search is not
    // repeated.
    if (!emoji_) emoji_ = OpenKnown(kEmojiFile, 0, kEmojiFamily);
    return *emoji_;
}

std::uint32_t FontSet::OpenFamily(const char* family) {
    StartFontconfig();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // rules first and then the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font) throw std::runtime_error(std::string("no font for '") + family + "'");
    FcChar8* found = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &found) != FcResultMatch ||
        std::string(reinterpret_cast<const char*>(found)) != family) {
        engine::Log::Warning(std::string("[Fonts] '") + family + "' is not installed; using '" +
                             (found ? reinterpret_cast<const char*>(found) : "?") + "'");
    }
    int index = 0;
    const std::string file = FileOf(font, index);
    FcPatternDestroy(font);
    return Open(file, index);
}

std::uint32_t FontSet::Open(const std::string& file, int index) {
    // The index is part of the key, as in "NotoSansCJK-Regular.ttc#2", so two faces of one
    // collection get separate numbers.
    const std::string key = file + "#" + std::to_string(index);
    if (auto it = byFile_.find(key); it != byFile_.end()) return it->second;
    auto face = std::make_unique<Face>();
    face->file = file;
    if (FT_New_Face(library_, file.c_str(), index, &face->ft) != 0) {
        throw std::runtime_error("cannot open font '" + file + "'");
    }
    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
    face->hb = hb_font_create(hbFace);
    face->upem = static_cast<float>(hb_face_get_upem(hbFace));
    hb_ot_font_set_funcs(face->hb);
    // The font holds a reference to the face, and the face to the blob. Dropping the local
    // references leaves hb_font_destroy in ~Face to free the whole chain.
    hb_face_destroy(hbFace);
    hb_blob_destroy(blob);
    // A colour font with scalable outlines counts as not colour here; the flag is for fixed-size
    // bitmaps.
    face->color = FT_HAS_COLOR(face->ft) && !FT_IS_SCALABLE(face->ft);
    const auto id = static_cast<std::uint32_t>(faces_.size());
    faces_.push_back(std::move(face));
    byFile_.emplace(key, id);
    return id;
}

std::uint32_t FontSet::GlyphOf(std::uint32_t face, char32_t c) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(faces_[face]->hb, c, &glyph) ? glyph : 0;
}

std::uint32_t FontSet::FaceFor(char32_t c) {
    if (auto it = byChar_.find(c); it != byChar_.end()) return it->second;
    std::uint32_t chosen = ui_;
    // Emoji are tried before the UI font, which may have a plain glyph for the same character. The
    // range test comes first, so other characters do not open the emoji font.
    if (IsEmoji(c) && GlyphOf(Emoji(), c)) {
        chosen = Emoji();
    } else if (!GlyphOf(ui_, c)) {
        StartFontconfig();
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* chars = FcCharSetCreate();
        FcCharSetAddChar(chars, c);
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcFontSet* sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
        for (int i = 0; sorted && i < sorted->nfont; ++i) {
            FcCharSet* has = nullptr;
            // The character set is checked before opening, so fonts without the character cost no
            // file access.
            if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
                !FcCharSetHasChar(has, c)) {
                continue;
            }
            int index = 0;
            const std::string file = FileOf(sorted->fonts[i], index);
            if (file.empty()) continue;
            const std::uint32_t face = Open(file, index);
            // The opened font has the last word; if it lacks the glyph after all, the search goes
            // on.
            if (GlyphOf(face, c)) {
                chosen = face;
                break;
            }
        }
        if (sorted) FcFontSetDestroy(sorted);
        FcCharSetDestroy(chars);
        FcPatternDestroy(pattern);
    }
    // The fallback to ui_ is stored too, so a character without a font is not searched for again.
    byChar_.emplace(c, chosen);
    return chosen;
}

// The number must come from this set, as it is not checked. The pointer stays owned by the set.
FT_FaceRec_* FontSet::ftFace(std::uint32_t face) const {
    return faces_[face]->ft;
}
hb_font_t* FontSet::hbFont(std::uint32_t face) const {
    return faces_[face]->hb;
}
bool FontSet::isColor(std::uint32_t face) const {
    return faces_[face]->color;
}
float FontSet::unitsPerEm(std::uint32_t face) const {
    return faces_[face]->upem;
}
const std::string& FontSet::file(std::uint32_t face) const {
    return faces_[face]->file;
}

}  // namespace shaping
