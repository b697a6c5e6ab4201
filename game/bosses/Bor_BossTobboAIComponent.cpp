/*
 * Runs a boss's weak point: triggers show or hide it, a hit from the right faction while it is
 * exposed defeats it, and the defeat is passed on to its linked children and, if configured, its
 * last activator. For a single-hit point a trigger only starts an animation, whose markers then
 * change m_exposed; a multi-hit point is switched at once and counts hits down. Defeat closes the
 * point, gives rewards, notifies now or at a marker, then plays the death animation. Triggers are
 * ignored from then until the died marker.
 */
#include "game/bosses/Bor_BossTobboAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/ShapeDetectorComponent.h"

namespace ZOK {

typedef Bor_BossTobboAIComponent Tobbo;

void Bor_BossTobboAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_idleAnim);
    serializer->Serialize(nullptr, m_appearAnim);
    serializer->Serialize(nullptr, m_hideAnim);
    serializer->Serialize(nullptr, m_hitAnim);
    serializer->Serialize(nullptr, m_deathAnim);
    serializer->Serialize(nullptr, m_faction);
    serializer->Serialize(nullptr, m_heartCount);
    serializer->Serialize(nullptr, m_notifyActivator);
    serializer->Serialize(nullptr, m_deferredChildren);
    serializer->Serialize(nullptr, m_stompable);
    serializer->Serialize(nullptr, m_multiHit);
    serializer->Serialize(nullptr, m_hitCount);
}

ActorComponent* Bor_BossTobboAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Tobbo();
}

u32 Bor_BossTobboAIComponent_Template::getComponentClassCRC() const { return Tobbo::GetClassCRCStatic(); }

const Bor_BossTobboAIComponent_Template* Tobbo::getTobboTemplate() const {
    return DynamicCast<Bor_BossTobboAIComponent_Template>(m_template);
}

void Tobbo::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_shapeDetector = m_actor->GetComponent<ShapeDetectorComponent>();
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), this);
    const Bor_BossTobboAIComponent_Template* tpl = getTobboTemplate();
    // The stompable flag takes effect through these registrations; the handlers don't test it
    // again.
    if (tpl && tpl->m_stompable) {
        m_actor->registerEvent(EventInteractionQuery::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventCrushed::GetClassCRCStatic(), this);
    }
}

void Tobbo::onBecomeActive() {
    Bor_AIComponent::onBecomeActive();
    const Bor_BossTobboAIComponent_Template* tpl = getTobboTemplate();
    // Becoming active while exposed leaves the current animation alone.
    if (!m_exposed && tpl)
        playAnim(tpl->m_idleAnim);
}

void Tobbo::playAnim(const StringID& name) {
    // An animation left unset in the template is skipped, so whatever was playing goes on.
    if (m_animLightComponent && name.isValid())
        m_animLightComponent->setAnim(name, 0xFFFFFFFFu);
}

void Tobbo::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    const Bor_BossTobboAIComponent_Template* tpl = getTobboTemplate();
    if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        hitBy(ActorRef(punch->getSender()));
    } else if (EventInteractionQuery* query = DynamicCast<EventInteractionQuery>(event)) {
        processInteractionQuery(query);
    } else if (EventCrushed* crushed = DynamicCast<EventCrushed>(event)) {
        hitBy(ActorRef(crushed->getSender()));
    } else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        onGameplayEvent(marker);
    } else if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (m_dying)
            return;
        // Remembered before the change of state because triggerActivator reports the defeat to
        // this actor, possibly much later.
        m_lastActivator = ActorRef(trigger->getActivator());
        // A trigger carries no direction here: it flips whatever m_exposed says now.
        if (tpl && tpl->m_multiHit)
            triggerMegaTobbo(!m_exposed);
        else
            triggerTobbo(!m_exposed);
    } else if (EventGeneric* generic = DynamicCast<EventGeneric>(event)) {
        if (m_dying)
            return;
        // A generic event brings no activator, so the old one is forgotten and won't be told of a
        // later defeat.
        m_lastActivator = ActorRef();
        // Unlike a trigger, Open and Close name the state wanted, so either one is ignored when
        // m_exposed already matches.
        if (generic->m_id == StringID("Open")) {
            if (!m_exposed)
                triggerTobbo(1);
        } else if (generic->m_id == StringID("Close")) {
            if (m_exposed)
                triggerTobbo(0);
        }
    }
}

// Requests the animation and leaves m_exposed to the expose and hide markers. A second trigger
// arriving before the marker therefore asks for the same direction again.
void Tobbo::triggerTobbo(int show) {
    const Bor_BossTobboAIComponent_Template* tpl = getTobboTemplate();
    if (tpl)
        playAnim(show ? tpl->m_appearAnim : tpl->m_hideAnim);
}

// Changes m_exposed at once, without waiting for a marker, and hiding plays no animation. Each
// showing refills the hits, so damage from an earlier showing is not carried over.
void Tobbo::triggerMegaTobbo(int show) {
    m_exposed = show ? 1 : 0;
    if (!show)
        return;
    const Bor_BossTobboAIComponent_Template* tpl = getTobboTemplate();
    m_hitsLeft = tpl ? tpl->m_hitCount : 0;
    // Once the appear animation has played, later showings only refill the hits.
    if (m_appearPlayed)
        return;
    m_appearPlayed = 1;
    if (tpl)
        playAnim(tpl->m_appearAnim);
}

void Tobbo::onGameplayEvent(AnimGameplayEvent* event) {
    if (!event)
        return;
    const Bor_BossTobboAIComponent_Template* tpl = getTobboTemplate();
    const u32 name = event->m_name.getId();
    if (name == ExposeMarker) {
        // A multi-hit point was already exposed by triggerMegaTobbo, so its marker changes
        // nothing.
        if (!tpl || !tpl->m_multiHit)
            m_exposed = 1;
    } else if (name == NotifyMarker) {
        // The deferred half of hitBy's notification. The current animation isn't checked, so with
        // deferred children any animation carrying this marker notifies them.
        if (tpl && tpl->m_deferredChildren) {
            triggerChildren();
            triggerActivator();
        }
    } else if (name == HideMarker) {
        m_exposed = 0;
    } else if (name == DiedMarker) {
        died();
    }
}

void Tobbo::processInteractionQuery(EventInteractionQuery* query) {
    if (!query || !m_actor)
        return;
    const Bor_GameManager* game = Bor_GameManager::get();
    // An answer already given by someone else is left in place.
    if (!game || !game->areEnemiesCrushable() || !m_exposed || query->getAnswer() != 0)
        return;
    const Actor* asker = ActorRef(query->getSender()).getActor();
    // Only an asker whose base is above this actor's position may stomp; one level with it or
    // below gets no answer.
    if (asker && asker->getBase().y > m_actor->getPos().y)
        query->setAnswer(i32(StompAllowed));
}

void Tobbo::hitBy(ActorRef attacker) {
    const Bor_BossTobboAIComponent_Template* tpl = getTobboTemplate();
    if (!m_exposed || !tpl || !m_actor)
        return;
    Actor* who = attacker.getActor();
    // The template's faction is the one allowed to hurt the point, not the point's own. An
    // attacker that no longer resolves to an actor is ignored.
    if (!who || AIUtils::getFaction(who) != tpl->m_faction)
        return;
    if (tpl->m_multiHit) {
        // With a hit count of 3, the first two hits leave 2 and 1 and return after the hit
        // animation; the third leaves 0 and goes on to the defeat. A count of 0 or 1 falls to the
        // first hit.
        --m_hitsLeft;
        if (m_hitsLeft > 0) {
            playAnim(tpl->m_hitAnim);
            // Consecutive hits restart the hit animation.
            if (m_animLightComponent)
                m_animLightComponent->resetCurTime();
            return;
        }
    }
    // Cleared before anything is sent, so a hit arriving in response to the events below is
    // refused.
    m_exposed = 0;
    // Hearts are the fallback: they are spawned only if no linked child was launched as a reward,
    // and are credited to the attacker.
    if (!triggerRewards() && tpl->m_heartCount) {
        if (Bor_GameManager* game = Bor_GameManager::get()) {
            Bor_EventSpawnRewardHeart hearts;
            hearts.m_numRewards = tpl->m_heartCount;
            hearts.m_scene = m_actor->getScene();
            hearts.m_spawnPos = m_actor->getPos();
            hearts.m_earner = who->getRef();
            game->SpawnRewardHeart(&hearts);
        }
    }
    if (!tpl->m_deferredChildren) {
        triggerChildren();
        triggerActivator();
    }
    die();
}

void Tobbo::die() {
    // Blocks triggers and generic events until died() runs, so the death animation needs to carry
    // the died marker for the point to be usable again.
    m_dying = 1;
    if (const Bor_BossTobboAIComponent_Template* tpl = getTobboTemplate())
        playAnim(tpl->m_deathAnim);
}

void Tobbo::died() { m_dying = 0; }

int Tobbo::triggerRewards() {
    if (!m_linkComponent || !m_actor)
        return 0;
    int launched = 0;
    // A launched child may change the links: walk the entries by index.
    for (u32 i = 0; i < u32(m_linkComponent->getChildren().size()); ++i) {
        // The path is copied, since a reference into the entries could dangle once a child changes
        // them.
        const ObjectPath path = m_linkComponent->getChildren()[i].getPath();
        Pickable* object = SceneObjectPathUtils::getObjectFromRelativePath(m_actor, path);
        if (!object || object->getObjectType() != BaseObject::eActor)
            continue;
        Actor* child = static_cast<Actor*>(object);
        Bor_EventQueryChildLaunch query;
        // Each child is asked first, and only one that sets m_value is enabled and launched. The
        // others stay as they were and don't count as a reward.
        child->onEvent(&query);
        if (!query.m_value)
            continue;
        launched = 1;
        child->enable();
        Bor_EventChildLaunch launch;
        // The child is named as its own sender; the weak point contributes just the launch
        // position.
        launch.setSender(child->getRef());
        launch.m_launchOrigin = m_actor->getPos();
        child->onEvent(&launch);
    }
    return launched;
}

// Linked children get two events in this order: an activating trigger with an empty activator,
// then the hit notice.
void Tobbo::triggerChildren() {
    if (!m_linkComponent || !m_actor)
        return;
    EventTrigger trigger;
    trigger.setSender(m_actor->getRef());
    trigger.m_activated = 1;
    trigger.m_activator = ObjectRef();
    m_linkComponent->sendEventToChildren(&trigger, 0);
    EventBossTobbonHit hit;
    hit.setSender(m_actor->getRef());
    m_linkComponent->sendEventToChildren(&hit, 0);
}

void Tobbo::triggerActivator() {
    const Bor_BossTobboAIComponent_Template* tpl = getTobboTemplate();
    if (!tpl || !tpl->m_notifyActivator || !m_actor)
        return;
    Actor* activator = m_lastActivator.getActor();
    if (!activator)
        return;
    // The activator gets the hit notice without a trigger. If it is also a linked child, it
    // receives the notice from both methods.
    EventBossTobbonHit hit;
    hit.setSender(m_actor->getRef());
    activator->onEvent(&hit);
}

} // namespace ZOK
