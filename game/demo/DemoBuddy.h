#pragma once
// The demo's tree creature "buddy", shared by the demo data tool and the
// program's report: a behaviour-tree walker on ground_right past the hero's
// bounce pad. Its tree, under a root decider: a player within BuddyRadius
// (written to the fact "player"), asked again every frame of the walk ->
// walk to that player; a timer of 3 to 4 s -> play its idle animation once;
// stay idle.

namespace ZOK {
namespace demo {

constexpr const char* BuddyName = "buddy";
constexpr const char* BuddyTemplatePath = "world/demo/actors/buddy.act";
constexpr const char* BuddyPlayerFact = "player";
constexpr const char* BuddyIdleAnim = "idle";
constexpr float BuddyX = 20.0f;
constexpr float BuddyY = -0.5f;
constexpr float BuddyRadius = 6.f;

} // namespace demo
} // namespace ZOK
