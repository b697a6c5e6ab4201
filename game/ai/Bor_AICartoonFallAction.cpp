/*
 * Runs a fall in stages kept as four flags, which update moves on and updateAnimInputs passes to
 * the animation. onActivate saves the mover's gravity and friction multipliers before it sets the
 * hang values, and onDeactivate puts the saved ones back. Speed, the end of the animation and
 * contact with ground drive the stages, with at most one change of stage per update.
 */
#include "game/ai/Bor_AICartoonFallAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

Bor_AICartoonFallAction_Template::Bor_AICartoonFallAction_Template()
    : m_hangGravityMultiplier(0.f), m_fallGravityMultiplier(2.f), m_hangFrictionMultiplier(20.f), m_hangSpeed(0.5f),
      m_fallSpeed(10.f) {
    m_animName = StringID("FALL");
}

void Bor_AICartoonFallAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_hangGravityMultiplier);
    serializer->Serialize(nullptr, m_fallGravityMultiplier);
    serializer->Serialize(nullptr, m_hangFrictionMultiplier);
    serializer->Serialize(nullptr, m_hangSpeed);
    serializer->Serialize(nullptr, m_fallSpeed);
}

AIAction* Bor_AICartoonFallAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AICartoonFallAction();
}

void Bor_AICartoonFallAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    m_mover = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
}

void Bor_AICartoonFallAction::onActivate() {
    AIAction::onActivate();
    const Bor_AICartoonFallAction_Template* tpl = DynamicCast<Bor_AICartoonFallAction_Template>(m_template);
    if (m_mover && tpl) {
        // Saved once until restored: a second activation in a row would otherwise read the hang
        // gravity, 0 by default, and later give that back as the mover's own value.
        if (!m_saved) {
            m_savedGravityMultiplier = m_mover->getGravityMultiplier();
            m_savedFrictionMultiplier = m_mover->getFrictionMultiplier();
            m_saved = 1;
        }
        m_mover->setGravityMultiplier(tpl->m_hangGravityMultiplier);
        m_mover->setFrictionMultiplier(tpl->m_hangFrictionMultiplier);
    }
    m_slowing = 1;
    m_hanging = 0;
    m_dropping = 0;
    m_grounded = 0;
}

void Bor_AICartoonFallAction::restoreMultipliers() {
    if (m_mover && m_saved) {
        m_mover->setGravityMultiplier(m_savedGravityMultiplier);
        m_mover->setFrictionMultiplier(m_savedFrictionMultiplier);
    }
    // Cleared so that the next activation saves fresh values and a repeated restore does nothing.
    m_saved = 0;
}

void Bor_AICartoonFallAction::onDeactivate() {
    AIAction::onDeactivate();
    restoreMultipliers();
}

void Bor_AICartoonFallAction::update(f32) {
    const Bor_AICartoonFallAction_Template* tpl = DynamicCast<Bor_AICartoonFallAction_Template>(m_template);
    if (!m_grounded && m_mover && tpl) {
        if (m_mover->isStuck()) {
            m_grounded = 1;
            m_slowing = 0;
            m_hanging = 0;
            m_dropping = 0;
        } else if (!m_hanging) {
            // With the default hang speed of 0.5, a speed of (0.3, 0.3) has a length of about 0.42
            // and starts the hang, while (0.4, 0.4), about 0.57, keeps slowing.
            if (m_mover->getSpeed().norm() < tpl->m_hangSpeed) {
                m_hanging = 1;
                m_slowing = 0;
            }
        } else if (isAnimFinished()) {
            m_dropping = 1;
            m_hanging = 0;
            const Vec2d down = m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
            // The speed is replaced, not added to: gravity along (0, -1) and the default fall
            // speed give (0, -10). The fall speed has to be above the hang speed, because the
            // speed test above runs again while dropping.
            m_mover->setSpeed(down * tpl->m_fallSpeed);
            m_mover->setGravityMultiplier(tpl->m_fallGravityMultiplier);
            if (m_saved)
                m_mover->setFrictionMultiplier(m_savedFrictionMultiplier);
        }
    }
    if (m_grounded && isAnimFinished() && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

void Bor_AICartoonFallAction::updateAnimInputs() {
    setAIAnimInput(m_animatedComponent, StringID(SlowingInput), u32(m_slowing));
    setAIAnimInput(m_animatedComponent, StringID(HangingInput), u32(m_hanging));
    setAIAnimInput(m_animatedComponent, StringID("Falling"), u32(m_dropping));
    setAIAnimInput(m_animatedComponent, StringID("Grounded"), u32(m_grounded));
}

} // namespace ZOK
