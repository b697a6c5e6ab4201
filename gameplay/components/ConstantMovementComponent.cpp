/*
 * Advances the actor's angle and position by speed times dt on each update and writes them
 * straight to the actor. The speeds are read from the shared template, so the component keeps no
 * motion state of its own and continues from wherever the actor currently stands.
 */
#include "gameplay/components/ConstantMovementComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/physics/StickToPolylineMath.h"

namespace ZOK {

static_assert(ConstantMovementComponent::GetClassCRCStatic() == 0xBCD916DEu, "class CRC of ConstantMovementComponent");
static_assert(ConstantMovementComponent_Template::GetClassCRCStatic() == 0x49A81091u,
              "class CRC of ConstantMovementComponent_Template");

void ConstantMovementComponent::Update(f32 dt) {
    const ConstantMovementComponent_Template* tpl = DynamicCast<ConstantMovementComponent_Template>(m_template);
    if (!m_actor || !tpl)
        return;
    const f32 a = m_actor->getAngle() + dt * tpl->m_angularSpeed.ToRadians();
    m_actor->setAngle(a);
    Vec3d p = m_actor->getPos() + tpl->m_worldSpeed * dt;
    // The local velocity is turned by the angle already advanced for this frame and used for the
    // whole step, so a turning actor follows short straight segments whose length depends on dt.
    // It changes x and y alone; depth moves through the world speed.
    const Vec2d local = stickmath::rotate(tpl->m_localSpeed, a);
    p.x += local.x * dt;
    p.y += local.y * dt;
    m_actor->setPos(p);
}

// --- template ------------------------------------------------------------------

void ConstantMovementComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // Fields are passed without names, so their order is what matches them to the record: base
    // fields first, then these three.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_localSpeed);
    serializer->Serialize(nullptr, m_worldSpeed);
    serializer->Serialize(nullptr, m_angularSpeed);
}

ActorComponent* ConstantMovementComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) ConstantMovementComponent();
}

} // namespace ZOK
