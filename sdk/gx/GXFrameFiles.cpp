// Frame files: the rasteriser's frames written as PNG on a thread of their
// own, so that a run that keeps every frame is not paced by deflate. A
// frame is copied into one of a few slots and queued; the caller waits only
// when every slot is taken. The slots and the thread use the C library's
// allocator and pthreads, nothing of the program's memory manager.
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <sdk/gx/GXRaster.h>
#include <sdk/gx/GXRasterInternal.h>

namespace gxraster {

namespace {

constexpr int Slots = 3;

struct Slot {
    char path[1024];
    uint8_t* rgba = nullptr;
    size_t capacity = 0;
    uint32_t width = 0, height = 0;
};

struct Writer {
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t work = PTHREAD_COND_INITIALIZER; // a frame was queued, or stop
    pthread_cond_t done = PTHREAD_COND_INITIALIZER; // a slot came free
    Slot slots[Slots];
    int first = 0, queued = 0; // the ring of queued slots
    bool writing = false;      // the thread holds the first slot
    bool started = false, stop = false;
    pthread_t thread{};

    ~Writer() {
        pthread_mutex_lock(&lock);
        const bool join = started;
        stop = true;
        pthread_cond_signal(&work);
        pthread_mutex_unlock(&lock);
        if (join)
            pthread_join(thread, nullptr);
        for (Slot& s : slots)
            free(s.rgba);
        releasePngBlocks();
    }
};

Writer& writer() {
    static Writer w;
    return w;
}

void* writeFrames(void*) {
    Writer& w = writer();
    pthread_mutex_lock(&w.lock);
    for (;;) {
        while (!w.queued && !w.stop)
            pthread_cond_wait(&w.work, &w.lock);
        if (!w.queued)
            break; // stopped with nothing left
        Slot& s = w.slots[w.first];
        w.writing = true;
        pthread_mutex_unlock(&w.lock);
        if (!GXHostWritePng(s.path, s.rgba, s.width, s.height))
            fprintf(stderr, "gx: cannot write the frame file \"%s\"\n", s.path);
        pthread_mutex_lock(&w.lock);
        w.writing = false;
        w.first = (w.first + 1) % Slots;
        --w.queued;
        pthread_cond_broadcast(&w.done);
    }
    pthread_mutex_unlock(&w.lock);
    return nullptr;
}

} // namespace

void writeFrameFile(const char* path, const uint8_t* rgba, uint32_t width, uint32_t height) {
    Writer& w = writer();
    pthread_mutex_lock(&w.lock);
    if (!w.started && !w.stop) {
        w.started = pthread_create(&w.thread, nullptr, writeFrames, nullptr) == 0;
        if (!w.started) {
            pthread_mutex_unlock(&w.lock);
            if (!GXHostWritePng(path, rgba, width, height)) // no thread: written here
                fprintf(stderr, "gx: cannot write the frame file \"%s\"\n", path);
            return;
        }
    }
    while (w.queued == Slots)
        pthread_cond_wait(&w.done, &w.lock);
    Slot& s = w.slots[(w.first + w.queued) % Slots];
    pthread_mutex_unlock(&w.lock);
    // The slot is the caller's until it is queued.
    const size_t bytes = size_t(width) * height * 4;
    if (s.capacity < bytes) {
        free(s.rgba);
        s.rgba = static_cast<uint8_t*>(malloc(bytes));
        s.capacity = s.rgba ? bytes : 0;
    }
    if (!s.rgba) {
        fprintf(stderr, "gx: no memory for the frame file \"%s\"\n", path);
        return;
    }
    memcpy(s.rgba, rgba, bytes);
    snprintf(s.path, sizeof(s.path), "%s", path);
    s.width = width;
    s.height = height;
    pthread_mutex_lock(&w.lock);
    ++w.queued;
    pthread_cond_signal(&w.work);
    pthread_mutex_unlock(&w.lock);
}

void finishFrameFiles() {
    Writer& w = writer();
    pthread_mutex_lock(&w.lock);
    while (w.queued)
        pthread_cond_wait(&w.done, &w.lock);
    pthread_mutex_unlock(&w.lock);
}

} // namespace gxraster
