// The game's cheat manager: the engine's init plus its own option, and the
// game interface creating it as the instance.
#include "game/Bor_CheatManager.h"

#include <gtest/gtest.h>

#include "engine/boot/CommandArgs.h"
#include "engine/boot/Singletons.h"
#include "engine/config/EngineConfig.h"

namespace borcheatmanagertest {

using namespace ZOK;

TEST(Bor_CheatManager, InitReadsCheatAllPlayersTogether) {
    struct OptionCase {
        const char* text;
        u32 expected;
    };
    const OptionCase cases[] = {
        {"", 0u},
        {"cheatAllPlayersTogether=1", 1u},
        {"cheatallplayerstogether=1", 1u},
        {"cheatAllPlayersTogether=0", 0u},
        {"cheatAllPlayersTogether=", 0u},
        {"other=1", 0u},
    };
    EngineConfig config;
    config.cheatWord = 0x55;
    Singletons::m_this.m_config = &config;
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.text);
        CommandArgs args(String(c.text), String("map"));
        args.process();
        Bor_CheatManager cheats;
        EXPECT_EQ(CheatManager::instance(), &cheats);
        cheats.m_cheatAllPlayersTogether = 7;
        cheats.init(args);
        EXPECT_EQ(cheats.m_cheatAllPlayersTogether, c.expected);
        EXPECT_EQ(cheats.m_cheatWord, 0x55u) << "the engine's init runs too";
    }
    Singletons::m_this.m_config = nullptr;
    EXPECT_EQ(CheatManager::instance(), nullptr);
}

} // namespace borcheatmanagertest
