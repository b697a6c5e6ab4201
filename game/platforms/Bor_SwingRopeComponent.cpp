/*
 * Loads the rope's tuning and hands it to the SwingSoftPlatform that it creates for the soft
 * platform base. createSoftPlatform copies the template's values and the gravity angle once, into
 * a new platform. After that, postChangeProperties passes on just the gravity angle, so a changed
 * template value reaches a rope when its platform is next created.
 */
#include "game/platforms/Bor_SwingRopeComponent.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/platforms/SwingSoftPlatform.h"

namespace ZOK {

void Bor_SwingRopeComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The fields are passed without names, so these calls must keep the record's order, with the
    // base's part first.
    SoftPlatformComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_swingAmplitude);
    serializer->Serialize(nullptr, m_tensionForce);
    serializer->Serialize(nullptr, m_swingForce);
    serializer->Serialize(nullptr, m_hangingDamping);
    serializer->Serialize(nullptr, m_freeDamping);
    serializer->Serialize(nullptr, m_hangImpulseFactor);
    serializer->Serialize(nullptr, m_hangImpulseDuration);
    serializer->Serialize(nullptr, m_stiffOnHangKind0);
    serializer->Serialize(nullptr, m_stiffOnHangKind1);
    serializer->Serialize(nullptr, m_orderHangers);
}

ActorComponent* Bor_SwingRopeComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SwingRopeComponent();
}

u32 Bor_SwingRopeComponent_Template::getComponentClassCRC() const {
    return Bor_SwingRopeComponent::GetClassCRCStatic();
}

const Bor_SwingRopeComponent_Template* Bor_SwingRopeComponent::getRopeTemplate() const {
    return DynamicCast<Bor_SwingRopeComponent_Template>(m_template);
}

void Bor_SwingRopeComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SoftPlatformComponent::SerializeImpl(serializer, flags);
    if (u32(flags) & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_gravityAngle);
    // Runs whatever the flags are; with no platform yet it does nothing, and createSoftPlatform
    // picks the angle up later.
    postChangeProperties();
}

void Bor_SwingRopeComponent::postChangeProperties() {
    // The cast is unchecked and relies on createSoftPlatform below, which stores a
    // SwingSoftPlatform in the base's pointer.
    if (SwingSoftPlatform* swing = static_cast<SwingSoftPlatform*>(m_softPlatform))
        swing->m_gravityAngle = m_gravityAngle.ToRadians();
}

void Bor_SwingRopeComponent::createSoftPlatform() {
    SwingSoftPlatform* swing = new (MemoryId::mId_Gameplay) SwingSoftPlatform();
    swing->m_gravityAngle = m_gravityAngle.ToRadians();
    // With no template of this type the platform keeps the values it was constructed with, apart
    // from the gravity angle.
    if (const Bor_SwingRopeComponent_Template* tpl = getRopeTemplate()) {
        swing->m_maxSwingAngle = tpl->m_swingAmplitude.ToRadians();
        swing->m_tensionFactor = tpl->m_tensionForce;
        swing->m_swingForceFactor = tpl->m_swingForce;
        swing->m_stiffDamping = tpl->m_hangingDamping;
        swing->m_looseDamping = tpl->m_freeDamping;
        swing->m_dragSpeedFactor = tpl->m_hangImpulseFactor;
        swing->m_dragDuration = tpl->m_hangImpulseDuration;
        // The hanging event's character size: 0 small, 1 normal.
        swing->m_stiffForSmallSize = tpl->m_stiffOnHangKind0;
        swing->m_stiffForNormalSize = tpl->m_stiffOnHangKind1;
        swing->m_snapHangersToPoints = tpl->m_orderHangers;
    }
    m_softPlatform = swing;
}

} // namespace ZOK
