/*
 * Runs the corn as a small state machine. onActorLoaded builds live actions from the template and
 * subscribes the AI component to the two launch events; processLaunch stores a start point and
 * enters the launch state. changeState does the work of entering a state, and onActionFinished
 * picks the state that follows. m_state is shared by both, and physics stays off until the float
 * state is entered again.
 */
#include "game/enemies/Bor_AICornBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/PhysComponent.h"
#include "game/ai/Bor_AICornFloatAction.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_SubAnchorAccess.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/PlayerAndTargetEvents.h"

namespace ZOK {

Bor_AICornBehavior_Template::~Bor_AICornBehavior_Template() {
    delete m_launchAction;
    delete m_targetAction;
    delete m_returnAction;
    delete m_floatAction;
}

// The order of these calls is the data layout: base fields, the angle, then the four actions.
// Moving or dropping one shifts what every later read receives.
void Bor_AICornBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_unusedAngle);
    AIAction_Template::SerializeMember(serializer, m_launchAction, flags);
    AIAction_Template::SerializeMember(serializer, m_targetAction, flags);
    AIAction_Template::SerializeMember(serializer, m_returnAction, flags);
    AIAction_Template::SerializeMember(serializer, m_floatAction, flags);
}

AIBehavior* Bor_AICornBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AICornBehavior();
}

const Bor_AICornBehavior_Template* Bor_AICornBehavior::getCornTemplate() const {
    return DynamicCast<Bor_AICornBehavior_Template>(m_template);
}

void Bor_AICornBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AICornBehavior_Template* tpl = getCornTemplate();
    // A behaviour that already has actions returns here, so a second load neither creates them
    // again nor repeats the event registrations below.
    if (!tpl || !m_actions.empty())
        return;
    m_launchAction = createAiAction(tpl->m_launchAction);
    m_targetAction = createAiAction(tpl->m_targetAction);
    m_returnAction = createAiAction(tpl->m_returnAction);
    m_floatAction = createAiActionAndCast<Bor_AICornFloatAction>(tpl->m_floatAction);
    if (!m_actor)
        return;
    m_physComponent = m_actor->GetComponent<PhysComponent>();
    if (m_aiComponent) {
        m_actor->registerEvent(Bor_EventQueryChildLaunch::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(Bor_EventChildLaunch::GetClassCRCStatic(), m_aiComponent);
    }
}

void Bor_AICornBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (Bor_EventQueryChildLaunch* query = DynamicCast<Bor_EventQueryChildLaunch>(event))
        query->m_value = 1; // a corn can always be launched
    else if (Bor_EventChildLaunch* launch = DynamicCast<Bor_EventChildLaunch>(event))
        processLaunch(*launch);
}

// The bind's z offset is added so the corn starts at a depth relative to its parent: origin z 2
// with offset 0.5 gives 2.5. Without a parent bind the origin is used as it came. The position
// must be stored before changeState, which reads it at once.
void Bor_AICornBehavior::processLaunch(const Bor_EventChildLaunch& event) {
    m_launchPosition = event.m_launchOrigin;
    if (m_actor)
        if (const ActorBind* bind = m_actor->getParentBind())
            m_launchPosition.z += bind->m_posOffset.z;
    changeState(State_Launch);
}

void Bor_AICornBehavior::setPhysics(bool enabled) {
    if (m_physComponent)
        m_physComponent->setDisabled(enabled ? 0 : 1);
}

void Bor_AICornBehavior::sendTarget(const Vec3d& pos) {
    if (!m_actor)
        return;
    // The goal is two-dimensional; the depth of pos is dropped.
    EventSetTargetPos target(pos.truncateTo2D());
    target.setSender(m_actor->getRef());
    m_actor->onEvent(&target);
}

void Bor_AICornBehavior::changeState(State_t state) {
    if (state == m_state)
        return;
    // The state is written before any action is set, so code reached from setAction already sees
    // the new state.
    m_state = state;
    switch (state) {
    case State_Launch:
        if (m_actor)
            m_actor->setPos(m_launchPosition);
        // The action becomes current before the goal is sent, so the flight action is in place
        // when the actor receives the event. State_Return keeps the same order.
        setAction(m_launchAction, 0);
        if (m_actor) {
            // The actor's own position is the starting value and stays the goal unless the anchor
            // lookup writes another.
            Vec3d target = m_actor->getPos();
            Bor_SubAnchorAccess::getPosOf(m_actor, StringID(TargetAnchor), target);
            sendTarget(target);
        }
        setPhysics(false);
        break;
    case State_AtTarget:
        setAction(m_targetAction, 0);
        setPhysics(false);
        break;
    case State_Return:
        setAction(m_returnAction, 0);
        if (m_actor)
            sendTarget(m_actor->getWorldInitialPos());
        setPhysics(false);
        break;
    case State_Float:
        setAction(m_floatAction, 0);
        setPhysics(true);
        break;
    case State_None:
        break;
    }
}

// State_Float has no successor here, so a finished float action changes nothing and the corn waits
// for the next launch.
void Bor_AICornBehavior::onActionFinished() {
    if (m_state == State_Launch)
        changeState(State_AtTarget);
    else if (m_state == State_AtTarget)
        changeState(State_Return);
    else if (m_state == State_Return)
        changeState(State_Float);
}

// The first activation leaves State_None, and that is when the float action and physics are first
// switched on.
void Bor_AICornBehavior::onActivate() { changeState(State_Float); }

void Bor_AICornBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    if (m_actor)
        // A level without a camera director (tools, unit worlds) has no subjects.
        if (CameraControllerManager* cameras = CameraControllerManager::instance())
            cameras->unregisterSubject(m_actor->getRef());
}

} // namespace ZOK
