/*
 * Steps the audio callback frame by frame and checks when queued commands, post callbacks and
 * pauses take effect. A logging target writes command numbers, and -1 for a post callback, into
 * one list, so comparing the list checks order as well as count. Calls made between frames wait
 * until frames() runs the callback, which is why the checks follow it. The second fixture adds
 * looping voices, whose hardware state and mix are read back after a frame.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <cmath>
#include <memory>
#include <vector>

#include "soundengine/AudioCallback.h"
#include "soundengine/SornMemory.h"
#include "support/AssertCounter.h"
#include "tests/soundengine/SoundEngineFixture.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace soundtest;
using sorn::AudioCallbackManager;

namespace {

struct AudioCallbackLog {
    std::vector<int> events;
};

// One object plays both roles so that commands and post callbacks land in the same log. It keeps a
// reference, so the log must be declared before the target and outlive it.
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
    // Registered after the post callback, yet logged before it: the frame empties the command
    // queue first.
    ASSERT_TRUE(m->registerCommand(&target, 8));
    frames(1);
    EXPECT_EQ(log.events, (std::vector<int>{7, 8, -1}));
    frames(1);
    // A command runs once, while a post callback runs again in each frame until it is
    // unregistered.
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
        // The callback is entered directly while held off. It returns without touching the queue,
        // so the command is still pending rather than lost.
        AudioCallbackManager::staticAudioCallback();
        EXPECT_TRUE(log.events.empty());
        EXPECT_EQ(m->getPendingCommands(), 1u);
    }
    EXPECT_FALSE(m->isDisabled());
    frames(1);
    EXPECT_EQ(log.events, (std::vector<int>{1}));
    // The stop flag ends the callback's work for good.
    m->setStopped();
    m->registerCommand(&target, 2);
    frames(1);
    // Command 2 was registered after the stop and never ran; the log still holds just command 1.
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(AudioCallbackTest, TheCommandRingHoldsItsCapacityLessOne) {
    AudioCallbackLog log;
    LoggingTarget target(log);
    AudioCallbackManager* m = AudioCallbackManager::singleton();
    // One slot stays empty, which is how a ring tells full from empty. The commands are numbered 0
    // to CommandCapacity - 2.
    for (u32 i = 0; i < AudioCallbackManager::CommandCapacity - 1; ++i)
        ASSERT_TRUE(m->registerCommand(&target, i));
    {
        // A full ring is a program fault: asserted, dropped and counted.
        testsupport::AssertCounter asserts;
        EXPECT_FALSE(m->registerCommand(&target, 9999));
        EXPECT_EQ(asserts.count(), 1);
    }
    EXPECT_EQ(m->getDroppedCount(), 1u);
    frames(1);
    EXPECT_EQ(log.events.size(), AudioCallbackManager::CommandCapacity - 1);
    // The last command run is the last one accepted; 9999 did not overwrite any entry.
    EXPECT_EQ(log.events.back(), int(AudioCallbackManager::CommandCapacity - 2));
    // Drained, the ring takes commands again.
    EXPECT_TRUE(m->registerCommand(&target, 1));
    // The dropped count is a running total: neither draining the ring nor a successful
    // registration changes it.
    EXPECT_EQ(m->getDroppedCount(), 1u);
}

TEST_F(AudioCallbackTest, ADisablerInsideADisablerKeepsTheCallbackOutUntilTheOuterEnds) {
    AudioCallbackLog log;
    LoggingTarget target(log);
    AudioCallbackManager* m = AudioCallbackManager::singleton();
    m->registerCommand(&target, 1);
    {
        sorn::AudioCallbackDisabler outer;
        {
            sorn::AudioCallbackDisabler inner;
            EXPECT_TRUE(m->isDisabled());
        }
        // The end of the inner disabler must not let the callback back in. A plain flag cleared by
        // each destructor would fail here.
        EXPECT_TRUE(m->isDisabled());
        frames(1);
        EXPECT_TRUE(log.events.empty());
    }
    EXPECT_FALSE(m->isDisabled());
    frames(1);
    EXPECT_EQ(log.events, (std::vector<int>{1}));
}

} // namespace

namespace {

// A voice whose hardware side the tests watch through the mixer.
class AudioCallbackPauseTest : public SoundEngineFixture {
protected:
    void SetUp() override {
        SoundEngineFixture::SetUp();
        // A looping sound: its voices run until stopped.
        std::vector<i16> samples(280, 3000);
        sorn::DspAdpcmHeader header;
        ZOK::tools::SoundBytes data;
        ZOK::tools::encodeDspAdpcm(samples, 32000, true, header, data);
        m_header.assign(sorn::DspAdpcmHeader::Size, 0);
        header.write(m_header.data());
        // The samples are copied into MEM2 because the hardware cannot play them from ordinary
        // host memory such as the vector.
        m_data = sorn::Memory::mallocMem2Aligned32(data.size(), sorn::Memory::TypeSampleData);
        memcpy(m_data, data.data(), data.size());
        m_dataSize = u32(data.size());
    }
    // The fixture owns the voice, and the returned pointer stays valid when m_voices grows because
    // the vector holds unique_ptrs. The Format is gone on return, but the header and samples it
    // points to live until TearDown.
    sorn::BufferSoundNative* makeVoice() {
        m_voices.emplace_back(new sorn::BufferSoundNative());
        sorn::BufferSoundNative* v = m_voices.back().get();
        sorn::Format f(false, true);
        f.setDataL(m_header.data(), m_data, u32(m_header.size()), m_dataSize);
        EXPECT_TRUE(v->createVoice(&f));
        return v;
    }
    void TearDown() override {
        // Voices go first, as they still point at the sample memory freed next.
        m_voices.clear();
        sorn::Memory::freeMem2Aligned32(m_data);
        SoundEngineFixture::TearDown();
    }
    std::vector<u8> m_header;
    void* m_data = nullptr;
    u32 m_dataSize = 0;
    std::vector<std::unique_ptr<sorn::BufferSoundNative>> m_voices;
};

TEST_F(AudioCallbackPauseTest, DiscErrorPausesNestAndKeepTheGamesPauses) {
    sorn::BufferSoundNative* playing = makeVoice();
    sorn::BufferSoundNative* paused = makeVoice();
    playing->start();
    paused->start();
    frames(1);
    paused->pause();
    // The pause reaches the hardware in this frame, so the voice is at rest before the disc error
    // begins.
    frames(1);
    ASSERT_TRUE(playing->isHardwareRunning());
    ASSERT_FALSE(paused->isHardwareRunning());
    AudioCallbackManager* m = AudioCallbackManager::singleton();
    m->DVDERROR_pauseAllSounds();
    m->DVDERROR_pauseAllSounds();
    frames(1);
    EXPECT_FALSE(playing->isHardwareRunning());
    // A voice started during the pause waits for its end, and plays.
    sorn::BufferSoundNative* late = makeVoice();
    late->start();
    frames(1);
    EXPECT_FALSE(late->isHardwareRunning());
    // Playing is the state the game asked for; it is true even while the hardware is held back by
    // the pause.
    EXPECT_TRUE(late->isPlaying());
    m->DVDERROR_resumeAllSounds();
    frames(1);
    // Two pauses need two resumes. After the first, the count is still 1 and the voices stay
    // silent.
    EXPECT_FALSE(playing->isHardwareRunning());
    m->DVDERROR_resumeAllSounds();
    frames(1);
    EXPECT_TRUE(playing->isHardwareRunning());
    EXPECT_TRUE(late->isHardwareRunning());
    // Paused by the game itself, so the end of the disc error must not start it.
    EXPECT_FALSE(paused->isHardwareRunning());
    EXPECT_EQ(sorn::DvdErrorPauseManager::singleton()->getPauseCount(), 0);
}

TEST_F(AudioCallbackPauseTest, AStereoVoiceOnMonoOutputLosesThreeDecibels) {
    setMonoOutput(true);
    sorn::BufferSoundNative* v = makeVoice();
    v->createVoice(false, false); // both channels
    v->updateVolume(true);
    frames(1);
    ASSERT_NE(v->getRightVoice(), nullptr);
    AXPBMIX left, right;
    AXGetVoiceMix(v->getLeftVoice(), &left);
    AXGetVoiceMix(v->getRightVoice(), &right);
    // The gain is cut to a whole number twice, and the order matters for an exact match: 10000 *
    // 10^(-3/20) is 7079.46, kept as 7079, and 7079 * 32768 / 10000 gives 23196.
    const u16 g = u16(i32(10000.f * std::pow(10.f, -3.f / 20.f)) * 32768 / 10000);
    EXPECT_EQ(left.vL, g);
    EXPECT_EQ(left.vR, g);
    EXPECT_EQ(right.vL, g);
    EXPECT_EQ(right.vR, g);
    setMonoOutput(false);
}

} // namespace
