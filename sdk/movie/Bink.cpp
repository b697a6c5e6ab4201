// The movie codec stand-in over fake movie files.
#include <sdk/movie/bink.h>

#include <stdlib.h>
#include <string.h>

struct BINK {
    uint32_t frames;
    uint32_t width;
    uint32_t height;
    uint32_t rate;
    uint32_t rateDiv;
    uint32_t current; // from 1
    uint32_t decoded;
    int32_t loop;
    int fromMemory;
    const uint8_t* memory; // swapped words
    uint32_t memorySize;
    BINKIOCALLBACKS io;
    void* file;
    uint8_t* plane;
    uint32_t planeSize;
};

namespace {

BINKMEMALLOC g_binkAlloc = nullptr;
BINKMEMFREE g_binkFree = nullptr;
BINKIOCALLBACKS g_binkIo = {};
uint32_t g_binkOpen = 0;

uint32_t binkLoadBE(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Bytes of the file at `offset`, undoing the word swap of a preloaded movie.
bool binkRead(BINK* b, uint32_t offset, uint8_t* dst, uint32_t size) {
    if (b->fromMemory) {
        if (offset > b->memorySize || size > b->memorySize - offset || (offset & 3) || (size & 3))
            return false;
        for (uint32_t i = 0; i < size; i += 4) {
            const uint8_t* w = b->memory + offset + i;
            dst[i] = w[3];
            dst[i + 1] = w[2];
            dst[i + 2] = w[1];
            dst[i + 3] = w[0];
        }
        return true;
    }
    return b->io.read && b->io.read(b->file, offset, dst, size) == size;
}

uint32_t binkFileSize(BINK* b) {
    if (b->fromMemory)
        return b->memorySize;
    return b->io.size ? b->io.size(b->file) : 0;
}

void* binkAlloc(uint32_t bytes) { return g_binkAlloc ? g_binkAlloc(bytes) : malloc(bytes); }
void binkFree(void* p) {
    if (g_binkFree)
        g_binkFree(p);
    else
        free(p);
}

} // namespace

extern "C" {

void BinkSetMemory(BINKMEMALLOC alloc, BINKMEMFREE freeFunction) {
    g_binkAlloc = alloc;
    g_binkFree = freeFunction;
}

int BinkSetSoundSystem(BINKSNDSYSOPEN open, uintptr_t param) { return open ? open(param) != nullptr : 0; }

void* BinkOpenAX(uintptr_t) {
    static int s_axSoundSystem = 1;
    return &s_axSoundSystem;
}

void BinkSetIO(const BINKIOCALLBACKS* callbacks) {
    if (callbacks)
        g_binkIo = *callbacks;
    else
        memset(&g_binkIo, 0, sizeof(g_binkIo));
}

HBINK BinkOpen(const char* name, uint32_t flags) {
    if (!name)
        return nullptr;
    BINK* b = static_cast<BINK*>(binkAlloc(sizeof(BINK)));
    if (!b)
        return nullptr;
    memset(b, 0, sizeof(*b));
    if (flags & BINKFROMMEMORY) {
        const BINKMEMORYSOURCE* source = reinterpret_cast<const BINKMEMORYSOURCE*>(name);
        b->fromMemory = 1;
        b->memory = static_cast<const uint8_t*>(source->data);
        b->memorySize = source->data ? source->size : 0;
    } else {
        b->io = g_binkIo;
        b->file = b->io.open ? b->io.open(name, b->io.user) : nullptr;
        if (!b->file) {
            binkFree(b);
            return nullptr;
        }
    }
    uint8_t header[BINK_FAKE_HEADER_SIZE];
    bool ok = binkRead(b, 0, header, sizeof(header)) && binkLoadBE(header) == BINK_FAKE_MAGIC;
    if (ok) {
        b->frames = binkLoadBE(header + 4);
        b->width = binkLoadBE(header + 8);
        b->height = binkLoadBE(header + 12);
        b->rate = binkLoadBE(header + 16);
        b->rateDiv = binkLoadBE(header + 20);
        const uint64_t plane = uint64_t(b->width) * b->height;
        const uint64_t total = BINK_FAKE_HEADER_SIZE + plane * b->frames;
        ok = b->frames > 0 && plane > 0 && (plane & 3) == 0 && plane <= (1u << 24) && total <= binkFileSize(b);
    }
    if (!ok) {
        if (b->file && b->io.close)
            b->io.close(b->file);
        binkFree(b);
        return nullptr;
    }
    b->current = 1;
    ++g_binkOpen;
    return b;
}

void BinkClose(HBINK b) {
    if (!b)
        return;
    if (b->file && b->io.close)
        b->io.close(b->file);
    binkFree(b);
    --g_binkOpen;
}

void BinkGoto(HBINK b, uint32_t frame, int32_t) {
    if (b && frame >= 1 && frame <= b->frames)
        b->current = frame;
}

void BinkSetWillLoop(HBINK b, int32_t loop) {
    if (b)
        b->loop = loop;
}

void BinkGetFrameBuffersInfo(HBINK b, BINKFRAMEBUFFERS* info) {
    if (!b || !info)
        return;
    info->width = b->width;
    info->height = b->height;
    info->planeSize = b->width * b->height;
    info->plane = nullptr;
}

void BinkRegisterFrameBuffers(HBINK b, const BINKFRAMEBUFFERS* info) {
    if (!b || !info)
        return;
    b->plane = info->plane;
    b->planeSize = info->planeSize;
}

int32_t BinkDoFrame(HBINK b) {
    if (!b || !b->plane || b->planeSize < b->width * b->height)
        return 0;
    const uint32_t plane = b->width * b->height;
    if (!binkRead(b, BINK_FAKE_HEADER_SIZE + (b->current - 1) * plane, b->plane, plane))
        return 0;
    ++b->decoded;
    return 1;
}

void BinkNextFrame(HBINK b) {
    if (!b)
        return;
    if (b->current < b->frames)
        ++b->current;
    else if (b->loop)
        b->current = 1;
}

uint32_t BinkCurrentFrame(HBINK b) { return b ? b->current : 0; }

void BinkGetSummary(HBINK b, BINKSUMMARY* s) {
    if (!b || !s)
        return;
    s->width = b->width;
    s->height = b->height;
    s->totalFrames = b->frames;
    s->frameRate = b->rate;
    s->frameRateDiv = b->rateDiv;
    s->framesDecoded = b->decoded;
}

uint32_t BinkHostOpenCount(void) { return g_binkOpen; }

} // extern "C"
