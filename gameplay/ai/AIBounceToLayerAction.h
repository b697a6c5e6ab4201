#pragma once
// Bounces the actor onto another depth layer along a cubic Bezier arc, its
// polyline mover disabled meanwhile: from where it was at activation, over
// a point m_midHeight above the middle, down onto the target from a point
// m_targetHeight above it. The target is an actor (followed while it moves,
// at an offset, at this actor's own template depth plus the depth of the
// sub-scene that holds the target) or, without one, a position. The time
// of the flight is its length over m_speed; it finishes when that time is
// reached. A target actor that is gone ends the AI component's behaviour.
// A flight of no length or no speed is over at its first update (the actor
// on the target); a frame of no time leaves the mover's speed as it was.
//
// AIBounceToLayerAction_Template's fields: the action base's only
// (animation "bounce").
//
// Main thread only.
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIBounceToLayerAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIBounceToLayerAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIBounceToLayerAction_Template, MemoryId::mId_Factory)

public:
    AIBounceToLayerAction_Template() { m_animName = StringID("bounce"); }
    AIAction* createAIAction() const override;
};

class AIBounceToLayerAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIBounceToLayerAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override;
    void onDeactivate() override;
    void update(f32 dt) override;

    // --- added here, in slot order ---
    // The flight's speed and heights, its target actor and the offset from
    // it; the time back to 0.
    virtual void setData(f32 speed, f32 midHeight, f32 targetHeight, ObjectRef target, const Vec2d& offset);

    // The target actor's position at the offset and the landing depth, or
    // the stored position without a target actor that resolves.
    Vec3d computeTargetPos() const;
    // The point of the arc at the fraction u of the flight.
    Vec3d arcAt(f32 u) const;

    f32 getDuration() const { return m_duration; }
    f32 getTime() const { return m_time; }
    const Vec3d& getTargetPos() const { return m_targetPos; }
    void setTargetPos(const Vec3d& pos) { m_targetPos = pos; }

protected:
    ActorRef m_targetActor;
    Vec3d m_startPos;
    f32 m_duration = 0.f;
    f32 m_speed = 7.f;
    f32 m_time = 0.f;
    f32 m_midHeight = 3.f;
    f32 m_targetHeight = 3.f;
    Vec2d m_offset;
    f32 m_gravityMagnitude = 0.f;
    Vec2d m_prevPos;
    Vec3d m_targetPos;
};

} // namespace ZOK
