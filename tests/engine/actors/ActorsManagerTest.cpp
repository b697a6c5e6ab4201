// The actors manager's snapshot table shared by the scene loader thread,
// which registers the actors of the scenes it reads, and the main thread,
// which registers, drops and looks up others at the same time. Run it under
// ThreadSanitizer too (-DZOK_TSAN=ON).
#include "engine/actors/ActorsManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadSettings.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/ThreadManager.h"

namespace {

using namespace ZOK;

constexpr u32 kActorsPerThread = 48;
constexpr int kMainRounds = 6;

struct LoaderWork {
    std::vector<Actor*> actors;
    std::atomic<int> ready{0};
    std::atomic<int> go{0};
    std::atomic<u32> seen{0};
};

// The loader thread's part: every actor it "reads" joins the table.
u32 registerOnLoader(void* argument) {
    LoaderWork* work = static_cast<LoaderWork*>(argument);
    ActorsManager* manager = ActorsManager::getInstance();
    work->ready.store(1);
    while (!work->go.load())
        std::this_thread::yield();
    for (Actor* actor : work->actors) {
        manager->registerSerializeDataActor(actor);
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
        ActorsManager::destroy();
        m_objectIds.reset();
        m_ids.reset();
    }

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
    work.actors = makeActors(kActorsPerThread);
    std::vector<Actor*> mainActors = makeActors(kActorsPerThread);

    // An entry handed out before stays where it is while others come and go.
    Actor* anchor = Actor::CreateNewObjectStatic();
    m_manager->registerSerializeDataActor(anchor);
    ActorsManager::ActorDataContainer* entry = m_manager->getSerializeDataActor(anchor);
    ASSERT_NE(entry, nullptr);
    ArchiveMemory* snapshot = entry->m_reinitData;
    ASSERT_NE(snapshot, nullptr);

    Thread* loader = threads.createThread(&registerOnLoader, &work, ThreadSettings::m_settings[eThread_AsyncScene]);
    ASSERT_NE(loader, nullptr);
    while (!work.ready.load())
        std::this_thread::yield();
    work.go.store(1);
    for (int round = 0; round < kMainRounds; ++round) {
        for (Actor* actor : mainActors)
            m_manager->registerSerializeDataActor(actor);
        for (Actor* actor : work.actors)
            m_manager->isActorRegistered(actor);
        m_manager->getRegisteredCount();
        for (Actor* actor : mainActors)
            m_manager->unregisterSerializeDataActor(actor);
    }
    ASSERT_TRUE(OSHostWaitThreadEnd(loader->getOSThread()));
    threads.unregisterThread(loader);

    EXPECT_EQ(work.seen.load(), kActorsPerThread);
    EXPECT_EQ(m_manager->getRegisteredCount(), kActorsPerThread + 1);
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
