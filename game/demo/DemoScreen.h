#pragma once
// Demo content: the initial game screen the game manager makes at start-up
// ("GameScreen_Initial"). It does nothing yet; the program names it in its
// frame line.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "gameplay/gameflow/GameScreenBase.h"

namespace ZOK {

class GameScreen_Initial : public GameScreenBase {
    ZOK_DECLARE_CLASS_CRC(GameScreen_Initial, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(GameScreen_Initial, MemoryId::mId_Gameplay)
public:
    void init() override {}
    void close() override {}
    void update() override {}
    void checkSignInOutChanges() override {}
};

} // namespace ZOK
