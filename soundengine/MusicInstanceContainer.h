#pragma once
// Every music instance of the program, built once: two interactive
// instances (stereo), two simple stereo ones and two simple mono ones. The
// music manager takes them under numeric handles (from 1, never reused),
// each routed to its bus; the container updates them every frame and takes
// them back into their pools.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/types.h"
#include "engine/sound/MusicManager.h"

namespace sorn {
class StreamingThread;
}

namespace ZOK {

class MusicInstance;
class MusicInstanceSimple;

class MusicInstanceContainer : public MusicManager::InstanceContainer {
public:
    enum : u32 {
        NoInstance = 0,         // no free instance
        NoHandle = 0xFFFFFFFFu, // a single-file music without data or format
        PoolSize = 2,
        InstanceCount = 3 * PoolSize,
        DestroyAttempts = 201,
    };
    struct Active {
        u32 handle;
        MusicInstance* instance;
    };

    MusicInstanceContainer();
    // Stops every active instance at once, waits until the audio callback
    // holds no command for their voices, destroys the handles, then deletes
    // each instance once its provider can be reinitialised.
    ~MusicInstanceContainer() override;
    MusicInstanceContainer(const MusicInstanceContainer&) = delete;
    MusicInstanceContainer& operator=(const MusicInstanceContainer&) = delete;

    void update(f32 dt) override;
    u32 createMusicInstance(Music* music, StringID bus) override;
    u32 createMusicInstanceSimple(MusicSimple* music, StringID bus) override;
    bool canCreateMusicInstanceSimple(u32 channels) const override;
    void destroyMusicInstance(u32 handle) override;
    u32 getHandle(u32 slot) const override;
    void play(u32 handle, StringID node, f32 fade, f32 volume, int loop, int restart) override;
    void stop(u32 handle, f32 fade) override;
    void stopAll(f32 fade) override;
    void muteAll(int mute) override;
    void mute(int mute, u32 handle) override;
    void setLinearVolume(u32 handle, f32 volume) override;
    void pause(int all) override;
    void resume() override;
    void setInput(StringID name, u32 value) override;
    bool isPlaying(u32 handle) const override;

    // Handed to every instance's provider.
    void setStreamingThread(sorn::StreamingThread* thread);

    // The active instance of a handle, or null.
    MusicInstance* find(u32 handle) const;
    const Vector<Active>& getActive() const { return m_active; }
    const Vector<u32>& getPaused() const { return m_paused; }
    u32 getNextHandle() const { return m_nextHandle; }
    u32 getFreeCount() const { return u32(m_interactive.size() + m_stereo.size() + m_mono.size()); }

private:
    // The first instance of the pool that can be reinitialised, out of it.
    template <class T>
    static T* take(Vector<T*>& pool);
    u32 activate(MusicInstance* instance, StringID bus);
    void giveBack(MusicInstance* instance);
    void forgetPaused(u32 handle);
    // Until the command ring holds nothing for the instances' voices.
    void waitForCommands();

    Vector<Active> m_active; // creation order
    u32 m_nextHandle = 1;
    Vector<MusicInstance*> m_interactive;
    Vector<MusicInstanceSimple*> m_stereo;
    Vector<MusicInstanceSimple*> m_mono;
    Vector<u32> m_paused;
    MusicInstance* m_all[InstanceCount]; // every instance, owned
};

} // namespace ZOK
