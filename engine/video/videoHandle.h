#pragma once
// One open movie: the codec's movie, its frame buffers as textures, the
// render target a frame is drawn into, and the play state. open appends
// "_16x9_WII.bik" to the name; with the preload word set it reads the whole
// file into one 32-byte aligned block, byte-reverses every 32-bit word and
// opens the movie from memory, otherwise the codec streams the file
// through the handle's reading hooks. While a movie is open the home-button
// menu is forbidden and the screen protection is off.
//
// A disc read error pauses the movie with its frame remembered (onIOError,
// from the disc-error thread or from the codec's read-error flag); the
// disc-error bit clears once the error is gone, resume lets it go on, and
// the next open of the handle starts from the remembered frame.
//
// Main thread, but for onIOError and resume (the disc-error thread) and the
// reading hooks (the codec).
#include <sdk/gx/gx.h>
#include <sdk/movie/bink.h>

#include <atomic>

#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class File;
class renderTarget;

class videoHandle {
public:
    static constexpr const char* Suffix = "_16x9_WII.bik";
    // The widest luma plane the drawing's index textures can reorder.
    static constexpr u32 MaxLumaWidth = 1024;

    // Flag bits.
    static constexpr u32 Flag_DiscErrorPause = 1u << 0;
    static constexpr u32 Flag_Paused = 1u << 1;
    static constexpr u32 Flag_SkippedFrames = 1u << 2;
    static constexpr u32 Flag_ScreenProtection = 1u << 3; // the state saved at the open
    static constexpr u32 Flag_HomeForbidden = 1u << 4;
    static constexpr u32 Flag_LastFrame = 1u << 5; // decoded, to be drawn once more

    // The frame buffers: the codec's description and a texture object for
    // every plane of both buffers, the render target's texture and the two
    // index textures, all in one block.
    struct BINKSET {
        BINKFRAMEBUFFERS bink;
        GXTexObj planes[BINK_MAX_FRAMEBUFFERS][3]; // luma, red and blue chroma
        GXTexObj target;                           // the render target's texels
        GXTexObj lumaIndex;
        GXTexObj chromaIndex;
        u8* block;
        u32 blockSize;
        bool fromAfxBuffer; // else the codec's allocator
    };

    // The initial state: not opened, ended, volume 1, no movie, an empty
    // name, no buffers.
    videoHandle();
    ~videoHandle();

    videoHandle(const videoHandle&) = delete;
    videoHandle& operator=(const videoHandle&) = delete;

    // False, with nothing left open, when the movie does not open, has no
    // frames or no frame rate, or its textures cannot be made.
    bool open(String const& name);
    // 1 when a frame was decoded.
    int update(int force);
    void render();
    void pause();
    void resume();
    // Seconds into the movie; false without a movie.
    bool getCurrentTime(f32& seconds) const;
    // Closes the movie and frees its buffers; a second close does nothing.
    void close();
    // close, and the name forgotten.
    void destroy();
    bool handleError();
    void onIOError();

    // The handle being opened or played (the reading hooks and the
    // disc-error thread work on it), or null.
    static videoHandle* getVideoHandle();

    bool isOpen() const { return m_bink != nullptr; }
    bool isOpened() const { return m_opened != 0; }
    bool isEnded() const { return m_ended != 0; }
    void setEnded() { m_ended = 1; }
    bool isPaused() const { return (m_flags.load() & Flag_Paused) != 0; }
    u32 getFlags() const { return m_flags.load(); }
    u32 getPreload() const { return u32(m_preload); }
    void setPreload(u32 preload) { m_preload = i32(preload); }
    f32 getVolume() const { return m_volume; }
    void setVolume(f32 volume) { m_volume = volume; }
    f32 getFrameRate() const { return m_frameRate; }
    f32 getDuration() const { return m_duration; }
    u32 getRestartFrame() const { return m_restartFrame.load(); }
    const String& getName() const { return m_name; }
    HBINK getBink() const { return m_bink; }
    // The frame shown (from 1), 0 when closed.
    u32 getCurrentFrame() const { return m_bink ? m_bink->FrameNum : 0; }
    u32 getFrameCount() const { return m_bink ? m_bink->Frames : 0; }
    // The luma plane of the buffer holding the last decoded frame (pitch
    // getLumaPitch), null when closed.
    const u8* getLumaPlane() const;
    u32 getLumaPitch() const { return m_set.bink.YABufferWidth; }
    const BINKSET& getFrameBuffers() const { return m_set; }
    renderTarget* getRenderTarget() const { return m_target; }
    u32 getRenderCount() const { return m_renderCount; }
    // The frame the last render drew (from 1), 0 before the first.
    u32 getLastDrawnFrame() const { return m_lastDrawnFrame; }
    u32 getUpdateCount() const { return m_updateCount; }
    // The order of the last update and render among all handles.
    u32 getUpdateStamp() const { return m_updateStamp; }
    u32 getRenderStamp() const { return m_renderStamp; }

    ZOK_ENGINE_ALLOCATION()

    // The reading hooks' side (the codec calls them through its I/O record).
    File* getStreamFile() const { return m_file; }
    // The file the hooks read from its first byte on (the handle closes it).
    void setStreamFile(File* file) {
        m_file = file;
        m_filePos = 0;
    }
    u32 readStream(void* dest, u32 size);

private:
    bool openPreloaded(const String8& file);
    bool createTextures();
    void releaseTextures();
    void drawFrame(f32 width, f32 height);

    u32 m_opened;
    u32 m_loop;
    u32 m_ended;
    f32 m_volume;
    i32 m_preload;
    f32 m_frameRate;
    f32 m_duration;
    File* m_file; // the streamed file
    HBINK m_bink;
    // Written by the disc-error thread too.
    std::atomic<u32> m_restartFrame;
    std::atomic<u32> m_flags;
    String m_name;
    BINKSET m_set;
    renderTarget* m_target;
    u8* m_preloadBuffer;
    u64 m_filePos;     // the next byte the hooks read
    i64 m_lastFrameAt; // when the last frame was decoded
    BINKMEMORYSOURCE m_memorySource;
    u32 m_renderCount;
    u32 m_lastDrawnFrame;
    u32 m_updateCount;
    u32 m_updateStamp;
    u32 m_renderStamp;
};

// The codec's stream-creation hook: fills the I/O record and opens the
// current video's file; 0 (with the codec's error set) when it cannot.
extern "C" int32_t BINK_CALLBACK_CreateBinkStream(BINKIO* io, const char* name, uint32_t flags);

} // namespace ZOK
