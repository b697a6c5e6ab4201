/*
 * Runs a small boss almost entirely from events: animation markers switch its fire on and off, a
 * query asks whether it may be crushed, and hits and crushes both end in defeat(). Update only
 * winds down what a hit started, namely the reaction animation and the restart delay. The reward
 * event is cloned from the template at load, filled in at defeat and handed to the game manager.
 * m_defeated is the one field written to checkpoints, and it disables the actor when one is
 * loaded.
 */
#include "game/bosses/Bor_JalapenoKingAiComponent.h"

#include "core/object/BinaryClone.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/FriezeEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

typedef Bor_JalapenoKingAiComponent Jalapeno;
typedef Bor_JalapenoKingAiComponent_Template JalapenoTemplate;

namespace {

constexpr f32 JalapenoTwoPi = 6.28318530718f;

} // namespace

JalapenoTemplate::~Bor_JalapenoKingAiComponent_Template() { delete m_rewardEvent; }

void JalapenoTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIComponent_Template::SerializeImpl(serializer, flags);
    // Any class the events factory makes reads (its fields follow in the
    // stream); one that is no reward is then dropped.
    ActorsManager* actors = ActorsManager::instance();
    Event* event = m_rewardEvent;
    serializer->SerializeObject(nullptr, event, actors ? actors->getEventsFactoryPtr() : nullptr, flags);
    Bor_EventSpawnReward* reward = DynamicCast<Bor_EventSpawnReward>(event);
    if (event && !reward)
        delete event;
    // Assigned from the cast, so a dropped event leaves null here and not a pointer to the deleted
    // object.
    m_rewardEvent = reward;
}

ActorComponent* JalapenoTemplate::createComponent() const { return new (MemoryId::mId_ConfigTemplate) Jalapeno(); }

u32 JalapenoTemplate::getComponentClassCRC() const { return Jalapeno::GetClassCRCStatic(); }

const JalapenoTemplate* Jalapeno::getKingTemplate() const { return DynamicCast<JalapenoTemplate>(m_template); }

Jalapeno::~Bor_JalapenoKingAiComponent() { delete m_rewardEvent; }

void Jalapeno::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIComponent::SerializeImpl(serializer, flags);
    if (flags & ESerializeFlag_Checkpoint)
        serializer->Serialize(nullptr, m_defeated);
}

void Jalapeno::onActorLoaded(Pickable::HotReloadType type) {
    AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->registerEvent(EventInteractionQuery::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventCrushed::GetClassCRCStatic(), this);
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    playAnim(StringID("idle"), 0xFFFFFFFFu);
    m_firing = 0;
    const JalapenoTemplate* tpl = getKingTemplate();
    // The king needs its own copy because defeat() writes the scene, position and earner into it,
    // while the template must stay unchanged. An existing copy is kept when the load step runs
    // again.
    if (tpl && tpl->m_rewardEvent && !m_rewardEvent) {
        IRTTIObject* made = tpl->m_rewardEvent->CreateNewObject();
        if (Bor_EventSpawnReward* reward = DynamicCast<Bor_EventSpawnReward>(made)) {
            m_rewardEvent = reward;
            BinaryClone(tpl->m_rewardEvent, m_rewardEvent);
        } else {
            delete made;
        }
    }
}

void Jalapeno::onCheckpointLoaded() {
    AIComponent::onCheckpointLoaded();
    if (m_defeated && m_actor)
        m_actor->disable();
}

void Jalapeno::playAnim(const StringID& name, u32 blend) {
    // No animation component: the step is skipped.
    if (m_animLightComponent)
        m_animLightComponent->setAnim(name, blend);
}

void Jalapeno::Update(f32 dt) {
    AIComponent::Update(dt);
    // m_hitReaction limits this to a sub-animation started by a hit; without it, the end of any
    // other one would also force "idle".
    if (m_hitReaction && m_animLightComponent && m_animLightComponent->isSubAnimFinished()) {
        m_hitReaction = 0;
        playAnim(StringID("idle"), 5);
    }
    // Clamped at zero: with 0.01 s left and a frame of 0.016 s the result is 0, not -0.006.
    m_hitCooldown = m_hitCooldown - dt > 0.f ? m_hitCooldown - dt : 0.f;
}

void Jalapeno::sendGeneric(const char* id) {
    if (!m_actor)
        return;
    // One event on the stack serves the linked children first and then the king's own actor, so a
    // receiver must not keep a pointer to it.
    EventGeneric event;
    event.m_id = StringID(id);
    event.setSender(m_actor->getRef());
    if (m_linkComponent)
        m_linkComponent->sendEventToChildren(&event, 0);
    m_actor->onEvent(&event);
}

void Jalapeno::startFire() {
    ++m_fires;
    sendGeneric("Open");
}

void Jalapeno::stopFire() { sendGeneric("Close"); }

void Jalapeno::onEvent(Event* event) {
    AIComponent::onEvent(event);
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        if (marker->m_name == StringID("MRK_Start")) {
            m_firing = 1;
            startFire();
        } else if (marker->m_name == StringID("MRK_Stop")) {
            m_firing = 0;
            stopFire();
        }
    } else if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event)) {
        f32 angle = m_actor ? m_actor->getAngle() : 0.f;
        // The angle is brought into [0, 2 pi) before the comparison. An angle of -0.5 becomes
        // about 5.78, above CrushHigh, and is accepted; -1.0 becomes about 5.28, between the
        // limits, and is refused, though unwrapped it would pass the CrushLow test. When refused,
        // the query's answer is left as it came.
        while (angle < 0.f)
            angle += JalapenoTwoPi;
        while (angle >= JalapenoTwoPi)
            angle -= JalapenoTwoPi;
        if (angle <= CrushLow || angle >= CrushHigh)
            query->setAnswer(1);
    } else if (DynamicCast<EventCrushed>(event)) {
        // The null stim marks a crush: defeat() then returns before the reward step.
        defeat(nullptr);
    } else if (HitStim* stim = DynamicCast<HitStim>(event)) {
        if (AIUtils::isEnemyHit(stim, m_faction, nullptr))
            processHit(stim);
    }
}

void Jalapeno::processHit(HitStim* stim) {
    // Read before receiveHit, which may record the new sender; afterwards the comparison could
    // match the attacker with itself.
    const ActorRef previous = getLastHitSender();
    receiveHit(stim, 1, 0);
    ++m_hits;
    const bool hasHitAnim =
        m_animLightComponent && m_animLightComponent->getSubAnimSet().getSubAnim(StringID(HitSubAnim)) != nullptr;
    // Health is tested after receiveHit has dealt with this hit, so the blow that empties it leads
    // straight to defeat and starts no reaction.
    if (m_health <= 0 || !hasHitAnim) {
        defeat(stim);
    } else if (!(m_hitCooldown > 0.f && ActorRef(stim->getSender()) == previous)) {
        // Suppose A hits, then strikes again 0.1 s later: the hit still goes through receiveHit,
        // but the animation is not restarted and the delay keeps running. If B strikes at that
        // moment instead, the reaction restarts and the delay returns to 0.2 s.
        m_hitCooldown = HitCooldown;
        playAnim(StringID(HitSubAnim), 0xFFFFFFFFu);
        m_hitReaction = 1;
        if (m_firing) {
            stopFire();
            m_firing = 0;
        }
    }
    Actor* sender = DynamicCast<Actor>(stim->getSender().getObject());
    // The attacker is told of success for each hit processed here, including one that defeats the
    // king or restarts no animation.
    if (sender) {
        EventHitSuccessful answer;
        sender->onEvent(&answer);
    }
    if (m_fxControllerComponent && m_actor) {
        const u32 handle = m_fxControllerComponent->playFeedback(stim->getSender(), stim->getActionFromHit(),
                                                                 m_actor->getRef(), StringID());
        m_fxControllerComponent->setFXPos(handle, stim->getFxPos());
    }
}

void Jalapeno::defeat(HitStim* stim) {
    // Left set, the flag would let Update replace the defeat animation with "idle" once a
    // sub-animation finishes.
    if (stim)
        m_hitReaction = 0;
    playAnim(StringID("hit"), 0xFFFFFFFFu);
    m_defeated = 1;
    if (m_firing) {
        stopFire();
        if (stim)
            m_firing = 0;
    }
    if (m_actor) {
        EventDisableCollision disable;
        disable.setDisable(1);
        m_actor->onEvent(&disable);
    }
    if (!stim || !m_rewardEvent || !m_actor)
        return;
    // The event object is reused, so the list of spawned rewards is emptied before it is sent.
    m_rewardEvent->m_spawnedRewards.clear();
    m_rewardEvent->m_spawnPos = Vec3d(0.f, 0.f, 0.f);
    m_rewardEvent->m_scene = m_actor->getScene();
    m_rewardEvent->m_spawnPos = m_actor->getPos();
    // The instigator gets the credit when the hit names a valid one; otherwise the direct sender
    // does.
    m_rewardEvent->m_earner = stim->getInstigator().isValid() ? stim->getInstigator() : stim->getSender();
    if (Bor_GameManager* game = Bor_GameManager::get()) {
        // The manager receives a pointer only; the king still owns the event and deletes it in its
        // destructor. Without a manager nothing is sent or counted.
        game->onEvent(m_rewardEvent);
        ++m_rewardsSent;
    }
}

} // namespace ZOK
