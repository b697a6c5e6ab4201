// The rasteriser's bands: a large triangle's rows split among the drawing
// thread and a few band threads, each drawing the rows of its band with the
// span loop. A pixel belongs to one row, and the rows of one band are drawn
// in the order one thread draws them, so the frame holds the same bytes as
// when one thread draws it all; the triangles keep their order, since the
// drawing thread waits for every band before it goes on.
//
// The band threads are pthreads with tables of their own from the C
// library's allocator (nothing of the program's memory manager), started
// when the first large triangle is drawn, stopped at exit.
#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

#include <sdk/gx/GXRasterInternal.h>
#include <sdk/gx/GXRasterSpan.h>
#include <sdk/gx/GXRasterSpanBuild.h>
#include <sdk/host/HostConfig.h>

namespace gxraster {

namespace {

constexpr int BandMost = 8;
// A triangle whose box holds fewer pixels than this is drawn by the drawing
// thread alone: waking the band threads would cost more than it saves.
constexpr int64_t BandPixels = 32 * 1024;
// The fewest rows a band gets.
constexpr int BandRows = 16;

struct BandJob {
    const SpanProgram* program = nullptr;
    const SpanTriangle* triangle = nullptr;
    uint32_t* color = nullptr;
    uint32_t* depth = nullptr;
    int stride = 0;
    int bands = 0;
};

struct BandPool {
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t work = PTHREAD_COND_INITIALIZER; // a job, or stop
    pthread_cond_t done = PTHREAD_COND_INITIALIZER; // a band finished
    pthread_t threads[BandMost];
    int started = 0; // band threads running
    bool failed = false, stop = false;
    uint64_t generation = 0;
    uint64_t bornAt[BandMost] = {}; // the generation each band thread was started in
    int remaining = 0;              // bands of the job not finished
    BandJob job;

    ~BandPool() {
        pthread_mutex_lock(&lock);
        stop = true;
        pthread_cond_broadcast(&work);
        pthread_mutex_unlock(&lock);
        for (int i = 0; i < started; ++i)
            pthread_join(threads[i], nullptr);
    }
};

uint64_t g_bandedTriangles = 0; // the drawing thread's count

BandPool& bandPool() {
    static BandPool b;
    return b;
}

// Band `index` of `count`: its rows of the triangle, the edge functions
// moved to its first row.
bool bandOf(const SpanTriangle& t, int index, int count, SpanTriangle& out) {
    const int rows = t.y1 - t.y0 + 1;
    const int first = t.y0 + int(int64_t(rows) * index / count);
    const int last = t.y0 + int(int64_t(rows) * (index + 1) / count) - 1;
    if (first > last)
        return false;
    out = t;
    out.y0 = first;
    out.y1 = last;
    for (int i = 0; i < 3; ++i)
        out.e0[i] = t.e0[i] + t.ey[i] * int64_t(first - t.y0);
    return true;
}

void drawBand(const BandJob& job, int index) {
    SpanTriangle band;
    if (bandOf(*job.triangle, index, job.bands, band))
        drawSpans(*job.program, band, job.color, job.depth, job.stride);
}

void* bandMain(void* arg) {
    const int index = static_cast<int>(reinterpret_cast<intptr_t>(arg));
    BandScratch* scratch = static_cast<BandScratch*>(malloc(sizeof(BandScratch)));
    t_bandScratch = scratch;
    BandPool& b = bandPool();
    pthread_mutex_lock(&b.lock);
    // A job posted after the start and before this point is this thread's.
    uint64_t seen = b.bornAt[index];
    for (;;) {
        while (!b.stop && b.generation == seen)
            pthread_cond_wait(&b.work, &b.lock);
        if (b.stop)
            break;
        seen = b.generation;
        const BandJob job = b.job;
        pthread_mutex_unlock(&b.lock);
        if (index < job.bands && scratch)
            drawBand(job, index);
        pthread_mutex_lock(&b.lock);
        if (index < job.bands && --b.remaining == 0)
            pthread_cond_signal(&b.done);
    }
    pthread_mutex_unlock(&b.lock);
    t_bandScratch = nullptr;
    free(scratch);
    return nullptr;
}

// The bands a triangle is drawn in: HostConfig::rasterThreads (0 or 1: one),
// or with -1 up to 4 by the host's processors; fewer for a short triangle.
int bandCount(const SpanTriangle& t) {
    const int64_t rows = t.y1 - t.y0 + 1, width = t.x1 - t.x0 + 1;
    if (rows * width < BandPixels)
        return 1;
    int n = HostGetConfig()->rasterThreads;
    if (n < 0) {
        const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
        n = cpus < 1 ? 1 : (cpus > 4 ? 4 : int(cpus));
    }
    n = n > BandMost ? BandMost : n;
    const int byRows = int(rows / BandRows);
    return n < byRows ? n : (byRows < 1 ? 1 : byRows);
}

} // namespace

uint64_t bandedTriangleCount() { return g_bandedTriangles; }

void drawSpansInBands(const SpanProgram& p, const SpanTriangle& t, uint32_t* color, uint32_t* depth, int stride) {
    const int count = bandCount(t);
    BandPool& b = bandPool();
    if (count > 1) {
        pthread_mutex_lock(&b.lock);
        while (!b.failed && b.started < count - 1) {
            const intptr_t index = b.started + 1;
            b.bornAt[index] = b.generation;
            if (pthread_create(&b.threads[b.started], nullptr, bandMain, reinterpret_cast<void*>(index)) != 0)
                b.failed = true; // the threads there are draw the bands
            else
                ++b.started;
        }
        const int n = b.started + 1 < count ? b.started + 1 : count;
        pthread_mutex_unlock(&b.lock);
        if (n > 1) {
            pthread_mutex_lock(&b.lock);
            b.job = BandJob{&p, &t, color, depth, stride, n};
            b.remaining = n - 1;
            ++g_bandedTriangles;
            ++b.generation;
            pthread_cond_broadcast(&b.work);
            pthread_mutex_unlock(&b.lock);
            drawBand(b.job, 0);
            pthread_mutex_lock(&b.lock);
            while (b.remaining)
                pthread_cond_wait(&b.done, &b.lock);
            pthread_mutex_unlock(&b.lock);
            return;
        }
    }
    drawSpans(p, t, color, depth, stride);
}

} // namespace gxraster
