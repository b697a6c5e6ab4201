#pragma once
// Plays one animation while the actor's detector holds at least one actor
// and another one otherwise; only changes (seen at this component's
// update) play an animation.
//
// Template record: triggered and idle animations (StringID).
// Main thread only.
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimatedComponent;
class DetectorComponent;

class AnimTriggeredComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(AnimTriggeredComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(AnimTriggeredComponent, MemoryId::mId_Factory)

public:
    AnimTriggeredComponent() {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;

    int isTriggered() const { return m_isTriggered; }

private:
    AnimatedComponent* m_animatedComponent = nullptr;
    DetectorComponent* m_detectorComponent = nullptr;
    int m_isTriggered = 0;
};

class AnimTriggeredComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(AnimTriggeredComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(AnimTriggeredComponent_Template, MemoryId::mId_Factory)

public:
    AnimTriggeredComponent_Template() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return AnimTriggeredComponent::GetClassCRCStatic(); }

    StringID m_triggeredAnim;
    StringID m_idleAnim;
};

} // namespace ZOK
