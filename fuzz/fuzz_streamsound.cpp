// Fuzzes the streamed-sound reader: the input is a streamed sound file (a
// music part: "fmt ", "dspL" and "dspR" headers, the samples in "datS" or
// "datL"), read the way a streamed part is: its chunk tree with the
// load-data flag cleared (headers in memory, only the place of the sample
// chunk kept), then its sample chunk through a window on the file into the
// double-buffered streamer, a prebuffer first, the streaming thread's passes
// run on this thread. A stream voice of the file's channel mode pulls from
// the streamer for a few audio frames when its format is one it plays; the
// streamer is then drained.
//
// A file that reads keeps its sample chunk inside the file, and every byte
// the streamer hands out is the chunk's next byte, in order, until exactly
// the chunk has been handed out. A failed read keeps nothing.
#include <sdk/ai/ai.h>
#include <sdk/ax/ax.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "soundengine/AsyncReadStreamer.h"
#include "soundengine/AudioCallback.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/SeekableStreamPart.h"
#include "soundengine/Serializer.h"
#include "soundengine/SornInterface.h"
#include "soundengine/SornMemory.h"
#include "soundengine/StreamSound.h"
#include "soundengine/StreamingThread.h"
#include "soundengine/Voice.h"
#include "tools/sound_writer/SoundWriter.h"

namespace {

// The streamer's nominal buffer and the voice's buffers: small, so that a
// file of a few kilobytes takes several refills.
constexpr u64 StreamBufferBytes = 512;
constexpr u64 VoiceBufferBytes = 1024;
constexpr u32 AudioFrames = 24;

// The audio library and the sound engine's low level, once for the run.
void setUpAudioOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    AXHostReset();
    AIHostReset();
    AXInitSpecifyMem(AX_MAX_VOICES, nullptr);
    AXRegisterCallback(&sorn::AudioCallbackManager::staticAudioCallback);
    static ZOK::SornInterface* sorn = new ZOK::SornInterface();
    static char memory[32];
    ZOK::SornInterface::InitStruct init;
    init.audioMemory = memory;
    if (!sorn->initLowLevelAudio(&init))
        zokfuzz::fail("the sound engine starts");
}

// The streamer as the voice's provider, recording every byte it hands out.
class StreamerProvider : public sorn::WiiAdpcmSoundStreamDataProvider {
public:
    StreamerProvider(sorn::AsyncReadStreamer& streamer, u32 channels, const sorn::DspAdpcmHeader* left,
                     const sorn::DspAdpcmHeader* right)
        : m_streamer(streamer), m_left(left), m_right(right) {
        m_channelCount = channels;
    }
    u64 pullData(void* dst, u64 size) override {
        const u64 n = m_streamer.read(dst, size);
        zokfuzz::check(n <= size, "the streamer hands out at most what was asked");
        const u8* p = static_cast<const u8*>(dst);
        handedOut.insert(handedOut.end(), p, p + n);
        return n;
    }
    u64 getRemainingByteSize() override { return m_streamer.getSize() - m_streamer.getPosition(); }
    u64 getEntireByteSize() override { return m_streamer.getSize(); }
    u64 getEntireSampleSize() override { return m_left ? m_left->sampleCount : 0; }
    u64 getCurrentSamplePosition() override { return m_streamer.getPosition() / (8 * m_channelCount) * 14; }
    const void* getCurrentUserObject() override { return this; }
    void prefetchNextStream() override {}
    void setNextStreamNow() override {}
    const sorn::DspAdpcmHeader* getDspadpcmL() override { return m_left; }
    const sorn::DspAdpcmHeader* getDspadpcmR() override { return m_right; }

    std::vector<u8> handedOut;

private:
    sorn::AsyncReadStreamer& m_streamer;
    const sorn::DspAdpcmHeader* m_left;
    const sorn::DspAdpcmHeader* m_right;
};

// One refill round: finished reads taken, the next asked and served.
void refill(sorn::AsyncReadStreamer& streamer, sorn::StreamingThread& thread) {
    streamer.update(true);
    thread.processPass();
    thread.processPass();
    streamer.update(true);
}

bool readHeaders(sorn::WaveFile& wave, const u8* data, size_t size) {
    sorn::RiffChunkManager::createSingleton();
    sorn::RiffChunkManager::singleton()->m_loadData = false;
    sorn::MemoryStream stream(data, size);
    sorn::Serializer serializer(&stream);
    return wave.read(serializer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    setUpAudioOnce();
    const u32 blocks = sorn::Memory::getMem2BlockCount();
    sorn::WaveFile wave;
    if (!readHeaders(wave, data, size)) {
        zokfuzz::check(wave.getRoot() == nullptr, "a failed read keeps no tree");
        zokfuzz::check(sorn::Memory::getMem2BlockCount() == blocks, "a failed read keeps no block");
        return 0;
    }
    zokfuzz::check(wave.getChunkData("datS") == nullptr && wave.getChunkData("datL") == nullptr,
                   "without the load-data flag no sample chunk is loaded");
    // The sample chunk: "datS" when it holds bytes, else "datL".
    const bool stereo = wave.getChunkSize("datS") != 0;
    const char* chunk = stereo ? "datS" : "datL";
    const u64 offset = wave.getChunkOffsetInStream(chunk);
    const u64 chunkSize = wave.getChunkSize(chunk);
    zokfuzz::check(offset + chunkSize <= size, "the sample chunk lies inside the file");

    sorn::DspAdpcmHeader left{}, right{};
    const bool hasLeft = left.read(wave.getChunkData("dspL"), wave.getChunkSize("dspL"));
    const bool hasRight = right.read(wave.getChunkData("dspR"), wave.getChunkSize("dspR"));

    // The window on the file, its prebuffer (a tail shorter than a buffer
    // joins it), and the streamer over both.
    sorn::MemoryStream file(data, size);
    sorn::SeekableStreamPart window;
    window.set(&file, offset, chunkSize);
    zokfuzz::check(window.getSize() == chunkSize && window.getPosition() == 0, "the window is the sample chunk");
    u64 prebufferSize = chunkSize < StreamBufferBytes ? chunkSize : StreamBufferBytes;
    if (chunkSize - prebufferSize < StreamBufferBytes)
        prebufferSize = chunkSize;
    std::vector<u8> prebuffer(prebufferSize);
    zokfuzz::check(window.read(prebuffer.data(), prebufferSize) == prebufferSize, "the prebuffer reads whole");
    zokfuzz::check(prebufferSize == 0 || std::memcmp(prebuffer.data(), data + offset, prebufferSize) == 0,
                   "the prebuffer is the chunk's");

    static sorn::StreamingThread* thread = new sorn::StreamingThread();
    {
        sorn::AsyncReadStreamer streamer;
        zokfuzz::check(streamer.allocateBuffers(StreamBufferBytes), "the streamer's buffers");
        streamer.setStreamingThread(thread);
        streamer.setStreamData(prebuffer.data(), prebufferSize, &window, nullptr);
        streamer.seek(0, 0);
        refill(streamer, *thread);
        StreamerProvider provider(streamer, stereo ? 2 : 1, hasLeft ? &left : nullptr,
                                  stereo && hasRight ? &right : nullptr);

        // The voice, when the file's format is one it plays.
        sorn::Format format(false, false);
        format.setFormatHeader(wave.getChunkData("fmt "), wave.getChunkSize("fmt "));
        {
            sorn::ADPCMStreamSoundNative voice(stereo ? sorn::StreamSoundNative::ModeInterleaved
                                                      : sorn::StreamSoundNative::ModeMono);
            if (hasLeft && (!stereo || hasRight) && voice.createVoice(&format) &&
                voice.allocateBuffers(VoiceBufferBytes)) {
                voice.prepare(&provider);
                voice.updateVolume(true);
                voice.start();
                for (u32 i = 0; i < AudioFrames; ++i) {
                    AXHostTick();
                    voice.update();
                    refill(streamer, *thread);
                }
                voice.stop();
                AXHostTick();
                voice.update();
            }
            voice.destroyVoice();
        }
        // The voice's registration and its withdrawal wait in the audio
        // callback's ring until a frame runs.
        AXHostTick();
        // The rest, drained as the voice would pull it.
        u8 chunkOut[700];
        for (u32 round = 0; round < 4096 && provider.handedOut.size() < chunkSize; ++round) {
            while (provider.pullData(chunkOut, sizeof(chunkOut)) != 0) {
            }
            refill(streamer, *thread);
        }
        zokfuzz::check(provider.handedOut.size() == chunkSize, "the streamer hands out the whole chunk");
        zokfuzz::checkSame(provider.handedOut.data(), provider.handedOut.size(), data + offset, chunkSize,
                           "the streamer hands out the chunk's bytes in order");
        u8 more;
        zokfuzz::check(provider.pullData(&more, 1) == 0, "nothing follows the chunk");
        streamer.reinit();
    }
    std::vector<i16> out(2 * AXHostOutputAvailable());
    AXHostTakeOutput(out.data(), u32(out.size() / 2));
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const ZOK::tools::SoundFileRecipe& recipe) {
        const std::vector<u8> bytes = ZOK::tools::writeSoundFile(recipe);
        sorn::WaveFile wave;
        if (!readHeaders(wave, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "seed %s does not read\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    auto signal = [](u32 n, int step) {
        std::vector<i16> s(n);
        for (u32 i = 0; i < n; ++i)
            s[i] = i16(((i * u32(step)) % 2000) * 8 - 8000);
        return s;
    };
    {
        ZOK::tools::SoundFileRecipe r;
        r.left = signal(1400, 3);
        put("mono", r);
    }
    {
        ZOK::tools::SoundFileRecipe r;
        r.left = signal(3136, 5);
        r.right = signal(3136, 7);
        r.interleaved = true;
        put("stereo_interleaved", r);
    }
    {
        ZOK::tools::SoundFileRecipe r;
        r.left = signal(200, 11);
        r.loop = true;
        r.sampleRate = 48000;
        put("short_looping", r);
    }
    {
        ZOK::tools::SoundFileRecipe r;
        r.left = signal(700, 13);
        r.writeDspL = false;
        put("no_left_header", r);
    }
    return failures;
}
