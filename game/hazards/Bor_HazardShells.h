#pragma once
// Traps, force fields, bullet launchers, switches, string
// waves, activation sequences, dance doors and stones, spawners and
// dispensers.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: the hazards' and puzzles' fields and behaviour.
#include "engine/actors/ComponentShell.h"
#include "engine/display/GraphicComponent.h"
#include "game/hazards/Bor_BrizzleSpawnerComponent.h"
#include "game/hazards/Bor_BrizzleTargetComponent.h"
#include "game/hazards/Bor_BulletLauncherComponent.h"
#include "game/hazards/Bor_ConditionalTriggerComponent.h"
#include "game/hazards/Bor_ForceFieldComponent.h"
#include "game/hazards/Bor_PushButtonComponent.h"
#include "game/hazards/Bor_SequenceSwitchComponent.h"
#include "game/hazards/Bor_SpawnerComponent.h"
#include "game/hazards/Bor_SpikyShellTrapComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_DanceDoorComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_DanceDoorComponent_Template, TemplateActorComponent, Bor_DanceDoorComponent)
ZOK_COMPONENT_SHELL(Bor_DanceStoneComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_DanceStoneComponent_Template, TemplateActorComponent, Bor_DanceStoneComponent)
ZOK_COMPONENT_SHELL(Bor_DanceEyeComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_DanceEyeComponent_Template, TemplateActorComponent, Bor_DanceEyeComponent)
ZOK_COMPONENT_SHELL(Bor_ActivationSequenceStoneComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ActivationSequenceStoneComponent_Template, TemplateActorComponent,
                             Bor_ActivationSequenceStoneComponent)
ZOK_COMPONENT_SHELL(Bor_ActivationSequenceVisualComponent, GraphicComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ActivationSequenceVisualComponent_Template, GraphicComponent_Template,
                             Bor_ActivationSequenceVisualComponent)
ZOK_COMPONENT_SHELL(Bor_ActivationSequenceTriggerComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ActivationSequenceTriggerComponent_Template, TemplateActorComponent,
                             Bor_ActivationSequenceTriggerComponent)

} // namespace ZOK
