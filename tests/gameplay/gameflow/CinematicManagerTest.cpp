// The cinematic manager: nested player locks, the camera subjects taken and
// given back, the players taken out of play and restored after a sequence,
// and the sequence channels of the players taking part.
#include "gameplay/gameflow/CinematicManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/events/SequenceEvents.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/gameplay/gameflow/CheckpointTestSupport.h"

namespace {

using namespace ZOK;
using namespace checkpointtest;

// Logs the sequence events it receives.
class SequenceActor : public Actor {
public:
    explicit SequenceActor(const char* name) : m_name(name) {}
    // Both casts are tried on each event, so the log shows kind and order. A prepare entry holds
    // the flag, the factor cut to an int and the revive value: "hero: prepare 1 100 7". The base
    // handler still runs afterwards.
    void onEvent(Event* e) override {
        if (auto* a = DynamicCast<EventSequenceActorActivate>(e))
            eventLog().push_back(m_name + ": activate " + std::to_string(a->m_active));
        if (auto* p = DynamicCast<EventSequenceActorPrepare>(e))
            eventLog().push_back(m_name + ": prepare " + std::to_string(p->m_prepare) + " " +
                                 std::to_string(int(p->m_factor)) + " " + std::to_string(p->m_revive));
        Actor::onEvent(e);
    }
    std::string m_name;
};

// A player whose death can be toggled.
class MortalPlayer : public Player {
public:
    i32 isDead() override { return m_dead; }
    // Flips the state and logs the slot, so the tests can tell a change made by the cinematic
    // manager from one they make themselves by writing m_dead, which logs nothing.
    void toggleDeadMode() override {
        m_dead = !m_dead;
        eventLog().push_back("toggle " + std::to_string(getIndex()));
    }
    i32 m_dead = 0;
};

// A game manager whose players are MortalPlayer objects and which logs its own notice when the
// sequence players are disabled, so the tests can check where that notice falls among the actors'
// events.
class CinematicGameManager : public playerstest::PlayersGameManager {
public:
    // initPlayers runs in this constructor's body, once the base part is complete. A virtual call
    // made during the base constructor would not reach the allocPlayer override below.
    explicit CinematicGameManager(const GameManagerConfig_Template* config) : PlayersGameManager(config) {
        initPlayers();
    }
    Player* allocPlayer() override { return new MortalPlayer(); }
    void onDisableSequencePlayers() override { eventLog().push_back("manager disabled"); }
};

// Replaces the base fixture's game manager with the one above and adds a cinematic manager and a
// main view with a camera. The tests then drive the manager directly or through broadcast events
// and compare the shared event log.
class CinematicManagerTest : public CheckpointFixture {
protected:
    void SetUp() override {
        CheckpointFixture::SetUp();
        // The base SetUp has already made a game manager. It is deleted before its replacement is
        // constructed, and the cinematic manager is made only after that.
        delete m_game;
        m_game = new CinematicGameManager(&m_config);
        m_cinematics.reset(new CinematicManager());
        m_view = View::createView("main", 1, 0);
        ASSERT_NE(m_view, nullptr);
        // mainCamera() goes through View::m_mainView, so the new view has to be the main one.
        ASSERT_EQ(View::m_mainView, m_view);
        ASSERT_TRUE(m_view->createCamera());
        // Drops whatever the set-up logged, since the tests compare the whole log and not just its
        // end.
        eventLog().clear();
    }
    void TearDown() override {
        // The cinematic manager goes first, while the view and the base fixture's objects still
        // exist.
        m_cinematics.reset();
        // The players' views go with their players.
        View::deleteView(m_view);
        CheckpointFixture::TearDown();
    }
    // Makes a logging actor, registers it with the slot's player and puts that player in play. The
    // game mode is set and the current actors are refreshed before activation. The fixture keeps
    // ownership; the returned pointer only borrows.
    SequenceActor* sequenceActor(u32 slot, const char* name, Vec2d pos) {
        auto* a = new SequenceActor(name);
        m_owned.emplace_back(a);
        a->setPos(Vec3d(pos.x, pos.y, 0.f));
        player(slot).registerActor(a->getRef(), 0, 0, 1);
        player(slot).setCurrentGameMode(0);
        player(slot).resetCurrentRegisteredActors();
        m_game->activatePlayer(slot);
        return a;
    }
    // The cast is unchecked. It holds because CinematicGameManager::allocPlayer makes the players.
    MortalPlayer& mortal(u32 slot) { return static_cast<MortalPlayer&>(player(slot)); }
    // Goes through the event manager instead of calling the cinematic manager, so its listening is
    // tested too. activation decides whether the actors get an activate event, inputs whether they
    // get a prepare event, and value arrives as the last number of the prepare entry.
    void lock(int on, int activation, int inputs, int value) {
        EventLockPlayers e;
        e.setLock(on);
        e.setDeactivateActors(activation);
        e.setLockInputs(inputs);
        e.setInputOption(value);
        EventManager::instance()->broadcastEvent(&e);
    }
    Camera* mainCamera() const { return View::m_mainView->getCamera(); }

    std::unique_ptr<CinematicManager> m_cinematics;
    View* m_view = nullptr;
    // Released with the fixture object, after TearDown has run, so the actors outlive the managers
    // deleted there.
    std::vector<std::unique_ptr<Actor>> m_owned;
};

TEST_F(CinematicManagerTest, OnlyTheOutermostLockAndUnlockReachThePlayers) {
    sequenceActor(0, "hero", Vec2d());
    // The count must stay at 0 here: the two locks that follow are expected to bring it to exactly
    // 2.
    lock(0, 1, 1, 7);
    EXPECT_TRUE(eventLog().empty()) << "an unlock at 0 sends nothing";
    lock(1, 1, 1, 7);
    lock(1, 1, 1, 7);
    EXPECT_EQ(m_cinematics->getPlayerLockCount(), 2u);
    lock(0, 1, 1, 7);
    lock(0, 1, 1, 7);
    // The count goes 1, 2, 1, 0 and only the first and last steps send events. Locking prepares
    // with factor 100, unlocking with factor 1, and both carry the value 7.
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"hero: activate 1", "hero: prepare 1 100 7", "hero: activate 0",
                                                    "hero: prepare 0 1 7"}));
    eventLog().clear();
    // With activation at 0 the activate event is left out and only the prepare event is sent.
    lock(1, 0, 1, 0);
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"hero: prepare 1 100 0"})) << "inputs only";
    // A revert drops every lock: the next unlock sends nothing.
    EventRevertToLastCheckpoint revert;
    EventManager::instance()->broadcastEvent(&revert);
    EXPECT_EQ(m_cinematics->getPlayerLockCount(), 0u);
    eventLog().clear();
    lock(0, 1, 1, 0);
    EXPECT_TRUE(eventLog().empty());
}

TEST_F(CinematicManagerTest, TheCameraSubjectsComeBackAtTheOutermostReleaseUnlessTheyAreGone) {
    Actor* a = levelActor("a", Vec2d(1.f, 2.f));
    Actor* b = levelActor("b", Vec2d(5.f, 5.f));
    m_cameras->registerSubject(a->getRef(), 1.f, 0, 0, 0);
    m_cameras->registerSubject(b->getRef(), 1.f, 0, 0, 0);
    m_cinematics->controlCamera();
    // The nested control finds the director's list already empty. It must not save again, or the
    // two kept subjects would be replaced by none.
    m_cinematics->controlCamera();
    EXPECT_EQ(m_cameras->getSubjectListCount(), 0u);
    EXPECT_EQ(m_cinematics->getSavedCameraSubjects().size(), 2u);
    EXPECT_EQ(mainCamera()->isNearPlaneForced(), 1);
    EXPECT_EQ(mainCamera()->getRendererValue(0), 0.f);

    EXPECT_FALSE(m_cinematics->releaseCamera(1)) << "one control is still held";
    EXPECT_EQ(m_cameras->getSubjectListCount(), 0u);
    // b goes during the sequence.
    Scene* scene = map()->getRootScene();
    scene->unregisterPickable(b, 1);
    // Carries out the pending removal, so b is really out of the scene before the release looks at
    // the saved subjects.
    scene->flushPending(0);
    EXPECT_TRUE(m_cinematics->releaseCamera(0));
    ASSERT_EQ(m_cameras->getSubjectListCount(), 1u);
    CameraControllerSubject subject;
    m_cameras->getSubjectByIndex(0, subject);
    EXPECT_EQ(subject.m_ref, a->getRef());
    // The restored subject is marked as a player, although a was registered with 0 for all three
    // flags.
    EXPECT_EQ(subject.m_isPlayer, 1);
    EXPECT_TRUE(m_cameras->isSubjectsRefreshRequested());
    EXPECT_EQ(mainCamera()->isNearPlaneForced(), 0);
    EXPECT_TRUE(m_cinematics->getSavedCameraSubjects().empty());

    // With no control held a release changes nothing: the count does not
    // wrap, so the next control and release work again.
    EXPECT_FALSE(m_cinematics->releaseCamera(1));
    EXPECT_EQ(m_cinematics->getCameraControlCount(), 0);
    m_cinematics->controlCamera();
    EXPECT_EQ(m_cameras->getSubjectListCount(), 0u);
    EXPECT_TRUE(m_cinematics->releaseCamera(0));
    EXPECT_EQ(m_cameras->getSubjectListCount(), 1u);
}

// The director empties its whole list when its only player subject goes:
// the subjects are all kept before any is removed, whatever their order.
TEST_F(CinematicManagerTest, APlayerSubjectAheadOfOthersKeepsThemAllForTheRelease) {
    Actor* hero = levelActor("hero", Vec2d(1.f, 2.f));
    Actor* lamp = levelActor("lamp", Vec2d(5.f, 5.f));
    Actor* bird = levelActor("bird", Vec2d(7.f, 1.f));
    m_cameras->registerSubject(hero->getRef(), 0.f, 1, 0, 0);
    m_cameras->registerSubject(lamp->getRef(), 0.f, 0, 0, 0);
    m_cameras->registerSubject(bird->getRef(), 0.f, 0, 0, 0);
    ASSERT_EQ(m_cameras->getSubjectListCount(), 3u);
    m_cinematics->controlCamera();
    EXPECT_EQ(m_cameras->getSubjectListCount(), 0u);
    // hero is first in the list. Saving and removing one subject at a time would empty the
    // director at the first step and keep 1 subject instead of 3.
    ASSERT_EQ(m_cinematics->getSavedCameraSubjects().size(), 3u);
    EXPECT_TRUE(m_cinematics->releaseCamera(0));
    ASSERT_EQ(m_cameras->getSubjectListCount(), 3u);
    std::vector<ObjectRef> back;
    for (u32 i = 0; i < 3; ++i) {
        CameraControllerSubject subject;
        m_cameras->getSubjectByIndex(i, subject);
        back.push_back(subject.m_ref);
    }
    // The order counts as well: the subjects come back as they were registered.
    EXPECT_EQ(back, (std::vector<ObjectRef>{hero->getRef(), lamp->getRef(), bird->getRef()}));
}

TEST_F(CinematicManagerTest, SequencePlayersAreTakenOutAndPutBackWithTheirDeadState) {
    SequenceActor* hero = sequenceActor(0, "hero", Vec2d(1.f, 1.f));
    SequenceActor* ghost = sequenceActor(1, "ghost", Vec2d(2.f, 2.f));
    // Written directly, so no toggle is logged; the ghost is already dead when the sequence
    // starts.
    mortal(1).m_dead = 1;
    hero->setAngle(0.25f);
    m_cinematics->disableSequencePlayers();
    m_cinematics->disableSequencePlayers();
    // Two calls give one set of entries, and the manager's notice comes after the actors' events.
    // No prepare entry appears, although a player lock is now held.
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"hero: activate 1", "ghost: activate 1", "manager disabled"}));
    EXPECT_FALSE(player(0).isActive());
    EXPECT_FALSE(player(1).isActive());
    // The nested call adds neither a lock nor a camera control: both counts are 1 after two calls.
    EXPECT_EQ(m_cinematics->getPlayerLockCount(), 1u);
    EXPECT_EQ(m_cinematics->getCameraControlCount(), 1);
    // The saved players still take part in the channels.
    EXPECT_TRUE(m_cinematics->isActiveChannel(StringID("NbPlayers_2")));

    // Moves and turns the hero away from the saved position (1, 1) and angle 0.25, so the checks
    // below show a real restore.
    hero->setPos(Vec3d(9.f, 9.f, 0.f));
    hero->setAngle(1.f);
    mortal(0).m_dead = 1; // died during the sequence
    eventLog().clear();
    m_cinematics->enableSequencePlayers(0, 1);
    EXPECT_TRUE(eventLog().empty()) << "the inner call";
    m_cinematics->enableSequencePlayers(0, 1);
    // The hero was alive when saved and is dead now, so it is toggled. The ghost was dead both
    // times, so it is not. The unlock comes last, when both players are active again and can
    // receive the prepare event.
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"hero: activate 0", "toggle 0", "ghost: activate 0",
                                                    "hero: prepare 0 1 0", "ghost: prepare 0 1 0"}))
        << "the ghost was dead before: it stays so; the unlock reaches the players back in play";
    EXPECT_TRUE(player(0).isActive());
    EXPECT_EQ(hero->getPos(), Vec3d(1.f, 1.f, 0.f));
    EXPECT_EQ(hero->getAngle(), 0.25f);
    EXPECT_EQ(m_cinematics->getPlayerLockCount(), 0u);
    EXPECT_EQ(m_cinematics->getCameraControlCount(), 0);
    EXPECT_TRUE(m_cinematics->getSavedPlayers().empty());

    // The revive flag brings the dead back.
    m_cinematics->disableSequencePlayers();
    eventLog().clear();
    m_cinematics->enableSequencePlayers(1, 0);
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"hero: activate 0", "ghost: activate 0", "toggle 1"}))
        << "not reactivated: the actors are put back all the same, and no unlock reaches them";
    // The first argument asks for the revive and the second for reactivation; here the second is
    // 0, so the player stays inactive.
    EXPECT_FALSE(player(0).isActive());
    EXPECT_EQ(mortal(1).m_dead, 0);
    eventLog().clear();
    // The sequence has already ended, so even with both flags set the call does nothing.
    m_cinematics->enableSequencePlayers(1, 1);
    EXPECT_TRUE(eventLog().empty()) << "nothing to enable";
    (void)ghost;
}

TEST_F(CinematicManagerTest, ChannelsFollowThePlayersTakingPartAndTheirIdentities) {
    struct Case {
        u32 taking;                      // slots 0 .. taking-1 are active
        std::vector<const char*> names;  // the configuration's identity names
        std::vector<const char*> active; // channels expected active
        std::vector<const char*> inactive;
    };
    // A channel joins a slot number to an identity name. With three slots active and "Hero" and
    // "friend" listed, 0_Hero and 1_friend are active, 0_friend is not because slot 0 plays
    // another identity, and 3_friend is not because slot 3 is out.
    const Case cases[] = {
        {1, {}, {"NbPlayers_1"}, {"NbPlayers_2", "NbPlayers_3", "NbPlayers_4"}},
        {2, {}, {"NbPlayers_2"}, {"NbPlayers_1", "NbPlayers_3", "NbPlayers_4"}},
        {3,
         {"Hero", "friend"},
         {"NbPlayers_3", "0_Hero", "1_friend"},
         {"NbPlayers_1", "NbPlayers_2", "NbPlayers_4", "0_friend", "1_Hero", "2_Hero", "2_friend", "3_friend"}},
        {4, {"fourth"}, {"NbPlayers_4", "3_fourth"}, {"NbPlayers_1", "0_fourth", "2_fourth"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taking);
        m_config.m_playerIDNames.clear();
        for (const char* name : c.names)
            m_config.m_playerIDNames.push_back(String8(name));
        for (u32 slot = 0; slot < 4; ++slot)
            player(slot).setActive(slot < c.taking ? 1 : 0);
        // Rebuilds the channels after the names and active slots were changed behind the manager's
        // back, and leaves them not dirty.
        m_cinematics->resetPlayersChannels();
        for (const char* channel : c.active)
            EXPECT_TRUE(m_cinematics->isActiveChannel(StringID(channel))) << channel;
        for (const char* channel : c.inactive)
            EXPECT_FALSE(m_cinematics->isActiveChannel(StringID(channel))) << channel;
        EXPECT_EQ(m_cinematics->areChannelsDirty(), 0);
        // The list has one entry per slot whatever the case: entry 1 is 1_friend even with slot 0
        // alone active and no names listed.
        ASSERT_EQ(m_cinematics->getActiveChannels().size(), 4u);
        EXPECT_EQ(m_cinematics->getActiveChannels()[1], StringID("1_friend"));
    }
    EXPECT_TRUE(m_cinematics->isActiveChannel(StringID())) << "the invalid id";

    // Slot 2 playing the identity of a listed name (another letter case)
    // makes its channel active while it takes part.
    m_config.m_playerIDNames.clear();
    m_config.m_playerIDNames.push_back(String8("FRIEND"));
    // Gives slot 2 the second identity record, so its channel takes the number 2 and the listed
    // name's spelling: 2_FRIEND.
    m_game->changePlayerIdInfoForPlayer(&player(2), m_config.m_playerIDInfos[1]);
    player(2).setActive(1);
    m_cinematics->resetPlayersChannels();
    EXPECT_TRUE(m_cinematics->isActiveChannel(StringID("2_FRIEND")));
    player(2).setActive(0);
    m_cinematics->resetPlayersChannels();
    EXPECT_FALSE(m_cinematics->isActiveChannel(StringID("2_FRIEND")));
}

} // namespace
