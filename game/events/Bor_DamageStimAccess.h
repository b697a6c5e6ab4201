#pragma once
// How the boulder (an enemy kind) and the shooter enemies switch their
// actor's damage stim and the plant boss (a boss kind) aims it
// (Bor_StimComponent, a hazard kind, which another kind folder may not
// include): the registration tables, which see every kind, install these
// calls with the stim's factory row. Until then they have no stim to switch
// or aim.
//
// Main thread only.
namespace ZOK {

class Actor;

struct Bor_DamageStimAccess {
    // Whether the actor's stim is switched off, into out; false (out
    // untouched) when the actor has none.
    bool (*isDisabled)(const Actor* actor, int& out);
    // Switches the actor's stim off (1) or on (0); false when it has none.
    bool (*setDisabled)(Actor* actor, int disabled);
    // Sets the stim's own angle (radians); false when the actor has none.
    bool (*setAngle)(Actor* actor, float angle);

    // Null removes it.
    static void install(const Bor_DamageStimAccess* access);
    // Null until installed.
    static const Bor_DamageStimAccess* get();
};

} // namespace ZOK
