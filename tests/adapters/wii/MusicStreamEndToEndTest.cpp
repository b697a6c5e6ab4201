// A music part from the sound writer to the mixer: loaded by the console's
// adapter, streamed by the music data provider through the streaming thread
// into a stream voice, chained to itself twice, while a buffer sound waits
// for the music's next beat and starts in the audio frame that reaches it.
#include <gtest/gtest.h>
#include <sdk/ai/ai.h>
#include <sdk/ax/ax.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "adapters/wii/SoundAdapter_WII.h"
#include "engine/sound/MusicPart.h"
#include "engine/sound/Sound.h"
#include "soundengine/ADPCMDataProvider.h"
#include "soundengine/InstanceManager.h"
#include "soundengine/MusicSyncPlay.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/SornInterface.h"
#include "soundengine/StreamSound.h"
#include "support/StartupManagers.h"
#include "tests/adapters/wii/SoundAdapterFixture.h"
#include "tests/adapters/wii/SoundTestDisc.h"
#include "tests/soundengine/StreamingSupport.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace ZOK;

namespace {

// 4 bars of 4 beats at 280 samples a tick: 107520 samples, a beat of 6720.
const u32 TickSamples = 280;
const u32 PartSamples = 384 * TickSamples;
const u32 BeatSamples = 24 * TickSamples;

// The music instance's part: its next part is itself twice, then none; the
// voice's positions go to the sync player, as the instance passes them on.
class LoopingInstance : public ADPCMDataProvider::Instance, public sorn::StreamBufferInfo::Listener {
public:
    const MusicPart* getNextPart() override { return repeats-- > 0 ? part : nullptr; }
    void updateStreamPosition(const void* p, u64 position) override {
        positions.push_back({frame, position});
        sync.audioCallback(static_cast<const MusicPart*>(p), u32(position));
    }
    struct Report {
        u32 frame;
        u64 position;
    };
    const MusicPart* part = nullptr;
    int repeats = 2;
    u32 frame = 0; // the audio frame running
    std::vector<Report> positions;
    MusicSyncPlay sync;
};

class MusicStreamEndToEndTest : public soundtest::StreamingThreadFixture {
protected:
    void SetUp() override {
        soundtest::StreamingThreadFixture::SetUp();
        AXHostReset();
        AIHostReset();
        m_startup.emplace(testsupport::StartupManagers::Aliases | testsupport::StartupManagers::Resources);
        m_disc.reset(new soundtest::SoundTestDisc());
        m_sorn.reset(new SornInterface());
        m_adapter.reset(new SoundAdapter_WII());
        ASSERT_EQ(m_adapter->init(0), 1);
        m_disc->write("music/loop.wav", tools::writeMusicPartFile(soundtest::sineSignal(PartSamples, 0.031),
                                                                  soundtest::sineSignal(PartSamples, 0.047)));
        // Loud from its first sample.
        tools::SoundFileRecipe click;
        for (u32 i = 0; i < 700; ++i)
            click.left.push_back(i16(9000.0 * std::cos(double(i) * 0.4)));
        m_disc->write("sound/click.wav", tools::writeSoundFile(click));
        thread.open();
        startThread();
    }
    void TearDown() override {
        soundtest::StreamingThreadFixture::TearDown();
        m_startup.reset();
        m_adapter.reset();
        m_sorn.reset();
        m_disc.reset();
        AXHostReset();
    }

    // The whole road once; the mix. With registerAt, the click registers
    // for the next beat in that audio frame.
    std::vector<i16> play(std::optional<u32> registerAt, LoopingInstance& instance, u32 frames) {
        AXHostReset();
        AXInitSpecifyMem(SoundAdapter_WII::VoiceCount, const_cast<void*>(m_adapter->getAudioMemory()));
        AXRegisterCallback(&sorn::AudioCallbackManager::staticAudioCallback);
        MusicPart part(Path("music/loop.wav"));
        MusicPart_Template t;
        t.m_bars = 4;
        t.m_beatsPerBar = 4;
        t.m_prefetch = 1;
        part.setTemplate(t);
        part.setBelongsToMusic(1);
        EXPECT_EQ(m_adapter->loadMusicPart(&part, "music/loop.wav"), 1);
        EXPECT_EQ(part.getSamplesPerChannel(), PartSamples);
        Sound click(Path("sound/click.wav"));
        EXPECT_EQ(m_adapter->loadSound(&click, "sound/click.wav"), 1);
        click.setPhysicallyLoadedFlag(1);
        instance.part = &part;
        instance.sync.setVoicePool(m_adapter->getInstanceManager());

        std::vector<i16> mix;
        {
            ADPCMDataProvider provider(2);
            provider.setStreamingThread(&thread);
            sorn::ADPCMStreamSoundNative voice(sorn::StreamSoundNative::ModeInterleaved);
            sorn::Format format(false, false);
            format.setFormatHeader(part.getWaveFile()->getChunkData("fmt "), part.getWaveFile()->getChunkSize("fmt "));
            EXPECT_TRUE(voice.createVoice(&format));
            EXPECT_TRUE(voice.allocateBuffers(4096));
            voice.getBufferInfo().setListener(&instance);
            provider.init(&instance, &part, &voice);
            voice.prepare(&provider);
            voice.updateVolume(true);
            voice.start();
            SourceInfo info;
            info.m_sound = &click;
            u32 handle = SoundAdapter::InvalidSource;
            for (u32 f = 0; f < frames; ++f) {
                // The game's side: the streamer's reads done before the
                // voice takes data (as the program's frames wait for them).
                provider.update(true);
                EXPECT_TRUE(advanceUntil([&] {
                    provider.update(false); // takes a finished read, asks for none
                    return provider.canReinit();
                }));
                provider.update(true);
                EXPECT_TRUE(advanceUntil([&] {
                    provider.update(false);
                    return provider.canReinit();
                }));
                voice.update();
                m_adapter->update(0.f);
                if (registerAt && f == *registerAt) {
                    handle = m_adapter->createSource(&info);
                    EXPECT_NE(handle, SoundAdapter::InvalidSource);
                    m_adapter->setVolume(handle, 1.f);
                    EXPECT_TRUE(instance.sync.registerForPlayAtNextDivision(handle, 24, 1.f));
                    EXPECT_TRUE(m_adapter->isPlaying(handle)) << "waiting counts as playing";
                }
                instance.frame = f;
                AXHostTick();
                std::vector<i16> out(2 * AX_FRAME_SAMPLES);
                out.resize(2 * AXHostTakeOutput(out.data(), AX_FRAME_SAMPLES));
                mix.insert(mix.end(), out.begin(), out.end());
            }
            EXPECT_EQ(voice.getUnderrunCount(), 0u);
            // Twice to itself, then to no part (the music ends).
            EXPECT_EQ(voice.getPartSwitchCount(), 3u);
            {
                sorn::AudioCallbackDisabler hold;
                instance.sync.resetMusicAndForceSyncPlays();
            }
            m_adapter->stop(handle);
            m_adapter->destroySource(handle);
            voice.stop();
            voice.destroyVoice();
            AXHostTick();
        }
        m_adapter->unloadSound(&click);
        part.flushPhysicalData();
        return mix;
    }

    std::optional<testsupport::StartupManagers> m_startup;
    std::unique_ptr<soundtest::SoundTestDisc> m_disc;
    std::unique_ptr<SornInterface> m_sorn;
    std::unique_ptr<SoundAdapter_WII> m_adapter;
};

TEST_F(MusicStreamEndToEndTest, ABeatSoundStartsInTheAudioFrameThatReachesTheBeat) {
    // Three plays of the part, and some frames of silence after.
    const u32 frames = 3 * PartSamples / AX_FRAME_SAMPLES + 40;
    LoopingInstance alone;
    const std::vector<i16> music = play(std::nullopt, alone, frames);
    // The music: every part played, then silence.
    ASSERT_EQ(music.size(), 2u * frames * AX_FRAME_SAMPLES);
    u32 reports = 0;
    u64 last = 0;
    for (const LoopingInstance::Report& r : alone.positions) {
        reports += r.position < last; // a new part began
        last = r.position;
    }
    EXPECT_EQ(reports, 2u) << "the part began again twice";

    // The click registered in frame 1500, in the second play.
    const u32 at = 1500;
    LoopingInstance withClick;
    const std::vector<i16> mixed = play(at, withClick, frames);
    ASSERT_EQ(mixed.size(), music.size());
    size_t first = 0;
    while (first < mixed.size() && mixed[first] == music[first])
        ++first;
    ASSERT_LT(first, mixed.size()) << "the click sounds";
    const u32 startFrame = u32(first / (2 * AX_FRAME_SAMPLES));
    EXPECT_EQ(first % (2 * AX_FRAME_SAMPLES), 0u) << "from the first sample of an audio frame";
    // The frame whose reported position first reaches a beat after the
    // registration.
    u64 registeredAt = 0;
    u32 expectedFrame = 0;
    for (const LoopingInstance::Report& r : withClick.positions) {
        if (r.frame < at) {
            registeredAt = r.position;
            continue;
        }
        const u64 nextBeat = (registeredAt / BeatSamples + 1) * BeatSamples;
        if (r.position >= nextBeat || r.position < registeredAt) {
            expectedFrame = r.frame;
            break;
        }
    }
    EXPECT_EQ(startFrame, expectedFrame);
    EXPECT_GT(startFrame, at);
    EXPECT_LE(startFrame - at, BeatSamples / AX_FRAME_SAMPLES + 1) << "within a beat";
}

} // namespace
