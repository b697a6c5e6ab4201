/*
 * Drives the thrown boulder from load to break. Loading makes the flight behaviour and registers
 * for the dying and stim events; activation mutes the stim until Update finds the boulder old
 * enough. Events and punches leave flags and timers behind, and isInDeathCondition turns these
 * into a verdict, so nothing here destroys the boulder directly. A punch from another faction goes
 * on from processHit to startSentBack, and Update then refreshes the overlap flag that ends the
 * flight.
 */
#include "game/enemies/Bor_BoulderAIComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysWorld.h"
#include "game/enemies/Bor_AIBoulderSentBackBehavior.h"
#include "game/enemies/Bor_AIFruitRoamingBehavior.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/hazards/Bor_StimComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

Bor_BoulderAIComponent_Template::~Bor_BoulderAIComponent_Template() { delete m_sentBackBehavior; }

// The members are passed without names, so their order here is what matches them to the data, with
// the fruit's fields first.
void Bor_BoulderAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_FruitAIComponent_Template::SerializeImpl(serializer, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_sentBackBehavior, flags);
    serializer->Serialize(nullptr, m_sentBackMaxTime);
    serializer->Serialize(nullptr, m_maxBounces);
    serializer->Serialize(nullptr, m_lastBounceDelay);
    serializer->Serialize(nullptr, m_maxTimeWithoutBounce);
    serializer->Serialize(nullptr, m_deathDelayAfterStoneMan);
    serializer->Serialize(nullptr, m_minAgeAtStoneManDeath);
    serializer->Serialize(nullptr, m_stimDelay);
    serializer->Serialize(nullptr, m_sentBackSpeed);
    serializer->Serialize(nullptr, m_sentBackSpeedStrong);
}

ActorComponent* Bor_BoulderAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BoulderAIComponent();
}

u32 Bor_BoulderAIComponent_Template::getComponentClassCRC() const {
    return Bor_BoulderAIComponent::GetClassCRCStatic();
}

const Bor_BoulderAIComponent_Template* Bor_BoulderAIComponent::getBoulderTemplate() const {
    return DynamicCast<Bor_BoulderAIComponent_Template>(m_template);
}

// Null when the roam behaviour is of another class; the death test then skips the bounce rules.
const Bor_AIFruitRoamingBehavior* Bor_BoulderAIComponent::getRoam() const {
    return DynamicCast<Bor_AIFruitRoamingBehavior>(m_roam);
}

// False whenever there is no sent-back behaviour, which lets the death test use m_sentBack without
// a null check of its own.
bool Bor_BoulderAIComponent::isFlying() const { return m_sentBack && isCurrent(m_sentBack); }

void Bor_BoulderAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_BoulderAIComponent_Template* tpl = getBoulderTemplate();
    // Once m_loaded is set the existing behaviour is kept, so a reload does not make a second one.
    if (tpl && !m_loaded)
        m_sentBack = createAiBehaviorAndCast<Bor_AIBoulderSentBackBehavior>(tpl->m_sentBackBehavior);
    Bor_FruitAIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->registerEvent(Bor_EventDyingStoneMan::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventStimNotify::GetClassCRCStatic(), this);
    m_stim = m_actor->GetComponent<Bor_StimComponent>();
}

// The age is not reset here: a boulder activated again when already past its stim delay gets the
// stim back at its next update.
void Bor_BoulderAIComponent::onBecomeActive() {
    AIComponent::onBecomeActive();
    if (m_stim)
        m_stim->setDisabled(1);
}

void Bor_BoulderAIComponent::Update(f32 dt) {
    Bor_FruitAIComponent::Update(dt);
    const Bor_BoulderAIComponent_Template* tpl = getBoulderTemplate();
    // The age tested excludes this frame's dt, and the comparison is strict. With a delay of 0.5
    // and steps of 0.25 the updates see 0, 0.25, 0.5 and 0.75, so the stim comes on at the fourth.
    if (tpl && m_stim && m_age > tpl->m_stimDelay && m_stim->isDisabled())
        m_stim->setDisabled(0);
    if (isFlying())
        updateSentBack();
    // Starts at FLT_MAX, where adding a frame time changes nothing, so the first hit always passes
    // the interval test.
    m_hitFxTimer += dt;
    m_age += dt;
    if (m_stoneManDying)
        m_stoneManDeathTimer -= dt;
}

void Bor_BoulderAIComponent::updateSentBack() {
    const PhysShape* shape = m_phantomComponent ? m_phantomComponent->getCurrentShape() : nullptr;
    const PhysWorld* world = PhysWorld::instance();
    if (!shape || !world || !m_actor)
        return;
    PhysContactsContainer contacts;
    const Vec2d at = m_actor->get2DPos();
    // Start and end are the same point, which makes this an overlap test at the current place and
    // not a sweep along the path.
    m_encroaching = world->checkEncroachment(at, at, m_actor->getAngle(), shape, ECollisionFilter(FlightEncroachFilter),
                                             m_actor->getDepth(), contacts)
                        ? 1
                        : 0;
}

bool Bor_BoulderAIComponent::isInDeathCondition() const {
    const Bor_BoulderAIComponent_Template* tpl = getBoulderTemplate();
    if (!tpl)
        return Bor_FruitAIComponent::isInDeathCondition();
    if (m_hitByOwnFaction)
        return true;
    // A flight has its own rules and returns here: bounces, the dying stone man, a struck actor
    // and the fruit's own conditions do not count until it ends.
    if (isFlying()) {
        if (tpl->m_sentBackMaxTime >= 0.f && m_sentBack->getFlightTime() > tpl->m_sentBackMaxTime)
            return true;
        return m_encroaching != 0;
    }
    if (isCurrent(m_roam)) {
        if (const Bor_AIFruitRoamingBehavior* roam = getRoam()) {
            const f32 n = f32(roam->getBounceCount());
            const f32 t = roam->getTimeSinceBounce();
            // With 3 bounces, a last delay of 0.5 and a limit of 3 seconds: the third bounce
            // breaks it 0.5 seconds later, a fourth at once, and after two it breaks only when
            // more than 3 seconds pass without another. A fractional maximum such as 2.5 is never
            // equalled, so the third bounce breaks it immediately.
            if (n == tpl->m_maxBounces) {
                if (t >= tpl->m_lastBounceDelay)
                    return true;
            } else if (n > tpl->m_maxBounces) {
                return true;
            } else if (t > tpl->m_maxTimeWithoutBounce) {
                return true;
            }
        }
    }
    // With a minimum age of 0.5, a boulder aged 0.3 breaks at the first test after the event,
    // while one aged 2 waits for the timer to run out.
    if (m_stoneManDying && (m_age < tpl->m_minAgeAtStoneManDeath || m_stoneManDeathTimer <= 0.f))
        return true;
    if (m_struckLivingActor)
        return true;
    return Bor_FruitAIComponent::isInDeathCondition();
}

void Bor_BoulderAIComponent::onEvent(Event* event) {
    Bor_FruitAIComponent::onEvent(event);
    if (!event || !m_actor)
        return;
    if (DynamicCast<Bor_EventDyingStoneMan>(event)) {
        const Bor_BoulderAIComponent_Template* tpl = getBoulderTemplate();
        m_stoneManDying = 1;
        // A repeated dying event starts the delay again.
        m_stoneManDeathTimer = tpl ? tpl->m_deathDelayAfterStoneMan : 2.f;
    } else if (DynamicCast<EventStimNotify>(event)) {
        if (Actor* struck = AIUtils::getActor(event->getSender())) {
            // The struck actor fills in the query while handling it, so the answer can be read on
            // the next line.
            EventQueryIsDead query;
            query.setSender(m_actor->getRef());
            struck->onEvent(&query);
            m_struckLivingActor = query.getIsDead() ? 0 : 1;
        }
    }
}

void Bor_BoulderAIComponent::processHit(PunchStim* stim) {
    if (!stim || !m_actor)
        return;
    // The interval limits only the feedback. A punch that comes too soon after the last effect
    // still breaks the boulder or sends it back.
    if (m_fxControllerComponent && m_hitFxTimer > HitFxInterval) {
        const u32 handle = m_fxControllerComponent->playFeedback(stim->getSender(), stim->getActionFromHit(),
                                                                 m_actor->getRef(), StringID());
        m_fxControllerComponent->setFXPos(handle, stim->getFxPos());
        m_hitFxTimer = 0.f;
        ++m_hitFxCount;
    }
    if (stim->getFaction() == AIUtils::getFaction(m_actor)) {
        m_hitByOwnFaction = 1; // breaks at the next death test
        return;
    }
    startSentBack(stim);
}

void Bor_BoulderAIComponent::startSentBack(const PunchStim* stim) {
    const Bor_BoulderAIComponent_Template* tpl = getBoulderTemplate();
    if (!stim || !m_sentBack || !tpl || !m_actor)
        return;
    Vec2d direction = stim->getDirection();
    f32 speed = tpl->m_sentBackSpeed;
    // When the sender cannot be resolved, the punch's own direction and the normal speed stay in
    // use.
    if (Actor* attacker = AIUtils::getActor(stim->getSender())) {
        const Vec2d away = m_actor->get2DPos() - attacker->get2DPos();
        const f32 sq = away.sqrnorm();
        // Normalises the line from attacker to boulder: (3, 4) has a squared length of 25 and
        // becomes (0.6, 0.8). When the two practically coincide, the punch's direction is kept,
        // which avoids dividing by zero.
        if (sq > 1e-10f)
            direction = away * (1.f / std::sqrt(sq));
        Bor_EventQueryHitType query;
        query.setSender(m_actor->getRef());
        attacker->onEvent(&query);
        if (query.m_hitType == StrongHitType)
            speed = tpl->m_sentBackSpeedStrong;
    }
    // Speed and direction are handed over before the switch, so the behaviour has this punch's
    // values when it starts.
    m_sentBack->setFlightSpeed(speed);
    m_sentBack->setFlightDirection(direction);
    ++m_sentBackCount;
    setBehavior(m_sentBack, 1);
}

} // namespace ZOK
