#pragma once
// The bosses with their arenas, nodes and pawns, and the composite enemies
// of the shooter (the turret, the pirate ship, the moray guardian).
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// The hunter boss, its nodes and holes, the bird boss and its pawns, the
// plant boss with its nodes and arena, the turret and the pirate ship are
// built beside this file.
// WAITS: «The morays» (the guardian moray).
// The guardian moray's body part stands the same way in the body-part
// factories: known by class, its template failing its read naming the
// class, its part a plain body part.
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponentShells.h"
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
#include "game/bosses/Bor_MultiPiecesActorAIComponent.h"
#include "game/bosses/Bor_ShooterPirateShipAIComponent.h"
#include "game/bosses/Bor_ShooterTurretAIComponent.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_ShooterGardianMoray, Bor_SnakeAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ShooterGardianMoray_Template, Bor_SnakeAIComponent_Template, Bor_ShooterGardianMoray)

// The guardian moray's body part (WAITS: «The morays»).
#define ZOK_BODY_PART_SHELL(Name)                                                                                      \
    class Name : public BodyPart {                                                                                     \
        ZOK_DECLARE_CLASS_CRC(Name, BodyPart)                                                                          \
        ZOK_DECLARE_CREATE_NEW(Name, ::ZOK::MemoryId::mId_System)                                                      \
    };                                                                                                                 \
    class Name##_Template : public ClassShell<BodyPart_Template> {                                                     \
        ZOK_DECLARE_CLASS_CRC(Name##_Template, BodyPart_Template)                                                      \
        ZOK_DECLARE_CREATE_NEW(Name##_Template, ::ZOK::MemoryId::mId_Factory)                                          \
                                                                                                                       \
    public:                                                                                                            \
        BodyPartBase* createBodyPart() const override { return new (::ZOK::MemoryId::mId_System) Name(); }             \
    };

ZOK_BODY_PART_SHELL(Bor_ShooterGardianMorayBodyPart)

#undef ZOK_BODY_PART_SHELL

} // namespace ZOK
