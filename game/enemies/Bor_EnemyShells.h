#pragma once
// The enemies and creatures, one AI component and template each.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: each enemy's behaviours, one header and source per enemy.
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "game/enemies/Bor_AnglerFishAIComponent.h"
#include "game/enemies/Bor_BoulderAIComponent.h"
#include "game/enemies/Bor_HandsAIComponent.h"
#include "game/enemies/Bor_MurkelAIComponent.h"
#include "game/enemies/Bor_MurkelTrapAIComponent.h"
#include "game/enemies/Bor_OceanSpiderAIComponent.h"
#include "game/enemies/Bor_PlatformEnemyAIComponent.h"
#include "game/enemies/Bor_PokkaAIComponent.h"
#include "game/enemies/Bor_StoneManAIComponent.h"

namespace ZOK {} // namespace ZOK
