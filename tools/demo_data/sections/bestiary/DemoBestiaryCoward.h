#pragma once
// The bestiary's coward: coward_01, a ground creature whose run-away slot
// holds the ground run-away and whose run-away count is 0, so that one
// enemy near is enough to make it flee. It stands on a ledge over the
// hero's way, walled at both ends; when the hero comes within its box it
// flees ahead of him, jumps the low step on its ledge, and stops at the
// high wall at the ledge's end (its u-turn delay outlasts the level).
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace coward {

constexpr const char* CowardTemplatePath = "world/demo/actors/bestiary_coward.act";
constexpr const char* CowardName = "coward_01";
// The flight's name, which the frame line shows.
constexpr const char* RunAwayName = "run_away";
// From the section's start: the ledge (above the hero's head) with its
// walls, the low step on it and the coward's start.
constexpr f32 Width = 12.f;
constexpr f32 LedgeStartX = 1.f;
constexpr f32 LedgeEndX = 10.f;
// Where the low floor's first piece (behind the coward) and the high
// floor's first piece end.
constexpr f32 StubEndX = 2.f;
constexpr f32 HighSplitX = 6.f;
constexpr f32 LedgeY = 1.6f; // above the ground's top
constexpr f32 StepX = 5.f;
constexpr f32 StepHeight = 0.8f;
constexpr f32 WallHeight = 3.f;
constexpr f32 CowardX = 3.f;

Section section();

} // namespace coward
} // namespace demobestiary
} // namespace ZOK
