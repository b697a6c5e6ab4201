#pragma once
// The demo's creature that takes the hero's hits (game/demo/DemoCreature.h):
// its template's record and its place in the level.
#include <vector>

#include "core/types.h"
#include "game/demo/DemoCreature.h"

namespace ZOK {

class Scene;

namespace tools {

// "creature_target": the mover, the walker's look, a phantom the stims
// find, and a simple game creature of faction 1 with 60 health, 40 damage
// a level-0 or level-1 hit, three Glets on its first hit, and its
// receive-hit rows: alive on the ground -> normal hit; alive in the air ->
// in-air hit; dead -> camera eject fading from 1 s. Another health makes
// another creature of the same kind (demo_data --switches: 40, one punch).
// With timed air hits a hit in the air is over with the reaction's time
// (1 s), as one on the ground.
std::vector<u8> creatureTargetTemplateBytes(i32 health = demo::CreatureTargetHealth, bool timedAirHits = false);
// "target_01", standing on ground_right.
void placeCreatureTarget(Scene& level);

// The creature's death: the walk played once with the death marker at
// CreatureDeathMarkerFrame, where the puff and the killing blow's reward
// come; the puff, an actor of its own, throws up the hero's dust.
constexpr const char* CreatureDeathTrackPath = "world/demo/anim/creature_death.anm";
constexpr const char* CreatureDeathTrackFile = "creature_death.anm";
constexpr const char* CreatureDeathAnim = "death";
constexpr float CreatureDeathMarkerFrame = 6.f;
constexpr const char* CreaturePuffTemplatePath = demo::CreaturePuffTemplatePath;
std::vector<u8> creatureDeathTrackBytes();

} // namespace tools
} // namespace ZOK
