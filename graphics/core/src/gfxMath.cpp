/*
 * Supplies the math behind transforms: scalar helpers, angle functions that return Radian,
 * vectors, and 3x3 and 4x4 matrices. Matrices are stored as m[row][column] and multiply column
 * vectors, so in a product the right-hand matrix acts on the vector first. Matrix4x4 extends the
 * 3x3 part with a translation in its last column and a fourth row that allows projection.
 * Operations return new values, apart from the in-place normalize(), SetColumn(), FromAxes(),
 * FromEulerAnglesXYZ(), makeTrans() and assignment.
 */
#include "graphics/core/include/gfxMath.h"

#include <cmath>
#include <limits>

namespace wq::graphics {

// PI has to stay first: the constants below are computed from it, and constants in one source are
// initialised in the order of their definition.
const float Math::PI = float(4.0 * std::atan(1.0));
const float Math::TWO_PI = Math::PI + Math::PI;
const float Math::HALF_PI = Math::PI * 0.5f;
const float Math::fDeg2Rad = Math::PI * (1.0f / 180.0f);
const float Math::fRad2Deg = 180.0f / Math::PI;
const float Math::POS_INFINITY = std::numeric_limits<float>::infinity();
const float Math::NEG_INFINITY = -std::numeric_limits<float>::infinity();

float Math::sqrt(float value) { return std::sqrt(value); }
float Math::abs(float value) { return std::fabs(value); }
Degree Math::abs(const Degree& value) { return Degree(std::fabs(value.valueDegrees())); }
Radian Math::abs(const Radian& value) { return Radian(std::fabs(value.valueRadians())); }
int Math::iAbs(int value) { return value >= 0 ? value : -value; }
int Math::iSign(int value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }
float Math::ceil(float value) { return std::ceil(value); }
// Rounds toward positive infinity before the cast, which alone would cut toward zero: 1.2 gives 2
// and -1.5 gives -1.
int Math::iCeil(float value) { return int(std::ceil(value)); }
// Rounds toward negative infinity, so -1.5 gives -2, where a plain cast would give -1.
int Math::iFloor(float value) { return int(std::floor(value)); }
float Math::sin(float value) { return std::sin(value); }
float Math::sin(const Radian& value) { return std::sin(value.valueRadians()); }
float Math::cos(float value) { return std::cos(value); }
float Math::cos(const Radian& value) { return std::cos(value.valueRadians()); }
Radian Math::atan(float value) { return Radian(std::atan(value)); }
Radian Math::atan2(float y, float x) { return Radian(std::atan2(y, x)); }

// Clamps first, because rounding can push a computed cosine slightly past 1, and std::acos returns
// NaN outside -1 to 1. An input of 1.0000001 gives 0 instead.
Radian Math::acos(float value)
{
    if (value <= -1.0f)
        return Radian(PI);
    if (value >= 1.0f)
        return Radian(0.0f);
    return Radian(std::acos(value));
}

// Clamped like acos(). ToEulerAnglesXYZ() also depends on the limits being exactly HALF_PI and
// -HALF_PI when it looks for its special cases.
Radian Math::asin(float value)
{
    if (value <= -1.0f)
        return Radian(-HALF_PI);
    if (value >= 1.0f)
        return Radian(HALF_PI);
    return Radian(std::asin(value));
}

const Vector2 Vector2::ZERO(0, 0);
const Vector2 Vector2::UNIT_X(1, 0);
const Vector2 Vector2::UNIT_Y(0, 1);
const Vector2 Vector2::NEGATIVE_UNIT_X(-1, 0);
const Vector2 Vector2::NEGATIVE_UNIT_Y(0, -1);
const Vector2 Vector2::UNIT_SCALE(1, 1);

float Vector2::length() const { return std::sqrt(x * x + y * y); }

// Scales to unit length and returns the length from before the scaling: (3, 4) becomes (0.6, 0.8)
// and the result is 5.
float Vector2::normalize()
{
    float len = length();
    // A vector this short is left unchanged, which avoids dividing by zero. Callers can detect the
    // case from the returned length.
    if (len > 1e-08f) {
        float inv = 1.0f / len;
        x *= inv;
        y *= inv;
    }
    return len;
}

const Vector3 Vector3::ZERO(0, 0, 0);
const Vector3 Vector3::UNIT_X(1, 0, 0);
const Vector3 Vector3::UNIT_Y(0, 1, 0);
const Vector3 Vector3::UNIT_Z(0, 0, 1);
const Vector3 Vector3::NEGATIVE_UNIT_X(-1, 0, 0);
const Vector3 Vector3::NEGATIVE_UNIT_Y(0, -1, 0);
const Vector3 Vector3::NEGATIVE_UNIT_Z(0, 0, -1);
const Vector3 Vector3::UNIT_SCALE(1, 1, 1);

float Vector3::length() const { return std::sqrt(x * x + y * y + z * z); }

float Vector3::normalize()
{
    float len = length();
    if (len > 1e-08f) {
        float inv = 1.0f / len;
        x *= inv;
        y *= inv;
        z *= inv;
    }
    return len;
}

Radian Vector3::angleBetween(const Vector3& v) const
{
    float lenProduct = length() * v.length();
    // Keeps the division defined when either vector is zero. The dot product is then 0, so the
    // result is a right angle and not NaN.
    if (lenProduct < 1e-06f)
        lenProduct = 1e-06f;
    float f = dotProduct(v) / lenProduct;
    // Rounding can take the quotient of parallel vectors just past 1 or -1, where std::acos would
    // return NaN.
    if (f >= 1.0f)
        return Radian(0.0f);
    if (f <= -1.0f)
        return Radian(Math::PI);
    return Radian(std::acos(f));
}

const Vector4 Vector4::ZERO(0, 0, 0, 0);

// ---- Matrix3x3 ----

Matrix3x3::Matrix3x3(float m00, float m01, float m02, float m10, float m11, float m12, float m20,
                     float m21, float m22)
    : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}}
{
}

Matrix3x3::Matrix3x3(const float values[3][3])
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r][c] = values[r][c];
}

const float Matrix3x3::EPSILON = 1e-06f;
const Matrix3x3 Matrix3x3::ZERO(0, 0, 0, 0, 0, 0, 0, 0, 0);
const Matrix3x3 Matrix3x3::IDENTITY(1, 0, 0, 0, 1, 0, 0, 0, 1);

void Matrix3x3::SetColumn(size_t c, const Vector3& v)
{
    m[0][c] = v.x;
    m[1][c] = v.y;
    m[2][c] = v.z;
}

// The axes become columns, so multiplying the matrix by (1, 0, 0) yields the x axis passed in.
void Matrix3x3::FromAxes(const Vector3& x, const Vector3& y, const Vector3& z)
{
    SetColumn(0, x);
    SetColumn(1, y);
    SetColumn(2, z);
}

// Compares elements exactly, with no tolerance, so matrices that differ by rounding alone are
// unequal.
bool Matrix3x3::operator==(const Matrix3x3& o) const
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (m[r][c] != o.m[r][c])
                return false;
    return true;
}

Matrix3x3 Matrix3x3::operator+(const Matrix3x3& o) const
{
    Matrix3x3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = m[r][c] + o.m[r][c];
    return out;
}

Matrix3x3 Matrix3x3::operator-(const Matrix3x3& o) const
{
    Matrix3x3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = m[r][c] - o.m[r][c];
    return out;
}

Matrix3x3 Matrix3x3::operator-() const { return *this * -1.0f; }

Matrix3x3 Matrix3x3::operator*(float s) const
{
    Matrix3x3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = m[r][c] * s;
    return out;
}

Matrix3x3 operator*(float s, const Matrix3x3& m) { return m * s; }

Matrix3x3 Matrix3x3::operator*(const Matrix3x3& b) const
{
    Matrix3x3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = m[r][0] * b.m[0][c] + m[r][1] * b.m[1][c] + m[r][2] * b.m[2][c];
    return out;
}

Vector3 Matrix3x3::operator*(const Vector3& v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Treats v as a row vector. Multiplying the transposed matrix by a column vector gives the same
// three sums.
Vector3 operator*(const Vector3& v, const Matrix3x3& m)
{
    return m.Transpose() * v;
}

Matrix3x3 Matrix3x3::Transpose() const
{
    Matrix3x3 out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = m[c][r];
    return out;
}

// Builds the transposed cofactors in out and then divides them by the determinant. The out
// argument must be a different matrix from this one, since the elements of m are still being read
// while out is written.
bool Matrix3x3::Inverse(Matrix3x3& out, float tolerance) const
{
    out.m[0][0] = m[1][1] * m[2][2] - m[2][1] * m[1][2];
    out.m[0][1] = m[2][1] * m[0][2] - m[2][2] * m[0][1];
    out.m[0][2] = m[1][2] * m[0][1] - m[1][1] * m[0][2];
    out.m[1][0] = m[1][2] * m[2][0] - m[2][2] * m[1][0];
    out.m[1][1] = m[0][0] * m[2][2] - m[2][0] * m[0][2];
    out.m[1][2] = m[1][0] * m[0][2] - m[1][2] * m[0][0];
    out.m[2][0] = m[2][1] * m[1][0] - m[1][1] * m[2][0];
    out.m[2][1] = m[2][0] * m[0][1] - m[2][1] * m[0][0];
    out.m[2][2] = m[1][1] * m[0][0] - m[1][0] * m[0][1];
    // Expands along the first row, reusing the cofactors just stored in the first column of out.
    float det = m[0][0] * out.m[0][0] + m[0][1] * out.m[1][0] + m[0][2] * out.m[2][0];
    // A determinant this close to zero means there is no usable inverse. By now out holds
    // undivided cofactors, so the caller must check the result before using it.
    if (std::fabs(det) <= tolerance)
        return false;
    float inv = 1.0f / det;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] *= inv;
    return true;
}

Matrix3x3 Matrix3x3::Inverse(float tolerance) const
{
    Matrix3x3 out = ZERO;
    Inverse(out, tolerance);
    return out;
}

// Builds X * Y * Z, so a column vector is turned about z first, then y, then x. ToEulerAnglesXYZ()
// relies on this same order.
void Matrix3x3::FromEulerAnglesXYZ(const Radian& x, const Radian& y, const Radian& z)
{
    float c = Math::cos(x), s = Math::sin(x);
    Matrix3x3 rx(1, 0, 0, 0, c, -s, 0, s, c);
    // c and s are reused for each axis, so each rotation matrix must be built before they are
    // overwritten.
    c = Math::cos(y);
    s = Math::sin(y);
    Matrix3x3 ry(c, 0, s, 0, 1, 0, -s, 0, c);
    c = Math::cos(z);
    s = Math::sin(z);
    Matrix3x3 rz(c, -s, 0, s, c, 0, 0, 0, 1);
    *this = rx * (ry * rz);
}

bool Matrix3x3::ToEulerAnglesXYZ(Radian& x, Radian& y, Radian& z) const
{
    // In the X * Y * Z product, element [0][2] is exactly sin(y), which gives y directly.
    y = Math::asin(m[0][2]);
    float ry = y.valueRadians();
    if (ry > -Math::HALF_PI && ry < Math::HALF_PI) {
        // Both atan2 arguments carry the same factor cos(y), which is positive inside this range
        // and cancels out.
        x = Math::atan2(-m[1][2], m[2][2]);
        z = Math::atan2(-m[0][1], m[0][0]);
        return true;
    }
    // At y = -90 degrees the x and z rotations share one axis and only x - z can be recovered. z
    // is set to 0, x takes the whole turn, and false reports that the angles are not unique.
    if (ry <= -Math::HALF_PI) {
        x = -Math::atan2(m[1][0], m[1][1]);
        z = Radian(0.0f);
        return false;
    }
    // At y = +90 degrees the sum x + z is what remains: a matrix built with x = 20 and z = 30
    // degrees comes back as x = 50 and z = 0.
    x = Math::atan2(m[1][0], m[1][1]);
    z = Radian(0.0f);
    return false;
}

// ---- Matrix4x4 ----

Matrix4x4::Matrix4x4(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                     float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                     float m32, float m33)
    : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
{
}

const Matrix4x4 Matrix4x4::ZERO(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
const Matrix4x4 Matrix4x4::IDENTITY(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
// Maps clip space to image space with y flipped: (-1, 1) becomes (0, 0) and (1, -1) becomes (1,
// 1).
const Matrix4x4 Matrix4x4::CLIPSPACE2DTOIMAGESPACE(0.5f, 0, 0, 0.5f, 0, -0.5f, 0, 0.5f, 0, 0, 1,
                                                   0, 0, 0, 0, 1);

// Replaces only the upper-left 3x3 part. The translation column and the fourth row keep their
// earlier values, so set them first if the matrix is new.
Matrix4x4& Matrix4x4::operator=(const Matrix3x3& m3)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r][c] = m3[r][c];
    return *this;
}

Matrix4x4 Matrix4x4::concatenate(const Matrix4x4& b) const
{
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = m[r][0] * b.m[0][c] + m[r][1] * b.m[1][c] + m[r][2] * b.m[2][c] +
                          m[r][3] * b.m[3][c];
    return out;
}

Matrix4x4 Matrix4x4::operator+(const Matrix4x4& b) const
{
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = m[r][c] + b.m[r][c];
    return out;
}

Matrix4x4 Matrix4x4::operator-(const Matrix4x4& b) const
{
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = m[r][c] - b.m[r][c];
    return out;
}

bool Matrix4x4::operator==(const Matrix4x4& o) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m[r][c] != o.m[r][c])
                return false;
    return true;
}

Matrix4x4 Matrix4x4::transpose() const
{
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = m[c][r];
    return out;
}

// Resets the whole matrix, dropping any earlier rotation. makeTrans(2, 3, 4) moves the point (1,
// 1, 1) to (3, 4, 5).
void Matrix4x4::makeTrans(float x, float y, float z)
{
    *this = IDENTITY;
    m[0][3] = x;
    m[1][3] = y;
    m[2][3] = z;
}

// Treats v as a point with w = 1 and divides by the resulting w. With a fourth row of 0, 0, 0, 1
// the divisor is 1; with a projection, v must not lie where that row sums to zero.
Vector3 Matrix4x4::operator*(const Vector3& v) const
{
    float w = 1.0f / (m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3]);
    return {(m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3]) * w,
            (m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3]) * w,
            (m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]) * w};
}

// Leaves w undivided, so a vector with w = 0 is turned and scaled but not translated.
Vector4 Matrix4x4::operator*(const Vector4& v) const
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3] * v.w,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3] * v.w,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3] * v.w,
            m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3] * v.w};
}

} // namespace wq::graphics
