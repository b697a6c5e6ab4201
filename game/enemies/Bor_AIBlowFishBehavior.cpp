/*
 * Runs an enemy that rests, notices a player, swells up, stays swollen while a player is near,
 * then shrinks back to rest. Each update runs the handler of the current action; the start
 * functions pick the next one and share a single countdown, m_timer. The swelling progress feeds
 * both the phantom's circle and an animation input. While swelling, swollen or shrinking it
 * punches the actors it touches, with a hit memory spacing out repeats. A tween, paused from
 * detection until deflation ends, moves the actor; without one it drifts, pushed by neighbours of
 * its faction and pulled home.
 */
#include "game/enemies/Bor_AIBlowFishBehavior.h"

#include <algorithm>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/EventActivate.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

// --- template --------------------------------------------------------------------

Bor_AIBlowFishBehavior_Template::~Bor_AIBlowFishBehavior_Template() {
    // The action templates are owned here; onActorLoaded merely passes them to createAiAction, so
    // nothing there may delete them. A null one is harmless, as delete ignores it.
    delete m_idleAction;
    delete m_detectAction;
    delete m_inflatedIdleAction;
    delete m_inflateAction;
    delete m_deflateAction;
}

void Bor_AIBlowFishBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundBaseBehavior_Template::SerializeImpl(serializer, flags);
    // The order of these calls is the data layout: the floats go in with a null name, so only
    // their position tells them apart. Reorder them only together with the data.
    AIAction_Template::SerializeMember(serializer, m_idleAction, flags);
    AIAction_Template::SerializeMember(serializer, m_detectAction, flags);
    AIAction_Template::SerializeMember(serializer, m_inflatedIdleAction, flags);
    AIAction_Template::SerializeMember(serializer, m_inflateAction, flags);
    AIAction_Template::SerializeMember(serializer, m_deflateAction, flags);
    serializer->Serialize(nullptr, m_detectRange);
    serializer->Serialize(nullptr, m_inflateRange);
    serializer->Serialize(nullptr, m_inflateDuration);
    serializer->Serialize(nullptr, m_inflatedScale);
    serializer->Serialize(nullptr, m_deflateDuration);
    // No function here reads this value, but it holds its place in the sequence: without the call,
    // each later field would take the value of the one before it.
    serializer->Serialize(nullptr, m_unusedFloat);
    serializer->Serialize(nullptr, m_inflatedStayDuration);
    serializer->Serialize(nullptr, m_repulsionFactor);
    serializer->Serialize(nullptr, m_homeAttraction);
    serializer->Serialize(nullptr, m_velocityDamping);
    serializer->Serialize(nullptr, m_rehitDelay);
}

AIBehavior* Bor_AIBlowFishBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIBlowFishBehavior();
}

// --- behaviour -------------------------------------------------------------------

namespace {

// The unit vector, or zero for a vector of nothing.
Vec2d blowFishUnitOrZero(const Vec2d& v) {
    // The limit is on the squared length, so vectors up to 1e-5 long count as zero. This keeps two
    // actors at the same spot from causing a division by zero.
    const f32 sq = v.sqrnorm();
    return sq > 1e-10f ? v.normalized() : Vec2d(0.f, 0.f);
}

// The progress of a change that lasts `duration` with `timer` left: a
// duration not above 0 is complete.
f32 blowFishProgressOf(f32 timer, f32 duration) { return duration > 0.f ? 1.f - timer / duration : 1.f; }

// What a contact met: a body or phantom is the world's record of an object,
// the contact's owner; an actor or a polyline. The collidable itself is
// tried too, for a query that reports the object directly.
Actor* blowFishTouchedActor(const SCollidableContact& c) {
    if (Actor* a = AIUtils::getActor(c.m_owner))
        return a;
    return AIUtils::getActor(c.m_collidable);
}
PolyLine* blowFishTouchedPolyLine(const SCollidableContact& c) {
    if (PolyLine* line = AIUtils::getPolyLine(c.m_owner))
        return line;
    return AIUtils::getPolyLine(c.m_collidable);
}

} // namespace

// Gives null when the template is of another class, which is why callers test the result or fall
// back to a duration of 0.
const Bor_AIBlowFishBehavior_Template* Bor_AIBlowFishBehavior::getFishTemplate() const {
    return DynamicCast<Bor_AIBlowFishBehavior_Template>(m_template);
}

PhysShapeCircle* Bor_AIBlowFishBehavior::getCircle() const {
    return m_phantom ? DynamicCast<PhysShapeCircle>(m_phantom->getCurrentShapeMutable()) : nullptr;
}

const PhysShapeCircle* Bor_AIBlowFishBehavior::getScaledCircle() const {
    return m_phantom ? DynamicCast<PhysShapeCircle>(m_phantom->getScaledDefaultShape()) : nullptr;
}

f32 Bor_AIBlowFishBehavior::getCurrentRadius() const {
    const PhysShapeCircle* circle = getCircle();
    return circle ? circle->getRadius() : m_baseRadius;
}

void Bor_AIBlowFishBehavior::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIGroundBaseBehavior::onActorLoaded(type);
    const Bor_AIBlowFishBehavior_Template* tpl = getFishTemplate();
    if (!tpl || !m_actor)
        return;
    // The actor can be loaded again on a hot reload; the test keeps the existing actions instead
    // of creating a second set.
    if (m_actions.empty()) {
        m_idleAction = createAiAction(tpl->m_idleAction);
        m_detectAction = createAiAction(tpl->m_detectAction);
        m_inflatedIdleAction = createAiAction(tpl->m_inflatedIdleAction);
        m_inflateAction = createAiAction(tpl->m_inflateAction);
        m_deflateAction = createAiAction(tpl->m_deflateAction);
    }
    if (m_aiComponent) {
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventActivate::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(PunchStim::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventQueryCanReceiveHit::GetClassCRCStatic(), m_aiComponent);
    }
    m_phantom = m_actor->GetComponent<PhantomComponent>();
    m_tween = m_actor->GetComponent<TweenComponent>();
    // The base radius comes from the scaled default shape, not the current one, whose radius
    // updateScale overwrites. updateScale multiplies this value afresh each time, so rounding does
    // not build up.
    if (const PhysShapeCircle* circle = getScaledCircle())
        m_baseRadius = circle->getRadius();
    startIdle();
}

void Bor_AIBlowFishBehavior::onActivate() { startIdle(); }

void Bor_AIBlowFishBehavior::startIdle() { setAction(m_idleAction, 0); }

void Bor_AIBlowFishBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    // The action is read once, so at most one handler runs per update even when that handler
    // switches action. The null test matters: a null current action would otherwise match an
    // action that is null itself.
    AIAction* current = m_currentAction;
    if (current) {
        if (current == m_idleAction)
            updateIdle();
        else if (current == m_detectAction)
            updateDetect();
        else if (current == m_inflateAction)
            updateInflate(dt);
        else if (current == m_inflatedIdleAction)
            updateInflatedIdle(dt);
        else if (current == m_deflateAction)
            updateDeflate(dt);
    }
    // With a tween the position is left to it; the drift would otherwise move the actor as well.
    if (!m_tween)
        updatePosition(dt);
    // Counting down after the handlers means a timer set in this update loses this dt at once: 0.5
    // s at a dt of 0.1 becomes 0.4, and the next updateInflate gets a progress of 0.2. The clamp
    // makes the timer land on exactly 0, which the == 0.f tests rely on.
    m_timer = std::max(m_timer - dt, 0.f);
}

void Bor_AIBlowFishBehavior::updateIdle() {
    // The timer can still be running here when the deflate action finished ahead of its duration;
    // detection waits for the rest of it.
    if (m_timer == 0.f && isPlayerDetected(false))
        startDetect();
}

void Bor_AIBlowFishBehavior::pauseTween() {
    if (m_tween)
        m_tween->pause();
}

void Bor_AIBlowFishBehavior::resumeTween() {
    if (m_tween)
        m_tween->resumeTweening();
}

void Bor_AIBlowFishBehavior::startDetect() {
    pauseTween();
    setAction(m_detectAction, 0);
    // Raised here so that updateInflatedIdle finds it set on its first update, even if the player
    // left during the inflation.
    m_playerSeen = true;
}

void Bor_AIBlowFishBehavior::updateDetect() {
    // The test uses the inflate range, and this state has no way back to idle of its own: it holds
    // until a player comes that close.
    if (isPlayerDetected(true))
        startInflate();
}

void Bor_AIBlowFishBehavior::startInflate() {
    const Bor_AIBlowFishBehavior_Template* tpl = getFishTemplate();
    m_timer = tpl ? tpl->m_inflateDuration : 0.f;
    setAction(m_inflateAction, 0);
    // The memory ages only inside updateStim, which does not run in idle or detect, so leftovers
    // from the last inflation would still block hits.
    m_hitMemoryCount = 0;
}

void Bor_AIBlowFishBehavior::updateInflate(f32 dt) {
    const Bor_AIBlowFishBehavior_Template* tpl = getFishTemplate();
    // Progress and radius are set before the timer test, so the update that leaves this state does
    // so at progress 1. A duration of 0 gets there on its first update.
    m_inflateProgress = blowFishProgressOf(m_timer, tpl ? tpl->m_inflateDuration : 0.f);
    updateScale();
    updateStim(dt);
    if (m_timer == 0.f)
        startInflatedIdle();
}

void Bor_AIBlowFishBehavior::startInflatedIdle() { setAction(m_inflatedIdleAction, 0); }

void Bor_AIBlowFishBehavior::updateInflatedIdle(f32 dt) {
    const Bor_AIBlowFishBehavior_Template* tpl = getFishTemplate();
    updateStim(dt);
    const bool seen = isPlayerDetected(false);
    if (!seen) {
        // m_playerSeen is the previous update's answer, so the stay time is loaded once, in the
        // update that loses the player, and then runs down. A player who returns stops the
        // deflation, and the next loss loads the full time again. A stay of 0 deflates in the same
        // update.
        if (m_playerSeen)
            m_timer = tpl ? tpl->m_inflatedStayDuration : 0.f;
        if (m_timer == 0.f)
            startDeflate();
    }
    m_playerSeen = seen;
}

void Bor_AIBlowFishBehavior::startDeflate() {
    const Bor_AIBlowFishBehavior_Template* tpl = getFishTemplate();
    m_timer = tpl ? tpl->m_deflateDuration : 0.f;
    setAction(m_deflateAction, 0);
}

void Bor_AIBlowFishBehavior::updateDeflate(f32 dt) {
    const Bor_AIBlowFishBehavior_Template* tpl = getFishTemplate();
    // Deflating runs the progress back: 1 - (1 - timer / duration).
    m_inflateProgress = 1.f - blowFishProgressOf(m_timer, tpl ? tpl->m_deflateDuration : 0.f);
    updateScale();
    updateStim(dt);
    if (m_timer == 0.f) {
        // The player is not looked for while deflating; a player still near is picked up again
        // from idle.
        resumeTween();
        startIdle();
    }
}

void Bor_AIBlowFishBehavior::onDeflateFinished() {
    resumeTween();
    startIdle();
}

void Bor_AIBlowFishBehavior::onActionFinished() {
    // Second way out of deflation, for an action that finishes before the timer. Whichever comes
    // first switches to idle, so the other no longer applies.
    if (m_currentAction && m_currentAction == m_deflateAction)
        onDeflateFinished();
}

bool Bor_AIBlowFishBehavior::isPlayerDetected(bool useInflateRange) const {
    const Bor_AIBlowFishBehavior_Template* tpl = getFishTemplate();
    const GameManager* game = GameManager::instance();
    if (!tpl || !game || !m_actor)
        return false;
    const f32 range = useInflateRange ? tpl->m_inflateRange : tpl->m_detectRange;
    // Players on another depth layer are ignored, however close they are in 2D.
    const DepthRange layer(m_actor->getDepth());
    const Vec2d at = m_actor->get2DPos();
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Player* player = game->getPlayer(i);
        if (!player || !player->isActive() || player->isDead())
            continue;
        const Actor* actor = player->getCurrentActorObject();
        if (!actor || DepthRange(actor->getDepth()) != layer)
            continue;
        // Squared distances avoid a root. The comparison is strict, so a range of 0 detects
        // nobody.
        if ((actor->get2DPos() - at).sqrnorm() < range * range)
            return true;
    }
    return false;
}

void Bor_AIBlowFishBehavior::updateScale() {
    const Bor_AIBlowFishBehavior_Template* tpl = getFishTemplate();
    PhysShapeCircle* circle = getCircle();
    if (!tpl || !circle)
        return;
    // Progress 0 gives the base radius and 1 the base times m_inflatedScale. With a base of 0.5, a
    // scale of 3 and a progress of 0.5: 0.5 * (1 + 0.5 * 2) = 1.
    circle->setRadius(m_baseRadius * (1.f + m_inflateProgress * (tpl->m_inflatedScale - 1.f)));
}

u32 Bor_AIBlowFishBehavior::groupContacts(const SCollidableContact* contacts, u32 count, bool polylineOwners) {
    m_groupCount = 0;
    // Looking at no more than MaxGrouped contacts also limits how many indices a single group can
    // receive.
    for (u32 c = 0; c < count && c < MaxGrouped; ++c) {
        const SCollidableContact& contact = contacts[c];
        // An actor's phantom is the actor's own: the actor is the one
        // touched; a polyline's counts for its owner actor.
        ObjectRef actor;
        if (Actor* a = blowFishTouchedActor(contact)) {
            actor = a->getRef();
        } else if (PolyLine* line = blowFishTouchedPolyLine(contact)) {
            if (polylineOwners && line->getOwnerActor())
                actor = line->getOwnerActor()->getRef();
        }
        // The fish's own phantom can be among the contacts; without this test it would punch or
        // repel itself.
        if (!actor.isValid() || (m_actor && actor == m_actor->getRef()))
            continue;
        // Keep the table sorted by reference: the order the actors are hit in.
        u32 at = 0;
        while (at < m_groupCount && m_groups[at].actor < actor)
            ++at;
        if (at < m_groupCount && m_groups[at].actor == actor) {
            Group& g = m_groups[at];
            // Groups store one-byte indices into the caller's contacts, so MaxGrouped may not
            // exceed 256, and a group is meaningful only while that container lives and until the
            // next groupContacts call.
            g.contacts[g.count++] = u8(c);
            continue;
        }
        if (m_groupCount == MaxGrouped) {
            ++m_dropped;
            continue;
        }
        // Shifts from the top down so that no entry is overwritten before it is copied. With
        // references 3 and 7 in the table, a new 5 stops at index 1, 7 moves to index 2 and 5
        // takes its place.
        for (u32 k = m_groupCount; k > at; --k)
            m_groups[k] = m_groups[k - 1];
        m_groups[at].actor = actor;
        m_groups[at].contacts[0] = u8(c);
        m_groups[at].count = 1;
        ++m_groupCount;
    }
    return m_groupCount;
}

bool Bor_AIBlowFishBehavior::remembers(const ObjectRef& actor) const {
    for (u32 i = 0; i < m_hitMemoryCount; ++i)
        if (m_hitMemory[i].actor == actor)
            return true;
    return false;
}

void Bor_AIBlowFishBehavior::remember(const ObjectRef& actor, f32 delay) {
    // A full memory counts the loss and stores nothing, so that actor is not held off at the next
    // update.
    if (m_hitMemoryCount == MaxGrouped) {
        ++m_dropped;
        return;
    }
    m_hitMemory[m_hitMemoryCount++] = Memory{actor, delay};
}

void Bor_AIBlowFishBehavior::updateStim(f32 dt) {
    const Bor_AIBlowFishBehavior_Template* tpl = getFishTemplate();
    const PhysWorld* world = PhysWorld::instance();
    const PhysShapeCircle* shape = getScaledCircle();
    if (tpl && world && shape && m_actor) {
        const Vec2d at = m_actor->get2DPos();
        PhysContactsContainer contacts;
        // Start and end are the same point: the query covers where the fish is now, not a path.
        world->collidePhantoms(at, at, 0.f, shape, m_actor->getDepth(), ECollisionFilter(StimFilter), contacts);
        groupContacts(contacts.data(), contacts.size(), true);
        PunchStim stim;
        stim.setSender(m_actor->getRef());
        stim.setPos(at);
        stim.setPrevPos(at);
        stim.setAngle(m_actor->getAngle());
        stim.setDepth(m_actor->getDepth());
        stim.setFaction(m_aiComponent ? m_aiComponent->getFaction() : HitStim::NoFaction);
        stim.setLevel(StimLevel);
        stim.m_receiveHitType = StimPunchType;
        stim.m_hitParam = 0.f;
        stim.m_radial = 1;
        stim.m_hitFactor = 1.f;
        for (u32 g = 0; g < m_groupCount; ++g) {
            const Group& group = m_groups[g];
            if (remembers(group.actor))
                continue;
            // Remembered before the reference is resolved, so one that yields no actor is not
            // tried again until the delay has passed either.
            remember(group.actor, tpl->m_rehitDelay);
            Actor* victim = AIUtils::getActor(group.actor);
            if (!victim)
                continue;
            for (u32 k = 0; k < group.count; ++k)
                stim.addContact(contacts[group.contacts[k]]);
            stim.setDirection(blowFishUnitOrZero(victim->get2DPos() - at));
            victim->onEvent(&stim);
            ++m_hitsDelivered;
            // One stim serves every victim in turn; without clearing, the next would also receive
            // this one's contacts.
            stim.clearContacts();
        }
    }
    // Age the memory in place; entries that reach 0 leave it.
    u32 kept = 0;
    for (u32 i = 0; i < m_hitMemoryCount; ++i) {
        Memory m = m_hitMemory[i];
        // A new entry is aged in the call that made it. With a delay of 0.25 and a dt of 0.1 it
        // goes 0.15, 0.05, 0, so the actor is hit again on the third update after the hit. A delay
        // of 0 hits on every update.
        m.delay = std::max(m.delay - dt, 0.f);
        if (m.delay > 0.f)
            m_hitMemory[kept++] = m;
    }
    m_hitMemoryCount = kept;
}

void Bor_AIBlowFishBehavior::updatePosition(f32 dt) {
    const Bor_AIBlowFishBehavior_Template* tpl = getFishTemplate();
    if (!tpl || !m_actor)
        return;
    Vec2d push(0.f, 0.f);
    const PhysWorld* world = PhysWorld::instance();
    const PhysShapeCircle* circle = getCircle();
    const Vec2d local = m_actor->getLocalPos().truncateTo2D();
    if (world && circle) {
        const Vec2d at = m_actor->get2DPos();
        PhysContactsContainer contacts;
        world->collidePhantoms(at, at, 0.f, circle, m_actor->getDepth(), ECollisionFilter(DriftFilter), contacts);
        // False here: touching a polyline does not count as touching its owner, so only actors met
        // directly can push the fish.
        groupContacts(contacts.data(), contacts.size(), false);
        const f32 r = circle->getRadius();
        const u32 faction = m_aiComponent ? m_aiComponent->getFaction() : HitStim::NoFaction;
        // A radius of nothing has no overlap to measure.
        if (r > 1e-6f) {
            for (u32 g = 0; g < m_groupCount; ++g) {
                const Actor* other = AIUtils::getActor(m_groups[g].actor);
                // Only neighbours of the fish's own faction repel it, which spreads a group out.
                if (!other || AIUtils::getFaction(other) != faction)
                    continue;
                const Vec2d otherPos = other->get2DPos();
                const f32 d1 = (contacts[m_groups[g].contacts[0]].m_contactPoint - otherPos).norm();
                const f32 d2 = (local - otherPos).norm();
                const f32 f = (r + std::abs(d2 - d1)) / (2.f * r);
                // Pushes from several neighbours add up, each along the line away from that
                // neighbour. The factor is at least 0.5; with a radius of 1 and distances that
                // differ by 0.5 it is (1 + 0.5) / 2 = 0.75. Only the group's first contact is
                // measured.
                push = push + blowFishUnitOrZero(at - otherPos) * (f * tpl->m_repulsionFactor);
            }
        }
    }
    // A unit vector, so the pull is equally strong at any distance from the initial position and
    // vanishes on it.
    const Vec2d home = blowFishUnitOrZero(m_actor->getLocalInitialPos().truncateTo2D() - local);
    // Damping multiplies once per update, whatever dt is. From rest, with no push, an attraction
    // of 2, a dt of 0.1 and a damping of 0.9, the velocity becomes 0.18 and the step 0.018.
    m_velocity = (m_velocity + (push + home * tpl->m_homeAttraction) * dt) * tpl->m_velocityDamping;
    m_actor->setLocal2DPos(local + m_velocity * dt);
}

void Bor_AIBlowFishBehavior::onEvent(Event* event) {
    // Calls AIBehavior directly, so an override in Bor_AIGroundBaseBehavior would not run; update
    // and updateAnimInputs do the same.
    AIBehavior::onEvent(event);
    if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        if (!m_currentAction || m_currentAction != m_inflatedIdleAction || !m_actor)
            return;
        Actor* sender = AIUtils::getActor(punch->getSender());
        const u32 faction = m_aiComponent ? m_aiComponent->getFaction() : HitStim::NoFaction;
        if (!sender || sender == m_actor || !AIUtils::isEnemyHit(punch, faction, nullptr))
            return;
        // This punch type gets only a hit confirmation with flag 0, and no counter punch.
        if (punch->m_receiveHitType == NoticedPunchType) {
            EventHitSuccessful answer;
            answer.setSender(m_actor->getRef());
            answer.setFlag(0);
            sender->onEvent(&answer);
            return;
        }
        const Vec2d at = m_actor->get2DPos();
        // The counter goes straight to the puncher, without contacts and without touching the hit
        // memory, so a contact hit from updateStim can still reach the same actor.
        PunchStim counter;
        counter.setSender(m_actor->getRef());
        counter.setPos(at);
        counter.setPrevPos(at);
        counter.setAngle(m_actor->getAngle());
        counter.setDepth(m_actor->getDepth());
        counter.setFaction(faction);
        counter.setLevel(CounterPunchLevel);
        counter.m_receiveHitType = StimPunchType;
        counter.m_hitParam = 0.f;
        counter.m_radial = 1;
        counter.m_hitFactor = 1.f;
        counter.setDirection(blowFishUnitOrZero(sender->get2DPos() - at));
        sender->onEvent(&counter);
    } else if (EventQueryCanReceiveHit* query = DynamicCast<EventQueryCanReceiveHit>(event)) {
        // Answers 0 only in the swollen state, the same one in which punches are countered; during
        // inflation and deflation the fish can still be hit.
        query->setCanReceive(m_currentAction && m_currentAction == m_inflatedIdleAction ? 0 : 1);
    }
}

void Bor_AIBlowFishBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    // The input named Scale carries the progress from 0 to 1, not the radius multiplier.
    setAIAnimInputF32(m_animatedComponent, StringID("Scale"), m_inflateProgress);
}

} // namespace ZOK
