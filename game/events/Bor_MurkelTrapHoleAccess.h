#pragma once
// How the Murkel trap (an enemy kind) drives the hole it hides in
// (Bor_MurkelTrapHoleComponent, a hazard kind, which another kind folder may
// not include): the registration tables, which see every kind, install
// this call with the hole's factory row. Until then a trap opens no hole.
//
// Main thread only.
namespace ZOK {

class Actor;

struct Bor_MurkelTrapHoleAccess {
    // Writes the open state into the actor's hole component; false when
    // the actor has none.
    bool (*setOpen)(Actor* hole, int open);

    // Null removes it.
    static void install(const Bor_MurkelTrapHoleAccess* access);
    // Null until installed.
    static const Bor_MurkelTrapHoleAccess* get();
};

} // namespace ZOK
