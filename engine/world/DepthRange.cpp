#include "engine/world/DepthRange.h"

#include <cmath>

namespace ZOK {

const DepthRange DepthRange::InvalidDepthRange;

DepthRange::DepthRange(f32 z) : m_depth(std::floor(z + 0.5f)) {}

} // namespace ZOK
