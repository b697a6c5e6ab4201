/*
 * Compares the class CRC of each fluid event with a fixed value at compile time. Events are
 * recognised by CRC, so a changed one stops the build here.
 */
#include "engine/events/FluidEvents.h"

namespace ZOK {

static_assert(EventSwiming::GetClassCRCStatic() == 0x932E5C13u, "class CRC of EventSwiming");
static_assert(EventSwimingPlouf::GetClassCRCStatic() == 0xE76B0BD4u, "class CRC of EventSwimingPlouf");
static_assert(EventQueryWaterInfluence::GetClassCRCStatic() == 0x522B8E1Cu, "class CRC of EventQueryWaterInfluence");
static_assert(EventFluidCollisionPolylineChanged::GetClassCRCStatic() == 0xE6C4F183u,
              "class CRC of EventFluidCollisionPolylineChanged");
static_assert(EventOnLinkedToWaveGenerator::GetClassCRCStatic() == 0xE4DC7879u,
              "class CRC of EventOnLinkedToWaveGenerator");

} // namespace ZOK
