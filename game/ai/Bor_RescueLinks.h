#pragma once
// What a cage and its Brizzles ask of the neighbours they are linked to,
// which are kinds of their own (doors, hazards): whether an actor is a
// Brizzles' target and its landing range, whether it is a locked force
// field, a teleport page door, a cage map door (which it shuts) or an
// enter door. The collectibles reach those kinds through here, as a kind
// never includes another. No state. Main thread only.
#include "core/types.h"

namespace ZOK {

class Actor;

class Bor_RescueLinks {
public:
    // The actor carries a Brizzles' target.
    static bool isBrizzleTarget(const Actor* actor);
    // The target's landing range; false (range untouched) for an actor
    // without a target.
    static bool getBrizzleTargetRange(const Actor* actor, f32& minRange, f32& maxRange);
    // The jump's horizontal length toward a target dx away for a landing
    // range (the target's rule).
    static f32 getDeltaXFromCageToTarget(f32 dx, f32 range);
    // 1 or 0: the locked flag of the actor's force field; -1 without one.
    static i32 getForceFieldLocked(const Actor* actor);
    // The actor's page door is a teleport door (its template's third int).
    static bool isTeleportPageDoor(const Actor* actor);
    // A cage map door is shut; false for any other actor.
    static bool shutCageMapDoor(Actor* actor);
    static bool isEnterDoor(const Actor* actor);
    static bool hasPageDoor(const Actor* actor);
};

} // namespace ZOK
