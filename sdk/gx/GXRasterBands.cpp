// The rasteriser's threads: with HostConfig::rasterThreads N, the drawing
// thread and N - 1 band threads draw the frame's triangles by shares of its
// rows (RowShare: blocks of ShareRows rows dealt out in turn to Shares
// shares, so that a pass over a part of the frame, as the screen effects'
// half-size passes are, still spreads over every share). A share is drawn
// by one thread at a time, which takes it, draws its rows of every triangle
// handed out that it has not drawn yet, in the order the triangles came,
// and gives it back. A pixel belongs to one row and a row to one share, so
// the frame holds the same bytes as when one thread draws it all.
//
// There are more shares than threads: a thread takes a few at a time (so
// that the texture loops' column tables are made a few times a triangle,
// not once a share), and one that finds nothing to draw takes shares
// another has left, so a band thread that the scheduler takes away (other
// processes on a busy machine) holds up only the shares it holds while the
// others draw the rest.
//
// A triangle is copied into a ring that the shares read in order, and so is
// a texture copy with its clear (runInBands); the drawing thread goes on
// with the next records while the band threads draw. Nothing waits per
// triangle: the drawing thread waits only before a display copy or a read
// of the frame buffer, before it changes or gives up a texture a triangle
// handed out may sample or reads one a copy handed out writes
// (settleBands(), GXRaster.cpp), at a draw-sync token or a draw-done after a
// copy was handed out (settleRowWork()), when the processor stops (GX.cpp),
// and when the ring is full; it then draws shares itself until the work it
// waits for is drawn.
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
// Triangles handed out and not yet drawn by every share, at most; the
// programs they are drawn with are kept in a ring of the same size (each
// triangle brings at most one new program).
constexpr int RingSize = 128;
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

// A triangle handed out: its copy and the copy of its program; or other work
// on rows y0 to y1 (runInBands), with its arguments.
struct Job {
    int y0, y1;
    RowWork rows; // null for a triangle
    alignas(16) unsigned char args[RowArgsMost];
    SpanTriangle triangle;
    const SpanProgram* program;
    uint32_t* color;
    uint32_t* depth;
    int stride;
};

// A share's triangles drawn, and whether a thread holds it, on a cache line
// of its own.
struct alignas(64) Share {
    std::atomic<uint64_t> done{0};
    std::atomic<bool> held{false};
};

struct BandPool {
    alignas(64) std::atomic<uint64_t> posted{0}; // triangles handed out
    Share shares[Shares];
    alignas(64) std::atomic<int> sleepers{0}; // band threads asleep or about to be
    std::atomic<bool> waiting{false};         // the drawing thread asleep or about to be
    std::atomic<bool> stop{false};
    std::atomic<int> active{0}; // band threads that draw (the others sleep)
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t work = PTHREAD_COND_INITIALIZER; // a triangle, more threads, or stop
    pthread_cond_t idle = PTHREAD_COND_INITIALIZER; // a share given back
    Job* jobs = nullptr;
    SpanProgram* programs = nullptr;
    // The drawing thread's alone:
    alignas(64) pthread_t threads[ThreadsMost];
    BandScratch* scratch[ThreadsMost] = {}; // per band thread
    int started = 0;                        // band threads running
    bool failed = false;
    uint64_t programsMade = 0;
    uint64_t lastSerial = 0; // of the program last copied
    uint64_t settled = 0;    // triangles known drawn by every share
    bool rowWork = false;    // other work handed out since the bands settled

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

// The triangles every share has drawn.
uint64_t leastDone(BandPool& b) {
    uint64_t least = b.shares[0].done.load();
    for (int s = 1; s < Shares; ++s) {
        const uint64_t d = b.shares[s].done.load();
        least = d < least ? d : least;
    }
    return least;
}

// Takes up to `most` shares with triangles left before `upTo`, looking from
// `from` on; the shares taken (none when every such share is held).
uint32_t takeShares(BandPool& b, int from, uint64_t upTo, int most) {
    uint32_t taken = 0;
    for (int k = 0, n = 0; k < Shares && n < most; ++k) {
        const int s = (from + k) % Shares;
        Share& sh = b.shares[s];
        if (sh.done.load() >= upTo || sh.held.load())
            continue;
        bool expected = false;
        if (!sh.held.compare_exchange_strong(expected, true))
            continue;
        if (sh.done.load() < upTo) {
            taken |= 1u << s;
            ++n;
        } else {
            sh.held.store(false); // drawn meanwhile by the thread that gave it back
        }
    }
    return taken;
}

// Draws the rows of the shares taken of the triangles up to `upTo`, each
// triangle once for all of them that have not drawn it (the texture-mix
// and axis-aligned loops' tables are made once a triangle and thread), and
// gives them back.
void drawShares(BandPool& b, uint32_t taken, uint64_t upTo) {
    uint64_t from[Shares], first = upTo;
    for (int s = 0; s < Shares; ++s)
        if (taken & (1u << s)) {
            from[s] = b.shares[s].done.load();
            first = from[s] < first ? from[s] : first;
        }
    for (uint64_t next = first; next < upTo; ++next) {
        uint32_t mask = 0;
        for (int s = 0; s < Shares; ++s)
            if ((taken & (1u << s)) && from[s] <= next)
                mask |= 1u << s;
        const Job& j = b.jobs[next % RingSize];
        const RowShare share{mask};
        if (share.ownsAny(j.y0, j.y1)) {
            if (j.rows)
                j.rows(j.args, share);
            else
                drawSpans(*j.program, j.triangle, j.color, j.depth, j.stride, share);
        }
        for (int s = 0; s < Shares; ++s)
            if (mask & (1u << s))
                b.shares[s].done.store(next + 1);
    }
    for (int s = 0; s < Shares; ++s)
        if (taken & (1u << s))
            b.shares[s].held.store(false);
    if (b.waiting.load()) {
        pthread_mutex_lock(&b.lock);
        pthread_cond_broadcast(&b.idle);
        pthread_mutex_unlock(&b.lock);
    }
}

// The shares a thread takes at once: enough that a triangle's tables are
// made a few times over rather than once a share, few enough that a thread
// taken away holds up a small part of the rows.
int sharesAtOnce(BandPool& b) {
    const int threads = b.active.load() + 1, most = Shares / (2 * threads);
    return most < 1 ? 1 : most;
}

// Whether a share that no thread holds has triangles left before `upTo`.
bool anyToTake(BandPool& b, uint64_t upTo) {
    for (const Share& sh : b.shares)
        if (sh.done.load() < upTo && !sh.held.load())
            return true;
    return false;
}

// The drawing thread draws shares until every share has drawn the first
// `upTo` triangles, then waits for those held by band threads.
void waitDone(BandPool& b, uint64_t upTo) {
    t_bandScratch = b.scratch[0];
    int from = 0;
    for (int spin = 0; leastDone(b) < upTo;) {
        const uint32_t taken = takeShares(b, from, upTo, sharesAtOnce(b));
        if (taken) {
            drawShares(b, taken, upTo);
            from = (from + Shares / 2) % Shares;
            continue;
        }
        if (++spin < WaitSpins) {
            pause();
            continue;
        }
        // A band thread that gives a share back wakes the sleeper it sees;
        // one that gave it back before is seen here.
        b.waiting.store(true);
        pthread_mutex_lock(&b.lock);
        while (leastDone(b) < upTo && !anyToTake(b, upTo))
            pthread_cond_wait(&b.idle, &b.lock);
        pthread_mutex_unlock(&b.lock);
        b.waiting.store(false);
        spin = 0;
    }
    t_bandScratch = nullptr;
}

void* bandMain(void* arg) {
    const int index = int(reinterpret_cast<intptr_t>(arg));
    BandPool& b = bandPool();
    // The drawing thread made these before it started the thread.
    t_bandScratch = b.scratch[index];
    uint64_t seen = 0; // triangles handed out when this thread last found nothing
    while (!b.stop.load()) {
        if (index <= b.active.load()) {
            // Each thread looks first at shares of its own, which keeps their
            // rows in its caches while nobody is late.
            const int from = index * Shares / (b.active.load() + 1);
            const uint64_t posted = b.posted.load();
            const uint32_t taken = takeShares(b, from, posted, sharesAtOnce(b));
            if (taken) {
                drawShares(b, taken, posted);
                continue;
            }
            if (posted != seen) {
                seen = posted;
                continue; // look once more before watching
            }
        }
        const int64_t until = nowMicros() + WatchMicros;
        bool more = false;
        for (int spin = 1; !b.stop.load(); ++spin) {
            if (index <= b.active.load() && b.posted.load() != seen) {
                more = true;
                break;
            }
            pause();
            if (spin % 64 == 0 && nowMicros() > until)
                break;
        }
        if (more)
            continue;
        // The drawing thread wakes the sleepers it counts after it hands a
        // triangle out; one counted later finds the triangle here.
        pthread_mutex_lock(&b.lock);
        b.sleepers.fetch_add(1);
        while (!b.stop.load() && (index > b.active.load() || b.posted.load() == seen))
            pthread_cond_wait(&b.work, &b.lock);
        b.sleepers.fetch_sub(1);
        pthread_mutex_unlock(&b.lock);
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

void wakeBandThreads(BandPool& b) {
    if (b.sleepers.load() > 0) {
        pthread_mutex_lock(&b.lock);
        pthread_cond_broadcast(&b.work);
        pthread_mutex_unlock(&b.lock);
    }
}

// Has `count - 1` band threads draw, started if need be; the threads that
// draw with the drawing thread.
int startThreads(BandPool& b, int count) {
    if (!b.jobs) {
        b.jobs = static_cast<Job*>(malloc(sizeof(Job) * RingSize));
        b.programs = static_cast<SpanProgram*>(malloc(sizeof(SpanProgram) * RingSize));
        b.scratch[0] = static_cast<BandScratch*>(malloc(sizeof(BandScratch)));
        if (!b.jobs || !b.programs || !b.scratch[0])
            return 1;
    }
    while (!b.failed && b.started < count - 1) {
        const int index = b.started + 1;
        if (!b.scratch[index])
            b.scratch[index] = static_cast<BandScratch*>(malloc(sizeof(BandScratch)));
        if (!b.scratch[index] ||
            pthread_create(&b.threads[b.started], nullptr, bandMain, reinterpret_cast<void*>(intptr_t(index))) != 0)
            b.failed = true; // the threads there share the rows
        else
            ++b.started;
    }
    const int drawing = b.started < count - 1 ? b.started : count - 1;
    if (b.active.load() != drawing) {
        b.active.store(drawing);
        wakeBandThreads(b);
    }
    return drawing + 1;
}

// Shares nothing: the drawing thread's draw that only counts a triangle.
constexpr RowShare CountOnly{0};

} // namespace

uint64_t bandedTriangleCount() { return g_bandedTriangles; }

void settleBands() {
    BandPool& b = bandPool();
    const uint64_t posted = b.posted.load();
    b.rowWork = false;
    if (b.settled == posted)
        return;
    waitDone(b, posted);
    b.settled = posted;
}

void settleRowWork() {
    if (bandPool().rowWork)
        settleBands();
}

namespace {

// The next slot of the ring, once every share has drawn the triangle that
// was in it (and the program slot's last triangle, further back).
Job& nextJob(BandPool& b) {
    const uint64_t number = b.posted.load();
    if (number >= RingSize && b.settled < number - RingSize + 1) {
        waitDone(b, number - RingSize + 1);
        b.settled = leastDone(b);
    }
    return b.jobs[number % RingSize];
}

// Hands the job in the next slot out.
void post(BandPool& b) {
    b.posted.store(b.posted.load() + 1);
    wakeBandThreads(b);
}

// The threads to draw with, started if need be (one: the work of an earlier
// count is drawn first).
int threadsToUse(BandPool& b) {
    const int asked = threadsAsked();
    const int count = asked > 1 ? startThreads(b, asked) : 1;
    if (count <= 1)
        settleBands();
    return count;
}

} // namespace

void drawSpansInBands(const SpanProgram& p, const SpanTriangle& t, uint32_t* color, uint32_t* depth, int stride) {
    BandPool& b = bandPool();
    if (threadsToUse(b) <= 1) {
        drawSpans(p, t, color, depth, stride);
        return;
    }
    Job& j = nextJob(b);
    if (b.programsMade == 0 || p.serial != b.lastSerial) {
        SpanProgram* copy = &b.programs[b.programsMade++ % RingSize];
        memcpy(static_cast<void*>(copy), &p, sizeof(SpanProgram));
        b.lastSerial = p.serial;
    }
    j.y0 = t.y0;
    j.y1 = t.y1;
    j.rows = nullptr;
    j.program = &b.programs[(b.programsMade - 1) % RingSize];
    copyTriangle(j.triangle, t, p);
    j.color = color;
    j.depth = depth;
    j.stride = stride;
    post(b);
    ++g_bandedTriangles;
    // The drawing thread counts the triangle as one thread would.
    drawSpans(p, t, color, depth, stride, CountOnly);
}

void runInBands(RowWork rows, const void* args, size_t bytes, int y0, int y1) {
    BandPool& b = bandPool();
    if (threadsToUse(b) <= 1 || bytes > RowArgsMost) {
        settleBands();
        rows(args, RowShare());
        return;
    }
    Job& j = nextJob(b);
    j.y0 = y0;
    j.y1 = y1;
    j.rows = rows;
    memcpy(j.args, args, bytes);
    post(b);
    b.rowWork = true;
}

} // namespace gxraster
