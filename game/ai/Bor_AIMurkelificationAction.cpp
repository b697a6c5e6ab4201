/*
 * Carries a creature through a leap at a target, with animation markers starting each phase.
 * Activation asks the target for a position and stores the offset to it; "MRK_Jump" launches the
 * mover over that offset, "MRK_Antigrav_Start" holds it in the air and "MRK_Antigrav_Stop" throws
 * it down. update then waits for an edge to land on and for the animation to end. A successful hit
 * can disable the actor until Bor_EventUnmurkelify brings it back. The mover's gravity multiplier
 * is borrowed: saved on activation, changed by the phases and restored on deactivation.
 */
#include "game/ai/Bor_AIMurkelificationAction.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/physics/PhysWorld.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/events/Bor_MurkelEvents.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

Bor_AIMurkelificationAction_Template::Bor_AIMurkelificationAction_Template()
    : m_jumpDuration(0.83f), m_jumpGravityMultiplier(0.5f), m_dropGravityMultiplier(2.f), m_dropSpeed(10.f),
      m_hitProgress(0.5f), m_maxTargetHeight(2.99f), m_maxTargetVerticalDistance(3.f) {}

void Bor_AIMurkelificationAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIPerformHitPunchAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_jumpDuration);
    serializer->Serialize(nullptr, m_jumpGravityMultiplier);
    serializer->Serialize(nullptr, m_dropGravityMultiplier);
    serializer->Serialize(nullptr, m_dropSpeed);
    serializer->Serialize(nullptr, m_hitProgress);
    serializer->Serialize(nullptr, m_maxTargetHeight);
    serializer->Serialize(nullptr, m_maxTargetVerticalDistance);
}

AIAction* Bor_AIMurkelificationAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIMurkelificationAction();
}

Bor_AIMurkelificationAction::Bor_AIMurkelificationAction()
    : m_mover(nullptr), m_jumpTimeLeft(0.f), m_savedGravityMultiplier(0.f), m_firstUpdate(1), m_lastPos(0.f, 0.f),
      m_jumping(0), m_jumpProgress(0.f), m_jumpTimeOver(0), m_falling(0), m_landed(0), m_targetOffset(0.f, 0.f),
      m_targetPos(0.f, 0.f), m_jumpAtOnce(0), m_enemyTouched(0) {}

const Bor_AIMurkelificationAction_Template& Bor_AIMurkelificationAction::leapTemplate() const {
    // Stands in when the template is of another class, so callers get a usable reference and need
    // no null test. Being static, it outlives each caller.
    static const Bor_AIMurkelificationAction_Template defaults;
    const Bor_AIMurkelificationAction_Template* tpl = DynamicCast<Bor_AIMurkelificationAction_Template>(m_template);
    return tpl ? *tpl : defaults;
}

void Bor_AIMurkelificationAction::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIPerformHitPunchAction::onActorLoaded(type);
    if (m_actor && m_aiComponent) {
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventHitSuccessful::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(Bor_EventUnmurkelify::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventInteractionQuery::GetClassCRCStatic(), m_aiComponent);
        // The stims manager's notice of a contact, which stops the hits.
        m_actor->registerEvent(EventStimNotify::GetClassCRCStatic(), m_aiComponent);
    }
    m_mover = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
}

bool Bor_AIMurkelificationAction::isValid(const Actor* actor, const Actor* victim) const {
    // The query goes to the live victim, found again by its reference.
    Actor* target = victim ? AIUtils::getActor(victim->getRef()) : nullptr;
    if (!target)
        return false;
    Bor_EventQueryCanMurkelify query;
    query.setSender(actor ? actor->getRef() : ObjectRef());
    // The victim answers by writing into the query, which is read once the call returns.
    target->onEvent(&query);
    return query.m_canMurkelify != 0;
}

void Bor_AIMurkelificationAction::onActivate() {
    Bor_AIPerformHitPunchAction::onActivate();
    m_firstUpdate = 1;
    m_jumpProgress = 0.f;
    m_jumping = 0;
    m_jumpTimeOver = 0;
    m_falling = 0;
    m_landed = 0;
    m_enemyTouched = 0;
    // Must be saved before jump() below can replace it, or deactivation would restore the jump's
    // own multiplier.
    if (m_mover)
        m_savedGravityMultiplier = m_mover->getGravityMultiplier();
    if (!m_actor)
        return;
    const Vec2d pos = m_actor->get2DPos();
    // With m_jumpAtOnce set, m_targetPos is used as it stands and the target is not asked.
    if (!m_jumpAtOnce) {
        const Bor_AIMurkelificationAction_Template& tpl = leapTemplate();
        bool accepted = false;
        if (Actor* target = AIUtils::getActor(m_target)) {
            Bor_EventQueryMurkelificationPosition query;
            query.setSender(m_actor->getRef());
            target->onEvent(&query);
            m_targetPos = Vec2d(query.m_position.x, query.m_position.y);
            const Vec3d base = m_actor->getBase();
            const f32 dy = m_targetPos.y - base.y;
            // The first limit applies only upwards, the second both ways. With the defaults of
            // 2.99 and 3, a dy of 2 passes, 2.995 fails the first, -2.995 passes and -3.5 fails
            // the second.
            accepted = !(dy > tpl.m_maxTargetHeight) && !(std::fabs(dy) > tpl.m_maxTargetVerticalDistance);
        }
        // No target, or one out of reach, turns the leap into a hop to a point one unit straight
        // above.
        if (!accepted)
            m_targetPos = pos + Vec2d(0.f, 1.f);
    }
    // Fixed from here on: a target that moves before or during the jump is not followed.
    m_targetOffset = m_targetPos - pos;
    if (m_jumpAtOnce)
        jump();
}

void Bor_AIMurkelificationAction::onDeactivate() {
    Bor_AIPerformHitPunchAction::onDeactivate();
    if (m_mover)
        m_mover->setGravityMultiplier(m_savedGravityMultiplier);
    // The request for an immediate jump holds for one activation only.
    m_jumpAtOnce = 0;
}

void Bor_AIMurkelificationAction::jump() {
    if (!m_actor)
        return;
    const Bor_AIMurkelificationAction_Template& tpl = leapTemplate();
    const f32 t = tpl.m_jumpDuration;
    m_jumping = 1;
    m_jumpTimeLeft = t > 0.f ? t : 0.f;
    m_lastPos = m_actor->get2DPos();
    if (!m_mover)
        return;
    m_mover->setGravityMultiplier(tpl.m_jumpGravityMultiplier);
    // The mover lets go of its edge before it is given the launch speed.
    m_mover->unstick(1);
    // A zero time is a jump already over: no launch speed.
    if (t > 0.f) {
        const PhysWorld* world = PhysWorld::instance();
        const Vec2d g = world ? world->getGravity(m_actor->get2DPos(), m_actor->getDepth()) : Vec2d(0.f, 0.f);
        // Solves offset = v * t + gravity * t * t / 2 for v, with gravity scaled by the jump
        // multiplier. For an offset of (2, 1), t = 1, a multiplier of 0.5 and g.y = -10, v is (2,
        // 3.5): the rise of 3.5 less a fall of 2.5 gives the wanted 1. Only the y part of gravity
        // is compensated.
        m_mover->setSpeed(
            Vec2d(m_targetOffset.x / t, m_targetOffset.y / t - t * 0.5f * tpl.m_jumpGravityMultiplier * g.y));
    }
}

void Bor_AIMurkelificationAction::update(f32 dt) {
    // Not the strike base's update: its hit marker has no effect here.
    if (m_firstUpdate) {
        // The first update after an activation does nothing else, so the jump clock does not
        // advance, even when the jump began during activation.
        m_firstUpdate = 0;
    } else if (m_landed) {
        // Reached from the update after the landing was noticed, so the animation's end is not
        // tested in that same frame.
        if (isAnimFinished() && m_aiBehavior)
            m_aiBehavior->onActionFinished();
    } else if (m_falling) {
        // Holding an edge counts as a landing only once "MRK_Antigrav_Stop" has set m_falling; an
        // edge met earlier is ignored.
        if (m_mover && m_mover->getStickedEdge())
            m_landed = 1;
    } else if (m_jumping) {
        updateJump(dt);
    }
}

void Bor_AIMurkelificationAction::updateJump(f32 dt) {
    if (!m_actor)
        return;
    const Bor_AIMurkelificationAction_Template& tpl = leapTemplate();
    const f32 t = tpl.m_jumpDuration;
    // Taken before the clock is reduced, so it trails by one update. With a duration of 1 and
    // steps of 0.25 it reads 0, 0.25, 0.5 and 0.75, and the time is already over in that fourth
    // update. A zero duration reads 1 at once.
    m_jumpProgress = t > 0.f ? 1.f - m_jumpTimeLeft / t : 1.f;
    m_jumpTimeLeft = std::max(m_jumpTimeLeft - dt, 0.f);
    // Strikes again at each update past the hit progress until an enemy contact is reported. The
    // test is strict: at a threshold of 0.5, a progress of exactly 0.5 does not strike.
    if (m_jumpProgress > tpl.m_hitProgress && !m_enemyTouched)
        performHit();
    if (m_jumpTimeLeft == 0.f)
        m_jumpTimeOver = 1;
    if (m_jumpProgress < tpl.m_hitProgress) {
        // Turned along the motion.
        Vec2d u = m_actor->get2DPos() - m_lastPos;
        // A step shorter than 1e-5 has no usable direction and would divide by almost nothing when
        // normalized.
        u = u.sqrnorm() > 1e-10f ? u.normalized() : Vec2d(0.f, 0.f);
        const f32 d = u.dot(Vec2d(1.f, 0.f));
        f32 heading = d > 1.f ? 0.f : (d < -1.f ? MTH_PI : std::acos(d));
        // The expression comes down to -u.y, so downward motion gets a negative heading: (0, -1)
        // gives pi/2 from acos and then -pi/2.
        if (u.x * 0.f - u.y * 1.f >= 0.f)
            heading = -heading;
        m_actor->setAngle(heading + (m_actor->isFlipped() ? 0.f : MTH_PI));
        m_lastPos = m_actor->get2DPos();
    } else {
        // From the hit progress onwards the actor is held upright, whatever way it moves.
        m_actor->setAngle(0.f);
    }
}

void Bor_AIMurkelificationAction::onEvent(Event* event) {
    Bor_AIPerformHitAction::onEvent(event);
    if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        const Bor_AIMurkelificationAction_Template& tpl = leapTemplate();
        if (marker->m_name == StringID("MRK_Jump")) {
            // Once the jump has begun, by an earlier marker or by m_jumpAtOnce, another marker
            // must not launch it again or restart its clock.
            if (!m_jumping)
                jump();
        } else if (marker->m_name == StringID("MRK_Antigrav_Start")) {
            if (m_mover) {
                // Both settings are needed to hang still: without gravity alone, the mover would
                // keep drifting at its launch speed.
                m_mover->setSpeed(Vec2d(0.f, 0.f));
                m_mover->setGravityMultiplier(0.f);
            }
        } else if (marker->m_name == StringID("MRK_Antigrav_Stop")) {
            if (m_mover) {
                m_mover->setGravityMultiplier(tpl.m_dropGravityMultiplier);
                const Vec2d down = m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
                // The drop follows the creature's current gravity direction, and straight down is
                // used only when there is no AI component.
                m_mover->setSpeed(down * tpl.m_dropSpeed);
            }
            m_falling = 1;
        }
    } else if (const EventHitSuccessful* hit = DynamicCast<EventHitSuccessful>(event)) {
        takeOver(hit->getSender());
    } else if (const Bor_EventUnmurkelify* freed = DynamicCast<Bor_EventUnmurkelify>(event)) {
        release(freed->getSender());
    } else if (const EventStimNotify* notice = DynamicCast<EventStimNotify>(event)) {
        const Actor* touched = AIUtils::getActor(notice->getSender());
        // Contact with an actor that is not an enemy leaves the flag alone, so the strikes go on.
        if (touched && m_aiComponent &&
            AIUtils::isEnemy(m_aiComponent->getFaction(), AIUtils::getFaction(touched), nullptr))
            m_enemyTouched = 1;
    } else if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event)) {
        // No interaction: the creature cannot be crushed while it leaps.
        query->setAnswer(0);
    }
}

void Bor_AIMurkelificationAction::takeOver(const ObjectRef& victim) {
    const Actor* taken = AIUtils::getActor(victim);
    // The victim is passed as both arguments, so it also appears as the sender of the query it
    // answers.
    if (m_actor && taken && isValid(taken, taken))
        m_actor->disable();
}

void Bor_AIMurkelificationAction::release(const ObjectRef& victim) {
    if (!m_actor)
        return;
    m_actor->enable();
    // The bind is undone before the actor is moved below, so it no longer hangs on a parent when
    // it gets its new position.
    if (m_actor->getBinding()->getParent().isValid())
        m_actor->getBinding()->unbindFromParent();
    Actor* freer = AIUtils::getActor(victim);
    // If the sender no longer exists, the actor is still enabled and unbound, but it stays where
    // it is and the action is not reported as finished.
    if (!freer)
        return;
    if (m_aiBehavior)
        m_aiBehavior->onActionFinished();
    Bor_EventQueryMurkelificationPosition query;
    query.setSender(m_actor->getRef());
    freer->onEvent(&query);
    m_actor->setPos(query.m_position);
}

// The flags add up and are cleared only by the next activation: after a landing, "HasJumped",
// "Falling" and "Landed" can all read 1 together, so the animation has to give the later phase
// priority.
void Bor_AIMurkelificationAction::updateAnimInputs() {
    setAIAnimInput(m_animatedComponent, StringID("HasJumped"), u32(m_jumping));
    setAIAnimInputF32(m_animatedComponent, StringID("JumpCursor"), m_jumpProgress);
    setAIAnimInput(m_animatedComponent, StringID(JumpTimeOverInput), u32(m_jumpTimeOver));
    setAIAnimInput(m_animatedComponent, StringID("Falling"), u32(m_falling));
    setAIAnimInput(m_animatedComponent, StringID("Landed"), u32(m_landed));
}

} // namespace ZOK
