#pragma once
// The playing sources: a fixed set of voices and the table of source
// handles. A source is a voice created for a sound's format and routed to
// a bus; its 32-bit handle counts up from 1 and wraps to 1 after
// 0xFFFFFFF0 (a handle still in use is skipped). 0xFFFFFFFF is no source.
//
// Main thread only.
#include "core/container/ContainerFwd.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/types.h"

namespace sorn {
class Format;
class BufferSoundNative;
class VoiceNative;
} // namespace sorn

namespace ZOK {

class InstanceManager {
public:
    enum : u32 { InvalidHandle = 0xFFFFFFFF, LastHandle = 0xFFFFFFF0 };

    struct HandleEntry {
        u32 handle;
        i32 voiceIndex;
        u32 pauseFlag; // the source pauses with the game
    };

    explicit InstanceManager(u32 instanceCount);
    ~InstanceManager();

    InstanceManager(const InstanceManager&) = delete;
    InstanceManager& operator=(const InstanceManager&) = delete;

    // A free voice created for the format and routed to the named bus (no
    // bus when the adapter has none of that name); InvalidHandle when no
    // voice is free or the format cannot play.
    u32 createSource(const sorn::Format* format, const StringID& bus);
    // Every registered voice's volume; voices that were started and no
    // longer play are destroyed and their handles dropped.
    void update();
    // Appends the handles whose pause flag is set.
    void getPauseSensitivePlayingVoices(SafeArray<u32>& out) const;

    // The voice index of a handle, -1 when unknown.
    i32 findVoiceIndex(u32 handle) const;
    // The voice of a handle, or null.
    sorn::VoiceNative* getVoice(u32 handle) const;
    // Destroys the source's voice and drops its handle.
    void destroySource(u32 handle);

    u32 getVoiceCount() const { return u32(m_voices.size()); }
    sorn::VoiceNative* getVoiceAt(u32 index) const;
    u32 getHandleCount() const { return u32(m_handles.size()); }
    const HandleEntry& getHandleEntry(u32 i) const { return m_handles[i]; }
    // The handle the next source gets (tests set it to see the wrap).
    u32 getNextHandle() const { return m_nextHandle; }
    void setNextHandle(u32 handle) { m_nextHandle = handle ? handle : 1; }

private:
    bool isHandleUsed(u32 handle) const;
    bool isVoiceUsed(i32 index) const;
    u32 takeHandle();

    Vector<sorn::BufferSoundNative*> m_voices; // owned
    Vector<HandleEntry> m_handles;
    u32 m_nextHandle;
};

} // namespace ZOK
