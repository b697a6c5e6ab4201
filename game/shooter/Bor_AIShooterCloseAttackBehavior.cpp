/*
 * Plays one action against a victim that has to be set before activation, since that is when it is
 * passed on, and reports to the AI component when the action finishes.
 */
#include "game/shooter/Bor_AIShooterCloseAttackBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIPerformHitAction.h"

namespace ZOK {

typedef Bor_AIShooterCloseAttackBehavior CloseAttack;

Bor_AIShooterCloseAttackBehavior_Template::~Bor_AIShooterCloseAttackBehavior_Template() { delete m_attackAction; }

void Bor_AIShooterCloseAttackBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_attackAction, flags);
}

AIBehavior* Bor_AIShooterCloseAttackBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) CloseAttack();
}

void CloseAttack::onActorLoaded(Pickable::HotReloadType) {
    const auto* tpl = DynamicCast<Bor_AIShooterCloseAttackBehavior_Template>(m_template);
    // A repeated load with a filled action list keeps the action already created.
    if (tpl && m_actions.empty())
        m_attackAction = createAiAction(tpl->m_attackAction);
}

void CloseAttack::onActivate() {
    // Only a hit-performing action receives the victim; an action of another type is played
    // without it.
    if (AIPerformHitAction* hit = DynamicCast<AIPerformHitAction>(m_attackAction))
        hit->setTarget(m_victim);
    if (m_animLightComponent)
        m_animLightComponent->resetCurTime();
    setAction(m_attackAction, 1);
}

void CloseAttack::onDeactivate() {
    AIBehavior::onDeactivate();
    m_currentAction = nullptr;
    m_victim = ObjectRef();
}

void CloseAttack::onActionFinished() {
    // Cleared before the component is told, so that whatever the callback starts does not find the
    // finished action still current.
    m_currentAction = nullptr;
    if (m_aiComponent)
        m_aiComponent->onBehaviorFinished();
}

} // namespace ZOK
