#pragma once
// The player's controller while his game mode is the shooter mode: he flies
// inside the scrolling view, punches or shoots, vacuums enemies, spits the
// swallowed ones back and turns into a bubble when dead while others live.
// It sits on the player actor beside the platform controller and takes over
// when the game manager switches the player to the shooter mode.
//
// The frame (Update): input gathered since the last frame, the camera-depth
// mode and the states (a PlayerStateMachine of 31 ids served by seven
// implements), movement and screen limits, collisions and contacts, then the
// held actors, the animation blends and inputs. The input of a frame is what
// Receive delivered since the previous Update: cleanListener clears it at
// the end of every Update.
//
// Concerns, one source each: Bor_ShooterControllerComponent.cpp (template,
// life cycle, frame), Bor_ShooterControllerEvents.cpp (input, events, camera
// mode), Bor_ShooterControllerCombat.cpp (spit, punch, animation and sound
// inputs), Bor_ShooterControllerStates.cpp (the state table and the
// implements), Bor_ShooterControllerMovement.cpp (flight, water, clamp,
// contacts) and Bor_ShooterControllerDamage.cpp (hits, death, revive).
//
// No instance field is serialised. Main thread only.
#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/input/IInputListener.h"
#include "engine/physics/PhysShapes.h"
#include "game/player/Bor_BasicPlayerControllerComponent.h"
#include "game/player/Bor_HeartShield.h"
#include "game/player/Bor_SwarmRepellerPowerUp.h"
#include "game/shooter/BasicStateMachine.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "game/shooter/Bor_ShooterVacuumSkill.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/spawn/ActorPool.h"

namespace ZOK {

class AnimGameplayEvent;
class Bor_EventShooterCamera_TransitionNotify;
class BounceStim;
class EventPlayerModeChanged;
class PunchStim;
class SolidStim;
class VacuumStim;
class Bor_ShooterControllerComponent_Template;

class Bor_ShooterControllerComponent : public Bor_BasicPlayerControllerComponent, public IInputListener {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterControllerComponent, Bor_BasicPlayerControllerComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterControllerComponent, MemoryId::mId_Factory)

public:
    // The state ids; 14 has no state.
    enum StateId : u32 {
        STATE_WAIT_PLAYER = 0,
        STATE_NORMAL = 1,
        STATE_NORMAL_RIDE_ON = 2,
        STATE_NORMAL_CHOOSE = 3, // questions only, never entered
        STATE_NORMAL_CHOOSE_ATTACK = 4,
        STATE_NORMAL_CHOOSE_VACCUM = 5,
        STATE_NORMAL_CANTVACCUM = 6,
        STATE_VACCUM_START = 7,
        STATE_VACCUM_LOOP = 8,
        STATE_VACCUM_LOOP_CATCH = 9,
        STATE_VACCUM_CATCH = 10,
        STATE_VACCUM_FINISHED = 11,
        STATE_VACCUM_FINISHED_CATCH = 12,
        STATE_VACCUM_FINISHED_FROM_START = 13,
        STATE_VACCUM_FINISHED_FULL = 15,
        STATE_VACCUM_QUICK = 16,
        STATE_SPIT_START = 17,
        STATE_SPIT_END = 18,
        STATE_SPIT_TO_STAND = 19,
        STATE_SPIT_BASESHOOT = 20,
        STATE_SPIT_BASESHOOT_RESTART = 21,
        STATE_ATTACK_START = 22,
        STATE_ATTACK_COMBO = 23,
        STATE_HIT = 24,
        STATE_DEATH = 25,
        STATE_DEATH_BUBBLE = 26,
        STATE_BUBBLE = 27,
        STATE_BUBBLE_EXIT = 28,
        STATE_SEQUENCE_LAND_TRAVEL = 29,
        STATE_SEQUENCE_LAND_EXIT = 30,
        StateCount = 31,
    };
    // Bits of the marker-flag word, cleared on every state exit.
    enum MarkerFlag : u32 {
        Marker_ChainWindow = 0x1u,
        Marker_MovementLocked = 0x2u,
        Marker_ReshootWindow = 0x4u,
    };
    // Camera modes.
    enum Mode : u32 {
        Mode_Normal = 0,
        Mode_DepthTransition = 1,
    };

    // --- the implements (one object each; an implement serves a group of ids) ---
    // Clears the marker flags on exit; reaches the controller through its
    // machine's owner.
    class Bor_ShooterStateImplement : public PlayerStateImplement {
        ZOK_DECLARE_CLASS_CRC(Bor_ShooterStateImplement, PlayerStateImplement)
        ZOK_DECLARE_CREATE_NEW(Bor_ShooterStateImplement, MemoryId::mId_Gameplay)

    public:
        void onExit() override;
        Bor_ShooterControllerComponent* getController() const;
        u32 getCurStateId() const;
    };
    // Normal flight (1, 2, 6); answers the questions 3, 4 and 5.
    class StateNormal : public Bor_ShooterStateImplement {
        ZOK_DECLARE_CLASS_CRC(StateNormal, Bor_ShooterStateImplement)
        ZOK_DECLARE_CREATE_NEW(StateNormal, MemoryId::mId_Gameplay)

    public:
        void changeStateCheck(f32 dt) override;
        u32 onEvaluateNextStateConditions(u32 id) override;
        void changeStateCheckAnimFinished() override;
    };
    // The vacuum group (7 to 16).
    class StateVacuum : public Bor_ShooterStateImplement {
        ZOK_DECLARE_CLASS_CRC(StateVacuum, Bor_ShooterStateImplement)
        ZOK_DECLARE_CREATE_NEW(StateVacuum, MemoryId::mId_Gameplay)

    public:
        void onEnter() override;
        void onExit() override;
        u32 onValidateStateChange(u32 currentId, u32 requestedId) override;
        void changeStateCheck(f32 dt) override;
        void update(f32 dt) override;
        u32 onEvaluateNextStateConditions(u32 id) override;
        void changeStateCheckAnimFinished() override;
        void updateAnimation(f32 dt) override;
        f32 getAnimDuration(u32 id) const;

        f32 m_openingTime = 0.f;  // seconds
        f32 m_progressTime = 0.f; // seconds
        i32 m_stopRequested = 0;
    };
    // The spit of swallowed actors and the base shot (17 to 21).
    class StateSpit : public Bor_ShooterStateImplement {
        ZOK_DECLARE_CLASS_CRC(StateSpit, Bor_ShooterStateImplement)
        ZOK_DECLARE_CREATE_NEW(StateSpit, MemoryId::mId_Gameplay)

    public:
        void onEnter() override;
        u32 onValidateStateChange(u32 currentId, u32 requestedId) override;
        void changeStateCheck(f32 dt) override;
        void changeStateCheckAnimFinished() override;

        i32 m_shootRequested = 0;
    };
    // The punch and its combo (22, 23).
    class StateAttack : public Bor_ShooterStateImplement {
        ZOK_DECLARE_CLASS_CRC(StateAttack, Bor_ShooterStateImplement)
        ZOK_DECLARE_CREATE_NEW(StateAttack, MemoryId::mId_Gameplay)

    public:
        void onEnter() override;
        void changeStateCheck(f32 dt) override;

        i32 m_comboRequested = 0;
    };
    // Hit, death and the bubble's death (24, 25, 26).
    class StateHit : public Bor_ShooterStateImplement {
        ZOK_DECLARE_CLASS_CRC(StateHit, Bor_ShooterStateImplement)
        ZOK_DECLARE_CREATE_NEW(StateHit, MemoryId::mId_Gameplay)

    public:
        ~StateHit() override;
        void onEnter() override;
        void onExit() override;
        u32 onValidateStateChange(u32 currentId, u32 requestedId) override;
        void changeStateCheck(f32 dt) override;
        void update(f32 dt) override;
        void onEvent(Event* event) override;
        void changeStateCheckAnimFinished() override;
        // Destroys the death effects still alive and forgets them.
        void destroyFX();

        Vec2d m_savedScale;
        i32 m_deadOnEntry = 0;
        i32 m_bubblePending = 0;
        i32 m_restartReported = 0;
        i32 m_spawnDeathActor = 0;
        ActorRef m_pullTarget;
        SafeArray<ObjectRef, 4, MemoryId::mId_Gameplay> m_deathEffects;
    };
    // The bubble and its flight back (27, 28).
    class StateBubble : public Bor_ShooterStateImplement {
        ZOK_DECLARE_CLASS_CRC(StateBubble, Bor_ShooterStateImplement)
        ZOK_DECLARE_CREATE_NEW(StateBubble, MemoryId::mId_Gameplay)

    public:
        void onEnter() override;
        void onExit() override;
        u32 onValidateStateChange(u32 currentId, u32 requestedId) override { return requestedId; }
        void changeStateCheck(f32 dt) override;
        void update(f32 dt) override;
        void onEvent(Event* event) override;
        void updateBubble(f32 dt);
        void updateBubbleExit(f32 dt);

        Vec2d m_velocity;
        f32 m_tilt = 0.f; // radians
        u32 m_savedFaction = 1;
        f32 m_savedWindMultiplier = 1.f;
        Vec2d m_exitStart, m_exitControl1, m_exitControl2, m_exitEnd;
        f32 m_exitTime = 0.f; // seconds
        PhysShapeCircle m_phantom;
    };
    // The landing flight at a section's end and the hand-back (29, 30).
    class StateSequences : public Bor_ShooterStateImplement {
        ZOK_DECLARE_CLASS_CRC(StateSequences, Bor_ShooterStateImplement)
        ZOK_DECLARE_CREATE_NEW(StateSequences, MemoryId::mId_Gameplay)

    public:
        StateSequences();
        void onEnter() override;
        void onExit() override;
        void changeStateCheck(f32 dt) override;
        void update(f32 dt) override;
        void onEvent(Event* event) override;
        void chooseAnimation() override;

        Vec2d m_start, m_control1, m_control2, m_target;
        f32 m_time;     // seconds
        f32 m_duration; // seconds
        i32 m_requested;
    };

    // One row of the state table: id, name text, animation text (null for
    // none), end flags, next id on finish.
    struct StateRow {
        u32 m_id;
        const char* m_name;
        const char* m_animation;
        u8 m_finishOnEndMarker;
        u8 m_finishOnAnimEnd;
        u8 m_restartSameAnim;
        u32 m_next;
    };
    static const StateRow* getStateTable(u32& count);

    Bor_ShooterControllerComponent();
    // Unregisters the five game-wide events.
    ~Bor_ShooterControllerComponent() override;

    // --- component ---
    void Update(f32 dt) override;
    void onActorLoaded(Pickable::HotReloadType hotReload) override;
    void onBecomeActive() override;
    void onBecomeInactive() override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    void onResourceReady() override;
    void validate(int& valid) override;
    void updateAnimInput() override;
    void updateSoundInput() override;
    bool isDead() const override { return m_dead != 0; }
    bool isDetectable(const ActorRef& actor) const override;
    void registerDatas() override;
    void processTeleport(EventTeleport* event) override;
    void processPlayerIndexChange(EventPlayerIndexChange* event) override;
    void Receive(u32 player, f32 value, StringID const& action) override;

    // --- life ---
    void initialize();
    bool isPlayerInShooterMode() const;
    bool hasAmmo() const;
    void setImmuneTime(f32 seconds, int kind);
    void getSwallowPos(Vec3d& out) const;
    void disablePlayer(int disabled);
    void processStopPlayer(int disabled) { disablePlayer(disabled); }
    void cleanListener();

    // --- frame steps ---
    void updateStates(f32 dt);
    void updateModes(f32 dt);
    bool canChangeMode(u32 mode, f32 depth) const;
    void onCameraEvent(Bor_EventShooterCamera_TransitionNotify* event);
    void processGameModeChanged(EventPlayerModeChanged* event);
    void onAnimEvent(AnimGameplayEvent* event);
    void spit();
    void performHit();
    void updateAnimBlend(f32 dt);

    // --- movement, water, clamp and contacts ---
    void checkWaterRegion();
    void setCurrentWaterPolyline(const ObjectRef& polyline);
    void setCurrentFluidContactPolyline(const ObjectRef& polyline);
    void updateFluidStickToEdge();
    void updateMove(f32 dt);
    void updateClamp(f32 dt);
    void processCollisions(f32 dt);
    // True when the player must die.
    bool checkOutOfScreen(f32 dt);
    void checkContacts();

    // --- damage, death and revive ---
    // Death: a bubble while another player lives (the stack's actors are
    // retired), else the death state; nothing when already dead.
    void die();
    void receiveDamage(int amount);
    void revive();
    void bounceBackFromHit(const Vec2d& dir, int alternative);
    // The current actor's position of the first active, living player;
    // zero when nobody lives.
    Vec2d getUndeadActorPos() const;
    void processHitStim(PunchStim* stim);
    void processVacuumStim(VacuumStim* stim);
    void processBounceStim(BounceStim* stim);
    void processSolidStim(SolidStim* stim);
    void processPlayerActivationChanged(Event* event);

    // --- getters ---
    const Bor_ShooterControllerComponent_Template* getShooterTemplate() const;
    PlayerStateMachine& getStateMachine() { return m_machine; }
    const PlayerStateMachine& getStateMachine() const { return m_machine; }
    u32 getStateId() const { return m_machine.getCurStateId(); }
    VacuumSkill& getVacuumSkill() { return m_vacuum; }
    const VacuumSkill& getVacuumSkill() const { return m_vacuum; }
    ActorPool& getBaseShotPool() { return m_baseShotPool; }
    const ActorPool& getBaseShotPool() const { return m_baseShotPool; }
    const Vec2d& getMoveStick() const { return m_moveStick; }
    Vec2d& getMoveInput() { return m_moveInput; }
    i32 isPrimaryAttackHeld() const { return m_primaryAttack; }
    i32 isSecondaryAttackHeld() const { return m_secondaryAttack; }
    i32 isGiveUpHeld() const { return m_giveUp; }
    i32 isVacuumAHeld() const { return m_vacuumA; }
    i32 isVacuumBHeld() const { return m_vacuumB; }
    i32 isInWater() const { return m_inWater; }
    i32 isNearWaterSurface() const { return m_nearSurface; }
    // This frame's water event: 0 none, 1 enter, 2 exit, 3 surface from
    // above, 4 from below.
    u32 getWaterEvent() const { return m_waterEvent; }
    // The fluid frieze's edges the flyer is held against.
    u32 getFluidEdgeCount() const { return m_fluidEdges.size(); }
    const ObjectRef& getCurrentWaterPolyline() const { return m_waterPolyline; }
    f32 getSecondaryHoldTime() const { return m_secondaryHoldTime; }
    void setSecondaryHoldTime(f32 t) { m_secondaryHoldTime = t; }
    f32 getVacuumCoolDown() const { return m_vacuumCoolDown; }
    void setVacuumCoolDown(f32 t) { m_vacuumCoolDown = t; }
    u32 getMarkerFlags() const { return m_markerFlags; }
    void setMarkerFlags(u32 flags) { m_markerFlags = flags; }
    u32 getEndMarkerCount() const { return m_endMarkerCount; }
    i32 isDisabled() const { return m_disabled; }
    void setDead(int dead) { m_dead = dead ? 1 : 0; }
    i32 isModeEntered() const { return m_modeEntered; }
    f32 getImmunityTime() const { return m_immunityTime; }
    i32 getImmunityKind() const { return m_immunityKind; }
    const ActorRef& getLastSpatActor() const { return m_lastSpatActor; }
    f32 getSpatProtectionTime() const { return m_spatProtectionTime; }
    u32 getMode() const { return m_mode; }
    f32 getTransitionStartDepth() const { return m_transitionStartDepth; }
    f32 getTransitionTargetDepth() const { return m_transitionTargetDepth; }
    const ShooterCameraModifier_Transition& getTransition() const { return m_transition; }
    f32 getHorizontalBlend() const { return m_blendH; }
    f32 getVerticalBlend() const { return m_blendV; }
    f32 getThirdBlend() const { return m_blendThird; }
    u32 getMouthBone() const { return m_mouthBone; }
    u32 getSwallowBone() const { return m_swallowBone; }
    const AIUtils::HitShape& getPunchShape() const { return m_punchShape; }
    Bor_HeartShield& getHeartShield() { return m_heartShield; }
    Bor_SwarmRepellerPowerUp& getSwarmRepeller() { return m_swarmRepeller; }
    i32 isEnemyCaught() const { return m_caughtByEnemy; }
    i32 isVacuumedThisFrame() const { return m_vacuumedThisFrame; }
    f32 getTimeUnderEnemyVacuum() const { return m_timeUnderEnemyVacuum; }
    const Vec2d& getMoveSpeed() const { return m_moveSpeed; }
    f32 getDistanceRatio() const { return m_distanceRatio; }
    const ActorRef& getVacuumingEnemy() const { return m_vacuumingEnemy; }
    i32 isForcedMove() const { return m_forcedMove; }
    const Vec2d& getForcedSpeed() const { return m_forcedSpeed; }
    f32 getForcedGain() const { return m_forcedGain; }
    const Vec2d& getClampDir() const { return m_clampDir; }
    // The screen edge's inward direction as the clamp found it this frame.
    void setClampDirForTest(const Vec2d& n) { m_clampDir = n; }
    i32 isJoining() const { return m_joining; }
    StateHit* getStateHit() const { return m_stateHit; }
    StateBubble* getStateBubble() const { return m_stateBubble; }
    SpawneeGenerator& getDeathSpawner() { return m_deathSpawner; }
    // The spat actor cannot hurt the spitter while its protection runs.
    void setLastSpatActor(const ActorRef& actor, f32 protection) {
        m_lastSpatActor = actor;
        m_spatProtectionTime = protection;
    }

private:
    void addListener();
    void removeListener();
    void buildStateTable();

    // --- state machine ---
    PlayerStateMachine m_machine;
    StateHit* m_stateHit;       // owned by the machine
    StateBubble* m_stateBubble; // owned by the machine
    u32 m_endMarkerCount;
    u32 m_markerFlags;
    // --- input (cleared by cleanListener only) ---
    Vec2d m_moveStick;
    i32 m_primaryAttack;
    i32 m_giveUp;
    i32 m_secondaryAttack;
    i32 m_vacuumA;
    i32 m_vacuumB;
    i32 m_unreadFlag1;       // 0x9A3EC0AE
    i32 m_unreadFlag2;       // 0xED855B7A
    f32 m_secondaryHoldTime; // seconds
    i32 m_listenerRegistered;
    // --- life ---
    i32 m_disabled;
    i32 m_dead;
    i32 m_joining;
    i32 m_modeEntered;
    f32 m_immunityTime; // seconds
    i32 m_immunityKind; // 1: after damage or bubble exit, 0: after death
    u32 m_lastStimFrame;
    ActorRef m_lastSpatActor;
    f32 m_spatProtectionTime; // seconds
    // --- enemy vacuum ---
    i32 m_caughtByEnemy;
    f32 m_timeUnderEnemyVacuum;
    i32 m_vacuumedThisFrame;
    f32 m_distanceRatio;
    ActorRef m_vacuumingEnemy;
    // --- water ---
    i32 m_inWater;
    i32 m_nearSurface;
    ObjectRef m_waterPolyline;
    u32 m_waterEvent; // 0 none, 1 enter, 2 exit, 3 surface from above, 4 from below
    u32 m_surfaceFx;
    u32 m_underwaterFx;
    ObjectRef m_fluidContactPolyline;
    SafeArray<u32, 8, MemoryId::mId_Gameplay> m_fluidEdges;
    // --- movement ---
    Vec2d m_moveInput;
    i32 m_forcedMove;
    Vec2d m_forcedSpeed;
    f32 m_forcedGain;
    Vec2d m_forcedInput;
    Vec2d m_moveSpeed;
    f32 m_vacuumSlowDownTime;
    Vec2d m_clampDir;
    f32 m_speedScalar;
    Vec2d m_lastMoveDir;
    f32 m_outOfScreenTime;
    // --- combat ---
    AIUtils::HitShape m_punchShape;
    VacuumSkill m_vacuum;
    f32 m_vacuumCoolDown; // seconds
    ActorPool m_baseShotPool;
    SpawneeGenerator m_deathSpawner;
    u32 m_mouthBone;
    u32 m_swallowBone;
    // --- displays ---
    Bor_HeartShield m_heartShield;
    Bor_SwarmRepellerPowerUp m_swarmRepeller;
    // --- camera mode ---
    u32 m_mode;
    ShooterCameraModifier_Transition m_transition;
    f32 m_transitionStartDepth;
    f32 m_transitionTargetDepth;
    f32 m_blendH;
    f32 m_blendV;
    f32 m_blendThird;
};

// Fields after the basic controller's, in this order (numbers as in the
// comments): 1 bank state, 2-3 move speeds, 4-8 move and release rates,
// 9-10 water surface band and push, 11-13 clamp and bounce forces, 14-16
// clamp and out-of-screen margins, 17 out-of-screen grace, 18-19 immunity
// times, 20-22 unread, 23-24 mouth and swallow bones, 25 spat protection,
// 26 the vacuum skill (a group), 27 eject velocity, 28 base shot, 29 death
// spawn, 30-31 the two displays (groups), 32-34 bubble, 35 unread, 36 bounce
// stim factor, 37-38 enemy-vacuum catch times, 39 secondary hold time, 40
// per-use vacuum capacity, 41 release-to-stop.
class Bor_ShooterControllerComponent_Template : public Bor_BasicPlayerControllerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterControllerComponent_Template, Bor_BasicPlayerControllerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterControllerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_ShooterControllerComponent::GetClassCRCStatic(); }

    u32 m_bankState = 0;                                   // 1
    f32 m_moveSpeedMin = 0.f;                              // 2
    f32 m_moveSpeedMax = 10.f;                             // 3; also the tracking force's gain
    f32 m_moveRateVacuumCap = 9999.9f;                     // 4
    f32 m_moveRate = 9999.9f;                              // 5
    f32 m_releaseRate = 9999.9f;                           // 6
    f32 m_releaseRateWater = 9999.9f;                      // 7
    f32 m_moveRateWater = 9999.9f;                         // 8
    f32 m_waterSurfaceBand = 0.5f;                         // 9; times the actor's x scale
    f32 m_waterSurfaceForce = 70.f;                        // 10
    f32 m_clampForce = 100.f;                              // 11
    f32 m_bounceForce = 100.f;                             // 12
    f32 m_bounceForceAlt = 100.f;                          // 13
    Vec2d m_clampMarginsX = Vec2d(0.0785545f, 0.0785545f); // 14; fractions of the view width
    Vec2d m_clampMarginsY = Vec2d(0.043759f, 0.043759f);   // 15; fractions of the view height
    Vec2d m_outOfScreenMargins = Vec2d(0.f, 0.f);          // 16
    f32 m_outOfScreenTime = 2.f;                           // 17; seconds
    f32 m_immunityTimeDamage = 1.f;                        // 18; seconds
    f32 m_immunityTimeBubble = 0.5f;                       // 19; seconds
    u32 m_unreadU32 = 3;                                   // 20
    f32 m_unreadFloat1 = 0.f;                              // 21
    f32 m_unreadFloat2 = 1.f;                              // 22
    StringID m_mouthBone;                                  // 23
    StringID m_swallowBone;                                // 24
    f32 m_spatProtectionTime = 0.3f;                       // 25; seconds
    VacuumSkill_Template m_vacuum;                         // 26
    Vec2d m_ejectVelocity = Vec2d(10.f, 0.f);              // 27
    Path m_baseShotPath;                                   // 28; a pool of 10
    Path m_deathSpawnPath;                                 // 29
    Bor_HeartShield_Template m_heartShield;                // 30
    Bor_SwarmRepellerPowerUp_Template m_swarmRepeller;     // 31
    f32 m_bubbleRate = 99999.9f;                           // 32
    f32 m_bubbleSpeed = 10.f;                              // 33
    f32 m_bubbleRadius = 0.5f;                             // 34
    f32 m_unreadFloat3 = 100.f;                            // 35
    f32 m_bounceStimFactor = 100.f;                        // 36
    f32 m_enemyCatchTimeNear = 0.5f;                       // 37; seconds
    f32 m_enemyCatchTimeFar = 0.5f;                        // 38; seconds
    f32 m_secondaryHoldTime = 0.5f;                        // 39; seconds
    i32 m_perUseCapacity = 0;                              // 40
    i32 m_releaseToStop = 0;                               // 41
};

} // namespace ZOK
