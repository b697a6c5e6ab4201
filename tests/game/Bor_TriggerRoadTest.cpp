// A trigger on the program's road: every class registered by the game's
// hook object as start-up does, a level holding a trigger actor (a player
// detector, a trigger and a link to a child tagged "delay" 0.5) read from
// cooked data, and the main player's controller walked into the box.
#include <gtest/gtest.h>

#include "core/id/ObjectPath.h"
#include "engine/events/ActorEvents.h"
#include "game/Bor_GameInterface.h"
#include "game/demo/DemoZoneCounter.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tests/game/GameInterfaceRoadTestSupport.h"

namespace {

using namespace ZOK;
using namespace playerstest;
using gameinterfacetest::GameInterfaceRoadFixture;

constexpr const char* ZonePath = "world/test/zone.act";
constexpr const char* DoorPath = "world/test/door.act";

class TriggerRoadTest : public GameInterfaceRoadFixture {
protected:
    void SetUp() override {
        GameInterfaceRoadFixture::SetUp();
        startGameInterface();
        // Each identity's actor: the controller base with a circle phantom.
        writePlayerTemplates<PlayerControllerComponent_Template>();
        // The zone: a box of half-size 1 that detects players, a trigger
        // sending its EventTrigger to its children and the game manager,
        // and the link.
        tools::ActorTemplateWriter zone;
        TriggerComponent_Template* trigger = addPlayerZone(zone);
        trigger->m_sendToSelf = 0;
        trigger->m_sendToChildren = 1;
        trigger->m_sendToGameManager = 1;
        zone.add(LinkComponent_Template::CreateNewObjectStatic());
        putTemplate(ZonePath, testsupport::writeRecord(zone));
        tools::ActorTemplateWriter door;
        door.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
        door.add(DemoZoneCounterComponent_Template::CreateNewObjectStatic());
        putTemplate(DoorPath, testsupport::writeRecord(door));

        Scene level;
        Actor* z = Actor::CreateNewObjectStatic();
        z->setTemplatePath(Path(ZonePath));
        z->setUserFriendly(String8("zone"));
        z->setLocalInitialPos(Vec3d(10.f, 0.f, 0.f));
        // The zone's link to the door, tagged "delay" 0.5, in the level's record.
        LinkComponent* link = LinkComponent::CreateNewObjectStatic();
        link->getChildren().push_back(ChildEntry(ObjectPath("door")));
        link->getChildren().back().addTag(StringID("delay"), String8("0.5"));
        z->addComponent(link);
        level.registerPickable(z);
        Actor* d = Actor::CreateNewObjectStatic();
        d->setTemplatePath(Path(DoorPath));
        d->setUserFriendly(String8("door"));
        d->setLocalInitialPos(Vec3d(20.f, 0.f, 0.f));
        level.registerPickable(d);
        level.flushPending(0);
        putFile(LevelPath, scenetest::writeScene(level));

        PadRumbleManager_Template rumbles;
        initManagers(rumbles);
    }
    // The scene graph and the zone, then the game interface's end of frame
    // (the delays).
    void frame(f32 dt) {
        updateGraphAndActors(dt, std::initializer_list<Actor*>{m_zone});
        m_interface->postWorldUpdate(dt);
    }
    Actor* m_zone = nullptr;
};

TEST_F(TriggerRoadTest, APlayerWalkingIntoTheBoxReachesTheDelayedChildAndLeavingSendsNothing) {
    for (u32 slot = 0; slot < 4; ++slot)
        player(slot).setCurrentGameMode(0);
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    loadLevel();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    // The level's actors join its scene at the first frame's flush.
    frame(1.f / 60.f);
    Actor* hero = actorOf(0);
    Actor* zone = m_zone = levelActor("zone");
    Actor* door = levelActor("door");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(zone, nullptr);
    ASSERT_NE(door, nullptr);
    TriggerComponent* trigger = zone->GetComponent<TriggerComponent>();
    DemoZoneCounterComponent* counter = door->GetComponent<DemoZoneCounterComponent>();
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(trigger->getDetector(), nullptr) << "the trigger found the detector the template names first";
    ASSERT_NE(trigger->getLinkComponent(), nullptr);
    // The link's child came with the level, tagged "delay" 0.5.
    ASSERT_EQ(trigger->getLinkComponent()->getChildren().size(), 1u);
    EXPECT_EQ(trigger->getLinkComponent()->getChildren()[0].getPath(), ObjectPath("door"));
    EXPECT_TRUE(trigger->getLinkComponent()->getChildren()[0].hasTag(StringID("delay")));

    // The hero walks along x towards the box, a tenth of a unit a frame.
    const f32 dt = 1.f / 60.f;
    int enteredAt = -1;
    for (int f = 0; f < 120 && enteredAt < 0; ++f) {
        hero->set2DPos(Vec2d(7.f + 0.1f * f32(f), 0.f));
        frame(dt);
        if (trigger->isTriggered())
            enteredAt = f;
    }
    ASSERT_GE(enteredAt, 0) << "the hero never entered";
    EXPECT_EQ(trigger->getLastActivator(), hero->getRef());
    EXPECT_EQ(counter->getEntered(), 0u) << "the child waits for its delay";
    // The firing frame counts its own time: 29 frames are under 0.5 s.
    for (int f = 0; f < 28; ++f)
        frame(dt);
    EXPECT_EQ(counter->getEntered(), 0u) << "under 0.5 s";
    frame(dt);
    frame(dt);
    EXPECT_EQ(counter->getEntered(), 1u);

    // Leaving sends nothing: no exit event.
    hero->set2DPos(Vec2d(30.f, 0.f));
    for (int f = 0; f < 60; ++f)
        frame(dt);
    EXPECT_EQ(counter->getEntered(), 1u);
    EXPECT_EQ(counter->getLeft(), 0u);
    EXPECT_EQ(trigger->isTriggered(), 1);
    m_zone = nullptr;
    m_game->removePlayerActors();
}

} // namespace
