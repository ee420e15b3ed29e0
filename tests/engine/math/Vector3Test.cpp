/*
 * Pins the vector types to hand-worked values, with weight on the places where a formula would
 * divide by zero or overshoot. Tables cover normalizing and angles, while the other tests use
 * short direct checks. EXPECT_EQ on a Vector3 goes through its own ==, which has a tolerance, so
 * those checks are approximate too.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using test::Near;

TEST(Vector3, NormalizedOfTinyVectorIsZero) {
    struct Case {
        Vector3 v;
        Vector3 expected;
    };
    // The cutoff looks at the whole length and not at single components: it lies above 8.7e-6,
    // which gives zero, and below 2e-5, which normalizes.
    const Case kCases[] = {
        {{1e-6f, 0, 0}, Vector3::zero},
        {{5e-6f, 5e-6f, 5e-6f}, Vector3::zero},  // magnitude 8.7e-6
        {{2e-5f, 0, 0}, Vector3::right},
        {{0, -3, 4}, {0, -0.6f, 0.8f}},
    };
    for (const auto& c : kCases) EXPECT_TRUE(Near(c.v.normalized(), c.expected)) << c.v;
    Vector3 v{0, 0, 7};
    v.Normalize();
    EXPECT_EQ(v, Vector3::forward);
}

TEST(Vector3, EqualityIsApproximate) {
    // The limit for a difference along one axis lies between 5e-6 and 2e-5.
    EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1 + 5e-6f, 2, 3}));
    EXPECT_FALSE((Vector3{1, 2, 3} == Vector3{1 + 2e-5f, 2, 3}));
    EXPECT_TRUE((Vector3{1, 2, 3} != Vector3{1, 2, 3.001f}));
}

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    // Going round in the order right, up, forward, two neighbours give the third; swapping the
    // arguments would flip the sign.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
}

TEST(Vector3, AngleAndSignedAngle) {
    struct Case {
        Vector3 from;
        Vector3 to;
        Vector3 axis;
        float angle;
        float signedAngle;
    };
    // Angle has no sign, and SignedAngle takes its sign from the axis: forward to left about up is
    // -90. A half turn reads +180, and a zero vector gives 0 for both.
    const Case kCases[] = {
        // A positive turn about +y takes +z towards +x.
        {Vector3::forward, Vector3::right, Vector3::up, 90, 90},
        {Vector3::forward, Vector3::left, Vector3::up, 90, -90},
        {Vector3::right, Vector3::forward, Vector3::up, 90, -90},
        {Vector3::forward, Vector3::down, Vector3::right, 90, 90},
        {Vector3::forward, {1, 0, 1}, Vector3::up, 45, 45},
        {{0, 0, 3}, {0, 0, -0.5f}, Vector3::up, 180, 180},
        {Vector3::forward, Vector3::forward * 2.0f, Vector3::up, 0, 0},
        {Vector3::zero, Vector3::forward, Vector3::up, 0, 0},
    };
    for (const auto& c : kCases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f) << c.from << " " << c.to;
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f)
            << c.from << " " << c.to;
    }
}

TEST(Vector3, ProjectionsHandleZeroNormals) {
    const Vector3 v{3, 4, 5};
    EXPECT_TRUE(Near(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
    // A zero normal defines no direction, so Project gives zero and ProjectOnPlane returns v. The
    // two parts still add up to v.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero), v);
}

TEST(Vector3, MoveTowardsAndClampMagnitudeNeverOvershoot) {
    const Vector3 a{0, 0, 0};
    const Vector3 b{0, 3, 4};
    // b has length 5, so a step of 1 covers a fifth of it: (0, 0.6, 0.8). Clamping to 2.5 halves
    // b, and larger limits leave it alone.
    EXPECT_TRUE(Near(Vector3::MoveTowards(a, b, 1), {0, 0.6f, 0.8f}));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 10), b);
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(b, 2.5f), {0, 1.5f, 2}));
    EXPECT_EQ(Vector3::ClampMagnitude(b, 10), b);
}

TEST(Vector3, LerpClampsAndDistanceMeasures) {
    const Vector3 a{1, 1, 1};
    const Vector3 b{3, 1, -1};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), (Vector3{2, 1, 0}));
    EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), (Vector3{5, 1, -3}));
    // The difference is (2, 0, -2), so the distance is sqrt(8).
    EXPECT_FLOAT_EQ(Vector3::Distance(a, b), 2.828427f);
}

TEST(Vector2, AngleSignAndConversions) {
    // Counterclockwise is positive in 2D, so right to up is +90.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
    EXPECT_EQ(Vector2(3e-6f, 0).normalized(), Vector2::zero);
    // Widening sets z to 0, and xy() drops z.
    EXPECT_EQ(Vector3(Vector2(1, 2)), (Vector3{1, 2, 0}));
    EXPECT_EQ((Vector3{1, 2, 3}.xy()), Vector2(1, 2));
}

}  // namespace
}  // namespace engine
