#pragma once
// The game's AI component bases and the second-level bases the kinds of
// several folders derive from (the ground, fixed, simple, fruit, snake,
// multi-piece and bullet minds), with the game's ground controller (the
// snake and multi-piece minds are built, in game/bosses/; the bullet minds
// in game/shooter/Bor_BulletAIComponent.h).
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: «Shooter damage and the bubble» (the basic bullet). (The game
// base, the fixed, simple, ground and ground enemy minds and the ground
// controller have files of their own.)
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponent.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/bosses/Bor_MultiPiecesActorAIComponent.h"
#include "game/enemies/Bor_FruitAIComponent.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIComponentKinds.h"

namespace ZOK {

// The bases of several kinds, each in the registration tables itself.

} // namespace ZOK
