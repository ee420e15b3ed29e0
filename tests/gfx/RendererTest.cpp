#include "gfx/Renderer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "gfx/OffscreenContext.h"
#include "shaping/GlyphQuadBuilder.h"
#include "shaping/TextEngine.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::UiDraw;

constexpr int kWidth = 200, kHeight = 100;

class RendererTest : public ::testing::Test {
protected:
    RendererTest() : context(kWidth, kHeight) {
        list.width = kWidth;
        list.height = kHeight;
    }

    // A rectangle of the UI in screen pixels, in one colour.
    void AddRect(engine::Rect r, Color c, std::shared_ptr<const engine::Sprite> sprite = nullptr) {
        UiDraw& d = list.ui.emplace_back();
        d.sprite = std::move(sprite);
        d.first = static_cast<std::uint32_t>(list.uiVertices.size());
        const engine::Vector2 a{r.x, r.y}, b{r.xMax(), r.y}, cc{r.xMax(), r.yMax()},
            e{r.x, r.yMax()};
        for (const engine::Vector2 p : {a, b, cc, a, cc, e}) {
            list.uiVertices.push_back({p, {(p.x - r.x) / r.width, (p.y - r.y) / r.height}, c});
        }
        d.count = 6;
    }

    // The pixel at screen (x, y), origin lower-left, as r, g, b, a bytes.
    std::array<int, 4> At(int x, int y) {
        context.ReadPixels(pixels);
        const std::uint8_t* p =
            &pixels[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    void Draw(gfx::Viewport viewport = {0, 0, kWidth, kHeight}) {
        shaping::GlyphQuadBuilder::Build(text, list, viewport.height, glyphs);
        renderer.Draw(list, glyphs, nullptr, viewport);
    }

    shaping::TextEngine text;
    gfx::OffscreenContext context;
    gfx::Renderer renderer;
    DrawList list;
    engine::GlyphQuads glyphs;
    std::vector<std::uint8_t> pixels;
};

}  // namespace

TEST_F(RendererTest, HalfTransparentWhiteBlendsOverTheBackground) {
    AddRect({0, 0, 100, 100}, {1, 1, 1, 0.5f});
    Draw();
    const auto covered = At(50, 50), bare = At(150, 50);
    // Background 0.12 grey: 0.5 × 255 + 0.5 × 31 ≈ 143.
    EXPECT_NEAR(covered[0], 143, 2);
    EXPECT_NEAR(bare[0], 31, 2);
}

TEST_F(RendererTest, ClipRectCutsTheDraw) {
    AddRect({0, 0, 200, 100}, {1, 0, 0, 1});
    list.ui.back().clipped = true;
    list.ui.back().clip = {20, 10, 60, 30};
    Draw();
    EXPECT_EQ(At(50, 20)[0], 255);
    EXPECT_LT(At(100, 20)[0], 40);
    EXPECT_LT(At(50, 60)[0], 40);
}

TEST_F(RendererTest, SpritesAndMeshesUploadOnceUntilTheyChange) {
    auto sprite = std::make_shared<engine::Sprite>(
        2, 1, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}, "two");
    AddRect({0, 0, 100, 100}, Color::white, sprite);
    auto mesh = std::make_shared<engine::Mesh>("tri");
    mesh->setVertices({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}});
    mesh->setTriangles({0, 1, 2});
    list.hasCamera = true;
    list.view = engine::Matrix4x4::identity;
    list.projection = engine::Matrix4x4::identity;
    list.meshes.push_back(
        {mesh, engine::Matrix4x4::identity, Color::white, nullptr, 2000, false, 0, 0});
    Draw();
    Draw();
    EXPECT_EQ(renderer.uploads().meshes, 1u);
    EXPECT_EQ(renderer.uploads().sprites, 1u);
    // The sprite's left pixel is red, its right one blue.
    EXPECT_GT(At(10, 50)[0], 200);
    EXPECT_GT(At(90, 50)[2], 200);
    mesh->setVertices({{-1, -1, 0}, {1, -1, 0}, {0, 0.5f, 0}});
    Draw();
    EXPECT_EQ(renderer.uploads().meshes, 2u);
}

TEST_F(RendererTest, MeshesKeepTheirOwnColourAndOrderWhenDrawnTogether) {
    // One triangle mesh placed three times: opaque red on the left, opaque green on the
    // right, and half-transparent white just in front of the green, drawn last.
    auto mesh = std::make_shared<engine::Mesh>("tri");
    mesh->setVertices({{-0.4f, -0.8f, 0}, {0.4f, -0.8f, 0}, {0, 0.8f, 0}});
    mesh->setTriangles({0, 1, 2});
    list.hasCamera = true;
    list.view = engine::Matrix4x4::identity;
    list.projection = engine::Matrix4x4::identity;
    const auto at = [](float x, float z = 0) {
        return engine::Matrix4x4::TRS({x, 0, z}, engine::Quaternion::identity,
                                      engine::Vector3::one);
    };
    list.meshes.push_back({mesh, at(-0.5f), {1, 0, 0, 1}, nullptr, 2000, false, 0, 0});
    list.meshes.push_back({mesh, at(0.5f), {0, 1, 0, 1}, nullptr, 2000, false, 0, 1});
    list.meshes.push_back({mesh, at(0.5f, -0.1f), {1, 1, 1, 0.5f}, nullptr, 3000, true, 0, 2});
    Draw();
    const auto left = At(50, 50), right = At(150, 50);
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[1], 0);
    // Green under half white: 0.5 x 255 + 0.5 x 255 for green, 0.5 x 255 for red.
    EXPECT_NEAR(right[0], 128, 2);
    EXPECT_NEAR(right[1], 255, 2);
    EXPECT_LT(At(100, 50)[1], 40);  // between the two: background
}

TEST_F(RendererTest, DrawsOnlyInsideItsViewportScaledToIt) {
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The whole 200 x 100 screen drawn at half size in the right half of the framebuffer.
    AddRect({0, 0, 200, 100}, {0, 0, 1, 1});
    list.ui.back().clipped = true;
    list.ui.back().clip = {0, 0, 100, 100};  // the screen's left half
    Draw({100, 0, 100, 50});
    EXPECT_EQ(At(50, 25)[1], 255);   // left of the viewport: untouched
    EXPECT_EQ(At(120, 25)[2], 255);  // the screen's left half, scaled into the viewport
    EXPECT_LT(At(180, 25)[2], 40);   // its right half is clipped: background
    EXPECT_EQ(At(150, 75)[1], 255);  // above the viewport: untouched
}

TEST_F(RendererTest, OpaqueMeshOutlinesBlendIntoTheBackgroundButInsideEdgesDoNot) {
    // A white square turned 20 degrees, made of two triangles that share its diagonal only
    // by position (each its own vertices), as meshes with per-face vertices are.
    auto mesh = std::make_shared<engine::Mesh>("square");
    const engine::Vector3 a{-0.5f, -0.5f, 0}, b{0.5f, -0.5f, 0}, c{0.5f, 0.5f, 0},
        d{-0.5f, 0.5f, 0};
    mesh->setVertices({a, b, c, a, c, d});
    mesh->setTriangles({0, 1, 2, 3, 4, 5});
    list.hasCamera = true;
    list.view = engine::Matrix4x4::identity;
    list.projection = engine::Matrix4x4::Scale({0.5f, 1, 1});  // square on the 2:1 screen
    const engine::Matrix4x4 turned = engine::Matrix4x4::TRS(
        {0, 0, 0}, engine::Quaternion::Euler(0, 0, 20), engine::Vector3::one);
    list.meshes.push_back({mesh, turned, Color::white, nullptr, 2000, false, 0, 0});
    Draw();

    // Up each column through the square's slanted lower-right side: the step from the grey
    // background (31) to white passes through in-between shades, never more than a pixel
    // outside the hard edge.
    int graded = 0, columns = 0, wide = 0;
    for (int x = 105; x < 140; ++x) {
        int firstWhite = -1;
        for (int y = 0; y < kHeight && firstWhite < 0; ++y) {
            if (At(x, y)[0] == 255) firstWhite = y;
        }
        if (firstWhite < 3) continue;
        ++columns;
        const int below = At(x, firstWhite - 1)[0];
        if (below > 45 && below < 250) ++graded;
        if (At(x, firstWhite - 3)[0] > 40) ++wide;
    }
    ASSERT_GT(columns, 20);
    EXPECT_GT(graded, columns / 2);
    EXPECT_EQ(wide, 0);
    // The shared diagonal leaves no seam: the square's inside is white throughout.
    for (int i = -15; i <= 15; ++i) EXPECT_EQ(At(100 + i, 50 + i)[0], 255) << i;
}
