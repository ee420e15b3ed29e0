/*
 * Pins the scalar math helpers to values worked out by hand: wrapping of angles, clamped and
 * unclamped interpolation, and the edge cases of sign, rounding and approximate equality. The
 * wrapping cases run from tables with a small tolerance. Results that a float holds exactly are
 * compared with EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(Mathf, RepeatAndDeltaAngleWrap) {
    struct Case {
        float t;
        float length;
        float expected;
    };
    // Negative input still lands in the range from 0 up to length: -10 becomes -10 + 360 = 350,
    // and the exact multiple 720 gives 0.
    const Case kRepeat[] = {{370, 360, 10}, {-10, 360, 350}, {720, 360, 0}, {2.5f, 1, 0.5f}};
    for (const auto& c : kRepeat)
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-4f) << c.t;

    struct Delta {
        float current;
        float target;
        float expected;
    };
    // The shorter turn is expected: 350 - 10 = 340 becomes -20 and 190 becomes -170, while exactly
    // 180 stays positive.
    const Delta kDelta[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 190, -170}, {720, 0, 0}};
    for (const auto& c : kDelta) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << "->" << c.target;
    }
    // The path crosses 360 without wrapping the result: 350 + 20 * 0.5 = 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
}

TEST(Mathf, InterpolationClampsAndHandlesEqualEnds) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.0f);
    // Equal ends would divide by zero, so the result is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, -1), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
}

TEST(Mathf, SignApproximatelyAndClamp) {
    EXPECT_EQ(Mathf::Sign(0), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // The tolerance shrinks with the operands, so next to 0 even 1e-30 counts as different.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);  // mixed arguments take the float form
    EXPECT_EQ(Mathf::Max(0.5f, 0), 0.5f);
    EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);  // half to even, as the engine rounds
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
}

}  // namespace
}  // namespace engine
