/*
 * Turns the gap between the actor and its follow position into a force on the actor's physics
 * component. Loading caches that component and copies the offset, and must come before update can
 * act. getFollowPos is virtual, so a derived class can move the target and keep the spring.
 */
#include "gameplay/ai/AIFollowActorAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/display/PhysComponent.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

void AIFollowActorAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_offset);
    serializer->Serialize(nullptr, m_offset2);
    serializer->Serialize(nullptr, m_stiffness);
    serializer->Serialize(nullptr, m_damping);
    serializer->Serialize(nullptr, m_faceMovement);
}

AIAction* AIFollowActorAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) AIFollowActorAction();
}

const AIFollowActorAction_Template& AIFollowActorAction::followTemplate() const {
    static const AIFollowActorAction_Template s_defaults;
    const AIFollowActorAction_Template* tpl = DynamicCast<AIFollowActorAction_Template>(m_template);
    return tpl ? *tpl : s_defaults;
}

void AIFollowActorAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    // A copy: a later change to the template's offset shows only after another load.
    m_offset = followTemplate().m_offset;
    m_anyPhysComponent = m_actor ? m_actor->GetComponent<PhysComponent>() : nullptr;
}

void AIFollowActorAction::onActivate() {
    AIAction::onActivate();
    m_prevPos = m_actor ? m_actor->getPos() : Vec3d();
}

Vec3d AIFollowActorAction::getFollowPos() const {
    const Actor* followed = getFollowActor();
    // Following nobody makes the gap zero, so in update only the damping and gravity terms remain.
    if (!followed)
        return m_actor ? m_actor->getPos() : Vec3d();
    Vec3d offset = m_offset;
    if (followed->isFlipped())
        offset.x = -offset.x;
    return followed->getPos() + offset;
}

// The damping term divides by dt, so a zero step must not get past here; the negated test also
// turns away NaN.
void AIFollowActorAction::update(f32 dt) {
    if (!m_followActive || !m_anyPhysComponent || !m_actor || !(dt > 0.f))
        return;
    const AIFollowActorAction_Template& tpl = followTemplate();
    m_prevPos = m_actor->getPos();
    // For example, a gap of 2 at stiffness 50 pulls with 100, while a speed of 4 at damping 0.5
    // and dt 0.02 holds back with 4 * 25 = 100.
    const Vec3d d = getFollowPos() - m_prevPos;
    const Vec2d gravity = m_aiComponent ? m_aiComponent->getCurrentGravity() : Vec2d();
    // A damped spring that also holds the actor up against its gravity.
    const Vec2d spring = d.truncateTo2D() * tpl.m_stiffness + m_anyPhysComponent->getSpeed() * (-tpl.m_damping / dt) -
                         gravity * m_anyPhysComponent->getGravityMultiplier();
    // Added to the force already set, so other pushes on the component are kept.
    m_anyPhysComponent->setForce(m_anyPhysComponent->getForce() + spring);
    if (tpl.m_faceMovement)
        m_actor->setFlipped(d.dot(Vec3d::Right) < 0.f);
}

} // namespace ZOK
