#pragma once
// A collidable that is never simulated: the shape that queries and stims
// test against, moved by its owner.
#include "engine/physics/PhysCollidable.h"

namespace ZOK {

// Creation record of a phantom.
struct PhysPhantomInitCommonInfo {
    Vec2d m_pos;
    f32 m_angle = -1.f;
    ObjectRef m_owner;
    const PhysShape* m_shape = nullptr;
    ECollisionGroup m_group = CollisionGroup_Default;
};

class PhysPhantom : public PhysCollidable {
    ZOK_DECLARE_CLASS_CRC(PhysPhantom, PhysCollidable)
    ZOK_DECLARE_CREATE_NEW(PhysPhantom, MemoryId::mId_Factory)

public:
    PhysPhantom() {}

    // Changes island when the depth's layer differs from its island's.
    void setPos3D(const Vec3d& v) override;

    void init(const PhysPhantomInitCommonInfo& info);
    // Replaces the shape; the bounds follow at the next setPos.
    void setShape(const PhysShape* shape) { m_sweep.m_shape = shape; }
};

} // namespace ZOK
