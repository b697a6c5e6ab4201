#pragma once
// The flying shooter: its stims and its enemies (the
// bullet minds are game/ai's).
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// The wave spawner and its modifier are built in files of their own, and
// so is the guardian (Bor_ShooterGardianAIComponent.h).
// WAITS: «The boss weak point and the shooter enemies» (the stim, the
// shooter AI and the bullet minds).
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponentShells.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_ShooterStimComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ShooterStimComponent_Template, TemplateActorComponent, Bor_ShooterStimComponent)
ZOK_COMPONENT_SHELL(Bor_WalkingBulletAIComponent, Bor_BulletAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WalkingBulletAIComponent_Template, Bor_BulletAIComponent_Template,
                             Bor_WalkingBulletAIComponent)
ZOK_COMPONENT_SHELL(Bor_SeekingBulletAIComponent, Bor_BulletAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_SeekingBulletAIComponent_Template, Bor_BulletAIComponent_Template,
                             Bor_SeekingBulletAIComponent)
ZOK_COMPONENT_SHELL(Bor_ShooterAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ShooterAIComponent_Template, Bor_AIComponent_Template, Bor_ShooterAIComponent)

} // namespace ZOK
