#pragma once
// The managers above the engine that every game needs, made, initialised and
// deleted by the game's hook object (Bor_GameInterface) for the game
// interface: the faction manager, the cinematic manager and the pad rumble
// manager (memory category 10, each reached through its instance), and the
// two tween instruction factories (made and filled on first use).
//
// Main thread only.
namespace ZOK {

namespace GameInterfaceManagers {

// Makes the managers that do not exist yet and fills the two tween
// instruction factories (templates first).
void create();
// FactionManager::init, then PadRumbleManager::init.
void init();
// Deletes the pad rumble, cinematic and faction managers, in that order.
void destroy();

} // namespace GameInterfaceManagers

} // namespace ZOK
