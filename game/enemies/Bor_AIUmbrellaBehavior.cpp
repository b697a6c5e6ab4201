/*
 * Runs a five-state cycle in which the current action is itself the state: isCurrent compares
 * m_currentAction with the stored action pointers, and goTo makes each change and restarts the
 * state clock. In automatic mode update drives the cycle from the polyline weight and that clock;
 * in triggered mode onEvent starts the moves and update only completes them. onActorLoaded has to
 * create the actions before onActivate can enter the open one. A null action never counts as
 * current.
 */
#include "game/enemies/Bor_AIUmbrellaBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/platforms/PolylineComponent.h"

namespace ZOK {

Bor_AIUmbrellaBehavior_Template::~Bor_AIUmbrellaBehavior_Template() {
    delete m_open;
    delete m_closed;
    delete m_opening;
    delete m_closing;
    delete m_warning;
}

void Bor_AIUmbrellaBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base fields come first, then these in the order of the data format; moving a line shifts
    // what every later field reads.
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_open, flags);
    AIAction_Template::SerializeMember(serializer, m_closed, flags);
    AIAction_Template::SerializeMember(serializer, m_opening, flags);
    AIAction_Template::SerializeMember(serializer, m_closing, flags);
    AIAction_Template::SerializeMember(serializer, m_warning, flags);
    serializer->Serialize(nullptr, m_closedDuration);
    serializer->Serialize(nullptr, m_warningDuration);
    serializer->Serialize(nullptr, m_weightThreshold);
    serializer->Serialize(nullptr, m_automatic);
}

AIBehavior* Bor_AIUmbrellaBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIUmbrellaBehavior();
}

const Bor_AIUmbrellaBehavior_Template* Bor_AIUmbrellaBehavior::getUmbrellaTemplate() const {
    return DynamicCast<Bor_AIUmbrellaBehavior_Template>(m_template);
}

void Bor_AIUmbrellaBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIUmbrellaBehavior_Template* tpl = getUmbrellaTemplate();
    // Actions are created only while m_actions is empty, so a later load that finds it filled
    // keeps the existing pointers.
    if (tpl && m_actions.empty()) {
        m_openAction = createAiAction(tpl->m_open);
        m_closedAction = createAiAction(tpl->m_closed);
        m_openingAction = createAiAction(tpl->m_opening);
        m_closingAction = createAiAction(tpl->m_closing);
        m_warningAction = createAiAction(tpl->m_warning);
    }
    m_polylineComponent = m_actor ? m_actor->GetComponent<PolylineComponent>() : nullptr;
    if (tpl && !tpl->m_automatic && m_actor) {
        // The listener is the AI component, not this behaviour. An automatic umbrella does not
        // register for these events.
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventGeneric::GetClassCRCStatic(), m_aiComponent);
    }
}

void Bor_AIUmbrellaBehavior::onActivate() { goTo(m_openAction); }

void Bor_AIUmbrellaBehavior::goTo(AIAction* action) {
    m_stateTime = 0.f;
    setAction(action, 0);
    // Reversals count too: closing, opening and closing again without ever reaching closed adds
    // two.
    if (action && action == m_closingAction)
        ++m_closeCount;
}

f32 Bor_AIUmbrellaBehavior::heaviestWeight() const {
    // No polyline component: nothing ever stands on it.
    return m_polylineComponent ? m_polylineComponent->getMaxUserWeight() : 0.f;
}

bool Bor_AIUmbrellaBehavior::moveDone() const {
    if (!m_animLightComponent)
        return true;
    // A looped animation never counts as finished, so the opening and closing actions need one
    // that ends; otherwise the umbrella stays in the move.
    return !m_animLightComponent->isAnimLooped() && m_animLightComponent->isSubAnimFinished();
}

void Bor_AIUmbrellaBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    const Bor_AIUmbrellaBehavior_Template* tpl = getUmbrellaTemplate();
    if (!tpl)
        return;
    // An opening that ends further down enters open after this test, so weight still on the
    // umbrella starts the next warning one update later at the earliest.
    if (isCurrent(m_openAction)) {
        if (tpl->m_automatic && heaviestWeight() >= tpl->m_weightThreshold)
            goTo(m_warningAction);
    } else if (isCurrent(m_closedAction)) {
        if (tpl->m_automatic && m_stateTime >= tpl->m_closedDuration)
            goTo(m_openingAction);
    }
    if (isCurrent(m_openingAction)) {
        if (moveDone())
            goTo(m_openAction);
    } else if (isCurrent(m_closingAction)) {
        if (moveDone())
            goTo(m_closedAction);
    } else if (isCurrent(m_warningAction)) {
        // One update below the threshold cancels the warning. With a duration of 1 s, weight lost
        // after 0.9 s reopens, and the next load must stay the full second again.
        if (heaviestWeight() >= tpl->m_weightThreshold) {
            if (m_stateTime >= tpl->m_warningDuration)
                goTo(m_closingAction);
        } else {
            goTo(m_openAction);
        }
    }
    // Added after the tests, so the update that enters a state already counts its dt. With dt 0.25
    // and m_closedDuration 0.5, the clock reads 0.25 after entry, and the second update after that
    // one starts the opening.
    m_stateTime += dt;
}

// The current action does not see these events: only the umbrella reacts.
void Bor_AIUmbrellaBehavior::onEvent(Event* event) {
    if (!event)
        return;
    if (DynamicCast<EventTrigger>(event)) {
        if (isCurrent(m_openAction) || isCurrent(m_openingAction))
            goTo(m_closingAction);
        else if (isCurrent(m_closedAction) || isCurrent(m_closingAction))
            goTo(m_openingAction);
    } else if (EventGeneric* generic = DynamicCast<EventGeneric>(event)) {
        // Unlike the trigger, these name a goal: "Open" while open or opening does nothing, so
        // repeating it does not restart the move.
        if (generic->m_id == StringID("Open")) {
            if (isCurrent(m_closedAction) || isCurrent(m_closingAction))
                goTo(m_openingAction);
        } else if (generic->m_id == StringID("Close")) {
            if (isCurrent(m_openAction) || isCurrent(m_openingAction))
                goTo(m_closingAction);
        }
    }
}

const char* Bor_AIUmbrellaBehavior::getStateName() const {
    if (isCurrent(m_openAction))
        return "open";
    if (isCurrent(m_warningAction))
        return "warning";
    if (isCurrent(m_closingAction))
        return "closing";
    if (isCurrent(m_closedAction))
        return "closed";
    if (isCurrent(m_openingAction))
        return "opening";
    return "none";
}

} // namespace ZOK
