#pragma once
// How a kind outside the doors reads its actor's bounce trigger
// (Bor_TriggerBounceComponent): the trigger is a door kind, which another
// kind folder may not include, so the registration tables, which see every
// kind, install this call with the trigger's factory row. A platform frozen
// while its trigger bounces is never frozen until it is installed.
//
// Main thread only.
namespace ZOK {

class ActorComponent;

struct Bor_BounceTriggerAccess {
    // True while the trigger bounces an actor and plays its bounce
    // animation; false for null or for another component.
    bool (*isBouncing)(const ActorComponent* trigger);

    // Null removes it.
    static void install(const Bor_BounceTriggerAccess* access);
    // Null until installed.
    static const Bor_BounceTriggerAccess* get();
};

} // namespace ZOK
