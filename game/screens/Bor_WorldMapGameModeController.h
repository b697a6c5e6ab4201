#pragma once
// The world map's game-mode controller (game mode 2). Until the world map
// is built it keeps the base's behaviour.
#include "core/memory/Memory.h"
#include "gameplay/gameflow/GameModeController.h"

namespace ZOK {

class Bor_WorldMapGameModeController : public GameModeController {
public:
    explicit Bor_WorldMapGameModeController(u32 modeId) : GameModeController(modeId) {}
};

} // namespace ZOK
