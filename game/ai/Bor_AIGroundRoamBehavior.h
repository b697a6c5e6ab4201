#pragma once
// The default wandering of a ground walker: idle for a moment, then walk
// along the polyline the way it faces, and turn around when the way ahead
// is no good: a wall (climbed when low, hit when high), a hole (jumped down
// into when shallow), a too steep slope, a standstill, or a direction
// (EventSetDirection or a waypoint) that points back. Short pause actions
// play between these; when the ground goes, the fall action plays.
//
// Bor_AIGroundRoamBehavior_Template's fields, after the movement template's:
// the fall, jumpUp, jumpDown, walkEndPause, slopePause, blockedPause,
// hitWall and defaultPause action slots, then slopeCheckDistance (float),
// maxSlopeUp and maxSlopeDown (radians), waypointId (StringID, invalid for
// none), startIdleDelay (seconds), a reserved int and a reserved float
// (read and kept), and hitWallMinHeight. The template owns its eight action
// templates (then the movement template's five).
//
// An actor without a polyline mover skips every mover step (it idles).
// Main thread only; nothing is allocated per frame.
#include "core/math/Vec2d.h"
#include "game/ai/Bor_AIGroundBaseMovementBehavior.h"

namespace ZOK {

class PolyLine;
class PolyLineEdge;

class Bor_AIGroundRoamBehavior_Template : public Bor_AIGroundBaseMovementBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundRoamBehavior_Template, Bor_AIGroundBaseMovementBehavior_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGroundRoamBehavior_Template, MemoryId::mId_Factory)

public:
    Bor_AIGroundRoamBehavior_Template() {}
    ~Bor_AIGroundRoamBehavior_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    AIAction_Template* m_fall = nullptr;         // owned
    AIAction_Template* m_jumpUp = nullptr;       // owned
    AIAction_Template* m_jumpDown = nullptr;     // owned
    AIAction_Template* m_walkEndPause = nullptr; // owned
    AIAction_Template* m_slopePause = nullptr;   // owned
    AIAction_Template* m_blockedPause = nullptr; // owned
    AIAction_Template* m_hitWall = nullptr;      // owned
    AIAction_Template* m_defaultPause = nullptr; // owned
    f32 m_slopeCheckDistance = 1.f;
    f32 m_maxSlopeUp = 0.5235988f;   // radians (30 degrees)
    f32 m_maxSlopeDown = 0.5235988f; // radians
    StringID m_waypointId;           // invalid: none
    f32 m_startIdleDelay = 1.f;      // seconds
    i32 m_reservedInt = 0;           // kept, no effect
    f32 m_reservedFloat = 100.f;     // kept, no effect
    f32 m_hitWallMinHeight = 0.f;
};

class Bor_AIGroundRoamBehavior : public Bor_AIGroundBaseMovementBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIGroundRoamBehavior, Bor_AIGroundBaseMovementBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIGroundRoamBehavior, MemoryId::mId_Factory)

public:
    // The marker of the hit-wall animation that puts the walker back.
    static constexpr u32 RestoreMarkerId = 0xB2E0C210u;
    // Animation inputs: the blocked flag (int) and the last wall's height.
    static constexpr u32 BlockedInputId = 0x9FAF0488u;
    static constexpr u32 WallHeightInputId = 0x1D80BE61u;
    // The ground speed under which the walker counts as standing still.
    static constexpr f32 StuckSpeed = 0.1f;

    Bor_AIGroundRoamBehavior();

    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onActionFinished() override;
    // Flips, then walks on.
    void onActionFinishedUturn() override;
    // The walk-end pause, then walking on the same way.
    void onActionFinishedMove() override;

    // --- slots 25 to 28 ---
    virtual void updateIdle(f32 dt);
    // True when no rule acted.
    virtual bool updateMove(f32 dt);
    virtual void startIdle();
    // A null pause takes the default pause; without any, a u-turn when one
    // was to follow.
    virtual void startAnimPause(AIAction* pause, bool uturnAfter);

    void startMove(bool walkLeft);
    void startFall();
    bool checkBlockingObstacle();
    bool checkBlockingPolyline(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex, const Vec2d& position);
    void startHitWall(const PolyLineEdge* edge, f32 height);
    void restoreAfterHitWall();
    bool checkStuck(f32 dt);
    bool checkHole(PolyLine* polyline);
    bool checkSlope(PolyLine* polyline);
    bool checkWaypoint();

    const Bor_AIGroundRoamBehavior_Template* getRoamTemplate() const;
    AIAction* getFallAction() const { return m_fall; }
    AIAction* getJumpUpAction() const { return m_jumpUp; }
    AIAction* getJumpDownAction() const { return m_jumpDown; }
    AIAction* getWalkEndPauseAction() const { return m_walkEndPause; }
    AIAction* getSlopePauseAction() const { return m_slopePause; }
    AIAction* getBlockedPauseAction() const { return m_blockedPause; }
    AIAction* getHitWallAction() const { return m_hitWall; }
    AIAction* getDefaultPauseAction() const { return m_defaultPause; }
    f32 getIdleTimer() const { return m_idleTimer; }
    bool isUturnAfterPause() const { return m_uturnAfterPause; }
    const Vec2d& getForcedDirection() const { return m_forcedDirection; }
    f32 getLastWallHeight() const { return m_lastWallHeight; }
    const Vec2d& getSavedPosition() const { return m_savedPosition; }
    f32 getSavedAngle() const { return m_savedAngle; }
    void setCanJumpHoles(bool on) { m_canJumpHoles = on; }

protected:
    // Whether the forced direction is set and points against the look.
    bool forcedDirectionPointsBack() const;
    // The waypoint's unit direction, when a waypoint is named and found.
    bool findWaypointDirection(Vec2d& out) const;
    bool isPause(const AIAction* action) const;

    AIAction* m_fall;
    AIAction* m_jumpUp;
    AIAction* m_jumpDown;
    AIAction* m_walkEndPause;
    AIAction* m_slopePause;
    AIAction* m_blockedPause;
    AIAction* m_hitWall;
    AIAction* m_defaultPause;
    f32 m_idleTimer; // seconds before the first walk
    bool m_uturnAfterPause;
    Vec2d m_forcedDirection; // zero: none; kept across activations
    f32 m_lastWallHeight;
    Vec2d m_savedPosition;
    f32 m_savedAngle; // radians
    bool m_canJumpHoles;
    // Cleared by every obstacle test and never set here (the walker's
    // subclasses may); written to the blocked input.
    bool m_blocked;
};

} // namespace ZOK
