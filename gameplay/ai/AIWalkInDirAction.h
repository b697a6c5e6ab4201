#pragma once
// Walks the actor along the ground it stands on: a force along the ground
// direction (backwards when walking left), ramped up after it lands, that
// fades as the speed nears the walk's limit and on steep slopes; the
// animation's rate follows the ground speed. It walks until told, or for a
// random time when both walk-time bounds are set. The owning behaviour
// chooses the direction (setWalkLeft) before the action starts.
//
// AIWalkInDirAction_Template's fields: the action base's, then walk force,
// walk force random, max speed, max speed random, min slope angle, max
// slope angle, efficiency at min slope, efficiency at max slope, ramp
// start, ramp end, ramp time, anim speed reference, min walk time, max walk
// time, flip actor, use slope efficiency.
//
// Main thread only; nothing is allocated per frame.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIWalkInDirAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIWalkInDirAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIWalkInDirAction_Template, MemoryId::mId_Factory)

public:
    AIWalkInDirAction_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_walkForce;
    f32 m_walkForceRandom; // relative variation, drawn once at load
    f32 m_maxSpeed;
    f32 m_maxSpeedRandom;
    f32 m_minSlopeAngle; // radians
    f32 m_maxSlopeAngle; // radians
    f32 m_efficiencyAtMinSlope;
    f32 m_efficiencyAtMaxSlope;
    f32 m_rampStart;
    f32 m_rampEnd;
    f32 m_rampTime; // seconds
    f32 m_animSpeedReference;
    f32 m_minWalkTime; // -1 in either bound: walk until told
    f32 m_maxWalkTime;
    i32 m_flipActor;
    i32 m_useSlopeEfficiency;
};

class AIWalkInDirAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIWalkInDirAction, AIAction)

public:
    AIWalkInDirAction();
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // The base's, then this walker's force and speed limit drawn.
    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onActivate() override;
    // The animation's rate back to 1.
    void onDeactivate() override;

    void setWalkLeft(int left) { m_walkLeft = left ? 1 : 0; }
    int isWalkingLeft() const { return m_walkLeft; }
    f32 getWalkForce() const { return m_walkForce; }
    f32 getMaxSpeed() const { return m_maxSpeed; }
    f32 getWalkDuration() const { return m_walkDuration; }
    f32 getMoveMultiplier() const { return m_moveMultiplier; }
    // Scales the walk's force (1 by default); behaviours that side-step set
    // it per speed row.
    void setSpeedFactor(f32 factor) { m_speedFactor = factor; }
    f32 getSpeedFactor() const { return m_speedFactor; }

    // Activations since the program started (the closing report's count).
    static u32 s_activations;

protected:
    const AIWalkInDirAction_Template& walkTemplate() const;

    f32 m_rampTimer;
    f32 m_moveMultiplier;
    i32 m_walkLeft;
    f32 m_walkForce;
    f32 m_maxSpeed;
    f32 m_walkDuration;
    f32 m_walkTime;
    f32 m_speedFactor = 1.f;
};

} // namespace ZOK
