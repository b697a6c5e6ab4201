#pragma once
// Bounces off edges: when the mover is blocked by a polyline edge, its
// speed is mirrored across that edge's line on the next update; while it
// stands on an edge a force pushes it off again, and a brake holds its
// horizontal speed near m_maxHorizontalSpeed. Animation markers do not end
// it; it never finishes by itself.
//
// AIBounceAction_Template's fields, without the action base's before them:
// max horizontal speed, bounce force, brake force, an angle (read and kept;
// the action does not use it). The animation stays "bounce".
//
// Main thread only; nothing is allocated per frame.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIBounceAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIBounceAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIBounceAction_Template, MemoryId::mId_Factory)

public:
    AIBounceAction_Template() { m_animName = StringID("bounce"); }
    // Only the four own fields: the base's are not in the data.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_maxHorizontalSpeed = 1.f;
    f32 m_bounceForce = 400.f;
    f32 m_brakeForce = 1000.f;
    f32 m_bounceAngle = 0.6108652f; // radians (35 degrees); not used
};

class AIBounceAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIBounceAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    // The base's, then the blocking events asked for (to the AI component).
    void onActorLoaded(Pickable::HotReloadType type) override;
    // A block by an edge that resolves, at a speed: the speed mirrored
    // across the edge's line, set on the next update.
    void onEvent(Event* event) override;
    void update(f32 dt) override;

    // The force that pushes the mover off its edge for that previous speed.
    static Vec2d bounce(const Vec2d& prevSpeed, const Vec2d& edgeDir, f32 bounceForce);

    const Vec2d& getBounceSpeed() const { return m_bounceSpeed; }

protected:
    const AIBounceAction_Template& bounceTemplate() const;

    Vec2d m_bounceSpeed;
    Vec2d m_prevSpeed;
};

} // namespace ZOK
