#pragma once
// The demo's rescue (demo_data --cage): a cage with two locks on the first
// level's road past the creature target, three Brizzles in it that jump out
// toward three targets further along, and the level's medal. The frame
// line's field and the closing report's line read them.
#include "core/string/String8.h"

namespace ZOK {

class World;

namespace demo {
constexpr const char* CageName = "cage_01";
constexpr const char* MedalName = "medal";
constexpr const char* CageTemplatePath = "world/demo/actors/cage.act";
constexpr const char* BrizzleTemplatePath = "world/demo/actors/brizzle.act";
constexpr const char* StandingBrizzleTemplatePath = "world/demo/actors/brizzle_standing.act";
constexpr const char* BrizzleTargetTemplatePath = "world/demo/actors/brizzle_target.act";
constexpr const char* MedalTemplatePath = "world/demo/actors/medal.act";
constexpr const char* RescuePlaceName = "rescue_place";
// On ground_right past the creature target (x 25), before the thorns.
constexpr float CageX = 27.f;
constexpr float CageY = -0.5f;
constexpr unsigned CageBrizzles = 3;
// The targets ahead, where the Brizzles land short of.
constexpr float BrizzleTargetX[CageBrizzles] = {30.f, 31.f, 32.f};
// The level's exit on the rescue's road: past the rescue place, before the
// targets; the world map follows the rescue.
constexpr float CageExitX = 29.5f;
} // namespace demo

// "cage 2 brizzles 0 medal 1 stage 0 shown for none  brizzles down 0
// standing 0  cage alpha 1.00": the locks left, the Brizzles the cage
// released, the medal's state and stage, the actor whose show event the
// medal heard last, the released Brizzles standing or walking on the
// ground, the standing Brizzles beside the rescue place, and the cage's
// alpha; "no cage" when the world has none.
String8 demoCageFrameText(const World* world);
// The level's medal keeps updating wherever it stands: the game keeps it in
// a world of its own drawn over the screen, the demo in the level, where
// its place in pixels is far outside the camera's cells.
// WAITS: the medal world's screen-space drawing of the demo's medal.
void demoCageKeepMedalActive();
// The closing report's line: "cages broken: cage_01 (standing Brizzles 3)"
// or "cages broken: none", from what the frame texts saw.
String8 demoCageReportText();

} // namespace ZOK
