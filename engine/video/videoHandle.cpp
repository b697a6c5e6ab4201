#include "engine/video/videoHandle.h"

#include <string.h>

#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/file/File.h"
#include "core/string/String8.h"
#include "engine/adapters/FileManager.h"
#include "engine/adapters/SystemAdapter.h"

namespace ZOK {

namespace {

u32 g_videoStamp = 0;

void* videoIoOpen(const char* name, void*) {
    FileManager* files = FileManager::instance();
    return files ? files->openFile(String(name), FILE_MODE_READ) : nullptr;
}

u32 videoIoRead(void* file, u32 offset, void* dst, u32 size) {
    File* f = static_cast<File*>(file);
    if (f->seek(i64(offset), 0) != i64(offset))
        return 0;
    u32 count = 0;
    f->read(dst, size, &count);
    return count;
}

u32 videoIoSize(void* file) { return u32(static_cast<File*>(file)->getLength()); }

void videoIoClose(void* file) {
    ZOK_ASSERT_MSG(FileManager::instance(), "start-up makes the file manager the movie opened through");
    if (FileManager* files = FileManager::instance())
        files->closeFile(static_cast<File*>(file));
}

void* videoBinkAlloc(u32 bytes) { return Memory::alignedMallocCategory(bytes, 32, MemoryId::mId_Utility); }
void videoBinkFree(void* p) { Memory::alignedFree(p); }

} // namespace

videoHandle::videoHandle()
    : m_playing(false), m_framesShown(0), m_lastFlags(0), m_word(1), m_volume(1.f), m_speed(1.f), m_position(0.f),
      m_bink(nullptr), m_homeForbidden(false), m_loop(false), m_paused(false), m_visible(true), m_name(),
      m_plane(nullptr), m_preloadBuffer(nullptr), m_preload(0), m_renderCount(0), m_updateStamp(0), m_renderStamp(0) {
    memset(&m_frameBuffers, 0, sizeof(m_frameBuffers));
    memset(&m_memorySource, 0, sizeof(m_memorySource));
}

videoHandle::~videoHandle() { release(); }

bool videoHandle::openFromMemory(const String8& file) {
    FileManager* files = FileManager::instance();
    File* f = files ? files->openFile(String(file.cStr()), FILE_MODE_READ) : nullptr;
    if (!f)
        return false;
    const u64 length = f->getLength();
    bool ok = length > 0 && length < (1u << 30);
    const u32 rounded = u32((length + 3) & ~u64(3));
    if (ok) {
        m_preloadBuffer = static_cast<u8*>(Memory::alignedMallocCategory(rounded, 32, MemoryId::mId_Utility));
        ok = m_preloadBuffer != nullptr;
    }
    if (ok) {
        memset(m_preloadBuffer, 0, rounded);
        u32 count = 0;
        ok = f->read(m_preloadBuffer, u32(length), &count) && count == length;
    }
    files->closeFile(f);
    if (!ok)
        return false;
    // The movie reads its words in the other byte order from memory.
    for (u32 i = 0; i < rounded; i += 4) {
        u8* w = m_preloadBuffer + i;
        const u8 a = w[0], b = w[1];
        w[0] = w[3];
        w[1] = w[2];
        w[2] = b;
        w[3] = a;
    }
    m_memorySource.data = m_preloadBuffer;
    // The file's own length: the padding of the last word is not movie data,
    // so a file cut inside its last frame fails to open here as it does
    // streamed.
    m_memorySource.size = u32(length);
    m_bink = BinkOpen(reinterpret_cast<const char*>(&m_memorySource), BINKFROMMEMORY);
    return m_bink != nullptr;
}

bool videoHandle::openStream(const String8& file) {
    BINKIOCALLBACKS io = {&videoIoOpen, &videoIoRead, &videoIoSize, &videoIoClose, this};
    BinkSetIO(&io);
    m_bink = BinkOpen(file.cStr(), 0);
    return m_bink != nullptr;
}

bool videoHandle::open(String const& name) {
    release();
    m_name = name;
    String full = name;
    full += Suffix;
    const String8 file(full.cStr());
    // Every forbid asked is given back, also one the adapter refused (the
    // menu not set up yet): it counts refused forbids and uses an allow up
    // against them, so one kept back would eat another owner's allow.
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    if (system)
        system->disableHomeButton();
    m_homeForbidden = system != nullptr;
    BinkSetMemory(&videoBinkAlloc, &videoBinkFree);
    BinkSetSoundSystem(&BinkOpenAX, 0);
    bool ok = m_preload ? openFromMemory(file) : openStream(file);
    if (ok) {
        // The movie's texture: the plane its frames decode into.
        BinkGetFrameBuffersInfo(m_bink, &m_frameBuffers);
        m_plane = static_cast<u8*>(Memory::alignedMallocCategory(m_frameBuffers.planeSize, 32, MemoryId::mId_Utility));
        ok = m_plane != nullptr;
    }
    if (ok) {
        m_frameBuffers.plane = m_plane;
        BinkRegisterFrameBuffers(m_bink, &m_frameBuffers);
        BinkGoto(m_bink, 1, BINKGOTOQUICK);
        BinkSetWillLoop(m_bink, m_loop ? 1 : 0);
        ok = BinkDoFrame(m_bink) != 0;
    }
    if (!ok) {
        // Nothing stays open, and the forbid is given back.
        release();
        return false;
    }
    m_framesShown = 1;
    m_playing = true;
    return true;
}

void videoHandle::update(int flags) {
    m_lastFlags = u32(flags);
    m_updateStamp = ++g_videoStamp;
    if (!m_bink || !m_playing || m_paused)
        return;
    BINKSUMMARY summary;
    BinkGetSummary(m_bink, &summary);
    if (BinkCurrentFrame(m_bink) >= summary.totalFrames && !m_loop) {
        m_playing = false;
        return;
    }
    BinkNextFrame(m_bink);
    if (BinkDoFrame(m_bink))
        ++m_framesShown;
}

void videoHandle::render() {
    m_renderStamp = ++g_videoStamp;
    if (m_bink && m_visible)
        ++m_renderCount;
}

void videoHandle::release() {
    if (m_bink)
        BinkClose(m_bink);
    m_bink = nullptr;
    if (m_plane)
        Memory::alignedFree(m_plane);
    m_plane = nullptr;
    if (m_preloadBuffer)
        Memory::alignedFree(m_preloadBuffer);
    m_preloadBuffer = nullptr;
    memset(&m_frameBuffers, 0, sizeof(m_frameBuffers));
    memset(&m_memorySource, 0, sizeof(m_memorySource));
    m_playing = false;
    if (m_homeForbidden) {
        ZOK_ASSERT_MSG(TemplateSingleton<SystemAdapter>::instance(),
                       "the system adapter that forbade Home outlives the movie");
        if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
            system->enableHomeButton();
    }
    m_homeForbidden = false;
}

void videoHandle::close() { release(); }

void videoHandle::destroy() {
    release();
    m_name = String();
    m_framesShown = 0;
    m_renderCount = 0;
}

} // namespace ZOK
