#include <gtest/gtest.h>

#include <vector>

#include "soundengine/AudioCallback.h"
#include "tests/soundengine/SoundEngineFixture.h"

using namespace soundtest;
using sorn::AudioCallbackManager;

namespace {

struct AudioCallbackLog {
    std::vector<int> events;
};

class LoggingTarget : public sorn::AudioCallbackCommandObject, public AudioCallbackManager::PostCallback {
public:
    explicit LoggingTarget(AudioCallbackLog& log) : m_log(log) {}
    void processCommand(u32 command, void** args) override { m_log.events.push_back(int(command)); }
    void postCallback() override { m_log.events.push_back(-1); }

private:
    AudioCallbackLog& m_log;
};

class AudioCallbackTest : public SoundEngineFixture {};

TEST_F(AudioCallbackTest, CommandsRunBeforeTheCallbacksOfTheSameFrame) {
    AudioCallbackLog log;
    LoggingTarget target(log);
    AudioCallbackManager* m = AudioCallbackManager::singleton();
    ASSERT_TRUE(m->registerCommand(&target, 7));
    ASSERT_TRUE(m->registerPostCallback(&target));
    ASSERT_TRUE(m->registerCommand(&target, 8));
    frames(1);
    EXPECT_EQ(log.events, (std::vector<int>{7, 8, -1}));
    frames(1);
    EXPECT_EQ(log.events, (std::vector<int>{7, 8, -1, -1}));
    m->unregisterPostCallback(&target);
    frames(1);
    EXPECT_EQ(log.events.size(), 4u);
}

TEST_F(AudioCallbackTest, TheDisablerHoldsWholeFramesOff) {
    AudioCallbackLog log;
    LoggingTarget target(log);
    AudioCallbackManager* m = AudioCallbackManager::singleton();
    {
        sorn::AudioCallbackDisabler hold;
        EXPECT_TRUE(m->isDisabled());
        m->registerCommand(&target, 1);
        AudioCallbackManager::staticAudioCallback();
        EXPECT_TRUE(log.events.empty());
        EXPECT_EQ(m->getPendingCommands(), 1u);
    }
    EXPECT_FALSE(m->isDisabled());
    frames(1);
    EXPECT_EQ(log.events, (std::vector<int>{1}));
    // The stop flag ends the callback's work for good.
    m->m_stop = 1;
    m->registerCommand(&target, 2);
    frames(1);
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(AudioCallbackTest, TheCommandRingHoldsItsCapacityLessOne) {
    AudioCallbackLog log;
    LoggingTarget target(log);
    AudioCallbackManager* m = AudioCallbackManager::singleton();
    for (u32 i = 0; i < AudioCallbackManager::CommandCapacity - 1; ++i)
        ASSERT_TRUE(m->registerCommand(&target, i));
    EXPECT_FALSE(m->registerCommand(&target, 9999));
    frames(1);
    EXPECT_EQ(log.events.size(), AudioCallbackManager::CommandCapacity - 1);
    EXPECT_EQ(log.events.back(), int(AudioCallbackManager::CommandCapacity - 2));
}

} // namespace
