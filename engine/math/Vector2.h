/*
 * Holds two floats and the arithmetic on them. Component-wise operations are constexpr and defined
 * inline, so they also work in constant expressions, while those that need a square root,
 * trigonometry or clamping are only declared here. No operation keeps state beyond x and y, and
 * the compound operators, Normalize() and the writable index are what change a vector in place.
 */
#pragma once
// Vector2: the engine's 2D float vector (screen points, UI sizes, texture coordinates).
// Plain value type; == is the engine's approximate equality (squared distance below 1e-10).

#include <cassert>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Only declared here because Vector2 is still incomplete inside its own body; the inline
    // constexpr definitions after the struct supply the values.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    // Returns a reference, so v[1] = 2 writes y; the index must be 0 or 1.
    float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    // Avoids the square root, so prefer it for comparing lengths, with the limit squared as well.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const;
    // Unit vector of the same direction; zero when the magnitude is 1e-5 or less.
    Vector2 normalized() const;
    // A vector too short to normalise becomes zero in place, losing its direction.
    void Normalize() { *this = normalized(); }

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    // The divisor is taken by value, so v /= v.x divides both components by the old x.
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    // Holds t to 0..1, so the result stays between a and b.
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    // Values of t outside 0..1 extrapolate: from 0 to 10 with t = 1.5 gives 15.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
        return {a.x * b.x, a.y * b.y};
    }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }
    // The vector turned 90° counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Angle in degrees, positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // Stops at the target when it is within reach; a negative maxDistanceDelta moves away from it
    // instead.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                               float maxDistanceDelta);
    // Shorter vectors come back unchanged; longer ones keep their direction. maxLength is expected
    // to be non-negative.
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // The normal must be unit length, since its scale enters the result squared: (1, -1) off (0,
    // 1) gives (1, 1).
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal);
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(const Vector2& a) {
    return {-a.x, -a.y};
}
// Component-wise product, as the engine's Vector2 offers.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) {
    return {a.x / b.x, a.y / b.y};
}
constexpr Vector2 operator*(const Vector2& a, float d) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(float d, const Vector2& a) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator/(const Vector2& a, float d) {
    return {a.x / d, a.y / d};
}
// Not transitive: points 0.000008 apart compare equal, yet two such steps in a line differ by
// 0.000016 and compare unequal, so don't use it to group or key values.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-5f * 1e-5f;
}

}  // namespace engine
