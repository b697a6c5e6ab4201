#pragma once
// The game screen the game manager makes at start-up ("GameScreen_Initial"):
// no field and no behaviour of its own. The boot leaves it for the splash
// screen at its first step; until then it shows no system message.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "game/screens/IdleScreen.h"

namespace ZOK {

class GameScreen_Initial : public IdleScreen {
    ZOK_DECLARE_CLASS_CRC(GameScreen_Initial, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(GameScreen_Initial, MemoryId::mId_Factory)

public:
    int canDisplayTRCMessages() override { return 0; }
};

} // namespace ZOK
