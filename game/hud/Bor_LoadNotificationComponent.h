#pragma once
// The load-notification actor (an animated icon the game manager shows
// while it loads or saves): on load it gives its actor to the game manager
// and takes it back when cleared, if it is still the registered one; each
// update keeps it at its place on screen and at its size.
//
// Instance data (persistent and edit passes only): the place as fractions
// of the screen width and height. Template: the size in units of a
// 1280 x 720 screen. Neither is in checkpoints. Main thread only.
#include "core/math/Vec2d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;

class Bor_LoadNotificationComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_LoadNotificationComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_LoadNotificationComponent, MemoryId::mId_Factory)

public:
    // The size's reference screen.
    static constexpr f32 ReferenceWidth = 1280.f;
    static constexpr f32 ReferenceHeight = 720.f;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActorClearComponents() override;
    void onBecomeActive() override;
    void Update(f32 dt) override;

    // The place in pixels and the scale on a screen of that size.
    static Vec2d computePlace(const Vec2d& fraction, const Vec2d& screen);
    static Vec2d computeScale(const Vec2d& size, const Vec2d& screen);

    Vec2d m_screenPos = Vec2d(0.8f, 0.8f); // fractions of the screen width and height

private:
    AnimLightComponent* m_animLight = nullptr;
};

class Bor_LoadNotificationComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_LoadNotificationComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_LoadNotificationComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_LoadNotificationComponent::GetClassCRCStatic(); }

    Vec2d m_size = Vec2d(16.f, 16.f); // in pixels of a 1280 x 720 screen
};

} // namespace ZOK
