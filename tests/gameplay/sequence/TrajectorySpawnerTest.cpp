// The trajectory spawner through the real spawner: a spawn event on a node
// makes the spawnee at the node, and its follower starts there, walking
// the node's first link.
#include "gameplay/sequence/TrajectorySpawnerComponent.h"

#include <gtest/gtest.h>

#include "engine/actors/Spawner.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/TrajectoryFollowerComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace trajspawntest {

using namespace ZOK;

class TrajectorySpawnerTest : public spawntest::SpawnFixture {
protected:
    void putTemplates() override {
        auto* follower = TrajectoryFollowerComponent_Template::CreateNewObjectStatic();
        follower->m_speed = 2.f;
        putTemplate("actor/walker.act", {follower});
        putTemplate("actor/stone.act", {actortest::TestCompA_Template::CreateNewObjectStatic()});
    }
    // A loaded node named name at pos, with a link component.
    TrajectoryNodeComponent* node(const char* name, const Vec3d& pos) {
        Actor* a = place(pos);
        a->setUserFriendly(String8(name));
        a->addComponent(new LinkComponent());
        auto* n = new TrajectoryNodeComponent();
        n->setTemplate(&m_nodeTpl);
        a->addComponent(n);
        a->GetComponent<LinkComponent>()->onActorLoaded(Pickable::HotReload_None);
        n->onActorLoaded(Pickable::HotReload_None);
        return n;
    }
    TrajectorySpawnerComponent* spawnerOn(TrajectoryNodeComponent* n, const char* path) {
        m_spawnerTpl.m_paths.push_back(Path(path));
        auto* s = new TrajectorySpawnerComponent();
        s->setTemplate(&m_spawnerTpl);
        n->getActor()->addComponent(s);
        s->onActorLoaded(Pickable::HotReload_None);
        return s;
    }

    TrajectoryNodeComponent_Template m_nodeTpl;
    TrajectorySpawnerComponent_Template m_spawnerTpl;
};

TEST_F(TrajectorySpawnerTest, ASpawnEventMakesAWalkerThatStartsAtTheNode) {
    TrajectoryNodeComponent* start = node("start", Vec3d(1.f, 2.f, 0.f));
    TrajectoryNodeComponent* end = node("end", Vec3d(9.f, 2.f, 0.f));
    start->getLinkComponent()->getChildren().push_back(ChildEntry(ObjectPath("end")));
    start->getActor()->setFlipped(1);
    TrajectorySpawnerComponent* spawner = spawnerOn(start, "actor/walker.act");
    ASSERT_TRUE(spawner->isReady());

    EventTrajectorySpawn event;
    event.setIndex(0);
    Actor* walker = spawner->processTrajectorySpawn(&event);
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->getScene(), scene());
    EXPECT_EQ(walker->getPos(), start->getActor()->getPos()) << "made at the node";
    EXPECT_TRUE(walker->isFlipped()) << "the node's facing";
    TrajectoryFollowerComponent* follower = walker->GetComponent<TrajectoryFollowerComponent>();
    ASSERT_NE(follower, nullptr);
    EXPECT_TRUE(follower->isActive());
    EXPECT_EQ(follower->getData().getCurrentNode(), start);
    EXPECT_EQ(follower->getData().getNextNode(), end);
    follower->Update(1.f);
    EXPECT_GT(walker->getPos().x, 1.5f) << "walking the link";
    EXPECT_NEAR(walker->getPos().y, 2.f, 1e-4f);

    // The event sent to the node's actor spawns another.
    start->getActor()->onEvent(&event);
    scene()->flushPending(0);
    int walkers = 0;
    for (u32 i = 0; i < scene()->getActors().size(); ++i)
        walkers += scene()->getActors()[i]->GetComponent<TrajectoryFollowerComponent>() != nullptr;
    EXPECT_EQ(walkers, 2);
}

TEST_F(TrajectorySpawnerTest, ASpawneeWithoutAFollowerIsDroppedAndTheSpawnerStops) {
    TrajectoryNodeComponent* start = node("start", Vec3d(0.f, 0.f, 0.f));
    TrajectorySpawnerComponent* spawner = spawnerOn(start, "actor/stone.act");
    ASSERT_TRUE(spawner->isReady());
    EventTrajectorySpawn event;
    EXPECT_EQ(spawner->processTrajectorySpawn(&event), nullptr);
    EXPECT_FALSE(spawner->isReady());
    EXPECT_EQ(spawner->processTrajectorySpawn(&event), nullptr);
}

} // namespace trajspawntest
