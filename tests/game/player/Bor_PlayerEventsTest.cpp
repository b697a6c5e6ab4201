// The hero's answers to the game's flow on the real mover, game manager and
// camera director: joining beside a buddy or at the checkpoint, the level
// start, leaving, the restore for a main player left dead, hit points, the
// return to the checkpoint, page travel, mode switches, teleports, slot
// changes, sequences, the reset and the small records.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/actors/Actor_Template.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/events/EventShow.h"
#include "engine/events/SequenceEvents.h"
#include "engine/managers/RewardManager.h"
#include "game/camera/Bor_PlatformerCameraComponent.h"
#include "game/manager/Bor_Player.h"
#include "game/shooter/Bor_ShooterCamera.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/triggers/DetectorComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// Records what the events here ask of the later behaviours: the walk to a
// point and the pedestal stop.
class EventsHero : public Hero {
public:
    // Only records the request and does not call the base, so the hero stays where the event left
    // it. The points pile up in order, while the tolerance keeps just the last value.
    void setMoveToPoint(const Vec2d& point, f32 tolerance) override {
        m_moveTo.push_back(point);
        m_moveToTolerance = tolerance;
    }
    // Counts the call and does nothing else, so a test can tell that the stop was asked for and
    // how often.
    void stopOnPedestal() override { ++m_pedestalStops; }
    std::vector<Vec2d> m_moveTo;
    f32 m_moveToTolerance = 0.f;
    int m_pedestalStops = 0;
};

// Keeps the events of some classes an actor receives.
class EventsHeroLog final : public IEventListener {
public:
    // The first cast that fits wins and an event of another class is dropped. A test still has to
    // register the log for each class it wants to see on the actor it watches.
    void onEvent(Event* e) override {
        if (auto* show = DynamicCast<EventShow>(e))
            shows.push_back(show->getAlpha());
        else if (auto* trail = DynamicCast<EventTrail>(e))
            trails.push_back(trail->getStart());
        else if (DynamicCast<Bor_EventHandsRelease>(e))
            ++handsReleased;
        else if (auto* teleport = DynamicCast<EventTeleport>(e))
            teleports.push_back(teleport->m_position);
    }
    std::vector<Vec3d> teleports;
    std::vector<f32> shows;
    std::vector<i32> trails;
    int handsReleased = 0;
};

// Gives each test two active players in mode 0 and a flat floor, but no hero: a test makes one
// with standing() and adds a buddy or a checkpoint when its case needs them. The loops over rows
// must undo this by hand between rows, since SetUp runs once per test and not once per row.
class HeroEventsTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        // The players must exist before the loop below fetches them from the manager.
        initPlayers(2);
        for (u32 i = 0; i < 2; ++i) {
            Bor_Player* p = gameManager().getBorPlayer(i);
            p->setActive(1);
            p->setCurrentGameMode(0);
            // 5 differs from both results the handlers write, 3 for a revived hero and 0 for a
            // dead one, so an untouched count can be told from a written one.
            p->m_hitPoints = 5;
        }
        // Runs from -50 to 50 at height 0, wide enough to lie under the places where these tests
        // stand the hero or send it.
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
    void TearDown() override {
        // The checkpoint has to go here: members are destroyed in reverse order of declaration, so
        // if it were left to the fixture's destructor, the template its component points at would
        // be gone first. Resetting both actors before the base call also ends them ahead of the
        // base fixture's own teardown.
        m_checkpoint.reset();
        m_buddy.reset();
        HeroGroundFixture::TearDown();
    }
    // Player index's hero standing on the floor at x, registered for mode 0.
    EventsHero& standing(u32 index = 1, f32 x = 0.f) {
        // The hero is placed half a unit above the line given as its floor, in mode 0.
        EventsHero& h = heroOf<EventsHero>(Vec2d(x, 0.5f), m_floor, 0);
        // Initial and current scale are both set to 1, so the scale tests start from a known ratio
        // of 1.
        m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
        m_moverActor->setScale(Vec2d(1.f, 1.f));
        // Registered for mode 0, the mode SetUp gave the player, and then made current, so that
        // the manager leads from the player to this actor.
        player(index).registerActor(m_moverActor->getRef(), 0, 1, 1);
        player(index).setCurrentActor(m_moverActor->getRef());
        // Registration tells the player about the actor; this event tells the hero which player it
        // belongs to. Both directions are needed, as the handlers compare an event's player with
        // their own index.
        EventPlayerIndexChange change(index);
        m_moverActor->onEvent(&change);
        // Starts every test from idle, so a test that expects idle as a result first moves the
        // hero to another state.
        h.changeState(&h.m_stateIdle);
        return h;
    }
    // Player 0's actor (no controller) at pos and scale.
    Actor& buddy(const Vec3d& pos, const Vec2d& scale = Vec2d(1.f, 1.f), const Vec2d& initial = Vec2d(1.f, 1.f)) {
        // Assigning here destroys an earlier buddy, so a caller in a loop unregisters the old one
        // from player 0 before asking for the next. The returned reference lasts until m_buddy is
        // reset or replaced.
        m_buddy = std::make_unique<Actor>();
        m_buddy->setWorldInitialScale(initial);
        m_buddy->setScale(scale);
        m_buddy->forceMove(pos);
        player(0).registerActor(m_buddy->getRef(), 0, 1, 1);
        player(0).setCurrentActor(m_buddy->getRef());
        return *m_buddy;
    }
    // The current checkpoint at pos with a detector and a checkpoint
    // component whose template spawns alive or not.
    Actor& checkpoint(const Vec3d& pos, bool spawnsAlive) {
        m_checkpoint = std::make_unique<Actor>();
        m_checkpoint->forceMove(pos);
        // Chooses whether a hero that rejoins here comes back alive or as a soul. It is written
        // before the component receives the template.
        m_checkpointTpl.m_canSpawnPlayer = spawnsAlive ? 1 : 0;
        // m_detector is a plain pointer into the checkpoint actor, kept so that a test can fill
        // the detector's list. It must not be used once m_checkpoint is reset.
        m_detector = new DetectorComponent();
        m_checkpoint->addComponent(m_detector);
        auto* spawn = new CheckpointComponent();
        // The template is set before the component joins the actor, so the actor never holds a
        // checkpoint component without one.
        spawn->setTemplate(&m_checkpointTpl);
        m_checkpoint->addComponent(spawn);
        m_checkpoint->setFlag(Pickable::Flag_Active, true);
        // Makes this the checkpoint the spawn looks at. The manager is told nullptr again before
        // the next row of the activation test.
        gameManager().setCurrentCheckpoint(m_checkpoint.get());
        return *m_checkpoint;
    }
    Bor_Player& player(u32 i) { return *gameManager().getBorPlayer(i); }
    // A negative subject index means that the camera director does not follow the actor.
    bool onCamera(const Actor* actor) const {
        return CameraControllerManager::instance()->getSubjectIndex(actor->getRef()) >= 0;
    }
    // Only sends the news; it does not change the player. A leaving player therefore needs
    // setActive(0) before this call, or the hero would treat the event as a join.
    void activation(u32 index, i32 previouslyChanged, i32 levelStart) {
        EventPlayerActivationChanged changed;
        changed.m_player = &player(index);
        // Nonzero marks a player who was in the game before, which makes the join a rejoin:
        // without a checkpoint that spawns alive, he comes back as a soul.
        changed.m_previouslyChanged = previouslyChanged;
        // The level start travels in m_restoring: with 1 the hero enters the start-level state and
        // keeps his place instead of joining at a buddy or a checkpoint.
        changed.m_restoring = levelStart;
        // A game-wide event: the event manager hands it to the controller.
        m_hero->onEvent(&changed);
    }

    // Lives as long as the fixture, so it is there before SetUp runs and still there after
    // TearDown.
    AIManager m_ai;
    // Laid again after each clearAll in the loops, since the next standing() puts its hero on this
    // line.
    PolyLine* m_floor = nullptr;
    std::unique_ptr<Actor> m_buddy;
    std::unique_ptr<Actor> m_checkpoint;
    CheckpointComponent_Template m_checkpointTpl;
    DetectorComponent* m_detector = nullptr;
};

// Each row sets one mix of level start, earlier activation, checkpoint and mode, and checks state,
// hit points, camera and place together. A live join ends falling with 3 hit points and on camera;
// a soul has 0 and is off camera; the level start and the other mode leave the 5 from SetUp.
TEST_F(HeroEventsTest, AnActivationEntersTheStateItsCaseAsks) {
    struct Row {
        const char* name;
        bool levelStart;
        bool activatedBefore;
        bool buddyInDetector;
        bool spawnsAlive;
        u32 mode;
        u32 index; // 0 is the main player
        const char* state;
        i32 hitPoints;
        bool camera;
        Vec2d at; // where the hero stands after it
    };
    // Its y of -1 is a marker and not a real position: no other place in the table has that
    // height, so the check below can recognise it and use the measured place instead.
    const Vec2d here(0.f, -1.f);   // where the hero stands: his place is kept
    const Vec2d beside(6.f, 1.f);  // the buddy, standing
    const Vec2d spawn(-4.f, 1.5f); // the checkpoint
    // The fourth and fifth rows differ only in spawnsAlive, which alone turns the soul with 0 hit
    // points into a falling hero with 3. The second and third differ only in activatedBefore, so a
    // first join beside a buddy is alive and a rejoin is not.
    const Row rows[] = {
        {"the level's start", true, false, false, false, 0, 0, "StateStartLevel", 5, true, here},
        {"a first join beside the buddy", false, false, false, false, 0, 1, "StateFalling", 3, true, beside},
        {"a rejoin beside the buddy: a soul", false, true, false, false, 0, 1, "StateDeadSoul", 0, false, beside},
        {"a rejoin at a checkpoint that spawns alive", false, true, true, true, 0, 1, "StateFalling", 3, true, spawn},
        {"a rejoin at a checkpoint that does not", false, true, true, false, 0, 1, "StateDeadSoul", 0, false, spawn},
        {"activated in the other mode", false, false, false, false, 1, 1, "StateIdle", 5, false, here},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const u32 other = row.index == 0 ? 1 : 0;
        EventsHero& h = standing(row.index);
        // Measured before the event, because the rows marked as here compare with the place where
        // the hero really stood.
        const Vec2d standsAt = m_moverActor->get2DPos();
        // Both records start at 1, so that the zeros expected after a level start must come from
        // the event.
        player(row.index).m_hurtInLevel = 1;
        player(row.index).m_walkedInLevel = 1;
        // Set after standing(), which registered the actor for mode 0. In the last row the player
        // is then in mode 1 while this hero belongs to mode 0, so the hero must ignore the
        // activation.
        player(row.index).setCurrentGameMode(row.mode);
        // 7 is a marker: a join clears the score to 0, while the level start and the other mode
        // must leave 7.
        gameManager().setPlayerLevelScore(row.index, 7);
        // The other player stands at the buddy's place, for a join.
        m_buddy = std::make_unique<Actor>();
        m_buddy->setWorldInitialScale(Vec2d(1.f, 1.f));
        m_buddy->setScale(Vec2d(1.f, 1.f));
        m_buddy->forceMove(Vec3d(beside.x, beside.y, 0.f));
        player(other).registerActor(m_buddy->getRef(), 0, 1, 1);
        player(other).setCurrentActor(m_buddy->getRef());
        if (row.buddyInDetector) {
            checkpoint(Vec3d(spawn.x, spawn.y, 0.f), row.spawnsAlive);
            // Put in by hand, as no detection runs in this test. With the buddy inside, the hero
            // is expected at the checkpoint (-4, 1.5) and not beside the buddy at (6, 1).
            m_detector->getActorsInside().push_back(ActorRef(m_buddy.get()));
        }
        activation(row.index, row.activatedBefore ? 1 : 0, row.levelStart ? 1 : 0);
        // The state is turned into a name so that a failed row prints which state was reached
        // instead of two pointers.
        EXPECT_STREQ(h.getCurrentState() == &h.m_stateStartLevel ? "StateStartLevel"
                     : h.getCurrentState() == &h.m_stateFalling  ? "StateFalling"
                     : h.getCurrentState() == &h.m_stateDeadSoul ? "StateDeadSoul"
                     : h.getCurrentState() == &h.m_stateIdle     ? "StateIdle"
                                                                 : "another",
                     row.state);
        EXPECT_EQ(player(row.index).m_hitPoints, row.hitPoints);
        EXPECT_EQ(onCamera(m_moverActor), row.camera);
        // For example, the level start has at.y == -1 and so expects standsAt, while a first join
        // has at.y == 1 and expects (6, 1).
        const Vec2d at = row.at.y == here.y ? standsAt : row.at;
        EXPECT_NEAR(m_moverActor->get2DPos().x, at.x, 1e-4f);
        EXPECT_NEAR(m_moverActor->get2DPos().y, at.y, 1e-4f);
        // True for the four join rows only, which are those whose score must have been cleared.
        const bool joined = !row.levelStart && row.mode == 0;
        EXPECT_EQ(gameManager().getPlayerLevelScore(row.index), joined ? 0u : 7u) << "the level table's entry";
        if (row.levelStart) {
            EXPECT_EQ(player(row.index).m_hurtInLevel, 0);
            EXPECT_EQ(player(row.index).m_walkedInLevel, 0) << "walked only in the shooter mode";
        }
        // No frame is run between the event and this check, so the mark is still set, in the mode
        // that ignores the join too.
        EXPECT_EQ(h.m_activationChangedThisFrame, 1u);
        h.changeState(&h.m_stateIdle); // a soul's exit would revive him
        // Both actors are unregistered while they still exist, so that no player keeps a reference
        // to an actor about to be destroyed.
        player(other).unregisterActor(m_buddy->getRef());
        player(row.index).unregisterActor(m_moverActor->getRef());
        player(row.index).setCurrentGameMode(0);
        player(row.index).m_hitPoints = 5;
        // Rows that put the hero on camera would otherwise leave a subject behind, and the next
        // row's camera check could pass or fail for the wrong reason.
        CameraControllerManager::instance()->unregisterAllSubjects();
        m_checkpoint.reset();
        gameManager().setCurrentCheckpoint(nullptr);
        m_buddy.reset();
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroEventsTest, ALeavingPlayerIsUnregisteredDetachedAndLeftIdle) {
    EventsHero& h = standing(1);
    // Sent as a level start to bring the hero onto the camera first; without that the later check
    // for being off camera would prove nothing.
    activation(1, 0, 1);
    ASSERT_TRUE(onCamera(m_moverActor));
    // Leaves idle on purpose, so that the idle state found at the end must come from the leaving.
    h.changeState(&h.m_stateJump);
    // Must come before the event: the same event with the player still active is a rejoin.
    player(1).setActive(0);
    activation(1, 1, 0);
    EXPECT_FALSE(onCamera(m_moverActor));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_FALSE(m_mover->isStuck()) << "detached";
}

// The event is about the other player, who leaves; the hero under test is the one who stays. Only
// player 0 at 0 hit points starts the restore sequence, so a dead player 1 left alone does not.
TEST_F(HeroEventsTest, TheRestoreStartsOnlyForTheMainPlayerLeftDeadAndAlone) {
    struct Row {
        const char* name;
        u32 index;
        bool dead;
        bool restore;
    };
    const Row rows[] = {
        {"the main player, dead", 0, true, true},
        {"the main player, alive", 0, false, false},
        {"another player, dead", 1, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const u32 other = row.index == 0 ? 1 : 0;
        standing(row.index);
        player(row.index).m_hitPoints = row.dead ? 0 : 5;
        // Makes the hero's player the last active one before he hears of the change.
        player(other).setActive(0);
        // Clears what standing() or an earlier row may have started, so the check below sees only
        // the sequence this event starts.
        gameManager().stopAllSequences();
        activation(other, 1, 0);
        // The query gives an index, with a negative value for a sequence that is not playing,
        // hence the comparison with 0.
        EXPECT_EQ(gameManager().isPlayingSeq(&gameManager().m_seqRestoreDeath) >= 0, row.restore);
        gameManager().stopAllSequences();
        // Undone for the next row, where this player may be the one who stays.
        player(other).setActive(1);
        player(row.index).unregisterActor(m_moverActor->getRef());
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroEventsTest, TheSpawnBesideTheBuddyTakesItsScale) {
    struct Row {
        const char* name;
        bool hasBuddy;
        Vec2d buddyScale;
        Vec2d buddyInitial;
        Vec2d heroScale; // after
    };
    // The hero's initial scale is 1, so he ends at the buddy's scale divided by its initial scale:
    // 2 / 1 = 2 in the third row and 1 / 0.5 = 2 in the fourth. An initial scale of 0 cannot
    // divide, and the ratio is then 1 although the buddy's scale is 2.
    const Row rows[] = {
        {"no buddy: nothing", false, Vec2d(1.f, 1.f), Vec2d(1.f, 1.f), Vec2d(1.f, 1.f)},
        {"a buddy at its scale", true, Vec2d(1.f, 1.f), Vec2d(1.f, 1.f), Vec2d(1.f, 1.f)},
        {"a buddy at scale (2, 2)", true, Vec2d(2.f, 2.f), Vec2d(1.f, 1.f), Vec2d(2.f, 2.f)},
        {"a buddy grown from 0.5", true, Vec2d(1.f, 1.f), Vec2d(0.5f, 0.5f), Vec2d(2.f, 2.f)},
        {"a buddy whose initial scale is 0: ratio 1", true, Vec2d(2.f, 2.f), Vec2d(0.f, 0.f), Vec2d(1.f, 1.f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EventsHero& h = standing(1);
        m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
        m_moverActor->setScale(Vec2d(1.f, 1.f));
        if (row.hasBuddy)
            buddy(Vec3d(4.f, 1.f, 0.f), row.buddyScale, row.buddyInitial);
        EventsHeroLog log;
        m_moverActor->registerEvent(EventTeleport::GetClassCRCStatic(), &log);
        int alive = 7;
        // Called directly, without an activation, so that state and hit points play no part. There
        // is no checkpoint here, so the buddy alone decides the place.
        h.teleportToCurrentSpawnPoint(alive);
        // The log is local to this turn of the loop and must be off the actor's list before it
        // goes out of scope.
        m_moverActor->unregisterEvent(EventTeleport::GetClassCRCStatic(), &log);
        EXPECT_EQ(alive, 7) << "only a checkpoint that spawns alive sets it";
        EXPECT_FLOAT_EQ(m_moverActor->getScale().x, row.heroScale.x);
        EXPECT_FLOAT_EQ(m_moverActor->getScale().y, row.heroScale.y);
        // Exactly one teleport event with a buddy and none without, so the hero is moved through
        // the event and not silently. The ASSERT also ends the test here on a mismatch.
        ASSERT_EQ(log.teleports.size(), row.hasBuddy ? 1u : 0u);
        EXPECT_FLOAT_EQ(m_moverActor->get2DPos().x, row.hasBuddy ? 4.f : 0.f);
        if (row.hasBuddy)
            player(0).unregisterActor(m_buddy->getRef());
        player(1).unregisterActor(m_moverActor->getRef());
        m_buddy.reset();
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroEventsTest, TheBuddyIsTheFirstOtherLivePlayer) {
    EventsHero& h = standing(1);
    buddy(Vec3d(4.f, 1.f, 0.f));
    player(0).m_hitPoints = 0; // a dead player is no buddy
    int alive = 0;
    // With player 0 dead and player 1 being the hero himself, nobody is left to spawn beside, so
    // he stays at x 0. The second call, with player 0 back at 5 hit points, moves him to 4.
    h.teleportToCurrentSpawnPoint(alive);
    EXPECT_FLOAT_EQ(m_moverActor->get2DPos().x, 0.f);
    player(0).m_hitPoints = 5;
    h.teleportToCurrentSpawnPoint(alive);
    EXPECT_FLOAT_EQ(m_moverActor->get2DPos().x, 4.f);
    player(0).unregisterActor(m_buddy->getRef());
}

TEST_F(HeroEventsTest, HitPointsSendTheHeroToTheSoulAndBack) {
    EventsHero& h = standing(1);
    EventPlayerHpChanged died;
    died.m_player = &player(1);
    died.m_changed = 1;
    // The player still has the 5 hit points from SetUp, so it is the event's m_changed that sends
    // the hero to the soul state, not the count.
    h.onEvent(&died);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeadSoul);
    EventPlayerHpChanged revived;
    revived.m_player = &player(1);
    revived.m_revived = 1;
    h.onEvent(&revived);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    // Another player's change, or a dying player's, is not this hero's.
    EventPlayerHpChanged others;
    others.m_player = &player(0);
    others.m_changed = 1;
    h.onEvent(&others);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    // Now the same event that worked above must do nothing, because a death already under way owns
    // the hero's state.
    player(1).m_dying = 1;
    h.onEvent(&died);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
}

// Each value is first moved away from what the reset should leave, so that no check can pass on a
// default.
TEST_F(HeroEventsTest, TheReturnToTheCheckpointRevivesAndResetsTheHero) {
    EventsHero& h = standing(1);
    player(1).m_hitPoints = 0;
    h.changeState(&h.m_stateDeadSoul);
    m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
    m_moverActor->setScale(Vec2d(0.5f, 0.5f));
    // The return must bring the scale to 1.5, which is neither the hero's current 0.5 nor his
    // initial 1.
    gameManager().setPlayersScale(1.5f);
    h.m_lastHitNature = 1;
    h.m_inputBlocked = 1;
    h.m_bounceDir = Vec2d(1.f, 0.f);
    h.m_pendingChangePageSet = 1;
    h.m_frictionMode = 2;
    m_mover->setFrictionMultiplier(0.1f);
    m_mover->setGravityMultiplier(3.f);
    // Started ahead so that its stop can be seen. Timer (1, 1) is not started here, yet it must be
    // running after the return.
    RewardManager::instance()->Action_TimerStart(2, 1);
    EventRevertToLastCheckpoint revert;
    h.onEvent(&revert);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_EQ(player(1).m_hitPoints, 3) << "the revive hit points";
    EXPECT_FLOAT_EQ(m_moverActor->getScale().x, 1.5f);
    EXPECT_EQ(h.m_lastHitNature, 3u);
    EXPECT_EQ(h.m_inputBlocked, 0u);
    EXPECT_EQ(h.m_bounceDir.x, 0.f);
    EXPECT_EQ(h.m_pendingChangePageSet, 0u);
    EXPECT_EQ(h.m_frictionMode, 0u);
    EXPECT_EQ(h.m_forceFindStickEdgeRequest, 1u);
    EXPECT_FLOAT_EQ(m_mover->getFrictionMultiplier(), 1.f);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 1.f);
    EXPECT_EQ(RewardManager::instance()->getTimer(2, 1).running, 0u);
    EXPECT_NE(RewardManager::instance()->getTimer(1, 1).running, 0u);
    EXPECT_TRUE(onCamera(m_moverActor));
    // An inactive player is left alone.
    player(1).setActive(0);
    // Jumping is the tell-tale: an active hero would be put back to idle by the same event.
    h.changeState(&h.m_stateJump);
    h.onEvent(&revert);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
}

TEST_F(HeroEventsTest, APageDoorFreezesFadesAndCarriesTheHero) {
    EventsHero& h = standing(1);
    EventsHeroLog log;
    m_moverActor->registerEvent(EventShow::GetClassCRCStatic(), &log);
    m_moverActor->registerEvent(EventTrail::GetClassCRCStatic(), &log);
    // Put on camera by hand, so that being taken off at the door and put back at the exit can both
    // be seen.
    CameraControllerManager::instance()->registerSubject(m_moverActor->getRef(), 0.f, 1, 1, 0);
    h.changeState(&h.m_stateJump);
    Bor_EventChangePage enter;
    // With m_fade set as well, the door also sends a show event with alpha 0 and a trail event
    // with 1 to the actor.
    enter.m_enter = 1;
    enter.m_fade = 1;
    m_moverActor->onEvent(&enter);
    EXPECT_TRUE(h.m_changePageTravel);
    EXPECT_TRUE(h.m_changePageSoftCollisionOff);
    EXPECT_EQ(h.m_playerDisabled, 1u);
    EXPECT_EQ(h.m_inputBlocked, 1u);
    EXPECT_NE(m_mover->isDisabled(), 0);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_FALSE(onCamera(m_moverActor));
    ASSERT_EQ(log.shows.size(), 1u);
    EXPECT_EQ(log.shows[0], 0.f) << "faded out";
    ASSERT_EQ(log.trails.size(), 1u);
    EXPECT_EQ(log.trails[0], 1);

    // The exit with no push: the hero walks to the exit point.
    Bor_EventChangePage exit;
    exit.m_exit = 1;
    exit.m_fade = 1;
    exit.m_exitPoint = Vec2d(3.f, 0.5f);
    m_moverActor->onEvent(&exit);
    EXPECT_FALSE(h.m_changePageTravel);
    EXPECT_EQ(h.m_playerDisabled, 0u);
    EXPECT_EQ(m_mover->isDisabled(), 0);
    // The walk is a request to setMoveToPoint, recorded by EventsHero, so the hero has not moved
    // yet.
    ASSERT_EQ(h.m_moveTo.size(), 1u);
    EXPECT_FLOAT_EQ(h.m_moveTo[0].x, 3.f);
    EXPECT_FLOAT_EQ(h.m_moveToTolerance, 0.1f);
    EXPECT_TRUE(onCamera(m_moverActor));
    EXPECT_EQ(log.shows.back(), 1.f) << "faded in";
    EXPECT_EQ(log.trails.back(), 0);

    // An exit with a push: the force instead of the walk.
    m_moverActor->onEvent(&enter);
    // Cleared so that the 300 below can come only from the exit's push.
    m_mover->setForce(Vec2d(0.f, 0.f));
    // The same exit event is used again and still carries its exit point (3, 0.5), so this also
    // shows that a push wins over the walk.
    exit.m_ejectForce = Vec2d(0.f, 300.f);
    m_moverActor->onEvent(&exit);
    // Still the one entry from the first exit: the push added no second walk.
    EXPECT_EQ(h.m_moveTo.size(), 1u);
    EXPECT_FLOAT_EQ(m_mover->getForce().y, 300.f);

    // Neither flag: everything released.
    m_moverActor->onEvent(&enter);
    // Enter, exit and refuse all keep their defaults. This is also the case that checks that the
    // soft collision mark is released.
    Bor_EventChangePage none;
    m_moverActor->onEvent(&none);
    EXPECT_FALSE(h.m_changePageTravel);
    EXPECT_FALSE(h.m_changePageSoftCollisionOff);
    EXPECT_EQ(h.m_playerDisabled, 0u);
    m_moverActor->unregisterEvent(EventShow::GetClassCRCStatic(), &log);
    m_moverActor->unregisterEvent(EventTrail::GetClassCRCStatic(), &log);
}

TEST_F(HeroEventsTest, ACaughtHeroDiesAtAPageDoorAndReleasesItsCatcher) {
    EventsHero& h = standing(1);
    Actor catcher;
    EventsHeroLog log;
    catcher.registerEvent(Bor_EventHandsRelease::GetClassCRCStatic(), &log);
    // The actor that hears the release is the one held in m_handsActor, so the log listens on the
    // catcher and not on the hero.
    h.m_handsActor = catcher.getRef();
    h.changeState(&h.m_stateCaught);
    h.m_pedestalActor = ActorRef(&catcher);
    Bor_EventChangePage refuse;
    // A refusal sends a caught hero to his death with hit points at 0 and the death type set to
    // DeathType_Other.
    refuse.m_refuse = 1;
    m_moverActor->onEvent(&refuse);
    EXPECT_EQ(log.handsReleased, 1);
    EXPECT_EQ(h.m_deathType, Hero::DeathType_Other);
    EXPECT_EQ(player(1).m_hitPoints, 0);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeath);
    EXPECT_EQ(h.m_pedestalStops, 1) << "off the pedestal first";
    // Both the log and the catcher end with this test, so the link between them is cut first.
    catcher.unregisterEvent(Bor_EventHandsRelease::GetClassCRCStatic(), &log);
}

TEST_F(HeroEventsTest, ATeleportEndsTheMovesAndTurnsTheSpeedThroughADoor) {
    EventsHero& h = standing(1);
    // Falling, with a teleport that asks for it.
    EventTeleport fall;
    fall.m_position = Vec3d(2.f, 5.f, 0.f);
    // This flag is what asks for the fall; the hero was idle before.
    fall.m_forceMove = 1;
    m_moverActor->onEvent(&fall);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    // The start-level state keeps its place.
    h.changeState(&h.m_stateStartLevel);
    // The very event that made the hero fall a moment ago must not pull him out of the start-level
    // state.
    m_moverActor->onEvent(&fall);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateStartLevel);

    // In the air: the speed turned from the entry angle to the exit angle
    // the shortest way.
    m_mover->unstick(1);
    m_mover->setSpeed(Vec2d(3.f, 0.f));
    // From 0 to 1.5 pi is 270 degrees forward or 90 degrees back. Turning (3, 0) back by 90
    // degrees gives (0, -3), with the length of 3 kept.
    Bor_DoorTeleport door(Vec3d(2.f, 5.f, 0.f), 0.f, 0.f, 1.5f * MTH_PI);
    m_moverActor->onEvent(&door);
    EXPECT_NEAR(m_mover->getSpeed().x, 0.f, 1e-4f);
    EXPECT_NEAR(m_mover->getSpeed().y, -3.f, 1e-4f) << "a quarter turn back, not three forward";

    // On a slope: the speed's length along the edge, reversed by a flip.
    PolyLine* slope = line({Vec2d(-10.f, -10.f), Vec2d(10.f, 10.f)});
    // Sticks the mover to the slope at once, without a simulation step, since the handler chooses
    // between turning the speed and laying it along an edge by whether there is one.
    m_mover->forceStickOnEdge(slope, &slope->getEdgeAt(0), 0);
    m_mover->setSpeed(Vec2d(0.f, 2.f));
    // The exit angle of 1 must not show in the result: on an edge only the speed's length and the
    // flip count.
    Bor_DoorTeleport flipped(Vec3d(0.f, 0.f, 0.f), 0.f, 0.f, 1.f);
    flipped.m_flip = 1;
    flipped.m_setFlip = 1;
    h.m_moveData.m_moveDir = Hero::MoveDir_Right;
    // Points right, together with the move direction, so that the mirroring by the flip shows as a
    // change of sign.
    h.m_moveData.m_appliedVector = Vec2d(0.5f, 0.f);
    // Straight to the controller: through the actor the mover, which hears
    // the teleport first, has already let go of its edge.
    h.processTeleport(&flipped);
    // The speed (0, 2) has length 2 and the edge runs along (1, 1) / sqrt(2), so each part is 2 /
    // sqrt(2) = sqrt(2). The flip reverses both signs.
    const f32 r = std::sqrt(2.f);
    EXPECT_NEAR(m_mover->getSpeed().x, -r, 1e-4f);
    EXPECT_NEAR(m_mover->getSpeed().y, -r, 1e-4f);
    EXPECT_NE(m_moverActor->isFlipped(), 0);
    EXPECT_EQ(h.m_desiredLookDir, u32(Hero::MoveDir_Left));
    EXPECT_EQ(h.m_moveData.m_moveDir, Hero::MoveDir_Left) << "the move data mirrored";
    EXPECT_FLOAT_EQ(h.m_moveData.m_appliedVector.x, -0.5f);
    EXPECT_EQ(h.m_regionCurrentPolyline, 0u);
}

TEST_F(HeroEventsTest, ModeSwitchesHandTheHeroBetweenAPlayersActors) {
    EventsHero& h = standing(1);
    Actor other;
    // One player then owns two actors, this hero for mode 0 and the other for mode 1, and only one
    // of them is current at a time.
    player(1).registerActor(other.getRef(), 1, 1, 1);
    // The other actor becomes current: this one leaves.
    EventPlayerModeChanged away;
    // The activator names the actor that takes over. The hero compares it with himself to know
    // whether he is leaving or coming back.
    away.setActivator(other.getRef());
    m_moverActor->onEvent(&away);
    EXPECT_EQ(m_moverActor->isEnabled(), 0);
    EXPECT_FALSE(onCamera(m_moverActor));
    // Back to this one, at the other's place.
    other.forceMove(Vec3d(5.f, 2.f, 0.f));
    // Cleared so that the switch is not taken as part of an activation in the same frame.
    h.m_activationChangedThisFrame = 0;
    h.changeState(&h.m_stateJump);
    EventPlayerModeChanged back;
    back.setActivator(m_moverActor->getRef());
    m_moverActor->onEvent(&back);
    EXPECT_NE(m_moverActor->isEnabled(), 0);
    // 5 is where the other actor stood: the hero takes over its place and does not return to his
    // own x of 0.
    EXPECT_FLOAT_EQ(m_moverActor->get2DPos().x, 5.f);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_TRUE(onCamera(m_moverActor));
    // Dead, it comes back as a soul.
    player(1).m_hitPoints = 0;
    // The event is sent again while the hero is already current, so only the hit points differ
    // from the case above and turn idle into a soul.
    m_moverActor->onEvent(&back);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeadSoul);
    // The other actor is local to this test, so the player must drop it before it goes out of
    // scope.
    player(1).unregisterActor(other.getRef());
}

// Back on foot with a shooter camera in the level: the platform camera is
// brought to the hero and the director cuts; without one, nothing moves.
TEST_F(HeroEventsTest, BackFromTheShooterBringsThePlatformCameraToTheHero) {
    standing(1);
    Actor other;
    player(1).registerActor(other.getRef(), 1, 1, 1);
    other.forceMove(Vec3d(6.f, 3.f, 0.f));
    Bor_PlatformerCameraComponent_Template platformTpl;
    Actor platformActor;
    platformActor.forceMove(Vec3d(-20.f, 0.f, 0.f));
    auto* platform = zoktest::addLoadedComponent<Bor_PlatformerCameraComponent>(platformActor, platformTpl);
    // Sets the camera far to the left of the hero, so that staying at -20 and moving to 6 cannot
    // be confused.
    platform->teleport(Vec3d(-20.f, 0.f, 10.f));
    CameraControllerManager* cameras = CameraControllerManager::instance();
    // Plays a full round, away and back, because the hero must first have left for his return to
    // count as one. The other actor does not move, so each round ends with the hero at (6, 3).
    auto back = [&] {
        EventPlayerModeChanged away;
        away.setActivator(other.getRef());
        m_moverActor->onEvent(&away);
        EventPlayerModeChanged here;
        here.setActivator(m_moverActor->getRef());
        m_moverActor->onEvent(&here);
    };
    back();
    EXPECT_FLOAT_EQ(platform->getCameraPosition().x, -20.f) << "no shooter camera: the platform camera stays";

    Bor_ShooterCameraComponent_Template shooterTpl;
    Actor shooterActor;
    shooterActor.forceMove(Vec3d(30.f, 0.f, 0.f));
    zoktest::addLoadedComponent<Bor_ShooterCameraComponent>(shooterActor, shooterTpl);
    // The handler's choice depends on this, so a shooter camera that failed to register would make
    // the checks below meaningless.
    ASSERT_TRUE(Bor_ShooterCameraComponent::exists());
    back();
    // (6, 3) is the hero's new place, taken over from the other actor; neither the shooter
    // camera's 30 nor the old -20 may show here.
    EXPECT_FLOAT_EQ(platform->getCameraPosition().x, 6.f);
    EXPECT_FLOAT_EQ(platform->getCameraPosition().y, 3.f);
    EXPECT_TRUE(cameras->isTeleported()) << "the director cuts to it";
    player(1).unregisterActor(other.getRef());
}

TEST_F(HeroEventsTest, ASlotChangeStartsOrStopsTheListening) {
    EventsHero& h = standing(1);
    m_moverActor->setFlag(Pickable::Flag_Active, true);
    // standing() has already sent an index change, so the hero may be listening. Starting from not
    // listening makes the 1 below the work of the slot change.
    if (h.m_listenerRegistered)
        h.removeListener();
    EventPlayerIndexChange slot(2);
    m_moverActor->onEvent(&slot);
    EXPECT_EQ(h.getPlayerIndex(), 2u);
    EXPECT_EQ(h.m_listenerRegistered, 1u);
    // NoPlayer is the value for a hero without a slot, and he must then stop listening.
    EventPlayerIndexChange none(Hero::NoPlayer);
    m_moverActor->onEvent(&none);
    EXPECT_EQ(h.m_listenerRegistered, 0u);
    // Puts the flag back as it was before this test raised it, ahead of the fixture's teardown.
    m_moverActor->setFlag(Pickable::Flag_Active, false);
}

TEST_F(HeroEventsTest, SequencesTakePrepareAndReleaseTheHero) {
    EventsHero& h = standing(1);
    h.changeState(&h.m_stateJump);
    // A pose left over from an action must not stay on while the sequence holds the hero.
    h.m_actionPose = 2;
    EventSequenceActorActivate take;
    take.m_active = 1;
    m_moverActor->onEvent(&take);
    EXPECT_EQ(h.m_playerDisabled, 1u);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    EXPECT_EQ(h.m_actionPose, 0u);

    EventSequenceActorPrepare freeze;
    freeze.m_prepare = 1;
    freeze.m_factor = 0.25f;
    // Given after the take, so that the zero speed checked below comes from the prepare event and
    // not from the earlier one.
    m_mover->setSpeed(Vec2d(2.f, 0.f));
    m_moverActor->onEvent(&freeze);
    EXPECT_EQ(h.m_inputBlocked, 1u);
    // The event's m_factor becomes the mover's friction multiplier unchanged.
    EXPECT_FLOAT_EQ(m_mover->getFrictionMultiplier(), 0.25f);
    EXPECT_EQ(m_mover->getSpeed().x, 0.f);

    // Released in the air: falling.
    EventSequenceActorActivate release;
    release.m_active = 0;
    // This timer and the page mark below are leftovers which the release must clear, or an old
    // jump press or page change could act once control returns.
    h.m_jumpBufferTimer = 0.1f;
    h.m_pendingChangePageSet = 1;
    m_mover->unstick(1);
    // Height 20 is far above the floor at 0, so the release finds the hero in the air and chooses
    // falling over idle.
    m_moverActor->forceMove(Vec3d(0.f, 20.f, 0.f));
    m_moverActor->onEvent(&release);
    EXPECT_EQ(h.m_playerDisabled, 0u);
    EXPECT_EQ(h.m_jumpBufferTimer, 0.f);
    EXPECT_EQ(h.m_pendingChangePageSet, 0u);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);

    // Ready: idle, or dead in any state.
    EventSequenceActorReady ready;
    // The hero answers by writing m_ready into the event itself, so the test reads it back after
    // the call.
    m_moverActor->onEvent(&ready);
    EXPECT_EQ(ready.m_ready, 0) << "falling";
    player(1).m_hitPoints = 0;
    m_moverActor->onEvent(&ready);
    EXPECT_EQ(ready.m_ready, 1) << "dead, outside the idle state";

    // A dying player is left to his death.
    player(1).m_dying = 1;
    // The release left m_playerDisabled at 0, and the take would set it to 1, as it did at the
    // start; with the player dying it must stay 0.
    m_moverActor->onEvent(&take);
    EXPECT_EQ(h.m_playerDisabled, 0u);
}

TEST_F(HeroEventsTest, DisablingFreezesTheHeroAndTheResetReleasesHim) {
    EventsHero& h = standing(1);
    h.changeState(&h.m_stateJump);
    m_mover->setSpeed(Vec2d(4.f, 1.f));
    h.m_moveInput = Vec2d(1.f, 0.f);
    h.setSprinting(1);
    // Turned left before the stop, so that the look direction after the reset can be seen to come
    // from the flip.
    m_moverActor->setFlipped(1);
    EventStopPlayer stop;
    stop.setStop(1);
    m_moverActor->onEvent(&stop);
    EXPECT_EQ(h.m_playerDisabled, 1u);
    EXPECT_EQ(h.m_inputBlocked, 1u);
    EXPECT_EQ(m_mover->getSpeed().x, 0.f);
    EXPECT_EQ(h.m_moveInput.x, 0.f);
    // Only the sprint bit is tested; the other move flags may hold what they like.
    EXPECT_EQ(h.m_moveFlags & Hero::MoveFlag_Sprinting, 0u);
    EXPECT_EQ(h.isPhantomEnabled(), 0u);
    EXPECT_NE(m_mover->isDisabled(), 0);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    // Set by hand after the stop, together with the pipe, as contacts from before the reset that
    // must not outlive it. The hero's own actor serves merely as a reference that is valid.
    h.m_pendingHandsCaught = 1;
    h.m_pipeActor = m_moverActor->getRef();
    EventReset reset;
    m_moverActor->onEvent(&reset);
    EXPECT_EQ(h.m_playerDisabled, 0u);
    EXPECT_EQ(h.isPhantomEnabled(), 1u);
    EXPECT_EQ(m_mover->isDisabled(), 0);
    EXPECT_EQ(h.m_pendingHandsCaught, 0u);
    EXPECT_FALSE(h.m_pipeActor.isValid());
    EXPECT_EQ(h.m_desiredLookDir, u32(Hero::MoveDir_Left)) << "faces by its flip";
}

TEST_F(HeroEventsTest, VictoryMagnetsAndSwingsKeepTheirRecords) {
    EventsHero& h = standing(1, 2.f);
    Bor_EventTriggerVictory victory;
    h.onEvent(&victory);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateExitLevel);

    Actor magnet;
    magnet.forceMove(Vec3d(6.f, 2.5f, 0.f));
    Bor_EventMagnetTrigger in;
    in.setSender(magnet.getRef());
    in.m_activated = 1;
    in.m_force = 2.f;
    m_moverActor->onEvent(&in);
    // Read from the actors instead of written as numbers, so the check holds wherever the hero
    // settled. From his starting place (2, 0.5) the offset would be (4, 2), and a strength of 2
    // makes the force (8, 4).
    const Vec2d toMagnet = magnet.get2DPos() - m_moverActor->get2DPos();
    EXPECT_FLOAT_EQ(h.getMagnetForce(1).x, toMagnet.x * 2.f);
    EXPECT_FLOAT_EQ(h.getMagnetForce(1).y, toMagnet.y * 2.f);
    // The argument switches the force on or off for the caller; with 0 the result is zero although
    // the magnet is still held.
    EXPECT_EQ(h.getMagnetForce(0).x, 0.f) << "not enabled";
    Bor_EventMagnetTrigger out;
    // m_activated keeps its default, which makes this the event that lets go: the magnet is
    // forgotten and its strength returns to 0.
    out.setSender(magnet.getRef());
    m_moverActor->onEvent(&out);
    EXPECT_FALSE(h.m_magnetActor.isValid());
    EXPECT_EQ(h.m_magnetStrength, 0.f);
    EXPECT_EQ(h.getMagnetForce(1).x, 0.f);

    Actor swing;
    Bor_EventSwingLatch latch(swing.getRef(), 3.f, Angle(0.7f), 0.5f);
    m_moverActor->onEvent(&latch);
    EXPECT_EQ(h.m_swingLatchActor, swing.getRef());
    EXPECT_FLOAT_EQ(h.m_swingLength, 3.f);
    EXPECT_FLOAT_EQ(h.m_swingMaxAngle, 0.7f);
    EXPECT_FLOAT_EQ(h.m_swingGravityFactor, 0.5f);
    // The swing is destroyed at the end of this test, before the fixture takes the hero down, so
    // he must not keep a reference to it.
    h.m_swingLatchActor = ObjectRef();
}

TEST_F(HeroEventsTest, HangOnRolesAndTheHangInfoQuery) {
    EventsHero& h = standing(1);
    Actor partner;
    Bor_EventHangOnCharacter on;
    on.setSender(partner.getRef());
    on.m_hanging = 1;
    m_moverActor->onEvent(&on);
    // Role 1 is hanging on someone while carrying nobody. The roles add up: 1 for hanging and 2
    // for carrying make 3 for both.
    EXPECT_EQ(h.m_coopHangRole, 1u);
    EXPECT_EQ(h.m_carriedPartner.getObjectRef(), partner.getRef());
    Bor_EventHangOnCharacter off;
    off.setSender(partner.getRef());
    m_moverActor->onEvent(&off);
    EXPECT_EQ(h.m_coopHangRole, 0u);
    // Hanging on someone while carrying someone: role 3, back to 2.
    h.m_coopCarriedPartner = ActorRef(&partner);
    // The same event as before, but with a carried partner set the role becomes 3 instead of 1.
    m_moverActor->onEvent(&on);
    EXPECT_EQ(h.m_coopHangRole, 3u);
    Bor_EventQueryHangInfo ignored;
    m_moverActor->onEvent(&ignored);
    EXPECT_EQ(ignored.m_firstKind, 0) << "no answer in roles 2 and 3";
    // Letting go takes away only the hanging, so 3 falls back to 2 and the hero still carries.
    m_moverActor->onEvent(&off);
    EXPECT_EQ(h.m_coopHangRole, 2u);
    // Set to 0 by hand, as the query stays unanswered in role 2 and the climb below could not be
    // seen.
    h.m_coopHangRole = 0;
    h.m_climbPolyline = m_floor->getRef();
    h.m_climbEdgeIndex = 0;
    // Comes back as the query's m_hangFloat, while the polyline comes back as the object hung on.
    h.m_edgeDistance = 0.25f;
    Bor_EventQueryHangInfo climbing;
    m_moverActor->onEvent(&climbing);
    EXPECT_EQ(climbing.m_firstKind, 1);
    EXPECT_EQ(climbing.m_hangObject, m_floor->getRef());
    EXPECT_FLOAT_EQ(climbing.m_hangFloat, 0.25f);
    // Drops the reference to the floor before the fixture takes the lines down.
    h.m_climbPolyline = ObjectRef();
}

} // namespace
