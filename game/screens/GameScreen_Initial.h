#pragma once
// The game screen the game manager makes at start-up ("GameScreen_Initial"):
// no field and no behaviour of its own. It shows no system messages.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "gameplay/gameflow/GameScreenBase.h"

namespace ZOK {

class GameScreen_Initial : public GameScreenBase {
    ZOK_DECLARE_CLASS_CRC(GameScreen_Initial, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(GameScreen_Initial, MemoryId::mId_Factory)
public:
    void init() override {}
    void close() override {}
    void update() override {}
    int canDisplayTRCMessages() override { return 0; }
    void checkSignInOutChanges() override {}
};

} // namespace ZOK
