/*
 * Renders a small room from glTF bytes offscreen and checks that three known surfaces appear in
 * their own colours. The room goes from JSON to glb to a MeshWorld, then to the camera world that
 * the renderer draws behind an empty draw list. World points are projected with the renderer's own
 * matrix to find the pixels to compare.
 */
#include "gfx/WorldRenderer.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/render/GlyphQuads.h"
#include "gfx/OffscreenContext.h"
#include "gfx/Renderer.h"
#include "platform/ar/CameraWorld.h"
#include "platform/ar/MeshWorld.h"
#include "platform/ar/WorldExport.h"

namespace {

constexpr int kWidth = 180, kHeight = 390;

// A red floor, a blue back wall and a green table top in front of the phone, as a glTF
// file: its triangles must show where the room has them, in their own colours.
const char* kRoom = R"({
  "phone": {"position": [0, 1.5, -1.5], "lookAt": [0, 0.75, 0.5]},
  "solids": [
    {"shape": "box", "center": [0, -0.025, 0], "size": [6, 0.05, 8], "color": [0.9, 0.1, 0.1]},
    {"shape": "box", "center": [0, 1.5, 3.05], "size": [6, 3, 0.1], "color": [0.1, 0.1, 0.9]},
    {"shape": "box", "center": [0, 0.73, 0.5], "size": [1.2, 0.04, 0.6], "color": [0.1, 0.9, 0.1]}
  ]
})";

TEST(WorldRenderer, DrawsA3dFilesTrianglesWhereAndAsTheFileHasThem) {
    std::string error;
    const auto json = platform::ar::VirtualWorld::Parse(kRoom, error);
    ASSERT_TRUE(json) << error;
    std::vector<std::string> warnings;
    const auto world =
        platform::ar::MeshWorld::FromBytes(*platform::ar::WorldExport::ToGlb(*json, error),
                                           platform::ar::MeshFormat::Glb, {}, error, warnings);
    ASSERT_TRUE(world) << error;

    const engine::CameraWorld seen = platform::ar::BuildCameraWorld(*world);
    gfx::OffscreenContext context(kWidth, kHeight);
    gfx::Renderer renderer;
    engine::DrawList list;
    list.width = kWidth;
    list.height = kHeight;
    engine::CameraImage camera;
    // The camera image keeps only a pointer, so the world it names has to outlive the draw.
    camera.world = &seen;
    camera.position = world->phoneStart.position;
    camera.rotation = world->phoneStart.rotation;
    renderer.Draw(list, engine::GlyphQuads{}, &camera, {0, 0, kWidth, kHeight});
    std::vector<std::uint8_t> pixels;
    context.ReadPixels(pixels);
    // The colour at a point of the world, where the camera sees it.
    const auto at = [&](engine::Vector3 p) {
        const engine::Vector3 ndc =
            gfx::WorldRenderer::ViewProjection(camera, static_cast<float>(kWidth) / kHeight)
                .MultiplyPoint(p);
        const int x = static_cast<int>((ndc.x + 1) * 0.5f * kWidth);
        // The rows run from the top down while ndc y points up, hence the flip. The centre, ndc
        // (0, 0), lands on pixel (90, 195).
        const int y = static_cast<int>((1 - (ndc.y + 1) * 0.5f) * kHeight);
        EXPECT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "out of view";
        // A failed EXPECT does not leave the lambda, so this return keeps the index inside the
        // pixel buffer.
        if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return std::array<int, 3>{};
        const std::uint8_t* px = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    // The points lie on the visible faces: the table top is at 0.73 + 0.02 = 0.75 and the wall's
    // front at 3.05 - 0.05 = 3. The floor point has z 0.1, just before the table's near edge at
    // 0.2.
    const auto table = at({0, 0.75f, 0.5f}), floor = at({0.3f, 0, 0.1f}), wall = at({0, 2.2f, 3});
    // Only the lead of one channel over another is compared, so shading may change the brightness.
    EXPECT_GT(table[1], table[0] + 40) << "green table top";
    EXPECT_GT(table[1], table[2] + 40);
    EXPECT_GT(floor[0], floor[1] + 40) << "red floor";
    EXPECT_GT(wall[2], wall[0] + 40) << "blue wall";
    EXPECT_GT(wall[2], wall[1] + 40);
}

}  // namespace
