#pragma once
// Fades the actor in or out: an EventShow to the actor (target opacity 1
// or 0 over m_duration, white), its graphic components do the fading; the
// action finishes on the first update past the duration.
//
// AIFadeAction_Template's fields: the action base's, then fade in (int),
// duration (seconds).
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIFadeAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIFadeAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIFadeAction_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    i32 m_fadeIn = 0;
    f32 m_duration = 1.f;
};

class AIFadeAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIFadeAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override;
    void update(f32 dt) override;

    static u32 s_activations;

protected:
    f32 m_time = 0.f;
};

} // namespace ZOK
