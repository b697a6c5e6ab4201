#pragma once
// What bodies and phantoms ask of the physics world and of their island:
// gravity and wind at a position, an island's depth layer, and moving a
// collidable to the island of another depth. The physics world installs
// its implementation when it is made; tests install their own.
//
// Required where it is called: a body's update and a change of depth of a
// collidable that is in an island assert when none is installed.
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class PhysBody;
class PhysIsland;
class PhysPhantom;

class PhysWorldServices {
public:
    virtual ~PhysWorldServices() {}

    // Gravity acting on the body at pos: its island's gravity zones, else
    // the world's gravity at the island's depth (depth 0 without island).
    virtual Vec2d getBodyGravity(const PhysBody& body, const Vec2d& pos) = 0;
    // The sum of the wind forces of the body's island at pos for speed (at
    // most 10 forces); (0, 0) without island.
    virtual Vec2d getBodyWindForce(const PhysBody& body, const Vec2d& pos, const Vec2d& speed) = 0;
    // The depth layer (DepthRange value) of an island.
    virtual f32 getIslandDepthRange(const PhysIsland& island) = 0;
    // Takes the collidable out of its island and inserts it at depth z.
    virtual void moveBodyToDepth(PhysBody& body, f32 z) = 0;
    virtual void movePhantomToDepth(PhysPhantom& phantom, f32 z) = 0;

    // Null removes it.
    static void install(PhysWorldServices* services);
    // Null when none is installed.
    static PhysWorldServices* get();
};

} // namespace ZOK
