#pragma once
// The platform hero's controller. Its tuning record,
// Bor_PlayerControllerComponent_Template, is in
// Bor_PlayerControllerComponent_Template.h (included at this header's end,
// so that every user of the controller has it); the states it holds by value
// are listed in Bor_PlayerStateTable.h.
//
// Main thread only.
#include "core/container/FixedArray.h"
#include "core/container/SafeArray.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Margin.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "engine/input/IInputListener.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_PageEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_StargateEvents.h"
#include "game/player/Bor_BasicPlayerControllerComponent.h"
#include "game/player/Bor_HeartShield.h"
#include "game/player/Bor_PlayerEventRows.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "game/player/Bor_PlayerStateTable.h"
#include "game/player/Bor_SuperPunchGauge.h"
#include "game/player/Bor_SwarmRepellerPowerUp.h"

namespace ZOK {

class AnimGameplayEvent;
class Bor_EventPowerUp;
class Bor_EventTriggerVictory;
class EventBlockedByPolyline;
class EventCrushed;
class EventDetach;
class EventInteractionQuery;
class EventPlayerActivationChanged;
class EventPlayerHpChanged;
class EventPlayerModeChanged;
class EventPlayerModeSet;
class EventQuerySnapData;
class EventRevertToLastCheckpoint;
class EventSequenceActorActivate;
class EventSequenceActorPrepare;
class EventSequenceActorReady;
class EventStickOnPolylineUpdate;
class Bor_PlayerControllerComponent_Template;
class Bor_SquadMemberData;
class CameraSubjectComponent;
class PhysShape;
class PolyLine;
class PolyLineEdge;

// A hold found by the hold search: a ledge corner, a partner's hand or a
// point on a climbable edge, and the state it leads to.
struct HangingInfo {
    Vec2d m_pos = Vec2d(0.f, 0.f); // the world point held
    ObjectRef m_polyline;          // ledge or climb hold; none for a partner
    u32 m_edgeIndex = 0xFFFFFFFFu; // edge of that polyline; none for a partner
    ActorRef m_partner;            // the player held; none for polylines
    // Ledge: the corner is the edge's start; climb: facing right; partner:
    // the partner's snap side.
    u32 m_atEdgeStart = 1;
    u32 m_climb = 0; // 1: a climb hold (the climbing state), 0: a hang
    u32 m_kind = 0;  // 0 polylines, 2 a partner; the component's co-op role once held
};
// One filtered reading of the stick: what the movement code applies, the
// latest input, the input at the last accepted change of direction and the
// direction it gives. Small wobbles (raw vectors within a dot product of
// 0.98 of the reference) keep the applied vector and the direction.
struct MoveData {
    Vec2d m_appliedVector = Vec2d(0.f, 0.f);
    Vec2d m_appliedDirection = Vec2d(0.f, 0.f);
    Vec2d m_rawVector = Vec2d(0.f, 0.f);
    Vec2d m_rawDirection = Vec2d(0.f, 0.f); // zero below 1e-10 squared length
    Vec2d m_referenceVector = Vec2d(0.f, 0.f);
    Vec2d m_referenceDirection = Vec2d(0.f, 0.f);
    u32 m_moveDir = 0; // EMoveDir
    u32 m_steadyDirection = 0;

    void update(const Vec2d& input);
    // Turns the six vectors by the angle (radians) and recomputes the
    // direction from the turned applied direction.
    void rotate(f32 angle);
    // The EMoveDir of a unit direction; the diagonals count as left or right.
    static u32 directionOf(const Vec2d& dir);
};
// One region a polyline of the hero's surroundings belongs to.
struct PolylineRegion {
    ObjectRef m_polyline;
    StringID m_region;
};

// The platform hero's controller. Holds every piece of the hero's gameplay
// state: its 34 states by value, the records of events waiting for the
// frame, the timers and flags of movement, combat and swimming, the input
// of the frame, the handles of its looping effects, a trail actor and the
// four power-up displays. Its tunings are the template's.
class Bor_PlayerControllerComponent : public Bor_BasicPlayerControllerComponent, public IInputListener {
    ZOK_DECLARE_CLASS_CRC(Bor_PlayerControllerComponent, Bor_BasicPlayerControllerComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_PlayerControllerComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 AnimInputCount = Bor_PlayerInputIds::AnimInputCount;
    static constexpr u32 NoHandle = 0xFFFFFFFFu;

    enum EStance : u32 {
        Stance_Stand = 0,
        Stance_Hang = 1,
        Stance_Climb = 2,
        Stance_Whirlwing = 3,
        Stance_WallSlide = 4,
        Stance_Swim = 6,
        Stance_Swing = 7,
    };
    enum EMoveDir : u32 { MoveDir_None = 0, MoveDir_Up = 1, MoveDir_Down = 2, MoveDir_Left = 3, MoveDir_Right = 4 };
    // Kinds of death given to triggerDeath.
    enum EDeathType : u32 { DeathType_None = 0, DeathType_Instant = 1, DeathType_Other = 2 };
    // The moveFlags bits.
    enum : u32 {
        MoveFlag_Crouching = 0x1,
        MoveFlag_Rolling = 0x2,
        MoveFlag_Sprinting = 0x4,
        MoveFlag_LowRoof = 0x10,
        MoveFlag_Supporting = 0x20,
        MoveFlag_LayingDown = 0x80,
        MoveFlag_Sliding = 0x100,
        MoveFlag_PathBlocked = 0x400,
    };

    Bor_PlayerControllerComponent();
    // Members go in reverse order: the displays, spawners, lists and states.
    ~Bor_PlayerControllerComponent() override;

    // No instance data: an empty object group.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {}

    // The seventeen loading steps: states and displays listed, the event
    // registrations, the base loading, the phantom shapes, the idle state,
    // the spawners, the scale, the speed limit, the displays bound, the
    // trail actor and the first position.
    void onActorLoaded(Pickable::HotReloadType hotReload) override;
    // Resolves the animation inputs, once.
    void onResourceReady() override;
    // The base's, then the actor's scale: its world initial scale times the
    // players' scale.
    void onCheckpointLoaded() override;
    void onActorClearComponents() override;
    // Valid unless a display says otherwise.
    void validate(int& valid) override;

    // --- the frame ---
    // The hero's 25 steps: the world view, pending events, the state
    // step, timers, effects, displays, statistics and the input cleared.
    void Update(f32 dt) override;
    // The state machine's frame: move input, the request buffers, give-up,
    // bounce to layer, sprint, wall running, the states, the crouch timer.
    void updateStates(f32 dt);
    // The base switch, then the idle time restarts.
    void changeState(PlayerControllerState* next) override;
    void processInstantKill();
    void updateSprint();
    void updateStickOnWalls(f32 dt);
    void updateCrouch(f32 dt);
    // The mover's speed clamp from the template, or none.
    void setMaxSpeedLimit(int enable);
    // The walk-cycle cursor of the animation.
    void updateMoveCursor(f32 dt);

    // --- life and death ---
    // No hit points left, or in the death or dead-soul state.
    bool isDead() const override;
    // In a death region, unless disabled or moving to a point.
    bool isInDeadRegion() const;
    // Starts the hero's death of that kind: no hit points left, the bounce
    // dropped, the death state (again, when already there), the statistics.
    virtual void triggerDeath(u32 deathType);
    // Hit points to 0, forced and without notice.
    virtual void removeAllHealth();
    void resetDeath() { m_deathType = DeathType_None; }
    // The player's hit points set to the game configuration's revive value
    // (its default, 3, without a configuration): a revival's or a return's.
    void restoreReviveHitPoints();
    // A damaging hit: its feedback always, then one hit point and the
    // immunity unless immune, cheating or given no damage.
    void receiveDamage(int amount);
    // Another active player alive (and, for the second, shown on screen).
    bool hasOtherLivePlayer() const;
    bool hasOtherLivePlayerOnscreen() const;

    // --- activation, camera limits, the base, soft collision (Bor_PlayerLimits.cpp) ---
    // The base activation, then the squad record, the input listener, the
    // AI network, the special level's flag and the displays, in this order;
    // deactivation undoes them in the same order.
    void onBecomeActive() override;
    void onBecomeInactive() override;
    // Whether the camera limits may act on the hero: not disabled, moving
    // to a point, dead, sequenced, starting a level or at a star gate, a
    // camera subject, and neither a loading screen nor a cinematic is up.
    bool useCameraLimits() const;
    // The base record emptied; its speed, point and place on the edge stay.
    void resetBaseInfo();
    // Mover radius times the soft-collision scale; 0 without a mover.
    f32 getSoftCollisionRadius() const;
    // The squash query: the edge that squashes the hero standing on that
    // polyline and edge, or null. The game's AI helpers answer it.
    virtual const PolyLineEdge* querySquashingPolyline(ObjectRef stuckPolyline, const PolyLineEdge* stuckEdge,
                                                       f32 radius, f32 reducedRadius) const;
    // The region type inside which no soft collision is computed, and the
    // tag of the level that sets specialLevelFlag.
    static const StringID& noSoftCollisionRegionType();
    static const StringID& specialLevelTag();

    // --- soft collision and power-ups ---
    void disableSoftCollision();
    void restoreSoftCollision();
    // On globally, or for this player.
    bool isPowerUpEnabled(const StringID& id) const;
    // The pending bounce and the bounce-edge record emptied.
    void resetBounce();
    // The sum of this frame's wind forces on the hero; zero without any.
    Vec2d getCurrentWindForce() const {
        Vec2d sum(0.f, 0.f);
        for (u32 i = 0; i < m_windForces.size(); ++i)
            sum += m_windForces[i].m_force;
        return sum;
    }

    // --- movement modes (Bor_PlayerMoveModes.cpp) ---
    // Each setter does nothing when its bit already holds the value; on a
    // change it keeps the collision shape, the friction mode and the slide
    // effect in line (a roll and a slide never hold together).
    void setSprinting(int on);
    void setCrouch(int on);
    void setRolling(int on);
    void setSlide(int on);
    void setLowRoof(int on) { setMoveFlag(MoveFlag_LowRoof, on); }
    void setSupporting(int on);
    void setLayingDown(int on);
    void setPathBlocked(int on) { setMoveFlag(MoveFlag_PathBlocked, on); }
    void setMoveFlag(u32 bit, int on) { m_moveFlags = on ? (m_moveFlags | bit) : (m_moveFlags & ~bit); }
    // The swim shape in the swim stance, the crouch shape when crouched
    // (or under a low roof), else the template's own.
    void applyPhantomShapeRule();
    // A friction or gravity mode has one owner: a reset by another does
    // nothing. Mode 5 of gravity is timed and eases back to 1.
    void setFrictionMode(u32 mode, f32 multiplier);
    void resetFrictionMode(u32 mode);
    void setGravityMode(u32 mode, f32 multiplier);
    void resetGravityMode(u32 mode);
    f32 getMinSlideSpeed(f32 t) const;
    f32 calculateHeight() const;
    bool playerIsIdle() const;
    bool isOnGeyser() const;
    bool tryWallSlide(f32 dt);
    bool isPolylineEdgeGoodForWallSlide(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex,
                                        int skipCornerTest) const;

    // --- move input and facing (Bor_PlayerMoveInput.cpp) ---
    void UpdateMoveDir();
    void UpdateDesiredLookDir();
    void setDesiredLookDir();
    void resetDesiredLookDir();
    void setLookRight(int right);
    void updateLookRightFromMoveDirection(u32 dir);
    EMoveDir getLookDirection() const;
    bool isLookingRight() const { return !m_actor || !m_actor->isFlipped(); }
    void startUTurn(u32 type);
    void resetUTurn();
    // The turn, flip-allowed and air-turn markers of the hero's animations.
    void handleAnimTrackEvent(const AnimGameplayEvent* event);

    // --- walking (Bor_PlayerWalk.cpp) ---
    void UpdatePhysicWalk(f32 dt);
    void calculateEfficiency();
    // The walk top speed, raised by the sprint build-up.
    f32 getCurrentTopSpeed() const;
    void calculateAchievedSpeedFactor(const Vec2d& moveForce, f32 dt);
    void updateAchievedSpeedFactor(f32 dt);
    void resetAchievedSpeedFactor();
    void UpdateMoveTargetMultiplier(f32 dt);
    bool isTryingMove() const;
    void updateSprintRelease(f32 dt);
    bool tryStepMiniJump() const;

    // --- wall-slide search, corner poses, climbing jumps (Bor_PlayerCornerPose.cpp) ---
    int findWallSlidingPolyline(ObjectRef previousWall, u32 previousEdge, PolyLine** outPolyline, u32* outEdge,
                                int skipCornerTest, int checkDirection) const;
    void setPrevWallSlide(ObjectRef polyline, u32 edge);
    u32 calculateCornerPose() const;
    void exitCornerPose(u32 pose, f32 distance);
    void prepareClimbingJump();
    // A floor edge within the wall-slide corner search distance of the actor
    // along the polyline, either way from the edge.
    bool hasFloorNear(PolyLine* polyline, u32 edgeIndex) const;

    // --- jumping and wall jumps (Bor_PlayerJump.cpp) ---
    // The take-off: speed and one-frame force by stance, jump setting, stick
    // and base; the one-jump inputs are used up.
    void PerformJump();
    void performJumpProcessStances(const Vec2d& speed, const Vec2d& side, Vec2d& outSpeed, Vec2d& outForce,
                                   f32& blockTime, u32& allowStateChange, u32& reducedAirForce, u32& partial,
                                   f32& partialMin);
    void performJumpProcessImpulse(const Vec2d& gravityDir, const Vec2d& side, const Vec2d& outSpeed,
                                   Vec2d& outForce) const;
    void performJumpAddMovingPlatform(const Vec2d& gravityDir, const Vec2d& side, const Vec2d& outSpeed,
                                      Vec2d& outForce) const;
    // The extra lift near the top of a rise.
    void addJumpAirImpulse();
    bool isEdgeGoodForWallJump(PolyLine* polyline, u32 edgeIndex, const PolyLineEdge* edge, int& straightJump) const;
    void setSurfingTimer();
    f32 m_swimExitJumpTimer = 0.f; // non-zero shortly after a dolphin jump out of water

    // --- air, crush-hit and whirlwing movement (Bor_PlayerAir.cpp) ---
    void UpdatePhysicAir(int magnetMode);
    void UpdatePhysicCrushHit(f32 dt);
    void UpdatePhysicWhirlwing(f32 dt);
    void helicoProcessWind();
    void preparePhysicAirHit();
    // The whirlwing start tests.
    bool shouldTriggerHelicopterAction() const;
    bool shouldTriggerHelicoFromHold() const;
    bool isPressingHelicopterAction() const { return m_inputWhirlwingPressed != 0; }
    bool isHoldingHelicopterAction() const { return m_inputWhirlwingHeld != 0; }
    // Smaller than the world's initial scale.
    bool isSizeReduced() const;
    static const StringID& whirlwingPowerUp();

    // --- operations of other behaviours the air states call ---
    virtual bool tryHanging(HangingInfo& info) const;
    virtual void setHangState(const HangingInfo& info);
    virtual bool setAirPunch();
    virtual void setCurrentPunch(u32 type, u32 level);
    virtual void stopOnPedestal();
    // Toward the magnet the hero is in, times its strength; zero when not
    // enabled or without a magnet.
    virtual Vec2d getMagnetForce(int enabled) const;

    // --- operations of other behaviours the ground states call ---
    virtual bool tryHangFromPolyline(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex, int nearStart,
                                     HangingInfo& info);
    virtual bool setIdlePunch();
    virtual bool resetStance(u32 stance);
    virtual bool setStance(u32 stance);
    virtual void checkLowRoof();
    virtual void checkSetPedestal(int& becameSupport, int& released, int& supportReset);
    virtual void updateSoftCollisions(f32 dt);
    virtual bool tryWallJump(int fromStuckEdge);
    virtual void startSlideFx();
    virtual void stopSlideFx();
    virtual void resetPhysicAirHit();
    virtual void updateMoveToPoint();
    virtual bool isWallJumping() const { return false; }
    // Where the hero hangs and the hang angle; false when the hold is gone
    // (pos and angle then left as they were).
    virtual bool getWorldHangPos(Vec2d& pos, f32& angle) const;

    // --- stances, punches and the action pose (Bor_PlayerPunch.cpp) ---
    enum EPunchType : u32 {
        Punch_Front = 0,
        Punch_Crush = 1,
        Punch_Crouch = 2,
        Punch_Tornado = 3,
        Punch_Quick = 4,
        Punch_Roll = 5,
        Punch_UTurnKick = 7,
        Punch_Up = 9,
        Punch_Reduced = 11,
    };
    enum EActionPose : u32 { ActionPose_None = 0, ActionPose_Timed = 1, ActionPose_Held = 2 };
    // The six stance hooks, each with the stance left and the one entered.
    void changeStanceHelico(u32 from, u32 to);
    void changeStanceStand(u32 from, u32 to);
    void changeStanceSwim(u32 from, u32 to);
    void changeStanceWallSlide(u32 from, u32 to);
    void changeStanceHang(u32 from, u32 to);
    void changeStanceClimb(u32 from, u32 to);
    // 90 degrees for an upward ground punch of type 0 or 4, else 0.
    void updateCurrentPunchOrientation();
    bool startNormalPunch();
    bool setWaterPunch();
    void setUTurnKick();
    // The end of a u-turn whose time ran out, its flip completed.
    void completeExpiredUTurn();
    Vec3d getHitFxPos(const Vec3d& fallback);
    Vec3d getBonePos(i32 boneIndex, const Vec3d& fallback) const;
    void setActionPose(u32 pose);
    bool isInNoFriendlyFireRegion() const;
    static const StringID& noFriendlyFireRegionType();
    // Punches of the hurting kind are ignored for a moment after a hurt.
    bool isIgnoringHits() const { return m_hitImmunityTimer != 0.f; }

    // --- swimming (Bor_PlayerSwim.cpp) ---
    // One frame of swim physics: back inside the area when slightly out
    // (out of the water past 0.5), the dive or the float model, the forces,
    // the body's angle and bend, the swim and idle times.
    virtual void UpdatePhysicSwim(f32 dt);
    // The water friction, then where the hero is in the area (handed to a
    // swim region he is in when he left this one) and whether open air is
    // above the surface.
    virtual void swimingUpdatePolylines(PolyLine* polyline, f32 dt);
    // Sprinting up through an open surface, fast enough.
    virtual bool trySwimSprintJump();
    // Out of the water upward: righted, the timed gravity, falling at the
    // dolphin jump's speed, no wall slide or wall jump for a moment.
    virtual void setupSwimDolphinJump();
    // Into another swim area, telling both owners; null leaves the water.
    void setSwimingPolyline(const PolyLine* polyline);
    // The area's owner told the hero left, the piranha crossing checked and
    // the swim data forgotten; the stance is left as it is.
    void leaveSwimArea();
    // The water friction growing with speed, and the plunge's brake.
    void swimingUpdateAirFriction();
    // Free swimming (with the dive power-up) and floating along the surface.
    void swimUpdateDive(f32 dt, const PolyLineEdge& surfaceEdge, int& flipSide);
    void swimUpdateFloat(f32 dt, const PolyLineEdge& surfaceEdge, int& flipSide);
    // The surface spring toward a tenth below the surface point.
    void swimApplySurfaceSpring(const PolyLineEdge& surfaceEdge);
    // In the swim state or a hit state.
    bool swimCanMove() const;
    // Head-on into what the hero touches: stopped; at an angle: along it.
    void swimProcessPush(Vec2d& direction, Vec2d& move);
    // The frame's swim force toward the wanted speed, with ramp, turn
    // smoothing and swim u-turns.
    void swimSetSwimForce(f32 dt, Vec2d& direction, f32 intensity, int floating);
    void swimApplyForces(f32 dt, int floating);
    void UpdatePhysicSwimRotation(f32 dt, int flipSide);
    void UpdatePhysicSwimingCurve(f32 dt, f32 angleDelta);
    void setSwimTargetRotation(f32 angle);
    // Level again, or on the back until idle long enough (then flipSide).
    void resetSwimTargetRotation(int& flipSide);
    void resetSwimUpsideDown();
    // Out of the area on ground below.
    bool shouldExitSwiming() const;
    // The piranha crossing's timing (main player).
    void checkAchievementPiranha(const PolyLine* left, const PolyLine* entered);
    // Whether a baby-piranha school swims in that swim area (the schools'
    // registry answers).
    virtual bool swimAreaHasPiranha(const ObjectRef& polyline) const;
    // The region type of water and the power-up that lets the hero dive.
    static const StringID& swimRegionType();
    static const StringID& divePowerUp();
    // --- hanging and climbing the hit states call ---
    virtual bool isCurrentHangValid() const;
    virtual bool checkClimbCollision(const ObjectRef& polyline, u32 edgeIndex, const Vec2d& point, f32 angle) const;
    virtual void UpdatePhysicClimbingEdge(f32 dt);

    // --- ledges, partners and climb holds (Bor_PlayerHang.cpp) ---
    // The three hold tests of the search; each fills out on success.
    bool processContactHangSide(const SCollidableContact& contact, PolyLine* polyline, const PolyLineEdge* edge,
                                u32 edgeIndex, const Vec2d& probe, HangingInfo& out) const;
    bool processContactClimbActor(Actor* partner, const Vec2d& probe, HangingInfo& out) const;
    bool processContactClimbPolyline(const SCollidableContact& contact, PolyLine* polyline, const PolyLineEdge* edge,
                                     const Vec2d& probe, HangingInfo& out) const;
    // The corner at one end of a floor edge (atEnd: its end point): its
    // shape, then the hang box below it free.
    bool isValidPointForHanging(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex, int atEnd) const;
    bool isEdgeDirValidToHang(PolyLine* polyline, u32 edgeIndex, const PolyLineEdge* edge, int atEnd) const;
    // Where the hang box stands below a corner, and its angle (radians).
    void calculateHangPosCheck(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex, int atEnd, Vec2d& pos,
                               f32& angle) const;
    bool isHangingPosColliding(const Vec2d& pos, f32 angle, int coop) const;
    // The partner's snap data: the co-op box's place, the hang angle, the
    // hang point and the side; false when the partner is gone.
    bool getHangCoopCollisionData(Actor* partner, Vec2d& boxPos, f32& angle, Vec2d& hangPos, u32& side) const;
    bool hangFromPoint(const HangingInfo& info);
    bool climbFromPoint(const HangingInfo& info);
    bool getWorldClimbPos(Vec2d& pos, f32& angle) const;
    bool isCurrentHangColliding() const;
    // The room above the ledge the hero would climb onto is blocked.
    bool isHangTopColliding() const;
    bool getHangEdgePolyline(PolyLine*& polyline, const PolyLineEdge*& edge) const;
    bool getClimbEdgePolyline(PolyLine*& polyline, const PolyLineEdge*& edge) const;
    // Whether the camera limits hold the hero: they apply to him, the
    // limiter is active and he stands outside the eject box at his depth (a
    // point on its border is inside).
    virtual bool isCameraLimited() const;
    // 0 reduced, 1 normal, 2 enlarged: the x scale against the world initial scale.
    u32 getCharacterSize() const;
    // The owner actor of a polyline, or its owner object's event target; null for none.
    static void sendToPolylineOwner(PolyLine* polyline, Event* event);
    // Tells the polyline's owner that this hero let go of the hold on its edge.
    void tellHoldReleased(PolyLine* polyline, const ObjectRef& polylineRef, u32 edge);

    // --- climbing along edges (Bor_PlayerClimb.cpp) ---
    void updateClimbEdgeMove(f32 dt, PolyLine* polyline, const PolyLineEdge* edge, Vec2d& animInput);
    void updateClimbEdgeApplyMove(PolyLine* polyline, const PolyLineEdge* edge, f32 moveSize, f32 dt);
    void updateClimbEdgeAdjustClimbT(PolyLine* polyline);
    void updateClimbEdgeSetAnimData(u32 climbDir, f32 moveSize, Vec2d& animInput) const;
    void updateClimbEdgeGetMoveData(const PolyLineEdge* edge, f32& moveSign, u32& climbDir, f32& amount);
    void updateClimbEdgeUpdateSprinting(u32 climbDir);
    void updateClimbEdgeUpdateInertia(f32 dt, u32 climbDir, f32 moveSign);
    f32 updateClimbEdgeGetMoveSize(u32 climbDir, f32 moveSign, f32 amount) const;
    u32 updateClimbEdgeGetClimbDirFromMoveSign(f32 moveSign, const PolyLineEdge* edge) const;
    f32 updateClimbEdgeGetClimbSignFromClimbDir(u32 climbDir, const PolyLineEdge* edge) const;
    void updateClimbEdgeAllowHangCoop(PolyLine* polyline, u32 edgeIndex);
    void updateClimbSwingImpulse(PolyLine* polyline, Vec2d& animInput);
    static const StringID& dolphinJumpPowerUp();

    // --- scale changes, the stand phantom, air punches, bounce edges ---
    // (Bor_PlayerShapes.cpp, Bor_PlayerAir.cpp, Bor_PlayerEnvironment.cpp)
    virtual void resetStandPhantomShapeScaled();
    virtual void processScaleChanged();
    virtual void cancelPhysicAirHit();
    virtual void checkBounceEdge();
    virtual void startLandFx(const StringID& material);
    virtual void updateBaseInfo(f32 dt);
    virtual void updateMoodZone();
    virtual void updateRegionCurrent(f32 dt);
    virtual void updateActionPose(f32 dt);
    virtual void processPendingEvents();
    virtual void processDeadPendingEvents();
    virtual void resetPendingEvents();
    virtual void UpdateSupport(f32 dt);
    virtual void UpdateSupported(f32 dt);
    virtual void updateFx(f32 dt);
    virtual void updateSquadData(f32 dt);
    virtual void updateGravityMode(f32 dt);
    virtual void updateCameraLimiter(f32 dt);
    virtual void updateIceCompensate();
    virtual void UpdateMoveInput(f32 dt);
    // True when it entered a swim area (never while rising, with checkRising).
    virtual bool trySwim(int checkRising);
    virtual bool trySprint() const;

    // Region types the frame tests.
    static const StringID& deathRegionType();
    static const StringID& wallRunPowerUp();
    static const StringID& attackPowerUp();
    // The attack power-up is on, or the power-up manager does not list it.
    bool isAttackAllowed() const;
    static const StringID& swimControlPowerUp();

    // --- input (the gameplay input category) ---
    // Records the frame's actions of this player: the axes as given, the
    // buttons as value > 0. Nothing for another controller, a disabled
    // actor or while the input is blocked.
    void Receive(u32 controller, f32 value, StringID const& action) override;
    void addListener();
    void removeListener();
    // Both axes 0 and the nine flags cleared.
    void cleanListener();

    // --- timers ---
    void updateTimers(f32 dt);
    // Idle time grows without activity and restarts on any.
    void updateIdleTimer(f32 dt, int useRawInput);
    void updateAccrobaticStage(f32 dt);
    void addAccrobaticStage();

    // The template with the hero's type (looked up again only when the
    // template changes).
    const Bor_PlayerControllerComponent_Template* getHeroTemplate() const;
    // The animated component's index of each input, in slot order.
    const u32* getAnimInputIndices() const { return m_animInputIndices; }
    // Whether the animation's inputs are resolved, so that writeAnimInput
    // reaches them.
    bool hasAnimInputs() const;
    // Writes the animation input of a slot (Bor_PlayerInputIds); nothing
    // while the animation or its resolved inputs are missing.
    void writeAnimInput(u32 slot, f32 value);

    // The game-wide and per-actor event classes the hero listens to, in
    // registration order.
    static const u32* globalEventClasses(u32& count);
    static const u32* actorEventClasses(u32& count);

    // --- events (Bor_PlayerEventDispatch.cpp) ---
    // The base controller's first; then the first row of the hero's table
    // whose class the event is (subclasses included); then, whatever
    // matched, the current state and the four displays. True only when the
    // base controller consumed the event.
    bool internalOnEvent(Event* event) override;
    // The row of the hero's table that takes the event (PlayerEventRow_None
    // for none); tests read which row took an event.
    static Bor_PlayerEventRow findEventRow(const Event* event);
    // The swim idle state when one of the hero's regions is water whose
    // polyline exists (it becomes the swim polyline), else the idle state;
    // neither entered again when already current.
    virtual void setIdleState();
    // The power-up event to the game's power-up manager, for this player.
    virtual void processPowerUp(Bor_EventPowerUp* event);
    // The handlers the event dispatch and the pending events call (punches
    // received, disabling, stick updates, queries, crushes, snap data, the
    // swing, hanging partners, magnets and the game-flow events).
    virtual void receivePunch(PunchStim* stim);
    virtual void disablePlayer(int disable);
    virtual void processEventPolylineUpdate(EventStickOnPolylineUpdate* event);
    virtual void processPhysicsUpdated();
    virtual void processInteractionQuery(EventInteractionQuery* event);
    virtual void processCrush(EventCrushed* event);
    virtual void processSnapDataQuery(EventQuerySnapData* event);
    // The swing's four values; a rope of no length is refused.
    virtual void processSwingLatchEvent(Bor_EventSwingLatch* event);
    virtual void processHangOnCharacter(Bor_EventHangOnCharacter* event);
    virtual void processQueryHangInfo(Bor_EventQueryHangInfo* event);
    virtual void processMagnetTrigger(Bor_EventMagnetTrigger* event);
    virtual void processPlayerActivationChanged(EventPlayerActivationChanged* event);
    virtual void processPlayerHpChanged(EventPlayerHpChanged* event);
    virtual void processRevertToLastCheckpoint(EventRevertToLastCheckpoint* event);
    virtual void processChangePage(Bor_EventChangePage* event);
    virtual void processPlayerModeChanged(EventPlayerModeChanged* event);
    // The new slot, also written into each power-up display; an active
    // hero given a slot starts listening to its pad, one left without a
    // slot stops.
    void processPlayerIndexChange(EventPlayerIndexChange* event) override;
    // The base's, then the hero's own: moves to a point dropped, the
    // u-turn ended, a fall when asked, a door's speed turn, the flip.
    void processTeleport(EventTeleport* event) override;
    // Beside the first other live player along the map direction (or at the
    // checkpoint's spawn point when that player stands in its detector);
    // alive may be set by a checkpoint that spawns alive. Nothing without
    // another live player.
    void teleportToCurrentSpawnPoint(int& alive);
    // The four move data mirrored: x negated, left and right swapped.
    void flipMoveData();
    virtual void processPlayerModeSet(EventPlayerModeSet* event);
    virtual void processTriggerVictory(Bor_EventTriggerVictory* event);
    virtual void setMoveToPoint(const Vec2d& point, f32 tolerance);
    virtual void resetMoveToPoint();
    virtual void processReset();
    virtual void processSequenceActorPrepare(EventSequenceActorPrepare* event);
    virtual void processSequenceActorActivate(EventSequenceActorActivate* event);
    virtual void processSequenceActorReady(EventSequenceActorReady* event);
    virtual void processQueryAIData(Bor_EventQueryAIData* event);
    virtual void processStargateUse(Bor_EventStargateUse* event);
    virtual void processCheckPedestalSupport(Bor_EventCheckPedestalSupport* event);
    virtual void processQueryPedestalInfo(Bor_EventQueryPedestalInfo* event);
    virtual void processReleasePedestal(Bor_EventReleasePedestal* event);
    virtual void processScaleFunnelTrigger(Bor_EventScaleFunnelTrigger* event);
    virtual void processAINetworkWaypointEvent(Bor_EventAINetworkWaypoint* event);
    virtual void clearHanging();
    virtual void clearClimbing();
    // Immune while the immunity timer runs, or dead.
    bool isImmune() const { return m_immunityTimer != 0.f || isDead(); }
    // Kept only while alive.
    void setLastHitNature(u32 nature) {
        if (!isDead())
            m_lastHitNature = nature;
    }
    // The fixed identifiers of the pending events' effects and animations.
    static const StringID& changePageFx();
    static const StringID& timeAttackFx();
    static const StringID& returnTeethAnimA();
    static const StringID& returnTeethAnimB();
    static const StringID& shrinkPowerUp();

    // --- animation, sound and effect inputs, effects (Bor_PlayerFx.cpp) ---
    void updateAnimInput() override;
    void updateSoundInput() override;
    void updateFxInput() override;
    void updateSprintFx();
    bool isSlideFx() const { return m_slideFx != NoHandle; }
    void startWallSlideFx(PolyLine* polyline, u32 edgeIndex);
    void stopWallSlideFx();
    void startSprintFx();
    void stopSprintFx();
    void startSprintReducedFx();
    void stopSprintReducedFx();
    void startWallRunFx();
    void stopWallRunFx();
    void startWallRunReducedFx();
    void stopWallRunReducedFx();
    void startDeadSoulFx();
    void stopDeadSoulFx();
    void startHelicoFx();
    void stopHelicoFx();
    virtual void startJumpFx();
    void stopJumpFx() { m_jumpFx = NoHandle; }
    void startWallLandFx(const StringID& material);
    void startBounceOnLineFx(const StringID& material);
    void startDiveFx();
    void startDiveOutFx();
    void playSnapFX();
    // The player's reward record, one timer of the reward manager's running
    // session, restarted (its time 0, running): a grab, a climb hold, a
    // crush, a dive and a landing on a pedestal touch it. With mainOnly,
    // only for the game's main player (an unset main player is player 0);
    // players past 3 have none. Timer 0: no reward binding names it, while
    // timers 1 and 2 are the live and the dead time of the deaths.
    static constexpr u32 RewardRecordTimer = 0;
    void restartRewardRecord(bool mainOnly);
    void updateLianaSlideFx();
    void stopLianaSlideFx();
    // The sound component's and the effect bank's index of each of the four
    // named inputs, found once on resource readiness (-1 for a name it does
    // not have).
    const i32* getSoundInputIndices() const { return m_soundInputIndices; }
    const i32* getFxInputIndices() const { return m_fxInputIndices; }

    // --- bounces (Bor_PlayerBounce.cpp) ---
    void processBounceStim(BounceStim* stim);
    void processBounce(u32 hurtLevel, const Vec2d& dir, u32 type, const Vec2d& speed, const StringID& id);
    void getCurrentBounceData(f32& height, f32& time) const;
    virtual void performBounce();
    void performBounceJump();
    void performBounceWindTunnel();
    void processBounceToLayer(Bor_EventBounceToLayer* event);
    void processJumpToPos(Bor_EventJumpToPos* event);
    // The pending jump to a position carried out.
    void processPendingJumpToPos();
    // The kind of the last bounce taken (0 before the first).
    u32 getLastBounceKind() const { return m_lastBounceKind; }

    // --- support, pedestals and move-to-point (Bor_PlayerSupport.cpp) ---
    // The head point a passenger stands on: the head bone's position, or
    // the zero vector (which disables support) without that bone.
    virtual Vec2d getPedestalPos();
    // A support accepted this hero: the hop onto pos starts.
    void startOnPedestal(ObjectRef support, const Vec2d& pedestalPos);
    // The actor's x scale over its world initial x scale; 1 for an initial
    // scale of 0, which data may give.
    f32 getScaleRatio() const;
    void finishMoveToPoint(const Vec2d& from);
    void updateMoveToPointRight();
    void updateMoveToPointLeft();
    void updateMoveToPointUp();

    // --- the hero's event handlers (Bor_PlayerHandlers.cpp) ---
    // Only the page door detects the hero while it carries him.
    bool isDetectable(const ActorRef& actor) const override;
    void onForceMove() override;
    // The effect of leaving a scale funnel: one below a factor of 1, the
    // other from 1 up.
    static StringID scaleFunnelExitFx(f32 factor);
    // The actor lock of the lock state: taken on entry, kept each frame,
    // cleared on exit.
    void actorLock();
    void updateActorLock();
    void clearActorLock();

    // --- surroundings (Bor_PlayerEnvironment.cpp) ---
    virtual bool checkFallOnCharacter();
    void setBounceEdgeCheck(const Vec2d& dir, u32 hurtLevel, ObjectRef polyline, u32 edgeIndex, const Vec2d& speed,
                            const StringID& material);
    void resetBounceEdgeCheck();
    static const StringID& currentRegionType();
    static const StringID& moodZoneRegionType();

    // --- phantom shapes and detaching (Bor_PlayerShapes.cpp) ---
    void setPhantomShape() { applyPhantomShapeRule(); }
    void processBlockedByPolylineEvent(EventBlockedByPolyline* event);
    void processDetachEvent(EventDetach* event);
    void detachFromEverything();
    void clearSwing();

private:
    mutable const TemplateActorComponent* m_heroTemplateOf = nullptr;
    mutable const Bor_PlayerControllerComponent_Template* m_heroTemplate = nullptr;

public:
    // --- effect handles ---
    u32 m_slideFx = 0xFFFFFFFFu;
    u32 m_wallSlideFx = 0xFFFFFFFFu;
    u32 m_deadSoulFx = 0xFFFFFFFFu;
    u32 m_jumpFx = 0;
    u32 m_lianaSlideFx = 0xFFFFFFFFu;
    u32 m_sprintFx = 0xFFFFFFFFu;
    u32 m_sprintReducedFx = 0xFFFFFFFFu;
    u32 m_wallRunFx = 0xFFFFFFFFu;
    u32 m_wallRunReducedFx = 0xFFFFFFFFu;

    // --- the states, held by value ---
#define BOR_PLAYER_STATE_MEMBER(kind, member) kind member;
    BOR_PLAYER_STATES(BOR_PLAYER_STATE_MEMBER)
#undef BOR_PLAYER_STATE_MEMBER

    // --- movement, combat, swimming, input and the rest ---
    ObjectRef m_hangPolyline;
    ActorRef m_hangCharacter;
    ObjectRef m_lastHangPolyline; // the holds released last (the re-grab delay)
    ActorRef m_lastHangPartner;
    u32 m_hangEdgeIndex = 0xFFFFFFFFu;
    HangingInfo m_pendingHangInfo;
    ObjectRef m_climbPolyline;
    ObjectRef m_lastClimbPolyline;
    u32 m_climbEdgeIndex = 0xFFFFFFFFu;
    f32 m_edgeDistance = 0.f;
    u32 m_climbVertical = 0;
    u32 m_climbSlide = 0;
    u32 m_climbSideImpulseFlag = 0;
    PhysShapeBox m_climbCheckBox;
    u32 m_constrainedEdgeIndex = 0xFFFFFFFFu;
    f32 m_constrainedT = 0.f;
    f32 m_climbSpeed = 0.f;
    f32 m_climbLastMoveSign = 0.f;
    u32 m_climbAtEnd = 0;
    u32 m_climbAtConstraint = 0;
    u32 m_climbMovedDown = 0;
    u32 m_climbInputBlocked = 0;
    u32 m_allowHangCoop = 0;
    f32 m_climbPendingMove = 0.f; // a move's distance past a zero-length edge, carried by the edge change
    f32 m_jumpMoveScale = 1.f;
    f32 m_jumpStillScale = 1.f;
    f32 m_jumpSidePush = 1.f;
    f32 m_climbJumpAirControlBlockTime = 0.f;
    Vec2d m_forcedJumpSpeed = Vec2d(0.f, 0.f);
    u32 m_forceWallSlideStance = 0;
    u32 m_forceSideImpulse = 0;
    u32 m_wallRunJumpActive = 0;
    u32 m_punchAfterJump = 0;
    u32 m_keepSideSpeedOnClimbJump = 0;
    u32 m_rightedInAir = 0;
    ObjectRef m_swimPolyline;
    f32 m_swimFriction = 5.f;
    bool m_swimPlungeBrake = false;
    u32 m_swimClosestEdge = 0xFFFFFFFFu;
    f32 m_swimClosestEdgePos = 0.f;
    u32 m_swimSurfaceEdge = 0xFFFFFFFFu;
    f32 m_swimSurfaceEdgePos = 0.f;
    f32 m_swimTime = 0.f;
    f32 m_swimTargetRotation = 0.f;
    f32 m_swimRotationSpeed = 0.f;
    f32 m_swimCurve = 0.5f;
    f32 m_swimCurveTarget = 0.5f;
    f32 m_swimCurveSpeed = 0.f;
    f32 m_swimIdleTime = 0.f;
    f32 m_swimBoostTimer = 0.f;
    Vec2d m_swimSurfaceForce = Vec2d(0.f, 0.f);
    bool m_swimInside = false;
    bool m_swimOnSurface = false;
    bool m_swimSurfaceOpen = false;
    bool m_swimPlungeDiving = false;
    bool m_swimSideFlipped = false;
    u32 m_piranhaWatch = 0;
    u32 m_piranhaPending = 0;
    f32 m_piranhaTime = 0.f;
    f32 m_piranhaBiteTimer = 0.f;
    PhysShape* m_scaledStandShape = nullptr;
    u32 m_groundSlow = 0;
    f32 m_airControlTimer = 0.f;
    f32 m_airControlTime = 0.f;
    u32 m_airControlValue = 0;
    u32 m_airControlMode = 0;
    f32 m_airControlBlend = 0.f;
    u32 m_airControlExpired = 0;
    f32 m_climbLockTimer = 0.f;
    f32 m_moveRampTimer = 0.f;
    f32 m_moveTargetMultiplier = 1.f;
    f32 m_jumpBufferTimer = 0.f;
    f32 m_hitBufferTimer = 0.f;
    f32 m_bounceHitDelayTimer = 0.f;
    f32 m_lateJumpTimer = 0.f;
    f32 m_surfingTimer = 0.f;
    Vec2d m_previousGroundDir = Vec2d(0.f, 0.f);
    f32 m_walkEfficiency = 1.f;
    f32 m_achievedSpeedDelay = 0.5f;
    f32 m_achievedSpeedFactor = 1.f;
    f32 m_achievedSpeedTarget = 1.f;
    f32 m_achievedSpeedVelocity = 0.f;
    u32 m_cornerPose = 0;
    PhysShapeBox m_hangCheckBoxA;
    PhysShapeBox m_hangCheckBoxB;
    f32 m_hangLockTimer = 0.f;
    f32 m_whirlwingLiftTimer = 0.f;
    f32 m_whirlwingExitTimer = 0.f;
    f32 m_airHitTimer = 0.f;
    u32 m_whirlwingExitExpired = 0;
    u32 m_airHitActive = 0;
    u32 m_airHitAllowed = 1;
    ObjectRef m_bounceSender;
    Vec2d m_bounceDir = Vec2d(0.f, 0.f);
    Vec2d m_bounceSpeed = Vec2d(0.f, 0.f);
    Vec2d m_bounceStimPos = Vec2d(0.f, 0.f);
    u32 m_bounceType = 0;
    StringID m_bounceId;
    u32 m_bounceKind = 0;
    Vec2d m_bounceMoveOffset = Vec2d(0.f, 0.f);
    Vec2d m_bounceEndSpeed = Vec2d(0.f, 0.f);
    f32 m_bounceMoveDuration = 0.f;
    f32 m_bounceMoveTime = 0.f;
    f32 m_bounceStimFactor = 1.f;
    u32 m_bounceHurtLevel = 0;
    f32 m_bounceRepeatTimer = 0.f;
    f32 m_bounceWaitTimer = 0.f;
    Vec2d m_bounceEdgeCheckDir = Vec2d(0.f, 0.f);
    u32 m_bounceEdgeHurtLevel = 0xFFFFFFFFu;
    ObjectRef m_bounceEdgePolyline;
    u32 m_bounceEdgeIndex = 0xFFFFFFFFu;
    StringID m_bounceEdgeMaterial;
    Vec2d m_bounceEdgeSpeed = Vec2d(0.f, 0.f);
    ObjectRef m_blockedThisFrame;
    f32 m_surfingHoldTimer = 0.f;
    u32 m_acrobaticStageCount = 0;
    f32 m_acrobaticStageTimer = 0.f;
    ObjectRef m_receivedHitSender;
    u32 m_receivedHitLevel = 0;
    u32 m_receivedHitDamage = 0;
    Vec2d m_receivedHitDir = Vec2d(0.f, 0.f);
    u32 m_receivedHitType = 0;
    Vec3d m_receivedHitPos = Vec3d(0.f, 0.f, 0.f);
    Vec2d m_receivedHitOrigin = Vec2d(0.f, 0.f);
    Vec2d m_frameAppliedForce = Vec2d(0.f, 0.f);
    Vec2d m_currentGravity = Vec2d(0.f, 0.f);
    Vec2d m_currentGravityDir = Vec2d(0.f, 0.f);
    Vec2d m_previousPosition = Vec2d(0.f, 0.f);
    u32 m_wasSprintInputDown = 0;
    u32 m_firstMoveCheckPending = 1;
    SafeArray<ActorRef, 8, MemoryId::mId_Gameplay> m_rewardVictims;
    ObjectRef m_magnetActor;
    f32 m_magnetStrength = 0.f;
    Vec2d m_wallJumpWallDir = Vec2d(0.f, 0.f);
    f32 m_wallSlideLockTimer = 0.f;
    ObjectRef m_stickWallPolyline;
    u32 m_stickWallEdgeIndex = 0xFFFFFFFFu;
    u32 m_reducedAirForce = 1;
    Vec2d m_blockedSpeed = Vec2d(0.f, 0.f);
    f32 m_wallJumpLockTimer = 0.f;
    f32 m_crouchLockTimer = 0.f;
    f32 m_crouchValueTimer = 0.5f;
    f32 m_sprintTimer = 0.f;
    f32 m_sprintTime = 0.f;
    f32 m_sprintReleaseForce = 0.f;
    f32 m_sprintReleaseSign = 0.f;
    u32 m_sprintReleaseActive = 0;
    u32 m_wasSprintMoving = 0;
    u32 m_wasOnEdge = 0;
    ObjectRef m_swingLatchActor;
    f32 m_swingLength = 0.f;
    f32 m_swingMaxAngle = 1.5707964f;
    f32 m_swingGravityFactor = 1.f;
    f32 m_swingJumpSign = 0.f;
    f32 m_immunityTimer = 0.f;
    f32 m_hitImmunityTimer = 0.f;
    Vec2d m_previousSpeed = Vec2d(0.f, 0.f);
    f32 m_timeSinceJump = 0.f;
    EStance m_stance = Stance_Stand;
    EStance m_previousStance = Stance_Stand;
    u32 m_hangMode = 1;
    u32 m_actionPose = 0;
    f32 m_actionPoseTimer = 0.f;
    i32 m_hitFxBoneIndex = -1; // -1 until looked up
    u32 m_moodValue = 0;
    u32 m_currentPunchType = 0;
    u32 m_currentPunchLevel = 0;
    u32 m_punchHitResult = 0;
    f32 m_punchHitRatio = 1.f;
    f32 m_crushHitTimer = 0.f;
    f32 m_crushCooldownTimer = 0.f;
    u32 m_comboQueuedPresses = 0;
    f32 m_dashHitTimer = 0.f;
    f32 m_timeSinceDashHit = 0.f;
    u32 m_airHitLock = 0;
    f32 m_punchOrientation = 0.f;
    u32 m_uTurning = 0;
    u32 m_uTurnDone = 0;
    u32 m_uTurnResetPending = 0;
    u32 m_lookRightPending = 0;
    f32 m_uTurnTime = 0.f;
    f32 m_uTurnTimer = 0.f;
    MoveData m_moveData;
    EMoveDir m_moveDir = MoveDir_None;
    u32 m_steadyDirection = 0;
    MoveData m_analogMoveData;
    Vec2d m_soulStickInput = Vec2d(0.f, 0.f);
    MoveData m_rotatedMoveData;
    MoveData m_rotatedAnalogMoveData;
    u32 m_desiredLookDir = 0;
    Vec2d m_moveInput = Vec2d(0.f, 0.f);
    u32 m_moveFlags = 0;
    // The movement modes' owners (EFrictionMode: 0 none, 1 rolling, 2 slide,
    // 7 ice compensation; EGravityMode: 0 none, 1 air hit, 4 swim, 5 timed).
    u32 m_frictionMode = 0;
    u32 m_gravityMode = 0;
    f32 m_gravityModeMultiplier = 1.f;
    f32 m_gravityModeTime = 0.f;  // seconds
    f32 m_gravityModeTimer = 0.f; // seconds left of the timed mode
    ObjectRef m_supportLink;
    f32 m_idleTimer = 0.f;
    u32 m_whirlwingFx = 0xFFFFFFFFu;
    ObjectRef m_lockPreviousParent; // the binding parent when the lock was taken
    ObjectRef m_lockPartner;        // the actor the hero is locked to
    u32 m_actorLocked = 0;
    u32 m_lockMoverWasDisabled = 0;
    u32 m_lockPhantomRemoved = 0;
    bool m_changePageTravel = false;
    ActorRef m_changePageDoor;
    bool m_changePageSoftCollisionOff = false;
    SafeArray<ObjectRef, 8, MemoryId::mId_Gameplay> m_supportedPlayers;
    u32 m_pedestalBoneIndex = 0xFFFFFFFFu;
    ActorRef m_pedestalActor;
    Vec2d m_pedestalTarget = Vec2d(0.f, 0.f);
    Vec2d m_pedestalHopStart = Vec2d(0.f, 0.f);
    Vec2d m_pedestalLastPos = Vec2d(0.f, 0.f);
    f32 m_pedestalHopTimer = 0.f;
    f32 m_pedestalLockTimer = 0.f;
    ActorRef m_lastPedestalActor;
    u32 m_pedestalSupported = 0;
    i32 m_pedestalDropAllowed = 1;
    u32 m_coopHangRole = 0;
    ActorRef m_carriedPartner;
    ActorRef m_coopCarriedPartner;
    Bor_SquadMemberData* m_squadData = nullptr; // the avoidance manager's record while active
    u32 m_playerDisabled = 0;
    u32 m_inputBlocked = 0;
    u32 m_moveToPointActive = 0;
    u32 m_moveToPointReached = 0;
    Vec2d m_moveToPointTarget = Vec2d(0.f, 0.f);
    f32 m_moveToPointTolerance = 0.5f;
    u32 m_moveToPointFirstFrame = 0;
    u32 m_pendingBounceToLayer = 0;
    SpawneeGenerator m_bounceToLayerSpawner;
    SpawneeGenerator m_trailSpawner;
    ActorRef m_trailActor;
    u32 m_trailNormalSize = 1;
    Color m_trailColor;
    Color m_trailTargetColor;
    u32 m_deathType = 0;
    u32 m_lastHitNature = 3;
    f32 m_moveCursor = 0.f;
    CameraSubjectComponent* m_cameraSubject = nullptr; // the actor's, null when it has none
    f32 m_limiterDeathTimer = 0.f;
    f32 m_offscreenDeathTimer = 0.f;
    u32 m_cameraLimiterActive = 1;
    f32 m_cameraEjectPush = 0.f;              // the length of this frame's push back into the eject box, 0 for none
    u32 m_cameraLimitDeaths = 0;              // deaths the camera limits gave, counted over the hero's life
    u32 m_softCollisionPairs = 0;             // the players this hero's soft collision pushed from this frame
    SafeArray<Actor*> m_softCollisionPlayers; // scratch of the players query, its capacity kept
    f32 m_wallRunTimer = 0.f;
    u32 m_wallRunBlocked = 0;
    u32 m_wallRunning = 0;
    SafeArray<PolylineRegion, 8, MemoryId::mId_Gameplay> m_polylineRegions;
    PhysActorForcesContainer m_windForces;
    u32 m_regionCurrentPolyline = 0;
    Vec2d m_regionCurrentVelocity = Vec2d(0.f, 0.f);
    SpawneeGenerator m_deathSpawner;
    u32 m_pendingHandsCaught = 0;
    u32 m_pendingHandsRelease = 0;
    ObjectRef m_handsActor;
    u32 m_pendingCaughtInPipe = 0;
    ObjectRef m_pipeActor;
    u32 m_instantKillRequest = 0;
    u32 m_activationChangedThisFrame = 0;
    u32 m_activationFrame = 0;
    ObjectRef m_basePolyline;
    u32 m_baseEdgeIndex = 0xFFFFFFFFu;
    f32 m_baseEdgeT = 0.f;
    ActorRef m_baseActor;
    f32 m_baseSpeedSideFactor = 0.f;
    f32 m_baseSpeedUpFactor = 0.f;
    Vec2d m_baseSpeed = Vec2d(0.f, 0.f);
    Vec2d m_basePos = Vec2d(0.f, 0.f);
    Bor_EventTriggerEnterDoor m_pendingEnterDoor;
    u32 m_pendingEnterDoorSet = 0;
    Bor_EventTriggerChangePage m_pendingChangePage;
    u32 m_pendingChangePageSet = 0;
    Bor_EventTriggerStargate m_pendingStargate;
    u32 m_pendingStargateSet = 0;
    Bor_EventScaleDoorTrigger m_pendingScaleDoor;
    u32 m_pendingScaleDoorSet = 0;
    u32 m_pendingScaleTunnelSet = 0;
    Bor_EventJumpToPos m_pendingJumpToPos;
    u32 m_pendingJumpToPosSet = 0;
    u32 m_pendingSnapDanceSet = 0;
    Bor_EventReturnTeeth m_pendingReturnTeeth;
    u32 m_pendingReturnTeethSet = 0;
    Bor_EventPlayAnimState m_pendingPlayAnimState;
    u32 m_pendingPlayAnimStateSet = 0;
    PunchStim m_pendingPunch;
    u32 m_pendingPunchSet = 0;
    f32 m_softCollisionScale = 1.f;
    f32 m_softCollisionRecovery = 1.f;
    f32 m_softCollisionRecoveryTime = 0.f;
    u32 m_softCollisionDisabled = 0;
    SafeArray<Bor_PowerUpDisplay*, 4, MemoryId::mId_Gameplay> m_displays;
    Bor_HeartShield m_heartShield;
    Bor_SuperPunchGauge m_superPunchGaugeA;
    Bor_SuperPunchGauge m_superPunchGaugeB;
    Bor_SwarmRepellerPowerUp m_swarmRepeller;
    f32 m_deadSoulHitTimer = 0.f;
    u32 m_forceFindStickEdgeRequest = 0;
    u32 m_listenerRegistered = 0;
    f32 m_inputMoveX = 0.f;
    f32 m_inputMoveY = 0.f;
    u32 m_inputAttackPressed = 0;
    u32 m_inputAttackHeld = 0;
    u32 m_inputJumpPressed = 0;
    u32 m_inputJumpHeld = 0;
    u32 m_inputWhirlwingPressed = 0;
    u32 m_inputWhirlwingHeld = 0;
    u32 m_inputSprintHeld = 0;
    u32 m_inputGiveUpPressed = 0;
    u32 m_inputSprintPressed = 0;
    u32 m_sprintLatched = 0;
    f64 m_sprintReleaseTime = 0.0;
    u32 m_aiNetworkRegistered = 0;
    ActorRef m_currentWaypoint;
    u32 m_punchId = 0;
    u32 m_specialLevelFlag = 0;
    u32 m_animInputIndices[AnimInputCount] = {};
    u32 m_animInputsResolved = 0;
    i32 m_soundInputIndices[4] = {-1, -1, -1, -1};
    i32 m_fxInputIndices[4] = {-1, -1, -1, -1};
    Bor_EventScaleTunnelTrigger m_pendingScaleTunnel;
    u32 m_lastBounceKind = 0;
};

} // namespace ZOK

// The hero's tuning record (its template), which every user of the controller reads.
#include "game/player/Bor_PlayerControllerComponent_Template.h"
