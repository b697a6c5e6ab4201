#pragma once
// Shared by the sound manager, descriptor, instance, limiter and modifier
// tests: an adapter whose voices are records, and the binary round trip.
#include <map>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/sound/SoundAdapter.h"

namespace soundtest {

using namespace ZOK;

// Voices as records: createSource hands out 1, 2, ... (or refuses while
// refuse is set); a voice plays from play() until stop() or destroySource.
class FakeVoiceAdapter : public SoundAdapter {
public:
    struct Voice {
        SourceInfo info;
        f32 volume = -1.f;
        f32 pan = -2.f;
        f32 pitch = -1.f;
        bool started = false;
        bool playing = false;
        bool stopped = false;
        bool destroyed = false;
    };
    u32 createSource(SourceInfo* info) override {
        if (refuse || !info)
            return InvalidSource;
        Voice v;
        v.info = *info;
        voices[next] = v;
        return next++;
    }
    Voice* find(u32 h) {
        auto it = voices.find(h);
        return it == voices.end() || it->second.destroyed ? nullptr : &it->second;
    }
    const Voice* find(u32 h) const { return const_cast<FakeVoiceAdapter*>(this)->find(h); }
    void setVolume(u32 h, f32 v) override {
        if (Voice* p = find(h))
            p->volume = v;
    }
    f32 getVolume(u32 h) const override {
        const Voice* p = find(h);
        return p ? p->volume : 0.f;
    }
    void setPan(u32 h, f32 v) override {
        if (Voice* p = find(h))
            p->pan = v;
    }
    void setPitch(u32 h, f32 v) override {
        if (Voice* p = find(h))
            p->pitch = v;
    }
    void play(u32 h) override {
        if (Voice* p = find(h))
            p->started = p->playing = true;
    }
    void stop(u32 h) override {
        if (Voice* p = find(h)) {
            p->playing = false;
            p->stopped = true;
        }
    }
    bool isPlaying(u32 h) const override {
        const Voice* p = find(h);
        return p && p->playing;
    }
    void destroySource(u32 h) override {
        if (Voice* p = find(h)) {
            p->playing = false;
            p->destroyed = true;
        }
    }
    void update(f32) override { ++updates; }
    bool isAvailable() override { return true; }
    void setConfig(const SoundConfig_Template* config) { m_config = config; }

    std::map<u32, Voice> voices;
    u32 next = 1;
    bool refuse = false;
    u32 updates = 0;
};

// The bytes an object's write pass gives.
template <class T>
std::vector<u8> writeBytes(T& object) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataWrite);
    const u8* data = archive.getData();
    return data ? std::vector<u8>(data, data + archive.getSize()) : std::vector<u8>();
}

// Reads an object from bytes; whether the read succeeded.
template <class T>
bool readBytes(T& object, const std::vector<u8>& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

inline void put32(std::vector<u8>& out, u32 v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(u8(v >> s));
}

} // namespace soundtest
