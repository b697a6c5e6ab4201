// The game manager's checkpoints: the choice by index, the first
// checkpoint and its override, reaching one, the teleports of the players,
// and the save and load run as next operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "engine/actors/ActorBind.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/gameflow/GameModeController.h"
#include "gameplay/links/LinkComponent.h"
#include "tests/gameplay/gameflow/CheckpointTestSupport.h"

namespace {

using namespace ZOK;
using namespace checkpointtest;

// Hears the checkpoint events.
struct CheckpointListener : public IEventListener {
    // The casts run in order and an event of no listed class falls through to "other". The entry
    // goes to the log the recording actors also write, so one list shows events and actor calls in
    // sequence. An event without a sender is logged with the value 0, as in "all: pre save 0".
    void onEvent(Event* e) override {
        std::string name = DynamicCast<EventCheckpointReached>(e)        ? "reached"
                           : DynamicCast<EventPreCheckpointSave>(e)      ? "pre save"
                           : DynamicCast<EventRevertToLastCheckpoint>(e) ? "revert"
                                                                         : "other";
        eventLog().push_back("all: " + name + " " + std::to_string(e->getSender().getValue()));
        senders.push_back(e->getSender());
    }
    // Kept apart from the log so that a test can count the broadcasts and compare the references
    // themselves.
    std::vector<ObjectRef> senders;
};

class GameManagerCheckpointsTest : public CheckpointFixture {
protected:
    // The base set-up has to come first, because the loop uses the event manager's instance
    // without checking it. One listener takes all three classes, which is what lets it record
    // their relative order.
    void SetUp() override {
        CheckpointFixture::SetUp();
        for (u32 crc : {EventCheckpointReached::GetClassCRCStatic(), EventPreCheckpointSave::GetClassCRCStatic(),
                        EventRevertToLastCheckpoint::GetClassCRCStatic()})
            EventManager::instance()->registerEvent(crc, &m_checkpoints);
    }
    CheckpointListener m_checkpoints;
};

// Forward takes the lowest index at or above the request, backward the highest at or below it.
// When that side is empty, the choice wraps to the other end. With indices 0, 2 and 5, a forward
// request of 6 finds nothing above and gives 0, while 3 gives 5.
TEST_F(GameManagerCheckpointsTest, TheCheckpointOfAnIndexIsTheNearestInItsDirectionWithWrapAround) {
    struct Case {
        std::vector<u32> indices; // registration order
        u32 request;
        int forward;
        u32 chosen; // position in indices; 99 for none
    };
    const Case cases[] = {
        {{0, 2, 5}, 3, 1, 2},                           // forward from 3: 5
        {{0, 2, 5}, 6, 1, 0},                           // forward past the last wraps to the lowest
        {{0, 2, 5}, 1, 0, 0},                           // backward from 1: 0
        {{0, 2, 5}, 0xFFFFFFFFu, 0, 2},                 // backward from 0 - 1: the highest
        {{5, 2, 0}, 2, 1, 1},                           // an exact index
        {{5, 2, 0}, 0xFFFFFFFFu, 1, 2},                 // forward from -1: wraps to the lowest
        {{3, 1, 3}, 2, 1, 0},                           // the same index: the first registered
        {{3, 1, 3}, 9, 0, 0},           {{}, 0, 1, 99}, // no checkpoint in the map
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << c.request << " forward " << c.forward);
        // Each case gets its own world, so that checkpoints left by the case before cannot be
        // chosen.
        ObjectRef other = m_worlds->createAndLoadEmptyWorld(1);
        std::vector<Actor*> actors;
        for (u32 index : c.indices)
            actors.push_back(checkpoint("cp", index, Vec2d(), DynamicCast<World>(other.getObject())));
        // A checkpoint of another world never counts.
        checkpoint("elsewhere", c.request, Vec2d());
        // The position refers to the order of registration, not to the index value: indices {5, 2,
        // 0} with position 1 mean the actor of index 2.
        Actor* expected = c.chosen == 99 ? nullptr : actors[c.chosen];
        // The fixture's own map holds a checkpoint with exactly the requested index. A search that
        // ignored the world could pick it, and the empty case would then no longer give null.
        EXPECT_EQ(m_game->getCheckpointFromIndex(other, c.request, c.forward), expected);
        m_worlds->deleteWorld(DynamicCast<World>(other.getObject()));
    }
}

// The list is a vector of pairs whose second member is the actor's reference. It is read by
// position here, because the order decides between checkpoints of the same index.
TEST_F(GameManagerCheckpointsTest, RegistrationKeepsOrderWithoutDuplicatesAndSkipsActorsThatAreGone) {
    Actor* a = checkpoint("a", 1, Vec2d());
    Actor* b = checkpoint("b", 2, Vec2d());
    // The helper has already registered the actor, so this is a second registration of the same
    // pair. The count stays at two and "a" keeps its first place.
    m_game->registerCheckpoint(m_map, a->getRef());
    ASSERT_EQ(m_game->getCheckpoints().size(), 2u);
    EXPECT_EQ(m_game->getCheckpoints()[0].second, a->getRef());
    // One removal is enough to take "a" out, which also shows that the repeated registration left
    // no second entry.
    m_game->unregisterCheckpoint(m_map, a->getRef());
    ASSERT_EQ(m_game->getCheckpoints().size(), 1u);
    EXPECT_EQ(m_game->getCheckpoints()[0].second, b->getRef());
    // A registered actor without a checkpoint component does not count.
    Actor* plain = levelActor("plain", Vec2d());
    // Registration accepts an actor without a checkpoint component. It is the search that passes
    // over it.
    m_game->registerCheckpoint(m_map, plain->getRef());
    // The remaining checkpoint has index 2, so nothing lies at or below the request of 0 and the
    // backward search wraps to it.
    EXPECT_EQ(m_game->getCheckpointFromIndex(m_map, 0, 0), b) << "wraps to the highest";
}

// Without an override the choice falls on index 0. An override is a path, resolved at the time of
// the call: an actor there is returned, another kind of object gives null with no return to index
// 0, and an empty path switches the override off.
TEST_F(GameManagerCheckpointsTest, TheFirstCheckpointFollowsTheOverride) {
    checkpoint("zero", 0, Vec2d());
    Actor* one = checkpoint("one", 1, Vec2d());
    Frise* frieze = new Frise();
    frieze->setUserFriendly(String8("frieze"));
    map()->getRootScene()->registerPickable(frieze);
    // The flush brings the pending frieze into the scene, so that its path can be resolved below.
    map()->getRootScene()->flushPending(0);
    ASSERT_NE(m_game->getFirstCheckpoint(m_map), nullptr);
    EXPECT_EQ(m_game->getFirstCheckpoint(m_map)->getUserFriendly(), String8("zero"));

    ObjectPath toOne;
    SceneObjectPathUtils::getAbsolutePathFromObject(one, toOne);
    m_game->setFirstCheckpointOverride(toOne);
    EXPECT_EQ(m_game->getFirstCheckpoint(m_map), one) << "an actor";
    ObjectPath toFrieze;
    SceneObjectPathUtils::getAbsolutePathFromObject(frieze, toFrieze);
    // Makes sure the path does lead to the frieze. Otherwise the null further down could come from
    // a path that resolves to nothing, and would say nothing about the object's type.
    ASSERT_EQ(SceneObjectPathUtils::getObjectFromAbsolutePath(toFrieze), frieze);
    m_game->setFirstCheckpointOverride(toFrieze);
    EXPECT_EQ(m_game->getFirstCheckpoint(m_map), nullptr) << "not an actor";
    m_game->setFirstCheckpointOverride(ObjectPath());
    EXPECT_EQ(m_game->getFirstCheckpoint(m_map)->getUserFriendly(), String8("zero")) << "no override";
}

// A reached checkpoint is announced with its own actor as the sender. The second argument forces
// the announcement even when that checkpoint is already current.
TEST_F(GameManagerCheckpointsTest, ReachingACheckpointIsBroadcastUnlessItIsTheCurrentOne) {
    Actor* a = checkpoint("a", 0, Vec2d());
    m_game->onReachedCheckpoint(a->getRef(), 0);
    EXPECT_EQ(m_checkpoints.senders, (std::vector<ObjectRef>{a->getRef()}));
    EXPECT_FALSE(m_game->getCurrentCheckpointRef().isValid()) << "the base does not make it current";
    // Making a checkpoint current also moves the manager's current scene to the one that holds it,
    // here the map's root scene.
    m_game->setCurrentCheckpoint(a);
    EXPECT_EQ(m_game->getCurrentSceneReference(), map()->getRootScene());
    m_game->onReachedCheckpoint(a->getRef(), 0);
    EXPECT_EQ(m_checkpoints.senders.size(), 1u) << "the current one, without force";
    m_game->onReachedCheckpoint(a->getRef(), 1);
    EXPECT_EQ(m_checkpoints.senders.size(), 2u);
}

// Place, depth, angle and flip are handled separately. The position comes from the target and the
// angle is the player's own. The flip is copied from the target, and a player bound to a parent is
// released before being left at the new place.
TEST_F(GameManagerCheckpointsTest, TeleportsPlaceThePlayersAtTheSpawnPositionsAndUnbindThem) {
    RecordingPlayerActor* hero = playerActor(0, "hero");
    RecordingPlayerActor* friendActor = playerActor(1, "friend");
    friendActor->m_zForced = true;
    friendActor->setAngle(0.5f);
    // The friend rides a platform.
    Actor* platform = levelActor("platform", Vec2d(1.f, 1.f));
    platform->getBinding()->bindChild(friendActor->getRef());
    ASSERT_EQ(friendActor->getBinding()->getParent(), platform->getRef());

    Actor* cp = checkpoint("cp", 0, Vec2d(4.f, 5.f));
    cp->setFlipped(1);
    m_game->teleportToCheckpoint(cp);
    EXPECT_EQ(hero->m_teleports, (std::vector<Vec3d>{Vec3d(4.f, 5.f, 0.f)}));
    // The checkpoint lies at depth 0 and the friend's forced depth adds 2, giving (4, 5, 2). The
    // hero has no forced depth and stays at 0.
    EXPECT_EQ(friendActor->m_teleports, (std::vector<Vec3d>{Vec3d(4.f, 5.f, 2.f)})) << "plus the forced depth";
    EXPECT_EQ(friendActor->m_teleportAngles, (std::vector<f32>{0.5f}));
    EXPECT_EQ(friendActor->m_forceMoves, (std::vector<int>{1}));
    EXPECT_EQ(hero->isFlipped(), 1);
    EXPECT_FALSE(friendActor->getBinding()->hasParent());
    // The binding is held on both sides, so the platform's child list is checked as well as the
    // friend's parent.
    EXPECT_EQ(platform->getBinding()->getChildCount(), 0u);
    EXPECT_TRUE(m_cameras->isTeleported());
    EXPECT_EQ(m_game->getCurrentCheckpointRef(), cp->getRef());

    // A plain actor is a place, not a checkpoint: the current one stays.
    Actor* plain = levelActor("plain", Vec2d(-3.f, 1.f));
    m_game->teleportToCheckpoint(plain);
    EXPECT_EQ(hero->m_teleports.back(), Vec3d(-3.f, 1.f, 0.f));
    // The plain actor is not flipped, so the flip taken from the first checkpoint is undone rather
    // than kept.
    EXPECT_EQ(hero->isFlipped(), 0);
    EXPECT_EQ(m_game->getCurrentCheckpointRef(), cp->getRef());

    // A checkpoint that spawns nobody becomes current all the same.
    CheckpointComponent_Template noSpawn;
    noSpawn.m_canSpawnPlayer = 0;
    Actor* quiet = levelActor("quiet", Vec2d(9.f, 9.f));
    zoktest::addLoadedComponent<CheckpointComponent>(*quiet, noSpawn);
    m_game->teleportToCheckpoint(quiet);
    // The two entries are the teleports to "cp" and to "plain". The quiet checkpoint adds none,
    // although it becomes current on the next line.
    EXPECT_EQ(hero->m_teleports.size(), 2u);
    EXPECT_EQ(m_game->getCurrentCheckpointRef(), quiet->getRef());
}

// The argument of the first two calls asks for a save after the teleport, while that of the last
// gives the direction. A save is queued only once a teleport has found its checkpoint.
TEST_F(GameManagerCheckpointsTest, TeleportsToTheCurrentFirstAndNextCheckpoint) {
    RecordingPlayerActor* hero = playerActor(0, "hero");
    // No checkpoint: nothing, no save queued.
    m_game->teleportToCurrentCheckpoint(1);
    m_game->teleportToFirstCheckpoint(1);
    m_game->teleportToNextCheckpoint(1);
    EXPECT_TRUE(hero->m_teleports.empty());
    EXPECT_EQ(m_game->getNextOperation(), GameManager::NextOp_None);

    checkpoint("zero", 0, Vec2d(0.f, 0.f));
    checkpoint("two", 2, Vec2d(2.f, 0.f));
    m_game->teleportToCurrentCheckpoint(1);
    EXPECT_EQ(hero->m_teleports.back(), Vec3d(0.f, 0.f, 0.f)) << "no current one: the first";
    EXPECT_EQ(m_game->getNextOperation(), GameManager::NextOp_CheckpointSave);
    // From index 0 the forward search starts at 1 and finds 2. The next call starts at 3, finds
    // nothing above and wraps to 0.
    m_game->teleportToNextCheckpoint(1);
    EXPECT_EQ(hero->m_teleports.back(), Vec3d(2.f, 0.f, 0.f));
    m_game->teleportToNextCheckpoint(1);
    EXPECT_EQ(hero->m_teleports.back(), Vec3d(0.f, 0.f, 0.f)) << "wraps";
    m_game->teleportToNextCheckpoint(0);
    EXPECT_EQ(hero->m_teleports.back(), Vec3d(2.f, 0.f, 0.f)) << "backward from 0: the highest";

    // A controller that takes the request leaves the manager out of it.
    struct Taker : GameModeController {
        Taker() : GameModeController(0) {}
        // A result other than 0 means the controller has dealt with the request, so the manager
        // does not move the players itself.
        int teleportToNextCheckpoint(int) override { return 1; }
    };
    m_game->addController(new Taker());
    const size_t before = hero->m_teleports.size();
    m_game->teleportToNextCheckpoint(1);
    EXPECT_EQ(hero->m_teleports.size(), before);
}

// The save and the load, each queued and run at the start of the next
// update, over the map's recording actors and the players'.
TEST_F(GameManagerCheckpointsTest, SaveAndLoadRunInOrderAsQueuedOperations) {
    struct Controller : GameModeController {
        Controller() : GameModeController(0) {}
        void onCheckPointLoaded(ObjectRef checkpoint) override {
            eventLog().push_back("controller loaded " + std::to_string(checkpoint.getValue()));
        }
    };
    m_game->addController(new Controller());
    RecordingPlayerActor* hero = playerActor(0, "hero");
    // The recorded name is set by hand, since it is what the actor writes in its log entries, such
    // as "door: save".
    levelActor<RecordingLevelActor>("", Vec2d())->m_name = "door";
    Actor* cp = checkpoint("cp", 0, Vec2d(3.f, 0.f));

    // No current world, no current checkpoint: nothing.
    m_game->checkpointSave();
    m_game->checkpointLoad();
    EXPECT_EQ(m_game->getCheckpointArchive(), nullptr);

    m_worlds->switchToWorld(m_map);
    m_game->teleportToCheckpoint(cp);
    // The teleport has already written entries of its own. Without this the exact comparison after
    // the save would include them.
    eventLog().clear();
    // Save, then load-then-save, then load: the last request of a frame wins.
    m_game->resetToLastCheckpoint();
    // Replaces the request made on the line before. The log after the update therefore holds a
    // save and no load.
    m_game->setNextOperation(GameManager::NextOp_CheckpointSave);
    m_game->update(0.f);
    const std::string cpRef = std::to_string(cp->getRef().getValue());
    // The announcement comes before any actor is saved, so a listener can still change state that
    // belongs in the archive. The map's actors follow, then the players.
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"all: pre save 0", "door: save", "hero: save"}));
    ASSERT_NE(m_game->getCheckpointArchive(), nullptr);
    EXPECT_EQ(m_game->getCheckpointArchive()->getSize(), 0u) << "the base's one empty object group";

    // A delayed event pending at the load is dropped.
    Actor* owner = levelActor("owner", Vec2d());
    LinkComponent_Template linkTemplate;
    LinkComponent* link = zoktest::addLoadedComponent<LinkComponent>(*owner, linkTemplate);
    link->getChildren().push_back(ChildEntry(ObjectPath("cp")));
    // The delay tag sends the event to the delay handler's new list instead of to the child at
    // once.
    link->getChildren().back().addTag(EventDelayHandler::DelayTag, String8("5"));
    EventCheckpointReached delayed;
    m_delays->sendEventToChildren(link, &delayed, 0);
    ASSERT_EQ(m_delays->getNew().size(), 1u);
    eventLog().clear();
    m_game->setNextOperation(GameManager::NextOp_CheckpointLoadThenSave);
    // No time passes in this update, so the delay of 5 cannot run out. If the lists are empty
    // afterwards, the load has emptied them.
    m_game->update(0.f);
    const std::vector<std::string>& log = eventLog();
    auto at = [&](const std::string& entry) {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == entry)
                return int(i);
        // A missing entry gives -1, which is less than any position. The comparisons below need
        // the later check that "hero: load" is at 0 or above: with that, each further entry must
        // exist too.
        return -1;
    };
    // Actors get their state back before the controllers are told, and the players are moved after
    // that. The revert event follows once everybody is in place, and the save comes last so that
    // it stores the restored state.
    EXPECT_LT(at("hero: load"), at("controller loaded " + cpRef));
    EXPECT_LT(at("controller loaded " + cpRef), at("hero: teleport"));
    EXPECT_LT(at("hero: teleport"), at("all: revert " + cpRef));
    EXPECT_LT(at("all: revert " + cpRef), at("all: pre save 0")) << "then the save";
    EXPECT_GE(at("hero: load"), 0);
    EXPECT_TRUE(m_delays->getNew().empty());
    EXPECT_TRUE(m_delays->getActive().empty());
    EXPECT_EQ(hero->m_teleports.back(), Vec3d(3.f, 0.f, 0.f));
}

} // namespace
