/*
 * Runs a set of owned actions of which at most one is current. A template makes an action, the
 * list keeps it until the behaviour is destroyed or the action is dropped, and init hands the
 * actor and component to each one. Switching goes through setAction and setNullAction, which pair
 * onActivate with onDeactivate, while updates and input requests are forwarded to the current
 * action alone. Validation and resource readiness reach the whole list, current or not.
 */
#include "gameplay/ai/AIBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/SoundComponent.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

// --- template ----------------------------------------------------------------

void TemplateAIBehavior::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // When no group opens, nothing is read and the fields keep their values.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void TemplateAIBehavior::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_name);
}

void TemplateAIBehavior::SerializeMember(CSerializerObject* serializer, TemplateAIBehavior*& member,
                                         ESerializeFlags flags) {
    ActorsManager* actors = ActorsManager::instance();
    serializer->SerializeObject(nullptr, member, actors ? &actors->getAIBehaviorsFactory() : nullptr, flags);
}

// --- behaviour ---------------------------------------------------------------

AIBehavior::AIBehavior()
    : m_template(nullptr), m_animLightComponent(nullptr), m_animatedComponent(nullptr),
      m_fxControllerComponent(nullptr), m_soundComponent(nullptr), m_actor(nullptr), m_aiComponent(nullptr),
      m_actions(), m_currentAction(nullptr), m_isExtern(0) {}

AIBehavior::~AIBehavior() {
    // The actions are deleted without onDeactivate, so an action that must undo something has to
    // be left before the behaviour is destroyed.
    m_currentAction = nullptr;
    for (AIAction*& action : m_actions) {
        delete action;
        action = nullptr;
    }
}

// The header only forward-declares AIAction, so its template code can't see that the class derives
// from IRTTIObject. The conversion is made here, where the type is complete.
IRTTIObject* AIBehavior::asObject(AIAction* action) { return action; }

void AIBehavior::init(Actor* actor, AIComponent* component) {
    m_actor = actor;
    m_aiComponent = component;
    if (actor) {
        m_animLightComponent = actor->GetComponent<AnimLightComponent>();
        m_animatedComponent = actor->GetComponent<AnimatedComponent>();
        m_fxControllerComponent = actor->GetComponent<FXControllerComponent>();
        m_soundComponent = actor->GetComponent<SoundComponent>();
    }
    // Must come after the component caching and before the loop: kinds create their actions in
    // this call, may already use the cached components there, and the loop then initialises what
    // they appended. An action appended after init isn't initialised by this class.
    onActorLoaded(Pickable::HotReloadType(0));
    for (AIAction* action : m_actions)
        if (action)
            action->init(actor, component, this);
}

AIAction* AIBehavior::createAiAction(const AIAction_Template* tpl) {
    if (!tpl)
        return nullptr;
    AIAction* action = tpl->createAIAction();
    if (!action)
        return nullptr;
    m_actions.push_back(action);
    // Set before returning, so an action created during onActorLoaded already has its template
    // when init reaches it.
    action->setTemplate(tpl);
    return action;
}

// Forgets the action wherever it is held before deleting it, so no dangling pointer stays in the
// list or as the current action. A current action gets no onDeactivate here.
void AIBehavior::dropAction(AIAction* action) {
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it)
        if (*it == action) {
            m_actions.erase(it);
            break;
        }
    if (m_currentAction == action)
        m_currentAction = nullptr;
    delete action;
}

// Ownership passes to the list. The same pointer must not be added twice, since the destructor
// deletes each entry.
void AIBehavior::addAction(AIAction* action) {
    if (action)
        m_actions.push_back(action);
}

void AIBehavior::setAction(AIAction* action, int restart) {
    if (!action || (action == m_currentAction && !restart))
        return;
    if (m_currentAction)
        m_currentAction->onDeactivate();
    // The new action is made current before its onActivate runs. If that call finishes at once and
    // switches again, the nested setAction deactivates this action and not the one already left.
    m_currentAction = action;
    if (m_aiComponent)
        m_aiComponent->computeRandomAnimNumber();
    action->onActivate();
}

void AIBehavior::setNullAction() {
    if (m_currentAction)
        m_currentAction->onDeactivate();
    // Cleared only after onDeactivate, so during that call the action being left still counts as
    // the current one.
    m_currentAction = nullptr;
}

void AIBehavior::onDeactivate() { setNullAction(); }

void AIBehavior::validate(int& valid) {
    for (AIAction* action : m_actions)
        if (action)
            action->validate(valid);
}

void AIBehavior::onResourceReady() {
    for (AIAction* action : m_actions)
        if (action)
            action->onResourceReady();
}

void AIBehavior::onActorBecomeActive() {
    if (m_currentAction)
        m_currentAction->onActorBecomeActive();
}

void AIBehavior::onActorBecomeInactive() {
    if (m_currentAction)
        m_currentAction->onActorBecomeInactive();
}

void AIBehavior::onForceMove() {
    if (m_currentAction)
        m_currentAction->onForceMove();
}

void AIBehavior::update(f32 dt) {
    if (m_currentAction)
        m_currentAction->update(dt);
}

void AIBehavior::onEvent(Event* event) {
    if (DynamicCast<EventSetOriginalSender>(event)) {
        // Index walk: an action may act on the event without the list
        // changing, but nothing here relies on iterators.
        for (u32 i = 0; i < u32(m_actions.size()); ++i)
            if (m_actions[i])
                m_actions[i]->onEvent(event);
        // The current action is in the list and has had the event already; going on would deliver
        // it twice.
        return;
    }
    if (m_currentAction)
        m_currentAction->onEvent(event);
}

void AIBehavior::updateAnimInputs() {
    if (m_currentAction)
        m_currentAction->updateAnimInputs();
}

void AIBehavior::updateSoundInputs() {
    if (m_currentAction)
        m_currentAction->updateSoundInputs();
}

void AIBehavior::updateFxInputs() {
    if (m_currentAction)
        m_currentAction->updateFxInputs();
}

} // namespace ZOK
