#pragma once
// The game screen the game manager makes at start-up ("GameScreen_Initial"):
// no field and no behaviour of its own. The boot leaves it for the splash
// screen at its first step; until then it shows no system message (unless
// the boot's screen changes are held).
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "game/screens/IdleScreen.h"
#include "gameplay/gameflow/GameManagerBootServices.h"

namespace ZOK {

class GameScreen_Initial : public IdleScreen {
    ZOK_DECLARE_CLASS_CRC(GameScreen_Initial, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(GameScreen_Initial, MemoryId::mId_Factory)

public:
    // While the boot's screen changes are held (the program's tests) the
    // run stays here, and the system messages and the home menu must show.
    int canDisplayTRCMessages() override { return GameManagerBootServices::s_screensHeld ? 1 : 0; }
};

} // namespace ZOK
