#pragma once
// The engine's one owner of music. Two kinds:
// - slot musics: interactive musics of a music configuration
//   (MusicManager_Template), one per slot 0 to 3; the slot is also the
//   metronome the music drives. Played by EventPlayMusic, stopped by
//   EventStopMusic, steered by EventSetUintInput through their music tree;
// - ambiances: single-file musics by name (streamed sounds, the text boxes'
//   voice-overs), played once or looped.
// The playing instances live in the instance container, which the sound
// engine builds (MusicManagerServices); the manager maps slots and names to
// its handles. The streaming thread that feeds every music stream is made
// at the first update and stopped and awaited with the manager.
//
// Main thread only. Without installed services (an engine test) there is
// no container: slot musics and ambiances are still recorded, and every
// play, stop and query does nothing.
#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/object/IRTTIObject.h"
#include "core/types.h"
#include "engine/events/IEventListener.h"

namespace ZOK {

class Event;
class Music;
class MusicManager_Template;
class MusicSimple;

class MusicManager : public IRTTIObject, public IEventListener, public TemplateSingleton<MusicManager> {
    ZOK_DECLARE_CLASS_CRC(MusicManager, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(MusicManager, MemoryId::mId_Factory)

public:
    enum : u32 {
        NoHandle = 0xFFFFFFFFu, // an ambiance without instance; a slot without one
        NoSlot = 0xFFFFFFFFu,   // an event's default slot
        SlotCount = 4,
        MusicBusId = 0x337E2A2Cu // "Music": the slot musics' bus
    };

    // The music instances, built by the sound engine. Handles: 0 is "no
    // instance could be taken", NoHandle "none for that music"; either
    // makes every call do nothing.
    class InstanceContainer {
    public:
        virtual ~InstanceContainer() {}
        virtual void update(f32 dt) = 0;
        virtual u32 createMusicInstance(Music* music, StringID bus) = 0;
        virtual u32 createMusicInstanceSimple(MusicSimple* music, StringID bus) = 0;
        virtual bool canCreateMusicInstanceSimple(u32 channels) const = 0;
        virtual void destroyMusicInstance(u32 handle) = 0;
        // The handle of the first active instance of that slot, or NoHandle.
        virtual u32 getHandle(u32 slot) const = 0;
        virtual void play(u32 handle, StringID node, f32 fade, f32 volume, int loop, int restart) = 0;
        virtual void stop(u32 handle, f32 fade) = 0;
        virtual void stopAll(f32 fade) = 0;
        virtual void muteAll(int mute) = 0;
        virtual void mute(int mute, u32 handle) = 0;
        virtual void setLinearVolume(u32 handle, f32 volume) = 0;
        virtual void pause(int all) = 0;
        virtual void resume() = 0;
        virtual void setInput(StringID name, u32 value) = 0;
        virtual bool isPlaying(u32 handle) const = 0;
    };

    // The streaming thread as the manager drives it.
    class StreamingThread {
    public:
        virtual ~StreamingThread() {}
        // False when the thread could not start.
        virtual bool startStreaming() = 0;
        // Asks the loop to end and waits, 5 ms at a time, until it has.
        virtual void stopAndWait() = 0;
        virtual bool isSuspendRequested() const = 0;
        virtual void setSuspendRequested(bool requested) = 0;
        // The thread's copy, taken before each service pass.
        virtual bool isSuspended() const = 0;
        // Every service pass due by the clock's present time has run (the
        // loop rests until a later one), or the loop does not run.
        virtual bool isCaughtUp() const = 0;
    };

    // Makes the container (through the services, when installed),
    // registers for the three music events and publishes the instance.
    MusicManager();
    // The container and every instance, each slot music, each ambiance, the
    // streaming thread (stopped and awaited), the templates, the events.
    ~MusicManager() override;

    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    void onEvent(Event* event) override;
    // The engine form of the configuration (MusicManager_Template) at the
    // path, installed as a slot music; the game's manager reads its own.
    virtual void addMusicFromConfigFile(const Path& file);
    // The path recorded among the configuration files, and as a template
    // this manager uses, once.
    void recordConfigFile(const Path& file);
    // Installs a slot music; a null template, or a slot above 3, does
    // nothing. An occupied slot is stopped at once and replaced.
    void addMusic(const MusicManager_Template* config);

    // Ambiances. addMusic keeps an existing one of that name unchanged, and
    // keeps the record even when no instance could be had.
    // Virtual, as the other calls the game flow makes: a test records them.
    virtual void addMusic(StringID name, const Path& file, StringID bus);
    virtual void removeMusic(StringID name);
    virtual bool isMusicPlaying(StringID name) const;
    virtual void play(StringID name, f32 fade, f32 volume, int loop);
    virtual void stop(StringID name, f32 fade);
    virtual void setLinearVolume(StringID name, f32 volume);
    void destroyMusicInstance(StringID name);

    // Slot musics.
    void play(u32 slot, StringID node, f32 fade, f32 volume, u32 startOption, int restart);
    void stop(u32 slot, f32 fade);
    void setLinearVolume(u32 slot, f32 volume);
    void destroyMusicInstance(u32 slot);
    // Mutes (or unmutes) every instance, then the opposite for the one of
    // the slot (slots 0 to 3 only).
    void muteAllBut(int mute, u32 slot);
    virtual void setInput(StringID name, u32 value);
    // Starts the voice of the handle on the next division of the slot's
    // music; false without a playing music there.
    virtual bool playSyncWithMetronome(u32 handle, u32 slot, u32 division, f32 volume);

    // Forwarded to the container (0 without one).
    u32 createMusicInstance(Music* music, StringID bus);
    u32 createMusicInstanceSimple(MusicSimple* music, StringID bus);
    virtual bool canCreateMusicInstanceSimple(u32 channels) const;

    // Every instance stops with the fade; what was paused is forgotten.
    virtual void stopAll(f32 fade);
    // The instances whose bus pauses with the game (all of them with
    // `all`); while paused, sound instances stop counting time.
    virtual void pause(int all);
    virtual void resume();
    bool isPaused() const { return m_paused; }

    void enableStreamingThread();
    void disableStreamingThread();

    // Once a frame from the sound manager: the first call starts the
    // streaming thread.
    virtual void update(f32 dt);
    // Once a frame from the sound adapter's update: the container's update.
    void musicInstanceContainerUpdate(f32 dt);

    // For the program's report and for tests.
    const Music* getSlotMusic(u32 slot) const;
    const MusicSimple* getAmbiance(StringID name) const;
    u32 getAmbianceHandle(StringID name) const;
    u32 getAmbianceCount() const { return u32(m_ambiances.size()); }
    InstanceContainer* getContainer() const { return m_container; }
    StreamingThread* getStreamingThread() const { return m_streamingThread; }
    // The configuration files taken into the template client, once each.
    const Vector<Path>& getConfigFiles() const { return m_configFiles; }
    u32 getStopAllCount() const { return m_stopAllCount; }
    // Slot plays with a start option on a music that plays: nothing is
    // taken from the container for them, they are only counted.
    u32 getStartOptionPlays() const { return m_startOptionPlays; }
    // Voices started on a music's division (playSyncWithMetronome true).
    u32 getSyncedPlays() const { return m_syncedPlays; }

    ZOK_ENGINE_ALLOCATION()

private:
    struct Ambiance {
        MusicSimple* music = nullptr; // owned
        u32 handle = NoHandle;
    };
    u32 ambianceHandle(StringID name) const;
    u32 slotHandle(u32 slot) const;

    StreamingThread* m_streamingThread = nullptr; // owned
    InstanceContainer* m_container = nullptr;     // owned
    bool m_paused = false;
    Map<u32, Music*> m_slotMusics;       // owned musics
    Map<StringID, Ambiance> m_ambiances; // owned musics
    Vector<Path> m_configFiles;          // the template client's record
    u32 m_stopAllCount = 0;
    u32 m_startOptionPlays = 0;
    u32 m_syncedPlays = 0;
    bool m_eventsRegistered = false;
};

} // namespace ZOK
