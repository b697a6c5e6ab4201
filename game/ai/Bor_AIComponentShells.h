#pragma once
// The game's AI component bases and the second-level bases the kinds of
// several folders derive from (the game base; the fixed, simple, ground,
// ground enemy, fruit minds and the ground controller in game/ai/ and
// game/enemies/; the snake and multi-piece minds in game/bosses/; the bullet
// minds in game/shooter/Bor_BulletAIComponent.h), gathered for the
// registration tables: each is built in a file of its own, none is a shell.
#include "game/ai/Bor_AIComponent.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/bosses/Bor_ArmouredActorAIComponent.h"
#include "game/enemies/Bor_FruitAIComponent.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIComponentKinds.h"
