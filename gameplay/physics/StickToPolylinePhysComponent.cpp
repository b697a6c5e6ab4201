/*
 * Runs the frame of a mover that is either stuck to one polyline edge or free in the air, and
 * answers the events that place, stop or free it. Update first brings the stored place on the edge
 * up to date, then reads gravity, turns forces into speed, moves, turns, writes the result to the
 * actor and measures averaged speed and torque. An edge index other than NoEdge is the test for
 * being stuck; the polyline behind it is looked up afresh, since it can vanish or shrink between
 * frames. Averages compare the actor with the previous position and angles, so these are stored
 * after measuring, and code that relocates the actor resets them.
 */
#include "gameplay/physics/StickToPolylinePhysComponent.h"

#include <cstring>

#include "core/Assert.h"
#include "core/math/Angle.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/events/SequenceEvents.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylineMath.h"

namespace ZOK {

using namespace stickmath;

// A change that alters the class CRC stops the build here instead of showing up at run time.
static_assert(StickToPolylinePhysComponent::GetClassCRCStatic() == 0xB820D559u,
              "class CRC of StickToPolylinePhysComponent");
static_assert(StickToPolylinePhysComponent_Template::GetClassCRCStatic() == 0xE85B6A29u,
              "class CRC of StickToPolylinePhysComponent_Template");

// A new mover starts free, with rotation and collision on, and with multipliers of 1 that leave
// what they scale unchanged.
StickToPolylinePhysComponent::StickToPolylinePhysComponent()
    : m_contacts(), m_visitedEdges(), m_recentlyLeftEdges(), m_passThroughEdges(), m_stickedPolyline(),
      m_stickedEdgeIndex(NoEdge), m_groundDir(), m_airRotationMultiplier(1.f), m_rotationGapRangeEnd(1.f),
      m_groundRotationSpeed(MTH_2PI), m_speedTransferMultiplier(1.f), m_speedMultiplier(1.f, 1.f), m_windForce(),
      m_frameSpeedMultiplier(1.f, 1.f), m_relDist(0.f), m_edgeFactor(0.f), m_edgeFactorOffset(0.f), m_angleOffset(0.f),
      m_targetAngleOffset(0.f), m_unstickForceMultiplier(1.f), m_frictionMultiplier(1.f), m_airFrictionMultiplier(0.f),
      m_groundPressure(0.f), m_frictionForce(0.f), m_worldSpeedAverageH(0.f), m_worldSpeedAverageV(0.f),
      m_previousPos(), m_worldSpeed(), m_torqueAverage(0.f), m_previousAngle(0.f), m_previousGroundAngle(0.f),
      m_roofExitSign(0.f), m_rotationEnabled(1), m_collisionEnabled(1), m_leftRoof(0), m_justLanded(0),
      m_stickDisabled(0), m_inWind(0), m_ignoreWind(0), m_wallRunAllowed(0), m_detachAtFallingWallCorners(1),
      m_wallGravity(1), m_wallRunDir(), m_maxSpeedClamping(0), m_maxSpeedH(0.f), m_maxSpeedV(0.f),
      m_maxSpeedSticked(0.f), m_unstickTimer(0.f), m_queryShape(1.f) {
    // The three windows are plain arrays the initializer list leaves out. They must be zero to
    // agree with the averages, which start at 0.
    std::memset(m_speedHistoryH, 0, sizeof(m_speedHistoryH));
    std::memset(m_speedHistoryV, 0, sizeof(m_speedHistoryV));
    std::memset(m_torqueHistory, 0, sizeof(m_torqueHistory));
}

// The growable lists free their storage with themselves.
StickToPolylinePhysComponent::~StickToPolylinePhysComponent() {}

// The answer can be null; getStickTemplateOrDefaults covers that case for code that needs values.
const StickToPolylinePhysComponent_Template* StickToPolylinePhysComponent::getStickTemplate() const {
    return DynamicCast<StickToPolylinePhysComponent_Template>(m_template);
}

namespace {
// The template a mover without one reads: every default.
const StickToPolylinePhysComponent_Template& stickDefaults() {
    // Built on the first call and kept for the rest of the program, so references handed out stay
    // valid even while other statics are being destroyed.
    static const StickToPolylinePhysComponent_Template* defaults = new StickToPolylinePhysComponent_Template();
    return *defaults;
}
} // namespace

// --- events ----------------------------------------------------------------

void StickToPolylinePhysComponent::onActorLoaded(Pickable::HotReloadType type) {
    PhysComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    // The assertion reports a missing world, while the test after it lets loading go on with the
    // gravity left as it was.
    ZOK_ASSERT_MSG(PhysWorld::instance(), "the record makes the physics world");
    if (PhysWorld* world = PhysWorld::instance()) {
        m_currentGravity = world->getGravity(m_actor->get2DPos(), m_actor->getDepth());
        // For a gravity whose squared length is at most 1e-10 the direction is (0, 0), so code
        // using it must cope with a zero vector as well as a unit one.
        m_currentGravityDir = unit(m_currentGravity);
    }
    // The previous values start at the actor's own place so that the first frame measures no jump.
    // With a previous position of (0, 0), an actor loaded at x = 100 would seem to move at 6000
    // units per second for a dt of 1/60.
    m_previousAngle = m_actor->getAngle();
    m_previousGroundAngle = m_actor->getAngle();
    m_previousPos = m_actor->get2DPos();
    // These are the seven event classes onEvent tests for, so the two lists have to change
    // together.
    m_actor->registerEvent(EventTeleport::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventSetSpeed::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventUnstick::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventReset::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventSequenceActorActivate::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventFluidCollisionPolylineChanged::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventForceStickOnEdge::GetClassCRCStatic(), this);
}

void StickToPolylinePhysComponent::onEvent(Event* event) {
    PhysComponent::onEvent(event);
    if (EventTeleport* teleport = DynamicCast<EventTeleport>(event)) {
        if (teleport->m_forceMove) {
            // When enabling, setDisabled ignores its last two arguments: the unsticking and
            // clearing they ask for belong to disabling. If the mover is already enabled the call
            // does nothing.
            setDisabled(0, 1, 1);
            setSpeed(Vec2d(0.f, 0.f));
            forceFindStickEdge();
        } else {
            if (isStuck()) {
                // The old edge belongs to the place before the teleport, so it is let go before a
                // new one is searched for around the actor. A mover that was free stays free here.
                unstick(0);
                forceFindStickEdge();
            }
            if (m_actor) {
                // Taking the new place as the previous one keeps the teleport distance out of the
                // next measured speed.
                m_previousPos = m_actor->get2DPos();
                m_previousAngle = m_actor->getAngle();
            }
            // Comes after the edge search, because the ground angle depends on the edge found;
            // without one it is the actor's angle.
            m_previousGroundAngle = calculateCurrentGroundAngle(m_previousAngle);
        }
    } else if (EventSetSpeed* setSpeedEvent = DynamicCast<EventSetSpeed>(event)) {
        setSpeed(setSpeedEvent->m_speed);
    } else if (DynamicCast<EventUnstick>(event)) {
        unstick(0);
    } else if (DynamicCast<EventSequenceActorActivate>(event)) {
        resetWorldSpeed();
    } else if (DynamicCast<EventReset>(event)) {
        setDisabled(0, 0, 1);
        setSpeed(Vec2d(0.f, 0.f));
        unstick(0);
        m_collisionEnabled = 1;
    } else if (DynamicCast<EventFluidCollisionPolylineChanged>(event)) {
        if (isStuck() && m_actor) {
            // The event lives on the stack, so its address is good only during the onEvent call
            // below.
            EventStickOnPolylineUpdate update;
            update.setSender(event->getSender());
            update.setPolyline(m_stickedPolyline);
            update.setEdgeIndex(m_stickedEdgeIndex);
            update.setVector(Vec2d(0.f, 1.f));
            m_actor->onEvent(&update);
        }
    } else if (EventForceStickOnEdge* force = DynamicCast<EventForceStickOnEdge>(event)) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(force->getPolyline(), force->getEdgeIndex(), polyline, edge);
        // An edge the polyline does not have is ignored.
        if (edge && m_actor) {
            // The actor is placed first because forceStickOnEdge starts from the actor's position.
            m_actor->set2DPos(force->getPosition());
            forceStickOnEdge(polyline, edge, force->getEdgeIndex());
        }
    }
}

void StickToPolylinePhysComponent::onUpdatePos() {
    if (!m_disabled && !m_stickDisabled)
        forceFindStickEdge();
}

void StickToPolylinePhysComponent::onForceMove() {
    // Window and average are cleared together: measureValueAverage compares the sign of a new
    // value with the average, so a leftover average would not match an empty window.
    std::memset(m_speedHistoryH, 0, sizeof(m_speedHistoryH));
    std::memset(m_speedHistoryV, 0, sizeof(m_speedHistoryV));
    m_worldSpeedAverageH = 0.f;
    m_worldSpeedAverageV = 0.f;
    if (m_actor) {
        m_previousPos = m_actor->get2DPos();
        m_previousAngle = m_actor->getAngle();
    }
    m_previousGroundAngle = calculateCurrentGroundAngle(m_previousAngle);
    setSpeed(Vec2d(0.f, 0.f));
    unstick(0);
}

void StickToPolylinePhysComponent::onCheckpointLoaded() {
    PhysComponent::onCheckpointLoaded();
    onForceMove();
}

void StickToPolylinePhysComponent::processQueryPhysics(EventQueryPhysicsData* query) const {
    PhysComponent::processQueryPhysics(query);
    // The pair is given in the gravity frame, not in world axes: x runs across gravity and y
    // against it. The two frames coincide when gravity points along (0, -1).
    query->setWorldSpeed(Vec2d(m_worldSpeedAverageH, m_worldSpeedAverageV));
    query->setStuckPolyline(m_stickedPolyline);
    query->setStuckEdgeIndex(m_stickedEdgeIndex);
    // The two generic values carry the ground direction, x in the first and y in the second.
    query->setValue1(m_groundDir.x);
    query->setValue2(m_groundDir.y);
}

// --- operations ------------------------------------------------------------

void StickToPolylinePhysComponent::enableMaxSpeedClamping(f32 sticked, f32 horizontal, f32 vertical) {
    m_maxSpeedClamping = 1;
    m_maxSpeedSticked = sticked;
    m_maxSpeedH = horizontal;
    m_maxSpeedV = vertical;
}

PolyLine* StickToPolylinePhysComponent::getStickedPolyline() const {
    if (m_stickedEdgeIndex == NoEdge)
        return nullptr;
    // The reference is resolved on each call and the index checked against the present count: with
    // 5 edges, index 4 is the last accepted and 5 gives null. isStuck can therefore be true while
    // this answers null.
    PolyLine* polyline = AIUtils::getPolyLine(m_stickedPolyline);
    if (!polyline || m_stickedEdgeIndex >= AIUtils::getEdgeCount(polyline))
        return nullptr;
    return polyline;
}

// The pointer leads into the polyline's own edge, so fetch it again after anything that may change
// the polyline.
const PolyLineEdge* StickToPolylinePhysComponent::getStickedEdge() const {
    PolyLine* polyline = getStickedPolyline();
    return polyline ? &polyline->getEdgeAt(m_stickedEdgeIndex) : nullptr;
}

// Keeps one answer, keyed on both the direction and the gravity direction, since either can turn
// ground into wall. The known flag is needed because the stored keys mean nothing before the first
// call.
u32 StickToPolylinePhysComponent::getEdgeOrientationType(const Vec2d& dir) const {
    if (!m_orientationKnown || !sameBits(dir, m_orientationDir) ||
        !sameBits(m_currentGravityDir, m_orientationGravity)) {
        m_orientation = AIUtils::getEdgeOrientationType(dir, m_currentGravityDir);
        m_orientationDir = dir;
        m_orientationGravity = m_currentGravityDir;
        m_orientationKnown = true;
    }
    return m_orientation;
}

// Unlike the orientation, this answer depends on the direction alone, so a change of gravity does
// not discard it.
f32 StickToPolylinePhysComponent::getSignedAngle(const Vec2d& dir) const {
    if (!m_angleKnown || !sameBits(dir, m_angleDir)) {
        m_angle = AIUtils::getSignedAngle(dir);
        m_angleDir = dir;
        m_angleKnown = true;
    }
    return m_angle;
}

void StickToPolylinePhysComponent::forceStickOnEdge(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex) {
    if (!polyline || !edge || !m_actor)
        return;
    Vec2d pos = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    // pos goes in by reference, so the position applied at the end is the one stick leaves behind,
    // not necessarily the actor's old one.
    stick(polyline, edgeIndex, pos, angle, 1.f);
    f32 newAngle = angle;
    // With rotation off the actor keeps the angle it had; otherwise the edge's angle plus the
    // offset is wrapped back into [-pi, pi].
    if (m_rotationEnabled)
        newAngle = wrap(AIUtils::getSignedAngle(edge->getDirection()) + m_angleOffset);
    applyPosAndAngle(pos, newAngle);
}

void StickToPolylinePhysComponent::setDisabled(int disabled, int unstickNow, int clearState) {
    // The raw values are compared, so disabling a mover that is already disabled with the same
    // value neither unsticks it nor clears its lists.
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    if (disabled) {
        // Unsticking has to come before the clearing, because it can add the edge just left to the
        // memory that is then emptied.
        if (unstickNow)
            unstick(1);
        if (clearState) {
            m_contacts.clear();
            m_recentlyLeftEdges.clear();
            m_passThroughEdges.clear();
        }
    }
    if (m_actor)
        m_previousPos = m_actor->get2DPos();
}

// Uses a time of one second, so a speed of edge direction times d covers the distance d: 0.5 goes
// half a unit forward, and a negative d heads back towards the edge's start. The speed is a local
// value, which leaves m_speed out of the call.
void StickToPolylinePhysComponent::advanceDistance(f32 d) {
    if (!isStuck() || !m_actor)
        return;
    const PolyLineEdge* edge = getStickedEdge();
    if (!edge)
        return;
    Vec2d pos = m_actor->get2DPos();
    f32 angle = m_actor->getAngle();
    Vec2d speed = edge->getDirection() * d;
    moveSticked(1.f, speed, pos);
    rotate(1.f, pos, angle);
    applyPosAndAngle(pos, angle);
}

// Moving the previous position to the actor matters as much as the zeroing: otherwise the next
// measurement would bring back the distance covered before the reset.
void StickToPolylinePhysComponent::resetWorldSpeed() {
    if (m_actor)
        m_previousPos = m_actor->get2DPos();
    m_worldSpeed = Vec2d(0.f, 0.f);
    m_worldSpeedAverageH = 0.f;
    m_worldSpeedAverageV = 0.f;
    std::memset(m_speedHistoryH, 0, sizeof(m_speedHistoryH));
    std::memset(m_speedHistoryV, 0, sizeof(m_speedHistoryV));
}

void StickToPolylinePhysComponent::resetTorque() {
    m_leftRoof = 0;
    m_torqueAverage = 0.f;
    if (m_actor)
        m_previousAngle = m_actor->getAngle();
    // m_previousAngle is the fallback for a mover that is not stuck, so it is refreshed before
    // this line.
    m_previousGroundAngle = calculateCurrentGroundAngle(m_previousAngle);
    std::memset(m_torqueHistory, 0, sizeof(m_torqueHistory));
}

void StickToPolylinePhysComponent::applyPosAndAngle(const Vec2d& pos, f32 angle) {
    if (m_disabled || !m_actor)
        return;
    // The mover works in two dimensions, so the depth is read back from the actor and handed over
    // unchanged.
    m_actor->updateComponentPosAngle(Vec3d(pos.x, pos.y, m_actor->getDepth()), angle, this);
}

f32 StickToPolylinePhysComponent::calculateCurrentGroundAngle(f32 fallback) const {
    if (!isStuck())
        return fallback;
    // acos covers only 0 to pi, so the sign of y picks the half: (0, 1) gives pi/2 and (0, -1)
    // gives -pi/2. At y = 0 the negative branch is taken, so (-1, 0) gives -pi. The clamp keeps a
    // component that rounding pushed just past 1 from yielding NaN.
    const f32 a = acosClamped(m_groundDir.x);
    return m_groundDir.y > 0.f ? a : -a;
}

// --- frame -----------------------------------------------------------------

void StickToPolylinePhysComponent::Update(f32 dt) {
    // A dt of 0 must not get through, because the speed and torque measurements divide by it.
    if (isPaused() || dt == 0.f || !m_actor)
        return;
    // 2. Recently left edges age.
    for (u32 i = 0; i < m_recentlyLeftEdges.size();) {
        // After a removal the index stays put, since slot i then holds an edge that has not aged
        // yet.
        m_recentlyLeftEdges[i].m_timer -= dt;
        if (m_recentlyLeftEdges[i].m_timer <= 0.f)
            m_recentlyLeftEdges.removeAtUnordered(i);
        else
            ++i;
    }
    // 3.
    Vec2d pos = m_actor->get2DPos();
    f32 angle = m_actor->getAngle();
    // 4. The stuck edge may have moved, shrunk or gone.
    if (m_stickedEdgeIndex != NoEdge) {
        PolyLine* polyline = AIUtils::getPolyLine(m_stickedPolyline);
        if (polyline) {
            // An index past the end or a polyline no longer registered with physics frees the
            // mover, and pos then stays the actor's own.
            if (m_stickedEdgeIndex >= AIUtils::getEdgeCount(polyline) || !polyline->isPhysRegistered()) {
                unstick(0);
            } else {
                // The edge index is checked: polyline is getStickedPolyline()
                // until an event may have changed things.
                m_relDist = getRelDistFromEdgesFactor(polyline);
                // The flag still tells of a landing since the last frame's step 5, as this frame
                // clears it only further down. The angle offset then jumps to its target in one
                // go.
                if (m_justLanded)
                    m_angleOffset = m_targetAngleOffset;
                // Adjusting the distance can change or lose the stuck edge, hence the second
                // lookup and the null test before a position is taken from it.
                if (polyline->getOwnerActor()) {
                    adjustCurrentRelDist(1.f, m_speed);
                    polyline = getStickedPolyline();
                }
                if (polyline)
                    pos = getPosFromRelDist(polyline, m_relDist, 1.f);
            }
        } else {
            unstick(0);
        }
    }
    // 5.
    m_justLanded = 0;
    ZOK_ASSERT_MSG(PhysWorld::instance(), "the record makes the physics world");
    // Read at pos as the stuck edge has just set it, not at the actor's old position, because
    // gravity can differ from place to place.
    if (PhysWorld* world = PhysWorld::instance())
        m_currentGravity = world->getGravity(pos, m_actor->getDepth());
    m_currentGravityDir = unit(m_currentGravity);
    // 6.
    if (m_disabled) {
        applyPosAndAngle(pos, angle);
        // Measuring goes on while disabled, so the averages follow an actor that something else
        // moves. The return skips the later steps: the accumulated force and the unstick timer
        // stay as they are.
        measureSpeedAverage(dt);
        storePrevious(measureTorqueAverage(dt));
        return;
    }
    // 7.
    m_visitedEdges.clear();
    // The edge the frame starts on counts as visited from the outset. The list has just been
    // cleared, so one of its ten slots is sure to be free.
    if (isStuck()) {
        VisitedEdge v;
        v.m_polyline = m_stickedPolyline;
        v.m_edgeIndex = m_stickedEdgeIndex;
        m_visitedEdges.push_back(v);
    }
    // 8.
    setWindForces();
    checkUnstickFromForces();
    applyMaterialPreMove();
    calculateSpeedFromForces(dt);
    move(dt, pos, angle);
    rotate(dt, pos, angle);
    applyPosAndAngle(pos, angle);
    // 9.
    m_totalForce = m_force + m_windForce;
    // The sum stays readable in m_totalForce while its parts are emptied. Forces and the frame's
    // speed multiplier thus last one frame, and whoever wants a lasting push has to add it again
    // each time.
    m_force = Vec2d(0.f, 0.f);
    m_windForce = Vec2d(0.f, 0.f);
    m_frameSpeedMultiplier = Vec2d(1.f, 1.f);
    // 10.
    measureSpeedAverage(dt);
    // The argument is evaluated first, so the torque is measured against the old ground angle
    // before storePrevious overwrites it.
    storePrevious(measureTorqueAverage(dt));
    // 11.
    if (getStickTemplateOrDefaults().m_dynamicEnvironment) {
        // Sent once the place and averages are final. The force has already been emptied, so a
        // force added by a handler counts in the next frame.
        EventPhysicsUpdated updated;
        m_actor->onEvent(&updated);
    }
    // 12.
    if (m_unstickTimer != 0.f) {
        // Stopping at exactly 0 is what ends the countdown, as the test above looks for any
        // non-zero value: 0.01 left with a dt of 0.016 would give -0.006 and becomes 0.
        m_unstickTimer -= dt;
        if (m_unstickTimer < 0.f)
            m_unstickTimer = 0.f;
    }
}

const StickToPolylinePhysComponent_Template& StickToPolylinePhysComponent::getStickTemplateOrDefaults() const {
    const StickToPolylinePhysComponent_Template* tpl = getStickTemplate();
    return tpl ? *tpl : stickDefaults();
}

// groundAngle: calculateCurrentGroundAngle(m_actor->getAngle()), as
// measureTorqueAverage has just worked it out.
void StickToPolylinePhysComponent::storePrevious(f32 groundAngle) {
    // Must run after both measurements of the frame; earlier, each would compare the actor with
    // itself and read 0.
    m_previousPos = m_actor->get2DPos();
    m_previousAngle = m_actor->getAngle();
    m_previousGroundAngle = groundAngle;
}

void StickToPolylinePhysComponent::measureValueAverage(f32 value, int resetOnSignChange, f32& average, f32* history) {
    // A reversal drops the old values so that the average turns at once. With an average of 6, a
    // new value of -3 leaves fourteen zeros and the -3, for an average of -0.2. A value of exactly
    // 0 is no sign change and goes through the normal window.
    if (resetOnSignChange && ((value < 0.f && average > 0.f) || (value > 0.f && average < 0.f))) {
        for (u32 i = 0; i + 1 < HistorySize; ++i)
            history[i] = 0.f;
        history[HistorySize - 1] = value;
        average = value / f32(HistorySize);
        return;
    }
    f32 sum = 0.f;
    // Shifts the window by one, dropping the oldest value at index 0, and sums it anew so that no
    // rounding error builds up. The divisor is 15 from the start: a first value of 3 after a reset
    // gives 0.2, and a steady 3 needs 15 frames to reach 3.
    for (u32 i = 0; i + 1 < HistorySize; ++i) {
        history[i] = history[i + 1];
        sum += history[i];
    }
    history[HistorySize - 1] = value;
    sum += value;
    average = sum / f32(HistorySize);
}

void StickToPolylinePhysComponent::measureSpeedAverage(f32 dt) {
    // Speed comes from the distance the actor really covered, so it can differ from m_speed. A
    // step of 0.1 in 1/60 second reads as 6.
    m_worldSpeed = (m_actor->get2DPos() - m_previousPos) / dt;
    const Vec2d g = m_currentGravityDir;
    // For gravity along (0, -1) this axis is (1, 0) and the one below is (0, 1), so a falling
    // mover has a negative v. A zero gravity direction makes both values 0.
    const f32 h = m_worldSpeed.dot(Vec2d(-g.y, g.x));
    const f32 v = m_worldSpeed.dot(-g);
    measureValueAverage(h, 1, m_worldSpeedAverageH, m_speedHistoryH);
    measureValueAverage(v, 1, m_worldSpeedAverageV, m_speedHistoryV);
}

f32 StickToPolylinePhysComponent::measureTorqueAverage(f32 dt) {
    const f32 ground = calculateCurrentGroundAngle(m_actor->getAngle());
    // The shortest way round matters near pi: from 3.1 to -3.1 is a turn of about 0.083, not -6.2.
    const f32 torque = getShortestAngleDelta(m_previousGroundAngle, ground) / dt;
    // No reset on a sign change here, so a ground angle that wobbles to and fro averages out
    // towards 0.
    measureValueAverage(torque, 0, m_torqueAverage, m_torqueHistory);
    return ground;
}

// --- template --------------------------------------------------------------

StickToPolylinePhysComponent_Template::StickToPolylinePhysComponent_Template()
    : m_frictionFactor(2.f), m_airFrictionFactor(1.f), m_detachCornerAngleMin(0.f), m_detachCornerAngleMax(0.78f),
      m_detachSpeedAtMinAngle(3.f), m_detachSpeedAtMaxAngle(1.f), m_unstickMinPull(-1.f), m_unstickMaxPull(50.f),
      m_rotationSpeedMinLinear(1.f), m_rotationSpeedMaxLinear(10.f), m_rotationSpeedMin(2.61f),
      m_rotationSpeedMax(4.36f), m_airRotationFactor(2.f), m_groundRotationDeltaMin(0.f), m_groundRotationDeltaMax(1.f),
      m_groundRotationFactorMin(1.f), m_groundRotationFactorMax(5.f), m_speedLossAngleMin(0.1f),
      m_speedLossAngleMax(0.8f), m_speedLossMin(0.f), m_speedLossMax(0.1f), m_landingSlopeMin(0.785398f),
      m_landingSlopeMax(1.256637f), m_landingLossMin(0.5f), m_landingLossMax(1.f), m_roofRotationFactor(0.2f),
      m_minWallSpeed(5.f), m_cornerCases(1), m_unstickDelay(0.3f), m_dynamicEnvironment(0) {}

namespace {
// The fields are plain floats in radians but go through the serializer as Angle. Copying in and
// back out lets the one function serve reading and writing.
void serializeAngleField(CSerializerObject* serializer, f32& value) {
    Angle a(value);
    serializer->Serialize(nullptr, a);
    value = a.ToRadians();
}
} // namespace

void StickToPolylinePhysComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    PhysComponent_Template::SerializeImpl(serializer, flags);
    // The calls are told apart only by order and type, so inserting, removing or swapping one
    // shifts what the following fields receive. Fields that hold angles must keep using
    // serializeAngleField.
    serializer->Serialize(nullptr, m_frictionFactor);
    serializer->Serialize(nullptr, m_airFrictionFactor);
    serializeAngleField(serializer, m_detachCornerAngleMin);
    serializeAngleField(serializer, m_detachCornerAngleMax);
    serializer->Serialize(nullptr, m_detachSpeedAtMinAngle);
    serializer->Serialize(nullptr, m_detachSpeedAtMaxAngle);
    serializer->Serialize(nullptr, m_unstickMinPull);
    serializer->Serialize(nullptr, m_unstickMaxPull);
    serializer->Serialize(nullptr, m_rotationSpeedMinLinear);
    serializer->Serialize(nullptr, m_rotationSpeedMaxLinear);
    serializeAngleField(serializer, m_rotationSpeedMin);
    serializeAngleField(serializer, m_rotationSpeedMax);
    serializer->Serialize(nullptr, m_airRotationFactor);
    serializeAngleField(serializer, m_groundRotationDeltaMin);
    serializeAngleField(serializer, m_groundRotationDeltaMax);
    serializer->Serialize(nullptr, m_groundRotationFactorMin);
    serializer->Serialize(nullptr, m_groundRotationFactorMax);
    serializeAngleField(serializer, m_speedLossAngleMin);
    serializeAngleField(serializer, m_speedLossAngleMax);
    serializer->Serialize(nullptr, m_speedLossMin);
    serializer->Serialize(nullptr, m_speedLossMax);
    serializeAngleField(serializer, m_landingSlopeMin);
    serializeAngleField(serializer, m_landingSlopeMax);
    serializer->Serialize(nullptr, m_landingLossMin);
    serializer->Serialize(nullptr, m_landingLossMax);
    serializer->Serialize(nullptr, m_roofRotationFactor);
    serializer->Serialize(nullptr, m_minWallSpeed);
    serializer->Serialize(nullptr, m_cornerCases);
    serializer->Serialize(nullptr, m_unstickDelay);
    serializer->Serialize(nullptr, m_dynamicEnvironment);
}

// The component comes back without m_template being set here; until it has one,
// getStickTemplateOrDefaults serves the default values.
ActorComponent* StickToPolylinePhysComponent_Template::createComponent() const {
    return new (MemoryId::mId_Factory) StickToPolylinePhysComponent();
}

} // namespace ZOK
