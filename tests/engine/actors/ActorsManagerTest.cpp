// The actors manager's snapshot table shared by the scene loader thread,
// which registers the actors of the scenes it reads, and the main thread,
// which registers, drops and looks up others at the same time. Run it under
// ThreadSanitizer too (-DZOK_TSAN=ON). Then spawning actors, the snapshot
// registry's cases, and refused allocations of the actor, its snapshot
// archive or the table entry.
#include "engine/actors/ActorsManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "ActorTestSupport.h"
#include "core/archive/ArchiveMemory.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/memory/Memory.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadSettings.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"

namespace {

using namespace ZOK;

// The loader registers 48 actors and the main thread another 48. Only the loader's stay to the
// end, so with the one anchor actor the final count is 48 + 1 = 49.
constexpr u32 ActorsPerThread = 48;
constexpr int MainRounds = 6;

// Shared by both threads without a lock. The vector is filled before the thread starts and only
// read while it runs, and the other fields are atomic. The object lives on the test's stack, so
// the thread must have ended before the test leaves that scope.
struct LoaderWork {
    std::vector<Actor*> actors;
    std::atomic<int> ready{0};
    std::atomic<int> go{0};
    std::atomic<u32> seen{0};
};

// The loader thread's part: every actor it "reads" joins the table.
u32 registerOnLoader(void* argument) {
    LoaderWork* work = static_cast<LoaderWork*>(argument);
    ActorsManager* manager = ActorsManager::instance();
    work->ready.store(1);
    // The loader reports ready first and then spins here, so both threads begin their loops at
    // about the same time. Without this wait it could finish its 48 registrations before the main
    // thread began its rounds, and nothing would overlap.
    while (!work->go.load())
        std::this_thread::yield();
    for (Actor* actor : work->actors) {
        manager->registerSerializeDataActor(actor);
        // Nobody unregisters these actors while the thread runs, so both lookups must succeed
        // straight after registration. An entry lost to the main thread's inserts and removals
        // would leave the sum below 48.
        if (manager->isActorRegistered(actor) && manager->getSerializeDataActor(actor))
            work->seen.fetch_add(1);
    }
    return 0;
}

class ActorsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_ids.reset(new IdServer());
        m_objectIds.reset(new ObjectIdServer());
        m_manager = ActorsManager::create();
        ASSERT_NE(m_manager, nullptr);
    }
    void TearDown() override {
        // Reverse order of SetUp: the manager goes while both id servers still exist.
        ActorsManager::destroy();
        m_objectIds.reset();
        m_ids.reset();
    }

    // The caller owns the returned actors. A test unregisters them from the manager before
    // deleting them.
    static std::vector<Actor*> makeActors(u32 count) {
        std::vector<Actor*> out;
        for (u32 i = 0; i < count; ++i)
            out.push_back(Actor::CreateNewObjectStatic());
        return out;
    }

    std::unique_ptr<IdServer> m_ids;
    std::unique_ptr<ObjectIdServer> m_objectIds;
    ActorsManager* m_manager = nullptr;
};

TEST_F(ActorsManagerTest, LoaderAndMainThreadShareTheSnapshotTable) {
    ZOK_ThreadManager threads;
    LoaderWork work;
    work.actors = makeActors(ActorsPerThread);
    std::vector<Actor*> mainActors = makeActors(ActorsPerThread);

    // An entry handed out before stays where it is while others come and go.
    Actor* anchor = Actor::CreateNewObjectStatic();
    m_manager->registerSerializeDataActor(anchor);
    // The raw pointers to the entry and its archive are kept on purpose. Up to 96 other entries
    // join the table before they are compared again, so a table that moved its entries while
    // growing would fail the comparison at the end.
    ActorsManager::ActorDataContainer* entry = m_manager->getSerializeDataActor(anchor);
    ASSERT_NE(entry, nullptr);
    ArchiveMemory* snapshot = entry->m_reinitData;
    ASSERT_NE(snapshot, nullptr);

    Thread* loader = threads.createThread(&registerOnLoader, &work, ThreadSettings::m_settings[eThread_AsyncScene]);
    ASSERT_NE(loader, nullptr);
    while (!work.ready.load())
        std::this_thread::yield();
    work.go.store(1);
    // Each round adds the 48 main actors and removes them again, which makes 6 x 48 = 288 inserts
    // and as many removals beside the loader's work. The rounds are balanced, so the main thread
    // leaves none of its actors behind.
    for (int round = 0; round < MainRounds; ++round) {
        for (Actor* actor : mainActors)
            m_manager->registerSerializeDataActor(actor);
        // The result is ignored because the loader may or may not have reached this actor yet. The
        // call is there to mix reads of the loader's entries with its writes.
        for (Actor* actor : work.actors)
            m_manager->isActorRegistered(actor);
        m_manager->getRegisteredCount();
        for (Actor* actor : mainActors)
            m_manager->unregisterSerializeDataActor(actor);
    }
    // The wait comes before every check below: only then are the loader's registrations complete
    // and the counts fixed. The thread is taken out of the thread manager after it has ended, not
    // before.
    ASSERT_TRUE(OSHostWaitThreadEnd(loader->getOSThread()));
    threads.unregisterThread(loader);

    EXPECT_EQ(work.seen.load(), ActorsPerThread);
    EXPECT_EQ(m_manager->getRegisteredCount(), ActorsPerThread + 1);
    for (Actor* actor : work.actors) {
        ActorsManager::ActorDataContainer* e = m_manager->getSerializeDataActor(actor);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->m_reinitData, nullptr);
        EXPECT_GT(e->m_reinitData->getSize(), 0u) << "the actor's record";
    }
    for (Actor* actor : mainActors)
        EXPECT_FALSE(m_manager->isActorRegistered(actor));
    EXPECT_EQ(m_manager->getSerializeDataActor(anchor), entry);
    EXPECT_EQ(entry->m_reinitData, snapshot);

    // An actor leaves the table before it is deleted, so no entry outlives its actor. The main
    // actors were already dropped in the last round and need only the delete.
    for (Actor* actor : work.actors) {
        m_manager->unregisterSerializeDataActor(actor);
        delete actor;
    }
    for (Actor* actor : mainActors)
        delete actor;
    m_manager->unregisterSerializeDataActor(anchor);
    delete anchor;
    EXPECT_EQ(m_manager->getRegisteredCount(), 0u);
}

} // namespace

namespace spawntest {

using namespace ZOK;
using namespace actortest;

// Allocation hook: counts the requests of one category and, when asked,
// refuses them (every other category goes through unchanged).
struct SpawnAllocHook {
    // The state is static because the hook is installed as a plain function pointer and gets
    // nothing but the size and the category.
    static inline Memory::MallocCategoryFunction s_previous = nullptr;
    static inline int s_category = -1;
    static inline bool s_fail = false;
    static inline int s_requests = 0;

    // A request of the watched category is counted even when it is refused, so a test can tell a
    // refused request from one that was never made. With s_fail false the request is counted and
    // then served as usual.
    static void* mallocCategory(unsigned long size, MemoryId::ZOK_ALLOCATOR_IDS category) {
        if (int(category) == s_category) {
            ++s_requests;
            if (s_fail)
                return nullptr;
        }
        return s_previous(size, category);
    }
    // Saves the current function before putting the hook in its place, since mallocCategory
    // forwards to it. Each install needs a remove before the next one: a second install in a row
    // would save the hook as its own predecessor, and forwarding would never end.
    static void install(int category, bool fail) {
        s_category = category;
        s_fail = fail;
        s_requests = 0;
        s_previous = Memory::m_mallocCategoryFunction;
        Memory::m_mallocCategoryFunction = &mallocCategory;
    }
    // Can be called when nothing is installed: s_previous is null then and the allocation function
    // stays as it is. TearDown relies on that. s_requests keeps its value until the next install.
    static void remove() {
        if (s_previous)
            Memory::m_mallocCategoryFunction = s_previous;
        s_previous = nullptr;
        s_category = -1;
    }
};

class ActorsManagerSpawnTest : public ActorFixture {
protected:
    void SetUp() override {
        ActorFixture::SetUp();
        // One component in the template, which is why a loaded actor is expected to have a
        // component count of 1 in the tests below.
        putActorTemplate("actor/a.act", {TestCompA_Template::CreateNewObjectStatic()});
    }
    void TearDown() override {
        // Comes before the base teardown, so that a test left early by a failed assertion does not
        // go on refusing allocations while the fixture is taken down.
        SpawnAllocHook::remove();
        ActorFixture::TearDown();
    }
};

// One row of the spawn table. twoArgumentForm picks the overload that takes the values directly;
// otherwise they go through a SpawnInfo. loaded matters only when spawned is true, since a refused
// row ends after the null check.
struct SpawnCase {
    const char* name;
    int loadImmediately;
    const char* path;
    bool twoArgumentForm;
    bool spawned;
    bool loaded;
};

TEST_F(ActorsManagerSpawnTest, SpawnsByPathAndLoadFlagInBothForms) {
    const SpawnCase cases[] = {
        {"empty path loaded at once", 1, "", false, false, false},
        {"empty path loaded at once, short form", 1, "", true, false, false},
        {"empty path not loaded", 0, "", false, true, false},
        {"path loaded at once", 1, "actor/a.act", false, true, true},
        {"path loaded at once, short form", 1, "actor/a.act", true, true, true},
        {"path not loaded", 0, "actor/a.act", true, true, false},
    };
    const Vec3d pos(3.f, -2.f, 0.5f);
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed without failing, only to count the requests for actors. The count lets a
        // refused row show that spawnActor turned the request down before it allocated, not after.
        SpawnAllocHook::install(MemoryId::mId_Actor, false);
        Actor* actor = nullptr;
        if (c.twoArgumentForm) {
            actor = m_actors->spawnActor(pos, nullptr, Path(c.path), c.loadImmediately, nullptr);
        } else {
            ActorsManager::SpawnInfo info;
            info.m_loadImmediately = c.loadImmediately;
            info.m_pos = pos;
            info.m_templatePath = Path(c.path);
            actor = m_actors->spawnActor(info);
        }
        const int requests = SpawnAllocHook::s_requests;
        SpawnAllocHook::remove();
        if (!c.spawned) {
            EXPECT_EQ(actor, nullptr);
            EXPECT_EQ(requests, 0) << "nothing allocated";
            continue;
        }
        ASSERT_NE(actor, nullptr);
        EXPECT_GE(requests, 1);
        EXPECT_EQ(actor->getTemplatePathRef(), Path(c.path));
        EXPECT_EQ(actor->getTemplate() != nullptr, c.loaded);
        EXPECT_EQ(actor->getComponentCount(), c.loaded ? 1u : 0u);
        // Positions are compared in x and y only; the z of 0.5 given above is not checked here.
        EXPECT_EQ(actor->getPos().truncateTo2D(), pos.truncateTo2D());
        EXPECT_EQ(actor->getWorldInitialPos().truncateTo2D(), pos.truncateTo2D());
        EXPECT_FALSE(actor->getSceneRef().isValid());
        EXPECT_FALSE(actor->needsRegisteringSerializableData()) << "registration field defaults to 0";
        EXPECT_FALSE(m_actors->isActorRegistered(actor)) << "the manager keeps no reference";
        // The box holds the spawn point.
        const AABB& box = actor->getAABB();
        EXPECT_LE(box.m_min.x, 3.f);
        EXPECT_GE(box.m_max.x, 3.f);
        EXPECT_LE(box.m_min.y, -2.f);
        EXPECT_GE(box.m_max.y, -2.f);
        // Spawned without a scene and unknown to the manager, the actor belongs to the test.
        delete actor;
    }
}

TEST_F(ActorsManagerSpawnTest, SpawnIntoASceneRegistersOnceAndTakesTheSnapshotWhenAsked) {
    Scene scene;
    // Both passes use the same scene, so in the second one it already holds the first actor.
    // m_loadImmediately keeps its default, and the actor is still expected to have its one
    // component.
    for (int registerData = 0; registerData < 2; ++registerData) {
        SCOPED_TRACE(registerData);
        ActorsManager::SpawnInfo info;
        info.m_templatePath = Path("actor/a.act");
        info.m_scene = &scene;
        info.m_registerSerializedData = registerData;
        Actor* actor = m_actors->spawnActor(info);
        ASSERT_NE(actor, nullptr);
        u32 inScene = 0;
        // Counts by pointer instead of stopping at the first match, so an actor entered twice
        // would give 2 and fail.
        for (Actor* a : scene.getActors())
            inScene += a == actor ? 1u : 0u;
        EXPECT_EQ(inScene, 1u);
        EXPECT_EQ(actor->needsRegisteringSerializableData(), registerData != 0);
        EXPECT_EQ(m_actors->isActorRegistered(actor), registerData != 0);
        EXPECT_EQ(actor->getComponentCount(), 1u);
    }
    EXPECT_EQ(scene.getActors().size(), 2u);
    // The scene destroys both.
}

TEST_F(ActorsManagerSpawnTest, SpawnWithAGroupAddsTheActorsGroupToIt) {
    ZOK_ThreadManager threads;
    ResourceManager rm;
    rm.setImmediateFlushMode(1);
    ResourceID groupId = rm.newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path::EmptyPath);
    ResourceGroup* group = static_cast<ResourceGroup*>(groupId.getResource());
    ASSERT_NE(group, nullptr);

    Actor* actor = m_actors->spawnActor(Vec3d::Zero, nullptr, Path("actor/a.act"), 0, group);
    ASSERT_NE(actor, nullptr);
    ASSERT_TRUE(actor->getResourceGroupID().isValid());
    EXPECT_TRUE(group->usesResource(actor->getResourceGroupID(), 0));

    Actor* without = m_actors->spawnActor(Vec3d::Zero, nullptr, Path("actor/a.act"), 0, nullptr);
    ASSERT_NE(without, nullptr);
    // Still 1 after the second spawn: a null group adds nothing to the group of the first.
    EXPECT_EQ(group->getResources().size(), 1u);

    // The group lets go of the actor's resource group before the actor that owns it is deleted.
    group->clearAll(0);
    delete actor;
    delete without;
}

TEST_F(ActorsManagerSpawnTest, SnapshotRegistryCases) {
    Actor actor;
    actor.setRegisterSerializableData(1);

    EXPECT_EQ(m_actors->getSerializeDataActor(&actor), nullptr) << "unknown actor";
    EXPECT_FALSE(m_actors->isActorRegistered(&actor));

    // Registering twice keeps the first snapshot.
    m_actors->registerSerializeDataActor(&actor);
    ActorsManager::ActorDataContainer* entry = m_actors->getSerializeDataActor(&actor);
    ASSERT_NE(entry, nullptr);
    ArchiveMemory* first = entry->m_reinitData;
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->getSize(), 0u);
    EXPECT_EQ(entry->m_reserveData, nullptr);
    EXPECT_EQ(entry->m_checkpointData, nullptr);
    m_actors->registerSerializeDataActor(&actor);
    // The same archive pointer shows that the second call did not write a new snapshot over the
    // first.
    EXPECT_EQ(m_actors->getSerializeDataActor(&actor)->m_reinitData, first);
    EXPECT_EQ(m_actors->getRegisteredCount(), 1u);

    // The current state replaces the snapshot.
    actor.replaceReinitDataByCurrent();
    // The entry is looked up again, because the replacement need not keep the old entry or
    // archive. Only the presence of a snapshot and the count of 1 are required.
    ASSERT_NE(m_actors->getSerializeDataActor(&actor), nullptr);
    EXPECT_NE(m_actors->getSerializeDataActor(&actor)->m_reinitData, nullptr);
    EXPECT_EQ(m_actors->getRegisteredCount(), 1u);

    // With the field at 0 unregistering leaves the entry; registering does nothing.
    actor.setSerializable(0);
    // The field gates both directions. An actor registered at 1 and dropped at 0 stays in the
    // table, so it has to go back to 1 before the unregistering below takes effect.
    m_actors->unregisterSerializeDataActor(&actor);
    EXPECT_TRUE(m_actors->isActorRegistered(&actor));
    Actor other;
    other.setSerializable(0);
    m_actors->registerSerializeDataActor(&other);
    EXPECT_FALSE(m_actors->isActorRegistered(&other));

    actor.setSerializable(1);
    m_actors->unregisterSerializeDataActor(&actor);
    EXPECT_FALSE(m_actors->isActorRegistered(&actor));
    EXPECT_EQ(m_actors->getSerializeDataActor(&actor), nullptr);
}

// A refused allocation of the actor, of its snapshot archive or of the table
// entry gives null or no entry, leaks nothing (the sanitizer build checks),
// and the next request with memory back works.
TEST_F(ActorsManagerSpawnTest, FailedAllocationsGiveNullAndNoEntry) {
    SpawnAllocHook::install(MemoryId::mId_Actor, true);
    Scene scene;
    ActorsManager::SpawnInfo info;
    info.m_templatePath = Path("actor/a.act");
    info.m_scene = &scene;
    info.m_registerSerializedData = 1;
    EXPECT_EQ(m_actors->spawnActor(info), nullptr);
    // Exactly one request: a refused actor is not asked for again, and the scene and the table
    // stay untouched.
    EXPECT_EQ(SpawnAllocHook::s_requests, 1);
    SpawnAllocHook::remove();
    EXPECT_TRUE(scene.getActors().empty());
    EXPECT_EQ(m_actors->getRegisteredCount(), 0u);

    const int categories[] = {MemoryId::mId_Checkpoint, MemoryId::mId_MapNode};
    for (int category : categories) {
        SCOPED_TRACE(category);
        // Built before the hook goes in, so only the requests made by the registration are
        // refused.
        Actor actor;
        SpawnAllocHook::install(category, true);
        m_actors->registerSerializeDataActor(&actor);
        const int requests = SpawnAllocHook::s_requests;
        SpawnAllocHook::remove();
        EXPECT_GE(requests, 1);
        EXPECT_FALSE(m_actors->isActorRegistered(&actor));
        EXPECT_EQ(m_actors->getSerializeDataActor(&actor), nullptr);
        EXPECT_EQ(m_actors->getRegisteredCount(), 0u);

        // The same actor is used again, so the failed attempt must not have left it marked as
        // registered.
        m_actors->registerSerializeDataActor(&actor);
        ASSERT_TRUE(m_actors->isActorRegistered(&actor));
        EXPECT_NE(m_actors->getSerializeDataActor(&actor)->m_reinitData, nullptr);
        m_actors->unregisterSerializeDataActor(&actor);
    }

    // With memory back spawning works again.
    Actor* actor = m_actors->spawnActor(info);
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(m_actors->isActorRegistered(actor));
}

} // namespace spawntest
