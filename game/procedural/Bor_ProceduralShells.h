#pragma once
// Self-drawn level elements not built yet (geysers, falls), breakable
// stacks and their elements, the end credits.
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
// The geyser's opening and closing, as the actions, the suction pipe and
// the Drowzo ask them, and its state (1 while open; open at load); recorded
// until the geyser is built.
class Bor_GeyserPlatformAIComponent : public ::ZOK::ClassShell<GraphicComponent> {
    ZOK_DECLARE_CLASS_CRC(Bor_GeyserPlatformAIComponent, GraphicComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_GeyserPlatformAIComponent, ::ZOK::MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // WAITS: «Geyser columns that push, carry and launch the players»
    void open() {
        ++m_opens;
        m_isOpen = 1;
    }
    void close() {
        ++m_closes;
        m_isOpen = 0;
    }
    int getState() const { return m_isOpen; }
    u32 m_opens = 0;
    u32 m_closes = 0;
    int m_isOpen = 1;
};
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_GeyserPlatformAIComponent_Template, GraphicComponent_Template,
                             Bor_GeyserPlatformAIComponent)
ZOK_COMPONENT_SHELL(Bor_FluidFallAIComponent, GraphicComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_FluidFallAIComponent_Template, GraphicComponent_Template, Bor_FluidFallAIComponent)

} // namespace ZOK
