/*
 * Builds one action per template entry when the actor is loaded, then plays them through a single
 * index. Activation starts entry 0, each finished action advances the index and starts the next,
 * and running past the last one reports to the component. Loading must come before activation, or
 * the list is empty and the behaviour finishes immediately.
 */
#include "gameplay/ai/AIPlayActionsBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

AIActionTemplateEntry::~AIActionTemplateEntry() { delete m_action; }

AIActionTemplateEntry& AIActionTemplateEntry::operator=(AIActionTemplateEntry&& other) noexcept {
    // Without this test a self-move would delete the template it is meant to keep.
    if (this != &other) {
        delete m_action;
        m_action = other.m_action;
        other.m_action = nullptr;
    }
    return *this;
}

void AIActionTemplateEntry::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeMember(serializer, m_action, flags);
}

void AIPlayActionsBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    // Reading starts from an empty list; clearing it deletes the templates held so far through
    // their entries.
    if (serializer->isReading())
        m_actions.clear();
    serializer->Serialize(nullptr, m_actions, flags);
}

AIBehavior* AIPlayActionsBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) AIPlayActionsBehavior();
}

void AIPlayActionsBehavior::onActorLoaded(Pickable::HotReloadType) {
    const AIPlayActionsBehavior_Template* tpl = DynamicCast<AIPlayActionsBehavior_Template>(m_template);
    // Actions already built are kept, so a repeated load doesn't append a second set.
    if (!tpl || !m_actions.empty())
        return;
    for (const AIActionTemplateEntry& entry : tpl->m_actions)
        createAiAction(entry.m_action);
}

void AIPlayActionsBehavior::onActivate() {
    m_actionIndex = 0;
    if (m_actions.empty()) {
        // Nothing to play: finished at once.
        if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
        return;
    }
    if (m_animLightComponent)
        m_animLightComponent->resetCurTime();
    setAction(m_actions[0], 0);
}

void AIPlayActionsBehavior::onActionFinished() {
    ++m_actionIndex;
    if (m_actionIndex < i32(m_actions.size())) {
        if (m_animLightComponent)
            m_animLightComponent->resetCurTime();
        // With three actions the index goes 0, 1, 2 as they play.
        setAction(m_actions[u32(m_actionIndex)], 0);
    } else if (m_actionIndex == i32(m_actions.size())) {
        // Reached when the index equals the count, 3 for three actions. A further finish moves it
        // to 4 and matches neither branch, so the end is reported once per run.
        if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
    }
}

void AIPlayActionsBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (DynamicCast<EventReset>(event))
        m_actionIndex = 0;
}

} // namespace ZOK
