#pragma once
// 4 x 4 float matrices, row-major, row-vector convention (a point is a row
// multiplied on the left; the translation is the fourth row). Matrix44 is
// the general one, GMatrix44 the one handed to the renderer.
#include "core/types.h"

namespace ZOK {

struct Matrix44 {
    f32 m[4][4];

    void setIdentity();
};

struct GMatrix44 {
    f32 m[4][4];

    void setIdentity();
};

// Writes the identity into a matrix.
void M44_setMatrixIdentity(Matrix44* out);
// out = a x b (a point goes through a first, then b); out may alias either.
void M44_mul4x4(Matrix44* out, const Matrix44& a, const Matrix44& b);
// The determinant of the whole 4 x 4 matrix.
f32 M44_determinant(const Matrix44& m);
// The general inverse; false (out untouched) when the determinant is
// exactly 0.
bool M44_inverse(Matrix44* out, const Matrix44& m);

extern const Matrix44 MatrixIdentity;
extern const GMatrix44 GMatrixIdentity;

} // namespace ZOK
