// Cost of the resource manager's per-frame work: queued user changes applied
// by synchronize (one addition and one removal per resource), and the
// lookup of an existing resource by path and type.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "core/file/Path.h"
#include "engine/resources/ResourceManager.h"

using namespace ZOK;

namespace {

std::vector<ResourceID> makeResources(ResourceManager& manager, u32 count) {
    std::vector<ResourceID> ids;
    char name[64];
    for (u32 i = 0; i < count; ++i) {
        std::snprintf(name, sizeof(name), "bench/dir%u/tex%u.png", i % 16, i);
        ids.push_back(manager.newResourceIDFromFile(Resource::ResourceType_Texture, Path(name)));
    }
    return ids;
}

// A logical user added and taken back on every resource, applied at one
// synchronize.
void BM_ResourceQueuedUsersPerFrame(benchmark::State& state) {
    ResourceManager manager;
    const std::vector<ResourceID> ids = makeResources(manager, u32(state.range(0)));
    for (auto _ : state) {
        for (const ResourceID& id : ids)
            manager.queryAddUserToResourceLogicalData(id);
        for (const ResourceID& id : ids)
            manager.queryRemoveUserToResourceLogicalData(id);
        manager.synchronize();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_ResourceQueuedUsersPerFrame)->Arg(256)->Arg(4096);

// newResourceIDFromFile of a path already in the table (and the logical
// user it queues, given back at once).
void BM_ResourceLookupExisting(benchmark::State& state) {
    ResourceManager manager;
    const std::vector<ResourceID> ids = makeResources(manager, 4096);
    const Path path("bench/dir3/tex1027.png");
    for (auto _ : state) {
        const ResourceID id = manager.newResourceIDFromFile(Resource::ResourceType_Texture, path);
        benchmark::DoNotOptimize(id);
        manager.queryRemoveUserToResourceLogicalData(id);
        if (manager.getAdditionQueueSize() > 1024)
            manager.flushPendingOps();
    }
    manager.flushPendingOps();
}
BENCHMARK(BM_ResourceLookupExisting);

} // namespace

BENCHMARK_MAIN();
