/*
 * Walks a robot round its platforms by replacing the patrol's idle and walk steps, while the turn,
 * attack, pause and action handling stay the patrol's. Each walking step records the edge, gives
 * the mover its direction, and then looks for a page change, an obstacle, an actor to turn from
 * and an enemy, stopping at the first that applies. Obstacles are judged by turning the next edge
 * into the frame of the current one. The mover's wall flags are set on activation and put back on
 * deactivation.
 */
#include "game/enemies/Bor_AIRobotPatrolBehavior.h"

#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/events/Bor_PageEvents.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

AIBehavior* Bor_AIRobotPatrolBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIRobotPatrolBehavior();
}

void Bor_AIRobotPatrolBehavior::onActivate() {
    // The patrol's activation runs first and starts the idle action, so the robot has a current
    // action even without a mover.
    Bor_AISkorboPatrolBehavior::onActivate();
    if (!m_physComponent)
        return;
    m_physComponent->setWallRunAllowed(1);
    m_physComponent->setDetachAtFallingWallCorners(0);
    m_physComponent->setWallGravity(1);
}

void Bor_AIRobotPatrolBehavior::onDeactivate() {
    // The ground movement base is called directly, passing over the patrol's own step that stops
    // the flame effect. The event handler below starts no effect, so there is none to stop.
    Bor_AIGroundBaseMovementBehavior::onDeactivate();
    m_flameFxHandle = NoFx;
    if (!m_physComponent)
        return;
    // The mover's defaults, for whichever behaviour drives it next.
    m_physComponent->setWallRunAllowed(0);
    m_physComponent->setDetachAtFallingWallCorners(1);
    m_physComponent->setWallGravity(1);
    // The direction is written each walking frame, so the last one would otherwise stay with the
    // mover.
    m_physComponent->setWallRunDir(Vec2d());
}

void Bor_AIRobotPatrolBehavior::onEvent(Event* event) {
    Bor_AIGroundBaseMovementBehavior::onEvent(event);
    if (EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event)) {
        if (blocked->getPolyline().getObject()) {
            m_blockedPolyline = blocked->getPolyline();
            m_blockedEdge = blocked->getEdgeIndex();
            m_blockedContact = blocked->getContact();
        }
    } else if (Bor_EventTriggerChangePage* page = DynamicCast<Bor_EventTriggerChangePage>(event)) {
        m_pageChangeActor = ActorRef(page->getSender());
    }
}

void Bor_AIRobotPatrolBehavior::updateIdle(f32) {
    if (!m_physComponent || !m_actor)
        return;
    if (!m_physComponent->getStickedPolyline()) {
        startFall();
        return;
    }
    if (checkUturn() || checkAttack())
        return;
    // The timer is clamped to exactly 0 in the patrol's update, which makes this equality test
    // reliable. Until then the robot stands idle, though the turn and attack tests above still
    // run.
    if (m_uturnCooldownTimer == 0.f)
        startMove(m_actor->isFlipped() != 0);
}

void Bor_AIRobotPatrolBehavior::updateMove(f32) {
    if (!m_physComponent || !m_actor)
        return;
    PolyLine* polyline = m_physComponent->getStickedPolyline();
    if (!polyline) {
        startFall();
        return;
    }
    // The edge is noted before the tests, so an edge on which the robot stops at once is counted
    // too.
    noteWalkedEdge();
    // The way the robot walks: the mover takes the edge ahead along it, so
    // the walk goes on from a floor onto a wall and from a wall onto a
    // ceiling.
    const Vec2d ground = m_physComponent->getGroundDir();
    m_physComponent->setWallRunDir(m_actor->isFlipped() ? -ground : ground);
    if (checkPageChange())
        return;
    if (checkRelativeObstacles(polyline, m_physComponent->getStickedEdgeIndex()))
        return;
    if (checkUturn())
        return;
    checkAttack();
}

u32 Bor_AIRobotPatrolBehavior::classifyRelative(const Vec2d& groundDir, const Vec2d& nextDir, bool flipped,
                                                bool& rises) {
    // The signed angle of the ground direction; the next edge turned back
    // by it is judged as if the robot walked on a floor.
    const f32 a = AIUtils::getSignedAngle(groundDir);
    const f32 c = std::cos(a), s = std::sin(a);
    // This is a rotation by minus a. On a wall with ground direction (0, 1), c is 0 and s is 1: a
    // next edge (0, 1) becomes (1, 0), plain ground, while (-1, 0) becomes (0, 1), a wall to the
    // robot although it is a ceiling in the world.
    const Vec2d rotated(nextDir.x * c + nextDir.y * s, -nextDir.x * s + nextDir.y * c);
    const bool left = nextDir.dot(Vec2d(-groundDir.y, groundDir.x)) > 0.f;
    // An edge that bends left of the ground direction rises for an unflipped robot. A flipped one
    // walks against that direction, so the sense is reversed: on a floor (1, 0) with a wall (0,
    // -1) at its start, left is false, flipped is true, and the wall rises.
    rises = left != flipped;
    return AIUtils::getEdgeType(rotated);
}

bool Bor_AIRobotPatrolBehavior::checkRelativeObstacles(PolyLine* polyline, u32 edgeIndex) {
    if (!m_actor || !m_physComponent)
        return false;
    const Bor_AIGroundBaseMovementBehavior_Template* tpl = getMovementTemplate();
    AIUtils::EdgeType type = AIUtils::EdgeType_None;
    f32 distance = 0.f, nextLength = 0.f;
    int turnsLeft = 0;
    // The next edge may lie on another polyline, so the index returned below belongs to nextPoly
    // and is checked against that line's edge count.
    PolyLine* nextPoly = polyline;
    const Vec2d gravity = m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
    const u32 next = AIUtils::getNextEdgeInfo(m_actor->get2DPos(), polyline, edgeIndex, m_actor->isFlipped(), gravity,
                                              type, distance, nextLength, turnsLeft, &nextPoly);
    // The line ends ahead. The robot walks on until the end is nearer than the hole distance, then
    // pauses, and the pause leads to the turn.
    if (next == NoEdge) {
        if (distance >= tpl->m_holeDetectDistance)
            return false;
        startAnimPause();
        return true;
    }
    if (!nextPoly || next >= AIUtils::getEdgeCount(nextPoly))
        return false;
    bool rises = false;
    const u32 relative = classifyRelative(m_physComponent->getGroundDir(), nextPoly->getEdgeAt(next).getDirection(),
                                          m_actor->isFlipped() != 0, rises);
    // A bend that still counts as ground relative to the robot is walked over, whatever its
    // length.
    if (relative != AIUtils::EdgeType_Wall && relative != AIUtils::EdgeType_Roof)
        return false;
    // A rising side is measured against the wall distance and the climb height, a falling one
    // against the hole distance and the drop depth. With a wall distance of 1 and a climb height
    // of 0.5, a rising side 2 long stops the robot at 0.8, while one 0.3 long is climbed.
    const bool stop = rises ? distance < tpl->m_wallDetectDistance && nextLength > tpl->m_maxClimbHeight
                            : distance < tpl->m_holeDetectDistance && nextLength > tpl->m_maxDropDepth;
    if (!stop)
        return false;
    startAnimPause();
    return true;
}

void Bor_AIRobotPatrolBehavior::noteWalkedEdge() {
    const ObjectRef polyline = m_physComponent->getStickedPolylineRef();
    const u32 edge = m_physComponent->getStickedEdgeIndex();
    if (polyline == m_lastPolyline && edge == m_lastEdge)
        return;
    PolyLine* poly = nullptr;
    const PolyLineEdge* now = nullptr;
    AIUtils::getPolyLine(polyline, edge, poly, now);
    // An edge that no longer resolves is not recorded, so the stored edge stays and the next frame
    // tries again.
    if (!now)
        return;
    PolyLine* lastPoly = nullptr;
    const PolyLineEdge* last = nullptr;
    AIUtils::getPolyLine(m_lastPolyline, m_lastEdge, lastPoly, last);
    const u32 type = AIUtils::getEdgeType(*now);
    ++m_edgeTypesWalked[type < 4 ? type : 0];
    // A corner needs an earlier edge that still resolves. Walking floor, wall, ceiling from the
    // start counts three edges and two corners, and a step onto a straight continuation counts as
    // a corner as well.
    if (last)
        ++m_cornerCount;
    m_lastPolyline = polyline;
    m_lastEdge = edge;
}

} // namespace ZOK
