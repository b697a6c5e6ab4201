// Products, determinants and inverses of 4 x 4 matrices (row vectors).
#include "core/math/Matrix44.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ZOK;

// With row vectors the move sits in the last row, and row 0 holds the image of the x axis, (cos,
// sin). The turn is about z and is applied before the move.
Matrix44 turnAndMove(f32 angle, f32 x, f32 y, f32 z) {
    Matrix44 m = MatrixIdentity;
    m.m[0][0] = std::cos(angle);
    m.m[0][1] = std::sin(angle);
    m.m[1][0] = -std::sin(angle);
    m.m[1][1] = std::cos(angle);
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

void expectNear(const Matrix44& a, const Matrix44& b) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], 1e-5f) << "row " << r << " column " << c;
}

TEST(Matrix44Test, TheProductAppliesTheLeftMatrixFirst) {
    // A point at (1, 0) turned a quarter and then moved by (5, 0): (5, 1).
    Matrix44 out;
    // The order matters: moving first would take (1, 0) to (6, 0) and then turn it to (0, 6).
    M44_mul4x4(&out, turnAndMove(1.5707964f, 0.f, 0.f, 0.f), turnAndMove(0.f, 5.f, 0.f, 0.f));
    // The point is the row (1, 0, 0, 1), so only rows 0 and 3 of the product contribute.
    EXPECT_NEAR(1.f * out.m[0][0] + out.m[3][0], 5.f, 1e-6f);
    EXPECT_NEAR(1.f * out.m[0][1] + out.m[3][1], 1.f, 1e-6f);
    // Aliasing the output with an input is allowed.
    Matrix44 a = turnAndMove(0.3f, 1.f, 2.f, 3.f);
    Matrix44 expected;
    M44_mul4x4(&expected, a, a);
    M44_mul4x4(&a, a, a);
    expectNear(a, expected);
}

TEST(Matrix44Test, TheInverseUndoesARigidMoveAndASingularMatrixHasNone) {
    const Matrix44 m = turnAndMove(0.7f, -3.f, 4.f, 2.f);
    EXPECT_NEAR(M44_determinant(m), 1.f, 1e-6f);
    Matrix44 inverse;
    // Stops the test on failure, since the product below needs a written inverse.
    ASSERT_TRUE(M44_inverse(&inverse, m));
    Matrix44 product;
    M44_mul4x4(&product, m, inverse);
    expectNear(product, MatrixIdentity);

    Matrix44 scaled = MatrixIdentity;
    scaled.m[0][0] = 2.f;
    scaled.m[2][2] = 4.f;
    EXPECT_EQ(M44_determinant(scaled), 8.f);

    Matrix44 flat = MatrixIdentity;
    flat.m[1][1] = 0.f;
    EXPECT_EQ(M44_determinant(flat), 0.f);
    // Starts with known contents to show that a failed inverse leaves its output alone.
    Matrix44 untouched = scaled;
    EXPECT_FALSE(M44_inverse(&untouched, flat));
    expectNear(untouched, scaled);
}

} // namespace
