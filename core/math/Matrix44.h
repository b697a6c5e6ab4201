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

extern const Matrix44 MatrixIdentity;
extern const GMatrix44 GMatrixIdentity;

} // namespace ZOK
