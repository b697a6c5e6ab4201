#include "core/math/Matrix44.h"

namespace ZOK {

// Aggregate initialisers: constant-initialised, ready before any dynamic
// static initialiser.
const Matrix44 MatrixIdentity = {
    {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}}};
const GMatrix44 GMatrixIdentity = {
    {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}}};

void Matrix44::setIdentity() { *this = MatrixIdentity; }

void GMatrix44::setIdentity() { *this = GMatrixIdentity; }

void M44_setMatrixIdentity(Matrix44* out) { out->setIdentity(); }

} // namespace ZOK
