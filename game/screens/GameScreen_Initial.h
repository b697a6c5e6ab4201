#pragma once
// The game screen the game manager makes at start-up ("GameScreen_Initial"):
// no field and no behaviour of its own. It keeps the base's answer to
// canDisplayTRCMessages (yes) while it is the only screen the program has:
// the run stays on it, and the system messages and the home menu must show.
// WAITS: the gameplay screen; once the run moves on to it, this screen
// answers no, as the first screen of the boot does.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "game/screens/IdleScreen.h"

namespace ZOK {

class GameScreen_Initial : public IdleScreen {
    ZOK_DECLARE_CLASS_CRC(GameScreen_Initial, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(GameScreen_Initial, MemoryId::mId_Factory)
};

} // namespace ZOK
