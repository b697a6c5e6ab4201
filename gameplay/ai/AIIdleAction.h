#pragma once
// Stands still for a random time in [min, max) seconds, or until the end
// marker or the behaviour changes action when no time is set. Synchronised
// to the metronome, it starts counting only once the bar position comes
// within two frames of the bar's start.
//
// AIIdleAction_Template's fields: the action base's, then min duration, max
// duration, sync to metronome, bar length, bar offset (animation "Idle").
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIIdleAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIIdleAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIIdleAction_Template, MemoryId::mId_Factory)

public:
    AIIdleAction_Template() { m_animName = StringID("Idle"); }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_minDuration = 0.f;
    f32 m_maxDuration = 0.f;
    i32 m_syncToMetronome = 0;
    f32 m_barLength = 1.f;
    f32 m_barOffset = 0.f;
};

class AIIdleAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIIdleAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override;
    void update(f32 dt) override;

    f32 getDuration() const { return m_duration; }
    f32 getTime() const { return m_time; }
    i32 isWaitingForBar() const { return m_waitForBar; }

protected:
    f32 m_duration = 0.f;
    f32 m_time = 0.f;
    i32 m_waitForBar = 1;
};

} // namespace ZOK
