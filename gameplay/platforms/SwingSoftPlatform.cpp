/*
 * Simulates a rope that is either loose, with damped bodies left to the base simulation, or stiff,
 * with gravity and wind switched off on its bodies and replaced by forces on the free end or on
 * the pushed point. init finds the anchor and the free end, and without both the stiff forces and
 * the hanger places are off. Hanging events switch the mode and can start a short drag. Swing
 * impulses on a stiff rope add up until update clears them. orderHangers gives each hanger a
 * place, which answers position queries and also decides which point an impulse pushes.
 */
#include "gameplay/platforms/SwingSoftPlatform.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysConstraint.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

// Both end indices start as NoIndex, which keeps hanger placement and stiff forces off until init
// has found a rope.
SwingSoftPlatform::SwingSoftPlatform()
    : SoftPlatform(), m_looseDamping(0.95f), m_gravityAngle(0.f), m_stiffDamping(0.95f), m_tensionFactor(5.f),
      m_swingForceFactor(2.5f), m_dragDuration(0.5f), m_dragSpeedFactor(10.f), m_maxSwingAngle(1.5707964f),
      m_stiffForNormalSize(1), m_stiffForSmallSize(1), m_snapHangersToPoints(1), m_savedMultipliers(),
      m_impulseCount(0), m_swingImpulse(), m_impulsePoint(NoIndex), m_anchorIndex(NoIndex), m_freeEndIndex(NoIndex),
      m_hangerPositions(), m_stiff(0), m_dragTimer(0.f), m_dragForce(0.f), m_smallImpulsesOnly(0) {}

SwingSoftPlatform::~SwingSoftPlatform() {
    m_savedMultipliers.clear();
    m_hangerPositions.clear();
    // The base destructor unregisters the base classes; the constrained
    // position query goes here, while this is still a swing platform.
    if (m_owner)
        m_owner->unregisterEvent(EventGetPolylineConstrainedPosition::GetClassCRCStatic(), this);
}

// Setting the same owner again changes no registration here, so the query is not registered twice.
// The comparison is made before the base call because m_owner holds the new actor afterwards.
void SwingSoftPlatform::setOwner(Actor* actor) {
    if (actor != m_owner && m_owner)
        m_owner->unregisterEvent(EventGetPolylineConstrainedPosition::GetClassCRCStatic(), this);
    const bool changed = actor != m_owner;
    SoftPlatform::setOwner(actor);
    if (changed && m_owner)
        m_owner->registerEvent(EventGetPolylineConstrainedPosition::GetClassCRCStatic(), this);
}

void SwingSoftPlatform::onEvent(Event* event) {
    SoftPlatform::onEvent(event);
    if (EventGetPolylineConstrainedPosition* e = DynamicCast<EventGetPolylineConstrainedPosition>(event))
        processGetConstrainedPosition(e);
}

void SwingSoftPlatform::init(const SoftPlatformInitData& data) {
    SoftPlatform::init(data);
    const u32 count = m_bodies.size();
    m_savedMultipliers.resize(count);
    // x keeps the gravity multiplier and y the wind multiplier. Stiff mode overwrites both on the
    // bodies, so this copy is what loose mode goes back to.
    for (u32 i = 0; i < count && i < data.m_bodies.size(); ++i)
        m_savedMultipliers[i] = Vec2d(data.m_bodies[i].m_gravityMultiplier, data.m_bodies[i].m_windMultiplier);
    m_anchorIndex = NoIndex;
    m_freeEndIndex = NoIndex;
    // The anchor is a static body and the free end a moving body with exactly one constraint. In a
    // chain 0-1-2-3 with body 0 static, bodies 1 and 2 have two links each and body 3 has one, so
    // the anchor is 0 and the free end 3. The search ends once both are known.
    for (u32 i = 0; i < count && (m_anchorIndex == NoIndex || m_freeEndIndex == NoIndex); ++i) {
        const PhysBody* body = m_bodies[i].m_body;
        if (!body)
            continue;
        if (body->isStatic()) {
            m_anchorIndex = i;
            continue;
        }
        u32 links = 0;
        for (u32 c = 0; c < m_constraints.size(); ++c)
            if (m_constraints[c].m_constraint && (m_constraints[c].m_bodyA == i || m_constraints[c].m_bodyB == i))
                ++links;
        if (links == 1)
            m_freeEndIndex = i;
    }
}

// Acts only on a change of mode, so another hanger on a stiff rope doesn't disturb multipliers
// that addForces has set since. A body without a saved pair returns to 1 and 1.
void SwingSoftPlatform::setStiffBehavior(bool stiff) {
    const i32 flag = stiff ? 1 : 0;
    if (flag == m_stiff)
        return;
    m_stiff = flag;
    for (u32 i = 0; i < m_bodies.size(); ++i) {
        PhysBody* body = m_bodies[i].m_body;
        if (!body)
            continue;
        const Vec2d saved = i < m_savedMultipliers.size() ? m_savedMultipliers[i] : Vec2d(1.f, 1.f);
        body->setGravityMultiplier(stiff ? 0.f : saved.x);
        body->setWindMultiplier(stiff ? 0.f : saved.y);
    }
}

// Hanger places are rebuilt before the base update, and the gathered impulses are dropped after
// it, so an impulse counts for one update only.
void SwingSoftPlatform::update(f32 dt) {
    orderHangers();
    SoftPlatform::update(dt);
    m_swingImpulse = Vec2d();
    m_impulsePoint = NoIndex;
    m_impulseCount = 0;
    m_smallImpulsesOnly = 0;
}

void SwingSoftPlatform::orderHangers() {
    // Insertion into a fixed list: edge index descending, then edge position
    // descending; an equal hanger goes after those placed. Past 32 the last
    // of the sort drop out.
    u32 sorted[MaxHangers + 1];
    u32 count = 0;
    for (u32 h = 0; h < m_hangers.size(); ++h) {
        const Hanging& cur = m_hangers[h];
        u32 at = count;
        while (at > 0) {
            const Hanging& prev = m_hangers[sorted[at - 1]];
            const bool before = cur.m_edgeIndex > prev.m_edgeIndex ||
                                (cur.m_edgeIndex == prev.m_edgeIndex && cur.m_edgePos > prev.m_edgePos);
            if (!before)
                break;
            --at;
        }
        if (at >= MaxHangers)
            continue;
        // With a full list the shift starts at the last slot and overwrites its hanger. If 32 are
        // placed and a new one belongs in slot 30, the hanger in 30 moves to 31 and the one that
        // was in 31 is lost.
        const u32 last = count < MaxHangers ? count : MaxHangers - 1;
        for (u32 j = last; j > at; --j)
            sorted[j] = sorted[j - 1];
        sorted[at] = h;
        if (count < MaxHangers)
            ++count;
    }

    // Cleared before the test below, so a rope without both ends offers no old places.
    m_hangerPositions.clear();
    if (m_anchorIndex == NoIndex || m_freeEndIndex == NoIndex)
        return;
    // The cursor starts one point before the free end (at it on a 2-body
    // rope), never below edge 0.
    const i64 start = i64(m_freeEndIndex) - (m_bodies.size() > 2 ? 2 : 1);
    // Position 1 on edge k is point k + 1. With the free end at 4 of five bodies, k is 2 and the
    // cursor stands on point 3. The subtraction is signed because a free end at index 1 or 0 would
    // otherwise wrap round.
    u32 k = start > 0 ? u32(start) : 0u;
    f32 pos = 1.f;
    for (u32 i = 0; i < count; ++i) {
        HangerPosition entry;
        entry.m_actor = m_hangers[sorted[i]].m_actor;
        if (m_snapHangersToPoints) {
            entry.m_edgeIndex = k;
            // The first hanger takes the far end of edge k, later ones the near end of k, k - 1
            // and so on. Starting from k = 2 they get points 3, 2, 1 and 0, and any further
            // hangers share point 0.
            entry.m_edgePos = i == 0 ? 1.f : 0.f;
            if (i > 0 && k > 0)
                --k;
            m_hangerPositions.push_back(entry);
            continue;
        }
        entry.m_edgeIndex = k;
        entry.m_edgePos = pos;
        m_hangerPositions.push_back(entry);
        // Half a unit towards the anchor, carried onto the previous edges
        // with their rest lengths; edge 0 position 0 is the end.
        f32 remaining = 0.5f;
        // With rest lengths of 0.3 and the cursor at position 1, the first edge uses up 0.3 of the
        // 0.5. The remaining 0.2 leads to position 0.33 on the edge before it.
        while (remaining > 0.f) {
            const u32 c = k < m_bodies.size() ? m_bodies[k].m_firstConstraint : NoIndex;
            const PhysConstraint* constraint = c < m_constraints.size() ? m_constraints[c].m_constraint : nullptr;
            if (!constraint)
                break;
            const f32 length = constraint->getLength();
            // Keeps the division below from a zero length. The cursor then stays put, and the next
            // hanger gets the same place.
            if (!(length > 0.f))
                break;
            const f32 next = (length * pos - remaining) / length;
            if (next >= 0.f) {
                pos = next;
                break;
            }
            remaining -= length * pos;
            if (k == 0) {
                pos = 0.f;
                break;
            }
            --k;
            pos = 1.f;
        }
    }
}

// Answers from the places built in the last update. A sender that has none, such as one who
// grabbed the rope since then, leaves the event untouched.
void SwingSoftPlatform::processGetConstrainedPosition(EventGetPolylineConstrainedPosition* e) {
    if (m_anchorIndex == NoIndex || m_freeEndIndex == NoIndex || !isForMe(e->getPolyline()))
        return;
    for (u32 i = 0; i < m_hangerPositions.size(); ++i)
        if (m_hangerPositions[i].m_actor == e->getSender()) {
            e->setEdgeIndex(m_hangerPositions[i].m_edgeIndex);
            e->setPositionOnEdge(m_hangerPositions[i].m_edgePos);
            return;
        }
}

// theta runs from 0, hanging along gravity, to pi, pointing against it. The clamp is needed
// because rounding can carry the dot product just past 1, where acos gives no number.
void SwingSoftPlatform::getRopeSideAndAngle(const Vec2d& n, f32& side, f32& theta) const {
    const Vec2d g = gravityDir();
    side = n.x * g.y - n.y * g.x >= 0.f ? 1.f : -1.f;
    f32 c = n.dot(g);
    c = c < -1.f ? -1.f : (c > 1.f ? 1.f : c);
    theta = std::fabs(std::acos(c));
}

// Scales a push of sign s. Equal signs mean the push leads back towards the gravity line and keeps
// full strength; both values are exactly 1 or -1, so comparing them directly works. An outward
// push fades with the angle: at 0.785 of a maximum of 1.571 it is halved. Between the maximum and
// twice that angle the factor is negative and turns the push inward.
f32 SwingSoftPlatform::getSwingCap(f32 s, f32 ropeSide, f32 theta) const {
    if (s == ropeSide)
        return 1.f;
    // Without a positive maximum an outward push has no strength.
    if (!(m_maxSwingAngle > 0.f))
        return 0.f;
    if (theta < m_maxSwingAngle)
        return 1.f - theta / m_maxSwingAngle;
    return -(1.f - (theta - m_maxSwingAngle) / m_maxSwingAngle);
}

Vec2d SwingSoftPlatform::bodyPos(u32 i) const {
    const PhysBody* body = getBody(i);
    return body ? body->getPos() : Vec2d();
}

void SwingSoftPlatform::addBodyForce(u32 i, const Vec2d& force) {
    if (PhysBody* body = getBody(i))
        body->addAcceleration(force);
}

void SwingSoftPlatform::processHangingNew(EventHanging* e) {
    SoftPlatform::processHangingNew(e);
    if (!isForMe(e->getPolyline()))
        return;
    if (!e->getHanging()) {
        // Relies on the base call above for the current hanger list: the rope goes loose only when
        // nobody is left on it.
        setStiffBehavior(!m_hangers.empty());
        return;
    }
    if (m_anchorIndex != NoIndex && m_freeEndIndex != NoIndex) {
        const Vec2d n = normalizeVec(bodyPos(m_freeEndIndex) - bodyPos(m_anchorIndex));
        const Vec2d nPerp(-n.y, n.x);
        // The event carries the speed in its position field.
        m_dragForce = nPerp.dot(e->getPosition()) * m_dragSpeedFactor;
        // Speed along the rope has no part across it, so such a grab starts no drag.
        if (std::fabs(m_dragForce) > 1e-5f)
            m_dragTimer = m_dragDuration;
    }
    const u32 size = e->getCharacterSize();
    if ((size == 1 && m_stiffForNormalSize) || (size == 0 && m_stiffForSmallSize))
        setStiffBehavior(true);
}

void SwingSoftPlatform::processRopeSwingImpulse(EventRopeSwingImpulse* e) {
    if (!m_stiff) {
        SoftPlatform::processRopeSwingImpulse(e);
        return;
    }
    if (!isForMe(e->getPolyline()))
        return;
    for (u32 i = 0; i < m_hangerPositions.size(); ++i) {
        const HangerPosition& entry = m_hangerPositions[i];
        if (entry.m_actor != e->getSender())
            continue;
        // Picks the nearer end of the edge: position 0.2 on edge 3 gives point 3, position 0.5
        // gives point 4.
        const u32 point = entry.m_edgePos < 0.5f ? entry.m_edgeIndex : entry.m_edgeIndex + 1;
        if (m_impulsePoint == NoIndex || entry.m_edgeIndex > m_impulsePoint)
            m_impulsePoint = point;
        break;
    }
    const i32 small = e->getCharacterSize() == 0 ? 1 : 0;
    // Stays set only while every impulse since the last update came from a small character; a
    // single other one clears it.
    m_smallImpulsesOnly = m_impulseCount == 0 ? small : (m_smallImpulsesOnly && small ? 1 : 0);
    m_swingImpulse += e->getImpulse();
    ++m_impulseCount;
}

void SwingSoftPlatform::updateDragForce(f32 dt) {
    // The drag fades in a straight line: with 0.25 left of 0.5 seconds, half the force remains.
    // The timer is held at zero below because addForces takes any other value as a running drag.
    const f32 fraction = m_dragDuration > 0.f ? m_dragTimer / m_dragDuration : 0.f;
    const f32 s = m_dragForce >= 0.f ? 1.f : -1.f;
    const Vec2d n = normalizeVec(bodyPos(m_freeEndIndex) - bodyPos(m_anchorIndex));
    const Vec2d nPerp(-n.y, n.x);
    f32 side = 1.f, theta = 0.f;
    getRopeSideAndAngle(n, side, theta);
    addBodyForce(m_freeEndIndex, nPerp * (m_dragForce * fraction * getSwingCap(s, side, theta)));
    m_dragTimer = m_dragTimer - dt > 0.f ? m_dragTimer - dt : 0.f;
}

void SwingSoftPlatform::addForces(f32 dt) {
    if (!m_stiff) {
        // The damping is applied once per call and is not scaled by dt: at 0.95 a speed of 10
        // becomes 9.5, then 9.025.
        for (u32 i = 0; i < m_bodies.size(); ++i)
            if (PhysBody* body = m_bodies[i].m_body)
                body->setSpeed(body->getSpeed() * m_looseDamping);
        m_dragTimer = 0.f;
        if (m_gravityAngle != 0.f) {
            const f32 c = std::cos(m_gravityAngle), s = std::sin(m_gravityAngle);
            const Vec2d tilted(m_gravity.x * c - m_gravity.y * s, m_gravity.x * s + m_gravity.y * c);
            for (u32 i = 0; i < m_bodies.size(); ++i) {
                PhysBody* body = m_bodies[i].m_body;
                if (!body)
                    continue;
                // The body's own gravity is turned off because the tilted one is added by hand;
                // with both, it would be pulled twice. Tilting (0,-10) by a quarter turn gives
                // (10,0).
                body->setGravityMultiplier(0.f);
                const f32 saved = i < m_savedMultipliers.size() ? m_savedMultipliers[i].x : 1.f;
                body->addAcceleration(tilted * saved);
            }
        }
        SoftPlatform::addForces(dt);
        return;
    }

    if (m_anchorIndex == NoIndex || m_freeEndIndex == NoIndex) {
        m_dragTimer = 0.f;
        return;
    }
    const Vec2d g = gravityDir();
    const f32 gravityLength = lengthOf(m_gravity);
    const Vec2d anchor = bodyPos(m_anchorIndex);
    // Impulses that cancel out to zero count as none, so the drag can go on.
    const bool impulse = (m_swingImpulse.x != 0.f || m_swingImpulse.y != 0.f) && m_impulseCount != 0;
    if (impulse) {
        m_dragTimer = 0.f;
        for (u32 i = 0; i < m_bodies.size(); ++i)
            if (PhysBody* body = m_bodies[i].m_body)
                body->setSpeed(body->getSpeed() * m_stiffDamping);
        // Without a valid point, for instance when no sender had a place, the free end takes the
        // push.
        const u32 target = m_impulsePoint < m_bodies.size() ? m_impulsePoint : m_freeEndIndex;
        const f32 side = Vec2d(-g.y, g.x).dot(m_swingImpulse);
        const f32 s = side >= 0.f ? 1.f : -1.f;
        const Vec2d n = normalizeVec(bodyPos(target) - anchor);
        const Vec2d nPerp(-n.y, n.x);
        f32 ropeSide = 1.f, theta = 0.f;
        getRopeSideAndAngle(n, ropeSide, theta);
        // The first part pulls outwards along the rope to keep it taut; the second swings it
        // across. With gravity 10 and the default factors, the pull is 50, and a sideways impulse
        // of 2 at half strength adds 2.5.
        addBodyForce(target, n * (m_tensionFactor * gravityLength) +
                                 nPerp * (side * getSwingCap(s, ropeSide, theta) * m_swingForceFactor));
        // The tail past the pushed point gets normal gravity and hangs down from it.
        for (u32 i = target + 1; i <= m_freeEndIndex && i < m_bodies.size(); ++i)
            if (PhysBody* body = m_bodies[i].m_body)
                body->setGravityMultiplier(1.f);
        // Small characters' impulses leave the pull back in force; any other impulse replaces it
        // for this call.
        if (!m_smallImpulsesOnly)
            return;
    }
    if (!impulse && m_dragTimer != 0.f)
        updateDragForce(dt);

    // The pull back under gravity, stronger past half the maximum angle.
    const Vec2d n = normalizeVec(bodyPos(m_freeEndIndex) - anchor);
    f32 ropeSide = 1.f, theta = 0.f;
    getRopeSideAndAngle(n, ropeSide, theta);
    const f32 limit = 0.5f * m_maxSwingAngle;
    f32 k = 1.f;
    if (theta > limit) {
        // k grows from 1 at half the maximum angle to 2 at the full one. With a maximum of 1.571
        // the limit is 0.785, and an angle of 1.178 gives 1.5.
        k = limit > 0.f ? 1.f + (theta - limit) / limit : 2.f;
        k = k < 1.f ? 1.f : (k > 2.f ? 2.f : k);
    }
    // On a rope hanging straight down both parts point the same way, and the default factor of 5
    // makes them ten times gravity.
    addBodyForce(m_freeEndIndex, m_gravity * (m_tensionFactor * k) + n * (m_tensionFactor * gravityLength));
    const u32 lo = m_anchorIndex < m_freeEndIndex ? m_anchorIndex : m_freeEndIndex;
    const u32 hi = m_anchorIndex < m_freeEndIndex ? m_freeEndIndex : m_anchorIndex;
    // Gravity already acts through the force on the free end, so the bodies' own share is turned
    // off. This also takes back the 1 given to the tail above. The anchor may have the higher
    // index, hence lo and hi.
    for (u32 i = lo; i <= hi && i < m_bodies.size(); ++i)
        if (PhysBody* body = m_bodies[i].m_body)
            body->setGravityMultiplier(0.f);
}

} // namespace ZOK
