// The character mover's movement: the place on an edge and around its end
// points, following edges across corners and connections, flying off ends,
// forces to speed, wind, speed clamping and the rotation to the ground.
#include <algorithm>

#include "core/id/StringID.h"
#include "core/math/Geometry.h"
#include "engine/actors/Actor.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "gameplay/physics/StickToPolylineMath.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace stickmath;

namespace {
// Regions whose material damps forces, and regions whose material changes
// the ground friction.
constexpr u32 ForceDampingRegion = 0x350B732Fu;
constexpr u32 FrictionRegion = 0x8DDA1C4Du;
// Edge walks across many tiny edges stop here rather than run on.
constexpr u32 MaxTravelSteps = 64;
// Bounds the passes of moveLoop. When contacts keep cutting the movement short, the time still
// left after the last pass is dropped instead of being carried into the next frame.
constexpr u32 MaxMovePasses = 16;

// The material of the region's first edge stands for the whole region. A null result, as when no
// region lies at this depth and position, makes both callers skip the regional effect.
const GameMaterial_Template* regionMaterial(const Actor* actor, u32 regionId, const Vec2d& pos) {
    PolyLine* region = AIUtils::getPolylineRegion(DepthRange(actor->getDepth()), StringID(regionId), pos);
    // The point count is tested because edge 0 is read next, and a polyline without points has no
    // such edge.
    if (!region || region->getPosCount() == 0)
        return nullptr;
    return World::getGameMaterial(region->getEdgeAt(0).getGameMaterial());
}
} // namespace

// --- the place on the edge -------------------------------------------------

bool StickToPolylinePhysComponent::getStickedEdgeData(f32 factor, Vec2d& pos, Vec2d& vector, Vec2d& dir,
                                                      f32& len) const {
    return getStickedEdgeData(getStickedPolyline(), factor, pos, vector, dir, len);
}

// Returns false and leaves the outputs untouched when there is no polyline, so callers test the
// result unless they have already checked the pointer. m_stickedEdgeIndex is used unchecked: the
// polyline passed in must be the one that index belongs to.
bool StickToPolylinePhysComponent::getStickedEdgeData(PolyLine* polyline, f32 factor, Vec2d& pos, Vec2d& vector,
                                                      Vec2d& dir, f32& len) const {
    if (!polyline)
        return false;
    AIUtils::getEdgeDataInTime(factor, polyline, polyline->getEdgeAt(m_stickedEdgeIndex), m_stickedEdgeIndex, pos,
                               vector, dir, len);
    return true;
}

void StickToPolylinePhysComponent::getStickedAdjacentData(int backward, f32 factor,
                                                          AIUtils::AdjacentEdgeData& data) const {
    getStickedAdjacentData(getStickedPolyline(), backward, factor, data);
}

void StickToPolylinePhysComponent::getStickedAdjacentData(PolyLine* polyline, int backward, f32 factor,
                                                          AIUtils::AdjacentEdgeData& data) const {
    if (!polyline) {
        // Resetting the record keeps a corner read by an earlier call from being taken for the
        // current one.
        data = AIUtils::AdjacentEdgeData();
        return;
    }
    AIUtils::getAdjacentEdgeData(polyline, polyline->getEdgeAt(m_stickedEdgeIndex), m_stickedEdgeIndex,
                                 m_currentGravityDir, backward, factor, m_relDist, data);
}

Vec2d StickToPolylinePhysComponent::getPosFromRelDist(f32 relDist, f32 factor) const {
    return getPosFromRelDist(getStickedPolyline(), relDist, factor);
}

// Turns a distance along the edge into the centre of the character's circle, one radius off the
// edge on its left side. Distances from 0 to len lie on the edge; beyond either end of a convex
// corner they count arc length rolled around the corner point. With radius 0.5 and a right-angled
// corner the full arc is about 0.785, so an overshoot of 0.39 turns the centre by about 45
// degrees.
Vec2d StickToPolylinePhysComponent::getPosFromRelDist(PolyLine* polyline, f32 relDist, f32 factor) const {
    Vec2d p0, vec, d;
    f32 len = 0.f;
    if (!getStickedEdgeData(polyline, factor, p0, vec, d, len))
        return m_actor ? m_actor->get2DPos() : Vec2d();
    const f32 radius = getRadius();
    const Vec2d n = leftNormal(d);
    if (relDist >= 0.f && relDist <= len)
        return p0 + d * relDist + n * radius;
    // The sign of data.m_cross sorts the corners throughout the movement code: above 1e-5 the
    // corner is convex and is rolled around, below -1e-5 it is concave, and in between the edges
    // count as straight on.
    const int backward = relDist < 0.f;
    AIUtils::AdjacentEdgeData data;
    getStickedAdjacentData(polyline, backward, factor, data);
    if (data.m_cross > 1e-5f) {
        // Rolling around the corner point, from this edge's normal toward
        // the adjacent one's.
        const f32 dotN = data.m_firstNormal.dot(data.m_secondNormal);
        const f32 cornerAngle = acosClamped(dotN);
        const f32 arc = cornerAngle * radius;
        // Covers equal normals and a zero radius, either of which would make the division by arc
        // below fail.
        if (dotN >= 1.f || arc == 0.f)
            return data.m_corner + n * radius;
        const f32 overshoot = backward ? -relDist : relDist - len;
        const f32 turn = clampf(overshoot / arc, 0.f, 1.f) * cornerAngle;
        // The sense of the turn comes from the two normals themselves, so the same code serves
        // both the start and the end of the edge.
        const f32 sign = n.cross(data.m_normal) >= 0.f ? 1.f : -1.f;
        return data.m_corner + stickmath::rotate(n, sign * turn) * radius;
    }
    // Straight on or into a concave corner: along the edge's line.
    return p0 + d * relDist + n * radius;
}

// Inverse of getPosFromRelDist: projects the position onto the edge and, past a convex corner,
// converts the angle around the corner point back into arc length. outTargetOffset receives the
// matching rotation relative to the edge, and stays 0 on the edge itself and at straight or
// concave corners.
f32 StickToPolylinePhysComponent::getRelDistFromPos(const Vec2d& pos, f32 factor, f32& outTargetOffset) const {
    outTargetOffset = 0.f;
    Vec2d p0, vec, d;
    f32 len = 0.f;
    if (!getStickedEdgeData(factor, p0, vec, d, len))
        return m_relDist;
    const f32 p = d.dot(pos - p0);
    if (p >= 0.f && p <= len)
        return p;
    const int backward = p < 0.f;
    AIUtils::AdjacentEdgeData data;
    getStickedAdjacentData(backward, factor, data);
    // Straight and concave corners have no arc, so the plain projection is returned even though it
    // lies outside 0 to len.
    if (data.m_cross <= 1e-5f)
        return p;
    const f32 radius = getRadius();
    const f32 dotN = data.m_firstNormal.dot(data.m_secondNormal);
    const f32 cornerAngle = acosClamped(dotN);
    if (dotN >= 1.f || cornerAngle * radius == 0.f)
        return clampf(p, 0.f, len);
    // acos gives an unsigned angle; which side was left is already known from backward. The cap
    // below keeps the result within the corner's full arc, so a position further round cannot give
    // a larger distance.
    f32 turn = acosClamped(leftNormal(d).dot(unit(pos - data.m_corner)));
    if (turn > cornerAngle)
        turn = cornerAngle;
    const f32 overshoot = turn * radius;
    outTargetOffset = wrap(backward ? turn : -turn);
    return backward ? -overshoot : len + overshoot;
}

void StickToPolylinePhysComponent::updateEdgeFactors() { updateEdgeFactors(getStickedPolyline()); }

// Stores the place as proportions, so that getRelDistFromEdgesFactor can rebuild it after the edge
// has changed length. With len 2, a half arc of 0.4 and m_relDist 2.2, the factor is 1.1 and the
// offset 0.5; if the edge grows to 3 with the same corner, the place becomes 3 + 0.4 * 0.5 = 3.2.
void StickToPolylinePhysComponent::updateEdgeFactors(PolyLine* polyline) {
    Vec2d p0, vec, d;
    f32 len = 0.f;
    if (!getStickedEdgeData(polyline, 1.f, p0, vec, d, len))
        return;
    // A zero-length edge holds its place at its start.
    m_edgeFactor = len > 0.f ? m_relDist / len : 0.f;
    m_edgeFactorOffset = 0.f;
    if (m_relDist >= 0.f && m_relDist <= len)
        return;
    const int backward = m_relDist < 0.f;
    AIUtils::AdjacentEdgeData data;
    getStickedAdjacentData(polyline, backward, 1.f, data);
    // Without an arc the offset stays 0, and m_edgeFactor alone carries the overshoot as a value
    // below 0 or above 1.
    if (data.m_cross <= 1e-5f)
        return;
    // Half the arc is the unit because travelToEdge hands the character to the adjacent edge at
    // the middle of the roll. A place on this edge's own half therefore gives an offset from 0 to
    // 1.
    const f32 halfArc = 0.5f * acosClamped(data.m_firstNormal.dot(data.m_secondNormal)) * getRadius();
    const f32 overshoot = backward ? -m_relDist : m_relDist - len;
    m_edgeFactorOffset = halfArc > 0.f ? overshoot / halfArc : 0.f;
}

f32 StickToPolylinePhysComponent::getRelDistFromEdgesFactor() const {
    return getRelDistFromEdgesFactor(getStickedPolyline());
}

// Must mirror updateEdgeFactors: a zero offset means the factor alone describes the place, and any
// other offset is measured in half arcs beyond one end. If the corner is no longer convex, the
// stored offset has no arc to apply to and m_relDist is kept.
f32 StickToPolylinePhysComponent::getRelDistFromEdgesFactor(PolyLine* polyline) const {
    Vec2d p0, vec, d;
    f32 len = 0.f;
    if (!getStickedEdgeData(polyline, 1.f, p0, vec, d, len))
        return m_relDist;
    if (m_edgeFactorOffset == 0.f)
        return len * m_edgeFactor;
    // A non-zero offset is stored only for places outside the edge, where the factor is below 0 or
    // above 1, so comparing with 0.5 is enough to tell the two ends apart.
    const int backward = m_edgeFactor < 0.5f;
    AIUtils::AdjacentEdgeData data;
    getStickedAdjacentData(polyline, backward, 1.f, data);
    if (data.m_cross <= 1e-5f)
        return m_relDist;
    const f32 dotN = data.m_firstNormal.dot(data.m_secondNormal);
    if (dotN >= 1.f)
        return len * clampf(m_edgeFactor, 0.f, 1.f);
    const f32 halfArc = 0.5f * acosClamped(dotN) * getRadius();
    return backward ? -halfArc * m_edgeFactorOffset : len + halfArc * m_edgeFactorOffset;
}

// Shifts both edge lines by the radius along their left normals and intersects them. The result is
// the centre of the circle when it touches both edges of a concave corner, not the corner point
// itself. Fails when the lines have no single crossing, and callers must handle that.
bool StickToPolylinePhysComponent::findIntersectionBetweenEdges(const Vec2d& posA, const Vec2d& dirA, const Vec2d& posB,
                                                                const Vec2d& dirB, Vec2d& out) const {
    const f32 radius = getRadius();
    const Vec2d a0 = posA + leftNormal(dirA) * radius;
    const Vec2d b0 = posB + leftNormal(dirB) * radius;
    return intersectionLineLine(a0, a0 + dirA, b0, b0 + dirB, out);
}

// Walks from edge to edge until m_relDist falls within the current one or its half of a convex
// roll. The walk runs on local copies and is committed at the end. The result tells whether the
// edge changed; m_relDist may have been clamped even when it is false.
bool StickToPolylinePhysComponent::travelToEdge(f32 factor) {
    PolyLine* polyline = getStickedPolyline();
    if (!polyline)
        return false;
    PolyLine* curPoly = polyline;
    u32 curEdge = m_stickedEdgeIndex;
    f32 rel = m_relDist;
    const f32 radius = getRadius();
    for (u32 step = 0; step < MaxTravelSteps; ++step) {
        Vec2d p0, vec, d;
        f32 len = 0.f;
        AIUtils::getEdgeDataInTime(factor, curPoly, curPoly->getEdgeAt(curEdge), curEdge, p0, vec, d, len);
        // The small tolerance absorbs rounding at the ends, so that a place a hair outside is
        // clamped back instead of causing a switch to the neighbour.
        if (rel >= -0.005f && rel <= len + 0.005f) {
            rel = clampf(rel, 0.f, len);
            break;
        }
        const int backward = rel < 0.f;
        const f32 overshoot = backward ? -rel : rel - len;
        AIUtils::AdjacentEdgeData data;
        AIUtils::getAdjacentEdgeData(curPoly, curPoly->getEdgeAt(curEdge), curEdge, m_currentGravityDir, backward,
                                     factor, rel, data);
        const f32 dotN = data.m_firstNormal.dot(data.m_secondNormal);
        if (!data.m_polyline) {
            // An open end: the character rolls around the end point, at most
            // half-way, where it flies off.
            if (data.m_cross > 1e-5f && dotN < 1.f) {
                // checkIfDetachFromCurrentEdgeWithSpeed compares m_relDist for equality with this
                // limit, so both places must compute the half arc and the sum in the same way.
                const f32 halfArc = 0.5f * acosClamped(dotN) * radius;
                if (overshoot > halfArc)
                    rel = backward ? -halfArc : len + halfArc;
            }
            break;
        }
        f32 next = 0.f;
        // On straight connections the overshoot carries over unchanged: 0.3 past the end becomes
        // 0.3 from the start of the next edge, or 0.3 before its end when walking backward.
        if (dotN >= 1.f || std::fabs(data.m_cross) <= 1e-5f) {
            next = backward ? data.m_length - overshoot : overshoot;
        } else if (data.m_cross > 1e-5f) {
            const f32 halfArc = 0.5f * acosClamped(dotN) * radius;
            if (overshoot <= halfArc)
                break; // still on this edge's half of the roll
            // The second half of the roll belongs to the next edge and is expressed as a place
            // outside it. With a half arc of 0.4 and an overshoot of 0.5, beyond is -0.3: walking
            // forward, the character is 0.3 of arc before the new edge's start, and the next round
            // of the loop stops there.
            const f32 beyond = overshoot - 2.f * halfArc;
            next = backward ? data.m_length - beyond : beyond;
        } else {
            // A wall or ceiling that may not be run on stops the walk in a concave corner. The
            // centre is held where the circle touches both edges, or at the edge's end if no such
            // point exists.
            if (AIUtils::getEdgeOrientationType(data.m_dir, m_currentGravityDir) != 0 && !m_wallRunAllowed) {
                Vec2d touch;
                if (findIntersectionBetweenEdges(p0, d, data.m_pos, data.m_dir, touch))
                    rel = clampf(d.dot(touch - p0), 0.f, len);
                else
                    rel = backward ? 0.f : len;
                break;
            }
            Vec2d touch;
            if (!findIntersectionBetweenEdges(p0, d, data.m_pos, data.m_dir, touch))
                break;
            // The distance walked past the touching point on this edge is continued from the
            // touching point on the next. Going forward with the touch at 4.5, a place of 4.8 and
            // the touch at 0.5 on the next edge, the new place is 0.5 + 0.3 = 0.8.
            const f32 tCur = d.dot(touch - p0);
            const f32 past = backward ? tCur - rel : rel - tCur;
            const f32 tAdj = data.m_dir.dot(touch - data.m_pos);
            next = backward ? tAdj - past : tAdj + past;
        }
        // The visible angle is the edge's angle plus this offset, so the difference between the
        // two edges is added to keep the character from jumping round as the edge changes. Going
        // from 0 to 90 degrees turns an offset of 0 into -90.
        m_angleOffset = wrap(m_angleOffset + AIUtils::getSignedAngle(d) - data.m_angle);
        curPoly = data.m_polyline;
        curEdge = data.m_edgeIndex;
        rel = next;
    }
    // Stored before setStickedEdge, as rel is measured on the edge the walk ended on.
    m_relDist = rel;
    if (curPoly == polyline && curEdge == m_stickedEdgeIndex)
        return false;
    setStickedEdge(curPoly, curEdge);
    return true;
}

// Finds the ground direction and the rotation offset while rolling around a convex corner. Returns
// false elsewhere, with the edge's own direction and an offset of 0 already written, so the
// outputs are valid either way.
bool StickToPolylinePhysComponent::computeCornerGround(const AIUtils::AdjacentEdgeData& data, const Vec2d& dir, f32 len,
                                                       f32 relDist, int edgeChanged, Vec2d& groundDir,
                                                       f32& targetOffset) const {
    groundDir = dir;
    targetOffset = 0.f;
    if (data.m_cross <= 1e-5f || (relDist >= 0.f && relDist <= len))
        return false;
    const f32 dotN = data.m_firstNormal.dot(data.m_secondNormal);
    if (dotN >= 1.f)
        return false;
    const f32 cornerAngle = acosClamped(dotN);
    const f32 arc = cornerAngle * getRadius();
    const int backward = relDist < 0.f;
    const f32 overshoot = backward ? -relDist : relDist - len;
    f32 travelled = 0.f;
    // Edges are exchanged at the middle of a convex roll, so just after a change half the corner's
    // angle is used in place of one worked out from the overshoot.
    if (edgeChanged)
        travelled = 0.5f * cornerAngle;
    else if (arc != 0.f)
        travelled = backward ? cornerAngle * (arc - overshoot) / arc : cornerAngle * overshoot / arc;
    targetOffset = wrap(backward ? cornerAngle - travelled : -travelled);
    Vec2d n = data.m_firstNormal;
    if (travelled != 0.f)
        n = stickmath::rotate(n, -travelled);
    n = unit(n);
    groundDir = Vec2d(n.y, -n.x);
    return true;
}

// Brings m_relDist, the edge, the ground direction, the edge factors, the speed and the friction
// back into agreement after the place has moved. A non-zero result means the character can't stay:
// there is no polyline left, or it was blocked while on a wall or ceiling. moveSticked then
// unsticks it.
i32 StickToPolylinePhysComponent::adjustCurrentRelDist(f32 factor, Vec2d& speed) {
    PolyLine* polyline = getStickedPolyline();
    if (!polyline)
        return 1;
    // The edge is remembered by reference and index, not by pointer, because the events sent below
    // may run code that changes or removes the polyline.
    const ObjectRef oldPoly = m_stickedPolyline;
    const u32 oldEdge = m_stickedEdgeIndex;
    const Vec2d oldGroundDir = m_groundDir;
    const f32 radius = getRadius();
    i32 result = 0;
    bool concave = false;

    Vec2d p0, vec, d;
    f32 len = 0.f;
    getStickedEdgeData(polyline, factor, p0, vec, d, len);
    const int atStart = m_relDist < 0.5f * len;
    AIUtils::AdjacentEdgeData data;
    getStickedAdjacentData(polyline, atStart, factor, data);
    // Whether events went out (to the mover or the polylines' owners), after
    // which the edges must be read afresh.
    bool notified = false;
    // Concave corners are handled before the end of the edge is reached, since the circle touches
    // the neighbour while its contact point is still on this edge. With radius 0.5 at a
    // right-angled inner corner the limit lies 0.5 before the end.
    if (data.m_cross < -1e-5f && data.m_polyline) {
        concave = true;
        Vec2d touch;
        if (findIntersectionBetweenEdges(p0, d, data.m_pos, data.m_dir, touch)) {
            const f32 t = d.dot(touch - p0);
            const bool passed = atStart ? m_relDist < t : m_relDist > t;
            if (passed) {
                notified = true;
                const bool adjacentGround = AIUtils::getEdgeOrientationType(data.m_dir, m_currentGravityDir) == 0;
                if (!adjacentGround && (!m_wallRunAllowed || !AIUtils::isWallRunEnabledOnPolyline(d, data.m_dir))) {
                    // The place is pulled back to the touching point before the event goes out, so
                    // a listener finds the character in its final position. The reported contact
                    // is the point on the neighbour's surface, one radius from the centre.
                    m_relDist = t;
                    notifyBlocked(data.m_polyline->getRef(), data.m_polyline, data.m_edgeIndex,
                                  touch - data.m_normal * radius, speed);
                    if (AIUtils::getEdgeOrientationType(d, m_currentGravityDir) != 0)
                        result = 1;
                } else {
                    // The touching point is one and the same centre position for both edges, so
                    // measuring it along the neighbour changes edges without a jump.
                    m_relDist = data.m_dir.dot(touch - data.m_pos);
                    m_angleOffset = wrap(m_angleOffset + AIUtils::getSignedAngle(d) - data.m_angle);
                    if (data.m_polyline != polyline || data.m_edgeIndex != m_stickedEdgeIndex)
                        setStickedEdge(data.m_polyline, data.m_edgeIndex);
                }
            }
        }
    } else if (m_relDist < 0.f || m_relDist > len) {
        notified = travelToEdge(factor);
    }
    // Resolved again because the events or the edge change may have left a different polyline, or
    // none.
    PolyLine* now = getStickedPolyline();
    if (!now)
        return 1;
    const int changed = oldPoly != m_stickedPolyline || oldEdge != m_stickedEdgeIndex;
    updateEdgeFactors(now);

    // 6. The ground under the character, turned around a convex corner. On
    // the same edge, with nothing sent since, the edge and its corner record
    // at that end are those read above.
    const bool same = !changed && !notified;
    if (!same)
        getStickedEdgeData(now, factor, p0, vec, d, len);
    const int backward = m_relDist < 0.5f * len;
    // m_distance depends on m_relDist, which may have been altered above, so it is refreshed while
    // the rest of the record is reused.
    if (same && backward == atStart)
        data.m_distance = backward ? std::fabs(m_relDist) : m_relDist - len;
    else
        getStickedAdjacentData(now, backward, factor, data);
    // In a convex roll the rotation follows the corner directly. Elsewhere the target is 0 and
    // rotate eases m_angleOffset toward it.
    if (computeCornerGround(data, d, len, m_relDist, changed, m_groundDir, m_targetAngleOffset))
        m_angleOffset = m_targetAngleOffset;

    // 7. The speed follows the new ground.
    if (changed && isStuck()) {
        const Vec2d speedDir = unit(speed);
        // A speed at right angles to the old ground has no walking direction to carry over, so it
        // is dropped.
        if (std::fabs(speedDir.dot(oldGroundDir)) <= 1e-5f)
            speed = Vec2d(0.f, 0.f);
        else
            transferSpeedToNewEdge(oldGroundDir, m_groundDir, speed.dot(oldGroundDir) <= 0.f, speed);
        if (concave)
            setCurrentGroundAngularSpeedFromRotation(m_angleOffset, m_targetAngleOffset);
    }
    calculateFrictionCoefficient();
    return result;
}

// Works out the ground direction without changing the component's state. It passes 0 for
// edgeChanged, so the angle comes from the actual overshoot. Without an edge the result is a zero
// vector, which callers must expect.
Vec2d StickToPolylinePhysComponent::calculateGroundDir() const {
    Vec2d p0, vec, d;
    f32 len = 0.f;
    if (!getStickedEdgeData(1.f, p0, vec, d, len))
        return Vec2d(0.f, 0.f);
    AIUtils::AdjacentEdgeData data;
    getStickedAdjacentData(m_relDist < 0.5f * len, 1.f, data);
    Vec2d ground;
    f32 target = 0.f;
    computeCornerGround(data, d, len, m_relDist, 0, ground, target);
    return ground;
}

// Turns the speed onto the new ground, keeping its magnitude except for a loss on concave bends
// that grows or shrinks with the angle between the two template limits. A speed of 4 with a loss
// of 0.25 leaves 3, pointing against newDir when walking backwards. The final multiplier applies
// even if the direction did not change.
void StickToPolylinePhysComponent::transferSpeedToNewEdge(const Vec2d& oldDir, const Vec2d& newDir, int backwards,
                                                          Vec2d& speed) const {
    const f32 magnitude = length(speed);
    const f32 sign = backwards ? -1.f : 1.f;
    if (oldDir == newDir) {
        speed = newDir * (magnitude * sign);
    } else {
        const StickToPolylinePhysComponent_Template& tpl = getStickTemplateOrDefaults();
        // Swapping the operands for backward walking makes a negative value mean a concave bend in
        // either direction, so convex corners cost no speed.
        const f32 bend = backwards ? oldDir.cross(newDir) : newDir.cross(oldDir);
        f32 loss = 0.f;
        if (bend < -1e-5f) {
            const f32 angle =
                std::fabs(getShortestAngleDelta(AIUtils::getSignedAngle(oldDir), AIUtils::getSignedAngle(newDir)));
            loss = lerp(tpl.m_speedLossMin, tpl.m_speedLossMax,
                        rangeFraction(angle, tpl.m_speedLossAngleMin, tpl.m_speedLossAngleMax));
            loss = clampf(loss, 0.f, 1.f);
        }
        speed = newDir * (magnitude * (1.f - loss) * sign);
    }
    speed *= m_speedTransferMultiplier;
}

// Decides whether the character lets go after its place has been updated; sign is the walking
// direction along the edge. Walls and ceilings are checked first, as they can be lost anywhere
// along the edge, whereas ground is left only at its ends.
bool StickToPolylinePhysComponent::checkIfDetachFromCurrentEdgeWithSpeed(PolyLine* polyline, f32 sign, f32 factor,
                                                                         const Vec2d& speed) const {
    Vec2d p0, vec, d;
    f32 len = 0.f;
    if (!getStickedEdgeData(polyline, factor, p0, vec, d, len))
        return false;
    const StickToPolylinePhysComponent_Template& tpl = getStickTemplateOrDefaults();
    const bool ground = getEdgeOrientationType(d) == 0;
    if (!ground) {
        if (!m_wallRunAllowed || exactlyZero(speed) || length(speed) < tpl.m_minWallSpeed)
            return true;
        const GameMaterial_Template* material = getStickedMaterial();
        if (material && material->isNoWallRun())
            return true;
    }
    if (exactlyZero(speed))
        return false;
    if (m_relDist > 0.f && m_relDist < len)
        return false;
    AIUtils::AdjacentEdgeData data;
    getStickedAdjacentData(polyline, !(m_relDist >= 0.5f * len), factor, data);
    if (m_wallRunAllowed && m_detachAtFallingWallCorners && !ground && data.m_cross > 1e-5f &&
        m_groundDir.dot(m_currentGravityDir) > 0.f)
        return true;
    // Walking back onto the edge from beyond either end is not a departure.
    if ((m_relDist >= len && sign < 0.f) || (m_relDist <= 0.f && sign > 0.f))
        return false;
    const f32 dotN = data.m_firstNormal.dot(data.m_secondNormal);
    if (!data.m_polyline) {
        if (m_wallRunAllowed)
            return true;
        if (data.m_cross <= 1e-5f)
            return false;
        if (dotN >= 1.f)
            return true;
        const f32 halfArc = 0.5f * acosClamped(dotN) * getRadius();
        // Exact equality works because travelToEdge clamps an open end to this very value; a place
        // short of it is still rolling.
        if (m_relDist == len + halfArc || (m_relDist == -halfArc && sign < 0.f))
            return true;
    }
    if (dotN >= 1.f)
        return false;
    // A wall runner that keeps to falling corners and is walking the way its
    // controller hands it rolls round the corner onto the next side, as it
    // does onto a wall or a ceiling: the corner's speed limit is for
    // characters that run off a ledge, not for one that walks round it.
    if (followsWallRunAroundCorners(speed))
        return false;
    f32 cornerAngle = acosClamped(dotN);
    if (cornerAngle < tpl.m_detachCornerAngleMin)
        return false;
    if (cornerAngle > tpl.m_detachCornerAngleMax)
        cornerAngle = tpl.m_detachCornerAngleMax;
    // The speed needed depends on how sharp the corner is. With angle limits of 20 and 60 degrees
    // and speeds of 10 and 4, a 40 degree corner needs 7. Angles under the lower limit have
    // already returned, and larger ones were capped.
    const f32 needed = lerp(tpl.m_detachSpeedAtMinAngle, tpl.m_detachSpeedAtMaxAngle,
                            rangeFraction(cornerAngle, tpl.m_detachCornerAngleMin, tpl.m_detachCornerAngleMax));
    return std::fabs(speed.dot(d)) >= needed;
}

// --- moving ----------------------------------------------------------------

void StickToPolylinePhysComponent::moveSticked(f32 dt, Vec2d& speed, Vec2d& pos) {
    const f32 sign = speed.dot(m_groundDir) > 0.f ? 1.f : -1.f;
    m_relDist += sign * dt * length(speed);
    const ObjectRef oldPoly = m_stickedPolyline;
    const u32 oldEdge = m_stickedEdgeIndex;
    const PolyLineEdge* before = getStickedEdge();
    // Copied by value before the adjustment, which may send events and change edges, so the old
    // edge pointer is not used afterwards.
    const Vec2d oldDir = before ? before->getDirection() : Vec2d();
    if (adjustCurrentRelDist(1.f, speed)) {
        unstick(0);
        return;
    }
    PolyLine* polyline = getStickedPolyline();
    if (!polyline)
        return;
    const PolyLineEdge* now = &polyline->getEdgeAt(m_stickedEdgeIndex);
    const bool changed = oldPoly != m_stickedPolyline || oldEdge != m_stickedEdgeIndex;
    // Round a convex corner (the new edge turning away from the character's
    // side, in the order it walks them) a mover that follows its wall-run
    // way carries on whatever the bend; onto a wall or a ceiling otherwise
    // only within the wall-run threshold.
    const f32 turn = sign > 0.f ? oldDir.cross(now->getDirection()) : now->getDirection().cross(oldDir);
    const bool convexFollowed = turn < -1e-5f && followsWallRunAroundCorners(speed);
    if (changed && m_wallRunAllowed && getEdgeOrientationType(now->getDirection()) != 0 && !convexFollowed &&
        !AIUtils::isWallRunEnabledOnPolyline(now->getDirection(), oldDir)) {
        unstick(0);
        return;
    }
    pos = getPosFromRelDist(polyline, m_relDist, 1.f);
    if (checkIfDetachFromCurrentEdgeWithSpeed(polyline, sign, 1.f, speed))
        unstick(1);
}

// Moves the character for one step: first by its own speed, then by the conveyor under it. On an
// edge the position is derived from m_relDist, which is what really holds the place, so a change
// to pos alone would be overwritten.
void StickToPolylinePhysComponent::move(f32 dt, Vec2d& pos, f32& angle) {
    i32 blocked = 0;
    f32 moved = 0.f;
    const Vec2d start = pos;
    if (isStuck()) {
        // Residual speeds are cut off only when no force acts, as a small force must still be able
        // to start the character from rest.
        if (length(m_speed) < 0.04f && exactlyZero(m_force + m_windForce))
            m_speed = Vec2d(0.f, 0.f);
        pos = getPosFromRelDist(m_relDist, 1.f);
    }
    if (nearZero(m_speed)) {
        // A character at rest still has its contacts processed and its place adjusted, so the
        // ground direction and friction stay current.
        processContacts(start, pos, angle, 0.f, dt, blocked, m_speed);
        if (!blocked && isStuck()) {
            adjustCurrentRelDist(1.f, m_speed);
            if (isStuck())
                pos = getPosFromRelDist(m_relDist, 1.f);
        }
    } else {
        moveLoop(dt, m_speed, blocked, start, pos, angle, moved);
    }
    // A conveyor carries the character without changing its own speed.
    if (const PolyLineEdge* edge = getStickedEdge()) {
        const GameMaterial_Template* material = World::getGameMaterial(edge->getGameMaterial());
        if (material && material->getConveyorSpeed() != 0.f) {
            // The conveyor gets its own speed vector, so corner losses and contacts alter that one
            // and not m_speed. The edge is read after the character's own movement and may differ
            // from the one it started on.
            Vec2d conveyor = edge->getDirection() * material->getConveyorSpeed();
            const Vec2d from = pos;
            moveLoop(dt, conveyor, blocked, from, pos, angle, moved);
        }
    }
    if (blocked)
        processContacts(pos, pos, angle, 0.f, dt, blocked, m_speed);
    // moved adds up both movements, so being carried by a conveyor also keeps m_speed from being
    // cleared here.
    if (moved <= 1e-5f)
        m_speed = Vec2d(0.f, 0.f);
}

// Spends dt in passes, because a contact or a landing can end a pass early and change the speed.
// The unused share of the time goes into the next pass, on the edge or in the air as the state
// then is.
void StickToPolylinePhysComponent::moveLoop(f32 dt, Vec2d& speed, i32& blocked, const Vec2d& start, Vec2d& pos,
                                            f32 angle, f32& moved) {
    f32 remaining = dt;
    Vec2d previous = start;
    bool landed = false;
    for (u32 pass = 0; pass < MaxMovePasses && !nearZero(speed) && remaining > 1e-5f; ++pass) {
        // Measured before the pass, since the speed may be changed by corners and contacts during
        // it.
        const f32 step = remaining * length(speed);
        const bool wasStuck = isStuck();
        if (wasStuck)
            moveSticked(remaining, speed, pos);
        else
            pos += speed * remaining;
        processContacts(previous, pos, angle, 0.f, remaining, blocked, speed);
        const f32 d = length(pos - previous);
        moved += d;
        // The time left follows from the distance covered: at speed 10 with 0.1 remaining the step
        // is 1, and moving 0.6 leaves 0.04. The floor of 1e-5 ends the loop while still giving the
        // final contact pass a positive time.
        const f32 left = step > 0.f ? remaining - remaining * d / step : 0.f;
        remaining = left > 1e-5f ? left : 1e-5f;
        landed = !wasStuck && isStuck();
        // A first pass without movement is allowed, because a contact at the start may have turned
        // the speed in a direction that is free.
        if (d < 1e-5f && pass > 0)
            break;
        previous = pos;
    }
    // A landing in the last pass has not yet had its contacts processed as a stuck character, so
    // one more round is made.
    if (landed)
        processContacts(previous, pos, angle, 0.f, remaining, blocked, speed);
}

// --- forces ----------------------------------------------------------------

const GameMaterial_Template* StickToPolylinePhysComponent::getStickedMaterial() const {
    const PolyLineEdge* edge = getStickedEdge();
    return edge ? World::getGameMaterial(edge->getGameMaterial()) : nullptr;
}

void StickToPolylinePhysComponent::setWindForces() {
    // Cleared before the early return, so that ignored wind leaves no force or multiplier behind
    // from the previous call.
    m_inWind = 0;
    m_windForce = Vec2d(0.f, 0.f);
    m_frameSpeedMultiplier = Vec2d(1.f, 1.f);
    PhysWorld* world = PhysWorld::instance();
    if (m_ignoreWind || !world || !m_actor)
        return;
    PhysActorForcesContainer forces;
    world->getWindForces(m_actor->get2DPos(), m_speed, m_actor->getDepth(), forces);
    Vec2d sum;
    for (const PhysActorForce& f : forces) {
        // Forces coming from actors bound below this one are skipped, so a character is not pushed
        // by what it carries.
        if (m_actor->getBinding()->isDescendant(f.m_actor))
            continue;
        sum += f.m_force;
        m_inWind = 1;
        // Multipliers of overlapping winds compound: two of 0.5 give 0.25.
        // calculateSpeedFromForces applies the product, so the wind has to be gathered before it
        // runs.
        m_frameSpeedMultiplier.x *= f.m_speedMultiplier.x;
        m_frameSpeedMultiplier.y *= f.m_speedMultiplier.y;
    }
    m_windForce = sum * m_windMultiplier;
    if (!exactlyZero(m_windForce) && m_windSpeedLimitation) {
        const StickToPolylinePhysComponent_Template& tpl = getStickTemplateOrDefaults();
        PhysForceModifier::applySpeedLimitation(tpl.getWindLimitScale(), tpl.getWindSpeedLimit(),
                                                tpl.getWindBoostBound(), m_speed, m_windForce);
    }
}

void StickToPolylinePhysComponent::checkUnstickFromForces() {
    if (!isStuck())
        return;
    const StickToPolylinePhysComponent_Template& tpl = getStickTemplateOrDefaults();
    // Points from the character into the edge, the reverse of the ground's left normal. The pull
    // is therefore positive when forces press the character on and negative when they lift it;
    // gravity is not part of it.
    const Vec2d inward(m_groundDir.y, -m_groundDir.x);
    const f32 pull = (m_force + m_windForce).dot(inward);
    if (pull < tpl.m_unstickMinPull * m_unstickForceMultiplier)
        unstick(0);
    else if (m_inWind && -pull > tpl.m_unstickMaxPull * m_unstickForceMultiplier)
        unstick(0);
}

void StickToPolylinePhysComponent::applyMaterialPreMove() {
    const PolyLineEdge* edge = getStickedEdge();
    if (!edge)
        return;
    const GameMaterial_Template* material = World::getGameMaterial(edge->getGameMaterial());
    // Adds to m_force and so accelerates the character, with friction and limits applied, unlike
    // the conveyor speed in move, which shifts it without touching m_speed.
    if (material && material->getConveyorForce() != 0.f)
        m_force += edge->getDirection() * material->getConveyorForce();
}

namespace {
// Gravity, pulled into a wall or roof the mover runs on when asked.
Vec2d moverGravity(const StickToPolylinePhysComponent& mover, const Vec2d& gravity, const PolyLineEdge* edge,
                   i32 wallRun, i32 wallGravity) {
    // Gravity keeps its strength but is turned into the edge. On a ceiling with direction (-1, 0)
    // and a gravity of length 10 it becomes (0, 10), pressing the character upward.
    if (edge && wallRun && wallGravity && mover.getEdgeOrientationType(edge->getDirection()) != 0) {
        const Vec2d& d = edge->getDirection();
        return Vec2d(d.y, -d.x) * length(gravity);
    }
    return gravity;
}
} // namespace

f32 StickToPolylinePhysComponent::getFrictionCoefficient() const {
    const PolyLineEdge* edge = getStickedEdge();
    const f32 edgeFriction = edge ? AIUtils::getEdgeFriction(edge) : 1.f;
    return edgeFriction * m_frictionMultiplier * getStickTemplateOrDefaults().m_frictionFactor;
}

// Sets the pressure into the edge and the friction it causes. The pressure is stored even when it
// is zero or negative, where the character is not pressed on and there is no friction.
void StickToPolylinePhysComponent::computeGroundFriction(const Vec2d& force, const PolyLineEdge* edge) {
    const Vec2d inward(m_groundDir.y, -m_groundDir.x);
    m_groundPressure = force.dot(inward);
    m_frictionForce = 0.f;
    if (m_groundPressure <= 0.f || !m_actor)
        return;
    f32 regionFriction = 1.f;
    if (const GameMaterial_Template* material = regionMaterial(m_actor, FrictionRegion, m_actor->get2DPos()))
        regionFriction = material->getFriction();
    m_frictionForce = m_groundPressure * AIUtils::getEdgeFriction(edge) * regionFriction * m_frictionMultiplier *
                      getStickTemplateOrDefaults().m_frictionFactor;
}

// Integrates the forces into m_speed in a fixed order: region damping, gravity and friction or air
// drag, then water, multipliers and the speed limits. The limits come last so that no multiplier
// can raise the speed after them.
void StickToPolylinePhysComponent::calculateSpeedFromForces(f32 dt) {
    const StickToPolylinePhysComponent_Template& tpl = getStickTemplateOrDefaults();
    const PolyLineEdge* edge = getStickedEdge();
    const bool stuck = edge != nullptr;
    Vec2d force = m_force + m_windForce;
    const Vec2d gravity =
        moverGravity(*this, m_currentGravity * m_gravityMultiplier, edge, m_wallRunAllowed, m_wallGravity);
    // In the air gravity is added before the region's damping and is weakened with the other
    // forces; on an edge it is added afterwards and keeps its full strength, so the pressure on
    // the ground is not reduced.
    if (!stuck)
        force += gravity;
    if (!exactlyZero(force) && m_actor) {
        if (const GameMaterial_Template* material = regionMaterial(m_actor, ForceDampingRegion, m_actor->get2DPos())) {
            // A force pushing off the edge with at least 50 takes the air damping although the
            // character is still stuck.
            const bool air = !stuck || force.dot(leftNormal(m_groundDir)) >= 50.f;
            const f32 damping = air ? material->getUserFloat3() : material->getUserFloat2();
            if (damping != 0.f)
                force -= force * damping;
        }
    }
    if (stuck) {
        force += gravity;
        computeGroundFriction(force, edge);
        if (m_frictionForce > 0.f) {
            // With friction only the part of the force along the ground accelerates; the rest is
            // taken up by the edge. Friction then shortens the speed without reversing it: 5 with
            // a friction of 30 over 0.1 becomes 2. A speed of zero takes the first branch, which
            // avoids dividing by it.
            m_speed += m_groundDir * (force.dot(m_groundDir) * dt);
            const f32 magnitude = length(m_speed);
            const f32 loss = m_frictionForce * dt;
            m_speed = loss >= magnitude ? Vec2d(0.f, 0.f) : m_speed * ((magnitude - loss) / magnitude);
        } else {
            // Without friction the whole force acts, including a part that points away from the
            // edge.
            m_speed += force * dt;
        }
        if (const GameMaterial_Template* material = World::getGameMaterial(edge->getGameMaterial()))
            m_speed *= material->getUserFloat1();
    } else {
        m_speed += force * dt;
        m_groundPressure = 0.f;
        m_frictionForce = 0.f;
        if (tpl.m_airFrictionFactor != 0.f && m_airFrictionMultiplier != 0.f) {
            const f32 drag = dt * m_airFrictionMultiplier * tpl.m_airFrictionFactor;
            const f32 magnitude = length(m_speed);
            m_speed = magnitude <= drag ? Vec2d(0.f, 0.f) : m_speed * ((magnitude - drag) / magnitude);
        }
    }
    // The lower bound stops strong resistance from reversing the speed: 20 over a step of 0.1
    // would otherwise give a factor of -1.
    if (m_waterResistance > 0.f)
        m_speed *= std::max(0.f, 1.f - m_waterResistance * dt);
    m_speed.x *= m_frameSpeedMultiplier.x * m_speedMultiplier.x;
    m_speed.y *= m_frameSpeedMultiplier.y * m_speedMultiplier.y;
    clampWithMaxSpeed(m_speed);
}

void StickToPolylinePhysComponent::calculateFrictionCoefficient() {
    const PolyLineEdge* edge = getStickedEdge();
    if (!edge) {
        m_groundPressure = 0.f;
        return;
    }
    const Vec2d gravity =
        moverGravity(*this, m_currentGravity * m_gravityMultiplier, edge, m_wallRunAllowed, m_wallGravity);
    // Uses the forces before region damping, and refreshes the pressure and friction for the
    // current ground without changing the speed.
    computeGroundFriction(m_force + m_windForce + gravity, edge);
}

// Limits are soft: half of the excess is kept, so 14 against a limit of 10 becomes 12, and a limit
// of 0 means none. On an edge the total speed is limited; in the air the parts across and along
// gravity have separate limits.
void StickToPolylinePhysComponent::clampWithMaxSpeed(Vec2d& speed) const {
    if (!m_maxSpeedClamping)
        return;
    auto soft = [](f32 value, f32 limit) {
        const f32 magnitude = std::fabs(value);
        if (limit == 0.f || magnitude <= limit)
            return value;
        const f32 clamped = limit + 0.5f * (magnitude - limit);
        return value < 0.f ? -clamped : clamped;
    };
    if (isStuck()) {
        const f32 magnitude = length(speed);
        if (m_maxSpeedSticked != 0.f && magnitude > m_maxSpeedSticked)
            speed *= soft(magnitude, m_maxSpeedSticked) / magnitude;
        return;
    }
    // Without gravity the world axes stand for its directions, so that the
    // speed is not lost.
    Vec2d g = m_currentGravityDir;
    if (exactlyZero(g))
        g = Vec2d(0.f, -1.f);
    // For gravity (0, -1) this gives (1, 0), with up at (0, 1), so the two limits follow gravity
    // when it turns.
    const Vec2d across(-g.y, g.x);
    const Vec2d up = -g;
    const f32 h = soft(speed.dot(across), m_maxSpeedH);
    const f32 v = soft(speed.dot(up), m_maxSpeedV);
    speed = across * h + up * v;
}

// --- rotation --------------------------------------------------------------

f32 StickToPolylinePhysComponent::calculateAngularSpeedFromLinearSpeed(int leftRoof) const {
    const StickToPolylinePhysComponent_Template& tpl = getStickTemplateOrDefaults();
    f32 rate = lerp(tpl.m_rotationSpeedMin, tpl.m_rotationSpeedMax,
                    rangeFraction(length(m_speed), tpl.m_rotationSpeedMinLinear, tpl.m_rotationSpeedMaxLinear));
    if (!isStuck())
        rate *= tpl.m_airRotationFactor;
    if (leftRoof)
        rate *= tpl.m_roofRotationFactor;
    return rate;
}

// Scales the rotation speed by how far there is to turn. The sign of the gap is dropped and whole
// turns are removed before clamping, and an empty range falls back to the minimum factor.
f32 StickToPolylinePhysComponent::groundRotationGapFactor(f32 gap) const {
    const StickToPolylinePhysComponent_Template& tpl = getStickTemplateOrDefaults();
    gap = std::fmod(std::fabs(gap), MTH_2PI);
    gap = clampf(gap, tpl.m_groundRotationDeltaMin, tpl.m_groundRotationDeltaMax);
    const f32 range = m_rotationGapRangeEnd - tpl.m_groundRotationDeltaMin;
    const f32 t = range != 0.f ? (gap - tpl.m_groundRotationDeltaMin) / range : 0.f;
    return lerp(tpl.m_groundRotationFactorMin, tpl.m_groundRotationFactorMax, t);
}

// The rate is fixed here from the speed and gap at this moment, and rotate keeps using it until it
// is set again.
void StickToPolylinePhysComponent::setCurrentGroundAngularSpeedFromRotation(f32 from, f32 to) {
    m_groundRotationSpeed = calculateAngularSpeedFromLinearSpeed(0) *
                            groundRotationGapFactor(getShortestAngleDelta(from, to)) * m_airRotationMultiplier;
}

void StickToPolylinePhysComponent::rotate(f32 dt, const Vec2d&, f32& angle) {
    if (!m_rotationEnabled)
        return;
    if (const PolyLineEdge* edge = getStickedEdge()) {
        if (m_angleOffset != m_targetAngleOffset) {
            const f32 delta = getShortestAngleDelta(m_angleOffset, m_targetAngleOffset);
            const f32 step = m_groundRotationSpeed * dt;
            // Snapping within the last step prevents swinging past the target. A delta of 0 with
            // unequal values means the same angle a full turn apart, and is settled here too.
            if (delta == 0.f || std::fabs(delta) <= step)
                m_angleOffset = m_targetAngleOffset;
            else
                m_angleOffset += delta > 0.f ? step : -step;
            m_angleOffset = wrap(m_angleOffset);
        }
        angle = wrap(getSignedAngle(edge->getDirection()) + m_angleOffset);
        return;
    }
    // A quarter turn from the gravity direction: with gravity at -90 degrees the target is 0,
    // which is upright.
    const f32 target = wrap(AIUtils::getSignedAngle(m_currentGravityDir) + MTH_PI * 0.5f);
    if (angle == target)
        return;
    const f32 rate = calculateAngularSpeedFromLinearSpeed(m_leftRoof) * m_airRotationMultiplier;
    f32 delta = getShortestAngleDelta(angle, target);
    // After leaving a roof the sense of rotation is set by m_roofExitSign instead of the shorter
    // way, so the character may turn through the larger angle. The size of delta still serves to
    // detect arrival.
    if (m_leftRoof)
        delta = std::fabs(delta) * (m_roofExitSign < 0.f ? -1.f : 1.f);
    if (std::fabs(delta) < rate * dt)
        angle = target;
    else
        angle += delta > 0.f ? rate * dt : -rate * dt;
    angle = wrap(angle);
}

} // namespace ZOK
