// The cheat manager's slice: its defaults, the cheat word that init copies
// from the engine configuration, the instance it publishes and both of its
// listener interfaces passing input on.
#include "engine/boot/CheatManager.h"

#include <gtest/gtest.h>

#include "core/id/StringID.h"
#include "engine/boot/CommandArgs.h"
#include "engine/boot/EngineConfig.h"
#include "engine/boot/Singletons.h"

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

} // namespace cheatmanagertest
