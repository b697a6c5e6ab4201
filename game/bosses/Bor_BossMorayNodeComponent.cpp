/*
 * Turns linked node actors into a path that can be sampled by distance. A Segment is built from
 * the positions and x scales of up to three actors; walking it either yields a position or takes
 * the segment's length off the distance, so the caller can carry the remainder into the next
 * segment. Segments join because one's arrival point and the next one's entry point come from the
 * same formula. The child lists give the nodes that may follow, and reaching a node sends an event
 * built from its template.
 */
#include "game/bosses/Bor_BossMorayNodeComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace {

// (to - from) in x and y, normalised, z = 0; zero when they coincide.
Vec3d nodeFlatDirection(const Vec3d& from, const Vec3d& to) {
    Vec2d d(to.x - from.x, to.y - from.y);
    const f32 sq = d.sqrnorm();
    // Coincident points would divide by zero below. With a zero direction the exit and arrival
    // points fall on the node centres.
    if (sq <= 0.f)
        return Vec3d();
    d = d * (1.f / std::sqrt(sq));
    return Vec3d(d.x, d.y, 0.f);
}

f32 nodeLength3(const Vec3d& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// One step of the curve parameter, computed once for every segment.
const f32 NodeCurveStep = 1.f / f32(Bor_BossMorayNodeComponent::CurveSteps);

} // namespace

// --- template ------------------------------------------------------------------

void Bor_BossMorayNodeComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // Only the event depends on the group opening; the float after it is serialized either way.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_event.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
    serializer->Serialize(nullptr, m_unused);
}

ActorComponent* Bor_BossMorayNodeComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BossMorayNodeComponent();
}

u32 Bor_BossMorayNodeComponent_Template::getComponentClassCRC() const {
    return Bor_BossMorayNodeComponent::GetClassCRCStatic();
}

// --- segment -------------------------------------------------------------------

Bor_BossMorayNodeComponent::Segment::Segment(const Actor* previous, const Actor* start, const Actor* target) {
    // A missing actor leaves both lengths at zero, so walk passes straight through and takes
    // nothing off a distance of zero or more.
    if (!start || !target)
        return;
    m_start = start->getPos();
    const Vec3d targetPos = target->getPos();
    m_direction = nodeFlatDirection(m_start, targetPos);
    m_startRadius = start->getScale().x;
    const f32 targetRadius = target->getScale().x;
    // Example: start at x 0 with radius 2, target at x 10 with radius 3. The exit is at x 2, the
    // arrival at x 7 and the straight length is 5.
    m_exit = m_start + m_direction * m_startRadius;
    m_arrival = targetPos - m_direction * targetRadius;
    const Vec2d flat(targetPos.x - m_start.x, targetPos.y - m_start.y);
    m_straightLength = flat.norm() - m_startRadius - targetRadius;
    if (previous) {
        m_hasPrevious = 1;
        const Vec3d incoming = nodeFlatDirection(previous->getPos(), m_start);
        // The entry lies one radius from the start, on the side the head comes from. This is where
        // the segment before it arrives.
        m_entry = m_start - incoming * m_startRadius;
    }
}

// Quadratic Bezier with the node centre as control point: t 0 gives the entry, t 1 the exit, and
// the centre only pulls the curve. With entry (-2, 0), centre (0, 0) and exit (0, 2), t 0.5 gives
// (-0.5, 0.5).
Vec3d Bor_BossMorayNodeComponent::Segment::getCurvePoint(f32 t) const {
    const f32 u = 1.f - t;
    return m_entry * (u * u) + m_start * (2.f * u * t) + m_exit * (t * t);
}

// Adds up the same chords as walk, so a length computed here agrees with the one walk measures.
// Keep the two loops alike.
f32 Bor_BossMorayNodeComponent::Segment::computeCurveLength() const {
    if (!m_hasPrevious)
        return 0.f;
    f32 length = 0.f;
    Vec3d prev = m_entry;
    for (u32 i = 1; i <= CurveSteps; ++i) {
        const Vec3d p = getCurvePoint(f32(i) * NodeCurveStep);
        length += nodeLength3(p - prev);
        prev = p;
    }
    return length;
}

// A negative knownCurveLength means the length is not known and must be measured here.
bool Bor_BossMorayNodeComponent::Segment::walk(f32& distance, Vec3d& pos, f32 knownCurveLength) const {
    if (!m_hasPrevious) {
        // Without a previous node travel begins at the centre, so the radius counts as part of the
        // run. With radius 2 and straight length 5, distance 6 is inside, while 8 leaves 1 for the
        // next segment.
        if (distance < m_startRadius + m_straightLength) {
            pos = m_start + m_direction * distance;
            return false;
        }
        distance -= m_startRadius + m_straightLength;
        return true;
    }
    f32 curveLength = knownCurveLength;
    // A known length lets distances beyond the curve skip the chord loop.
    if (knownCurveLength < 0.f || distance <= knownCurveLength) {
        f32 length = 0.f;
        Vec3d prev = m_entry;
        for (u32 i = 1; i <= CurveSteps; ++i) {
            const Vec3d p = getCurvePoint(f32(i) * NodeCurveStep);
            const f32 chord = nodeLength3(p - prev);
            if (distance <= length + chord) {
                // Interpolates t inside the chord. In the third chord, 0.4 of the way along, t is
                // 2.4 / 1000. A zero radius makes every chord zero long, hence the guard against
                // dividing by zero.
                const f32 within = chord > 0.f ? (distance - length) / chord : 0.f;
                pos = getCurvePoint((f32(i - 1) + within) * NodeCurveStep);
                return false;
            }
            length += chord;
            prev = p;
        }
        curveLength = length;
    }
    const f32 r = distance - curveLength;
    // The arrival point itself belongs to the next segment. A negative straight length is never
    // entered: with curve 3 and straight -1, distance 3.5 leaves 1.5.
    if (r < m_straightLength) {
        pos = m_exit + m_direction * r;
        return false;
    }
    distance -= curveLength + m_straightLength;
    return true;
}

bool Bor_BossMorayNodeComponent::Segment::getPosAtDist(f32& distance, Vec3d& pos) const {
    return walk(distance, pos, -1.f);
}

bool Bor_BossMorayNodeComponent::Segment::getPosAtDistCached(f32& distance, Vec3d& pos, f32 curveLength) const {
    return walk(distance, pos, curveLength);
}

// --- node ----------------------------------------------------------------------

const Bor_BossMorayNodeComponent_Template* Bor_BossMorayNodeComponent::getNodeTemplate() const {
    return DynamicCast<Bor_BossMorayNodeComponent_Template>(m_template);
}

void Bor_BossMorayNodeComponent::onActorLoaded(Pickable::HotReloadType) {
    m_link = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
}

// The segment is rebuilt on each call, so moved or rescaled nodes are taken into account. The
// curve is measured each time too.
bool Bor_BossMorayNodeComponent::move(const Actor* previous, const Actor* next, f32& distance, Vec3d& pos) const {
    const Segment segment(previous, m_actor, next);
    return segment.getPosAtDist(distance, pos);
}

// Copies the template's values into a local event, so sender and activator are never written to
// the template. A null snake gives an empty activator, and the children are still notified.
void Bor_BossMorayNodeComponent::onNodeReached(Actor* snake) {
    const Bor_BossMorayNodeComponent_Template* tpl = getNodeTemplate();
    if (!tpl || !m_actor)
        return;
    Bor_EventBossMorayNodeReached event;
    event.m_targetSpeed = tpl->m_event.m_targetSpeed;
    event.m_acceleration = tpl->m_event.m_acceleration;
    event.m_multiplierDisabled = tpl->m_event.m_multiplierDisabled;
    event.m_value1 = tpl->m_event.m_value1;
    event.m_value2 = tpl->m_event.m_value2;
    event.setSender(m_actor->getRef());
    event.setActivator(snake ? snake->getRef() : ObjectRef());
    event.m_activated = 1;
    if (snake)
        snake->onEvent(&event);
    if (m_link)
        m_link->sendEventToChildren(&event, 0);
}

// Appends to out without clearing it. Children without a node component are skipped and take up no
// room in the list.
void Bor_BossMorayNodeComponent::getChildNodes(const LinkComponent* link, NodeList& out) {
    if (!link)
        return;
    const ChildEntryList& children = link->getChildren();
    for (u32 i = 0; i < children.size() && !out.full(); ++i) {
        Actor* actor = DynamicCast<Actor>(link->getChildObject(children[i].getPath()));
        Bor_BossMorayNodeComponent* node = actor ? actor->GetComponent<Bor_BossMorayNodeComponent>() : nullptr;
        if (!node)
            continue;
        NodeData data;
        data.m_node = node;
        // Points at an element of the link's own child list, so it holds only as long as that list
        // is unchanged.
        data.m_entry = &children[i];
        out.push_back(data);
    }
}

void Bor_BossMorayNodeComponent::getChildNodes(const LinkComponent* link, NodeComponentList& out) {
    if (!link)
        return;
    AIUtils::LinkIterator it(link);
    while (Actor* actor = it.getNextRelativeActor()) {
        if (out.full())
            break;
        if (Bor_BossMorayNodeComponent* node = actor->GetComponent<Bor_BossMorayNodeComponent>())
            out.push_back(node);
    }
}

} // namespace ZOK
