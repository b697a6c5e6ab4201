// Spawning: 1,000 spawns of one declared template (an actor of four small
// components) into a scene, each cloned from the spawner's snapshot of the
// prototype, beside reading the same snapshot by hand (createFromDataArchive
// and the load, nothing else). The spawned actors are deleted outside the
// timing between iterations.
//
// And the AI's spawn action spawning 3 actors of that template a frame (its
// activation: position, angles, flips, the spawnee event), beside a plain
// loop of the same 3 spawner calls, with the allocations of each frame.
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
#include "gameplay/ai/AISpawnAction.h"
#include "support/AllocationCounter.h"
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

constexpr u32 SpawnsPerFrame = 3;
constexpr u32 FramesPerBatch = 100;

// A frame of the AI's spawn action (an actor in the root scene holding it)
// or of the plain loop of spawner calls; the spawned actors are deleted
// outside the timing every FramesPerBatch frames.
void spawnFrames(benchmark::State& state, bool byAction) {
    using namespace benchsupport;
    installCountingHooks();
    SpawnEngine engine;
    Scene* scene = engine.scene();
    AISpawnAction_Template tpl;
    tpl.m_spawnPath = Path(SpawnPath);
    tpl.m_count = SpawnsPerFrame;
    tpl.m_angleStep = 0.5f;
    // The action's holder, in the root scene (its spawns go to its scene).
    auto newOwner = [scene]() {
        Actor* a = Actor::CreateNewObjectStatic();
        scene->registerPickable(a);
        scene->processRegisterPending();
        return a;
    };
    Actor* owner = newOwner();
    AIAction* action = tpl.createAIAction();
    action->setTemplate(&tpl);
    action->init(owner, nullptr, nullptr);
    const u32 before = AISpawnAction::s_spawned;
    // Warm: one batch, then the scene emptied.
    for (u32 f = 0; f < FramesPerBatch; ++f)
        action->onActivate();
    engine.clearScene();
    owner = newOwner();
    delete action;
    action = tpl.createAIAction();
    action->setTemplate(&tpl);
    action->init(owner, nullptr, nullptr);
    // The plain loop's generator, declared as the action declares its own:
    // through the owner's resource group.
    SpawneeGenerator plain;
    Spawner::instance()->declareNeedsSpawnee(owner, &plain, Path(SpawnPath));
    u64 allocations = 0, frames = 0;
    for (auto _ : state) {
        s_allocations = 0;
        s_counting = true;
        for (u32 f = 0; f < FramesPerBatch; ++f) {
            if (byAction) {
                action->onActivate();
            } else {
                f32 angle = 0.f;
                for (u32 i = 0; i < SpawnsPerFrame; ++i, angle += 0.5f)
                    benchmark::DoNotOptimize(plain.getSpawnee(scene, owner->getPos(), angle));
            }
        }
        s_counting = false;
        allocations += s_allocations;
        frames += FramesPerBatch;
        state.PauseTiming();
        engine.clearScene();
        owner = newOwner();
        delete action;
        action = tpl.createAIAction();
        action->setTemplate(&tpl);
        action->init(owner, nullptr, nullptr);
        state.ResumeTiming();
    }
    delete action;
    state.SetItemsProcessed(state.iterations() * FramesPerBatch);
    state.counters["allocations_per_frame"] = frames ? double(allocations) / double(frames) : 0.0;
    state.counters["action_spawns"] = double(AISpawnAction::s_spawned - before);
    state.counters["owner_in_scene"] = owner->getScene() == scene ? 1.0 : 0.0;
}

void BM_AISpawnActionFrame(benchmark::State& state) { spawnFrames(state, true); }
BENCHMARK(BM_AISpawnActionFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainSpawnerCallsFrame(benchmark::State& state) { spawnFrames(state, false); }
BENCHMARK(BM_PlainSpawnerCallsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
