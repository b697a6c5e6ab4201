#pragma once
// The game's cheat manager: the engine's switches and checkpoint teleports,
// plus two options of the game's own read at init:
//   "cheatAllPlayersTogether": allPlayersTogether is 1 for any non-zero
//   number (negative ones too, however long), 0 for "0" or a text that is
//   no number; without the key it keeps its 0. No rule of the game reads
//   it yet.
//   "cheats": a non-zero number lets the game manager listen to the cheat
//   input category (the faded checkpoint teleports).
#include "core/types.h"
#include "engine/boot/CheatManager.h"

namespace ZOK {

class String;

class Bor_CheatManager : public CheatManager {
public:
    Bor_CheatManager() : m_allPlayersTogether(0), m_cheatsOn(0) {}
    ~Bor_CheatManager() override {}

    // The engine's init, then the game's options.
    void init(const CommandArgs& args) override;
    // Empty, as the base's.
    void update(f32 dt) override {}
    // The engine's immediate teleports: 1 next, 2 previous, 3 first, 4 the
    // last reached again; any other target does nothing.
    void teleportToCheckpoint(u32 target) override { CheatManager::teleportToCheckpoint(target); }
    // Named actions: none handled here.
    void Receive(u32 player, f32 value, StringID const& action) override {}

    // 1 for a text that starts with a signed decimal number other than 0
    // (no bound on its digits), 0 for a zero or a text without a number.
    static i32 readNonZero(const String& text);

    i32 m_allPlayersTogether; // 0
    i32 m_cheatsOn;           // 0: the option "cheats"
};

} // namespace ZOK
