/*
 * Simulates a thrown prop from random launch values until its animation runs out. The load step
 * finds the animation component and draws the launch state once; Update then moves the actor by
 * m_velocity and m_spin and checks for the end. The tuning values come from the template through a
 * cached cast.
 */
#include "game/bosses/Bor_MamaEyesAIComponent.h"

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/scene/Scene.h"

namespace ZOK {

typedef Bor_MamaEyesAIComponent MamaEyes;

void Bor_MamaEyesAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_speedRange);
    serializer->Serialize(nullptr, m_gravity);
    serializer->Serialize(nullptr, m_spinRange);
    serializer->Serialize(nullptr, m_minScale);
    serializer->Serialize(nullptr, m_maxScale);
}

ActorComponent* Bor_MamaEyesAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) MamaEyes();
}

u32 Bor_MamaEyesAIComponent_Template::getComponentClassCRC() const { return MamaEyes::GetClassCRCStatic(); }

const Bor_MamaEyesAIComponent_Template* MamaEyes::getEyesTemplate() const {
    // Cast once per template: the frame's steps ask for it several times.
    if (m_castFrom != m_template) {
        m_castFrom = m_template;
        m_castTemplate = DynamicCast<Bor_MamaEyesAIComponent_Template>(m_template);
    }
    return m_castTemplate;
}

void MamaEyes::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (m_actor)
        m_animatedComponent = m_actor->GetComponent<AnimatedComponent>();
    setInitSpeed();
    if (m_actor)
        if (Scene* scene = m_actor->getScene())
            if (!scene->isAlwaysActiveActor(m_actor))
                scene->setAlwaysActiveActor(m_actor, 1);
}

void MamaEyes::setInitSpeed() {
    const Bor_MamaEyesAIComponent_Template* tpl = getEyesTemplate();
    if (!tpl)
        return;
    // The generator is shared, so adding, removing or reordering a draw changes the values its
    // later users get. The scale is therefore drawn even without an actor to apply it to.
    Seeder& seeder = Seeder::getSharedSeeder();
    const Vec3d& r = tpl->m_speedRange;
    m_velocity.x = seeder.GetFloat(-r.x, r.x);
    m_velocity.y = seeder.GetFloat(0.f, r.y);
    m_velocity.z = seeder.GetFloat(0.f, r.z);
    m_spin = seeder.GetFloat(-tpl->m_spinRange, tpl->m_spinRange);
    // The flip is drawn whatever the ranges: the order of draws is fixed.
    const int flipped = seeder.GetU32() % 101u < 50u ? 1 : 0;
    const f32 s = seeder.GetFloat(tpl->m_minScale, tpl->m_maxScale);
    if (m_actor) {
        m_actor->setFlipped(flipped);
        m_actor->setScale(Vec2d(s, s));
    }
}

void MamaEyes::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    // Movement comes first, so the eye still takes its step in the frame that ends it.
    move(dt);
    checkDeath();
}

void MamaEyes::move(f32 dt) {
    const Bor_MamaEyesAIComponent_Template* tpl = getEyesTemplate();
    if (!tpl || !m_actor)
        return;
    // Velocity changes before position does: with y speed 1, gravity -10 and dt 0.1, the speed
    // becomes 0 and the height stays put this frame; the next frame gives -1 and a drop of 0.1.
    m_velocity.y += tpl->m_gravity * dt;
    const Vec3d& p = m_actor->getPos();
    m_actor->setPos(Vec3d(p.x + m_velocity.x * dt, p.y + m_velocity.y * dt, p.z + m_velocity.z * dt));
    m_actor->setAngle(m_actor->getAngle() + m_spin * dt);
}

void MamaEyes::checkDeath() {
    // Without an animation component there is no end to detect, so this check never removes the
    // eye.
    if (!m_animatedComponent || !m_actor || !m_animatedComponent->isSubAnimFinished())
        return;
    m_actor->disable();
    m_actor->requestDestruction();
}

} // namespace ZOK
