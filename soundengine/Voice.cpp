/*
 * Drives one or two AX hardware voices per sound. The caller's methods change bookkeeping fields
 * and queue commands; processCommand carries these out on the audio callback's side, where the AX
 * voices are acquired, programmed, started and stopped. Releasing a voice on destruction is the
 * exception and happens directly. A buffer sound checks its DSP-ADPCM headers first, then queues
 * the creation followed by the programming of addresses and coefficients. The left and right
 * voices are held as a pair: a stereo sound has both or neither.
 */
#include "soundengine/Voice.h"

#include <sdk/os/OS.h>

#include <cmath>
#include <initializer_list>
#include <stdint.h>

#include "soundengine/Initializer.h"

namespace sorn {

namespace {

// The header fields are big-endian; building them byte by byte works for unaligned data and on a
// host of either byte order.
u16 voiceLoad16(const u8* p) { return u16((p[0] << 8) | p[1]); }
u32 voiceLoad32(const u8* p) { return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | p[3]; }
void voiceStore16(u8* p, u16 v) {
    p[0] = u8(v >> 8);
    p[1] = u8(v);
}
void voiceStore32(u8* p, u32 v) {
    voiceStore16(p, u16(v >> 16));
    voiceStore16(p + 2, u16(v));
}

// Commands carry integers inside their pointer arguments, so nothing is allocated or owned.
// Negative values survive the round trip through intptr_t.
void* voiceArg(i32 v) { return reinterpret_cast<void*>(intptr_t(v)); }
i32 voiceArgValue(void* p) { return i32(reinterpret_cast<intptr_t>(p)); }

u16 voiceGain(i32 value) {
    // value is in 1/10000 units of unity.
    i64 g = i64(value) * AX_UNITY_GAIN / 10000;
    if (g < 0)
        g = 0;
    if (g > 0xFFFF)
        g = 0xFFFF;
    return u16(g);
}

} // namespace

bool VoiceNative::isMonoOutput() {
    const EngineInitializer* e = EngineInitializer::singleton();
    return e && e->isMonoOutput();
}

void FormatNative::setDataL(const void* adpcmHeader, const void* data, u32 headerSize, u32 dataSize) {
    m_left.header = adpcmHeader;
    m_left.data = data;
    m_left.headerSize = headerSize;
    m_left.dataSize = dataSize;
}

void FormatNative::setDataR(const void* adpcmHeader, const void* data, u32 headerSize, u32 dataSize) {
    m_right.header = adpcmHeader;
    m_right.data = data;
    m_right.headerSize = headerSize;
    m_right.dataSize = dataSize;
}

// On false the fields keep their former values. The last field read ends at byte 74, and addresses
// are taken as stored, in nibbles from the start of the data; prepareChannel checks them.
bool DspAdpcmHeader::read(const void* bytes, u32 size) {
    if (!bytes || size < Size)
        return false;
    const u8* p = static_cast<const u8*>(bytes);
    sampleCount = voiceLoad32(p + 0);
    nibbleCount = voiceLoad32(p + 4);
    sampleRate = voiceLoad32(p + 8);
    loopFlag = voiceLoad16(p + 12);
    format = voiceLoad16(p + 14);
    loopStart = voiceLoad32(p + 16);
    endAddress = voiceLoad32(p + 20);
    currentAddress = voiceLoad32(p + 24);
    for (int i = 0; i < 16; ++i)
        coefs[i] = i16(voiceLoad16(p + 28 + 2 * i));
    gain = voiceLoad16(p + 60);
    predScale = voiceLoad16(p + 62);
    yn1 = i16(voiceLoad16(p + 64));
    yn2 = i16(voiceLoad16(p + 66));
    loopPredScale = voiceLoad16(p + 68);
    loopYn1 = i16(voiceLoad16(p + 70));
    loopYn2 = i16(voiceLoad16(p + 72));
    return true;
}

void DspAdpcmHeader::write(u8* p) const {
    voiceStore32(p + 0, sampleCount);
    voiceStore32(p + 4, nibbleCount);
    voiceStore32(p + 8, sampleRate);
    voiceStore16(p + 12, loopFlag);
    voiceStore16(p + 14, format);
    voiceStore32(p + 16, loopStart);
    voiceStore32(p + 20, endAddress);
    voiceStore32(p + 24, currentAddress);
    for (int i = 0; i < 16; ++i)
        voiceStore16(p + 28 + 2 * i, u16(coefs[i]));
    voiceStore16(p + 60, gain);
    voiceStore16(p + 62, predScale);
    voiceStore16(p + 64, u16(yn1));
    voiceStore16(p + 66, u16(yn2));
    voiceStore16(p + 68, loopPredScale);
    voiceStore16(p + 70, u16(loopYn1));
    voiceStore16(p + 72, u16(loopYn2));
}

// --- VoiceNative ---

VoiceNative::VoiceNative() {}

VoiceNative::~VoiceNative() {
    // Holds the audio callback off while the voice is taken apart. The release is direct because a
    // queued CmdDestroy would run after the object is gone.
    AudioCallbackDisabler hold;
    releaseNow();
}

void VoiceNative::releaseNow() {
    if (AudioCallbackManager* m = AudioCallbackManager::singleton())
        m->forgetTarget(this);
    freeHardware();
    if (DvdErrorPauseManager* pause = DvdErrorPauseManager::singleton())
        pause->voiceIsDestroyed(this);
    m_playing = false;
    m_created = false;
    m_started = false;
    m_startPending = false;
}

void VoiceNative::createVoice(bool mono, bool highPriority) {
    m_created = true;
    m_everStarted = false;
    m_started = false;
    m_channels = mono ? 1 : 2;
    if (AudioCallbackManager* m = AudioCallbackManager::singleton())
        m->registerCommand(this, CmdCreate, voiceArg(mono), voiceArg(highPriority));
    // No volume scales to -1, so the first volume set after a creation is sent even if it equals
    // the one before. The pan itself is kept and goes into that volume.
    m_lastVolume = m_lastPitch = m_lastPan = -1;
    m_pauseCount = 0;
    m_pausedInCallback = 0;
}

void VoiceNative::destroyVoice() {
    if (AudioCallbackManager* m = AudioCallbackManager::singleton())
        m->registerCommand(this, CmdDestroy);
    m_created = false;
}

void VoiceNative::start() {
    // Keeps isPlaying true from this call until the callback has carried out the start. It is set
    // before the command is queued, because startFromAudioCallback clears it.
    m_startPending = true;
    m_syncOwner = nullptr;
    // Pauses made before a start do not carry over; a later resume without a new pause does
    // nothing.
    m_pauseCount = 0;
    m_pausedInCallback = 0;
    m_started = true;
    m_everStarted = true;
    if (AudioCallbackManager* m = AudioCallbackManager::singleton())
        m->registerCommand(this, CmdStart);
}

void VoiceNative::startFromAudioCallback() {
    if (DvdErrorPauseManager* pause = DvdErrorPauseManager::singleton())
        pause->startVoice(this);
    else
        startHardware();
    m_startPending = false;
    m_syncOwner = nullptr;
}

void VoiceNative::stop() {
    if (AudioCallbackManager* m = AudioCallbackManager::singleton())
        m->registerCommand(this, CmdStop);
    m_started = false;
}

void VoiceNative::pause() {
    // Pauses nest, and just the first one reaches the hardware. After two pauses the first resume
    // lowers the count to 1 and sends nothing; the second sends CmdResume.
    if (m_pauseCount++ == 0)
        if (AudioCallbackManager* m = AudioCallbackManager::singleton())
            m->registerCommand(this, CmdPause);
}

void VoiceNative::resume() {
    if (m_pauseCount <= 0)
        return;
    if (--m_pauseCount == 0)
        if (AudioCallbackManager* m = AudioCallbackManager::singleton())
            m->registerCommand(this, CmdResume);
}

bool VoiceNative::isPlaying() const {
    // A paused sound counts as playing although its hardware is stopped. The callback's own flag
    // covers the time between resume(), which brings the count to 0, and the command that restarts
    // the voices.
    return m_startPending || (m_started && (m_pauseCount > 0 || m_pausedInCallback > 0)) || m_playing;
}

void VoiceNative::internalSetDecibelVolume(float dB) {
    // On mono output both voices of a stereo sound are mixed into both sides, so each is lowered
    // by 3 dB, to about 0.71 of its level.
    if (m_channels == 2 && isMonoOutput())
        dB -= 3.f;
    const float linear = dB < -96.f ? 0.f : Calcs::getLinearVolumeFromDecibelVolume(dB);
    const i32 v = i32(10000.f * linear);
    if (v != m_lastVolume) {
        i32 left = v;
        i32 right = v;
        if (m_channels == 1) {
            // Equal-power panning: the squares of the two gains add up to the square of the
            // volume. At full volume, pan 0 gives p = 0.5 and 7071 on each side; pan -1 gives
            // 10000 and 0. The pan must lie in -1..1, or one root is of a negative number.
            const float p = (1.f + m_pan) * 0.5f;
            left = i32(10000.f * linear * std::sqrt(1.f - p));
            right = i32(10000.f * linear * std::sqrt(p));
        }
        if (AudioCallbackManager* m = AudioCallbackManager::singleton())
            m->registerCommand(this, CmdSetVolumes, voiceArg(left), voiceArg(right));
    }
    m_linearVolume = linear;
    m_lastVolume = v;
}

void VoiceNative::setPitch(float pitch) {
    // Compared and sent in steps of 1/10000, so a smaller change queues no command.
    const i32 v = i32(10000.f * pitch);
    if (v != m_lastPitch)
        if (AudioCallbackManager* m = AudioCallbackManager::singleton())
            m->registerCommand(this, CmdSetPitch, voiceArg(v));
    m_pitch = pitch;
    m_lastPitch = v;
}

void VoiceNative::setPan(float pan) {
    // Returns before the pan is stored: on mono output the previous pan stays in use for later
    // volumes.
    if (isMonoOutput())
        return;
    const i32 v = i32(10000.f * pan);
    // A stereo sound just stores its pan; its two voices keep their fixed sides.
    if (v != m_lastPan && m_channels == 1) {
        const float p = (1.f + pan) * 0.5f;
        const i32 left = i32(10000.f * m_linearVolume * std::sqrt(1.f - p));
        const i32 right = i32(10000.f * m_linearVolume * std::sqrt(p));
        if (AudioCallbackManager* m = AudioCallbackManager::singleton())
            m->registerCommand(this, CmdSetVolumes, voiceArg(left), voiceArg(right));
    }
    m_pan = pan;
    m_lastPan = v;
}

// The left voice answers for both, as there is no right voice without a left one.
bool VoiceNative::isHardwareRunning() const { return m_left && AXGetVoiceState(m_left) == AX_VOICE_RUN; }

void VoiceNative::startHardware() {
    if (m_left)
        AXSetVoiceState(m_left, AX_VOICE_RUN);
    if (m_right)
        AXSetVoiceState(m_right, AX_VOICE_RUN);
}

void VoiceNative::stopHardware() {
    if (m_left)
        AXSetVoiceState(m_left, AX_VOICE_STOP);
    if (m_right)
        AXSetVoiceState(m_right, AX_VOICE_STOP);
}

void VoiceNative::freeHardware() {
    if (m_left)
        AXFreeVoice(m_left);
    if (m_right)
        AXFreeVoice(m_right);
    m_left = m_right = nullptr;
}

void VoiceNative::onReacquired(AXVPB* taken, void* context) {
    VoiceNative* voice = static_cast<VoiceNative*>(context);
    // AX has already taken this voice back, so its pointer is cleared first and freeHardware does
    // not free it. What freeHardware still finds is the other half of a stereo pair, which is
    // given up too. The virtual hook runs last, with both pointers null.
    if (voice->m_left == taken)
        voice->m_left = nullptr;
    if (voice->m_right == taken)
        voice->m_right = nullptr;
    voice->freeHardware();
    voice->voiceIsReacquiredByAX();
}

void VoiceNative::processCommand(u32 command, void** args) {
    DvdErrorPauseManager* pause = DvdErrorPauseManager::singleton();
    switch (command) {
    case CmdCreate: {
        const bool mono = voiceArgValue(args[0]) != 0;
        const u32 priority = voiceArgValue(args[1]) ? 31 : 15;
        // A second creation gives back the voices of the first before it acquires new ones.
        freeHardware();
        m_left = AXAcquireVoice(priority, &VoiceNative::onReacquired, this);
        if (m_left && !mono) {
            m_right = AXAcquireVoice(priority, &VoiceNative::onReacquired, this);
            // Without a right voice the left is given up as well. Later commands then find null
            // pointers and leave the hardware alone.
            if (!m_right) {
                AXFreeVoice(m_left);
                m_left = nullptr;
            }
        }
        const AXPBVE ve = {AX_UNITY_GAIN, 0};
        // The voices stay inaudible until a CmdSetVolumes arrives.
        const AXPBMIX silence = {0, 0};
        for (AXVPB* v : {m_left, m_right}) {
            if (!v)
                continue;
            AXSetVoiceVe(v, &ve);
            AXSetVoiceSrcType(v, AX_SRC_TYPE_LINEAR);
            // The ratio is source samples per output sample at the 32 kHz mixing rate: a 48000 Hz
            // source gives 1.5. The sample rate must therefore be set before the creation is
            // queued.
            AXSetVoiceSrcRatio(v, float(m_sampleRate) / 32000.f);
            AXSetVoiceMix(v, &silence);
        }
        if (pause)
            pause->voiceIsCreated(this);
        break;
    }
    case CmdDestroy:
        freeHardware();
        if (pause)
            pause->voiceIsDestroyed(this);
        m_playing = false;
        break;
    case CmdStart:
        startFromAudioCallback();
        break;
    case CmdStop:
        m_playing = false;
        if (pause)
            pause->stopVoice(this);
        else
            stopHardware();
        break;
    case CmdPause:
        m_pausedInCallback = 1;
        if (pause)
            pause->pauseVoice(this);
        else
            stopHardware();
        break;
    case CmdResume:
        if (pause)
            pause->resumeVoice(this);
        else
            startHardware();
        // Cleared after the restart, so that isPlaying does not drop to false in between.
        m_pausedInCallback = 0;
        break;
    case CmdSetVolumes: {
        const u16 left = voiceGain(voiceArgValue(args[0]));
        const u16 right = voiceGain(voiceArgValue(args[1]));
        // A right voice implies a left one, hence no null test on m_left here. Each voice feeds
        // its own side; in the other branch every voice feeds both sides, which gives a
        // one-channel sound its pan.
        if (m_channels == 2 && m_right && !isMonoOutput()) {
            const AXPBMIX l = {left, 0};
            const AXPBMIX r = {0, right};
            AXSetVoiceMix(m_left, &l);
            AXSetVoiceMix(m_right, &r);
        } else {
            const AXPBMIX both = {left, right};
            if (m_left)
                AXSetVoiceMix(m_left, &both);
            if (m_right)
                AXSetVoiceMix(m_right, &both);
        }
        break;
    }
    case CmdSetPitch: {
        // Pitch 1 at 48000 Hz gives 1.5; pitch 2 would give 3 and is held at 2. A zero or negative
        // pitch ends at the lower limit of 0.001, so the voice still moves forward.
        float ratio = float(voiceArgValue(args[0])) / 10000.f * float(m_sampleRate) / 32000.f;
        if (!(ratio >= 0.001f))
            ratio = 0.001f;
        if (ratio > 2.f)
            ratio = 2.f;
        if (m_left)
            AXSetVoiceSrcRatio(m_left, ratio);
        if (m_right)
            AXSetVoiceSrcRatio(m_right, ratio);
        break;
    }
    default:
        break;
    }
}

// --- BufferSoundNative ---

bool BufferSoundNative::prepareChannel(const FormatNative::Channel& channel, ChannelSetup& out) {
    // An absent channel fails here, which is how createVoice learns that a format has no right
    // side. On false, out may be partly filled and must not be used.
    if (!channel.header || !channel.data)
        return false;
    if (!out.header.read(channel.header, channel.headerSize))
        return false;
    out.dataPhysical = OSCachedToPhysical(channel.data);
    if (!out.dataPhysical || (out.dataPhysical & 31))
        return false;
    // The hardware plays from the data block only: every address of the
    // header lies inside it, and none comes before the first sample.
    const u64 nibbles = u64(channel.dataSize) * 2;
    const DspAdpcmHeader& h = out.header;
    // Two nibbles per byte: 64 bytes of data allow end addresses up to 127. The loop start is
    // checked even when the sound will not loop.
    if (h.endAddress >= nibbles || h.currentAddress > h.endAddress || h.loopStart > h.endAddress)
        return false;
    if (h.sampleRate == 0 || h.sampleRate > 96000)
        return false;
    return true;
}

bool BufferSoundNative::createVoice(const Format* format) {
    if (!format)
        return false;
    ChannelSetup left, right;
    if (!prepareChannel(format->getLeft(), left))
        return false;
    // A right channel that is missing or fails its checks makes the sound mono instead of failing
    // it.
    const bool stereo = prepareChannel(format->getRight(), right);
    // Headers are copied, but the samples are kept by address, so the caller's data blocks must
    // outlive the playback.
    m_setup[0] = left;
    m_setup[1] = stereo ? right : ChannelSetup();
    // Set before the creation because CmdCreate derives its ratio from it; the left channel's rate
    // serves both voices.
    m_sampleRate = left.header.sampleRate;
    createVoice(!stereo, false);
    if (AudioCallbackManager* m = AudioCallbackManager::singleton())
        m->registerCommand(this, CmdPrepareAdpcm, reinterpret_cast<void*>(intptr_t(format->isLooping())));
    setLinearVolume(1.f);
    return true;
}

void BufferSoundNative::programVoice(AXVPB* voice, const ChannelSetup& setup, bool loop) {
    if (!voice)
        return;
    const DspAdpcmHeader& h = setup.header;
    // AX addresses ADPCM data in nibbles, so the physical byte address is doubled. Data at 0x1000
    // gives base 0x2000, and a current address of 2 becomes 0x2002.
    const u32 base = setup.dataPhysical * 2;
    AXPBADDR addr;
    addr.loopFlag = loop ? 1 : 0;
    addr.format = AX_PB_FORMAT_ADPCM;
    addr.loopAddress = h.loopStart + base;
    addr.endAddress = h.endAddress + base;
    addr.currentAddress = h.currentAddress + base;
    AXSetVoiceType(voice, AX_PB_TYPE_NORMAL);
    AXSetVoiceAddr(voice, &addr);
    AXPBADPCM adpcm;
    for (int i = 0; i < 16; ++i)
        adpcm.coefs[i] = h.coefs[i];
    adpcm.gain = h.gain;
    adpcm.predScale = h.predScale;
    adpcm.yn1 = h.yn1;
    adpcm.yn2 = h.yn2;
    AXSetVoiceAdpcm(voice, &adpcm);
    // When the voice jumps back, the decoder needs the predictor and the two previous samples as
    // they were at the loop start; a sound that does not loop gets zeros.
    AXPBADPCMLOOP l = {0, 0, 0};
    if (loop) {
        l.loopPredScale = h.loopPredScale;
        l.loopYn1 = h.loopYn1;
        l.loopYn2 = h.loopYn2;
    }
    AXSetVoiceAdpcmLoop(voice, &l);
}

void BufferSoundNative::processCommand(u32 command, void** args) {
    if (command == CmdPrepareAdpcm) {
        const bool loop = voiceArgValue(args[0]) != 0;
        programVoice(m_left, m_setup[0], loop);
        // For a mono sound m_right is null and programVoice returns at once.
        programVoice(m_right, m_setup[1], loop);
        return;
    }
    VoiceNative::processCommand(command, args);
}

void BufferSoundNative::voiceIsReacquiredByAX() {
    // onReacquired has already dropped both voices, so what remains is to tell the pause manager
    // and clear the playing flag.
    if (DvdErrorPauseManager* pause = DvdErrorPauseManager::singleton())
        pause->voiceIsDestroyed(this);
    m_playing = false;
}

} // namespace sorn
