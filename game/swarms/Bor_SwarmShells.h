#pragma once
// Swarms, flocks and dark zones: jellyfish, rock fish, fog (the dark swarm,
// its spawners and repellers, the abyssal hand, the firefly krill with its
// spawner, the fish swarm and the chase swarm with its nodes have files of
// their own; the abyss light is in game/ai/).
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: «Chase swarm and fish swarm», «Rock fish, seeking jellyfish»
// (with the dynamic fog). The abyssal hand, the krill and the baby
// piranhas' brain have files of their own.
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/fx/SwarmComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_DynamicFogComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_DynamicFogComponent_Template, TemplateActorComponent, Bor_DynamicFogComponent)
ZOK_COMPONENT_SHELL(Bor_SeekingJellyfishAIComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_SeekingJellyfishAIComponent_Template, TemplateActorComponent,
                             Bor_SeekingJellyfishAIComponent)
ZOK_COMPONENT_SHELL(Bor_RockFishAIComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_RockFishAIComponent_Template, TemplateActorComponent, Bor_RockFishAIComponent)

} // namespace ZOK
