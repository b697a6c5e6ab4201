/*
 * Takes players through a two-state transit whose records live in m_transit. Update keeps a fixed
 * order: updateShape refreshes the polygon and the end points, checkTrigger adds a record for a
 * player touching the polygon, and updateTransforming advances the records, including those just
 * added. The funnel acts on a player only through events sent to its actor: the entry trigger, a
 * teleport per update, the leave trigger and the bounce. The polygon is held in the funnel's
 * frame, while the entry and exit points are in world space.
 */
#include "game/doors/Bor_ScaleFunnelComponent.h"

#include <cmath>

#include "core/math/AABB.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "game/doors/Bor_ScalePlayers.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

void Bor_ScaleFunnelComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_scale);
    serializer->Serialize(nullptr, m_timeFloor);
    serializer->Serialize(nullptr, m_timeBlend);
    serializer->Serialize(nullptr, m_fastSpeed);
    serializer->Serialize(nullptr, m_windLength);
    serializer->Serialize(nullptr, m_shapePolyline);
    serializer->Serialize(nullptr, m_entryPolyline);
    serializer->Serialize(nullptr, m_exitPolyline);
}

ActorComponent* Bor_ScaleFunnelComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ScaleFunnelComponent();
}

u32 Bor_ScaleFunnelComponent_Template::getComponentClassCRC() const {
    return Bor_ScaleFunnelComponent::GetClassCRCStatic();
}

const Bor_ScaleFunnelComponent_Template* Bor_ScaleFunnelComponent::getFunnelTemplate() const {
    return DynamicCast<Bor_ScaleFunnelComponent_Template>(getTemplate());
}

void Bor_ScaleFunnelComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
    m_actor->registerEvent(Bor_EventQueryWindTunnelInfo::GetClassCRCStatic(), this);
    // The transit list's first growth, so that the first taker allocates
    // nothing in its frame.
    m_transit.reserve(8);
}

void Bor_ScaleFunnelComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (auto* query = DynamicCast<Bor_EventQueryWindTunnelInfo>(event))
        processQueryWindTunnelInfo(query);
}

void Bor_ScaleFunnelComponent::Update(f32 dt) {
    updateShape();
    checkTrigger();
    updateTransforming(dt);
}

// Has unit length, so callers can use it as a direction or multiply it by a distance. At angle 0
// it is (1, 0), or (-1, 0) when flipped.
Vec2d Bor_ScaleFunnelComponent::getAxis() const {
    if (!m_actor)
        return Vec2d(1.f, 0.f);
    const Vec2d axis = Vec2d(1.f, 0.f).Rotate(m_actor->getAngle());
    return m_actor->isFlipped() ? Vec2d(-axis.x, -axis.y) : axis;
}

f32 Bor_ScaleFunnelComponent::transitTime(const Bor_ScaleFunnelComponent_Template& tpl, f32 speed) {
    // A shortest-transit speed of 0 (or less, or not a number) would divide
    // by zero: every speed is then fast.
    f32 fast = 1.f;
    if (tpl.m_fastSpeed > 0.f) {
        fast = std::fabs(speed) / tpl.m_fastSpeed;
        fast = fast < 0.f ? 0.f : (fast > 1.f ? 1.f : fast);
        if (fast != fast)
            fast = 1.f;
    }
    // Blends from k, which falls from 1 at rest to 0 at the fast speed, towards the floor term.
    // With the defaults (0.2, 0.5, 5), speed 0 gives 1 + (0.2 - 1) * 0.5 = 0.6 seconds, speed 2.5
    // gives 0.35, and speed 5 or more gives 0.1. The floor term is thus not itself the shortest
    // time.
    const f32 k = 1.f - fast;
    return k + (tpl.m_timeFloor - k) * tpl.m_timeBlend;
}

void Bor_ScaleFunnelComponent::setShapePoints(const Vec2d* points, u32 count) {
    // Points beyond the limit are dropped. The edges are rebuilt after each change of points
    // because they are derived from them.
    m_shape.setPoints(points, count < MaxShapePoints ? count : u32(MaxShapePoints));
    m_shape.buildEdges();
}

void Bor_ScaleFunnelComponent::updateShape() {
    const Bor_ScaleFunnelComponent_Template* tpl = getFunnelTemplate();
    // Leaving here, or finding one polyline missing below, keeps the values of the last successful
    // update.
    if (!tpl || !m_actor || !m_animLight || !m_animLight->isLoaded())
        return;
    u32 count = 0;
    if (const Vec2d* points = m_animLight->getCurrentPolylinePointBuffer(tpl->m_shapePolyline, &count)) {
        if (count > MaxShapePoints)
            count = MaxShapePoints;
        // The buffer holds world positions, so each point is brought into the funnel's frame by
        // subtracting the position and projecting on the turned axes. With the funnel at (10, 0)
        // and x turned to (0, 1), the point (10, 2) becomes (2, 0).
        const Vec2d pos = m_actor->get2DPos();
        const Vec2d x = Vec2d(1.f, 0.f).Rotate(m_actor->getAngle());
        const Vec2d y(-x.y, x.x);
        const bool flipped = m_actor->isFlipped() != 0;
        Vec2d local[MaxShapePoints];
        for (u32 i = 0; i < count; ++i) {
            // Mirroring reverses the winding of a polygon; reading the points backwards when
            // flipped restores it.
            const Vec2d d = points[flipped ? count - 1 - i : i] - pos;
            local[i] = Vec2d(d.dot(x), d.dot(y));
        }
        setShapePoints(local, count);
    }
    u32 entryCount = 0;
    if (const Vec2d* entry = m_animLight->getCurrentPolylinePointBuffer(tpl->m_entryPolyline, &entryCount))
        if (entryCount)
            m_entryPoint = entry[0];
    u32 exitCount = 0;
    if (const Vec2d* exit = m_animLight->getCurrentPolylinePointBuffer(tpl->m_exitPolyline, &exitCount))
        if (exitCount)
            m_exitPoint = exit[0];
}

void Bor_ScaleFunnelComponent::checkTrigger() {
    const Bor_ScaleFunnelComponent_Template* tpl = getFunnelTemplate();
    if (!tpl || !m_actor || m_shape.getVertexCount() < 2)
        return;
    const Vec2d zero;
    // Zero stands for a point not found yet. Taking a player without both points would slide it
    // towards, or send it out at, the world origin.
    if (m_entryPoint == zero || m_exitPoint == zero)
        return;
    const Vec2d pos = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    AABB funnelBox;
    m_shape.calculateAABB(pos, pos, angle, funnelBox);
    const Bor_GameManager* game = Bor_GameManager::get();
    scaleplayers::forEachLivePlayer(DepthRange(m_actor->getDepth()), [&](Actor* actor) {
        const ObjectRef ref = actor->getRef();
        // A player already in transit must not get a second record, and one in a sequence is left
        // to that sequence.
        if (isTransformingActor(ref) || (game && game->isPlayerInSequence(ref)))
            return;
        const f32 initial = actor->getWorldInitialScale().x;
        // The ratio is the current scale relative to the initial one, or 1 when the initial scale
        // is 0. A player already at the target is passed over only if the target is 1 or more:
        // with a target of 1 a full-size player is ignored, while with 0.5 a player at half size
        // is still taken.
        const f32 r = initial != 0.f ? actor->getScale().x / initial : 1.f;
        if (r == tpl->m_scale && r >= 1.f)
            return;
        // The tests go from cheap to costly: the actor's box, then the box of its collision shape,
        // then the real shape contact.
        if (!actor->getAABB().checkOverlap(funnelBox))
            return;
        EventQueryPhysShape query;
        query.setSender(m_actor->getRef());
        actor->onEvent(&query);
        if (!query.getShape())
            return;
        AABB shapeBox;
        query.getShape()->calculateAABB(query.getPosition(), query.getPosition(), query.getAngle(), shapeBox);
        if (!shapeBox.checkOverlap(funnelBox))
            return;
        PhysSweepInfo mine;
        // Each sweep starts and ends at the same position, so collide tests the shapes where they
        // stand and not along a movement.
        PhysCollisionSolver::calculateSweepInfo(pos, pos, angle, &m_shape, mine);
        PhysSweepInfo theirs;
        PhysCollisionSolver::calculateSweepInfo(query.getPosition(), query.getPosition(), query.getAngle(),
                                                query.getShape(), theirs);
        PhysContactsContainer contacts;
        PhysCollisionSolver::collide(mine, theirs, contacts);
        if (contacts.size() != 0)
            triggerActor(actor);
    });
}

void Bor_ScaleFunnelComponent::triggerActor(Actor* actor) {
    ActorData data;
    data.m_actor = actor->getRef();
    data.m_state = State_Entering;
    // Fills in the duration and start position and sends the entry trigger before the record is
    // copied into the list.
    initializeState(data);
    m_transit.push_back(data);
}

void Bor_ScaleFunnelComponent::sendTrigger(Actor* actor, i32 entering) const {
    const Bor_ScaleFunnelComponent_Template* tpl = getFunnelTemplate();
    Bor_EventScaleFunnelTrigger trigger;
    trigger.setSender(m_actor->getRef());
    trigger.m_value = entering;
    trigger.m_float = tpl ? tpl->m_scale : 1.f;
    trigger.m_position = m_exitPoint;
    actor->onEvent(&trigger);
}

void Bor_ScaleFunnelComponent::initializeState(ActorData& data) {
    const Bor_ScaleFunnelComponent_Template* tpl = getFunnelTemplate();
    Actor* actor = DynamicCast<Actor>(data.m_actor.getObject());
    if (!tpl || !actor || !m_actor)
        return;
    if (data.m_state == State_Entering) {
        EventQueryPhysicsData physics;
        physics.setSender(m_actor->getRef());
        actor->onEvent(&physics);
        // Timer and duration start equal, so the slide begins at weight 1, the start position.
        // That position is stored before the trigger is sent, so the player's reaction to it
        // cannot shift the start of the slide.
        data.m_duration = data.m_timer = transitTime(*tpl, physics.getSpeed().norm());
        data.m_startPos = actor->get2DPos();
        sendTrigger(actor, 1);
        return;
    }
    // The leave trigger goes before the bounce, so the player has been given its new scale and
    // exit point by the time it is thrown out. The bounce's position and previous position are
    // both the exit point.
    sendTrigger(actor, 0);
    BounceStim bounce;
    bounce.setSender(m_actor->getRef());
    bounce.m_bounceType = FunnelBounceType;
    bounce.m_direction = getAxis();
    bounce.m_forceFactor = 1.f;
    bounce.setPos(m_exitPoint);
    bounce.setPrevPos(m_exitPoint);
    bounce.setAngle(m_actor->getAngle());
    bounce.setDepth(actor->getDepth());
    actor->onEvent(&bounce);
}

bool Bor_ScaleFunnelComponent::updateTransformingActor(f32 dt, ActorData& data) {
    Actor* actor = DynamicCast<Actor>(data.m_actor.getObject());
    if (!actor)
        return false;
    const Bor_GameManager* game = Bor_GameManager::get();
    // A sequence that takes over the player ends the transit at once, with neither leave trigger
    // nor bounce.
    if (game && game->isPlayerInSequence(data.m_actor))
        return false;
    // During that extra update checkTrigger still finds the record, so a player just released is
    // not swallowed again immediately.
    if (data.m_state == State_Leaving)
        return false; // it stayed one update after leaving
    data.m_timer = data.m_timer - dt > 0.f ? data.m_timer - dt : 0.f;
    // A trip of no time (or a duration that is no number) is at its end.
    const f32 w = data.m_duration > 0.f ? data.m_timer / data.m_duration : 0.f;
    // The weight runs from 1 at the start to 0 at the entry point. From (0, 0) to (4, 0) in 0.6
    // seconds, 0.15 seconds in, w is 0.75 and the player is at (1, 0). The entry point is read
    // anew each update, so the slide follows an animated funnel.
    const Vec2d to = m_entryPoint + (data.m_startPos - m_entryPoint) * w;
    EventTeleport teleport;
    teleport.setSender(m_actor->getRef());
    teleport.m_position = Vec3d(to.x, to.y, actor->getDepth());
    teleport.m_angle = actor->getAngle();
    teleport.m_apply = 1;
    actor->onEvent(&teleport);
    // The last teleport has put the player on the entry point; the leave events follow in the same
    // update, and the record is kept for one more.
    if (data.m_timer <= 0.f) {
        data.m_state = State_Leaving;
        initializeState(data);
    }
    return true;
}

void Bor_ScaleFunnelComponent::updateTransforming(f32 dt) {
    // The index stays put after a removal, because another record may have been moved into the
    // freed place and still needs its update.
    for (u32 i = 0; i < m_transit.size();) {
        if (updateTransformingActor(dt, m_transit[i]))
            ++i;
        else
            m_transit.removeAtUnordered(i);
    }
}

bool Bor_ScaleFunnelComponent::isTransformingActor(const ObjectRef& actor) const {
    for (u32 i = 0; i < m_transit.size(); ++i)
        if (m_transit[i].m_actor == actor)
            return true;
    return false;
}

void Bor_ScaleFunnelComponent::processQueryWindTunnelInfo(Bor_EventQueryWindTunnelInfo* query) const {
    const Bor_ScaleFunnelComponent_Template* tpl = getFunnelTemplate();
    if (!query || !tpl)
        return;
    query->m_tunnel = 1;
    query->m_first = m_exitPoint;
    // With the exit at (3, 1), axis (1, 0) and length 4, the tunnel runs from (3, 1) to (7, 1).
    query->m_second = m_exitPoint + getAxis() * tpl->m_windLength;
}

void Bor_ScaleFunnelComponent::onActorClearComponents() {
    // Players in transit have hidden and stopped themselves on the entry trigger, and no later
    // update will release them. They are undone directly here, without a leave trigger, so no new
    // scale or exit position is handed over.
    for (u32 i = 0; i < m_transit.size(); ++i) {
        Actor* actor = DynamicCast<Actor>(m_transit[i].m_actor.getObject());
        if (!actor)
            continue;
        EventTrail trail;
        trail.setStart(0);
        actor->onEvent(&trail);
        EventShow show(1.f, 0.f);
        actor->onEvent(&show);
        EventStopPlayer stop;
        stop.setStop(0);
        actor->onEvent(&stop);
    }
    m_transit.clear();
    ActorComponent::onActorClearComponents();
}

} // namespace ZOK
