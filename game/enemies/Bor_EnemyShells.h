#pragma once
// The enemies and creatures, one AI component and template each.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: each enemy's behaviours, one header and source per enemy.
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "game/enemies/Bor_MurkelTrapAIComponent.h"
#include "game/enemies/Bor_OceanSpiderAIComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_VorrixAIComponent, Bor_SimpleAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_VorrixAIComponent_Template, Bor_SimpleAIComponent_Template, Bor_VorrixAIComponent)
ZOK_COMPONENT_SHELL(Bor_DarkBirdAIComponent, Bor_GroundEnemyAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_DarkBirdAIComponent_Template, Bor_GroundEnemyAIComponent_Template,
                             Bor_DarkBirdAIComponent)
ZOK_COMPONENT_SHELL(Bor_MurkelAIComponent, Bor_GroundAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_MurkelAIComponent_Template, Bor_GroundAIComponent_Template, Bor_MurkelAIComponent)
ZOK_COMPONENT_SHELL(Bor_PokkaAIComponent, Bor_FixedAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_PokkaAIComponent_Template, Bor_FixedAIComponent_Template, Bor_PokkaAIComponent)
ZOK_COMPONENT_SHELL(Bor_HandsAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_HandsAIComponent_Template, Bor_AIComponent_Template, Bor_HandsAIComponent)
ZOK_COMPONENT_SHELL(Bor_PlatformEnemyAIComponent, Bor_GroundEnemyAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_PlatformEnemyAIComponent_Template, Bor_GroundEnemyAIComponent_Template,
                             Bor_PlatformEnemyAIComponent)
ZOK_COMPONENT_SHELL(Bor_AnglerFishAIComponent, Bor_SimpleAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_AnglerFishAIComponent_Template, Bor_SimpleAIComponent_Template,
                             Bor_AnglerFishAIComponent)
ZOK_COMPONENT_SHELL(Bor_BoulderAIComponent, Bor_FruitAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_BoulderAIComponent_Template, Bor_FruitAIComponent_Template, Bor_BoulderAIComponent)
ZOK_COMPONENT_SHELL(Bor_StoneManAIComponent, Bor_GroundEnemyAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_StoneManAIComponent_Template, Bor_GroundEnemyAIComponent_Template,
                             Bor_StoneManAIComponent)

} // namespace ZOK
