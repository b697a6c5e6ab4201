#pragma once
// A shape placed in the physics world: the position it had at the last
// synchronisation and its current one (as a sweep), an angle, lazy swept
// bounds, an owner object and a collision group. Bodies (simulated) and
// phantoms (moved by their owners, found by queries) derive from it. They
// are constructed once with their pool chunk and reused through init.
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/MemoryId.h"
#include "core/object/BaseObject.h"
#include "engine/physics/PhysTypes.h"

namespace ZOK {

class PhysIsland;
class PhysShape;

class PhysCollidable : public BaseObject {
    ZOK_DECLARE_CLASS_CRC(PhysCollidable, BaseObject)
    ZOK_DECLARE_CREATE_NEW(PhysCollidable, MemoryId::mId_Factory)

public:
    PhysCollidable();

    // Moves the collidable to (v.x, v.y); bodies and phantoms also change
    // island when the depth's layer differs.
    virtual void setPos3D(const Vec3d& v);

    // Starts a use: no island, start and end at pos, no move, bounds dirty,
    // no links. The normalised direction is left as it was.
    void init(const PhysShape* shape, const Vec2d& pos, f32 angle, const ObjectRef& owner, ECollisionGroup group);

    // The move is measured from the last synchronisation, however many
    // times the position is set in a frame.
    void setPos(const Vec2d& pos);
    // Ends a frame: the start position takes the current one.
    void synchronizePos();
    // When dirty: the shape's bounds at both positions.
    void updateAABB();

    const Vec2d& getPos() const { return m_sweep.m_endPos; }
    const Vec2d& getStartPos() const { return m_sweep.m_startPos; }
    f32 getAngle() const { return m_sweep.m_angle; }
    void setAngle(f32 angle) { m_sweep.m_angle = angle; }
    const PhysSweepInfo& getSweep() const { return m_sweep; }
    const PhysShape* getShape() const { return m_sweep.m_shape; }
    const AABB& getAABB() const { return m_aabb; }
    i32 isAABBDirty() const { return m_aabbDirty; }
    // The bounds are recomputed at the next updateAABB (the shape changed).
    void setAABBDirty() { m_aabbDirty = 1; }
    const ObjectRef& getOwner() const { return m_owner; }
    ECollisionGroup getCollisionGroup() const { return m_group; }
    PhysIsland* getIsland() const { return m_island; }
    void setIsland(PhysIsland* island) { m_island = island; }

    PhysCollidable* getNext() const { return m_next; }
    PhysCollidable* getPrev() const { return m_prev; }
    void setNext(PhysCollidable* next) { m_next = next; }
    void setPrev(PhysCollidable* prev) { m_prev = prev; }
    u32 getPoolIndex() const { return m_poolIndex; }
    void setPoolIndex(u32 index) { m_poolIndex = index; }

protected:
    PhysIsland* m_island; // the island it is in, or null
    PhysSweepInfo m_sweep;
    AABB m_aabb; // bounds at both positions
    ObjectRef m_owner;
    ECollisionGroup m_group;
    i32 m_aabbDirty;
    PhysCollidable* m_next; // island list or pool free list
    PhysCollidable* m_prev;
    u32 m_poolIndex; // pool chunk, 0xFFFFFFFF when none
};

} // namespace ZOK
