/*
 * Pins down the conventions of the small math types: memory layout, defaults, shared constants,
 * vector arithmetic, box rotation and growth, colour packing and identity matrices. Each test
 * builds its own objects and compares them with values worked out by hand. Comparison is exact
 * where the result must be exact, and uses a tolerance where sine and cosine round. Size and
 * offset checks run at compile time, so a changed layout stops the build instead of failing a
 * test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <type_traits>

#include "core/math/AABB.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Margin.h"
#include "core/math/MathConstants.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"

using namespace ZOK;

namespace {

TEST(MathTypes, PlainValueLayouts) {
    static_assert(sizeof(Vec2d) == 8 && std::is_trivially_copyable_v<Vec2d>);
    static_assert(sizeof(Vec3d) == 12 && std::is_trivially_copyable_v<Vec3d>);
    static_assert(sizeof(AABB) == 16 && std::is_trivially_copyable_v<AABB>);
    static_assert(sizeof(Margin) == 16 && sizeof(Angle) == 4);
    static_assert(sizeof(Color) == 16 && sizeof(ColorInteger) == 4);
    static_assert(sizeof(Matrix44) == 64 && sizeof(GMatrix44) == 64);
    // Colours lie in memory as blue, green, red, alpha, although the constructor takes red first.
    // Code that copies a colour as raw floats depends on this order.
    static_assert(offsetof(Color, m_b) == 0 && offsetof(Color, m_g) == 4 && offsetof(Color, m_r) == 8 &&
                  offsetof(Color, m_a) == 12);
    SUCCEED();
}

TEST(MathTypes, Defaults) {
    EXPECT_EQ(Vec2d(), Vec2d(0.f, 0.f));
    EXPECT_EQ(Vec3d(), Vec3d(0.f, 0.f, 0.f));
    // A default box is the single point (0, 0), not an empty box. Growing it keeps the origin
    // inside, so to bound a set of points start from the first point, as the one-point constructor
    // allows.
    const AABB box;
    EXPECT_EQ(box.getMin(), Vec2d::Zero);
    EXPECT_EQ(box.getMax(), Vec2d::Zero);
    const AABB point(Vec2d(3.f, -4.f));
    EXPECT_EQ(point.getMin(), Vec2d(3.f, -4.f));
    EXPECT_EQ(point.getMax(), Vec2d(3.f, -4.f));
    EXPECT_EQ(Angle().ToRadians(), 0.f);
    const Margin m;
    EXPECT_EQ(m.m_left + m.m_right + m.m_top + m.m_bottom, 0.f);
}

TEST(MathTypes, SharedVectors) {
    EXPECT_EQ(Vec2d::XAxis, Vec2d(1.f, 0.f));
    EXPECT_EQ(Vec2d::YAxis, Vec2d(0.f, 1.f));
    EXPECT_EQ(Vec2d::Zero, Vec2d(0.f, 0.f));
    EXPECT_EQ(Vec2d::Up, Vec2d(0.f, 1.f));
    EXPECT_EQ(Vec2d::Right, Vec2d(1.f, 0.f));
    EXPECT_EQ(Vec2d::One, Vec2d(1.f, 1.f));
    // Infinity here is the largest finite float, not the IEEE infinity, so std::isinf is false for
    // it. Comparing the bits makes the difference plain.
    EXPECT_EQ(std::bit_cast<u32>(Vec2d::Infinity.x), 0x7F7FFFFFu);
    EXPECT_EQ(std::bit_cast<u32>(Vec2d::Infinity.y), 0x7F7FFFFFu);

    EXPECT_EQ(Vec3d::XAxis, Vec3d(1.f, 0.f, 0.f));
    EXPECT_EQ(Vec3d::YAxis, Vec3d(0.f, 1.f, 0.f));
    EXPECT_EQ(Vec3d::ZAxis, Vec3d(0.f, 0.f, 1.f));
    EXPECT_EQ(Vec3d::Zero, Vec3d(0.f, 0.f, 0.f));
    EXPECT_EQ(Vec3d::One, Vec3d(1.f, 1.f, 1.f));
    EXPECT_EQ(Vec3d::Up, Vec3d(0.f, 1.f, 0.f));
    EXPECT_EQ(Vec3d::Right, Vec3d(1.f, 0.f, 0.f));
    EXPECT_EQ(Vec3d::Front, Vec3d(0.f, 0.f, 1.f));
    EXPECT_EQ(Vec3d::Infinity, Vec3d(MTH_HUGE, MTH_HUGE, MTH_HUGE));

    EXPECT_EQ(Angle::Zero.ToRadians(), 0.f);
    EXPECT_EQ(Angle::Angle360.ToRadians(), MTH_2PI);
    EXPECT_EQ(Angle::Angle180.ToRadians(), MTH_PI);
}

TEST(MathTypes, VectorArithmetic) {
    const Vec2d a(3.f, 4.f);
    EXPECT_EQ(a.dot(Vec2d(2.f, -1.f)), 2.f);
    // The 2D cross product is the number x1 * y2 - y1 * x2, here 3 * 0 - 4 * 1 = -4.
    EXPECT_EQ(a.cross(Vec2d(1.f, 0.f)), -4.f);
    EXPECT_EQ(a.norm(), 5.f);
    Vec2d n = a;
    // normalize changes the vector in place and returns its former length. A zero vector returns 0
    // and stays zero, so callers can test the result instead of meeting a division by zero.
    EXPECT_EQ(n.normalize(), 5.f);
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    Vec2d zero;
    EXPECT_EQ(zero.normalize(), 0.f);
    EXPECT_EQ(zero, Vec2d::Zero);
    // The perpendicular is (-y, x), a quarter turn counterclockwise with y pointing up, the same
    // sense as Rotate below.
    EXPECT_EQ(a.getPerpendicular(), Vec2d(-4.f, 3.f));
    const Vec2d r = Vec2d::Right.Rotate(MTH_PIBY2);
    EXPECT_NEAR(r.x, 0.f, 1e-6f);
    EXPECT_NEAR(r.y, 1.f, 1e-6f);

    const Vec3d u(1.f, 2.f, 3.f);
    EXPECT_EQ(u.cross(Vec3d(0.f, 0.f, 1.f)), Vec3d(2.f, -1.f, 0.f));
    EXPECT_EQ(u.truncateTo2D(), Vec2d(1.f, 2.f));
    EXPECT_EQ(u * 2.f - u, u);
}

// Rotate turns the corners about the origin and keeps the upright box around them. A quarter turn
// maps (x, y) to (-y, x), so x from 0 to 2 and y from 0 to 1 become x from -1 to 0 and y from 0 to
// 2.
TEST(MathTypes, RotateBox) {
    AABB box(Vec2d(0.f, 0.f), Vec2d(2.f, 1.f));
    box.Rotate(MTH_PIBY2);
    EXPECT_NEAR(box.getMin().x, -1.f, 1e-6f);
    EXPECT_NEAR(box.getMin().y, 0.f, 1e-6f);
    EXPECT_NEAR(box.getMax().x, 0.f, 1e-6f);
    EXPECT_NEAR(box.getMax().y, 2.f, 1e-6f);

    // A half turn about the centre gives the same box back.
    AABB around(Vec2d(0.f, 0.f), Vec2d(2.f, 1.f));
    around.RotateAround(MTH_PI, Vec2d(1.f, 0.5f));
    EXPECT_NEAR(around.getMin().x, 0.f, 1e-6f);
    EXPECT_NEAR(around.getMin().y, 0.f, 1e-6f);
    EXPECT_NEAR(around.getMax().x, 2.f, 1e-6f);
    EXPECT_NEAR(around.getMax().y, 1.f, 1e-6f);

    // An eighth of a turn of the unit square about its corner.
    AABB square(Vec2d(0.f, 0.f), Vec2d(1.f, 1.f));
    // The result can be larger than the input: (1, 0) and (0, 1) land at x = 0.7071 and -0.7071,
    // and (1, 1) at y = 1.4142, so the area doubles. Turning back by the same angle would not
    // restore the square.
    square.Rotate(MTH_PI / 4.f);
    EXPECT_NEAR(square.getMin().x, -0.70710678f, 1e-6f);
    EXPECT_NEAR(square.getMax().x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(square.getMin().y, 0.f, 1e-6f);
    EXPECT_NEAR(square.getMax().y, 1.41421356f, 1e-6f);

    // No turn: a valid box stays exactly itself; a box whose corners are the
    // wrong way round comes out spanning them, as from any other angle.
    AABB still(Vec2d(-1.25f, 0.5f), Vec2d(3.f, 7.75f));
    still.Rotate(0.f);
    EXPECT_EQ(still.getMin(), Vec2d(-1.25f, 0.5f));
    EXPECT_EQ(still.getMax(), Vec2d(3.f, 7.75f));
    AABB inverted(Vec2d(2.f, 3.f), Vec2d(-1.f, -4.f));
    inverted.Rotate(0.f);
    EXPECT_EQ(inverted.getMin(), Vec2d(-1.f, -4.f));
    EXPECT_EQ(inverted.getMax(), Vec2d(2.f, 3.f));
}

TEST(MathTypes, BoxGrowAndTests) {
    AABB box(Vec2d(1.f, 1.f));
    box.grow(Vec2d(-1.f, 3.f));
    EXPECT_EQ(box.getMin(), Vec2d(-1.f, 1.f));
    EXPECT_EQ(box.getMax(), Vec2d(1.f, 3.f));
    // The bounds belong to the box, so a point on the corner is contained and boxes that only
    // touch overlap.
    EXPECT_TRUE(box.contains(Vec2d(1.f, 3.f)));
    EXPECT_FALSE(box.contains(Vec2d(1.1f, 3.f)));
    EXPECT_TRUE(box.checkOverlap(AABB(Vec2d(1.f, 0.f), Vec2d(2.f, 1.f)))); // touching
    EXPECT_FALSE(box.checkOverlap(AABB(Vec2d(1.5f, 0.f), Vec2d(2.f, 1.f))));
    EXPECT_TRUE(box.isValid());
    // One axis the wrong way round is enough to make a box invalid; y is in order here.
    EXPECT_FALSE(AABB(Vec2d(1.f, 0.f), Vec2d(0.f, 1.f)).isValid());
}

TEST(MathTypes, SharedColoursAreBuiltOnce) {
    // Comparing addresses shows that repeated calls return the same object, so a reference to it
    // can be kept.
    EXPECT_EQ(&Color::zero(), &Color::zero());
    EXPECT_EQ(&Color::white(), &Color::white());
    EXPECT_EQ(Color::zero(), Color(0.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(Color::white(), Color(1.f, 1.f, 1.f, 1.f));
    EXPECT_EQ(Color::black(), Color(0.f, 0.f, 0.f, 1.f));
    // Red is (0, 0, 1, 1) in memory order blue, green, red, alpha.
    const Color& red = Color::red();
    EXPECT_EQ(red.m_b, 0.f);
    EXPECT_EQ(red.m_g, 0.f);
    EXPECT_EQ(red.m_r, 1.f);
    EXPECT_EQ(red.m_a, 1.f);
}

TEST(MathTypes, ColourPacking) {
    // Channels are scaled by 255 and cut down, not rounded: 0.5 gives 127.5 and then 0x7F. Red is
    // the top byte and alpha the lowest.
    EXPECT_EQ(Color(1.f, 0.5f, 0.f, 1.f).getAsU32(), 0xFF7F00FFu);
    // Values above 1 become 0xFF, while negative values and NaN become 0. 0.999 gives 254.7 and so
    // 0xFE.
    EXPECT_EQ(Color(2.f, -1.f, NAN, 0.999f).getAsU32(), 0xFF0000FEu);
    const ColorInteger packed(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(packed.getAsU32(), 0x11223344u);
    EXPECT_EQ(packed.getRed(), 0x11);
    EXPECT_EQ(packed.getAlpha(), 0x44);
    const Color c(packed);
    EXPECT_FLOAT_EQ(c.getRed(), 0x11 / 255.f);
    EXPECT_FLOAT_EQ(c.getBlue(), 0x33 / 255.f);
    EXPECT_EQ(ColorInteger(Color(ColorInteger(0xFF0000FFu))).getAsU32(), 0xFF0000FFu);
    EXPECT_EQ(Color(1.f, 0.5f, 0.25f, 1.f) * Color(0.5f, 0.5f, 2.f, 0.f), Color(0.5f, 0.25f, 0.5f, 0.f));
}

TEST(MathTypes, IdentityMatrices) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(MatrixIdentity.m[r][c], r == c ? 1.f : 0.f);
            EXPECT_EQ(GMatrixIdentity.m[r][c], r == c ? 1.f : 0.f);
        }
    // Filled with 7 first, so any element the function failed to write would show up.
    Matrix44 m;
    for (auto& row : m.m)
        for (f32& v : row)
            v = 7.f;
    M44_setMatrixIdentity(&m);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(m.m[r][c], r == c ? 1.f : 0.f);
}

} // namespace
