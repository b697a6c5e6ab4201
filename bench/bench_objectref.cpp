// ObjectRef resolution and id server registration.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectRef.h"

using namespace ZOK;

namespace {

// The returned pointers aim into raw char storage where no BaseObject was ever constructed, so
// they serve only as addresses and must not be dereferenced. Slots are 8 bytes apart and wrap
// after 8,192: index 8192 gives the same address as index 0, so a run of 16,000 registers many
// addresses twice.
BaseObject* fakeObject(u32 i) {
    static char storage[1 << 16];
    return reinterpret_cast<BaseObject*>(&storage[(i * 8u) % sizeof(storage)]);
}

// Handles of n live main-thread objects, visited in a scrambled order so that
// the table reads are not sequential.
std::vector<ObjectRef> makeRefs(IdServer& server, u32 n) {
    std::vector<ObjectRef> refs(n);
    for (u32 i = 0; i < n; ++i)
        refs[i] = server.registerObject(fakeObject(i));
    std::vector<ObjectRef> scrambled(n);
    // The stride visits each handle exactly once only while n shares no factor with the prime
    // 7919, which holds for 1, 1000 and 16000. With n = 1000 the order starts 0, 919, 838. The u64
    // product can't wrap for large i.
    for (u32 i = 0; i < n; ++i)
        scrambled[i] = refs[(u64(i) * 7919u) % n];
    return scrambled;
}

void BM_IdServerGetObject(benchmark::State& state) {
    IdServer server;
    const std::vector<ObjectRef> refs = makeRefs(server, u32(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(server.getObject(refs[i]));
        // Wrapping by comparison keeps a division out of the timed loop.
        if (++i == refs.size())
            i = 0;
    }
}
BENCHMARK(BM_IdServerGetObject)->Arg(1)->Arg(1000)->Arg(16000);

void BM_ObjectRefGetObject(benchmark::State& state) {
    IdServer server;
    const std::vector<ObjectRef> refs = makeRefs(server, u32(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(refs[i].getObject());
        if (++i == refs.size())
            i = 0;
    }
}
BENCHMARK(BM_ObjectRefGetObject)->Arg(1)->Arg(16000);

void BM_GetObjectStale(benchmark::State& state) {
    IdServer server;
    std::vector<ObjectRef> refs = makeRefs(server, 1000);
    // Every handle is retired before timing starts, so each timed lookup presents one that is no
    // longer registered.
    for (ObjectRef r : refs)
        server.unregisterObject(r);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(server.getObject(refs[i]));
        if (++i == refs.size())
            i = 0;
    }
}
BENCHMARK(BM_GetObjectStale);

void BM_BaseObjectListResolve(benchmark::State& state) {
    IdServer server;
    const std::vector<ObjectRef> refs = makeRefs(server, u32(state.range(0)));
    BaseObjectList list;
    for (ObjectRef r : refs)
        list.addObject(r, 1);
    SafeArray<BaseObject*> out;
    for (auto _ : state) {
        // Without the clear, each pass would append to the results of the last.
        out.clear();
        server.getObjectListNoNullV2(list, &out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BaseObjectListResolve)->Arg(1000);

void BM_RegisterUnregister(benchmark::State& state) {
    IdServer server;
    // Pairing the calls leaves nothing registered between iterations, however many are run.
    for (auto _ : state) {
        const ObjectRef r = server.registerObject(fakeObject(1));
        server.unregisterObject(r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RegisterUnregister);

} // namespace

BENCHMARK_MAIN();
