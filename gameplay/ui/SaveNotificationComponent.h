#pragma once
// The on-screen save notification. The game manager keeps its actor and
// shows and hides it (displaySaveNotification). Once shown it stays at
// least the template's minimum time and hides itself when that time has
// passed and no save is in progress; over the loading screen it is shown
// again while a save runs. Showing it opens the notification's menu page at
// priority 6 when no page holds that priority.
//
// Template field order: minimum display time, relative screen position.
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class SaveNotificationComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SaveNotificationComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SaveNotificationComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 MenuPriority = 6;
    static constexpr u32 PageId = 0x3F936298u;

    SaveNotificationComponent() {}
    // Hidden, and the game manager forgets the actor when it was this one.
    ~SaveNotificationComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return true; }
    void Draw2D() override {}
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;

    void show();
    void hide();

    // Seconds of the system clock of the last show; 0.0 while hidden.
    f64 getDisplayStartTime() const { return m_displayStartTime; }
    u32 isRegistered() const { return m_registered; }

private:
    static f64 now();

    f64 m_displayStartTime = 0.0;
    u32 m_registered = 0;
};

class SaveNotificationComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SaveNotificationComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SaveNotificationComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return SaveNotificationComponent::GetClassCRCStatic(); }

    f32 m_minDisplayTime = 1.5f;             // seconds
    Vec2d m_relativePos = Vec2d(0.5f, 0.5f); // of the screen, given to the actor's UI component
};

} // namespace ZOK
