/*
 * Runs a ground walker as a small state machine in which the current action is the state. While
 * idle or walking, each update tests the ground and the way ahead before the parent's update, and
 * the first test that objects replaces the walk with a jump, a fall or a pause. The end of that
 * action comes back through onActionFinished, which picks the next one, usually a u-turn or more
 * walking. Pauses carry their follow-up in m_uturnAfterPause, and the wall hit also parks the
 * actor's pose until restoreAfterHitWall puts it back. Directions from events and waypoints meet
 * in m_forcedDirection, which is compared with the look direction.
 */
#include "game/ai/Bor_AIGroundRoamBehavior.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/ai/WaypointsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// acos with its argument clamped to [-1, 1].
f32 clampedAcos(f32 x) { return std::acos(x < -1.f ? -1.f : (x > 1.f ? 1.f : x)); }

} // namespace

// --- template -----------------------------------------------------------------

Bor_AIGroundRoamBehavior_Template::~Bor_AIGroundRoamBehavior_Template() {
    delete m_fall;
    delete m_jumpUp;
    delete m_jumpDown;
    delete m_walkEndPause;
    delete m_slopePause;
    delete m_blockedPause;
    delete m_hitWall;
    delete m_defaultPause;
}

// The order of these calls is the data layout: the parent's fields, the action slots, then the
// plain values. Moving or dropping one shifts every value after it.
void Bor_AIGroundRoamBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundBaseMovementBehavior_Template::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_fall, flags);
    AIAction_Template::SerializeMember(serializer, m_jumpUp, flags);
    AIAction_Template::SerializeMember(serializer, m_jumpDown, flags);
    AIAction_Template::SerializeMember(serializer, m_walkEndPause, flags);
    AIAction_Template::SerializeMember(serializer, m_slopePause, flags);
    AIAction_Template::SerializeMember(serializer, m_blockedPause, flags);
    AIAction_Template::SerializeMember(serializer, m_hitWall, flags);
    AIAction_Template::SerializeMember(serializer, m_defaultPause, flags);
    serializer->Serialize(nullptr, m_slopeCheckDistance);
    serializer->Serialize(nullptr, m_maxSlopeUp);
    serializer->Serialize(nullptr, m_maxSlopeDown);
    serializer->Serialize(nullptr, m_waypointId);
    serializer->Serialize(nullptr, m_startIdleDelay);
    // The two reserved values have to stay in the sequence, or m_hitWallMinHeight would be read
    // from the wrong place.
    serializer->Serialize(nullptr, m_reservedInt);
    serializer->Serialize(nullptr, m_reservedFloat);
    serializer->Serialize(nullptr, m_hitWallMinHeight);
}

AIBehavior* Bor_AIGroundRoamBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIGroundRoamBehavior();
}

// --- behaviour ----------------------------------------------------------------

Bor_AIGroundRoamBehavior::Bor_AIGroundRoamBehavior()
    : m_fall(nullptr), m_jumpUp(nullptr), m_jumpDown(nullptr), m_walkEndPause(nullptr), m_slopePause(nullptr),
      m_blockedPause(nullptr), m_hitWall(nullptr), m_defaultPause(nullptr), m_idleTimer(0.f), m_uturnAfterPause(false),
      m_forcedDirection(), m_lastWallHeight(0.f), m_savedPosition(), m_savedAngle(0.f), m_canJumpHoles(false),
      m_blocked(false) {}

const Bor_AIGroundRoamBehavior_Template* Bor_AIGroundRoamBehavior::getRoamTemplate() const {
    static const Bor_AIGroundRoamBehavior_Template s_defaults;
    const Bor_AIGroundRoamBehavior_Template* tpl = DynamicCast<Bor_AIGroundRoamBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIGroundRoamBehavior::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_AIGroundRoamBehavior_Template* tpl = getRoamTemplate();
    m_fall = createAiAction(tpl->m_fall);
    m_jumpUp = createAiAction(tpl->m_jumpUp);
    m_jumpDown = createAiAction(tpl->m_jumpDown);
    m_walkEndPause = createAiAction(tpl->m_walkEndPause);
    m_slopePause = createAiAction(tpl->m_slopePause);
    m_blockedPause = createAiAction(tpl->m_blockedPause);
    m_hitWall = createAiAction(tpl->m_hitWall);
    m_defaultPause = createAiAction(tpl->m_defaultPause);
    Bor_AIGroundBaseMovementBehavior::onActorLoaded(type);
    // The actions exist by now even when this returns early; only the event registration needs
    // both the actor and its component.
    if (!m_actor || !m_aiComponent)
        return;
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(EventBlockedByPolyline::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(EventSetDirection::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AIGroundRoamBehavior::onActivate() {
    Bor_AIGroundBaseMovementBehavior::onActivate();
    // Set before startIdle, and nowhere else, so the delay applies once per activation. A later
    // idle, such as the one after a fall, counts down only what is left of it.
    m_idleTimer = getRoamTemplate()->m_startIdleDelay;
    startIdle();
}

void Bor_AIGroundRoamBehavior::update(f32 dt) {
    // The null test matters when a slot is empty: without it, no current action would compare
    // equal to a null m_idle. During pauses, jumps, falls and u-turns neither step runs, so no
    // ground test can interrupt them from here.
    if (m_currentAction && m_currentAction == m_idle)
        updateIdle(dt);
    else if (m_currentAction && m_currentAction == m_move)
        updateMove(dt);
    // Comes last so that the parent's update already sees the action chosen above.
    Bor_AIGroundBaseMovementBehavior::update(dt);
}

void Bor_AIGroundRoamBehavior::onEvent(Event* event) {
    Bor_AIGroundBaseMovementBehavior::onEvent(event);
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        if (marker->m_name.getId() == RestoreMarkerId)
            restoreAfterHitWall();
    } else if (EventSetDirection* direction = DynamicCast<EventSetDirection>(event)) {
        // Only stored here; the next updateIdle or updateMove acts on it. A zero vector cancels an
        // earlier direction.
        m_forcedDirection = direction->getDirection();
    }
    // EventBlockedByPolyline needs no reaction here.
}

void Bor_AIGroundRoamBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    if (!m_animatedComponent)
        return;
    setAIAnimInput(m_animatedComponent, StringID(BlockedInputId), m_blocked ? 1u : 0u);
    setAIAnimInputF32(m_animatedComponent, StringID(WallHeightInputId), m_lastWallHeight);
}

void Bor_AIGroundRoamBehavior::startIdle() { setAction(m_idle, 0); }

void Bor_AIGroundRoamBehavior::startMove(bool walkLeft) {
    // The side is set before the action is started, so the walk never begins with the previous
    // direction.
    if (AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_move))
        walk->setWalkLeft(walkLeft ? 1 : 0);
    setAction(m_move, 1);
}

void Bor_AIGroundRoamBehavior::startFall() { setAction(m_fall, 0); }

bool Bor_AIGroundRoamBehavior::forcedDirectionPointsBack() const {
    if (!m_actor || (m_forcedDirection.x == 0.f && m_forcedDirection.y == 0.f))
        return false;
    // Strictly negative, so a direction at right angles to the look does not cause a turn. Looking
    // along (1, 0), a forced (-1, 0) gives -1 and turns the walker, while (0, 1) gives 0 and does
    // not.
    return m_forcedDirection.dot(AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped())) < 0.f;
}

// Leaves out untouched when it returns false. The direction comes from the waypoint's own rotation
// and not from where it lies: an angle of 0 gives (1, 0), pi gives (-1, 0).
bool Bor_AIGroundRoamBehavior::findWaypointDirection(Vec2d& out) const {
    const StringID& id = getRoamTemplate()->m_waypointId;
    if (!id.isValid() || !m_actor)
        return false;
    // Levels without waypoints run without the manager.
    WaypointsManager* waypoints = WaypointsManager::instance();
    if (!waypoints)
        return false;
    Actor* waypoint = waypoints->getWaypoint(m_actor->get2DPos(), id, DepthRange(m_actor->getDepth()));
    if (!waypoint)
        return false;
    out = Vec2d(std::cos(waypoint->getAngle()), std::sin(waypoint->getAngle()));
    return true;
}

void Bor_AIGroundRoamBehavior::updateIdle(f32 dt) {
    // Without a mover there is no ground to test: the walker idles.
    if (!m_physComponent)
        return;
    // Tested before the timer, so a walker that loses its ground falls at once; the remaining
    // delay is kept and resumes when it idles again.
    if (!m_physComponent->getStickedPolyline()) {
        startFall();
        return;
    }
    if (m_idleTimer != 0.f) {
        // Clamped at zero, which then means "expired". With a delay of 1 and steps of 0.4 the
        // timer goes 0.6, 0.2, 0, and the third update starts the walk.
        m_idleTimer = m_idleTimer - dt > 0.f ? m_idleTimer - dt : 0.f;
        if (m_idleTimer > 0.f)
            return;
    }
    Vec2d waypointDir;
    // A waypoint overrides a direction set by an event, and it stays in force after the walker has
    // left the waypoint.
    if (findWaypointDirection(waypointDir))
        m_forcedDirection = waypointDir;
    if (forcedDirectionPointsBack())
        performUTurnImmediate();
    else
        startMove(m_actor->isFlipped() != 0);
}

bool Bor_AIGroundRoamBehavior::updateMove(f32 dt) {
    if (!m_physComponent)
        return true;
    PolyLine* polyline = m_physComponent->getStickedPolyline();
    if (!polyline) {
        startFall();
        return false;
    }
    // Goes before the other tests, so obstacles are only examined once the walker no longer faces
    // against its forced direction.
    if (forcedDirectionPointsBack()) {
        performUTurnImmediate();
        return false;
    }
    // The order counts: each test that returns true has already dealt with the situation, and the
    // short circuit keeps a later one from replacing its action. The obstacle test must also
    // precede checkStuck, because it clears the m_blocked flag that checkStuck reads.
    if (checkBlockingObstacle() || checkStuck(dt) || checkHole(polyline) || checkSlope(polyline) || checkWaypoint())
        return false;
    return true;
}

bool Bor_AIGroundRoamBehavior::checkBlockingObstacle() {
    m_blocked = false;
    if (!m_physComponent || !m_actor)
        return false;
    // The way the walker goes: the forced direction, else the way it looks.
    // The mover keeps it just touching what stops it, and a touching
    // contact only counts against a direction of travel.
    const bool forced = m_forcedDirection.x != 0.f || m_forcedDirection.y != 0.f;
    const Vec2d move = forced ? m_forcedDirection : AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped());
    const PhysContactsContainer& contacts = m_physComponent->getContacts();
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        if (contact.m_collidable == m_actor->getRef())
            continue;
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(contact.m_owner, contact.m_edgeIndex, polyline, edge);
        if (!polyline || !edge)
            continue;
        // Polylines owned by the actor itself or by something bound below it move along with it
        // and must not stop it.
        if (Actor* owner = polyline->getOwnerActor())
            if (owner == m_actor || m_actor->getBinding()->isDescendant(owner->getRef()))
                continue;
        const int blocking = AIUtils::isContactBlockingObstacle(
            edge->getPos(), edge->getDirection(), edge->getLength(), World::getGameMaterial(edge->getGameMaterial()),
            polyline, edge, contact.m_t, contact, move, m_physComponent->getRadius(),
            m_physComponent->getStickedPolylineRef(), m_physComponent->getStickedEdgeIndex(),
            m_physComponent->getRelDist(), m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f), 0);
        // The first blocking contact in container order decides; the remaining ones are not
        // compared with it.
        if (blocking)
            return checkBlockingPolyline(polyline, edge, contact.m_edgeIndex, contact.m_contactPoint);
    }
    return false;
}

bool Bor_AIGroundRoamBehavior::checkBlockingPolyline(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex,
                                                     const Vec2d& position) {
    if (!polyline || !edge)
        return false;
    // Starts at zero so that a wall whose height is not found counts as one to hit, not to climb.
    f32 height = 0.f;
    AIUtils::hasWallInFront(position, edge->getVector().y < 0.f ? 1 : 0, polyline, edgeIndex, 0.5f, 5.f, height, 0);
    // Both bounds are strict. With a climb limit of 1.5, a height of 1.2 is jumped, while 1.5 or 0
    // leads to the wall hit.
    if (height > 0.f && height < getMovementTemplate()->m_maxClimbHeight && m_jumpUp)
        setAction(m_jumpUp, 0);
    else
        startHitWall(edge, height);
    return true;
}

void Bor_AIGroundRoamBehavior::startHitWall(const PolyLineEdge* edge, f32 height) {
    const Vec2d dir = edge ? edge->getDirection() : Vec2d();
    // Without the action, or against an edge of no length (no direction to
    // stand on), the walker only pauses and turns.
    if (!m_hitWall || !m_physComponent || !m_actor || (dir.x == 0.f && dir.y == 0.f)) {
        // Returns before the mover is disabled or a pose is saved, so the later
        // restoreAfterHitWall finds an enabled mover and does nothing.
        startAnimPause(m_hitWall ? m_hitWall : m_defaultPause, true);
        return;
    }
    // The disabled mover doubles as the sign that a saved pose is waiting. The pose has to be
    // saved before the angle and position are overwritten below.
    m_physComponent->setDisabled(1, 0, 1);
    m_savedPosition = m_actor->get2DPos();
    m_savedAngle = m_actor->getAngle();
    m_lastWallHeight = height;

    // The edge direction turned a quarter counter-clockwise. The angle is that of this normal,
    // with half a turn added for an unflipped actor. An edge pointing up, (0, 1), has the normal
    // (-1, 0) and the angle -pi, which becomes 0 when unflipped. An edge pointing down gives 0
    // directly, which suits a flipped actor, so both stand upright against a vertical wall.
    const Vec2d n(-dir.y, dir.x);
    f32 angle = clampedAcos(n.x);
    if (n.y <= 0.f)
        angle = -angle;
    if (!m_actor->isFlipped())
        angle += MTH_PI;
    m_actor->setAngle(angle);

    Vec2d place;
    const Vec2d start = edge->getPos();
    // A tall enough wall is hit at the actor's own height: its position is projected onto the
    // edge. From start (4, 0) with direction (0, 1), an actor at (3.5, 0.6) lands on (4, 0.6), and
    // a radius of 0.5 along the normal (-1, 0) moves it to (3.5, 0.6). A lower wall uses the upper
    // end of the edge instead.
    if (height > getRoamTemplate()->m_hitWallMinHeight)
        place = start + dir * dir.dot(m_actor->get2DPos() - start);
    else
        place = edge->getVector().dot(Vec2d(0.f, 1.f)) > 0.f ? start + edge->getVector() : start;
    place = place + n * m_physComponent->getRadius();
    m_actor->set2DPos(place);
    startAnimPause(m_hitWall, true);
}

// Reached from the animation marker and again from the end of the action. Whichever comes first
// restores the pose and enables the mover, which turns the second call into a no-op.
void Bor_AIGroundRoamBehavior::restoreAfterHitWall() {
    if (!m_physComponent || !m_physComponent->isDisabled() || !m_actor)
        return;
    m_actor->set2DPos(m_savedPosition);
    m_actor->setAngle(m_savedAngle);
    // Enabled only after the pose is back, so the mover resumes from where it was stopped and not
    // from the placement against the wall.
    m_physComponent->setDisabled(0);
}

bool Bor_AIGroundRoamBehavior::checkStuck(f32 dt) {
    if (!m_physComponent)
        return false;
    // Speed along the ground only, in either direction; movement away from the surface does not
    // count as walking.
    const f32 speed = std::fabs(m_physComponent->getSpeed().dot(m_physComponent->getGroundDir()));
    if (m_blocked || speed >= StuckSpeed) {
        m_stuckTimer = 0.f;
        return false;
    }
    // Adds up only over consecutive slow updates, since one fast update resets it. With a delay of
    // 0.5 and steps of 0.2 the third slow update (0.6) starts the pause.
    m_stuckTimer += dt;
    if (m_stuckTimer < getMovementTemplate()->m_stuckDelay)
        return false;
    m_stuckTimer = 0.f;
    startAnimPause(m_blockedPause, true);
    return true;
}

bool Bor_AIGroundRoamBehavior::checkHole(PolyLine* polyline) {
    if (!m_physComponent || !m_actor)
        return false;
    const Bor_AIGroundBaseMovementBehavior_Template* tpl = getMovementTemplate();
    f32 depth = 0.f;
    if (!AIUtils::hasHoleInFront(m_actor, m_actor->isFlipped(), polyline, m_physComponent->getStickedEdgeIndex(),
                                 tpl->m_holeDetectDistance, m_physComponent->getRadius(),
                                 m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f), depth))
        return false;
    // The utility answers the depth squared; the template's limit is a
    // distance.
    depth = depth > 0.f ? std::sqrt(depth) : 0.f;
    // Compared as a distance: an answer of 9 is a depth of 3, which passes a limit of 4. Left
    // squared, it would wrongly count as too deep.
    if (m_jumpDown && depth < tpl->m_maxDropDepth)
        setAction(m_jumpDown, 0);
    else if (m_canJumpHoles)
        setAction(m_jumpUp, 0);
    else
        startAnimPause(m_blockedPause, true);
    return true;
}

bool Bor_AIGroundRoamBehavior::checkSlope(PolyLine* polyline) {
    if (!m_physComponent || !m_actor)
        return false;
    const Bor_AIGroundRoamBehavior_Template* tpl = getRoamTemplate();
    const AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_move);
    const f32 angle = AIUtils::getSlopeAngle(
        m_actor->get2DPos(), polyline, m_physComponent->getStickedEdgeIndex(), walk ? walk->isWalkingLeft() : 0,
        tpl->m_slopeCheckDistance, m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f), nullptr);
    // Positive angles climb and negative ones descend, each with its own limit. At the default
    // 0.5236, an angle of 0.6 stops the walker, while -0.4 is accepted.
    const bool valid = angle >= 0.f ? angle <= tpl->m_maxSlopeUp : -angle <= tpl->m_maxSlopeDown;
    if (valid)
        return false;
    startAnimPause(m_slopePause, true);
    return true;
}

bool Bor_AIGroundRoamBehavior::checkWaypoint() {
    Vec2d dir;
    if (!m_actor || !findWaypointDirection(dir))
        return false;
    // Unlike updateIdle, this does not store the direction; it only starts the pause that ends in
    // a u-turn. A waypoint at right angles to the look lets the walker pass.
    if (dir.dot(AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped())) >= 0.f)
        return false;
    startAnimPause(m_walkEndPause, true);
    return true;
}

void Bor_AIGroundRoamBehavior::startAnimPause(AIAction* pause, bool uturnAfter) {
    if (!pause)
        pause = m_defaultPause;
    if (pause) {
        // Written before the action starts and read when it ends, so each pause replaces the
        // follow-up of the one before.
        m_uturnAfterPause = uturnAfter;
        setAction(pause, 0);
    } else if (uturnAfter) {
        performUTurnImmediate();
    }
}

bool Bor_AIGroundRoamBehavior::isPause(const AIAction* action) const {
    // The null test keeps a missing action from matching an empty slot. The wall hit is left out
    // because its end needs the pose restored as well.
    return action &&
           (action == m_walkEndPause || action == m_slopePause || action == m_blockedPause || action == m_defaultPause);
}

void Bor_AIGroundRoamBehavior::onActionFinished() {
    // Copied because the calls below change m_currentAction.
    AIAction* ended = m_currentAction;
    if (!ended)
        return;
    if (ended == m_fall) {
        startIdle();
    } else if (ended == m_hitWall || isPause(ended)) {
        // Covers an animation that ended without its marker. It must run before the u-turn, which
        // would otherwise start from the pose against the wall.
        if (ended == m_hitWall)
            restoreAfterHitWall();
        if (m_uturnAfterPause) {
            m_uturnAfterPause = false;
            performUTurnImmediate();
        } else {
            startMove(m_actor && m_actor->isFlipped());
        }
    } else if (ended == m_jumpUp || ended == m_jumpDown) {
        // The walk keeps the side it had before the jump, as setWalkLeft is not called here.
        setAction(m_move, 0);
    } else {
        // The u-turn, bounce and move ends.
        Bor_AIGroundBaseMovementBehavior::onActionFinished();
    }
}

void Bor_AIGroundRoamBehavior::onActionFinishedUturn() {
    // The parent flips the actor first, so isFlipped below already gives the new side.
    Bor_AIGroundBaseMovementBehavior::onActionFinishedUturn();
    startMove(m_actor && m_actor->isFlipped());
}

// No u-turn is asked for, so the end of the pause takes the startMove branch and the walker
// carries on the way it faces.
void Bor_AIGroundRoamBehavior::onActionFinishedMove() { startAnimPause(m_walkEndPause, false); }

} // namespace ZOK
