/*
 * Adds a spring, damping and counter-gravity force to whatever force the physics component already
 * holds. onActorLoaded caches that component, onActivate and onForceMove set the anchor, and
 * update combines it with the current offset and the template's two factors. Activation restarts
 * the retarget timer but keeps the last random offset, so a reactivated action first hovers around
 * the old one.
 */
#include "game/ai/Bor_AIFlyIdleAction.h"

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/PhysComponent.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

Bor_AIFlyIdleAction_Template::Bor_AIFlyIdleAction_Template() : m_stiffness(2.f), m_damping(0.3f) {
    m_animName = StringID("IdleFly");
}

void Bor_AIFlyIdleAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_stiffness);
    serializer->Serialize(nullptr, m_damping);
}

AIAction* Bor_AIFlyIdleAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIFlyIdleAction();
}

void Bor_AIFlyIdleAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    m_phys = m_actor ? m_actor->GetComponent<PhysComponent>() : nullptr;
}

void Bor_AIFlyIdleAction::onActivate() {
    AIAction::onActivate();
    if (m_actor)
        m_anchor = m_actor->get2DPos();
    m_retargetTimer = RetargetTime;
}

void Bor_AIFlyIdleAction::onForceMove() {
    if (m_actor)
        m_anchor = m_actor->get2DPos();
}

void Bor_AIFlyIdleAction::update(f32 dt) {
    AIAction::update(dt);
    m_retargetTimer -= dt;
    // The timer is reset, not topped up, so a frame longer than RetargetTime still draws one
    // offset.
    if (m_retargetTimer < 0.f) {
        m_retargetTimer = RetargetTime;
        Seeder& seeder = Seeder::getSharedSeeder();
        // Maps a draw from 0..1 to -1..1: 0.25 becomes -0.5.
        const f32 x = 2.f * seeder.GetFloat() - 1.f;
        const f32 y = 2.f * seeder.GetFloat() - 1.f;
        m_randomOffset = Vec2d(x, y);
    }
    const Bor_AIFlyIdleAction_Template* tpl = DynamicCast<Bor_AIFlyIdleAction_Template>(m_template);
    if (!m_phys || !m_actor || !tpl)
        return;
    const Vec2d gravity = m_aiComponent ? m_aiComponent->getCurrentGravity() : Vec2d(0.f, 0.f);
    const Vec2d pull = (m_anchor + m_randomOffset - m_actor->get2DPos()) * tpl->m_stiffness;
    // With stiffness 2 and damping 0.3, a goal 3 units to the right and a speed of 1 to the right
    // add 6 - 0.3 = 5.7 on x, before gravity is taken off.
    m_phys->setForce(m_phys->getForce() + pull - m_phys->getSpeed() * tpl->m_damping - gravity);
}

} // namespace ZOK
