// Making components, component templates and events by class CRC:
// ObjectFactory::CreateObject over every class of the filled component
// factory (the 118 generic classes, the game's 210 and the suction pipe:
// 329), of the filled component-template factory (119, 210 and the pipe's:
// 330) and of the full event factory (290: the 126 generic events and the game's
// 164), beside std::map<u32, create
// function>::find and the call over the same keys, in the same run. Both
// make and delete the same objects; the difference is the lookup and the
// type check.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "core/object/ObjectFactory.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/events/Event.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace {

using namespace ZOK;

struct Filled {
    explicit Filled(void (*fill)(ObjectFactory&)) {
        fill(factory);
        factory.getClassCRCs(crcs);
        for (u32 crc : crcs)
            peer[crc] = factory.GetClassInfo(crc)->m_create;
    }
    ObjectFactory factory;
    std::vector<u32> crcs;
    std::map<u32, ObjectFactory::CreateFunction> peer;
};

// The component factory and the component-template factory as the
// program's start-up leaves them (the demo's classes apart).
void fillComponents(ObjectFactory& factory) {
    GameplayFactoryFiller::fillEngineComponents(factory);
    GameplayFactoryFiller::fillGameplayComponents(factory);
    registerActorComponentsFactory(factory);
    ObjectFactory templates;
    registerSuctionNetwork(factory, templates);
}

void fillTemplates(ObjectFactory& factory) {
    GameplayFactoryFiller::fillTemplateComponents(factory);
    registerTemplatesFactory_Template_1(factory);
    registerTemplatesFactory_Template_2(factory);
    registerTemplatesFactory_Misc(factory);
    ObjectFactory components;
    registerSuctionNetwork(components, factory);
}

Filled& filled() {
    static Filled s_filled(&fillComponents);
    return s_filled;
}

Filled& filledTemplates() {
    static Filled s_filled(&fillTemplates);
    return s_filled;
}

// The full event factory, as the program's start-up fills it: the generic
// events, then the game's.
void fillEvents(ObjectFactory& factory) {
    GameplayFactoryFiller::fillEventComponents(factory);
    registerEvents(factory);
}

Filled& filledEvents() {
    static Filled s_filled(&fillEvents);
    return s_filled;
}

void BM_ObjectFactoryCreate(benchmark::State& state) {
    Filled& f = filled();
    for (auto _ : state) {
        for (u32 crc : f.crcs) {
            ActorComponent* c = f.factory.CreateObject<ActorComponent>(crc);
            benchmark::DoNotOptimize(c);
            delete c;
        }
    }
    state.SetItemsProcessed(i64(state.iterations()) * i64(f.crcs.size()));
    state.counters["classes"] = double(f.crcs.size());
}
BENCHMARK(BM_ObjectFactoryCreate);

void BM_StdMapFindAndCreate(benchmark::State& state) {
    Filled& f = filled();
    for (auto _ : state) {
        for (u32 crc : f.crcs) {
            auto it = f.peer.find(crc);
            IRTTIObject* c = it == f.peer.end() ? nullptr : it->second();
            benchmark::DoNotOptimize(c);
            delete c;
        }
    }
    state.SetItemsProcessed(i64(state.iterations()) * i64(f.crcs.size()));
}
BENCHMARK(BM_StdMapFindAndCreate);

// The lookups alone, nothing made.
void BM_ObjectFactoryLookup(benchmark::State& state) {
    Filled& f = filled();
    for (auto _ : state)
        for (u32 crc : f.crcs)
            benchmark::DoNotOptimize(f.factory.GetClassInfo(crc));
    state.SetItemsProcessed(i64(state.iterations()) * i64(f.crcs.size()));
}
BENCHMARK(BM_ObjectFactoryLookup);

void BM_StdMapLookup(benchmark::State& state) {
    Filled& f = filled();
    for (auto _ : state)
        for (u32 crc : f.crcs)
            benchmark::DoNotOptimize(f.peer.find(crc));
    state.SetItemsProcessed(i64(state.iterations()) * i64(f.crcs.size()));
}
BENCHMARK(BM_StdMapLookup);

// The component-template factory: every template made and deleted, then
// the lookups alone.
void BM_TemplateFactoryCreate(benchmark::State& state) {
    Filled& f = filledTemplates();
    for (auto _ : state) {
        for (u32 crc : f.crcs) {
            TemplateActorComponent* t = f.factory.CreateObject<TemplateActorComponent>(crc);
            benchmark::DoNotOptimize(t);
            delete t;
        }
    }
    state.SetItemsProcessed(i64(state.iterations()) * i64(f.crcs.size()));
    state.counters["classes"] = double(f.crcs.size());
}
BENCHMARK(BM_TemplateFactoryCreate);

void BM_StdMapTemplateFindAndCreate(benchmark::State& state) {
    Filled& f = filledTemplates();
    for (auto _ : state) {
        for (u32 crc : f.crcs) {
            auto it = f.peer.find(crc);
            IRTTIObject* t = it == f.peer.end() ? nullptr : it->second();
            benchmark::DoNotOptimize(t);
            delete t;
        }
    }
    state.SetItemsProcessed(i64(state.iterations()) * i64(f.crcs.size()));
}
BENCHMARK(BM_StdMapTemplateFindAndCreate);

void BM_TemplateFactoryLookup(benchmark::State& state) {
    Filled& f = filledTemplates();
    for (auto _ : state)
        for (u32 crc : f.crcs)
            benchmark::DoNotOptimize(f.factory.GetClassInfo(crc));
    state.SetItemsProcessed(i64(state.iterations()) * i64(f.crcs.size()));
}
BENCHMARK(BM_TemplateFactoryLookup);

void BM_StdMapTemplateLookup(benchmark::State& state) {
    Filled& f = filledTemplates();
    for (auto _ : state)
        for (u32 crc : f.crcs)
            benchmark::DoNotOptimize(f.peer.find(crc));
    state.SetItemsProcessed(i64(state.iterations()) * i64(f.crcs.size()));
}
BENCHMARK(BM_StdMapTemplateLookup);

// The event factory: every event made and deleted, then the lookups alone.
void BM_EventFactoryCreate(benchmark::State& state) {
    Filled& f = filledEvents();
    for (auto _ : state) {
        for (u32 crc : f.crcs) {
            Event* e = f.factory.CreateObject<Event>(crc);
            benchmark::DoNotOptimize(e);
            delete e;
        }
    }
    state.SetItemsProcessed(i64(state.iterations()) * i64(f.crcs.size()));
    state.counters["classes"] = double(f.crcs.size());
}
BENCHMARK(BM_EventFactoryCreate);

void BM_StdMapEventFindAndCreate(benchmark::State& state) {
    Filled& f = filledEvents();
    for (auto _ : state) {
        for (u32 crc : f.crcs) {
            auto it = f.peer.find(crc);
            IRTTIObject* e = it == f.peer.end() ? nullptr : it->second();
            benchmark::DoNotOptimize(e);
            delete e;
        }
    }
    state.SetItemsProcessed(i64(state.iterations()) * i64(f.crcs.size()));
}
BENCHMARK(BM_StdMapEventFindAndCreate);

void BM_EventFactoryLookup(benchmark::State& state) {
    Filled& f = filledEvents();
    for (auto _ : state)
        for (u32 crc : f.crcs)
            benchmark::DoNotOptimize(f.factory.GetClassInfo(crc));
    state.SetItemsProcessed(i64(state.iterations()) * i64(f.crcs.size()));
}
BENCHMARK(BM_EventFactoryLookup);

void BM_StdMapEventLookup(benchmark::State& state) {
    Filled& f = filledEvents();
    for (auto _ : state)
        for (u32 crc : f.crcs)
            benchmark::DoNotOptimize(f.peer.find(crc));
    state.SetItemsProcessed(i64(state.iterations()) * i64(f.crcs.size()));
}
BENCHMARK(BM_StdMapEventLookup);

} // namespace

BENCHMARK_MAIN();
