#pragma once
// Matrix4x4: the engine's 4x4 float matrix. Element mRC is row R, column C; columns are
// vectors (M * v transforms a column vector v), and the fields are laid out column by
// column: m00, m10, m20, m30, m01, ... so the memory order is that of the engine and of GL.
// TRS(t, r, s) = T · R · S: scale first, then rotation, then translation.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m00(c0.x),
          m10(c0.y),
          m20(c0.z),
          m30(c0.w),
          m01(c1.x),
          m11(c1.y),
          m21(c1.z),
          m31(c1.w),
          m02(c2.x),
          m12(c2.y),
          m22(c2.z),
          m32(c2.w),
          m03(c3.x),
          m13(c3.y),
          m23(c3.z),
          m33(c3.w) {}

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Element at row, col (both 0..3; asserted).
    float& operator()(int row, int col);
    float operator()(int row, int col) const;
    // Element by column-major index 0..15.
    float& operator[](int index);
    float operator[](int index) const;

    Vector4 GetColumn(int col) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int col, const Vector4& v);
    void SetRow(int row, const Vector4& v);
    // The translation column (m03, m13, m23).
    constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }

    // Transforms a position, with the perspective divide by the resulting w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Transforms a position by the upper 3x4 block (affine matrices; no divide).
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Transforms a direction by the upper-left 3x3 block (no translation).
    Vector3 MultiplyVector(const Vector3& v) const;

    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& r);
    static Matrix4x4 Scale(const Vector3& s);
    // Object-to-world placement at `from` whose +z looks at `to` (as LookRotation with `up`).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    // GL-style projection of a view space that looks down -z (the engine's camera space),
    // into clip space with z in -1..1. fovDeg is the vertical field of view.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    // General inverse; the zero matrix when this matrix is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    // Rotation of the upper-left 3x3 block with scale and shear removed (Gram-Schmidt); a
    // mirroring matrix gives the rotation that lossyScale's negative x completes.
    Quaternion rotation() const;
    // Lengths of the first three columns; x is negated when the 3x3 block mirrors.
    Vector3 lossyScale() const;
    bool isIdentity() const;
};

inline constexpr Matrix4x4 Matrix4x4::identity{{1.0f, 0.0f, 0.0f, 0.0f},
                                               {0.0f, 1.0f, 0.0f, 0.0f},
                                               {0.0f, 0.0f, 1.0f, 0.0f},
                                               {0.0f, 0.0f, 0.0f, 1.0f}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, const Vector4& v);
// Column by column with Vector4's approximate equality, as the engine compares matrices.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace engine
