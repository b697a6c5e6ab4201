// Tutorial prompts: the record's ten positional fields; the pad types in use
// and the prompts they cycle through, as a table (several kinds, one kind,
// nobody in the game's list, which used to read before the list); the
// fixed prompts of the other platform names; a player joining or leaving
// mid-cycle; the sprint tutorial switched off for good once shown and left;
// the trigger and a cinematic hiding the prompt.
#include "game/collectibles/Bor_TutorialComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/events/ActorEvents.h"
#include "game/Bor_PersistentGameData.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/ui/TutorialTextComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/game/doors/DoorsTestSupport.h"
#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"

namespace tutorialtest {
namespace {

using namespace ZOK;
using namespace testsupport;

TEST(Bor_TutorialComponentTest, TheRecordIsTenPositionalFieldsWithTheirDefaults) {
    Bor_TutorialComponent_Template d;
    EXPECT_EQ(d.m_enabledAtStart, 0);
    EXPECT_EQ(d.m_sprintTutorial, 0);
    EXPECT_EQ(d.m_cycleTime, 1.f);
    for (const LocalisationId& text : d.m_texts)
        EXPECT_FALSE(text.isValid());
    EXPECT_EQ(
        std::vector<i32>(Bor_TutorialComponent_Template::TextPadTypes,
                         Bor_TutorialComponent_Template::TextPadTypes + Bor_TutorialComponent_Template::TextCount),
        (std::vector<i32>{4, 3, 5, 2, 6, 7, 1}));

    Bor_TutorialComponent_Template t;
    t.m_enabledAtStart = 1;
    t.m_sprintTutorial = 2;
    t.m_cycleTime = 0.5f;
    for (u32 i = 0; i < Bor_TutorialComponent_Template::TextCount; ++i)
        t.m_texts[i] = LocalisationId(100 + i);
    const Bytes bytes = writeRecord(t);
    ASSERT_GE(bytes.size(), 40u);
    const size_t at = bytes.size() - 40;
    const u32 tail[10] = {1, 2, 0x3F000000u, 100, 101, 102, 103, 104, 105, 106};
    for (u32 i = 0; i < 10; ++i)
        EXPECT_EQ(be32At(bytes, at + 4 * i), tail[i]) << "word " << i;
    Bor_TutorialComponent_Template back;
    const ReadResult r = readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_enabledAtStart, 1);
    EXPECT_EQ(back.m_sprintTutorial, 2);
    EXPECT_EQ(back.m_cycleTime, 0.5f);
    for (u32 i = 0; i < Bor_TutorialComponent_Template::TextCount; ++i)
        EXPECT_EQ(back.m_texts[i], LocalisationId(100 + i)) << "text " << i;
    for (size_t cut = at; cut < bytes.size(); cut += 4) {
        Bor_TutorialComponent_Template part;
        EXPECT_TRUE(readRecord(part, bytes.data(), cut).failed) << "cut at " << cut;
    }
}

// Pads whose types a test sets.
class TypedPads : public InputAdapter {
public:
    void setType(u32 pad, PadType type) { m_padType[pad] = type; }
};

// A system adapter whose platform name a test sets.
class NamedPlatform : public testsupport::StillSystemAdapter {
public:
    const char* getPlatformName() const override { return m_name.c_str(); }
    std::string m_name = "WII";
};

class TutorialTest : public doortest::DoorWorldFixture {
protected:
    void SetUp() override {
        DoorWorldFixture::SetUp();
        // Ours stand in for the start-up's while the test runs.
        m_inputBefore = InputAdapter::instance();
        m_systemBefore = TemplateSingleton<SystemAdapter>::instance();
        m_pads.reset(new TypedPads());
        m_system.reset(new NamedPlatform());
        // The game's tutorial text.
        Actor& text = actorAt(Vec2d(0.f, 20.f));
        m_text = zoktest::addLoadedComponent<TutorialTextComponent>(text, m_textTpl);
        gameManager().setTutorialTextActor(text.getRef());
        for (Bor_TutorialComponent_Template* t : {&m_tpl, &m_sprintTpl, &m_waitingTpl}) {
            for (u32 i = 0; i < Bor_TutorialComponent_Template::TextCount; ++i)
                t->m_texts[i] = LocalisationId(1000 + u32(Bor_TutorialComponent_Template::TextPadTypes[i]));
            t->m_enabledAtStart = 1;
        }
        m_sprintTpl.m_sprintTutorial = 1;
        m_waitingTpl.m_enabledAtStart = 0;
        Bor_TutorialComponent::s_onScreen = nullptr;
    }
    void TearDown() override {
        gameManager().setTutorialTextActor(ObjectRef());
        m_system.reset();
        m_pads.reset();
        TemplateSingleton<InputAdapter>::setInstance(m_inputBefore);
        TemplateSingleton<SystemAdapter>::setInstance(m_systemBefore);
        DoorWorldFixture::TearDown();
    }
    // A tutorial zone at the origin.
    Bor_TutorialComponent& zone(const Bor_TutorialComponent_Template& tpl) {
        Actor& a = actorAt(Vec2d(0.f, 0.f));
        m_detector = zoktest::addLoadedComponent<PlayerDetectorComponent>(a, m_detectorTpl);
        return *zoktest::addLoadedComponent<Bor_TutorialComponent>(a, tpl);
    }
    // Players 0.. active on their pads' types, standing in the zone.
    std::vector<Actor*> players(const std::vector<InputAdapter::PadType>& types) {
        std::vector<Actor*> out;
        for (u32 i = 0; i < types.size(); ++i) {
            m_pads->setType(i, types[i]);
            out.push_back(&playerAt(i, Vec2d(0.f, 0.f)));
            enter(*out.back());
        }
        return out;
    }
    void enter(Actor& a) { m_detector->getActorsInside().push_back(ActorRef(&a)); }
    void leaveAll() { m_detector->getActorsInside().clear(); }
    // The pad type each of n frames sets up (-1 for a frame showing none).
    std::vector<i32> run(Bor_TutorialComponent& t, int n, f32 dt = 0.5f) {
        std::vector<i32> out;
        for (int i = 0; i < n; ++i) {
            t.Update(dt);
            out.push_back(t.getCurrentPadType());
        }
        return out;
    }
    static LocalisationId textFor(i32 padType) { return LocalisationId(1000 + u32(padType)); }

    InputAdapter* m_inputBefore = nullptr;
    SystemAdapter* m_systemBefore = nullptr;
    std::unique_ptr<TypedPads> m_pads;
    std::unique_ptr<NamedPlatform> m_system;
    TutorialTextComponent_Template m_textTpl;
    TutorialTextComponent* m_text = nullptr;
    PlayerDetectorComponent_Template m_detectorTpl;
    PlayerDetectorComponent* m_detector = nullptr;
    Bor_TutorialComponent_Template m_tpl;
    Bor_TutorialComponent_Template m_sprintTpl;  // the sprint tutorial
    Bor_TutorialComponent_Template m_waitingTpl; // disabled until triggered
};

TEST_F(TutorialTest, ThePadTypesInUseGiveTheListAndThePromptsCycleThroughIt) {
    typedef InputAdapter::PadType P;
    const P nunchuk = InputAdapter::PadType_WiiNunchuk, sideway = InputAdapter::PadType_WiiSideway,
            classic = InputAdapter::PadType_WiiClassic;
    struct Row {
        const char* name;
        std::vector<P> pads;
        std::vector<i32> list;
        std::vector<i32> prompts; // one a frame of 0.5 s, a cycle time of 1 s
    };
    const std::vector<Row> rows = {
        {"kinds 4, 3, 4", {nunchuk, sideway, nunchuk}, {4, 3}, {4, 3, 3, 4, 4, 3}},
        {"one kind: no cycle", {classic, classic}, {5}, {5, 5, 5, 5}},
        {"a single player", {sideway}, {3}, {3, 3, 3}},
        {"three kinds", {classic, nunchuk, sideway}, {5, 4, 3}, {5, 4, 4, 3, 3, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bor_TutorialComponent& t = zone(m_tpl);
        players(row.pads);
        EXPECT_EQ(run(t, int(row.prompts.size())), row.prompts);
        EXPECT_EQ(std::vector<i32>(t.getPadTypes().begin(), t.getPadTypes().end()), row.list);
        EXPECT_TRUE(t.isTextOnScreen());
        EXPECT_EQ(m_text->m_pendingLineId, textFor(row.prompts.back()));
        EXPECT_EQ(m_text->getPendingPadType(), row.prompts.back());
        EXPECT_EQ(Bor_TutorialComponent::s_onScreen, &t);
        // Gone when they leave.
        leaveAll();
        t.Update(0.5f);
        EXPECT_FALSE(t.isTextOnScreen());
        EXPECT_EQ(t.getCurrentPadType(), -1);
        EXPECT_EQ(t.getIndex(), -1);
        EXPECT_EQ(m_text->m_hideRequest, 1u);
        EXPECT_EQ(Bor_TutorialComponent::s_onScreen, nullptr);
        for (u32 i = 0; i < 4; ++i)
            gameManager().getBorPlayer(i)->setActive(0);
    }
}

// The list of kinds is made again every frame: once shown, the prompt's
// updates take no memory.
TEST_F(TutorialTest, AShownPromptsUpdatesAllocateNothing) {
    Bor_TutorialComponent& t = zone(m_tpl);
    players({InputAdapter::PadType_WiiNunchuk, InputAdapter::PadType_WiiSideway, InputAdapter::PadType_WiiClassic,
             InputAdapter::PadType_WiiNunchuk});
    run(t, 2);
    ASSERT_TRUE(t.isTextOnScreen());
    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    for (int i = 0; i < 8; ++i)
        t.Update(0.25f);
    benchsupport::s_counting = false;
    EXPECT_EQ(benchsupport::s_allocations, 0u);
    EXPECT_EQ(std::vector<i32>(t.getPadTypes().begin(), t.getPadTypes().end()), (std::vector<i32>{4, 3, 5}));
    EXPECT_TRUE(t.isTextOnScreen());
}

TEST_F(TutorialTest, WithNobodyActiveInTheGameNothingShowsAndNothingCycles) {
    Bor_TutorialComponent& t = zone(m_tpl);
    // Someone stands in the zone, but the game lists no active player.
    enter(actorAt(Vec2d(0.f, 0.f)));
    EXPECT_EQ(run(t, 3), (std::vector<i32>{-1, -1, -1}));
    EXPECT_EQ(t.getIndex(), -1);
    EXPECT_EQ(t.getPadTypes().size(), 0u);
    EXPECT_FALSE(t.isTextOnScreen());
    EXPECT_FALSE(t.wasShown());
    EXPECT_FALSE(m_text->m_pendingLineId.isValid()) << "no text asked for";
    // A player shown, then the list empties while the zone still holds
    // someone: the prompt goes.
    players({InputAdapter::PadType_WiiNunchuk});
    t.Update(0.5f);
    ASSERT_TRUE(t.isTextOnScreen());
    gameManager().getBorPlayer(0)->setActive(0);
    t.Update(0.5f);
    EXPECT_FALSE(t.isTextOnScreen());
    EXPECT_EQ(t.getCurrentPadType(), -1);
    EXPECT_EQ(m_text->m_hideRequest, 1u);
}

TEST_F(TutorialTest, APlayerJoiningOrLeavingMidCycleRestartsItAtTheFirstKindWithAFullTimer) {
    m_tpl.m_cycleTime = 2.f;
    Bor_TutorialComponent& t = zone(m_tpl);
    players({InputAdapter::PadType_WiiNunchuk, InputAdapter::PadType_WiiSideway});
    EXPECT_EQ(run(t, 4), (std::vector<i32>{4, 4, 4, 3})) << "each kind for 2 s";
    EXPECT_EQ(t.getIndex(), 1);
    // Player 1 leaves the game mid-cycle: the list is [4] again.
    gameManager().getBorPlayer(1)->setActive(0);
    t.Update(0.5f);
    EXPECT_EQ(t.getCurrentPadType(), 4);
    EXPECT_EQ(t.getIndex(), 0);
    EXPECT_FLOAT_EQ(t.getCycleTimer(), 1.5f) << "a full timer, less this frame";
    EXPECT_EQ(run(t, 6), (std::vector<i32>(6, 4))) << "one kind: no cycling";
    // A Classic player joins: the cycle restarts at the first kind.
    m_pads->setType(2, InputAdapter::PadType_WiiClassic);
    enter(playerAt(2, Vec2d(0.f, 0.f)));
    t.Update(0.5f);
    EXPECT_EQ(std::vector<i32>(t.getPadTypes().begin(), t.getPadTypes().end()), (std::vector<i32>{4, 5}));
    EXPECT_EQ(t.getCurrentPadType(), 4);
    EXPECT_FLOAT_EQ(t.getCycleTimer(), 1.5f);
    EXPECT_EQ(run(t, 4), (std::vector<i32>{4, 4, 5, 5}));
}

TEST_F(TutorialTest, OtherPlatformNamesShowTheirFixedPrompt) {
    struct Row {
        const char* platform;
        i32 padType;
    };
    const Row rows[] = {{"PS3", 2}, {"VITA", 6}, {"CTR", 7}, {"PC", 1}, {"", 1}, {"wii", 1}};
    for (const Row& row : rows) {
        m_system->m_name = row.platform;
        Bor_TutorialComponent& t = zone(m_tpl);
        // Whatever the pads: the fixed choice.
        players({InputAdapter::PadType_WiiNunchuk, InputAdapter::PadType_WiiSideway});
        EXPECT_EQ(run(t, 3), (std::vector<i32>(3, row.padType))) << row.platform;
        EXPECT_EQ(m_text->m_pendingLineId, textFor(row.padType)) << row.platform;
        EXPECT_EQ(t.getPadTypes().size(), 0u) << row.platform;
        leaveAll();
        t.Update(0.5f);
    }
    // A pad type the record has no text for shows the invalid text.
    m_system->m_name = "WII";
    Bor_TutorialComponent& t = zone(m_tpl);
    players({InputAdapter::PadType_None});
    t.Update(0.5f);
    EXPECT_EQ(t.getCurrentPadType(), 0);
    EXPECT_FALSE(m_text->m_pendingLineId.isValid());
    EXPECT_EQ(std::string(Bor_TutorialComponent::platformName()), "WII");
    m_system.reset();
    EXPECT_EQ(std::string(Bor_TutorialComponent::platformName()), "WII") << "without a system adapter";
}

TEST_F(TutorialTest, TheSprintTutorialSwitchesItselfOffForGoodOnceShownAndLeft) {
    Bor_PersistentGameData_Universe* universe = gameManager().getPersistentGameData();
    ASSERT_NE(universe, nullptr);
    universe->m_sprintTutorialDisabled = 0;
    gameManager().setSprintTutorialActive(0);
    Bor_TutorialComponent& sprint = zone(m_sprintTpl);
    Bor_TutorialComponent& other = *zoktest::addLoadedComponent<Bor_TutorialComponent>(
        *m_detector->getActor(), m_tpl); // the same zone, an ordinary prompt
    // Not left yet: nothing disabled.
    sprint.Update(0.5f);
    EXPECT_EQ(universe->m_sprintTutorialDisabled, 0) << "never shown";
    Actor* hero = players({InputAdapter::PadType_WiiNunchuk})[0];
    sprint.Update(0.5f);
    other.Update(0.5f);
    EXPECT_TRUE(sprint.isTextOnScreen());
    EXPECT_EQ(universe->m_sprintTutorialDisabled, 0) << "shown, not left";
    leaveAll();
    sprint.Update(0.5f);
    other.Update(0.5f);
    EXPECT_EQ(universe->m_sprintTutorialDisabled, 1) << "shown and left";
    EXPECT_TRUE(Bor_TutorialComponent::isSprintTutorialDisabled());
    // Back in the zone: the sprint prompt stays off, the other shows again.
    enter(*hero);
    sprint.Update(0.5f);
    other.Update(0.5f);
    EXPECT_FALSE(sprint.isTextOnScreen());
    EXPECT_EQ(sprint.getCurrentPadType(), -1);
    EXPECT_TRUE(other.isTextOnScreen());
    // The game manager clearing the flag (a checkpoint reload) lets it show.
    universe->m_sprintTutorialDisabled = 0;
    sprint.Update(0.5f);
    EXPECT_TRUE(sprint.isTextOnScreen());
    // Switched off by a trigger while shown: disabled too.
    EventTrigger off;
    off.m_activated = 0;
    m_detector->getActor()->onEvent(&off);
    sprint.Update(0.5f);
    EXPECT_FALSE(sprint.isTextOnScreen());
    EXPECT_EQ(universe->m_sprintTutorialDisabled, 1);
    // An ordinary tutorial shown and left never touches the flag.
    universe->m_sprintTutorialDisabled = 0;
    leaveAll();
    other.Update(0.5f);
    EXPECT_EQ(universe->m_sprintTutorialDisabled, 0);
}

TEST_F(TutorialTest, ALoadedSprintTutorialTellsTheGameManagerTheLevelHasOne) {
    gameManager().setSprintTutorialActive(0);
    zone(m_tpl);
    EXPECT_EQ(gameManager().isSprintTutorialActive(), 0);
    zone(m_sprintTpl);
    EXPECT_EQ(gameManager().isSprintTutorialActive(), 1);
}

TEST_F(TutorialTest, TheTriggerAndACinematicHideThePrompt) {
    Bor_TutorialComponent& t = zone(m_waitingTpl);
    players({InputAdapter::PadType_WiiNunchuk});
    t.Update(0.5f);
    EXPECT_FALSE(t.isEnabled());
    EXPECT_FALSE(t.isTextOnScreen()) << "waits for its trigger";
    EventTrigger on;
    on.m_activated = 1;
    m_detector->getActor()->onEvent(&on);
    EXPECT_TRUE(t.isEnabled());
    t.Update(0.5f);
    EXPECT_TRUE(t.isTextOnScreen());
    // A cinematic hides it with the players still in the zone.
    CinematicManager::instance()->setPlaying(1);
    t.Update(0.5f);
    EXPECT_FALSE(t.isTextOnScreen());
    EXPECT_EQ(m_text->m_hideRequest, 1u);
    CinematicManager::instance()->setPlaying(0);
    t.Update(0.5f);
    EXPECT_TRUE(t.isTextOnScreen());
    EventTrigger off;
    off.m_activated = 0;
    m_detector->getActor()->onEvent(&off);
    t.Update(0.5f);
    EXPECT_FALSE(t.isEnabled());
    EXPECT_FALSE(t.isTextOnScreen());
}

} // namespace
} // namespace tutorialtest
