#pragma once
// Switches the actor's animation between two named animations on
// EventActivate: the active one at load and on activation, the inactive
// one on deactivation.
//
// Template record: inactive animation, active animation (StringID).
// Main thread only.
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;

class SynchronizedAnimComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SynchronizedAnimComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SynchronizedAnimComponent, MemoryId::mId_Factory)

public:
    SynchronizedAnimComponent() {}

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onEvent(Event* event) override;

private:
    AnimLightComponent* m_animLightComponent = nullptr;
};

class SynchronizedAnimComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SynchronizedAnimComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SynchronizedAnimComponent_Template, MemoryId::mId_Factory)

public:
    SynchronizedAnimComponent_Template() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return SynchronizedAnimComponent::GetClassCRCStatic(); }

    StringID m_inactiveAnim;
    StringID m_activeAnim;
};

} // namespace ZOK
