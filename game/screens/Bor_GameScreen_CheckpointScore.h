#pragma once
// The score recap at a checkpoint: the page "ScoreRecap" at menu priority
// 3 while the screen lives, its choices the pause listener's.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "game/screens/Bor_Pause_MenuItemActionListener.h"
#include "gameplay/gameflow/GameScreenBase.h"

namespace ZOK {

class Bor_GameScreen_CheckpointScore : public GameScreenBase, public Bor_Pause_MenuItemActionListener {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_CheckpointScore, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_CheckpointScore, MemoryId::mId_Factory)

public:
    void init() override;
    void close() override;
    void update() override {}
    int isGameplayScreen() override { return 1; }
    void checkSignInOutChanges() override {}
};

} // namespace ZOK
