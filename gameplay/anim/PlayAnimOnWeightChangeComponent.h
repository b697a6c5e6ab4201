#pragma once
// Plays an on or an off animation (each followed by its idle animation
// once it ends) when the weight standing on or hanging from the actor
// changes, on EventTrigger, or on a designer-chosen event; may send an
// event to the linked children at each switch, and feeds the total weight
// to the animation and sound inputs of id 0x18FB2405.
//
// Template record: on, on-idle, off, off-idle animations (StringID);
// useTriggerEvent, useWeight (32-bit ints); the trigger event (class CRC
// and record); holdOnAnim (int); weight threshold (float); the on and off
// child events (class CRC and record each). Main thread only.
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class AnimatedComponent;
class Event;
class LinkComponent;
class SoundComponent;

class PlayAnimOnWeightChangeComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(PlayAnimOnWeightChangeComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(PlayAnimOnWeightChangeComponent, MemoryId::mId_Factory)

public:
    // The animation and sound input the weight is written into.
    static constexpr u32 WeightInputId = 0x18FB2405u;

    PlayAnimOnWeightChangeComponent() {}
    ~PlayAnimOnWeightChangeComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;
    void onEvent(Event* event) override;
    void onBecomeInactive() override;

    void onTrigger(int on);
    void sendEventToChilds(int on);
    bool isAnimFinished() const;

    f32 getWeight() const { return m_weight; }
    f32 getPendingWeightDelta() const { return m_pendingWeightDelta; }
    int isDead() const { return m_isDead; }
    int isWaitingOnAnimEnd() const { return m_waitOnAnimEnd; }
    int isWaitingOffAnimEnd() const { return m_waitOffAnimEnd; }

private:
    bool play(const StringID& anim);

    AnimLightComponent* m_animLightComponent = nullptr;
    AnimatedComponent* m_animatedComponent = nullptr;
    SoundComponent* m_soundComponent = nullptr;
    LinkComponent* m_linkComponent = nullptr;
    int m_isDead = 0;
    f32 m_weight = 0.f;
    f32 m_pendingWeightDelta = 0.f;
    int m_waitOnAnimEnd = 0;
    int m_waitOffAnimEnd = 0;
    Event* m_onEvent = nullptr;  // owned clone
    Event* m_offEvent = nullptr; // owned clone
};

class PlayAnimOnWeightChangeComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(PlayAnimOnWeightChangeComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(PlayAnimOnWeightChangeComponent_Template, MemoryId::mId_Factory)

public:
    PlayAnimOnWeightChangeComponent_Template() {}
    ~PlayAnimOnWeightChangeComponent_Template() override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return PlayAnimOnWeightChangeComponent::GetClassCRCStatic(); }

    StringID m_onAnim;
    StringID m_onIdleAnim;
    StringID m_offAnim;
    StringID m_offIdleAnim;
    int m_useTriggerEvent = 1;
    int m_useWeight = 1;
    Event* m_triggerOnEvent = nullptr; // owned
    int m_holdOnAnim = 0;
    f32 m_weightThreshold = 0.f;
    Event* m_onChildEvent = nullptr;  // owned
    Event* m_offChildEvent = nullptr; // owned
};

} // namespace ZOK
