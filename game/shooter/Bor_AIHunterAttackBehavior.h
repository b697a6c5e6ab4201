#pragma once
// The hunters' firing behaviour. It picks a victim (or is given one by its
// owner), turns to face it, aims inside its aim range (the aim cursor, 0..1
// across the range and mirrored when flipped, feeds animation input
// 0x78E9E8D8) and fires bursts through its shot action, a hunter
// launch-bullet action: the first shot on entering the aim, further shots
// a shot delay after the previous shot's end, a burst pause between bursts,
// an optional burst limit (then back to idle), and no shot while the
// missile limit's number of its own missiles live. The timers run only
// while aiming, and not while the animation waits for a new one to start.
// A lost or too-far victim makes it give up: the cursor travels back to
// rest (a full range in the give-up time; at once with a give-up time of
// 0) and it idles. The first EventActivate makes it driven (it searches and
// checks no victim itself from then on) and sets whether it may fire.
//
// Bor_AIHunterAttackBehavior_Template's fields, after the behaviour name:
// the idle, aim, shot and give-up actions (tagged action templates, owned),
// a kept float, aim range min and max, two kept ints, keep distance, rest
// cursor, give-up time, aim height, use fixed angle, fixed angle, shots per
// burst, shot delay, burst pause, turn to victim, victim radius, victim by
// radius, victim box (one object block: min, max), world angle min and max,
// missile limit.
//
// An aim range whose bounds are equal leaves the cursor at 0.5.
//
// Behaviour state only, not in checkpoints. Main thread only; the missile
// list holds the missile limit's entries without growing.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "game/ai/Bor_AIHunterAttackBase.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class AIAction;
class AIAction_Template;
class Bor_AIHunterLaunchBulletAction;

class Bor_AIHunterAttackBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIHunterAttackBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIHunterAttackBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIHunterAttackBehavior_Template();
    ~Bor_AIHunterAttackBehavior_Template() override;
    Bor_AIHunterAttackBehavior_Template(const Bor_AIHunterAttackBehavior_Template&) = delete;
    Bor_AIHunterAttackBehavior_Template& operator=(const Bor_AIHunterAttackBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_idleAction = nullptr; // each owned, null when absent
    AIAction_Template* m_aimAction = nullptr;
    AIAction_Template* m_shotAction = nullptr;
    AIAction_Template* m_giveUpAction = nullptr;
    f32 m_reservedFloat;   // 1: kept, unused
    Angle m_aimRangeMin;   // 0
    Angle m_aimRangeMax;   // pi/2
    i32 m_reservedInt0;    // 1: kept, unused
    i32 m_reservedInt1;    // 0: kept, unused
    f32 m_keepDistance;    // 0: none
    f32 m_restCursor;      // 0
    f32 m_giveUpTime;      // 1 s
    f32 m_aimHeight;       // 0
    i32 m_useFixedAngle;   // 0
    Angle m_fixedAngle;    // 0
    u32 m_shotsPerBurst;   // 3
    f32 m_shotDelay;       // 0.35 s
    f32 m_burstPause;      // 2 s
    i32 m_turnToVictim;    // 1
    f32 m_victimRadius;    // 4
    i32 m_victimByRadius;  // 1
    AABB m_victimBox;      // (-2, -2) (5, 2)
    Angle m_worldAngleMin; // -pi/2
    Angle m_worldAngleMax; // pi/2
    u32 m_missileLimit;    // 2
};

class Bor_AIHunterAttackBehavior : public Bor_AIHunterAttackBase {
    ZOK_DECLARE_CLASS_CRC(Bor_AIHunterAttackBehavior, Bor_AIHunterAttackBase)

public:
    static constexpr u32 CursorInput = 0x78E9E8D8u;

    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onActionFinished() override;

    u32 getCurrentLivingMissiles() const { return m_livingMissiles.size(); }
    f32 getAimCursor() const { return m_aimCursor; }
    u32 getShotsDone() const { return m_shotsDone; }
    u32 getBurstsDone() const { return m_burstsDone; }
    f32 getShotTimer() const { return m_shotTimer; }
    f32 getPauseTimer() const { return m_pauseTimer; }
    i32 isDriven() const { return m_driven; }
    i32 isEnabled() const { return m_enabled; }
    AIAction* getIdleAction() const { return m_idle; }
    AIAction* getAimAction() const { return m_aim; }
    AIAction* getShotAction() const { return m_shot; }
    AIAction* getGiveUpAction() const { return m_giveUp; }
    // The shot action as the launch action it is (null otherwise).
    Bor_AIHunterLaunchBulletAction* getLaunchAction() const;
    // "idle", "aim", "shot", "give_up" or "none".
    const char* getActionName() const;

    // The angle of a direction: acos of its x (clamped), negative when its y
    // is not above 0; -pi/2 for a direction not longer than 1e-5.
    static f32 signedAngle(const Vec2d& dir);
    // The world angle of a shot along dir for an actor flipped or not:
    // mirrored into the actor's frame, wrapped, kept in [min, max], then
    // mirrored back.
    static f32 worldAimAngle(const Vec2d& dir, int flipped, f32 min, f32 max);

    // The aim of one frame at the victim (nothing when it does not resolve):
    // flip, world-angle clamp, launch direction and cursor.
    void aim();
    // The cursor and launch direction for a direction and a flip.
    void aimWithAnimation(const Vec2d& dir, int flipped);

private:
    const Bor_AIHunterAttackBehavior_Template* getHunterTemplate() const;
    bool isCurrent(const AIAction* action) const { return action && m_currentAction == action; }
    void start(AIAction* action) { setAction(action, 0); }
    ObjectRef getVictimAround() const;
    void pruneMissiles();
    void updateIdle();
    void startAim();
    void updateAim(f32 dt);
    void startHit();
    void onFinishedHit();
    void updateShot();
    bool updateVictim();
    void updateGiveUp(f32 dt);
    bool animationWaits() const;
    void setLaunchDir(const Vec2d& dir);

    AIAction* m_idle = nullptr;
    AIAction* m_aim = nullptr;
    AIAction* m_shot = nullptr;
    AIAction* m_giveUp = nullptr;
    i32 m_driven = 0;
    i32 m_enabled = 1;
    f32 m_aimCursor = 0.f;
    f32 m_cursorRate = 0.f;
    u32 m_shotsDone = 0;
    f32 m_shotTimer = 0.f;
    f32 m_pauseTimer = 0.f;
    u32 m_burstsDone = 0;
    Vector<ObjectRef> m_livingMissiles;
};

} // namespace ZOK
