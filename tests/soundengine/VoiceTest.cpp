// Buffer voices as tables of the commands they post and the gains and
// ratios the mixer then holds.
#include <gtest/gtest.h>
#include <sdk/ax/ax.h>

#include <string.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "soundengine/SornMemory.h"
#include "soundengine/Voice.h"
#include "tests/soundengine/SoundEngineFixture.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace soundtest;

namespace {

// One logged command with its first two arguments as plain integers.
struct PostedCommand {
    u32 command;
    i32 a0, a1;
};

// Notes each command and then hands it to the base class, so the voice still acts on what the
// tests inspect.
class LoggedBufferVoice : public sorn::BufferSoundNative {
public:
    void processCommand(u32 command, void** args) override {
        // The arguments are integers carried in pointer slots, hence the cast through intptr_t
        // before narrowing. Slots 0 and 1 are read whatever the command, so args must have at
        // least two.
        log.push_back({command, i32(reinterpret_cast<intptr_t>(args[0])), i32(reinterpret_cast<intptr_t>(args[1]))});
        sorn::BufferSoundNative::processCommand(command, args);
    }
    std::vector<PostedCommand> log;
};

class VoiceTest : public SoundEngineFixture {
protected:
    // The order of the rates matters: voice() takes index 0 for 32000 Hz and index 1 for 16000 Hz.
    void SetUp() override {
        SoundEngineFixture::SetUp();
        for (u32 rate : {32000u, 16000u}) {
            sorn::DspAdpcmHeader h;
            ZOK::tools::SoundBytes data;
            ZOK::tools::encodeDspAdpcm(std::vector<i16>(280, 2000), rate, true, h, data);
            Channel c;
            c.header.assign(sorn::DspAdpcmHeader::Size, 0);
            h.write(c.header.data());
            c.size = u32(data.size());
            c.data = sorn::Memory::mallocMem2Aligned32(c.size, sorn::Memory::TypeSampleData);
            memcpy(c.data, data.data(), c.size);
            m_channels.push_back(c);
        }
    }
    // Voices go first, since they were created over the sample blocks freed next.
    void TearDown() override {
        m_voices.clear();
        for (Channel& c : m_channels)
            sorn::Memory::freeMem2Aligned32(c.data);
        SoundEngineFixture::TearDown();
    }
    // A mono or stereo voice of the 32000 Hz (or 16000 Hz) sound, created
    // and run one frame; its log emptied.
    LoggedBufferVoice* voice(bool stereo, u32 rate = 32000) {
        // Any rate other than 32000 selects the 16000 Hz sound.
        const Channel& c = m_channels[rate == 32000 ? 0 : 1];
        m_voices.emplace_back(new LoggedBufferVoice());
        // The caller only borrows this pointer; m_voices owns the voice until TearDown.
        LoggedBufferVoice* v = m_voices.back().get();
        sorn::Format f(false, true);
        f.setDataL(c.header.data(), c.data, u32(c.header.size()), c.size);
        // Both sides get the same samples, so a difference between them can only come from the
        // gains.
        if (stereo)
            f.setDataR(c.header.data(), c.data, u32(c.header.size()), c.size);
        EXPECT_TRUE(v->createVoice(&f));
        frames(1);
        v->log.clear();
        return v;
    }
    static AXPBMIX mix(AXVPB* v) {
        AXPBMIX m = {0, 0};
        AXGetVoiceMix(v, &m);
        return m;
    }
    // A copy shares the data pointer. The one kept in m_channels is the one TearDown frees, so
    // each block must be pushed exactly once.
    struct Channel {
        std::vector<u8> header;
        void* data = nullptr;
        u32 size = 0;
    };
    std::vector<Channel> m_channels;
    std::vector<std::unique_ptr<LoggedBufferVoice>> m_voices;
};

TEST_F(VoiceTest, VolumeAndPanOfMonoAndStereoVoicesOnMonoAndStereoOutput) {
    // 10000 stands for full volume: 10000 * 0.5 * 0.7071 truncates to 3535, which as a mix gain is
    // 3535 * 32768 / 10000 = 11583.
    const i32 half = i32(10000.f * 0.5f * std::sqrt(0.5f)); // pan 0: both sides at sqrt(1/2)
    struct Case {
        const char* name;
        bool stereoVoice, monoOutput;
        float pan;
        i32 left, right;    // the 1007 arguments
        u16 l0, r0, l1, r1; // mix gains of the left and right hardware voices
    };
    // For the last case, 5000 lowered by 3 dB is 3539 and its gain 11596. That is close to the
    // 3535 of pan 0 but outside the tolerance of 1, so the two attenuations can't be mistaken for
    // each other.
    const Case cases[] = {
        {"mono voice, stereo output, pan 0", false, false, 0.f, half, half, u16(half * 32768 / 10000),
         u16(half * 32768 / 10000), 0, 0},
        {"mono voice, stereo output, pan -1", false, false, -1.f, 5000, 0, 16384, 0, 0, 0},
        {"mono voice, stereo output, pan 1", false, false, 1.f, 0, 5000, 0, 16384, 0, 0},
        {"mono voice, mono output (pan ignored)", false, true, -1.f, half, half, u16(half * 32768 / 10000),
         u16(half * 32768 / 10000), 0, 0},
        {"stereo voice, stereo output", true, false, 0.f, 5000, 5000, 16384, 0, 0, 16384},
        // -3 dB more on mono output, and both sides to both voices.
        {"stereo voice, mono output", true, true, 0.f, 3539, 3539, 11596, 11596, 11596, 11596},
    };
    for (const Case& c : cases) {
        setMonoOutput(c.monoOutput);
        LoggedBufferVoice* v = voice(c.stereoVoice);
        v->setPan(c.pan);
        v->setLinearVolume(0.5f);
        v->updateVolume(false);
        frames(1);
        std::vector<PostedCommand> sets;
        // Other commands may be in the log, and volumes may be posted more than once; the last set
        // is what the mixer ends up with.
        for (const PostedCommand& p : v->log)
            if (p.command == sorn::VoiceNative::CmdSetVolumes)
                sets.push_back(p);
        ASSERT_FALSE(sets.empty()) << c.name;
        EXPECT_NEAR(sets.back().a0, c.left, 1) << c.name;
        EXPECT_NEAR(sets.back().a1, c.right, 1) << c.name;
        // One step of volume is about 3.3 steps of gain, so a tolerance of 4 allows for a volume
        // that is off by one.
        EXPECT_NEAR(mix(v->getLeftVoice()).vL, c.l0, 4) << c.name;
        EXPECT_NEAR(mix(v->getLeftVoice()).vR, c.r0, 4) << c.name;
        if (c.stereoVoice) {
            EXPECT_NEAR(mix(v->getRightVoice()).vL, c.l1, 4) << c.name;
            EXPECT_NEAR(mix(v->getRightVoice()).vR, c.r1, 4) << c.name;
        }
        // The same values again post nothing.
        v->log.clear();
        v->setPan(c.pan);
        v->setLinearVolume(0.5f);
        v->updateVolume(true);
        frames(1);
        EXPECT_TRUE(v->log.empty()) << c.name;
    }
    setMonoOutput(false);
}

TEST_F(VoiceTest, ExtremeCoefficientsAndHistoryDecodeClampedNotWrapped) {
    // A header from a file: every coefficient and the history at 32767, the
    // frames at the largest scale and nibble 7. The sum passes an int32; the
    // decoder clamps it to the top, it never wraps to a negative sample.
    sorn::DspAdpcmHeader h{};
    // 280 samples at 14 per frame are 20 frames of 16 nibbles, 320 in all, the last at address
    // 319. Address 2 is the first sample, after the two nibbles of the frame's header.
    h.sampleCount = 280;
    h.nibbleCount = 320;
    h.sampleRate = 32000;
    h.loopFlag = 1;
    h.endAddress = 319;
    h.currentAddress = 2;
    for (i16& c : h.coefs)
        c = 32767;
    // With nibble 7 the history adds 2 * 32767 * 32767 = 2147352578, just under the int32 limit,
    // and the nibble adds 7 * 32768 * 2048 = 469762048. The sum, 2617114626, would wrap to a
    // negative number.
    h.predScale = 0x7F;
    // The loop state matches the start state, so looping back keeps the extremes.
    h.yn1 = h.yn2 = h.loopYn1 = h.loopYn2 = 32767;
    h.loopPredScale = 0x7F;
    Channel c;
    c.header.assign(sorn::DspAdpcmHeader::Size, 0);
    h.write(c.header.data());
    c.size = 160;
    c.data = sorn::Memory::mallocMem2Aligned32(c.size, sorn::Memory::TypeSampleData);
    // Each 8-byte frame opens with the same byte as predScale, followed by 14 nibbles of 7.
    for (u32 i = 0; i < c.size; ++i)
        static_cast<u8*>(c.data)[i] = i % 8 == 0 ? 0x7F : 0x77;
    // Pushed before the first assertion, so TearDown frees the block even if the test ends early.
    m_channels.push_back(c);
    m_voices.emplace_back(new LoggedBufferVoice());
    LoggedBufferVoice* v = m_voices.back().get();
    sorn::Format f(false, true);
    f.setDataL(c.header.data(), c.data, u32(c.header.size()), c.size);
    ASSERT_TRUE(v->createVoice(&f));
    // Full left puts the whole volume on the channel measured below.
    v->setPan(-1.f);
    v->setLinearVolume(1.f);
    v->updateVolume(false);
    v->start();
    std::vector<i16> before(2 * AXHostOutputAvailable());
    AXHostTakeOutput(before.data(), u32(before.size() / 2)); // what came before
    std::vector<i16> out(2 * 8 * AX_FRAME_SAMPLES);
    frames(8);
    const u32 got = AXHostTakeOutput(out.data(), 8 * AX_FRAME_SAMPLES);
    ASSERT_GT(got, 0u);
    i16 lowest = 32767, highest = -32768;
    // Output is interleaved left and right, and the first AX frame is left out. If no more than
    // that arrived, highest stays at -32768 and the last check fails.
    for (u32 i = AX_FRAME_SAMPLES; i < got; ++i) {
        lowest = std::min(lowest, out[2 * i]);
        highest = std::max(highest, out[2 * i]);
    }
    EXPECT_GE(lowest, 0);
    // Silence would pass the check above; this one proves that the sound was heard.
    EXPECT_GT(highest, 16000);
}

TEST_F(VoiceTest, PitchIsClampedToTheRatiosTheMixerTakes) {
    struct Case {
        const char* name;
        u32 rate;
        float pitch;
        float ratio;
    };
    // The ratio is rate * pitch / 32000, held between 0.001 and 2: 16000 at pitch 2 gives 1, while
    // 32000 at pitch 3 gives 3 and is cut to 2.
    const Case cases[] = {
        {"unity", 32000, 1.f, 1.f},          {"half rate", 16000, 1.f, 0.5f}, {"clamped high", 32000, 3.f, 2.f},
        {"clamped low", 32000, 0.f, 0.001f}, {"doubled", 16000, 2.f, 1.f},
    };
    for (const Case& c : cases) {
        LoggedBufferVoice* v = voice(true, c.rate);
        v->setPitch(c.pitch);
        v->setPitch(c.pitch); // posts once
        frames(1);
        ASSERT_EQ(v->log.size(), 1u) << c.name;
        EXPECT_EQ(v->log[0].command, u32(sorn::VoiceNative::CmdSetPitch)) << c.name;
        // The command carries the pitch unclamped, 30000 for 3.0; the limit shows only in the
        // mixer's ratio.
        EXPECT_EQ(v->log[0].a0, i32(10000.f * c.pitch)) << c.name;
        EXPECT_NEAR(AXGetVoiceSrcRatio(v->getLeftVoice()), c.ratio, 1e-3f) << c.name;
        EXPECT_NEAR(AXGetVoiceSrcRatio(v->getRightVoice()), c.ratio, 1e-3f) << c.name;
    }
}

TEST_F(VoiceTest, AReacquiredBufferVoiceFreesOnlyItsPartner) {
    LoggedBufferVoice* v = voice(true);
    v->start();
    frames(1);
    ASSERT_TRUE(v->isPlaying());
    AXVPB* right = v->getRightVoice();
    AXVPB* taken = AXHostTakeVoice(right);
    ASSERT_EQ(taken, right);
    EXPECT_EQ(AXHostFreedInReacquisition(), 0u);
    EXPECT_EQ(v->getLeftVoice(), nullptr);
    EXPECT_EQ(v->getRightVoice(), nullptr);
    // The one still in use is the voice just taken; the left one has been given back.
    EXPECT_EQ(AXHostVoicesInUse(), 1u);
    frames(1);
    EXPECT_FALSE(v->isPlaying());
    // The taken voice belongs to the test now, as the buffer voice has dropped its pointer to it.
    AXFreeVoice(taken);
}

} // namespace
