/*
 * Keeps a collidable's move as a sweep from the last synchronised position to the current one, and
 * builds body and phantom behaviour on top of it. In a frame, PhysBody::update turns acceleration
 * into speed and sets a new end position, constraints or owners may correct it through setPos, and
 * postUpdate reads the speed back from the whole displacement before the start catches up. A
 * position change only marks the bounds dirty, and updateAABB recomputes them on demand. Bodies
 * and phantoms that sit in an island change depth layer through the world before their position is
 * set.
 */
#include "engine/physics/PhysCollidable.h"

#include "core/Assert.h"
#include "engine/clock/FrameClock.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/world/DepthRange.h"

namespace ZOK {

// Compile-time checks: anything that changes one of these class CRCs stops the build here.
static_assert(PhysCollidable::GetClassCRCStatic() == 0x69317427u, "class CRC of PhysCollidable");
static_assert(PhysBody::GetClassCRCStatic() == 0x422CCDC4u, "class CRC of PhysBody");
static_assert(PhysPhantom::GetClassCRCStatic() == 0x078B2647u, "class CRC of PhysPhantom");

namespace {

// The physics world, which start-up makes before any body moves.
PhysWorld& physWorldRequired() {
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "no physics world");
    return *world;
}

} // namespace

// --- PhysCollidable --------------------------------------------------------

PhysCollidable::PhysCollidable()
    : m_island(nullptr), m_sweep(), m_aabb(), m_owner(), m_group(CollisionGroup_Default), m_aabbDirty(1),
      m_next(nullptr), m_prev(nullptr), m_poolIndex(0xFFFFFFFFu) {
    m_objectType = eOther;
}

void PhysCollidable::init(const PhysShape* shape, const Vec2d& pos, f32 angle, const ObjectRef& owner,
                          ECollisionGroup group) {
    // m_poolIndex is left alone, since it ties the object to its pool chunk across uses. m_aabb
    // keeps its old value too, and the dirty flag below makes updateAABB replace it.
    m_island = nullptr;
    m_sweep.m_startPos = pos;
    m_sweep.m_endPos = pos;
    m_sweep.m_angle = angle;
    m_sweep.m_delta = Vec2d();
    m_sweep.m_length = 0.f;
    m_sweep.m_moving = 0;
    m_sweep.m_shape = shape;
    m_owner = owner;
    m_group = group;
    m_aabbDirty = 1;
    m_next = nullptr;
    m_prev = nullptr;
}

void PhysCollidable::setPos3D(const Vec3d& v) { setPos(Vec2d(v.x, v.y)); }

void PhysCollidable::setPos(const Vec2d& pos) {
    // From start (0, 0), setPos(3, 4) gives length 5 and direction (0.6, 0.8). A second call with
    // (0, 0) in the same frame cancels the move, and the zero test avoids dividing by that length.
    const Vec2d delta = pos - m_sweep.m_startPos;
    const f32 length = physLength(delta);
    if (length == 0.f) {
        m_sweep.m_dir = Vec2d();
        m_sweep.m_moving = 0;
    } else {
        m_sweep.m_dir = delta / length;
        m_sweep.m_moving = 1;
    }
    m_sweep.m_delta = delta;
    m_sweep.m_length = length;
    m_sweep.m_endPos = pos;
    m_aabbDirty = 1;
}

void PhysCollidable::synchronizePos() {
    // The dirty flag is not raised, so bounds already computed go on covering the finished move
    // until something marks them dirty.
    m_sweep.m_startPos = m_sweep.m_endPos;
    m_sweep.m_moving = 0;
    m_sweep.m_delta = Vec2d();
    m_sweep.m_length = 0.f;
}

void PhysCollidable::updateAABB() {
    if (!m_aabbDirty)
        return;
    if (m_sweep.m_shape) {
        m_sweep.m_shape->calculateAABB(m_sweep.m_endPos, m_sweep.m_startPos, m_sweep.m_angle, m_aabb);
    } else {
        m_aabb = AABB(m_sweep.m_endPos);
        m_aabb.grow(m_sweep.m_startPos);
    }
    m_aabbDirty = 0;
}

// --- PhysBody --------------------------------------------------------------

PhysBody::PhysBody()
    : m_acceleration(), m_speed(), m_userValue(0.f), m_gravityMultiplier(1.f), m_windMultiplier(1.f), m_userFlags(0),
      m_static(1), m_nextDynamic(nullptr), m_prevDynamic(nullptr) {}

void PhysBody::init(const PhysShape* shape, const PhysBodyInitCommonInfo& info) {
    PhysCollidable::init(shape, info.m_pos, info.m_angle, info.m_owner, info.m_group);
    m_acceleration = Vec2d();
    m_speed = Vec2d();
    m_userValue = info.m_userValue;
    m_userFlags = info.m_userFlags;
    m_static = info.m_static;
    m_gravityMultiplier = 1.f;
    m_windMultiplier = 1.f;
}

void PhysBody::setPos3D(const Vec3d& v) {
    if (m_island) {
        PhysWorld& world = physWorldRequired();
        // The world is asked to move the body only when the layer really changes; a new depth
        // within the same layer just falls through to the position.
        if (world.getIslandDepthRange(*m_island) != DepthRange(v.z).getValue())
            world.moveBodyToDepth(*this, v.z);
    }
    PhysCollidable::setPos3D(v);
}

void PhysBody::update(f32 dt) {
    PhysWorld& world = physWorldRequired();
    const Vec2d pos = m_sweep.m_endPos;
    // Adds to whatever was accumulated since the last postUpdate, such as the springs of
    // PhysConstraint::preUpdate. Wind is computed from the speed before this step.
    m_acceleration += world.getBodyGravity(*this, pos) * m_gravityMultiplier;
    if (m_island)
        m_acceleration += world.getBodyWindForce(*this, pos, m_speed) * m_windMultiplier;
    // The acceleration is integrated over the engine's frame period, the
    // displacement over the dt of the call.
    m_speed += m_acceleration * FrameClock::main().getFrameTime();
    setPos(pos + m_speed * dt);
}

void PhysBody::postUpdate(f32 dt) {
    if (!m_static) {
        // Every correction of the frame (constraints, owners' setPos) counts.
        const Vec2d moved = m_sweep.m_endPos - m_sweep.m_startPos;
        // A body moved from (0, 0) to (0.5, 0) with dt 0.02 gets speed (25, 0). This must run
        // before synchronizePos, which erases the displacement.
        m_speed = (moved != Vec2d() && dt > 0.f) ? moved / dt : Vec2d();
    }
    synchronizePos();
    m_acceleration = Vec2d();
}

// --- PhysPhantom -----------------------------------------------------------

void PhysPhantom::init(const PhysPhantomInitCommonInfo& info) {
    PhysCollidable::init(info.m_shape, info.m_pos, info.m_angle, info.m_owner, info.m_group);
}

void PhysPhantom::setPos3D(const Vec3d& v) {
    if (m_island) {
        PhysWorld& world = physWorldRequired();
        if (world.getIslandDepthRange(*m_island) != DepthRange(v.z).getValue())
            world.movePhantomToDepth(*this, v.z);
    }
    PhysCollidable::setPos3D(v);
}

} // namespace ZOK
