#pragma once
// The normal ground reaction: the actor is pushed along the hit, up and in
// a random direction, pushed back from a close attacker, may hang without
// gravity at the top of its jump and get it back over a ramp, falls with
// extra gravity while rising, and recovers once landed.
//
// It reads its owner's reaction timer: an owner other than the game's
// receive-hit behaviour makes the timer count as run out, and without a
// mover every mover step is skipped.
//
// Bor_AIGround_ReceiveNormalHitAction_Template adds, after the ground
// base's: friction multiplier, air gravity multiplier, hit force, up force,
// random force, random angle, a spare float, hang time, gravity ramp time,
// push-back force, blocks hits, two spare floats, eject anim range, extra
// gravity, extra gravity height, a spare float, finish on timer,
// antigravity at once, up along edge normal.
#include "core/math/Angle.h"
#include "game/ai/Bor_AIGroundReceiveHitAction.h"

namespace ZOK {

class Bor_AIReceiveHitBehavior;

class Bor_AIGround_ReceiveNormalHitAction_Template : public Bor_AIGroundReceiveHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGround_ReceiveNormalHitAction_Template, Bor_AIGroundReceiveHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGround_ReceiveNormalHitAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIGround_ReceiveNormalHitAction_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_frictionMultiplier;   // 1
    f32 m_airGravityMultiplier; // 1
    f32 m_hitForce;             // 0
    f32 m_upForce;              // 0
    f32 m_randomForce;          // 0: none
    Angle m_randomAngle;        // 70 degrees
    f32 m_spareA;               // 0, unused
    f32 m_hangTime;             // 0
    f32 m_gravityRampTime;      // 0
    f32 m_pushBackForce;        // 0
    i32 m_blocksHits;           // 0
    f32 m_spareB;               // 0, unused
    f32 m_spareC;               // 0, unused
    f32 m_ejectAnimRange;       // 0: no procedural cursor
    f32 m_extraGravity;         // 500
    f32 m_extraGravityHeight;   // 0: none
    f32 m_spareD;               // 0.5, unused
    i32 m_finishOnTimer;        // 0
    i32 m_antigravAtOnce;       // 0
    i32 m_upAlongEdgeNormal;    // 0
};

class Bor_AIGround_ReceiveNormalHitAction : public Bor_AIGroundReceiveHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGround_ReceiveNormalHitAction, Bor_AIGroundReceiveHitAction)

public:
    Bor_AIGround_ReceiveNormalHitAction();

    void onActorLoaded(Pickable::HotReloadType type) override;
    void validate(int&) override {}
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;
    void updateHit(f32 dt) override;

    // --- added here ---
    virtual void setupHitForce();
    virtual void setupRandomHitForce();

    const Bor_AIGround_ReceiveNormalHitAction_Template* getNormalTemplate() const;
    i32 getAntigravPhase() const { return m_antigravPhase; }
    f32 getEjectCursor() const { return m_ejectCursor; }
    f32 getStartHeight() const { return m_startHeight; }

protected:
    StickToPolylinePhysComponent* m_normalPhys;
    Bor_AIReceiveHitBehavior* m_receiveHitBehavior; // the owner when it is the game's; else null
    f32 m_startHeight;
    i32 m_antigravPhase;
    Vec2d m_attackerPos;
    i32 m_pushBackActive;
    i32 m_firstFrame;
    f32 m_savedFriction;
    f32 m_savedGravity;
    f32 m_hangTimer;
    f32 m_rampTimer;
    i32 m_stunned;
    f32 m_ejectCursor;
    f32 m_spareA;
};

} // namespace ZOK
