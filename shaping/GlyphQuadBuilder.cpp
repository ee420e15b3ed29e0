/*
 * Walks a draw list's glyph runs, 3D texts first and then the UI, and appends six vertices per
 * visible glyph: positions in the run's own units, texture coordinates in the atlas. Looking up a
 * glyph may draw it and so empty a full atlas, which voids the coordinates made earlier; a pass
 * notices this by comparing generations and is then run again. The atlas rows are taken after the
 * quads, because building them writes new pictures.
 */
#include "shaping/GlyphQuadBuilder.h"

#include <algorithm>
#include <cmath>

#include "shaping/TextEngine.h"

namespace shaping {
namespace {

// Places the picture in screen pixels and divides back to the run's units. With pixelsPerUnit 2, a
// pen at 10 px, left 2 and width 8 give x0 = 6 and x1 = 10.
void AddRun(TextEngine& text, const engine::GlyphRun& run, float pixelsPerUnit, bool snap,
            std::vector<engine::GlyphVertex>& out) {
    const float atlasSize = static_cast<float>(text.atlas().size());
    const float unitsPerPixel = 1.0f / pixelsPerUnit;
    for (const engine::ShapedGlyph& g : run.line->glyphs) {
        const GlyphImage& image = text.Glyph(g, run.size * pixelsPerUnit);
        // Blank glyphs and glyphs that could not be drawn have no picture.
        if (image.place.width == 0) continue;
        float penX = (run.origin.x + g.x * run.size) * pixelsPerUnit;
        float penY = (run.origin.y + g.y * run.size) * pixelsPerUnit;
        if (snap) {
            penX = std::round(penX);
            penY = std::round(penY);
        }
        const float x0 = (penX + static_cast<float>(image.left)) * unitsPerPixel;
        const float y1 = (penY + static_cast<float>(image.top)) * unitsPerPixel;
        const float x1 = x0 + static_cast<float>(image.place.width) * unitsPerPixel;
        const float y0 = y1 - static_cast<float>(image.place.height) * unitsPerPixel;
        const float u0 = static_cast<float>(image.place.x) / atlasSize;
        const float u1 = static_cast<float>(image.place.x + image.place.width) / atlasSize;
        const float v0 = static_cast<float>(image.place.y) / atlasSize;  // the picture's top
        const float v1 = static_cast<float>(image.place.y + image.place.height) / atlasSize;
        const engine::Color c = image.color ? engine::Color{1, 1, 1, run.color.a} : run.color;
        // y points up while atlas rows run down, so the bottom edge y0 pairs with v1 and the top
        // edge y1 with v0.
        const engine::GlyphVertex a{x0, y0, u0, v1, c}, b{x1, y0, u1, v1, c}, cc{x1, y1, u1, v0, c},
            d{x0, y1, u0, v0, c};
        for (const engine::GlyphVertex& v : {a, b, cc, a, cc, d}) out.push_back(v);
    }
}

// False when the atlas was emptied on the way, so that quads made before point at nothing.
bool BuildOnce(TextEngine& text, const engine::DrawList& list, int viewportHeight,
               engine::GlyphQuads& out) {
    out.Clear();
    // A run that no draw below refers to keeps a count of 0.
    out.runs.assign(list.glyphRuns.size(), {0, 0});
    const std::uint64_t generation = text.atlas().generation();
    const auto add = [&](std::uint32_t index, float pixelsPerUnit, bool snap) {
        const auto first = static_cast<std::uint32_t>(out.vertices.size());
        AddRun(text, list.glyphRuns[index], pixelsPerUnit, snap, out.vertices);
        out.runs[index] = {first, static_cast<std::uint32_t>(out.vertices.size()) - first};
    };
    if (list.hasCamera) {
        for (const engine::Text3DDraw& t : list.texts3d) {
            // Glyph pictures are drawn at about the size the text has on screen.
            const engine::Vector3 up{t.model.m01, t.model.m11, t.model.m21};
            // An up length of 0.02, m11 of 1.5, a viewport of 2000 and a depth of 3 give 10 pixels
            // per unit. The floor on depth keeps the division finite.
            const float pixelsPerUnit = up.magnitude() * list.projection.m11 *
                                        static_cast<float>(viewportHeight) * 0.5f /
                                        std::max(t.depth, 0.05f);
            for (std::uint32_t i = 0; i < t.runCount; ++i)
                add(t.firstRun + i, std::max(pixelsPerUnit, 0.01f), false);
        }
    }
    const float scaleY =
        list.height > 0 ? static_cast<float>(viewportHeight) / static_cast<float>(list.height) : 1;
    for (const engine::UiDraw& d : list.ui) {
        if (d.kind != engine::UiDraw::Kind::Glyphs) continue;
        for (std::uint32_t i = 0; i < d.count; ++i) add(d.first + i, scaleY, true);
    }
    return text.atlas().generation() == generation;
}

}  // namespace

void GlyphQuadBuilder::Build(TextEngine& text, const engine::DrawList& list, int viewportHeight,
                             engine::GlyphQuads& out) {
    if (!BuildOnce(text, list, viewportHeight, out)) BuildOnce(text, list, viewportHeight, out);
    GlyphAtlas& atlas = text.atlas();
    // Must be read before TakeDirtyRows(), which moves takenVersion() on.
    out.atlas.versionBefore = atlas.takenVersion();
    atlas.TakeDirtyRows(out.atlas.changedTop, out.atlas.changedBottom);
    out.atlas.version = atlas.version();
    out.atlas.pixels = atlas.pixels();
    out.atlas.size = atlas.size();
}

}  // namespace shaping
