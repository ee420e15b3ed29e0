/*
 * Turns text into positioned glyphs and glyphs into atlas pictures, each behind its own cache.
 * Shaped lines are measured in ems, so one cached line serves every font size; layout widths and
 * glyph positions both come from it. Lines live as long as they are asked for between two
 * EndFrame() calls, while pictures live until the atlas is emptied, which Glyph() detects through
 * the atlas generation.
 */
#include "shaping/TextEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/Utf8.h"

namespace shaping {
namespace {

// Marks and joiners belong to the character before them, whatever font that one needs.
bool StaysWithPrevious(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D || c == 0x200C ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

// Scales a premultiplied BGRA bitmap to width × height RGBA by averaging the source
// pixels each target pixel covers.
std::vector<std::uint8_t> ScaleBgra(const FT_Bitmap& b, int width, int height) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    const int sw = static_cast<int>(b.width), sh = static_cast<int>(b.rows);
    for (int y = 0; y < height; ++y) {
        // Each target row covers the source rows [y0, y1). Going from 136 to 32, row 1 averages
        // rows 4 to 7. When enlarging, the range could come out empty, so at least one row is kept
        // and n below is never 0.
        const int y0 = y * sh / height, y1 = std::max(y0 + 1, (y + 1) * sh / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * sw / width, x1 = std::max(x0 + 1, (x + 1) * sw / width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = b.buffer + static_cast<std::ptrdiff_t>(sy) * b.pitch;
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p = row + sx * 4;
                    sum[0] += p[2];  // BGRA to RGBA
                    sum[1] += p[1];
                    sum[2] += p[0];
                    sum[3] += p[3];
                }
            }
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int k = 0; k < 4; ++k) o[k] = static_cast<std::uint8_t>(sum[k] / n);
        }
    }
    return out;
}

// Coverage goes into all four channels: 128 becomes (128, 128, 128, 128), half-opaque white once
// premultiplied, which a tint can simply multiply.
std::vector<std::uint8_t> GrayToRgba(const FT_Bitmap& b) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(b.width) * b.rows * 4);
    for (unsigned y = 0; y < b.rows; ++y) {
        for (unsigned x = 0; x < b.width; ++x) {
            const std::uint8_t a = b.buffer[static_cast<std::ptrdiff_t>(y) * b.pitch + x];
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * b.width + x) * 4];
            o[0] = o[1] = o[2] = o[3] = a;  // white, premultiplied
        }
    }
    return out;
}

}  // namespace

TextEngine::TextEngine() = default;

// The measurers capture `this`, so they must not outlive the engine. An engine that was never
// installed leaves the globals alone, and a shaper installed later by someone else stays in place.
TextEngine::~TextEngine() {
    if (!installed_) return;
    if (engine::TextShaper::Current() == this) engine::TextShaper::Install(nullptr);
    engine::TextMetrics::SetMeasurer(nullptr);
    engine::TextMesh::SetMeasurer(nullptr);
}

void TextEngine::Install() {
    installed_ = true;
    engine::TextShaper::Install(this);
    engine::TextMetrics::SetMeasurer([this](std::string_view line, int fontSize) {
        // Width is in ems: 2.5 em at font size 40 measures 100.
        return Shape(line).width * static_cast<float>(fontSize);
    });
    engine::TextMesh::SetMeasurer([this](std::string_view text) {
        if (text.empty()) return engine::Vector2::zero;
        float widest = 0;
        float lines = 0;
        // `<=` lets a trailing newline count as one more, empty line: "ab\n" has size 3, so start
        // takes the values 0 and 3 and lines ends at 2.
        for (std::size_t start = 0; start <= text.size(); ++lines) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            widest = std::max(widest, Shape(text.substr(start, end - start)).width);
            start = end + 1;
        }
        // A 3D text's line is one line height; its em is a TextMetrics line's share of it.
        return engine::Vector2{widest / engine::TextMetrics::kLineHeight, lines};
    });
}

// The returned reference survives later insertions, since unordered_map never moves its elements,
// but not the EndFrame() that drops the line. Callers that keep it must shape the line again each
// frame.
const engine::ShapedLine& TextEngine::Shape(std::string_view line) {
    if (auto it = lines_.find(line); it != lines_.end()) {
        it->second.used = true;
        return it->second.line;
    }
    Entry& entry = lines_[std::string(line)];
    ShapeInto(line, entry.line);
    // Counted when a line is shaped, not on cache hits; a line that was dropped and is shaped
    // again counts again.
    if (entry.line.missing) ++missingLines_;
    return entry.line;
}

// A line shaped in this frame survives with its mark cleared; unless Shape() marks it again, the
// next call erases it.
void TextEngine::EndFrame() {
    std::erase_if(lines_, [](const auto& e) { return !e.second.used; });
    for (auto& [text, entry] : lines_) entry.used = false;
}

// Works in two passes: the text is split into runs by face, then HarfBuzz shapes each run while
// one pen moves through them all.
void TextEngine::ShapeInto(std::string_view text, engine::ShapedLine& out) {
    out = {};
    // Runs of characters that share a face, as byte ranges of `text`.
    struct Run {
        std::uint32_t face;
        std::size_t start, end;
    };
    std::vector<Run> runs;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = engine::Utf8::Next(text, pos);
        // Keeping a mark in its base's run lets HarfBuzz combine the two; split over two faces
        // they would be shaped apart. A mark that opens the text has no base and gets a face of
        // its own.
        std::uint32_t face =
            !runs.empty() && StaysWithPrevious(c) ? runs.back().face : fonts_.FaceFor(c);
        if (!fonts_.GlyphOf(face, c) && !StaysWithPrevious(c) && c != ' ') out.missing = true;
        if (!runs.empty() && runs.back().face == face) {
            runs.back().end = pos;
        } else {
            runs.push_back({face, start, pos});
        }
    }
    float pen = 0;
    hb_buffer_t* buffer = hb_buffer_create();
    for (const Run& run : runs) {
        hb_buffer_clear_contents(buffer);
        // HarfBuzz gets the whole text with the run as a range, so it can see the neighbouring
        // characters when choosing contextual forms.
        hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()),
                           static_cast<unsigned>(run.start), static_cast<int>(run.end - run.start));
        // Clearing the buffer also dropped its script and direction, so they are guessed anew for
        // each run.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(fonts_.hbFont(run.face), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        // Dividing by the face's own units lets runs of different faces share a pen: an advance of
        // 512 at 1024 units per em moves it 0.5.
        const float perEm = 1.0f / fonts_.unitsPerEm(run.face);
        for (unsigned i = 0; i < count; ++i) {
            // After shaping, codepoint holds a glyph index, and 0 is the font's missing-glyph box.
            if (infos[i].codepoint == 0) out.missing = true;
            out.glyphs.push_back({run.face, infos[i].codepoint,
                                  pen + static_cast<float>(positions[i].x_offset) * perEm,
                                  static_cast<float>(positions[i].y_offset) * perEm});
            pen += static_cast<float>(positions[i].x_advance) * perEm;
        }
    }
    hb_buffer_destroy(buffer);
    out.width = pen;
}

const GlyphImage& TextEngine::Glyph(const engine::ShapedGlyph& glyph, float pixelSize) {
    // Place coordinates from an older generation point at erased pixels, so the whole cache goes
    // at once.
    if (glyphGeneration_ != atlas_.generation()) {
        glyphs_.clear();
        glyphGeneration_ = atlas_.generation();
    }
    // The size takes 12 bits of the key, hence the limit of 4095: the glyph index fills bits 0 to
    // 31, the size bits 32 to 43, and the face starts at bit 44.
    const int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 4095);
    const std::uint64_t key = (static_cast<std::uint64_t>(glyph.face) << 44) |
                              (static_cast<std::uint64_t>(px) << 32) | glyph.index;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    GlyphImage image = Draw(glyph.face, glyph.index, px);
    // The new picture was placed after the emptying and is valid; the older entries are not, so
    // they are cleared before it is added. Failed and blank glyphs are cached too and are not
    // tried again.
    if (glyphGeneration_ != atlas_.generation()) {  // the atlas was emptied to fit it
        glyphs_.clear();
        glyphGeneration_ = atlas_.generation();
    }
    return glyphs_.emplace(key, image).first->second;
}

GlyphImage TextEngine::Draw(std::uint32_t face, std::uint32_t index, int pixelSize) {
    GlyphImage image;
    FT_Face ft = fonts_.ftFace(face);
    const bool color = fonts_.isColor(face);
    float scale = 1;
    if (color) {
        FT_Select_Size(ft, 0);
        // y_ppem is in 1/64 pixel: 6400 means 100 pixels, so a wanted size of 25 gives a scale of
        // 0.25. Colour faces come in fixed bitmap sizes, so the picture is scaled here, not by
        // FreeType.
        scale =
            static_cast<float>(pixelSize) / static_cast<float>(ft->available_sizes[0].y_ppem >> 6);
    } else {
        FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize));
    }
    const FT_Int32 flags = color ? FT_LOAD_COLOR : (FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
    if (FT_Load_Glyph(ft, index, flags) != 0 ||
        FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return image;
    }
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0) return image;
    std::vector<std::uint8_t> rgba;
    int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
        // At least one pixel each way, because a width of 0 would read as a glyph without a
        // picture.
        width = std::max(1, static_cast<int>(std::lround(width * scale)));
        height = std::max(1, static_cast<int>(std::lround(height * scale)));
        rgba = ScaleBgra(bitmap, width, height);
        image.color = true;
    } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        rgba = GrayToRgba(bitmap);
    } else {
        return image;
    }
    // The offsets shrink with the picture to keep it on its pen position; for outlines scale is 1.
    image.left = static_cast<int>(std::lround(ft->glyph->bitmap_left * scale));
    image.top = static_cast<int>(std::lround(ft->glyph->bitmap_top * scale));
    // Place() may empty the atlas, which is why Glyph() compares generations again after this
    // returns.
    atlas_.Place(width, height, image.place);
    atlas_.Write(image.place, rgba.data());
    return image;
}

}  // namespace shaping
