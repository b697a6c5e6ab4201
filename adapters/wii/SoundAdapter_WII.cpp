/*
 * Plays sounds and music parts through the AX audio library and the sorn sound engine. The
 * constructor sets up the hardware side; init then builds the voice pool if it is missing, the bus
 * table and the low-level engine. Loading parses RIFF files into wave files attached to a Sound or
 * MusicPart, and createSource turns a loaded Sound into a voice handle that the playback calls
 * resolve again on each use. update runs once per frame over buses, voices and music. The voice
 * pool is shared with MusicInstance, so its pointer there has to follow the pool's lifetime.
 */
#include "adapters/wii/SoundAdapter_WII.h"

#include <sdk/ai/ai.h>
#include <sdk/ax/ax.h>
#include <sdk/os/OS.h>

#include <cmath>

#include "core/Assert.h"
#include "core/container/SafeArray.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/MusicPart.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundConfig_Template.h"
#include "soundengine/AudioCallback.h"
#include "soundengine/Initializer.h"
#include "soundengine/InstanceManager.h"
#include "soundengine/MemoryBlock.h"
#include "soundengine/MusicInstance.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/SimpleCacheReadFileStream.h"
#include "soundengine/SoftwareBus.h"
#include "soundengine/SornInterface.h"
#include "soundengine/SornMemory.h"
#include "soundengine/Voice.h"

namespace ZOK {

namespace {

// The test is written as a negated comparison because comparisons with NaN are false: a plain v <
// lo would let NaN through to the voice. With the range 0.5 to 1.5, 2.0 gives 1.5 and NaN gives
// 0.5.
f32 soundWiiClamp(f32 v, f32 lo, f32 hi) {
    if (!(v >= lo)) // NaN goes to the low end
        return lo;
    return v > hi ? hi : v;
}

} // namespace

SoundAdapter_WII::SoundAdapter_WII() : m_audioMemory(nullptr), m_instances(nullptr), m_buses() {
    SimpleCacheReadFileStream::allocateStaticCache(ReadCacheSize);
    m_instances = new (MemoryId::mId_SoundManager) InstanceManager(InstanceCount);
    MusicInstance::setVoicePool(m_instances);
    AIInit(nullptr);
    m_audioMemory = sorn::Memory::mallocMem2Aligned32(AudioMemorySize, sorn::Memory::TypeObject);
    AIInit(nullptr);
    // AX works inside this block from here on, so it must stay allocated until the destructor has
    // removed the callbacks and shut down the low-level audio.
    AXInitSpecifyMem(VoiceCount, m_audioMemory);
    AXRegisterCallback(&sorn::AudioCallbackManager::staticAudioCallback);
    AXSetCompressor(0);
}

SoundAdapter_WII::~SoundAdapter_WII() {
    if (isAvailable())
        shutdown();
    // The pool pointer is cleared only while it still names this adapter's pool, so a pool set by
    // another owner is left alone.
    if (MusicInstance::getVoicePool() == m_instances)
        MusicInstance::setVoicePool(nullptr);
    // The callbacks go before the audio memory is freed: they can run from an interrupt at any
    // moment and would otherwise work on released memory.
    AIRegisterDMACallback(nullptr);
    AXRegisterAuxACallback(nullptr, nullptr);
    AXRegisterAuxBCallback(nullptr, nullptr);
    AXRegisterAuxCCallback(nullptr, nullptr);
    AXRegisterCallback(nullptr);
    // The sound-engine interface exists only when the sound engine's services were installed.
    if (SornInterface* sorn = SornInterface::instance())
        sorn->uninitLowLevelAudio();
    if (m_audioMemory)
        sorn::Memory::freeMem2Aligned32(m_audioMemory);
    m_audioMemory = nullptr;
    SimpleCacheReadFileStream::freeStaticCache();
}

int SoundAdapter_WII::init(int value) {
    if (!SoundAdapter::init(value))
        return 0;
    // shutdown deletes the pool, so an init that follows a shutdown has to make a new one; after
    // plain construction the constructor's pool is kept.
    if (!m_instances)
        m_instances = new (MemoryId::mId_SoundManager) InstanceManager(InstanceCount);
    MusicInstance::setVoicePool(m_instances);
    buildBusTable();
    if (!initInternal()) {
        m_running = false;
        return 0;
    }
    return 1;
}

// Hands the sound engine the same block that the constructor gave to AX. The adapter stays its
// owner and frees it in the destructor.
int SoundAdapter_WII::initInternal() {
    if (!isAvailable())
        return 0;
    SornInterface* sorn = SornInterface::instance();
    ZOK_ASSERT_MSG(sorn, "the sound adapter starts before the sound-engine interface exists");
    if (!sorn)
        return 0;
    SornInterface::InitStruct init;
    init.audioMemory = m_audioMemory;
    init.audioMemorySize = AudioMemorySize;
    return sorn->initLowLevelAudio(&init) ? 1 : 0;
}

// Builds the table in two passes: all buses are created first and linked afterwards, so a bus may
// name a parent that is defined later in the configuration. Without a configuration the table
// stays empty.
void SoundAdapter_WII::buildBusTable() {
    deleteBuses();
    if (!m_config)
        return;
    for (const BusDef& def : m_config->m_buses) {
        SoftwareBus* bus = new (MemoryId::mId_SoundManager) SoftwareBus(&def);
        auto found = m_buses.find(def.m_name);
        if (found != m_buses.end()) {
            // A later definition of the same name replaces the earlier one.
            delete found->second;
            found->second = bus;
        } else {
            m_buses[def.m_name] = bus;
        }
    }
    for (auto& entry : m_buses) {
        SoftwareBus* bus = entry.second;
        const BusDef* def = bus->getBusDef();
        if (!def || def->m_outputs.empty())
            continue;
        // Only the first output is used as the parent. An unknown parent name leaves the bus
        // without one. If A outputs to B and B to A, the bus visited first gets its parent and the
        // second link is refused.
        auto parent = m_buses.find(def->m_outputs[0]);
        if (parent == m_buses.end())
            continue;
        // A parent that is this bus or sits below it would close a cycle.
        if (parent->second->isSelfOrAbove(bus))
            continue;
        bus->setParent(parent->second);
    }
}

void SoundAdapter_WII::deleteBuses() {
    // Voices routed to a bus lose it first.
    if (m_instances)
        for (u32 i = 0; i < m_instances->getVoiceCount(); ++i)
            if (sorn::VoiceNative* v = m_instances->getVoiceAt(i))
                v->setRoutingGroup(nullptr);
    for (auto& entry : m_buses)
        delete entry.second;
    m_buses.clear();
}

void SoundAdapter_WII::shutdown() {
    // The buses go first because deleteBuses walks the voices of m_instances to detach them; with
    // the pool already gone, that step would be skipped.
    deleteBuses();
    if (MusicInstance::getVoicePool() == m_instances)
        MusicInstance::setVoicePool(nullptr);
    delete m_instances;
    m_instances = nullptr;
    SoundAdapter::shutdown();
}

int SoundAdapter_WII::loadSound(Sound* sound, char const* path) {
    if (!sound || !path)
        return 0;
    SimpleCacheReadFileStream stream;
    if (!stream.open(String(path)))
        return 0;
    sorn::RiffChunkManager::createSingleton();
    sorn::RiffChunkManager* registry = sorn::RiffChunkManager::singleton();
    if (!registry)
        return 0;
    // The flag lives in the shared registry and readMusicPart turns it off, so it is set before
    // every read. Here the sample data itself has to be in memory.
    registry->m_loadData = true;
    sorn::WaveFile* wave = new (MemoryId::mId_SoundManager) sorn::WaveFile();
    sorn::Serializer serializer(&stream);
    const bool read = wave->read(serializer);
    // A file that parses can still be unusable: it needs a format chunk and at least one of the
    // two sample chunks. The parser has no error of its own in that case, so one is set for the
    // report below.
    if (!read || !wave->getChunkData("fmt ") || (!wave->getChunkData("datL") && !wave->getChunkData("data"))) {
        if (read)
            serializer.setError(sorn::SerializerFailure::MissingChunks);
        OSReport("Sound file not loaded (%s): %s\n", sorn::serializerFailureName(serializer.getFailure()), path);
        delete wave;
        return 0;
    }
    // The previous wave file is dropped only after the new one has passed its checks, so a failed
    // reload leaves the sound as it was.
    if (sound->getWaveFile())
        unloadSound(sound);
    sound->setWaveFile(wave);
    // The audio hardware reads the samples from memory.
    if (void* left = wave->getChunkData("datL"))
        DCFlushRange(left, wave->getChunkSize("datL"));
    if (void* right = wave->getChunkData("datR"))
        DCFlushRange(right, wave->getChunkSize("datR"));
    ZOK_ASSERT_MSG(ResourceManager::instance(), "start-up makes the resource manager");
    if (ResourceManager* resources = ResourceManager::instance())
        resources->addResourceAsLoaded(sound);
    return 1;
}

void SoundAdapter_WII::unloadSound(Sound* sound) {
    if (!sound || !sound->getWaveFile())
        return;
    delete sound->getWaveFile();
    sound->setWaveFile(nullptr);
}

// Returns how many bytes to read ahead. With a nominal size of 40, 100 bytes of data give 40,
// since the remaining 60 fill a buffer; 70 bytes give 70, since the tail of 30 would not; 30 bytes
// give 30. A nominal size of 0 gives 0, which means no prebuffer.
u32 SoundAdapter_WII::prebufferSize(u32 dataSize, u32 nominal) {
    const u32 n = dataSize < nominal ? dataSize : nominal;
    // A tail shorter than one buffer joins the prebuffer.
    return dataSize - n < nominal ? dataSize : n;
}

// Reads the headers of a music part, checks them, records the length and optionally reads the
// first samples ahead. Each failure leaves its cause in the part for loadMusicPart to report.
// Objects created on the way already belong to the part, so unloadMusicPart frees them after a
// failure as well.
bool SoundAdapter_WII::readMusicPart(MusicPart& part, sorn::SeekableStream& stream) {
    part.setLoadFailure(nullptr);
    sorn::RiffChunkManager::createSingleton();
    sorn::RiffChunkManager* registry = sorn::RiffChunkManager::singleton();
    if (!registry) {
        part.setLoadFailure("no chunk registry");
        return false;
    }
    // The samples stream from the disc: only the headers are read.
    registry->m_loadData = false;
    sorn::WaveFile* wave = part.getWaveFile();
    if (!wave) {
        wave = new (MemoryId::mId_SoundManager) sorn::WaveFile();
        part.setWaveFile(wave);
    }
    sorn::Serializer serializer(&stream);
    if (!wave->read(serializer)) {
        part.setLoadFailure(sorn::serializerFailureName(serializer.getFailure()));
        return false;
    }
    const u8* fmt = static_cast<const u8*>(wave->getChunkData("fmt "));
    if (!fmt) {
        part.setLoadFailure("no \"fmt \" chunk");
        return false;
    }
    // Format tag 2: DSP-ADPCM.
    if (wave->getChunkSize("fmt ") < 2 || ((u32(fmt[0]) << 8) | fmt[1]) != 2) {
        part.setLoadFailure("not DSP-ADPCM (format tag other than 2)");
        return false;
    }
    // A non-empty "datS" chunk decides for stereo; otherwise the part is mono and streams from
    // "datL". If the chosen chunk is empty, the header checks are skipped and the part loads with
    // a length of zero.
    const bool stereo = wave->getChunkSize("datS") != 0;
    const char* dataName = stereo ? "datS" : "datL";
    const u32 dataSize = wave->getChunkSize(dataName);
    if (dataSize) {
        // The provider hands these headers to the voice: a cut one would be
        // read past its chunk.
        if (!wave->getChunkData("dspL") || wave->getChunkSize("dspL") < sorn::DspAdpcmHeader::Size) {
            part.setLoadFailure("no whole \"dspL\" header");
            return false;
        }
        if (stereo && (!wave->getChunkData("dspR") || wave->getChunkSize("dspR") < sorn::DspAdpcmHeader::Size)) {
            part.setLoadFailure("no whole \"dspR\" header for \"datS\"");
            return false;
        }
    }
    // 8 bytes hold 14 samples of one channel; "datS" interleaves two.
    const u64 samples = u64(dataSize) * 14 / (stereo ? 16 : 8);
    part.setData(stereo, dataSize, samples > 0xFFFFFFFFull ? 0xFFFFFFFFu : u32(samples));
    if (!part.wantsPrebuffer() || dataSize == 0)
        return true;
    const sorn::EngineInitializer* engine = sorn::EngineInitializer::singleton();
    // Without an engine the nominal size is 0, so the part loads successfully without a prebuffer.
    const u32 nominal = engine ? engine->getStreamBufferSize(sorn::EngineInitializer::KindDspAdpcm, 2) : 0;
    const u32 n = prebufferSize(dataSize, nominal);
    if (n == 0)
        return true;
    sorn::MemoryBlock* block = part.getPrebuffer();
    if (!block)
        block = new (MemoryId::mId_SoundManager) sorn::MemoryBlock();
    // The part takes the block at size 0 and gets the real size only once the buffer is allocated.
    // A short read sets it back to 0, so the size never covers bytes that were not read.
    part.setPrebuffer(block, 0);
    if (!block->allocateBuffer(n, sorn::MemoryBlock::KindMem2Aligned32, sorn::Memory::TypeSampleData)) {
        part.setLoadFailure("no memory for the prebuffer");
        return false;
    }
    part.setPrebuffer(block, n);
    if (!stream.seek(i64(wave->getChunkOffsetInStream(dataName)), 0) || stream.read(block->getBuffer(), n) != n) {
        part.setPrebuffer(block, 0);
        part.setLoadFailure("the prebuffer reads short");
        return false;
    }
    DCFlushRange(block->getBuffer(), n);
    return true;
}

int SoundAdapter_WII::loadMusicPart(MusicPart* part, char const* path) {
    if (!part || !path)
        return 0;
    SimpleCacheReadFileStream stream;
    if (!stream.open(String(path))) {
        part->setLoadFailure("the file does not open");
        return 0;
    }
    if (!readMusicPart(*part, stream)) {
        OSReport("Music part not loaded (%s): %s\n", part->getLoadFailureCause(), path);
        return 0;
    }
    ZOK_ASSERT_MSG(ResourceManager::instance(), "start-up makes the resource manager");
    if (ResourceManager* resources = ResourceManager::instance())
        resources->addResourceAsLoaded(part);
    return 1;
}

void SoundAdapter_WII::unloadMusicPart(MusicPart* part) {
    if (!part)
        return;
    // Deleting null is harmless and both pointers are cleared, so a part that loaded halfway, or
    // was already unloaded, can pass through here.
    delete part->getWaveFile();
    part->setWaveFile(nullptr);
    delete part->getPrebuffer();
    part->setPrebuffer(nullptr, 0);
}

// Returns InvalidSource unless the pool exists and the sound is loaded. The format refers to the
// sound's own chunks; for a mono file the right-channel pointers are null.
u32 SoundAdapter_WII::createSource(SourceInfo* info) {
    if (!m_instances || !info || !info->m_sound || !info->m_sound->isPhysicallyLoaded())
        return InvalidSource;
    const sorn::WaveFile* wave = info->m_sound->getWaveFile();
    if (!wave)
        return InvalidSource;
    // The second flag loops the voice.
    sorn::Format format(info->m_channels >= 2, info->m_loop != 0);
    format.setFormatHeader(wave->getChunkData("fmt "), wave->getChunkSize("fmt "));
    format.setDataL(wave->getChunkData("dspL"), wave->getChunkData("datL"), wave->getChunkSize("dspL"),
                    wave->getChunkSize("datL"));
    format.setDataR(wave->getChunkData("dspR"), wave->getChunkData("datR"), wave->getChunkSize("dspR"),
                    wave->getChunkSize("datR"));
    // A channel without its header or its samples cannot play: the voice
    // refuses the format.
    return m_instances->createSource(&format, info->m_bus);
}

// Order matters: fades advance first, then voices and music update. The change flags are cleared
// last, so a volume moved by this frame's fades is still flagged while both run.
void SoundAdapter_WII::update(f32 dt) {
    for (auto& entry : m_buses)
        entry.second->updateFade(dt);
    if (m_instances)
        m_instances->update();
    // A test's adapter may run without a music manager.
    if (MusicManager* music = MusicManager::instance())
        music->musicInstanceContainerUpdate(dt);
    for (auto& entry : m_buses)
        entry.second->resetVolumeUpdateFlag();
}

// Gives null when there is no pool or the pool does not return a voice for the handle, which turns
// the playback calls into no-ops.
sorn::VoiceNative* SoundAdapter_WII::findVoice(u32 handle) const {
    return m_instances ? m_instances->getVoice(handle) : nullptr;
}

void SoundAdapter_WII::setVolume(u32 handle, f32 volume) {
    if (sorn::VoiceNative* v = findVoice(handle))
        v->setLinearVolume(soundWiiClamp(volume, 0.f, 1.f));
}

f32 SoundAdapter_WII::getVolume(u32 handle) const {
    const sorn::VoiceNative* v = findVoice(handle);
    if (!v)
        return 0.f;
    const f32 dB = v->getDecibelVolume();
    // Levels at or below -96 dB count as silence and return exactly 0. An unknown handle returns 0
    // too, so the two cases look alike to the caller.
    return dB <= -96.f ? 0.f : sorn::Calcs::getLinearVolumeFromDecibelVolume(dB);
}

void SoundAdapter_WII::setPan(u32 handle, f32 pan) {
    if (sorn::VoiceNative* v = findVoice(handle))
        v->setPan(soundWiiClamp(pan, -1.f, 1.f));
}

void SoundAdapter_WII::setPitch(u32 handle, f32 pitch) {
    if (sorn::VoiceNative* v = findVoice(handle))
        v->setPitch(soundWiiClamp(pitch, 0.5f, 1.5f));
}

void SoundAdapter_WII::play(u32 handle) {
    if (sorn::VoiceNative* v = findVoice(handle)) {
        // The volume is brought up to date before the start, so the voice does not begin with an
        // outdated level.
        v->updateVolume(true);
        v->start();
    }
}

void SoundAdapter_WII::pause(u32 handle) {
    if (sorn::VoiceNative* v = findVoice(handle))
        v->pause();
}

void SoundAdapter_WII::resume(u32 handle) {
    if (sorn::VoiceNative* v = findVoice(handle))
        v->resume();
}

void SoundAdapter_WII::stop(u32 handle) {
    sorn::VoiceNative* v = findVoice(handle);
    if (!v)
        return;
    if (v->hasStreamingState()) {
        // The callback is held off while the streaming state is cleared, so it cannot meet a
        // half-cleared state. The hold ends with this block, before the voice is stopped.
        sorn::AudioCallbackDisabler hold;
        v->clearStreamingState();
    }
    v->stop();
}

bool SoundAdapter_WII::isPlaying(u32 handle) const {
    const sorn::VoiceNative* v = findVoice(handle);
    return v && v->isPlaying();
}

void SoundAdapter_WII::destroySource(u32 handle) {
    if (m_instances)
        m_instances->destroySource(handle);
}

void SoundAdapter_WII::getPauseSensitivePlayingVoices(SafeArray<u32>& out) const {
    if (m_instances)
        m_instances->getPauseSensitivePlayingVoices(out);
}

SoftwareBus* SoundAdapter_WII::getBus(StringID name) const {
    auto found = m_buses.find(name);
    return found != m_buses.end() ? found->second : nullptr;
}

// Buses work in decibels while callers pass a linear volume, hence the conversion. The fade then
// advances through updateFade in update. An unknown bus name is ignored.
void SoundAdapter_WII::setBusVolume(StringID name, Volume volume, f32 fadeTime) {
    if (SoftwareBus* bus = getBus(name))
        bus->setDecibelVolume(linearToDecibels(volume.getValue()), fadeTime);
}

} // namespace ZOK
