// The rasteriser's bands: a large triangle's rows cut into bands of a few
// rows that the drawing thread and a few band threads take one at a time,
// each drawing the rows of its band with the span loop. A pixel belongs to
// one row, and the rows of one band are drawn in the order one thread draws
// them, so the frame holds the same bytes as when one thread draws it all;
// the triangles keep their order, since the drawing thread waits for every
// band before it goes on.
//
// The span loop writes eight words at a time, and a row's last group may run
// past the row's end into the first words of the next row, writing back what
// it read there. So no two threads draw neighbouring rows at once: each band
// but the last leaves its last row, and that row is drawn by the thread that
// finishes the second of the two bands beside it.
//
// A screen effect's frame is a few dozen large triangles, so what a triangle
// pays to hand out its bands counts: the band threads watch for the next
// triangle a little while before they sleep, and the bands are taken from
// one counter, so that a thread that wakes late leaves its share to the
// others instead of holding the frame up.
//
// The band threads are pthreads with tables of their own from the C
// library's allocator (nothing of the program's memory manager), started
// when the first large triangle is drawn, stopped at exit.
#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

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
// The fewest rows a band gets, and the bands per thread of a triangle (more
// than one, so that a late thread's share is taken by the others).
constexpr int BandRows = 8;
constexpr int BandsPerThread = 4;
// How long a band thread watches for the next triangle before it sleeps
// (the passes of a screen effect follow each other closely; longer, and the
// watching threads take the processors of a loaded machine from the drawing
// thread), and how many pauses (about 20 to 140 processor cycles each) the
// drawing thread waits for the last bands before it yields.
constexpr int64_t WatchMicros = 50;
constexpr int WaitSpins = 1 << 12;

// The host's own clock: the program's clock may be virtual, and stand still
// while a thread watches.
int64_t nowMicros() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// The triangle being drawn. Its fields are atomics: a band thread may read
// them while the drawing thread posts the next triangle, and it keeps what
// it read only when its claim of a band (below) shows the same post.
struct BandJob {
    std::atomic<const SpanProgram*> program{nullptr};
    std::atomic<const SpanTriangle*> triangle{nullptr};
    std::atomic<uint32_t*> color{nullptr};
    std::atomic<uint32_t*> depth{nullptr};
    std::atomic<int> stride{0};
    std::atomic<int> bands{0}; // the bands the triangle is cut into
};

constexpr int BandsMost = BandMost * BandsPerThread;
// A claim's band while its post's fields are being written.
constexpr uint32_t Posting = 0xFFFFFFFFu;

struct BandPool {
    // The post's number in the high 32 bits, the next band to take in the
    // low: a band is claimed by moving it on from a value of the same post,
    // so a thread that read a post's fields too late finds the number
    // changed and keeps nothing.
    std::atomic<uint64_t> claim{0};
    std::atomic<int> finished{0}; // bands and left rows of the post drawn
    // Per left row (the last of band i), the bands beside it drawn.
    std::atomic<int> beside[BandsMost];
    std::atomic<int> sleepers{0}; // band threads asleep or about to be
    std::atomic<bool> stop{false};
    BandJob job;
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER; // the sleepers' wait
    pthread_cond_t work = PTHREAD_COND_INITIALIZER;   // a post, or stop
    pthread_t threads[BandMost];
    int started = 0; // band threads running (the drawing thread's count)
    bool failed = false;
    // The drawing thread's tables for the bands it takes (its first band is
    // drawn with its own, and counts the triangle).
    BandScratch* drawer = nullptr;

    ~BandPool() {
        stop.store(true);
        pthread_mutex_lock(&lock);
        pthread_cond_broadcast(&work);
        pthread_mutex_unlock(&lock);
        for (int i = 0; i < started; ++i)
            pthread_join(threads[i], nullptr);
        free(drawer);
    }
};

uint64_t g_bandedTriangles = 0; // the drawing thread's count

BandPool& bandPool() {
    static BandPool b;
    return b;
}

// Rows `first` to `last` of the triangle, the edge functions moved to its
// first row.
bool rowsOf(const SpanTriangle& t, int first, int last, SpanTriangle& out) {
    if (first > last)
        return false;
    out = t;
    out.y0 = first;
    out.y1 = last;
    for (int i = 0; i < 3; ++i)
        out.e0[i] = t.e0[i] + t.ey[i] * int64_t(first - t.y0);
    return true;
}

// The last row of band `index` of `count` (the first row of band `index + 1`
// less one).
int bandEnd(const SpanTriangle& t, int index, int count) {
    const int rows = t.y1 - t.y0 + 1;
    return t.y0 + int(int64_t(rows) * (index + 1) / count) - 1;
}

// Band `index` of `count`: its rows without its last row unless it is the
// last band.
bool bandOf(const SpanTriangle& t, int index, int count, SpanTriangle& out) {
    const int first = index ? bandEnd(t, index - 1, count) + 1 : t.y0;
    const int last = index + 1 < count ? bandEnd(t, index, count) - 1 : t.y1;
    return rowsOf(t, first, last, out);
}

// Band `index` is drawn: the rows left beside it whose other band is drawn
// too are this thread's to draw.
void bandDrawn(BandPool& b, const SpanProgram& p, const SpanTriangle& t, uint32_t* color, uint32_t* depth, int stride,
               int index, int count) {
    for (int row = index - 1; row <= index; ++row) {
        if (row < 0 || row + 1 >= count || b.beside[row].fetch_add(1) != 1)
            continue;
        SpanTriangle part;
        const int y = bandEnd(t, row, count);
        if (rowsOf(t, y, y, part))
            drawSpans(p, part, color, depth, stride);
        b.finished.fetch_add(1);
    }
    b.finished.fetch_add(1);
}

// Takes and draws the bands of post `number` until none is left.
void drawBands(BandPool& b, uint32_t number, BandScratch* scratch) {
    for (;;) {
        uint64_t c = b.claim.load();
        if (uint32_t(c >> 32) != number)
            return;
        const SpanProgram* program = b.job.program.load();
        const SpanTriangle* triangle = b.job.triangle.load();
        uint32_t* color = b.job.color.load();
        uint32_t* depth = b.job.depth.load();
        const int stride = b.job.stride.load(), bands = b.job.bands.load();
        if (uint32_t(c) == Posting) {
            pause(); // the fields are being written
            continue;
        }
        const int index = int(uint32_t(c));
        if (index >= bands) {
            if (b.claim.load() == c)
                return; // none left
            continue;   // the next post's, or what was read is mixed
        }
        if (!b.claim.compare_exchange_strong(c, c + 1))
            continue; // taken first
        // The band is this thread's, and the triangle stays until every band
        // and row is drawn.
        t_bandScratch = scratch;
        SpanTriangle part;
        if (bandOf(*triangle, index, bands, part))
            drawSpans(*program, part, color, depth, stride);
        bandDrawn(b, *program, *triangle, color, depth, stride, index, bands);
    }
}

void* bandMain(void*) {
    BandScratch* scratch = static_cast<BandScratch*>(malloc(sizeof(BandScratch)));
    BandPool& b = bandPool();
    // The triangle last seen: a thread is started before the triangle that
    // needs it is posted.
    uint32_t seen = uint32_t(b.claim.load() >> 32);
    while (!b.stop.load()) {
        uint32_t number = uint32_t(b.claim.load() >> 32);
        const int64_t until = nowMicros() + WatchMicros;
        for (int spin = 1; number == seen && !b.stop.load(); ++spin) {
            pause();
            if (spin % 64 == 0 && nowMicros() > until)
                break;
            number = uint32_t(b.claim.load() >> 32);
        }
        if (number == seen) {
            // The poster wakes the sleepers it counts after its triangle is
            // posted; one counted later finds the triangle here.
            pthread_mutex_lock(&b.lock);
            b.sleepers.fetch_add(1);
            while (!b.stop.load() && uint32_t(b.claim.load() >> 32) == seen)
                pthread_cond_wait(&b.work, &b.lock);
            b.sleepers.fetch_sub(1);
            pthread_mutex_unlock(&b.lock);
            continue;
        }
        seen = number;
        if (scratch)
            drawBands(b, number, scratch);
    }
    t_bandScratch = nullptr;
    free(scratch);
    return nullptr;
}

// The threads a triangle is drawn with: HostConfig::rasterThreads (0 or 1:
// one), or with -1 up to 4 by the host's processors; fewer for a short
// triangle.
int threadCount(const SpanTriangle& t) {
    const int64_t rows = t.y1 - t.y0 + 1, width = t.x1 - t.x0 + 1;
    if (rows * width < BandPixels)
        return 1;
    int n = HostGetConfig()->rasterThreads;
    if (n < 0) {
        // Asked once: the C library reads it from a file.
        static const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
        n = cpus < 1 ? 1 : (cpus > 4 ? 4 : int(cpus));
    }
    n = n > BandMost ? BandMost : n;
    const int byRows = int(rows / BandRows);
    return n < byRows ? n : (byRows < 1 ? 1 : byRows);
}

} // namespace

uint64_t bandedTriangleCount() { return g_bandedTriangles; }

void drawSpansInBands(const SpanProgram& p, const SpanTriangle& t, uint32_t* color, uint32_t* depth, int stride) {
    const int threads = threadCount(t);
    BandPool& b = bandPool();
    if (threads > 1 && !b.drawer)
        b.drawer = static_cast<BandScratch*>(malloc(sizeof(BandScratch)));
    while (!b.failed && b.started < threads - 1) {
        if (pthread_create(&b.threads[b.started], nullptr, bandMain, nullptr) != 0)
            b.failed = true; // the threads there are draw the bands
        else
            ++b.started;
    }
    const int n = b.started + 1 < threads ? b.started + 1 : threads;
    if (n <= 1 || !b.drawer) {
        drawSpans(p, t, color, depth, stride);
        return;
    }
    const int rows = t.y1 - t.y0 + 1;
    int bands = n * BandsPerThread;
    bands = bands < rows / BandRows ? bands : rows / BandRows;
    ++g_bandedTriangles;
    // The post's number first, with no band to take: a thread that read the
    // last post's claim can no longer take a band with fields of this one
    // (the last post's fields may have had fewer bands).
    const uint32_t number = uint32_t(b.claim.load() >> 32) + 1;
    b.claim.store(uint64_t(number) << 32 | Posting);
    b.job.program.store(&p);
    b.job.triangle.store(&t);
    b.job.color.store(color);
    b.job.depth.store(depth);
    b.job.stride.store(stride);
    b.job.bands.store(bands);
    b.finished.store(0);
    for (int i = 0; i + 1 < bands; ++i)
        b.beside[i].store(0);
    // Band 0 is the drawing thread's; the others are up for taking.
    b.claim.store(uint64_t(number) << 32 | 1);
    if (b.sleepers.load() > 0) {
        pthread_mutex_lock(&b.lock);
        pthread_cond_broadcast(&b.work);
        pthread_mutex_unlock(&b.lock);
    }
    // The first band as one thread draws it (it counts the triangle).
    SpanTriangle part;
    if (bandOf(t, 0, bands, part))
        drawSpans(p, part, color, depth, stride);
    t_bandScratch = b.drawer;
    bandDrawn(b, p, t, color, depth, stride, 0, bands);
    drawBands(b, number, b.drawer);
    t_bandScratch = nullptr;
    // Every band, and every row left beside them.
    for (int spin = 0; b.finished.load() < 2 * bands - 1; ++spin) {
        if (spin < WaitSpins)
            pause();
        else
            sched_yield();
    }
}

} // namespace gxraster
