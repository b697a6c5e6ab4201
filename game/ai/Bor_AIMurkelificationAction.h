#pragma once
// The Murkel's take-over leap: a shaped punch sent during a ballistic jump
// at the point its victim gives (Bor_EventQueryMurkelificationPosition).
// "MRK_Jump" starts the jump, "MRK_Antigrav_Start" stops the mover in the
// air, "MRK_Antigrav_Stop" drops it at the drop speed; once it lands the
// action ends with its animation. Past the hit progress the punch goes out
// every frame until an enemy reports contact. A victim that reports the hit
// and accepts (Bor_EventQueryCanMurkelify) takes the Murkel in: its actor is
// disabled until the victim lets it go (Bor_EventUnmurkelify), when it comes
// back where the victim says and the action ends.
//
// A target that is gone, too high above the base or too far from it
// vertically gives a leap straight up by one unit. A jump time of 0 (or
// less) means a jump already over: no launch speed, progress 1. Without a
// mover the mover steps are skipped. The hit marker of the strike base has
// no effect here: the hits come from the jump.
//
// Bor_AIMurkelificationAction_Template's fields, after the punch's: jump
// duration (0.83 s), jump gravity multiplier (0.5), drop gravity multiplier
// (2), drop speed (10), hit progress (0.5, a fraction of the jump), highest
// target above the base (2.99), largest vertical distance of the target
// (3). Animation inputs: "HasJumped", "JumpCursor", the jump-over input
// (0x8B58F2D6), "Falling", "Landed".
//
// Main thread only.
#include "core/math/Vec2d.h"
#include "game/ai/Bor_AIPerformHitPunchAction.h"

namespace ZOK {

class StickToPolylinePhysComponent;

class Bor_AIMurkelificationAction_Template : public Bor_AIPerformHitPunchAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMurkelificationAction_Template, Bor_AIPerformHitPunchAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIMurkelificationAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIMurkelificationAction_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_jumpDuration;              // seconds of flight
    f32 m_jumpGravityMultiplier;     // the mover's during the jump, in the launch speed
    f32 m_dropGravityMultiplier;     // set at "MRK_Antigrav_Stop"
    f32 m_dropSpeed;                 // along the gravity at "MRK_Antigrav_Stop"
    f32 m_hitProgress;               // fraction of the jump from which the hit goes out
    f32 m_maxTargetHeight;           // above the base: refused past it
    f32 m_maxTargetVerticalDistance; // either way from the base: refused past it
};

class Bor_AIMurkelificationAction : public Bor_AIPerformHitPunchAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMurkelificationAction, Bor_AIPerformHitPunchAction)

public:
    // The animation input of the jump's time being used up.
    static constexpr u32 JumpTimeOverInput = 0x8B58F2D6u;

    Bor_AIMurkelificationAction();
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    // The punch's, then the markers, the hit report, the release, the
    // interaction query and the stims' notices through the AI component,
    // and the mover cached.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // One step a frame: the first frame waits, then landing, dropping or
    // the jump.
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;
    // Asks the victim whether it may be taken over (no answer: no).
    bool isValid(const Actor* actor, const Actor* victim) const override;

    // Set before activation: leap at once, without asking the target.
    void setJumpAtOnce(int on) { m_jumpAtOnce = on; }

    StickToPolylinePhysComponent* getMover() const { return m_mover; }
    f32 getJumpTimeLeft() const { return m_jumpTimeLeft; }
    f32 getJumpProgress() const { return m_jumpProgress; }
    f32 getSavedGravityMultiplier() const { return m_savedGravityMultiplier; }
    const Vec2d& getTargetPos() const { return m_targetPos; }
    const Vec2d& getTargetOffset() const { return m_targetOffset; }
    int isFirstUpdate() const { return m_firstUpdate; }
    int isJumping() const { return m_jumping; }
    int isJumpTimeOver() const { return m_jumpTimeOver; }
    int isFalling() const { return m_falling; }
    int hasLanded() const { return m_landed; }
    int isJumpAtOnce() const { return m_jumpAtOnce; }
    int isEnemyTouched() const { return m_enemyTouched; }

private:
    const Bor_AIMurkelificationAction_Template& leapTemplate() const;
    // The launch toward the target under the jump's reduced gravity.
    void jump();
    void updateJump(f32 dt);
    void takeOver(const ObjectRef& victim);
    void release(const ObjectRef& victim);

    StickToPolylinePhysComponent* m_mover;
    f32 m_jumpTimeLeft;
    f32 m_savedGravityMultiplier;
    int m_firstUpdate;
    Vec2d m_lastPos;
    int m_jumping;
    f32 m_jumpProgress;
    int m_jumpTimeOver;
    int m_falling;
    int m_landed;
    Vec2d m_targetOffset;
    Vec2d m_targetPos;
    int m_jumpAtOnce;
    int m_enemyTouched;
};

} // namespace ZOK
