/*
 * Drives the Pokka between its normal, receive-hit, crush and death behaviours. Update() tests
 * water and squashing before the current behaviour runs, and onEvent() filters punches, crush
 * queries and crushes by the behaviour that is current. Accepted punches go through processHit(),
 * and onBehaviorFinished() chooses what follows a reaction. The deaths decided here all pass
 * through die(), which sets the health to 0 before entering the death behaviour.
 */
#include "game/enemies/Bor_PokkaAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/FluidEvents.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIReceiveHitBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

Bor_PokkaAIComponent_Template::~Bor_PokkaAIComponent_Template() {
    delete m_receiveHitBehavior;
    delete m_deathBehavior;
    delete m_crushBehavior;
}

void Bor_PokkaAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_FixedAIComponent_Template::SerializeImpl(serializer, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_receiveHitBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_deathBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_crushBehavior, flags);
    serializer->Serialize(nullptr, m_squashRatio);
    serializer->Serialize(nullptr, m_restartHit);
}

ActorComponent* Bor_PokkaAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PokkaAIComponent();
}

u32 Bor_PokkaAIComponent_Template::getComponentClassCRC() const { return Bor_PokkaAIComponent::GetClassCRCStatic(); }

const Bor_PokkaAIComponent_Template* Bor_PokkaAIComponent::getPokkaTemplate() const {
    return DynamicCast<Bor_PokkaAIComponent_Template>(m_template);
}

void Bor_PokkaAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_FixedAIComponent::SerializeImpl(serializer, flags);
    if (!(u32(flags) & ESerializeFlag_DataOrEdit))
        return;
    serializer->Serialize(nullptr, m_startFloating);
    serializer->Serialize(nullptr, m_startDelay);
    serializer->Serialize(nullptr, m_waitForTrigger);
    serializer->Serialize(nullptr, m_homeHorizontalOnly);
}

void Bor_PokkaAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_PokkaAIComponent_Template* tpl = getPokkaTemplate();
    // The three behaviours are created only while m_behavior is still null, so a later load that
    // finds it set does not create them again.
    if (tpl && !m_behavior) {
        m_receiveHitBehavior = createAiBehavior(tpl->m_receiveHitBehavior);
        m_deathBehavior = createAiBehavior(tpl->m_deathBehavior);
        m_crushBehavior = createAiBehavior(tpl->m_crushBehavior);
    }
    Bor_FixedAIComponent::onActorLoaded(type);
    if (m_stickPhysComponent)
        m_stickPhysComponent->setIgnoreWind(1);
    if (!m_actor)
        return;
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventInteractionQuery::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventCrushed::GetClassCRCStatic(), this);
}

void Bor_PokkaAIComponent::die() {
    // The zero health matters even without a death behaviour: Update() then uses it to recognise a
    // dead Pokka.
    setHealth(0);
    setBehavior(m_deathBehavior, 0);
}

// Dereferences m_actor untested; Update() calls it only once the actor is known to exist.
bool Bor_PokkaAIComponent::checkSwimRegion() {
    const DepthRange depth(m_actor->getDepth());
    PolyLine* region = AIUtils::getPolylineRegion(depth, StringID(EnemyIds::SwimRegionType), m_actor->get2DPos());
    if (!region)
        return false;
    if (m_stickPhysComponent)
        if (Actor* owner = region->getOwnerActor()) {
            EventSwimingPlouf splash;
            splash.setSender(m_actor->getRef());
            splash.setPosition(m_actor->get2DPos());
            // The splash grows with the mover's speed: a velocity of (3, 4) has norm 5, so a
            // multiplier of 1 gives 50. It is sent before die(), while the speed is still that of
            // the fall.
            splash.setValue1(10.f * m_stickPhysComponent->getSpeed().norm() *
                             m_stickPhysComponent->getThirdMultiplier());
            splash.setValue2(1.f);
            splash.setValue(0);
            owner->onEvent(&splash);
        }
    die();
    return true;
}

bool Bor_PokkaAIComponent::checkSquashed() {
    const Bor_PokkaAIComponent_Template* tpl = getPokkaTemplate();
    if (!tpl || !m_stickPhysComponent)
        return false;
    PolyLine* ground = nullptr;
    const PolyLineEdge* groundEdge = nullptr;
    // Off the ground both pointers stay null, and the squash test is made without a ground edge.
    if (m_stickPhysComponent->isStuck())
        AIUtils::getPolyLine(m_stickPhysComponent->getStickedPolylineRef(), m_stickPhysComponent->getStickedEdgeIndex(),
                             ground, groundEdge);
    const f32 r = m_stickPhysComponent->getRadius();
    // With a radius of 0.5 and the default ratio of 0.6, the last argument is 0.3.
    if (!Bor_AIUtils::getSquashingPolyline(m_actor, m_stickPhysComponent->getStickedPolylineRef(), groundEdge, r,
                                           r * tpl->m_squashRatio))
        return false;
    die();
    return true;
}

void Bor_PokkaAIComponent::Update(f32 dt) {
    // Counted before any return, so the time runs in every state. Starting from FLT_MAX, adding a
    // frame's dt rounds back to FLT_MAX, so a Pokka never crushed does not count as recently
    // crushed.
    m_timeSinceCrush += dt;
    // A Pokka without a death behaviour that has died stays where it is:
    // the water and the squash are not tested (nor the splash sent) again.
    if (isCurrent(m_deathBehavior) || !m_actor || (!m_deathBehavior && getHealth() <= 0)) {
        Bor_AIComponent::Update(dt);
        return;
    }
    // The short circuit keeps die() from running twice in a frame: a Pokka killed by water is not
    // tested for squashing. Either death also skips the behaviour update for this frame.
    if (checkSwimRegion() || checkSquashed())
        return;
    Bor_AIComponent::Update(dt);
}

void Bor_PokkaAIComponent::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    if (!event || !m_actor)
        return;
    // A stomp is allowed by the scene's enemies-crushable setting, not by the
    // players' crush setting.
    const Bor_GameManager* manager = Bor_GameManager::get();
    const bool crushable = manager && manager->areEnemiesCrushable();
    // Read after the base class has handled the event, so a behaviour switched there is the one
    // that counts.
    if (isCurrent(m_behavior)) {
        // The flag matters only while m_behavior is current; the branches for the reactions below
        // do not look at it.
        if (m_bristling)
            return;
        if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
            processHit(punch);
        } else if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event)) {
            // Only a sender strictly above the Pokka gets a yes. At equal heights the query is
            // left without an answer from here.
            if (crushable)
                if (Actor* sender = AIUtils::getActor(query->getSender()))
                    if (sender->getPos().y > m_actor->getPos().y)
                        query->setAnswer(1);
        } else if (EventCrushed* crushed = DynamicCast<EventCrushed>(event)) {
            // Starts the 0.25 second window in which wasCrushedRecently() is true. Crushes taken
            // during a reaction, further down, do not restart it.
            m_timeSinceCrush = 0.f;
            receiveCrush(crushed);
            playLastHitFx();
            // A crush of size 0 is the light one: the Pokka behaviour turns
            // it into its tiny crush.
            if (m_crushBehavior && crushed->getCrusherSize() != 0) {
                // The Pokka is stopped first so that it does not carry its hopping speed into the
                // crush behaviour.
                if (m_stickPhysComponent)
                    m_stickPhysComponent->setSpeed(Vec2d(0.f, 0.f));
                setBehavior(m_crushBehavior, 0);
            }
        }
        return;
    }
    // While any other behaviour is current, these events have no effect beyond the base class's
    // handling.
    if (!isCurrent(m_receiveHitBehavior) && !isCurrent(m_deathBehavior) && !isCurrent(m_crushBehavior))
        return;
    if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        // Punches count during the hit reaction only; a crushed or dying Pokka ignores them.
        if (isCurrent(m_receiveHitBehavior))
            processHit(punch);
    } else if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event)) {
        // During a hit or crush reaction the sender's height is not compared, unlike in the normal
        // state.
        if (crushable && !isCurrent(m_deathBehavior))
            query->setAnswer(1);
    } else if (EventCrushed* crushed = DynamicCast<EventCrushed>(event)) {
        receiveCrush(crushed);
        playLastHitFx();
    }
}

void Bor_PokkaAIComponent::processHit(PunchStim* stim) {
    if (!stim || !m_receiveHitBehavior)
        return;
    AIReceiveHitBehavior* reaction = DynamicCast<AIReceiveHitBehavior>(m_receiveHitBehavior);
    if (isCurrent(m_receiveHitBehavior)) {
        if (reaction && !reaction->canReceiveHit(stim)) {
            // A punch the running reaction refuses kills at once, whatever health is left. A
            // RehitStim is dropped instead, and neither case sends an answer to the attacker.
            if (!DynamicCast<RehitStim>(stim))
                die();
            return;
        }
        const Bor_PokkaAIComponent_Template* tpl = getPokkaTemplate();
        // Without the restart flag an accepted punch leaves the running reaction as it is, yet the
        // attacker is still answered below.
        if (tpl && tpl->m_restartHit) {
            setBehavior(m_receiveHitBehavior, 1);
            if (reaction)
                reaction->setData(static_cast<HitStim*>(stim));
            else
                m_receiveHitBehavior->setData(static_cast<Event*>(stim));
        }
    } else {
        // The behaviour is entered before it gets the stim. The casts select the HitStim form of
        // setData for a real hit reaction and the Event form for any other behaviour.
        setBehavior(m_receiveHitBehavior, 0);
        if (reaction)
            reaction->setData(static_cast<HitStim*>(stim));
        else
            m_receiveHitBehavior->setData(static_cast<Event*>(stim));
    }
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful answer;
        if (m_actor)
            answer.setSender(m_actor->getRef());
        sender->onEvent(&answer);
    }
}

void Bor_PokkaAIComponent::onBehaviorFinished() {
    // Remembered first because the base handler may change m_currentBehavior, and the tests below
    // need the behaviour that ended.
    AIBehavior* ended = m_currentBehavior;
    Bor_FixedAIComponent::onBehaviorFinished();
    // The end of the crush behaviour kills regardless of health, while a hit reaction returns to
    // the normal behaviour if any health is left.
    if (ended && ended == m_crushBehavior) {
        die();
    } else if (ended && ended == m_receiveHitBehavior) {
        if (getHealth() > 0)
            setBehavior(m_behavior, 0);
        else
            die();
    }
}

} // namespace ZOK
