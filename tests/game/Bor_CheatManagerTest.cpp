// The game's cheat manager: the engine's init plus its own options, the
// immediate checkpoint teleports, and the game interface creating it as the
// instance.
#include "game/Bor_CheatManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/string/String.h"
#include "engine/boot/CheatGameServices.h"
#include "engine/boot/CommandArgs.h"
#include "engine/boot/Singletons.h"
#include "engine/config/EngineConfig.h"
#include "engine/input/IInputListener.h"

namespace borcheatmanagertest {

using namespace ZOK;

// Each row runs the whole path from command text to option: CommandArgs parses the text in
// process(), then a new manager's init reads the parsed arguments.
TEST(Bor_CheatManager, InitReadsCheatAllPlayersTogetherByItsValue) {
    struct OptionCase {
        const char* text;
        i32 expected;
    };
    // The stored option is 0 or 1, not the number given: -3 gives 1, and so does 99999999999,
    // which is too big for an i32. The second row shows that the key's letter case does not
    // matter.
    const OptionCase cases[] = {
        {"", 0},
        {"cheatAllPlayersTogether=1", 1},
        {"cheatallplayerstogether=1", 1},
        {"cheatAllPlayersTogether=0", 0},
        {"cheatAllPlayersTogether=-3", 1},
        {"cheatAllPlayersTogether=99999999999", 1},
        {"cheatAllPlayersTogether=-0000", 0},
        {"cheatAllPlayersTogether=abc", 0},
        {"cheatAllPlayersTogether=", 0},
        {"other=1", 0},
    };
    EngineConfig config;
    config.cheatWord = 0x55;
    // Set before the loop because init takes the cheat word from this config.
    Singletons::m_this.m_config = &config;
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.text);
        CommandArgs args(String(c.text), String("map"));
        args.process();
        Bor_CheatManager cheats;
        EXPECT_EQ(CheatManager::instance(), &cheats);
        cheats.init(args);
        EXPECT_EQ(cheats.m_allPlayersTogether, c.expected);
        EXPECT_EQ(cheats.m_cheatWord, 0x55u) << "the engine's init runs too";
    }
    // The config is a local, so the global pointer must not outlive it.
    Singletons::m_this.m_config = nullptr;
    // The last row's manager was destroyed at the end of the loop body, which cleared the
    // instance.
    EXPECT_EQ(CheatManager::instance(), nullptr);
}

TEST(Bor_CheatManager, ANumberIsReadWithoutBoundAndAnythingElseIsZero) {
    struct TextCase {
        const char* text;
        i32 expected;
    };
    // Digits count up to the first other character, so "12abc" is nonzero while "0x10" stops at
    // the x with 0. The last row is 2^64 times 10000: a sum wrapping at 32 or 64 bits would end at
    // 0 and give the wrong answer.
    const TextCase cases[] = {
        {"7", 1},
        {"+2", 1},
        {"-1", 1},
        {"000", 0},
        {"0x10", 0},
        {"12abc", 1},
        {" 4", 1},
        {"-", 0},
        {"", 0},
        {"a1", 0},
        {"184467440737095516160000", 1},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Bor_CheatManager::readNonZero(String(c.text)), c.expected);
    }
}

// The game's teleports as the engine's services reach them.
class RecordingTeleports : public CheatGameServices {
public:
    void teleportToNextCheckpoint(int forward) override { log.push_back("next " + std::to_string(forward)); }
    void teleportToFirstCheckpoint(int arg) override { log.push_back("first " + std::to_string(arg)); }
    void resetToLastCheckpoint() override { log.push_back("reset"); }
    void removeInputListener(IInputListener*) override { log.push_back("remove"); }
    std::vector<std::string> log;
};

TEST(Bor_CheatManager, TeleportTargetsOneToFourAreImmediateAndOthersDoNothing) {
    struct TargetCase {
        u32 target;
        const char* expected; // null: nothing
    };
    // Targets 1 and 2 share one service call and differ only in the forward argument.
    const TargetCase cases[] = {{1, "next 1"}, {2, "next 0"}, {3, "first 0"}, {4, "reset"}, {0, nullptr}, {5, nullptr}};
    RecordingTeleports game;
    CheatGameServices* previous = CheatGameServices::get();
    CheatGameServices::install(&game);
    Bor_CheatManager cheats;
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.target);
        // Emptied for each row, so the comparison also catches extra calls.
        game.log.clear();
        cheats.teleportToCheckpoint(c.target);
        EXPECT_EQ(game.log, c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{});
    }
    CheatGameServices::install(previous);
}

} // namespace borcheatmanagertest
