// One audio frame with 80 buffer voices and 2 stereo stream voices playing
// through the sound engine (volumes posted only when they change, the
// command ring drained, the stream voices' post callbacks, their refills on
// the main thread), beside the same hardware voices started directly on the
// mixer without the engine's callback, in the same run. The engine's frame
// callback is counted for allocations, and the commands the unchanged
// volumes post are counted too.
#include <benchmark/benchmark.h>
#include <sdk/ax/ax.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "soundengine/AudioCallback.h"
#include "soundengine/SornInterface.h"
#include "soundengine/SornMemory.h"
#include "soundengine/StreamSound.h"
#include "support/AllocationCounter.h"
#include "tools/sound_writer/SoundWriter.h"

namespace {

using namespace benchsupport;

// The direct path starts BufferVoices + 2 * StreamVoices voices, so both benchmarks load the mixer
// with 84; change a count here and both sides follow.
constexpr u32 BufferVoices = 80;
constexpr u32 StreamVoices = 2;
// 400 whole ADPCM frames of 14 samples, so no frame is partly filled when the data repeats.
constexpr u32 Samples = 14 * 400;

// step is radians per sample: 0.05 at 32000 Hz is a tone of about 255 Hz. The peak of 8000 stays
// well inside i16.
std::vector<i16> frameSignal(u32 n, double step) {
    std::vector<i16> s(n);
    for (u32 i = 0; i < n; ++i)
        s[i] = i16(8000.0 * std::sin(double(i) * step));
    return s;
}

// An endless stereo source: the interleaved frames again and again.
class LoopingProvider : public sorn::WiiAdpcmSoundStreamDataProvider {
public:
    // Both channels are encoded from the same number of samples, so their frames pair up when
    // interleaved; the different steps give each side its own tone.
    LoopingProvider() {
        ZOK::tools::SoundBytes l, r;
        ZOK::tools::encodeDspAdpcm(frameSignal(Samples, 0.05), 32000, false, m_left, l);
        ZOK::tools::encodeDspAdpcm(frameSignal(Samples, 0.08), 32000, false, m_right, r);
        m_data = ZOK::tools::interleaveDspAdpcmFrames(l, r);
        m_channelCount = 2;
    }
    // Always fills the whole request, in as many pieces as the wrap needs. With 6400 bytes held
    // and m_at at 6000, a pull of 1000 copies 400 bytes, then 600 from the start, and leaves m_at
    // at 600. m_data must not be empty, or the modulo would divide by zero.
    u64 pullData(void* dst, u64 size) override {
        u8* out = static_cast<u8*>(dst);
        for (u64 done = 0; done < size;) {
            u64 n = m_data.size() - m_at;
            if (n > size - done)
                n = size - done;
            memcpy(out + done, m_data.data() + m_at, size_t(n));
            done += n;
            m_at = (m_at + n) % m_data.size();
        }
        m_pulled += size;
        return size;
    }
    // The largest value that is still positive as a signed 64-bit number. It does not shrink as
    // data is pulled, so a stream never sees an end.
    u64 getRemainingByteSize() override { return ~u64(0) >> 1; }
    u64 getEntireByteSize() override { return ~u64(0) >> 1; }
    u64 getEntireSampleSize() override { return ~u64(0) >> 1; }
    // 16 interleaved bytes hold one 8-byte frame per channel, which is 14 samples per channel.
    // Dividing first drops a partial frame: 40 bytes give 2 * 14 = 28.
    u64 getCurrentSamplePosition() override { return m_pulled / 16 * 14; }
    const void* getCurrentUserObject() override { return this; }
    void prefetchNextStream() override {}
    void setNextStreamNow() override {}
    // Points into this object, so the provider has to outlive whoever keeps the header.
    const sorn::DspAdpcmHeader* getDspadpcmL() override { return &m_left; }
    const sorn::DspAdpcmHeader* getDspadpcmR() override { return &m_right; }

private:
    sorn::DspAdpcmHeader m_left{}, m_right{};
    ZOK::tools::SoundBytes m_data;
    u64 m_at = 0;
    u64 m_pulled = 0;
};

// The engine's frame callback, counted.
void countedAudioCallback() {
    // The flag is up only during the callback, so allocations made by the refills or by the
    // benchmark loop are left out of the count.
    s_counting = true;
    sorn::AudioCallbackManager::staticAudioCallback();
    s_counting = false;
}

struct FrameBench {
    std::unique_ptr<ZOK::SornInterface> sorn;
    void* sample = nullptr;
    u32 sampleSize = 0;
    std::vector<u8> header;
    std::vector<std::unique_ptr<sorn::BufferSoundNative>> buffers;
    std::vector<std::unique_ptr<LoopingProvider>> providers;
    std::vector<std::unique_ptr<sorn::ADPCMStreamSoundNative>> streams;
    std::vector<i16> drain = std::vector<i16>(2 * AX_FRAME_SAMPLES);

    explicit FrameBench(bool engine) {
        // The benchmark library may call a benchmark function several times, and each call builds
        // a new fixture on the same host mixer, so its state is reset first.
        AXHostReset();
        installCountingHooks();
        sorn.reset(new ZOK::SornInterface());
        static char memory[32];
        ZOK::SornInterface::InitStruct init;
        init.audioMemory = memory;
        sorn->initLowLevelAudio(&init);
        AXInitSpecifyMem(AX_MAX_VOICES, nullptr);
        sorn::DspAdpcmHeader h;
        ZOK::tools::SoundBytes data;
        ZOK::tools::encodeDspAdpcm(frameSignal(Samples, 0.03), 32000, true, h, data);
        header.assign(sorn::DspAdpcmHeader::Size, 0);
        h.write(header.data());
        sampleSize = u32(data.size());
        // One copy of the sample serves all the buffer voices, so it is freed only after they are
        // gone.
        sample = sorn::Memory::mallocMem2Aligned32(sampleSize, sorn::Memory::TypeSampleData);
        memcpy(sample, data.data(), sampleSize);
        if (engine)
            startThroughTheEngine();
        else
            startDirectly(h);
        // Warm: the first frames run the creation commands.
        for (int i = 0; i < 8; ++i)
            frame();
    }
    // Users go before what they point to: streams hold raw provider pointers, and the buffer
    // voices were given the sample's address.
    ~FrameBench() {
        streams.clear();
        providers.clear();
        buffers.clear();
        sorn::Memory::freeMem2Aligned32(sample);
        AXHostReset();
        sorn.reset();
    }
    void startThroughTheEngine() {
        AXRegisterCallback(&countedAudioCallback);
        for (u32 i = 0; i < BufferVoices; ++i) {
            buffers.emplace_back(new sorn::BufferSoundNative());
            sorn::Format f(false, true);
            f.setDataL(header.data(), sample, u32(header.size()), sampleSize);
            buffers.back()->createVoice(&f);
            // The same 0.2 that every later frame sets again; a different value there would turn
            // the unchanged volumes into changed ones.
            buffers.back()->setLinearVolume(0.2f);
            buffers.back()->updateVolume(true);
            buffers.back()->start();
        }
        const u8 fmt[8] = {0, 1, 0, 2, 0, 0, 0x7D, 0};
        for (u32 i = 0; i < StreamVoices; ++i) {
            providers.emplace_back(new LoopingProvider());
            streams.emplace_back(new sorn::ADPCMStreamSoundNative(sorn::StreamSoundNative::ModeInterleaved));
            sorn::Format f(false, false);
            f.setFormatHeader(fmt, sizeof(fmt));
            streams.back()->createVoice(&f);
            streams.back()->allocateBuffers(18432);
            streams.back()->prepare(providers.back().get());
            streams.back()->updateVolume(true);
            streams.back()->start();
        }
    }
    // The same hardware voices, programmed and started by hand.
    void startDirectly(const sorn::DspAdpcmHeader& h) {
        // ADPCM voice addresses count 4-bit nibbles, two per byte. For a sample at physical 0x1000
        // the base is 0x2000, and a header offset of 2 becomes 0x2002.
        const u32 base = 2 * OSCachedToPhysical(sample);
        for (u32 i = 0; i < BufferVoices + 2 * StreamVoices; ++i) {
            AXVPB* v = AXAcquireVoice(15, nullptr, nullptr);
            // The leading 1 is the loop flag: the voice returns to loopStart at the end address,
            // so the load stays constant however long the run is.
            AXPBADDR addr = {1, AX_PB_FORMAT_ADPCM, h.loopStart + base, h.endAddress + base, h.currentAddress + base};
            AXSetVoiceAddr(v, &addr);
            AXPBADPCM adpcm;
            memcpy(adpcm.coefs, h.coefs, sizeof(adpcm.coefs));
            adpcm.gain = 0;
            adpcm.predScale = h.predScale;
            adpcm.yn1 = adpcm.yn2 = 0;
            AXSetVoiceAdpcm(v, &adpcm);
            // 6553 is 0.2 * 32768 rounded down, matching the linear volume given to the engine's
            // voices.
            const AXPBMIX mix = {6553, 6553};
            AXSetVoiceMix(v, &mix);
            AXSetVoiceSrcType(v, AX_SRC_TYPE_LINEAR);
            AXSetVoiceState(v, AX_VOICE_RUN);
        }
    }
    // The game's frame: unchanged volumes, the streams' refills; then the
    // audio frame.
    void frame() {
        // Both lists are empty when the voices were started directly, which leaves just the tick
        // and the output.
        for (auto& b : buffers) {
            b->setLinearVolume(0.2f);
            b->updateVolume(false);
        }
        for (auto& s : streams)
            s->update();
        AXHostTick();
        AXHostTakeOutput(drain.data(), AX_FRAME_SAMPLES);
    }
};

// Repeats the steps of frame() inline, so that the pending commands can be read after the volumes
// and before the stream updates add any of their own.
void BM_AudioFrameThroughTheEngine(benchmark::State& state) {
    FrameBench bench(true);
    // The constructor's eight warm frames already ran through the counted callback, so the count
    // starts over here.
    s_allocations = 0;
    u64 commands = 0;
    for (auto _ : state) {
        for (auto& b : bench.buffers) {
            b->setLinearVolume(0.2f);
            b->updateVolume(false);
        }
        commands += sorn::AudioCallbackManager::singleton()->getPendingCommands();
        for (auto& s : bench.streams)
            s->update();
        AXHostTick();
        AXHostTakeOutput(bench.drain.data(), AX_FRAME_SAMPLES);
    }
    // These counters are totals over all iterations, not per-frame figures.
    state.counters["callback_allocations"] = double(s_allocations);
    state.counters["commands_of_unchanged_volumes"] = double(commands);
    // Reads exactly two streams, so StreamVoices cannot drop below 2 without changing this sum.
    state.counters["stream_underruns"] =
        double(bench.streams[0]->getUnderrunCount() + bench.streams[1]->getUnderrunCount());
}
BENCHMARK(BM_AudioFrameThroughTheEngine);

// The engine is still initialised here, but countedAudioCallback is not registered and no engine
// voices exist. The time beyond this in the other benchmark is the cost of the volumes, the
// refills and the callback.
void BM_AudioFrameOnTheMixerAlone(benchmark::State& state) {
    FrameBench bench(false);
    for (auto _ : state) {
        AXHostTick();
        AXHostTakeOutput(bench.drain.data(), AX_FRAME_SAMPLES);
    }
}
BENCHMARK(BM_AudioFrameOnTheMixerAlone);

} // namespace

BENCHMARK_MAIN();
