#pragma once

// The engine's geometry value types. Matrices are row-major and multiply column vectors: the
// translation lives in the fourth column and a * b applies b first. Equality is exact.

#include "graphics/core/include/gfxPrerequisites.h"

#include <cstddef>

namespace wq::graphics {

class WQGRAPHICS_API Radian {
public:
    explicit Radian(float r = 0.0f) : m_rad(r) {}
    float valueRadians() const { return m_rad; }
    Radian operator+(const Radian& r) const { return Radian(m_rad + r.m_rad); }
    Radian operator-(const Radian& r) const { return Radian(m_rad - r.m_rad); }
    Radian operator-() const { return Radian(-m_rad); }
    Radian& operator+=(const Radian& r) { m_rad += r.m_rad; return *this; }
    bool operator==(const Radian& r) const { return m_rad == r.m_rad; }
    bool operator!=(const Radian& r) const { return m_rad != r.m_rad; }

private:
    float m_rad;
};

class WQGRAPHICS_API Degree {
public:
    explicit Degree(float d = 0.0f) : m_deg(d) {}
    float valueDegrees() const { return m_deg; }
    bool operator==(const Degree& d) const { return m_deg == d.m_deg; }

private:
    float m_deg;
};

class WQGRAPHICS_API Math {
public:
    static const float PI;
    static const float TWO_PI;
    static const float HALF_PI;
    static const float fDeg2Rad;
    static const float fRad2Deg;
    static const float POS_INFINITY;
    static const float NEG_INFINITY;

    Math& operator=(const Math&) { return *this; }

    static float sqrt(float value);
    static float abs(float value);
    static Degree abs(const Degree& value);
    static Radian abs(const Radian& value);
    static int iAbs(int value);
    static int iSign(int value);
    static float ceil(float value);
    static int iCeil(float value);
    static int iFloor(float value);
    static float sin(float value);
    static float sin(const Radian& value);
    static float cos(float value);
    static float cos(const Radian& value);
    static Radian atan(float value);
    static Radian atan2(float y, float x);
    static Radian acos(float value);
    static Radian asin(float value);
};

class WQGRAPHICS_API Vector2 {
public:
    float x, y;

    Vector2() {}
    Vector2(float fx, float fy) : x(fx), y(fy) {}
    explicit Vector2(float s) : x(s), y(s) {}
    explicit Vector2(const float v[2]) : x(v[0]), y(v[1]) {}
    explicit Vector2(const int v[2]) : x(float(v[0])), y(float(v[1])) {}

    float* ptr() { return &x; }
    const float* ptr() const { return &x; }
    float operator[](size_t i) const { return (&x)[i]; }
    float& operator[](size_t i) { return (&x)[i]; }
    Vector2& operator=(float s) { x = y = s; return *this; }

    bool operator==(const Vector2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vector2& v) const { return !(*this == v); }
    Vector2 operator+(const Vector2& v) const { return {x + v.x, y + v.y}; }
    Vector2 operator-(const Vector2& v) const { return {x - v.x, y - v.y}; }
    Vector2 operator*(const Vector2& v) const { return {x * v.x, y * v.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(const Vector2& v) const { return {x / v.x, y / v.y}; }
    Vector2 operator/(float s) const { float inv = 1.0f / s; return {x * inv, y * inv}; }
    Vector2 operator-() const { return {-x, -y}; }
    const Vector2& operator+() const { return *this; }
    Vector2& operator+=(const Vector2& v) { x += v.x; y += v.y; return *this; }
    Vector2& operator+=(float s) { x += s; y += s; return *this; }
    Vector2& operator-=(const Vector2& v) { x -= v.x; y -= v.y; return *this; }
    Vector2& operator-=(float s) { x -= s; y -= s; return *this; }
    Vector2& operator*=(const Vector2& v) { x *= v.x; y *= v.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2& operator/=(const Vector2& v) { x /= v.x; y /= v.y; return *this; }
    Vector2& operator/=(float s) { float inv = 1.0f / s; x *= inv; y *= inv; return *this; }

    float length() const;
    float squaredLength() const { return x * x + y * y; }
    float dotProduct(const Vector2& v) const { return x * v.x + y * v.y; }
    float normalize();

    static const Vector2 ZERO, UNIT_X, UNIT_Y, NEGATIVE_UNIT_X, NEGATIVE_UNIT_Y, UNIT_SCALE;
};

class WQGRAPHICS_API Vector3 {
public:
    float x, y, z;

    Vector3() {}
    Vector3(float fx, float fy, float fz) : x(fx), y(fy), z(fz) {}
    explicit Vector3(float s) : x(s), y(s), z(s) {}
    explicit Vector3(const float v[3]) : x(v[0]), y(v[1]), z(v[2]) {}
    explicit Vector3(const int v[3]) : x(float(v[0])), y(float(v[1])), z(float(v[2])) {}

    float* ptr() { return &x; }
    const float* ptr() const { return &x; }
    float operator[](size_t i) const { return (&x)[i]; }
    float& operator[](size_t i) { return (&x)[i]; }
    Vector3& operator=(float s) { x = y = z = s; return *this; }

    bool operator==(const Vector3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3& v) const { return !(*this == v); }
    Vector3 operator+(const Vector3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    Vector3 operator-(const Vector3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    Vector3 operator*(const Vector3& v) const { return {x * v.x, y * v.y, z * v.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(const Vector3& v) const { return {x / v.x, y / v.y, z / v.z}; }
    Vector3 operator/(float s) const
    {
        float inv = 1.0f / s;
        return {x * inv, y * inv, z * inv};
    }
    Vector3 operator-() const { return {-x, -y, -z}; }
    const Vector3& operator+() const { return *this; }
    Vector3& operator+=(const Vector3& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3& operator+=(float s) { x += s; y += s; z += s; return *this; }
    Vector3& operator-=(const Vector3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3& operator-=(float s) { x -= s; y -= s; z -= s; return *this; }
    Vector3& operator*=(const Vector3& v) { x *= v.x; y *= v.y; z *= v.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(const Vector3& v) { x /= v.x; y /= v.y; z /= v.z; return *this; }
    Vector3& operator/=(float s)
    {
        float inv = 1.0f / s;
        x *= inv; y *= inv; z *= inv;
        return *this;
    }

    float length() const;
    float squaredLength() const { return x * x + y * y + z * z; }
    float distance(const Vector3& v) const { return (*this - v).length(); }
    float squaredDistance(const Vector3& v) const { return (*this - v).squaredLength(); }
    float dotProduct(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
    Vector3 crossProduct(const Vector3& v) const
    {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    float normalize();
    Radian angleBetween(const Vector3& v) const;

    static const Vector3 ZERO, UNIT_X, UNIT_Y, UNIT_Z, NEGATIVE_UNIT_X, NEGATIVE_UNIT_Y,
        NEGATIVE_UNIT_Z, UNIT_SCALE;
};

class WQGRAPHICS_API Vector4 {
public:
    float x, y, z, w;

    Vector4() {}
    Vector4(float fx, float fy, float fz, float fw) : x(fx), y(fy), z(fz), w(fw) {}
    explicit Vector4(float s) : x(s), y(s), z(s), w(s) {}
    explicit Vector4(const float v[4]) : x(v[0]), y(v[1]), z(v[2]), w(v[3]) {}
    explicit Vector4(const int v[4])
        : x(float(v[0])), y(float(v[1])), z(float(v[2])), w(float(v[3])) {}
    explicit Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z), w(1.0f) {}

    float* ptr() { return &x; }
    const float* ptr() const { return &x; }
    float operator[](size_t i) const { return (&x)[i]; }
    float& operator[](size_t i) { return (&x)[i]; }
    Vector4& operator=(float s) { x = y = z = w = s; return *this; }
    Vector4& operator=(const Vector3& v) { x = v.x; y = v.y; z = v.z; w = 1.0f; return *this; }

    bool operator==(const Vector4& v) const
    {
        return x == v.x && y == v.y && z == v.z && w == v.w;
    }
    bool operator!=(const Vector4& v) const { return !(*this == v); }
    Vector4 operator+(const Vector4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
    Vector4 operator-(const Vector4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
    Vector4 operator*(const Vector4& v) const { return {x * v.x, y * v.y, z * v.z, w * v.w}; }
    Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    Vector4 operator/(const Vector4& v) const { return {x / v.x, y / v.y, z / v.z, w / v.w}; }
    Vector4 operator/(float s) const
    {
        float inv = 1.0f / s;
        return {x * inv, y * inv, z * inv, w * inv};
    }
    Vector4 operator-() const { return {-x, -y, -z, -w}; }
    const Vector4& operator+() const { return *this; }
    Vector4& operator+=(const Vector4& v) { x += v.x; y += v.y; z += v.z; w += v.w; return *this; }
    Vector4& operator+=(float s) { x += s; y += s; z += s; w += s; return *this; }
    Vector4& operator-=(const Vector4& v) { x -= v.x; y -= v.y; z -= v.z; w -= v.w; return *this; }
    Vector4& operator-=(float s) { x -= s; y -= s; z -= s; w -= s; return *this; }
    Vector4& operator*=(const Vector4& v) { x *= v.x; y *= v.y; z *= v.z; w *= v.w; return *this; }
    Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    Vector4& operator/=(const Vector4& v) { x /= v.x; y /= v.y; z /= v.z; w /= v.w; return *this; }
    Vector4& operator/=(float s)
    {
        float inv = 1.0f / s;
        x *= inv; y *= inv; z *= inv; w *= inv;
        return *this;
    }

    float dotProduct(const Vector4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }

    static const Vector4 ZERO;
};

inline Vector2 operator*(float s, const Vector2& v) { return v * s; }
inline Vector3 operator*(float s, const Vector3& v) { return v * s; }
inline Vector4 operator*(float s, const Vector4& v) { return v * s; }

class WQGRAPHICS_API Matrix3x3 {
public:
    Matrix3x3() {}
    Matrix3x3(float m00, float m01, float m02, float m10, float m11, float m12, float m20,
              float m21, float m22);
    explicit Matrix3x3(const float values[3][3]);

    float* operator[](size_t row) { return m[row]; }
    const float* operator[](size_t row) const { return m[row]; }

    Vector3 GetColumn(size_t c) const { return {m[0][c], m[1][c], m[2][c]}; }
    void SetColumn(size_t c, const Vector3& v);
    void FromAxes(const Vector3& x, const Vector3& y, const Vector3& z);

    bool operator==(const Matrix3x3& o) const;
    bool operator!=(const Matrix3x3& o) const { return !(*this == o); }
    Matrix3x3 operator+(const Matrix3x3& o) const;
    Matrix3x3 operator-(const Matrix3x3& o) const;
    Matrix3x3 operator-() const;
    Matrix3x3 operator*(float s) const;
    Matrix3x3 operator*(const Matrix3x3& b) const;
    Vector3 operator*(const Vector3& v) const;

    Matrix3x3 Transpose() const;
    bool Inverse(Matrix3x3& out, float tolerance = 1e-06f) const;
    Matrix3x3 Inverse(float tolerance = 1e-06f) const;
    bool ToEulerAnglesXYZ(Radian& x, Radian& y, Radian& z) const;
    void FromEulerAnglesXYZ(const Radian& x, const Radian& y, const Radian& z);

    static const float EPSILON;
    static const Matrix3x3 ZERO;
    static const Matrix3x3 IDENTITY;

private:
    float m[3][3];
};

WQGRAPHICS_API Matrix3x3 operator*(float s, const Matrix3x3& m);
WQGRAPHICS_API Vector3 operator*(const Vector3& v, const Matrix3x3& m);

class WQGRAPHICS_API Matrix4x4 {
public:
    Matrix4x4() {}
    Matrix4x4(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
              float m13, float m20, float m21, float m22, float m23, float m30, float m31,
              float m32, float m33);
    ~Matrix4x4() {}
    Matrix4x4& operator=(const Matrix3x3& m3);
    Matrix4x4(const Matrix4x4&) = default;
    Matrix4x4& operator=(const Matrix4x4&) = default;

    float* operator[](size_t row) { return m[row]; }
    const float* operator[](size_t row) const { return m[row]; }

    Matrix4x4 concatenate(const Matrix4x4& b) const;
    Matrix4x4 operator*(const Matrix4x4& b) const { return concatenate(b); }
    Matrix4x4 operator+(const Matrix4x4& b) const;
    Matrix4x4 operator-(const Matrix4x4& b) const;
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }
    Matrix4x4 transpose() const;

    void setTrans(const Vector3& t) { m[0][3] = t.x; m[1][3] = t.y; m[2][3] = t.z; }
    void makeTrans(const Vector3& t) { makeTrans(t.x, t.y, t.z); }
    void makeTrans(float x, float y, float z);
    void setScale(const Vector3& s) { setScale(s.x, s.y, s.z); }
    void setScale(float x, float y, float z) { m[0][0] = x; m[1][1] = y; m[2][2] = z; }

    Vector3 operator*(const Vector3& v) const;
    Vector4 operator*(const Vector4& v) const;

    static const Matrix4x4 ZERO;
    static const Matrix4x4 IDENTITY;
    static const Matrix4x4 CLIPSPACE2DTOIMAGESPACE;

private:
    float m[4][4];
};

} // namespace wq::graphics
