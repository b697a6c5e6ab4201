// Allocation, free and reallocation through the memory manager against the
// C library, on the same size mixes and orders. Each iteration allocates a
// batch, touches every block, and frees it in a shuffled order. The manager
// runs without its per-thread caches ("Manager", "Hooks") and with them
// ("+cache"); the goal's benchmark times the cached hooks, glibc and
// mimalloc in the same iterations and prints the ratios.
#include <benchmark/benchmark.h>
#include <sdk/os/OS.h>
#include <time.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <type_traits>
#include <vector>

#include "core/memory/MEM_Manager.h"
#include "core/memory/MEM_ThreadCache.h"
#include "core/memory/MemFlags.h"
#include "core/memory/Memory.h"

#include <dlfcn.h>

using namespace ZOK;

namespace {

enum { Batch = 1024 };

struct Mix {
    std::vector<u32> sizes;
    std::vector<u32> freeOrder;
};

// Sizes uniform in [lo, hi], or spread evenly over the powers of two.
Mix makeMix(u32 lo, u32 hi, bool logScale, u32 seed) {
    std::mt19937 rng(seed);
    Mix m;
    for (u32 i = 0; i < Batch; ++i) {
        double u = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        u32 s =
            logScale ? static_cast<u32>(lo * std::pow(double(hi) / lo, u)) : lo + static_cast<u32>(u * (hi - lo + 1));
        m.sizes.push_back(s < lo ? lo : s > hi ? hi : s);
        m.freeOrder.push_back(i);
    }
    std::shuffle(m.freeOrder.begin(), m.freeOrder.end(), rng);
    return m;
}

const Mix& smallMix() {
    static Mix m = makeMix(8, 128, false, 1);
    return m;
}
const Mix& largeMix() {
    static Mix m = makeMix(129, 65536, true, 2);
    return m;
}

// A fresh manager, with or without the caches, when the mode changes.
void useManager(bool cached) {
    if (MEM_Manager::ms_pInstance && MEM_Manager::bUsesThreadCaches() == cached)
        return;
    MEM_Manager::s_Destroy();
    OSHostResetArenas();
    MEM_Manager::s_Create();
    if (cached)
        MEM_Manager::EnableThreadCaches();
}

struct ManagerAlloc {
    static void* alloc(u32 size) {
        return MEM_Manager::p_AllocAlignExt(size, 0, ComputeMemFlagStrategie(size, MemoryId::mId_Default));
    }
    static void release(void* p) { MEM_Manager::Free(p); }
    static void* resize(void* p, u32 size) { return MEM_Manager::p_ReallocAlign(p, size, 0); }
};

// What engine code calls: the hook table (16-byte aligned blocks).
struct HookAlloc {
    static void* alloc(u32 size) { return Memory::malloc(size); }
    static void release(void* p) { Memory::free(p); }
    static void* resize(void* p, u32 size) { return Memory::realloc(p, size); }
};

struct LibcAlloc {
    static void* alloc(u32 size) { return std::malloc(size); }
    static void release(void* p) { std::free(p); }
    static void* resize(void* p, u32 size) { return std::realloc(p, size); }
};

// The allocator a user would link instead. Its library is opened privately
// (RTLD_LOCAL): linked, it would take over malloc for the whole process.
struct Mimalloc {
    void* (*alloc)(size_t) = nullptr;
    void (*release)(void*) = nullptr;
    void* (*resize)(void*, size_t) = nullptr;
    Mimalloc() {
        void* lib = dlopen("libmimalloc.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return;
        alloc = reinterpret_cast<void* (*)(size_t)>(dlsym(lib, "mi_malloc"));
        release = reinterpret_cast<void (*)(void*)>(dlsym(lib, "mi_free"));
        resize = reinterpret_cast<void* (*)(void*, size_t)>(dlsym(lib, "mi_realloc"));
        if (!alloc || !release || !resize)
            alloc = nullptr;
    }
};

Mimalloc const& mimalloc() {
    static Mimalloc m;
    return m;
}

struct MimallocAlloc {
    static void* alloc(u32 size) { return mimalloc().alloc(size); }
    static void release(void* p) { mimalloc().release(p); }
    static void* resize(void* p, u32 size) { return mimalloc().resize(p, size); }
};

// The manager's own allocators in a mode of the manager.
template <class A, bool Cached>
struct InMode : A {
    static constexpr bool cached = Cached;
};
template <class A>
constexpr bool cachedMode() {
    if constexpr (requires { A::cached; })
        return A::cached;
    else
        return false;
}

template <class A>
void batchOnce(const Mix& mix, std::vector<void*>& blocks) {
    for (u32 i = 0; i < Batch; ++i) {
        void* p = A::alloc(mix.sizes[i]);
        static_cast<volatile char*>(p)[0] = 1;
        blocks[i] = p;
    }
    for (u32 i : mix.freeOrder)
        A::release(blocks[i]);
}

template <class A>
void runBatch(benchmark::State& state, const Mix& mix) {
    if (std::is_same_v<A, MimallocAlloc> && !mimalloc().alloc) {
        state.SkipWithError("libmimalloc.so.2 not installed (libmimalloc-dev)");
        return;
    }
    useManager(cachedMode<A>());
    std::vector<void*> blocks(Batch);
    for (auto _ : state)
        batchOnce<A>(mix, blocks);
    state.SetItemsProcessed(state.iterations() * Batch);
}

template <class A>
void BM_Small(benchmark::State& state) {
    runBatch<A>(state, smallMix());
}
template <class A>
void BM_Large(benchmark::State& state) {
    runBatch<A>(state, largeMix());
}

// Goal: small blocks through the engine's hooks, with the caches, within 2x
// glibc. The three allocators take turns within each iteration, each timed
// in the thread's CPU time (the machine is shared); "of_glibc" and
// "of_mimalloc" are the hooks' time over each peer's.
void BM_SmallGoal(benchmark::State& state) {
    useManager(true);
    auto now = [] {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
    };
    const Mix& mix = smallMix();
    std::vector<void*> blocks(Batch);
    const bool withMimalloc = mimalloc().alloc != nullptr;
    double hooks = 0.0, glibc = 0.0, mi = 0.0;
    for (auto _ : state) {
        const double t0 = now();
        batchOnce<HookAlloc>(mix, blocks);
        const double t1 = now();
        batchOnce<LibcAlloc>(mix, blocks);
        const double t2 = now();
        if (withMimalloc)
            batchOnce<MimallocAlloc>(mix, blocks);
        const double t3 = now();
        hooks += t1 - t0;
        glibc += t2 - t1;
        mi += t3 - t2;
    }
    const double ops = double(state.iterations()) * double(Batch);
    state.counters["ns_hooks"] = hooks / ops * 1e9;
    state.counters["ns_glibc"] = glibc / ops * 1e9;
    state.counters["of_glibc"] = hooks / glibc;
    if (withMimalloc) {
        state.counters["ns_mimalloc"] = mi / ops * 1e9;
        state.counters["of_mimalloc"] = hooks / mi;
    }
}

// The goal's figure with four threads running it at once, each on batches
// of its own (the program's main, loading and sound threads allocate side by
// side): a lock or a cache line the threads share on the small-block path
// would show as a ratio that grows with the threads, and more so when the
// machine is loaded. Each thread prints its own figures (the counters are
// averaged over the threads). The single-thread goal runs first and leaves
// the manager with its caches.
void BM_SmallGoalThreads(benchmark::State& state) {
    if (!MEM_Manager::bUsesThreadCaches()) {
        state.SkipWithError("run after Small_8_128/Goal, which turns the caches on");
        return;
    }
    auto now = [] {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
    };
    const Mix& mix = smallMix();
    std::vector<void*> blocks(Batch);
    double hooks = 0.0, glibc = 0.0;
    for (auto _ : state) {
        const double t0 = now();
        batchOnce<HookAlloc>(mix, blocks);
        const double t1 = now();
        batchOnce<LibcAlloc>(mix, blocks);
        const double t2 = now();
        hooks += t1 - t0;
        glibc += t2 - t1;
    }
    const double ops = double(state.iterations()) * double(Batch);
    state.counters["ns_hooks"] = benchmark::Counter(hooks / ops * 1e9, benchmark::Counter::kAvgThreads);
    state.counters["ns_glibc"] = benchmark::Counter(glibc / ops * 1e9, benchmark::Counter::kAvgThreads);
    state.counters["of_glibc"] = benchmark::Counter(hooks / glibc, benchmark::Counter::kAvgThreads);
    // Lock hand-offs of the small-block path (refills and trims) would show
    // here: the thread's blocks held when it ends its run.
    state.counters["held"] = benchmark::Counter(double(MEM_ThreadCache::HeldCount()), benchmark::Counter::kAvgThreads);
}

// Blocks that grow and shrink at random, interleaved, as containers do.
template <class A>
void BM_Realloc(benchmark::State& state) {
    enum { BlockCount = 256, StepCount = 4096 };
    std::mt19937 rng(3);
    std::vector<u32> which(StepCount), sizes(StepCount);
    for (u32 i = 0; i < StepCount; ++i) {
        which[i] = rng() % BlockCount;
        sizes[i] = 16 + rng() % 8192;
    }
    if (std::is_same_v<A, MimallocAlloc> && !mimalloc().alloc) {
        state.SkipWithError("libmimalloc.so.2 not installed (libmimalloc-dev)");
        return;
    }
    useManager(cachedMode<A>());
    std::vector<void*> blocks(BlockCount, nullptr);
    for (auto _ : state) {
        for (u32 i = 0; i < StepCount; ++i) {
            void* p = A::resize(blocks[which[i]], sizes[i]);
            static_cast<volatile char*>(p)[0] = 1;
            blocks[which[i]] = p;
        }
        for (void*& p : blocks) {
            A::release(p);
            p = nullptr;
        }
    }
    state.SetItemsProcessed(state.iterations() * StepCount);
}

} // namespace

BENCHMARK(BM_SmallGoal)->Name("Small_8_128/Goal");
BENCHMARK(BM_SmallGoalThreads)->Name("Small_8_128/GoalThreads")->Threads(4)->UseRealTime();
BENCHMARK(BM_Small<ManagerAlloc>)->Name("Small_8_128/Manager");
BENCHMARK(BM_Small<HookAlloc>)->Name("Small_8_128/Hooks");
BENCHMARK(BM_Small<InMode<ManagerAlloc, true>>)->Name("Small_8_128/Manager+cache");
BENCHMARK(BM_Small<InMode<HookAlloc, true>>)->Name("Small_8_128/Hooks+cache");
BENCHMARK(BM_Small<LibcAlloc>)->Name("Small_8_128/glibc");
BENCHMARK(BM_Small<MimallocAlloc>)->Name("Small_8_128/mimalloc");
BENCHMARK(BM_Large<ManagerAlloc>)->Name("Large_129_64K/Manager");
BENCHMARK(BM_Large<HookAlloc>)->Name("Large_129_64K/Hooks");
BENCHMARK(BM_Large<InMode<HookAlloc, true>>)->Name("Large_129_64K/Hooks+cache");
BENCHMARK(BM_Large<LibcAlloc>)->Name("Large_129_64K/glibc");
BENCHMARK(BM_Large<MimallocAlloc>)->Name("Large_129_64K/mimalloc");
BENCHMARK(BM_Realloc<ManagerAlloc>)->Name("Realloc_16_8K/Manager");
BENCHMARK(BM_Realloc<HookAlloc>)->Name("Realloc_16_8K/Hooks");
BENCHMARK(BM_Realloc<InMode<HookAlloc, true>>)->Name("Realloc_16_8K/Hooks+cache");
BENCHMARK(BM_Realloc<LibcAlloc>)->Name("Realloc_16_8K/glibc");
BENCHMARK(BM_Realloc<MimallocAlloc>)->Name("Realloc_16_8K/mimalloc");

int main(int argc, char** argv) {
    MEM_Manager::s_Create();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MEM_Manager::s_Destroy();
    return 0;
}
