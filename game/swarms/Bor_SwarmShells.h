#pragma once
// Swarms, flocks and dark zones: fish and chase swarms, jellyfish, abyss
// hands, krill, rock fish, fog (the dark swarm, its spawners and repellers
// and the abyssal hand have files of their own; the abyss light is in
// game/ai/).
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: «Abyss light and the creatures of darkness» (the firefly krill
// and its spawner), «Chase swarm and fish swarm», «Rock fish, seeking
// jellyfish» (with the dynamic fog). The abyssal hand and the baby
// piranhas' brain have files of their own.
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/fx/SwarmComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_DynamicFogComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_DynamicFogComponent_Template, TemplateActorComponent, Bor_DynamicFogComponent)
ZOK_COMPONENT_SHELL(Bor_FishSwarmAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_FishSwarmAIComponent_Template, Bor_AIComponent_Template, Bor_FishSwarmAIComponent)
ZOK_COMPONENT_SHELL(Bor_SwarmChaseAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_SwarmChaseAIComponent_Template, Bor_AIComponent_Template, Bor_SwarmChaseAIComponent)
ZOK_COMPONENT_SHELL(Bor_SwarmChaseNodeComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_SwarmChaseNodeComponent_Template, TemplateActorComponent, Bor_SwarmChaseNodeComponent)
ZOK_COMPONENT_SHELL(Bor_SeekingJellyfishAIComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_SeekingJellyfishAIComponent_Template, TemplateActorComponent,
                             Bor_SeekingJellyfishAIComponent)
ZOK_COMPONENT_SHELL(Bor_FireFlyKrillAIComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_FireFlyKrillAIComponent_Template, TemplateActorComponent, Bor_FireFlyKrillAIComponent)
ZOK_COMPONENT_SHELL(Bor_RockFishAIComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_RockFishAIComponent_Template, TemplateActorComponent, Bor_RockFishAIComponent)
ZOK_COMPONENT_SHELL(Bor_FireFlyKrillSpawnerComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_FireFlyKrillSpawnerComponent_Template, TemplateActorComponent,
                             Bor_FireFlyKrillSpawnerComponent)

} // namespace ZOK
