// A sound from its descriptor to the mixer: a file written by the sound
// writer, loaded by the console's adapter, played through the sound manager
// on a bus of the configuration.
#include <gtest/gtest.h>
#include <sdk/ai/ai.h>
#include <sdk/ax/ax.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adapters/wii/SoundAdapter_WII.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundConfig_Template.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/sound/SoundInstance.h"
#include "engine/sound/SoundManager.h"
#include "soundengine/InstanceManager.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/SornInterface.h"
#include "soundengine/Voice.h"
#include "support/StartupManagers.h"
#include "tests/adapters/wii/SoundAdapterFixture.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace ZOK;

namespace {

BusDef playbackBus(const char* name, f32 volume, const char* output = nullptr) {
    BusDef d;
    d.m_name = StringID(name);
    d.m_volume = Volume(volume);
    if (output)
        d.m_outputs.push_back(StringID(output));
    return d;
}

class SoundPlaybackTest : public soundtest::SoundAdapterFixture {
protected:
    void SetUp() override {
        makeAdapter();
        ASSERT_EQ(m_adapter->init(0), 1);
        m_config.m_buses = {playbackBus("MASTER", 1.f), playbackBus("SFX", 0.5f, "MASTER")};
        m_adapter->useConfig(&m_config);
        m_manager.reset(new SoundManager());
        m_manager->init();
    }
    void TearDown() override {
        m_manager.reset();
        m_templates.clear();
        // The templates' removals give each sound's last user back: the
        // resource manager, which took the loaded sounds, deletes them.
        m_startup.reset();
        m_sounds.clear();
        m_adapter->useConfig(nullptr);
        m_adapter.reset();
        m_sorn.reset();
        m_disc.reset();
        AXHostReset();
    }
    Sound* load(const char* path, bool loop) {
        tools::SoundFileRecipe recipe;
        recipe.left = soundtest::sineSignal(700, 0.05);
        recipe.loop = loop;
        m_disc->write(path, tools::writeSoundFile(recipe));
        // Loaded, the sound belongs to the resource manager.
        m_sounds.push_back(new Sound(Path(path)));
        Sound* s = m_sounds.back();
        if (m_adapter->loadSound(s, path))
            s->setPhysicallyLoadedFlag(1);
        return s;
    }
    SoundDescriptor_Template& newTemplate(Sound* sound, f32 volume, int loop, f32 fadeOut) {
        m_templates.emplace_back(new SoundDescriptor_Template(StringID(0x100u + u32(m_templates.size()))));
        SoundDescriptor_Template& t = *m_templates.back();
        t.m_volume = Volume(volume);
        t.m_category = StringID("SFX");
        t.m_files.push_back(sound->getPath());
        t.m_resources.push_back(ResourceID(sound));
        t.getParams().m_loop = loop;
        t.getParams().m_fadeOutTime = fadeOut;
        return t;
    }
    // One game frame: the sound step, then five audio frames.
    std::vector<i16> frame(u32 audioFrames = 5) {
        SoundManager::staticUpdate(1.f / 60.f);
        for (u32 i = 0; i < audioFrames; ++i)
            AXHostTick();
        std::vector<i16> out(2 * audioFrames * AX_FRAME_SAMPLES);
        const u32 got = AXHostTakeOutput(out.data(), audioFrames * AX_FRAME_SAMPLES);
        out.resize(2 * got);
        return out;
    }
    static std::vector<i16> decoded(const Sound* sound) {
        const sorn::WaveFile* wave = sound->getWaveFile();
        sorn::DspAdpcmHeader header;
        if (!header.read(wave->getChunkData("dspL"), wave->getChunkSize("dspL")))
            return {};
        const u8* data = static_cast<const u8*>(wave->getChunkData("datL"));
        return tools::decodeDspAdpcm(header, std::vector<u8>(data, data + wave->getChunkSize("datL")));
    }

    SoundConfig_Template m_config;
    std::unique_ptr<SoundManager> m_manager;
    std::vector<Sound*> m_sounds;
    std::vector<std::unique_ptr<SoundDescriptor_Template>> m_templates;
};

TEST_F(SoundPlaybackTest, ADescriptorPlaysAtItsVolumeOnItsBus) {
    Sound* sound = load("snd/step.wav", false);
    ASSERT_NE(sound->getWaveFile(), nullptr);
    SoundDescriptor_Template& t = newTemplate(sound, 0.5f, 0, 0.f);
    SoundDescriptor d;
    d.init(&t, nullptr, 1);
    SoundInstance* i = m_manager->acquireInstance(sound, &d);
    ASSERT_NE(i, nullptr);
    i->setParams(ObjectRef(), &d);
    m_manager->play(i);

    std::vector<i16> out;
    for (int f = 0; f < 4; ++f) {
        const std::vector<i16> part = frame();
        out.insert(out.end(), part.begin(), part.end());
    }
    // The gain the two volumes give: 0.5 (descriptor) x 0.5 (bus), centred.
    sorn::VoiceNative* voice = m_adapter->getInstanceManager()->getVoice(u32(i->m_handle));
    const std::vector<i16> reference = decoded(sound);
    ASSERT_EQ(reference.size(), 700u);
    const i32 gain = i32(std::lround(0.25 * std::sqrt(0.5) * 32768.0));
    ASSERT_GE(out.size() / 2, reference.size());
    // The voice played out and the pool took it back.
    EXPECT_EQ(voice, nullptr);
    EXPECT_FALSE(i->isPlaying());
    // Gains are carried in units of 1/10000: the last unit may round either way.
    std::vector<i32> gains = {gain - 3, gain - 2, gain - 1, gain, gain + 1, gain + 2, gain + 3};
    i32 found = -1;
    for (i32 g : gains) {
        bool all = true;
        for (u32 s = 0; s < reference.size() && all; ++s)
            all = out[2 * s] == i32((i64(reference[s]) * g * 32768) >> 30) && out[2 * s + 1] == out[2 * s];
        if (all)
            found = g;
    }
    ASSERT_NE(found, -1) << "no gain near " << gain << " matches";
    for (u32 s = 0; s < out.size() / 2; ++s) {
        const i32 expected = s < reference.size() ? i32((i64(reference[s]) * found * 32768) >> 30) : 0;
        ASSERT_EQ(out[2 * s], expected) << "sample " << s;
        ASSERT_EQ(out[2 * s + 1], expected) << "sample " << s;
    }
    m_manager->releaseInstance(i);
}

TEST_F(SoundPlaybackTest, ALoopingDescriptorPlaysUntilItsFadeOutEnds) {
    Sound* sound = load("snd/hum.wav", true);
    SoundDescriptor_Template& t = newTemplate(sound, 1.f, 1, 0.25f);
    SoundDescriptor d;
    d.init(&t, nullptr, 1);
    SoundInstance* i = m_manager->acquireInstance(sound, &d);
    ASSERT_NE(i, nullptr);
    i->setParams(ObjectRef(), &d);
    m_manager->play(i);
    // 700 samples last about 22 ms: 20 frames are 15 passes over the sound.
    for (int f = 0; f < 20; ++f)
        frame();
    EXPECT_TRUE(i->isPlaying());
    const std::vector<i16> late = frame();
    bool heard = false;
    for (i16 s : late)
        heard = heard || s != 0;
    EXPECT_TRUE(heard);
    m_manager->stop(i);
    int frames = 0;
    while (i->isPlaying() && frames < 60) {
        frame();
        ++frames;
    }
    EXPECT_FALSE(i->isPlaying());
    // A quarter second at 60 frames a second, and the stop reaching the voice.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 18);
    const std::vector<i16> after = frame();
    for (i16 s : after)
        ASSERT_EQ(s, 0);
    m_manager->releaseInstance(i);
}

// The mix as the program's --audio-out writes it: a 16-bit stereo PCM WAV
// at the output rate holding exactly the samples mixed; its levels are
// measured before the output is limited to 16 bits.
TEST_F(SoundPlaybackTest, TheMixIsRecordedAsAWavFileAndItsLevelsMeasured) {
    Sound* sound = load("snd/hum.wav", true);
    SoundDescriptor_Template& t = newTemplate(sound, 1.f, 1, 0.f);
    std::vector<std::unique_ptr<SoundDescriptor>> descriptors;
    std::vector<SoundInstance*> playing;
    auto playOne = [&] {
        descriptors.emplace_back(new SoundDescriptor());
        descriptors.back()->init(&t, nullptr, 1);
        SoundInstance* i = m_manager->acquireInstance(sound, descriptors.back().get());
        ASSERT_NE(i, nullptr);
        i->setParams(ObjectRef(), descriptors.back().get());
        m_manager->play(i);
        playing.push_back(i);
    };
    char folder[] = "/tmp/zok_wav_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string file = std::string(folder) + "/mix.wav";
    char error[128] = "";
    ASSERT_EQ(AXHostStartRecording(file.c_str(), error, sizeof(error)), 1) << error;
    playOne();
    std::vector<i16> mixed;
    for (int f = 0; f < 6; ++f) {
        SoundManager::staticUpdate(1.f / 60.f);
        AXHostRunFor(1.0 / 60.0);
        std::vector<i16> part(2 * AXHostOutputAvailable());
        part.resize(2 * AXHostTakeOutput(part.data(), u32(part.size() / 2)));
        mixed.insert(mixed.end(), part.begin(), part.end());
    }
    // Six frames of 1/60 s hold 33 audio frames of 96 samples (3 ms each).
    ASSERT_EQ(mixed.size(), 2u * 33u * AX_FRAME_SAMPLES);
    EXPECT_EQ(AXHostRecordedFrames(), 33u * AX_FRAME_SAMPLES);
    AXHostLevels levels;
    AXHostGetLevels(&levels);
    ASSERT_EQ(AXHostStopRecording(error, sizeof(error)), 1) << error;
    EXPECT_EQ(AXHostRecordedFrames(), 0u);

    std::ifstream in(file, std::ios::binary);
    const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 44u + 4u * 33u * AX_FRAME_SAMPLES);
    auto le16 = [&](size_t at) { return u32(bytes[at]) | u32(bytes[at + 1]) << 8; };
    auto le32 = [&](size_t at) { return le16(at) | le16(at + 2) << 16; };
    const u32 dataBytes = 4u * 33u * AX_FRAME_SAMPLES;
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(le32(4), 36u + dataBytes);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(16), 16u); // the format chunk's size
    EXPECT_EQ(le16(20), 1u);  // PCM
    EXPECT_EQ(le16(22), 2u);  // stereo
    EXPECT_EQ(le32(24), 32000u);
    EXPECT_EQ(le32(28), 128000u); // bytes a second
    EXPECT_EQ(le16(32), 4u);      // bytes a sample pair
    EXPECT_EQ(le16(34), 16u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(le32(40), dataBytes);
    i32 peak = 0;
    f64 squares = 0.0;
    bool heard = false;
    for (size_t k = 0; k < mixed.size(); ++k) {
        ASSERT_EQ(i16(le16(44 + 2 * k)), mixed[k]) << "sample " << k / 2 << (k % 2 ? " right" : " left");
        peak = std::max(peak, std::abs(i32(mixed[k])));
        squares += f64(mixed[k]) * mixed[k];
        heard = heard || mixed[k] != 0;
    }
    EXPECT_TRUE(heard);
    EXPECT_EQ(levels.frames, 33u * AX_FRAME_SAMPLES);
    EXPECT_EQ(levels.peak, peak);
    EXPECT_EQ(levels.clipped, 0u);
    EXPECT_NEAR(levels.rms, std::sqrt(squares / f64(mixed.size())), 1e-6);

    // Sixteen of them at once pass the 16 bits: the peak says by how much,
    // the clipped samples how often.
    AXHostResetLevels();
    for (int n = 0; n < 15; ++n)
        playOne();
    for (int f = 0; f < 3; ++f) {
        SoundManager::staticUpdate(1.f / 60.f);
        AXHostRunFor(1.0 / 60.0);
    }
    AXHostGetLevels(&levels);
    EXPECT_GT(levels.peak, 32767);
    EXPECT_GT(levels.clipped, 0u);
    for (SoundInstance* i : playing) {
        m_manager->stop(i);
        m_manager->releaseInstance(i);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
