/*
 * Holds one service pointer without owning it; a later install simply replaces it.
 */
#include "engine/world/RegionServices.h"

namespace ZOK {

namespace {
RegionServices* s_regionServices = nullptr;
}

void RegionServices::install(RegionServices* services) { s_regionServices = services; }

RegionServices* RegionServices::get() { return s_regionServices; }

} // namespace ZOK
