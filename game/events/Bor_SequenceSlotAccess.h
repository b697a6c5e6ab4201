#pragma once
// How a kind outside the hazards opens a slot of an activation sequence on
// its actor (Bor_ActivationSequenceVisualComponent, whose slot is offered
// to characters only once unblocked): the visual is a hazard kind, which
// another kind folder may not include, so the registration tables, which
// see every kind, install this call with the visual's factory row. The
// crystal king's seal stays blocked until it is installed.
//
// Main thread only.
namespace ZOK {

class Actor;

struct Bor_SequenceSlotAccess {
    // Clears the slot-blocked flag of the actor's visual; false for null or
    // an actor without one.
    bool (*unblock)(Actor* actor);

    // Null removes it.
    static void install(const Bor_SequenceSlotAccess* access);
    // Null until installed.
    static const Bor_SequenceSlotAccess* get();
};

} // namespace ZOK
