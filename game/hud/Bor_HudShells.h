#pragma once
// The HUD: the end-of-level score gauge and the score counts.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: «The end-of-level results stage» (the score gauge and
// the player scores).
#include "engine/actors/ComponentShell.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_ScoreGuageComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_ScoreGuageComponent_Template, TemplateActorComponent, Bor_ScoreGuageComponent)
ZOK_COMPONENT_SHELL(Bor_PlayerScoreComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_PlayerScoreComponent_Template, TemplateActorComponent, Bor_PlayerScoreComponent)

} // namespace ZOK
