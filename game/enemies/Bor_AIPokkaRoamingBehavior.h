#pragma once
// The hopping Pokka: it lands, hops, floats a while at the top of the hop
// and drops, steered toward the nearest enemy; a player who touches it
// makes it bristle, and from the next frame on it hits every touching
// player each frame until the bristle ends; a light crush squashes it (the
// tiny crush). In home mode it stays tethered to its start position. With
// a cycle-based hop the gravity and the animation rate come from the cycle
// duration. The mover, the animation and the stims are driven from
// update; no AI action is used.
//
// The jump force F = G + sqrt(2 G H) / dt is computed at load with the
// framework's fixed frame time (the frame time is 0 while the game is
// paused). A cycle-based gravity multiplier needs a vertical gravity and a
// jump time above 1e-6; otherwise the mover's own multiplier stays.
//
// Bor_AIPokkaRoamingBehavior_Template's fields, after the base's: jump
// height, enemy range, (unused), apex look-ahead time, apex duration, apex
// speed threshold, (unused), float hold time, bristle pull time, largest
// pull force, float exit speed, aggressive, (unused), (unused), separation
// strength, bounce steering, the two bounce angle bounds (angles), home
// mode, return home, largest return-home force, cycle based, cycle
// duration, landing duration, animation-rate numerator, smallest and
// largest animation rate, fast-fall speed.
//
// Main thread only.
#include "core/math/Angle.h"
#include "game/ai/Bor_AIBounceUtility.h"
#include "game/enemies/Bor_AIPokkaRoamingBaseBehavior.h"

namespace ZOK {

class StickToPolylinePhysComponent;

class Bor_AIPokkaRoamingBehavior_Template : public Bor_AIPokkaRoamingBaseBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPokkaRoamingBehavior_Template, Bor_AIPokkaRoamingBaseBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIPokkaRoamingBehavior_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_jumpHeight = 1.5f;
    f32 m_enemyRange = 10.f;
    f32 m_unused3 = 0.f;
    f32 m_apexLookAhead = 0.5f; // seconds
    f32 m_apexDuration = 1.f;   // seconds
    f32 m_apexSpeedThreshold = 0.5f;
    f32 m_unused7 = 20.f;
    f32 m_floatHoldTime = 0.5f;   // seconds
    f32 m_bristlePullTime = 0.2f; // seconds
    f32 m_maxPullForce = 500.f;
    f32 m_floatExitSpeed = 1.f;
    i32 m_aggressive = 1;
    f32 m_unused13 = 500.f;
    f32 m_unused14 = 1.f;
    f32 m_separationStrength = 0.f;
    f32 m_bounceSteering = 100.f;
    Angle m_bounceAngleMax = Angle(3.14159265358979f);
    Angle m_bounceAngleSnap = Angle(0.f);
    i32 m_homeMode = 0;
    i32 m_returnHome = 0;
    f32 m_maxReturnHomeForce = 50.f;
    i32 m_cycleBased = 0;
    f32 m_cycleDuration = 3.f; // seconds
    f32 m_landDuration = 0.32f;
    f32 m_animRateNumerator = 0.3f;
    f32 m_minAnimRate = 0.75f;
    f32 m_maxAnimRate = 2.f;
    f32 m_fastFallSpeed = 0.5f;
};

class Bor_AIPokkaRoamingBehavior : public Bor_AIPokkaRoamingBaseBehavior, public Bor_AIBounceUtility {
    ZOK_DECLARE_CLASS_CRC(Bor_AIPokkaRoamingBehavior, Bor_AIPokkaRoamingBaseBehavior)

public:
    enum State_t : i32 {
        State_None = 0,
        State_WaitTrigger = 1,
        State_StartDelay = 2,
        State_Land = 3,
        State_TinyCrush = 4,
        State_Jump = 5,
        State_Bristle = 6,
        State_Apex = 7,
        State_Home = 8,
    };
    // "None", "WaitTrigger", "StartDelay", "Land", "TinyCrush", "Jump",
    // "Bristle", "Apex", "Home"; "?" outside them.
    static const char* getStateName(State_t state);
    // A jump time for a cycle that leaves none (seconds).
    static constexpr f32 ShortestJump = 0.1f;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void onDeactivate() override;

    // --- the mix-in's hooks ---
    Vec2d bounceUtility_getBounceForce(Vec2d normal) override;
    void bounceUtility_UpdateJumpOrFall_onIsOnGround(const Vec2d& normal, int owned) override;
    void bounceUtility_UpdateJumpOrFall_onNearTopOfJump() override;
    void setCurrentAnim(const StringID& anim) override;
    StringID getCurrentAnim() const override { return m_currentAnim; }

    void setState(State_t state, const Vec2d& data = Vec2d(0.f, 0.f));
    void resetState();
    void switchToStartState();
    void setOutOfFloatSpeed();
    f32 computeJumpDuration() const;
    // 2 H / T^2 / |gravity y| (and the animation rate written); the
    // mover's multiplier when the gravity or T is not above 1e-6.
    f32 computeGravityMultiplierForCycleBased();
    Actor* getVictim() const;
    void reactToOtherPokkas();
    bool checkIfSwitchToBristle(int storeContact);
    void updateJumpOrFall();

    // The separation push of a neighbour at otherCentre for a circle of
    // radius r: d / |d| * (1 - clamp(|d| / 2r, 0.9, 1)) * strength.
    static Vec2d separationPush(const Vec2d& ownCentre, const Vec2d& otherCentre, f32 r, f32 strength);

    State_t getState() const { return m_state; }
    f32 getTimeInState() const { return m_timeInState; }
    f32 getJumpForce() const { return m_jumpForce; }
    f32 getGravityMultiplier() const { return m_gravityMultiplier; }
    f32 getAnimRate() const { return m_animRate; }
    const Vec2d& getFloatTarget() const { return m_floatTarget; }
    const Vec2d& getContactPoint() const { return m_contactPoint; }
    const Vec2d& getLandNormal() const { return m_landNormal; }
    i32 isCrushed() const { return m_crushed; }

private:
    const Bor_AIPokkaRoamingBehavior_Template* getRoamingTemplate() const;
    void addForce(const Vec2d& force) const;
    void returnHome() const;
    bool isAnimDone() const;
    // The contact, then the light crush; true when the state changed.
    bool checkBristleOrCrush();

    State_t m_state = State_None;
    f32 m_timeInState = 0.f;
    Vec2d m_floatTarget;
    Vec2d m_contactPoint;
    StringID m_currentAnim;
    i32 m_startHeightMark = 0;
    f32 m_animRate = 1.f;
    f32 m_jumpForce = 0.f;
    f32 m_gravityMultiplier = 1.f;
    i32 m_crushed = 0;
    Vec2d m_previousSpeed;
    Vec2d m_landNormal;
    StickToPolylinePhysComponent* m_mover = nullptr;
};

} // namespace ZOK
