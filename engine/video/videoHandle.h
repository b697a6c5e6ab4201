#pragma once
// One movie of the movie player: the codec's movie, the frame plane it
// decodes into (the movie's texture) and the play state. open appends
// "_16x9_WII.bik" to the name; with the preload word set it reads the whole
// file into one 32-byte aligned block, swaps the byte order of every 32-bit
// word and opens the movie from memory, otherwise it streams the file
// through its own reading callbacks. While a movie is open the home-button
// menu is forbidden.
//
// Main thread only.
#include <sdk/movie/bink.h>

#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class videoHandle {
public:
    static constexpr const char* Suffix = "_16x9_WII.bik";

    // The initial state: not playing, counters 0, volume and speed 1,
    // position 0, no movie, an empty name, no buffers.
    videoHandle();
    ~videoHandle();

    videoHandle(const videoHandle&) = delete;
    videoHandle& operator=(const videoHandle&) = delete;

    // False, with nothing left open and the home-button forbid given back,
    // when the movie does not open or its first frame cannot be decoded.
    bool open(String const& name);
    // Shows the next frame (playing movies only); the argument is kept.
    void update(int flags);
    void render();
    // Closes the movie and frees its buffers; a second close does nothing.
    void close();
    // Back to the initial state (the name text too).
    void destroy();

    bool isOpen() const { return m_bink != nullptr; }
    bool isPlaying() const { return m_playing; }
    // A paused movie shows no new frame until it is resumed.
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }
    u32 getPreload() const { return m_preload; }
    void setPreload(u32 preload) { m_preload = preload; }
    const String& getName() const { return m_name; }
    // The decoded frame (width x height luma bytes), null when closed.
    const u8* getFramePlane() const { return m_plane; }
    u32 getFramePlaneSize() const { return m_frameBuffers.planeSize; }
    // The frame shown (from 1), 0 when closed.
    u32 getCurrentFrame() const { return m_bink ? BinkCurrentFrame(m_bink) : 0; }
    u32 getFramesShown() const { return m_framesShown; }
    u32 getRenderCount() const { return m_renderCount; }
    // The order of the last update and render among all handles.
    u32 getUpdateStamp() const { return m_updateStamp; }
    u32 getRenderStamp() const { return m_renderStamp; }

    ZOK_ENGINE_ALLOCATION()

private:
    bool openFromMemory(const String8& file);
    bool openStream(const String8& file);
    void release();

    bool m_playing;
    u32 m_framesShown;
    u32 m_lastFlags;
    u32 m_word; // starts at 1
    f32 m_volume;
    f32 m_speed;
    f32 m_position;
    HBINK m_bink;
    bool m_homeForbidden;
    bool m_loop;
    bool m_paused;
    bool m_visible; // the flag that starts set
    String m_name;
    BINKFRAMEBUFFERS m_frameBuffers;
    u8* m_plane;         // owned
    u8* m_preloadBuffer; // owned, the swapped file
    BINKMEMORYSOURCE m_memorySource;
    u32 m_preload;
    u32 m_renderCount;
    u32 m_updateStamp;
    u32 m_renderStamp;
};

} // namespace ZOK
