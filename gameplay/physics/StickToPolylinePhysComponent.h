#pragma once
// The physics component that carries a walking character along collision
// polylines. The character is either stuck to one edge (its place is the
// distance m_relDist from the edge's start, or a roll around an end point),
// following connected edges as it moves, or free in the air under gravity,
// wind and air friction. Each frame forces become speed, the actor's 2D
// position moves in sub-steps against the collision world, the mover sticks
// to edges it lands on, stops at obstacles, turns the actor to the ground
// and tells the polylines' owners and its own actor what happened through
// events.
//
// Controllers set the speed, forces, multipliers and flags and read the
// stuck edge, ground direction and averaged speeds; the mover alone writes
// the actor's position and angle during its update. Angles are radians,
// wrapped into [-pi, pi]; 0xFFFFFFFF is no edge. Main thread only.
//
// Nothing is allocated per frame except growth of the two edge memories;
// contacts live in a fixed array of 15.
#include "core/container/FixedArray.h"
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "engine/display/PhysComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysTypes.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

class GameMaterial_Template;
class PolyLine;
class PolyLineEdge;
class StickToPolylinePhysComponent_Template;

class StickToPolylinePhysComponent : public PhysComponent {
    ZOK_DECLARE_CLASS_CRC(StickToPolylinePhysComponent, PhysComponent)
    ZOK_DECLARE_CREATE_NEW(StickToPolylinePhysComponent, MemoryId::mId_Factory)

public:
    // An edge remembered for a while: left by unsticking, or being crossed.
    struct StickEdgeMemory {
        ObjectRef m_polyline;
        u32 m_edgeIndex = 0xFFFFFFFFu;
        f32 m_timer = 0.f; // seconds
    };
    typedef SafeArray<StickEdgeMemory, 8, MemoryId::mId_SafeArray> EdgeMemoryList;

    struct VisitedEdge {
        ObjectRef m_polyline;
        u32 m_edgeIndex = 0xFFFFFFFFu;
    };
    static constexpr u32 MaxVisitedEdges = 10;
    typedef FixedArray<VisitedEdge, MaxVisitedEdges> VisitedEdgeList;

    static constexpr u32 HistorySize = 15;
    static constexpr u32 NoEdge = 0xFFFFFFFFu;

    static constexpr f32 s_physWallAngle = AIUtils::s_wallAngle;
    static constexpr f32 s_physRoofAngle = AIUtils::s_roofAngle;
    static constexpr f32 s_wallRunAngleThreshold = AIUtils::s_wallRunAngleThreshold;
    static f32 getWallAngle() { return s_physWallAngle; }
    // Encroachment queries made by every mover so far (benchmarks read it).
    static inline u32 s_queryCount = 0;

    StickToPolylinePhysComponent();
    ~StickToPolylinePhysComponent() override;

    // --- ActorComponent ---
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void Update(f32 dt) override;
    void onForceMove() override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onCheckpointLoaded() override;
    void onUpdatePos() override;
    void onEvent(Event* event) override;

    // --- PhysComponent ---
    void setDisabled(int disabled) override { setDisabled(disabled, 1, 1); }
    void processQueryPhysics(EventQueryPhysicsData* query) const override;

    const StickToPolylinePhysComponent_Template* getStickTemplate() const;
    // The template, or one holding every default when there is none.
    const StickToPolylinePhysComponent_Template& getStickTemplateOrDefaults() const;

    // --- for controllers ---
    void enableMaxSpeedClamping(f32 sticked, f32 horizontal, f32 vertical);
    void disableMaxSpeed() { m_maxSpeedClamping = 0; }
    // The stuck polyline and edge, or null when the reference is stale, no
    // edge is stuck or the index is not below the edge count.
    PolyLine* getStickedPolyline() const;
    const PolyLineEdge* getStickedEdge() const;
    const ObjectRef& getStickedPolylineRef() const { return m_stickedPolyline; }
    u32 getStickedEdgeIndex() const { return m_stickedEdgeIndex; }
    bool isStuck() const { return m_stickedEdgeIndex != NoEdge; }
    // 0 ground, 1 wall, 2 roof against the current gravity direction.
    u32 getEdgeOrientationType(const Vec2d& dir) const;
    // AIUtils::getSignedAngle(dir).
    f32 getSignedAngle(const Vec2d& dir) const;
    // Sticks at once from the actor's position and angle and places the actor.
    void forceStickOnEdge(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex);
    // Searches the contacts around the actor for an edge to stick to.
    void forceFindStickEdge();
    void unstick(int force);
    // When the value changes: stored; when disabling, unsticks if unstickNow
    // and, if clearState, empties the contacts and both edge memories; the
    // previous position becomes the actor's either way.
    void setDisabled(int disabled, int unstickNow, int clearState);
    // Stuck: moves along the edge as if for one second at edge direction x d.
    void advanceDistance(f32 d);
    void resetWorldSpeed();
    void resetTorque();
    // Sets the actor's position (its own z kept) and angle unless disabled.
    void applyPosAndAngle(const Vec2d& pos, f32 angle);
    // Stuck: the signed angle of the ground direction; else fallback.
    f32 calculateCurrentGroundAngle(f32 fallback) const;
    // The ground direction the current place gives, without changing state.
    Vec2d calculateGroundDir() const;

    // --- state ---
    const PhysContactsContainer& getContacts() const { return m_contacts; }
    const VisitedEdgeList& getVisitedEdges() const { return m_visitedEdges; }
    const EdgeMemoryList& getRecentlyLeftEdges() const { return m_recentlyLeftEdges; }
    const EdgeMemoryList& getPassThroughEdges() const { return m_passThroughEdges; }
    const Vec2d& getGroundDir() const { return m_groundDir; }
    f32 getRelDist() const { return m_relDist; }
    f32 getEdgeFactor() const { return m_edgeFactor; }
    f32 getEdgeFactorOffset() const { return m_edgeFactorOffset; }
    f32 getAngleOffset() const { return m_angleOffset; }
    f32 getTargetAngleOffset() const { return m_targetAngleOffset; }
    f32 getGroundPressure() const { return m_groundPressure; }
    f32 getFrictionForce() const { return m_frictionForce; }
    const Vec2d& getWorldSpeed() const { return m_worldSpeed; }
    f32 getWorldSpeedAverageH() const { return m_worldSpeedAverageH; }
    f32 getWorldSpeedAverageV() const { return m_worldSpeedAverageV; }
    f32 getTorqueAverage() const { return m_torqueAverage; }
    const Vec2d& getWindForce() const { return m_windForce; }
    f32 getUnstickTimer() const { return m_unstickTimer; }
    i32 hasJustLanded() const { return m_justLanded; }
    i32 isInWind() const { return m_inWind; }
    i32 hasLeftRoof() const { return m_leftRoof; }
    f32 getGroundRotationSpeed() const { return m_groundRotationSpeed; }
    const Vec2d& getPreviousPos() const { return m_previousPos; }

    // --- switches and multipliers the controllers write ---
    void setRotationEnabled(int on) { m_rotationEnabled = on; }
    i32 isRotationEnabled() const { return m_rotationEnabled; }
    // A brake on the speed while in water (0: none): each frame the speed
    // loses the share resistance x dt of itself, all of it at 1 or more.
    void setWaterResistance(f32 v) { m_waterResistance = v; }
    f32 getWaterResistance() const { return m_waterResistance; }
    void setCollisionEnabled(int on) { m_collisionEnabled = on; }
    i32 isCollisionEnabled() const { return m_collisionEnabled; }
    void setStickDisabled(int on) { m_stickDisabled = on; }
    i32 isStickDisabled() const { return m_stickDisabled; }
    void setIgnoreWind(int on) { m_ignoreWind = on; }
    void setWallRunAllowed(int on) { m_wallRunAllowed = on; }
    i32 isWallRunAllowed() const { return m_wallRunAllowed; }
    // A flag the controller keeps on the mover for whether it stands on a
    // base; the mover itself does not read it.
    void setBaseFlag(int on) { m_baseFlag = on; }
    i32 getBaseFlag() const { return m_baseFlag; }
    // Whether the controller has the character surfing; the mover itself
    // does not read it.
    void setSurfing(int on) { m_surfing = on; }
    i32 isSurfing() const { return m_surfing; }
    void setDetachAtFallingWallCorners(int on) { m_detachAtFallingWallCorners = on; }
    i32 isDetachAtFallingWallCorners() const { return m_detachAtFallingWallCorners; }
    void setWallGravity(int on) { m_wallGravity = on; }
    i32 isWallGravity() const { return m_wallGravity; }
    void setWallRunDir(const Vec2d& dir) { m_wallRunDir = dir; }
    const Vec2d& getWallRunDir() const { return m_wallRunDir; }
    // Whether the mover rolls round convex corners whatever its speed: wall
    // running on, falling wall corners kept to, and a speed along the
    // wall-run direction (the way its controller walks).
    bool followsWallRunAroundCorners(const Vec2d& speed) const {
        return m_wallRunAllowed && !m_detachAtFallingWallCorners && m_wallRunDir.dot(speed) > 0.f;
    }
    void setAirRotationMultiplier(f32 v) { m_airRotationMultiplier = v; }
    void setRotationGapRangeEnd(f32 v) { m_rotationGapRangeEnd = v; }
    void setSpeedTransferMultiplier(f32 v) { m_speedTransferMultiplier = v; }
    f32 getSpeedTransferMultiplier() const { return m_speedTransferMultiplier; }
    void setSpeedMultiplier(const Vec2d& v) { m_speedMultiplier = v; }
    const Vec2d& getSpeedMultiplier() const { return m_speedMultiplier; }
    void setUnstickForceMultiplier(f32 v) { m_unstickForceMultiplier = v; }
    f32 getUnstickForceMultiplier() const { return m_unstickForceMultiplier; }
    void setFrictionMultiplier(f32 v) { m_frictionMultiplier = v; }
    f32 getFrictionMultiplier() const { return m_frictionMultiplier; }
    // The template's friction factor times the multiplier and, while stuck,
    // the edge's friction: what a walker pushes against.
    f32 getFrictionCoefficient() const;
    void setAirFrictionMultiplier(f32 v) { m_airFrictionMultiplier = v; }
    f32 getAirFrictionMultiplier() const { return m_airFrictionMultiplier; }
    // Whether a controller has the actor swimming; the mover itself does not
    // read it.
    void setInWater(int on) { m_inWater = on ? 1 : 0; }
    i32 isInWater() const { return m_inWater; }

    // --- the frame's steps, public for the tests ---
    // The window of 15 values: reset on a sign change when asked.
    static void measureValueAverage(f32 value, int resetOnSignChange, f32& average, f32* history);
    // Soft clamping: halves the excess over each non-zero limit.
    void clampWithMaxSpeed(Vec2d& speed) const;
    // The speed kept when passing from one ground direction to another.
    void transferSpeedToNewEdge(const Vec2d& oldDir, const Vec2d& newDir, int backwards, Vec2d& speed) const;
    void calculateSpeedFromForces(f32 dt);
    f32 calculateAngularSpeedFromLinearSpeed(int leftRoof) const;

private:
    friend class StickToPolylineMoverAccess;

    // --- edges ---
    // The stuck edge at time factor.
    bool getStickedEdgeData(f32 factor, Vec2d& pos, Vec2d& vector, Vec2d& dir, f32& len) const;
    void getStickedAdjacentData(int backward, f32 factor, AIUtils::AdjacentEdgeData& data) const;
    Vec2d getPosFromRelDist(f32 relDist, f32 factor) const;
    // The same from the stuck polyline a caller has already resolved
    // (getStickedPolyline(), null when there is none), so that one frame step
    // resolves the reference once.
    bool getStickedEdgeData(PolyLine* polyline, f32 factor, Vec2d& pos, Vec2d& vector, Vec2d& dir, f32& len) const;
    void getStickedAdjacentData(PolyLine* polyline, int backward, f32 factor, AIUtils::AdjacentEdgeData& data) const;
    Vec2d getPosFromRelDist(PolyLine* polyline, f32 relDist, f32 factor) const;
    // m_relDist (returned) and the matching target angle offset from a
    // position on or beside the stuck edge.
    f32 getRelDistFromPos(const Vec2d& pos, f32 factor, f32& outTargetOffset) const;
    void updateEdgeFactors();
    void updateEdgeFactors(PolyLine* polyline);
    f32 getRelDistFromEdgesFactor() const;
    f32 getRelDistFromEdgesFactor(PolyLine* polyline) const;
    // The point where the circle touches both edge lines; false for
    // parallel lines.
    bool findIntersectionBetweenEdges(const Vec2d& posA, const Vec2d& dirA, const Vec2d& posB, const Vec2d& dirB,
                                      Vec2d& out) const;
    // Walks the overshoot beyond an end of the stuck edge across adjacent
    // edges; answers whether the stuck edge changed.
    bool travelToEdge(f32 factor);
    // 1 when the edge is lost.
    i32 adjustCurrentRelDist(f32 factor, Vec2d& speed);
    // The ground direction and target offset of a place, without changing
    // state: step 6 of adjustCurrentRelDist.
    bool computeCornerGround(const AIUtils::AdjacentEdgeData& data, const Vec2d& dir, f32 len, f32 relDist,
                             int edgeChanged, Vec2d& groundDir, f32& targetOffset) const;
    const GameMaterial_Template* getStickedMaterial() const;

    // --- movement ---
    void setWindForces();
    void checkUnstickFromForces();
    void applyMaterialPreMove();
    void move(f32 dt, Vec2d& pos, f32& angle);
    void moveLoop(f32 dt, Vec2d& speed, i32& blocked, const Vec2d& start, Vec2d& pos, f32 angle, f32& moved);
    void moveSticked(f32 dt, Vec2d& speed, Vec2d& pos);
    // polyline: getStickedPolyline().
    bool checkIfDetachFromCurrentEdgeWithSpeed(PolyLine* polyline, f32 sign, f32 factor, const Vec2d& speed) const;
    void calculateFrictionCoefficient();
    // The pressure and friction on the stuck edge (edge: getStickedEdge()).
    void computeGroundFriction(const Vec2d& force, const PolyLineEdge* edge);
    void rotate(f32 dt, const Vec2d& pos, f32& angle);
    void setCurrentGroundAngularSpeedFromRotation(f32 from, f32 to);
    f32 groundRotationGapFactor(f32 gap) const;
    void measureSpeedAverage(f32 dt);
    // Answers the ground angle it measured, which storePrevious keeps.
    f32 measureTorqueAverage(f32 dt);
    void storePrevious(f32 groundAngle);

    // --- contacts ---
    void processContacts(const Vec2d& previous, Vec2d& pos, f32 angle, f32 extraRadius, f32 dt, i32& blocked,
                         Vec2d& speed);
    void processContactsStaticEnv(const Vec2d& previous, Vec2d& pos, f32 angle, f32 extraRadius, int skipQuery,
                                  i32& blocked, Vec2d& speed);
    void processContactsDynamicEnv(const Vec2d& previous, Vec2d& pos, f32 angle, f32 extraRadius, f32 dt, i32& blocked,
                                   Vec2d& speed);
    void queryContacts(const Vec2d& from, const Vec2d& to, f32 angle, f32 radius);
    void processContactsUpdateStickPlatforms(const Vec2d& speed);
    bool isContactValidToStick(const SCollidableContact& contact, f32 factor, const Vec2d& position, f32 angle,
                               int ignoreMemory, const Vec2d& speed);
    bool isContactBlockingObstacle(const SCollidableContact& contact, f32 angle, const Vec2d& moveDir, f32 factor);
    void processContactObstacle(const SCollidableContact& contact, f32 factor, Vec2d& pos, Vec2d& speed, i32& blocked);
    void recalculateRelPos(Vec2d& pos);
    bool isCornerCase(PolyLine* polyline, u32 edgeIndex, f32 relDist, const Vec2d& speed, f32 factor,
                      i32& outKind) const;
    // Whether the polyline's owner lets this mover stick (0) or collide (1).
    bool ownerAllows(PolyLine* polyline, int collide) const;
    void stick(PolyLine* polyline, u32 edgeIndex, Vec2d& pos, f32 angle, f32 factor);
    void setStickedEdge(PolyLine* polyline, u32 edgeIndex);
    void notifyBlocked(ObjectRef ref, PolyLine* polyline, u32 edgeIndex, const Vec2d& point, const Vec2d& speed);
    bool isEdgeInMemory(const EdgeMemoryList& list, ObjectRef polyline, u32 edgeIndex, int neighbours) const;
    bool isEdgeVisited(ObjectRef polyline, u32 edgeIndex) const;
    void transferSpeedFromLanding(const Vec2d& groundDir, Vec2d& speed, PolyLine* polyline, u32 edgeIndex,
                                  f32 relDist) const;
    void sendToPolyline(PolyLine* polyline, Event& event, bool ownerActorOnly) const;

    // --- data ---
    PhysContactsContainer m_contacts;
    VisitedEdgeList m_visitedEdges;
    EdgeMemoryList m_recentlyLeftEdges;
    EdgeMemoryList m_passThroughEdges;
    ObjectRef m_stickedPolyline;
    u32 m_stickedEdgeIndex;
    Vec2d m_groundDir;
    f32 m_airRotationMultiplier;
    f32 m_rotationGapRangeEnd;
    f32 m_groundRotationSpeed;
    f32 m_speedTransferMultiplier;
    Vec2d m_speedMultiplier;
    Vec2d m_windForce;
    Vec2d m_frameSpeedMultiplier;
    f32 m_relDist;
    f32 m_edgeFactor;
    f32 m_edgeFactorOffset;
    f32 m_angleOffset;
    f32 m_targetAngleOffset;
    f32 m_unstickForceMultiplier;
    f32 m_frictionMultiplier;
    f32 m_airFrictionMultiplier;
    f32 m_groundPressure;
    f32 m_frictionForce;
    f32 m_speedHistoryH[HistorySize];
    f32 m_speedHistoryV[HistorySize];
    f32 m_worldSpeedAverageH;
    f32 m_worldSpeedAverageV;
    Vec2d m_previousPos;
    Vec2d m_worldSpeed;
    f32 m_torqueHistory[HistorySize];
    f32 m_torqueAverage;
    f32 m_previousAngle;
    f32 m_previousGroundAngle;
    f32 m_roofExitSign;
    i32 m_rotationEnabled;
    i32 m_collisionEnabled;
    i32 m_leftRoof;
    i32 m_justLanded;
    i32 m_stickDisabled;
    i32 m_inWater = 0;
    f32 m_waterResistance = 0.f;
    i32 m_inWind;
    i32 m_ignoreWind;
    i32 m_wallRunAllowed;
    i32 m_baseFlag = 1;
    i32 m_surfing = 0;
    i32 m_detachAtFallingWallCorners;
    i32 m_wallGravity;
    Vec2d m_wallRunDir;
    i32 m_maxSpeedClamping;
    f32 m_maxSpeedH;
    f32 m_maxSpeedV;
    f32 m_maxSpeedSticked;
    f32 m_unstickTimer;
    PhysShapeCircle m_queryShape; // the swept circle, resized per query
    // The last answers of getEdgeOrientationType and getSignedAngle with
    // their inputs: the stuck edge asks the same each frame, and an answer
    // is kept only while the inputs are bit for bit the same.
    mutable Vec2d m_orientationDir;
    mutable Vec2d m_orientationGravity;
    mutable u32 m_orientation = 0;
    mutable bool m_orientationKnown = false;
    mutable Vec2d m_angleDir;
    mutable f32 m_angle = 0.f;
    mutable bool m_angleKnown = false;
};

// The mover's parameters, after the nine floats of the physics template.
class StickToPolylinePhysComponent_Template : public PhysComponent_Template {
    ZOK_DECLARE_CLASS_CRC(StickToPolylinePhysComponent_Template, PhysComponent_Template)
    ZOK_DECLARE_CREATE_NEW(StickToPolylinePhysComponent_Template, MemoryId::mId_Factory)

public:
    StickToPolylinePhysComponent_Template();

    // The thirty fields below, in order, after the base's nine.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return StickToPolylinePhysComponent::GetClassCRCStatic(); }

    f32 m_frictionFactor;
    f32 m_airFrictionFactor;
    f32 m_detachCornerAngleMin; // Angle
    f32 m_detachCornerAngleMax; // Angle
    f32 m_detachSpeedAtMinAngle;
    f32 m_detachSpeedAtMaxAngle;
    f32 m_unstickMinPull;
    f32 m_unstickMaxPull;
    f32 m_rotationSpeedMinLinear;
    f32 m_rotationSpeedMaxLinear;
    f32 m_rotationSpeedMin; // Angle
    f32 m_rotationSpeedMax; // Angle
    f32 m_airRotationFactor;
    f32 m_groundRotationDeltaMin; // Angle
    f32 m_groundRotationDeltaMax; // Angle
    f32 m_groundRotationFactorMin;
    f32 m_groundRotationFactorMax;
    f32 m_speedLossAngleMin; // Angle
    f32 m_speedLossAngleMax; // Angle
    f32 m_speedLossMin;
    f32 m_speedLossMax;
    f32 m_landingSlopeMin; // Angle
    f32 m_landingSlopeMax; // Angle
    f32 m_landingLossMin;
    f32 m_landingLossMax;
    f32 m_roofRotationFactor;
    f32 m_minWallSpeed;
    i32 m_cornerCases;
    f32 m_unstickDelay;
    i32 m_dynamicEnvironment;
};

} // namespace ZOK
