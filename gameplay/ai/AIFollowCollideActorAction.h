#pragma once
// Follows an actor and bumps off the ground it touches: the actor moves by
// its animation's root motion while the follow is on, and each time its
// mover stands on an edge it gets a push away from the edge and along it,
// fading to nothing over m_pushDuration; each push goes the other way
// along the edge than the one before. The spring of the plain follow is not
// applied. It never finishes by itself.
//
// AIFollowCollideActorAction_Template's fields: those of
// AIFollowActorAction_Template, in the same order.
//
// Main thread only; nothing is allocated per frame.
#include "gameplay/ai/AIFollowActorAction.h"

namespace ZOK {

class AIFollowCollideActorAction_Template : public AIFollowActorAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIFollowCollideActorAction_Template, AIFollowActorAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIFollowCollideActorAction_Template, MemoryId::mId_Factory)

public:
    AIAction* createAIAction() const override;
};

class AIFollowCollideActorAction : public AIFollowActorAction {
    ZOK_DECLARE_CLASS_CRC(AIFollowCollideActorAction, AIFollowActorAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override;
    void update(f32 dt) override;

    const Vec2d& getPush() const { return m_push; }
    f32 getPushTimer() const { return m_pushTimer; }
    f32 getPushSide() const { return m_pushSide; }

protected:
    f32 m_pushForce = 300.f;
    Vec2d m_push;
    f32 m_pushTimer = 0.f;
    f32 m_pushDuration = 0.5f;
    f32 m_pushSide = 1.f;
};

} // namespace ZOK
