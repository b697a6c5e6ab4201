#pragma once
// The fruit's roam: it bounces along the ground with squash and stretch,
// pauses against a wall until its pre-bounce ends before bouncing off it,
// bounces off players' heads (leaning away from a side contact), sticks to
// fruit-sticky edges its phantom touches, asks touched characters whether
// they take it (stuck to them or carried at their snap point) and crushes
// creatures it falls on. The bounce physics are the bounce mix-in's; this
// behaviour implements its hooks. States: 2 airborne, 1 landing, 4 wall
// pause; 1 and 4 return to 2 when the pre-bounce ends.
//
// The jump speed sqrt(2 |g| m h) and the bounce force |g| m + jump speed /
// frame time are computed at load from the gravity at the actor and the
// framework's fixed frame time.
//
// It must be the roam of a Bor_FruitAIComponent: owned by another mind it
// does nothing, and says so once.
//
// Bor_AIFruitRoamingBehavior_Template's fields, after the behaviour name:
// bounce height, gravity multiplier, three unused floats, near-top speed, an
// unused float, player bounce max angle, side angle and tilt (angles),
// bounce speed factors along and across the edge, bounce animation full
// speed, an unused float, bounce animation max weight, an unused float, max
// bounce speed, can attach to characters, an unused float, flat bounce side
// speed, initial speed (Vec2d), bounce on players, bounce animation min
// duration, edge blend factor, flat bounce speed threshold, vertical fruit
// reaction, bounce animation duration factor and max duration, fruit
// reaction speed factor, up boost and scale weight, scale smoothing,
// stretch factor, stretch full speed, idle animation, rotation speed
// (angle per second), bounce FX, after-first-bounce FX.
//
// Behaviour state only, not in checkpoints. Main thread only; nothing is
// allocated per frame.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "game/ai/Bor_AIBounceUtility.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_FruitAIComponent;
class StickToPolylinePhysComponent;

class Bor_AIFruitRoamingBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFruitRoamingBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFruitRoamingBehavior_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_bounceHeight = 1.1f;
    f32 m_gravityMultiplier = 1.f;
    f32 m_unused3 = 0.5f; // read and kept, no effect
    f32 m_unused4 = 0.5f;
    f32 m_unused5 = 100.f;
    f32 m_nearTopSpeed = 2.f;
    f32 m_unused7 = 0.5f;
    Angle m_playerBounceMaxAngle = Angle(true, 80.f);
    Angle m_playerBounceSideAngle = Angle(true, 20.f);
    Angle m_playerBounceTilt = Angle(true, 10.f);
    f32 m_bounceSpeedFactorA = 0.5f; // kept along the edge
    f32 m_bounceSpeedFactorB = 0.1f; // kept across the edge
    f32 m_bounceAnimFullSpeed = 6.f;
    f32 m_unused14 = 1.f;
    f32 m_bounceAnimMaxWeight = 0.5f;
    f32 m_unused16 = 50.f;
    f32 m_maxBounceSpeed = 1.f;
    i32 m_canAttachToCharacters = 1;
    f32 m_unused19 = 1.f;
    f32 m_flatBounceSideSpeed = 0.f;
    Vec2d m_initialSpeed = Vec2d(0.f, 0.f);
    i32 m_bounceOnPlayersEnabled = 1;
    f32 m_bounceAnimMinDuration = 0.1f; // seconds
    f32 m_edgeBlendFactor = 0.f;
    f32 m_flatBounceSpeedThreshold = 0.5f;
    i32 m_verticalFruitReaction = 0;
    f32 m_bounceAnimDurationFactor = 1.f;
    f32 m_bounceAnimMaxDuration = 0.2f; // seconds
    f32 m_fruitReactionSpeedFactor = 1.2f;
    f32 m_fruitReactionUpBoost = 2.f;
    f32 m_fruitReactionScaleWeight = 0.5f;
    f32 m_scaleSmoothing = 0.9f;
    f32 m_stretchFactor = 1.1f;
    f32 m_stretchFullSpeed = 6.f;
    StringID m_idleAnim = StringID("Idle");
    Angle m_rotationSpeed = Angle(0.f); // radians per second
    StringID m_bounceFx;
    StringID m_afterFirstBounceFx;
};

class Bor_AIFruitRoamingBehavior : public AIBehavior, public Bor_AIBounceUtility {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFruitRoamingBehavior, AIBehavior)

public:
    enum State : i32 { State_Landing = 1, State_Airborne = 2, State_WallPause = 4 };
    enum Layer : u32 { Layer_Right, Layer_Left, Layer_Upward, Layer_Count };
    // Bounces closer together than this (frames) start no animation.
    static constexpr u32 QuickBounceFrames = 5;
    // The neighbour class of the reaction to other fruits.
    static constexpr u32 NeighbourClassCRC = 0xA1E7E052u;
    // The collision filter of the stick and snap test.
    static constexpr u32 StickFilter = 6;

    struct BounceLayer {
        i32 m_active = 0;
        f32 m_weight = 0.f;
        f32 m_elapsed = 0.f;  // seconds
        f32 m_duration = 0.f; // seconds
    };

    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void onActivate() override;
    void onDeactivate() override;

    // --- the mix-in's hooks ---
    Vec2d bounceUtility_getBounceForce(Vec2d normal) override;
    void bounceUtility_UpdateJumpOrFall_onIsOnGround(const Vec2d& edgeDir, int owned) override;
    void bounceUtility_UpdateJumpOrFall_onNearTopOfJump() override {}
    void bounceUtility_UpdateBounceOnWall_onBouncingOnWall(const Vec2d& wallSide, const Vec2d& speed) override;
    void setCurrentAnim(const StringID& anim) override;
    StringID getCurrentAnim() const override { return m_currentAnim; }
    void bounceUtility_bounceOnEdge_applyBouncePhysics(StickToPolylinePhysComponent* mover,
                                                       const Vec2d& edgeDir) override;

    void resetState();
    void setBounceAnimFromNormalAndPrevSpeed(const Vec2d& normal, const Vec2d& speed, int allowNew);
    // True when no pre-bounce runs or it has just finished.
    bool updateProceduralPreBounceAnim(f32 dt);
    void bounceOnPlayers(int onlyWhenFalling);
    void updateStickAndSnap();
    void reactToOtherFruits();

    // Set by the fruit's mind; a sign, 0 for a random side.
    void setInitialBounceDirection(f32 sign) { m_initialBounceDirection = sign; }
    f32 getInitialBounceDirection() const { return m_initialBounceDirection; }
    u32 getBounceCount() const { return m_bounceCount; }
    f32 getTimeSinceBounce() const { return m_timeSinceBounce; } // seconds
    i32 getState() const { return m_state; }
    f32 getTimeInState() const { return m_timeInState; }
    f32 getJumpSpeed() const { return m_jumpSpeed; }
    f32 getBounceForceValue() const { return m_bounceForce; }
    const BounceLayer& getPreBounce() const { return m_preBounce; }
    const BounceLayer& getLayer(Layer layer) const { return m_layers[layer]; }
    i32 isAnimLocked() const { return m_animLock; }
    const Vec2d& getLandingEdgeDir() const { return m_landingEdgeDir; }
    Bor_FruitAIComponent* getFruit() const { return m_fruit; }

private:
    const Bor_AIFruitRoamingBehavior_Template* getRoamTemplate() const;
    void enterState(i32 state);
    void enterWallPause(const Vec2d& m);
    void setInput(const char* name, f32 value) const;

    Bor_FruitAIComponent* m_fruit = nullptr; // the owning mind, null when it is another
    StickToPolylinePhysComponent* m_mover = nullptr;
    i32 m_ownerReported = 0;
    i32 m_neighbourClassKnown = 0;
    StringID m_currentAnim;
    i32 m_state = State_Airborne;
    f32 m_timeInState = 0.f;
    Vec2d m_prevSpeed;
    Vec2d m_prevPos;
    Vec2d m_savedSpeed;
    Vec2d m_landingEdgeDir;
    Vec2d m_speedBeforeLanding;
    Vec2d m_initialScale = Vec2d(1.f, 1.f);
    f32 m_jumpSpeed = 0.f;
    f32 m_bounceForce = 0.f;
    i32 m_initialSpeedPending = 0;
    i32 m_animLock = 0;
    u32 m_frame = 0;
    u32 m_lastBounceFrame = 0;
    i32 m_hasLastBounce = 0;
    BounceLayer m_preBounce;
    BounceLayer m_layers[Layer_Count];
    f32 m_initialBounceDirection = 0.f;
    u32 m_bounceCount = 0;
    f32 m_timeSinceBounce = 0.f;
    u32 m_afterFirstBounceFx = 0xFFFFFFFFu; // none
};

} // namespace ZOK
