/*
 * Holds an actor in its hit reaction for a stun that is either fixed or drawn at random.
 * onActivate loads the timer for a fixed stun or leaves it at 0; update then counts it down, or
 * waits for the hit animation before drawing a time. m_stunned marks the drawn stun and is passed
 * on to the animation.
 */
#include "game/ai/Bor_AIShooterReceiveHitAction.h"

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/display/AnimLightComponent.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

void Bor_AIShooterReceiveHitAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIReceiveHitAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_minStunTime);
    serializer->Serialize(nullptr, m_maxStunTime);
    serializer->Serialize(nullptr, m_fixedStunTime);
    serializer->Serialize(nullptr, m_stunAnim);
}

AIAction* Bor_AIShooterReceiveHitAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIShooterReceiveHitAction();
}

void Bor_AIShooterReceiveHitAction::onActivate() {
    Bor_AIReceiveHitAction::onActivate();
    const Bor_AIShooterReceiveHitAction_Template* tpl = DynamicCast<Bor_AIShooterReceiveHitAction_Template>(m_template);
    m_stunned = 0;
    // A missing template counts as -1, which selects the drawn stun.
    const f32 fixed = tpl ? tpl->m_fixedStunTime : -1.f;
    m_stunTimer = fixed > 0.f ? fixed : 0.f;
}

void Bor_AIShooterReceiveHitAction::update(f32 dt) {
    AIAction::update(dt);
    const Bor_AIShooterReceiveHitAction_Template* tpl = DynamicCast<Bor_AIShooterReceiveHitAction_Template>(m_template);
    const f32 fixed = tpl ? tpl->m_fixedStunTime : -1.f;
    if (m_stunTimer != 0.f && (m_stunned || fixed > 0.f)) {
        // Clamped to exactly 0 so that the test below can see the end: with 0.05 left and a dt of
        // 0.1 the timer becomes 0, not -0.05.
        m_stunTimer = m_stunTimer - dt > 0.f ? m_stunTimer - dt : 0.f;
        if (m_stunTimer == 0.f && m_aiBehavior)
            m_aiBehavior->onActionFinished();
        return;
    }
    const bool looped = m_animLightComponent && m_animLightComponent->isAnimLooped();
    // m_stunned also stops a second draw after a drawn stun has run out. A looping animation holds
    // the action here without a draw.
    if (m_stunned || looped || !isAnimFinished())
        return;
    const f32 lo = tpl ? tpl->m_minStunTime : 0.f;
    const f32 hi = tpl ? tpl->m_maxStunTime : 0.f;
    // With bounds 1 and 3, a draw of 0.25 gives 1 + 2 * 0.25 = 1.5.
    m_stunTimer = lo + (hi - lo) * Seeder::getSharedSeeder().GetFloat();
    if (m_stunTimer != 0.f) {
        m_stunned = 1;
        if (tpl && tpl->m_stunAnim.isValid())
            playAction(tpl->m_stunAnim);
    } else if (m_aiBehavior) {
        m_aiBehavior->onActionFinished();
    }
}

void Bor_AIShooterReceiveHitAction::updateAnimInputs() {
    Bor_AIReceiveHitAction::updateAnimInputs();
    // The input is 1 during a drawn stun; a fixed countdown alone leaves it at 0.
    setAIAnimInput(m_animatedComponent, StringID(StunnedInput), u32(m_stunned));
}

} // namespace ZOK
