/*
 * Inline arithmetic on four floats, constexpr except for indexing, magnitude() and normalized().
 * 3D vectors come in through the widening constructor or Point() and go out through xyz(). In
 * between, w takes part in sums, dot products and comparisons like any other component, so the
 * caller's choice of w on the way in matters.
 */
#pragma once
// Vector4: a 4-component float vector, used for matrix columns and homogeneous points.
// == is the engine's approximate equality (squared distance below 1e-10).

#include <cassert>

#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // A direction widens with w = 0; use Point() for a position (w = 1).
    explicit constexpr Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // With w = 1 a matrix's translation column applies in full; with 0 it drops out. Subtracting
    // two points gives w = 0, a direction.
    static constexpr Vector4 Point(const Vector3& p) { return Vector4(p, 1.0f); }
    // Drops w without dividing by it, so after a perspective projection the caller must divide
    // first.
    constexpr Vector3 xyz() const { return {x, y, z}; }

    // Only declared here, because the type is still incomplete inside its own body; the
    // definitions follow the struct.
    static const Vector4 zero;
    static const Vector4 one;

    float& operator[](int i) {
        // With NDEBUG the check is gone, and an index out of range then lands on w.
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const;
    // Unit vector of the same direction; zero when the magnitude is 1e-5 or less.
    Vector4 normalized() const;

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t};
    }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(const Vector4& a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, const Vector4& a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator/(const Vector4& a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    // Not transitive: vectors 0.6e-5 apart compare equal, yet two such steps in one direction make
    // 1.2e-5, which does not.
    const Vector4 d = a - b;
    return Vector4::Dot(d, d) < 1e-5f * 1e-5f;
}

}  // namespace engine
