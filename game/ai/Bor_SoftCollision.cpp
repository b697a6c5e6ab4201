/*
 * Works out a push for each neighbour of the owner's depth layer and delivers it as an event. The
 * owner's angle picks the kind of push once per update; computeForce then asks the neighbour for
 * its radius, weight, speed and ground by sending it query events, which it answers by filling
 * them in. The exchange is one-way: the owner itself is moved only if a neighbour's own update
 * pushes it. init must come first, as without an actor the other methods do nothing or answer 0.
 */
#include "game/ai/Bor_SoftCollision.h"

#include <algorithm>
#include <cmath>

#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

namespace {

// cos(65 degrees): the stance limits.
f32 wallCos() {
    static const f32 value = std::cos(1.134464f);
    return value;
}

// The neighbours of the layer, refilled by every update.
AIManager::ActorList& allActors() {
    // The list keeps its storage between updates. As it is shared, an event handler reached from
    // the update loop must not start another update, which would refill the list under the loop.
    static AIManager::ActorList list;
    return list;
}

} // namespace

void Bor_SoftCollision_Template::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    // If the group cannot be opened, the fields keep the values they had.
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializer->Serialize(nullptr, m_radius);
    serializer->Serialize(nullptr, m_speedNormalizer);
    serializer->Serialize(nullptr, m_strength);
    serializer->Serialize(nullptr, m_offset);
    serializer->CloseObjectGroup();
}

void Bor_SoftCollision::init(const Bor_SoftCollision_Template* tpl, ActorComponent* owner) {
    m_template = tpl;
    m_actor = owner ? owner->getActor() : nullptr;
    // The radius is copied here, while strength and speed normaliser are read through the template
    // at each push. The template must therefore outlive this object, and a radius edited later
    // needs another init.
    m_radius = tpl ? tpl->m_radius : 0.f;
    m_animComponent = nullptr;
    if (m_actor) {
        m_actor->registerEvent(Bor_EventQueryAIData::GetClassCRCStatic(), owner);
        m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    }
}

void Bor_SoftCollision::onEvent(Event* event) const {
    if (Bor_EventQueryAIData* query = DynamicCast<Bor_EventQueryAIData>(event))
        query->m_softCollRadius = getScaledRadius();
}

f32 Bor_SoftCollision::getScaledRadius() const {
    // Since a radius of 0 makes computeForce give up, a disabled body neither pushes nor gets
    // pushed by others.
    if (m_disabled || !m_actor)
        return 0.f;
    return m_radius * m_actor->getScale().y;
}

Bor_SoftCollision::Orientation Bor_SoftCollision::getOrientation(f32 angle) {
    const f32 k = std::cos(angle);
    // The cosine limit is about 0.42. Up to 65 degrees from upright is radial, beyond 115 is none,
    // and between them the sign of the angle picks the side: 90 degrees has cosine 0 and pushes
    // left, -90 pushes right.
    if (k < -wallCos())
        return Orientation_None;
    if (k >= wallCos())
        return Orientation_Radial;
    return canonizeAngle(angle) < 0.f ? Orientation_PushRight : Orientation_PushLeft;
}

void Bor_SoftCollision::update() const {
    if (m_disabled || !m_actor)
        return;
    const f32 r = m_radius * m_actor->getScale().y;
    if (r == 0.f)
        return;
    const Orientation orientation = getOrientation(m_actor->getAngle());
    if (orientation == Orientation_None)
        return;
    AIManager::ActorList& actors = allActors();
    actors.clear();
    const AIManager* manager = AIManager::instance();
    if (!manager)
        return;
    manager->getActorsFromLayer(DepthRange(m_actor->getDepth()), actors);
    const Vec2d pos = m_actor->get2DPos();
    // The square of twice the own radius, compared with squared distances to spare a root. With r
    // = 1 the limit is 4, so a neighbour 2.5 away (6.25) is skipped without being queried,
    // whatever its own radius.
    const f32 reach = 4.f * r * r;
    for (u32 i = 0; i < actors.size(); ++i) {
        Actor* other = actors[i];
        if (!other || other == m_actor)
            continue;
        if ((other->get2DPos() - pos).sqrnorm() > reach)
            continue;
        Vec2d force;
        if (!computeForce(pos, r, orientation, other, force))
            continue;
        Bor_EventAddSoftCollForce push;
        push.setSender(m_actor->getRef());
        push.m_forceX = force.x;
        push.m_forceY = force.y;
        other->onEvent(&push);
    }
}

bool Bor_SoftCollision::computeForce(const Vec2d&, f32 radius, Orientation orientation, Actor* other,
                                     Vec2d& outForce) const {
    if (!other || !m_actor || !m_template)
        return false;
    Bor_EventQueryAIData aiQuery;
    other->onEvent(&aiQuery);
    const f32 r2 = aiQuery.m_softCollRadius;
    if (r2 == 0.f)
        return false;
    const Vec2d d = other->get2DPos() - m_actor->get2DPos();
    const f32 sq = d.sqrnorm();
    const f32 dist = sq > 0.f ? std::sqrt(sq) : 0.f;
    if (dist > radius + r2)
        return false;
    EventQueryPhysicsData physQuery;
    physQuery.setSender(m_actor->getRef());
    other->onEvent(&physQuery);
    // A neighbour reporting no weight is never pushed.
    if (physQuery.getWeight() == 0.f)
        return false;
    Vec2d n(0.f, 0.f);
    switch (orientation) {
    case Orientation_PushLeft:
        n = Vec2d(-1.f, 0.f);
        break;
    case Orientation_PushRight:
        n = Vec2d(1.f, 0.f);
        break;
    case Orientation_Radial: {
        // Nearly coincident positions give no direction, and dividing by their distance must be
        // avoided. Off the ground the force is then zero, though the event is still sent; on an
        // edge the neighbour is pushed along the edge's own direction.
        const Vec2d away = sq <= 1e-10f ? Vec2d(0.f, 0.f) : d * (1.f / dist);
        n = away;
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(physQuery.getStuckPolyline(), physQuery.getStuckEdgeIndex(), polyline, edge);
        if (polyline && edge) {
            // A neighbour on the ground is pushed along it, away from us.
            n = edge->getDirection();
            if (n.dot(away) < 0.f)
                n = Vec2d(-n.x, -n.y);
        }
    } break;
    case Orientation_None:
        return false;
    }
    // The push fades with the square of the distance and reaches zero where the circles just
    // touch. With both radii 1, distance 1 and strength 100, the ratio is 0.5 and the falloff
    // 0.75, so a neighbour at rest gets 75.
    const f32 ratio = dist / (radius + r2);
    const f32 falloff = 1.f - ratio * ratio;
    const f32 s = physQuery.getSpeed().dot(n);
    f32 factor = 1.f;
    if (s >= 0.f) {
        // A normaliser not above 0 gives a neighbour moving away the
        // capped reduction and one at rest none.
        const f32 normalizer = m_template->m_speedNormalizer;
        // With normaliser 5, a speed of 0.25 along the push takes off 5 percent, and from 0.5
        // upward the cap of 10 percent holds. A neighbour moving against the push skips this and
        // gets it in full.
        const f32 share = normalizer > 0.f ? s / normalizer : (s > 0.f ? MaxAwayReduction : 0.f);
        factor = 1.f - std::clamp(share, 0.f, MaxAwayReduction);
    }
    outForce = n * (falloff * factor * m_template->m_strength);
    return true;
}

} // namespace ZOK
