#pragma once
// The level's statistics page ("levelstats"): the Glets of the players in
// the reward session, the teeth, the session's time and the broken cages.
// The Classic Controller's X button goes to the main menu. Reached only
// through the screen factory.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/string/String8.h"
#include "game/screens/Bor_Pause_MenuItemActionListener.h"
#include "gameplay/gameflow/GameScreenBase.h"

namespace ZOK {

class Bor_GameScreen_LevelStats : public GameScreenBase, public Bor_Pause_MenuItemActionListener {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_LevelStats, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(Bor_GameScreen_LevelStats, MemoryId::mId_Factory)

public:
    void init() override;
    void close() override;
    void update() override;
    void showLevelStats(int show) override;
    int isGameplayScreen() override { return 1; }
    void checkSignInOutChanges() override {}

    // The four texts, as written into the "levelStats" menu.
    struct Texts {
        String8 glets;
        String8 teeth;
        String8 time;
        String8 cages;
    };
    // From per-slot Glet counts, the session's players, the teeth, the
    // session's elapsed seconds and the cages.
    static Texts makeTexts(const u32 glets[4], const bool inSession[4], u32 teeth, u32 seconds, u32 cages);
    static Texts currentTexts();
};

} // namespace ZOK
