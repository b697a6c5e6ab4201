/*
 * Feeds a music voice from a chain of parts, with one streamer and two file pairs used in turn. A
 * part is first prepared as the next one, which points the streamer at its prebuffer and data
 * window, and later becomes current when the read position goes back to 0. The position, size and
 * tick queries answer from the current part or the streamer, while the ADPCM headers come from the
 * pair published last. Preparing must come before the switch, because the switch takes whatever
 * part is waiting.
 */
#include "soundengine/ADPCMDataProvider.h"

#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/file/FileServer.h"
#include "core/string/String.h"
#include "engine/sound/MusicPart.h"
#include "soundengine/Initializer.h"
#include "soundengine/MemoryBlock.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/StreamSound.h"
#include "soundengine/StreamingThread.h"

namespace ZOK {

namespace {

// The data chunk of a part's file: "datS" when its size is not 0, else
// "datL".
const char* providerDataChunk(const sorn::WaveFile& wave) { return wave.getChunkSize("datS") ? "datS" : "datL"; }

// Fails when the chunk is absent or its header does not parse; the caller stores the answer, so a
// mono file simply leaves its right side unset.
bool providerReadHeader(const sorn::WaveFile& wave, const char* name, sorn::DspAdpcmHeader& out) {
    const void* body = wave.getChunkData(name);
    return body && out.read(body, wave.getChunkSize(name));
}

} // namespace

ADPCMDataProvider::ADPCMDataProvider(u32 channels) {
    m_channelCount = channels;
    const sorn::EngineInitializer* engine = sorn::EngineInitializer::singleton();
    const u32 nominal = engine ? engine->getStreamBufferSize(sorn::EngineInitializer::KindDspAdpcm, channels) : 0;
    ZOK_ASSERT_MSG(nominal, "a music data provider is made before the sound engine's initializer");
    // With a size of 0 the streamer gets no buffers and its request length always comes out 0, so
    // only a preload could be served.
    if (nominal)
        m_streamer.allocateBuffers(nominal);
}

ADPCMDataProvider::~ADPCMDataProvider() { m_streamer.reinit(); }

void ADPCMDataProvider::init(Instance* instance, const MusicPart* part, sorn::StreamSoundNative* voice) {
    m_instance = instance;
    m_voice = voice;
    // Ends the reads of the previous play before setNextPart below touches a file pair.
    m_streamer.reinit();
    m_currentPart = nullptr;
    m_nextPart = nullptr;
    m_nextChoiceChanged = false;
    setNextPart(part);
    setNextStreamNow();
}

void ADPCMDataProvider::setNextPart(const MusicPart* part) {
    m_nextPart = part;
    if (!part) {
        m_streamer.reinit();
        return;
    }
    if (const sorn::WaveFile* wave = part->getWaveFile()) {
        // The pair index starts at 1, so the first part goes to pair 0, the second to pair 1, the
        // third to pair 0 again.
        const u32 pair = m_setupPair ^ 1;
        FilePair& f = m_files[pair];
        // The pair served the part before last: a read of it that is still
        // queued (the thread held off) must not find the new file.
        m_streamer.finishReadsFrom(&f.window);
        ZOK_ASSERT_MSG(!m_thread || !m_thread->hasOpenRequestOn(&f.window),
                       "a music part's file changes while the streaming thread reads it");
        String source;
        part->getPath().getString(source);
        String cooked = source;
        if (const FileServer* server = TemplateSingleton<FileServer>::instance())
            cooked = server->getCookedName(source, 1);
        f.file.setPendingName(cooked);
        const char* data = providerDataChunk(*wave);
        // The window makes offset 0 the first byte of the data chunk, so the streamer's positions
        // count audio bytes and not file bytes.
        f.window.set(&f.file, wave->getChunkOffsetInStream(data), wave->getChunkSize(data));
        f.hasLeft = providerReadHeader(*wave, "dspL", f.left);
        f.hasRight = providerReadHeader(*wave, "dspR", f.right);
        m_setupPair = pair;
        // Stored after both headers are filled in: the release pairs with the acquire in
        // getDspadpcmL and getDspadpcmR, so a reader that sees the new index also sees the
        // finished headers.
        m_headerPair.store(pair, std::memory_order_release);
        const sorn::MemoryBlock* prebuffer = part->getPrebuffer();
        // Both a block and a non-zero size are needed; otherwise the preload is null with size 0
        // and the first request starts at the window's first byte.
        void* preload = prebuffer && part->getPrebufferSize() ? prebuffer->getBuffer() : nullptr;
        m_streamer.setStreamData(preload, preload ? part->getPrebufferSize() : 0, &f.window,
                                 const_cast<MusicPart*>(part));
    }
    m_streamer.setStreamingThread(m_thread);
}

void ADPCMDataProvider::update(bool mayRead) {
    if (m_nextChoiceChanged) {
        m_nextChoiceChanged = false;
        // With no part waiting there is nothing to replace, and the flag is simply dropped.
        if (m_nextPart && m_instance) {
            const MusicPart* next = m_instance->getNextPart();
            if (next != m_nextPart) {
                // The part prefetched last was set up on its own pair (unless
                // it was the current part repeating): the new choice takes
                // that pair back, the current part's pair stays as it is. A
                // current part chosen again is set up afresh there, as the
                // streamer has left its file for the withdrawn one.
                if (m_nextPart != m_currentPart)
                    m_setupPair ^= 1;
                // Example: the current part is on pair 0 and the withdrawn one on pair 1. The flip
                // above makes the index 0, and setNextPart flips it back to 1, so pair 0 is left
                // alone.
                setNextPart(next);
                m_streamer.resetWritePos();
            }
        }
    }
    m_streamer.update(mayRead);
}

void ADPCMDataProvider::prefetchNextStream() {
    const MusicPart* next = m_instance ? m_instance->getNextPart() : nullptr;
    // Skipping setNextPart keeps the pair index, the preload and the window as they are, so only
    // the request position has to go back.
    if (next && next == m_currentPart)
        m_nextPart = m_currentPart; // it repeats: same file, same window
    else
        setNextPart(next);
    m_streamer.resetWritePos();
}

void ADPCMDataProvider::setNextStreamNow() {
    // Seeking first makes the streamer take its total size from the new source, which
    // setStreamData leaves at the old part's size while one is known.
    m_streamer.seek(0, 0);
    m_currentPart = m_nextPart;
    m_nextPart = nullptr;
}

u64 ADPCMDataProvider::getRemainingByteSize() {
    const u64 size = m_streamer.getSize();
    const u64 at = m_streamer.getPosition();
    // The test keeps the unsigned subtraction from wrapping when the position is at or past the
    // size.
    return size > at ? size - at : 0;
}

u64 ADPCMDataProvider::getEntireByteSize() { return m_currentPart ? m_currentPart->getDataSize() : 0; }

u64 ADPCMDataProvider::getEntireSampleSize() { return m_currentPart ? m_currentPart->getSamplesPerChannel() : 0; }

u64 ADPCMDataProvider::getCurrentSamplePosition() {
    // Stereo at byte 1600: 1600 * 14 / 16 = 1400 samples per channel; mono reaches the same count
    // at byte 800. Multiplying before dividing keeps the precision.
    if (!m_currentPart)
        return 0;
    // 8 bytes hold 14 samples of one channel; "datS" interleaves two.
    return m_streamer.getPosition() * 14 / (m_currentPart->isStereo() ? 16 : 8);
}

const sorn::DspAdpcmHeader* ADPCMDataProvider::getDspadpcmL() {
    // The index is loaded once, so the flag and the header come from the same pair.
    const FilePair& f = m_files[m_headerPair.load(std::memory_order_acquire)];
    return f.hasLeft ? &f.left : nullptr;
}

const sorn::DspAdpcmHeader* ADPCMDataProvider::getDspadpcmR() {
    const FilePair& f = m_files[m_headerPair.load(std::memory_order_acquire)];
    return f.hasRight ? &f.right : nullptr;
}

u32 ADPCMDataProvider::getSizeInBars() const { return m_currentPart ? m_currentPart->getTemplate().m_bars : 0; }

u32 ADPCMDataProvider::getNbBeatsPerBar() const {
    return m_currentPart ? m_currentPart->getTemplate().m_beatsPerBar : 0;
}

u32 ADPCMDataProvider::getSizeInTicks() const {
    const u64 ticks = m_currentPart ? m_currentPart->getTemplate().getSizeInTicks() : 0;
    // Clamped, since a plain cast would drop the high bits.
    return ticks > 0xFFFFFFFFull ? 0xFFFFFFFFu : u32(ticks);
}

double ADPCMDataProvider::getSamplesPerTicks() const {
    const u64 ticks = m_currentPart ? m_currentPart->getTemplate().getSizeInTicks() : 0;
    // For example 48000 samples over 96 ticks give 500.0.
    return ticks ? double(m_currentPart->getSamplesPerChannel()) / double(ticks) : 0.0;
}

void ADPCMDataProvider::reinit() {
    m_streamer.reinit();
    // The instance, voice and thread pointers stay set.
    m_currentPart = nullptr;
    m_nextPart = nullptr;
}

bool ADPCMDataProvider::isStopping() const { return m_voice && m_voice->isStopping(); }

} // namespace ZOK
