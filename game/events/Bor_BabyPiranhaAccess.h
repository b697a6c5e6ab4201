#pragma once
// How the piranha brain (a swarm kind) drives the baby piranha school on
// its actor (Bor_BabyPiranhaComponent, a friends kind, which another kind
// folder may not include): the registration tables install these calls
// with the school's factory row. Until installed, no actor has a school.
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class Actor;
class ActorComponent;
class PhysShapeCircle;

struct Bor_BabyPiranhaAccess {
    // The school on the actor, or null.
    ActorComponent* (*find)(const Actor* actor);
    void (*stopAllAttacks)(ActorComponent* school);
    // type: 0 upward, 1 downward.
    void (*startAttack)(ActorComponent* school, f32 ratio, u32 type);
    void (*startEscape)(ActorComponent* school);
    void (*moveHorizontally)(ActorComponent* school, f32 dx);
    bool (*isColliding)(ActorComponent* school, Actor* actor, PhysShapeCircle*& shape, Vec2d& pos);
    void (*setPloufWeight)(ActorComponent* school, f32 weight);
    // True until the fish have had their first update after a (re)start.
    bool (*notUpdated)(const ActorComponent* school);
    ObjectRef (*swimPolyline)(const ActorComponent* school);
    bool (*actorDriven)(const ActorComponent* school);

    // Null removes it.
    static void install(const Bor_BabyPiranhaAccess* access);
    // Null until installed.
    static const Bor_BabyPiranhaAccess* get();
};

} // namespace ZOK
