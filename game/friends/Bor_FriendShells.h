#pragma once
// Friendly characters and companions: wizards, the robot, avoidance.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// The waypoints, the order zones and the friendly tree characters have
// files of their own in this folder.
// The dead guy, the baby piranhas and the water hands have files of their
// own.
// WAITS: «Combat nodes and the robot companion», «Friendly ground characters»
// (the friendly, the red wizard, the avoidance).
#include "engine/actors/ComponentShell.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "gameplay/ai/AIComponentKinds.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_AvoidanceComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_AvoidanceComponent_Template, TemplateActorComponent, Bor_AvoidanceComponent)
ZOK_COMPONENT_SHELL(Bor_RedWizardAIComponent, Bor_GroundAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_RedWizardAIComponent_Template, Bor_GroundAIComponent_Template,
                             Bor_RedWizardAIComponent)
ZOK_COMPONENT_SHELL(Bor_FriendlyAIComponent, Bor_GroundAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_FriendlyAIComponent_Template, Bor_GroundAIComponent_Template, Bor_FriendlyAIComponent)
ZOK_COMPONENT_SHELL(Bor_WizzetRobotAIComponent, BTAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_WizzetRobotAIComponent_Template, BTAIComponent_Template, Bor_WizzetRobotAIComponent)

} // namespace ZOK
