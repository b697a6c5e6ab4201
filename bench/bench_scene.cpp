// Scene loading: reading a cooked scene of 1,000 actors with 4 components
// each from memory and finishing it (onSceneLoaded: every actor fetches its
// shared template and reconciles its components). The bytes are made once
// with our own writer; each iteration reads them from an ArchiveMemory.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchComponents.h"
#include "core/archive/ArchiveMemory.h"
#include "core/file/File.h"
#include "core/file/FileOpen.h"
#include "core/file/FileServer.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/Actor_Template.h"
#include "engine/actors/ActorsManager.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/managers/SceneManager.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateDatabase.h"

using namespace ZOK;

namespace {

// Builds its whole input in memory, then times reading it back. The Engine constructor serializes
// ten actor templates into s_files and one level into its bytes buffer. Template files asked for
// later are served from s_files by BenchDisc, which hands out BytesFile readers over the stored
// vectors. Each benchmark builds its own Engine first and keeps it alive until its scenes are
// gone, since they rely on the managers, factories and files it sets up.
constexpr u32 Actors = 1000;
constexpr u32 Templates = 10;

// Four small component kinds, each with one instance value.
ZOK_BENCH_COMPONENT(BenchCompA, int)
ZOK_BENCH_COMPONENT(BenchCompB, float)
ZOK_BENCH_COMPONENT(BenchCompC, int)
ZOK_BENCH_COMPONENT(BenchCompD, float)

class TemplateWriter : public Actor_Template {
public:
    // Appends to the inherited list, so that a template can be put together in code and then
    // written by the ordinary Serialize.
    void add(TemplateActorComponent* c) { m_components.push_back(c); }
};

// --- the disc: template files by cooked name --------------------------------

std::map<std::string, std::vector<u8>> s_files;

// A read cursor over bytes owned by s_files. The vector is held by reference, so its map entry
// must outlive the file; adding other entries to a std::map does not move it.
class BytesFile : public File {
public:
    explicit BytesFile(const std::vector<u8>& bytes) : m_bytes(bytes) {}
    bool open(String const&, u32, u32) override { return true; }
    // Clamps the request to what is left and reports the size through count, which may be null.
    // With 10 bytes and the position at 8, asking for 5 copies 2; the next read copies none and
    // still returns true.
    bool read(void* dst, u32 n, u32* count) override {
        const u32 left = u32(m_bytes.size()) - m_pos;
        const u32 take = n < left ? n : left;
        std::memcpy(dst, m_bytes.data() + m_pos, take);
        m_pos += take;
        if (count)
            *count = take;
        return true;
    }
    bool write(void const*, u32, u32* count) override {
        if (count)
            *count = 0;
        return false;
    }
    void close() override {}
    u64 getLength() override { return m_bytes.size(); }
    i64 seek(i64, u16) override { return m_pos; }
    void* getHandle() override { return nullptr; }

private:
    const std::vector<u8>& m_bytes;
    u32 m_pos = 0;
};

// Each file opened here is a new object that closeFile deletes, so opens and closes must pair up.
// An unknown name gives nullptr.
class BenchDisc : public FileOpenServices {
public:
    File* openFile(const String& name, u32) override {
        // The name is narrowed through String8 exactly as Engine does when it fills the map; keys
        // made any other way would not match.
        auto it = s_files.find(String8(name.cStr()).cStr());
        return it == s_files.end() ? nullptr : new BytesFile(it->second);
    }
    int closeFile(File* f) override {
        delete f;
        return 0;
    }
};
// Static, because FileOpenServices is given its address; ~Engine uninstalls it again.
BenchDisc s_disc;

std::string templatePath(u32 i) { return "actors/bench" + std::to_string(i) + ".act"; }

// Construction order matters: the id servers and managers come first, then the file services, the
// factories, the template files and last the level that refers to them.
struct Engine {
    Engine() {
        ids = new IdServer();
        objectIds = new ObjectIdServer();
        BaseObjectFactory::create();
        SceneManager::create();
        fileServer = new FileServer();
        fileServer->rebuildCookDepot(String("WII"));
        FileOpenServices::install(&s_disc);
        db = TemplateDatabase::create();
        db->setCookedData(1);
        actors = ActorsManager::create();
        ObjectFactory& c = actors->getComponentsFactory();
        // Each kind is registered twice, the component with the actors' factory and its template
        // with the database's, so that both can be created from their serialized form.
        c.RegisterObject<BenchCompA>();
        c.RegisterObject<BenchCompB>();
        c.RegisterObject<BenchCompC>();
        c.RegisterObject<BenchCompD>();
        ObjectFactory& t = db->getComponentTemplateFactory();
        t.RegisterObject<BenchCompA_Template>();
        t.RegisterObject<BenchCompB_Template>();
        t.RegisterObject<BenchCompC_Template>();
        t.RegisterObject<BenchCompD_Template>();
        db->getClassTemplateFactory().RegisterObject<Actor_Template>();

        for (u32 i = 0; i < Templates; ++i) {
            TemplateWriter w;
            w.add(BenchCompA_Template::CreateNewObjectStatic());
            w.add(BenchCompB_Template::CreateNewObjectStatic());
            w.add(BenchCompC_Template::CreateNewObjectStatic());
            w.add(BenchCompD_Template::CreateNewObjectStatic());
            ArchiveMemory archive;
            CSerializerObjectBinary s(&archive);
            w.Serialize(&s, ESerializeFlag_DataWrite);
            const String cooked = fileServer->getCookedName(Path(templatePath(i).c_str()).getString(), 1);
            // The bytes are copied out because the archive ends with this pass of the loop.
            s_files[String8(cooked.cStr()).cStr()] =
                std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
        }

        Scene level;
        for (u32 i = 0; i < Actors; ++i) {
            Actor* a = Actor::CreateNewObjectStatic();
            // Actors share templates in turn: 0, 10, 20 and so on up to 990 use template 0, so
            // each of the ten serves 100 actors.
            a->setTemplatePath(Path(templatePath(i % Templates).c_str()));
            a->setLocalInitialPos(Vec3d(f32(i), 0.f, 0.f));
            BenchCompA* ca = BenchCompA::CreateNewObjectStatic();
            ca->m_value = int(i);
            BenchCompB* cb = BenchCompB::CreateNewObjectStatic();
            cb->m_value = 0.5f;
            BenchCompC* cc = BenchCompC::CreateNewObjectStatic();
            cc->m_value = 3;
            BenchCompD* cd = BenchCompD::CreateNewObjectStatic();
            cd->m_value = 2.f;
            // The same four kinds, in the same order, as in the template the actor names.
            a->addComponent(ca);
            a->addComponent(cb);
            a->addComponent(cc);
            a->addComponent(cd);
            level.registerPickable(a);
        }
        // Registered actors are pending until this flush, so it has to come before the level is
        // written.
        level.flushPending(0);
        ArchiveMemory archive;
        CSerializerObjectBinary s(&archive);
        level.Serialize(&s, ESerializeFlag_DataWrite);
        bytes.assign(archive.getData(), archive.getData() + archive.getSize());
    }
    // Tears down in roughly the reverse order. The template database goes while the disc is still
    // installed, the id servers outlast the managers, and the file bytes are dropped last.
    ~Engine() {
        ActorsManager::destroy();
        TemplateDatabase::destroy();
        FileOpenServices::install(nullptr);
        delete fileServer;
        SceneManager::destroy();
        BaseObjectFactory::destroy();
        delete objectIds;
        delete ids;
        s_files.clear();
    }

    IdServer* ids;
    ObjectIdServer* objectIds;
    FileServer* fileServer;
    TemplateDatabase* db;
    ActorsManager* actors;
    std::vector<u8> bytes;
};

void BM_LoadScene1000Actors(benchmark::State& state) {
    // Declared before the warm scene, so destroyed after it: the scene's destructor still finds
    // the managers running.
    Engine engine;
    // The templates stay loaded (held by this scene) across iterations, as
    // in a level whose templates are already cached.
    Scene warm;
    {
        ArchiveMemory archive(engine.bytes.data(), u32(engine.bytes.size()));
        CSerializerObjectBinary s(&archive);
        warm.Serialize(&s, ESerializeFlag_DataRead);
        warm.onSceneLoaded();
    }
    for (auto _ : state) {
        ArchiveMemory archive(engine.bytes.data(), u32(engine.bytes.size()));
        // On the heap, so that the delete below can fall in the paused part; a local scene would
        // be destroyed inside the timed part. The archive and serializer are locals, and their
        // small cost is timed.
        Scene* scene = new (MemoryId::mId_Scene) Scene();
        CSerializerObjectBinary s(&archive);
        scene->Serialize(&s, ESerializeFlag_DataRead);
        scene->onSceneLoaded();
        benchmark::DoNotOptimize(scene->getActors().size());
        state.PauseTiming();
        if (s.hasFailed() || scene->getActors().size() != Actors)
            state.SkipWithError("the scene did not read back");
        delete scene;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(i64(state.iterations()) * Actors);
    // Rate and invert together give the time per actor: at 5 ms an iteration, 1000 actors make
    // 200,000 a second, shown as 5 us.
    state.counters["actor"] =
        benchmark::Counter(f64(Actors), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["bytes"] = f64(engine.bytes.size());
}
BENCHMARK(BM_LoadScene1000Actors)->Unit(benchmark::kMillisecond);

// The read alone (no onSceneLoaded).
void BM_ReadScene1000Actors(benchmark::State& state) {
    // No warm scene is needed, because templates are fetched in onSceneLoaded, which is not called
    // here. The gap between the two benchmarks is therefore roughly the cost of finishing a scene.
    Engine engine;
    for (auto _ : state) {
        ArchiveMemory archive(engine.bytes.data(), u32(engine.bytes.size()));
        Scene* scene = new (MemoryId::mId_Scene) Scene();
        CSerializerObjectBinary s(&archive);
        scene->Serialize(&s, ESerializeFlag_DataRead);
        benchmark::DoNotOptimize(scene->getActors().size());
        state.PauseTiming();
        delete scene;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(i64(state.iterations()) * Actors);
    state.counters["actor"] =
        benchmark::Counter(f64(Actors), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadScene1000Actors)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
