/*
 * Drives the sound adapter through its calls and reads the results back from the audio host, from
 * start-up and the bus tree to the samples that come out. Sounds are written to the test disc,
 * loaded into Sound objects and turned into sources, which are then addressed by handle. Two
 * clocks matter: ticking audio frames runs the audio side, while the adapter's update moves bus
 * fades on and drops stopped sources. The order of calls, frames and updates in a test is
 * therefore part of what it checks.
 */
#include "adapters/wii/SoundAdapter_WII.h"

#include <gtest/gtest.h>
#include <sdk/ai/ai.h>
#include <sdk/ax/ax.h>
#include <sdk/ax/axrmt.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/container/SafeArray.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundConfig_Template.h"
#include "soundengine/AudioCallback.h"
#include "soundengine/InstanceManager.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/SoftwareBus.h"
#include "soundengine/SornInterface.h"
#include "soundengine/Voice.h"
#include "support/StartupManagers.h"
#include "tests/adapters/wii/SoundAdapterFixture.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace ZOK;

namespace {

// With no output given, m_outputs stays empty and the bus has no parent. A bus pauses with the
// game unless the caller passes 0.
BusDef soundBus(const char* name, const char* output = nullptr, i32 pauses = 1) {
    BusDef d;
    d.m_name = StringID(name);
    if (output)
        d.m_outputs.push_back(StringID(output));
    d.m_pausesWithGame = pauses;
    return d;
}

// Adds to the base fixture an initialised adapter, one good file at snd/a.wav, and ownership of
// the sounds the helpers load.
class SoundAdapterWiiTest : public soundtest::SoundAdapterFixture {
protected:
    void SetUp() override {
        makeAdapter();
        ASSERT_EQ(m_adapter->init(0), 1);
        ZOK::tools::SoundFileRecipe recipe;
        // 700 samples is the length that the playback test expects to decode.
        recipe.left = soundtest::sineSignal(700, 0.07);
        m_disc->write("snd/a.wav", ZOK::tools::writeSoundFile(recipe));
    }
    void TearDown() override {
        // The sounds go while the adapter that loaded them still exists; after that the members
        // are released in the reverse of the order makeAdapter made them.
        m_sounds.clear();
        m_adapter.reset();
        m_sorn.reset();
        m_disc.reset();
        m_startup.reset();
        AXHostReset();
    }
    // Returns the Sound even when loading fails, so callers can check that getWaveFile is null.
    // Only a successful load sets the loaded flag. The fixture owns the object, and the returned
    // pointer stays valid as m_sounds grows because the vector holds pointers, not the sounds
    // themselves.
    Sound* loadedSound(const char* path) {
        m_sounds.emplace_back(new Sound(Path(path)));
        Sound* s = m_sounds.back().get();
        if (m_adapter->loadSound(s, path))
            s->setPhysicallyLoadedFlag(1);
        return s;
    }
    // Gives InvalidSource when the file did not load or cannot be played. Without a bus name,
    // m_bus keeps its default, which is how the tests get a source on no bus.
    u32 source(const char* path, const char* bus = nullptr) {
        SourceInfo info;
        info.m_sound = loadedSound(path);
        if (bus)
            info.m_bus = StringID(bus);
        return m_adapter->createSource(&info);
    }
    // Null once the source has been dropped, so fetch the voice again after an update instead of
    // keeping the pointer.
    sorn::VoiceNative* voice(u32 handle) { return m_adapter->getInstanceManager()->getVoice(handle); }
    static void frames(u32 n) {
        for (u32 i = 0; i < n; ++i)
            AXHostTick();
    }

    std::vector<std::unique_ptr<Sound>> m_sounds;
};

TEST_F(SoundAdapterWiiTest, StartsTheAudioLibraryAndRunsWithoutAConfiguration) {
    // Counted from the host reset in makeAdapter, so both starts come from setting up this one
    // adapter.
    EXPECT_EQ(AIHostInitCount(), 2u);
    EXPECT_TRUE(AXHostIsInitialized());
    EXPECT_EQ(AXGetVoiceCount(), 96u);
    EXPECT_EQ(AXHostGetCompressor(), 0u);
    EXPECT_EQ(m_adapter->getConfig(), nullptr);
    EXPECT_EQ(m_adapter->getBusCount(), 0u);
    EXPECT_EQ(m_adapter->getInstanceManager()->getVoiceCount(), 80u);
    EXPECT_TRUE(m_adapter->isAvailable());
    // There is no bus to apply this to; the call has to be harmless, and the source below still
    // plays.
    m_adapter->setMasterVolume(0.f);
    // Sounds play without buses.
    const u32 h = source("snd/a.wav", "music");
    ASSERT_NE(h, SoundAdapter::InvalidSource);
    m_adapter->play(h);
    frames(1);
    EXPECT_TRUE(m_adapter->isPlaying(h));
    EXPECT_EQ(AXHostVoicesInUse(), 1u);
    // Destroyed (its sounds unloaded first), the adapter gives the voices
    // back.
    m_sounds.clear();
    m_adapter.reset();
    // The voices are counted after one more frame, run with the adapter already gone.
    frames(1);
    EXPECT_EQ(AXHostVoicesInUse(), 0u);
}

TEST_F(SoundAdapterWiiTest, TheBusTreeOfAConfiguration) {
    SoundConfig_Template config;
    // Eight definitions give seven buses, because this one shares its name with the second. The
    // first "music" outputs to "sfx", which outputs back to "music"; with this one in its place
    // the loop is gone, and the chain is sfx to music to MASTER.
    BusDef replaced = soundBus("music", "MASTER");
    replaced.m_volume = Volume(0.1f);
    config.m_buses = {soundBus("MASTER"), soundBus("music", "sfx"), soundBus("sfx", "music"), soundBus("A", "B"),
                      soundBus("B", "A"), soundBus("C", "C"),       soundBus("D", "nowhere"), replaced};
    m_adapter->useConfig(&config);
    EXPECT_EQ(m_adapter->getBusCount(), 7u);
    EXPECT_EQ(m_adapter->getBus(StringID("nowhere")), nullptr);
    SoftwareBus* master = m_adapter->getBus(StringID(0xABF3773Eu));
    SoftwareBus* music = m_adapter->getBus(StringID("music"));
    SoftwareBus* sfx = m_adapter->getBus(StringID("sfx"));
    ASSERT_TRUE(master && music && sfx);
    // The later definition of "music" holds, with its volume and output.
    EXPECT_EQ(music->getBusDef(), &config.m_buses.back());
    // A linear 0.1 is 20 * log10(0.1) = -20 dB.
    EXPECT_NEAR(music->getAppliedVolume(), -20.f, 1e-4f);
    EXPECT_EQ(music->getParent(), master);
    EXPECT_EQ(sfx->getParent(), music);
    EXPECT_EQ(master->getParent(), nullptr);
    // A cycle is closed by neither of its buses' second link; a bus is never
    // its own parent; an unknown output links nothing.
    SoftwareBus* a = m_adapter->getBus(StringID("A"));
    SoftwareBus* b = m_adapter->getBus(StringID("B"));
    // Exactly one of the two links is kept; the test leaves open which one.
    EXPECT_EQ((a->getParent() != nullptr) + (b->getParent() != nullptr), 1);
    EXPECT_TRUE(std::isfinite(a->getDecibelVolume()) && std::isfinite(b->getDecibelVolume()));
    EXPECT_EQ(m_adapter->getBus(StringID("C"))->getParent(), nullptr);
    EXPECT_EQ(m_adapter->getBus(StringID("D"))->getParent(), nullptr);
}

TEST_F(SoundAdapterWiiTest, BusVolumesInDecibels) {
    SoundConfig_Template config;
    config.m_buses = {soundBus("MASTER"), soundBus("music", "MASTER")};
    m_adapter->useConfig(&config);
    SoftwareBus* music = m_adapter->getBus(StringID("music"));
    struct Case {
        f32 linear, dB;
    };
    // Half volume is 20 * log10(0.5) = -6.0206 dB. Zero has no finite logarithm, so it maps to the
    // floor of -96 dB, and negative and NaN inputs end there too.
    const Case cases[] = {
        {0.f, -96.f}, {0.5f, -6.0206f}, {1.f, 0.f}, {-1.f, -96.f}, {std::numeric_limits<f32>::quiet_NaN(), -96.f}};
    for (const Case& c : cases) {
        // A fade time of 0 takes effect at once: the new volume is read back with no update in
        // between.
        m_adapter->setBusVolume(StringID("music"), Volume(c.linear), 0.f);
        EXPECT_NEAR(music->getAppliedVolume(), c.dB, 1e-3f) << c.linear;
        EXPECT_NEAR(SoundAdapter::linearToDecibels(c.linear), c.dB, 1e-3f) << c.linear;
    }
    m_adapter->setBusVolume(StringID("unknown"), Volume(0.f), 0.f);
    m_adapter->setMasterVolume(0.5f);
    EXPECT_NEAR(m_adapter->getBus(StringID("MASTER"))->getAppliedVolume(), -6.0206f, 1e-3f);
    // Without MASTER nothing changes.
    SoundConfig_Template noMaster;
    noMaster.m_buses = {soundBus("music")};
    m_adapter->useConfig(&noMaster);
    m_adapter->setMasterVolume(0.f);
    EXPECT_EQ(m_adapter->getBus(StringID("music"))->getAppliedVolume(), 0.f);
}

TEST_F(SoundAdapterWiiTest, PerSourceControlsAreClamped) {
    const u32 h = source("snd/a.wav");
    ASSERT_NE(h, SoundAdapter::InvalidSource);
    sorn::VoiceNative* v = voice(h);
    struct Case {
        f32 in, volume;
    };
    // Volume is held to 0..1.
    for (const Case& c : {Case{1.7f, 1.f}, Case{-0.2f, 0.f}, Case{0.5f, 0.5f}}) {
        m_adapter->setVolume(h, c.in);
        EXPECT_NEAR(m_adapter->getVolume(h), c.volume, 1e-5f) << c.in;
    }
    struct Clamp {
        f32 in, out;
    };
    // Pan is held to -1..1. The comparison is exact because the result is either a bound or the
    // input itself.
    for (const Clamp& c : {Clamp{3.f, 1.f}, Clamp{-3.f, -1.f}, Clamp{0.25f, 0.25f}}) {
        m_adapter->setPan(h, c.in);
        EXPECT_EQ(v->getPan(), c.out) << c.in;
    }
    // Pitch is held to 0.5..1.5, so 0.1 becomes 0.5 and 2 becomes 1.5.
    for (const Clamp& c : {Clamp{0.1f, 0.5f}, Clamp{2.f, 1.5f}, Clamp{1.2f, 1.2f}}) {
        m_adapter->setPitch(h, c.in);
        EXPECT_EQ(v->getPitch(), c.out) << c.in;
    }
    // Stale and unknown handles do nothing and answer 0.
    m_adapter->destroySource(h);
    EXPECT_EQ(m_adapter->getVolume(h), 0.f);
    EXPECT_FALSE(m_adapter->isPlaying(h));
    m_adapter->play(h);
    m_adapter->setVolume(h, 1.f);
    m_adapter->stop(0x1234);
}

TEST_F(SoundAdapterWiiTest, LoadsAndSourcesOfWrittenFiles) {
    ZOK::tools::SoundFileRecipe recipe;
    recipe.left = soundtest::sineSignal(100, 0.07);
    // Has its samples in a "data" chunk in place of "datL", and no "dspL" header.
    ZOK::tools::SoundFileRecipe dataOnly = recipe;
    dataOnly.dataInsteadOfDatL = true;
    dataOnly.writeDspL = false;
    ZOK::tools::SoundFileRecipe noFmt = recipe;
    noFmt.writeFmt = false;
    ZOK::tools::SoundFileRecipe noHeader = recipe;
    noHeader.writeDspL = false;
    std::vector<u8> cut = ZOK::tools::writeSoundFile(recipe);
    // Ends the file 10 bytes early, which must fail the whole load, not give a shorter sound.
    cut.resize(cut.size() - 10);
    m_disc->write("snd/data.wav", ZOK::tools::writeSoundFile(dataOnly));
    m_disc->write("snd/nofmt.wav", ZOK::tools::writeSoundFile(noFmt));
    m_disc->write("snd/noheader.wav", ZOK::tools::writeSoundFile(noHeader));
    m_disc->write("snd/cut.wav", cut);
    // Loading and playing are separate outcomes: a file without its "dspL" header still loads as a
    // wave file, but no source can be made from it.
    struct Case {
        const char* path;
        bool loads;
        bool plays;
    };
    const Case cases[] = {
        {"snd/a.wav", true, true},       {"snd/data.wav", true, false}, {"snd/noheader.wav", true, false},
        {"snd/nofmt.wav", false, false}, {"snd/cut.wav", false, false}, {"snd/missing.wav", false, false},
    };
    for (const Case& c : cases) {
        Sound* s = loadedSound(c.path);
        EXPECT_EQ(s->getWaveFile() != nullptr, c.loads) << c.path;
        SourceInfo info;
        info.m_sound = s;
        EXPECT_EQ(m_adapter->createSource(&info) != SoundAdapter::InvalidSource, c.plays) << c.path;
    }
    // Not yet loaded, or no sound: no source.
    Sound pending(Path("snd/a.wav"));
    SourceInfo info;
    info.m_sound = &pending;
    EXPECT_EQ(m_adapter->createSource(&info), SoundAdapter::InvalidSource);
    EXPECT_EQ(m_adapter->createSource(nullptr), SoundAdapter::InvalidSource);
    info.m_sound = nullptr;
    EXPECT_EQ(m_adapter->createSource(&info), SoundAdapter::InvalidSource);
    // Unloading frees the samples.
    Sound* s = loadedSound("snd/a.wav");
    ASSERT_NE(s->getWaveFile(), nullptr);
    s->flushPhysicalData();
    EXPECT_EQ(s->getWaveFile(), nullptr);
}

TEST_F(SoundAdapterWiiTest, StopClearsStreamingStateWithTheCallbackHeldOff) {
    const u32 h = source("snd/a.wav");
    m_adapter->play(h);
    frames(1);
    sorn::VoiceNative* v = voice(h);
    // Only the addresses are used, as non-null markers of a stream in progress.
    int provider = 0, buffer = 0;
    v->setStreamingState(&provider, &buffer);
    m_adapter->stop(h);
    EXPECT_FALSE(v->hasStreamingState());
    // Whatever hold stop puts on the callback must be released by the time it returns, or later
    // frames would not run their commands.
    EXPECT_FALSE(sorn::AudioCallbackManager::singleton()->isDisabled());
    // The stop itself is still waiting here; the next frame carries it out.
    EXPECT_EQ(sorn::AudioCallbackManager::singleton()->getPendingCommands(), 1u);
    frames(1);
    EXPECT_FALSE(m_adapter->isPlaying(h));
    // The next update drops the stopped source.
    m_adapter->update(0.f);
    EXPECT_EQ(voice(h), nullptr);
}

TEST_F(SoundAdapterWiiTest, PauseSensitiveSourcesFollowTheirBus) {
    SoundConfig_Template config;
    config.m_buses = {soundBus("menu", nullptr, 0), soundBus("game", nullptr, 1)};
    m_adapter->useConfig(&config);
    const u32 menu = source("snd/a.wav", "menu");
    const u32 game = source("snd/a.wav", "game");
    const u32 none = source("snd/a.wav");
    SafeArray<u32> list;
    m_adapter->getPauseSensitivePlayingVoices(list);
    // The sources were never played, yet they are listed. The one on "menu" is left out because
    // that bus does not pause with the game, while a source with no bus counts as pausing. The
    // list follows creation order.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], game);
    EXPECT_EQ(list[1], none);
    EXPECT_NE(menu, game);
}

TEST_F(SoundAdapterWiiTest, UpdateFadesBusesBeforeVoicesAndResetsThemAfter) {
    SoundConfig_Template config;
    config.m_buses = {soundBus("music")};
    m_adapter->useConfig(&config);
    const u32 h = source("snd/a.wav", "music");
    m_adapter->play(h);
    // Starts the voice at the bus's full volume first, so that the later mix can only come from
    // the fade.
    m_adapter->update(0.f);
    frames(1);
    SoftwareBus* bus = m_adapter->getBus(StringID("music"));
    // From 0 dB to the -96 dB floor in 2 seconds, linear in decibels, so one second gives -48.
    m_adapter->setBusVolume(StringID("music"), Volume(0.f), 2.f);
    m_adapter->update(1.f);
    // The voice got the half-way volume (-48 dB) in the same update, and
    // the bus's change is consumed.
    EXPECT_NEAR(bus->getAppliedVolume(), -48.f, 1e-3f);
    EXPECT_FALSE(bus->childrenNeedVolumeUpdate());
    frames(1);
    AXPBMIX mix;
    AXGetVoiceMix(voice(h)->getLeftVoice(), &mix);
    // A centred source sends sqrt(0.5) to each side: 0.00398 * 0.7071 * 32768 is about 92. Had the
    // voice been updated before the bus, the mix would still be near 23170.
    const f64 expected = std::pow(10.0, -48.0 / 20.0) * std::sqrt(0.5);
    EXPECT_NEAR(mix.vL, expected * 32768, 8);
}

TEST_F(SoundAdapterWiiTest, AWrittenSoundPlaysAtTheVolumeAndPanSet) {
    const u32 h = source("snd/a.wav");
    m_adapter->setVolume(h, 0.5f);
    m_adapter->setPan(h, 1.f);
    m_adapter->play(h);
    frames(8);
    std::vector<i16> out(2 * 8 * AX_FRAME_SAMPLES);
    ASSERT_EQ(AXHostTakeOutput(out.data(), 8 * AX_FRAME_SAMPLES), 8u * AX_FRAME_SAMPLES);
    const sorn::WaveFile* wave = m_sounds.back()->getWaveFile();
    sorn::DspAdpcmHeader header;
    ASSERT_TRUE(header.read(wave->getChunkData("dspL"), wave->getChunkSize("dspL")));
    const u8* data = static_cast<const u8*>(wave->getChunkData("datL"));
    // ADPCM is lossy, so the output is compared with the file's own decoded samples, not with the
    // sine that was written.
    const std::vector<i16> decoded =
        ZOK::tools::decodeDspAdpcm(header, std::vector<u8>(data, data + wave->getChunkSize("datL")));
    ASSERT_EQ(decoded.size(), 700u);
    for (u32 i = 0; i < 8 * AX_FRAME_SAMPLES; ++i) {
        // Volume 0.5 is 16384 and full right pan is 32768, both in 1/32768 units, hence the shift
        // by 30. A sample of 1001 gives 500 and -1001 gives -501, as the shift rounds down. The
        // product needs 64 bits. Past the last sample, silence is expected.
        const i32 expected = i < decoded.size() ? i32((i64(decoded[i]) * 16384 * 32768) >> 30) : 0;
        // Output is interleaved left then right, and a pan of 1 leaves the left side at exactly
        // zero.
        ASSERT_EQ(out[2 * i], 0) << i;
        ASSERT_EQ(out[2 * i + 1], expected) << i;
    }
    // The remotes hear the mono sum at 6000 Hz.
    EXPECT_GT(AXHostRmtAvailable(0), 0u);
}

} // namespace
