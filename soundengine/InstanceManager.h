#pragma once
// The pool of one-shot voices and the handles the game plays them by. A
// source is a free voice created for a sound's format and routed to a bus;
// its 32-bit handle counts up from 1 and wraps to 1 after 0xFFFFFFF0 (a
// handle still in use is skipped). 0xFFFFFFFF is no source.
//
// Freed voices go to the end of the free list and new sources take its
// first entry, so the pool cycles through every voice before reusing the
// one freed last. Every frame, update gives back each voice that no longer
// plays (a voice whose start is still pending counts as playing). A handle
// finds its voice through a small open-addressed table, without searching
// the playing list.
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

    // The first free voice created for the format and routed to the named
    // bus (no bus when the adapter has none of that name); InvalidHandle when
    // no voice is free or the format cannot play (the voice stays free).
    u32 createSource(const sorn::Format* format, const StringID& bus);
    // Every playing voice's volume, in creation order; a voice that no longer
    // plays is destroyed, its handle dropped and its index put at the end of
    // the free list.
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
    u32 getFreeCount() const { return m_freeCount; }
    // The free voice index at position i of the free list (0 is the next one taken).
    u32 getFreeIndex(u32 i) const { return m_free[(m_freeHead + i) % u32(m_free.size())]; }
    // The handle the next source gets (tests set it to see the wrap).
    u32 getNextHandle() const { return m_nextHandle; }
    void setNextHandle(u32 handle) { m_nextHandle = handle ? handle : 1; }

private:
    u32 takeHandle();
    void pushFree(u32 index);
    void releaseEntry(u32 position);
    // The lookup table: slot of a handle, or the table size when absent.
    u32 findSlot(u32 handle) const;
    void insertLookup(u32 handle, u32 voiceIndex);
    void eraseLookup(u32 handle);

    struct LookupSlot {
        u32 handle; // InvalidHandle: empty
        u32 voiceIndex;
    };

    Vector<sorn::BufferSoundNative*> m_voices; // owned
    Vector<HandleEntry> m_handles;             // the playing list, in creation order
    Vector<u32> m_free;                        // ring of free voice indices
    u32 m_freeHead;
    u32 m_freeCount;
    Vector<LookupSlot> m_lookup; // power-of-two size, at least twice the voices
    u32 m_nextHandle;
};

} // namespace ZOK
