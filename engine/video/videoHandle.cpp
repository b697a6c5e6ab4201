/*
 * Plays one Bink movie per handle: open starts the codec on a file loaded whole or streamed
 * through hooks, update decodes a frame when one is due, and render turns the decoded planes into
 * colour and stretches them over the screen. The codec decodes into planes that createTextures
 * lays out in one block, and drawFrame reads the same memory as textures. The hooks find their
 * handle through a global that open sets before it starts the codec. Pauses, disc errors and the
 * last frame are bits of m_flags, tested at the top of update. Failed opens end in close, which
 * gives back whatever had been taken so far.
 */
#include "engine/video/videoHandle.h"

#include <sdk/os/OS.h>
#include <string.h>

#include <atomic>

#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/file/File.h"
#include "core/string/String8.h"
#include "engine/adapters/FileManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/RenderTarget.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/ui/TRCManagerAdapter.h"

namespace ZOK {

namespace {

// The hooks are plain functions that get no videoHandle, so they look it up here. It names the
// handle opened last, and null once that one has closed.
std::atomic<videoHandle*> g_CurrentVideo{nullptr};
// One counter for the updates and renders of every handle: of a handle's two stamps, the larger
// belongs to the call that came later.
u32 g_videoStamp = 0;

// With BINKNOFRAMEBUFFERS in both sets the codec makes no planes of its own; open has to register
// the ones from createTextures before the first BinkDoFrame.
constexpr u32 PreloadFlags = BINKFROMMEMORY | BINKSNDTRACK | BINKNOFRAMEBUFFERS; // 0x04100400
constexpr u32 StreamFlags = BINKIOPROCESSOR | BINKSNDTRACK | BINKNOFRAMEBUFFERS; // 0x02100400

// The codec's memory: 32-byte aligned blocks of the renderer's category.
void* videoBinkAlloc(u32 bytes) { return Memory::alignedMallocCategory(bytes, 32, MemoryId::mId_GfxAdapter); }
void videoBinkFree(void* p) { Memory::alignedFree(p); }

// Every complete 32-bit word byte-reversed; a last partial word stays.
void swapWords(u8* data, u32 bytes) {
    // Clearing the two low bits rounds down to whole words: of 10 bytes, 8 are swapped and the
    // last two stay.
    const u32 whole = bytes & ~3u;
    for (u32 i = 0; i < whole; i += 4) {
        u8* w = data + i;
        // The first two bytes are saved because the next two lines overwrite them: 11 22 33 44
        // becomes 44 33 22 11.
        const u8 a = w[0], b = w[1];
        w[0] = w[3];
        w[1] = w[2];
        w[2] = b;
        w[3] = a;
    }
}

// Up to the next multiple of 128: 1 gives 128, 128 stays, 129 gives 256. Parts of the texture
// block sized this way keep every following part at an offset that also meets the 32-byte
// alignment GX textures need.
u32 roundUp128(u32 bytes) { return (bytes + 127u) & ~127u; }

// ---- the codec's reading hooks (streaming)

u32 hookRead(void* dest, u32 size) {
    videoHandle* video = g_CurrentVideo.load();
    if (!video)
        return 0;
    return video->readStream(dest, size);
}

// Both reading hooks leave the codec's position arguments aside and read on from the handle's own
// m_filePos.
u32 hookReadHeader(BINKIO*, int32_t, void* dest, uint32_t size) { return hookRead(dest, size); }
u32 hookReadFrame(BINKIO*, uint32_t, int32_t, void* dest, uint32_t size) { return hookRead(dest, size); }
u32 hookBufferSize(BINKIO*, uint32_t size) { return 4 * size; }
void hookSetInfo(BINKIO*, void*, uint32_t, uint32_t, uint32_t) {}
// Gives the processor to other threads while the codec has time to spare, and reports no work
// done.
u32 hookIdle(BINKIO*) {
    OSYieldThread();
    return 0;
}
// The file stays open here: videoHandle::close gives it back once BinkClose has returned.
void hookClose(BINKIO*) {
    if (videoHandle* video = g_CurrentVideo.load())
        video->setEnded();
}

// ---- drawing

void initPlaneTexture(GXTexObj* obj, void* texels, u16 width, u16 height, u32 format, u32 wrapT) {
    GXInitTexObj(obj, texels, width, height, format, GX_CLAMP, wrapT, GX_FALSE);
    // Nearest texel and no mipmaps, because an index texel is an offset: a blend of two neighbours
    // would point to a byte that belongs to neither.
    GXInitTexObjLOD(obj, GX_NEAR, GX_NEAR, 0.f, 0.f, 0.f, GX_FALSE, GX_FALSE, GX_ANISO_1);
}

// An index texture of a plane `pitch` pixels wide (a multiple of 8): four
// rows (repeated down the plane) whose texel (x, r) holds the offset, in
// 8-texel columns (alpha) and in rows (intensity), both biased by 128, from
// pixel (x, r) of the plane's rows to the texel that holds its byte when
// the plane's row-by-row bytes are read as the texture unit's 8 x 4 tiles.
// IA8 texels, 4 x 4 tiles of two bytes a texel (alpha, intensity).
void buildIndexTexture(u8* texels, u32 pitch) {
    // Four rows are enough: they take pitch * 4 bytes, which is pitch / 8 tiles of 32 bytes,
    // exactly one row of tiles, so the next four rows need the same offsets. The place within a
    // tile's row needs none, as o and x agree in their low three bits when the pitch is a multiple
    // of 8.
    for (u32 r = 0; r < 4; ++r)
        for (u32 x = 0; x < pitch; ++x) {
            const u32 o = r * pitch + x;
            // With a pitch of 64, pixel (8, 1) is byte 72: tile 2, row 1 of it. The pixel itself
            // lies in column 1, row 1, so the offsets are 1 and 0, stored as 129 and 128.
            const i32 column = i32(o / 32) - i32(x / 8);
            const i32 row = i32((o % 32) / 8) - i32(r);
            // A tile of 4 x 4 texels takes 32 bytes: texel (5, 2) is in tile 1 at place 2 * 4 + 1
            // = 9, so at byte 32 + 18 = 50.
            u8* t = texels + (x / 4) * 32 + (r * 4 + (x % 4)) * 2;
            t[0] = u8(128 + column);
            t[1] = u8(128 + row);
        }
    // The texture unit reads main memory, not the processor's cache; without the flush it could
    // fetch stale offsets.
    DCFlushRange(texels, pitch * 4 * 2);
}

// The indirect matrix that turns an index texel into texture coordinates
// of a plane pitch x rows.
void setIndexMatrix(u32 id, u32 pitch, u32 rows) {
    const f32 u = 2048.f / f32(pitch), v = 256.f / f32(rows);
    const f32 largest = u > v ? u : v;
    int e = 0;
    // The matrix holds elements below 1, so both are divided by a power of two that the exponent
    // gives back. With a pitch of 512 and 256 rows, u is 4 and v is 1; e stops at 3, and the
    // elements are 0.5 and 0.125.
    while (largest / f32(1 << e) >= 1.f)
        ++e;
    const f32 scale = f32(1 << e);
    const f32 m[2][3] = {{u / scale, 0.f, 0.f}, {0.f, v / scale, 0.f}};
    GXSetIndTexMtx(id, m, int8_t(e));
}

} // namespace

// ---- the creation hook

extern "C" int32_t BINK_CALLBACK_CreateBinkStream(BINKIO* io, const char* name, uint32_t) {
    io->ReadHeader = &hookReadHeader;
    io->ReadFrame = &hookReadFrame;
    io->GetBufferSize = &hookBufferSize;
    io->SetInfo = &hookSetInfo;
    io->Idle = &hookIdle;
    io->Close = &hookClose;
    videoHandle* video = g_CurrentVideo.load();
    ZOK_ASSERT_MSG(video, "a streamed movie opens through its handle");
    if (!video)
        return 0;
    // Counts as ended while it is being opened; open sets m_ended back to 0 after its last check.
    video->setEnded();
    FileManager* files = FileManager::instance();
    ZOK_ASSERT_MSG(files, "start-up makes the file manager movies stream through");
    File* file = files ? files->openFile(String(name), FILE_MODE_READ) : nullptr;
    if (!file) {
        BinkSetError("Problem while opening file.");
        return 0;
    }
    // From here on the handle has the file: readStream reads it and close gives it back. Returning
    // 1 tells the codec that the stream is ready.
    video->setStreamFile(file);
    return 1;
}

// ---- videoHandle

videoHandle::videoHandle()
    : m_opened(0), m_loop(0), m_ended(1), m_volume(1.f), m_preload(0), m_frameRate(0.f), m_duration(0.f),
      m_file(nullptr), m_bink(nullptr), m_restartFrame(0), m_flags(0), m_name(), m_target(nullptr),
      m_preloadBuffer(nullptr), m_filePos(0), m_lastFrameAt(0), m_renderCount(0), m_lastDrawnFrame(0), m_updateCount(0),
      m_updateStamp(0), m_renderStamp(0) {
    // The null block and null planes matter: releaseTextures and render take a null block to mean
    // that there are no textures.
    memset(&m_set, 0, sizeof(m_set));
    memset(&m_memorySource, 0, sizeof(m_memorySource));
}

// A close may follow another: each thing given back is guarded by a pointer or a flag that is
// reset with it, so the second run finds nothing to release.
videoHandle::~videoHandle() { close(); }

videoHandle* videoHandle::getVideoHandle() { return g_CurrentVideo.load(); }

u32 videoHandle::readStream(void* dest, u32 size) {
    if (!m_file || !dest)
        return 0;
    const u64 length = m_file->getLength();
    // Past the end nothing is read; near it, what is left.
    if (m_filePos >= length)
        return 0;
    // Compared in 64 bits, so the cast cannot cut anything off. With a length of 1000, a position
    // of 900 and a size of 300, 100 bytes are read.
    const u32 want = u64(size) < length - m_filePos ? size : u32(length - m_filePos);
    u32 got = 0;
    // Seeks before every read, so the place depends on m_filePos alone and not on where an
    // earlier, perhaps failed, read left the file. A short read counts as a failure.
    const bool ok = m_file->seek(i64(m_filePos), 0) == i64(m_filePos) && m_file->read(dest, want, &got) && got == want;
    if (!ok) {
        // A failed read: the codec retries it from the same place once the
        // error is over.
        if (m_bink)
            m_bink->ReadError = 1;
        return 0;
    }
    m_filePos += got;
    // Words are counted from the start of each read, so a read has to begin on a word boundary of
    // the file to give the same bytes as the preloaded path, which swaps the file as a whole.
    swapWords(static_cast<u8*>(dest), got);
    return got;
}

// True means that the file was loaded, not that the codec took it: open still tests m_bink. After
// a failure the buffer may remain allocated, and the close in open frees it.
bool videoHandle::openPreloaded(const String8& file) {
    FileManager* files = FileManager::instance();
    ZOK_ASSERT_MSG(files, "start-up makes the file manager movies load through");
    File* f = files ? files->openFile(String(file.cStr()), FILE_MODE_READ) : nullptr;
    if (!f)
        return false;
    const u64 length = f->getLength();
    // An empty file is turned down, and so is one of 1 GB or more, which keeps the casts to u32
    // below exact.
    bool ok = length > 0 && length < (1u << 30);
    if (ok) {
        m_preloadBuffer = static_cast<u8*>(Memory::alignedMallocCategory(u32(length), 32, MemoryId::mId_Utility));
        ok = m_preloadBuffer != nullptr;
    }
    if (ok) {
        u32 count = 0;
        ok = f->read(m_preloadBuffer, u32(length), &count) && count == length;
    }
    // A file was opened, so the manager it came from is not null here. The file can go at once,
    // whether the read worked or not, since the codec reads the buffer.
    files->closeFile(f);
    if (!ok)
        return false;
    swapWords(m_preloadBuffer, u32(length));
    m_memorySource.data = m_preloadBuffer;
    m_memorySource.size = u32(length);
    // With BINKFROMMEMORY the argument is not a name but a pointer to the memory source. Buffer
    // and source are members because the codec goes on reading them until BinkClose.
    m_bink = BinkOpen(reinterpret_cast<const char*>(&m_memorySource), PreloadFlags);
    return true;
}

bool videoHandle::open(String const& name) {
    close();
    // After the close, which would clear it again, and before BinkOpen, whose creation hook needs
    // it.
    g_CurrentVideo.store(this);
    // Memory and sound are set before BinkOpen, so that what the codec allocates there already
    // comes from these functions.
    BinkSetMemory(&videoBinkAlloc, &videoBinkFree);
    BinkSetSoundSystem(&BinkOpenAX, 0);
    m_name = name;
    String full = name;
    full += Suffix;
    const String8 file(full.cStr());
    if (m_preload) {
        if (!openPreloaded(file)) {
            close();
            return false;
        }
    } else {
        BinkSetIO(&BINK_CALLBACK_CreateBinkStream);
        m_bink = BinkOpen(file.cStr(), StreamFlags);
    }
    if (!m_bink) {
        close();
        return false;
    }
    // Set by onIOError and left alone by close, so a handle opened again after a disc error goes
    // on at the frame it broke off. 0 means from the beginning.
    if (m_restartFrame != 0) {
        BinkGoto(m_bink, m_restartFrame, BINKGOTOQUICK);
        m_restartFrame = 0;
    }
    BinkSetWillLoop(m_bink, 0);
    // The order is fixed: the codec tells the plane sizes, createTextures fills in the addresses,
    // and only then are the buffers registered and a frame decoded into them. That first frame
    // gives render a picture before any update has run.
    BinkGetFrameBuffersInfo(m_bink, &m_set.bink);
    if (!createTextures()) {
        close();
        return false;
    }
    BinkRegisterFrameBuffers(m_bink, &m_set.bink);
    BinkDoFrame(m_bink);
    m_flags &= ~(Flag_Paused | Flag_SkippedFrames | Flag_LastFrame);
    BINKSUMMARY summary;
    memset(&summary, 0, sizeof(summary));
    BinkGetSummary(m_bink, &summary);
    // A movie without frames or without a rate has no time: it does not
    // open (the rate and the duration would divide by zero).
    if (summary.TotalFrames == 0 || summary.FrameRate == 0 || summary.FrameRateDiv == 0) {
        close();
        return false;
    }
    m_opened = 1;
    m_ended = 0;
    // The rate is a fraction: 30000 over 1001 is about 29.97 frames a second, and 2997 frames then
    // last about 100 s.
    m_frameRate = f32(summary.FrameRate) / f32(summary.FrameRateDiv);
    m_duration = f32(summary.TotalFrames) / m_frameRate;
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance()) {
        // Every forbid is given back at the close, one the adapter refused
        // too (it counts refused forbids against later allows).
        system->disableHomeButton();
        m_flags |= Flag_HomeForbidden;
    }
    if (GFXAdapter* gfx = GFXAdapter::instance()) {
        // The flag remembers what the call returned, and close passes it back to restore the
        // setting.
        if (gfx->setScreenProtection(0))
            m_flags |= Flag_ScreenProtection;
        else
            m_flags &= ~Flag_ScreenProtection;
    }
    return true;
}

// Returns 1 when a new frame was decoded, else 0. A disc error is looked at first, then the end or
// a pause, then the last frame's time, and only then is the codec asked whether a frame is due.
int videoHandle::update(int force) {
    m_updateStamp = ++g_videoStamp;
    if (m_flags & Flag_DiscErrorPause) {
        TRCManagerAdapter* trc = TRCManagerAdapter::get();
        // Only the error's own flag goes. The pause that onIOError set stays, so decoding goes on
        // after a resume.
        if (force || !trc || trc->m_discErrorShown.load() == 0)
            m_flags &= ~Flag_DiscErrorPause;
        return 0;
    }
    if (m_ended || !m_bink || (m_flags & Flag_Paused))
        return 0;
    // Ticks times rate are compared with the ticks of one second, which needs no division: at 25
    // frames a second the test holds once 1/25 s has gone by.
    if (m_flags & Flag_LastFrame) {
        // The last frame has been drawn for its time: the movie ends.
        // The time since, as a float: a clock far from the frame's time
        // (a movie of days a frame) does not overflow the difference.
        if ((f64(OSGetTime()) - f64(m_lastFrameAt)) * f64(m_frameRate) >= f64(OS_TIMER_CLOCK))
            m_ended = 1;
        return 0;
    }
    // BinkWait answers non-zero while the frame's time has not come.
    if (handleError() || BinkWait(m_bink))
        return 0;
    ++m_updateCount;
    BinkDoFrame(m_bink);
    // A frame that could not be read is read again after the error: the
    // movie stays on it (and remembers it), it does not go on to the next.
    if (handleError())
        return 0;
    // Behind the sound, frames are passed over to catch up. Each is still decoded, because a Bink
    // frame builds on the one before it; only its drawing is left out.
    while (BinkShouldSkip(m_bink)) {
        BinkNextFrame(m_bink);
        if (handleError())
            return 0;
        BinkDoFrame(m_bink);
        if (handleError())
            return 0;
        m_flags |= Flag_SkippedFrames;
    }
    // Frames count from 1, so the last one has FrameNum equal to Frames. A looping movie skips
    // this branch and lets BinkNextFrame go on.
    if (m_bink->FrameNum >= m_bink->Frames && !m_loop) {
        // Ended at the next update, so that the last frame is drawn too.
        m_flags |= Flag_LastFrame;
        m_lastFrameAt = OSGetTime();
        return 1;
    }
    BinkNextFrame(m_bink);
    // The answer is dropped because this update's frame is already decoded; the call is there to
    // pause at once if the step to the next frame hit an error.
    handleError();
    return 1;
}

// True as long as an error holds the movie. Once the pause flag is set the error is not reported
// again, so the restart frame is noted once.
bool videoHandle::handleError() {
    if (!m_bink)
        return false;
    if (m_flags & Flag_DiscErrorPause)
        return true;
    if (m_bink->ReadError) {
        onIOError();
        return true;
    }
    return false;
}

void videoHandle::onIOError() {
    // Before open has finished there is no playback to pause; open deals with its own failures.
    if (m_ended || !m_opened || !m_bink)
        return;
    pause();
    m_restartFrame = m_bink->FrameNum;
    m_flags |= Flag_DiscErrorPause;
    m_flags &= ~Flag_SkippedFrames;
}

void videoHandle::pause() {
    // fetch_or returns the bits from before, so of two pauses in a row only the first reaches
    // BinkPause. The test and the change are one atomic step, and resume mirrors it with
    // fetch_and.
    if (m_flags.fetch_or(Flag_Paused) & Flag_Paused)
        return;
    BinkPause(m_bink, 1);
}

void videoHandle::resume() {
    if (!(m_flags.fetch_and(~Flag_Paused) & Flag_Paused))
        return;
    BinkPause(m_bink, 0);
}

bool videoHandle::getCurrentTime(f32& seconds) const {
    if (!m_bink)
        return false;
    BINKREALTIME rt;
    memset(&rt, 0, sizeof(rt));
    BinkGetRealtime(m_bink, &rt, 0);
    // Frame 75 at 25 frames a second is 3 s. The rate is still 0 while open has not worked it out,
    // and the time is then 0.
    seconds = m_frameRate > 0.f ? f32(rt.FrameNum) / m_frameRate : 0.f;
    return true;
}

const u8* videoHandle::getLumaPlane() const {
    if (!m_bink || !m_set.block)
        return nullptr;
    // The modulo keeps the index inside the Frames array; drawFrame picks its planes in the same
    // way.
    return static_cast<const u8*>(m_set.bink.Frames[m_set.bink.FrameNum % BINK_MAX_FRAMEBUFFERS].YPlane.Buffer);
}

bool videoHandle::createTextures() {
    BINKFRAMEBUFFERS& fb = m_set.bink;
    const u32 width = m_bink->Width, height = m_bink->Height;
    // The column offsets in an index texture grow with the pitch, up to 3 * pitch / 32 either way
    // (96 for 1024), and have to fit a byte biased by 128, so the width needs a limit.
    if (fb.YABufferWidth > MaxLumaWidth || width > MaxLumaWidth || height > MaxLumaWidth)
        return false;
    if (fb.TotalFrames < 1 || fb.TotalFrames > BINK_MAX_FRAMEBUFFERS)
        return false;
    const u32 lumaBytes = roundUp128(fb.YABufferWidth * fb.YABufferHeight);
    const u32 chromaBytes = roundUp128(fb.cRcBBufferWidth * fb.cRcBBufferHeight);
    const u32 targetBytes = roundUp128(GXGetTexBufferSize(u16(width), u16(height), GX_TF_RGBA8, GX_FALSE, 0));
    const u32 lumaIndexBytes = roundUp128(fb.YABufferWidth * 4 * 2);
    const u32 chromaIndexBytes = roundUp128(fb.cRcBBufferWidth * 4 * 2);
    // The block holds the target picture, then Y, cR and cB of each buffer, then the two index
    // textures. For 640 x 480 with chroma planes of 320 x 240 and two buffers: 1228800 + 2 *
    // (307200 + 2 * 76800) + 5120 + 2560 = 2158080 bytes.
    const u32 total = targetBytes + fb.TotalFrames * (lumaBytes + 2 * chromaBytes) + lumaIndexBytes + chromaIndexBytes;
    GFXAdapter* gfx = GFXAdapter::instance();
    u8* block = gfx ? static_cast<u8*>(gfx->lockAFXBuffer(total)) : nullptr;
    // Notes where the block came from, as the renderer's buffer is unlocked and the codec's memory
    // is freed.
    m_set.fromAfxBuffer = block != nullptr;
    if (!block)
        block = static_cast<u8*>(radmalloc(total));
    if (!block)
        return false;
    // Stored before the steps that can still fail, so that the close in open finds the block and
    // releases it.
    m_set.block = block;
    m_set.blockSize = total;
    memset(block, 0, total);
    if (gfx) {
        m_target = gfx->getNewRenderTarget();
        if (!m_target)
            return false;
        m_target->m_width = m_target->m_right = i32(width);
        m_target->m_height = m_target->m_bottom = i32(height);
        // The target's texture over the block's start.
        Texture* texture = m_target->getTexture();
        if (!texture)
            return false;
        gfx->initializeDynamicRgbaTexture(texture, block, u16(width), u16(height), targetBytes);
    }
    // Lies over the same bytes as the render target's texture: render copies the finished picture
    // here, and the screen quad reads it from there.
    initPlaneTexture(&m_set.target, block, u16(width), u16(height), GX_TF_RGBA8, GX_CLAMP);
    u8* at = block + targetBytes;
    for (u32 i = 0; i < fb.TotalFrames; ++i) {
        // Slots 0, 1 and 2 are Y, cR and cB, the order in which drawFrame loads them as maps 0 to
        // 2. The codec and the texture object get the same address.
        BINKFRAMEPLANESET& set = fb.Frames[i];
        set.YPlane.Buffer = at;
        initPlaneTexture(&m_set.planes[i][0], at, u16(fb.YABufferWidth), u16(fb.YABufferHeight), GX_TF_I8, GX_CLAMP);
        at += lumaBytes;
        set.cRPlane.Buffer = at;
        initPlaneTexture(&m_set.planes[i][1], at, u16(fb.cRcBBufferWidth), u16(fb.cRcBBufferHeight), GX_TF_I8,
                         GX_CLAMP);
        at += chromaBytes;
        set.cBPlane.Buffer = at;
        initPlaneTexture(&m_set.planes[i][2], at, u16(fb.cRcBBufferWidth), u16(fb.cRcBBufferHeight), GX_TF_I8,
                         GX_CLAMP);
        at += chromaBytes;
    }
    buildIndexTexture(at, fb.YABufferWidth);
    initPlaneTexture(&m_set.lumaIndex, at, u16(fb.YABufferWidth), 4, GX_TF_IA8, GX_REPEAT);
    at += lumaIndexBytes;
    buildIndexTexture(at, fb.cRcBBufferWidth);
    initPlaneTexture(&m_set.chromaIndex, at, u16(fb.cRcBBufferWidth), 4, GX_TF_IA8, GX_REPEAT);
    return true;
}

void videoHandle::releaseTextures() {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (m_target) {
        // The texels are the block's, released below.
        GFXAdapter::setTextureTexels(m_target->getTexture(), nullptr);
        ZOK_ASSERT_MSG(gfx, "the renderer that made the movie's target outlives it");
        if (gfx)
            gfx->deleteRenderTarget(m_target);
        m_target = nullptr;
    }
    if (m_set.block) {
        if (m_set.fromAfxBuffer) {
            ZOK_ASSERT_MSG(gfx, "the renderer that lent its after-effects buffer outlives the movie");
            if (gfx)
                gfx->unlockAFXBuffer();
        } else {
            radfree(m_set.block);
        }
    }
    // Clears the block pointer too, so a second call releases nothing.
    memset(&m_set, 0, sizeof(m_set));
}

// The frame into the frame buffer's top left corner, width x height pixels:
// the luma and chroma planes read through their index textures, combined
// into colour by four stages.
void videoHandle::drawFrame(f32 width, f32 height) {
    const BINKFRAMEBUFFERS& fb = m_set.bink;
    const u32 buffer = fb.FrameNum % BINK_MAX_FRAMEBUFFERS;
    Mtx identity = {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}};
    // Makes one unit one pixel: x from 0 to width becomes -1 to 1, and y likewise with up
    // positive. A z of 0 lands on -0.5, in the middle of GX's depth range of -1 to 0.
    Mtx44 ortho = {
        {2.f / width, 0.f, 0.f, -1.f}, {0.f, 2.f / height, 0.f, -1.f}, {0.f, 0.f, -0.5f, -0.5f}, {0.f, 0.f, 0.f, 1.f}};
    GXSetProjection(ortho, GX_ORTHOGRAPHIC);
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    GXSetViewport(0.f, 0.f, width, height, 0.f, 1.f);
    GXSetScissor(0, 0, u32(width), u32(height));

    GXLoadTexObj(&m_set.planes[buffer][0], GX_TEXMAP0);
    GXLoadTexObj(&m_set.planes[buffer][1], GX_TEXMAP1);
    GXLoadTexObj(&m_set.planes[buffer][2], GX_TEXMAP2);
    GXLoadTexObj(&m_set.lumaIndex, GX_TEXMAP3);
    GXLoadTexObj(&m_set.chromaIndex, GX_TEXMAP4);

    GXSetNumChans(0);
    GXSetNumTexGens(4);
    for (u32 i = 0; i < 4; ++i)
        GXSetTexCoordGen2(GX_TEXCOORD0 + i, GX_TG_MTX2x4, GX_TG_TEX0 + i, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
    GXSetNumIndStages(2);
    GXSetIndTexOrder(GX_INDTEXSTAGE0, GX_TEXCOORD1, GX_TEXMAP3);
    GXSetIndTexOrder(GX_INDTEXSTAGE1, GX_TEXCOORD3, GX_TEXMAP4);
    setIndexMatrix(GX_ITM_0, fb.YABufferWidth, fb.YABufferHeight);
    setIndexMatrix(GX_ITM_1, fb.cRcBBufferWidth, fb.cRcBBufferHeight);

    GXSetTevColorS10(GX_TEVREG0, GXColorS10{-102, 0, -128, 154});
    GXSetTevKColor(GX_KCOLOR0, GXColor{0, 0, 255, 100});
    GXSetTevKColor(GX_KCOLOR1, GXColor{204, 0, 0, 208});
    GXSetTevKColor(GX_KCOLOR2, GXColor{255, 0, 255, 128});

    GXSetNumTevStages(4);
    // 0: luma.
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    // GX_ITB_ST takes off the 128 that buildIndexTexture added, and the matrix scales the rest.
    // With wrapping off the plain coordinate is kept, and the offset is added to it.
    GXSetTevIndirect(GX_TEVSTAGE0, GX_INDTEXSTAGE0, GX_ITF_8, GX_ITB_ST, GX_ITM_0, GX_ITW_OFF, GX_ITW_OFF, GX_FALSE,
                     GX_FALSE, GX_ITBA_OFF);
    GXSetTevColorIn(GX_TEVSTAGE0, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC);
    GXSetTevAlphaIn(GX_TEVSTAGE0, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_KONST);
    // Alpha is set to 1 here and handed on by the later stages, so the picture stays opaque when
    // render blends it over the screen.
    GXSetTevKAlphaSel(GX_TEVSTAGE0, GX_TEV_KASEL_1);
    // 1 and 2: the red and blue differences added, each centred on 128.
    const u32 chromaMaps[2] = {GX_TEXMAP1, GX_TEXMAP2};
    const u32 chromaKonst[2] = {GX_TEV_KCSEL_K1, GX_TEV_KCSEL_K0};
    for (u32 i = 0; i < 2; ++i) {
        const u32 stage = GX_TEVSTAGE1 + i;
        GXSetTevOrder(stage, GX_TEXCOORD2, chromaMaps[i], GX_COLOR_NULL);
        GXSetTevIndirect(stage, GX_INDTEXSTAGE1, GX_ITF_8, GX_ITB_ST, GX_ITM_1, GX_ITW_OFF, GX_ITW_OFF, GX_FALSE,
                         GX_FALSE, GX_ITBA_OFF);
        GXSetTevKColorSel(stage, chromaKonst[i]);
        // Gives previous + (1 - k) * 0.5 + k * texel, and the half taken off below leaves previous
        // + k * (texel - 0.5). With k at 204 / 255 = 0.8, a texel of 178 adds about 40; a channel
        // whose k is 0 stays as it was.
        GXSetTevColorIn(stage, GX_CC_HALF, GX_CC_TEXC, GX_CC_KONST, GX_CC_CPREV);
        GXSetTevAlphaIn(stage, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
    }
    // 3: the result, clamped.
    GXSetTevOrder(GX_TEVSTAGE3, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR_NULL);
    GXSetTevDirect(GX_TEVSTAGE3);
    GXSetTevColorIn(GX_TEVSTAGE3, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_CPREV);
    GXSetTevAlphaIn(GX_TEVSTAGE3, GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_APREV);
    for (u32 stage = GX_TEVSTAGE0; stage <= GX_TEVSTAGE3; ++stage) {
        const u32 bias = stage == GX_TEVSTAGE1 || stage == GX_TEVSTAGE2 ? GX_TB_SUBHALF : GX_TB_ZERO;
        GXSetTevColorOp(stage, GX_TEV_ADD, bias, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
        GXSetTevAlphaOp(stage, GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, GX_TRUE, GX_TEVPREV);
    }
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_COPY);

    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    for (u32 i = 0; i < 4; ++i) {
        GXSetVtxDesc(GX_VA_TEX0 + i, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0 + i, GX_TEX_ST, GX_F32, 0);
    }
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    // Texture coordinates: the planes', the luma index's (four rows
    // repeated), the chroma planes' (half the pixels) and the chroma
    // index's.
    const f32 su = width / f32(fb.YABufferWidth), sv = height / f32(fb.YABufferHeight);
    const f32 cu = width / (2.f * f32(fb.cRcBBufferWidth)), cv = height / (2.f * f32(fb.cRcBBufferHeight));
    // One index row for each plane row: at a height of 480 the luma index repeats 120 times, and
    // the chroma index 60 times over 240 rows.
    const f32 iv = height / 4.f, civ = height / 8.f;
    // Corners top left, bottom left, bottom right, top right (y up).
    const f32 corner[4][3] = {{0.f, height, 0.f}, {0.f, 0.f, 1.f}, {width, 0.f, 1.f}, {width, height, 0.f}};
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    for (u32 i = 0; i < 4; ++i) {
        const f32 x = corner[i][0] / width, down = corner[i][2];
        GXPosition3f32(corner[i][0], corner[i][1], 0.f);
        // Directly sent vertex data is read in attribute order, so the four pairs must come as
        // luma, luma index, chroma, chroma index, matching the coordinates the stages name above.
        GXTexCoord2f32(x * su, down * sv);
        GXTexCoord2f32(x * su, down * iv);
        GXTexCoord2f32(x * cu, down * cv);
        GXTexCoord2f32(x * cu, down * civ);
    }
    GXEnd();

    // The texture stages back to one direct stage.
    GXSetNumIndStages(0);
    for (u32 stage = GX_TEVSTAGE0; stage <= GX_TEVSTAGE3; ++stage)
        GXSetTevDirect(stage);
    GXSetNumTevStages(1);
    GXSetNumTexGens(1);
    GXSetNumChans(1);
}

void videoHandle::render() {
    m_renderStamp = ++g_videoStamp;
    if (m_ended || !m_bink)
        return;
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || !m_target || !m_set.block)
        return;
    // Counts only renders that draw, while the stamp above is taken even when nothing is shown.
    ++m_renderCount;
    gfx->syncGPU();
    gfx->clear(1, 0.f, 0.f, 0.f, 0.f);
    gfx->setCullMode(GFX_CULL_NONE);
    gfx->depthMask(0);
    gfx->depthTest(0);
    // Saved because drawFrame sets its own viewport and scissor for the movie's size; both are put
    // back after the copy.
    f32 viewport[6];
    GXGetViewportv(viewport);
    u32 scissor[4];
    GXGetScissor(&scissor[0], &scissor[1], &scissor[2], &scissor[3]);
    // Into the render target at the video's own size.
    const f32 width = f32(m_target->m_width), height = f32(m_target->m_height);
    m_target->set();
    drawFrame(width, height);

    GXSetTexCopySrc(0, 0, u16(width), u16(height));
    GXSetTexCopyDst(u16(width), u16(height), GX_TF_RGBA8, GX_FALSE);
    // Copies the picture from the frame buffer into the block. The sync keeps later drawing behind
    // the copy, and the invalidation drops texels cached from the frame before, which had the same
    // address.
    GXCopyTex(m_set.target.texels, GX_FALSE);
    GXPixModeSync();
    GXInvalidateTexAll();
    m_target->unSet();
    GXSetViewport(viewport[0], viewport[1], viewport[2], viewport[3], viewport[4], viewport[5]);
    GXSetScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    // Then over the whole screen, stretched.
    gfx->init2DRender();
    gfx->setGlobalColor(Color::white());
    gfx->setFogColor(Color::zero());
    gfx->setTextureAdressingMode(0, GFXTADDRESS_CLAMP, GFXTADDRESS_CLAMP);
    gfx->setAlphaBlend(GFX_BLEND_ALPHA);
    gfx->SetTexture(0, m_target->getTexture(), 0);
    gfx->drawScreenQuad(0.f, 0.f, f32(gfx->getScreenWidth()), f32(gfx->getScreenHeight()), 0.f, 0xFFFFFFFFu, 0);
    BINKREALTIME shown;
    memset(&shown, 0, sizeof(shown));
    BinkGetRealtime(m_bink, &shown, 0);
    m_lastDrawnFrame = shown.FrameNum;
}

void videoHandle::close() {
    // First of all, since the codec may still use the file, the planes or the preloaded buffer
    // until it is closed. The global is cleared last, so that the closing hook still finds this
    // handle.
    if (m_bink)
        BinkClose(m_bink);
    m_bink = nullptr;
    if (m_flags & Flag_HomeForbidden) {
        ZOK_ASSERT_MSG(TemplateSingleton<SystemAdapter>::instance(),
                       "the system adapter that forbade Home outlives the movie");
        if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
            system->enableHomeButton();
        m_flags &= ~Flag_HomeForbidden;
    }
    // Only an open that got to its end changed the protection, so only then is there a setting to
    // put back.
    if (m_opened)
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->setScreenProtection((m_flags & Flag_ScreenProtection) ? 1 : 0);
    m_flags &= ~Flag_ScreenProtection;
    if (m_file) {
        ZOK_ASSERT_MSG(FileManager::instance(), "start-up makes the file manager the movie streamed through");
        if (FileManager* files = FileManager::instance())
            files->closeFile(m_file);
        m_file = nullptr;
    }
    m_filePos = 0;
    releaseTextures();
    if (m_preloadBuffer)
        Memory::alignedFree(m_preloadBuffer);
    m_preloadBuffer = nullptr;
    memset(&m_memorySource, 0, sizeof(m_memorySource));
    m_opened = 0;
    m_ended = 1;
    // The exchange needs a variable holding the expected value. The global is cleared only while
    // it names this handle, so a movie opened later keeps its hooks.
    videoHandle* self = this;
    g_CurrentVideo.compare_exchange_strong(self, nullptr);
}

void videoHandle::destroy() {
    close();
    m_name = String();
}

} // namespace ZOK
