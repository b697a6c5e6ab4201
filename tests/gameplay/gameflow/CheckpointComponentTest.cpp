// The checkpoint component: its records, its registration with the game
// manager across scene activation, reaching it through its trigger, the
// switch by EventActivateCheckpoint and the players' spawn places.
#include "gameplay/gameflow/CheckpointComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tests/gameplay/gameflow/CheckpointTestSupport.h"

namespace {

using namespace ZOK;
using namespace checkpointtest;

// Takes checkpoint components through their records, registration with the game manager, trigger
// events and the lookup of spawn places. The listener keeps the sender of each
// EventCheckpointReached, so a test sees both whether a checkpoint was reached and which actor
// reported it. Trigger and switch events are sent to the actor, not to one component, so that the
// checkpoint and the trigger beside it both take part. The base fixture supplies the map world,
// the game manager and the player slots.
struct ReachedListener : public IEventListener {
    void onEvent(Event* e) override { senders.push_back(e->getSender()); }
    std::vector<ObjectRef> senders;
};

class CheckpointComponentTest : public CheckpointFixture {
protected:
    void SetUp() override {
        CheckpointFixture::SetUp();
        // The base SetUp has to run first, since the event manager must exist before a listener
        // can be registered with it.
        EventManager::instance()->registerEvent(EventCheckpointReached::GetClassCRCStatic(), &m_reached);
    }
    ReachedListener m_reached;
};

// SerializeImpl is called directly, so the result holds only what the component writes for these
// flags. The bytes are copied out because the archive ends with the function.
std::vector<u8> checkpointRecordBytes(ActorComponent& c, ESerializeFlags flags) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    c.SerializeImpl(&s, flags);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

TEST_F(CheckpointComponentTest, InstanceRecordHoldsThePlacedDataAndTheActiveFlagByPass) {
    CheckpointComponent c;
    c.setIndex(0x01020304u);
    c.setPlacedValue(-2);
    c.setActiveCheckpoint(0);
    // Both values are big-endian, 4 bytes each; -2 in two's complement is 0xFFFFFFFE.
    const std::vector<u8> placed = {0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFE};
    EXPECT_EQ(checkpointRecordBytes(c, ESerializeFlag_DataWrite), placed) << "0xC3: index, second value";
    EXPECT_EQ(checkpointRecordBytes(c, ESerializeFlag_CheckpointWrite), (std::vector<u8>{0, 0, 0, 0})) << "0x8: active";
    // These flag bits belong to neither the placed data nor the active flag, so nothing at all is
    // written.
    EXPECT_EQ(checkpointRecordBytes(c, ESerializeFlags(0x30)), std::vector<u8>());

    CheckpointComponent back;
    // A new component has an index of all ones and is active, so the values read back below cannot
    // be mistaken for defaults.
    EXPECT_EQ(back.getIndex(), 0xFFFFFFFFu);
    EXPECT_EQ(back.isActiveCheckpoint(), 1u);
    {
        ArchiveMemory archive(placed.data(), u32(placed.size()));
        CSerializerObjectBinary s(&archive);
        back.SerializeImpl(&s, ESerializeFlag_DataRead);
        EXPECT_FALSE(s.hasFailed());
    }
    EXPECT_EQ(back.getIndex(), 0x01020304u);
    EXPECT_EQ(back.getPlacedValue(), -2);
    const std::vector<u8> off = {0, 0, 0, 0};
    ArchiveMemory archive(off.data(), u32(off.size()));
    CSerializerObjectBinary s(&archive);
    back.SerializeImpl(&s, ESerializeFlag_CheckpointRead);
    EXPECT_EQ(back.isActiveCheckpoint(), 0u) << "0x4: the active flag comes back";
}

TEST_F(CheckpointComponentTest, TemplateRecordAndTheSpawnSwitch) {
    CheckpointComponent_Template tpl;
    EXPECT_EQ(tpl.m_canSpawnPlayer, 1);
    tpl.m_canSpawnPlayer = 0;
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.SerializeImpl(&s, ESerializeFlag_DataWrite);
    // The switch takes 4 bytes in the record, although it holds only 0 or 1.
    EXPECT_EQ(std::vector<u8>(archive.getData(), archive.getData() + archive.getSize()), (std::vector<u8>{0, 0, 0, 0}));
    EXPECT_EQ(CheckpointComponent_Template::GetClassCRCStatic(), StringID("CheckpointComponent_Template").getId());
    EXPECT_EQ(CheckpointComponent::GetClassCRCStatic(), StringID("CheckpointComponent").getId());

    CheckpointComponent bare;
    EXPECT_TRUE(bare.canSpawnPlayer()) << "no template";
    Actor* a = levelActor("a", Vec2d());
    // The same query now answers from the template, where the switch was cleared above.
    EXPECT_FALSE(zoktest::addLoadedComponent<CheckpointComponent>(*a, tpl)->canSpawnPlayer());
}

TEST_F(CheckpointComponentTest, RegistersWhileItsSceneIsActive) {
    Actor* a = checkpoint("a", 0, Vec2d());
    CheckpointComponent* c = a->GetComponent<CheckpointComponent>();
    // The helper loads the component in a scene that is already active, so registration has
    // happened without a call to onSceneActive.
    EXPECT_EQ(c->isRegistered(), 1u);
    ASSERT_EQ(m_game->getCheckpoints().size(), 1u);
    // The manager keeps the world's reference together with the actor's, not the actor alone.
    EXPECT_EQ(m_game->getCheckpoints()[0], std::make_pair(m_map, a->getRef()));
    c->onSceneInactive();
    EXPECT_EQ(c->isRegistered(), 0u);
    EXPECT_TRUE(m_game->getCheckpoints().empty());
    c->onSceneActive();
    // The second call finds the component registered and must not add the pair again.
    c->onSceneActive();
    EXPECT_EQ(m_game->getCheckpoints().size(), 1u);

    // Without a world it counts as registered and does not try again.
    Actor* loose = new Actor();
    CheckpointComponent* lc = zoktest::addLoadedComponent<CheckpointComponent>(*loose, m_template);
    EXPECT_EQ(lc->isRegistered(), 1u);
    EXPECT_EQ(m_game->getCheckpoints().size(), 1u);
    delete loose;

    // The pair leaves with the component.
    m_worlds->deleteWorld(map());
    EXPECT_TRUE(m_game->getCheckpoints().empty());
}

TEST_F(CheckpointComponentTest, APlayerEnteringTheTriggerReachesItWhileItIsActive) {
    // The hero is registered with slot 0 and that slot is activated, which makes its reference
    // count as a player's.
    RecordingPlayerActor* hero = playerActor(0, "hero");
    Actor* a = checkpoint("a", 0, Vec2d());
    TriggerComponent_Template triggerTemplate;
    TriggerComponent* trigger = zoktest::addLoadedComponent<TriggerComponent>(*a, triggerTemplate);
    Actor* stranger = levelActor("stranger", Vec2d());
    struct Case {
        ObjectRef activator;
        int activated;
        bool reached;
    };
    // Only one of the three counts: an actor that is no player is ignored, and so is a player's
    // event with activated 0.
    for (const Case& c :
         {Case{stranger->getRef(), 1, false}, Case{hero->getRef(), 0, false}, Case{hero->getRef(), 1, true}}) {
        // Clearing here makes the size checked below the result of this case alone.
        m_reached.senders.clear();
        EventTrigger enter;
        enter.m_activated = c.activated;
        enter.m_activator = c.activator;
        a->onEvent(&enter);
        EXPECT_EQ(m_reached.senders.size(), c.reached ? 1u : 0u);
    }
    // The list still holds the last case's result: the sender is the checkpoint's actor, not the
    // player who entered.
    EXPECT_EQ(m_reached.senders, (std::vector<ObjectRef>{a->getRef()}));

    // Switched off, a player entering does nothing; switched on again, the
    // one-shot trigger that fired may fire again and the entry counts.
    trigger->setTriggered(1);
    EventActivateCheckpoint off;
    off.m_active = 0;
    a->onEvent(&off);
    // Switching off leaves the trigger's fired state alone; only switching on resets it.
    EXPECT_EQ(trigger->isTriggered(), 1);
    m_reached.senders.clear();
    EventTrigger enter;
    enter.m_activated = 1;
    enter.m_activator = hero->getRef();
    a->onEvent(&enter);
    EXPECT_TRUE(m_reached.senders.empty());
    // A default EventActivateCheckpoint switches the checkpoint on.
    EventActivateCheckpoint on;
    a->onEvent(&on);
    EXPECT_EQ(trigger->isTriggered(), 0);
    a->onEvent(&enter);
    EXPECT_EQ(m_reached.senders.size(), 1u);
}

TEST_F(CheckpointComponentTest, PlayersSpawnAtTheLinkChildTaggedWithTheirName) {
    Actor* a = checkpoint("a", 0, Vec2d(1.f, 1.f));
    levelActor("spawn2", Vec2d(7.f, 8.f));
    levelActor("wrong", Vec2d(3.f, 3.f));
    LinkComponent_Template linkTemplate;
    LinkComponent* link = zoktest::addLoadedComponent<LinkComponent>(*a, linkTemplate);
    // This child comes first but carries a tag that is no player's, so a lookup that ignored tags
    // would return (3, 3).
    link->getChildren().push_back(ChildEntry(ObjectPath("wrong")));
    link->getChildren().back().addTag(StringID("someone"), String8());
    link->getChildren().push_back(ChildEntry(ObjectPath("spawn2")));
    link->getChildren().back().addTag(player(1).getID(), String8());
    // No actor of this name is created, so the tag matches player 2 but the path leads nowhere.
    link->getChildren().push_back(ChildEntry(ObjectPath("gone")));
    link->getChildren().back().addTag(player(2).getID(), String8());
    const CheckpointComponent* c = a->GetComponent<CheckpointComponent>();
    EXPECT_EQ(c->getPlayerSpawnPos(1), Vec2d(7.f, 8.f)) << "the friend's child";
    // Where no usable child is found, the checkpoint's own position (1, 1) is the answer, so a
    // caller always gets a place.
    EXPECT_EQ(c->getPlayerSpawnPos(0), Vec2d(1.f, 1.f)) << "no child of the hero's";
    EXPECT_EQ(c->getPlayerSpawnPos(2), Vec2d(1.f, 1.f)) << "a child that does not resolve";
    // The manager has four slots, so 7 is out of range; the lookup has to cope with that and fall
    // back as well.
    EXPECT_EQ(c->getPlayerSpawnPos(7), Vec2d(1.f, 1.f)) << "no player";
    a->setFlipped(1);
    // Slot 3 has no tagged child, so the flip comes from the checkpoint's actor, just as its
    // position would.
    EXPECT_TRUE(c->getPlayerSpawnFlipped(3));
}

} // namespace
