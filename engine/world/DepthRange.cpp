/*
 * Defines the shared invalid depth key, constant-initialized before any dynamic initialisation.
 */
#include "engine/world/DepthRange.h"

namespace ZOK {

const DepthRange DepthRange::InvalidDepthRange;

} // namespace ZOK
