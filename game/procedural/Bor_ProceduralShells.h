#pragma once
// Breakable stacks and their elements, the end credits.
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: the procedural elements' fields and drawing.
#include "engine/actors/ComponentShell.h"
#include "engine/display/GraphicComponent.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "gameplay/ai/AIComponentKinds.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_BreakableStackManagerAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_BreakableStackManagerAIComponent_Template, Bor_AIComponent_Template,
                             Bor_BreakableStackManagerAIComponent)
ZOK_COMPONENT_SHELL(Bor_BreakableStackElementAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_BreakableStackElementAIComponent_Template, Bor_AIComponent_Template,
                             Bor_BreakableStackElementAIComponent)
ZOK_COMPONENT_SHELL(Bor_CreditsManagerAIComponent, Bor_AIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_CreditsManagerAIComponent_Template, Bor_AIComponent_Template,
                             Bor_CreditsManagerAIComponent)

} // namespace ZOK
