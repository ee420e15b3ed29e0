#include "platform/ar/CameraWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "platform/ar/WorldMesh.h"

namespace {

using engine::Vector3;
using platform::ar::WorldMesh;
using platform::ar::WorldMeshPart;

constexpr int kCells = 60;  // a 2 m square floor in 3.3 cm cells: 7,200 triangles

// The floor as a scan gives it: every corner off the plane by up to `wobble`, the middle
// one raised by `bump`.
platform::ar::VirtualWorld Floor(float wobble, float bump) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> off(-wobble, wobble);
    WorldMesh mesh;
    mesh.materials.push_back({"floor", {0.5f, 0.5f, 0.5f, 1}, -1});
    WorldMeshPart& part = mesh.parts.emplace_back();
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            const bool middle = i == kCells / 2 && j == kCells / 2;
            const Vector3 p{2.0f * i / kCells - 1, off(random) + (middle ? bump : 0),
                            2.0f * j / kCells - 1};
            part.vertices.push_back({p, Vector3::up, {}});
        }
    }
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const auto at = [](int x, int z) {
                return static_cast<std::uint32_t>(z * (kCells + 1) + x);
            };
            part.indices.insert(part.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1),
                                                     at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    platform::ar::VirtualWorld world;
    world.mesh = std::make_shared<WorldMesh>(std::move(mesh));
    return world;
}

// A 3D file's camera image merges triangles only where the surface moves by less than a
// millimetre: a flat scan shrinks to a few triangles, a bump or a coarse wobble stays.
TEST(CameraWorld, DrawsA3dFileWithItsTrianglesMergedWhereTheSurfaceStaysWithinAMillimetre) {
    struct Case {
        const char* name;
        float wobble, bump;
        std::size_t atMost, atLeast;  // triangles drawn of the 7,200
        float highest;                // the drawn surface's top at least
    };
    const Case cases[] = {
        {"flat to a tenth of a millimetre", 0.0001f, 0, 200, 2, -0.0001f},
        {"a 2 cm bump in the middle", 0.0001f, 0.02f, 400, 4, 0.0199f},
        {"a scan's 5 mm noise", 0.005f, 0, 7200, 3600, 0.004f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::CameraWorld seen = platform::ar::BuildCameraWorld(Floor(c.wobble, c.bump));
        std::size_t triangles = 0;
        float highest = -1;
        for (const engine::WorldPart& part : seen.parts) {
            triangles += part.indices.size() / 3;
            for (const std::uint32_t i : part.indices)
                highest = std::max(highest, part.vertices[i].y);
        }
        EXPECT_LE(triangles, c.atMost);
        EXPECT_GE(triangles, c.atLeast);
        EXPECT_GE(highest, c.highest);
    }
}

}  // namespace
