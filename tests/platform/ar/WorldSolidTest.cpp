/*
 * Casts rays at a box, the same box turned, and a standing cylinder, and checks whether Raycast
 * hits, how far away, and with which outward normal. One table pairs the rays with their expected
 * answers, and one loop runs them. A hit means entering from outside through a face, so a ray that
 * starts inside a solid misses it.
 */
#include "platform/ar/WorldSolid.h"

#include <gtest/gtest.h>

namespace platform::ar {
namespace {

using engine::Ray;
using engine::Vector3;

TEST(WorldSolid, RaysEnterBoxesAndCylindersThroughTheFaceTheyMeet) {
    WorldSolid box;
    box.shape = WorldSolidShape::Box;
    box.center = {1, 0.125f, 1.5f};
    box.size = {0.4f, 0.25f, 0.3f};
    WorldSolid turned = box;  // the same box turned a quarter about y: 0.3 wide in x
    turned.rotation = engine::Quaternion::Euler(0, 90, 0);
    WorldSolid stool;
    stool.shape = WorldSolidShape::Cylinder;
    stool.center = {-1, 0.225f, 1.2f};
    stool.radius = 0.18f;
    stool.height = 0.45f;

    struct Case {
        const char* what;
        const WorldSolid& solid;
        Ray ray;
        bool hit;
        float distance = 0;
        Vector3 normal{};
    };
    // The box spans x 0.8 to 1.2 and y 0 to 0.25, so a ray falling from y = 1 meets its top after
    // 0.75. Turned, it reaches only x = 1.15, and 2 - 1.15 = 0.85. The stool's radius is 0.18, and
    // x = -0.81 passes its axis at 0.19.
    const Case kCases[] = {
        {"box top", box, Ray({1, 1, 1.5f}, {0, -1, 0}), true, 0.75f, {0, 1, 0}},
        {"box front", box, Ray({1, 0.1f, 0}, {0, 0, 1}), true, 1.35f, {0, 0, -1}},
        {"box side", box, Ray({2, 0.1f, 1.5f}, {-1, 0, 0}), true, 0.8f, {1, 0, 0}},
        {"past the box", box, Ray({1.25f, 1, 1.5f}, {0, -1, 0}), false},
        {"from inside the box", box, Ray({1, 0.1f, 1.5f}, {0, 0, 1}), false},
        {"turned box side", turned, Ray({2, 0.1f, 1.5f}, {-1, 0, 0}), true, 0.85f, {1, 0, 0}},
        {"stool top", stool, Ray({-1.1f, 1, 1.2f}, {0, -1, 0}), true, 0.55f, {0, 1, 0}},
        {"stool side", stool, Ray({-1, 0.2f, 0}, {0, 0, 1}), true, 1.02f, {0, 0, -1}},
        {"stool bottom", stool, Ray({-1, -1, 1.2f}, {0, 1, 0}), true, 1.0f, {0, -1, 0}},
        {"past the stool", stool, Ray({-0.81f, 1, 1.2f}, {0, -1, 0}), false},
        {"above the stool", stool, Ray({-1, 0.5f, 0}, {0, 0, 1}), false},
        {"from inside the stool", stool, Ray({-1, 0.2f, 1.2f}, {0, 0, 1}), false},
        {"behind the ray", stool, Ray({-1, 0.2f, 2}, {0, 0, 1}), false},
    };
    for (const auto& c : kCases) {
        float distance = 0;
        Vector3 normal;
        ASSERT_EQ(c.solid.Raycast(c.ray, distance, normal), c.hit) << c.what;
        // Rows for a miss leave distance and normal at their defaults, so there is nothing to
        // compare.
        if (!c.hit) continue;
        EXPECT_NEAR(distance, c.distance, 1e-5f) << c.what;
        EXPECT_NEAR(normal.x, c.normal.x, 1e-5f) << c.what;
        EXPECT_NEAR(normal.y, c.normal.y, 1e-5f) << c.what;
        EXPECT_NEAR(normal.z, c.normal.z, 1e-5f) << c.what;
    }
}

}  // namespace
}  // namespace platform::ar
