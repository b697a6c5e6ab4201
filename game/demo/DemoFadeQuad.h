#pragma once
// The demo's fade screen is drawn by this component, beside the game's
// fade-screen component on the same actor: in the demo it stands for the
// fade's animation. It queues a quad of the fade's colour over the whole
// 2D pass (layer 0, the top), as large as the fade component scales the
// actor (the display plus 10 %) and centred on the actor's 2D position,
// whose opacity follows the fade: its position while covering, one less
// its position while uncovering. Nothing is drawn while no fade is
// current.
#include "core/string/String8.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class Actor;

class DemoFadeQuadComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoFadeQuadComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoFadeQuadComponent, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return true; }
    void Draw2D() override;

    // The opacity of the last quad queued (0 when none was).
    f32 getLastOpacity() const { return m_lastOpacity; }
    u32 getQuadsDrawn() const { return m_quadsDrawn; }

private:
    f32 m_lastOpacity = 0.f;
    u32 m_quadsDrawn = 0;
};

class DemoFadeQuadComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(DemoFadeQuadComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(DemoFadeQuadComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return DemoFadeQuadComponent::GetClassCRCStatic(); }
};

// "fade <name> covering|covered|uncovering <position>" for the game
// manager's fade screen, or "fade none"; the demo's fade names by their
// text, others by their id.
String8 demoFadeFrameText();
// "powerups heart p0, glide", or "powerups none": the global power-ups on,
// then each player's by player.
String8 demoPowerUpsFrameText();

} // namespace ZOK
