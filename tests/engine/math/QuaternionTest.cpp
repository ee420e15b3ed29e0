/*
 * Holds the quaternion type to its conventions: angles in degrees, left-handed turns, and roll
 * applied before pitch before yaw. The tests begin with Euler angles in both directions, go on to
 * rotations built from directions, and end with axis-angle form, interpolation and normalizing.
 * Since q and -q are one rotation, results are compared through SameRotation, or by turning a
 * vector and looking at where it lands. Degenerate input such as a zero vector or a zero axis has
 * a defined result, and that is pinned as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

// --- Euler angles ---

TEST(Quaternion, EulerAnglesReadBackInCanonicalRange) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Many triples describe one rotation, and this table fixes which one is read. A pitch of 100
    // becomes 180 - 100 = 80 with y and z both turned by 180. At pitch 90 the y and z turns share
    // an axis and merge: y 30 with z 20 reads y = 30 - 20 = 10, and at 270 it reads 30 + 20 = 50.
    const Case kCases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 90, 0}, {0, 90, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 270, 0}, {0, 270, 0}},
        {{0, 359, 0}, {0, 359, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{45, 0, 0}, {45, 0, 0}},
        {{-45, 0, 0}, {315, 0, 0}},
        {{270, 0, 0}, {270, 0, 0}},
        {{0, 0, 90}, {0, 0, 90}},
        {{0, 0, 359}, {0, 0, 359}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 200, 300}, {10, 200, 300}},
        {{300, 120, 15}, {300, 120, 15}},
        {{359, 359, 359}, {359, 359, 359}},
        {{89, 30, 40}, {89, 30, 40}},
        // Pitch beyond 90 reads as the equivalent with pitch below 90.
        {{100, 0, 0}, {80, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        // At ±90 pitch z reads 0 and y carries the combined turn.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{270, 30, 20}, {270, 50, 0}},
    };
    for (const auto& c : kCases) {
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        // The first check, in degrees, settles which triple is read; the second shows that the
        // triple still stands for the same rotation.
        EXPECT_TRUE(Near(e, c.out, 2e-3f)) << "Euler" << c.in;
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << "Euler" << c.in;
    }
}

TEST(Quaternion, EulerAnglesReproduceAnyRotation) {
    // Fixed-seed sweep, near-gimbal pitches included; each reading is in the canonical range.
    std::uint32_t seed = 12345;
    // Unsigned arithmetic wraps by definition, so the same draws come on every platform. Dropping
    // the low 8 bits leaves 24, which a float holds exactly, and dividing by 2^24 gives a fraction
    // from 0 up to but not including 1.
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 2000; ++i) {
        // Every tenth pitch falls within 0.1 degrees of 90, where y and z are hardest to tell
        // apart. The braces evaluate the three draws from left to right, so each axis gets the
        // same draw with any compiler; the arguments of a plain call have no such order.
        const Vector3 in{i % 10 == 0 ? next(89.9f, 90.1f) : next(-360, 360), next(-360, 360),
                         next(-360, 360)};
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 2e-5f)) << "Euler" << in << " read " << e;
        for (int k = 0; k < 3; ++k) {
            // The lower bound is not 0, because a reading up to about 0.0057 degrees below zero is
            // left negative rather than wrapped.
            EXPECT_GE(e[k], -0.0058f) << "Euler" << in;
            EXPECT_LT(e[k], 360.0f) << "Euler" << in;
        }
        // Pitch stays within a quarter turn of level, so it reads 0 to 90 or 270 to 360, with
        // 0.001 degrees allowed for rounding.
        EXPECT_TRUE(e.x <= 90.001f || e.x >= 269.999f) << "Euler" << in;
    }
}

TEST(Quaternion, EulerAnglesJustBelowZeroStayNegative) {
    struct Case {
        float in;
        float out;
    };
    // Within 0.0057° below 0 (or below 360) the value reads negative; further below it wraps.
    const Case kCases[] = {{-0.001f, -0.001f}, {-0.005f, -0.005f}, {359.998f, -0.002f},
                           {-0.01f, 359.99f},  {-0.5f, 359.5f},    {359.99f, 359.99f}};
    // Each axis is turned alone, so the other two cannot blur the reading. 359.998 is 0.002 short
    // of a full turn, inside the band, and reads -0.002, while -0.01 lies outside it and reads
    // 359.99. The tolerance of 2e-4 is much finer than the band, so a wrong choice cannot pass.
    for (const auto& c : kCases) {
        EXPECT_NEAR(Quaternion::Euler(0, c.in, 0).eulerAngles().y, c.out, 2e-4f) << "y " << c.in;
        EXPECT_NEAR(Quaternion::Euler(c.in, 0, 0).eulerAngles().x, c.out, 2e-4f) << "x " << c.in;
        EXPECT_NEAR(Quaternion::Euler(0, 0, c.in).eulerAngles().z, c.out, 2e-4f) << "z " << c.in;
    }
}

// Known quarter turns fix the handedness and the order of the axes. Reading angles back cannot do
// that, because a sign flipped both in Euler and in eulerAngles would cancel out.
TEST(Quaternion, EulerTurnsAxesTheLeftHandedWay) {
    struct Case {
        Quaternion q;
        Vector3 v;
        Vector3 expected;
        const char* what;
    };
    const Case kCases[] = {
        {Quaternion::Euler(0, 90, 0), Vector3::forward, Vector3::right, "yaw 90: forward to right"},
        {Quaternion::Euler(0, 90, 0), Vector3::right, Vector3::back, "yaw 90: right to back"},
        {Quaternion::Euler(90, 0, 0), Vector3::forward, Vector3::down, "pitch 90: forward to down"},
        {Quaternion::Euler(90, 0, 0), Vector3::up, Vector3::forward, "pitch 90: up to forward"},
        {Quaternion::Euler(0, 0, 90), Vector3::right, Vector3::up, "roll 90: right to up"},
        // z applies first: right -> up, then the pitch takes up to forward.
        {Quaternion::Euler(90, 0, 90), Vector3::right, Vector3::forward, "roll then pitch"},
        // x applies before y: pitch takes up to forward, then yaw takes that to right.
        {Quaternion::Euler(90, 90, 0), Vector3::forward, Vector3::down, "pitch then yaw"},
        {Quaternion::Euler(90, 90, 0), Vector3::up, Vector3::right, "pitch then yaw of up"},
    };
    for (const auto& c : kCases) EXPECT_TRUE(Near(c.q * c.v, c.expected)) << c.what;
}

TEST(Quaternion, EulerIsYawTimesPitchTimesRoll) {
    const Vector3 kAngles[] = {{30, 45, 60}, {-20, 170, 95}, {89, 1, 359}, {200, 300, 10}};
    for (const auto& a : kAngles) {
        // A product applies its right-hand factor first: roll about z, then pitch about x, then
        // yaw about y. Swapping the factors gives another rotation for angles such as these.
        const Quaternion composed = Quaternion::AngleAxis(a.y, Vector3::up) *
                                    Quaternion::AngleAxis(a.x, Vector3::right) *
                                    Quaternion::AngleAxis(a.z, Vector3::forward);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(a), composed)) << a;
    }
}

// --- Look and from-to rotations ---

TEST(Quaternion, LookRotationAlongAxes) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Vector3 rightOut;
        Vector3 upOut;
    };
    // The expected right is the cross product of up and forward: looking along +x with up +y gives
    // (0, 1, 0) x (1, 0, 0) = (0, 0, -1), which is back. For the vertical directions the up vector
    // has to be another axis, or it would leave the roll open.
    const Case kCases[] = {
        {Vector3::forward, Vector3::up, Vector3::right, Vector3::up},
        {Vector3::right, Vector3::up, Vector3::back, Vector3::up},
        {Vector3::back, Vector3::up, Vector3::left, Vector3::up},
        {Vector3::up, Vector3::back, Vector3::right, Vector3::back},
        {Vector3::down, Vector3::forward, Vector3::right, Vector3::forward},
        {{0, 0, 5}, {0, 3, 0}, Vector3::right, Vector3::up},         // lengths do not matter
        {Vector3::forward, {0, 1, 1}, Vector3::right, Vector3::up},  // up need not be orthogonal
    };
    for (const auto& c : kCases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized())) << c.forward;
        EXPECT_TRUE(Near(q * Vector3::right, c.rightOut)) << c.forward;
        EXPECT_TRUE(Near(q * Vector3::up, c.upOut)) << c.forward;
    }
}

TEST(Quaternion, LookRotationKeepsUpInThePlaneOfForwardAndUp) {
    const Vector3 forward{1, -0.5f, 2};
    const Vector3 up{0.3f, 1, 0.2f};
    const Quaternion q = Quaternion::LookRotation(forward, up);
    EXPECT_TRUE(Near(q * Vector3::forward, forward.normalized()));
    // Right is perpendicular to the given up, which puts the resulting up in the plane of both
    // inputs. The positive dot then rules out the upside-down solution, and the unit length shows
    // that q turns vectors without scaling them.
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right, up), 0.0f, 1e-6f);
    EXPECT_GT(Vector3::Dot(q * Vector3::up, up), 0.0f);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
}

TEST(Quaternion, LookRotationOfZeroForwardIsIdentity) {
    // There is no direction to face, so the answer is no turn at all rather than NaN components.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
}

TEST(Quaternion, LookRotationWithUpParallelStillFacesForward) {
    // With forward and up on one line their cross product vanishes and the roll is undetermined.
    // The test therefore asserts the aim and the unit length, and leaves open where up ends.
    for (const Vector3& f : {Vector3::up, Vector3::down, Vector3{0, 2, 0}}) {
        const Quaternion q = Quaternion::LookRotation(f);
        EXPECT_TRUE(Near(q * Vector3::forward, f.normalized())) << f;
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f) << f;
    }
}

TEST(Quaternion, FromToRotationTakesTheShortestArc) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    const Case kCases[] = {
        {Vector3::forward, Vector3::right},
        {Vector3::up, Vector3::forward},
        {Vector3::right, Vector3::up},
        {{2, 0, 0}, {0, 0, 3}},
        {{1, 2, 3}, {-3, 0.5f, 1}},
        {Vector3::forward, Vector3::forward},
        // Opposite vectors: a half turn about some perpendicular axis.
        {Vector3::forward, Vector3::back},
        {Vector3::up, Vector3::down},
        {Vector3::right, Vector3::left},
        {{1, 2, 3}, {-1, -2, -3}},
        // Nearly opposite.
        {Vector3::forward, {1e-4f, 0, -1}},
    };
    for (const auto& c : kCases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << " -> " << c.to;
        // Landing on the target is not enough, since a longer turn or one with added twist can do
        // that too. The turn has to be as large as the angle between the vectors: 90 for forward
        // to right, 180 for opposite ones, where the axis is left open.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 1e-2f)
            << c.from << " -> " << c.to;
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f) << c.from << " -> " << c.to;
    }
}

TEST(Quaternion, FromToRotationOfZeroVectorIsIdentity) {
    EXPECT_TRUE(
        SameRotation(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity));
}

// --- Angle, axis, interpolation ---

TEST(Quaternion, AngleAxisRoundTrip) {
    const Vector3 axis = Vector3{1, 2, -2}.normalized();
    float angle = 0;
    Vector3 back;
    // The axis goes in at four times unit length, so the 70 degrees and the unit axis come back
    // only if AngleAxis normalizes it.
    Quaternion::AngleAxis(70, axis * 4.0f).ToAngleAxis(angle, back);
    EXPECT_NEAR(angle, 70.0f, 1e-4f);
    EXPECT_TRUE(Near(back, axis));
    // Both outputs still hold the values of the previous call, so these checks also show that they
    // are overwritten. A zero turn has no axis of its own, and right is the fixed answer.
    Quaternion::identity.ToAngleAxis(angle, back);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(back, Vector3::right);
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::zero), Quaternion::identity);
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    // Angle ignores the sign of the dot, so q and -q are 0 degrees apart rather than 360.
    EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
    // The engine's == compares the signed dot: -q, though the same rotation, is not ==.
    EXPECT_FALSE(q == negated);
    // Equality has a tolerance, so a difference of a hundred-thousandth of a degree still counts
    // as equal.
    EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.00001f));
}

TEST(Quaternion, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(35, -120, 77);
    const Vector3 v{0.3f, -2, 5};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
}

TEST(Quaternion, SlerpGoesTheShortWay) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    // negB is the same rotation as b but lies on the far side of a. Without a sign flip the path
    // would run the long way, 270 degrees backwards, and its midpoint would be yaw -135 instead of
    // 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));  // clamped
    // Unclamped, t = 2 carries on past b by another 90 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // Halfway, linear and spherical interpolation agree by symmetry once the result has unit
    // length, so both can be held to 45 degrees; at other values of t they would differ.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
}

TEST(Quaternion, RotateTowardsStopsAtTheTarget) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // The last argument is the largest step in degrees. With 90 degrees to go, a step of 30 stops
    // at 30, and one of 500 ends at b without passing it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 500), b));
}

TEST(Quaternion, NormalizeOfZeroIsIdentity) {
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity);
    // The length is sqrt(8), so y and w become 0.7071, the sine and cosine of 45 degrees, which is
    // half the yaw of 90.
    const Quaternion n = Quaternion::Normalize({0, 2, 0, 2});
    EXPECT_TRUE(SameRotation(n, Quaternion::Euler(0, 90, 0)));
}

}  // namespace
}  // namespace engine
