/*
 * Holds the fish until an event releases it, then moves it by hand each frame. onEvent calls
 * startRelease, which makes the release action current; while it is current, update runs
 * updateRelease, which first tests the last move for contacts and then makes the next one.
 * checkContacts either mirrors m_flightDirection or stores the hit data and switches to the
 * spike-hit action. onActionFinished later hands that data to the AI component. The current action
 * therefore serves as the state, and m_previousPosition links one frame's move to the next frame's
 * sweep.
 */
#include "game/enemies/Bor_AIFishBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/ai/Bor_AIReceiveCameraEjectHitAction.h"
#include "game/events/Bor_SubAnchorAccess.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

// --- template --------------------------------------------------------------------

Bor_AIFishBehavior_Template::~Bor_AIFishBehavior_Template() {
    delete m_struggleAction;
    delete m_releaseAction;
    delete m_spikeHitAction;
}

// The base fields come first and the two unread floats last; the order is the data layout, so the
// floats must still be serialized.
void Bor_AIFishBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundBaseBehavior_Template::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_struggleAction, flags);
    AIAction_Template::SerializeMember(serializer, m_releaseAction, flags);
    AIAction_Template::SerializeMember(serializer, m_spikeHitAction, flags);
    serializer->Serialize(nullptr, m_releaseMaxSpeed);
    serializer->Serialize(nullptr, m_releaseAcceleration);
    serializer->Serialize(nullptr, m_rotateWhileFlying);
    serializer->Serialize(nullptr, m_rotationSpeed);
    serializer->Serialize(nullptr, m_unusedFloat1);
    serializer->Serialize(nullptr, m_unusedFloat2);
}

AIBehavior* Bor_AIFishBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIFishBehavior();
}

// --- behaviour -------------------------------------------------------------------

namespace {

// The limit is on the squared length, so vectors up to about 0.00001 long give zero instead of a
// division by almost nothing. A zero direction leaves the fish in place whatever its speed.
Vec2d fishUnitOrZero(const Vec2d& v) { return v.sqrnorm() > 1e-10f ? v.normalized() : Vec2d(0.f, 0.f); }

// Turns v counterclockwise by a radians: (1, 0) turned by a quarter circle becomes (0, 1).
Vec2d fishRotate(const Vec2d& v, f32 a) {
    const f32 c = std::cos(a), s = std::sin(a);
    return Vec2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

// What a contact met: a body or phantom is the world's record of an object,
// the contact's owner; an actor or a polyline. The collidable itself is
// tried too, for a query that reports the object directly.
Actor* fishTouchedActor(const SCollidableContact& c) {
    if (Actor* a = AIUtils::getActor(c.m_owner))
        return a;
    return AIUtils::getActor(c.m_collidable);
}
PolyLine* fishTouchedPolyLine(const SCollidableContact& c) {
    if (PolyLine* line = AIUtils::getPolyLine(c.m_owner))
        return line;
    return AIUtils::getPolyLine(c.m_collidable);
}

} // namespace

const Bor_AIFishBehavior_Template* Bor_AIFishBehavior::getFishTemplate() const {
    return DynamicCast<Bor_AIFishBehavior_Template>(m_template);
}

void Bor_AIFishBehavior::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIGroundBaseBehavior::onActorLoaded(type);
    const Bor_AIFishBehavior_Template* tpl = getFishTemplate();
    if (!tpl || !m_actor)
        return;
    // Actions are created once, while the registrations, component lookups and release target
    // below are redone on each load.
    if (m_actions.empty()) {
        m_struggleAction = createAiAction(tpl->m_struggleAction);
        m_releaseAction = createAiAction(tpl->m_releaseAction);
        m_spikeHitAction = createAiActionAndCast<Bor_AIReceiveCameraEjectHitAction>(tpl->m_spikeHitAction);
    }
    if (m_aiComponent) {
        m_actor->registerEvent(EventActivate::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), m_aiComponent);
    }
    m_phantom = m_actor->GetComponent<PhantomComponent>();
    m_tween = m_actor->GetComponent<TweenComponent>();
    // The actor's position is the fallback target. If the lookup leaves it as it is, the direction
    // to it is zero.
    m_releaseTarget = m_actor->getPos();
    Bor_SubAnchorAccess::getPosOf(m_actor, StringID("release"), m_releaseTarget);
    m_speed = 0.f;
    startStruggle();
}

void Bor_AIFishBehavior::startStruggle() {
    if (!m_actor)
        return;
    m_flightDirection = fishUnitOrZero(m_releaseTarget.truncateTo2D() - m_actor->get2DPos());
    // With both positions equal, the first sweep has no length.
    m_previousPosition = m_actor->get2DPos();
}

void Bor_AIFishBehavior::startRelease() {
    // The tween is paused before updateRelease begins writing the actor's position each frame.
    if (m_tween)
        m_tween->pause();
    setAction(m_releaseAction, 0);
    // The direction is taken again because the fish may have moved since it was loaded. Speed
    // restarts from zero, so each release accelerates afresh.
    if (m_actor)
        m_flightDirection = fishUnitOrZero(m_releaseTarget.truncateTo2D() - m_actor->get2DPos());
    m_speed = 0.f;
}

void Bor_AIFishBehavior::onEvent(Event* event) {
    // The call names AIBehavior, so an override in the direct base Bor_AIGroundBaseBehavior does
    // not run; update does the same.
    AIBehavior::onEvent(event);
    if (EventActivate* activate = DynamicCast<EventActivate>(event)) {
        if (activate->getActivate() && m_currentAction == m_struggleAction)
            startRelease();
    } else if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        // With no current action both flags are false, so a trigger releases the fish from that
        // state too.
        const bool flying = m_currentAction && m_currentAction == m_releaseAction;
        const bool hit = m_currentAction && m_currentAction == static_cast<AIAction*>(m_spikeHitAction);
        if (trigger->m_activated && !flying && !hit)
            startRelease();
    }
}

void Bor_AIFishBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    if (m_releaseAction && m_currentAction == m_releaseAction)
        updateRelease(dt);
}

void Bor_AIFishBehavior::updateRelease(f32 dt) {
    const Bor_AIFishBehavior_Template* tpl = getFishTemplate();
    if (!tpl || !m_actor)
        return;
    // This tests the move made last frame, from m_previousPosition to the present position, and
    // may change the direction used below.
    checkContacts();
    if (m_currentAction != m_releaseAction)
        return; // a hurting material stopped it
    // With acceleration 4, maximum 3 and steps of 0.5 s the speed goes 0, 2, 3: the third value
    // would be 4 but is capped.
    m_speed = std::fmin(m_speed + dt * tpl->m_releaseAcceleration, tpl->m_releaseMaxSpeed);
    const Vec2d pos = m_actor->get2DPos();
    // Saved before the move, so the next checkContacts has the start of the sweep. Saving it
    // afterwards would leave a sweep of zero length and no bounce.
    m_previousPosition = pos;
    m_actor->set2DPos(pos + m_flightDirection * (m_speed * dt));
    if (tpl->m_rotateWhileFlying)
        m_actor->setAngle(m_actor->getAngle() + dt * tpl->m_rotationSpeed.ToRadians());
}

// Returns true when at least one contact counts, even if the direction stays the same.
// updateRelease ignores the result and looks at the current action instead.
bool Bor_AIFishBehavior::checkContacts() {
    const PhysWorld* world = PhysWorld::instance();
    const PhysShape* shape = m_phantom ? m_phantom->getCurrentShape() : nullptr;
    if (!world || !shape || !m_actor)
        return false;
    const Vec2d pos = m_actor->get2DPos();
    PhysContactsContainer found;
    world->checkEncroachment(pos, m_previousPosition, m_actor->getAngle(), shape, ECollisionFilter(ContactFilter),
                             m_actor->getDepth(), found);
    // The contacts that count, in order.
    u32 kept[PhysMaxContacts];
    u32 keptCount = 0;
    for (u32 i = 0; i < found.size(); ++i) {
        const SCollidableContact& c = found[i];
        Actor* other = fishTouchedActor(c);
        if (other == m_actor)
            continue;
        if (other) {
            // The other actor is asked by event and writes its answer into it; contacts with dead
            // actors are dropped, as are those whose faction is one of the two values below.
            EventQueryIsDead dead;
            dead.setSender(m_actor->getRef());
            other->onEvent(&dead);
            if (dead.getIsDead())
                continue;
            const u32 faction = AIUtils::getFaction(other);
            if (faction == 0 || faction == 0xFFFFFFFFu)
                continue;
        }
        // An edge can belong to a polyline the fish itself owns, which the actor test above need
        // not catch.
        if (c.m_edgeIndex != PhysNoEdge) {
            PolyLine* line = fishTouchedPolyLine(c);
            if (line && line->getOwnerActor() == m_actor)
                continue;
        }
        // At most one entry is written per contact found, so the array relies on found holding no
        // more than PhysMaxContacts.
        kept[keptCount++] = i;
    }
    if (keptCount == 0)
        return false;
    u32 hurt = 0;
    u32 earliest = kept[0];
    for (u32 k = 0; k < keptCount; ++k) {
        const SCollidableContact& c = found[kept[k]];
        if (c.m_edgeIndex != PhysNoEdge) {
            PolyLine* line = nullptr;
            const PolyLineEdge* edge = nullptr;
            // The line may be named by the owner or by the collidable; whichever resolves to a
            // polyline is used to look up the edge.
            AIUtils::getPolyLine(AIUtils::getPolyLine(c.m_owner) ? c.m_owner : c.m_collidable, c.m_edgeIndex, line,
                                 edge);
            const Bor_GameMaterial_Template* material =
                edge ? DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(edge->getGameMaterial()))
                     : nullptr;
            if (material && material->getHurtLevel() > hurt)
                hurt = material->getHurtLevel();
        }
        // The strict comparison keeps the first of several contacts with equal m_t.
        if (c.m_t < found[earliest].m_t)
            earliest = kept[k];
    }
    // Hurting wins over bouncing. The hit data is stored because the hit is given only after the
    // spike-hit action has finished, and its direction is the flight reversed.
    if (hurt != 0) {
        m_spikeHitLevel = hurt;
        m_spikeHitDirection = m_flightDirection * -1.f;
        m_spikeHitPosition = found[kept[0]].m_contactPoint;
        setAction(m_spikeHitAction, 0);
        return true;
    }
    // The bounce uses the direction really travelled, not m_flightDirection. After a zero move m
    // is zero, the dot product below is 0 and the direction is left alone.
    const Vec2d m = fishUnitOrZero(pos - m_previousPosition);
    const Vec2d n = found[earliest].m_normal;
    if (m.dot(n * -1.f) >= 0.f)
        return true; // already moving away
    // Rounding can push the dot product slightly past 1, where acos returns NaN; the clamp
    // prevents it. acos gives only 0 to pi, so the sign of n.y picks the half: n (0, -1) gives
    // minus a quarter circle.
    const f32 c = std::fmax(-1.f, std::fmin(1.f, n.dot(Vec2d(1.f, 0.f))));
    f32 a = std::acos(c);
    if (!(n.y > 0.f))
        a = -a;
    // Mirrors the move: turn so n lies on the x axis, flip x, turn back. For m (0.6, 0.8) and n
    // (0, 1) local is (0.8, -0.6), then (-0.8, -0.6), and the result is (0.6, -0.8). Speed is
    // untouched.
    Vec2d local = fishRotate(m, -a);
    local.x = -local.x;
    m_flightDirection = fishRotate(local, a);
    return true;
}

// The end of the release action is ignored here; the flight is not ended by it.
void Bor_AIFishBehavior::onActionFinished() {
    if (m_spikeHitAction && m_currentAction == static_cast<AIAction*>(m_spikeHitAction))
        onSpikeHitFinished();
}

void Bor_AIFishBehavior::onSpikeHitFinished() {
    if (!m_aiComponent || !m_actor)
        return;
    // The hit carries an empty ActorRef, so it names no actor as its source. The depth is read
    // now, while the x and y were stored at contact.
    m_aiComponent->receiveHit(ActorRef(), m_spikeHitLevel, m_spikeHitDirection,
                              Vec3d(m_spikeHitPosition.x, m_spikeHitPosition.y, m_actor->getDepth()), 1, 0);
}

} // namespace ZOK
