#include "engine/frieze/EdgeFluid.h"

namespace ZOK {

void EdgeFluid::Draw(const EdgeData* data, const Vec2d& offset, const Vector<FluidFriseLayer>& layers) {}

} // namespace ZOK
