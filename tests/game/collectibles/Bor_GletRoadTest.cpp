// The Glets on the program's road: every class registered by the game's
// hook object as start-up does, a level read from cooked data holding
// Glets (a player box, a trigger sending Bor_EventRewardPickedUp, the
// Glet's AI), a trigger Glet, the score Glet and the Glet music actor, and
// the main player's hero walked into them. The display adapter projects
// through a camera 10 in front of the level.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/clock/FrameClock.h"
#include "engine/events/EventManager.h"
#include "engine/physics/PhysWorld.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/collectibles/Bor_AIGlets2Behavior.h"
#include "game/collectibles/Bor_AIGlets2Component.h"
#include "game/collectibles/Bor_AIScoreGletBehavior.h"
#include "game/collectibles/Bor_BubblePrize.h"
#include "game/collectibles/Bor_GletMusicManagerAIComponent.h"
#include "game/collectibles/Bor_ScoreGletAIComponent.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "support/StartupManagers.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"
#include "tests/game/GameInterfaceRoadTestSupport.h"

namespace {

using namespace ZOK;
using namespace playerstest;
using gameinterfacetest::GameInterfaceRoadFixture;

constexpr const char* GletPath = "world/test/glet.act";
constexpr const char* TriggerGletPath = "world/test/glet_trigger.act";
constexpr const char* ScorePath = "world/test/score_glet.act";
constexpr const char* MusicPath = "world/test/glet_music.act";
// Every actor of the level stands at this z, 10 units from the camera that SetUp places at z 10;
// the camera test below uses it again to turn depth into half width.
constexpr f32 Depth = 0.f;
// The step of every simulated frame, so frame counts in the tests read as sixtieths of a second:
// frames(60) is one second.
constexpr f32 Dt = 1.f / 60.f;
// Written into the score Glet's template and used again for the waits, so both move together when
// it changes. It also has to outlast the few frames between taking the trigger Glet and taking
// glet_b.
constexpr f32 RedDuration = 1.f;

// Builds the cooked record of one Glet. Both kinds share the same detector box, touch trigger and
// AI; they differ in m_isTrigger alone, so a difference in behaviour between them in the tests
// comes from that flag.
std::vector<u8> gletTemplate(bool trigger) {
    tools::ActorTemplateWriter glet;
    glet.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    auto* detector = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    detector->setShape(new PhysShapeBox(Vec2d(0.5f, 0.5f)));
    glet.add(detector);
    auto* touch = TriggerComponent_Template::CreateNewObjectStatic();
    // The trigger must be able to fire on a later entry too: the first test walks the hero in
    // twice and expects the Glet itself to ignore the second touch.
    touch->m_triggerOnce = 0;
    touch->setOnEnterEvent(new Bor_EventRewardPickedUp());
    glet.add(touch);
    auto* mind = Bor_AIGlets2Component_Template::CreateNewObjectStatic();
    auto* behavior = Bor_AIGlets2Behavior_Template::CreateNewObjectStatic();
    behavior->m_isTrigger = trigger ? 1 : 0;
    mind->m_behavior = behavior;
    glet.add(mind);
    return testsupport::writeRecord(glet);
}

// Builds the score Glet's record, with no detector and no trigger: it is reached through
// Bor_AIUtils and through events, not by contact.
std::vector<u8> scoreTemplate() {
    tools::ActorTemplateWriter score;
    score.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    auto* component = Bor_ScoreGletAIComponent_Template::CreateNewObjectStatic();
    auto* behavior = Bor_AIScoreGletBehavior_Template::CreateNewObjectStatic();
    behavior->m_redModeDuration = RedDuration;
    component->m_behavior = behavior;
    score.add(component);
    return testsupport::writeRecord(score);
}

std::vector<u8> musicTemplate() {
    tools::ActorTemplateWriter music;
    music.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    music.add(Bor_GletMusicManagerAIComponent_Template::CreateNewObjectStatic());
    return testsupport::writeRecord(music);
}

// Brings up a whole small level for each test. The tests drive it by moving the hero and running
// frames, then read the result at three places: the Glet's own behaviour, the score Glet's pending
// count and flights, and the HUD's static counters.
class GletRoadTest : public GameInterfaceRoadFixture {
protected:
    void SetUp() override {
        // The back-end comes before the base set-up and is dropped after the base tear-down, so
        // everything the game creates and destroys in between finds an adapter in place.
        m_renderer.emplace();
        GFXAdapter::instance()->setResolution(640, 480);
        m_camera.update(0.f);
        // At x 20 the camera stands over the trigger Glet, midway between glet_a at 10 and glet_b
        // at 30.
        GFXAdapter::instance()->setCamera(20.f, 0.f, 10.f, &m_camera);
        GameInterfaceRoadFixture::SetUp();
        startGameInterface();
        writePlayerTemplates<PlayerControllerComponent_Template>();
        putTemplate(GletPath, gletTemplate(false));
        putTemplate(TriggerGletPath, gletTemplate(true));
        putTemplate(ScorePath, scoreTemplate());
        putTemplate(MusicPath, musicTemplate());
        Scene level;
        // The Glets lie 10 apart on the line y = 0 along which the hero is moved, so one step
        // reaches one Glet. The score and music actors sit at y = 5, off that line.
        place(level, GletPath, "glet_a", Vec3d(10.f, 0.f, Depth));
        place(level, GletPath, "glet_b", Vec3d(30.f, 0.f, Depth));
        place(level, TriggerGletPath, "glet_trigger", Vec3d(20.f, 0.f, Depth));
        place(level, ScorePath, "score", Vec3d(0.f, 5.f, Depth));
        place(level, MusicPath, "music", Vec3d(0.f, 5.f, Depth));
        level.flushPending(0);
        putFile(LevelPath, scenetest::writeScene(level));
        PadRumbleManager_Template rumbles;
        initManagers(rumbles);
        // These counters are static and outlive a fixture; without the reset a test would start
        // with the credits of the one before it.
        Bor_PlayerHudScoreComponent::clearAllGletScore();

        for (u32 slot = 0; slot < 4; ++slot)
            player(slot).setCurrentGameMode(0);
        // The players are spawned before the level is loaded, and the hero is looked up only after
        // one frame has run.
        m_game->spawnPlayerActors(StringID("GameScreen_Play"));
        loadLevel();
        ASSERT_EQ(m_game->isMapLoadPending(), 0);
        frame();
        m_hero = actorOf(0);
        ASSERT_NE(m_hero, nullptr);
        // Parks the hero 30 units left of the nearest Glet, so that a test's first touch is a real
        // entry into a detector.
        m_hero->set2DPos(Vec2d(-20.f, 0.f));
        // m_actors is the list frame() hands to the update; a level actor whose name is left out
        // here would stand still in the tests.
        for (const char* name : {"glet_a", "glet_b", "glet_trigger", "score", "music"}) {
            Actor* a = levelActor(name);
            ASSERT_NE(a, nullptr) << name;
            m_actors.push_back(a);
        }
        // Can be looked up only now that the level is loaded. Both are borrowed from the score
        // actor and must not be used once tear-down has begun.
        m_score = Bor_AIUtils::fetchScoreGletBehavior();
        m_flights = Bor_AIUtils::fetchScoreGletComponent();
        ASSERT_NE(m_score, nullptr);
        ASSERT_NE(m_flights, nullptr);
    }
    void TearDown() override {
        // The list of raw actor pointers is emptied before the players and the level go, so that
        // none of them dangles.
        m_actors.clear();
        m_game->removePlayerActors();
        GameInterfaceRoadFixture::TearDown();
        m_renderer.reset();
    }
    // The main loop's frame counter moves on first.
    void frame() {
        Singletons::m_this.advanceFrame();
        updateGraphAndActors(Dt, m_actors);
        m_interface->postWorldUpdate(Dt);
    }
    // Runs n steps of Dt, so n / 60 seconds of game time.
    void frames(u32 n) {
        for (u32 i = 0; i < n; ++i)
            frame();
    }
    // Answers null when the actor is missing, when it has no Glet component, or when its fixed
    // behaviour is of another class, so a test can assert on the one result.
    Bor_AIGlets2Behavior* glet(const char* name) {
        Actor* a = levelActor(name);
        Bor_AIGlets2Component* ai = a ? a->GetComponent<Bor_AIGlets2Component>() : nullptr;
        return ai ? DynamicCast<Bor_AIGlets2Behavior>(ai->getFixedBehavior()) : nullptr;
    }
    // The hero steps onto x, and the frame runs.
    void touch(f32 x) {
        // A jump, not a walk: the hero passes nothing on the way. It also stays at x, so a new
        // entry into the same Glet needs a touch somewhere else first.
        m_hero->set2DPos(Vec2d(x, 0.f));
        frame();
    }

    // A back-end whose buffers own memory (the flights' quad batch takes
    // the shared sprite indices) and gives them back.
    std::optional<MemoryGFXAdapter> m_renderer;
    // The adapter's projection camera. The screen test further down moves the main view's camera
    // instead, which is a different object.
    Camera m_camera;
    Actor* m_hero = nullptr;
    // The level actors each frame updates, not owned here.
    std::vector<Actor*> m_actors;
    Bor_AIScoreGletBehavior* m_score = nullptr;
    Bor_ScoreGletAIComponent* m_flights = nullptr;
};

// Follows one Glet worth 1 through its states Stand, Picked, Flying and Done, while its value
// moves from the score Glet's pending count to the HUD's increment. At no point may it be counted
// in both or in neither.
TEST_F(GletRoadTest, ATouchTakesTheGletWhoseFlightArrivesOnTheTakersScore) {
    Bor_AIGlets2Behavior* a = glet("glet_a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getState(), Bor_AIGlets2Behavior::State_Stand);
    EXPECT_EQ(levelActor("glet_a")->getUpdateType(), Pickable::UpdateType(1));
    touch(10.f);
    EXPECT_EQ(a->getState(), Bor_AIGlets2Behavior::State_Picked);
    EXPECT_EQ(a->getPicker(), m_hero->getRef());
    EXPECT_EQ(a->isAddedToScore(), 1);
    EXPECT_EQ(a->getCount(), 1u) << "worth 1 outside red mode";
    EXPECT_EQ(a->isPicked(), 1);
    // Pending means taken but not yet arrived: the value is booked at the touch, long before the
    // HUD hears of it.
    EXPECT_EQ(m_score->getPendingCount(0), 1u);
    // A second touch while taken changes nothing.
    touch(-20.f);
    // The step to x -20 and back makes a second entry; the pending count staying at 1 shows that a
    // taken Glet books nothing more.
    touch(10.f);
    EXPECT_EQ(m_score->getPendingCount(0), 1u);
    // The hand-over after 0.25 s: one copy flies, the Glet flies on.
    u32 f = 0;
    // 0.25 s is about 15 frames. The limit of 60 keeps a Glet that never leaves Picked from
    // hanging the test; the check of the state below then fails instead.
    while (a->getState() == Bor_AIGlets2Behavior::State_Picked && f++ < 60)
        frame();
    EXPECT_EQ(a->getState(), Bor_AIGlets2Behavior::State_Flying);
    ASSERT_EQ(m_flights->getFlyingCount(), 1u);
    EXPECT_EQ(m_flights->getFlying(0).m_reportedValue, 1u);
    EXPECT_EQ(Bor_PlayerHudScoreComponent::isForcedDisplay(0), 1);
    // The flight lasts 0.75 s: the arrival is credited once, then it ends.
    frames(60);
    // One second covers the 0.75 s flight, so the copy is gone, its value has left the pending
    // count and the HUD has been told once.
    EXPECT_EQ(m_flights->getFlyingCount(), 0u);
    EXPECT_EQ(m_score->getPendingCount(0), 0u);
    EXPECT_EQ(Bor_PlayerHudScoreComponent::getPendingScoreIncrement(0), 1u);
    EXPECT_EQ(Bor_PlayerHudScoreComponent::getIncrementCount(0), 1u);
    // The Glet's own state ends later than the copy's credit, hence the extra frames before Done
    // and the disabled actor are checked.
    frames(40);
    EXPECT_EQ(a->getState(), Bor_AIGlets2Behavior::State_Done);
    EXPECT_FALSE(levelActor("glet_a")->isEnabled());
}

TEST_F(GletRoadTest, ATriggerGletStartsRedModeItsFiveGletsCircleAndRedGletsAreWorthFour) {
    touch(20.f);
    Bor_AIGlets2Behavior* trigger = glet("glet_trigger");
    ASSERT_NE(trigger, nullptr);
    // Checked right after the touch: red mode starts within the frame of the contact, not at the
    // arrival of the circling copies.
    EXPECT_EQ(m_score->getComboState(), Bor_AIScoreGletBehavior::ComboState_Red);
    EXPECT_EQ(trigger->getCount(), 5u) << "one trigger Glet credited 5, not 25";
    EXPECT_EQ(m_score->getPendingCount(0), 5u);
    EXPECT_EQ(trigger->isRed(), 0) << "a trigger Glet keeps its yellow names";
    // Its circle pick hands over at the next update: five circling copies.
    frame();
    ASSERT_EQ(m_flights->getFlyingCount(), 5u);
    for (u32 i = 0; i < 5; ++i) {
        const Bor_PickedGletTrajectoryFollower& c = m_flights->getFlying(i);
        EXPECT_EQ(c.m_state, Bor_PickedGletTrajectoryFollower::State_Circle) << i;
        EXPECT_EQ(c.m_circle.m_index, i);
        // The template leaves the circle time unit at its default, and the expected times 1 to 5
        // hold for a unit of 1 s. The copies therefore leave the circle one after another, a
        // second apart.
        EXPECT_FLOAT_EQ(c.m_circle.m_time, f32(i + 1)) << "unit x (ring position + 1)";
    }
    // An ordinary Glet taken in red mode is worth 4 and shows red.
    touch(30.f);
    Bor_AIGlets2Behavior* b = glet("glet_b");
    // The hero reaches glet_b two frames after the trigger Glet, well inside the one second of red
    // mode. Its 4 on top of the pending 5 gives the 9 below.
    EXPECT_EQ(b->getCount(), 4u);
    EXPECT_EQ(b->isRed(), 1);
    EXPECT_EQ(m_score->getPendingCount(0), 9u);
    // Red mode ends once its time passes its duration.
    frames(u32(RedDuration / Dt) + 2);
    EXPECT_EQ(m_score->getComboState(), Bor_AIScoreGletBehavior::ComboState_Normal);
    // Every copy arrives: 9 credited, nothing left pending.
    frames(400);
    EXPECT_EQ(m_flights->getFlyingCount(), 0u);
    EXPECT_EQ(m_score->getPendingCount(0), 0u);
    // Every copy, each worth 1, reached the HUD (which adds them to the
    // game's score; this fixture's game manager keeps none).
    EXPECT_EQ(Bor_PlayerHudScoreComponent::getIncrementCount(0), 9u);
}

TEST_F(GletRoadTest, AnEjectedGletFallsOnTheWorldsGravityTurnedByTheEventsAngleAndLandsForCheckpoints) {
    Actor* actor = levelActor("glet_a");
    Bor_AIGlets2Behavior* a = glet("glet_a");
    // Read where the Glet stands before the event, since the ejection moves it and the expected
    // values below are built from this vector.
    const Vec2d g = m_physics.getGravity(actor->get2DPos(), actor->getDepth());
    Bor_EventGletEjection ejection;
    ejection.setSender(m_hero->getRef());
    ejection.m_velocity = Vec2d(30.f, 60.f);
    // The ejection's duration in seconds; the landing point below is the path evaluated at this
    // time.
    ejection.m_ejectionParam = 0.5f;
    ejection.m_angle = Angle(false, MTH_PI / 2.f);
    actor->onEvent(&ejection);
    ASSERT_EQ(a->getState(), Bor_AIGlets2Behavior::State_Ejected);
    // g turned a quarter: (-gy, gx).
    EXPECT_NEAR(a->getEjectionHalfAcceleration().x, -0.5f * g.y, 1e-4f);
    EXPECT_NEAR(a->getEjectionHalfAcceleration().y, 0.5f * g.x, 1e-4f);
    // The speed is the turned gravity plus the event's velocity, all times one frame's step. With
    // no gravity, (30, 60) would give (0.5, 1).
    EXPECT_NEAR(a->getEjectionSpeed().x, (-g.y + 30.f) * Dt, 1e-4f);
    EXPECT_NEAR(a->getEjectionSpeed().y, (g.x + 60.f) * Dt, 1e-4f);
    // The path is start + speed x t + half acceleration x t squared, here at t = 0.5, hence the
    // factors 0.5 and 0.25. The landing point becomes the world initial position at once, before
    // the Glet gets there, so a revert to a checkpoint puts it where it lands.
    const Vec2d end = a->getEjectionStart() + a->getEjectionSpeed() * 0.5f + a->getEjectionHalfAcceleration() * 0.25f;
    EXPECT_NEAR(actor->getWorldInitialPos().x, end.x, 1e-4f);
    EXPECT_NEAR(actor->getWorldInitialPos().y, end.y, 1e-4f);
    EXPECT_EQ(a->getPicker(), m_hero->getRef()) << "the ejector is the picker";
    // 31 frames are about 0.517 s, the first whole frame count clearly past the 0.5 s duration.
    frames(31);
    EXPECT_EQ(a->getState(), Bor_AIGlets2Behavior::State_Flying);
    EXPECT_EQ(m_flights->getFlyingCount(), 1u);
}

// Zero and negative durations leave no path to travel, so the world initial position must stay at
// the Glet's own place instead of being moved along gravity.
TEST_F(GletRoadTest, AnEjectionOfNoDurationStartsWhereItEnds) {
    for (f32 duration : {0.f, -1.f}) {
        SCOPED_TRACE(duration);
        Actor* actor = levelActor("glet_b");
        Bor_AIGlets2Behavior* b = glet("glet_b");
        // The second round finds the Glet already ejected by the first; the reset lets it take the
        // event again.
        b->resetState();
        const Vec3d before = actor->getPos();
        Bor_EventGletEjection ejection;
        ejection.setSender(m_hero->getRef());
        ejection.m_ejectionParam = duration;
        actor->onEvent(&ejection);
        EXPECT_FLOAT_EQ(actor->getWorldInitialPos().x, before.x);
        EXPECT_FLOAT_EQ(actor->getWorldInitialPos().y, before.y);
        // An ejection writes the world initial position, so it is set back to the level's value
        // before the next duration is tried.
        actor->setWorldInitialPos(Vec3d(30.f, 0.f, Depth));
    }
}

// The event goes straight to the Glet with the music actor as activator. Such a touch must leave
// no trace: the state, the picker and the pending count all stay as they were.
TEST_F(GletRoadTest, ATouchByOneThatIsNoPlayerLeavesTheGletStanding) {
    Bor_EventRewardPickedUp picked;
    picked.m_activator = levelActor("music")->getRef();
    levelActor("glet_a")->onEvent(&picked);
    EXPECT_EQ(glet("glet_a")->getState(), Bor_AIGlets2Behavior::State_Stand);
    EXPECT_FALSE(glet("glet_a")->getPicker().isValid());
    EXPECT_EQ(m_score->getPendingCount(0), 0u);
}

TEST_F(GletRoadTest, ACirclePickOfTwelveCirclesInRingsOfFiveAndCountZeroCountsOne) {
    struct Row {
        const char* name;
        i32 count;
        u32 flying;
    };
    for (const Row& row : {Row{"count 0", 0, 1u}, Row{"twelve", 12, 12u}}) {
        SCOPED_TRACE(row.name);
        Bor_AIGlets2Behavior* a = glet("glet_a");
        // In the second round the Glet has already been taken, so the picked flag is cleared
        // before the state is reset.
        levelActor("glet_a")->GetComponent<Bor_AIGlets2Component>()->setPicked(0);
        a->resetState();
        Bor_EventRewardPickedUp picked;
        picked.m_activator = m_hero->getRef();
        picked.m_circle = 1;
        picked.m_circleCount = row.count;
        picked.m_circleRadius = 2.f;
        picked.m_circleCenter = Vec3d(10.f, 0.f, Depth);
        levelActor("glet_a")->onEvent(&picked);
        ASSERT_EQ(a->getState(), Bor_AIGlets2Behavior::State_Circle);
        // A circle pick hands its copies over at the next update, so one frame is enough to see
        // all of them.
        frame();
        ASSERT_EQ(m_flights->getFlyingCount(), row.flying);
        for (u32 i = 0; i < row.flying; ++i) {
            const Bor_PickedGletTrajectoryFollower& c = m_flights->getFlying(i);
            // Twelve: rings at 0.5, 1.0 and 1.5 x the radius (12 / 5 = 2).
            const f32 factor = row.flying >= 6 ? f32(i / 5 + 1) / 2.f : 1.f;
            // Copy 7 is in the second ring: 7 / 5 + 1 = 2, factor 1, radius 2, time 7 % 5 + 1 = 3.
            // Copy 11 is in the third: factor 1.5, radius 3, time 2. Below six copies the factor
            // stays 1.
            EXPECT_FLOAT_EQ(c.m_circle.m_radius, 2.f * factor) << i;
            EXPECT_FLOAT_EQ(c.m_circle.m_time, f32(i % 5 + 1)) << i;
        }
        // 500 frames are about 8.3 s, longer than the 5 s circle and 0.75 s flight of the slowest
        // copy. The next row counts the flights from zero, so they must all be gone.
        frames(500);
        EXPECT_EQ(m_flights->getFlyingCount(), 0u);
    }
}

// The picked flag travels with checkpoint data only: glet_a, taken before
// the save, stays gone at the reload; glet_b, taken after, comes back.
TEST_F(GletRoadTest, AGletTakenBeforeTheCheckpointStaysGoneAndOneTakenAfterComesBack) {
    // Runs the component's one serialize method; the flags alone decide whether the health and the
    // picked flag are written.
    auto save = [](Actor* actor, ArchiveMemory& archive, ESerializeFlags flags) {
        CSerializerObjectBinary serializer(&archive);
        actor->GetComponent<Bor_AIGlets2Component>()->SerializeImpl(&serializer, flags);
    };
    // As a checkpoint reload: the record read, then the component's load.
    auto load = [](Actor* actor, ArchiveMemory& archive) {
        // The archive was just written and stands at its end; reading has to start from the front.
        archive.rewindForReading();
        CSerializerObjectBinary serializer(&archive);
        Bor_AIGlets2Component* component = actor->GetComponent<Bor_AIGlets2Component>();
        // The record is read first, because onCheckpointLoaded works on the values it has just
        // restored.
        component->SerializeImpl(&serializer, ESerializeFlag_CheckpointRead);
        component->onCheckpointLoaded();
    };
    touch(10.f);
    ASSERT_EQ(glet("glet_a")->isPicked(), 1);
    ArchiveMemory savedA, savedB, dataA;
    // Both records are taken while glet_a is picked and glet_b still stands, so they carry
    // different flags although both Glets are gone at the reload.
    save(levelActor("glet_a"), savedA, ESerializeFlag_CheckpointWrite);
    save(levelActor("glet_b"), savedB, ESerializeFlag_CheckpointWrite);
    save(levelActor("glet_a"), dataA, ESerializeFlag_DataWrite);
    // Without 4 bytes the subtraction below would point before the buffer.
    ASSERT_GE(savedA.getSize(), 4u);
    const u8* end = savedA.getData() + savedA.getSize() - 4;
    // The last four bytes are put together high byte first, so 0, 0, 0, 1 reads as 1.
    EXPECT_EQ(u32(end[0]) << 24 | u32(end[1]) << 16 | u32(end[2]) << 8 | u32(end[3]), 1u)
        << "the picked flag closes the checkpoint record";
    // The 8 bytes are two 32-bit values, the health and the picked flag.
    EXPECT_EQ(dataA.getSize() + 8u, savedA.getSize()) << "data passes leave the health and the flag out";
    touch(30.f);
    ASSERT_EQ(glet("glet_b")->isPicked(), 1);
    // Two seconds take glet_b through its pick and its flight to the end, so the reload has a
    // disabled actor to bring back.
    frames(120);
    EXPECT_FALSE(levelActor("glet_b")->isEnabled());

    load(levelActor("glet_a"), savedA);
    load(levelActor("glet_b"), savedB);
    // Broadcast after both loads: the Glets choose between Done and Stand by the picked flag,
    // which must already be the saved one.
    EventRevertToLastCheckpoint revert;
    EventManager::instance()->broadcastEvent(&revert);
    EXPECT_EQ(glet("glet_a")->getState(), Bor_AIGlets2Behavior::State_Done);
    EXPECT_EQ(glet("glet_b")->getState(), Bor_AIGlets2Behavior::State_Stand);
    EXPECT_FLOAT_EQ(levelActor("glet_b")->getPos().x, 30.f) << "back at its world initial position";
    EXPECT_FLOAT_EQ(levelActor("glet_b")->getPos().y, 0.f);
    // The actor is seen enabled again after an update has run, not directly after the event.
    frame();
    EXPECT_TRUE(levelActor("glet_b")->isEnabled());
    EXPECT_EQ(m_flights->getFlyingCount(), 0u) << "nothing stays in flight";
}

// A checkpoint save while Glets fly: the flights are credited at once and
// fly on without crediting again.
TEST_F(GletRoadTest, ACheckpointSaveCreditsTheFlightsAtOnce) {
    touch(10.f);
    // 20 frames are past the 0.25 s hand-over, about 15 frames, and well before the end of the
    // 0.75 s flight, so the save falls in mid-flight.
    frames(20);
    ASSERT_EQ(m_flights->getFlyingCount(), 1u);
    EventPreCheckpointSave pre;
    EventManager::instance()->broadcastEvent(&pre);
    EXPECT_EQ(m_score->getPendingCount(0), 0u);
    EXPECT_EQ(Bor_PlayerHudScoreComponent::getIncrementCount(0), 1u);
    EXPECT_EQ(m_flights->getFlyingCount(), 1u) << "the sprite flies on";
    // Enough for the rest of the flight. The count still being 1 shows that the arrival adds
    // nothing to a value already credited by the save.
    frames(60);
    EXPECT_EQ(m_flights->getFlyingCount(), 0u);
    EXPECT_EQ(Bor_PlayerHudScoreComponent::getIncrementCount(0), 1u) << "not credited twice";
}

// Past 128 Glets in flight the rest are credited at once and draw nothing.
TEST_F(GletRoadTest, GletsPastTheFlightsCapacityAreCreditedAtOnce) {
    Bor_PickedGletTrajectoryFollower f;
    f.m_reportedValue = 1;
    f.m_playerIndex = 0;
    f.m_startPos = Vec3d(10.f, 0.f, Depth);
    f.computeFlightTrajectory(1, f.m_startPos);
    // Each round books one Glet and pushes one flight, two more than fit. No frame runs in the
    // loop, so no flight can end and make room.
    for (u32 i = 0; i < Bor_ScoreGletAIComponent::MaxFlyingGlets + 2; ++i) {
        Bor_EventAddGlet add;
        add.m_picker = m_hero->getRef();
        m_score->processAddGlet(&add);
        m_flights->pushGletTrajectoryFollower(f);
    }
    EXPECT_EQ(m_flights->getFlyingCount(), Bor_ScoreGletAIComponent::MaxFlyingGlets);
    EXPECT_EQ(m_flights->getOverflowCount(), 2u);
    EXPECT_EQ(Bor_PlayerHudScoreComponent::getIncrementCount(0), 2u) << "reported in the same frame";
    frame();
    // Checked after an update with the list full: the quads must stay within the batch's capacity
    // even then.
    EXPECT_LE(m_flights->getQuads().getQuadCount(), m_flights->getQuads().getCapacity());
}

TEST_F(GletRoadTest, TheWorldsMusicManagerIsFoundUntilAllAreDestroyed) {
    Actor* music = levelActor("music");
    const ObjectRef world = music->getScene()->getWorldID();
    EXPECT_EQ(Bor_GletMusicManagerAIComponent::findMusicManager(world), ActorRef(music));
    // Its template asks for the cell-enabled update type, yet the scene lists it as always active,
    // so the music does not depend on where the camera is.
    EXPECT_TRUE(music->getScene()->isAlwaysActiveActor(music));
    // A second world's manager answers for its own world only.
    const ObjectRef other(0x12345u);
    // The score actor is registered under an invented world reference, so a lookup that ignored
    // the world would return the wrong actor for one of the two.
    const ActorRef stand(levelActor("score"));
    ASSERT_TRUE(Bor_GletMusicManagerAIComponent::registerMusicManager(other, stand));
    EXPECT_EQ(Bor_GletMusicManagerAIComponent::findMusicManager(other), stand);
    EXPECT_EQ(Bor_GletMusicManagerAIComponent::findMusicManager(world), ActorRef(music));
    // Empties the static registry for every world at once, the level's own included.
    Bor_GletMusicManagerAIComponent::destroyAllExisting();
    EXPECT_EQ(Bor_GletMusicManagerAIComponent::getMusicManagerCount(), 0u);
    EXPECT_FALSE(Bor_GletMusicManagerAIComponent::findMusicManager(world).isValid());
    EXPECT_FALSE(Bor_GletMusicManagerAIComponent::findMusicManager(other).isValid());
}

// The detector's region check runs once every 32 frames, staggered by the
// Glet's instance index.
TEST_F(GletRoadTest, TheRegionCheckRunsEvery32FramesStaggeredByInstance) {
    Bor_AIGlets2Behavior* a = glet("glet_a");
    Bor_AIGlets2Behavior* b = glet("glet_b");
    // The counters have been running since set-up, so the test compares differences.
    const u32 a0 = a->getRegionChecks(), b0 = b->getRegionChecks();
    u32 aFrame = 0, bFrame = 0;
    // 64 frames are two whole periods, so each Glet checks exactly twice in them whatever its
    // phase at the start.
    for (u32 f = 0; f < 64; ++f) {
        const u32 aBefore = a->getRegionChecks(), bBefore = b->getRegionChecks();
        frame();
        if (a->getRegionChecks() != aBefore)
            aFrame = FrameClock::main().getFrameCount();
        if (b->getRegionChecks() != bBefore)
            bFrame = FrameClock::main().getFrameCount();
    }
    EXPECT_EQ(a->getRegionChecks() - a0, 2u);
    EXPECT_EQ(b->getRegionChecks() - b0, 2u);
    // A check falls on frames where frame count plus instance index is a multiple of 32: index 3
    // checks at frames 29, 61 and 93. The mask 31 is the remainder by 32.
    EXPECT_EQ((aFrame + a->getInstanceIndex()) & 31u, 0u);
    EXPECT_EQ((bFrame + b->getInstanceIndex()) & 31u, 0u);
}

} // namespace

// The standing Glet's camera test: the camera's rectangle at the Glet's
// depth against its box grown by 1 (its scale when larger), so that a Glet
// just off screen still animates.
TEST_F(GletRoadTest, AStandingGletAnimatesWhileItsGrownBoxMeetsTheCamerasRectangle) {
    // A main view is made only when there is none, and only that one is deleted at the end; a view
    // that was already there is left alone.
    View* made = View::m_mainView ? nullptr : View::createView("main", 1, 0);
    if (made)
        made->createCamera();
    ASSERT_NE(View::m_mainView, nullptr);
    Camera* camera = View::m_mainView->getCamera();
    ASSERT_NE(camera, nullptr);
    Bor_AIGlets2Behavior* a = glet("glet_a");
    ASSERT_NE(a, nullptr);
    const AABB box = levelActor("glet_a")->getAABB();
    ASSERT_TRUE(box.isValid());
    const f32 eyeZ = 10.f;
    camera->update(0.f);
    camera->forcePosition(Vec3d(0.f, 0.f, eyeZ));
    camera->startFrame();
    // The extent is given per unit of depth, so it is multiplied by the camera's distance to the
    // Glet, 10 here. Its sign does not matter for a width.
    const f32 halfX = std::fabs(camera->getHalfExtentPerDepth().x) * (eyeZ - Depth);
    ASSERT_GT(halfX, 0.f);
    // The camera's near edge lies halfX from its centre. At max.x + halfX + 0.9 that edge is 0.9
    // right of the box, inside the margin of 1; at 1.1 it is outside. The fourth row does the same
    // on the left.
    struct Row {
        const char* what;
        f32 eyeX; // the camera's x; its rectangle reaches eyeX - halfX
        i32 near;
    } rows[] = {
        {"on the Glet", box.getMin().x, 1},
        {"its edge inside the grown margin", box.getMax().x + halfX + 0.9f, 1},
        {"its edge past the grown margin", box.getMax().x + halfX + 1.1f, 0},
        {"left of the margin", box.getMin().x - halfX - 1.1f, 0},
        {"far away", box.getMax().x + 500.f, 0},
    };
    for (const Row& row : rows) {
        // The camera's y is held at the box's lower edge, so the rectangles overlap vertically in
        // each row and x alone decides. The frame then refreshes the Glet's flag.
        camera->forcePosition(Vec3d(row.eyeX, box.getMin().y, eyeZ));
        frame();
        EXPECT_EQ(a->isNearScreen(), row.near) << row.what;
    }
    if (made)
        View::deleteView(made);
}

// A standing Glet's colour follows the score Glet's mode frame by frame:
// red from the frame after red mode starts, yellow again once it ends, and
// a trigger Glet never turns red.
TEST_F(GletRoadTest, AStandingGletShowsRedWhileTheScoreGletIsInRedMode) {
    Bor_AIGlets2Behavior* a = glet("glet_a");
    ASSERT_NE(a, nullptr);
    frame();
    EXPECT_EQ(a->isRed(), 0);
    touch(20.f);
    ASSERT_EQ(m_score->getComboState(), Bor_AIScoreGletBehavior::ComboState_Red);
    // Takes the hero off the trigger Glet; glet_a is never touched, so its change of colour comes
    // from the mode alone.
    m_hero->set2DPos(Vec2d(-20.f, 0.f));
    frame();
    EXPECT_EQ(a->getState(), Bor_AIGlets2Behavior::State_Stand);
    EXPECT_EQ(a->isRed(), 1);
    frames(static_cast<u32>(RedDuration * 60.f) + 2);
    ASSERT_EQ(m_score->getComboState(), Bor_AIScoreGletBehavior::ComboState_Normal);
    EXPECT_EQ(a->isRed(), 0);
}

// A prize bubble reads the level's score Glet at each query: its Glet
// prizes show as red ones while red mode lasts, and as they are before and
// after.
TEST_F(GletRoadTest, ABubblesGletPrizesShowRedWhileTheScoreGletIsInRedMode) {
    Bor_BubblePrize_Template tpl;
    // The first three kinds have a red counterpart, 9, 11 and 13; kind 3 has none and must come
    // through unchanged in both modes.
    for (i32 kind : {4, 10, 12, 3}) {
        BubblePrizeContent_Template prize;
        prize.m_displayState = kind;
        tpl.m_prizes.push_back(std::move(prize));
    }
    tpl.m_cyclePeriod = 1.f;
    Actor holder;
    Bor_BubblePrize bubble;
    bubble.init(&holder, &tpl);
    // Reads the shown kind, then moves just past the one-second period to the next prize. Four
    // steps bring the bubble back to the first prize, which lets each of the three calls expect
    // the same order.
    const auto shownKinds = [&] {
        std::vector<u32> kinds;
        for (u32 i = 0; i < 4; ++i) {
            kinds.push_back(bubble.getBankState());
            bubble.update(1.01f);
        }
        return kinds;
    };
    EXPECT_EQ(shownKinds(), (std::vector<u32>{4, 10, 12, 3}));
    touch(20.f);
    ASSERT_EQ(m_score->getComboState(), Bor_AIScoreGletBehavior::ComboState_Red);
    // The bubble's own updates do not run the level, so its four seconds use up none of the red
    // mode, and all four prizes are read while it lasts.
    EXPECT_EQ(shownKinds(), (std::vector<u32>{9, 11, 13, 3}));
    m_hero->set2DPos(Vec2d(-20.f, 0.f));
    frames(static_cast<u32>(RedDuration * 60.f) + 2);
    ASSERT_EQ(m_score->getComboState(), Bor_AIScoreGletBehavior::ComboState_Normal);
    EXPECT_EQ(shownKinds(), (std::vector<u32>{4, 10, 12, 3}));
}
