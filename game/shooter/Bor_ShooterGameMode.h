#pragma once
// The shooter mode's controller (game mode 1) and its parameters record.
// Known by class, with their ancestry; until the shooter is built they keep
// the base's behaviour.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "gameplay/gameflow/GameModeController.h"

namespace ZOK {

class Bor_ShooterGameModeController : public GameModeController {
public:
    explicit Bor_ShooterGameModeController(u32 modeId) : GameModeController(modeId) {}
};

class Bor_ShooterGameModeParameters : public GameModeParameters {
    ZOK_DECLARE_CLASS_CRC(Bor_ShooterGameModeParameters, GameModeParameters)
    ZOK_DECLARE_CREATE_NEW(Bor_ShooterGameModeParameters, MemoryId::mId_Factory)
};

} // namespace ZOK
