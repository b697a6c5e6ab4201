// The character mover's contacts: the sweep after each movement step,
// sticking to and leaving edges, obstacles, one-way edges, moving polylines
// and the events that tell the polylines' owners.
#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/frieze/Frise.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/Intersection.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/events/PolylineStickNotifications.h"
#include "gameplay/physics/StickToPolylineMath.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace stickmath;

namespace {

// Starting value for the timer of every remembered edge, whether it was just left or is being
// passed through.
constexpr f32 MemoryTime = 0.1f;
// Caps the walk from edge to edge in recalculateRelPos, so a closed loop on which no edge fits
// cannot keep it running.
constexpr u32 MaxRelPosWalk = 8;
// The step fraction is at least 0.1, so t needs about ten advances to reach 1 and one more pass to
// test contacts there. Twelve leaves a pass over for rounding in the sum.
constexpr u32 MaxDynamicSteps = 12;

// Gives null for a null edge, so callers must test the result before asking it anything. What null
// means is up to them: the one-way test skips such an edge, while isCornerCase counts it as solid.
const GameMaterial_Template* edgeMaterial(const PolyLineEdge* edge) {
    return edge ? World::getGameMaterial(edge->getGameMaterial()) : nullptr;
}

// A null result means "treat as static": there is no polyline, its shape is not of the moving
// kind, or it did not move. Only a non-null shape has a previous polyline worth comparing with.
const PhysShapeMovingPolyline* movedShape(const PolyLine* polyline) {
    const PhysShapeMovingPolyline* shape =
        polyline ? DynamicCast<PhysShapeMovingPolyline>(polyline->getPhysShape()) : nullptr;
    return shape && shape->hasMoved() ? shape : nullptr;
}

// Polyline events go to the owner actor, then (unless told otherwise) to
// the owner frieze.
class MoverStickReceivers : public StickEventReceivers {
public:
    explicit MoverStickReceivers(Actor* mover) : m_mover(mover) {}
    // The reference is resolved on each call, so an event for a polyline that is already gone is
    // simply dropped. Actor and frieze get the same event object, one after the other, so the
    // frieze sees whatever the actor wrote into it.
    void sendToPolyline(const ObjectRef& ref, Event& event, bool ownerActorOnly) override {
        PolyLine* polyline = AIUtils::getPolyLine(ref);
        if (!polyline)
            return;
        if (Actor* owner = polyline->getOwnerActor())
            owner->onEvent(&event);
        if (!ownerActorOnly)
            if (Frise* frieze = polyline->getOwnerFrise())
                frieze->onEvent(&event);
    }
    void sendToMover(Event& event) override {
        if (m_mover)
            m_mover->onEvent(&event);
    }

private:
    // Not owned. The receivers object lives only for one call of setStickedEdge.
    Actor* m_mover;
};

} // namespace

// --- queries ---------------------------------------------------------------

void StickToPolylinePhysComponent::queryContacts(const Vec2d& from, const Vec2d& to, f32 angle, f32 radius) {
    // Cleared before the early return, so that with collision off, no world or no actor the
    // callers find an empty list and not the contacts of an earlier sweep.
    m_contacts.clear();
    PhysWorld* world = PhysWorld::instance();
    if (!m_collisionEnabled || !world || !m_actor)
        return;
    // The shape is a member shared by successive queries, so its radius must be set each time: the
    // dynamic path sweeps first with the extra radius and then without it.
    m_queryShape.setRadius(radius);
    ++s_queryCount;
    world->checkEncroachment(from, to, angle, &m_queryShape, CollisionGroup_Environment, m_actor->getDepth(),
                             m_contacts);
}

// Only the dynamic path needs dt, because it turns speed into displacement for each of its steps.
void StickToPolylinePhysComponent::processContacts(const Vec2d& previous, Vec2d& pos, f32 angle, f32 extraRadius,
                                                   f32 dt, i32& blocked, Vec2d& speed) {
    if (getStickTemplateOrDefaults().m_dynamicEnvironment)
        processContactsDynamicEnv(previous, pos, angle, extraRadius, dt, blocked, speed);
    else
        processContactsStaticEnv(previous, pos, angle, extraRadius, 0, blocked, speed);
}

void StickToPolylinePhysComponent::processContactsStaticEnv(const Vec2d& previous, Vec2d& pos, f32 angle,
                                                            f32 extraRadius, int skipQuery, i32& blocked,
                                                            Vec2d& speed) {
    // The dynamic path passes 1 here when nothing moved: it has already swept the same movement
    // and updated the one-way edges, and m_contacts still holds the result.
    if (!skipQuery) {
        queryContacts(previous, pos, angle, getRadius() + extraRadius);
        processContactsUpdateStickPlatforms(speed);
    }
    blocked = 0;
    const Vec2d moveDir = unit(pos - previous);
    i32 candidate = -1, obstacle = -1;
    f32 candidateDist = 0.f, obstacleDist = 0.f;
    bool haveTime = false;
    f32 groupTime = 0.f;
    for (u32 i = 0; i < m_contacts.size(); ++i) {
        const SCollidableContact& c = m_contacts[i];
        if (c.m_edgeIndex == NoEdge)
            continue;
        // Contacts are taken in groups of equal m_t, and the first group with something usable
        // ends the search. This finds the earliest hit only if the list is ordered by time. With
        // times 0.2, 0.2, 0.5, an obstacle in the first contact still competes with the second,
        // but 0.5 is not looked at. If neither 0.2 contact is usable, 0.5 gets its turn.
        if (haveTime && c.m_t != groupTime && (candidate >= 0 || obstacle >= 0))
            break;
        haveTime = true;
        groupTime = c.m_t;
        PolyLine* polyline = AIUtils::getPolyLine(c.m_owner);
        // Polylines owned by the mover's own actor are skipped, or it could land on itself or be
        // blocked by itself.
        if (!polyline || (m_actor && polyline->getOwnerActor() == m_actor))
            continue;
        if (c.m_owner == m_stickedPolyline && c.m_edgeIndex == m_stickedEdgeIndex)
            continue;
        // Landing is tested before blocking, so an edge that can be stuck to is not also counted
        // as an obstacle.
        if (isContactValidToStick(c, 1.f, c.m_testPos, angle, 0, speed)) {
            const f32 d = (c.m_testPos - c.m_contactPoint).sqrnorm();
            if (candidate < 0 || d < candidateDist) {
                candidate = i32(i);
                candidateDist = d;
            }
        } else if (isContactBlockingObstacle(c, angle, moveDir, 1.f)) {
            const f32 d = (c.m_contactPoint - previous).sqrnorm();
            if (obstacle < 0 || d < obstacleDist) {
                obstacle = i32(i);
                obstacleDist = d;
            }
        }
    }
    // At equal times an obstacle wins over a landing. The chosen contact is copied because its
    // handling sends events to other objects, while m_contacts is a member that the next query
    // clears.
    if (obstacle >= 0) {
        const SCollidableContact c = m_contacts[u32(obstacle)];
        processContactObstacle(c, 1.f, pos, speed, blocked);
    } else if (candidate >= 0) {
        const SCollidableContact c = m_contacts[u32(candidate)];
        if (c.m_owner != m_stickedPolyline || c.m_edgeIndex != m_stickedEdgeIndex) {
            // The mover is put where its centre was at the hit, and stick then projects that point
            // onto the edge. Starting from the end of the movement would measure the landing place
            // too far along.
            pos = c.m_testPos;
            stick(AIUtils::getPolyLine(c.m_owner), c.m_edgeIndex, pos, angle, 1.f);
        }
    }
}

// Cuts the frame into steps when a touched polyline has moved. Each pass tests the contacts
// against the edges as they stand at fraction t, reacts to one of them, and then advances t and
// the mover together. Without moving polylines it hands over to the static version.
void StickToPolylinePhysComponent::processContactsDynamicEnv(const Vec2d& previous, Vec2d& pos, f32 angle,
                                                             f32 extraRadius, f32 dt, i32& blocked, Vec2d& speed) {
    queryContacts(previous, pos, angle, getRadius() + extraRadius);
    processContactsUpdateStickPlatforms(speed);
    // The contacts on polylines that moved this frame.
    f32 largest = length(pos - previous);
    bool anyMoving = false;
    for (const SCollidableContact& c : m_contacts) {
        if (c.m_edgeIndex == NoEdge || (c.m_owner == m_stickedPolyline && c.m_edgeIndex == m_stickedEdgeIndex))
            continue;
        PolyLine* polyline = AIUtils::getPolyLine(c.m_owner);
        const PhysShapeMovingPolyline* shape = movedShape(polyline);
        if (!shape)
            continue;
        anyMoving = true;
        const PolyLine& before = shape->getPreviousPolyline();
        // Edge i uses points i and i + 1, and the earlier polyline may have a different number of
        // points, so both are checked before the ends are compared.
        if (c.m_edgeIndex + 1 < before.getPosCount() && c.m_edgeIndex + 1 < polyline->getPosCount()) {
            const f32 a = length(polyline->getPosAt(c.m_edgeIndex) - before.getPosAt(c.m_edgeIndex));
            const f32 b = length(polyline->getPosAt(c.m_edgeIndex + 1) - before.getPosAt(c.m_edgeIndex + 1));
            largest = a > largest ? a : largest;
            largest = b > largest ? b : largest;
        }
    }
    if (!anyMoving) {
        processContactsStaticEnv(previous, pos, angle, extraRadius, 1, blocked, speed);
        return;
    }
    // Aims at steps in which nothing moves more than 0.1. A largest displacement of 0.5 gives 0.2,
    // so five steps. A displacement of 4 gives 0.025, which the clamp raises to 0.1: ten steps of
    // 0.4 each, so fast movement is cut more coarsely.
    const f32 increment = largest <= 0.1f ? 1.f : 0.1f / largest;
    const f32 s = clampf(increment, 0.1f, 1.f);
    const f32 stepTime = dt * s;
    Vec2d moveDir = unit(pos - previous);
    Vec2d stepDisp = moveDir * (length(pos - previous) * s);
    const f32 radius = getRadius();

    blocked = 0;
    // From stepStart to cur is the mover's own travel in the last step. The two are equal on the
    // first pass, which is how the loop below knows there is no travel to sweep.
    Vec2d cur = previous;
    Vec2d stepStart = previous;
    f32 t = 0.f;
    for (u32 pass = 0; pass < MaxDynamicSteps; ++pass) {
        // A query at a single point with the plain radius. The extra radius served only to gather
        // contacts in the first sweep.
        queryContacts(cur, cur, angle, radius);
        i32 candidate = -1, obstacle = -1;
        f32 obstacleDist = 0.f;
        // The index is advanced inside the loop, because removeAt moves the next contact into the
        // current slot.
        for (u32 i = 0; i < m_contacts.size();) {
            SCollidableContact& c = m_contacts[i];
            PolyLine* polyline = AIUtils::getPolyLine(c.m_owner);
            if (c.m_edgeIndex == NoEdge || !polyline || (m_actor && polyline->getOwnerActor() == m_actor) ||
                (c.m_owner == m_stickedPolyline && c.m_edgeIndex == m_stickedEdgeIndex) ||
                c.m_edgeIndex >= AIUtils::getEdgeCount(polyline)) {
                ++i;
                continue;
            }
            // Contacts on moved polylines are checked again against the edge at time t, and
            // dropped if the mover does not meet it there. Contacts on static polylines keep the
            // result of the query.
            if (movedShape(polyline)) {
                Vec2d ePos, eVec, eDir;
                f32 eLen = 0.f;
                AIUtils::getEdgeDataInTime(t, polyline, polyline->getEdgeAt(c.m_edgeIndex), c.m_edgeIndex, ePos, eVec,
                                           eDir, eLen);
                bool keep = false;
                // Without travel of its own the mover is tested as a resting circle. Otherwise the
                // circle is swept along its last step, and the contact takes its centre, point and
                // normal from that sweep.
                if (cur == stepStart) {
                    Vec2d closest, dir;
                    keep =
                        IntersectionMath::intersectCircleWithSegment(cur, radius, ePos, eDir, eLen, closest, dir) != 0;
                    if (keep)
                        c.m_t = t;
                } else {
                    f32 hitT = 0.f;
                    Vec2d centre, point, normal;
                    const Vec2d travel = cur - stepStart;
                    keep = IntersectionMath::intersectMovingCircleWithSegment(ePos, ePos + eVec, eDir, eLen, stepStart,
                                                                              cur, unit(travel), length(travel), radius,
                                                                              hitT, centre, point, normal) != 0;
                    if (keep) {
                        c.m_testPos = centre;
                        c.m_contactPoint = point;
                        c.m_normal = normal;
                        c.m_t = 0.f;
                    }
                }
                if (!keep) {
                    m_contacts.removeAt(i);
                    continue;
                }
            }
            if (isContactValidToStick(c, 1.f, c.m_testPos, angle, 0, speed)) {
                candidate = i32(i);
            } else if (isContactBlockingObstacle(c, angle, moveDir, t)) {
                // Distance is measured from the start of the frame, not from cur, so the nearest
                // obstacle is the one closest to where the movement began.
                const f32 d = (c.m_contactPoint - previous).sqrnorm();
                if (obstacle < 0 || d < obstacleDist) {
                    obstacle = i32(i);
                    obstacleDist = d;
                }
            }
            ++i;
        }
        if (obstacle >= 0) {
            const SCollidableContact c = m_contacts[u32(obstacle)];
            processContactObstacle(c, t, cur, speed, blocked);
            // From here on the remaining steps follow the changed speed, since the original
            // displacement would push the mover into the same obstacle again.
            moveDir = unit(speed);
            stepDisp = speed * stepTime;
        } else if (candidate >= 0) {
            const SCollidableContact c = m_contacts[u32(candidate)];
            if (c.m_owner != m_stickedPolyline || c.m_edgeIndex != m_stickedEdgeIndex) {
                cur = c.m_testPos;
                stick(AIUtils::getPolyLine(c.m_owner), c.m_edgeIndex, cur, angle, t);
            }
            moveDir = unit(speed);
            stepDisp = speed * stepTime;
        }
        // The exit comes after the contacts are handled and before the next advance, so the final
        // positions of the polylines are tested too but nothing moves beyond them.
        if (t >= 1.f)
            break;
        t = t + s < 1.f ? t + s : 1.f;
        if (getStickedPolyline()) {
            // The order matters for a stuck mover. It is first carried to time t at its old
            // distance along the edge, and this becomes stepStart. Only then does its own speed
            // move it along. The next sweep therefore covers its own travel and not the ride on
            // the polyline.
            cur = getPosFromRelDist(m_relDist, t);
            stepStart = cur;
            const f32 sign = speed.dot(m_groundDir) > 0.f ? 1.f : -1.f;
            m_relDist += sign * length(speed) * stepTime;
            adjustCurrentRelDist(t, speed);
            // Fetched again because adjustCurrentRelDist may have changed or ended the stick. In
            // the second case the mover goes on freely from the carried position.
            if (PolyLine* now = getStickedPolyline()) {
                moveDir = unit(speed);
                stepDisp = speed * stepTime;
                cur = getPosFromRelDist(now, m_relDist, t);
                if (checkIfDetachFromCurrentEdgeWithSpeed(now, sign, t, speed))
                    unstick(1);
            } else {
                cur += stepDisp;
            }
        } else {
            stepStart = cur;
            cur += stepDisp;
        }
    }
    pos = cur;
}

// --- one-way edges ---------------------------------------------------------

void StickToPolylinePhysComponent::processContactsUpdateStickPlatforms(const Vec2d& speed) {
    // A stuck mover normally leaves the one-way list as it is. The exception is a wall run without
    // wall gravity on a wall edge, where edges can still be crossed.
    if (isStuck()) {
        if (!m_wallRunAllowed || m_wallGravity)
            return;
        const PolyLineEdge* edge = getStickedEdge();
        if (!edge || getEdgeOrientationType(edge->getDirection()) != 1)
            return;
    }
    // An edge stays in the list as long as the latest sweep still touches it, so a crossing ends
    // when contact ends. After a removal the index stays, since another entry now fills that slot.
    for (u32 i = 0; i < m_passThroughEdges.size();) {
        bool touching = false;
        for (const SCollidableContact& c : m_contacts)
            if (c.m_owner == m_passThroughEdges[i].m_polyline && c.m_edgeIndex == m_passThroughEdges[i].m_edgeIndex) {
                touching = true;
                break;
            }
        if (touching)
            ++i;
        else
            m_passThroughEdges.removeAtUnordered(i);
    }
    const Vec2d& g = m_currentGravityDir;
    for (const SCollidableContact& c : m_contacts) {
        // Edges already listed are skipped, which also keeps two contacts on the same edge from
        // adding it twice.
        if (c.m_edgeIndex == NoEdge || isEdgeInMemory(m_passThroughEdges, c.m_owner, c.m_edgeIndex, 0))
            continue;
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(c.m_owner, c.m_edgeIndex, polyline, edge);
        const GameMaterial_Template* material = edgeMaterial(edge);
        if (!material || material->isSolid())
            continue;
        // Resting on it while jumping up from it is not a crossing.
        if (c.m_t == 0.f && speed.dot(g) < -1e-5f && c.m_normal.dot(g) >= 0.f)
            continue;
        StickEdgeMemory memory;
        memory.m_polyline = c.m_owner;
        memory.m_edgeIndex = c.m_edgeIndex;
        memory.m_timer = MemoryTime;
        m_passThroughEdges.push_back(memory);
    }
}

// --- contact tests ---------------------------------------------------------

bool StickToPolylinePhysComponent::ownerAllows(PolyLine* polyline, int collide) const {
    // A polyline without an owner actor allows everything. Otherwise the owner answers by writing
    // into the query, and the answer is read as soon as onEvent returns, so a handler must decide
    // at once and cannot put it off.
    Actor* owner = polyline ? polyline->getOwnerActor() : nullptr;
    if (!owner)
        return true;
    EventQueryCanStickOrCollide query;
    if (m_actor)
        query.setSender(m_actor->getRef());
    owner->onEvent(&query);
    return (collide ? query.getMayCollide() : query.getMayStick()) != 0;
}

bool StickToPolylinePhysComponent::isEdgeInMemory(const EdgeMemoryList& list, ObjectRef polyline, u32 edgeIndex,
                                                  int neighbours) const {
    // With neighbours set, the edges before and after count as well. If edge 3 is remembered,
    // asking for edge 4 gives true, but false without neighbours. A neighbour on a connected
    // polyline is dropped, because its index would be compared with edges of the wrong polyline.
    PolyLine* poly = neighbours ? AIUtils::getPolyLine(polyline) : nullptr;
    u32 next = NoEdge, prev = NoEdge;
    if (poly) {
        PolyLine* p = nullptr;
        AIUtils::getAdjacentEdge(poly, edgeIndex, 1, p, next);
        if (p != poly)
            next = NoEdge;
        AIUtils::getAdjacentEdge(poly, edgeIndex, 0, p, prev);
        if (p != poly)
            prev = NoEdge;
    }
    for (const StickEdgeMemory& m : list) {
        if (m.m_polyline != polyline)
            continue;
        if (m.m_edgeIndex == edgeIndex || (next != NoEdge && m.m_edgeIndex == next) ||
            (prev != NoEdge && m.m_edgeIndex == prev))
            return true;
    }
    return false;
}

// setStickedEdge fills the list. Contacts on a listed edge are refused, which keeps the mover from
// jumping back and forth between the same edges.
bool StickToPolylinePhysComponent::isEdgeVisited(ObjectRef polyline, u32 edgeIndex) const {
    for (const VisitedEdge& v : m_visitedEdges)
        if (v.m_polyline == polyline && v.m_edgeIndex == edgeIndex)
            return true;
    return false;
}

// Each test can only refuse, and a contact that passes them all is accepted. The factor picks the
// moment at which the edge is read, with 1 for its final place. The position counts only for the
// edge the mover is already stuck to; for others the contact's own test position is used.
bool StickToPolylinePhysComponent::isContactValidToStick(const SCollidableContact& contact, f32 factor,
                                                         const Vec2d& position, f32, int ignoreMemory,
                                                         const Vec2d& speed) {
    // 1.
    if (contact.m_edgeIndex == NoEdge || m_stickDisabled)
        return false;
    // 2.
    if (!ignoreMemory && isEdgeInMemory(m_recentlyLeftEdges, contact.m_owner, contact.m_edgeIndex, 1))
        return false;
    // 3. and 5.
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(contact.m_owner, contact.m_edgeIndex, polyline, edge);
    if (!polyline || !edge || !polyline->isPhysRegistered())
        return false;
    const GameMaterial_Template* material = edgeMaterial(edge);
    if (material && material->isNoStick())
        return false;
    // 4.
    if (!ownerAllows(polyline, 0))
        return false;
    const bool isStuckEdge = contact.m_owner == m_stickedPolyline && contact.m_edgeIndex == m_stickedEdgeIndex;
    // 6.
    if (isEdgeVisited(contact.m_owner, contact.m_edgeIndex) && !isStuckEdge)
        return false;
    Vec2d p0, vec, dir;
    f32 len = 0.f;
    AIUtils::getEdgeDataInTime(factor, polyline, *edge, contact.m_edgeIndex, p0, vec, dir, len);
    const bool stuck = isStuck();
    const StickToPolylinePhysComponent_Template& tpl = getStickTemplateOrDefaults();
    // 7. Walls and roofs.
    const u32 type = getEdgeOrientationType(dir);
    if (type != 0) {
        if (!m_wallRunAllowed || (material && material->isNoWallRun()))
            return false;
        // From the air a wall can be caught but a roof cannot. From a ground edge a wall needs a
        // run direction that points into it: with a wall normal of (-1, 0), a direction of (1, 0)
        // gives -1 and passes, while (-1, 0) or no direction is refused.
        if (!stuck) {
            if (type == 2)
                return false;
        } else {
            const PolyLineEdge* stuckEdge = getStickedEdge();
            if (!AIUtils::isWallRunEnabledOnPolyline(edge, stuckEdge))
                return false;
            if (stuckEdge && getEdgeOrientationType(stuckEdge->getDirection()) == 0 &&
                (exactlyZero(m_wallRunDir) || m_wallRunDir.dot(leftNormal(dir)) >= 0.f))
                return false;
        }
        if (length(speed) < tpl.m_minWallSpeed)
            return false;
    }
    // 8. Already touching.
    const Vec2d refDir = isStuckEdge ? m_groundDir : dir;
    const Vec2d refPos = isStuckEdge ? position : contact.m_testPos;
    // The contact normal points from the mover into the surface, as the push-out in
    // processContactObstacle shows. On the landing side it is therefore opposed to the edge's left
    // normal.
    const Vec2d n = leftNormal(refDir);
    const f32 radius = getRadius();
    // An edge touched from behind is never landed on: the character would
    // be put through it onto its other side.
    if (contact.m_normal.dot(n) > 0.f)
        return false;
    if (contact.m_t == 0.f) {
        if (!stuck && !exactlyZero(speed) && (contact.m_normal.dot(n) > 0.f || n.dot(speed) > 1e-5f))
            return false;
        // The sweep may have used a larger radius than the mover's, so a contact at time zero can
        // lie out of reach. With a radius of 0.5 and 0.1 extra, a point 0.55 away gives 0.3025
        // against 0.25001 and is refused.
        if ((contact.m_testPos - contact.m_contactPoint).sqrnorm() >= radius * radius + 1e-5f)
            return false;
    }
    // 9. Beside an end: only this edge's half of a convex corner.
    const f32 p = dir.dot(refPos - p0);
    // Around a convex corner both edges can report the same touch, so the corner angle is split in
    // half. At a right angle with the centre 30 degrees from the first normal, the edge whose end
    // was passed (p > len) keeps the contact, because 30 is below 45. The edge whose start lies
    // ahead (p < 0) refuses it.
    if (p < 0.f || p > len) {
        AIUtils::AdjacentEdgeData data;
        AIUtils::getAdjacentEdgeData(polyline, *edge, contact.m_edgeIndex, m_currentGravityDir, p < 0.f, factor, p,
                                     data);
        if (data.m_cross > 1e-5f) {
            const f32 dotN = data.m_firstNormal.dot(data.m_secondNormal);
            if (dotN >= 1.f)
                return false;
            const f32 cornerAngle = acosClamped(dotN);
            const f32 a = acosClamped(data.m_firstNormal.dot(unit(refPos - data.m_corner)));
            if (p < 0.f && a < cornerAngle * 0.5f)
                return false;
            if (p > len && a > cornerAngle * 0.5f)
                return false;
        }
    }
    // 10.
    if (isEdgeInMemory(m_passThroughEdges, contact.m_owner, contact.m_edgeIndex, 0))
        return false;
    // 11. The neighbours of the stuck edge are reached by following it.
    if (stuck) {
        if (PolyLine* stuckPoly = getStickedPolyline()) {
            for (int forward = 0; forward < 2; ++forward) {
                PolyLine* adjPoly = nullptr;
                u32 adjEdge = NoEdge;
                AIUtils::getAdjacentEdge(stuckPoly, m_stickedEdgeIndex, forward, adjPoly, adjEdge);
                if (adjPoly == polyline && adjEdge == contact.m_edgeIndex)
                    return false;
            }
        }
    }
    // 12. Touching while moving away.
    if (contact.m_t == 0.f && speed.sqrnorm() > 1e-5f && n.dot(speed) > 0.f)
        return false;
    return true;
}

// Called for contacts that cannot be stuck to. It first rules out edges the owner lets through,
// edges already followed and one-way edges being crossed, and leaves the geometry to AIUtils.
bool StickToPolylinePhysComponent::isContactBlockingObstacle(const SCollidableContact& contact, f32,
                                                             const Vec2d& moveDir, f32 factor) {
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(contact.m_owner, contact.m_edgeIndex, polyline, edge);
    if (!edge)
        return false;
    Vec2d p0, vec, dir;
    f32 len = 0.f;
    AIUtils::getEdgeDataInTime(factor, polyline, *edge, contact.m_edgeIndex, p0, vec, dir, len);
    if (!ownerAllows(polyline, 1))
        return false;
    if (isStuck()) {
        PolyLine* stuckPoly = getStickedPolyline();
        // An edge the mover has already followed on this polyline or a connected one must not
        // block it, or it would be stopped by the edge it has just come from round a corner.
        const bool related = stuckPoly && (polyline == stuckPoly || polyline == stuckPoly->getConnection().getNext() ||
                                           polyline == stuckPoly->getConnection().getPrevious());
        if (related && isEdgeVisited(contact.m_owner, contact.m_edgeIndex))
            return false;
    }
    if (isEdgeInMemory(m_passThroughEdges, contact.m_owner, contact.m_edgeIndex, 0))
        return false;
    return AIUtils::isContactBlockingObstacle(p0, dir, len, edgeMaterial(edge), polyline, edge, factor, contact,
                                              moveDir, getRadius(), m_stickedPolyline, m_stickedEdgeIndex, m_relDist,
                                              m_currentGravityDir, getStickTemplateOrDefaults().m_cornerCases) != 0;
}

// Tells whether a mover beyond an end of the edge, while moving level or down, is at a corner
// between ground and something steeper. outKind is written only when the result is true: 1 for an
// edge that runs down along gravity, 0 for an end with free room above it.
bool StickToPolylinePhysComponent::isCornerCase(PolyLine* polyline, u32 edgeIndex, f32 relDist, const Vec2d& speed,
                                                f32 factor, i32& outKind) const {
    const StickToPolylinePhysComponent_Template& tpl = getStickTemplateOrDefaults();
    if (exactlyZero(speed) || !tpl.m_cornerCases || m_unstickTimer != 0.f || !polyline ||
        edgeIndex >= AIUtils::getEdgeCount(polyline))
        return false;
    const PolyLineEdge& edge = polyline->getEdgeAt(edgeIndex);
    Vec2d p0, vec, dir;
    f32 len = 0.f;
    AIUtils::getEdgeDataInTime(factor, polyline, edge, edgeIndex, p0, vec, dir, len);
    AIUtils::AdjacentEdgeData data;
    // A negative distance means the start of the edge. Any other value is taken as the far end, so
    // callers must ask only when the mover is past an end.
    const int backward = relDist < 0.f;
    AIUtils::getAdjacentEdgeData(polyline, edge, edgeIndex, m_currentGravityDir, backward, factor, relDist, data);
    const Vec2d& g = m_currentGravityDir;
    // An edge counts as ground when it is more than 45 degrees away from the line of gravity,
    // whichever way it runs. Exactly one of the two edges must be ground; two floors or two walls
    // are no corner case.
    const bool edgeGround = acosClamped(std::fabs(dir.dot(g))) > MTH_PI * 0.25f;
    const bool adjGround = acosClamped(std::fabs(data.m_dir.dot(g))) > MTH_PI * 0.25f;
    if (edgeGround == adjGround)
        return false;
    if (acosClamped(data.m_firstNormal.dot(data.m_secondNormal)) > MTH_PI * 0.75f)
        return false;
    if (speed.dot(g) < 0.f)
        return false;
    const f32 toGravity = acosClamped(dir.dot(g));
    // The angles are in radians. An edge within about 20 degrees of the gravity direction gives
    // kind 1. No absolute value is taken here, so an edge that runs upwards comes out near 180
    // degrees and matches neither kind.
    if (toGravity <= 0.349066f) {
        outKind = 1;
        return true;
    }
    // The second kind also needs a speed more than about 25 degrees off the line of the edge, so
    // plain movement along it does not count.
    if (toGravity <= 2.79253f && acosClamped(std::fabs(dir.dot(unit(speed)))) > 0.436332f) {
        const f32 radius = getRadius();
        const Vec2d end = backward ? p0 : p0 + vec;
        // The centre of a mover standing exactly on the end of the edge, one radius against
        // gravity. The query uses its own circle and container, so m_contacts keeps the result of
        // the last sweep.
        const Vec2d probe = end - g * radius;
        PhysWorld* world = PhysWorld::instance();
        if (world && m_actor) {
            PhysShapeCircle circle(radius);
            PhysContactsContainer contacts;
            ++s_queryCount;
            world->checkEncroachment(probe, probe, 0.f, &circle, CollisionGroup_Environment, m_actor->getDepth(),
                                     contacts);
            // Slightly less than the radius, so surfaces that only touch the circle do not count
            // as filling the space. A radius of 0.5 gives about 0.499. The fmax keeps the root of
            // a very small radius from going negative.
            const f32 limit = std::sqrt(std::fmax(radius * radius - 0.001f, 0.f));
            for (const SCollidableContact& c : contacts) {
                if (c.m_edgeIndex == NoEdge || (c.m_owner == polyline->getRef() && c.m_edgeIndex == edgeIndex))
                    continue;
                PolyLine* other = nullptr;
                const PolyLineEdge* otherEdge = nullptr;
                AIUtils::getPolyLine(c.m_owner, c.m_edgeIndex, other, otherEdge);
                const GameMaterial_Template* material = edgeMaterial(otherEdge);
                if ((!material || material->isSolid()) && length(c.m_contactPoint - probe) < limit)
                    return false;
            }
        }
        outKind = 0;
        return true;
    }
    return false;
}

// --- obstacles -------------------------------------------------------------

void StickToPolylinePhysComponent::processContactObstacle(const SCollidableContact& contact, f32 factor, Vec2d& pos,
                                                          Vec2d& speed, i32& blocked) {
    // Kept because the blocked events report the speed at impact, not what is left after sliding.
    const Vec2d entrySpeed = speed;
    const Vec2d n = contact.m_normal;
    const f32 radius = getRadius();
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(contact.m_owner, contact.m_edgeIndex, polyline, edge);
    auto slide = [&]() {
        // The normal points into the surface, so a product of zero or more means the mover presses
        // against it, and only the part along the surface is kept. With n (0, -1) and speed (3,
        // -4), the surface direction is (1, 0) and the speed becomes (3, 0).
        if (n.dot(unit(speed)) >= 0.f) {
            const Vec2d surface(-n.y, n.x);
            speed = surface * speed.dot(surface);
        }
    };
    if (isStuck()) {
        const Vec2d stop = contact.m_t == 0.f ? contact.m_contactPoint - n * radius : contact.m_testPos;
        // A stuck mover that already stands at the stopping point is not blocked anew, so resting
        // against an obstacle sends no further events.
        if (stop != pos) {
            blocked = 1;
            pos = stop;
            recalculateRelPos(pos);
            if (n.dot(unit(speed)) >= 0.f) {
                slide();
                // The slide leaves a speed along the obstacle, but a stuck mover can only travel
                // along its own edge. The edge is fetched here because recalculateRelPos may have
                // ended the stick.
                if (const PolyLineEdge* stuckEdge = getStickedEdge())
                    speed = stuckEdge->getDirection() * speed.dot(stuckEdge->getDirection());
            }
            if (nearZero(speed))
                speed = Vec2d(0.f, 0.f);
        }
    } else {
        blocked = 1;
        bool handled = false;
        const StickToPolylinePhysComponent_Template& tpl = getStickTemplateOrDefaults();
        if (tpl.m_cornerCases && m_unstickTimer == 0.f && edge) {
            Vec2d p0, vec, dir;
            f32 len = 0.f;
            AIUtils::getEdgeDataInTime(factor, polyline, *edge, contact.m_edgeIndex, p0, vec, dir, len);
            const f32 p = dir.dot(contact.m_testPos - p0);
            if (p < 0.f || p > len) {
                AIUtils::AdjacentEdgeData data;
                AIUtils::getAdjacentEdgeData(polyline, *edge, contact.m_edgeIndex, m_currentGravityDir, p < 0.f, factor,
                                             p, data);
                const f32 dotN = data.m_firstNormal.dot(data.m_secondNormal);
                const f32 cornerAngle = acosClamped(dotN);
                if (data.m_cross > 1e-5f && dotN < 1.f && cornerAngle != 0.f) {
                    const f32 a = acosClamped(data.m_firstNormal.dot(unit(contact.m_testPos - data.m_corner)));
                    // The same split of the corner angle as in isContactValidToStick. In the
                    // neighbour's half this contact is ignored: position and speed stay as they
                    // were and no event is sent.
                    const bool ownHalf = p < 0.f ? a >= cornerAngle * 0.5f : a <= cornerAngle * 0.5f;
                    if (ownHalf) {
                        i32 kind = -1;
                        if (isCornerCase(polyline, contact.m_edgeIndex, p, speed, factor, kind) && kind == 1) {
                            speed = dir * speed.dot(dir);
                            // Keeps the mover on the extended line of the edge, one radius away,
                            // even though p lies past the end. It glides straight off the end
                            // instead of being pushed round the corner.
                            pos = p0 + dir * p + leftNormal(dir) * radius;
                            handled = true;
                        }
                    } else if (data.m_polyline) {
                        blocked = 0;
                        return;
                    }
                }
            }
        }
        if (!handled) {
            pos = contact.m_contactPoint - n * radius;
            slide();
            if (nearZero(speed))
                speed = Vec2d(0.f, 0.f);
        }
    }
    if (blocked)
        notifyBlocked(contact.m_owner, polyline, contact.m_edgeIndex, contact.m_contactPoint, entrySpeed);
}

// Finds the distance along the edge again after pos was changed from outside. The mover must still
// be about one radius from the line of the edge, with 0.05 allowed: for a radius of 0.5, a
// distance of 0.53 passes and 0.56 ends the stick.
void StickToPolylinePhysComponent::recalculateRelPos(Vec2d& pos) {
    PolyLine* polyline = getStickedPolyline();
    if (!polyline)
        return;
    const f32 radius = getRadius();
    auto onLine = [&](PolyLine* poly, u32 index) {
        const PolyLineEdge& e = poly->getEdgeAt(index);
        return std::fabs(leftNormal(e.getDirection()).dot(pos - e.getPos()) - radius) <= 0.05f;
    };
    if (!onLine(polyline, m_stickedEdgeIndex)) {
        unstick(0);
        return;
    }
    f32 target = 0.f;
    m_relDist = getRelDistFromPos(pos, 1.f, target);
    const f32 len = polyline->getEdgeAt(m_stickedEdgeIndex).getLength();
    // Past an end, the walk goes on in that direction until the line of some edge fits the
    // position. The edge must be set before the distance is measured again, because
    // getRelDistFromPos works on the stuck edge.
    if (m_relDist < 0.f || m_relDist > len) {
        const int forward = m_relDist > len;
        PolyLine* poly = polyline;
        u32 index = m_stickedEdgeIndex;
        bool found = false;
        for (u32 i = 0; i < MaxRelPosWalk; ++i) {
            PolyLine* nextPoly = nullptr;
            u32 nextEdge = NoEdge;
            AIUtils::getAdjacentEdge(poly, index, forward, nextPoly, nextEdge);
            if (!nextPoly)
                break;
            poly = nextPoly;
            index = nextEdge;
            if (onLine(poly, index)) {
                found = true;
                break;
            }
        }
        if (!found) {
            unstick(0);
            return;
        }
        setStickedEdge(poly, index);
        m_relDist = getRelDistFromPos(pos, 1.f, target);
    }
    updateEdgeFactors();
    pos = getPosFromRelDist(m_relDist, 1.f);
}

// The mover's actor and the owner frieze get the same blocked event, while the owner actor gets an
// event of its own kind. If the polyline could not be resolved, only the mover is told.
void StickToPolylinePhysComponent::notifyBlocked(ObjectRef ref, PolyLine* polyline, u32 edgeIndex, const Vec2d& point,
                                                 const Vec2d& speed) {
    EventBlockedByPolyline blockedEvent;
    blockedEvent.setPolyline(ref);
    blockedEvent.setEdgeIndex(edgeIndex);
    blockedEvent.setMovement(speed);
    blockedEvent.setContact(point);
    // The blocked mover is the sender: whoever hears of the block (the
    // frieze that owns the edge too) can ask it what it is.
    if (m_actor)
        blockedEvent.setSender(m_actor->getRef());
    if (m_actor)
        m_actor->onEvent(&blockedEvent);
    if (polyline && polyline->getOwnerFrise())
        polyline->getOwnerFrise()->onEvent(&blockedEvent);
    if (polyline && polyline->getOwnerActor()) {
        EventPolylineBlockingContact contactEvent;
        contactEvent.setPolyline(ref);
        contactEvent.setEdgeIndex(edgeIndex);
        contactEvent.setMovement(speed);
        contactEvent.setContact(point);
        polyline->getOwnerActor()->onEvent(&contactEvent);
    }
}

// --- sticking --------------------------------------------------------------

void StickToPolylinePhysComponent::transferSpeedFromLanding(const Vec2d& groundDir, Vec2d& speed, PolyLine* polyline,
                                                            u32, f32) const {
    const StickToPolylinePhysComponent_Template& tpl = getStickTemplateOrDefaults();
    // Only the part of the speed along the ground survives a landing. The polyline's own loss, the
    // slope loss and the transfer multiplier are then applied one on top of the other.
    speed = groundDir * speed.dot(groundDir);
    if (polyline)
        speed *= 1.f - polyline->getLandingSpeedLoss();
    const Vec2d& g = m_currentGravityDir;
    if (getEdgeOrientationType(groundDir) == 0 && g.dot(speed) > 0.f) {
        // The angle between the edge and the level direction. It is capped first, so steeper
        // slopes get the loss for m_landingSlopeMax, and below m_landingSlopeMin there is none.
        // Landings that move uphill or level skip this loss.
        f32 slope = acosClamped(std::fabs(Vec2d(-g.y, g.x).dot(groundDir)));
        if (slope > tpl.m_landingSlopeMax)
            slope = tpl.m_landingSlopeMax;
        if (slope >= tpl.m_landingSlopeMin) {
            const f32 loss = lerp(tpl.m_landingLossMin, tpl.m_landingLossMax,
                                  rangeFraction(slope, tpl.m_landingSlopeMin, tpl.m_landingSlopeMax));
            speed *= 1.f - loss;
        }
    }
    speed *= m_speedTransferMultiplier;
}

void StickToPolylinePhysComponent::stick(PolyLine* polyline, u32 edgeIndex, Vec2d& pos, f32 angle, f32 factor) {
    if (!polyline || edgeIndex >= AIUtils::getEdgeCount(polyline))
        return;
    // The old state has to be read before setStickedEdge replaces it. It decides below whether the
    // speed passes from edge to edge or comes from a landing.
    const bool wasStuck = isStuck();
    const PolyLineEdge* oldEdge = getStickedEdge();
    const Vec2d oldDir = oldEdge ? oldEdge->getDirection() : m_groundDir;
    m_passThroughEdges.clear();
    setStickedEdge(polyline, edgeIndex);
    Vec2d p0, vec, dir;
    f32 len = 0.f;
    getStickedEdgeData(factor, p0, vec, dir, len);
    m_angleOffset = wrap(angle - AIUtils::getSignedAngle(dir));
    f32 target = 0.f;
    m_relDist = getRelDistFromPos(pos, factor, target);
    m_targetAngleOffset = wrap(target);
    // A throwaway speed, so that settling the distance leaves m_speed alone until it is converted
    // below. The adjustment can move to another edge or lose it, which is why the edge data is
    // read again afterwards.
    Vec2d noSpeed;
    adjustCurrentRelDist(1.f, noSpeed);
    if (!getStickedEdgeData(factor, p0, vec, dir, len))
        return;
    i32 kind = -1;
    // A landing past an end with free room above is pulled back onto the edge. With a length of 2
    // and a distance of 2.3, the distance becomes 2 and the edge factor 1. The angle offset is
    // zeroed too, since the mover no longer hangs round the corner.
    if (!wasStuck && (m_relDist < 0.f || m_relDist > len) &&
        isCornerCase(polyline, m_stickedEdgeIndex, m_relDist, m_speed, factor, kind) && kind == 0) {
        m_relDist = clampf(m_relDist, 0.f, len);
        m_edgeFactorOffset = 0.f;
        m_edgeFactor = len > 0.f ? m_relDist / len : 0.f;
        m_targetAngleOffset = 0.f;
        m_speed = dir * m_speed.dot(dir);
    } else if (wasStuck) {
        transferSpeedToNewEdge(oldDir, dir, m_speed.dot(oldDir) <= 0.f, m_speed);
    } else {
        transferSpeedFromLanding(m_groundDir, m_speed, polyline, m_stickedEdgeIndex, m_relDist);
    }
    pos = getPosFromRelDist(m_relDist, factor);
    m_previousPos = pos;
    if (!wasStuck)
        m_justLanded = 1;
    calculateFrictionCoefficient();
    m_groundRotationSpeed = calculateAngularSpeedFromLinearSpeed(0) *
                            groundRotationGapFactor(m_angleOffset - m_targetAngleOffset) * m_airRotationMultiplier;
}

// stick, unstick and recalculateRelPos change the edge through here, so the owners of the
// polylines hear of it. A null polyline means no edge. Setting the same place again does nothing
// and sends no events.
void StickToPolylinePhysComponent::setStickedEdge(PolyLine* polyline, u32 edgeIndex) {
    PolylineStickPlace before, after;
    before.polyline = m_stickedPolyline;
    before.edge = m_stickedEdgeIndex;
    if (polyline) {
        after.polyline = polyline->getRef();
        after.edge = edgeIndex;
    }
    if (before == after)
        return;
    // The members change before the events go out, so a receiver that asks the mover finds it
    // already on the new edge. The old place lives on in the local copy.
    m_stickedPolyline = after.polyline;
    m_stickedEdgeIndex = after.edge;
    PolylineStickMover mover;
    if (m_actor) {
        mover.actor = m_actor->getRef();
        mover.position = m_actor->get2DPos();
    }
    mover.weight = getWeight();
    mover.speed = m_speed;
    MoverStickReceivers receivers(m_actor);
    notifyPolylineStickChange(receivers, mover, before, after);
    if (after.edge != NoEdge && !m_visitedEdges.full()) {
        VisitedEdge v;
        v.m_polyline = after.polyline;
        v.m_edgeIndex = after.edge;
        m_visitedEdges.push_back(v);
    }
}

// Leaves the edge and remembers it, so that the next contacts do not catch the mover again at
// once. With force set, a non-solid edge also becomes one to pass through, whichever way the mover
// is going.
void StickToPolylinePhysComponent::unstick(int force) {
    if (isStuck()) {
        const PolyLineEdge* edge = getStickedEdge();
        StickEdgeMemory memory;
        memory.m_polyline = m_stickedPolyline;
        memory.m_edgeIndex = m_stickedEdgeIndex;
        memory.m_timer = MemoryTime;
        m_recentlyLeftEdges.push_back(memory);
        const GameMaterial_Template* material = edgeMaterial(edge);
        const bool awayFromGround = !exactlyZero(m_speed) && m_speed.dot(m_groundDir) < 0.f;
        if ((force || awayFromGround) && material && !material->isSolid() &&
            !isEdgeInMemory(m_passThroughEdges, m_stickedPolyline, m_stickedEdgeIndex, 0))
            m_passThroughEdges.push_back(memory);
        // Must be read before the edge is cleared in the next step.
        const bool wasRoof = edge && getEdgeOrientationType(edge->getDirection()) == 2;
        setStickedEdge(nullptr, NoEdge);
        m_leftRoof = 0;
        const Vec2d& g = m_currentGravityDir;
        // Speed across gravity. With gravity (0, -1) and speed (3, 2), side is 3 and the product
        // with gravity is -2, so the mover leaves the roof upwards and sideways, and the exit sign
        // becomes -1, opposite to side.
        const f32 side = m_speed.dot(Vec2d(-g.y, g.x));
        if (wasRoof && std::fabs(side) > 1.f && m_speed.dot(g) < 0.f) {
            m_leftRoof = 1;
            m_roofExitSign = side <= 0.f ? 1.f : -1.f;
        }
    }
    // Set even if nothing was stuck. While it is not zero, corner cases are switched off.
    m_unstickTimer = getStickTemplateOrDefaults().m_unstickDelay;
}

void StickToPolylinePhysComponent::forceFindStickEdge() {
    if (!m_actor)
        return;
    const ObjectRef oldPoly = m_stickedPolyline;
    const u32 oldEdge = m_stickedEdgeIndex;
    // Without this, edges visited earlier would be refused and could not be found again.
    m_visitedEdges.clear();
    Vec2d pos = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    i32 blocked = 0;
    // A sweep of no length with a slightly larger radius, to find an edge where the mover stands.
    // pos serves as both start and end, so previous changes along with it; this works because both
    // paths finish reading previous before they write pos.
    processContacts(pos, pos, angle, 0.1f, 0.f, blocked, m_speed);
    // If the edge is still the same, stick was not called for a new one, so the distance has to be
    // measured here from the current position.
    if (isStuck() && m_stickedPolyline == oldPoly && m_stickedEdgeIndex == oldEdge) {
        f32 target = 0.f;
        m_relDist = getRelDistFromPos(pos, 1.f, target);
        updateEdgeFactors();
    }
    applyPosAndAngle(pos, angle);
}

} // namespace ZOK
