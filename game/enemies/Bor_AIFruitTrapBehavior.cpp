/*
 * Switches a hanging or resting fruit between waiting and triggered, each state playing its own
 * action. While it waits, update adds up the time carried and looks at the struck flag, and either
 * one moves it to triggered. onEvent does not change the state itself, it only raises the flag for
 * the next waiting update to consume. The end of the trigger action closes the loop through
 * onActionFinished.
 */
#include "game/enemies/Bor_AIFruitTrapBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

namespace {
// The hit type that springs the trap.
constexpr i32 SpringingHitType = 6;
} // namespace

Bor_AIFruitTrapBehavior_Template::~Bor_AIFruitTrapBehavior_Template() {
    delete m_waitAction;
    delete m_triggerAction;
}

void Bor_AIFruitTrapBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_carryTime);
    serializer->Serialize(nullptr, m_carryWeight);
    AIAction_Template::SerializeMember(serializer, m_waitAction, flags);
    AIAction_Template::SerializeMember(serializer, m_triggerAction, flags);
}

AIBehavior* Bor_AIFruitTrapBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIFruitTrapBehavior();
}

const Bor_AIFruitTrapBehavior_Template* Bor_AIFruitTrapBehavior::getTrapTemplate() const {
    return DynamicCast<Bor_AIFruitTrapBehavior_Template>(m_template);
}

void Bor_AIFruitTrapBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIFruitTrapBehavior_Template* tpl = getTrapTemplate();
    // The actions are made only while the list is empty, so that a repeated load keeps the
    // existing pair.
    if (tpl && m_actions.empty()) {
        m_wait = createAiAction(tpl->m_waitAction);
        m_trigger = createAiAction(tpl->m_triggerAction);
    }
    m_polyline = m_actor ? m_actor->GetComponent<PolylineComponent>() : nullptr;
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(PunchStim::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AIFruitTrapBehavior::onActivate() { setState(State_Waiting); }

bool Bor_AIFruitTrapBehavior::isCarrying() const {
    const Bor_AIFruitTrapBehavior_Template* tpl = getTrapTemplate();
    // The test is strict: a user weighing exactly the carry weight does not count.
    return m_polyline && m_polyline->getMaxUserWeight() > (tpl ? tpl->m_carryWeight : 1.f);
}

void Bor_AIFruitTrapBehavior::setState(State state) {
    if (state == m_state)
        return;
    m_state = state;
    if (state == State_Waiting) {
        setAction(m_wait, 0);
        // Both causes start afresh here. A hit taken while triggered is dropped, and a load still
        // in place must last the whole carry time again.
        m_carryTimer = 0.f;
        m_struck = false;
    } else if (state == State_Triggered) {
        setAction(m_trigger, 0);
    }
}

void Bor_AIFruitTrapBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    if (m_state != State_Waiting)
        return;
    if (m_struck) {
        setState(State_Triggered);
        return;
    }
    // The carried time must be continuous: stepping off starts it again.
    m_carryTimer = isCarrying() ? m_carryTimer + dt : 0.f;
    const Bor_AIFruitTrapBehavior_Template* tpl = getTrapTemplate();
    // With a carry time of 1 and frames of 0.25, the fourth loaded update in a row springs the
    // trap.
    if (m_carryTimer >= (tpl ? tpl->m_carryTime : 0.f))
        setState(State_Triggered);
}

void Bor_AIFruitTrapBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (PunchStim* punch = DynamicCast<PunchStim>(event))
        if (punch->m_receiveHitType == SpringingHitType)
            m_struck = true;
}

void Bor_AIFruitTrapBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    setAIAnimInput(m_animatedComponent, StringID("IsCarrying"), isCarrying() ? 1u : 0u);
}

void Bor_AIFruitTrapBehavior::onActionFinished() {
    // The end of a wait action is ignored, as only the trigger action leads to another state.
    if (m_state == State_Triggered)
        setState(State_Waiting);
}

} // namespace ZOK
