#include "engine/math/Quaternion.h"

#include <cmath>
#include <numbers>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Worked in double: the rotations arrive as floats, and reading angles or axes back
// should not lose more than the float input already has.
struct Basis {
    double m[3][3];  // [row][col]
};

Quaternion FromUnitQuaternion(double x, double y, double z, double w) {
    const double norm = std::sqrt(x * x + y * y + z * z + w * w);
    if (norm < 1e-30) return Quaternion::identity;
    return {static_cast<float>(x / norm), static_cast<float>(y / norm),
            static_cast<float>(z / norm), static_cast<float>(w / norm)};
}

// Shoemaker's conversion, branching on the largest diagonal term for accuracy.
Quaternion QuaternionOf(const Basis& b) {
    const auto& m = b.m;
    const double trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0.0) {
        const double root = std::sqrt(trace + 1.0);
        const double f = 0.5 / root;
        return FromUnitQuaternion((m[2][1] - m[1][2]) * f, (m[0][2] - m[2][0]) * f,
                                  (m[1][0] - m[0][1]) * f, 0.5 * root);
    }
    constexpr int kNext[3] = {1, 2, 0};
    int i = 0;
    if (m[1][1] > m[0][0]) i = 1;
    if (m[2][2] > m[i][i]) i = 2;
    const int j = kNext[i];
    const int k = kNext[j];
    const double root = std::sqrt(m[i][i] - m[j][j] - m[k][k] + 1.0);
    const double f = 0.5 / root;
    double v[3];
    v[i] = 0.5 * root;
    v[j] = (m[j][i] + m[i][j]) * f;
    v[k] = (m[k][i] + m[i][k]) * f;
    return FromUnitQuaternion(v[0], v[1], v[2], (m[k][j] - m[j][k]) * f);
}

// Angles just below 0 stay negative (and just below 360 turn slightly negative) rather
// than wrapping to 359.99…, as the engine reports them.
float MakePositive(float degrees) {
    constexpr float kNegativeFlip = -0.0001f * Mathf::kRad2Deg;
    constexpr float kPositiveFlip = 360.0f + kNegativeFlip;
    if (degrees < kNegativeFlip) return degrees + 360.0f;
    if (degrees > kPositiveFlip) return degrees - 360.0f;
    return degrees;
}

float ToDegrees(double radians) {
    return static_cast<float>(radians * (180.0 / std::numbers::pi));
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::kDeg2Rad * 0.5f;
    const float hy = yDeg * Mathf::kDeg2Rad * 0.5f;
    const float hz = zDeg * Mathf::kDeg2Rad * 0.5f;
    const Quaternion qx{Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx)};
    const Quaternion qy{0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy)};
    const Quaternion qz{0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz)};
    return (qy * qx) * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // With half angles (hx, hy, hz) of Euler(x, y, z) and pitch in [-90, 90]:
    //   (w + x, y - z) = (cos hx + sin hx) · (cos, sin)(hy - hz)
    //   (w - x, y + z) = (cos hx - sin hx) · (cos, sin)(hy + hz)
    // so each sum and difference of yaw and roll comes from the pair that is well
    // conditioned, and near ±90° pitch only the combination that matters is taken.
    const double qx = x, qy = y, qz = z, qw = w;
    const double r1 = std::sqrt((qw + qx) * (qw + qx) + (qy - qz) * (qy - qz));
    const double r2 = std::sqrt((qw - qx) * (qw - qx) + (qy + qz) * (qy + qz));
    const double pitch = std::atan2(r1 * r1 - r2 * r2, 2.0 * r1 * r2);
    double diff = std::atan2(qy - qz, qw + qx);
    double sum = std::atan2(qy + qz, qw - qx);
    // At ±90° pitch yaw and roll turn about the same axis; roll reads 0 and yaw takes it all.
    constexpr double kGimbal = 1e-6;
    if (r2 < kGimbal) sum = diff;
    if (r1 < kGimbal) diff = sum;
    return {MakePositive(ToDegrees(pitch)), MakePositive(ToDegrees(sum + diff)),
            MakePositive(ToDegrees(sum - diff))};
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    const float mag = axis.magnitude();
    if (mag < 1e-6f) return identity;
    const float half = angleDeg * Mathf::kDeg2Rad * 0.5f;
    const float s = Mathf::Sin(half) / mag;
    return {axis.x * s, axis.y * s, axis.z * s, Mathf::Cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    Quaternion q = *this;
    if (std::fabs(q.w) > 1.0f) q = Normalize(q);
    const double w = q.w;
    angleDeg = ToDegrees(2.0 * std::acos(w));
    const double s = std::sqrt(1.0 - w * w);
    if (s > 1e-4) {
        axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s),
                static_cast<float>(q.z / s)};
    } else {
        axis = Vector3::right;
    }
}

Quaternion Quaternion::FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    Basis b{};
    const Vector3 cols[3] = {right, up, forward};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) b.m[r][c] = cols[c][r];
    }
    return QuaternionOf(b);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const float forwardMag = forward.magnitude();
    if (forwardMag < 1e-5f) return identity;
    const Vector3 z = forward / forwardMag;
    Vector3 x = Vector3::Cross(up, z);
    const float xMag = x.magnitude();
    if (xMag < 1e-5f) return FromToRotation(Vector3::forward, z);
    x /= xMag;
    return FromBasis(x, Vector3::Cross(z, x), z);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const double fLen =
        std::sqrt(double(from.x) * from.x + double(from.y) * from.y + double(from.z) * from.z);
    const double tLen = std::sqrt(double(to.x) * to.x + double(to.y) * to.y + double(to.z) * to.z);
    if (fLen < 1e-12 || tLen < 1e-12) return identity;
    const double f[3] = {from.x / fLen, from.y / fLen, from.z / fLen};
    const double t[3] = {to.x / tLen, to.y / tLen, to.z / tLen};
    // (f × t, 1 + f·t) is twice cos(θ/2) times the half-angle rotation.
    const double cx = f[1] * t[2] - f[2] * t[1];
    const double cy = f[2] * t[0] - f[0] * t[2];
    const double cz = f[0] * t[1] - f[1] * t[0];
    const double w = 1.0 + f[0] * t[0] + f[1] * t[1] + f[2] * t[2];
    if (cx * cx + cy * cy + cz * cz + w * w > 1e-18) return FromUnitQuaternion(cx, cy, cz, w);
    // Opposite: a half turn about the axis perpendicular to `from` and to the world axis on
    // which `from` has its smallest component.
    double e[3] = {0.0, 0.0, 0.0};
    const double ax = std::fabs(f[0]), ay = std::fabs(f[1]), az = std::fabs(f[2]);
    if (ax < ay) {
        e[ax < az ? 0 : 2] = 1.0;
    } else {
        e[ay < az ? 1 : 2] = 1.0;
    }
    return FromUnitQuaternion(e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2],
                              e[0] * f[1] - e[1] * f[0], 0.0);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    if (dot > 1.0f - 1e-6f) return 0.0f;
    return Mathf::Acos(dot) * 2.0f * Mathf::kRad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double dot = double(a.x) * bx + double(a.y) * by + double(a.z) * bz + double(a.w) * bw;
    if (dot < 0.0) {
        bx = -bx, by = -by, bz = -bz, bw = -bw;
        dot = -dot;
    }
    double wa = 1.0 - t;
    double wb = t;
    // Close rotations: sin θ is too small to divide by, and the chord is the arc anyway.
    if (dot < 0.9995) {
        const double theta = std::acos(dot);
        const double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return FromUnitQuaternion(wa * a.x + wb * bx, wa * a.y + wb * by, wa * a.z + wb * bz,
                              wa * a.w + wb * bw);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float s = 1.0f - t;
    const float u = t * sign;
    return Normalize({s * a.x + u * b.x, s * a.y + u * b.y, s * a.z + u * b.z, s * a.w + u * b.w});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float mag = Mathf::Sqrt(Dot(q, q));
    if (mag < 1e-20f) return identity;
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

}  // namespace engine
