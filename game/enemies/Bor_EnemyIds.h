#pragma once
// Names of animations, inputs, markers and regions that only the enemies'
// data knows, given by their 32-bit ids.
#include "core/types.h"

namespace ZOK {
namespace EnemyIds {

// The Pokka's animations: the landing, the home tether, the fall after a
// bristle and the fast fall.
constexpr u32 PokkaLandAnim = 0xA1A070E9u;
constexpr u32 PokkaHomeAnim = 0x04909B2Au;
constexpr u32 PokkaBristleFallAnim = 0xB4990FAEu;
constexpr u32 PokkaFastFallAnim = 0x556569E1u;
// The Pokka's animation-rate input of a cycle-based hop.
constexpr u32 PokkaAnimRateInput = 0xAE8DB514u;
// The AI-component class the Pokkas' separation looks for among their
// neighbours. No class answers it: the search finds no one.
constexpr u32 PokkaSeparationFilter = 0xA1E7E052u;
// The polyline-region type of swimming water.
constexpr u32 SwimRegionType = 0x4B05AAA2u;

// The two markers of the hands' animations passed on to their parent.
constexpr u32 HandsMarkerA = 0x00E10B85u;
constexpr u32 HandsMarkerB = 0xC42F45D7u;

} // namespace EnemyIds
} // namespace ZOK
