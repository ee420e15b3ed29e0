/*
 * Checks planes, rays and axis-aligned boxes against cases worked out by hand. Planes come from a
 * normal and a point or from three points; boxes come from a centre and a full size. Ray tests
 * return whether there was a hit and hand back the distance through an output argument. That
 * distance is in world units, because Ray brings its direction to unit length.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using test::Near;

TEST(Plane, RaycastReportsDistanceAlongTheRay) {
    const Plane floor(Vector3::up, Vector3{0, -1.5f, 0});
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    const Case kCases[] = {
        {Ray({0, 0, 0}, {0, -1, 1}), true, 2.1213203f},  // 1.5·√2
        {Ray({0, 0, 0}, {0, 1, 0}), false, -1.5f},       // the plane is behind
        {Ray({0, 0, 0}, {1, 0, 0}), false, 0.0f},        // parallel
        {Ray({0, -3, 0}, {0, 2, 0}), true, 1.5f},        // from below
    };
    for (const auto& c : kCases) {
        // Starts at 99, a value no case expects, so a call that leaves it unwritten fails.
        float enter = 99;
        EXPECT_EQ(floor.Raycast(c.ray, enter), c.hit) << c.ray.direction;
        EXPECT_NEAR(enter, c.enter, 1e-5f) << c.ray.direction;
    }
    float enter = 0;
    const Ray down({3, 2, -1}, {0, -1, 0});
    ASSERT_TRUE(floor.Raycast(down, enter));
    EXPECT_TRUE(Near(down.GetPoint(enter), {3, -1.5f, -1}));
}

TEST(Plane, DistanceSideAndClosestPoint) {
    const Plane p(Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 0, 1});  // Cross(x, z) = -y
    EXPECT_TRUE(Near(p.normal, Vector3::down));
    // The normal points down, so a point 2 above the plane is on its negative side. Flipping the
    // plane turns the sign.
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 2, 5}), -2.0f);
    EXPECT_FALSE(p.GetSide({0, 2, 0}));
    EXPECT_TRUE(Near(p.ClosestPointOnPlane({5, 2, 5}), {5, 0, 5}));
    EXPECT_FLOAT_EQ(p.flipped().GetDistanceToPoint({5, 2, 5}), 2.0f);
}

TEST(Bounds, EncapsulateAndContains) {
    // A box of zero size still contains its centre. The origin therefore counts when the box
    // grows.
    Bounds b(Vector3::zero, Vector3::zero);
    b.Encapsulate({1, 2, 3});
    b.Encapsulate({-1, 0, 0});
    EXPECT_TRUE(Near(b.min(), {-1, 0, 0}));
    EXPECT_TRUE(Near(b.max(), {1, 2, 3}));
    EXPECT_TRUE(b.Contains({0, 1, 1.5f}));
    EXPECT_TRUE(b.Contains({1, 2, 3}));  // faces count
    EXPECT_FALSE(b.Contains({0, 2.01f, 1}));
    // Centre 5 and size 1 reach from 4.5 to 5.5 on each axis, clear of the first box.
    Bounds other(Vector3{5, 5, 5}, Vector3::one);
    EXPECT_FALSE(b.Intersects(other));
    b.Encapsulate(other);
    EXPECT_TRUE(Near(b.max(), {5.5f, 5.5f, 5.5f}));
    EXPECT_TRUE(b.Intersects(other));
}

TEST(Bounds, IntersectRay) {
    // The box spans 4 to 6 in z and -1 to 1 in x and y. A ray from the origin thus enters at 4,
    // and one from x = -4 enters at 3.
    const Bounds box(Vector3{0, 0, 5}, Vector3{2, 2, 2});
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    const Case kCases[] = {
        {Ray(Vector3::zero, Vector3::forward), true, 4.0f},
        {Ray(Vector3{0, 0, 5}, Vector3::forward), true, 0.0f},   // from inside
        {Ray(Vector3::zero, Vector3::back), false, 0.0f},        // behind
        {Ray(Vector3{3, 0, 0}, Vector3::forward), false, 0.0f},  // beside, parallel
        {Ray(Vector3{-4, 0, 5}, Vector3::right), true, 3.0f},
        {Ray(Vector3::zero, Vector3::zero), false, 0.0f},
    };
    for (const auto& c : kCases) {
        float distance = 0;
        EXPECT_EQ(box.IntersectRay(c.ray, distance), c.hit)
            << c.ray.origin << " " << c.ray.direction;
        // The distance is compared on hits alone; the table's zeros for misses are placeholders.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f) << c.ray.origin;
        }
    }
}

}  // namespace
}  // namespace engine
