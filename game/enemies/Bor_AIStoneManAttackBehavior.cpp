/*
 * Runs a boulder thrower as a state machine: each state plays one action, and the end of that
 * action usually picks the next state. An activation event is only recorded when it arrives;
 * update compares it with the current state and starts the sleep or the wake-up. Launch requests
 * start the wind-up directly from the idle state, and otherwise leave a pending flag that update
 * consumes. The template half reads, writes and owns the action templates from which onActorLoaded
 * builds the actions.
 */
#include "game/enemies/Bor_AIStoneManAttackBehavior.h"

#include <cstdio>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "game/enemies/Bor_StoneManAIComponent.h"
#include "game/events/Bor_BossEvents.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

Bor_AIStoneManAttackBehavior_Template::~Bor_AIStoneManAttackBehavior_Template() {
    for (AIAction_Template* slot :
         {m_respawnBoulderAction, m_idleAction, m_anticipationAction, m_sleepAction, m_wakeUpAction})
        delete slot;
    for (u32 i = 0; i < m_launchActions.size(); ++i)
        delete m_launchActions[i];
}

void Bor_AIStoneManAttackBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    for (AIAction_Template** slot :
         {&m_respawnBoulderAction, &m_idleAction, &m_anticipationAction, &m_sleepAction, &m_wakeUpAction})
        AIAction_Template::SerializeMember(serializer, *slot, flags);
    if (!serializer->isReading()) {
        serializer->WriteArrayCount(nullptr, m_launchActions.size());
        for (u32 i = 0; i < m_launchActions.size(); ++i)
            AIAction_Template::SerializeMember(serializer, m_launchActions[i], flags);
        return;
    }
    // Reading again into a filled template must first free the launch actions it owns, or clearing
    // the list would leak them.
    for (u32 i = 0; i < m_launchActions.size(); ++i)
        delete m_launchActions[i];
    m_launchActions.clear();
    u32 count = 0;
    if (!serializer->ReadArrayCount(nullptr, count))
        return;
    // Each element takes at least its class CRC: a count the bytes left
    // cannot hold fails before anything is made.
    if (count > serializer->getReadRoom(4)) {
        serializer->failRead(ReadFailureCause::BadCount, count, 4);
        return;
    }
    for (u32 i = 0; i < count && !serializer->hasFailed(); ++i) {
        AIAction_Template* element = nullptr;
        AIAction_Template::SerializeMember(serializer, element, flags);
        // Stored even if its read has just failed, so that the destructor frees whatever was made;
        // the loop condition then ends the read.
        m_launchActions.push_back(element);
    }
}

AIBehavior* Bor_AIStoneManAttackBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIStoneManAttackBehavior();
}

void Bor_AIStoneManAttackBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIStoneManAttackBehavior_Template* tpl = DynamicCast<Bor_AIStoneManAttackBehavior_Template>(m_template);
    // A later load finds m_actions filled and keeps the existing actions instead of making a
    // second set.
    if (tpl && m_actions.empty()) {
        m_respawnBoulder = createAiAction(tpl->m_respawnBoulderAction);
        m_idle = createAiAction(tpl->m_idleAction);
        m_anticipation = createAiAction(tpl->m_anticipationAction);
        m_sleep = createAiAction(tpl->m_sleepAction);
        m_wakeUp = createAiAction(tpl->m_wakeUpAction);
        // Launch indices count the actions made, not the template's slots: with slots A, empty, B,
        // index 1 launches B and index 2 is out of range.
        for (u32 i = 0; i < tpl->m_launchActions.size(); ++i)
            if (AIAction* launch = createAiAction(tpl->m_launchActions[i]))
                m_launchActions.push_back(launch);
    }
    if (m_actor && m_aiComponent)
        for (u32 crc : {EventTrigger::GetClassCRCStatic(), EventActivate::GetClassCRCStatic(),
                        Bor_EventStoneManLaunch::GetClassCRCStatic()})
            m_actor->registerEvent(crc, m_aiComponent);
    m_stoneMan = DynamicCast<Bor_StoneManAIComponent>(m_aiComponent);
}

// State and action change together because onActionFinished has only m_state to tell which action
// ended.
void Bor_AIStoneManAttackBehavior::setState(State state, AIAction* action) {
    m_state = state;
    setAction(action, 0);
}

void Bor_AIStoneManAttackBehavior::startSleep() {
    setState(State_Sleep, m_sleep);
    if (m_stoneMan)
        m_stoneMan->setHasBoulder(0);
}

void Bor_AIStoneManAttackBehavior::startIdle() {
    setState(State_Idle, m_idle);
    if (m_stoneMan)
        m_stoneMan->setHasBoulder(1);
}

// With an activation already recorded, sleep is the starting point whatever its value: if it was
// an activating one, the next update sees the sleep state and wakes the stone man. Otherwise the
// boulder flag decides between holding and fetching one.
void Bor_AIStoneManAttackBehavior::onActivate() {
    if (m_activateReceived)
        startSleep();
    else if (m_stoneMan && m_stoneMan->hasBoulder())
        setState(State_Idle, m_idle);
    else
        startRespawn();
}

// Until a first EventActivate arrives the cycle runs freely. After that a zero value forces sleep
// from any other state, and a nonzero one only matters while asleep. A pending launch is not
// cleared by sleep, so it is thrown at the first idle after waking.
void Bor_AIStoneManAttackBehavior::update(f32 dt) {
    if (!m_activateReceived || m_activateValue) {
        if (m_state == State_Sleep && m_activateReceived && m_activateValue) {
            setState(State_WakeUp, m_wakeUp);
        } else if (m_state == State_Idle && m_pendingLaunch) {
            m_pendingLaunch = false;
            setState(State_Anticipation, m_anticipation);
        }
    } else if (m_state != State_Sleep) {
        startSleep();
    }
    AIBehavior::update(dt);
}

void Bor_AIStoneManAttackBehavior::tryToStartLaunch(u32 index) {
    if (index >= m_launchActions.size()) {
        if (!m_badIndexLogged)
            std::fprintf(stderr, "Stone man: launch %u asked of %u launch actions: ignored\n", index,
                         u32(m_launchActions.size()));
        m_badIndexLogged = true;
        return;
    }
    // There is one slot, not a queue: if launch 2 and then launch 0 are asked while a boulder is
    // being fetched, a single launch 0 follows.
    m_launchIndex = index;
    if (m_state == State_Idle) {
        m_pendingLaunch = false;
        setState(State_Anticipation, m_anticipation);
    } else {
        m_pendingLaunch = true;
    }
}

void Bor_AIStoneManAttackBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (EventActivate* activate = DynamicCast<EventActivate>(event)) {
        m_activateValue = activate->getActivate();
        m_activateReceived = true;
    } else if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (trigger->m_activated)
            tryToStartLaunch(0);
    } else if (Bor_EventStoneManLaunch* launch = DynamicCast<Bor_EventStoneManLaunch>(event)) {
        tryToStartLaunch(launch->m_value);
    }
}

void Bor_AIStoneManAttackBehavior::onActionFinished() {
    switch (m_state) {
    case State_WakeUp:
        startRespawn();
        break;
    case State_RespawnBoulder:
        startIdle();
        break;
    case State_Anticipation:
        // The index was checked when the launch was asked.
        setState(State_Launch, getLaunchAction(m_launchIndex));
        // The boulder counts as gone from the start of the throw, so an onActivate after an
        // interrupted throw fetches a new one.
        if (m_stoneMan)
            m_stoneMan->setHasBoulder(0);
        break;
    case State_Launch:
        startRespawn();
        break;
    // Sleep and idle have no successor here; they are left through update or a launch request.
    default:
        break;
    }
}

} // namespace ZOK
