/*
 * Moves an actor between data-defined behaviours and keeps its physics switch in step. Loading
 * pairs each template record with a runtime entry, and later work finds these entries by behaviour
 * name. Switches go out as a query event on the actor, whose changed flag tells whether to touch
 * the physics; validation queries come back in through onEvent. Two pieces of state tie this
 * together: the physics state saved in an entry when its behaviour is entered, and m_changing,
 * which marks a switch this component itself makes after a behaviour ends.
 */
#include "gameplay/ai/AdditionalBehaviorsComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

namespace {

StringID nameOf(const AIBehavior* behavior) {
    // A null behaviour, or one without a template, yields the default id, so callers can compare
    // names without null tests.
    const TemplateAIBehavior* tpl = behavior ? behavior->getTemplate() : nullptr;
    return tpl ? tpl->getName() : StringID();
}

} // namespace

// --- records -------------------------------------------------------------------

void NextBhvData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_previousBehavior);
    serializer->Serialize(nullptr, m_nextBehavior);
}

ExternBehaviorData_Template::~ExternBehaviorData_Template() { delete m_behavior; }

ExternBehaviorData_Template::ExternBehaviorData_Template(ExternBehaviorData_Template&& other) noexcept
    : m_behavior(other.m_behavior), m_name(other.m_name), m_cutBy(std::move(other.m_cutBy)),
      m_disablePhysics(other.m_disablePhysics), m_nextBehaviors(std::move(other.m_nextBehaviors)),
      m_defaultNextBehavior(other.m_defaultNextBehavior) {
    // Without this both records would delete the same template.
    other.m_behavior = nullptr;
}

ExternBehaviorData_Template& ExternBehaviorData_Template::operator=(ExternBehaviorData_Template&& other) noexcept {
    // On a self-move the body would delete the held template and then clear the pointer, losing
    // the behaviour.
    if (this != &other) {
        delete m_behavior;
        m_behavior = other.m_behavior;
        other.m_behavior = nullptr;
        m_name = other.m_name;
        m_cutBy = std::move(other.m_cutBy);
        m_disablePhysics = other.m_disablePhysics;
        m_nextBehaviors = std::move(other.m_nextBehaviors);
        m_defaultNextBehavior = other.m_defaultNextBehavior;
    }
    return *this;
}

void ExternBehaviorData_Template::setBehavior(TemplateAIBehavior* behavior) {
    // Setting the pointer already held must do nothing, or the delete below would leave the record
    // with a freed template.
    if (behavior == m_behavior)
        return;
    delete m_behavior;
    m_behavior = behavior;
}

void ExternBehaviorData_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // The order of these calls is the record's layout, for reading and writing alike.
    TemplateAIBehavior::SerializeMember(serializer, m_behavior, flags);
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_cutBy, flags);
    serializer->Serialize(nullptr, m_disablePhysics);
    serializer->Serialize(nullptr, m_nextBehaviors, flags);
    serializer->Serialize(nullptr, m_defaultNextBehavior);
}

StringID ExternBehaviorData_Template::getBehaviorName() const { return m_behavior ? m_behavior->getName() : m_name; }

StringID ExternBehaviorData_Template::getNextBehavior(const StringID& previous, int useDefault) const {
    // The first match ends the search even if its next name is invalid; the default is not tried
    // then. With entries (A, B) and default C, previous A gives B and previous D gives C, or the
    // invalid id when useDefault is 0.
    for (const NextBhvData& next : m_nextBehaviors)
        if (next.m_previousBehavior == previous)
            return next.m_nextBehavior;
    if (useDefault && m_defaultNextBehavior.isValid())
        return m_defaultNextBehavior;
    return StringID();
}

// --- template ------------------------------------------------------------------

void AdditionalBehaviorsComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // Read into an empty array: the records own their templates.
    if (serializer->isReading())
        m_externBehaviors.clear();
    serializer->Serialize(nullptr, m_externBehaviors, flags);
    serializer->Serialize(nullptr, m_startBehavior);
    serializer->Serialize(nullptr, m_triggerActivateBehavior);
    serializer->Serialize(nullptr, m_triggerDeactivateBehavior);
    serializer->Serialize(nullptr, m_disablePhysics);
    serializer->Serialize(nullptr, m_useNextBehaviorOnTrigger);
}

ActorComponent* AdditionalBehaviorsComponent_Template::createComponent() const {
    return AdditionalBehaviorsComponent::CreateNewObjectStatic();
}

u32 AdditionalBehaviorsComponent_Template::getComponentClassCRC() const {
    return AdditionalBehaviorsComponent::GetClassCRCStatic();
}

// --- component -------------------------------------------------------------------

const AdditionalBehaviorsComponent_Template* AdditionalBehaviorsComponent::getBehaviorsTemplate() const {
    return DynamicCast<AdditionalBehaviorsComponent_Template>(m_template);
}

StringID AdditionalBehaviorsComponent::currentBehaviorName() const {
    return m_aiComponent ? nameOf(m_aiComponent->getCurrentBehavior()) : StringID();
}

void AdditionalBehaviorsComponent::onActorLoaded(Pickable::HotReloadType) {
    const AdditionalBehaviorsComponent_Template* tpl = getBehaviorsTemplate();
    if (!m_actor || !tpl)
        return;
    m_aiComponent = m_actor->GetComponent<AIComponent>();
    m_physComponent = m_actor->GetComponent<PhysComponent>();
    // Filled once: a second load finds the entries present and does not add the behaviours to the
    // AI component again.
    if (m_aiComponent && m_behaviorData.empty())
        for (const ExternBehaviorData_Template& record : tpl->m_externBehaviors) {
            AIBehavior* behavior =
                record.m_behavior ? m_aiComponent->createAndAddAiBehaviorExtern(record.m_behavior) : nullptr;
            // An entry is kept even without a behaviour, so its name, cut list and next table
            // still work. It points into the template's array, which must therefore stay in place
            // while the entry is used.
            m_behaviorData.push_back(ExternBehaviorData{behavior, &record, 0});
        }
    // Registered before the start behaviour is requested, so a validation query raised by that
    // switch already reaches this component.
    m_actor->registerEvent(EventChangeExternBhvValidationQuery::GetClassCRCStatic(), this);
    if (tpl->m_triggerActivateBehavior.isValid() || tpl->m_triggerDeactivateBehavior.isValid())
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    if (tpl->m_startBehavior.isValid())
        changeBehaviorQuery(tpl->m_startBehavior, 1);
    // With the template's flag set, physics goes off here, and the per-behaviour saving and
    // restoring is skipped from then on.
    if (m_physComponent && tpl->m_disablePhysics)
        m_physComponent->setDisabled(1);
}

void AdditionalBehaviorsComponent::onCheckpointLoaded() {
    const AdditionalBehaviorsComponent_Template* tpl = getBehaviorsTemplate();
    if (tpl && tpl->m_startBehavior.isValid())
        changeBehaviorQuery(tpl->m_startBehavior, 1);
}

AdditionalBehaviorsComponent::ExternBehaviorData* AdditionalBehaviorsComponent::getBehaviorData(const StringID& name) {
    // With duplicate names the first entry wins. The pointer refers into m_behaviorData, so it
    // must not be held across a change to that array.
    for (ExternBehaviorData& record : m_behaviorData)
        if (record.m_template && record.m_template->getBehaviorName() == name)
            return &record;
    return nullptr;
}

int AdditionalBehaviorsComponent::isCurrentBehavior(const StringID& name) const {
    // Without this test an invalid name would match the invalid id that nameOf gives for no
    // behaviour.
    if (!m_aiComponent || !m_aiComponent->getCurrentBehavior())
        return 0;
    return nameOf(m_aiComponent->getCurrentBehavior()) == name ? 1 : 0;
}

int AdditionalBehaviorsComponent::isBehaviorCuttableBy(const StringID& current, const StringID& candidate) {
    // A behaviour may cut itself even if its cut list does not name it. A current behaviour with
    // no record passes null on, which the overload answers with 1.
    if (current == candidate)
        return 1;
    return isBehaviorCuttableBy(getBehaviorData(current), candidate);
}

int AdditionalBehaviorsComponent::isBehaviorCuttableBy(const ExternBehaviorData* record, const StringID& candidate) {
    // This comes before the candidate test, so an empty list accepts even an invalid name. With a
    // list of A and B, A gets 1, while C or an invalid name gets 0.
    if (!record || !record->m_template || record->m_template->m_cutBy.empty())
        return 1;
    if (!candidate.isValid())
        return 0;
    for (const StringID& name : record->m_template->m_cutBy)
        if (name == candidate)
            return 1;
    return 0;
}

void AdditionalBehaviorsComponent::restorePhysState(const ExternBehaviorData* record) {
    const AdditionalBehaviorsComponent_Template* tpl = getBehaviorsTemplate();
    if ((tpl && tpl->m_disablePhysics) || !record || !m_physComponent || !record->m_template)
        return;
    // Puts back the saved state rather than simply enabling, so physics that was already off
    // before the behaviour stays off.
    if (record->m_template->m_disablePhysics)
        m_physComponent->setDisabled(record->m_savedPhysDisabled);
}

void AdditionalBehaviorsComponent::changeBehaviorQuery(const StringID& name, int restart) {
    if (!m_aiComponent || !m_actor)
        return;
    // Taken before the event, since afterwards the current behaviour may already be the new one.
    AIBehavior* old = m_aiComponent->getCurrentBehavior();
    EventChangeBehaviourQuery query;
    query.setBehaviour(nullptr);
    query.setBehaviourName(name);
    query.setRestart(restart);
    query.setChanged(0);
    m_actor->onEvent(&query);
    // The flag was cleared before sending, so a refused or unanswered request stops here and the
    // physics is left alone.
    if (!query.getChanged())
        return;
    const AdditionalBehaviorsComponent_Template* tpl = getBehaviorsTemplate();
    if (!m_physComponent || (tpl && tpl->m_disablePhysics))
        return;
    const StringID oldName = nameOf(old);
    // The old behaviour is restored before the new one saves. If A and B both disable physics that
    // was on, leaving A sets 0, then B saves 0 and sets 1; in the reverse order B would save A's 1
    // and physics would stay off after B.
    if (old && old->isExtern() && oldName != name)
        restorePhysState(getBehaviorData(oldName));
    ExternBehaviorData* record = getBehaviorData(name);
    // A restart of the same behaviour must not save again: it would record the 1 it set itself and
    // lose the original state.
    if (record && record->m_template && oldName != name && record->m_template->m_disablePhysics) {
        record->m_savedPhysDisabled = m_physComponent->isDisabled();
        m_physComponent->setDisabled(1);
    }
}

int AdditionalBehaviorsComponent::onBehaviorFinished(const StringID& current, const StringID& candidate,
                                                     int endedByFlag) {
    ExternBehaviorData* record = getBehaviorData(current);
    if (!record || !record->m_template)
        return 1;
    const StringID previous = m_aiComponent ? nameOf(m_aiComponent->getPreviousBehavior()) : StringID();
    // The default next behaviour is allowed only when endedByFlag is 0; otherwise just an entry
    // for the previous behaviour counts.
    const StringID next = record->m_template->getNextBehavior(previous, endedByFlag == 0 ? 1 : 0);
    if (!next.isValid()) {
        // With nowhere of its own to go, the ended behaviour lets its cut list decide on the
        // candidate.
        const int answer = isBehaviorCuttableBy(record, candidate);
        restorePhysState(record);
        return answer;
    }
    // If the behaviour follows itself, physics stays off and the saved state is kept for when it
    // is really left.
    if (next != current)
        restorePhysState(record);
    // While this is set, onEvent leaves plain validation queries unanswered, so the cut list of
    // the behaviour that just ended cannot veto its own successor.
    m_changing = 1;
    changeBehaviorQuery(next, 1);
    m_changing = 0;
    // The follow-up has been requested here, so the candidate is turned down.
    return 0;
}

void AdditionalBehaviorsComponent::onEvent(Event* event) {
    if (!event)
        return;
    const AdditionalBehaviorsComponent_Template* tpl = getBehaviorsTemplate();
    if (EventChangeExternBhvValidationQuery* query = DynamicCast<EventChangeExternBhvValidationQuery>(event)) {
        const StringID current = currentBehaviorName();
        // The two finished cases come first and are handled even while m_changing is set; only the
        // plain question of cutting is held back by it.
        if (query->getFinished())
            query->setValid(onBehaviorFinished(current, query->getBehaviourName(), 0));
        else if (query->getFinishedWithOption())
            query->setValid(onBehaviorFinished(current, query->getBehaviourName(), 1));
        else if (!m_changing)
            query->setValid(isBehaviorCuttableBy(current, query->getBehaviourName()));
    } else if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (!tpl)
            return;
        if (trigger->m_activated && tpl->m_triggerActivateBehavior.isValid()) {
            StringID name = tpl->m_triggerActivateBehavior;
            // The running behaviour's table can replace the trigger's name, but its default
            // cannot, as useDefault is 0. If B runs after A and lists (A, C), the trigger leads to
            // C; without an entry for A it leads to the activate behaviour.
            if (tpl->m_useNextBehaviorOnTrigger && m_aiComponent && m_aiComponent->getCurrentBehavior() &&
                m_aiComponent->getPreviousBehavior())
                if (const ExternBehaviorData* record = getBehaviorData(currentBehaviorName()))
                    if (record->m_template) {
                        const StringID next =
                            record->m_template->getNextBehavior(nameOf(m_aiComponent->getPreviousBehavior()), 0);
                        if (next.isValid())
                            name = next;
                    }
            changeBehaviorQuery(name, 1);
        } else if (!trigger->m_activated && tpl->m_triggerDeactivateBehavior.isValid()) {
            // Deactivation goes straight to its named behaviour and does not consult the
            // next-behaviour table.
            changeBehaviorQuery(tpl->m_triggerDeactivateBehavior, 1);
        }
    }
}

} // namespace ZOK
