#pragma once
// The abyss's note bird row, on the ground after the rock fish's: a music
// score of three lines (three staffs, 0.6 apart, unrolled together by a
// players' box the hero walks through) and, on its top line, a note bird.
// As the top staff unrolls past the bird it flies in from above and lands
// on its home line. A block just before the bird, as high as its home line,
// stops the hero's walk; he jumps onto it and on onto the
// bird's plank, and his weight presses it: it sinks, and once it is sinking
// the hero jumps off to the right and walks on. The bird reaches the next
// line down, idles there alone for its return delay and flies back home.
//
// The hero comes to the row several seconds before the script's clock says
// he should (the rows before take less than their time), so the script
// cannot time his stop: the block stops him, and he stands against it until
// the script catches up. From there the script waits on the report's marks
// (app/demo/abyss/DemoAbyssRockFishReport.cpp): "notebird landed" once the
// bird has landed on its home line after its flight in, "notebird sinking"
// once it sinks under him.
//
// The score's snap component tells the bird of five lines (its open event's
// fixed first value), of which the row draws three; the bird sinks one.
#include "tools/demo_data/sections/abyss/DemoAbyss.h"

namespace ZOK {
namespace demoabyss {
namespace notebird {

constexpr const char* BirdTemplatePath = "world/demo/actors/abyss_notebird.act";
constexpr const char* StaffTemplatePath = "world/demo/actors/abyss_score_staff.act";
constexpr const char* StaffBoxTemplatePath = "world/demo/actors/abyss_score_box.act";
constexpr const char* BlockTemplatePath = "world/demo/actors/abyss_score_block.act";
constexpr const char* BirdName = "abyss_notebird";
constexpr const char* StaffBoxName = "abyss_score_box";
constexpr const char* BlockName = "abyss_score_block";
// The staffs, the top one (the bird's) first.
constexpr const char* StaffNames[3] = {"abyss_score_staff_0", "abyss_score_staff_1", "abyss_score_staff_2"};

// From the row's start.
constexpr f32 Width = 40.f;
constexpr f32 StaffBoxX = 12.f;
constexpr f32 StaffX = 18.f;
constexpr f32 StaffLength = 16.f;
constexpr f32 StaffSpeed = 10.f; // unrolled length a second
constexpr f32 BirdAlong = 10.f;  // the bird's place along the top staff
constexpr f32 HomeY = 1.f;       // the top line above the ground
constexpr f32 LineSpacing = 0.4f;
constexpr f32 PlankHalfWidth = 1.2f;
constexpr f32 DrawAhead = 0.01f; // the staffs' and the bird's depth
// The block before the bird, from the bird's x: its top as high as the home
// line, its right end a little short of the plank's left end.
constexpr f32 BlockFrom = -3.2f;
constexpr f32 BlockTo = -1.4f;

Row row();

} // namespace notebird
} // namespace demoabyss
} // namespace ZOK
