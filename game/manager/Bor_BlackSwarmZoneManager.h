#pragma once
// The owner of the dark swarm zones: matches swarm generators, spawners and
// repellers with their regions every frame. The game interface creates it
// with itself, runs update after every world update and destroys it with
// itself; the zones come with the dark swarms, until then update does
// nothing.
#include "core/types.h"
#include "game/manager/Bor_GameSingleton.h"

namespace ZOK {

class Bor_BlackSwarmZoneManager : public Bor_GameSingleton<Bor_BlackSwarmZoneManager> {
public:
    // Makes the manager unless one exists.
    static void createSingleton() { create(); }
    static void destroySingleton() { destroy(); }

    virtual void update(f32 dt) {}

private:
    using Bor_GameSingleton::create;
    using Bor_GameSingleton::destroy;
};

} // namespace ZOK
