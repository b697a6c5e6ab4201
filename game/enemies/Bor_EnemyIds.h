#pragma once
// Identifiers the enemies' data and animations share: effects played by
// id, and the markers their animations carry.
#include "core/types.h"

namespace ZOK {
namespace EnemyIds {

// The Skorbos' fire effect, known to the FX controller's data by this id.
constexpr u32 FlameFxId = 0xA1DE63D9u;
// The markers of a fire animation that start and stop the effect.
inline constexpr char FlameStartMarker[] = "MRK_Flame_Start";
inline constexpr char FlameStopMarker[] = "MRK_Flame_Stop";

} // namespace EnemyIds
} // namespace ZOK
