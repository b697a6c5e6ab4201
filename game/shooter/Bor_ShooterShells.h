#pragma once
// The flying shooter's spawners and guardian. Its whole-actor projectile,
// its enemies' mind and its bullet actors have files of their own here.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: «Shooter damage and the bubble» (the spawner), «Multi-piece
// shooter enemies» (the guardian).
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "gameplay/spawn/TimedSpawnerComponent.h"
#include "gameplay/spawn/TimedSpawnerModifierComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_ShooterSpawnerComponent, TimedSpawnerComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ShooterSpawnerComponent_Template, TimedSpawnerComponent_Template,
                             Bor_ShooterSpawnerComponent)
ZOK_COMPONENT_SHELL(Bor_ShooterSpawnerModifierComponent, TimedSpawnerModifierComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ShooterSpawnerModifierComponent_Template, TimedSpawnerModifierComponent_Template,
                             Bor_ShooterSpawnerModifierComponent)
ZOK_COMPONENT_SHELL(Bor_ShooterGardianAIComponent, Bor_SimpleAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ShooterGardianAIComponent_Template, Bor_SimpleAIComponent_Template,
                             Bor_ShooterGardianAIComponent)

} // namespace ZOK
