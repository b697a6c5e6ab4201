/*
 * Identity, product, determinant and general inverse of 4 x 4 matrices. The determinant and the
 * inverse both start from the same set of 2 x 2 minors, computed once per call by a local helper.
 * The product and the inverse build their result in a local matrix and copy it out at the end,
 * which is what lets the output be one of the inputs.
 */
#include "core/math/Matrix44.h"

namespace ZOK {

// Aggregate initialisers: constant-initialised, ready before any dynamic
// static initialiser.
const Matrix44 MatrixIdentity = {
    {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}}};
const GMatrix44 GMatrixIdentity = {
    {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}}};

// Copies the constant, which is ready early enough for this to be called from the constructors of
// other static objects.
void Matrix44::setIdentity() { *this = MatrixIdentity; }

void GMatrix44::setIdentity() { *this = GMatrixIdentity; }

void M44_setMatrixIdentity(Matrix44* out) { out->setIdentity(); }

// Element [i][j] is row i of a times column j of b. If a moves by (1,0,0) and b scales by 2, the
// fourth row of the result starts with 1 x 2 = 2: the move is scaled as well, because a is applied
// first.
void M44_mul4x4(Matrix44* out, const Matrix44& a, const Matrix44& b) {
    Matrix44 r;
    for (u32 i = 0; i < 4; ++i)
        for (u32 j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    *out = r;
}

namespace {

// The cofactor expansion shared by the determinant and the inverse: the
// twelve 2 x 2 minors of the top two and the bottom two rows.
struct M44Minors {
    // s holds the minors of rows 0 and 1, c those of rows 2 and 3. In both, indices 0 to 5 stand
    // for the column pairs 01, 02, 03, 12, 13 and 23, so s[i] and c[5 - i] use complementary
    // columns.
    f32 s[6];
    f32 c[6];
    explicit M44Minors(const Matrix44& a) {
        const f32(*m)[4] = a.m;
        s[0] = m[0][0] * m[1][1] - m[1][0] * m[0][1];
        s[1] = m[0][0] * m[1][2] - m[1][0] * m[0][2];
        s[2] = m[0][0] * m[1][3] - m[1][0] * m[0][3];
        s[3] = m[0][1] * m[1][2] - m[1][1] * m[0][2];
        s[4] = m[0][1] * m[1][3] - m[1][1] * m[0][3];
        s[5] = m[0][2] * m[1][3] - m[1][2] * m[0][3];
        c[5] = m[2][2] * m[3][3] - m[3][2] * m[2][3];
        c[4] = m[2][1] * m[3][3] - m[3][1] * m[2][3];
        c[3] = m[2][1] * m[3][2] - m[3][1] * m[2][2];
        c[2] = m[2][0] * m[3][3] - m[3][0] * m[2][3];
        c[1] = m[2][0] * m[3][2] - m[3][0] * m[2][2];
        c[0] = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    }
    f32 determinant() const {
        // Each top minor is multiplied by the bottom minor of the other two columns, with
        // alternating-permutation signs. For a diagonal of 2, 3, 4, 5 only s[0] = 6 and c[5] = 20
        // are not 0, giving 120.
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

} // namespace

f32 M44_determinant(const Matrix44& m) { return M44Minors(m).determinant(); }

bool M44_inverse(Matrix44* out, const Matrix44& a) {
    const M44Minors k(a);
    const f32 det = k.determinant();
    // Only an exact 0 is refused; a very small determinant passes and yields very large elements.
    if (det == 0.f)
        return false;
    const f32 inv = 1.f / det;
    const f32(*m)[4] = a.m;
    const f32* s = k.s;
    const f32* c = k.c;
    Matrix44 r;
    // The transposed cofactors divided by the determinant. Columns 0 and 1 of the result combine
    // rows 1 and 0 of the input with the c minors, columns 2 and 3 combine rows 3 and 2 with the s
    // minors. For the diagonal 2, 3, 4, 5 this element is 3 x 20 / 120 = 0.5, the inverse of 2.
    r.m[0][0] = (m[1][1] * c[5] - m[1][2] * c[4] + m[1][3] * c[3]) * inv;
    r.m[0][1] = (-m[0][1] * c[5] + m[0][2] * c[4] - m[0][3] * c[3]) * inv;
    r.m[0][2] = (m[3][1] * s[5] - m[3][2] * s[4] + m[3][3] * s[3]) * inv;
    r.m[0][3] = (-m[2][1] * s[5] + m[2][2] * s[4] - m[2][3] * s[3]) * inv;
    r.m[1][0] = (-m[1][0] * c[5] + m[1][2] * c[2] - m[1][3] * c[1]) * inv;
    r.m[1][1] = (m[0][0] * c[5] - m[0][2] * c[2] + m[0][3] * c[1]) * inv;
    r.m[1][2] = (-m[3][0] * s[5] + m[3][2] * s[2] - m[3][3] * s[1]) * inv;
    r.m[1][3] = (m[2][0] * s[5] - m[2][2] * s[2] + m[2][3] * s[1]) * inv;
    r.m[2][0] = (m[1][0] * c[4] - m[1][1] * c[2] + m[1][3] * c[0]) * inv;
    r.m[2][1] = (-m[0][0] * c[4] + m[0][1] * c[2] - m[0][3] * c[0]) * inv;
    r.m[2][2] = (m[3][0] * s[4] - m[3][1] * s[2] + m[3][3] * s[0]) * inv;
    r.m[2][3] = (-m[2][0] * s[4] + m[2][1] * s[2] - m[2][3] * s[0]) * inv;
    r.m[3][0] = (-m[1][0] * c[3] + m[1][1] * c[1] - m[1][2] * c[0]) * inv;
    r.m[3][1] = (m[0][0] * c[3] - m[0][1] * c[1] + m[0][2] * c[0]) * inv;
    r.m[3][2] = (-m[3][0] * s[3] + m[3][1] * s[1] - m[3][2] * s[0]) * inv;
    r.m[3][3] = (m[2][0] * s[3] - m[2][1] * s[1] + m[2][2] * s[0]) * inv;
    *out = r;
    return true;
}

} // namespace ZOK
