/*
 * Keeps a friend idling under an order until the order's end condition is met. setData has to
 * store the giver, mode and range before onActivate, which starts the idle action and reports to
 * that giver. From then on update tests for players and counts down to the next fidget, onEvent
 * handles the trigger mode, and onActionFinished goes back to idling. onDeactivate forgets the
 * order.
 */
#include "game/friends/Bor_AIFriendly_WaitBehavior.h"

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

Bor_AIFriendly_WaitBehavior_Template::~Bor_AIFriendly_WaitBehavior_Template() {
    delete m_idleAction;
    delete m_fidgetAction;
    m_idleAction = m_fidgetAction = nullptr;
}

void Bor_AIFriendly_WaitBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_idleAction, flags);
    AIAction_Template::SerializeMember(serializer, m_fidgetAction, flags);
    serializer->Serialize(nullptr, m_triggerTarget);
    serializer->Serialize(nullptr, m_fidgetDelayMin);
    serializer->Serialize(nullptr, m_fidgetDelayMax);
}

AIBehavior* Bor_AIFriendly_WaitBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIFriendly_WaitBehavior();
}

// Falls back to one shared default template when the cast yields nothing, so callers use the
// result without a null test.
const Bor_AIFriendly_WaitBehavior_Template* Bor_AIFriendly_WaitBehavior::getWaitTemplate() const {
    static const Bor_AIFriendly_WaitBehavior_Template s_defaults;
    const Bor_AIFriendly_WaitBehavior_Template* tpl = DynamicCast<Bor_AIFriendly_WaitBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIFriendly_WaitBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIFriendly_WaitBehavior_Template* tpl = getWaitTemplate();
    m_idleAction = createAiAction(tpl->m_idleAction);
    m_fidgetAction = createAiAction(tpl->m_fidgetAction);
    // Registered whatever the wait mode; onEvent does the filtering.
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AIFriendly_WaitBehavior::setData(Event* event) {
    if (!event)
        return;
    m_orderGiver = event->getSender();
    if (const Bor_EventAIOrder* order = DynamicCast<Bor_EventAIOrder>(event)) {
        m_waitMode = order->m_waitMode;
        // The order's m_duration serves as a distance here: update passes it as the range.
        m_range = order->m_duration;
    } else {
        m_waitMode = 1;
        m_range = 3.f;
    }
}

void Bor_AIFriendly_WaitBehavior::onActivate() {
    setAction(m_idleAction, 0);
    triggerTarget();
    if (m_fidgetAction)
        setRandomActionCounter();
}

void Bor_AIFriendly_WaitBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    m_orderGiver = ObjectRef();
    m_waitMode = 0;
    m_range = 0.f;
}

void Bor_AIFriendly_WaitBehavior::triggerTarget() {
    if (!getWaitTemplate()->m_triggerTarget || !m_actor)
        return;
    if (Actor* giver = AIUtils::getActor(m_orderGiver)) {
        Bor_EventAIOrderProcessed processed;
        processed.setSender(m_actor->getRef());
        giver->onEvent(&processed);
    }
}

void Bor_AIFriendly_WaitBehavior::setRandomActionCounter() {
    const Bor_AIFriendly_WaitBehavior_Template* tpl = getWaitTemplate();
    const f32 r = Seeder::getSharedSeeder().GetFloat();
    // Linear between the two delays: with 10 and 15, a draw of 0.5 gives 12.5 s. A result of
    // exactly 0 would mean no fidget.
    m_fidgetCountdown = tpl->m_fidgetDelayMin + (tpl->m_fidgetDelayMax - tpl->m_fidgetDelayMin) * r;
}

void Bor_AIFriendly_WaitBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    if (m_waitMode == 1 && m_actor) {
        m_players.clear();
        AIUtils::getPlayers(DepthRange(m_actor->getDepth()), m_players);
        if (AIUtils::hasActorInRange(m_players, m_actor, m_actor->isFlipped(), m_range, 1, 0)) {
            if (m_aiComponent)
                m_aiComponent->onBehaviorFinished();
            // Nothing more runs once the finish is reported, or a fidget could start on a wait
            // that has ended.
            return;
        }
    }
    // Time runs only while the idle action is current, so a fidget's own length is not counted.
    if (m_idleAction && m_currentAction == m_idleAction && m_fidgetCountdown != 0.f) {
        m_fidgetCountdown -= dt;
        if (m_fidgetCountdown <= 0.f) {
            // Back to the exact 0 that means none pending: 0.01 less a step of 0.016 would leave
            // -0.006, which passes the != 0 test above.
            m_fidgetCountdown = 0.f;
            setAction(m_fidgetAction, 0);
        }
    }
}

void Bor_AIFriendly_WaitBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (m_waitMode == 2 && DynamicCast<EventTrigger>(event) && m_aiComponent)
        m_aiComponent->onBehaviorFinished();
}

void Bor_AIFriendly_WaitBehavior::onActionFinished() {
    // The null test keeps an empty current action from matching an absent fidget.
    if (m_fidgetAction && m_currentAction == m_fidgetAction) {
        setRandomActionCounter();
        setAction(m_idleAction, 0);
    }
}

} // namespace ZOK
