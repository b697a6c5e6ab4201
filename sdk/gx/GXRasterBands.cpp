// The rasteriser's threads: with HostConfig::rasterThreads N, each of N
// threads owns a share of the frame's rows for the whole frame (RowShare:
// blocks of ShareRows rows dealt out in turn, so that a pass over a part of
// the frame, as the screen effects' half-size passes are, still keeps every
// thread busy), and draws its rows of every triangle in the order the
// triangles come. A pixel belongs to one row and a row to one thread, which
// draws the row's triangles in order, so the frame holds the same bytes as
// when one thread draws it all.
//
// The drawing thread is share 0. A triangle that has rows of the others is
// copied into a ring the band threads read in order; the drawing thread
// draws its own rows of it and goes on with the next records while the band
// threads draw theirs. Nothing waits per triangle: the drawing thread waits
// for the band threads only when it is about to read, clear or copy the
// frame buffer, or to change or give up a texture a triangle handed out
// may sample (settleBands(), GXRaster.cpp), or when the ring is full.
//
// The band threads are pthreads with tables of their own from the C
// library's allocator (nothing of the program's memory manager), started
// when the first triangle is handed out, stopped at exit.
#include <pthread.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>

#include <sdk/gx/GXRasterInternal.h>
#include <sdk/gx/GXRasterSpan.h>
#include <sdk/gx/GXRasterSpanBuild.h>
#include <sdk/host/HostConfig.h>

namespace gxraster {

namespace {

constexpr int ThreadsMost = 8;
// Triangles handed out and not yet drawn by every band thread, at most; the
// programs they are drawn with are kept in a ring of the same size (each
// triangle brings at most one new program).
constexpr int RingSize = 64;
// How long a band thread watches for the next triangle before it sleeps
// (the passes of a screen effect follow each other closely, a texture copy
// between them), and how many pauses (about 20 to 140 processor cycles
// each) the drawing thread waits for the band threads before it sleeps.
constexpr int64_t WatchMicros = 200;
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

// A triangle handed out: its copy, the copy of its program, and the share
// count it was cut with.
struct Job {
    SpanTriangle triangle;
    const SpanProgram* program;
    uint32_t* color;
    uint32_t* depth;
    int stride, count;
};

// Each band thread's count of triangles drawn, on a cache line of its own.
struct alignas(64) Done {
    std::atomic<uint64_t> jobs{0};
};

struct BandPool {
    std::atomic<uint64_t> posted{0}; // triangles handed out
    Done done[ThreadsMost];          // per band thread (index 1 up)
    std::atomic<int> sleepers{0};    // band threads asleep or about to be
    std::atomic<bool> waiting{false}; // the drawing thread asleep or about to be
    std::atomic<bool> stop{false};
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t work = PTHREAD_COND_INITIALIZER; // a triangle, or stop
    pthread_cond_t idle = PTHREAD_COND_INITIALIZER; // a band thread drew one
    pthread_t threads[ThreadsMost];
    BandScratch* scratch[ThreadsMost] = {}; // per band thread (index 1 up)
    // The drawing thread's alone:
    int started = 0; // band threads running (indexes 1 to started)
    bool failed = false;
    Job* jobs = nullptr;
    SpanProgram* programs = nullptr;
    uint64_t programsMade = 0;
    uint64_t lastSerial = 0; // of the program last copied
    int lastCount = 1;       // the share count of the triangles handed out
    uint64_t settled = 0;    // triangles known drawn by every band thread

    ~BandPool() {
        stop.store(true);
        pthread_mutex_lock(&lock);
        pthread_cond_broadcast(&work);
        pthread_mutex_unlock(&lock);
        for (int i = 0; i < started; ++i)
            pthread_join(threads[i], nullptr);
        for (BandScratch* s : scratch)
            free(s);
        free(jobs);
        free(programs);
    }
};

uint64_t g_bandedTriangles = 0; // the drawing thread's count

BandPool& bandPool() {
    static BandPool b;
    return b;
}

// The parts of a triangle that its program reads, copied: the box and the
// edges, the colour's planes and those of the coordinates its stages read,
// the depth plane, and the stages' sampling plans. A triangle is about three
// kilobytes whole and often a tenth of that in use, and the copy is made on
// the drawing thread for every triangle handed out.
void copyTriangle(SpanTriangle& to, const SpanTriangle& t, const SpanProgram& p) {
    int planes = 4;
    bool indirect = false;
    for (uint32_t i = 0; i < p.stages; ++i) {
        const SpanStage& s = p.stage[i];
        if (s.textured && s.coord + 3 > planes)
            planes = s.coord + 3;
        if (s.indirect) {
            indirect = true;
            planes = s.indCoord + 3 > planes ? s.indCoord + 3 : planes;
        }
    }
    planes = planes < SpanMaxAttrs ? planes : SpanMaxAttrs;
    memcpy(static_cast<void*>(&to), &t, offsetof(SpanTriangle, pl));
    memcpy(static_cast<void*>(to.pl), t.pl, sizeof(Plane) * size_t(planes));
    memcpy(static_cast<void*>(&to.pw), &t.pw, offsetof(SpanTriangle, plan) - offsetof(SpanTriangle, pw));
    memcpy(static_cast<void*>(to.plan), t.plan, sizeof(SamplePlan) * p.stages);
    if (indirect)
        memcpy(static_cast<void*>(to.indPlan), t.indPlan, sizeof(SamplePlan) * p.stages);
}

bool allDone(BandPool& b, uint64_t upTo) {
    for (int i = 1; i <= b.started; ++i)
        if (b.done[i].jobs.load() < upTo)
            return false;
    return true;
}

// The drawing thread waits until every band thread has drawn the first
// `upTo` triangles.
void waitDone(BandPool& b, uint64_t upTo) {
    for (int spin = 0; spin < WaitSpins; ++spin) {
        if (allDone(b, upTo))
            return;
        pause();
    }
    // A band thread that draws one wakes the sleeper it sees; one that drew
    // it before finds it done here.
    b.waiting.store(true);
    pthread_mutex_lock(&b.lock);
    while (!allDone(b, upTo))
        pthread_cond_wait(&b.idle, &b.lock);
    pthread_mutex_unlock(&b.lock);
    b.waiting.store(false);
}

void* bandMain(void* arg) {
    const int index = int(reinterpret_cast<intptr_t>(arg));
    BandPool& b = bandPool();
    // The drawing thread made these before it started the thread.
    t_bandScratch = b.scratch[index];
    uint64_t next = b.done[index].jobs.load();
    while (!b.stop.load()) {
        uint64_t posted = b.posted.load();
        const int64_t until = nowMicros() + WatchMicros;
        for (int spin = 1; posted == next && !b.stop.load(); ++spin) {
            pause();
            if (spin % 64 == 0 && nowMicros() > until)
                break;
            posted = b.posted.load();
        }
        if (posted == next) {
            // The drawing thread wakes the sleepers it counts after it hands
            // a triangle out; one counted later finds the triangle here.
            pthread_mutex_lock(&b.lock);
            b.sleepers.fetch_add(1);
            while (!b.stop.load() && b.posted.load() == next)
                pthread_cond_wait(&b.work, &b.lock);
            b.sleepers.fetch_sub(1);
            pthread_mutex_unlock(&b.lock);
            continue;
        }
        for (; next < posted; ++next) {
            const Job& j = b.jobs[next % RingSize];
            const RowShare share{index, j.count};
            if (index < j.count && share.ownsAny(j.triangle.y0, j.triangle.y1))
                drawSpans(*j.program, j.triangle, j.color, j.depth, j.stride, share);
            b.done[index].jobs.store(next + 1);
            if (b.waiting.load()) {
                pthread_mutex_lock(&b.lock);
                pthread_cond_broadcast(&b.idle);
                pthread_mutex_unlock(&b.lock);
            }
        }
    }
    t_bandScratch = nullptr;
    return nullptr;
}

// The threads asked for: HostConfig::rasterThreads (0 or 1: one), or with
// -1 up to 4 by the host's processors.
int threadsAsked() {
    int n = HostGetConfig()->rasterThreads;
    if (n < 0) {
        // Asked once: the C library reads it from a file.
        static const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
        n = cpus < 1 ? 1 : (cpus > 4 ? 4 : int(cpus));
    }
    return n < 1 ? 1 : (n > ThreadsMost ? ThreadsMost : n);
}

// Starts band threads up to `count - 1`; the share count the threads there
// give.
int startThreads(BandPool& b, int count) {
    if (count > 1 && !b.jobs) {
        b.jobs = static_cast<Job*>(malloc(sizeof(Job) * RingSize));
        b.programs = static_cast<SpanProgram*>(malloc(sizeof(SpanProgram) * RingSize));
        if (!b.jobs || !b.programs)
            b.failed = true;
    }
    while (!b.failed && b.started < count - 1) {
        const int index = b.started + 1;
        if (!b.scratch[index])
            b.scratch[index] = static_cast<BandScratch*>(malloc(sizeof(BandScratch)));
        // It starts after the triangles handed out so far (none is pending:
        // the count changed, or this is the first).
        b.done[index].jobs.store(b.posted.load());
        if (!b.scratch[index] ||
            pthread_create(&b.threads[b.started], nullptr, bandMain, reinterpret_cast<void*>(intptr_t(index))) != 0)
            b.failed = true; // the threads there share the rows
        else
            ++b.started;
    }
    return b.started + 1 < count ? b.started + 1 : count;
}

} // namespace

uint64_t bandedTriangleCount() { return g_bandedTriangles; }

void settleBands() {
    BandPool& b = bandPool();
    const uint64_t posted = b.posted.load();
    if (b.settled == posted)
        return;
    waitDone(b, posted);
    b.settled = posted;
}

void drawSpansInBands(const SpanProgram& p, const SpanTriangle& t, uint32_t* color, uint32_t* depth, int stride) {
    BandPool& b = bandPool();
    int count = threadsAsked();
    if (count != b.lastCount) {
        // The rows change hands: the triangles handed out are drawn first.
        settleBands();
        b.lastCount = count;
    }
    if (count > 1)
        count = startThreads(b, count);
    if (count <= 1) {
        drawSpans(p, t, color, depth, stride);
        return;
    }
    // A triangle within a block of the drawing thread's rows is its alone.
    const RowShare own{0, count};
    const int block0 = t.y0 / ShareRows, block1 = t.y1 / ShareRows;
    if (block0 != block1 || block0 % count != 0) {
        const uint64_t number = b.posted.load();
        if (number >= RingSize && b.settled < number - RingSize + 1) {
            waitDone(b, number - RingSize + 1);
            b.settled = number - RingSize + 1;
        }
        Job& j = b.jobs[number % RingSize];
        if (b.programsMade == 0 || p.serial != b.lastSerial) {
            // Its slot's last triangle is more than RingSize back, so drawn.
            SpanProgram* copy = &b.programs[b.programsMade++ % RingSize];
            memcpy(static_cast<void*>(copy), &p, sizeof(SpanProgram));
            b.lastSerial = p.serial;
        }
        j.program = &b.programs[(b.programsMade - 1) % RingSize];
        copyTriangle(j.triangle, t, p);
        j.color = color;
        j.depth = depth;
        j.stride = stride;
        j.count = count;
        b.posted.store(number + 1);
        ++g_bandedTriangles;
        if (b.sleepers.load() > 0) {
            pthread_mutex_lock(&b.lock);
            pthread_cond_broadcast(&b.work);
            pthread_mutex_unlock(&b.lock);
        }
    }
    // The drawing thread's rows (it counts the triangle, whether or not it
    // has a row of it).
    drawSpans(p, t, color, depth, stride, own);
}

} // namespace gxraster
