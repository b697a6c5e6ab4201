#pragma once
// Sends the actor's own speed, and its velocity's x, y and depth parts,
// under up to four float input names (EventSetFloatInput to the own actor
// and its link children) every frame.
//
// Template record: speed, speedX, speedY, speedZ input names (StringID).
// Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class LinkComponent;

class SpeedInputProviderComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SpeedInputProviderComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SpeedInputProviderComponent, MemoryId::mId_Factory)

public:
    SpeedInputProviderComponent() {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onBecomeActive() override;

    // Nothing for an invalid name.
    void sendInputEvent(const StringID& input, f32 value);

    f32 getSpeed() const { return m_speed; }
    const Vec3d& getPrevPos() const { return m_prevPos; }

private:
    LinkComponent* m_linkComponent = nullptr;
    Vec3d m_prevPos = Vec3d(0.f, 0.f, 0.f);
    f32 m_speed = 0.f;
};

class SpeedInputProviderComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SpeedInputProviderComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SpeedInputProviderComponent_Template, MemoryId::mId_Factory)

public:
    SpeedInputProviderComponent_Template() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return SpeedInputProviderComponent::GetClassCRCStatic(); }

    StringID m_speedInput;
    StringID m_speedXInput;
    StringID m_speedYInput;
    StringID m_speedZInput;
};

} // namespace ZOK
