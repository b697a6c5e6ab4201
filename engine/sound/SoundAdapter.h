#pragma once
// Base of the sound adapter: the engine's interface to the sound engine.
// The constructor publishes the single instance (TemplateSingleton<
// SoundAdapter>) and the destructor withdraws it.
//
// The base reads the sound configuration ("soundconfig") in init and holds
// the interface: the bus operations, the per-source controls over 32-bit
// source handles and the loading of sound files. The sound engine lives
// above the engine, so the back-end that builds on it keeps the bus table,
// the instance manager and the voices; the base answers "nothing" to every
// operation. This platform's reverb, preset and filter operations do
// nothing.
#include "core/TemplateSingleton.h"
#include "core/container/ContainerFwd.h"
#include "core/id/StringID.h"
#include "core/sound/Volume.h"
#include "core/types.h"

namespace ZOK {

class MusicPart;
class Sound;
class SoftwareBus;
class SoundConfig_Template;

// What createSource plays, in this order: the sound; the loop flag (the
// voice loops); the channel count (2: stereo); two factors kept at 1; the
// stream flag; whether the voice changes pitch and whether it is filtered;
// the bus the voice is routed to.
struct SourceInfo {
    Sound* m_sound = nullptr;
    int m_loop = 0;
    u32 m_channels = 1;
    f32 m_factorA = 1.f;
    f32 m_factorB = 1.f;
    int m_stream = 0;
    int m_usePitch = 0;
    int m_useFilter = 0;
    StringID m_bus;
};

class SoundAdapter : public TemplateSingleton<SoundAdapter> {
public:
    enum : u32 { InvalidSource = 0xFFFFFFFF };

    SoundAdapter();
    // Stops being a client of the configuration.
    virtual ~SoundAdapter();

    SoundAdapter(const SoundAdapter&) = delete;
    SoundAdapter& operator=(const SoundAdapter&) = delete;

    // Keeps the value and takes the sound configuration from the template
    // database (the path of the alias "soundconfig", resolved once per run).
    // A missing configuration leaves no bus: sounds still play. Answers 1.
    virtual int init(int value);
    // Whether the back-end's audio library can be used; start-up and
    // shutdown depend on it.
    virtual bool isAvailable() { return false; }
    // Deletes the buses and the voices; the adapter no longer runs.
    virtual void shutdown();
    // Between a successful init and shutdown.
    bool isRunning() const { return m_running; }
    int getInitValue() const { return m_initValue; }
    // Null before init, or when the configuration could not be read.
    const SoundConfig_Template* getConfig() const { return m_config; }

    // Sound files: 1 when the file is loaded into the sound, 0 otherwise.
    virtual int loadSound(Sound* sound, char const* path) { return 0; }
    virtual void unloadSound(Sound* sound) {}
    // Music parts: 1 when the part's headers (and its prebuffer, when it
    // asks for one) are read, 0 otherwise; unloadMusicPart frees them.
    virtual int loadMusicPart(MusicPart* part, char const* path) { return 0; }
    virtual void unloadMusicPart(MusicPart* part) {}
    // A new source for the sound, or InvalidSource.
    virtual u32 createSource(SourceInfo* info) { return InvalidSource; }
    virtual f32 getSoundDuration(Sound const* sound) { return 0.f; }

    // Once a frame: bus fades, voice volumes, music containers.
    virtual void update(f32 dt) {}

    // Per-source controls; an unknown handle does nothing (queries 0).
    virtual void setVolume(u32 handle, f32 volume) {}
    virtual f32 getVolume(u32 handle) const { return 0.f; }
    virtual void setPan(u32 handle, f32 pan) {}
    virtual void setPitch(u32 handle, f32 pitch) {}
    virtual void play(u32 handle) {}
    virtual void pause(u32 handle) {}
    virtual void resume(u32 handle) {}
    virtual void stop(u32 handle) {}
    virtual bool isPlaying(u32 handle) const { return false; }
    virtual void destroySource(u32 handle) {}
    // Appends the handles of the sources that pause with the game.
    virtual void getPauseSensitivePlayingVoices(SafeArray<u32>& out) const {}

    // The bus of that name, or null.
    virtual SoftwareBus* getBus(StringID name) const { return nullptr; }

    // The MASTER bus's volume in decibels over no fade; nothing when the
    // configuration has no such bus. The last value asked is kept.
    void setMasterVolume(f32 linear);
    f32 getMasterVolume() const { return m_masterVolume; }
    // The identifier of the text MASTER.
    static constexpr u32 MasterBusId = 0xABF3773E;

    // Sets the linear volume of the named bus, reached over fadeTime
    // seconds; an unknown bus is left alone (the base knows no bus).
    virtual void setBusVolume(StringID bus, Volume volume, f32 fadeTime) {}
    // Reverb switch and reverb preset of a bus.
    virtual void setBusReverb(StringID bus, int active) {}
    virtual void setBusPreset(StringID bus, int preset) {}
    // The bus's current filter (kind, first and second values): the outputs
    // are left as they are when the bus has no filter to report.
    virtual void getBusFilter(StringID bus, int& kind, f32& first, f32& second) const {}
    virtual void setBusFilter(StringID bus, int kind, f32 first, f32 second) {}

    // Decibels of a linear volume: -96 for 0 or less (and NaN), 20 x
    // log10(v) otherwise.
    static f32 linearToDecibels(f32 linear);
    // The alias of the configuration.
    static constexpr const char* ConfigAlias = "soundconfig";

protected:
    bool m_running = false;
    const SoundConfig_Template* m_config = nullptr;

private:
    int m_initValue = 0;
    f32 m_masterVolume = 1.f;
    u32 m_configId = 0; // the configuration's path id, once a client
};

} // namespace ZOK
