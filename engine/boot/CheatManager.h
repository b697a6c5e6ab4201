#pragma once
// The engine's developer switches: the global pause with single-frame
// stepping and the time scale of the game's frame time that the main loop
// applies (FramePause, which code below the start-up code reads), player
// invulnerability, and the cheat word. The game may derive
// its own manager; whichever is built publishes itself as the instance
// (TemplateSingleton<CheatManager>) and withdraws when destroyed. It
// listens to low-level input (keys) and to named input actions. Main
// thread only.
#include "core/TemplateSingleton.h"
#include "core/types.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/clock/FramePause.h"
#include "engine/input/IInputListener.h"

namespace ZOK {

class CheatGameServices;
class CommandArgs;

class CheatManager : public Interface_InputListener,
                     public IInputListener,
                     public FramePause,
                     public TemplateSingleton<CheatManager> {
public:
    CheatManager();
    ~CheatManager() override;

    CheatManager(const CheatManager&) = delete;
    CheatManager& operator=(const CheatManager&) = delete;

    // Key chord: a press of D (68) while keys 289 and 287 are held sets
    // debugDisplayMode to 2. Always passes the key on.
    bool onKey(i32 key, InputAdapter::PressStatus status) override;

    // Named input actions: none handled here.
    void Receive(u32 player, f32 value, StringID const& action) override {}

    // cheatWord = the engine configuration's (0 without one). The game's
    // manager reads its own options from the arguments too.
    virtual void init(const CommandArgs& args);
    // Empty here.
    virtual void update(f32 dt) {}
    // Two hooks for derived managers; empty here.
    virtual void onHook1() {}
    virtual void onHook2() {}
    // Checkpoint teleports on the game (CheatGameServices): 1 next, 2
    // previous, 3 first, 4 back to the last reached; any other target, or
    // no game installed, does nothing.
    virtual void teleportToCheckpoint(u32 target);
    // The same teleport on a given game (the faded teleport's sequence runs
    // it once the screen is covered).
    static void teleportOn(CheatGameServices& game, u32 target);

    enum : i32 { Key_DebugChord = 68, Key_ChordHeld1 = 289, Key_ChordHeld2 = 287 };

    // The pause, the single-frame step and the time scale are FramePause's.
    u32 m_cheatWord;          // from the engine configuration; also written by the scene settings
    u32 m_aiIgnoresHits;      // AI components ignore the hits they receive; 0
    u32 m_debugDisplayMode;   // read by the character debugger; 0
    u32 m_playerNoDamage;     // the player takes no damage; option "player_nodamage"; 0
    u32 m_listenerRegistered; // registered with the game manager's input listeners; 0
    // The character debugger empties its trails while set; 0.
    u32 m_characterDebugTrailReset;
};

// The pause state of the instance: false when there is no cheat manager.
inline bool isGamePausedByCheatManager() { return FramePause::isGameHeld(); }

} // namespace ZOK
