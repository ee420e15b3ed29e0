/*
 * Implements Vector2's lengths, angles, bounded movement and reflection; normalisation and
 * distance build on magnitude(), SignedAngle builds on Angle, and division by a length follows a
 * check that rules out zero.
 */
#include "engine/math/Vector2.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;
constexpr float kEpsilonNormalSqrt = 1e-15f;
}  // namespace

float Vector2::magnitude() const {
    return Mathf::Sqrt(x * x + y * y);
}

Vector2 Vector2::normalized() const {
    const float mag = magnitude();
    if (mag > kNormalizeEpsilon) return *this / mag;
    return zero;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the ratio slightly past 1 for parallel vectors, where the arc cosine is
    // undefined.
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::kRad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The 2D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, giving +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqDist = delta.sqrMagnitude();
    // Returning the target itself prevents overshoot, and the zero test keeps the division below
    // from becoming 0 / 0.
    if (sqDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    const float dist = Mathf::Sqrt(sqDist);
    // From (0, 0) towards (3, 4) by 2: 25 > 4, so the step is (0.6, 0.8) * 2 = (1.2, 1.6).
    return current + delta / dist * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    if (sqrMag > maxLength * maxLength) {
        const float mag = Mathf::Sqrt(sqrMag);
        return v / mag * maxLength;
    }
    return v;
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) {
    const float factor = -2.0f * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y};
}

}  // namespace engine
