#pragma once
// Shows or hides its actor's graphic at once on the game manager's
// world-map show event (Bor_EventWMShow, broadcast while the room change
// has the screen faded to black). Without an AnimLightComponent nothing
// changes. No template or instance field. Main thread only.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;

class Bor_WM_ShowComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_ShowComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_ShowComponent, MemoryId::mId_Factory)

public:
    ~Bor_WM_ShowComponent() override;
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    bool keepAlive() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;

    // Show events received (the program's report reads it).
    u32 m_eventCount = 0;

private:
    void unregister();

    AnimLightComponent* m_animLight = nullptr;
    i32 m_registered = 0;
};

class Bor_WM_ShowComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_ShowComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_ShowComponent_Template, MemoryId::mId_Factory)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_WM_ShowComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
