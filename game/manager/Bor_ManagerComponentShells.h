#pragma once
// The pause actor the game manager drives. It is known by class, with its
// ancestry, and default-constructible; a read of its data fails the load
// naming the class (engine/actors/ComponentShell.h) until the kind is built
// in a file of its own.
// WAITS: the pause actor's behaviour.
#include "engine/actors/ComponentShell.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_PauseActorComponent, TriggerComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_PauseActorComponent_Template, TriggerComponent_Template, Bor_PauseActorComponent)

} // namespace ZOK
