// Music instances with the real data provider, stream voice and streaming
// thread under the virtual clock, through the pooled container.
#include "soundengine/MusicInstance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "soundengine/AudioCallback.h"
#include "soundengine/MusicInstanceContainer.h"
#include "soundengine/SoftwareBus.h"
#include "soundengine/SornTime.h"
#include "soundengine/StreamSound.h"
#include "tests/adapters/wii/MusicTestSupport.h"

using namespace ZOK;
using namespace musictest;

namespace {

class MusicInstanceTest : public MusicRig {
protected:
    void SetUp() override {
        MusicRig::SetUp();
        m_container.reset(new MusicInstanceContainer());
        m_container->setStreamingThread(&thread);
    }
    void TearDown() override {
        m_container.reset();
        MusicRig::TearDown();
    }
    // n game updates of the container, each after its audio frames.
    void frames(u32 n) {
        run(
            n, [&] { m_container->update(UpdateSeconds); }, [&] { return readsDone(); });
    }
    bool readsDone() const {
        for (const MusicInstanceContainer::Active& a : m_container->getActive())
            if (!readsDone(*a.instance))
                return false;
        return true;
    }
    static bool readsDone(const MusicInstance& m) {
        for (u32 i = 0; i < 2; ++i)
            if (const sorn::StreamingRequest* r = m.getProvider().getStreamer().getBufferRequest(i))
                if (r->getState() != sorn::StreamingRequest::StateDone)
                    return false;
        return true;
    }
    // The voice's own volume, linear.
    static f32 voiceVolume(MusicInstance& m) {
        const f32 dB = m.getVoice().getDecibelVolume();
        return dB <= -96.f ? 0.f : std::pow(10.f, dB / 20.f);
    }
    const Metronome& metronome(u32 slot = 0) const { return *m_metronomes->getMetronome(MetronomeType(slot)); }
    // Updates until the instance's audible part is `part`; false after
    // `limit` updates.
    bool until(MusicInstance& m, const MusicPart* part, u32 limit) {
        for (u32 i = 0; i < limit; ++i) {
            if (m.getLastApplied().part == part)
                return true;
            frames(1);
        }
        return m.getLastApplied().part == part;
    }

    std::unique_ptr<MusicInstanceContainer> m_container;
};

TEST_F(MusicInstanceTest, TheIntroThenLoopAUntilTheInputAsksForLoopBAndTheMetronomeCountsTheBars) {
    Music* music = makeMusic(0);
    load(*music);
    const u32 h = m_container->createMusicInstance(music, StringID("Music"));
    ASSERT_EQ(h, 1u);
    MusicInstance& m = *m_container->find(h);
    EXPECT_EQ(m.getVoice().getRoutingGroup(), static_cast<sorn::RoutingGroup*>(m_adapter->getBus(StringID("Music"))));
    m_container->play(h, Main, 0.f, 1.f, 1, 1);
    EXPECT_EQ(m.getFadeState(), MusicInstance::FadeSteady);
    EXPECT_TRUE(music->isPlaying());
    const MusicPart* intro = music->getMusicPart(Intro);
    const MusicPart* a = music->getMusicPart(LoopA);
    const MusicPart* b = music->getMusicPart(LoopB);
    const u32 partUpdates = PartSamples / (FramesPerUpdate * AX_FRAME_SAMPLES) + 1;
    ASSERT_TRUE(until(m, intro, 4));
    EXPECT_EQ(metronome().getBarCounter(), 0u);
    ASSERT_TRUE(until(m, a, partUpdates + 2)) << "loop A follows the intro";
    EXPECT_EQ(m.getBarCounter(), PartBars) << "the intro's two bars";
    // Loop A again: the same part from its first sample.
    frames(partUpdates);
    EXPECT_EQ(m.getLastApplied().part, a);
    EXPECT_EQ(m.getPartPlays(a), 2u);
    EXPECT_EQ(m.getBarCounter(), 2 * PartBars);
    EXPECT_EQ(metronome().getBarCounter(), m.getBarCounter());
    EXPECT_EQ(metronome().getBar(), m.getLastBar());
    // The input: loop B at the end of the loop A playing.
    m_container->setInput(Intensity, 1);
    EXPECT_EQ(m.getInputs()[0].getU32(), 1u);
    ASSERT_TRUE(until(m, b, 2 * partUpdates + 2));
    EXPECT_LE(m.getPartPlays(a), 3u);
    EXPECT_EQ(m.getLastApplied().startSample < BarSamples, true) << "from its start";
    EXPECT_EQ(m.getVoice().getUnderrunCount(), 0u);
    // A stop with a fade of 0.5 s: the voice goes on the update where the
    // fade ends.
    m_container->stop(h, 0.5f);
    EXPECT_TRUE(m.isStopping());
    const u32 fadeUpdates = u32(std::ceil(0.5f / UpdateSeconds));
    frames(fadeUpdates - 1);
    EXPECT_EQ(m.getFadeState(), MusicInstance::FadeRunning);
    EXPECT_TRUE(m.getVoice().isCreated());
    frames(1);
    EXPECT_EQ(m.getFadeState(), MusicInstance::FadeStopped);
    EXPECT_FALSE(m.getVoice().isCreated()) << "the voice released";
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(MusicInstanceTest, RestartOnTheSameNodeDoesNothingAnotherNodeWaitsForTheOldVoice) {
    Music* music = makeMusic(0);
    load(*music);
    const u32 h = m_container->createMusicInstance(music, StringID("Music"));
    MusicInstance& m = *m_container->find(h);
    m_container->play(h, Main, 0.f, 1.f, 1, 1);
    frames(3);
    m_container->play(h, Main, 0.5f, 1.f, 1, 1);
    EXPECT_EQ(m.getFadeState(), MusicInstance::FadeSteady) << "the same node: nothing";
    EXPECT_EQ(m.getCurrentNode(), Main);
    // Another node: the music fades out over 0.5 s, then the new node
    // starts at once once the old voice stopped.
    m_container->play(h, Other, 0.5f, 0.8f, 1, 1);
    EXPECT_TRUE(m.isStopping());
    EXPECT_EQ(m.getPendingNode(), Other);
    u32 updates = 0;
    while (m.getPendingNode().isValid() && updates < 200) {
        frames(1);
        ++updates;
    }
    EXPECT_GE(f32(updates) * UpdateSeconds, 0.5f - UpdateSeconds) << "after the fade";
    EXPECT_EQ(m.getCurrentNode(), Other);
    EXPECT_EQ(m.getFadeState(), MusicInstance::FadeSteady) << "without a fade-in";
    EXPECT_FLOAT_EQ(m.getLinearVolume(), 0.8f);
    frames(2);
    EXPECT_EQ(m.getLastApplied().part, music->getMusicPart(LoopB));
}

TEST_F(MusicInstanceTest, AnotherNodeAfterTheNextPartWasPrefetchedReplacesItBeforeItPlays) {
    Music* music = makeMusic(0);
    load(*music);
    const u32 h = m_container->createMusicInstance(music, StringID("Music"));
    MusicInstance& m = *m_container->find(h);
    const MusicPart* a = music->getMusicPart(LoopA);
    const MusicPart* b = music->getMusicPart(LoopB);
    const u32 partUpdates = PartSamples / (FramesPerUpdate * AX_FRAME_SAMPLES) + 1;
    m_container->play(h, Main, 0.f, 1.f, 1, 0);
    ASSERT_TRUE(until(m, a, 2 * partUpdates + 2));
    // Loop A's end is near: the provider already holds loop A again.
    u32 updates = 0;
    while (!m.getProvider().getNextPart() && updates++ < 2 * partUpdates)
        frames(1);
    ASSERT_EQ(m.getProvider().getNextPart(), a);
    // The node "other" (loop B), without restart: the part that follows is
    // loop B, not one more loop A.
    m_container->play(h, Other, 0.f, 1.f, 1, 0);
    frames(1);
    EXPECT_EQ(m.getProvider().getNextPart(), b);
    ASSERT_TRUE(until(m, b, partUpdates + 2));
    EXPECT_EQ(m.getPartPlays(a), 1u);
    EXPECT_EQ(m.getLastApplied().startSample < BarSamples, true) << "from its start";
    frames(3);
    EXPECT_EQ(m.getVoice().getUnderrunCount(), 0u);
}

TEST_F(MusicInstanceTest, AStartBeforeThePartsAreLoadedWaitsAndIsRetried) {
    Music* music = makeMusic(1);
    const u32 h = m_container->createMusicInstance(music, StringID("Music"));
    MusicInstance& m = *m_container->find(h);
    EXPECT_EQ(m.getSlot(), 1u);
    m_container->play(h, Main, 0.f, 1.f, 1, 1);
    EXPECT_EQ(m.getPendingNode(), Main);
    EXPECT_FALSE(m.getVoice().isCreated());
    frames(2);
    EXPECT_EQ(m.getPendingNode(), Main) << "still waiting";
    load(*music);
    frames(3);
    EXPECT_FALSE(m.getPendingNode().isValid());
    EXPECT_EQ(m.getLastApplied().part, music->getMusicPart(Intro));
    EXPECT_TRUE(metronome(1).isRunning());
}

TEST_F(MusicInstanceTest, TheMetronomeFollowsFreshReportsOnly) {
    // A part of 8 bars and 16 s: 64000 samples a bar.
    MusicPart part(Path("music/eight.wav"));
    MusicPart_Template t;
    t.m_bars = 8;
    t.m_beatsPerBar = 4;
    part.setTemplate(t);
    part.setData(true, 0, 16 * 32000);
    Music* music = makeMusic(2);
    MusicInstance m(2);
    m.init(music);
    m_metronomes->start(MetronomeType_Music2);
    struct Row {
        const char* what;
        u32 sample;
        f32 age; // seconds since the report
        u32 bar;
        f32 fraction;
        u32 counter;
    } rows[] = {
        {"fresh, in bar 0", 48000, 0.f, 0, 0.75f, 0},
        {"fresh, in bar 1: a bar more", 80000, 0.f, 1, 0.25f, 1},
        {"older than 10 ms: unchanged", 100000, 0.011f, 1, 0.25f, 1},
        {"9 ms old: 288 samples on", 128000 - 200, 0.009f, 2, 88.f / 64000.f, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        m.updateStreamPosition(&part, r.sample);
        HostAdvanceTime(OSMicrosecondsToTicks(OSTime(r.age * 1e6f + 0.5f)));
        m.update(0.f);
        EXPECT_EQ(metronome(2).getBar(), r.bar);
        EXPECT_NEAR(metronome(2).getFraction(), r.fraction, 2e-3f);
        EXPECT_EQ(metronome(2).getBarCounter(), r.counter);
    }
    EXPECT_FLOAT_EQ(metronome(2).getBarDuration(), 2.f) << "16 s over 8 bars";
    // A part without bars (the template's default) leaves the metronome
    // alone.
    MusicPart none(Path("music/none.wav"));
    none.setData(true, 0, 100000);
    m.updateStreamPosition(&none, 10);
    m.update(0.f);
    EXPECT_EQ(metronome(2).getBarCounter(), 2u);
    // 100000 samples in 3 bars: the last sample is still bar 2.
    MusicPart three(Path("music/three.wav"));
    MusicPart_Template t3;
    t3.m_bars = 3;
    t3.m_beatsPerBar = 4;
    three.setTemplate(t3);
    three.setData(true, 0, 100000);
    m.updateStreamPosition(&three, 99999);
    m.update(0.f);
    EXPECT_EQ(metronome(2).getBar(), 2u);
    m.init(nullptr);
}

TEST_F(MusicInstanceTest, MuteSilencesAtOnceAndUnmuteComesBackOverOneSecond) {
    Music* music = makeMusic(0);
    load(*music);
    const u32 h = m_container->createMusicInstance(music, StringID("Music"));
    MusicInstance& m = *m_container->find(h);
    m_container->play(h, Main, 0.f, 0.6f, 1, 1);
    frames(1);
    m_container->mute(1, h);
    EXPECT_TRUE(m.isMuted());
    EXPECT_FLOAT_EQ(voiceVolume(m), 0.f);
    m_container->setLinearVolume(h, 0.5f);
    EXPECT_FLOAT_EQ(voiceVolume(m), 0.f) << "muted: the voice stays silent";
    EXPECT_FLOAT_EQ(m.getLinearVolume(), 0.5f);
    m_container->mute(0, h);
    EXPECT_FALSE(m.isMuted());
    EXPECT_EQ(m.getFadeState(), MusicInstance::FadeRunning);
    const u32 half = u32(0.5f / UpdateSeconds);
    frames(half);
    EXPECT_NEAR(voiceVolume(m), 0.5f * f32(half) * UpdateSeconds, 0.02f);
    frames(u32(std::ceil(1.f / UpdateSeconds)) - half);
    EXPECT_EQ(m.getFadeState(), MusicInstance::FadeSteady);
    EXPECT_FLOAT_EQ(voiceVolume(m), 0.5f);
}

TEST_F(MusicInstanceTest, StopWithAndWithoutAFade) {
    Music* music = makeMusic(0);
    load(*music);
    const u32 h = m_container->createMusicInstance(music, StringID("Music"));
    MusicInstance& m = *m_container->find(h);
    m_container->play(h, Main, 0.f, 1.f, 1, 1);
    frames(2);
    m_container->stop(h, 0.f);
    EXPECT_EQ(m.getFadeState(), MusicInstance::FadeStopped);
    EXPECT_TRUE(m.isResetRequested());
    EXPECT_FLOAT_EQ(m.getTargetVolume(), 0.f);
    EXPECT_FALSE(metronome().isRunning()) << "the slot's metronome reset";
    frames(2);
    EXPECT_FALSE(m.isResetRequested()) << "the provider reinitialised";
    // Started again with a fade-in of 1 s, then stopped with a fade.
    m_container->play(h, Main, 1.f, 1.f, 1, 1);
    EXPECT_EQ(m.getFadeState(), MusicInstance::FadeRunning);
    EXPECT_FLOAT_EQ(voiceVolume(m), 0.f) << "the fade raises it";
    frames(10);
    EXPECT_EQ(m.getLastApplied().part, music->getMusicPart(Intro)) << "the node again from its first part";
    const f32 reached = m.getLinearVolume();
    EXPECT_GT(reached, 0.f);
    m_container->stop(h, 0.25f);
    EXPECT_TRUE(m.isStopping());
    frames(u32(std::ceil(0.25f / UpdateSeconds)));
    EXPECT_EQ(m.getFadeState(), MusicInstance::FadeStopped);
    // Stopping a stopped instance changes nothing.
    m_container->stop(h, 1.f);
    EXPECT_EQ(m.getFadeState(), MusicInstance::FadeStopped);
}

TEST_F(MusicInstanceTest, ASimpleMusicEndsWithItsFileOrLoops) {
    for (int loop : {0, 1}) {
        SCOPED_TRACE(loop);
        MusicSimple* music = makeSimple(StringID("water"), "music/mono.wav");
        load(*music);
        const u32 h = m_container->createMusicInstanceSimple(music, StringID("Music"));
        ASSERT_NE(h, 0u);
        ASSERT_NE(h, MusicInstanceContainer::NoHandle);
        MusicInstance& m = *m_container->find(h);
        EXPECT_FALSE(m.isInteractive());
        EXPECT_EQ(m.getChannelCount(), 1u);
        m_container->play(h, StringID("water"), 0.f, 1.f, loop, 0);
        EXPECT_TRUE(m_container->isPlaying(h));
        const u32 fileUpdates = BarSamples / (FramesPerUpdate * AX_FRAME_SAMPLES);
        frames(2 * fileUpdates + 20);
        EXPECT_EQ(m_container->isPlaying(h), loop == 1);
        if (loop) {
            EXPECT_GE(m.getVoice().getPartSwitchCount(), 2u) << "the file again from its start";
        }
        m_container->stop(h, 0.f);
        frames(2);
        m_container->destroyMusicInstance(h);
    }
}

// --- the container ---

TEST_F(MusicInstanceTest, HandlesCountFromOneAndAThirdSlotMusicGetsNone) {
    Music* first = makeMusic(0);
    Music* second = makeMusic(1);
    Music* third = makeMusic(2);
    load(*third);
    EXPECT_EQ(m_container->createMusicInstance(first, StringID("Music")), 1u);
    EXPECT_EQ(m_container->createMusicInstance(second, StringID("Music")), 2u);
    EXPECT_EQ(m_container->createMusicInstance(third, StringID("Music")), 0u) << "both interactive ones in use";
    EXPECT_EQ(m_container->getHandle(2), MusicInstanceContainer::NoHandle);
    m_container->play(0, Main, 0.f, 1.f, 1, 1); // handle 0: nothing
    EXPECT_FALSE(third->isPlaying());
    EXPECT_EQ(m_container->getHandle(1), 2u);
    m_container->destroyMusicInstance(1);
    EXPECT_EQ(m_container->getHandle(0), MusicInstanceContainer::NoHandle);
    EXPECT_EQ(m_container->createMusicInstance(third, StringID("Music")), 3u) << "never reused";
    EXPECT_EQ(m_container->getActive()[0].handle, 2u) << "creation order kept";
    EXPECT_EQ(m_container->getFreeCount(), 4u);
}

TEST_F(MusicInstanceTest, ASingleFileMusicTakesThePoolOfItsChannelCount) {
    std::vector<u8> three = tools::writeMusicPartFile(soundtest::sineSignal(BarSamples, 0.05));
    // The "fmt " body's channel count (after the format tag) set to 3.
    for (size_t i = 0; i + 12 < three.size(); ++i)
        if (three[i] == 'f' && three[i + 1] == 'm' && three[i + 2] == 't' && three[i + 3] == ' ') {
            three[i + 8 + 2] = 0;
            three[i + 8 + 3] = 3;
            break;
        }
    m_disc->write("music/three.wav", three);
    m_disc->write("music/stereo.wav", tools::writeMusicPartFile(soundtest::sineSignal(BarSamples, 0.05),
                                                                soundtest::sineSignal(BarSamples, 0.06)));
    struct Row {
        const char* file;
        bool loaded;
        u32 expected; // 1: a handle; else the answer
        u32 channels;
    } rows[] = {
        {"music/stereo.wav", true, 1, 2},
        {"music/mono.wav", true, 1, 1},
        {"music/three.wav", true, 0, 0},
        {"music/mono.wav", false, MusicInstanceContainer::NoHandle, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        MusicSimple* music = makeSimple(StringID(r.file), r.file);
        if (r.loaded)
            load(*music);
        else
            music->getFirstMusicPart()->flushPhysicalData();
        const u32 h = m_container->createMusicInstanceSimple(music, StringID("Music"));
        if (r.expected != 1) {
            EXPECT_EQ(h, r.expected);
            continue;
        }
        ASSERT_NE(m_container->find(h), nullptr);
        EXPECT_EQ(m_container->find(h)->getChannelCount(), r.channels);
        m_container->destroyMusicInstance(h);
    }
    EXPECT_TRUE(m_container->canCreateMusicInstanceSimple(1));
    EXPECT_TRUE(m_container->canCreateMusicInstanceSimple(2));
    EXPECT_FALSE(m_container->canCreateMusicInstanceSimple(3));
}

TEST_F(MusicInstanceTest, PauseResumeAndStopAll) {
    Music* game = makeMusic(0);
    Music* menu = makeMusic(1);
    load(*game);
    load(*menu);
    const u32 g = m_container->createMusicInstance(game, StringID("Music"));
    const u32 u = m_container->createMusicInstance(menu, StringID("Menu"));
    EXPECT_TRUE(m_container->find(g)->getPausesWithGame());
    EXPECT_FALSE(m_container->find(u)->getPausesWithGame()) << "its bus plays on";
    m_container->play(g, Main, 0.f, 1.f, 1, 1);
    m_container->play(u, Main, 0.f, 1.f, 1, 1);
    frames(3);
    m_container->pause(0);
    EXPECT_EQ(m_container->getPaused().size(), 1u);
    frames(2);
    const u64 gameAt = m_container->find(g)->getVoice().getPlayingSamplePosition();
    const u64 menuAt = m_container->find(u)->getVoice().getPlayingSamplePosition();
    frames(3);
    EXPECT_EQ(m_container->find(g)->getVoice().getPlayingSamplePosition(), gameAt) << "paused";
    EXPECT_GT(m_container->find(u)->getVoice().getPlayingSamplePosition(), menuAt) << "plays on";
    // Everything paused, then the game's destroyed: resume resumes the
    // other only.
    m_container->resume();
    m_container->pause(1);
    EXPECT_EQ(m_container->getPaused().size(), 2u);
    m_container->stop(g, 0.f);
    m_container->destroyMusicInstance(g);
    EXPECT_EQ(m_container->getPaused().size(), 1u);
    m_container->resume();
    frames(3);
    EXPECT_GT(m_container->find(u)->getVoice().getPlayingSamplePosition(), menuAt);
    // stopAll forgets the paused.
    m_container->pause(1);
    m_container->stopAll(0.f);
    EXPECT_TRUE(m_container->getPaused().empty());
    m_container->resume();
    EXPECT_FALSE(m_container->isPlaying(u));
}

TEST_F(MusicInstanceTest, TheContainerGoesWithNoAudioFrameAfterItsStops) {
    Music* music = makeMusic(0);
    load(*music);
    const u32 h = m_container->createMusicInstance(music, StringID("Music"));
    m_container->play(h, Main, 0.f, 1.f, 1, 1);
    frames(4);
    const u32 before = sorn::AudioCallbackManager::singleton()->getPendingCommands();
    {
        // The callback held off: the stop commands never run before the
        // voices go.
        sorn::AudioCallbackDisabler hold;
        m_container.reset();
    }
    EXPECT_LE(sorn::AudioCallbackManager::singleton()->getPendingCommands(), before + 8u);
    // Audio frames after it find no command for a deleted voice (the
    // sanitizer would see one).
    for (int i = 0; i < 4; ++i)
        AXHostTick();
    EXPECT_EQ(AXHostVoicesInUse(), 0u);
}

} // namespace
