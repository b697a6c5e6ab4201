#pragma once
// Ends the actor: at once, or, with m_waitForFx, once its effects have
// stopped (at most 5 seconds; meanwhile every component but the effects,
// sounds and AI is paused and its bound children are released). A placed
// actor is disabled, a spawned one destroyed.
//
// AIDestroyAction_Template's fields: wait for effects (int) alone: the
// action base's fields are not written (no animation).
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIDestroyAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIDestroyAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIDestroyAction_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    i32 m_waitForFx = 0;
};

class AIDestroyAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIDestroyAction, AIAction)

public:
    static constexpr f32 MaxFxWait = 5.f; // seconds

    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override;
    void update(f32 dt) override;

    f32 getFxTimer() const { return m_fxTimer; }

protected:
    i32 m_done = 0;
    f32 m_fxTimer = 0.f;
};

} // namespace ZOK
