#pragma once
// The console's sound adapter, built on the sound engine. The constructor
// starts the audio library (96 voices, the sound engine's frame callback,
// no compressor) with its memory block (71424 bytes of the second memory
// bank, 32-byte aligned); init reads the configuration, starts the sound
// engine's low level and builds the bus table. Sound files are loaded
// whole into memory through the RIFF reader; sources are voices of the
// instance manager (80 of them).
//
// Main thread, except loadSound (the resource thread) and the frame
// callback of the audio library.
#include "core/container/Map.h"
#include "engine/sound/SoundAdapter.h"

namespace sorn {
class SeekableStream;
class VoiceNative;
} // namespace sorn

namespace ZOK {

class InstanceManager;
class MusicPart;
class SoftwareBus;

class SoundAdapter_WII : public SoundAdapter {
public:
    static constexpr u32 AudioMemorySize = 71424;
    static constexpr u32 AudioMemoryAlign = 32;
    static constexpr u32 InstanceCount = 80;
    static constexpr u32 ReadCacheSize = 8192;
    static constexpr u32 VoiceCount = 96;

    SoundAdapter_WII();
    ~SoundAdapter_WII() override;

    // The base init, the bus table, then initInternal; 0 when the low level
    // does not start.
    int init(int value) override;
    bool isAvailable() override { return true; }
    // Deletes every bus and the instance manager.
    void shutdown() override;

    int loadSound(Sound* sound, char const* path) override;
    void unloadSound(Sound* sound) override;
    // Opens the cooked file through the shared read cache and reads it
    // (readMusicPart); the part is announced as loaded when it reads.
    int loadMusicPart(MusicPart* part, char const* path) override;
    // Deletes the part's wave file and its prebuffer.
    void unloadMusicPart(MusicPart* part) override;
    // A music part file from the start of a stream: the chunk tree without
    // the sample chunks' bodies, a "fmt " of format tag 2, the data chunk
    // ("datS" when its size is not 0, else "datL"; neither: no data) and,
    // with data, the DSP-ADPCM headers it needs ("dspL", and "dspR" for
    // "datS", each of a whole header). When the part asks for a prebuffer:
    // the first min(data size, b) bytes of the data (b, the nominal buffer
    // of two channels), all of them when less than b would be left. False,
    // with the part's cause, on the first fault; the part keeps what it
    // read until it is unloaded.
    static bool readMusicPart(MusicPart& part, sorn::SeekableStream& stream);
    // The bytes readMusicPart prebuffers of a data chunk of that size
    // against a nominal buffer of `nominal` bytes.
    static u32 prebufferSize(u32 dataSize, u32 nominal);
    u32 createSource(SourceInfo* info) override;
    f32 getSoundDuration(Sound const* sound) override { return 0.f; }
    // Bus fades, then the voices, the music containers, then the buses'
    // update flags.
    void update(f32 dt) override;

    // Clamped to [0, 1].
    void setVolume(u32 handle, f32 volume) override;
    // 0 at -96 dB or below.
    f32 getVolume(u32 handle) const override;
    // Clamped to [-1, 1].
    void setPan(u32 handle, f32 pan) override;
    // Clamped to [0.5, 1.5].
    void setPitch(u32 handle, f32 pitch) override;
    void play(u32 handle) override;
    void pause(u32 handle) override;
    void resume(u32 handle) override;
    // Clears a streamed voice's state with the frame callback held off.
    void stop(u32 handle) override;
    bool isPlaying(u32 handle) const override;
    void destroySource(u32 handle) override;
    void getPauseSensitivePlayingVoices(SafeArray<u32>& out) const override;

    SoftwareBus* getBus(StringID name) const override;
    void setBusVolume(StringID bus, Volume volume, f32 fadeTime) override;

    const void* getAudioMemory() const { return m_audioMemory; }
    InstanceManager* getInstanceManager() const { return m_instances; }
    u32 getBusCount() const { return u32(m_buses.size()); }

    // The two operations kept without a name: nothing, and 0.
    void reservedOperation() {}
    int reservedQuery() { return 0; }

protected:
    // One bus per definition of the configuration, then each bus under the
    // bus its first output names (unless that closes a cycle).
    void buildBusTable();

private:
    int initInternal();
    void deleteBuses();
    sorn::VoiceNative* findVoice(u32 handle) const;

    void* m_audioMemory; // owned
    InstanceManager* m_instances;
    Map<StringID, SoftwareBus*> m_buses; // owned buses
};

} // namespace ZOK
