#pragma once
// The flying shooter's guardian. Its whole-actor projectile, its enemies'
// mind, its bullet actors and its wave spawner with its modifier have files
// of their own here.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: «Multi-piece shooter enemies» (the guardian).
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponentShells.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_ShooterGardianAIComponent, Bor_SimpleAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ShooterGardianAIComponent_Template, Bor_SimpleAIComponent_Template,
                             Bor_ShooterGardianAIComponent)

} // namespace ZOK
