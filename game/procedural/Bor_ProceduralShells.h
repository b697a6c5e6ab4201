#pragma once
// Self-drawn level elements (trees, geysers, falls, fire, lightning, music
// staffs).
// Each is known by class, with its ancestry, and default-constructible;
// a read of its data fails the load naming the class (engine/actors/
// ComponentShell.h) until the kind is built in a file of its own.
// WAITS: the procedural elements' fields and drawing.
#include "engine/actors/ComponentShell.h"
#include "engine/display/GraphicComponent.h"
#include "game/ai/Bor_AIComponentShells.h"
#include "gameplay/ai/AIComponentKinds.h"

namespace ZOK {

ZOK_COMPONENT_SHELL(Bor_BezierTreeAIComponent, GraphicComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_BezierTreeAIComponent_Template, GraphicComponent_Template, Bor_BezierTreeAIComponent)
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
ZOK_COMPONENT_SHELL(Bor_MusicScoreAIComponent, GraphicComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_MusicScoreAIComponent_Template, GraphicComponent_Template, Bor_MusicScoreAIComponent)
ZOK_COMPONENT_SHELL(Bor_FluidFallAIComponent, GraphicComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_FluidFallAIComponent_Template, GraphicComponent_Template, Bor_FluidFallAIComponent)
ZOK_COMPONENT_SHELL(Bor_FirePatchAIComponent, GraphicComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_FirePatchAIComponent_Template, GraphicComponent_Template, Bor_FirePatchAIComponent)
ZOK_COMPONENT_SHELL(Bor_MusicScoreSnapComponent, ActorComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_MusicScoreSnapComponent_Template, TemplateActorComponent, Bor_MusicScoreSnapComponent)
ZOK_COMPONENT_SHELL(Bor_LightningGeneratorAIComponent, TimedSpawnerAIComponent)
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_LightningGeneratorAIComponent_Template, TimedSpawnerAIComponent_Template,
                             Bor_LightningGeneratorAIComponent)
// The lightning patch's phases, as the actions that drive it ask them;
// recorded until the patch is built.
class Bor_LightningPatchAIComponent : public ::ZOK::ClassShell<ActorComponent> {
    ZOK_DECLARE_CLASS_CRC(Bor_LightningPatchAIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_LightningPatchAIComponent, ::ZOK::MemoryId::mId_Factory)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // WAITS: «Fire that spreads along a curve and burns, lightning bolts»
    void open() { ++m_opens; }
    void charge() { ++m_charges; }
    // At once (1) or through the closing phase (0).
    void close(int atOnce) {
        ++m_closes;
        m_lastCloseAtOnce = atOnce;
    }
    u32 m_opens = 0;
    u32 m_charges = 0;
    u32 m_closes = 0;
    int m_lastCloseAtOnce = -1;
};
ZOK_COMPONENT_TEMPLATE_SHELL(Bor_LightningPatchAIComponent_Template, TemplateActorComponent,
                             Bor_LightningPatchAIComponent)

} // namespace ZOK
