/*
 * Keeps a map of records by handle in place of real music instances, so that a test can read back
 * what a manager asked for. The services object remembers the services installed before it and
 * puts them back when destroyed, so nested ones must end in reverse order. It must exist before
 * the manager that is to use its container. The pointer to the last container is only good while
 * the manager that owns it lives.
 */
#pragma once
// The music manager's container and streaming thread as the engine's tests
// see them: what each handle was asked (its music, bus, playing state and
// volume) and the room of the simple pools. A RecordingMusicServices object
// installs itself for its lifetime; a manager made meanwhile takes its
// container.
#include <map>

#include "engine/sound/Music.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/MusicManagerServices.h"

namespace soundtest {

class RecordingMusicContainer : public ZOK::MusicManager::InstanceContainer {
public:
    // The music, bus and kind are set on creation; the other fields keep these defaults until a
    // later call changes them.
    struct Record {
        ZOK::Music* music = nullptr;
        ZOK::StringID bus;
        bool simple = false;
        bool playing = false;
        bool paused = false;
        int muted = 0;
        f32 volume = 1.f;
        int loop = 0;
        ZOK::StringID node;
    };

    void update(f32) override { ++updates; }
    u32 createMusicInstance(ZOK::Music* music, ZOK::StringID bus) override { return add(music, bus, false); }
    u32 createMusicInstanceSimple(ZOK::MusicSimple* music, ZOK::StringID bus) override {
        // 0 means no room. Handles count up from 1, so the first real one cannot be taken for a
        // refusal.
        return simpleRoom ? add(music, bus, true) : 0;
    }
    bool canCreateMusicInstanceSimple(u32) const override { return simpleRoom; }
    void destroyMusicInstance(u32 handle) override { records.erase(handle); }
    // Simple instances are passed over even when their music has this slot. The map is ordered, so
    // the lowest handle wins if several match. Not found is all ones here, unlike the 0 of a
    // refused creation.
    u32 getHandle(u32 slot) const override {
        for (const auto& [h, r] : records)
            if (!r.simple && r.music && r.music->getSlot() == slot)
                return h;
        return 0xFFFFFFFFu;
    }
    // A handle without a record is ignored. Playing does not clear the paused or muted state, and
    // the two unnamed arguments are not recorded.
    void play(u32 handle, ZOK::StringID node, f32, f32 volume, int loop, int) override {
        if (Record* r = find(handle)) {
            r->playing = true;
            r->volume = volume;
            r->loop = loop;
            r->node = node;
        }
    }
    void stop(u32 handle, f32) override {
        if (Record* r = find(handle))
            r->playing = false;
    }
    // The records stay after a stop, so a test can still look at them; only destroying an instance
    // removes its record.
    void stopAll(f32) override {
        for (auto& [h, r] : records)
            r.playing = false;
    }
    void muteAll(int m) override {
        for (auto& [h, r] : records)
            r.muted = m;
    }
    void mute(int m, u32 handle) override {
        if (Record* r = find(handle))
            r->muted = m;
    }
    void setLinearVolume(u32 handle, f32 v) override {
        if (Record* r = find(handle))
            r->volume = v;
    }
    void pause(int) override {
        for (auto& [h, r] : records)
            r.paused = true;
    }
    void resume() override {
        for (auto& [h, r] : records)
            r.paused = false;
    }
    void setInput(ZOK::StringID name, u32 value) override { inputs[name.getId()] = value; }
    // A paused instance still counts as playing, because pausing sets its own flag. A destroyed
    // handle answers false.
    bool isPlaying(u32 handle) const override {
        auto it = records.find(handle);
        return it != records.end() && it->second.playing;
    }

    // The pointer stays good while other records come and go, since map nodes do not move, but not
    // after its own handle is destroyed.
    Record* find(u32 handle) {
        auto it = records.find(handle);
        return it == records.end() ? nullptr : &it->second;
    }

    std::map<u32, Record> records;
    std::map<u32, u32> inputs;
    u32 next = 1;
    u32 updates = 0;
    bool simpleRoom = true;

private:
    u32 add(ZOK::Music* music, ZOK::StringID bus, bool simple) {
        Record r;
        r.music = music;
        r.bus = bus;
        r.simple = simple;
        records[next] = r;
        return next++;
    }
};

class RecordingMusicServices : public ZOK::MusicManagerServices {
public:
    // The previous services are read in the initializer, before the body installs this object; the
    // other way round it would save itself.
    RecordingMusicServices() : m_previous(get()) { install(this); }
    ~RecordingMusicServices() override { install(m_previous); }

    ZOK::MusicManager::InstanceContainer* createInstanceContainer() override {
        last = new RecordingMusicContainer();
        return last;
    }
    ZOK::MusicManager::StreamingThread* createStreamingThread(ZOK::MusicManager::InstanceContainer*) override {
        return nullptr;
    }

    RecordingMusicContainer* last = nullptr; // owned by its manager

private:
    ZOK::MusicManagerServices* m_previous;
};

} // namespace soundtest
