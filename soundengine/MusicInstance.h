#pragma once
// A music playing: a streamed DSP-ADPCM voice fed part after part by the
// music data provider from the parts of a Music. The interactive instance
// asks its music tree for the next part at each part's end, keeps the
// metronome of its slot on the bar that is audible, and runs the fades,
// mute, pause and the starts deferred while the previous voice winds down.
// The simple instance plays one file, once or looped (ambiances).
//
// Instances are built once by the instance container, each with its voice
// and provider, so a music starts without allocating.
//
// Threads: all on the main thread but updateStreamPosition, which the voice
// calls inside the audio frame callback. The callback is the only writer of
// the position ring: it writes an entry whole, then publishes its index
// (release); the main thread reads the index (acquire), then the entry.
#include <atomic>

#include "core/id/StringID.h"
#include "core/types.h"
#include "engine/animation/MusicTree.h"
#include "engine/sound/Music.h"
#include "soundengine/ADPCMDataProvider.h"
#include "soundengine/MusicSyncPlay.h"
#include "soundengine/SoundStreamDataProvider.h"

namespace sorn {
class ADPCMStreamSoundNative;
class RoutingGroup;
class StreamingThread;
} // namespace sorn

namespace ZOK {

class InstanceManager;
class MusicPart;
class MusicSimple;

class MusicInstance : public Music::Instance,
                      public ADPCMDataProvider::Instance,
                      public sorn::StreamBufferInfo::Listener {
public:
    enum : u32 { RingSize = 16, NoSlot = 0xFFFFFFFFu, SampleRate = 32000 };
    enum FadeState : int { FadeStopped = 0, FadeRunning = 1, FadeSteady = 2 };
    struct RingEntry {
        u32 startSample = 0;
        const MusicPart* part = nullptr;
        f32 time = 0.f; // the sound engine's clock, seconds
    };

    // The provider and the voice for that many channels (1 or 2), the
    // voice's buffers of the engine's stream size.
    explicit MusicInstance(u32 channels);
    ~MusicInstance() override;
    MusicInstance(const MusicInstance&) = delete;
    MusicInstance& operator=(const MusicInstance&) = delete;

    // Audio callback: the voice's playing position grew.
    void updateStreamPosition(const void* part, u64 position) override;
    virtual void update(f32 dt);
    virtual void play(StringID node, f32 fade, f32 volume, int loop, int restart);
    // Stops and releases the voice at once (the callback held off while
    // the sync player lets go of it); a start after it is deferred until
    // the provider can be reinitialised.
    virtual void stopVoice();
    bool isPlaying() const override { return m_fadeState != FadeStopped; }
    virtual void pause();
    virtual void resume();
    const MusicPart* getNextPart() override;
    virtual bool isInteractive() const { return true; }

    // Attaches the music (null detaches): slot, current instance, inputs
    // at 0 and the tree built over them.
    void init(Music* music);
    void stop(f32 fade);
    void setNewFade(f32 target, f32 duration);
    // The checks before a start, for both kinds: the volume aimed at and its
    // fade set; the start held (the node pending) while the voice winds
    // down, the provider stops or the parts load; nothing while a voice
    // plays. True when the voice may start now.
    bool prepareStart(StringID node, f32 fade, f32 volume);
    // Fading to silence.
    bool isStopping() const;
    void setLinearVolume(f32 volume);
    f32 getLinearVolume() const;
    // Muting silences at once; unmuting comes back over 1 s.
    void mute(int mute);
    // Clears the flag only (an instance taken from its pool).
    void clearMute() { m_muted = false; }
    bool isMuted() const { return m_muted; }
    void updateVolume();
    void setRoutingGroup(sorn::RoutingGroup* group);
    void clear();
    bool canReinit() const { return m_provider.canReinit(); }
    void reinit();
    void setStreamingThread(sorn::StreamingThread* thread) { m_provider.setStreamingThread(thread); }
    // The first input of that name takes the value.
    void setInput(StringID name, u32 value);
    bool playSyncWithMetronome(u32 handle, u32 division, f32 volume) override;
    // The voice pool whose handles playSyncWithMetronome takes: the sound
    // adapter's, set while it has one (null: no handle is found).
    static void setVoicePool(const InstanceManager* pool) { s_voicePool = pool; }
    static const InstanceManager* getVoicePool() { return s_voicePool; }

    void setPausesWithGame(bool pauses) { m_pausesWithGame = pauses; }
    bool getPausesWithGame() const { return m_pausesWithGame; }
    u32 getChannelCount() const { return m_channels; }
    u32 getSlot() const { return m_slot; }
    Music* getMusic() const { return m_music; }
    int getFadeState() const { return m_fadeState; }
    StringID getCurrentNode() const { return m_currentNode; }
    StringID getPendingNode() const { return m_pendingNode; }
    bool isResetRequested() const { return m_resetRequested; }
    u32 getBarCounter() const { return m_barCounter; }
    u32 getLastBar() const { return m_lastBar; }
    f32 getTargetVolume() const { return m_targetVolume; }
    const RingEntry& getLastApplied() const { return m_lastApplied; }
    const InputList& getInputs() const { return m_inputs; }
    sorn::ADPCMStreamSoundNative& getVoice() { return *m_voice; }
    const ADPCMDataProvider& getProvider() const { return m_provider; }
    MusicSyncPlay& getSyncPlay() { return m_sync; }
    const MusicSyncPlay& getSyncPlay() const { return m_sync; }
    // The times the part began to be heard since the instance was taken
    // (for the first PartPlaysCapacity parts heard).
    u32 getPartPlays(const MusicPart* part) const;

protected:
    // Steps 7 and 8 of a start: the provider on the part, the hardware
    // voice when it has none, the volume (0 while a fade raises it), start.
    bool startVoice(const MusicPart* part);
    // The fade of step 4; true when a fade ended in silence.
    void runFade(f32 dt);
    // Reinitialises the provider once it can after a stop; true when it did.
    bool runReset();
    void clearRing();
    void countPartBegun(const MusicPart* part);
    void followMetronome(u64 position);
    u64 voicePosition() const;
    // Reads the voice and the provider; stops when the voice has ended.
    void updateVoice();

    Music* m_music = nullptr;
    ADPCMDataProvider m_provider;
    sorn::ADPCMStreamSoundNative* m_voice; // owned
    u32 m_channels;
    int m_fadeState = FadeStopped;
    f32 m_fadeStart = 0.f, m_fadeTarget = 0.f, m_fadeDuration = 0.f, m_fadeElapsed = 0.f;
    f32 m_currentVolume = 0.f;
    StringID m_currentNode;
    StringID m_pendingNode;
    f32 m_pendingFade = 0.f;
    f32 m_targetVolume = 0.f;
    u64 m_lastSamplePosition = 0;
    bool m_voiceCreated = false;
    bool m_resetRequested = false;
    RingEntry m_ring[RingSize];
    std::atomic<u32> m_ringIndex{0};
    RingEntry m_lastApplied;
    MusicTree m_tree;
    InputList m_inputs;
    MusicSyncPlay m_sync;
    u32 m_slot = NoSlot;
    u32 m_barCounter = 0;
    u32 m_lastBar = 0;
    bool m_muted = false;
    bool m_pausesWithGame = true;
    struct PartPlays {
        const MusicPart* part = nullptr;
        u32 count = 0;
    };
    enum : u32 { PartPlaysCapacity = 8 };
    PartPlays m_partPlays[PartPlaysCapacity];
    static inline const InstanceManager* s_voicePool = nullptr;
};

class MusicInstanceSimple : public MusicInstance {
public:
    explicit MusicInstanceSimple(u32 channels) : MusicInstance(channels) {}

    void init(MusicSimple* music);
    void play(StringID name, f32 fade, f32 volume, int loop, int restart) override;
    void update(f32 dt) override;
    const MusicPart* getNextPart() override;
    bool isInteractive() const override { return false; }
    bool getLoop() const { return m_loop; }

private:
    bool m_loop = false;
};

} // namespace ZOK
