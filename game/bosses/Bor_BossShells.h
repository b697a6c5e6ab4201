#pragma once
// The bosses with their arenas, nodes and pawns, and the composite enemies
// of the shooter (the turret, the pirate ship, the guardian moray). No
// shell is left here: every kind is built in a file of its own beside this
// one, and this header gathers them for the registration tables.
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "game/bosses/Bor_ArmouredActorAIComponent.h"
#include "game/bosses/Bor_BigMamaAIComponent.h"
#include "game/bosses/Bor_BossBirdAIComponent.h"
#include "game/bosses/Bor_BossBirdPawnAIComponent.h"
#include "game/bosses/Bor_BossMorayNodeComponent.h"
#include "game/bosses/Bor_BossPlantAIComponent.h"
#include "game/bosses/Bor_BossPlantArenaAIComponent.h"
#include "game/bosses/Bor_BossPlantNodeComponent.h"
#include "game/bosses/Bor_CrystalKingAIComponent.h"
#include "game/bosses/Bor_GolemAIComponent.h"
#include "game/bosses/Bor_HunterBossAIComponent.h"
#include "game/bosses/Bor_HunterBossNodeComponent.h"
#include "game/bosses/Bor_HunterHoleAIComponent.h"
#include "game/bosses/Bor_JalapenoKingAiComponent.h"
#include "game/bosses/Bor_MamaEyesAIComponent.h"
#include "game/bosses/Bor_ShooterGardianMoray.h"
#include "game/bosses/Bor_ShooterGardianMorayBodyPart.h"
#include "game/bosses/Bor_ShooterPirateShipAIComponent.h"
#include "game/bosses/Bor_ShooterTurretAIComponent.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {} // namespace ZOK
