#pragma once
// A bomb of the shooter levels. Triggered by an actor (or the actor that
// actor's virtual link last heard), it takes the trigger's fog and flies a
// randomised curve to it, its scale going from the start scale back to its
// own; on arrival it explodes, or opens and starts an alarm whose blinking
// speeds up (from 1 to 11 cycles a second) until it explodes. An enemy in
// its detector while it opens or blinks, or enough damage from enemy hits
// (one damaging hit per 0.2 s, every hit acknowledged), makes it explode at
// once. The flight, opening, alarm and explosion are actions of the data;
// the behaviour sequences them and drives the blink and hit-flash inputs.
//
// Bor_AIShooterFlyingBombBehavior_Template's fields, after the behaviour
// name: the move action (dropped unless it makes a curve flight), opening,
// alarm and explode actions (tagged action templates), alarm and hit
// animations (sub-animations whose lengths are one blink and one flash),
// alarm duration (0: never ends by itself), wait for trigger, start scale
// (1), patch-bank state, explode on arrival, the curve offset's lower and
// upper corners ((0, 0.5) each).
//
// Both classes take the identity their data gives (not their names' hash).
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class AIBezierAction;
class DetectorComponent;
class HitStim;

class Bor_AIShooterFlyingBombBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterFlyingBombBehavior_Template, TemplateAIBehavior, 0x877B0B35u)
    ZOK_DECLARE_CREATE_NEW(Bor_AIShooterFlyingBombBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIShooterFlyingBombBehavior_Template() = default;
    ~Bor_AIShooterFlyingBombBehavior_Template() override;
    Bor_AIShooterFlyingBombBehavior_Template(const Bor_AIShooterFlyingBombBehavior_Template&) = delete;
    Bor_AIShooterFlyingBombBehavior_Template& operator=(const Bor_AIShooterFlyingBombBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_moveAction = nullptr; // owned; a curve flight or none
    AIAction_Template* m_openingAction = nullptr;
    AIAction_Template* m_alarmAction = nullptr;
    AIAction_Template* m_explodeAction = nullptr;
    StringID m_alarmAnim;
    StringID m_hitAnim;
    f32 m_alarmDuration = 0.f; // seconds
    i32 m_waitForTrigger = 0;
    f32 m_startScale = 1.f;
    u32 m_bankState = 0;
    i32 m_explodeOnArrival = 0;
    Vec2d m_curveOffsetMin = Vec2d(0.f, 0.5f);
    Vec2d m_curveOffsetMax = Vec2d(0.f, 0.5f);
};

class Bor_AIShooterFlyingBombBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterFlyingBombBehavior, AIBehavior, 0xC10B4D2Bu)

public:
    static constexpr u32 AlarmInput = 0x780B9874u; // the blink cycle's cursor
    static constexpr u32 HitInput = 0x9B99BC83u;   // the hit flash's cursor
    static constexpr f32 HitGuardTime = 0.2f;      // seconds between two damaging hits

    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void onActorBecomeInactive() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    void startMoveAction();
    void startOpeningAction();
    void startAlarmAction();
    void startExplodeAction();

    AIBezierAction* getMoveAction() const { return m_moveAction; }
    AIAction* getOpeningAction() const { return m_openingAction; }
    AIAction* getAlarmAction() const { return m_alarmAction; }
    AIAction* getExplodeAction() const { return m_explodeAction; }
    const ActorRef& getTarget() const { return m_target; }
    f32 getBlinkPhase() const { return m_blinkPhase; }
    f32 getAlarmTime() const { return m_alarmTime; }
    f32 getAlarmInput() const { return m_alarmInput; }
    f32 getHitInput() const { return m_hitInput; }

private:
    const Bor_AIShooterFlyingBombBehavior_Template* getBombTemplate() const;
    void onTrigger(Actor* sender);
    void processHit(HitStim* stim);
    f32 subAnimLength(const StringID& name) const;
    static f32 cycleCursor(f32 value, f32 length);

    AIBezierAction* m_moveAction = nullptr;
    AIAction* m_openingAction = nullptr;
    AIAction* m_alarmAction = nullptr;
    AIAction* m_explodeAction = nullptr;
    DetectorComponent* m_detector = nullptr;
    ActorRef m_target;
    Vec2d m_scaleBeforeFlight = Vec2d(1.f, 1.f);
    f32 m_alarmTime = 0.f;
    f32 m_blinkPhase = 0.f;
    f32 m_blinkCycle = 0.f; // seconds, 0 until known
    f32 m_hitCycle = 0.f;
    f32 m_hitFlashTimer = 0.f;
    f32 m_hitGuardTimer = 0.f;
    f32 m_alarmInput = 0.f; // the values last written
    f32 m_hitInput = 0.f;
};

} // namespace ZOK
