/*
 * Streams DSP-ADPCM through two buffers that a hardware voice plays in turn. On the update side,
 * update pulls bytes from the provider, submitData readies a buffer and publishes its Info, and a
 * registered command points the voice's loop at it. On the callback side, postCallback sees the
 * voice enter the other buffer, reads the matching Info, sets the new end address and marks the
 * finished buffer for refill. The sides share the Info ring, the refill marks and a few atomics;
 * resetting the ring needs the callback held off.
 */
#include "soundengine/StreamSound.h"

#include <sdk/os/OS.h>

#include <string.h>

#include <stdint.h>

namespace sorn {

namespace {

// Command arguments travel as void pointers, so small integers such as buffer indexes, sample
// counts and flags are cast in here and read back by streamArgValue.
void* streamArg(u64 v) { return reinterpret_cast<void*>(uintptr_t(v)); }
u32 streamArgValue(void* p) { return u32(reinterpret_cast<uintptr_t>(p)); }

// DSP-ADPCM: 8-byte frames of a header byte and 14 samples.
const u32 FrameBytes = 8;
const u32 FrameSamples = 14;

} // namespace

// --- StreamSoundNative ---

StreamSoundNative::StreamSoundNative(u32 channelMode)
    : m_channelMode(channelMode == ModeInterleaved ? ModeInterleaved : ModeMono) {
    if (AudioCallbackManager* m = AudioCallbackManager::singleton())
        m->registerPostCallback(this);
}

StreamSoundNative::~StreamSoundNative() {
    if (AudioCallbackManager* m = AudioCallbackManager::singleton())
        m->unregisterPostCallback(this);
    // The buffers go with the callback held off: it may be reading them.
    AudioCallbackDisabler hold;
    // The release comes before the buffers are freed, so that their memory is still there while it
    // runs.
    releaseNow();
    freeBuffers();
}

// size is the bytes per channel of one buffer. A stereo stream also needs a pull buffer of twice
// that, as the provider delivers both channels interleaved. One failed allocation frees them all,
// so the stream has either a full set or none.
bool StreamSoundNative::allocateBuffers(u64 size) {
    freeBuffers();
    bool ok = size != 0;
    for (u32 i = 0; i < 2 && ok; ++i) {
        if (m_channelMode == ModeInterleaved) {
            ok =
                m_interleavedBuffers[i].block.allocateBuffer(2 * size, MemoryBlock::KindMem2Aligned32,
                                                             Memory::TypeStreamBuffer) &&
                m_leftBuffers[i].block.allocateBuffer(size, MemoryBlock::KindMem2Aligned32, Memory::TypeStreamBuffer) &&
                m_rightBuffers[i].block.allocateBuffer(size, MemoryBlock::KindMem2Aligned32, Memory::TypeStreamBuffer);
        } else {
            ok = m_leftBuffers[i].block.allocateBuffer(size, MemoryBlock::KindMem2Aligned32, Memory::TypeStreamBuffer);
        }
    }
    if (!ok) {
        freeBuffers();
        return false;
    }
    // Twice the channel size in both modes; pullDataToBuffer relies on this when it derives its
    // capacity.
    m_bufferSize = 2 * size;
    return true;
}

void StreamSoundNative::freeBuffers() {
    for (u32 i = 0; i < 2; ++i)
        for (Buffer* b : {&m_interleavedBuffers[i], &m_leftBuffers[i], &m_rightBuffers[i]}) {
            b->block.freeBuffer();
            b->filled = 0;
        }
    m_bufferSize = 0;
}

void StreamSoundNative::start() {
    m_playingPosition.store(0, std::memory_order_release);
    // While the stream waits for data the voice is left alone; update calls start again once the
    // first buffer is in place.
    if (m_state == StateRunning)
        VoiceNative::start();
}

void StreamSoundNative::pause() {
    if (m_state == StateRunning)
        VoiceNative::pause();
    else
        m_state = StatePausedWaiting;
}

void StreamSoundNative::resume() {
    if (m_state == StatePausedWaiting)
        m_state = StateWaiting;
    else
        VoiceNative::resume();
}

bool StreamSoundNative::isPlaying() const {
    // A stream that waits for its first data counts as playing, although its voice has not
    // started.
    return m_state == StateWaiting || m_state == StatePausedWaiting || VoiceNative::isPlaying();
}

void StreamSoundNative::destroyVoice() {
    m_state = StateRunning;
    VoiceNative::destroyVoice();
}

// --- ADPCMStreamSoundNative ---

bool ADPCMStreamSoundNative::createVoice(const Format* format) {
    if (!format || !format->getFormatHeader() || format->getFormatHeaderSize() < 8)
        return false;
    const u8* fmt = static_cast<const u8*>(format->getFormatHeader());
    // The header is big-endian: bytes 2 and 3 hold the channel count, 4 to 7 the sample rate, so
    // 00 00 BB 80 is 48000.
    const u32 channels = u32((fmt[2] << 8) | fmt[3]);
    const u32 rate = (u32(fmt[4]) << 24) | (u32(fmt[5]) << 16) | (u32(fmt[6]) << 8) | fmt[7];
    if (rate == 0 || rate > 96000)
        return false;
    // The buffers were laid out for the channel mode, so a format with another channel count is
    // refused.
    if (channels != (m_channelMode == ModeInterleaved ? 2u : 1u))
        return false;
    m_sampleRate = rate;
    createVoice(channels == 1, true);
    m_stopping.store(false, std::memory_order_release);
    return true;
}

u32 ADPCMStreamSoundNative::firstSampleAddress(u32 i, bool right) const {
    const Buffer& b = right ? m_rightBuffers[i & 1] : m_leftBuffers[i & 1];
    // The DSP addresses ADPCM in 4-bit nibbles, hence the doubling; the 2 added steps over the
    // first frame's header byte.
    return 2 * OSCachedToPhysical(b.block.getBuffer()) + 2;
}

u32 ADPCMStreamSoundNative::lastSampleAddress(u32 i, u32 samples, bool right) const {
    const u32 n = samples ? samples - 1 : 0;
    // A frame spans 16 nibbles, two of them header. For 28 samples n is 27: one whole frame adds
    // 16 and the remaining 13 samples add 13, which lands on the last nibble of the second frame,
    // 31 nibbles from the buffer's start. With 0 samples the result is the first sample's address.
    return firstSampleAddress(i, right) + (n / FrameSamples) * 16 + n % FrameSamples;
}

bool ADPCMStreamSoundNative::pullDataToBuffer(u32 i) {
    if (!m_provider)
        return false;
    Buffer& target = m_channelMode == ModeInterleaved ? m_interleavedBuffers[i & 1] : m_leftBuffers[i & 1];
    // Equals one pull buffer's size in either mode. With 4096 bytes per channel in stereo the
    // capacity is 8192: if 10000 bytes remain, 4096 are read, then the remaining 5904 fit and are
    // taken in one go. The last buffer is thus never a tiny leftover while a full half read came
    // before it.
    const u64 capacity = m_channelMode == ModeInterleaved ? m_bufferSize : m_bufferSize / 2;
    const u64 remaining = m_provider->getRemainingByteSize();
    if (!remaining || !target.block.getBuffer())
        return false;
    // The nominal read is half the buffer; the tail is taken in one read.
    u64 want = remaining <= capacity ? remaining : capacity / 2;
    if (want > target.block.getSize())
        want = target.block.getSize();
    target.filled = m_provider->pullData(target.block.getBuffer(), want);
    if (target.filled > want)
        target.filled = want;
    return target.filled != 0;
}

void ADPCMStreamSoundNative::submitData(u32 i, bool last, u64 startSample, bool setLoop) {
    i &= 1;
    u32 samples;
    if (m_channelMode == ModeInterleaved) {
        Buffer& in = m_interleavedBuffers[i];
        const u8* src = static_cast<const u8*>(in.block.getBuffer());
        u8* left = static_cast<u8*>(m_leftBuffers[i].block.getBuffer());
        u8* right = static_cast<u8*>(m_rightBuffers[i].block.getBuffer());
        // Stereo data alternates 8-byte left and right frames. 4096 bytes make 256 pairs, or 3584
        // samples per channel; bytes short of a whole pair are left out.
        const u64 pairs = in.filled / (2 * FrameBytes);
        for (u64 k = 0; k < pairs; ++k) {
            memcpy(left + k * FrameBytes, src + 2 * k * FrameBytes, FrameBytes);
            memcpy(right + k * FrameBytes, src + 2 * k * FrameBytes + FrameBytes, FrameBytes);
        }
        samples = u32(pairs * FrameSamples);
        // The DSP reads main memory and not the CPU cache, so the copied frames must be written
        // back before the voice gets there.
        DCFlushRange(left, u32(pairs * FrameBytes));
        DCFlushRange(right, u32(pairs * FrameBytes));
        in.filled = 0;
    } else {
        samples = u32(m_leftBuffers[i].filled / FrameBytes * FrameSamples);
        DCFlushRange(m_leftBuffers[i].block.getBuffer(), u32(m_leftBuffers[i].filled));
    }
    m_leftBuffers[i].filled = 0;
    StreamBufferInfo::Info& info = m_bufferInfo.getNextWriteInfo();
    info.switchCount = m_switchCount;
    info.startSample = startSample;
    info.data = m_leftBuffers[i].block.getBuffer();
    info.sampleCount = samples;
    info.part = m_provider ? m_provider->getCurrentUserObject() : nullptr;
    info.owner = this;
    info.last = last;
    // Published before the loop command is registered, so that the Info is already waiting when
    // the voice can jump into this buffer.
    m_bufferInfo.publishWriteInfo();
    if (setLoop)
        if (AudioCallbackManager* m = AudioCallbackManager::singleton())
            m->registerCommand(this, CmdSetLoopAddressOnBuffer, streamArg(i), streamArg(startSample == 0 ? 1 : 0));
    markRefill(i, false);
    m_stopping.store(false, std::memory_order_release);
}

void ADPCMStreamSoundNative::createWithData(u32 i, bool last, u64 startSample) {
    // The ring starts again and its first info becomes the one playing:
    // the callback must not be reading them meanwhile.
    AudioCallbackDisabler hold;
    // An Info left from an earlier run would be taken for the next buffer's, so the ring is
    // emptied first.
    m_bufferInfo.reinit();
    // No loop command here: the voice will start directly on this buffer, through the addresses
    // set below.
    submitData(i, last, startSample, false);
    // Read back at once, because postCallback takes an Info only when the buffer changes, and the
    // first buffer starts without a change.
    m_readInfo = m_bufferInfo.getNextReadInfo();
    if (AudioCallbackManager* m = AudioCallbackManager::singleton()) {
        m->registerCommand(this, CmdSetBufferAddresses, streamArg(i), streamArg(m_readInfo.sampleCount),
                           streamArg(last ? 0 : 1));
        m->registerCommand(this, CmdSetVoiceAdpcm);
    }
    m_state = StateRunning;
}

void ADPCMStreamSoundNative::prepare(WiiAdpcmSoundStreamDataProvider* provider) {
    m_provider = provider;
    if (provider)
        provider->resetSwitchState();
    m_switchCount = 0;
    m_currentBuffer = 0;
    m_state = StateWaiting;
    markRefill(0, false);
    markRefill(1, false);
    m_lastVolume = m_lastPitch = m_lastPan = -1;
    m_lastSeenPosition = 0;
    if (!provider)
        return;
    const u64 start = provider->getCurrentSamplePosition();
    // If the provider has nothing yet the state stays StateWaiting, and update tries again on
    // later calls.
    if (pullDataToBuffer(0)) {
        createWithData(0, provider->getRemainingByteSize() == 0, start);
        m_currentBuffer = 1;
        // Buffer 1 is free from the start, so the next update can fill it while buffer 0 plays.
        markRefill(1, true);
    }
}

void ADPCMStreamSoundNative::update() {
    if (m_state == StateWaiting && m_pauseCount == 0) {
        if (m_provider) {
            const u64 first = m_provider->getCurrentSamplePosition();
            if (pullDataToBuffer(m_currentBuffer)) {
                createWithData(m_currentBuffer, m_provider->getRemainingByteSize() == 0, first);
                m_currentBuffer ^= 1;
                markRefill(m_currentBuffer, true);
                updateVolume(true);
                start();
            }
        }
        return;
    }
    if (isStopped())
        m_stopping.store(false, std::memory_order_release);
    if (!m_provider || !isPlaying() || !isCreated())
        return;
    // This is the sample being heard, which lags behind the provider's pull position by the data
    // still buffered. The source switch is timed by it.
    const u64 position = getPlayingSamplePosition();
    if (needsRefill(0) || needsRefill(1)) {
        const u64 start = m_provider->getCurrentSamplePosition();
        // At the end of a source the pull fails and the refill mark stays set, so each update
        // comes back here until the playing position is close enough to the end for the switch.
        if (pullDataToBuffer(m_currentBuffer)) {
            submitData(m_currentBuffer, m_provider->getRemainingByteSize() == 0, start, true);
            m_currentBuffer ^= 1;
        } else if (m_provider->getRemainingByteSize() == 0 && m_provider->udpateAndChangeSourceWhenPossible(position)) {
            ++m_switchCount;
            // Read again after the switch, since the position now belongs to the new source. A
            // start of 0 makes submitData ask for the header's history at the jump.
            const u64 next = m_provider->getCurrentSamplePosition();
            if (pullDataToBuffer(m_currentBuffer)) {
                submitData(m_currentBuffer, m_provider->getRemainingByteSize() == 0, next, true);
                m_currentBuffer ^= 1;
            } else if (AudioCallbackManager* m = AudioCallbackManager::singleton()) {
                // Nothing follows: the voice ends after the buffer playing.
                m->registerCommand(this, CmdEmptySecondRead);
            }
        }
    }
    // A new source began.
    if (position < m_lastSeenPosition)
        m_provider->resetSwitchState();
    // Kept so that the next update notices a fall, say from 95000 to 1200. The switch state then
    // returns to SwitchPlaying, which lets the following source be prefetched in its turn.
    m_lastSeenPosition = position;
}

void ADPCMStreamSoundNative::stop() {
    // Takes a waiting stream out of its wait as well, so isPlaying goes by the voice again.
    m_state = StateRunning;
    VoiceNative::stop();
    m_currentBuffer = 0;
    markRefill(0, false);
    m_playingPosition.store(0, std::memory_order_release);
}

const DspAdpcmHeader* ADPCMStreamSoundNative::channelHeader(u32 channel) const {
    if (!m_provider)
        return nullptr;
    const DspAdpcmHeader* left = m_provider->getDspadpcmL();
    const DspAdpcmHeader* right = channel == 1 ? m_provider->getDspadpcmR() : nullptr;
    // The second channel falls back to the left header when the source has no right one.
    return right ? right : left;
}

void ADPCMStreamSoundNative::setVoiceAdpcm(bool withHistory) {
    AXVPB* voices[2] = {m_left, m_right};
    for (u32 c = 0; c < 2; ++c) {
        AXVPB* v = voices[c];
        const DspAdpcmHeader* h = channelHeader(c);
        if (!v || !h)
            continue;
        AXSetVoiceType(v, AX_PB_TYPE_STREAM);
        AXPBADPCM adpcm;
        // The voice's current values are fetched first because, without history, only the
        // coefficients and gain are replaced. Overwriting the predictor state of a voice in
        // mid-buffer would break the decoding that is under way.
        AXGetVoiceAdpcm(v, &adpcm);
        for (int k = 0; k < 16; ++k)
            adpcm.coefs[k] = h->coefs[k];
        adpcm.gain = h->gain;
        if (withHistory) {
            adpcm.predScale = h->predScale;
            adpcm.yn1 = h->yn1;
            adpcm.yn2 = h->yn2;
            const AXPBADPCMLOOP loop = {h->loopPredScale, h->loopYn1, h->loopYn2};
            AXSetVoiceAdpcmLoop(v, &loop);
        }
        AXSetVoiceAdpcm(v, &adpcm);
    }
}

void ADPCMStreamSoundNative::processCommand(u32 command, void** args) {
    switch (command) {
    case CmdSetBufferAddresses: {
        const u32 i = streamArgValue(args[0]) & 1;
        const u32 samples = streamArgValue(args[1]);
        const bool loop = streamArgValue(args[2]) != 0;
        AXVPB* voices[2] = {m_left, m_right};
        for (u32 c = 0; c < 2; ++c) {
            if (!voices[c])
                continue;
            AXPBADDR addr;
            addr.loopFlag = loop ? 1 : 0;
            addr.format = AX_PB_FORMAT_ADPCM;
            // The loop first points at the buffer's own start, so a voice whose second buffer is
            // late repeats this one until CmdSetLoopAddressOnBuffer redirects it. With the loop
            // flag 0, for a last buffer, it ends at endAddress.
            addr.loopAddress = firstSampleAddress(i, c == 1);
            addr.currentAddress = addr.loopAddress;
            addr.endAddress = lastSampleAddress(i, samples, c == 1);
            AXSetVoiceAddr(voices[c], &addr);
            AXSetVoiceSrcType(voices[c], AX_SRC_TYPE_NONE);
        }
        m_callbackBuffer.store(i, std::memory_order_release);
        m_callbackOffset = 0;
        m_replaying = false;
        break;
    }
    case CmdSetLoopAddressOnBuffer: {
        const u32 i = streamArgValue(args[0]) & 1;
        // A buffer that begins a source: its first frame was encoded from
        // the source's own starting history, not from the last samples of
        // what plays before it. Carried on, that history can feed a filter
        // whose error grows sample by sample to full scale; so the jump into
        // it loads the header's history (a stream voice keeps its own at a
        // loop, a plain voice takes the loop's).
        const bool sourceStart = streamArgValue(args[1]) != 0;
        AXVPB* voices[2] = {m_left, m_right};
        const Buffer* buffers[2] = {&m_leftBuffers[i], &m_rightBuffers[i]};
        for (u32 c = 0; c < 2; ++c) {
            if (!voices[c] || !buffers[c]->block.getBuffer())
                continue;
            AXSetVoiceLoopAddr(voices[c], firstSampleAddress(i, c == 1));
            // Turned on again because postCallback switches the loop off when a source's last
            // buffer starts; without this the voice would end there and not go on into the next
            // source.
            AXSetVoiceLoop(voices[c], 1);
            // The first byte of a frame is its predictor and scale, which the voice must load when
            // it jumps to the sample just behind it.
            const u8 header = *static_cast<const u8*>(buffers[c]->block.getBuffer());
            const DspAdpcmHeader* h = sourceStart ? channelHeader(c) : nullptr;
            AXSetVoiceType(voices[c], h ? AX_PB_TYPE_NORMAL : AX_PB_TYPE_STREAM);
            const AXPBADPCMLOOP loop = {header, h ? h->yn1 : i16(0), h ? h->yn2 : i16(0)};
            AXSetVoiceAdpcmLoop(voices[c], &loop);
        }
        break;
    }
    case CmdSetVoiceAdpcm:
        setVoiceAdpcm(true);
        break;
    case CmdEmptySecondRead:
        AXSetVoiceLoop(m_left, 0);
        AXSetVoiceLoop(m_right, 0);
        m_stopping.store(true, std::memory_order_release);
        break;
    default:
        VoiceNative::processCommand(command, args);
        break;
    }
}

void ADPCMStreamSoundNative::postCallback() {
    if (!m_left || AXGetVoiceState(m_left) != AX_VOICE_RUN)
        return;
    // The voice reports a nibble address; halving it gives bytes, to compare with the buffers'
    // physical ranges. An address in neither buffer leaves playing at 2, and this callback changes
    // nothing.
    const u32 byteAddress = AXGetVoiceCurrentAddr(m_left) >> 1;
    u32 playing = 2;
    u32 start = 0;
    for (u32 i = 0; i < 2 && playing == 2; ++i) {
        const u32 first = OSCachedToPhysical(m_leftBuffers[i].block.getBuffer());
        if (first && byteAddress >= first && u64(byteAddress) < u64(first) + m_leftBuffers[i].block.getSize()) {
            playing = i;
            start = first;
        }
    }
    if (playing == 2)
        return;
    // A change of buffer means that the voice took the loop jump. Infos are read one per change,
    // in the order they were submitted.
    if (playing != m_callbackBuffer.load(std::memory_order_relaxed)) {
        if (m_bufferInfo.hasReadInfo()) {
            const void* previousPart = m_readInfo.part;
            m_readInfo = m_bufferInfo.getNextReadInfo();
            AXVPB* voices[2] = {m_left, m_right};
            for (u32 c = 0; c < 2; ++c) {
                if (!voices[c])
                    continue;
                // The end can move only now: a voice has one end address, and until the jump it
                // was still that of the previous buffer.
                AXSetVoiceEndAddr(voices[c], lastSampleAddress(playing, m_readInfo.sampleCount, c == 1));
                // No loop target is wanted after a source's last buffer unless a later submit sets
                // one and turns the loop on again.
                if (m_readInfo.last)
                    AXSetVoiceLoop(voices[c], 0);
            }
            markRefill(playing ^ 1, true);
            // The new source's coefficients; its history came with the jump
            // into the buffer, and the samples decoded since carry it on.
            if (m_readInfo.part != previousPart)
                setVoiceAdpcm(false);
        } else {
            // Nothing was submitted for this buffer: its old data plays, the
            // info playing stays.
            m_underruns.fetch_add(1, std::memory_order_acq_rel);
        }
        m_callbackBuffer.store(playing, std::memory_order_release);
        m_callbackOffset = 0;
        m_replaying = false;
    }
    // Eight bytes carry 14 samples: 64 bytes into the buffer gives 112, and with a startSample of
    // 3584 the position is 3696.
    const u64 offset = u64(byteAddress - start) * FrameSamples / FrameBytes;
    if (offset > m_callbackOffset) {
        m_callbackOffset = offset;
        const u64 position = m_readInfo.startSample + offset;
        m_playingPosition.store(position, std::memory_order_release);
        if (StreamBufferInfo::Listener* listener = m_bufferInfo.getListener())
            listener->updateStreamPosition(m_readInfo.part, position);
    } else if (offset < m_callbackOffset && !m_replaying) {
        // The buffer looped onto itself: the next one came too late.
        m_replaying = true;
        m_underruns.fetch_add(1, std::memory_order_acq_rel);
    }
}

void ADPCMStreamSoundNative::voiceIsReacquiredByAX() {
    // As a destroy: the partner is freed already.
    if (DvdErrorPauseManager* pause = DvdErrorPauseManager::singleton())
        pause->voiceIsDestroyed(this);
    m_playing = false;
}

} // namespace sorn
