#pragma once
// The world map's new-content marker: a screen-corner graphic that fades in
// when another world than the current one holds new content (a spot with a
// warning), after a delay, and fades out when the leader leaves its level
// spot or the room change forbids it (Bor_EventWMShowNewNotification). It is
// drawn at the safe frame's bottom-left corner, scaled from a 1920 by 1080
// layout.
//
// States: 4 hidden (initial), 0 waiting, 1 fading in, 2 shown, 3 fading
// out; the show test runs only in 4 and the hide test only in 2, so a
// marker that has started waiting completes its fade-in first.
//
// Template record: scale, offset y, offset x, fade duration, show delay
// (f32 each). No instance field. Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;

class Bor_WM_NewComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_NewComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_NewComponent, MemoryId::mId_Factory)

public:
    enum State : i32 { State_Waiting = 0, State_FadingIn = 1, State_Shown = 2, State_FadingOut = 3, State_Hidden = 4 };
    // The 2D draw rank the marker's graphic takes.
    static constexpr i32 DrawRank2D = 15;
    // The marker's depth in the 2D pass.
    static constexpr f32 Depth = 5.f;
    static constexpr f32 ReferenceWidth = 1920.f;
    static constexpr f32 ReferenceHeight = 1080.f;

    ~Bor_WM_NewComponent() override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return true; }
    bool keepAlive() const override { return false; }
    void Update(f32 dt) override;
    void Draw2D() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;

    i32 getState() const { return m_state; }
    f32 getTimer() const { return m_timer; }
    i32 isEnabled() const { return m_enabled; }
    const Vec2d& getScreenScale() const { return m_screenScale; }
    const Vector<StringID>& getWorldsWithWarnings() const { return m_worldsWithWarnings; }

private:
    void unregister();
    void setAlpha(f32 alpha);
    // One fade step: true once the fade has ended (at once for a duration
    // of 0 or less, never dividing by it).
    bool fadeStep(f32 dt, bool in);

    i32 m_state = State_Hidden;
    f32 m_timer = 0.f;
    AnimLightComponent* m_animLight = nullptr;
    Vector<StringID> m_worldsWithWarnings;
    StringID m_lastWorldTag;
    Vec2d m_screenScale = Vec2d(0.f, 0.f);
    i32 m_enabled = 1;
    i32 m_registered = 0;
};

class Bor_WM_NewComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_WM_NewComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_WM_NewComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_WM_NewComponent::GetClassCRCStatic(); }

    f32 m_scale = 50.f;        // 1920 by 1080 units
    f32 m_offsetY = 0.f;       // above the safe frame's bottom, 1080-line units
    f32 m_offsetX = 0.f;       // from the safe frame's left, 1920-column units
    f32 m_fadeDuration = 0.2f; // seconds
    f32 m_showDelay = 2.f;     // seconds
};

} // namespace ZOK
