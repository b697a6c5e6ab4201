// Streamed voices over a test provider of written parts: sound files made by
// our writer, read back by the wave reader, handed out piece by piece.
#include <gtest/gtest.h>
#include <sdk/ax/ax.h>
#include <sdk/os/OS.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "soundengine/RiffChunk.h"
#include "soundengine/Serializer.h"
#include "soundengine/StreamSound.h"
#include "tests/soundengine/SoundEngineFixture.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace soundtest;
using sorn::ADPCMStreamSoundNative;
using sorn::StreamSoundNative;

namespace {

// The phase starts at zero, so each signal opens with the sample 0. The cast to i16 drops the
// fraction, and the amplitude has to stay below 32768 for the values to fit.
std::vector<i16> streamSignal(u32 n, double step, double amplitude) {
    std::vector<i16> s;
    for (u32 i = 0; i < n; ++i)
        s.push_back(i16(amplitude * std::sin(double(i) * step)));
    return s;
}

// One written part, read back through the wave reader.
struct WrittenPart {
    // Writes a sound file in memory, parses it again and decodes it, so that a test has both the
    // bytes to stream and the samples they must turn into. A stereo part has one interleaved
    // chunk, datS, while a mono part has datL.
    WrittenPart(u32 samples, bool stereo, double step) {
        ZOK::tools::SoundFileRecipe recipe;
        recipe.left = streamSignal(samples, step, 9000.0);
        if (stereo) {
            // The right channel gets another pitch and another amplitude, so swapped or doubled
            // channels cannot compare equal to the expected samples.
            recipe.right = streamSignal(samples, step * 1.7, 6000.0);
            recipe.interleaved = true;
        }
        bytes = ZOK::tools::writeSoundFile(recipe);
        // The flag sits on the shared manager and must be set before the read below, because the
        // headers, the audio data and the format are all fetched from the wave's chunks
        // afterwards.
        sorn::RiffChunkManager::singleton()->m_loadData = true;
        sorn::MemoryStream stream(bytes.data(), bytes.size());
        sorn::Serializer serializer(&stream);
        EXPECT_TRUE(wave.read(serializer));
        EXPECT_TRUE(left.read(wave.getChunkData("dspL"), wave.getChunkSize("dspL")));
        channels = stereo ? 2 : 1;
        if (stereo) {
            EXPECT_TRUE(right.read(wave.getChunkData("dspR"), wave.getChunkSize("dspR")));
            data = static_cast<const u8*>(wave.getChunkData("datS"));
            size = wave.getChunkSize("datS");
        } else {
            data = static_cast<const u8*>(wave.getChunkData("datL"));
            size = wave.getChunkSize("datL");
        }
        EXPECT_NE(data, nullptr);
        // The decoder's samples of each channel's frames.
        ZOK::tools::SoundBytes l, r;
        // One ADPCM frame is 8 bytes and holds 14 samples. A stereo part of 3584 bytes gives 3584
        // / 16 = 224 frames a channel, which is 3136 samples.
        for (u32 f = 0; f < size / (8 * channels); ++f) {
            l.insert(l.end(), data + f * 8 * channels, data + f * 8 * channels + 8);
            if (stereo)
                r.insert(r.end(), data + f * 16 + 8, data + f * 16 + 16);
        }
        // The whole channel is decoded in one go from its header's starting state. The tests hold
        // the mixer's output against this result.
        decodedL = ZOK::tools::decodeDspAdpcm(left, l);
        if (stereo)
            decodedR = ZOK::tools::decodeDspAdpcm(right, r);
        fmt = wave.getChunkData("fmt ");
        fmtSize = wave.getChunkSize("fmt ");
    }
    ZOK::tools::SoundBytes bytes;
    sorn::WaveFile wave;
    sorn::DspAdpcmHeader left{}, right{};
    // Points at chunk data obtained from wave, so the part has to stay alive, and in place, for as
    // long as a provider hands out its bytes.
    const u8* data = nullptr;
    // Counts the bytes of all channels together: twice the size of one channel for a stereo part.
    u32 size = 0;
    u32 channels = 1;
    const void* fmt = nullptr;
    u32 fmtSize = 0;
    std::vector<i16> decodedL, decodedR;
};

// Plays the role of the disc: it hands out the bytes of the current part on request and moves to
// the next part only when setNextStreamNow is called. The test can shut off delivery and can count
// the prefetch and switch requests.
class PartsProvider : public sorn::WiiAdpcmSoundStreamDataProvider {
public:
    // The parts are borrowed and must outlive the provider. The channel count comes from the first
    // part, so all parts of a list need the same one. An empty list works only while nothing asks
    // for the current part.
    explicit PartsProvider(std::vector<WrittenPart*> parts) : m_parts(parts) {
        m_channelCount = parts.empty() ? 1 : parts[0]->channels;
    }
    // A pull never crosses from one part into the next: the size is cut to what the current part
    // has left. With 768 bytes left, a request for 1024 copies and returns 768, and the following
    // one returns 0.
    u64 pullData(void* dst, u64 size) override {
        if (!available)
            return 0;
        u64 n = getRemainingByteSize();
        if (n > size)
            n = size;
        memcpy(dst, part().data + m_pulled, size_t(n));
        m_pulled += n;
        return n;
    }
    u64 getRemainingByteSize() override { return part().size - m_pulled; }
    u64 getEntireByteSize() override { return part().size; }
    u64 getEntireSampleSize() override { return part().left.sampleCount; }
    // The division comes first, so only whole frames count. After 1024 bytes of a stereo part this
    // is 1024 / 16 * 14 = 896 samples a channel.
    u64 getCurrentSamplePosition() override { return m_pulled / (8 * part().channels) * 14; }
    // The address of the part serves as its identity. The position listener receives it, which
    // lets a test tell which part was being heard.
    const void* getCurrentUserObject() override { return &part(); }
    void prefetchNextStream() override { ++prefetches; }
    // The request is counted even when no part follows. The current part and its pulled count then
    // stay as they are, so a drained last part keeps reporting zero bytes left.
    void setNextStreamNow() override {
        ++switches;
        if (m_current + 1 < m_parts.size()) {
            ++m_current;
            m_pulled = 0;
        }
    }
    const sorn::DspAdpcmHeader* getDspadpcmL() override { return &part().left; }
    const sorn::DspAdpcmHeader* getDspadpcmR() override { return part().channels == 2 ? &part().right : nullptr; }

    bool available = true; // false: the disc has not delivered yet
    int prefetches = 0;
    int switches = 0;

private:
    WrittenPart& part() { return *m_parts[m_current]; }
    std::vector<WrittenPart*> m_parts;
    size_t m_current = 0;
    // Bytes taken from the current part, all channels together. It goes back to zero only when a
    // following part becomes current.
    u64 m_pulled = 0;
};

// The commands a voice executes, in order.
class LoggedStream : public ADPCMStreamSoundNative {
public:
    explicit LoggedStream(u32 mode) : ADPCMStreamSoundNative(mode) {}
    void processCommand(u32 command, void** args) override {
        // Logged before it is forwarded, so the list shows commands in the order they are carried
        // out, not the order in which the calls that caused them were made.
        commands.push_back(command);
        ADPCMStreamSoundNative::processCommand(command, args);
    }
    std::vector<u32> commands;
};

class PositionLog : public sorn::StreamBufferInfo::Listener {
public:
    void updateStreamPosition(const void* part, u64 position) override { calls.push_back({part, position}); }
    std::vector<std::pair<const void*, u64>> calls;
};

class StreamSoundTest : public SoundEngineFixture {
protected:
    // A voice of the part's channels with buffers of `bytes` per channel.
    std::unique_ptr<LoggedStream> makeVoice(const WrittenPart& part, u64 bytes) {
        // The mode has to agree with the channel count in the format, since createVoice refuses a
        // mono voice for a two-channel format.
        std::unique_ptr<LoggedStream> v(
            new LoggedStream(part.channels == 2 ? StreamSoundNative::ModeInterleaved : StreamSoundNative::ModeMono));
        sorn::Format format(false, false);
        format.setFormatHeader(part.fmt, part.fmtSize);
        EXPECT_TRUE(v->createVoice(&format));
        EXPECT_TRUE(v->allocateBuffers(bytes));
        return v;
    }
    // Frames with the owner's update after each, as the game runs them.
    static void run(ADPCMStreamSoundNative& v, unsigned n) {
        // The tick comes first, so a command issued by update takes effect in the tick of the next
        // round. That is why the tests run one more frame before they look at the hardware voice.
        for (unsigned i = 0; i < n; ++i) {
            AXHostTick();
            v.update();
        }
    }
    // Returns interleaved left and right samples and empties the host's output. A call just before
    // a stream starts therefore throws away older output and makes index 0 the stream's first
    // sample.
    static std::vector<i16> takeOutput() {
        std::vector<i16> out(2 * AXHostOutputAvailable());
        AXHostTakeOutput(out.data(), u32(out.size() / 2));
        return out;
    }
};

// 1792 bytes a channel: buffers of 1024 take 512 a channel twice, then the
// 768-byte tail in one read (3136 samples: 896, 896, 1344).
const u32 ThreeBufferSamples = 3136;
// Bytes for one channel. Half of it, 512 bytes, is 64 frames or 896 samples, and the tail of 768
// bytes is 96 frames or 1344 samples.
const u64 BufferBytes = 1024;

TEST_F(StreamSoundTest, AStereoPartStreamsIntoTheMixerSampleForSample) {
    WrittenPart part(ThreeBufferSamples, true, 0.05);
    // 3136 samples are 224 frames of 14, and 224 * 8 = 1792 bytes a channel. The buffer counts
    // expected below depend on this size.
    ASSERT_EQ(part.size, 2u * 1792u);
    PartsProvider provider({&part});
    std::unique_ptr<LoggedStream> v = makeVoice(part, BufferBytes);
    PositionLog positions;
    v->getBufferInfo().setListener(&positions);
    takeOutput();
    v->prepare(&provider);
    // The data is at hand, so prepare alone brings the stream to the running state. Sound still
    // waits for start.
    EXPECT_EQ(v->getState(), StreamSoundNative::StateRunning);
    v->updateVolume(true);
    v->start();
    // An audio frame is 96 samples at 32000 Hz, so the 3136 samples need about 33 frames. The rest
    // of the 60 leaves room for the end of the voice and for the silence checked below.
    run(*v, 60);
    EXPECT_FALSE(v->isPlaying()) << "the short last buffer ended the voice";
    EXPECT_EQ(v->getUnderrunCount(), 0u);
    const std::vector<i16> out = takeOutput();
    // This and the next check must stop the test on failure, because the loop after them indexes
    // both vectors without looking at their sizes.
    ASSERT_GE(out.size(), 2u * ThreeBufferSamples);
    ASSERT_EQ(part.decodedL.size(), ThreeBufferSamples);
    u32 mismatches = 0;
    for (u32 i = 0; i < ThreeBufferSamples; ++i)
        mismatches += out[2 * i] != part.decodedL[i] || out[2 * i + 1] != part.decodedR[i];
    EXPECT_EQ(mismatches, 0u);
    for (size_t i = 2 * ThreeBufferSamples; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0) << "silence after the end, at " << i;
    // The commands: create, the first buffer's addresses and coefficients,
    // start and volume, then a loop address per refill.
    const std::vector<u32> head(v->commands.begin(), v->commands.begin() + 5);
    EXPECT_EQ(head, (std::vector<u32>{1001, 3001, 3003, 1007, 1003}));
    // Three buffers are filled in all. The first goes in with the opening commands, which leaves
    // two refills.
    EXPECT_EQ(std::count(v->commands.begin(), v->commands.end(), 3002u), 2);
    // The listener heard positions in the callback, rising, of this part.
    ASSERT_FALSE(positions.calls.empty());
    u64 last = 0;
    for (const auto& call : positions.calls) {
        EXPECT_EQ(call.first, &part);
        EXPECT_GE(call.second, last);
        last = call.second;
    }
    // Here 1792 is a count of samples, the first two pieces of 896, and not the equal number of
    // bytes a channel. Any position above it lies in the third piece.
    EXPECT_GT(last, 1792u) << "into the last buffer";
    EXPECT_LE(last, u64(ThreeBufferSamples));
}

TEST_F(StreamSoundTest, BufferAddressesAndTheStereoSplit) {
    WrittenPart part(ThreeBufferSamples, true, 0.09);
    PartsProvider provider({&part});
    std::unique_ptr<LoggedStream> v = makeVoice(part, BufferBytes);
    EXPECT_EQ(v->getBufferSize(), 2 * BufferBytes);
    v->prepare(&provider);
    // Only the audio side runs, with no update, so the buffers still hold the first fill. The
    // voice has not been started, so its current address is still the first sample's.
    frames(1);
    const StreamSoundNative::Buffer& l0 = v->getLeftBuffer(0);
    const StreamSoundNative::Buffer& r0 = v->getRightBuffer(0);
    const u32 a = OSCachedToPhysical(l0.block.getBuffer());
    ASSERT_NE(a, 0u);
    // The hardware reads sample memory in blocks of 32 bytes, so a buffer has to begin on such a
    // boundary.
    EXPECT_EQ(a & 31, 0u);
    // First sample 2A + 2; last of n: 2A + 2 + (n - 1) / 14 * 16 + (n - 1) % 14.
    EXPECT_EQ(v->firstSampleAddress(0), 2 * a + 2);
    // Addresses count 4-bit nibbles: a frame takes 16 of them, the first two being its header. For
    // 896 samples, 895 / 14 = 63 and 895 % 14 = 13, which gives 2A + 1023, the last nibble of 512
    // bytes.
    EXPECT_EQ(v->lastSampleAddress(0, 896), 2 * a + 2 + 63 * 16 + 13);
    // The 15th sample is the first of the second frame, so the address skips over that frame's two
    // header nibbles.
    EXPECT_EQ(v->lastSampleAddress(0, 15), 2 * a + 2 + 16);
    // With no samples, n - 1 would wrap around in unsigned arithmetic. The expected answer is the
    // address of the first sample.
    EXPECT_EQ(v->lastSampleAddress(0, 0), 2 * a + 2);
    AXPBADDR unused;
    (void)unused;
    EXPECT_EQ(AXGetVoiceCurrentAddr(v->getLeftVoice()), 2 * a + 2);
    EXPECT_EQ(AXGetVoiceCurrentAddr(v->getRightVoice()), 2 * OSCachedToPhysical(r0.block.getBuffer()) + 2);
    // 16-byte units: bytes 0-7 to the left buffer, 8-15 to the right.
    const u8* left = static_cast<const u8*>(l0.block.getBuffer());
    const u8* right = static_cast<const u8*>(r0.block.getBuffer());
    // 64 frames are the 512 bytes a channel of the first fill, half of each buffer.
    for (u32 f = 0; f < 64; ++f) {
        ASSERT_EQ(memcmp(left + 8 * f, part.data + 16 * f, 8), 0) << "frame " << f;
        ASSERT_EQ(memcmp(right + 8 * f, part.data + 16 * f + 8, 8), 0) << "frame " << f;
    }
}

TEST_F(StreamSoundTest, PreparedWithAndWithoutDataAndPausedBeforeTheStart) {
    struct Case {
        const char* name;
        bool dataAtOnce;
        bool pauseBeforeData;
        u32 stateAfterPrepare;
    };
    const Case cases[] = {
        {"data at once", true, false, StreamSoundNative::StateRunning},
        {"data later", false, false, StreamSoundNative::StateWaiting},
        {"paused while waiting", false, true, StreamSoundNative::StateWaiting},
    };
    for (const Case& c : cases) {
        // 2000 samples last about 20 audio frames, more than the handful each case runs, so none
        // of the states checked here comes from the stream reaching its end.
        WrittenPart part(2000, false, 0.03);
        PartsProvider provider({&part});
        provider.available = c.dataAtOnce;
        std::unique_ptr<LoggedStream> v = makeVoice(part, 512);
        v->prepare(&provider);
        EXPECT_EQ(v->getState(), c.stateAfterPrepare) << c.name;
        // A start that comes before the data is remembered: the voice counts as playing while it
        // still waits, and begins without a second call once data arrives.
        v->start();
        EXPECT_TRUE(v->isPlaying()) << c.name;
        if (c.pauseBeforeData) {
            v->pause();
            EXPECT_EQ(v->getState(), StreamSoundNative::StatePausedWaiting) << c.name;
            EXPECT_TRUE(v->isPlaying()) << c.name;
        }
        provider.available = true;
        run(*v, 1);
        if (c.pauseBeforeData) {
            // Nothing starts while paused; the resume waits for data again.
            EXPECT_EQ(std::count(v->commands.begin(), v->commands.end(), 1003u), 0) << c.name;
            v->resume();
            EXPECT_EQ(v->getState(), StreamSoundNative::StateWaiting) << c.name;
            run(*v, 1);
        }
        EXPECT_EQ(v->getState(), StreamSoundNative::StateRunning) << c.name;
        // The update of the previous round may have only just issued the start, which needs one
        // more tick to be carried out. When the data was there at once, the count of 1 also shows
        // that the start is not repeated.
        run(*v, 1);
        EXPECT_EQ(std::count(v->commands.begin(), v->commands.end(), 1003u), 1) << c.name;
        EXPECT_EQ(AXGetVoiceState(v->getLeftVoice()), AX_VOICE_RUN) << c.name;
        // A running stream pauses and resumes its voice.
        v->pause();
        run(*v, 1);
        EXPECT_EQ(AXGetVoiceState(v->getLeftVoice()), AX_VOICE_STOP) << c.name;
        v->resume();
        run(*v, 1);
        EXPECT_EQ(AXGetVoiceState(v->getLeftVoice()), AX_VOICE_RUN) << c.name;
        v->stop();
        run(*v, 1);
        EXPECT_FALSE(v->isPlaying()) << c.name;
        // An explicit stop sets the position back to zero. A stream that runs out by itself keeps
        // its last position, as the underrun test relies on.
        EXPECT_EQ(v->getPlayingSamplePosition(), 0u) << c.name;
    }
}

TEST_F(StreamSoundTest, AnUnderrunReplaysTheBufferAndCountsIt) {
    WrittenPart part(ThreeBufferSamples, false, 0.04);
    PartsProvider provider({&part});
    std::unique_ptr<LoggedStream> v = makeVoice(part, 1024);
    v->prepare(&provider);
    v->updateVolume(true);
    v->start();
    // The disc delivers nothing while the first buffer plays out.
    provider.available = false;
    // 30 frames are 2880 samples, more than three times the 896 of the first piece, so the voice
    // is bound to run past the data it has.
    run(*v, 30);
    EXPECT_TRUE(v->isPlaying());
    EXPECT_GE(v->getUnderrunCount(), 1u);
    const u64 stuck = v->getPlayingSamplePosition();
    EXPECT_LE(stuck, 896u) << "the position stays in the buffer it has";
    // Data again: the stream goes on from the next piece.
    provider.available = true;
    run(*v, 80);
    EXPECT_FALSE(v->isPlaying());
    // Past 896 means that at least the second piece was played after delivery resumed, and that
    // the voice did not end on the replayed first one.
    EXPECT_GT(v->getPlayingSamplePosition(), 896u);
    EXPECT_LE(v->getPlayingSamplePosition(), u64(ThreeBufferSamples));
}

TEST_F(StreamSoundTest, TheSourceSwitchesAtItsPrefetchAndSwitchPoints) {
    struct Case {
        u64 total, position;
        int prefetches, switches;
        bool switched;
    };
    // The rows fit a prefetch from 32000 samples before the end and a switch from 8000 before it.
    // For 40000 samples that is 8000 and 32000. A source of 20000 is shorter than the prefetch
    // distance, so it prefetches at 0 and switches at 12000. A position already at the end does
    // neither.
    const Case cases[] = {
        {20000, 0, 1, 0, false},    {20000, 12000, 1, 1, true},  {40000, 7999, 0, 0, false}, {40000, 8000, 1, 0, false},
        {40000, 32000, 1, 1, true}, {20000, 20000, 0, 0, false}, {0, 0, 0, 0, false},
    };
    class CountingProvider : public PartsProvider {
    public:
        // No parts are needed, as the decision rests on the total and the position alone. With an
        // empty list the base class merely counts the requests.
        CountingProvider(u64 total) : PartsProvider({}), m_total(total) {}
        u64 getEntireSampleSize() override { return m_total; }
        u64 m_total;
    };
    for (const Case& c : cases) {
        // A new provider for each row, because prefetch and switch are each remembered once done.
        // A first call that lands past both points makes both requests in one go.
        CountingProvider p(c.total);
        EXPECT_EQ(p.udpateAndChangeSourceWhenPossible(c.position), c.switched) << c.total << " at " << c.position;
        EXPECT_EQ(p.prefetches, c.prefetches) << c.total << " at " << c.position;
        EXPECT_EQ(p.switches, c.switches) << c.total << " at " << c.position;
    }
    // Prefetched at 0, a 20000-sample source switches from 12000 on.
    CountingProvider p(20000);
    EXPECT_FALSE(p.udpateAndChangeSourceWhenPossible(0));
    EXPECT_FALSE(p.udpateAndChangeSourceWhenPossible(11999));
    EXPECT_TRUE(p.udpateAndChangeSourceWhenPossible(12000));
    EXPECT_EQ(p.getSwitchState(), u32(sorn::SoundStreamDataProvider::SwitchSwitched));
    // Once switched, a later position of the same source asks for nothing more, so the source is
    // not skipped twice.
    EXPECT_FALSE(p.udpateAndChangeSourceWhenPossible(13000));
    EXPECT_EQ(p.prefetches, 1);
    EXPECT_EQ(p.switches, 1);
}

TEST_F(StreamSoundTest, ASecondSourceFollowsWithItsOwnCoefficients) {
    // 1400 samples are exactly 100 frames of 14. With no partly filled last frame, the second part
    // must begin at output sample 1400 precisely.
    WrittenPart first(1400, false, 0.02);
    WrittenPart second(1400, false, 0.11);
    PartsProvider provider({&first, &second});
    std::unique_ptr<LoggedStream> v = makeVoice(first, 1024);
    PositionLog positions;
    v->getBufferInfo().setListener(&positions);
    takeOutput();
    v->prepare(&provider);
    v->setPan(-1.f);
    v->updateVolume(true);
    v->start();
    run(*v, 80);
    EXPECT_FALSE(v->isPlaying());
    // The second switch finds no source: the voice ends after it.
    EXPECT_EQ(v->getPartSwitchCount(), 2u);
    EXPECT_EQ(provider.switches, 2);
    // The listener heard both parts, the second from its own start.
    bool heardSecond = false;
    for (const auto& call : positions.calls)
        heardSecond = heardSecond || call.first == &second;
    EXPECT_TRUE(heardSecond);
    // The mixer played the first part sample for sample (pan -1: the left
    // side at unity), then the second.
    const std::vector<i16> out = takeOutput();
    ASSERT_GE(out.size(), 2u * 2800u);
    u32 mismatches = 0;
    // One pass checks both parts: sample i of the second is expected 1400 sample pairs after
    // sample i of the first. A gap or a repeated sample at the seam would shift all that follows.
    for (u32 i = 0; i < 1400; ++i)
        mismatches += out[2 * i] != first.decodedL[i] || out[2 * (1400 + i)] != second.decodedL[i];
    EXPECT_EQ(mismatches, 0u);
    for (size_t i = 2 * 2800; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0) << "silence after both parts, at " << i;
    // The voice ends with the second part's predictor state.
    AXPBADPCM adpcm;
    AXGetVoiceAdpcm(v->getLeftVoice(), &adpcm);
    EXPECT_EQ(adpcm.coefs[2], second.left.coefs[2]);
}

// Each part was encoded from silence: the decoder must start it from its
// header's history, not carry on from the last samples of the part before.
// Tones of these pitches decode through predictors that turn a history off
// by one step into an error that grows to full scale, so a wrong start
// shows as a burst well into the part, not only as a click at its head.
TEST_F(StreamSoundTest, EachPartDecodesFromItsOwnStartingHistory) {
    // The step is 2 * pi * pitch / rate: 6.2832 * 330 / 32000 = 0.0648. The right channel runs at
    // 1.7 times that, about 561 Hz.
    WrittenPart low(ThreeBufferSamples, true, 0.0648);  // 330 Hz at 32000 Hz
    WrittenPart high(ThreeBufferSamples, true, 0.1296); // 660 Hz
    // The repeated part matters because its address and its coefficients are the same as before. A
    // voice that restored the history only when one of these changed would pass the first row and
    // fail the others.
    const struct Row {
        const char* name;
        std::vector<WrittenPart*> parts;
    } rows[] = {
        {"another part follows", {&low, &high}},
        {"the same part again", {&high, &high}},
        {"three parts, one repeated", {&low, &high, &high}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the voice, so it is destroyed after it and is still there while the
        // voice is torn down.
        PartsProvider provider(row.parts);
        std::unique_ptr<LoggedStream> v = makeVoice(*row.parts[0], BufferBytes);
        takeOutput();
        v->prepare(&provider);
        v->updateVolume(true);
        v->start();
        // 40 frames are 3840 samples, against the 3136 of a part, which leaves spare time for the
        // voice to end.
        run(*v, 40 * unsigned(row.parts.size()));
        EXPECT_FALSE(v->isPlaying());
        EXPECT_EQ(v->getUnderrunCount(), 0u);
        const std::vector<i16> out = takeOutput();
        ASSERT_GE(out.size(), 2u * ThreeBufferSamples * row.parts.size());
        for (size_t p = 0; p < row.parts.size(); ++p) {
            const WrittenPart& part = *row.parts[p];
            // Two output values for each sample, so part 1 begins at index 6272.
            const size_t at = 2 * ThreeBufferSamples * p;
            u32 mismatches = 0;
            i32 peak = 0;
            for (u32 i = 0; i < ThreeBufferSamples; ++i) {
                mismatches += out[at + 2 * i] != part.decodedL[i] || out[at + 2 * i + 1] != part.decodedR[i];
                peak = std::max({peak, std::abs(i32(out[at + 2 * i])), std::abs(i32(out[at + 2 * i + 1]))});
            }
            EXPECT_EQ(mismatches, 0u) << "part " << p;
            // The written peak is 9000 on the left and 6000 on the right. The margin of 100 allows
            // for the rounding of the ADPCM coding, while a decoder gone astray would go far
            // beyond it.
            EXPECT_LE(peak, 9100) << "part " << p << " played louder than it was written";
        }
    }
}

TEST_F(StreamSoundTest, FormatsAStreamVoiceRefuses) {
    struct Case {
        const char* name;
        std::vector<u8> fmt;
        u32 mode;
        bool ok;
    };
    // The fields are big-endian: the second pair of bytes is the channel count and the last four
    // are the rate. 0x7D00 is 32000 Hz, and 0x00020000 is 131072 Hz, above the limit of 96000. The
    // short body lacks the last byte of the rate.
    const Case cases[] = {
        {"mono", {0, 1, 0, 1, 0, 0, 0x7D, 0}, StreamSoundNative::ModeMono, true},
        {"stereo", {0, 1, 0, 2, 0, 0, 0x7D, 0}, StreamSoundNative::ModeInterleaved, true},
        {"short body", {0, 1, 0, 1, 0, 0, 0x7D}, StreamSoundNative::ModeMono, false},
        {"no rate", {0, 1, 0, 1, 0, 0, 0, 0}, StreamSoundNative::ModeMono, false},
        {"rate past 96000 Hz", {0, 1, 0, 1, 0, 2, 0, 0}, StreamSoundNative::ModeMono, false},
        {"mode of the other channel count", {0, 1, 0, 2, 0, 0, 0x7D, 0}, StreamSoundNative::ModeMono, false},
    };
    for (const Case& c : cases) {
        ADPCMStreamSoundNative v(c.mode);
        sorn::Format format(false, false);
        format.setFormatHeader(c.fmt.data(), u32(c.fmt.size()));
        EXPECT_EQ(v.createVoice(&format), c.ok) << c.name;
    }
    ADPCMStreamSoundNative v(StreamSoundNative::ModeMono);
    // A format whose header was never set is refused just like a null pointer.
    sorn::Format none(false, false);
    EXPECT_FALSE(v.createVoice(&none));
    EXPECT_FALSE(v.createVoice(nullptr));
}

TEST_F(StreamSoundTest, AReacquiredVoiceFreesOnlyItsPartner) {
    // A stereo buffer voice and a stereo stream voice lose their left
    // hardware voice to a voice of higher priority.
    WrittenPart part(2000, true, 0.05);
    PartsProvider provider({&part});
    std::unique_ptr<LoggedStream> stream = makeVoice(part, 1024);
    stream->prepare(&provider);
    stream->start();
    // The hardware voices are acquired when the create command is carried out in the audio
    // callback, so one frame has to pass before there is a voice to take.
    frames(1);
    ASSERT_NE(stream->getLeftVoice(), nullptr);
    ASSERT_NE(stream->getRightVoice(), nullptr);
    EXPECT_EQ(AXHostVoicesInUse(), 2u);
    AXVPB* taken = AXHostTakeVoice(stream->getLeftVoice());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(AXHostFreedInReacquisition(), 0u) << "the taken voice is its new owner's";
    // Both pointers are cleared during the taking itself, before another frame runs, so the stream
    // cannot touch a voice that now has another owner.
    EXPECT_EQ(stream->getLeftVoice(), nullptr);
    EXPECT_EQ(stream->getRightVoice(), nullptr);
    EXPECT_EQ(AXHostVoicesInUse(), 1u) << "only the partner was given back";
    // The stream is expected to report its end only after the next frame, not at the moment of the
    // loss.
    frames(1);
    EXPECT_FALSE(stream->isPlaying());
    // The taken voice belongs to the test now, and the stream will not free it.
    AXFreeVoice(taken);
}

} // namespace
