#pragma once
// The bosses with their arenas, nodes and pawns, and the composite enemies
// of the shooter (the turret, the pirate ship, the moray guardian).
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: «The morays», «The hunter», «Phase-paced level bosses», «The
// golem's stone face» (with the crystal and jalapeno kings), «Multi-piece
// shooter enemies» (the guardian moray; the turret and the pirate ship
// are built).
// The two morays' body parts stand the same way in the body-part
// factories: known by class, their templates failing their read naming
// the class, their parts plain body parts.
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "game/bosses/Bor_BigMamaAIComponent.h"
#include "game/bosses/Bor_BossMorayNodeComponent.h"
#include "game/bosses/Bor_MamaEyesAIComponent.h"
#include "game/bosses/Bor_MultiPiecesActorAIComponent.h"
#include "game/bosses/Bor_ShooterPirateShipAIComponent.h"
#include "game/bosses/Bor_ShooterTurretAIComponent.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_HunterHoleAIComponent, AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_HunterHoleAIComponent_Template, AIComponent_Template, Bor_HunterHoleAIComponent)
ZOK_COMPONENT_SHELL(Bor_HunterBossAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_HunterBossAIComponent_Template, Bor_AIComponent_Template, Bor_HunterBossAIComponent)
ZOK_COMPONENT_SHELL(Bor_HunterBossNodeComponent, LinkComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_HunterBossNodeComponent_Template, LinkComponent_Template, Bor_HunterBossNodeComponent)
ZOK_COMPONENT_SHELL(Bor_BossMapEndAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_BossMapEndAIComponent_Template, Bor_AIComponent_Template, Bor_BossMapEndAIComponent)
ZOK_COMPONENT_SHELL(Bor_BossPlantAIComponent, AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_BossPlantAIComponent_Template, AIComponent_Template, Bor_BossPlantAIComponent)
ZOK_COMPONENT_SHELL(Bor_BossPlantNodeComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_BossPlantNodeComponent_Template, TemplateActorComponent, Bor_BossPlantNodeComponent)
ZOK_COMPONENT_SHELL(Bor_BossPlantArenaAIComponent, AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_BossPlantArenaAIComponent_Template, AIComponent_Template,
                             Bor_BossPlantArenaAIComponent)
ZOK_COMPONENT_SHELL(Bor_BossBirdAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_BossBirdAIComponent_Template, Bor_AIComponent_Template, Bor_BossBirdAIComponent)
ZOK_COMPONENT_SHELL(Bor_BossBirdPawnAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_BossBirdPawnAIComponent_Template, Bor_AIComponent_Template,
                             Bor_BossBirdPawnAIComponent)
ZOK_COMPONENT_SHELL(Bor_BossMorayAIComponent, Bor_SnakeAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_BossMorayAIComponent_Template, Bor_SnakeAIComponent_Template, Bor_BossMorayAIComponent)
ZOK_COMPONENT_SHELL(Bor_GolemAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_GolemAIComponent_Template, Bor_AIComponent_Template, Bor_GolemAIComponent)
ZOK_COMPONENT_SHELL(Bor_CrystalKingAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_CrystalKingAIComponent_Template, Bor_AIComponent_Template, Bor_CrystalKingAIComponent)
ZOK_COMPONENT_SHELL(Bor_JalapenoKingAiComponent, AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_JalapenoKingAiComponent_Template, AIComponent_Template, Bor_JalapenoKingAiComponent)
ZOK_COMPONENT_SHELL(Bor_ShooterGardianMoray, Bor_SnakeAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ShooterGardianMoray_Template, Bor_SnakeAIComponent_Template, Bor_ShooterGardianMoray)

// The morays' body parts (WAITS: «The morays»).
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
ZOK_BODY_PART_SHELL(Bor_BossMorayBodyPart)

#undef ZOK_BODY_PART_SHELL

} // namespace ZOK
