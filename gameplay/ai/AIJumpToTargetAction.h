#pragma once
// Jumps the actor onto a target along a cubic Bezier arc, physics held off:
// from where it was at activation, over a point m_midHeight above the
// middle, down onto the target from a point m_targetHeight above it. The
// target is an actor (followed while it moves) or, when there is none or
// it is gone, a position; the owning behaviour sets them before the
// activation. The mover's speed follows the actor's move, and the action
// finishes when its time reaches m_duration. A duration of 0 or less is a
// jump that is over at its first update (the actor on the target); a frame
// of no time (a paused game) leaves the speed as it was.
//
// AIJumpToTargetAction_Template's fields: the action base's, then duration,
// mid height, target height (animation "Jump").
//
// Main thread only.
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIJumpToTargetAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIJumpToTargetAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIJumpToTargetAction_Template, MemoryId::mId_Factory)

public:
    AIJumpToTargetAction_Template() { m_animName = StringID("Jump"); }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_duration = 1.f;
    f32 m_midHeight = 2.f;
    f32 m_targetHeight = 1.f;
};

class AIJumpToTargetAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIJumpToTargetAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override;
    void onDeactivate() override;
    void update(f32 dt) override;

    // The point of the arc at the jump's time: its fraction of the duration,
    // 1 for a duration of 0 or less.
    Vec3d getTargetPosition() const;
    f32 getTime() const { return m_time; }

    Vec3d m_targetPos;      // written by the owning behaviour
    ActorRef m_targetActor; // written by the owning behaviour; none: the position

protected:
    const AIJumpToTargetAction_Template& jumpTemplate() const;

    f32 m_time = 0.f;
    Vec3d m_startPos;
    Vec2d m_prevPos;
};

} // namespace ZOK
