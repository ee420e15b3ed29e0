/*
 * Builds, combines, inverts and takes apart 4x4 transforms for column vectors, with translation in
 * the fourth column. Indexed access goes through one table of member pointers, which ties the
 * named fields to column-major order. TRS is the base of Rotate and LookAt, and rotation() and
 * lossyScale() split a matrix back into parts using a shared rule for mirroring. Inverse and
 * determinant share a single cofactor computation in double.
 */
#include "engine/math/Matrix4x4.h"

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

using Element = float Matrix4x4::*;
// Column-major: index = col * 4 + row.
constexpr Element kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// The adjugate is kept undivided so that inverse() can judge the determinant before dividing by
// it.
struct Cofactors {
    double inv[16];  // adjugate, column-major
    double det;
};

// Adjugate by 2x2 sub-determinants, in double so that the inverse of a float matrix
// keeps float accuracy.
Cofactors CofactorsOf(const Matrix4x4& m) {
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    auto e = [&](int row, int col) { return a[col * 4 + row]; };
    // s0 to s5 are the 2x2 determinants of rows 0 and 1, c0 to c5 those of rows 2 and 3. Both run
    // through the column pairs 01, 02, 03, 12, 13, 23 in that order.
    const double s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    const double s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    const double s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    const double s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    const double s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    const double s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    const double c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    const double c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    const double c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    const double c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    const double c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    const double c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    Cofactors r{};
    // Each top pair is multiplied by the bottom pair of the two remaining columns, such as s0
    // (columns 0, 1) with c5 (columns 2, 3).
    r.det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    double b[4][4];  // [row][col] of the adjugate
    // Entry [row][col] is the signed 3x3 determinant left after removing source row `col` and
    // source column `row`; the swap is the transpose that makes this the adjugate.
    b[0][0] = e(1, 1) * c5 - e(1, 2) * c4 + e(1, 3) * c3;
    b[0][1] = -e(0, 1) * c5 + e(0, 2) * c4 - e(0, 3) * c3;
    b[0][2] = e(3, 1) * s5 - e(3, 2) * s4 + e(3, 3) * s3;
    b[0][3] = -e(2, 1) * s5 + e(2, 2) * s4 - e(2, 3) * s3;
    b[1][0] = -e(1, 0) * c5 + e(1, 2) * c2 - e(1, 3) * c1;
    b[1][1] = e(0, 0) * c5 - e(0, 2) * c2 + e(0, 3) * c1;
    b[1][2] = -e(3, 0) * s5 + e(3, 2) * s2 - e(3, 3) * s1;
    b[1][3] = e(2, 0) * s5 - e(2, 2) * s2 + e(2, 3) * s1;
    b[2][0] = e(1, 0) * c4 - e(1, 1) * c2 + e(1, 3) * c0;
    b[2][1] = -e(0, 0) * c4 + e(0, 1) * c2 - e(0, 3) * c0;
    b[2][2] = e(3, 0) * s4 - e(3, 1) * s2 + e(3, 3) * s0;
    b[2][3] = -e(2, 0) * s4 + e(2, 1) * s2 - e(2, 3) * s0;
    b[3][0] = -e(1, 0) * c3 + e(1, 1) * c1 - e(1, 2) * c0;
    b[3][1] = e(0, 0) * c3 - e(0, 1) * c1 + e(0, 2) * c0;
    b[3][2] = -e(3, 0) * s3 + e(3, 1) * s1 - e(3, 2) * s0;
    b[3][3] = e(2, 0) * s3 - e(2, 1) * s1 + e(2, 2) * s0;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r.inv[col * 4 + row] = b[row][col];
    }
    return r;
}

// Determinant of the upper-left 3x3 block alone. A negative sign means the transform mirrors,
// which rotation() and lossyScale() both test.
double Det3(const Matrix4x4& m) {
    const double a = m.m00, b = m.m01, c = m.m02;
    const double d = m.m10, e = m.m11, f = m.m12;
    const double g = m.m20, h = m.m21, i = m.m22;
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

}  // namespace

float& Matrix4x4::operator()(int row, int col) {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    // Row 0, column 3 gives index 12, which is m03. The assert disappears in builds with NDEBUG,
    // so callers must keep both indices in 0..3.
    return this->*kElements[col * 4 + row];
}

float Matrix4x4::operator()(int row, int col) const {
    assert(row >= 0 && row < 4 && col >= 0 && col < 4);
    return this->*kElements[col * 4 + row];
}

float& Matrix4x4::operator[](int index) {
    assert(index >= 0 && index < 16);
    return this->*kElements[index];
}

float Matrix4x4::operator[](int index) const {
    assert(index >= 0 && index < 16);
    return this->*kElements[index];
}

Vector4 Matrix4x4::GetColumn(int col) const {
    const Matrix4x4& m = *this;
    return {m(0, col), m(1, col), m(2, col), m(3, col)};
}

Vector4 Matrix4x4::GetRow(int row) const {
    const Matrix4x4& m = *this;
    return {m(row, 0), m(row, 1), m(row, 2), m(row, 3)};
}

void Matrix4x4::SetColumn(int col, const Vector4& v) {
    for (int row = 0; row < 4; ++row) (*this)(row, col) = v[row];
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
    for (int col = 0; col < 4; ++col) (*this)(row, col) = v[col];
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
    const float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
    const float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
    // The perspective divide. It is needed for projection matrices; a point whose w is 0 gives a
    // non-finite result.
    const float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
    return {x * w, y * w, z * w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    // Ignores the bottom row, so it equals MultiplyPoint only where that row is 0, 0, 0, 1, as TRS
    // produces.
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    // Leaves out the fourth column: directions turn and scale but do not move.
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    // The rotation block of q (as in q * v) with its columns scaled.
    const float x2 = r.x * 2.0f, y2 = r.y * 2.0f, z2 = r.z * 2.0f;
    // These products assume a unit quaternion; nothing here normalises r, so another length would
    // distort the rotation block.
    const float xx = r.x * x2, yy = r.y * y2, zz = r.z * z2;
    const float xy = r.x * y2, xz = r.x * z2, yz = r.y * z2;
    const float wx = r.w * x2, wy = r.w * y2, wz = r.w * z2;
    Matrix4x4 m;
    // Scaling whole columns applies the scale before the rotation. With scale 2 on x and a quarter
    // turn about z, (1, 0, 0) becomes (0, 2, 0), then t is added.
    m.m00 = (1.0f - (yy + zz)) * s.x;
    m.m10 = (xy + wz) * s.x;
    m.m20 = (xz - wy) * s.x;
    m.m01 = (xy - wz) * s.y;
    m.m11 = (1.0f - (xx + zz)) * s.y;
    m.m21 = (yz + wx) * s.y;
    m.m02 = (xz + wy) * s.z;
    m.m12 = (yz - wx) * s.z;
    m.m22 = (1.0f - (xx + yy)) * s.z;
    m.m03 = t.x;
    m.m13 = t.y;
    m.m23 = t.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 m = identity;
    m.m03 = t.x;
    m.m13 = t.y;
    m.m23 = t.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& r) {
    return TRS(Vector3::zero, r, Vector3::one);
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    // The elements not assigned count on a default-constructed matrix being all zero, as they do
    // in TRS and the projections.
    Matrix4x4 m;
    m.m00 = s.x;
    m.m11 = s.y;
    m.m22 = s.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // `from` goes in as the translation, so the result carries local coordinates out to where
    // `from` is given, not the other way.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // fovDeg is the full vertical angle, hence the half. At 60 degrees the factor is about 1.732;
    // only the horizontal term is divided by aspect.
    const float cotangent = 1.0f / Mathf::Tan(fovDeg * Mathf::kDeg2Rad / 2.0f);
    const float deltaZ = zNear - zFar;
    Matrix4x4 m;
    m.m00 = cotangent / aspect;
    m.m11 = cotangent;
    // Depth along -z maps to -1 at zNear and 1 at zFar. With planes 1 and 3 the terms are -2 and
    // -3: z = -3 gives 3, divided by w = 3, so 1.
    m.m22 = (zFar + zNear) / deltaZ;
    m.m23 = 2.0f * zNear * zFar / deltaZ;
    // Makes w equal to -z, so the later divide shrinks points by their distance.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 m;
    // Each axis is scaled to a width of 2 and then shifted to centre on 0: left 0 and right 10
    // give 0.2 and -1, so x = 10 lands on 1.
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::inverse() const {
    const Cofactors c = CofactorsOf(*this);
    // Singular, or so close to it (against Hadamard's bound) that the inverse is noise.
    double bound = 1.0;
    // The product of the column lengths is the largest determinant such columns can have.
    // Comparing against it keeps small but sound matrices: a uniform scale of 0.001 has
    // determinant and bound both near 1e-9 and is inverted.
    for (int col = 0; col < 4; ++col) bound *= static_cast<double>(GetColumn(col).magnitude());
    // The finite test is needed because a NaN determinant would fail the comparison and slip
    // through. Using <= also catches a zero column, where both sides are 0.
    if (!std::isfinite(c.det) || std::fabs(c.det) <= bound * 1e-12) return zero;
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r[i] = static_cast<float>(c.inv[i] / c.det);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
    }
    return r;
}

float Matrix4x4::determinant() const {
    return static_cast<float>(CofactorsOf(*this).det);
}

Quaternion Matrix4x4::rotation() const {
    Vector3 x{m00, m10, m20};
    const Vector3 y0{m01, m11, m21};
    // A mirrored matrix is no pure rotation, so the flip is put on x, matching the sign in
    // lossyScale(). Scale (1, -1, 1) thus reads as scale (-1, 1, 1) with a half turn about z.
    if (Det3(*this) < 0.0) x = -x;
    x = x.normalized();
    // Removes the part of y along x, so shear does not reach the rotation.
    const Vector3 y = (y0 - x * Vector3::Dot(x, y0)).normalized();
    // A collapsed axis has no direction to build a basis from.
    if (x == Vector3::zero || y == Vector3::zero) return Quaternion::identity;
    // The third axis is rebuilt from the other two, so the basis is orthogonal and unmirrored
    // whatever the third column held.
    return Quaternion::FromBasis(x, y, Vector3::Cross(x, y));
}

Vector3 Matrix4x4::lossyScale() const {
    const float sx = Vector3{m00, m10, m20}.magnitude();
    const float sy = Vector3{m01, m11, m21}.magnitude();
    const float sz = Vector3{m02, m12, m22}.magnitude();
    return {Det3(*this) < 0.0 ? -sx : sx, sy, sz};
}

bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i) {
        // Exact comparison: a matrix off by one rounding step is not the identity.
        if ((*this)[i] != identity[i]) return false;
    }
    return true;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Rows of a meet columns of b, so the product applies b to a vector first, then a.
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) +
                          a(row, 3) * b(3, col);
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    // No divide by w here: v.w = 1 includes the translation, 0 leaves it out.
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int col = 0; col < 4; ++col) {
        // Equality is as strict or as loose as Vector4's own ==.
        if (!(a.GetColumn(col) == b.GetColumn(col))) return false;
    }
    return true;
}

}  // namespace engine
