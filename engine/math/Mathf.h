#pragma once
// Mathf: the engine's float helpers. Trigonometry, roots and powers are computed in double
// and rounded once to float, so results match the engine the app was written against.
// Pure functions, callable from any thread.

#include <cmath>
#include <concepts>

namespace engine::Mathf {

inline constexpr float kPI = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPI * 2.0f / 360.0f;
inline constexpr float kRad2Deg = 1.0f / kDeg2Rad;
// The smallest positive float (a denormal), as the engine's Epsilon.
inline constexpr float kEpsilon = 1.401298e-45f;
inline constexpr float kInfinity = HUGE_VALF;

// --- Double-computed elementary functions ---
inline float Sin(float f) {
    return static_cast<float>(std::sin(static_cast<double>(f)));
}
inline float Cos(float f) {
    return static_cast<float>(std::cos(static_cast<double>(f)));
}
inline float Tan(float f) {
    return static_cast<float>(std::tan(static_cast<double>(f)));
}
inline float Asin(float f) {
    return static_cast<float>(std::asin(static_cast<double>(f)));
}
inline float Acos(float f) {
    return static_cast<float>(std::acos(static_cast<double>(f)));
}
inline float Atan(float f) {
    return static_cast<float>(std::atan(static_cast<double>(f)));
}
inline float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Sqrt(float f) {
    return static_cast<float>(std::sqrt(static_cast<double>(f)));
}
inline float Pow(float f, float p) {
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}
inline float Abs(float f) {
    return std::fabs(f);
}
// The int forms take ints only, so that mixed calls such as Clamp(f, 0, 1) pick the float form.
template <std::same_as<int> I>
constexpr int Abs(I v) {
    return v < 0 ? -v : v;
}
inline float Floor(float f) {
    return static_cast<float>(std::floor(static_cast<double>(f)));
}
inline float Ceil(float f) {
    return static_cast<float>(std::ceil(static_cast<double>(f)));
}
// Rounds half to even, as the engine's Round does.
inline float Round(float f) {
    return static_cast<float>(std::nearbyint(static_cast<double>(f)));
}

// --- Comparisons and ranges ---
inline float Min(float a, float b) {
    return a < b ? a : b;
}
inline float Max(float a, float b) {
    return a > b ? a : b;
}
template <std::same_as<int> I>
constexpr int Min(I a, I b) {
    return a < b ? a : b;
}
template <std::same_as<int> I>
constexpr int Max(I a, I b) {
    return a > b ? a : b;
}
// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}
inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
template <std::same_as<int> I>
constexpr int Clamp(I value, I min, I max) {
    return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// True when a and b differ by less than a millionth of the larger magnitude (or by a few
// denormals near zero).
bool Approximately(float a, float b);

// --- Interpolation ---
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Where value lies between a and b, clamped to 0..1; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Hermite smoothing of t from `from` to `to` (t clamped to 0..1).
float SmoothStep(float from, float to, float t);
// Moves current towards target by at most maxDelta; a negative maxDelta moves away.
float MoveTowards(float current, float target, float maxDelta);

// --- Angles and periodic values ---
// t wrapped into [0, length).
float Repeat(float t, float length);
// t bouncing between 0 and length.
float PingPong(float t, float length);
// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Lerp of angles in degrees that goes the short way round.
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

}  // namespace engine::Mathf
