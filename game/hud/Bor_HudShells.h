#pragma once
// The HUD: the time attack's chrono, flag, timer and results.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: «The time attack» (the chrono, its HUD and the flag).
#include "engine/actors/ComponentShell.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_ChronoAIComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ChronoAIComponent_Template, TemplateActorComponent, Bor_ChronoAIComponent)
ZOK_COMPONENT_SHELL(Bor_TimeAttackHUDTimerComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_TimeAttackHUDTimerComponent_Template, TemplateActorComponent,
                             Bor_TimeAttackHUDTimerComponent)
ZOK_COMPONENT_SHELL(Bor_TimeAttackHUDResultsComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_TimeAttackHUDResultsComponent_Template, TemplateActorComponent,
                             Bor_TimeAttackHUDResultsComponent)
ZOK_COMPONENT_SHELL(Bor_TimeAttackFlagComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_TimeAttackFlagComponent_Template, TemplateActorComponent, Bor_TimeAttackFlagComponent)

} // namespace ZOK
