/*
 * Checks the 4x4 matrix from three sides: where its elements are stored, what it does to points
 * and directions, and whether inverting it or taking it apart gives back what it was built from.
 * Round trips carry much of the work: TRS builds a matrix, then inverse, rotation or lossyScale
 * reads it back. Whole matrices are compared by NearMatrix, vectors and rotations by the shared
 * math helpers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathTestUtil.h"

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    // Stops at the first element that is off. Storage runs by column, so index 14 is reported as
    // row 14 % 4 = 2, column 14 / 4 = 3.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a[i] - b[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "element " << (i % 4) << "," << (i / 4) << ": " << a[i] << " vs " << b[i];
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Matrix4x4, ElementsAreRowColumnAndStoredByColumn) {
    const Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    EXPECT_EQ(m.m03, 7.0f);
    EXPECT_EQ(m(1, 3), 8.0f);
    EXPECT_EQ(m[14], 9.0f);  // column 3, row 2
    EXPECT_EQ(m.GetColumn(3), (Vector4{7, 8, 9, 1}));
    EXPECT_EQ(m.GetRow(0), (Vector4{1, 0, 0, 7}));
    EXPECT_EQ(m.GetPosition(), (Vector3{7, 8, 9}));
    // The named fields must lie in the same column order as the index, with no gaps: m10 follows
    // m00 directly and m01 opens the next column four floats on.
    const float* first = &m.m00;
    EXPECT_EQ(&m.m10, first + 1);
    EXPECT_EQ(&m.m01, first + 4);
    EXPECT_EQ(&m.m33, first + 15);
    Matrix4x4 n;
    // Row 2 and column 0 cross at (2, 0). The later SetColumn replaces the 1 there with its third
    // value, 7, and leaves the 4 at (2, 3) alone.
    n.SetRow(2, {1, 2, 3, 4});
    n.SetColumn(0, {5, 6, 7, 8});
    EXPECT_EQ(n(2, 0), 7.0f);
    EXPECT_EQ(n(2, 3), 4.0f);
    EXPECT_EQ(n.transpose()(3, 2), 4.0f);
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Vector3 t{1, 2, 3};
    const Quaternion r = Quaternion::Euler(0, 90, 0);
    const Vector3 s{2, 2, 2};
    const Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    // Traced by hand: forward (0, 0, 1) scales to (0, 0, 2), yaw 90 turns that to (2, 0, 0), and
    // the translation moves it to (3, 2, 3). MultiplyVector leaves out the translation and stops
    // at (2, 0, 0).
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward), {3, 2, 3}));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward), {3, 2, 3}));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), {2, 0, 0}));
    EXPECT_TRUE(
        NearMatrix(m, Matrix4x4::Translate(t) * Matrix4x4::Rotate(r) * Matrix4x4::Scale(s), 1e-6f));
    const Vector3 p{0.5f, -1, 4};
    EXPECT_TRUE(Near(m.MultiplyPoint(p), t + r * Vector3::Scale(s, p), 1e-5f));
    EXPECT_TRUE(Near((m * Vector4::Point(p)).xyz(), m.MultiplyPoint(p), 1e-6f));
}

TEST(Matrix4x4, InverseUndoesTheTransform) {
    // The cases cover uneven scale, a mirror on x, a projection, which is not affine, and the
    // identity.
    const Matrix4x4 kMatrices[] = {
        Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(30, 60, 90), {2, 0.5f, 3}),
        Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(-10, 200, 5), {-1, 1, 1}),
        Matrix4x4::Perspective(60, 1.5f, 0.1f, 100),
        Matrix4x4::identity,
    };
    for (const auto& m : kMatrices) {
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity, 1e-5f));
        EXPECT_TRUE(NearMatrix(m * m.inverse(), Matrix4x4::identity, 1e-5f));
    }
    const Matrix4x4 trs = kMatrices[0];
    const Vector3 p{4, 5, -6};
    EXPECT_TRUE(Near(trs.inverse().MultiplyPoint(trs.MultiplyPoint(p)), p, 1e-4f));
}

TEST(Matrix4x4, SingularMatrixHasZeroInverse) {
    // A matrix that cannot be inverted gives the zero matrix instead of infinities, so a caller
    // that may meet one has to test for zero.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
    EXPECT_EQ(Matrix4x4::zero.inverse(), Matrix4x4::zero);
    Matrix4x4 rankThree = Matrix4x4::identity;
    // Column 2 becomes (1, 1, 0, 0), the sum of the first two. No column is zero, yet the
    // determinant is.
    rankThree.SetColumn(2, rankThree.GetColumn(0) + rankThree.GetColumn(1));
    EXPECT_EQ(rankThree.inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4, Determinant) {
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
    // Rotation and translation keep volume, so the determinant is the product of the scales; a
    // mirror on one axis makes it negative.
    EXPECT_NEAR(
        Matrix4x4::TRS({5, 6, 7}, Quaternion::Euler(20, 40, 60), Vector3::one).determinant(), 1.0f,
        1e-5f);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({-1, 1, 1}).determinant(), -1.0f);
}

TEST(Matrix4x4, RotationAndScaleComeBackFromTrs) {
    struct Case {
        Quaternion r;
        Vector3 s;
    };
    const Case kCases[] = {
        {Quaternion::identity, Vector3::one},
        {Quaternion::Euler(30, 60, 90), {2, 0.5f, 3}},
        {Quaternion::Euler(179, 2, -45), {0.01f, 100, 1}},
        {Quaternion::Euler(0, 180, 0), {1, 1, 1}},
    };
    // The scales here are all positive, which is what makes the split into rotation and scale
    // comparable part by part.
    for (const auto& c : kCases) {
        const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, c.r, c.s);
        EXPECT_TRUE(SameRotation(m.rotation(), c.r, 1e-4f)) << c.r;
        EXPECT_TRUE(Near(m.lossyScale(), c.s, 1e-4f)) << c.r;
    }
}

TEST(Matrix4x4, MirroringMatrixDecomposesIntoRotationAndNegativeScale) {
    const Quaternion r = Quaternion::Euler(10, 20, 30);
    const Matrix4x4 m = Matrix4x4::TRS(Vector3::zero, r, {1, 2, -3});
    const Vector3 scale = m.lossyScale();
    // The z mirror comes back as a negative x scale, because a matrix shows that it mirrors but
    // not along which axis. The rotation differs from r to match, so what can be compared is the
    // matrix built again from both parts.
    EXPECT_LT(scale.x, 0.0f);
    EXPECT_TRUE(NearMatrix(Matrix4x4::TRS(Vector3::zero, m.rotation(), scale), m, 1e-5f));
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToClipDepth) {
    // A 90 degree field of view has half-height 1 at distance 1, and aspect 2 makes the half-width
    // 2. The view looks along -z, and after the divide by w the depth runs from -1 at the near
    // plane to 1 at the far plane.
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 10);
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -10}), {0, 0, 1}, 1e-5f));
    EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}));  // the frustum's corner
}

TEST(Matrix4x4, LookAtPlacesAndAims) {
    // The target sets the direction but not the distance: it is 5 away, yet local forward lands
    // one unit ahead, at (1, 0, 1).
    const Matrix4x4 m = Matrix4x4::LookAt({1, 0, 0}, {1, 0, 5}, Vector3::up);
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward), {1, 0, 1}));
    const Matrix4x4 side = Matrix4x4::LookAt(Vector3::zero, {3, 0, 0}, Vector3::up);
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::forward), Vector3::right));
}

}  // namespace
}  // namespace engine
