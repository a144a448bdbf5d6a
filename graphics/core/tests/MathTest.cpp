/*
 * Checks the math types at their edges: clamped angles, near-zero vectors, singular matrices and
 * Euler angles at gimbal lock. Results are compared exactly where the arithmetic allows it and
 * with a tolerance after trigonometric round trips.
 */
#include "graphics/core/include/gfxMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wq::graphics {
namespace {

TEST(MathTest, ClampedAnglesAndSigns)
{
    // Input beyond [-1, 1] is clamped, where the standard acos would return NaN.
    EXPECT_EQ(Math::acos(1.5f).valueRadians(), 0.0f);
    EXPECT_EQ(Math::acos(-2.0f).valueRadians(), Math::PI);
    EXPECT_EQ(Math::asin(-1.0f).valueRadians(), -Math::HALF_PI);
    EXPECT_EQ(Math::iSign(0), 0);
    EXPECT_EQ(Math::iSign(-4), -1);
    EXPECT_EQ(Math::PI, 3.1415927f);
    EXPECT_EQ(Math::fDeg2Rad, Math::PI * (1.0f / 180.0f));
}

TEST(MathTest, VectorOperations)
{
    Vector3 v(3, 4, 0);
    // normalize returns the length from before scaling, here 5, and leaves 3/5 and 4/5 in the
    // vector.
    EXPECT_EQ(v.normalize(), 5.0f);
    EXPECT_EQ(v, Vector3(0.6f, 0.8f, 0.0f));
    Vector3 tiny(1e-09f, 0, 0);
    // A length this close to zero is still returned, but the vector is left unscaled.
    EXPECT_EQ(tiny.normalize(), 1e-09f);
    EXPECT_EQ(tiny, Vector3(1e-09f, 0, 0));
    EXPECT_EQ(Vector3::UNIT_X.crossProduct(Vector3::UNIT_Y), Vector3::UNIT_Z);
    EXPECT_EQ(Vector3::UNIT_X.angleBetween(Vector3::NEGATIVE_UNIT_X).valueRadians(), Math::PI);
    // A zero vector has no direction; the result matches a cosine of 0, not NaN.
    EXPECT_FLOAT_EQ(Vector3::ZERO.angleBetween(Vector3::UNIT_X).valueRadians(), Math::HALF_PI);
    EXPECT_EQ(Vector4(Vector3(1, 2, 3)), Vector4(1, 2, 3, 1));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, std::nextafter(3.0f, 4.0f)));
    EXPECT_EQ(Vector2(2, 4) / 2.0f, Vector2(1, 2));
}

TEST(MathTest, TranslationsConcatenateAndTransformPoints)
{
    Matrix4x4 t, u, sum;
    t.makeTrans(1, 2, 3);
    u.makeTrans(Vector3(10, 20, 30));
    sum.makeTrans(11, 22, 33);
    EXPECT_EQ(t * u, sum);
    EXPECT_EQ(t * Vector3::ZERO, Vector3(1, 2, 3));
    Matrix4x4 halving = t;
    halving[3][3] = 2.0f;
    // The transformed point is divided by w: (1, 2, 3) / 2.
    EXPECT_EQ(halving * Vector3::ZERO, Vector3(0.5f, 1.0f, 1.5f));
    t.setScale(2, 3, 4);
    // setScale writes the diagonal and keeps the translation set earlier.
    EXPECT_EQ(t[0][3], 1.0f);
    EXPECT_EQ(t[1][1], 3.0f);
    EXPECT_EQ(Matrix4x4::IDENTITY.transpose(), Matrix4x4::IDENTITY);
    // The top left corner of clip space, (-1, 1), maps to the image origin.
    EXPECT_EQ(Matrix4x4::CLIPSPACE2DTOIMAGESPACE * Vector3(-1, 1, 0), Vector3(0, 0, 0));
}

TEST(MathTest, InverseAndEulerAngles)
{
    Matrix3x3 out;
    EXPECT_TRUE(Matrix3x3::IDENTITY.Inverse(out, 1e-06f));
    EXPECT_EQ(out, Matrix3x3::IDENTITY);
    EXPECT_FALSE(Matrix3x3::ZERO.Inverse(out, 1e-06f));
    // The output is written even on failure: it held the identity before this call.
    EXPECT_EQ(out, Matrix3x3::ZERO);
    Matrix3x3 m(2, 0, 0, 0, 4, 0, 0, 0, 8);
    EXPECT_EQ(m.Inverse(), Matrix3x3(0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 0.125f));

    Matrix3x3 r;
    r.FromEulerAnglesXYZ(Radian(0), Radian(Math::HALF_PI), Radian(0));
    Radian x, y, z;
    // With y at 90 degrees, x and z turn about the same axis, so the split is not unique; the call
    // returns false and sets z to 0.
    EXPECT_FALSE(r.ToEulerAnglesXYZ(x, y, z));
    EXPECT_EQ(y.valueRadians(), Math::HALF_PI);
    EXPECT_EQ(z.valueRadians(), 0.0f);

    r.FromEulerAnglesXYZ(Radian(0.1f), Radian(0.2f), Radian(0.3f));
    EXPECT_TRUE(r.ToEulerAnglesXYZ(x, y, z));
    EXPECT_NEAR(x.valueRadians(), 0.1f, 1e-5f);
    EXPECT_NEAR(y.valueRadians(), 0.2f, 1e-5f);
    EXPECT_NEAR(z.valueRadians(), 0.3f, 1e-5f);
    // Column product versus row product.
    Matrix3x3 a(1, 2, 0, 0, 1, 0, 0, 0, 1);
    // Matrix times vector picks out the second column, (2, 1, 0); vector times matrix picks out
    // the second row, (0, 1, 0).
    EXPECT_EQ(a * Vector3(0, 1, 0), Vector3(2, 1, 0));
    EXPECT_EQ(Vector3(0, 1, 0) * a, Vector3(0, 1, 0));
}

} // namespace
} // namespace wq::graphics
