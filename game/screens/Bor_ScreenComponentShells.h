#pragma once
// The demo menu's components.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: «Attract movies and the demo menu».
#include "engine/actors/ComponentShell.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_MenuE3Component, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_MenuE3Component_Template, TemplateActorComponent, Bor_MenuE3Component)

} // namespace ZOK
