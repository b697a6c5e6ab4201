/*
 * Turns four consecutive nodes and the tags on their links into a shape that can be sampled by
 * distance. TrajectoryData::init stores the nodes as actor references and reads the three links
 * between them; a TrajectorySegment built from that state then looks up the actors' current
 * positions and scales, so moved nodes take effect with the next segment built. The outer two
 * nodes only shape the corners and the incoming angle. getPosAt and getDirAt split the distance
 * over start curve, straight stretch and end curve in the same way, so a change to one must be
 * matched in the other.
 */
#include "gameplay/sequence/TrajectorySegment.h"

#include <cmath>
#include <cstdlib>

#include "core/math/MathConstants.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"

namespace ZOK {

namespace trajectory {

Vec3d unit(const Vec3d& v) {
    const f32 n = v.norm();
    return n > 0.f ? v * (1.f / n) : Vec3d();
}

f32 angleOf(const Vec2d& v) {
    // Rounding can push a unit vector's x just past 1, where acos gives no number. On the axis y =
    // 0 the negative branch applies, so (-1, 0) gives -pi; the zero vector gives -pi/2.
    const f32 c = v.x < -1.f ? -1.f : (v.x > 1.f ? 1.f : v.x);
    const f32 a = std::acos(c);
    return v.y <= 0.f ? -a : a;
}

Vec2d unit2D(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    return sq <= 1e-10f ? Vec2d() : v * (1.f / std::sqrt(sq));
}

} // namespace trajectory

namespace {

const Actor* actorOf(const TrajectoryNodeComponent* node) { return node ? node->getActor() : nullptr; }

TrajectoryNodeComponent* nodeOf(const ActorRef& ref) {
    const Actor* actor = ref.getActor();
    return actor ? actor->GetComponent<TrajectoryNodeComponent>() : nullptr;
}

// A name tag's value: the text's hash, or, for a text "0x" and eight hex
// digits, that value itself (the kinds are known by their hashes alone).
bool nameTag(const ChildEntry& entry, u32 tag, StringID& out) {
    // The first entry with the tag decides. "0x0000002A" gives the id 42; ten characters that do
    // not parse as hex to the end are hashed as text. Without the tag, out keeps its value, which
    // lets the caller set its default beforehand.
    for (const TagValue& t : entry.getTags()) {
        if (t.m_tag.getId() != tag)
            continue;
        const char* text = t.m_value.cStr();
        if (t.m_value.getLen() == 10 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            char* end = nullptr;
            const unsigned long value = std::strtoul(text + 2, &end, 16);
            if (end == text + 10) {
                out = StringID(u32(value));
                return true;
            }
        }
        out = StringID(t.m_value);
        return true;
    }
    return false;
}

// Jumps, straight links, turns and hops are left out, so a corner touching one of them stays
// sharp.
bool isCurvedKind(u32 type) {
    return type == trajectory::LinkDefault || type == trajectory::LinkHorizontal || type == trajectory::LinkCurvedB ||
           type == trajectory::LinkCurvedC;
}

} // namespace

// --- link ----------------------------------------------------------------------------

const ChildEntry* TrajectoryLinkInfo::findChildEntry(const TrajectoryNodeComponent* from,
                                                     const TrajectoryNodeComponent* to) {
    const LinkComponent* link = from ? from->getLinkComponent() : nullptr;
    const Actor* target = actorOf(to);
    if (!link || !target)
        return nullptr;
    for (const ChildEntry& entry : link->getChildren())
        if (link->getChildObject(entry.getPath()) == target)
            return &entry;
    return nullptr;
}

void TrajectoryLinkInfo::init(const TrajectoryNodeComponent* from, const TrajectoryNodeComponent* to) {
    // Starting from the defaults matters: tags missing on the entry leave them in place, and an
    // early return leaves the link marked invalid.
    reset();
    const Actor* a = actorOf(from);
    const Actor* b = actorOf(to);
    if (!a || !b)
        return;
    const ChildEntry* entry = findChildEntry(from, to);
    // A link tagged on one node only still gives its settings to a traveller walking it from the
    // other end.
    if (!entry)
        entry = findChildEntry(to, from);
    if (!entry)
        return;
    // Follows the walking direction, not the node that owns the entry, so it changes when the same
    // link is walked back.
    m_leftwards = a->getPos().x > b->getPos().x ? 1 : 0;
    nameTag(*entry, trajectory::TagType, m_type);
    entry->getTagValue(StringID(trajectory::TagSpeed), m_speed);
    nameTag(*entry, trajectory::TagAnim, m_anim);
    bool flip = false;
    if (entry->getTagValue(StringID(trajectory::TagMidFlip), flip))
        m_midFlip = flip ? 1 : 0;
    m_valid = 1;
}

// The valid flag has to be tested as well, because a link that was not found still carries the
// default kind, which is a curved one.
bool TrajectoryLinkInfo::useCurvedEnd() const { return m_valid && isCurvedKind(m_type.getId()); }

// --- travel state ----------------------------------------------------------------------

void TrajectoryData::reset() { *this = TrajectoryData(); }

void TrajectoryData::init(const TrajectoryNodeComponent* prev, const TrajectoryNodeComponent* cur,
                          const TrajectoryNodeComponent* next, const TrajectoryNodeComponent* nextNext) {
    if (!cur || !cur->getActor()) {
        reset();
        return;
    }
    m_prev = ActorRef(actorOf(prev));
    m_cur = ActorRef(actorOf(cur));
    m_next = ActorRef(actorOf(next));
    m_nextNext = ActorRef(actorOf(nextNext));
    // A missing neighbour leaves its link invalid, which keeps the corner on that side from being
    // curved at the ends of a path.
    m_prevToCur.init(prev, cur);
    m_curToNext.init(cur, next);
    m_nextToNextNext.init(next, nextNext);
    m_initPos = cur->getActor()->getPos();
    m_progress = 0.f;
}

void TrajectoryData::reverse() {
    // Everything needed is read before reset clears the references and links. The order of the
    // nodes is then mirrored, so next becomes current and the previous node becomes the one after
    // next. On a segment of length 10, distance 3 and progress 0.3 become 7 and 0.7.
    const TrajectorySegment segment(*this);
    const f32 length = segment.m_totalLength;
    const f32 d = m_distance;
    const f32 p = m_progress;
    TrajectoryNodeComponent* prev = getPreviousNode();
    TrajectoryNodeComponent* cur = getCurrentNode();
    TrajectoryNodeComponent* next = getNextNode();
    TrajectoryNodeComponent* nextNext = getNextNextNode();
    reset();
    init(nextNext, next, cur, prev);
    m_progress = 1.f - p;
    m_distance = length - d;
}

TrajectoryNodeComponent* TrajectoryData::getPreviousNode() const { return nodeOf(m_prev); }
TrajectoryNodeComponent* TrajectoryData::getCurrentNode() const { return nodeOf(m_cur); }
TrajectoryNodeComponent* TrajectoryData::getNextNode() const { return nodeOf(m_next); }
TrajectoryNodeComponent* TrajectoryData::getNextNextNode() const { return nodeOf(m_nextNext); }

// --- segment -------------------------------------------------------------------------

TrajectorySegment::TrajectorySegment(const TrajectoryData& data) : m_type(data.m_curToNext.m_type) {
    using namespace trajectory;
    const TrajectoryNodeComponent* cur = data.getCurrentNode();
    const TrajectoryNodeComponent* next = data.getNextNode();
    const Actor* prevActor = data.m_prev.getActor();
    const Actor* curActor = actorOf(cur);
    const Actor* nextActor = actorOf(next);
    const Actor* nextNextActor = data.m_nextNext.getActor();
    // A corner is curved only if the node, both links meeting there and a neighbour beyond it
    // allow it. The end test below is the same one seen from the other side, so two consecutive
    // segments agree on the corner they share.
    m_curvedStart =
        cur && cur->useCurvedEnd() && data.m_prevToCur.useCurvedEnd() && data.m_curToNext.useCurvedEnd() && prevActor
            ? 1
            : 0;
    m_curvedEnd = next && next->useCurvedEnd() && data.m_curToNext.useCurvedEnd() &&
                          data.m_nextToNextNext.useCurvedEnd() && nextNextActor
                      ? 1
                      : 0;
    // Without a current actor the position stored at init stands in. Without a next actor the end
    // falls on the start, giving a segment of no length.
    m_start = curActor ? curActor->getPos() : data.m_initPos;
    m_end = nextActor ? nextActor->getPos() : m_start;
    m_startRadius = m_curvedStart ? curActor->getScale().x : 0.f;
    m_endRadius = m_curvedEnd ? nextActor->getScale().x : 0.f;
    m_dir = unit(m_end - m_start);
    if (isJump()) {
        const f32 dx = m_end.x - m_start.x;
        const f32 len = (m_end - m_start).norm();
        // For a jump from (0, 0) to (10, 0) the length is 10 and the first handle is (5, 5). The
        // second is (6, 0) for the low kind and (8, 5) for the high one.
        const Vec3d p1(m_start.x + LeftCursor * dx, m_start.y + 0.5f * len, m_start.z);
        const Vec3d p2 = m_type.getId() == LinkJumpLow
                             ? Vec3d(m_end.x - RightCursorLow * dx, m_end.y, m_end.z)
                             : Vec3d(m_end.x - RightCursorHigh * dx, m_end.y + 0.5f * len, m_end.z);
        m_jump = Bezier4<Vec3d>(m_start, p1, p2, m_end);
        m_curvedStart = m_curvedEnd = 0;
    } else {
        Bezier3<Vec3d> left, right;
        if (m_curvedStart) {
            // The corner is one curve around the node, and each segment owns half of it: this one
            // the second half, the segment before it the first. Both build it from the same node
            // scale, so they meet at its middle. With the node at (0, 0), radius 1, coming in
            // along +x and leaving along +y, that point is (-0.25, 0.25).
            const Vec3d in = unit(m_start - prevActor->getPos());
            const Bezier3<Vec3d> corner(m_start - in * m_startRadius, m_start, m_start + m_dir * m_startRadius);
            corner.split(0.5f, left, right);
            m_startCurve = right;
        }
        if (m_curvedEnd) {
            const Vec3d out = unit(nextNextActor->getPos() - m_end);
            const Bezier3<Vec3d> corner(m_end - m_dir * m_endRadius, m_end, m_end + out * m_endRadius);
            corner.split(0.5f, left, right);
            m_endCurve = left;
        }
    }
    m_startLength = m_curvedStart ? m_startCurve.getLength(CornerSteps) : 0.f;
    m_endLength = m_curvedEnd ? m_endCurve.getLength(CornerSteps) : 0.f;
    const Vec3d a = m_curvedStart ? m_startCurve.m_p2 : m_start;
    const Vec3d b = m_curvedEnd ? m_endCurve.m_p0 : m_end;
    // Measured between the inner ends of the curves. On a jump both curves are off, so the total
    // is the chord between the nodes, not the length of the arc.
    m_straightLength = (b - a).norm();
    m_totalLength = m_startLength + m_straightLength + m_endLength;
    // Points back towards the previous node. Coming in along +x gives pi; with a chord also along
    // +x, a turn link sweeps from pi through pi/2 to 0.
    m_inAngle = prevActor ? MTH_PI + angleOf(unit2D((m_start - prevActor->getPos()).truncateTo2D())) : MTH_PI;
    m_chordAngle = angleOf(unit2D((m_end - m_start).truncateTo2D()));
}

bool TrajectorySegment::isJump() const {
    return m_type.getId() == trajectory::LinkJumpLow || m_type.getId() == trajectory::LinkJumpHigh;
}

void TrajectorySegment::getPosAt(f32 d, Vec3d& out) const {
    if (isJump()) {
        out = m_jump.getPos(m_totalLength > 0.f ? d / m_totalLength : 1.f);
        return;
    }
    // With lengths 2, 6 and 2, the distances 1, 5 and 9 each fall half way along their part: 1/2,
    // (5-2)/6 and (9-8)/2. The strict comparisons also keep distances from 0 to the total out of a
    // curve of zero length, so nothing is divided by 0.
    if (m_curvedStart && d < m_startLength) {
        out = m_startCurve.getPos(d / m_startLength);
    } else if (m_curvedEnd && d > m_totalLength - m_endLength) {
        out = m_endCurve.getPos((d - m_startLength - m_straightLength) / m_endLength);
    } else {
        const Vec3d a = m_curvedStart ? m_startCurve.m_p2 : m_start;
        const Vec3d b = m_curvedEnd ? m_endCurve.m_p0 : m_end;
        // Coincident ends: the end point.
        out = m_straightLength > 0.f ? a + (b - a) * ((d - m_startLength) / m_straightLength) : b;
    }
}

void TrajectorySegment::getDirAt(f32 d, Vec3d& out) const {
    using namespace trajectory;
    const u32 type = m_type.getId();
    if (type == LinkJumpHigh || type == LinkJumpLow || type == LinkHorizontal || type == LinkStraight) {
        // Nodes at equal x give the -x direction.
        out = Vec3d(m_end.x > m_start.x ? 1.f : -1.f, 0.f, 0.f);
    } else if (type == LinkTurnBackwards || type == LinkTurnForwards) {
        const f32 share = m_totalLength > 0.f ? d / m_totalLength : 1.f;
        const f32 a = m_inAngle + (m_chordAngle - m_inAngle) * share;
        out = Vec3d(std::cos(a), std::sin(a), 0.f);
    } else if (m_curvedStart && d < m_startLength) {
        out = m_startCurve.getTangent(d / m_startLength);
    } else if (m_curvedEnd && d > m_totalLength - m_endLength) {
        out = m_endCurve.getTangent((d - m_startLength - m_straightLength) / m_endLength);
    } else {
        out = m_dir;
    }
}

} // namespace ZOK
