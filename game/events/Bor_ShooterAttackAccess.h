#pragma once
// How the gun turret (a bosses kind) drives the shooter enemies' attack
// behaviour (Bor_AIShooterAttackBehavior, a shooter kind, which another kind
// folder may not include): the registration tables, which see every kind,
// install these calls with the AI components' rows. Until then a turret
// keeps no attack.
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "core/types.h"

namespace ZOK {

class AIBehavior;
struct TimedSpawnerData;

struct Bor_ShooterAttackAccess {
    // Whether the behaviour is a shooter attack.
    bool (*isAttack)(const AIBehavior* behavior);
    // The victim, the firing rhythm (the owner's record, kept by pointer)
    // and the base aim angle (radians) of a shooter attack.
    void (*prepare)(AIBehavior* attack, const ObjectRef& victim, const TimedSpawnerData* timing, f32 baseAngle);

    // Null removes it.
    static void install(const Bor_ShooterAttackAccess* access);
    // Null until installed.
    static const Bor_ShooterAttackAccess* get();
};

} // namespace ZOK
