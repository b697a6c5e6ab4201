/*
 * Provides component-wise arithmetic on three floats, mostly inline and constexpr, with the length
 * operations and named constants defined in the source file. Operators that return a vector leave
 * their operands alone, while the compound ones change the object and return it for chaining. It
 * builds on Vec2d, to and from which it converts by adding or dropping z.
 */
#pragma once
// 3D vector of three floats: positions (x, y and depth) and directions.
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class Vec3d {
public:
    f32 x;
    f32 y;
    f32 z;

    constexpr Vec3d() : x(0.f), y(0.f), z(0.f) {}
    constexpr Vec3d(f32 x_, f32 y_, f32 z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3d(const Vec2d& v, f32 z_) : x(v.x), y(v.y), z(z_) {}

    void set(f32 x_, f32 y_, f32 z_) {
        x = x_;
        y = y_;
        z = z_;
    }

    constexpr f32 dot(const Vec3d& v) const { return x * v.x + y * v.y + z * v.z; }
    // Order matters: XAxis.cross(YAxis) is (0, 0, 1), and swapping the operands flips the sign.
    // The z component equals Vec2d's cross of the x and y parts.
    constexpr Vec3d cross(const Vec3d& v) const {
        return Vec3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    // Needs no square root, so it suits comparing lengths, provided the other side is squared too.
    constexpr f32 sqrnorm() const { return x * x + y * y + z * z; }
    f32 norm() const;
    // Makes the vector unit length; a zero vector stays zero. Answers the
    // former length.
    f32 normalize();
    // The former length is not returned; call normalize when it is needed. A zero vector gives a
    // zero copy.
    Vec3d normalized() const;
    // (x, y): the position in the plane.
    constexpr Vec2d truncateTo2D() const { return Vec2d(x, y); }

    constexpr Vec3d operator+(const Vec3d& v) const { return Vec3d(x + v.x, y + v.y, z + v.z); }
    constexpr Vec3d operator-(const Vec3d& v) const { return Vec3d(x - v.x, y - v.y, z - v.z); }
    constexpr Vec3d operator-() const { return Vec3d(-x, -y, -z); }
    constexpr Vec3d operator*(f32 s) const { return Vec3d(x * s, y * s, z * s); }
    // The divisor is not checked: with IEEE floats, 0 gives infinities or NaN.
    constexpr Vec3d operator/(f32 s) const { return Vec3d(x / s, y / s, z / s); }
    Vec3d& operator+=(const Vec3d& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vec3d& operator-=(const Vec3d& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vec3d& operator*=(f32 s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vec3d& operator/=(f32 s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    // Exact comparison without tolerance: results computed in different ways may differ in the
    // last bit, and a vector holding NaN is not equal even to itself.
    constexpr bool operator==(const Vec3d& v) const { return x == v.x && y == v.y && z == v.z; }
    constexpr bool operator!=(const Vec3d& v) const { return !(*this == v); }

    static const Vec3d XAxis;
    static const Vec3d YAxis;
    static const Vec3d ZAxis;
    static const Vec3d Zero;
    static const Vec3d One;
    static const Vec3d Up;
    static const Vec3d Right;
    static const Vec3d Front;
    static const Vec3d Infinity;
};

// Lets the scalar stand on the left, which the member operator cannot do.
constexpr Vec3d operator*(f32 s, const Vec3d& v) { return Vec3d(v.x * s, v.y * s, v.z * s); }

} // namespace ZOK
