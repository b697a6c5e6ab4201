#pragma once
// Writes the dark arena door (demo_data --objects) behind the creature past
// the pad (target_01, x 25), which it guards: a player box the hero walks
// through on his way up to the creature sends the door its strike (its
// reaction plays), the creature's death opens it, and the wind it blows back
// toward the road from its front pauses as it opens.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demodarkdoor {

constexpr const char* DoorTemplatePath = "world/demo/actors/dark_arena_door.act";
constexpr const char* StrikeTriggerTemplatePath = "world/demo/actors/dark_door_strike.act";
constexpr const char* DoorName = "door_dark";
constexpr const char* StrikeTriggerName = "door_dark_strike";
// The box the hero walks into before he stops to punch the creature, and
// the door behind the creature.
constexpr f32 StrikeTriggerX = 22.4f;
constexpr f32 DoorX = 26.6f;
// The wind's push (leftward, back toward the road) and its zone in front
// of the door: 0.8 wide, 2 high, its centre 0.4 left of the door.
constexpr f32 WindForceX = -3.f;
constexpr f32 WindWidth = 0.8f;
constexpr f32 WindHeight = 2.f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};
std::vector<File> files();
// The strike box linked to the door, the door linked to the creature.
void placeActors(Scene& level);
std::vector<const char*> dependencyPaths();

} // namespace demodarkdoor
} // namespace ZOK
