#pragma once
// Quaternion: the engine's rotation value (x, y, z, w), unit length for rotations.
// Left-handed: a positive angle about +y turns +z towards +x, about +x turns +z towards -y,
// about +z turns +x towards +y. q * v rotates v; a * b applies b first, then a.
// == is the engine's approximate test, dot > 1 - 1e-6: q and -q, the same rotation, compare
// unequal there; Angle() treats them as equal.

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // Rotation by Euler angles in degrees: about y · about x · about z (z applied first).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& eulerDeg) {
        return Euler(eulerDeg.x, eulerDeg.y, eulerDeg.z);
    }
    // Euler angles in degrees that Euler() turns back into this rotation; each component in
    // [0, 360), except that values within 0.0057° below 0 (or 360) read as tiny negatives,
    // as the engine reports them. At ±90° pitch z reads 0 and y carries the whole turn.
    Vector3 eulerAngles() const;

    // Rotation of angleDeg about axis (normalised here); identity for a (nearly) zero axis.
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    // Angle in degrees (0..360) and unit axis; axis is +x for a (near-)identity rotation.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;
    // Rotation whose +z points along forward and whose +y lies in the plane of forward and up:
    // z = forward, x = normalized(up × forward), y = z × x. Identity for a zero forward;
    // FromToRotation(forward-axis, forward) when up is parallel to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // Shortest-arc rotation taking the direction of `from` to that of `to`; for opposite
    // vectors a half turn about an axis perpendicular to `from`; identity for a zero vector.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Rotation of the orthonormal basis with these columns (the rotated +x, +y, +z).
    static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);

    // The inverse of a unit quaternion (its conjugate).
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees (0..180) between two rotations; 0 when they compare equal.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the short way, t clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the short way, t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta (never past it).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta);
    // Unit quaternion of q; identity when q is (nearly) zero.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Hamilton product: the rotation b followed by a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q assumed unit), with the engine's float formula.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const float x2 = q.x * 2.0f;
    const float y2 = q.y * 2.0f;
    const float z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 1.0f - 1e-6f;
}

}  // namespace engine
