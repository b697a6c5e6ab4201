#pragma once
// The game's cheat manager: the engine's switches, plus the option
// "cheatAllPlayersTogether" that init reads into a flag of its own.
#include "engine/boot/CheatManager.h"

namespace ZOK {

class Bor_CheatManager : public CheatManager {
public:
    Bor_CheatManager() : m_cheatAllPlayersTogether(0) {}

    // The engine's init, then the option ("0" or empty leaves it off).
    void init(const CommandArgs& args) override;
    // Empty, as the base's.
    void update(f32 dt) override {}

    u32 m_cheatAllPlayersTogether; // 0
};

} // namespace ZOK
