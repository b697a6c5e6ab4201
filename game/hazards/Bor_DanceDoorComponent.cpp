/*
 * Runs a door's dance sequence as a state machine stepped by Update and fed by the eyes in m_eyes.
 * Each update polls the eyes for two answers, whether their stones are occupied and whether they
 * are ready for the door to open, and makes at most one state change. The link goes both ways:
 * eyes add themselves through registerEye and read isReadyForOpen to learn when to play their
 * opening. Beside this, onEvent uses the same eye list to hand out free stones to characters.
 */
#include "game/hazards/Bor_DanceDoorComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/sound/MetronomeManager.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/events/Bor_SubAnchorAccess.h"
#include "game/hazards/Bor_DanceEyeComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void Bor_DanceDoorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_closedAnim);
    serializer->Serialize(nullptr, m_warmupAnim);
    serializer->Serialize(nullptr, m_openAnim);
    // The dance before the warm-up: the data's order.
    serializer->Serialize(nullptr, m_danceDuration);
    serializer->Serialize(nullptr, m_warmupDuration);
}

ActorComponent* Bor_DanceDoorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_DanceDoorComponent();
}

u32 Bor_DanceDoorComponent_Template::getComponentClassCRC() const {
    return Bor_DanceDoorComponent::GetClassCRCStatic();
}

// Null when m_template is of another type; Update then does nothing.
const Bor_DanceDoorComponent_Template* Bor_DanceDoorComponent::getDoorTemplate() const {
    return DynamicCast<Bor_DanceDoorComponent_Template>(m_template);
}

namespace {

// Null when the actor is gone or has no eye component. Callers skip such entries, so m_eyes is not
// pruned.
Bor_DanceEyeComponent* eyeOf(const ActorRef& ref) {
    Actor* actor = ref.getActor();
    return actor ? actor->GetComponent<Bor_DanceEyeComponent>() : nullptr;
}

void setTempo(u32 bpm) {
    if (MetronomeManager* metronomes = MetronomeManager::instance())
        metronomes->setTimeSignature(bpm, 4, 4, MetronomeType_Game);
}

} // namespace

void Bor_DanceDoorComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_actor->registerEvent(Bor_EventQueryEmptyStone::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

// The cached pointers belong to the actor's components, so they are dropped when those are
// cleared.
void Bor_DanceDoorComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    m_animComponent = nullptr;
    m_linkComponent = nullptr;
}

// Each eye guards its own call with a flag, which is what keeps m_eyes free of repeats.
void Bor_DanceDoorComponent::registerEye(ActorRef eye) {
    if (eye.isValid())
        m_eyes.push_back(eye);
}

// Compares squared distances, which order the same as real ones: free stones 3 and 5 away give 9
// and 25, so the second wins. On a tie the eye registered first keeps its place. The result is an
// empty reference when no stone qualifies.
ActorRef Bor_DanceDoorComponent::searchEmptyStone() const {
    ActorRef best;
    f32 bestDist = 0.f;
    if (!m_actor)
        return best;
    for (u32 i = 0; i < m_eyes.size(); ++i) {
        const Bor_DanceEyeComponent* eye = eyeOf(m_eyes[i]);
        if (!eye || eye->isOccupied())
            continue;
        const Actor* stone = eye->getStone().getActor();
        if (!stone)
            continue;
        const f32 dist = (stone->getPos() - m_actor->getPos()).sqrnorm();
        if (dist > bestDist) {
            bestDist = dist;
            best = eye->getStone();
        }
    }
    return best;
}

void Bor_DanceDoorComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (!trigger->m_activated)
            return;
        Actor* activator = AIUtils::getActor(trigger->getActivator());
        const ActorRef stone = searchEmptyStone();
        if (activator && stone.isValid()) {
            Bor_EventDance dance;
            // The stone, not the door, is named as sender, so the activator receives the chosen
            // stone with the event.
            dance.setSender(stone.getObjectRef());
            activator->onEvent(&dance);
        }
    } else if (Bor_EventQueryEmptyStone* query = DynamicCast<Bor_EventQueryEmptyStone>(event)) {
        const ActorRef stone = searchEmptyStone();
        if (stone.isValid()) {
            query->m_stone = stone.getObjectRef();
            return;
        }
        // With no free stone the door's own position is the fallback, replaced by the anchor's
        // when that can be read.
        query->m_stonePos = m_actor->getPos();
        const Bor_SubAnchorAccess* anchors = Bor_SubAnchorAccess::get();
        Vec3d anchor;
        if (anchors && anchors->getPos(m_actor, WaitAnchor, anchor))
            query->m_stonePos = anchor;
        query->m_door = m_actor->getRef();
    }
}

bool Bor_DanceDoorComponent::playAnim(const StringID& name) {
    if (!m_animComponent || !name.isValid())
        return false;
    m_animComponent->setAnim(name);
    return true;
}

// Called with the time left after each warm-up step. A 5 second warm-up shows nothing until 3
// seconds remain. A long frame can skip steps: going from 3.5 to 1.5 left plays step 2 and never
// step 1.
void Bor_DanceDoorComponent::updateWarmupCountdown(f32 timeLeft) {
    // Fixed thresholds, whatever the warm-up's length; each step once.
    i32 step = 0;
    if (timeLeft <= 0.f)
        step = 4;
    else if (timeLeft <= 1.f)
        step = 3;
    else if (timeLeft <= 2.f)
        step = 2;
    else if (timeLeft <= 3.f)
        step = 1;
    if (step <= m_countdownStep)
        return;
    // Recorded even when there is no countdown actor to animate, so a step missed that way is not
    // played later.
    m_countdownStep = step;
    if (Actor* countdown = m_countdownActor.getActor())
        if (AnimLightComponent* anim = countdown->GetComponent<AnimLightComponent>())
            anim->setAnim(CountdownAnims[step - 1]);
}

void Bor_DanceDoorComponent::Update(f32 dt) {
    const Bor_DanceDoorComponent_Template* tpl = getDoorTemplate();
    if (!tpl || !m_actor)
        return;
    // The countdown actor is looked up once, on the first update; a link that does not resolve
    // then is not tried again.
    if (!m_linkResolved) {
        m_linkResolved = true;
        if (m_linkComponent) {
            AIUtils::LinkIterator links(m_linkComponent);
            if (Actor* countdown = links.getNextRelativeActor())
                m_countdownActor = ActorRef(countdown);
        }
    }
    // The empty test matters: with no eyes the loop below would leave both flags true and the door
    // would run through to open by itself.
    if (m_state == State_Open || m_eyes.empty())
        return;
    bool allOccupied = true;
    bool allReady = true;
    // An eye that no longer resolves does not hold the door back, as it changes neither flag.
    for (u32 i = 0; i < m_eyes.size(); ++i)
        if (const Bor_DanceEyeComponent* eye = eyeOf(m_eyes[i])) {
            allOccupied = allOccupied && eye->isOccupied();
            allReady = allReady && eye->isReadyForDoorOpen();
        }
    switch (m_state) {
    case State_Idle:
        // Occupancy is needed only to start. Once the warm-up runs, a dancer leaving a stone does
        // not stop the sequence.
        if (allOccupied) {
            m_timer = tpl->m_warmupDuration;
            if (!m_musicStarted) {
                m_musicStarted = true;
                playAnim(tpl->m_warmupAnim);
                setTempo(DanceBpm);
            }
            m_state = State_Warmup;
        }
        break;
    case State_Warmup:
        m_timer -= dt;
        updateWarmupCountdown(m_timer);
        if (m_timer <= 0.f) {
            // The timer is set afresh, so any overshoot of the warm-up is not taken off the dance.
            // With the defaults, 3 seconds of warm-up are followed by 10 of dance.
            m_timer = tpl->m_danceDuration;
            m_state = State_Dance;
        }
        break;
    case State_Dance:
        m_timer -= dt;
        if (m_timer <= 0.f)
            m_state = State_ReadyForOpen;
        break;
    case State_ReadyForOpen:
        // Eyes begin their opening only after seeing this state, so the door stays here for as
        // long as their animations take.
        if (allReady) {
            playAnim(tpl->m_openAnim);
            setTempo(OpenBpm);
            // Set before the players are told, so whatever they ask of the door during the event
            // already finds it open.
            m_state = State_Open;
            AIUtils::ActorList players;
            AIUtils::getPlayers(players);
            for (u32 i = 0; i < players.size(); ++i) {
                Bor_EventSnapDance snap;
                snap.setSender(m_actor->getRef());
                snap.m_dance = 0;
                players[i]->onEvent(&snap);
            }
        }
        break;
    case State_Open:
        break;
    }
}

} // namespace ZOK
