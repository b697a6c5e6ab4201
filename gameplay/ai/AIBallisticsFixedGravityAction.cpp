/*
 * Computes the launch velocity that carries the actor from where it stands to the target in
 * exactly the flight time, under constant vertical gravity. Gravity is settled before the
 * velocity, because the upward speed has to make up for the fall it causes.
 */
#include "gameplay/ai/AIBallisticsFixedGravityAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/PhysComponent.h"
#include "engine/physics/PhysWorld.h"

namespace ZOK {

void AIBallisticsFixedGravityAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIBallisticsAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_useWorldGravity);
    serializer->Serialize(nullptr, m_gravity);
}

AIAction* AIBallisticsFixedGravityAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) AIBallisticsFixedGravityAction();
}

void AIBallisticsFixedGravityAction::setupTrajectory() {
    m_startPos = m_actor ? m_actor->getPos() : Vec3d();
    const f32 duration = getDuration();
    if (duration <= 0.f) {
        // No flight: no velocity and no gravity are set; the first update
        // lands the actor on the target.
        m_velocity = Vec3d();
        return;
    }
    const AIBallisticsFixedGravityAction_Template* tpl =
        DynamicCast<AIBallisticsFixedGravityAction_Template>(m_template);
    // A gravity given by the template is used as it is, without the mover's multiplier. With no
    // template, or with world gravity but no mover, m_gravity keeps its value.
    if (tpl && !tpl->m_useWorldGravity)
        m_gravity = tpl->m_gravity;
    else if (tpl && m_anyPhysComponent && m_actor) {
        // Without a physics world the gravity stays as it was.
        if (const PhysWorld* world = PhysWorld::instance())
            m_gravity = world->getGravity(m_actor->get2DPos(), m_actor->getPos().z).y *
                        m_anyPhysComponent->getGravityMultiplier();
    }
    const Vec3d d = m_targetPos - m_startPos;
    // Solves d.y = v * T + g * T * T / 2 for v. With d.y 10, T 2 and g -10, v is 5 + 10 = 15, and
    // 15 * 2 - 20 gives 10 again.
    m_velocity = Vec3d(d.x / duration, d.y / duration - 0.5f * m_gravity * duration, d.z / duration);
}

} // namespace ZOK
