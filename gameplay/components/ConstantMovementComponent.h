#pragma once
// Moves and turns its actor at constant rates, without physics: a velocity
// in world space, one in the actor's own frame (turning with the actor) and
// an angular speed.
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class ConstantMovementComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(ConstantMovementComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(ConstantMovementComponent, MemoryId::mId_Factory)

public:
    ~ConstantMovementComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Turns first; the local velocity then follows the new angle.
    void Update(f32 dt) override;
};

// Serialised in this order; every field defaults to zero.
class ConstantMovementComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(ConstantMovementComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(ConstantMovementComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return ConstantMovementComponent::GetClassCRCStatic(); }

    Vec2d m_localSpeed;   // in the actor's frame
    Vec3d m_worldSpeed;   // depth included
    Angle m_angularSpeed; // per second
};

} // namespace ZOK
