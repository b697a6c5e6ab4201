/*
 * Runs a group of stones as one switch: it fires its trigger once all of them are full. Slots
 * mirror the visuals bound as children of the actor, and each update makes offers, refreshes the
 * slots and then checks them. When all are full the slot list is frozen and the component waits
 * for an animation marker. The marker lets complete run once, which informs stones, visuals and
 * occupants, triggers the linked actors and spawns the effect.
 */
#include "game/hazards/Bor_ActivationSequenceTriggerComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_StoneEvents.h"
#include "game/hazards/Bor_ActivationSequenceVisualComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/DetectorComponent.h"

namespace ZOK {

void Bor_ActivationSequenceTriggerComponent_Template::SerializeImpl(CSerializerObject* serializer,
                                                                    ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fxPath);
    serializer->Serialize(nullptr, m_fxBone);
    serializer->Serialize(nullptr, m_offerStones);
    serializer->Serialize(nullptr, m_offerToNonPlayers);
}

ActorComponent* Bor_ActivationSequenceTriggerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ActivationSequenceTriggerComponent();
}

u32 Bor_ActivationSequenceTriggerComponent_Template::getComponentClassCRC() const {
    return Bor_ActivationSequenceTriggerComponent::GetClassCRCStatic();
}

namespace {

// References are resolved at each use, so an actor that has gone gives null and callers pass over
// it.
Bor_ActivationSequenceVisualComponent* visualOf(const ActorRef& ref) {
    Actor* actor = ref.getActor();
    return actor ? actor->GetComponent<Bor_ActivationSequenceVisualComponent>() : nullptr;
}

Bor_ActivationSequenceStoneComponent* stoneOf(const ActorRef& ref) {
    Actor* actor = ref.getActor();
    return actor ? actor->GetComponent<Bor_ActivationSequenceStoneComponent>() : nullptr;
}

} // namespace

const Bor_ActivationSequenceTriggerComponent_Template*
Bor_ActivationSequenceTriggerComponent::getTriggerTemplate() const {
    return DynamicCast<Bor_ActivationSequenceTriggerComponent_Template>(m_template);
}

void Bor_ActivationSequenceTriggerComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_ActivationSequenceTriggerComponent_Template* tpl = getTriggerTemplate();
    if (!tpl || !m_actor)
        return;
    m_detector = m_actor->GetComponent<DetectorComponent>();
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    // Registers for updateAnimInput, through which the animation learns that all stones are full.
    if (m_animComponent)
        m_animComponent->setUpdateAnimInput(this);
    m_fx.declare(m_actor, tpl->m_fxPath);
    m_actor->registerEvent(Bor_EventQueryEmptyStone::GetClassCRCStatic(), this);
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
}

void Bor_ActivationSequenceTriggerComponent::onActorClearComponents() {
    ActorComponent::onActorClearComponents();
    if (m_animComponent && m_animComponent->getUpdateAnimInput() == this)
        m_animComponent->setUpdateAnimInput(nullptr);
    m_animComponent = nullptr;
    m_detector = nullptr;
}

void Bor_ActivationSequenceTriggerComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (Bor_EventQueryEmptyStone* query = DynamicCast<Bor_EventQueryEmptyStone>(event)) {
        // Gives the first slot without an occupant; reservations and locks are not looked at. When
        // all slots are occupied the query's stone is left as it came.
        for (u32 i = 0; i < m_slots.size(); ++i)
            if (!m_slots[i].m_occupant.isValid()) {
                query->m_stone = m_slots[i].m_stone.getObjectRef();
                return;
            }
    } else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        // Only a flag is set here; the completion itself runs from Update, and only after all
        // stones are full.
        if (marker->m_name == ActivationMarker)
            m_activationMarkerReached = true;
    }
}

// A slot whose visual no longer resolves is not counted as full.
u32 Bor_ActivationSequenceTriggerComponent::getFullSlotCount() const {
    u32 n = 0;
    for (u32 i = 0; i < m_slots.size(); ++i)
        if (const Bor_ActivationSequenceVisualComponent* v = visualOf(m_slots[i].m_visual))
            n += v->isFull() ? 1 : 0;
    return n;
}

void Bor_ActivationSequenceTriggerComponent::Update(f32 dt) {
    const Bor_ActivationSequenceTriggerComponent_Template* tpl = getTriggerTemplate();
    if (!tpl || !m_actor)
        return;
    // From here on neither offers nor refreshes run, so complete works on the slots as they were
    // when the last stone filled up.
    if (m_allActivated) {
        // The done flag keeps the events and the effect to a single run, since the marker flag
        // stays set. Until the effect is spawned, follow has nothing to move.
        if (m_activationMarkerReached && !m_activationDone) {
            complete();
            m_activationDone = true;
        }
        m_fx.follow(m_actor, m_animComponent);
        return;
    }
    if (tpl->m_offerStones)
        makeOffers();
    // Must come before checkActivation, which reads the slots. Offers run earlier in the update
    // and so see the slots of the previous refresh.
    refreshSlots();
    checkActivation();
}

// Offers a free stone to each detected character that has none reserved. The character answers
// inside the event call, so a reservation made for one is already seen when the next is handled.
void Bor_ActivationSequenceTriggerComponent::makeOffers() {
    const Bor_ActivationSequenceTriggerComponent_Template* tpl = getTriggerTemplate();
    if (!m_detector || !tpl)
        return;
    const GameManager* game = GameManager::instance();
    const DetectedActorList& detected = m_detector->getActorsInside();
    for (u32 d = 0; d < detected.size(); ++d) {
        const ActorRef who = detected[d];
        bool reserved = false;
        // One reservation per character: whoever holds a slot gets no second offer.
        for (u32 i = 0; i < m_slots.size() && !reserved; ++i)
            reserved = m_slots[i].m_reservedBy == who;
        Actor* character = who.getActor();
        if (reserved || !character)
            continue;
        const bool isPlayer = game && game->isPlayerActor(who.getObjectRef());
        // The template flag picks one group, not both: set, only non-players are offered stones;
        // clear, only players are. Without a game manager everyone counts as a non-player.
        if (tpl->m_offerToNonPlayers ? isPlayer : !isPlayer)
            continue;
        SlotInfo* free = nullptr;
        for (u32 i = 0; i < m_slots.size() && !free; ++i) {
            SlotInfo& s = m_slots[i];
            // A slot is free only if nobody holds or occupies it, its visual and stone are known,
            // and it is unlocked.
            if (!s.m_reservedBy.isValid() && !s.m_occupant.isValid() && s.m_visual.isValid() && s.m_stone.isValid() &&
                !s.m_isLocked)
                free = &s;
        }
        if (!free)
            continue;
        Bor_EventActivateStone offer;
        offer.setSender(m_actor->getRef());
        offer.m_stone = free->m_stone.getObjectRef();
        // Cleared before sending, so that a set value can only come from the receiver.
        offer.m_answered = 0;
        character->onEvent(&offer);
        // Without an answer the slot stays free, can be offered to the next character and is
        // offered again on a later update.
        if (offer.m_answered)
            free->m_reservedBy = who;
    }
}

// Matches the slots to the bound children by marking: all are set absent, those found are set
// present, and the rest are removed. A slot that survives keeps its reservation, while stone,
// occupant and lock are copied afresh from the visual.
void Bor_ActivationSequenceTriggerComponent::refreshSlots() {
    for (u32 i = 0; i < m_slots.size(); ++i)
        m_slots[i].m_isPresent = false;
    const auto& children = m_actor->getBindHandler().getChildren();
    for (u32 c = 0; c < children.size(); ++c) {
        const ActorRef child(children[c]);
        SlotInfo* slot = nullptr;
        for (u32 i = 0; i < m_slots.size() && !slot; ++i)
            if (m_slots[i].m_visual == child)
                slot = &m_slots[i];
        Bor_ActivationSequenceVisualComponent* visual = visualOf(child);
        if (!slot) {
            // Children without the visual component are not stones of the sequence and get no
            // slot.
            if (!visual)
                continue;
            SlotInfo made;
            made.m_visual = child;
            made.m_stone = visual->m_stone;
            made.m_occupant = visual->m_occupant;
            // An occupant already there counts as the holder, so makeOffers does not send it to a
            // second stone.
            made.m_reservedBy = visual->m_occupant;
            made.m_isPresent = true;
            // A new slot starts locked and takes the visual's real lock state at the next refresh.
            // As offers run before the refresh, a slot made in update 1 can first be offered in
            // update 3.
            made.m_isLocked = true;
            m_slots.push_back(made);
        } else if (child.getActor()) {
            slot->m_isPresent = true;
            if (visual) {
                slot->m_stone = visual->m_stone;
                slot->m_occupant = visual->m_occupant;
                slot->m_isLocked = visual->m_isLocked;
            }
        }
    }
    // The last slot takes the place of each one gone.
    for (u32 i = 0; i < m_slots.size();) {
        if (m_slots[i].m_isPresent) {
            ++i;
            continue;
        }
        // With slots A, B, C and B gone, C moves into B's place and the list becomes A, C. The
        // index does not advance, so the moved slot is checked too. The order of slots is not
        // kept, so no index may be held across a refresh.
        m_slots[i] = m_slots[m_slots.size() - 1];
        m_slots.pop_back();
    }
}

void Bor_ActivationSequenceTriggerComponent::checkActivation() {
    // Without this return an empty list would count as all full, and the sequence would activate
    // with no stones.
    if (m_slots.empty())
        return;
    // Starts from true and one visual that is not full clears it: full, full, not full gives
    // false. A slot without a resolvable visual does not hold the sequence back.
    m_allActivated = true;
    for (u32 i = 0; i < m_slots.size(); ++i)
        if (const Bor_ActivationSequenceVisualComponent* v = visualOf(m_slots[i].m_visual))
            if (!v->isFull())
                m_allActivated = false;
}

void Bor_ActivationSequenceTriggerComponent::complete() {
    const Bor_ActivationSequenceTriggerComponent_Template* tpl = getTriggerTemplate();
    for (u32 i = 0; i < m_slots.size(); ++i) {
        const SlotInfo& s = m_slots[i];
        // A completed stone stops gathering time and reporting to its visual, and then grants any
        // activation query.
        if (Bor_ActivationSequenceStoneComponent* stone = stoneOf(s.m_stone))
            stone->m_isCompleted = true;
        if (Bor_ActivationSequenceVisualComponent* visual = visualOf(s.m_visual))
            visual->m_isCompleted = true;
        // Occupants are told one by one, each with the stone it stands on; an empty slot or a
        // vanished occupant is skipped.
        if (Actor* occupant = s.m_occupant.getActor()) {
            Bor_EventStoneActivationFinished finished;
            finished.setSender(m_actor->getRef());
            finished.m_stone = s.m_stone.getObjectRef();
            occupant->onEvent(&finished);
        }
    }
    // The actor itself is triggered first, then its linked actors. Each receiver gets a fresh
    // event, so nothing one writes into it reaches the next.
    EventTrigger trigger;
    m_actor->onEvent(&trigger);
    if (LinkComponent* links = m_actor->GetComponent<LinkComponent>()) {
        AIUtils::LinkIterator it(links);
        while (Actor* target = it.getNextRelativeActor()) {
            EventTrigger linked;
            target->onEvent(&linked);
        }
    }
    // A missing template costs only the effect; the events above have been sent by then.
    if (tpl)
        m_fx.spawn(m_actor, m_animComponent, tpl->m_fxPath, tpl->m_fxBone);
}

void Bor_ActivationSequenceTriggerComponent::updateAnimInput() {
    if (!m_animComponent)
        return;
    const i32 index = m_animComponent->findInputIndex(AllActivatedInput);
    // The input turns to 1 as soon as all stones are full, before complete has run, so the
    // animation can react while the marker is still awaited.
    if (index >= 0)
        m_animComponent->getInputs()[u32(index)].setValue(m_allActivated ? 1.f : 0.f);
}

} // namespace ZOK
