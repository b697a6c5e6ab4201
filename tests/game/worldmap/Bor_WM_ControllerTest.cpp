// The world-map controller: its U-turn rules, its speed, the choice of its
// ability and the mode changes; the stargate manager's choice of sequence;
// the loading screen's phases and countdown.
#include <string>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/ActorEvents.h"
#include "engine/managers/WorldManager.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/screens/Bor_GameScreen_WorldMapLoading.h"
#include "game/worldmap/Bor_StargateManagerAIComponent.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/worldmap/WorldMapTestSupport.h"

namespace worldmaptest {
namespace {

// Each test gets one character at the origin with a freshly loaded controller and talks to the
// controller directly. No frame loop runs, so a state, marker or position changes just when the
// test makes the change, and each step can be checked alone.
class ControllerTest : public WorldMapFixture {
protected:
    void SetUp() override {
        WorldMapFixture::SetUp();
        makeGame();
        m_actor = actor("character", Vec3d(0.f, 0.f, 0.f));
        m_controller = new Bor_WM_ControllerComponent();
        m_controller->setTemplate(&m_tpl);
        m_actor->addComponent(m_controller);
        // The component is attached by hand, so the load call is made by hand too. It comes last
        // because the template and the actor must both be in place by then.
        m_controller->onActorLoaded(Pickable::HotReload_None);
    }
    // The index goes in as the player-index event, the same road a change in play takes, so the
    // tests also cover the controller's handling of that event. The event lives on the stack for
    // the length of the call.
    void setIndex(u32 index) {
        EventPlayerIndexChange change(index);
        m_controller->onEvent(&change);
    }
    // Stands in for the animation: the turn markers normally come from the clip being played, and
    // here the test picks which ones arrive and in what order.
    void marker(u32 id) {
        AnimGameplayEvent event;
        event.m_name = StringID(id);
        m_controller->onEvent(&event);
    }

    Bor_WM_ControllerComponent_Template m_tpl;
    Bor_WM_ControllerComponent* m_controller = nullptr;
    Actor* m_actor = nullptr;
};

// Walking and swimming with no run start an animated U-turn, so the type becomes 1 and the
// character still faces the old way. The other rows turn on the spot and leave the type at 0.
// "Running" uses the same state as "walking", so the run value alone makes the difference there.
TEST_F(ControllerTest, AUTurnPlaysWhenWalkingAndFlipsAtOnceWhenRunningOrJumping) {
    setIndex(1);
    struct Row {
        const char* name;
        u32 state;
        int run;
        bool flipsAtOnce;
    } rows[] = {
        {"walking", WMState_Walk, 0, false},
        {"swimming", WMState_Swim, 0, false},
        {"running", WMState_Walk, 1, true},
        {"jumping", WMState_Jump, 0, true},
        {"second jump kind", WMState_JumpAlt, 0, true},
        {"special move", WMState_MoveAlt, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_controller->changeState(row.state);
        // The walking and swimming rows leave a U-turn under way. It has to be ended here, or the
        // next row would start its turn on top of it.
        m_controller->resetUTurn();
        m_controller->setRun(row.run);
        // Read after the reset: ending a U-turn that had no flip marker turns the character
        // itself, and that turn must not be counted as this row's.
        const i32 flippedBefore = m_actor->isFlipped();
        m_controller->startUTurn(1);
        EXPECT_EQ(m_actor->isFlipped() != flippedBefore, row.flipsAtOnce);
        EXPECT_EQ(m_controller->getUTurnType(), row.flipsAtOnce ? 0 : 1);
        // Back to no state, so that every row enters its own state afresh, even the two rows that
        // share one with another.
        m_controller->changeState(WMState_None);
    }
}

TEST_F(ControllerTest, FlipAndUTurnEndMarkersInOneFrameFlipOnce) {
    setIndex(1);
    m_controller->changeState(WMState_Walk);
    m_controller->startUTurn(1);
    ASSERT_EQ(m_controller->getUTurnType(), 1);
    // The count is taken as a base and compared by difference, so turns made before this point
    // don't matter.
    const u32 flips = m_controller->m_flipCount;
    // Both markers arrive before the reset, as when one long frame spans the end of the clip. The
    // flip marker makes the turn, and the end marker must not make another.
    marker(wmcontroller::MarkerFlip);
    marker(wmcontroller::MarkerUTurnEnd);
    EXPECT_EQ(m_controller->m_flipCount, flips + 1);
    // The U-turn ends without a second flip (its flip was made).
    m_controller->resetUTurn();
    EXPECT_EQ(m_controller->getUTurnType(), 0);
    EXPECT_EQ(m_controller->m_flipCount, flips + 1);
    // Ended with no flip marker: the character turns at the end.
    m_controller->startUTurn(1);
    marker(wmcontroller::MarkerUTurnEnd);
    m_controller->resetUTurn();
    // Two in all: one by the marker of the first U-turn and one by the end of the second. A turn
    // lost here would leave the character facing the wrong way for good.
    EXPECT_EQ(m_controller->m_flipCount, flips + 2);
}

TEST_F(ControllerTest, SpeedComesFromThePositionChangeAndAFrameOfZeroGivesNone) {
    // This first call makes the origin the previous position, so the next speed is measured from a
    // known point.
    m_controller->postUpdateAbility(0.1f);
    m_actor->setPos(Vec3d(1.f, -0.5f, 0.f));
    // A move of (1, -0.5) in 0.5 s gives a speed of (2, -1).
    m_controller->postUpdateAbility(0.5f);
    EXPECT_FLOAT_EQ(m_controller->getSpeed().x, 2.f);
    EXPECT_FLOAT_EQ(m_controller->getSpeed().y, -1.f);
    m_actor->setPos(Vec3d(3.f, 0.f, 0.f));
    // The move of 2 in a frame of 0 s would divide by zero, so the speed is 0 instead. The
    // previous position must still be brought up to 3, or the next real frame would count this
    // move as its own.
    m_controller->postUpdateAbility(0.f);
    EXPECT_EQ(m_controller->getSpeed().x, 0.f);
    EXPECT_EQ(m_controller->getPrevPos().x, 3.f) << "the previous position is the current one";
}

TEST_F(ControllerTest, TheMainPlayerLeadsOthersFollowAndAModeChangeForADisabledActorResets) {
    setIndex(0);
    // The index is set before activation because the choice between leading and following depends
    // on it: index 0 leads.
    m_controller->onBecomeActive();
    EXPECT_TRUE(m_controller->getLeadAbility().isActive());
    EXPECT_FALSE(m_controller->getFollowAbility().isActive());
    EventPlayerModeChanged toMap;
    toMap.setMode(wmcontroller::WorldMapMode);
    toMap.setActivator(m_actor->getRef());
    // Disabled before the event arrives, so the same mode change that normally chooses an ability
    // drops the current one and the state goes to none.
    m_actor->disable();
    m_controller->onEvent(&toMap);
    EXPECT_FALSE(m_controller->getLeadAbility().isActive()) << "a disabled actor is reset";
    EXPECT_EQ(m_controller->getState(), u32(WMState_None));
    m_actor->enable();
    // The same event again, now with the actor enabled: this time it ends in a choice, and the
    // lead ability comes back.
    m_controller->onEvent(&toMap);
    EXPECT_TRUE(m_controller->getLeadAbility().isActive());
    // Another player's character follows.
    setIndex(2);
    // Init makes the choice again with index 2. The lead ability has to go off as the follow
    // ability comes on, so that the two don't both drive the character.
    m_controller->init();
    EXPECT_FALSE(m_controller->getLeadAbility().isActive());
    EXPECT_TRUE(m_controller->getFollowAbility().isActive());
}

// --- the stargate manager ------------------------------------------------------

class StargateTest : public WorldMapFixture {
protected:
    // This fixture builds its own manager instead of calling makeGame, because the extra worlds
    // must be in the configuration before the manager's init reads it.
    void SetUp() override {
        WorldMapFixture::SetUp();
        // The four flag worlds and the B world are world spots of the
        // configuration.
        Bor_GameManagerConfig_Template config;
        standardConfig(config);
        for (u32 tag : {stargate::FlagWorlds[0], stargate::FlagWorlds[1], stargate::FlagWorlds[2],
                        stargate::FlagWorlds[3], stargate::BWorldSpot}) {
            MapConfig world;
            world.m_tag = StringID(tag);
            world.m_worldTag = GameIds::FirstWorldTag;
            world.m_mapType = GameIds::WorldMapType;
            config.m_maps.push_back(world);
        }
        putBorConfig(config);
        m_bor.reset(new Bor_GameManager());
        m_bor->init();
        // A fatal failure in SetUp keeps the test body from running, so a bad configuration is
        // reported here with the manager's own error and not as a wrong sequence later.
        ASSERT_TRUE(m_bor->isInitialized()) << m_bor->getLastError().cStr();
        m_manager = actor("stargate", Vec3d(0.f, 0.f, 0.f));
        m_link = new LinkComponent();
        m_manager->addComponent(m_link);
        // The order of these names is the order of the digits in triggered(). The last lamp is
        // linked below without a sequence tag, to show that a plain child is left alone.
        for (const char* name : {"lamp_1a", "lamp_1b", "lamp_2", "lamp_none"}) {
            m_lamps.push_back(new RecordingLamp());
            m_lamps.back()->setUserFriendly(String8(name));
            m_root->registerPickable(m_lamps.back());
        }
        // The lamps have to be in the scene before the load calls below, since the links name them
        // by path and not by pointer.
        m_root->flushPending(0);
        addLamp("lamp_1a", "1");
        addLamp("lamp_1b", "1");
        addLamp("lamp_2", "2");
        m_link->getChildren().push_back(ChildEntry(ObjectPath("lamp_none")));
        m_component = new Bor_StargateManagerAIComponent();
        m_component->setTemplate(&m_tpl);
        m_manager->addComponent(m_component);
        m_link->onActorLoaded(Pickable::HotReload_None);
        m_component->onActorLoaded(Pickable::HotReload_None);
    }
    // Counts the trigger events it is sent, then passes every event on so that it still behaves as
    // an actor. The class is compared exactly, so an event of a derived class would not count.
    struct RecordingLamp : Actor {
        void onEvent(Event* event) override {
            if (event->GetObjectClassCRC() == EventTrigger::GetClassCRCStatic())
                ++triggers;
            Actor::onEvent(event);
        }
        int triggers = 0;
    };
    void addLamp(const char* name, const char* index) {
        ChildEntry entry{ObjectPath(name)};
        entry.addTag(StringID(stargate::SequenceTag), String8(index));
        m_link->getChildren().push_back(entry);
    }
    // Sent to the actor and not to the component, so it arrives only if the component has
    // registered for it.
    void trigger() {
        EventTrigger event;
        event.m_activated = 1;
        m_manager->onEvent(&event);
    }
    // One number per lamp in the order of SetUp: "1100" means that both lamps of sequence 1 were
    // triggered once and the other two not at all. A repeated trigger would show as "2200".
    std::string triggered() const {
        std::string text;
        for (const RecordingLamp* lamp : m_lamps)
            text += std::to_string(lamp->triggers);
        return text;
    }

    Actor* m_manager = nullptr;
    LinkComponent* m_link = nullptr;
    Bor_StargateManagerAIComponent* m_component = nullptr;
    Bor_StargateManagerAIComponent_Template m_tpl;
    std::vector<RecordingLamp*> m_lamps;
};

TEST_F(StargateTest, TheProgressChoosesTheSequenceAndOnlyItsTaggedLampsAreTriggeredOnce) {
    trigger();
    EXPECT_EQ(m_component->getSequence(), 1u) << "nothing accessible";
    EXPECT_EQ(triggered(), "1100");
    trigger();
    EXPECT_EQ(triggered(), "1100") << "later triggers are ignored";
}

// The flag count completes that many worlds from the start of the list, so it must stay within 0
// to 4. The lamps are given in the form triggered() returns.
struct StargateRow {
    const char* name;
    int flagsCompleted;
    ESpot_State bWorld;
    u32 sequence;
    const char* lamps;
};

// Each row runs on a fixture of its own. It needs one, because a manager that has been triggered
// once ignores later triggers.
class StargateProgressTest : public StargateTest, public ::testing::WithParamInterface<StargateRow> {};

TEST_P(StargateProgressTest, TheFlagWorldsAndTheBWorldChooseTheSequence) {
    const StargateRow& row = GetParam();
    for (int i = 0; i < row.flagsCompleted; ++i)
        m_bor->setWMSpotState(StringID(stargate::FlagWorlds[i]), Spot_Completed);
    // The progress is complete before the trigger, which is the moment the sequence is chosen.
    m_bor->setWMSpotState(StringID(stargate::BWorldSpot), row.bWorld);
    trigger();
    EXPECT_EQ(m_component->getSequence(), row.sequence);
    EXPECT_EQ(triggered(), row.lamps);
}

// Four completed flags give sequence 3 whether the B world is locked or open, so they outrank it.
// With three flags the open B world gives 2. No lamp is tagged "3", hence "0000" for those rows.
INSTANTIATE_TEST_SUITE_P(Rows, StargateProgressTest,
                         ::testing::Values(StargateRow{"all four flags", 4, Spot_Locked, 3, "0000"},
                                           StargateRow{"three flags, B open", 3, Spot_Open, 2, "0010"},
                                           StargateRow{"four flags and B open", 4, Spot_Open, 3, "0000"}));

// --- the loading screen ----------------------------------------------------------

// A loading screen whose target is ready after a number of frames.
class TimedLoading : public Bor_GameScreen_WorldMapLoading {
public:
    bool targetLoaded() const override { return m_frames >= m_loadedAfter; }
    bool resourcesIdle() const override { return true; }
    // The frame is counted before the base update runs, so on the nth update the screen sees n.
    // With a value of 40 the target is first ready during the 40th update, and with 0 it is ready
    // from the start.
    void update() override {
        ++m_frames;
        Bor_GameScreen_WorldMapLoading::update();
    }
    int m_frames = 0;
    int m_loadedAfter = 0;
};

class LoadingTest : public WorldMapFixture {
protected:
    // Closed, the screen leaves the world it made to the game; here nobody
    // switches to it.
    static void closeScreen(TimedLoading& screen) {
        // Closed first and asked for its world afterwards, since the world is deleted only once
        // the screen has finished with it.
        screen.close();
        if (World* world = screen.getOwnWorld())
            WorldManager::instance()->deleteWorld(world);
    }
    // The frame (from the first of phase 2) on which phase 4 begins.
    int phaseFourFrame(u32 count, int loadedAfter) {
        Bor_GameManagerConfig_Template config;
        standardConfig(config);
        config.m_worldMapLoadingParam = count;
        putBorConfig(config);
        m_bor.reset(new Bor_GameManager());
        m_bor->init();
        TimedLoading screen;
        Bor_GameScreen_WorldMapLoading::InitializationParameters params;
        params.m_path = Path("world/lvl_a.isc");
        // The screen is given a clone, so it doesn't depend on the local parameters.
        screen.setInitializationParameters(params.clone());
        screen.init();
        EXPECT_EQ(screen.getPhase(), int(Bor_GameScreen_WorldMapLoading::Phase_FadeIn));
        screen.update();
        EXPECT_EQ(screen.getPhase(), int(Bor_GameScreen_WorldMapLoading::Phase_Title));
        // The update above was counted as well. Starting again from 0 makes the frame numbers run
        // from the first frame of the title phase, and setting the load time only now keeps it
        // from delaying the fade-in.
        screen.m_frames = 0;
        screen.m_loadedAfter = loadedAfter;
        // The limit is far above the largest expected frame, 41. A screen that never leaves gives
        // -1 and a failed comparison instead of a hang.
        for (int frame = 1; frame <= 200; ++frame) {
            screen.update();
            EXPECT_GE(screen.getCountdown(), 0) << "frame " << frame;
            if (screen.getPhase() == Bor_GameScreen_WorldMapLoading::Phase_Leave) {
                closeScreen(screen);
                return frame;
            }
        }
        closeScreen(screen);
        return -1;
    }
};

// Phase 4 begins on the later of two frames: the count, or the one after the target has loaded. A
// count of 10 with a load on frame 1 gives 10, while a load on frame 40 gives 41. With a count of
// 0 the load alone decides, giving 2 and 41.
TEST_F(LoadingTest, TheTitleStaysTheCountedFramesAndASlowTargetNeverTakesTheCountBelowZero) {
    struct Row {
        const char* name;
        u32 count;
        int loadedAfter;
        int phaseFour;
    } rows[] = {
        {"loaded at once", 10, 1, 10},
        {"a slow target", 10, 40, 41},
        {"a count of 0", 0, 1, 2},
        {"a count of 0 and a slow target", 0, 40, 41},
    };
    for (const Row& row : rows)
        EXPECT_EQ(phaseFourFrame(row.count, row.loadedAfter), row.phaseFour) << row.name;
}

// The world's loading map: the first loading screen preloads it and waits
// in phase 0 (switch pending) until it has loaded; a later screen takes the
// one preloaded for it instead of asking again.
TEST_F(LoadingTest, TheWorldsLoadingMapIsPreloadedOnceAndWaitedForInPhaseZero) {
    Bor_GameManagerConfig_Template config;
    standardConfig(config);
    config.m_maps[0].m_loadingScreen = Path("world/loading_01.isc");
    putBorConfig(config);
    m_bor.reset(new Bor_GameManager());
    m_bor->init();
    m_bor->setWMCurrentWorld(ObjectPath(), GameIds::FirstWorldTag);
    // The reference is static and outlives a screen, so one left by an earlier test would be taken
    // for a map already preloaded.
    Bor_GameScreen_WorldMapLoading::m_worldRef = ObjectRef();
    Bor_GameScreen_WorldMapLoading::InitializationParameters params;
    params.m_path = Path("world/lvl_a.isc");

    TimedLoading first;
    first.setInitializationParameters(params.clone());
    first.init();
    EXPECT_EQ(m_bor->getDefaultLoadingMapPath(), Path("world/loading_01.isc"));
    const ObjectRef preloaded = Bor_GameScreen_WorldMapLoading::m_worldRef;
    ASSERT_TRUE(preloaded.isValid());
    // The target itself counts as loaded here (the frame limit is 0), so what holds this screen
    // back is the loading map alone.
    EXPECT_EQ(first.usesLoadingMap(), 1);
    EXPECT_EQ(first.getPhase(), int(Bor_GameScreen_WorldMapLoading::Phase_SwitchPending));
    EXPECT_TRUE(first.isSwitchPending());
    EXPECT_EQ(first.getOwnWorld(), DynamicCast<World>(preloaded.getObject()));
    // Its file is not there: it never loads, and the screen neither switches
    // nor goes on to the fade-in.
    for (int frame = 0; frame < 5; ++frame)
        first.update();
    EXPECT_EQ(first.getPhase(), int(Bor_GameScreen_WorldMapLoading::Phase_SwitchPending));
    EXPECT_EQ(first.getPhaseFrames(Bor_GameScreen_WorldMapLoading::Phase_SwitchPending), 5u);
    EXPECT_EQ(Bor_GameScreen_WorldMapLoading::m_worldRef, preloaded);
    // A plain close and not closeScreen, which would delete the preloaded world that the second
    // screen is about to take over.
    first.close();

    TimedLoading second;
    second.setInitializationParameters(params.clone());
    second.init();
    EXPECT_EQ(Bor_GameScreen_WorldMapLoading::m_worldRef, preloaded);
    EXPECT_EQ(second.getOwnWorld(), DynamicCast<World>(preloaded.getObject()));
    EXPECT_EQ(second.getPhase(), int(Bor_GameScreen_WorldMapLoading::Phase_SwitchPending));
    second.close();
    // The test made the map load, so it gives it back, once both screens are closed. The static
    // reference is cleared with it so that it doesn't point to a deleted world.
    m_bor->deletePreloadedMap(preloaded);
    Bor_GameScreen_WorldMapLoading::m_worldRef = ObjectRef();
}

} // namespace
} // namespace worldmaptest
