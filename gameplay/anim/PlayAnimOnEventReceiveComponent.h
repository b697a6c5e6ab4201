#pragma once
// Plays a trigger animation when the actor receives an event of one of the
// template's classes, then goes back to the idle animation, plays a
// follow-up, stays triggered, or disables the actor once its effects have
// died out. The triggered and finished states survive checkpoints.
//
// Template record: trigger events (count, then each as class CRC and
// record), idle, trigger and after-trigger animations (StringID), then
// restartAnim, stayTriggered, skipToEndOnCheckpoint, disableActorAtEnd,
// useAnimatedComponent (32-bit ints). Instance record (checkpoint passes
// only): finished, triggered.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class AnimLightComponent;
class AnimatedComponent;
class Event;
class FXControllerComponent;

class PlayAnimOnEventReceiveComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(PlayAnimOnEventReceiveComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(PlayAnimOnEventReceiveComponent, MemoryId::mId_Factory)

public:
    PlayAnimOnEventReceiveComponent() {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void Update(f32 dt) override;
    void onEvent(Event* event) override;

    int isPlaying() const { return m_playing; }
    int isTriggered() const { return m_triggered; }
    int isFinished() const { return m_finished; }
    int hasEventReceived() const { return m_eventReceived; }

private:
    // setAnim on the light when the name is valid; whether a request was made.
    bool play(const StringID& anim);
    bool currentAnimEnded() const;

    AnimLightComponent* m_animLightComponent = nullptr;
    AnimatedComponent* m_animatedComponent = nullptr;
    FXControllerComponent* m_fxControllerComponent = nullptr;
    int m_playing = 0;
    int m_triggered = 0;
    int m_eventReceived = 0;
    int m_finished = 0;
};

class PlayAnimOnEventReceiveComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(PlayAnimOnEventReceiveComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(PlayAnimOnEventReceiveComponent_Template, MemoryId::mId_Factory)

public:
    PlayAnimOnEventReceiveComponent_Template() {}
    ~PlayAnimOnEventReceiveComponent_Template() override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return PlayAnimOnEventReceiveComponent::GetClassCRCStatic(); }

    Vector<Event*> m_triggerEvents; // owned
    StringID m_idleAnim;
    StringID m_triggerAnim;
    StringID m_afterTriggerAnim;
    int m_restartAnim = 1;
    int m_stayTriggered = 0;
    int m_skipToEndOnCheckpoint = 0;
    int m_disableActorAtEnd = 0;
    int m_useAnimatedComponent = 0;
};

} // namespace ZOK
