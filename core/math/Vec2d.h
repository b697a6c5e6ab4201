#pragma once
// 2D vector of two floats: positions and directions in the plane.
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;

class Vec2d {
public:
    f32 x;
    f32 y;

    constexpr Vec2d() : x(0.f), y(0.f) {}
    constexpr Vec2d(f32 x_, f32 y_) : x(x_), y(y_) {}

    void set(f32 x_, f32 y_) {
        x = x_;
        y = y_;
    }

    constexpr f32 dot(const Vec2d& v) const { return x * v.x + y * v.y; }
    // z of the 3D cross product: positive when v turns counter-clockwise.
    constexpr f32 cross(const Vec2d& v) const { return x * v.y - y * v.x; }
    constexpr f32 sqrnorm() const { return x * x + y * y; }
    f32 norm() const;
    // Makes the vector unit length; a zero vector stays zero. Answers the
    // former length.
    f32 normalize();
    Vec2d normalized() const;
    // The vector turned a quarter turn counter-clockwise: (-y, x).
    constexpr Vec2d getPerpendicular() const { return Vec2d(-y, x); }
    // Turned by an angle (accurate cosine and sine).
    Vec2d Rotate(f32 angle) const;

    constexpr Vec2d operator+(const Vec2d& v) const { return Vec2d(x + v.x, y + v.y); }
    constexpr Vec2d operator-(const Vec2d& v) const { return Vec2d(x - v.x, y - v.y); }
    constexpr Vec2d operator-() const { return Vec2d(-x, -y); }
    constexpr Vec2d operator*(f32 s) const { return Vec2d(x * s, y * s); }
    constexpr Vec2d operator/(f32 s) const { return Vec2d(x / s, y / s); }
    Vec2d& operator+=(const Vec2d& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vec2d& operator-=(const Vec2d& v) {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    Vec2d& operator*=(f32 s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vec2d& operator/=(f32 s) {
        x /= s;
        y /= s;
        return *this;
    }
    constexpr bool operator==(const Vec2d& v) const { return x == v.x && y == v.y; }
    constexpr bool operator!=(const Vec2d& v) const { return !(*this == v); }

    // out = (sin a, cos a), accurate polynomials.
    static void SinCos(Vec2d* out, f32 angle);
    // out = (cos a, sin a), accurate polynomials.
    static void CosSin(Vec2d* out, f32 angle);
    // out = (cos a, sin a), short polynomials.
    static void CosSinOpt(Vec2d* out, f32 angle);

    // Memory-archive form: x then y, big-endian 32-bit words.
    void serialize(ArchiveMemory& archive);

    static const Vec2d XAxis;
    static const Vec2d YAxis;
    static const Vec2d Zero;
    static const Vec2d Up;
    static const Vec2d Right;
    static const Vec2d One;
    static const Vec2d Infinity;
};

constexpr Vec2d operator*(f32 s, const Vec2d& v) { return Vec2d(v.x * s, v.y * s); }

} // namespace ZOK
