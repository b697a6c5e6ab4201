#pragma once
// A ground walker fleeing a threat: it turns its back on the threat and
// runs along its polyline, jumps enemies that stand ahead and walls lower
// than maxClimbHeight, jumps off the end of its ground, turns back (after
// the movement base's u-turn delay) at high walls or when stuck, and falls
// when the ground goes. The owning AI component writes the threat before
// activating it and decides when to leave it; a threat that names no actor
// at activation leaves the walker running straight on the way it faces.
//
// Bor_AIGroundRunAwayBehavior_Template's fields, after the movement
// template's: the jump, edgeJump and fall action slots, then
// enemyDetectDistance and edgeJumpDistance (units).
//
// An actor without a polyline mover skips every running step. Main thread
// only; the enemy list is kept between frames, nothing is allocated per
// frame once it has grown.
#include "core/id/ObjectRef.h"
#include "game/ai/Bor_AIGroundBaseMovementBehavior.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

class Bor_AIGroundRunAwayBehavior_Template : public Bor_AIGroundBaseMovementBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundRunAwayBehavior_Template, Bor_AIGroundBaseMovementBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGroundRunAwayBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIGroundRunAwayBehavior_Template() {}
    ~Bor_AIGroundRunAwayBehavior_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_jump = nullptr;     // owned
    AIAction_Template* m_edgeJump = nullptr; // owned
    AIAction_Template* m_fall = nullptr;     // owned
    f32 m_enemyDetectDistance = 1.5f;
    f32 m_edgeJumpDistance = 0.5f;
};

class Bor_AIGroundRunAwayBehavior : public Bor_AIGroundBaseMovementBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundRunAwayBehavior, Bor_AIGroundBaseMovementBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGroundRunAwayBehavior, MemoryId::mId_Factory)

public:
    // The ground speed under which the runner counts as standing still.
    static constexpr f32 StuckSpeed = 0.1f;
    // The drop the remaining-ground measure stops before (units).
    static constexpr f32 EdgeMinDropLength = 2.f;

    Bor_AIGroundRunAwayBehavior();
    ~Bor_AIGroundRunAwayBehavior() override {}

    void onActorLoaded(Pickable::HotReloadType type) override;
    // The running step while the move or idle action is current, then the
    // movement base's update.
    void update(f32 dt) override;
    // Runs away from the threat: at once when it is behind, after a u-turn
    // otherwise.
    void onActivate() override;
    void onDeactivate() override;
    // After a u-turn the run goes the new way; after any other action it
    // resumes.
    void onActionFinished() override;

    void updateRunning(f32 dt);
    // The edge jump when atEdge, else the jump.
    void performJump(bool atEdge);
    // An enemy of the walker's faction within enemyDetectDistance ahead.
    bool hasEnemyInFront();

    const Bor_AIGroundRunAwayBehavior_Template* getRunAwayTemplate() const;
    const ObjectRef& getThreat() const { return m_threat; }
    void setThreat(const ObjectRef& threat) { m_threat = threat; }
    AIAction* getJumpAction() const { return m_jump; }
    AIAction* getEdgeJumpAction() const { return m_edgeJump; }
    AIAction* getFallAction() const { return m_fall; }
    // Jumps and edge jumps started since load (the demo's report).
    u32 getJumpCount() const { return m_jumpCount; }

protected:
    bool walksLeft() const;
    Vec2d gravityDir() const;

    AIAction* m_jump;
    AIAction* m_edgeJump;
    AIAction* m_fall;
    ObjectRef m_threat;
    AIUtils::ActorList m_enemies; // kept between frames
    u32 m_jumpCount;
};

} // namespace ZOK
