#pragma once
// The one-eyed Vorrix's routine: it watches (its eye following the nearest
// enemy within 50), spots an enemy within range in the cone in front of its
// eye, reacts, charges, and shoots out an attack whose reach grows while
// its animation's marker allows until the attack's stim touches something
// or the reach is 8; then it pulls back and recovers. It can be hurt while
// it reacts, charges, or recovers until the recovery time has run out.
//
// Bor_AIMurkelusVorrixBehavior_Template's fields, after the behaviour name:
// look, spot, charge, attack and recover actions (tagged action templates;
// look, spot, charge and recover must be play-animation actions, attack a
// polyline punch: another class gives no action), detect range, detect
// angle (half-angle of the cone, radians), spot delay (seconds), extend and
// retract speeds (reach per second), recover and charge times (seconds), a
// reserved int.
//
// Scene data only, not in checkpoints. Main thread only; a frame allocates
// nothing.
#include "core/math/Angle.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class AIPlayAnimAction;
class Bor_AIPerformHitPolylinePunchAction;

class Bor_AIMurkelusVorrixBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMurkelusVorrixBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIMurkelusVorrixBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIMurkelusVorrixBehavior_Template() : m_detectAngle(1.22173f) {}
    ~Bor_AIMurkelusVorrixBehavior_Template() override;
    Bor_AIMurkelusVorrixBehavior_Template(const Bor_AIMurkelusVorrixBehavior_Template&) = delete;
    Bor_AIMurkelusVorrixBehavior_Template& operator=(const Bor_AIMurkelusVorrixBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_lookAction = nullptr; // owned, each null when empty
    AIAction_Template* m_spotAction = nullptr;
    AIAction_Template* m_chargeAction = nullptr;
    AIAction_Template* m_attackAction = nullptr;
    AIAction_Template* m_recoverAction = nullptr;
    f32 m_detectRange = 10.f;
    Angle m_detectAngle;       // 70 degrees
    f32 m_spotDelay = 2.f;     // seconds
    f32 m_extendSpeed = 30.f;  // reach per second
    f32 m_retractSpeed = 40.f; // reach per second
    f32 m_recoverTime = 2.f;   // seconds
    f32 m_chargeTime = 0.5f;   // seconds
    i32 m_reserved = 0;
};

class Bor_AIMurkelusVorrixBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIMurkelusVorrixBehavior, AIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIMurkelusVorrixBehavior, MemoryId::mId_Factory)

public:
    enum AttackPhase { Extending = 0, Retracting = 1, Done = 2 };
    enum AttackResult { Missed = 0, TouchedFar = 1, TouchedNear = 2 };
    static constexpr f32 MaxReach = 8.f;
    static constexpr f32 NearReach = 0.5f;
    static constexpr f32 PupilRange = 50.f;
    static constexpr f32 AimRaise = 0.5f; // the enemy is aimed at this much above its position
    static constexpr f32 LookPupilYMin = 0.3f;
    static constexpr f32 LookPupilYMax = 0.58f;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onActionFinished() override;

    // An enemy within range in the cone: its distance and direction stored.
    bool enemiesIsDetectForAttack();
    void UpdatePupil(f32 dt);
    bool isHitable() const;

    // The pupil angle as the animation sees it: degrees in [0, 360).
    static f32 pupilAngleDegrees(f32 radians);
    // One step of the pupil from the direction n to the enemy (unit, or zero)
    // for an actor at that angle: x and y, before the look clamp.
    static void pupilTarget(f32 nx, f32 ny, f32 actorAngle, int flipped, f32& x, f32& y);

    AIAction* getLookAction() const;
    AIAction* getSpotAction() const;
    AIAction* getChargeAction() const;
    AIAction* getAttackAction() const;
    AIAction* getRecoverAction() const;
    // "look", "spot", "charge", "attack", "recover" or "none".
    const char* getActionName() const;
    i32 getAttackPhase() const { return m_attackPhase; }
    i32 getAttackResult() const { return m_attackResult; }
    bool isRecoverOver() const { return m_recoverOver; }
    f32 getSpotTimer() const { return m_spotTimer; }
    f32 getRecoverTimer() const { return m_recoverTimer; }
    f32 getChargeTimer() const { return m_chargeTimer; }
    f32 getPupilAngle() const { return m_pupilAngle; }
    f32 getEnemyDistance() const { return m_enemyDistance; }
    f32 getReach() const { return m_reach; }
    f32 getReachInput() const { return m_reachInput; }
    bool isStimNotified() const { return m_stimNotified; }
    bool isExtendMarker() const { return m_extendMarker; }
    f32 getPupilX() const { return m_pupilX; }
    f32 getPupilY() const { return m_pupilY; }
    // Attacks started since load (the demo reports them).
    u32 getAttackCount() const { return m_attackCount; }

private:
    const Bor_AIMurkelusVorrixBehavior_Template* getVorrixTemplate() const;
    bool isCurrent(const AIAction* action) const { return action && m_currentAction == action; }
    void updateAttack(f32 dt);

    AIPlayAnimAction* m_lookAction = nullptr;
    AIPlayAnimAction* m_spotAction = nullptr;
    AIPlayAnimAction* m_chargeAction = nullptr;
    Bor_AIPerformHitPolylinePunchAction* m_attackAction = nullptr;
    AIPlayAnimAction* m_recoverAction = nullptr;
    i32 m_attackPhase = Extending;
    i32 m_attackResult = Missed;
    bool m_recoverOver = false;
    f32 m_spotTimer = 0.f;
    f32 m_recoverTimer = 0.f;
    f32 m_chargeTimer = 0.f;
    f32 m_pupilAngle = 0.f; // radians, the noticed enemy relative to the eye
    f32 m_enemyDistance = 0.f;
    f32 m_reach = 0.f;
    f32 m_reachInput = 0.f; // the reach shown to the animation
    bool m_stimNotified = false;
    bool m_extendMarker = false;
    f32 m_pupilX = 0.f;
    f32 m_pupilY = 0.f;
    u32 m_attackCount = 0;
};

} // namespace ZOK
