/*
 * Keeps a damaged actor's animation in line with its health. The step is looked up on activation
 * and again after each hit, and m_currentStep keeps the result, which points into the template's
 * table. onHit starts the step's hit animation; update later sees from m_lastAnim that the idle
 * one is not playing and switches once the hit animation has finished.
 */
#include "game/shooter/Bor_AIShooterStepDamageBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

typedef Bor_AIShooterStepDamageBehavior StepDamage;

void Bor_StepDamage::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // If the block cannot be opened, the step keeps the values it had, and no close is made.
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    SerializeImpl(serializer, flags);
    serializer->CloseObjectGroup();
}

void Bor_StepDamage::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_health);
    serializer->Serialize(nullptr, m_hitAnim);
    serializer->Serialize(nullptr, m_idleAnim);
}

void Bor_AIShooterStepDamageBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_steps, flags);
}

AIBehavior* Bor_AIShooterStepDamageBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) StepDamage();
}

const Bor_StepDamage* Bor_AIShooterStepDamageBehavior_Template::getStepDamageFromHealth(i32 health) const {
    const Bor_StepDamage* chosen = nullptr;
    // There is no early exit, so a later match replaces an earlier one. With thresholds 10, 6, 3
    // in that order, health 5 gives the second step, health 2 the third and health 11 none. In
    // rising order the 10 would win for every health up to 10.
    for (u32 i = 0; i < u32(m_steps.size()); ++i)
        if (m_steps[i].m_health >= health)
            chosen = &m_steps[i];
    return chosen;
}

const Bor_AIShooterStepDamageBehavior_Template* StepDamage::getStepTemplate() const {
    return DynamicCast<Bor_AIShooterStepDamageBehavior_Template>(m_template);
}

const Bor_StepDamage* StepDamage::stepForHealth() const {
    const Bor_AIShooterStepDamageBehavior_Template* tpl = getStepTemplate();
    return tpl && m_aiComponent ? tpl->getStepDamageFromHealth(m_aiComponent->getHealth()) : nullptr;
}

void StepDamage::onActorLoaded(Pickable::HotReloadType) {
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(HitStim::GetClassCRCStatic(), m_aiComponent);
}

void StepDamage::onActivate() {
    m_currentStep = stepForHealth();
    if (m_currentStep)
        playAnimation(m_currentStep->m_idleAnim);
}

void StepDamage::update(f32 dt) {
    AIBehavior::update(dt);
    // Comparing with the last name started keeps the idle animation from being restarted each time
    // it finishes.
    if (m_currentStep && m_currentStep->m_idleAnim != m_lastAnim && animationFinished())
        playAnimation(m_currentStep->m_idleAnim);
}

void StepDamage::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (HitStim* stim = DynamicCast<HitStim>(event))
        onHit(stim);
}

void StepDamage::onHit(HitStim* stim) {
    if (!m_aiComponent || !m_actor)
        return;
    // A hit that is neither kind is still passed on, with damage 0, and still gets its animation
    // and reply.
    const int damage =
        (AIUtils::isDamageHit(stim, m_aiComponent->getFaction()) || DynamicCast<RehitStim>(stim)) ? 1 : 0;
    m_aiComponent->receiveHit(stim, damage, 0);
    // Looked up after receiveHit, so the step reflects the health this hit leaves.
    m_currentStep = stepForHealth();
    if (m_currentStep) {
        playAnimation(m_currentStep->m_hitAnim);
        if (m_fxControllerComponent) {
            const u32 handle = m_fxControllerComponent->playFeedback(stim->getSender(), stim->getActionFromHit(),
                                                                     m_actor->getRef(), StringID());
            m_fxControllerComponent->setFXPos(handle, stim->getFxPos());
        }
    }
    // Outside the step test: the sender gets its reply even when no step fits the health.
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful success;
        success.setSender(m_actor->getRef());
        success.setFlag(1);
        sender->onEvent(&success);
    }
}

void StepDamage::playAnimation(const StringID& name) {
    if (m_animLightComponent) {
        // The time is reset so that a second hit with the same animation shows it from its start.
        m_animLightComponent->resetCurTime();
        m_animLightComponent->setAnim(name, 0xFFFFFFFFu);
    } else if (m_animatedComponent) {
        m_animatedComponent->resetCurTime();
        m_animatedComponent->setAnim(name, 0xFFFFFFFFu);
    }
    m_lastAnim = name;
}

bool StepDamage::animationFinished() const {
    if (m_animatedComponent)
        return m_animatedComponent->isAnimToPlayFinished();
    if (m_animLightComponent)
        return m_animLightComponent->isSubAnimFinished();
    // With no component to ask, the switch to idle is never made.
    return false;
}

} // namespace ZOK
