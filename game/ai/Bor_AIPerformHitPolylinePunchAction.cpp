/*
 * Turns an animation's polyline events into punch strikes and keeps an actor just struck from
 * being struck again too soon. onEvent stores the shape, the direction and the continuous state in
 * members that performHit reads later, so the events before a strike decide its form. update runs
 * the base first, then the continuous strike, then the ageing of the re-hit timers. performHit
 * refills the one member stim, hands it to the touched actors without a running timer, and looks
 * for walls last.
 */
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"

#include "core/object/ClassCRC.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

namespace {

// Phantoms of the stims' groups, and level geometry.
constexpr ECollisionFilter StrikePhantomFilter = 30;
constexpr ECollisionFilter StrikeEnvironmentFilter = 2;
// The continuous hit's markers, hashed once.
constexpr StringID HitStartMarker{ClassCRC::hash("MRK_Perform_Hit_Start")};
constexpr StringID HitStopMarker{ClassCRC::hash("MRK_Perform_Hit_Stop")};

// The actor a contact stands for: the contacted object itself, or the owner
// of the contacted phantom.
Actor* strikeContactActor(const SCollidableContact& contact) {
    // The owner is looked at only when the contacted object is not an actor. When neither is one
    // the result is null, and performHit skips the contact.
    if (Actor* actor = DynamicCast<Actor>(contact.m_collidable.getObject()))
        return actor;
    return DynamicCast<Actor>(contact.m_owner.getObject());
}

} // namespace

Bor_AIPerformHitPolylinePunchAction_Template::Bor_AIPerformHitPolylinePunchAction_Template()
    : m_dirAngle(0.f), m_hitEnvironment(0), m_rehitDelay(0.3f) {}

void Bor_AIPerformHitPolylinePunchAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIPerformHitAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_dirAngle);
    serializer->Serialize(nullptr, m_hitEnvironment);
    serializer->Serialize(nullptr, m_rehitDelay);
}

AIAction* Bor_AIPerformHitPolylinePunchAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIPerformHitPolylinePunchAction();
}

Bor_AIPerformHitPolylinePunchAction::Bor_AIPerformHitPolylinePunchAction()
    : m_hitShape(), m_hitDir(0.f, 0.f), m_continuous(0), m_continuousPolyline(), m_dirOverridden(0), m_rehitTimers(),
      m_stim(), m_contacts(), m_environment(), m_hitsDelivered(0), m_wallNotices(0) {}

const Bor_AIPerformHitPolylinePunchAction_Template& Bor_AIPerformHitPolylinePunchAction::polylineTemplate() const {
    static const Bor_AIPerformHitPolylinePunchAction_Template defaults;
    const Bor_AIPerformHitPolylinePunchAction_Template* tpl =
        DynamicCast<Bor_AIPerformHitPolylinePunchAction_Template>(m_template);
    // With a template of another class the shared defaults are returned (angle 0, no environment
    // test, 0.3 s delay), so callers need no null check.
    return tpl ? *tpl : defaults;
}

void Bor_AIPerformHitPolylinePunchAction::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIPerformHitAction::onActorLoaded(type);
    if (m_actor && m_aiComponent) {
        m_actor->registerEvent(AnimPolylineEvent::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventSetDirection::GetClassCRCStatic(), m_aiComponent);
    }
}

void Bor_AIPerformHitPolylinePunchAction::onActivate() {
    Bor_AIPerformHitAction::onActivate();
    // An earlier activation may have ended before its stop marker, so the continuous state is
    // cleared. Clearing the timers lets actors struck last time be struck at once. The shape and
    // the direction are not reset here: they hold until an event or the continuous update replaces
    // them.
    m_continuous = 0;
    m_dirOverridden = 0;
    m_rehitTimers.clear();
}

bool Bor_AIPerformHitPolylinePunchAction::directionFrom(const Vec2d* points, u32 count, Vec2d& out) const {
    // A false return leaves out as it was, so the callers, which ignore the result, keep the
    // previous direction.
    if (!points || count < 2 || !m_actor)
        return false;
    const bool flipped = m_actor->isFlipped() != 0;
    Vec2d sum(0.f, 0.f);
    for (u32 i = 1; i < count; ++i) {
        // The normals are summed at full length, so long segments weigh more. Points (0, 0), (2,
        // 0) give (0, 1) once normalised; the mirrored (0, 0), (-2, 0), walked backward for a
        // flipped actor, give (0, 1) too. The segments add up to the line from first to last
        // point, so a closed polyline gives (0, 0).
        const Vec2d s = flipped ? points[i - 1] - points[i] : points[i] - points[i - 1];
        sum += Vec2d(-s.y, s.x);
    }
    sum /= f32(count - 1);
    const Vec2d dir = sum.sqrnorm() <= 1e-10f ? Vec2d(0.f, 0.f) : sum.normalized();
    out = dir.Rotate(polylineTemplate().m_dirAngle.ToRadians());
    return true;
}

void Bor_AIPerformHitPolylinePunchAction::onEvent(Event* event) {
    Bor_AIPerformHitAction::onEvent(event);
    if (AnimPolylineEvent* polyline = DynamicCast<AnimPolylineEvent>(event)) {
        const u32 name = polyline->m_name.getId();
        if (name == ShapeAndAimEvent) {
            m_hitShape.setShape(polyline, m_animLightComponent, m_actor);
            if (!m_dirOverridden)
                directionFrom(polyline->m_points, polyline->m_pointCount, m_hitDir);
        } else if (polyline->m_name == polylineTemplate().m_hitMarker) {
            m_hitShape.setShape(polyline, m_animLightComponent, m_actor);
            m_hitPending = 1;
        } else if (polyline->m_name == HitStartMarker) {
            // Only the state changes here; the strikes come from update, which looks the polyline
            // up by this name each time.
            m_continuous = 1;
            m_continuousPolyline = polyline->m_polylineName;
        } else if (polyline->m_name == HitStopMarker) {
            m_continuous = 0;
        }
    } else if (const EventSetDirection* direction = DynamicCast<EventSetDirection>(event)) {
        m_hitDir = direction->getDirection();
        m_dirOverridden = 1;
    }
}

void Bor_AIPerformHitPolylinePunchAction::update(f32 dt) {
    Bor_AIPerformHitAction::update(dt);
    if (m_continuous) {
        m_hitShape.setShape(m_continuousPolyline, m_animLightComponent, m_actor);
        u32 count = 0;
        const Vec2d* points = m_animLightComponent
                                  ? m_animLightComponent->getCurrentPolylinePointBuffer(m_continuousPolyline, &count)
                                  : nullptr;
        if (count > 1)
            directionFrom(points, count, m_hitDir);
        performHit();
    }
    // Aged; a timer that lands on 0 frees its actor.
    for (u32 i = 0; i < m_rehitTimers.size();) {
        f32& t = m_rehitTimers[i].m_time;
        // Clamped so that the test for exactly 0 works. As performHit runs earlier in update, a
        // new timer loses dt at once: a delay of 0.3 with dt 0.125 goes 0.175, 0.05, 0, and the
        // fourth update can strike the actor again.
        t = t - dt > 0.f ? t - dt : 0.f;
        if (t == 0.f)
            m_rehitTimers.removeAt(i);
        else
            ++i;
    }
}

f32 Bor_AIPerformHitPolylinePunchAction::getRehitTimer(const ObjectRef& actor) const {
    for (const RehitTimer& t : m_rehitTimers)
        if (t.m_actor == actor)
            return t.m_time;
    return -1.f;
}

void Bor_AIPerformHitPolylinePunchAction::startRehitTimer(const ObjectRef& actor, f32 time) {
    // Finds the first entry not below the actor, which keeps the array ordered. The caller must
    // know that the actor has no entry yet, as a second one would be added beside it.
    u32 at = 0;
    while (at < m_rehitTimers.size() && m_rehitTimers[at].m_actor < actor)
        ++at;
    // At most 15 actors a query, all of them new when the array is full:
    // the array then holds as many as can be spared.
    m_rehitTimers.insertAt(at, RehitTimer{actor, time});
}

void Bor_AIPerformHitPolylinePunchAction::performHit() {
    PhysWorld* world = PhysWorld::instance();
    if (!m_actor || !world)
        return;
    const Bor_AIPerformHitPolylinePunchAction_Template& tpl = polylineTemplate();
    const Vec2d pos = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    const f32 depth = m_actor->getDepth();
    // The stim is reused, so what the last strike left is wiped before the fields are filled.
    // Position and previous position are set equal: the strike covers only where the actor is now.
    m_stim.reset();
    m_stim.m_hitParam = 0.f;
    m_stim.m_radial = 0;
    m_stim.m_hitValue = 0;
    m_stim.m_hitFactor = 1.f;
    m_stim.m_flag = 0;
    m_stim.setSender(m_actor->getRef());
    m_stim.setPos(pos);
    m_stim.setPrevPos(pos);
    m_stim.setAngle(angle);
    m_stim.setDepth(depth);
    m_stim.setLevel(tpl.m_hitLevel);
    m_stim.m_receiveHitType = tpl.m_hitType;
    if (m_aiComponent)
        m_stim.setFaction(m_aiComponent->getFaction());
    m_stim.setDirection(m_hitDir);
    m_stim.setFxPos(Vec3d(pos, depth));
    m_stim.setShape(&m_hitShape.getShape());

    const PhysShape* shape = &m_hitShape.getShape();
    m_contacts.clear();
    world->collidePhantoms(pos, pos, angle, shape, depth, StrikePhantomFilter, m_contacts);
    // The touched actors in reference order, each once.
    const ObjectRef self = m_actor->getRef();
    ObjectRef done;
    // Each pass picks the lowest reference above done, which gives order and uniqueness without a
    // sorted copy. Contacts of actors 7, 3, 7 give 3, then 7 with both its contacts, then nothing,
    // which ends the loop.
    for (;;) {
        Actor* next = nullptr;
        for (const SCollidableContact& contact : m_contacts) {
            Actor* a = strikeContactActor(contact);
            if (!a || a->getRef() == self)
                continue;
            if (done.isValid() && !(done < a->getRef()))
                continue;
            if (!next || a->getRef() < next->getRef())
                next = a;
        }
        if (!next)
            break;
        // Moved on before the timer test; otherwise a spared actor would be picked again for ever.
        done = next->getRef();
        if (getRehitTimer(done) >= 0.f)
            continue;
        startRehitTimer(done, tpl.m_rehitDelay);
        m_stim.clearContacts();
        for (const SCollidableContact& contact : m_contacts)
            if (strikeContactActor(contact) == next) {
                if (!m_stim.getContactCount())
                    m_stim.setPhantom(contact.m_collidable);
                m_stim.addContact(contact);
            }
        next->onEvent(&m_stim);
        m_stim.clearContacts();
        ++m_hitsDelivered;
    }

    if (tpl.m_hitEnvironment) {
        m_environment.clear();
        world->checkEncroachment(pos, pos, angle, shape, StrikeEnvironmentFilter, depth, m_environment);
        for (const SCollidableContact& contact : m_environment) {
            // A polyline's body is owned by the polyline.
            const PolyLine* line = DynamicCast<PolyLine>(contact.m_owner.getObject());
            if (!line)
                line = DynamicCast<PolyLine>(contact.m_collidable.getObject());
            if (!line || line->getOwnerActor() == m_actor)
                continue;
            if (m_aiBehavior) {
                EventStimNotify notify;
                notify.setSender(self);
                notify.setContact(contact);
                m_aiBehavior->onEvent(&notify);
                ++m_wallNotices;
            }
            // At most one notice for each strike, for the first foreign polyline. The re-hit delay
            // does not apply here, so a continuous strike against a wall can notify on every
            // update.
            break;
        }
    }
    // The shape belongs to m_hitShape; the stim keeps no pointer to it between strikes.
    m_stim.setShape(nullptr);
}

} // namespace ZOK
