#pragma once
// Identifiers the enemies' data and animations share: effects played by
// id, and animation inputs, markers and event ids whose texts the cooked
// data does not carry. Each keeps its value; the name is ours.
#include "core/types.h"

namespace ZOK {
namespace EnemyIds {

// --- the Skorbos ---------------------------------------------------------------
// The Skorbos' fire effect, known to the FX controller's data by this id.
constexpr u32 FlameFxId = 0xA1DE63D9u;
// The markers of a fire animation that start and stop the effect.
inline constexpr char FlameStartMarker[] = "MRK_Flame_Start";
inline constexpr char FlameStopMarker[] = "MRK_Flame_Stop";

// --- the one-eyed Vorrix -------------------------------------------------------
constexpr u32 VorrixAttackPhaseInput = 0x74BD659Eu;  // int: 0 extending, 1 retracting, 2 done
constexpr u32 VorrixRecoverOverInput = 0xF8382594u;  // int: the vulnerable window has closed
constexpr u32 VorrixReachInput = 0x786A1C52u;        // float: the attack's reach shown
constexpr u32 VorrixPupilAngleInput = 0xC412F211u;   // float: degrees in [0, 360)
constexpr u32 VorrixAttackResultInput = 0x7DCF6689u; // int: 0 missed, 1 touched far, 2 touched near
constexpr u32 VorrixPupilXInput = 0xBCC2E5F1u;       // float in [0, 1]
constexpr u32 VorrixPupilYInput = 0x9D2BC360u;       // float in [0, 1]
constexpr u32 VorrixExtendMarker = 0x582395E1u;      // marker: the reach may change
constexpr u32 VorrixHitParentEvent = 0x69AFCB33u;    // EventGeneric id sent to the parent when hit

// --- the utensil trap ----------------------------------------------------------
constexpr u32 UtensilStickPosAnchor = 0xCF6FC2CFu; // sub-anchor of the sticking point

// --- the Pokkas and the hands --------------------------------------------------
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
