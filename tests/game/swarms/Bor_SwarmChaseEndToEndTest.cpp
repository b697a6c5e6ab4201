// The chase swarm end to end, with the game's hook object, the physics
// world, the main player's controller and the stims manager: a level read
// from cooked data holding a zone that detects players, linked to the swarm,
// the swarm linked to the first of 4 path nodes (n0 to n1, then a branch to
// n2a and n2b, the leader's chain taking n2a). The hero walking into the
// zone starts the swarm; it pours along the path and splits at n1; its
// stims reach the hero where it catches him.
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/id/ObjectPath.h"
#include "engine/adapters/GFXAdapter.h"
#include "game/swarms/Bor_SwarmChaseAIComponent.h"
#include "game/swarms/Bor_SwarmChaseNodeComponent.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "tests/game/GameInterfaceRoadTestSupport.h"

namespace swarmchaseendtoendtest {
namespace {

using namespace ZOK;
using namespace playerstest;
using gameinterfacetest::GameInterfaceRoadFixture;

constexpr const char* SwarmPath = "world/test/chase_swarm.act";
constexpr const char* NodePath = "world/test/chase_node.act";
constexpr const char* ZonePath = "world/test/chase_zone.act";
constexpr f32 Dt = 1.f / 60.f;

LinkComponent* linksTo(std::initializer_list<std::pair<const char*, const char*>> to) {
    LinkComponent* l = LinkComponent::CreateNewObjectStatic();
    for (const auto& [path, tag] : to) {
        l->getChildren().push_back(ChildEntry(ObjectPath(path)));
        if (tag)
            l->getChildren().back().addTag(StringID(tag), String8("1"));
    }
    return l;
}

class SwarmChaseEndToEndTest : public GameInterfaceRoadFixture {
protected:
    void SetUp() override {
        GameInterfaceRoadFixture::SetUp();
        startGameInterface();
        writePlayerTemplates<PlayerControllerComponent_Template>();
        {
            tools::ActorTemplateWriter w;
            auto* swarm = Bor_SwarmChaseAIComponent_Template::CreateNewObjectStatic();
            swarm->m_objectCount = 20;
            swarm->m_faction = 2; // the hero's foes
            w.add(swarm);
            w.add(LinkComponent_Template::CreateNewObjectStatic());
            putTemplate(SwarmPath, testsupport::writeRecord(w));
        }
        {
            tools::ActorTemplateWriter w;
            w.add(Bor_SwarmChaseNodeComponent_Template::CreateNewObjectStatic());
            w.add(LinkComponent_Template::CreateNewObjectStatic());
            putTemplate(NodePath, testsupport::writeRecord(w));
        }
        {
            tools::ActorTemplateWriter w;
            TriggerComponent_Template* trigger = addPlayerZone(w);
            trigger->m_sendToSelf = 0;
            trigger->m_sendToChildren = 1;
            w.add(LinkComponent_Template::CreateNewObjectStatic());
            putTemplate(ZonePath, testsupport::writeRecord(w));
        }
        Scene level;
        place(level, ZonePath, "zone", Vec3d(-12.f, 0.f, 0.f))->addComponent(linksTo({{"swarm", nullptr}}));
        place(level, SwarmPath, "swarm", Vec3d(0.f, 0.f, 0.f))->addComponent(linksTo({{"n0", nullptr}}));
        place(level, NodePath, "n0", Vec3d(0.f, 0.f, 0.f))->addComponent(linksTo({{"n1", nullptr}}));
        place(level, NodePath, "n1", Vec3d(4.f, 0.f, 0.f))
            ->addComponent(linksTo({{"n2a", nullptr}, {"n2b", nullptr}, {"n2a", "critic"}}));
        place(level, NodePath, "n2a", Vec3d(12.f, 1.f, 0.f));
        place(level, NodePath, "n2b", Vec3d(12.f, -1.f, 0.f));
        level.flushPending(0);
        putFile(LevelPath, scenetest::writeScene(level));
        PadRumbleManager_Template rumbles;
        initManagers(rumbles);
    }
    void TearDown() override {
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removeInternalBuffers();
        GameInterfaceRoadFixture::TearDown();
    }
    void frame() {
        updateGraphAndActors(Dt, std::initializer_list<Actor*>{actorOf(0), levelActor("zone"), levelActor("swarm")});
        m_interface->postWorldUpdate(Dt);
        if (StimsManager* stims = StimsManager::instance())
            stims->update(Dt);
    }
};

TEST_F(SwarmChaseEndToEndTest, TheHerosEntryStartsTheSwarmWhichSplitsAtTheBranchAndHitsHimWhereItCatchesHim) {
    for (u32 slot = 0; slot < 4; ++slot)
        player(slot).setCurrentGameMode(0);
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    loadLevel();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    Actor* hero = actorOf(0);
    ASSERT_NE(hero, nullptr);
    // Active, as the camera's cells would make him: his phantom in the
    // physics world, where the stims find it.
    if (!hero->isActive())
        hero->onBecomeActive();
    Actor* swarmActor = levelActor("swarm");
    ASSERT_NE(swarmActor, nullptr);
    Bor_SwarmChaseAIComponent* swarm = swarmActor->GetComponent<Bor_SwarmChaseAIComponent>();
    ASSERT_NE(swarm, nullptr);
    // No camera streams the level's cells here: the swarm's activation
    // builds its graph as it would.
    if (!swarmActor->isActive())
        swarm->onBecomeActive();
    ASSERT_NE(swarm->getRoot(), nullptr);
    ASSERT_EQ(swarm->getRoot()->children.size(), 1u);
    EXPECT_EQ(swarm->getRoot()->children[0]->children.size(), 2u) << "the critic link makes no branch";
    hero->set2DPos(Vec2d(30.f, 0.f));
    frame();
    EXPECT_FALSE(swarm->isStarted());
    // Into the zone: the trigger starts the swarm.
    for (int f = 0; f < 10 && !swarm->isStarted(); ++f) {
        hero->set2DPos(Vec2d(-12.f, 0.f));
        frame();
    }
    ASSERT_TRUE(swarm->isStarted());
    EXPECT_EQ(swarm->getTouchCount(), 0u) << "the zone lies out of the swarm's reach";
    // The hero waits on the upper way; the swarm pours past n1, splits,
    // and catches him.
    int touchedAt = -1;
    for (int f = 0; f < 600 && swarm->getTouchCount() == 0; ++f) {
        hero->set2DPos(Vec2d(9.f, 0.5f));
        frame();
        if (swarm->getTouchCount() > 0)
            touchedAt = f;
    }
    EXPECT_GE(swarm->getSplitCount(), 1u);
    EXPECT_GE(swarm->getPools().size(), 2u);
    ASSERT_GE(touchedAt, 0) << "the swarm's stims never reached the hero";
    EXPECT_GT(touchedAt, 20) << "not before the swarm has come to him";
    EXPECT_EQ(swarm->getTouchCount(), 1u);
    EXPECT_GT(swarm->getStimsSent(), 0u);
    m_game->removePlayerActors();
}

} // namespace
} // namespace swarmchaseendtoendtest
