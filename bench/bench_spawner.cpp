// Spawning: 1,000 spawns of one declared template (an actor of four small
// components) into a scene, each cloned from the spawner's snapshot of the
// prototype, beside reading the same snapshot by hand (createFromDataArchive
// and the load, nothing else). The spawned actors are deleted outside the
// timing between iterations.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchComponents.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/FileServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/ActorsManager.h"
#include "engine/actors/Spawner.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/boot/Singletons.h"
#include "engine/managers/WorldManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/World.h"
#include "support/MemoryDisc.h"
#include "tools/writers/ActorTemplateWriter.h"

using namespace ZOK;

namespace {

constexpr u32 Spawns = 1000;

ZOK_BENCH_COMPONENT(SpawnBenchA, int)
ZOK_BENCH_COMPONENT(SpawnBenchB, float)
ZOK_BENCH_COMPONENT(SpawnBenchC, int)
ZOK_BENCH_COMPONENT(SpawnBenchD, float)

const char* const SpawnPath = "actors/bullet.act";

struct SpawnEngine {
    SpawnEngine() {
        disc.install();
        record.initInternal();
        record.m_fileServer->rebuildCookDepot(String("WII"));
        record.m_templateDatabase->setCookedData(1);
        record.m_objectIdServer->setTimeFunction(&getConsoleTime);
        ObjectFactory& c = record.m_actorsManager->getComponentsFactory();
        c.RegisterObject<SpawnBenchA>();
        c.RegisterObject<SpawnBenchB>();
        c.RegisterObject<SpawnBenchC>();
        c.RegisterObject<SpawnBenchD>();
        ObjectFactory& t = record.m_templateDatabase->getComponentTemplateFactory();
        t.RegisterObject<SpawnBenchA_Template>();
        t.RegisterObject<SpawnBenchB_Template>();
        t.RegisterObject<SpawnBenchC_Template>();
        t.RegisterObject<SpawnBenchD_Template>();
        record.m_templateDatabase->getClassTemplateFactory().RegisterObject<Actor_Template>();
        record.m_resourceManager = new (MemoryId::mId_Resource) ResourceManager();
        record.m_resourceManager->setImmediateFlushMode(1);
        record.m_worldManager->init();

        tools::ActorTemplateWriter w;
        w.add(SpawnBenchA_Template::CreateNewObjectStatic());
        w.add(SpawnBenchB_Template::CreateNewObjectStatic());
        w.add(SpawnBenchC_Template::CreateNewObjectStatic());
        w.add(SpawnBenchD_Template::CreateNewObjectStatic());
        ArchiveMemory archive;
        {
            CSerializerObjectBinary s(&archive);
            w.Serialize(&s, ESerializeFlag_DataWrite);
        }
        const String cooked = record.m_fileServer->getCookedName(Path(SpawnPath).getString(), 1);
        disc.put(String8(cooked.cStr()).cStr(),
                 std::vector<u8>(archive.getData(), archive.getData() + archive.getSize()));

        world = record.m_worldManager->createAndLoadEmptyWorld(1);
        Spawner::create();
        Spawner::instance()->declareNeedsSpawnee(static_cast<ResourceGroup*>(nullptr), &generator, Path(SpawnPath));
    }
    ~SpawnEngine() {
        record.destroy(0);
        testsupport::MemoryDisc::uninstall();
    }

    Scene* scene() const { return static_cast<World*>(world.getObject())->getRootScene(); }
    // The spawned actors go, outside the timing.
    void clearScene() {
        Scene* s = scene();
        for (Actor* a : s->getActors())
            s->unregisterPickable(a, 1);
        s->processUnregisterPending();
    }

    testsupport::MemoryDisc disc;
    Singletons record;
    ObjectRef world;
    SpawneeGenerator generator;
};

void BM_SpawnFromDeclaredTemplate(benchmark::State& state) {
    SpawnEngine engine;
    if (!engine.generator.isValid()) {
        state.SkipWithError("the template did not declare");
        return;
    }
    Scene* scene = engine.scene();
    for (auto _ : state) {
        for (u32 i = 0; i < Spawns; ++i)
            benchmark::DoNotOptimize(engine.generator.getSpawnee(scene, Vec3d(f32(i), 0.f, 0.f), 0.f));
        state.PauseTiming();
        engine.clearScene();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Spawns);
}
BENCHMARK(BM_SpawnFromDeclaredTemplate)->Unit(benchmark::kMillisecond);

void BM_ReadTheSnapshotByHand(benchmark::State& state) {
    SpawnEngine engine;
    ArchiveMemory* snapshot = Spawner::instance()->getSnapshot(engine.generator.getKey());
    if (!snapshot) {
        state.SkipWithError("no snapshot");
        return;
    }
    Scene* scene = engine.scene();
    for (auto _ : state) {
        for (u32 i = 0; i < Spawns; ++i) {
            snapshot->rewindForReading();
            Actor* actor = Actor::createFromDataArchive(*snapshot, scene, 0, 0);
            if (actor)
                actor->onLoaded(Pickable::HotReload_None);
            benchmark::DoNotOptimize(actor);
        }
        state.PauseTiming();
        engine.clearScene();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Spawns);
}
BENCHMARK(BM_ReadTheSnapshotByHand)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
