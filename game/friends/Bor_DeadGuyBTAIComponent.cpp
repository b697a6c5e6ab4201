/*
 * Keeps the tally of teeth given back and carries each hand-over from start to finish. Loading
 * takes the saved count and fills that many slots; the frame update then looks for a player near
 * enough to start a return. The manager's events set how many teeth are pending, and the animation
 * markers or the stop event move those slots on and add them to the count. Both endings go through
 * finishTransfer, which clears the pending count, so a second ending finds nothing left to add.
 * The tree learns of all this through blackboard facts, the animation through inputs rewritten
 * from the slot states.
 */
#include "game/friends/Bor_DeadGuyBTAIComponent.h"

#include <cstdio>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/FriezeEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

// Named: the library's sources share unity batches.
namespace deadguy {

// The longest name is 10 letters, 10 digits of a u32 and the terminator, 21 bytes, so 24 is
// enough.
StringID toothStateName(u32 slot) {
    char name[24];
    std::snprintf(name, sizeof(name), "toothState%u", slot);
    return StringID(name);
}

// An animation without that input gives a negative index and is left alone.
void setInput(AnimatedComponent* animated, const StringID& name, f32 value) {
    const i32 index = animated->findInputIndex(name);
    if (index >= 0)
        animated->getInputs()[u32(index)].setFromF32(value);
}

} // namespace deadguy

// --- the template ---------------------------------------------------------------

void Bor_DeadGuyBTAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_toothCount);
    if (serializer->isReading() && !serializer->hasFailed() && m_toothCount > MaxToothCount) {
        // A slot array sized by an unchecked count: the load fails naming it.
        serializer->failRead(ReadFailureCause::BadCount, m_toothCount, 4);
        // With the count at zero, nothing sized from this template can use the rejected number.
        // The return also leaves the trigger distance unread.
        m_toothCount = 0;
        return;
    }
    serializer->Serialize(nullptr, m_triggerDistance);
    if (serializer->isReading() && !serializer->hasFailed())
        hashToothStateInputs();
}

void Bor_DeadGuyBTAIComponent_Template::hashToothStateInputs() {
    // Emptying the list first lets a template that is read again replace its names instead of
    // appending to them.
    m_toothStateInputs.clear();
    m_toothStateInputs.reserve(m_toothCount);
    for (u32 slot = 1; slot <= m_toothCount; ++slot)
        m_toothStateInputs.push_back(deadguy::toothStateName(slot));
}

// Slots count from 1, so slot 1 reads index 0; slot 0 would wrap round and must not be passed. The
// reference points into the name list and lasts until the names are hashed again.
const StringID& Bor_DeadGuyBTAIComponent_Template::getToothStateInput(u32 slot) const {
    // A template filled by code rather than read has its names made on
    // first use.
    if (m_toothStateInputs.size() != m_toothCount)
        const_cast<Bor_DeadGuyBTAIComponent_Template*>(this)->hashToothStateInputs();
    return m_toothStateInputs[slot - 1];
}

ActorComponent* Bor_DeadGuyBTAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_DeadGuyBTAIComponent();
}

u32 Bor_DeadGuyBTAIComponent_Template::getComponentClassCRC() const {
    return Bor_DeadGuyBTAIComponent::GetClassCRCStatic();
}

// --- the component --------------------------------------------------------------

const Bor_DeadGuyBTAIComponent_Template* Bor_DeadGuyBTAIComponent::getDeadGuyTemplate() const {
    return DynamicCast<Bor_DeadGuyBTAIComponent_Template>(m_template);
}

void Bor_DeadGuyBTAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    // 1.
    BTAIComponent::onActorLoaded(type);
    const Bor_DeadGuyBTAIComponent_Template* tpl = getDeadGuyTemplate();
    if (!m_actor || !tpl)
        return;
    // 2.
    const Bor_GameManager* game = Bor_GameManager::get();
    m_returnedCount = game ? game->getReturnedTeethCount() : 0;
    writeNumTeeth();
    // 3.
    m_toothStates.assign(tpl->m_toothCount, Tooth_NotReturned);
    // Both limits matter: a saved count of 12 with 10 slots fills the 10 and writes no further,
    // while m_returnedCount stays 12.
    for (u32 i = 0; i < m_returnedCount && i < tpl->m_toothCount; ++i)
        m_toothStates[i] = Tooth_Returned;
    // 4.
    for (u32 crc : {Bor_EventReturnTeeth::GetClassCRCStatic(), AnimGameplayEvent::GetClassCRCStatic(),
                    PunchStim::GetClassCRCStatic()})
        m_actor->registerEvent(crc, this);
    // 5.
    m_firstUpdate = true;
    m_pendingCount = 0;
}

// A new return is held back by two signs of a running one. The pending count alone is not enough,
// because processReturnTeeth can leave it at 0 while the fact is set.
void Bor_DeadGuyBTAIComponent::Update(f32 dt) {
    // 1.
    BTAIComponent::Update(dt);
    const Bor_DeadGuyBTAIComponent_Template* tpl = getDeadGuyTemplate();
    if (!m_actor || !tpl)
        return;
    // 2.
    if (m_firstUpdate) {
        m_firstUpdate = false;
        // A saved count above the slots fills them all as well.
        if (m_returnedCount >= tpl->m_toothCount) {
            openDoor();
            m_actor->disable();
            return;
        }
    }
    // 3.
    if (m_pendingCount == 0 && !m_behaviorTree.getBlackboard().hasFact(StringID(FactReturnTeeth)))
        checkTriggerSequence();
}

void Bor_DeadGuyBTAIComponent::checkTriggerSequence() {
    Bor_GameManager* game = Bor_GameManager::get();
    const Bor_DeadGuyBTAIComponent_Template* tpl = getDeadGuyTemplate();
    if (!game || !tpl || !m_actor)
        return;
    // No sequence starts when the players have taken no more teeth than are already back, or while
    // any other sequence is active.
    if (m_returnedCount >= game->getTotalTakenToothCount() || game->getActiveSequenceCount() != 0)
        return;
    // Distances are compared squared, which spares a root: a distance of 7 gives 49, so a player 3
    // across and 4 up (25) is in reach. The limit itself counts as in reach.
    const f32 reach = tpl->m_triggerDistance * tpl->m_triggerDistance;
    const Vec2d own = m_actor->get2DPos();
    Player* nearest = nullptr;
    f32 nearestSq = 0.f;
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        Player* player = game->getPlayer(i);
        if (!player || !player->isActive() || player->isDead())
            continue;
        const Actor* actor = player->getCurrentActorObject();
        if (!actor)
            continue;
        const f32 distSq = (actor->get2DPos() - own).sqrnorm();
        // Equal distances keep the earlier player.
        if (distSq <= reach && (!nearest || distSq < nearestSq)) {
            nearest = player;
            nearestSq = distSq;
        }
    }
    if (nearest)
        game->triggerReturnTeeth(nearest, m_actor);
}

void Bor_DeadGuyBTAIComponent::onEvent(Event* event) {
    BTAIComponent::onEvent(event);
    if (!event)
        return;
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        if (marker->m_name == MarkerThrowStart)
            processAnimEventThrowStart();
        else if (marker->m_name == MarkerThrowEnd)
            processAnimEventThrowEnd();
    } else if (Bor_EventReturnTeeth* teeth = DynamicCast<Bor_EventReturnTeeth>(event)) {
        processReturnTeeth(teeth);
    } else if (DynamicCast<PunchStim>(event)) {
        processPunch();
    }
}

void Bor_DeadGuyBTAIComponent::processPunch() {
    m_behaviorTree.getBlackboard().setInternalFact<int>(StringID(FactPunched), 1);
}

void Bor_DeadGuyBTAIComponent::processReturnTeeth(Bor_EventReturnTeeth* event) {
    Blackboard& facts = m_behaviorTree.getBlackboard();
    // Every stage but the stop marks the return as running and sets the pending count anew. A
    // count above the number of slots becomes 0, so no slot changes for it.
    if (event->m_stage != StageStopped) {
        facts.setInternalFact<int>(StringID(FactReturnTeeth), 1);
        m_pendingCount = event->m_count > u32(m_toothStates.size()) ? 0 : event->m_count;
        return;
    }
    facts.removeFact(StringID(FactReturnTeeth));
    finishTransfer();
}

u32 Bor_DeadGuyBTAIComponent::markPending(u32 state) {
    // The sum is made in 64 bits so that two large counts can't wrap to a small end. With 3
    // returned, 4 pending and 10 slots, indices 3 to 6 change and the end is 7. When the returned
    // count is already past the slots, the loop doesn't run and the end is the slot count.
    const u64 wanted = u64(m_returnedCount) + u64(m_pendingCount);
    const u32 end = wanted < m_toothStates.size() ? u32(wanted) : u32(m_toothStates.size());
    for (u32 i = m_returnedCount; i < end; ++i)
        m_toothStates[i] = state;
    return end;
}

// The returned count stays as it is here, so finishTransfer later covers the same slots and turns
// them from thrown to returned.
void Bor_DeadGuyBTAIComponent::processAnimEventThrowStart() {
    markPending(Tooth_Thrown);
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->returnTeethThrowStart();
}

void Bor_DeadGuyBTAIComponent::processAnimEventThrowEnd() {
    // The throw's end ends the run: the game manager drops a finished
    // sequence without the stop's stage 4, so the fact goes here too (left
    // set, no later return could start).
    m_behaviorTree.getBlackboard().removeFact(StringID(FactReturnTeeth));
    finishTransfer();
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->returnTeethThrowFinished();
}

// markPending must run before either count changes, since its range comes from both. With 7
// returned, 3 pending and 10 slots the end is 10, the count becomes 10 and the door opens.
void Bor_DeadGuyBTAIComponent::finishTransfer() {
    // A saved count above the slots is kept, not lowered to the slot count.
    const u32 end = markPending(Tooth_Returned);
    if (end > m_returnedCount)
        m_returnedCount = end;
    writeNumTeeth();
    m_pendingCount = 0;
    if (m_returnedCount >= u32(m_toothStates.size())) {
        m_behaviorTree.getBlackboard().setInternalFact<int>(StringID(FactAllTeethReturned), 1);
        openDoor();
    }
}

void Bor_DeadGuyBTAIComponent::writeNumTeeth() {
    m_behaviorTree.getBlackboard().setInternalFact<u32>(StringID(FactNumTeeth), m_returnedCount);
}

// Without an actor or a link component nothing is sent and the opening isn't counted.
void Bor_DeadGuyBTAIComponent::openDoor() {
    LinkComponent* links = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!links)
        return;
    EventDisableCollision disable;
    disable.setDisable(1);
    links->sendEventToChildren(&disable, 0);
    ++m_doorOpens;
}

void Bor_DeadGuyBTAIComponent::updateAnimInput() {
    BTAIComponent::updateAnimInput();
    const Bor_DeadGuyBTAIComponent_Template* tpl = getDeadGuyTemplate();
    if (!m_animatedComponent || !tpl)
        return;
    deadguy::setInput(m_animatedComponent, StringID(InputTeeth), f32(m_returnedCount));
    // The slot number is one above its index in m_toothStates, matching the names, which start at
    // 1.
    for (u32 slot = 1; slot <= m_toothStates.size(); ++slot)
        deadguy::setInput(m_animatedComponent, tpl->getToothStateInput(slot), f32(m_toothStates[slot - 1]));
}

} // namespace ZOK
