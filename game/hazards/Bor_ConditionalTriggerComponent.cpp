/*
 * Gathers conditions on other actors and fires the trigger once when the whole set holds. Becoming
 * active builds m_conditions from incoming links and credits the senders queued in
 * m_pendingTriggers. From then on Update polls the set and onEvent rechecks it when a trigger
 * arrives. Both go through checkAllConditions, which keeps progress in m_met and fires after the
 * last condition passes. The scene's always-active flag is taken on activation and given back on
 * firing, removal or reload.
 */
#include "game/hazards/Bor_ConditionalTriggerComponent.h"

#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/links/LinkManager.h"

namespace ZOK {

ActorComponent* Bor_ConditionalTriggerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ConditionalTriggerComponent();
}

u32 Bor_ConditionalTriggerComponent_Template::getComponentClassCRC() const {
    return Bor_ConditionalTriggerComponent::GetClassCRCStatic();
}

// The value picks between the two opposites of a tag: DeadTag with 1 gives Condition_Dead, with 0
// Condition_Alive. TriggeredTag ignores it. Condition_None tells the caller to try the link's next
// tag.
Bor_ConditionalTriggerComponent::ConditionType
Bor_ConditionalTriggerComponent::getLinkTagConditionType(const StringID& tag, i32 value) {
    if (tag == StringID(DeadTag))
        return value ? Condition_Dead : Condition_Alive;
    if (tag == StringID(TriggeredTag))
        return Condition_Triggered;
    if (tag == StringID(EnabledTag))
        return value ? Condition_Enabled : Condition_Disabled;
    if (tag == StringID("Open"))
        return value ? Condition_Open : Condition_Closed;
    return Condition_None;
}

// Does nothing without an actor or scene, or when the flag is not set, so it can be called at load
// and again after firing.
void Bor_ConditionalTriggerComponent::leaveAlwaysActive() {
    Scene* scene = m_actor ? m_actor->getScene() : nullptr;
    if (scene && scene->isAlwaysActiveActor(m_actor))
        scene->setAlwaysActiveActor(m_actor, 0);
}

void Bor_ConditionalTriggerComponent::onActorLoaded(Pickable::HotReloadType type) {
    TriggerComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    // A reload starts with an empty queue, so senders remembered before it are not credited at the
    // next activation.
    m_pendingTriggers.clear();
    leaveAlwaysActive();
}

// Uses the scene passed in rather than the actor's own, since this runs as the actor leaves it.
void Bor_ConditionalTriggerComponent::onActorRemovedFromScene(Scene* scene, int destroy) {
    TriggerComponent::onActorRemovedFromScene(scene, destroy);
    if (scene && m_actor && scene->isAlwaysActiveActor(m_actor))
        scene->setAlwaysActiveActor(m_actor, 0);
}

// Runs on each activation and rebuilds the conditions from nothing, so m_met marks from an earlier
// active period are lost.
void Bor_ConditionalTriggerComponent::onBecomeActive() {
    TriggerComponent::onBecomeActive();
    if (!m_actor)
        return;
    // 1. Keeps updating while its conditions are waited for.
    if (Scene* scene = m_actor->getScene())
        if (!scene->isAlwaysActiveActor(m_actor))
            scene->setAlwaysActiveActor(m_actor, 1);
    // 2. One condition at most from each object that links here: its first
    // tagged link to this actor, the first of that link's tags naming one.
    m_conditions.clear();
    const LinkManager* links = LinkManager::instance();
    const LinkManager::RefArray* parents = links ? links->getParents(m_actor->getRef()) : nullptr;
    for (u32 p = 0; parents && p < parents->size(); ++p) {
        Actor* parent = ActorRef((*parents)[p]).getActor();
        const LinkComponent* link = parent ? parent->GetComponent<LinkComponent>() : nullptr;
        if (!link)
            continue;
        for (const ChildEntry& entry : link->getChildren()) {
            // The path is resolved relative to the linking object, so the same text can name
            // different actors for different parents.
            if (!entry.hasTags() || SceneObjectPathUtils::getObjectFromRelativePath(parent, entry.getPath()) != m_actor)
                continue;
            for (const TagValue& tag : entry.getTags()) {
                // A bare tag means yes: an empty value gives 1, while "0" gives 0 and so selects
                // the opposite condition.
                const i32 value = tag.m_value.isEmpty() ? 1 : tag.m_value.atoi32();
                const ConditionType type = getLinkTagConditionType(tag.m_tag, value);
                if (type == Condition_None)
                    continue;
                Condition condition;
                condition.m_parent = ActorRef(parent);
                condition.m_type = type;
                m_conditions.push_back(condition);
                break;
            }
            // The first tagged link to this actor ends the search even when none of its tags named
            // a condition; later links of the same parent are not read.
            break;
        }
    }
    // 3. and 4. The triggers that came early.
    for (const ObjectRef& sender : m_pendingTriggers)
        for (Condition& condition : m_conditions)
            if (condition.m_parent.getObjectRef() == sender) {
                // A queued sender counts only for a Triggered condition. One whose condition is of
                // another kind is dropped with the queue.
                if (condition.m_type == Condition_Triggered)
                    condition.m_met = 1;
                break;
            }
    m_pendingTriggers.clear();
}

void Bor_ConditionalTriggerComponent::onEvent(Event* event) {
    TriggerComponent::onEvent(event);
    EventTrigger* trigger = DynamicCast<EventTrigger>(event);
    if (!trigger || !m_actor)
        return;
    // While active and enabled, a trigger is handled at once; otherwise its sender waits for
    // onBecomeActive, because m_conditions may not be built yet.
    if (m_actor->isActive() && m_actor->isEnabled()) {
        for (Condition& condition : m_conditions)
            if (condition.m_type == Condition_Triggered && !condition.m_met &&
                condition.m_parent.getObjectRef() == trigger->getSender()) {
                condition.m_met = 1;
                break;
            }
        checkAllConditions(true);
        return;
    }
    // Each sender is queued once, however often it fires.
    for (const ObjectRef& sender : m_pendingTriggers)
        if (sender == trigger->getSender())
            return;
    m_pendingTriggers.push_back(trigger->getSender());
}

void Bor_ConditionalTriggerComponent::Update(f32 dt) {
    TriggerComponent::Update(dt);
    checkAllConditions(false);
}

// Tests the parent's present state and leaves m_met to the caller. A parent that no longer
// resolves fails whatever the type, Condition_Dead included.
bool Bor_ConditionalTriggerComponent::testCondition(const Condition& condition, bool triggerMode) const {
    Actor* parent = condition.m_parent.getActor();
    if (!parent)
        return false;
    switch (condition.m_type) {
    case Condition_Dead:
    case Condition_Alive: {
        EventQueryIsDead query;
        parent->onEvent(&query);
        // Comparing two booleans serves both types: a living parent gives false, which equals
        // false for Condition_Alive and so passes.
        return (query.getIsDead() != 0) == (condition.m_type == Condition_Dead);
    }
    case Condition_Enabled:
        return parent->isEnabled() != 0;
    case Condition_Disabled:
        return parent->isEnabled() == 0;
    case Condition_Open:
    case Condition_Closed: {
        Bor_EventQueryOpen query;
        parent->onEvent(&query);
        return (query.m_open != 0) == (condition.m_type == Condition_Open);
    }
    case Condition_Triggered:
        // A trigger is a moment, not a state to poll. Outside trigger mode this is false, and the
        // condition passes only through a mark already in m_met.
        return triggerMode;
    case Condition_None:
        break;
    }
    return false;
}

// Stops at the first failure, leaving later conditions untouched. For example, with A dead and B
// open required, a poll that finds A dead marks it; if A revives, polls still skip it, but a
// trigger-mode check tests it again and clears the mark. An empty list passes at once.
void Bor_ConditionalTriggerComponent::checkAllConditions(bool triggerMode) {
    for (Condition& condition : m_conditions) {
        // 1. Met in normal mode stays met until a trigger-mode check.
        if (!triggerMode && condition.m_met)
            continue;
        const bool passed = testCondition(condition, triggerMode);
        condition.m_met = passed ? 1 : 0;
        if (!passed)
            return;
    }
    if (m_disabled || !m_actor)
        return;
    // Fires once.
    m_disabled = 1;
    sendEvent(ActorRef(m_actor), 1, 0);
    m_actor->disable();
    leaveAlwaysActive();
}

} // namespace ZOK
