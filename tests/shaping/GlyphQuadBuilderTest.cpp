// The glyph runs of a draw list as quads in the atlas, made without a GPU.

#include "shaping/GlyphQuadBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shaping/TextEngine.h"

namespace {

// Holds the text engine, a draw list and the quads built from it. The list keeps pointers to lines
// owned by the text engine, which stay valid here because no test ends a frame.
class GlyphQuadBuilderTest : public ::testing::Test {
protected:
    // One UI text of `size` pixels at `origin` on a 1080 x 2340 list.
    void AddText(const char* line, engine::Vector2 origin, float size) {
        list.width = 1080;
        list.height = 2340;
        engine::UiDraw& d = list.ui.emplace_back();
        d.kind = engine::UiDraw::Kind::Glyphs;
        // Taken before the run is added, so it is the index the new run will get. A second call
        // therefore adds a second draw and leaves the first in place.
        d.first = static_cast<std::uint32_t>(list.glyphRuns.size());
        d.count = 1;
        list.glyphRuns.push_back({&text.Shape(line), origin, size, {1, 1, 1, 1}});
    }

    shaping::TextEngine text;
    engine::DrawList list;
    engine::GlyphQuads quads;
};

TEST_F(GlyphQuadBuilderTest, UiGlyphsSitOnWholePixelsOfTheViewportAndPointIntoTheAtlas) {
    AddText("长度 1.20m", {100.3f, 500.7f}, 40);
    struct Case {
        int viewportHeight;
        float pixelsPerUnit;
    };
    // The scale is the viewport height over the list's 2340, so 1170 gives 0.5. Vertices are in
    // list units and must be scaled before checking for whole pixels: x = 100.3 would fall on
    // pixel 50.15 if it were not snapped.
    for (const Case c : {Case{2340, 1.0f}, Case{1170, 0.5f}, Case{780, 1.0f / 3}}) {
        shaping::GlyphQuadBuilder::Build(text, list, c.viewportHeight, quads);
        // The same quads object is used for every height, so a single run also shows that Build
        // replaces the earlier result.
        ASSERT_EQ(quads.runs.size(), 1u);
        const auto [first, count] = quads.runs[0];
        EXPECT_EQ(first, 0u);
        // The text has eight characters, but the space has no picture, which leaves 7 * 6 = 42
        // vertices.
        EXPECT_EQ(count, 6u * 7) << "six vertices for each glyph that has a picture";
        for (const engine::GlyphVertex& v : quads.vertices) {
            const float px = v.x * c.pixelsPerUnit, py = v.y * c.pixelsPerUnit;
            EXPECT_NEAR(px, std::round(px), 1e-3) << c.viewportHeight;
            EXPECT_NEAR(py, std::round(py), 1e-3) << c.viewportHeight;
            EXPECT_GE(v.u, 0);
            EXPECT_LE(v.u, 1);
            EXPECT_GE(v.v, 0);
            EXPECT_LE(v.v, 1);
        }
        EXPECT_NEAR(quads.vertices.front().x, 100, 40) << "near the run's origin";
    }
}

TEST_F(GlyphQuadBuilderTest, TheAtlasHandsOverOnlyTheRowsWrittenSinceTheQuadsBefore) {
    AddText("测量", {10, 10}, 40);
    shaping::GlyphQuadBuilder::Build(text, list, 2340, quads);
    ASSERT_NE(quads.atlas.pixels, nullptr);
    EXPECT_EQ(quads.atlas.size, shaping::GlyphAtlas::kSize);
    const std::uint64_t version = quads.atlas.version;

    shaping::GlyphQuadBuilder::Build(text, list, 2340, quads);
    // The changed rows run from top up to but not including bottom, so equal values mean an empty
    // band.
    EXPECT_EQ(quads.atlas.changedTop, quads.atlas.changedBottom) << "nothing new was drawn";
    EXPECT_EQ(quads.atlas.version, version);
    EXPECT_EQ(quads.atlas.versionBefore, version);

    // The size differs as well as the text, so these glyphs cannot be in the atlas yet and must
    // add rows.
    AddText("面积", {10, 100}, 80);
    shaping::GlyphQuadBuilder::Build(text, list, 2340, quads);
    EXPECT_LT(quads.atlas.changedTop, quads.atlas.changedBottom) << "the new glyphs' rows";
    EXPECT_GT(quads.atlas.changedBottom - quads.atlas.changedTop, 0);
    EXPECT_LT(quads.atlas.changedBottom - quads.atlas.changedTop, shaping::GlyphAtlas::kSize / 4);
    EXPECT_GT(quads.atlas.version, version);
}

}  // namespace
