#pragma once
// The music manager as the game flow drives it: named musics with their
// files and buses, which of them play, the music configuration files that
// themes added, and the stop and pause state. The game's music manager
// derives from it; the music player (streams, fades, parts) comes with the
// sound engine.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class MusicManager : public TemplateSingleton<MusicManager> {
public:
    struct Music {
        StringID m_name;
        Path m_file;
        StringID m_bus;
        f32 m_volume = 1.f;
        bool m_playing = false;
    };

    // Publishes the instance.
    MusicManager();
    virtual ~MusicManager();

    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    // Keeps the file of a theme's musics (added once; order kept).
    virtual void addMusicFromConfigFile(const Path& file);
    // Registers (or re-files) a music under a name.
    virtual void addMusic(StringID name, const Path& file, StringID bus);
    // Starts a registered music; an unknown name does nothing.
    virtual void play(StringID name, f32 fadeTime, f32 linearVolume, int flag);
    virtual void stop(StringID name, f32 fadeTime);
    virtual void removeMusic(StringID name);
    virtual bool isMusicPlaying(StringID name) const;
    // Every music stops and stays registered; the argument is the music
    // player's (kept as the last one given).
    virtual void stopAll(int flag);
    virtual void pause(int flag);
    virtual void resume();

    // Whether a simple music (an ambiance) of that channel count can start.
    // Until the music player's pools exist the answer is the room flag (set
    // by default).
    // WAITS: the music player's pools.
    virtual bool canCreateMusicInstanceSimple(u32 channels) const { return m_simpleMusicRoom; }
    void setSimpleMusicRoom(bool room) { m_simpleMusicRoom = room; }
    // The linear volume of the music with that id (its name). The volume is
    // kept per id: a music registered or started later plays at it.
    virtual void setLinearVolume(StringID musicId, f32 linearVolume);
    // The volume last set for that id, or 1 when none was.
    f32 getLinearVolume(StringID musicId) const;
    // The music inputs, set by name; the music trees read them. A name not
    // set yet reads as 0.
    virtual void setInput(StringID name, f32 value);
    f32 getInput(StringID name) const;
    // Starts a voice on the next division of a music's metronome; false when
    // it cannot (the caller then starts the voice at once). Always false
    // until the music instances, each with its sync player
    // (soundengine/MusicSyncPlay.h), take it.
    // WAITS: the music instances.
    virtual bool playSyncWithMetronome(u32 handle, u32 music, u32 division, f32 volume) { return false; }
    // Once a frame, from the sound manager's per-frame step.
    virtual void update(f32 dt) { ++m_updateCount; }
    u32 getUpdateCount() const { return m_updateCount; }

    // Containers of music instances that the music player advances every
    // frame (the sound adapter's update calls musicInstanceContainerUpdate).
    class InstanceContainer {
    public:
        virtual ~InstanceContainer() {}
        virtual void update(f32 dt) = 0;
    };
    void addInstanceContainer(InstanceContainer* container);
    void removeInstanceContainer(InstanceContainer* container);
    // Every container, in the order they were added.
    void musicInstanceContainerUpdate(f32 dt);
    u32 getInstanceContainerCount() const { return u32(m_containers.size()); }

    bool isPaused() const { return m_paused; }
    u32 getStopAllCount() const { return m_stopAllCount; }
    int getLastStopAllFlag() const { return m_lastStopAllFlag; }
    const Vector<Path>& getConfigFiles() const { return m_configFiles; }
    const Music* findMusic(StringID name) const;

    ZOK_ENGINE_ALLOCATION()

private:
    Music* find(StringID name);

    struct NamedValue {
        StringID m_name;
        f32 m_value;
    };
    static NamedValue* findValue(Vector<NamedValue>& list, StringID name);
    static void setValue(Vector<NamedValue>& list, StringID name, f32 value);

    Vector<Music> m_musics;
    Vector<NamedValue> m_linearVolumes; // per music id, as last set
    Vector<NamedValue> m_inputs;
    Vector<Path> m_configFiles;
    Vector<InstanceContainer*> m_containers; // not owned
    bool m_paused;
    u32 m_updateCount = 0;
    bool m_simpleMusicRoom = true;
    u32 m_stopAllCount;
    int m_lastStopAllFlag;
};

} // namespace ZOK
