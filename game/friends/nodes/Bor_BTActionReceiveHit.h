#pragma once
// The reaction of a behaviour-tree character to a punch: decided while the
// fact hitThisFrame exists (the character's AI component writes the hit
// facts from the PunchStim), it copies the hit facts (each only when of its
// own type: a fact of another type leaves the reset value, so a 2D vector
// under hitPosition is never read as a 3D one), plays the feedback effect
// at the hit position and the reaction animation, and pushes the character
// through its mover by received-hit type and level (levels above 2 take the
// level-2 values):
// - front punch (every type but 1, 2, 4, 6): a hit from behind turns the
//   character around; pushed backwards, with a friction multiplier, for a
//   duration;
// - punch up (1, 2): against gravity, gravity multiplied (a second level-0
//   punch while not falling faster than 1 keeps the motion); the markers
//   GravityOff / GravityOn switch gravity off and on; ends on an edge with
//   the animation;
// - hurt bounce (4): by the hit direction against gravity: from below up,
//   from the side along the ground edge (with friction), from above none;
// - earthquake (6): slammed down when in the air; ends with the animation.
// Running into an edge faster than 1 (EventBlockedByPolyline) crashes types
// 0, 1 and 9: a ceiling (normal within 0.95 of straight down) sets the
// vertical crash input, a wall turns the character to its normal (or its
// opposite, the nearer); the mover is disabled and the animation's magic box
// locked on the edge until the animation ends. hitPending during the
// reaction restarts it. The end restores the mover and clears the hit facts
// but hitAction.
//
// Inputs: ReceiveHitCrash, ReceiveHitCrashVertical, ReceivedHitLevel,
// ReceivedHitType.
//
// Template record after the name: anim (StringID), then ten per-level
// triples (levels 0, 1, 2+) of floats: frontPushForce (200, 600, 1200),
// frontFriction (0.6, 0.6, 0.5), frontDuration (0.1, 0.2, 0.6 s), upForce
// (400, 650, 800), upGravityFactor (0.5 each), earthquakeForce (5000 each),
// bounceUpForce (1100, 1150, 1200), bounceSideForce (400, 500, 700),
// bounceDuration (0.2 s each), bounceFriction (0.5, 0.6, 0.2). Main thread
// only.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class AnimatedComponent;
class FXControllerComponent;
class GroundAIControllerComponent;
class StickToPolylinePhysComponent;

class Bor_BTActionReceiveHit_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionReceiveHit_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionReceiveHit_Template, MemoryId::mId_Factory)

public:
    // Hit levels 0, 1 and 2 or more.
    struct PerLevel {
        f32 m_values[3];
        // Level 3 and up read the level-2 value.
        f32 get(u32 level) const { return m_values[level < 2 ? level : 2]; }
    };

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_anim;
    PerLevel m_frontPushForce = {{200.f, 600.f, 1200.f}};
    PerLevel m_frontFriction = {{0.6f, 0.6f, 0.5f}};
    PerLevel m_frontDuration = {{0.1f, 0.2f, 0.6f}};
    PerLevel m_upForce = {{400.f, 650.f, 800.f}};
    PerLevel m_upGravityFactor = {{0.5f, 0.5f, 0.5f}};
    PerLevel m_earthquakeForce = {{5000.f, 5000.f, 5000.f}};
    PerLevel m_bounceUpForce = {{1100.f, 1150.f, 1200.f}};
    PerLevel m_bounceSideForce = {{400.f, 500.f, 700.f}};
    PerLevel m_bounceDuration = {{0.2f, 0.2f, 0.2f}};
    PerLevel m_bounceFriction = {{0.5f, 0.6f, 0.2f}};
};

class Bor_BTActionReceiveHit : public BTAction {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionReceiveHit, BTAction)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionReceiveHit, MemoryId::mId_System)

public:
    static constexpr u32 NoEdge = 0xFFFFFFFFu;
    // Faster than this into an edge is a crash.
    static constexpr f32 CrashSpeed = 1.f;
    static constexpr f32 CeilingDot = 0.95f;

    enum Reaction { Reaction_Front, Reaction_Up, Reaction_HurtBounce, Reaction_Earthquake };
    static Reaction getReaction(u32 type);

    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool decide(float dt) override;
    bool update(float dt) override;
    void onActivate() override;
    void onDeactivate() override;
    void updateAnimInput() override;
    void onEvent(Event* event) override;

    // The steps, public for the tests.
    void setupHit(int restart);
    void setupPunchFront(int restart);
    void setupPunchUp(int restart);
    void setupHurtBounce(int restart);
    void setupEarthquake(int restart);
    void updatePunchFront(f32 dt);
    void updatePunchUp(f32 dt);
    void updateHurtBounce(f32 dt);
    void updateCrashed(f32 dt);
    void setCrashAnim();
    bool checkFinished() const;

    ObjectRef getAttacker() const { return m_attacker; }
    u32 getHitLevel() const { return m_hitLevel; }
    const Vec3d& getHitPosition() const { return m_hitPosition; }
    u32 getHitType() const { return m_hitType; }
    const Vec2d& getHitDirection() const { return m_hitDirection; }
    const StringID& getFeedbackAction() const { return m_feedbackAction; }
    f32 getTimer() const { return m_timer; }
    bool isCrashPending() const { return m_crashPending; }
    bool isCrashed() const { return m_crashed; }
    bool isVerticalCrash() const { return m_verticalCrash; }
    bool isGravityOff() const { return m_gravityOff; }
    ObjectRef getCrashPolyline() const { return m_crashPolyline; }
    // Reactions started (restarts included) since the node was made (the
    // demo's count).
    u32 getReactionCount() const { return m_reactionCount; }

private:
    const Bor_BTActionReceiveHit_Template* getReceiveTemplate() const;
    void addForce(const Vec2d& force);
    Vec2d gravityDir() const;

    AnimatedComponent* m_animComponent = nullptr;
    FXControllerComponent* m_fxController = nullptr;
    GroundAIControllerComponent* m_groundController = nullptr;
    StickToPolylinePhysComponent* m_mover = nullptr;
    ObjectRef m_attacker;
    u32 m_hitLevel = 0;
    Vec3d m_hitPosition;
    u32 m_hitType = 0;
    Vec2d m_hitDirection = Vec2d(1.f, 0.f);
    StringID m_feedbackAction;
    f32 m_timer = 0.f;
    ObjectRef m_crashPolyline;
    u32 m_crashEdge = NoEdge;
    f32 m_crashPos = 0.f;
    bool m_verticalCrash = false;
    bool m_crashPending = false;
    bool m_gravityOffRequest = false;
    bool m_gravityOnRequest = false;
    bool m_gravityOff = false;
    bool m_crashed = false;
    u32 m_reactionCount = 0;
};

} // namespace ZOK
