// The restore after every player died: when the skip is offered, the wait
// for the checkpoint's area with its notification and its limit, the
// prefetch box, the sound around it, the skip menu's answers, pausing, and
// stop in each state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/camera/View.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/doors/Bor_SkipLevelComponent.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "support/ComponentLoading.h"
#include "support/SaveContent.h"
#include "tests/game/doors/DoorAnimTestSupport.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

typedef Bor_GameManagerRestoreDeath Restore;

// The manager that logs the checkpoint restores it is asked for.
class RestoreGame : public RecordingGameManager {
public:
    // The override only writes a log line, so a test can check the restore's place among the fade
    // lines while the world stays as SetUp built it.
    void resetToLastCheckpoint() override { flowLog().push_back("restore checkpoint"); }
    // Writes the tag straight into the manager, so a test picks a level from the config without
    // loading one.
    void setLevelTag(const char* tag) { m_currentLevelTag = StringID(tag); }
};

// The saves a skipped level writes, taken and forgotten.
class QuietSaveAdapter : public Adapter_Savegame {
public:
    // The answer is that of a save which has begun, so a skip can go on, but no bytes are kept and
    // a test cannot read back what was saved.
    i32 startSave(u32, u32, const String8&, const String&, const void*, u32, int) override { return Result_Started; }
};

// The fades and the checkpoint restores of the log, in order.
std::vector<std::string> restoreLog() {
    // The fade lines are matched by prefix because values follow the words, as in "stop fade 0".
    // The restore line has no values and is compared whole. Other lines of the log are dropped, so
    // a test can compare the result exactly.
    std::vector<std::string> out;
    for (const std::string& line : flowLog())
        if (line.rfind("start fade", 0) == 0 || line.rfind("stop fade", 0) == 0 || line == "restore checkpoint")
            out.push_back(line);
    return out;
}

// An actor that logs the resets it is sent.
class ResetActor : public Actor {
public:
    // Counts the reset and still hands every event on to Actor, so the base handling is not lost.
    void onEvent(Event* event) override {
        if (DynamicCast<EventReset>(event))
            ++resets;
        Actor::onEvent(event);
    }
    int resets = 0;
};

// Builds a manager with two levels, an empty world holding two checkpoints, one active player and
// a hidden notification actor. The tests set the skip data and the world's loading flag, start the
// sequence with triggerRestoreDeath and step it with update. The tables run all rows on one
// manager, so each row has to put back what the row before it changed.
class RestoreDeathTest : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Universe>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Level>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_ISD>();
        MapConfig level;
        level.m_tag = StringID("lvl_a");
        level.m_worldTag = GameIds::FirstWorldTag;
        level.m_mapType = GameIds::DefaultMissionType;
        m_config.m_maps.push_back(level);
        // The same object is changed and pushed again: lvl_fixed keeps the world tag and map type
        // of lvl_a and differs in its tag and in not being skippable.
        level.m_tag = StringID("lvl_fixed");
        level.m_isSkippable = 0;
        m_config.m_maps.push_back(level);
        MissionConfig mission;
        mission.m_type = GameIds::DefaultMissionType;
        m_config.m_missions.push_back(mission);
        // The log shows the fade by the id of this name, which the black screen test compares.
        m_config.m_restoreDeathFade = StringID("restore fade");
        putBorConfig(m_config);
        m_rg.reset(new RestoreGame());
        m_rg->init();
        ASSERT_TRUE(m_rg->isInitialized()) << m_rg->getLastError().cStr();
        m_rg->setLevelTag("lvl_a");
        m_heroActor.reset(new ResetActor());
        m_notificationActor.reset(new Actor());
        m_menus->addMenu(String8(GameIds::SkipLevelMenuText));
        m_world = WorldManager::instance()->createAndLoadEmptyWorld(1);
        m_rg->setCurrentMap(m_world);
        m_checkpoints[0] = checkpoint(0, Vec2d(10.f, 2.f));
        m_checkpoints[1] = checkpoint(1, Vec2d(40.f, 2.f));
        // Checkpoint 0 is the default; the skip test chooses one for each row.
        m_rg->setCurrentCheckpoint(m_checkpoints[0]);
        m_rg->getBorPlayer(0)->setActive(1);
        m_rg->getBorPlayer(0)->registerActor(m_heroActor->getRef(), 0, 0, 1);
        // The hero is registered with the player first and then made current. It is the actor
        // whose resets the stop test counts.
        m_rg->getBorPlayer(0)->setCurrentActor(m_heroActor->getRef());
        // Starts hidden, so an enabled actor later on means that the sequence showed it.
        m_notificationActor->disable();
        m_rg->setLoadNotificationActor(m_notificationActor->getRef());
        // Drops what the setup itself logged, so a test begins with an empty log.
        flowLog().clear();
    }
    void TearDown() override {
        // The player lets go of the hero while both still exist; the actor is freed further down,
        // after the manager.
        m_rg->getBorPlayer(0)->setCurrentActor(ObjectRef());
        m_rg->getBorPlayer(0)->unregisterActor(m_heroActor->getRef());
        // A sequence may still hold the prefetch view, input uses or the mix. It is stopped while
        // the manager, the actors and the world are all still there.
        m_rg->stopAllSequences();
        m_rg->destroyInternal();
        m_rg.reset();
        m_items.clear();
        m_heroActor.reset();
        m_notificationActor.reset();
        // The world is deleted last of the objects made here, and only if the reference still
        // leads to one.
        if (World* world = DynamicCast<World>(m_world.getObject()))
            WorldManager::instance()->deleteWorld(world);
        GameManagerFixture::TearDown();
    }
    World* world() const { return DynamicCast<World>(m_world.getObject()); }
    // Puts a checkpoint into the root scene of the test's world, so m_world must be set first. The
    // fixture keeps the raw pointer and does not delete the actor itself.
    Actor* checkpoint(u32 index, Vec2d at) {
        Actor* actor = new Actor();
        Scene* scene = world()->getRootScene();
        scene->registerPickable(actor);
        // Flushed by hand because no scene update runs between the registration and the lines that
        // follow.
        scene->flushPending(0);
        actor->setPos(Vec3d(at.x, at.y, 0.f));
        // The index tells the two checkpoints apart. Both components are loaded from the one
        // template member, which lives as long as the fixture.
        zoktest::addLoadedComponent<CheckpointComponent>(*actor, m_checkpointTemplate)->setIndex(index);
        return actor;
    }
    // The sequence is a member of the manager, so the reference is good only until m_rg is reset.
    Restore& seq() { return m_rg->m_seqRestoreDeath; }
    // Each item is allocated on its own and kept to the end of the test, so a returned reference
    // stays valid when the vector grows.
    UIComponent& item(const StringID& id) {
        m_items.emplace_back(new UIComponent(id));
        return *m_items.back();
    }

    Bor_GameManagerConfig_Template m_config;
    std::unique_ptr<RestoreGame> m_rg;
    ObjectRef m_world;
    CheckpointComponent_Template m_checkpointTemplate;
    Actor* m_checkpoints[2] = {};
    // Made once the id server runs.
    std::unique_ptr<ResetActor> m_heroActor;
    std::unique_ptr<Actor> m_notificationActor;
    std::vector<std::unique_ptr<UIComponent>> m_items;
    QuietSaveAdapter m_saves;
};

// The trigger counts the new death before it decides: 7 earlier deaths make 8 and the skip is
// offered, 6 make 7 and it is not. After a decline at the same checkpoint 3 + 1 = 4 is enough,
// while 2 + 1 = 3 is not.
TEST_F(RestoreDeathTest, TheSkipIsOfferedAfterRepeatedDeathsAtOneCheckpoint) {
    struct Row {
        const char* name;
        const char* level;
        bool completedOnce;
        int declinedAt; // -1: never declined; else the checkpoint of the decline
        u32 deathsBefore;
        u32 atCheckpoint;
        bool offered;
        // The decline flag expected after the trigger. It stays 1 when the decline was made at
        // this same checkpoint and falls to 0 when the offer comes at another one.
        int declinedAfter;
    };
    const Row rows[] = {
        {"the eighth restore offers it", "lvl_a", false, -1, 7, 0, true, 0},
        {"the seventh does not", "lvl_a", false, -1, 6, 0, false, 0},
        {"after a decline the fourth offers it again", "lvl_a", false, 0, 3, 0, true, 1},
        {"after a decline the third does not", "lvl_a", false, 0, 2, 0, false, 1},
        {"a decline at another checkpoint: the offer clears it", "lvl_a", false, 1, 3, 0, true, 0},
        {"a level that cannot be skipped never offers it", "lvl_fixed", false, -1, 50, 0, false, 0},
        {"a level completed once counts no death", "lvl_a", true, -1, 7, 0, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_rg->setLevelTag(row.level);
        // Written for every row, since the record outlives the row and a completed level would
        // stop the counting in a later one.
        testsupport::levelOf(*m_rg->getPersistentGameData(), row.level)->m_spotState =
            row.completedOnce ? Spot_Completed : Spot_Open;
        m_rg->resetSkipData();
        // A decline is made of the flag and the checkpoint it happened at; both are set after
        // resetSkipData, which would otherwise wipe them.
        if (row.declinedAt >= 0) {
            m_rg->setSkipDeclined(1);
            m_rg->setSkipCheckpoint(m_checkpoints[row.declinedAt]->getRef());
        }
        m_rg->setSkipDeathCount(row.deathsBefore);
        m_rg->setCurrentCheckpoint(m_checkpoints[row.atCheckpoint]);
        m_rg->triggerRestoreDeath(ObjectRef());
        EXPECT_EQ(seq().isSkipOffered() != 0, row.offered);
        EXPECT_EQ(m_rg->isSkipDeclined(), row.declinedAfter);
        // The count and the checkpoint are compared for offered rows only; the table makes no
        // statement about the count the other rows leave.
        if (row.offered) {
            EXPECT_EQ(m_rg->getSkipDeathCount(), 0u) << "the count starts again";
            EXPECT_EQ(m_rg->getSkipCheckpoint(), m_checkpoints[row.atCheckpoint]->getRef());
        }
        // Ends the run just started, so the next row's trigger begins a new one.
        m_rg->stopAllSequences();
    }
}

// Update i comes after i * 0.5 s of waiting. Ready from update 3 means 1.5 s waited, short of the
// notification's 2 s; ready from update 6 means 3 s, so it was shown. A world that is never ready
// is given up on at update 20, after 10 s.
TEST_F(RestoreDeathTest, TheBlackScreenWaitsForTheCheckpointsAreaTenSecondsAtMost) {
    struct Row {
        const char* name;
        bool checkpoint;
        int readyAt; // the update from which the world is ready, -1 never
        int restoredAt;
        bool notified; // the load notification was shown on the way
    };
    const Row rows[] = {
        {"ready at once", true, 0, 0, false},
        {"ready after 1.5 s", true, 3, 3, false},
        {"ready after 3 s: the notification came at 2 s", true, 6, 6, true},
        {"never ready: 10 s and no more", true, -1, 20, true},
        {"no checkpoint: nothing to wait for", false, -1, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without a map no checkpoint is found.
        m_rg->setCurrentMap(row.checkpoint ? m_world : ObjectRef());
        m_rg->setCurrentCheckpoint(row.checkpoint ? m_checkpoints[0] : nullptr);
        flowLog().clear();
        bool notified = false;
        m_rg->triggerRestoreDeath(ObjectRef());
        int restoredAt = -1;
        // Thirty updates are 15 s, well past the limit of 10 s. A sequence that never restores
        // therefore fails the comparison below with -1 instead of looping for ever.
        for (int i = 0; i < 30 && restoredAt < 0; ++i) {
            // Set before the update, so the update numbered readyAt is the first to see a ready
            // world. With -1 the world loads throughout.
            world()->setLoading(row.readyAt < 0 || i < row.readyAt ? 1 : 0);
            m_rg->update(0.5f);
            // Remembered across updates, because the notification is hidden again by the time the
            // loop ends.
            notified = notified || m_notificationActor->isEnabled();
            if (seq().getState() == Restore::FadeToGame)
                restoredAt = i;
        }
        EXPECT_EQ(restoredAt, row.restoredAt);
        EXPECT_EQ(notified, row.notified);
        EXPECT_FALSE(m_notificationActor->isEnabled()) << "hidden once the level is back";
        EXPECT_EQ(m_rg->m_loadNotificationShown, 0);
        // The exact comparison fixes the order and the number: one fade begun, that fade stopped,
        // then one checkpoint restore. An ordinary end logs "stop fade 0"; stopping the sequence
        // from outside logs a 1 instead.
        EXPECT_EQ(restoreLog(),
                  (std::vector<std::string>{"start fade " + std::to_string(StringID("restore fade").getId()) + " 0",
                                            "stop fade 0", "restore checkpoint"}));
        m_rg->update(0.5f);
        EXPECT_EQ(m_rg->isPlayingSeq(&seq()), -1) << "finished on the next frame";
        // The view and the widened resource mask belong to the wait. Both must be gone at the end,
        // or the next row would start with them in place.
        EXPECT_EQ(seq().getPrefetchView(), nullptr);
        EXPECT_EQ(World::m_loadResourcesMask, 7u);
    }
    // The last row leaves the world marked as loading, since its readyAt is -1.
    world()->setLoading(0);
}

TEST_F(RestoreDeathTest, ThePrefetchBoxSurroundsTheCheckpointAndTheSoundWaitsBehindItsMix) {
    // A default mix has to be playing first; without the assertion on it, the later check that no
    // default mix plays would pass for nothing.
    m_rg->setDefaultBusMix();
    const StringID mix = m_rg->getPlayingDefaultBusMix();
    ASSERT_TRUE(mix.isValid());
    // Keeps the sequence in its wait, so what the trigger set up can be looked at before any
    // update.
    world()->setLoading(1);
    m_rg->triggerRestoreDeath(ObjectRef());
    const View* view = seq().getPrefetchView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isActive());
    EXPECT_EQ(World::m_loadResourcesMask, 0xFFFFFFFFu) << "every view loads while it waits";
    // The checkpoint stands at (10, 2) and the box reaches 10 to each side: x from 0 to 20, y from
    // -8 to 12.
    EXPECT_EQ(view->getTargetAABB().getMin(), Vec2d(0.f, -8.f));
    EXPECT_EQ(view->getTargetAABB().getMax(), Vec2d(20.f, 12.f));
    EXPECT_TRUE(seq().isSoundFaded());
    EXPECT_FALSE(m_rg->getPlayingDefaultBusMix().isValid()) << "the default mix gives way to the restore's";
    world()->setLoading(0);
    // One update with a ready world ends the wait, and with it the sound fade.
    m_rg->update(0.5f);
    EXPECT_FALSE(seq().isSoundFaded());
    EXPECT_EQ(m_rg->getPlayingDefaultBusMix(), mix) << "back with the game";
}

TEST_F(RestoreDeathTest, TheSkipMenuPausesTheMapAndItsAnswersSkipOrRestore) {
    struct Row {
        const char* name;
        StringID item;
        bool answered;
        bool skipped;
    };
    // Back counts as a refusal just like retry: both mark the skip as declined and restore the
    // checkpoint.
    const Row rows[] = {
        {"skip", GameIds::SkipLevelItemSkip, true, true},
        {"retry", GameIds::SkipLevelItemRetry, true, false},
        {"back", GameIds::SkipLevelItemBack, true, false},
        {"another item", StringID("other_item"), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_rg->resetSkipData();
        m_rg->getCurrentLevelData().m_skipped = 0;
        // The trigger adds one death, which makes the 8 needed for an offer.
        m_rg->setSkipDeathCount(7);
        m_rg->m_mapPauseRequest = Bor_GameManager::MapPause_None;
        // The input uses are compared with their values at the start of the row, so the test does
        // not depend on how many uses others hold.
        const i32 menuUses = m_rg->getMenuInputUseCount();
        const i32 gameplayUses = m_rg->getGameplayInputUseCount();
        flowLog().clear();
        EXPECT_TRUE(seq().canPause() || m_rg->isPlayingSeq(&seq()) < 0);
        m_rg->triggerRestoreDeath(ObjectRef());
        EXPECT_TRUE(seq().canPause()) << "the black screen may pause";
        // The world is not loading, so one update is enough to leave the black screen for the
        // menu.
        m_rg->update(0.5f);
        ASSERT_EQ(seq().getState(), Restore::SkipMenu);
        EXPECT_FALSE(seq().canPause());
        EXPECT_EQ(m_rg->m_mapPauseRequest, Bor_GameManager::MapPause_Pause);
        EXPECT_EQ(m_menus->getPageAt(2), GameIds::SkipLevelMenu);
        // The menu takes one use of the menu input and gives up one of the gameplay input. Both
        // must be paid back exactly once, whichever way the menu ends.
        EXPECT_EQ(m_rg->getMenuInputUseCount(), menuUses + 1);
        EXPECT_EQ(m_rg->getGameplayInputUseCount(), gameplayUses - 1);
        // The item is handed to the sequence directly, without going through input or the menu
        // manager.
        seq().onMenuItemAction(&item(row.item));
        // An item the sequence does not know leaves the menu open, so this row has to end through
        // a stop, which must also hide the page and ask for the map to resume.
        if (!row.answered) {
            EXPECT_EQ(seq().getState(), Restore::SkipMenu);
            EXPECT_EQ(m_menus->getPageAt(2), GameIds::SkipLevelMenu);
            m_rg->stopAllSequences();
            EXPECT_EQ(m_menus->getPageAt(2), StringID::Invalid) << "stop hides the page";
            EXPECT_EQ(m_rg->m_mapPauseRequest, Bor_GameManager::MapPause_Resume);
            continue;
        }
        // The answer hides the page at once. The map's resume, the input uses and the skip or
        // decline are checked after the next update.
        EXPECT_EQ(seq().getState(), Restore::SkipAnswered);
        EXPECT_FALSE(seq().canPause());
        EXPECT_EQ(m_menus->getPageAt(2), StringID::Invalid);
        m_rg->update(0.5f);
        EXPECT_EQ(m_rg->m_mapPauseRequest, Bor_GameManager::MapPause_Resume);
        EXPECT_EQ(m_rg->getMenuInputUseCount(), menuUses);
        EXPECT_EQ(m_rg->getGameplayInputUseCount(), gameplayUses);
        EXPECT_EQ(m_rg->getCurrentLevelData().m_skipped, row.skipped ? 1 : 0);
        EXPECT_EQ(m_rg->isSkipDeclined(), row.skipped ? 0 : 1);
        if (!row.skipped) {
            EXPECT_EQ(seq().getState(), Restore::FadeToGame);
            EXPECT_EQ(restoreLog().back(), "restore checkpoint");
        }
        m_rg->stopAllSequences();
    }
}

// With the skip-level element loaded the offer shows it, and the answered
// menu waits until it has disappeared.
TEST_F(RestoreDeathTest, TheSkipElementShowsWithTheOfferAndTheAnswerWaitsForItToHide) {
    Bor_SkipLevelComponent_Template tpl;
    tpl.m_appearAnim = StringID("appear");
    tpl.m_disappearAnim = StringID("disappear");
    // The templates are declared before the element, so they are destroyed after the components
    // that were set up from them.
    AnimLightComponent_Template lightTpl;
    Actor element;
    auto* light = new AnimLightComponent();
    light->setTemplate(&lightTpl);
    element.addComponent(light);
    doortest::ControlledAnim anim;
    anim.attach(*light);
    auto* skip = zoktest::addLoadedComponent<Bor_SkipLevelComponent>(element, tpl);
    // Nothing here names the element to the manager: loading the component is what made it known.
    ASSERT_EQ(m_rg->getSkipLevelActor(), element.getRef());
    m_rg->setSkipDeathCount(7);
    m_rg->triggerRestoreDeath(ObjectRef());
    m_rg->update(0.5f);
    ASSERT_EQ(seq().getState(), Restore::SkipMenu);
    EXPECT_EQ(skip->getState(), Bor_SkipLevelComponent::ShowRequested);
    // The flag decides whether the component gets past its animation: with true it reaches Shown
    // or Hidden below, with false it stays in Disappearing.
    anim.play(true);
    skip->Update(0.1f);
    skip->Update(0.1f);
    EXPECT_EQ(skip->getState(), Bor_SkipLevelComponent::Shown);
    // The answer starts the disappearing within this call, before any update of the element.
    seq().onMenuItemAction(&item(GameIds::SkipLevelItemRetry));
    EXPECT_EQ(skip->getState(), Bor_SkipLevelComponent::Disappearing);
    anim.play(false);
    skip->Update(0.1f);
    // The manager is updated while the element is still on its way out, so the sequence must hold
    // its state and not restore yet.
    m_rg->update(0.5f);
    EXPECT_EQ(seq().getState(), Restore::SkipAnswered) << "the element still disappears";
    anim.play(true);
    skip->Update(0.1f);
    EXPECT_EQ(skip->getState(), Bor_SkipLevelComponent::Hidden);
    m_rg->update(0.5f);
    EXPECT_EQ(seq().getState(), Restore::FadeToGame);
    EXPECT_EQ(m_rg->isSkipDeclined(), 1);
    m_rg->stopAllSequences();
    EXPECT_EQ(skip->getState(), Bor_SkipLevelComponent::Hidden) << "stop hides it at once";
    // The element is a local object about to be destroyed, so the manager must not keep a
    // reference to it for TearDown.
    m_rg->setSkipLevelActor(ObjectRef());
}

TEST_F(RestoreDeathTest, StopInEachStateUndoesWhatTheRunHolds) {
    struct Row {
        const char* name;
        u32 deathsBefore; // 7: the skip is offered
        bool answer;      // the menu answered (retry) before the stop
        Restore::State state;
    };
    const Row rows[] = {
        {"on the black screen", 0, false, Restore::FadeBlack},
        {"with the skip menu open", 7, false, Restore::SkipMenu},
        {"with the skip menu answered", 7, true, Restore::SkipAnswered},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_rg->resetSkipData();
        m_rg->setSkipDeathCount(row.deathsBefore);
        m_rg->setDefaultBusMix();
        const i32 menuUses = m_rg->getMenuInputUseCount();
        const i32 gameplayUses = m_rg->getGameplayInputUseCount();
        m_rg->m_mapPauseRequest = Bor_GameManager::MapPause_None;
        // Loading holds the first row on the black screen. The other rows need a ready world to
        // reach the menu.
        world()->setLoading(row.state == Restore::FadeBlack ? 1 : 0);
        m_rg->triggerRestoreDeath(ObjectRef());
        // Five updates are 2.5 s: long enough for the notification to be up in the first row, and
        // far from the 10 s at which the wait would end by itself.
        for (int i = 0; i < 5; ++i) // past the notification's 2 s
            m_rg->update(0.5f);
        // No update follows the answer, since the next one would carry the sequence out of
        // SkipAnswered.
        if (row.answer)
            seq().onMenuItemAction(&item(GameIds::SkipLevelItemRetry));
        ASSERT_EQ(seq().getState(), row.state);
        const int resets = m_heroActor->resets;
        // Cleared right before the stop, so the log holds what the stop alone does.
        flowLog().clear();
        m_rg->stopAllSequences();
        // A stop ends the fade but does not restore the checkpoint; the hero still gets one reset.
        EXPECT_EQ(restoreLog(), std::vector<std::string>{"stop fade 1"});
        EXPECT_EQ(m_heroActor->resets, resets + 1);
        EXPECT_EQ(seq().getPrefetchView(), nullptr);
        EXPECT_EQ(World::m_loadResourcesMask, 7u);
        EXPECT_FALSE(seq().isSoundFaded());
        EXPECT_TRUE(m_rg->getPlayingDefaultBusMix().isValid());
        EXPECT_FALSE(m_notificationActor->isEnabled());
        EXPECT_EQ(m_menus->getPageAt(2), StringID::Invalid);
        EXPECT_EQ(m_rg->getMenuInputUseCount(), menuUses);
        EXPECT_EQ(m_rg->getGameplayInputUseCount(), gameplayUses);
        // The black screen has not paused the map, so its stop leaves the request untouched; the
        // two menu states have paused it and must ask for the resume.
        EXPECT_EQ(m_rg->m_mapPauseRequest,
                  row.state == Restore::FadeBlack ? Bor_GameManager::MapPause_None : Bor_GameManager::MapPause_Resume);
    }
    world()->setLoading(0);
}

// The component passed is null throughout, so the answers rest on the input and the proposed
// action alone. The two extra buttons hand the proposal back unchanged; confirm and back replace
// it with the menu manager's own actions.
TEST_F(RestoreDeathTest, TheMenusPageActionsKeepTheExtraButtonsAndTakeTheRootMenusOthers) {
    const StringID proposed("proposed");
    EXPECT_EQ(seq().onMenuPageAction(nullptr, StringID(UIMenuManager::Input_Extra1), proposed), proposed);
    EXPECT_EQ(seq().onMenuPageAction(nullptr, StringID(UIMenuManager::Input_Extra2), proposed), proposed);
    EXPECT_EQ(seq().onMenuPageAction(nullptr, StringID(UIMenuManager::Input_Confirm), proposed),
              UIMenuManager::applyItemAction());
    EXPECT_EQ(seq().onMenuPageAction(nullptr, StringID(UIMenuManager::Input_Back), proposed),
              UIMenuManager::showPrevMenuAction());
}

} // namespace
