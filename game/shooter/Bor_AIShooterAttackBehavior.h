#pragma once
// A shooter enemy's burst attack. Every frame it aims at its victim, by
// turning the whole actor, by rotating one bone, or by driving the
// animation's aim cursor (input 0x78E9E8D8), within an aim range relative
// to the actor's facing; it fires on a clock: each tick of an embedded
// timed spawner in signal-only mode plays the shoot action, which it keeps
// told of the shot direction and the victim. The clock's timing (first
// delay, interval, shots per burst, bursts, burst delay) is its owner's
// record, or an EventTimedSpawnerDataSet's, which replaces it without
// restarting a running clock. With fixed aim the aim is a base angle
// relative to the actor; with lock aim during burst every shot of a burst
// leaves along its first shot. Its final action, once its owner starts it
// and it ends, ends the behaviour.
//
// When the aim limits are equal the cursor has no range to run over: it
// stands at 0.5 instead of dividing 0 by 0.
//
// Bor_AIShooterAttackBehavior_Template's fields, after the behaviour name:
// idle, shoot and final actions (tagged action templates), a reserved
// float (1), aim bone, aim with animation (0), minimum aim angle (0) and
// maximum aim angle (pi/2, radians), invert cursor (0), face forward (1),
// three reserved floats (0, 0, 1), aim height (0), fixed aim (0), base aim
// angle (0), lock aim during burst (0), fixed facing (0), no fire clock
// (0), muzzle bone, barrel tip bone.
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/spawn/TimedSpawner.h"

namespace ZOK {

class Bor_AIShooterAttackBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterAttackBehavior_Template, TemplateAIBehavior, 0x961F5753u)
    ZOK_DECLARE_CREATE_NEW(Bor_AIShooterAttackBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIShooterAttackBehavior_Template() = default;
    ~Bor_AIShooterAttackBehavior_Template() override;
    Bor_AIShooterAttackBehavior_Template(const Bor_AIShooterAttackBehavior_Template&) = delete;
    Bor_AIShooterAttackBehavior_Template& operator=(const Bor_AIShooterAttackBehavior_Template&) = delete;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_idleAction = nullptr;  // owned
    AIAction_Template* m_shootAction = nullptr; // owned
    AIAction_Template* m_finalAction = nullptr; // owned
    f32 m_reserved0 = 1.f;                      // read and written, never used
    StringID m_aimBone;
    i32 m_aimWithAnimation = 0;
    Angle m_minAimAngle = Angle(0.f);
    Angle m_maxAimAngle = Angle(1.5707964f);
    i32 m_invertCursor = 0;
    i32 m_faceForward = 1;
    f32 m_reserved1 = 0.f;
    f32 m_reserved2 = 0.f;
    f32 m_reserved3 = 1.f;
    f32 m_aimHeight = 0.f; // along the victim's up axis
    i32 m_fixedAim = 0;
    Angle m_baseAimAngle = Angle(0.f);
    i32 m_lockAimDuringBurst = 0;
    i32 m_fixedFacing = 0;
    i32 m_noFireClock = 0;
    StringID m_muzzleBone;
    StringID m_barrelTipBone;
};

class Bor_AIShooterAttackBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIShooterAttackBehavior, AIBehavior, 0x87681141u)

public:
    static constexpr u32 AimCursorInput = 0x78E9E8D8u;
    // A barrel further off the aim than this cosine (25.8 degrees) fires
    // along itself.
    static constexpr f32 BarrelDot = 0.9f;

    Bor_AIShooterAttackBehavior() = default;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onResourceReady() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;
    void onActionFinished() override;

    // Set by the owner before activation.
    void setVictim(const ObjectRef& victim) { m_victim = victim; }
    void setTimingData(const TimedSpawnerData* data) { m_ownerData = data; }
    void setBaseAimAngle(f32 radians) { m_baseAimAngle = radians; }

    // The unit direction from the muzzle (or the actor) to the victim's aim
    // point; (1, 0) without a victim.
    Vec2d getAimDirection() const;
    void aim();
    // The aim's angle relative to the actor's facing, within the limits;
    // min, max and base as they were used.
    f32 getAngleInActorSpace(const Vec2d& aim, int flipped, f32& outMin, f32& outMax, f32& outBase) const;
    void aimWithActor(const Vec2d& aim, int flipped);
    void aimWithBone(const Vec2d& aim, int flipped);
    void aimWithAnimation(const Vec2d& aim, int flipped);

    const ObjectRef& getVictim() const { return m_victim; }
    f32 getAimCursor() const { return m_aimCursor; }
    int isAimLocked() const { return m_locked; }
    const Vec2d& getLockedAim() const { return m_lockedAim; }
    const Vec2d& getShotDirection() const { return m_shotDirection; }
    const TimedSpawner& getFireClock() const { return m_fireClock; }
    const TimedSpawnerData& getOwnData() const { return m_ownData; }
    AIAction* getIdleAction() const { return m_idleAction; }
    AIAction* getShootAction() const { return m_shootAction; }
    AIAction* getFinalAction() const { return m_finalAction; }

    // The signed angle of a direction: acos of x, negative when y <= 0.
    static f32 signedAngle(const Vec2d& dir);
    // The aim, or the barrel's unit direction (null: no barrel bones) when
    // it is not of length 0 and strays further than BarrelDot from the aim.
    static Vec2d shotDirection(const Vec2d& aim, const Vec2d* barrel);

private:
    const Bor_AIShooterAttackBehavior_Template* getAttackTemplate() const;
    // getAimDirection's work once the victim (or null) and the template are known.
    Vec2d aimDirectionTo(const Actor* victim, const Bor_AIShooterAttackBehavior_Template* tpl) const;
    bool boneDirection(i32 start, i32 end, Vec2d& out) const;

    AIAction* m_idleAction = nullptr;
    AIAction* m_shootAction = nullptr;
    AIAction* m_finalAction = nullptr;
    ObjectRef m_victim;
    i32 m_aimBoneIndex = -1;
    f32 m_aimCursor = 0.f;
    Vec2d m_lockedAim = Vec2d(0.f, 0.f);
    i32 m_locked = 0;
    Vec2d m_shotDirection = Vec2d(1.f, 0.f);
    i32 m_muzzleBoneIndex = -1;
    i32 m_barrelTipBoneIndex = -1;
    const TimedSpawnerData* m_ownerData = nullptr; // not owned
    TimedSpawnerData m_ownData;
    TimedSpawner m_fireClock;
    f32 m_baseAimAngle = 0.f; // radians
    // The template's cast, made again only when the template changes (asked
    // several times a frame).
    mutable const TemplateAIBehavior* m_castFrom = nullptr;
    mutable const Bor_AIShooterAttackBehavior_Template* m_attackTemplate = nullptr;
};

} // namespace ZOK
