#pragma once
// Traps, force fields, bullet launchers, switches, string
// waves, spawners and
// dispensers.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: the hazards' and puzzles' fields and behaviour.
#include "engine/actors/ComponentShell.h"
#include "engine/display/GraphicComponent.h"
#include "game/hazards/Bor_BrizzleTargetComponent.h"
#include "game/hazards/Bor_ForceFieldComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_SpawnerComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_SpawnerComponent_Template, TemplateActorComponent, Bor_SpawnerComponent)
ZOK_COMPONENT_SHELL(Bor_MurkelTrapHoleComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_MurkelTrapHoleComponent_Template, TemplateActorComponent, Bor_MurkelTrapHoleComponent)
ZOK_COMPONENT_SHELL(Bor_BulletLauncherComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_BulletLauncherComponent_Template, TemplateActorComponent, Bor_BulletLauncherComponent)
ZOK_COMPONENT_SHELL(Bor_BrizzleSpawnerComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_BrizzleSpawnerComponent_Template, TemplateActorComponent, Bor_BrizzleSpawnerComponent)
ZOK_COMPONENT_SHELL(Bor_ConditionalTriggerComponent, TriggerComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ConditionalTriggerComponent_Template, TriggerComponent_Template,
                             Bor_ConditionalTriggerComponent)
ZOK_COMPONENT_SHELL(Bor_PushButtonComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_PushButtonComponent_Template, TemplateActorComponent, Bor_PushButtonComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ForceFieldComponent_Template, GraphicComponent_Template, Bor_ForceFieldComponent)
ZOK_COMPONENT_SHELL(Bor_SpikyShellTrapComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_SpikyShellTrapComponent_Template, TemplateActorComponent, Bor_SpikyShellTrapComponent)
ZOK_COMPONENT_SHELL(Bor_SequenceSwitchComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_SequenceSwitchComponent_Template, TemplateActorComponent, Bor_SequenceSwitchComponent)

} // namespace ZOK
