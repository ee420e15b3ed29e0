/*
 * Prints vectors and quaternions and compares them within a tolerance, so that a failed check
 * shows both values and not just "false". The stream operators sit in the engine namespace, where
 * argument-dependent lookup finds them for GoogleTest and for the failure messages built here. The
 * two comparison helpers return an AssertionResult, so a caller wraps them in EXPECT_TRUE or
 * ASSERT_TRUE.
 */
#pragma once
// Tolerant comparisons for the math tests, printing the values on failure.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}

inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace engine

namespace engine::test {

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-5f) {
    // The bound applies to each component and not to the distance; a NaN fails, because comparing
    // with it is false.
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation: q and -q both count; components within tolerance.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 1e-5f) {
    // A negative dot flips the expected value first: (0, 0, 0, 1) against (0, 0, 0, -1) gives s =
    // -1, and the w difference becomes 0.
    const float s = Quaternion::Dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    if (std::fabs(actual.x - s * expected.x) <= tolerance &&
        std::fabs(actual.y - s * expected.y) <= tolerance &&
        std::fabs(actual.z - s * expected.z) <= tolerance &&
        std::fabs(actual.w - s * expected.w) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not the rotation " << expected;
}

}  // namespace engine::test
