/*
 * Lends out a fixed set of music instances under numeric handles. A create call takes a ready
 * instance from the pool of its kind, prepares it, attaches the music and files it in the active
 * list with its bus and a new handle. The calls that take a handle look it up in that list and
 * pass the request on, doing nothing when it is absent. Destroying a handle detaches the music and
 * returns the instance to its pool, where it still gets its frame updates. Pausing remembers the
 * handles it touched, so that resuming concerns those alone.
 */
#include "soundengine/MusicInstanceContainer.h"

#include "core/Assert.h"
#include "engine/sound/MusicPart.h"
#include "engine/sound/SoundAdapter.h"
#include "soundengine/AudioCallback.h"
#include "soundengine/MusicInstance.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/SoftwareBus.h"
#include "soundengine/SornThread.h"
#include "soundengine/StreamSound.h"

namespace ZOK {

namespace {

const f32 DestroyStep = 1.f / 60.f;
// With 201 attempts of 5 ms each, the destructor sleeps about one second at most for each
// instance.
const u32 DestroySleepMilliseconds = 5;

// The channel count of a "fmt " body (big-endian, after the format tag);
// 0 when it is too short.
u32 fmtChannels(const void* body, u32 size) {
    // The count sits in bytes 2 and 3, so four bytes are needed: 00 01 00 02 gives 2.
    if (!body || size < 4)
        return 0;
    const u8* b = static_cast<const u8*>(body);
    return u32((b[2] << 8) | b[3]);
}

} // namespace

MusicInstanceContainer::MusicInstanceContainer() {
    m_active.reserve(InstanceCount);
    // This reserved room is also the limit pause() checks before it adds a handle.
    m_paused.reserve(InstanceCount);
    m_interactive.reserve(PoolSize);
    m_stereo.reserve(PoolSize);
    m_mono.reserve(PoolSize);
    // Runs on through the three loops: interactive instances fill m_all[0..1], stereo 2..3, mono
    // 4..5. The pools and the active list only borrow these pointers, and the destructor deletes
    // through m_all.
    u32 n = 0;
    for (u32 i = 0; i < PoolSize; ++i) {
        MusicInstance* m = new (MemoryId::mId_SoundManager) MusicInstance(2);
        m_interactive.push_back(m);
        m_all[n++] = m;
    }
    for (u32 i = 0; i < PoolSize; ++i) {
        MusicInstanceSimple* m = new (MemoryId::mId_SoundManager) MusicInstanceSimple(2);
        m_stereo.push_back(m);
        m_all[n++] = m;
    }
    for (u32 i = 0; i < PoolSize; ++i) {
        MusicInstanceSimple* m = new (MemoryId::mId_SoundManager) MusicInstanceSimple(1);
        m_mono.push_back(m);
        m_all[n++] = m;
    }
}

MusicInstanceContainer::~MusicInstanceContainer() {
    for (const Active& a : m_active)
        a.instance->stop(0.f);
    // The stops are commands for the audio callback; if no audio frame ran
    // since (the callback held off, the virtual clock) the ring would still
    // name the voices. They are taken out of it before anything goes.
    waitForCommands();
    // The first handle is certain to be found, so each pass erases one entry and the loop ends.
    while (!m_active.empty())
        destroyMusicInstance(m_active[0].handle);
    for (MusicInstance* m : m_all) {
        // No frame loop runs here, so the instance is updated by hand, one 1/60 s step after each
        // sleep, until its provider is ready or the attempts run out.
        for (u32 attempt = 0; attempt < DestroyAttempts && !m->canReinit(); ++attempt) {
            sorn::Thread::sleep(DestroySleepMilliseconds);
            m->update(DestroyStep);
        }
        delete m;
    }
}

void MusicInstanceContainer::waitForCommands() {
    // Held until the function returns, so no audio frame falls between the releases of two voices.
    // Pooled instances are included, as their voices may have been stopped only shortly before.
    sorn::AudioCallbackDisabler hold;
    for (MusicInstance* m : m_all)
        m->getVoice().releaseNow();
}

void MusicInstanceContainer::setStreamingThread(sorn::StreamingThread* thread) {
    for (MusicInstance* m : m_all)
        m->setStreamingThread(thread);
}

// An instance that is not ready yet is skipped and stays in its pool, so the result can be null
// while the pool is not empty.
template <class T>
T* MusicInstanceContainer::take(Vector<T*>& pool) {
    for (u32 i = 0; i < pool.size(); ++i)
        if (pool[i]->canReinit()) {
            T* m = pool[i];
            pool.erase(pool.begin() + i);
            return m;
        }
    return nullptr;
}

// Last step of both create calls. The mute flag is cleared because a pooled instance may keep it
// from its previous use. Without an adapter or a bus, the routing group is null and the music
// pauses with the game.
u32 MusicInstanceContainer::activate(MusicInstance* instance, StringID bus) {
    instance->clearMute();
    const SoundAdapter* adapter = SoundAdapter::instance();
    SoftwareBus* group = adapter ? adapter->getBus(bus) : nullptr;
    instance->setRoutingGroup(group);
    instance->setPausesWithGame(group ? group->pausesWithGame() : true);
    // The first handle is 1, which leaves 0 free to mean NoInstance.
    const u32 handle = m_nextHandle++;
    m_active.push_back(Active{handle, instance});
    return handle;
}

u32 MusicInstanceContainer::createMusicInstance(Music* music, StringID bus) {
    MusicInstance* m = take(m_interactive);
    if (!m)
        return NoInstance;
    // take() has just checked canReinit(), which must hold here; the provider is renewed before
    // the music is attached.
    m->reinit();
    m->init(music);
    return activate(m, bus);
}

// Has two failure values: NoHandle when the music, its first part, the wave or its format chunk is
// missing, NoInstance when no instance can be taken. A caller must test for both.
u32 MusicInstanceContainer::createMusicInstanceSimple(MusicSimple* music, StringID bus) {
    const MusicPart* part = music ? music->getFirstMusicPart() : nullptr;
    const sorn::WaveFile* wave = part ? part->getWaveFile() : nullptr;
    if (!wave || !wave->getChunkData("fmt "))
        return NoHandle;
    const u32 channels = fmtChannels(wave->getChunkData("fmt "), wave->getChunkSize("fmt "));
    // The channel count picks the pool. Any count but 1 or 2, including the 0 of a format chunk
    // that is too short, ends as NoInstance.
    MusicInstanceSimple* m = channels == 1 ? take(m_mono) : channels == 2 ? take(m_stereo) : nullptr;
    if (!m)
        return NoInstance;
    m->reinit();
    m->init(music);
    return activate(m, bus);
}

// Applies the same readiness test as take() but reserves nothing, so the answer holds only until
// the next create call or change of state.
bool MusicInstanceContainer::canCreateMusicInstanceSimple(u32 channels) const {
    const Vector<MusicInstanceSimple*>* pool = channels == 1 ? &m_mono : channels == 2 ? &m_stereo : nullptr;
    if (!pool)
        return false;
    for (const MusicInstanceSimple* m : *pool)
        if (m->canReinit())
            return true;
    return false;
}

// The interactive test comes first because those instances have two channels as well and would
// otherwise land in the stereo pool. The casts hold since the constructor builds every
// non-interactive instance as a MusicInstanceSimple.
void MusicInstanceContainer::giveBack(MusicInstance* m) {
    if (m->isInteractive())
        m_interactive.push_back(m);
    else if (m->getChannelCount() == 1)
        m_mono.push_back(static_cast<MusicInstanceSimple*>(m));
    else
        m_stereo.push_back(static_cast<MusicInstanceSimple*>(m));
}

void MusicInstanceContainer::destroyMusicInstance(u32 handle) {
    for (u32 i = 0; i < m_active.size(); ++i)
        if (m_active[i].handle == handle) {
            MusicInstance* m = m_active[i].instance;
            // Detaches the music before the instance goes back, so a pooled instance keeps no link
            // to it.
            m->init(nullptr);
            giveBack(m);
            m_active.erase(m_active.begin() + i);
            return;
        }
    forgetPaused(handle);
}

void MusicInstanceContainer::forgetPaused(u32 handle) {
    for (u32 i = 0; i < m_paused.size(); ++i)
        if (m_paused[i] == handle) {
            m_paused.erase(m_paused.begin() + i);
            return;
        }
}

MusicInstance* MusicInstanceContainer::find(u32 handle) const {
    for (const Active& a : m_active)
        if (a.handle == handle)
            return a.instance;
    return nullptr;
}

// When several active instances report the same slot, the one created first wins.
u32 MusicInstanceContainer::getHandle(u32 slot) const {
    for (const Active& a : m_active)
        if (a.instance->getSlot() == slot)
            return a.handle;
    return NoHandle;
}

void MusicInstanceContainer::play(u32 handle, StringID node, f32 fade, f32 volume, int loop, int restart) {
    if (MusicInstance* m = find(handle))
        m->play(node, fade, volume, loop, restart);
}

void MusicInstanceContainer::stop(u32 handle, f32 fade) {
    if (MusicInstance* m = find(handle))
        m->stop(fade);
    // A stopped music must not be woken by a later resume(), so its handle leaves the paused list
    // even when a fade is still running.
    forgetPaused(handle);
}

void MusicInstanceContainer::stopAll(f32 fade) {
    for (const Active& a : m_active)
        a.instance->stop(fade);
    m_paused.clear();
}

void MusicInstanceContainer::muteAll(int mute) {
    for (const Active& a : m_active)
        a.instance->mute(mute);
}

void MusicInstanceContainer::mute(int mute, u32 handle) {
    if (MusicInstance* m = find(handle))
        m->mute(mute);
}

void MusicInstanceContainer::setLinearVolume(u32 handle, f32 volume) {
    if (MusicInstance* m = find(handle))
        m->setLinearVolume(volume);
}

// Nonzero takes every active instance; zero takes only those whose bus pauses with the game.
void MusicInstanceContainer::pause(int all) {
    for (const Active& a : m_active)
        if (all || a.instance->getPausesWithGame()) {
            a.instance->pause();
            // Keeps the list within its reserved room, so pausing does not allocate.
            if (m_paused.size() < m_paused.capacity())
                m_paused.push_back(a.handle);
        }
}

void MusicInstanceContainer::resume() {
    // A handle whose instance was destroyed in the meantime finds nothing and is skipped.
    for (u32 handle : m_paused)
        if (MusicInstance* m = find(handle))
            m->resume();
    m_paused.clear();
}

// Reaches only the interactive instances active now; a value set earlier is not stored for one
// created later.
void MusicInstanceContainer::setInput(StringID name, u32 value) {
    for (const Active& a : m_active)
        if (a.instance->isInteractive())
            a.instance->setInput(name, value);
}

bool MusicInstanceContainer::isPlaying(u32 handle) const {
    const MusicInstance* m = find(handle);
    return m && m->isPlaying();
}

void MusicInstanceContainer::update(f32 dt) {
    for (u32 i = 0; i < m_active.size(); ++i) {
        m_active[i].instance->update(dt);
        // Comes after update() so that the volume is worked out from the state this frame has just
        // reached.
        m_active[i].instance->updateVolume();
    }
    // An instance given back while its voice still winds down needs these updates to finish its
    // reset; until then take() passes over it.
    for (MusicInstance* m : m_interactive)
        m->update(dt);
    for (MusicInstanceSimple* m : m_stereo)
        m->update(dt);
    for (MusicInstanceSimple* m : m_mono)
        m->update(dt);
}

} // namespace ZOK
