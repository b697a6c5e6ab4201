#pragma once
// A collidable of the simulation. A static body (every collision polyline)
// only stands in the world to be found by queries; a dynamic body is moved
// each frame by gravity, gravity and wind zones and constraint springs.
#include "engine/physics/PhysCollidable.h"

namespace ZOK {

// Creation record of a body.
struct PhysBodyInitCommonInfo {
    i32 m_static = 1;
    Vec2d m_pos;
    f32 m_angle = -1.f;
    f32 m_userValue = -1.f; // stored for the creator, not read here
    ObjectRef m_owner;
    ECollisionGroup m_group = CollisionGroup_Default;
    u32 m_userFlags = 0; // stored for the creator, not read here
};

class PhysBody : public PhysCollidable {
    ZOK_DECLARE_CLASS_CRC(PhysBody, PhysCollidable)
    ZOK_DECLARE_CREATE_NEW(PhysBody, MemoryId::mId_Factory)

public:
    PhysBody();

    // Changes island when the depth's layer differs from its island's.
    void setPos3D(const Vec3d& v) override;

    // Starts a use: placement, owner and group from the record, no
    // acceleration or speed, both multipliers 1.
    void init(const PhysShape* shape, const PhysBodyInitCommonInfo& info);
    // Refreshes the bounds at the island's frame start.
    void startFrame() { updateAABB(); }
    // Dynamic bodies: gravity and wind into the acceleration, the
    // acceleration into the speed over the engine's frame period, then the
    // speed over dt into the position.
    void update(f32 dt);
    // After the frame's corrections: the speed of a dynamic body becomes
    // its whole move over dt; the position is synchronised and the
    // acceleration cleared.
    void postUpdate(f32 dt);

    const Vec2d& getAcceleration() const { return m_acceleration; }
    void addAcceleration(const Vec2d& a) { m_acceleration += a; }
    void setAcceleration(const Vec2d& a) { m_acceleration = a; }
    const Vec2d& getSpeed() const { return m_speed; }
    void setSpeed(const Vec2d& speed) { m_speed = speed; }
    f32 getUserValue() const { return m_userValue; }
    u32 getUserFlags() const { return m_userFlags; }
    f32 getGravityMultiplier() const { return m_gravityMultiplier; }
    void setGravityMultiplier(f32 m) { m_gravityMultiplier = m; }
    f32 getWindMultiplier() const { return m_windMultiplier; }
    void setWindMultiplier(f32 m) { m_windMultiplier = m; }
    i32 isStatic() const { return m_static; }
    void setStatic(i32 on) { m_static = on; }

    PhysBody* getNextDynamic() const { return m_nextDynamic; }
    PhysBody* getPrevDynamic() const { return m_prevDynamic; }
    void setNextDynamic(PhysBody* body) { m_nextDynamic = body; }
    void setPrevDynamic(PhysBody* body) { m_prevDynamic = body; }

private:
    Vec2d m_acceleration; // gathered during the frame
    Vec2d m_speed;        // units per second
    f32 m_userValue;
    f32 m_gravityMultiplier;
    f32 m_windMultiplier;
    u32 m_userFlags;
    i32 m_static;
    PhysBody* m_nextDynamic; // the island's dynamic list
    PhysBody* m_prevDynamic;
};

} // namespace ZOK
