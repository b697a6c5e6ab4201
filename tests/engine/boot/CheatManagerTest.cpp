// The cheat manager's slice: its defaults, the cheat word that init copies
// from the engine configuration, the instance it publishes and both of its
// listener interfaces passing input on.
#include "engine/boot/CheatManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/id/StringID.h"
#include "engine/boot/CheatGameServices.h"
#include "engine/boot/CommandArgs.h"
#include "engine/boot/Singletons.h"
#include "engine/config/EngineConfig.h"

namespace cheatmanagertest {

using namespace ZOK;

TEST(CheatManager, DefaultsInitAndListenerBases) {
    CommandArgs args;
    {
        CheatManager cheats;
        EXPECT_EQ(CheatManager::instance(), &cheats);
        EXPECT_FLOAT_EQ(cheats.m_timeScale, 1.f);
        EXPECT_EQ(cheats.m_paused, 0u);
        EXPECT_EQ(cheats.m_stepOneFrame, 0u);
        EXPECT_EQ(cheats.m_aiIgnoresHits, 0u);
        EXPECT_EQ(cheats.m_debugDisplayMode, 0u);
        EXPECT_EQ(cheats.m_playerNoDamage, 0u);
        EXPECT_EQ(cheats.m_listenerRegistered, 0u);

        // Without a configuration the word is 0; with one it is copied.
        ASSERT_EQ(Singletons::m_this.m_config, nullptr);
        cheats.m_cheatWord = 7;
        cheats.init(args);
        EXPECT_EQ(cheats.m_cheatWord, 0u);
        EngineConfig config;
        config.cheatWord = 0x1234;
        Singletons::m_this.m_config = &config;
        cheats.init(args);
        Singletons::m_this.m_config = nullptr;
        EXPECT_EQ(cheats.m_cheatWord, 0x1234u);

        // Low-level input is always passed on to the listeners below.
        Interface_InputListener& low = cheats;
        EXPECT_TRUE(low.onMouseButton(0, 1));
        EXPECT_TRUE(low.onMousePos(10, 20));
        EXPECT_TRUE(low.onMouseWheel(1, 0));
        IInputListener& actions = cheats;
        actions.Receive(0, 1.f, StringID("Jump"));
        EXPECT_EQ(actions.m_listenerActive, 0u);
    }
    EXPECT_EQ(CheatManager::instance(), nullptr);
}

// Records the game calls the cheat manager makes, as text.
class RecordingCheatGame : public CheatGameServices {
public:
    void teleportToNextCheckpoint(int forward) override { calls.push_back("next " + std::to_string(forward)); }
    void teleportToFirstCheckpoint(int arg) override { calls.push_back("first " + std::to_string(arg)); }
    void resetToLastCheckpoint() override { calls.push_back("reset"); }
    void removeInputListener(IInputListener* listener) override {
        calls.push_back("remove");
        removed = listener;
    }
    std::vector<std::string> calls;
    IInputListener* removed = nullptr;
};

// The debug chord acts only on a press of D with both chord keys held, and
// the key always goes on to the other listeners.
TEST(CheatManager, DebugChordSetsTheDisplayModeOnAPressOfD) {
    struct ChordCase {
        i32 key;
        InputAdapter::PressStatus status;
        bool held289;
        bool held287;
        u32 expectedMode;
    };
    const ChordCase cases[] = {
        {68, InputAdapter::PressStatus_Pressed, true, true, 2u},
        {68, InputAdapter::PressStatus_JustPressed, true, true, 0u},  // repeat
        {68, InputAdapter::PressStatus_JustReleased, true, true, 0u}, // release
        {68, InputAdapter::PressStatus_Released, true, true, 0u},
        {69, InputAdapter::PressStatus_Pressed, true, true, 0u}, // not D
        {68, InputAdapter::PressStatus_Pressed, true, false, 0u},
        {68, InputAdapter::PressStatus_Pressed, false, true, 0u},
        {68, InputAdapter::PressStatus_Pressed, false, false, 0u},
    };
    InputAdapter input;
    for (const ChordCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " status " << c.status << " held " << c.held289
                                        << c.held287);
        input.setKeyState(289, c.held289 ? 1 : 0);
        input.setKeyState(287, c.held287 ? 1 : 0);
        CheatManager cheats;
        EXPECT_TRUE(cheats.onKey(c.key, c.status));
        EXPECT_EQ(cheats.m_debugDisplayMode, c.expectedMode);
    }
}

TEST(CheatManager, DebugChordWithoutAnInputAdapterDoesNothing) {
    ASSERT_EQ(InputAdapter::instance(), nullptr);
    CheatManager cheats;
    EXPECT_TRUE(cheats.onKey(68, InputAdapter::PressStatus_Pressed));
    EXPECT_EQ(cheats.m_debugDisplayMode, 0u);
}

TEST(CheatManager, TeleportTargetsCallTheGame) {
    struct TeleportCase {
        u32 target;
        std::vector<std::string> calls;
    };
    const TeleportCase cases[] = {
        {0, {}}, {1, {"next 1"}}, {2, {"next 0"}}, {3, {"first 0"}}, {4, {"reset"}}, {5, {}}, {0xFFFFFFFFu, {}},
    };
    CheatManager cheats;
    // No game installed: every target is skipped.
    for (u32 target = 0; target < 6; ++target)
        cheats.teleportToCheckpoint(target);

    RecordingCheatGame game;
    CheatGameServices::install(&game);
    for (const TeleportCase& c : cases) {
        SCOPED_TRACE(c.target);
        game.calls.clear();
        cheats.teleportToCheckpoint(c.target);
        EXPECT_EQ(game.calls, c.calls);
    }
    CheatGameServices::install(nullptr);
}

// The destructor withdraws the manager's own action listener from the game
// only when it had registered, and only when a game is there.
TEST(CheatManager, DestructorWithdrawsARegisteredListener) {
    RecordingCheatGame game;
    CheatGameServices::install(&game);
    { CheatManager unregistered; }
    EXPECT_TRUE(game.calls.empty());

    IInputListener* expected = nullptr;
    {
        CheatManager registered;
        registered.m_listenerRegistered = 1;
        expected = &registered;
    }
    EXPECT_EQ(game.calls, (std::vector<std::string>{"remove"}));
    EXPECT_EQ(game.removed, expected);

    CheatGameServices::install(nullptr);
    {
        CheatManager noGame;
        noGame.m_listenerRegistered = 1;
    } // nothing to withdraw from: no call, no crash
    EXPECT_EQ(game.calls.size(), 1u);
    EXPECT_EQ(CheatManager::instance(), nullptr);
}

} // namespace cheatmanagertest
