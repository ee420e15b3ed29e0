/*
 * Length, angle, projection and stepping operations on 3D vectors, each returning a new value and
 * sharing no state. Distance and normalized() go through magnitude(), and SignedAngle takes its
 * size from Angle. Before a division by a length there is a test that catches zero-length input,
 * which therefore gives a defined result instead of NaN.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;
constexpr float kEpsilonNormalSqrt = 1e-15f;
}  // namespace

float Vector3::magnitude() const {
    return Mathf::Sqrt(x * x + y * y + z * z);
}

Vector3 Vector3::normalized() const {
    const float mag = magnitude();
    if (mag > kNormalizeEpsilon) return *this / mag;
    return zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where the arccosine is NaN.
    const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::kRad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    if (sqrMag < Mathf::kEpsilon) return zero;
    const float dot = Dot(v, onNormal);
    // Dividing by the squared length means onNormal need not be a unit vector: v (3,4,0) on
    // (2,0,0) has dot 6 and sqrMag 4, so x = 2 * 6 / 4 = 3.
    return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::kEpsilon) return v;
    const float dot = Dot(v, planeNormal);
    return {v.x - planeNormal.x * dot / sqrMag, v.y - planeNormal.y * dot / sqrMag,
            v.z - planeNormal.z * dot / sqrMag};
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    // The normal is not rescaled here, so it must have unit length: (1,-1,0) off (0,1,0) gives
    // factor 2 and the result (1,1,0).
    const float factor = -2.0f * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y,
            factor * normal.z + direction.z};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqDist = delta.sqrMagnitude();
    // The zero test also protects the division by dist below. A negative maxDistanceDelta skips
    // the arrival test and moves directly away from the target.
    if (sqDist == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    const float dist = Mathf::Sqrt(sqDist);
    return current + delta / dist * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqrMag = v.sqrMagnitude();
    // Comparing squares saves the root for vectors already short enough.
    if (sqrMag > maxLength * maxLength) {
        const float mag = Mathf::Sqrt(sqrMag);
        return v / mag * maxLength;
    }
    return v;
}

}  // namespace engine
