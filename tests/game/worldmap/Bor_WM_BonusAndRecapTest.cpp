// The bonus-level spot over the real game manager's progress (its lines,
// its blocker, its sign, its cameras and the placement of its companions),
// the statistics board's texts, the level recap's inputs and growth, and the
// world recap's row and states, shown and hidden by the world spot.
#include <cmath>
#include <string>
#include <vector>

#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "engine/events/EventManager.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/worldmap/Bor_WM_BonusLevelSpotComponent.h"
#include "game/worldmap/Bor_WM_GameStatsComponent.h"
#include "game/worldmap/Bor_WM_LevelRecapComponent.h"
#include "game/worldmap/Bor_WM_PanelComponent.h"
#include "game/worldmap/Bor_WM_WorldRecapComponent.h"
#include "gameplay/ui/UITextBox.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/game/worldmap/WorldMapTestSupport.h"

namespace worldmaptest {
namespace {

// The bubble as the spot sees it: every call in order.
class RecordingSpeaker : public Bor_WM_BubbleSpeaker {
public:
    // Logs the size of the list rather than its contents, so two sentences give "set2"; the list
    // itself stays in m_sentences for tests that need it.
    void setSentences(const LocalisationIdList& lines) override {
        m_sentences = lines;
        m_log.push_back("set" + std::to_string(lines.size()));
    }
    // The index points into the list handed to setSentences. It is kept twice: as a number in
    // m_shown, to compare which lines were said, and in m_log, to compare the order against the
    // other calls.
    void showSentence(u32 index) override {
        m_shown.push_back(int(index));
        m_log.push_back("show" + std::to_string(index));
    }
    void setAppear() override { m_log.push_back("appear"); }
    void setDisappear() override { m_log.push_back("disappear"); }

    LocalisationIdList m_sentences;
    std::vector<int> m_shown;
    std::vector<std::string> m_log;
};

// What a linked actor is told: activations and pauses.
class LinkRecorder : public ActorComponent {
public:
    ActorComponent* CreateNewObject() const override { return new LinkRecorder(); }
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Nothing is recorded before this has run. The fixture adds the recorder to its actors by hand
    // and therefore calls this by hand as well; a recorder that skipped it would stay empty and
    // make every "nothing was sent" check pass for the wrong reason.
    void onActorLoaded(Pickable::HotReloadType) override {
        m_actor->registerEvent(EventActivate::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventPause::GetClassCRCStatic(), this);
    }
    // One entry per event with its value appended, such as "activate1" or "pause0". An event sent
    // twice shows up twice, which is how the tests detect repeats.
    void onEvent(Event* event) override {
        if (EventActivate* activate = DynamicCast<EventActivate>(event))
            m_log.push_back("activate" + std::to_string(activate->getActivate()));
        else if (EventPause* pause = DynamicCast<EventPause>(event))
            m_log.push_back("pause" + std::to_string(pause->m_pause));
    }
    // The whole history in one string with single spaces between entries and none in front, for
    // example "pause1 pause0 pause1". An actor that was told nothing gives an empty text.
    std::string all() const {
        std::string text;
        for (const std::string& s : m_log)
            text += (text.empty() ? "" : " ") + s;
        return text;
    }
    std::vector<std::string> m_log;
};

// Builds a sentence list from plain numbers so the test tables can state their lines inline.
LocalisationIdList lines(std::initializer_list<u32> ids) {
    LocalisationIdList list;
    for (u32 id : ids)
        list.push_back(LocalisationId(id));
    return list;
}

// Fixture with a real game manager over a config extended by three worlds: world_02 with two
// levels, world_09 with nine and world_empty with none. Each spot test then builds its own actors
// through bonus().
class BonusAndRecapTest : public WorldMapFixture {
protected:
    void SetUp() override {
        WorldMapFixture::SetUp();
        // The event manager is a singleton that may already exist. Only one created here is marked
        // as owned, so that TearDown does not destroy somebody else's.
        if (!EventManager::instance()) {
            EventManager::create();
            m_ownEvents = true;
        }
        Bor_GameManagerConfig_Template config;
        standardConfig(config);
        // A mission with six medal slots, used by lvl_six. The level recap test tells it from the
        // default mission by the three-slot and six-slot inputs.
        MissionConfig six;
        six.m_type = StringID("Mission_Six");
        six.m_medalSlots.resize(6);
        config.m_missions.push_back(six);
        MapConfig timed = mapOf("lvl_six", StringID("Mission_Six"));
        // lvl_six and lvl_special are the two levels of world_02; the world recap test relies on
        // that count when it switches worlds.
        timed.m_worldTag = StringID("world_02");
        config.m_maps.push_back(timed);
        MapConfig special = mapOf("lvl_special", StringID(wmrecap::SpecialMapType));
        special.m_worldTag = StringID("world_02");
        config.m_maps.push_back(special);
        MapConfig second = mapOf("world_02", GameIds::WorldMapType);
        config.m_maps.push_back(second);
        MapConfig nine = mapOf("world_09", GameIds::WorldMapType);
        config.m_maps.push_back(nine);
        // Nine levels, one more than the eight elements the recap fixture creates by default, to
        // exercise a world that does not fit.
        for (int i = 0; i < 9; ++i) {
            MapConfig level = mapOf(("lvl_9_" + std::to_string(i)).c_str());
            level.m_worldTag = StringID("world_09");
            config.m_maps.push_back(level);
        }
        MapConfig empty = mapOf("world_empty", GameIds::WorldMapType);
        config.m_maps.push_back(empty);
        // The worlds themselves are no world's levels.
        for (MapConfig& map : config.m_maps)
            if (map.m_mapType == GameIds::WorldMapType)
                map.m_worldTag = StringID();
        // The config has to be complete at this point, because the manager created next is
        // initialised from it straight away. Maps added later would need another init.
        putBorConfig(config);
        m_bor.reset(new Bor_GameManager());
        m_bor->init();
        // A fatal failure here makes the test framework skip the test body, so no test runs on a
        // manager that did not start; TearDown is still called.
        ASSERT_TRUE(m_bor->isInitialized()) << m_bor->getLastError().cStr();
        // The call is made for its effect and the returned reference is dropped. The tests fetch
        // the same levels again with level(tag) to change their state.
        for (const char* tag : {"lvl_a", "lvl_b", "lvl_gated"})
            level(tag);
        m_bor->fillWorldMapWorldsList();
    }
    // The base fixture is torn down first, while the event manager still exists; an owned manager
    // is destroyed last.
    void TearDown() override {
        WorldMapFixture::TearDown();
        if (m_ownEvents)
            EventManager::destroy();
    }

    // A bonus spot on its own node, with a blocker and a camera linked, its
    // bubble and sign adopted and the recording speaker installed before
    // its load.
    Bor_WM_BonusLevelSpotComponent* bonus(const char* tag, const LocalisationIdList& instanceOpen = {},
                                          const LocalisationIdList& instanceLocked = {}) {
        // The counter keeps actor names unique when one test builds several spots for the same
        // level: the first lvl_a spot is "bonus_lvl_a0" and its blocker "bonus_lvl_a0_gate". The
        // links below find their actors by these names, so a repeated name could lead to the wrong
        // one.
        const std::string name = std::string("bonus_") + tag + std::to_string(m_count++);
        TrajectoryNodeComponent* n = node(name.c_str(), Vec3d(10.f, 20.f, 0.f));
        // The position matters: with the bubble offset (1, 2) set below, a bubble that follows
        // this actor ends at (31, 42).
        m_blocker = actor((name + "_gate").c_str(), Vec3d(30.f, 40.f, 2.f));
        m_blockerLog = new LinkRecorder();
        m_blocker->addComponent(m_blockerLog);
        m_blockerLog->onActorLoaded(Pickable::HotReload_None);
        m_camera = actor((name + "_cam").c_str(), Vec3d(0.f, 0.f, 0.f));
        m_cameraLog = new LinkRecorder();
        m_camera->addComponent(m_cameraLog);
        m_cameraLog->onActorLoaded(Pickable::HotReload_None);
        Actor* other = actor((name + "_other").c_str(), Vec3d(0.f, 0.f, 0.f));
        m_otherLog = new LinkRecorder();
        other->addComponent(m_otherLog);
        m_otherLog->onActorLoaded(Pickable::HotReload_None);
        // The three links differ only in their tags: one carries Blocker, one camera with "true"
        // and one camera with "false". The last is the control: its recorder has to stay empty,
        // which shows that the tag's value is read and not just its presence.
        ChildEntryList& children = n->getLinkComponent()->getChildren();
        children.push_back(ChildEntry(ObjectPath((name + "_gate").c_str())));
        children.back().addTag(StringID("Blocker"), String8(""));
        children.push_back(ChildEntry(ObjectPath((name + "_cam").c_str())));
        children.back().addTag(StringID("camera"), String8("true"));
        children.push_back(ChildEntry(ObjectPath((name + "_other").c_str())));
        children.back().addTag(StringID("camera"), String8("false"));
        m_bubble = actor((name + "_bubble").c_str(), Vec3d(0.f, 0.f, 0.f));
        m_sign = actor((name + "_sign").c_str(), Vec3d(0.f, 0.f, 0.f));
        m_panel = new Bor_WM_PanelComponent();
        m_panel->setTemplate(&m_panelTpl);
        m_sign->addComponent(m_panel);
        auto* s = new Bor_WM_BonusLevelSpotComponent();
        s->setTag(StringID(tag));
        // The spot gets the address of the fixture's template, so a test fills in m_bonusTpl
        // before it calls bonus().
        s->setTemplate(&m_bonusTpl);
        s->openSentences() = instanceOpen;
        s->lockedSentences() = instanceLocked;
        s->setSpeaker(&m_speaker);
        s->setBubbleOffset(Vec2d(1.f, 2.f));
        s->setBubbleDepthOffset(0.5f);
        n->getActor()->addComponent(s);
        // Bubble and sign are adopted before the load on purpose. The sign test expects the sign
        // to be disabled and to carry the spot's level tag as soon as bonus() returns, which needs
        // both the adopted sign and the tag set above.
        s->adoptBubble(m_bubble);
        s->adoptPanel(m_sign);
        s->onActorLoaded(Pickable::HotReload_None);
        return s;
    }

    bool m_ownEvents = false;
    int m_count = 0;
    Bor_WM_BonusLevelSpotComponent_Template m_bonusTpl;
    Bor_WM_PanelComponent_Template m_panelTpl;
    RecordingSpeaker m_speaker;
    // These pointers describe the spot built last: each call of bonus() overwrites them. A test
    // with two spots has to finish its checks on the first one's actors before it builds the
    // second.
    Actor* m_blocker = nullptr;
    Actor* m_camera = nullptr;
    Actor* m_bubble = nullptr;
    Actor* m_sign = nullptr;
    Bor_WM_PanelComponent* m_panel = nullptr;
    LinkRecorder* m_blockerLog = nullptr;
    LinkRecorder* m_cameraLog = nullptr;
    LinkRecorder* m_otherLog = nullptr;
};

// --- the bonus spot --------------------------------------------------------------

TEST_F(BonusAndRecapTest, EachArrivalSaysTheNextLineOfTheStatesGroupFromOneList) {
    // In the second row the instance's open lines replace the template's, while the locked lines
    // fall back to the template's because the instance has none. The list is 4, 5, 7, 8: open
    // lines start at 0, locked ones at 2. Three arrivals on the locked spot therefore show 2, 3
    // and, wrapping within the locked group, 2 again.
    struct Row {
        const char* name;
        const char* tag; // lvl_a opens by default, lvl_gated stays locked
        LocalisationIdList tplOpen, tplLocked, instOpen, instLocked;
        int arrivals;
        std::vector<int> shown;
        // Index of each group's first line in the joined list, or -1 when the group is empty.
        i32 openFirst, lockedFirst;
        size_t listSize;
    } rows[] = {
        {"three open lines over four arrivals", "lvl_a", lines({1, 2, 3}), {}, {}, {}, 4, {0, 1, 2, 0}, 0, -1, 3},
        {"instance open lines with the template's locked lines: the locked start after them",
         "lvl_gated",
         lines({1, 2, 3}),
         lines({7, 8}),
         lines({4, 5}),
         {},
         3,
         {2, 3, 2},
         0,
         2,
         4},
        {"no line for the state: nothing shown", "lvl_gated", lines({1, 2}), {}, {}, {}, 2, {}, 0, -1, 2},
    };
    for (const Row& row : rows) {
        // Both groups are assigned for each row, including the empty ones, because the template is
        // shared by all rows and would otherwise keep the previous row's lines.
        m_bonusTpl.m_openSentences = row.tplOpen;
        m_bonusTpl.m_lockedSentences = row.tplLocked;
        // Clears the recorded calls while the object keeps its address, which is what the spots
        // hold as their speaker.
        m_speaker = RecordingSpeaker();
        // The level would otherwise be closed and not locked. The state is written to the level's
        // record before the spot is created.
        if (std::string(row.tag) == "lvl_gated")
            level("lvl_gated").m_spotState = Spot_Locked;
        Bor_WM_BonusLevelSpotComponent* spot = bonus(row.tag, row.instOpen, row.instLocked);
        spot->onSceneActive();
        EXPECT_EQ(spot->getOpenFirst(), row.openFirst) << row.name;
        EXPECT_EQ(spot->getLockedFirst(), row.lockedFirst) << row.name;
        EXPECT_EQ(spot->getSentences().size(), row.listSize) << row.name;
        EXPECT_EQ(m_speaker.m_sentences.size(), row.listSize) << row.name << ": the list handed to the bubble";
        // Each arrival is paired with a departure, so every pass counts as a new visit and moves
        // on to the next line.
        for (int i = 0; i < row.arrivals; ++i) {
            spot->onEnter(0);
            spot->onExit();
        }
        EXPECT_EQ(m_speaker.m_shown, row.shown) << row.name;
        // Counts lines and not arrivals: in the last row two arrivals say nothing and the count
        // stays at zero.
        EXPECT_EQ(spot->m_linesSaid, u32(row.shown.size())) << row.name;
        if (row.shown.empty()) {
            EXPECT_EQ(spot->getSentenceCursor(), 0u) << row.name << ": the cursor is unchanged";
        }
    }
}

TEST_F(BonusAndRecapTest, TheBubbleIsToldToShowThenAppearAndToDisappearOnDeparture) {
    m_bonusTpl.m_openSentences = lines({1, 2});
    Bor_WM_BonusLevelSpotComponent* spot = bonus("lvl_a");
    spot->onSceneActive();
    spot->onEnter(0);
    spot->onExit();
    // The order is the point here: the sentence is chosen before the bubble appears, so the bubble
    // does not open on an older line.
    const std::vector<std::string> expected = {"set2", "show0", "appear", "disappear"};
    EXPECT_EQ(m_speaker.m_log, expected);
    // Without the speaker, a bubble actor without the talking component is
    // not spoken to and nothing fails.
    spot->setSpeaker(nullptr);
    EXPECT_EQ(spot->getBubbleSpeaker(), nullptr);
    spot->onEnter(0);
    EXPECT_EQ(spot->m_linesSaid, 2u) << "the line is still counted as said";
}

TEST_F(BonusAndRecapTest, TheBlockerIsSentEachChangeOfActivationOnceAndDisabledWhenCompleted) {
    // lvl_gated is closed by default: the stored activation is already 0,
    // nothing is sent.
    Bor_WM_BonusLevelSpotComponent* spot = bonus("lvl_gated");
    spot->onSceneActive();
    // Several updates without a change of state must not send anything either.
    for (int f = 0; f < 3; ++f)
        spot->Update(0.016f);
    EXPECT_EQ(m_blockerLog->all(), "");
    // The log is cumulative, so each row holds the full history up to that step. Started after
    // Open and Completed after Open add nothing, because the activation stays 1 across those
    // changes; only the steps to and from Locked flip it.
    struct Step {
        ESpot_State saved;
        const char* log;
    } steps[] = {
        {Spot_Open, "activate1"},
        {Spot_Started, "activate1"},
        {Spot_Locked, "activate1 activate0"},
        {Spot_Open, "activate1 activate0 activate1"},
        {Spot_Completed, "activate1 activate0 activate1"},
    };
    for (const Step& step : steps) {
        spot->changeState(step.saved);
        // The first update may send the change; the second has to find the stored activation
        // already equal and send nothing.
        spot->Update(0.016f);
        spot->Update(0.016f);
        EXPECT_EQ(m_blockerLog->all(), step.log) << int(step.saved);
    }
    // Five state changes but three sends: 1 on opening, 0 on locking and 1 on opening again.
    EXPECT_EQ(spot->m_blockerSends, 3u);
    EXPECT_EQ(m_blocker->isEnabled(), 0) << "completed: the gate goes";
    EXPECT_EQ(spot->getBlocker(), m_blocker);
    // The camera's log may hold pauses, so the check looks for an activation entry and not for an
    // empty log.
    EXPECT_EQ(m_cameraLog->all().find("activate"), std::string::npos) << "only the Blocker link is told";
}

TEST_F(BonusAndRecapTest, TheSignShowsWhileTheSpotIsLockedAndGoesWhenTheSpotIsInactive) {
    level("lvl_gated").m_spotState = Spot_Locked;
    Bor_WM_BonusLevelSpotComponent* spot = bonus("lvl_gated");
    EXPECT_EQ(m_sign->isEnabled(), 0) << "disabled at load";
    EXPECT_EQ(m_panel->getLevelTag(), StringID("lvl_gated")) << "the sign tells the spot's level";
    EXPECT_EQ(spot->getPanelComponent(), m_panel);
    spot->onSceneActive();
    spot->Update(0.016f);
    EXPECT_EQ(m_sign->isEnabled(), 1) << "locked";
    spot->onBecomeInactive();
    EXPECT_EQ(m_sign->isEnabled(), 0);
    // No Update follows: becoming active has to bring the sign back by itself from the state the
    // spot is in.
    spot->onBecomeActive();
    EXPECT_EQ(m_sign->isEnabled(), 1) << "active again, still locked";
    // An open spot leaves its sign as it is.
    Bor_WM_BonusLevelSpotComponent* open = bonus("lvl_a");
    // From here on m_sign is the second spot's sign. It was disabled at its load, and neither the
    // update nor the activation of an open spot switches it on.
    open->onSceneActive();
    open->Update(0.016f);
    open->onBecomeActive();
    EXPECT_EQ(m_sign->isEnabled(), 0);
}

// Cameras run only during a visit to a spot with something to show. None of the rows sets open
// lines, yet the open spot still releases its camera; for a locked spot it depends on having
// locked lines. In the middle row the arrival sends nothing, while the departure still sends its
// pause, hence two entries.
TEST_F(BonusAndRecapTest, TheCamerasArePausedExceptWhileTheLeadStandsOnASpotThatSpeaks) {
    struct Row {
        const char* name;
        const char* tag;
        LocalisationIdList locked;
        const char* log; // activation, arrival, departure
    } rows[] = {
        {"open spot", "lvl_a", {}, "pause1 pause0 pause1"},
        {"locked spot without locked lines", "lvl_gated", {}, "pause1 pause1"},
        {"locked spot with locked lines", "lvl_gated", lines({5}), "pause1 pause0 pause1"},
    };
    // Set once before the loop, since both lvl_gated rows need the locked state and no row changes
    // it.
    level("lvl_gated").m_spotState = Spot_Locked;
    for (const Row& row : rows) {
        m_bonusTpl.m_lockedSentences = row.locked;
        Bor_WM_BonusLevelSpotComponent* spot = bonus(row.tag);
        spot->onSceneActive();
        spot->onEnter(0);
        spot->onExit();
        EXPECT_EQ(m_cameraLog->all(), row.log) << row.name;
        EXPECT_EQ(m_otherLog->all(), "") << row.name << ": a link with camera false is not a camera";
    }
}

TEST_F(BonusAndRecapTest, TheBubbleFollowsTheBlockerAndTheSignStaysOnTheSpotWhileItsBoneIsNotEvaluated) {
    m_bonusTpl.m_panelBone = StringID("sign_bone");
    m_bonusTpl.m_panelOffset = Vec3d(0.f, 5.f, 0.f);
    // An animation not evaluated yet: the bone has no position.
    Bor_WM_BonusLevelSpotComponent* spot = bonus("lvl_a");
    spot->Update(0.016f);
    // The blocker stands at (30, 40) and the offset is (1, 2).
    EXPECT_EQ(m_bubble->get2DPos(), Vec2d(31.f, 42.f)) << "the blocker's position plus the offset";
    // (The test's actors have no template: their depth stays as it is.)
    EXPECT_EQ(m_sign->getPos(), Vec3d(0.f, 0.f, 0.f)) << "a spot without animation leaves its sign";
    // A spot with an animation whose bone has no position yet: the spot's
    // own position.
    TrajectoryNodeComponent* n = node("bonus_anim", Vec3d(10.f, 20.f, 0.f));
    // This spot is put together by hand because bonus() also runs the load, and the animation has
    // to be on the actor before that.
    n->getActor()->addComponent(new AnimatedComponent());
    auto* s = new Bor_WM_BonusLevelSpotComponent();
    s->setTag(StringID("lvl_a"));
    s->setTemplate(&m_bonusTpl);
    n->getActor()->addComponent(s);
    Actor* sign = actor("bonus_anim_sign", Vec3d(0.f, 0.f, 0.f));
    s->adoptPanel(sign);
    s->onActorLoaded(Pickable::HotReload_None);
    s->Update(0.016f);
    // The spot at (10, 20) plus the panel offset (0, 5). The fallback keeps the sign near its spot
    // until the bone can give a position.
    EXPECT_EQ(sign->getPos(), Vec3d(10.f, 25.f, 0.f)) << "the spot's position plus the offset";
}

// --- the statistics board --------------------------------------------------------

TEST_F(BonusAndRecapTest, TheBoardShowsCagesAnEmptyFieldAndTeethFollowingTheBoard) {
    Bor_WM_GameStatsComponent_Template tpl;
    EXPECT_EQ(tpl.m_textColor, Color(1.f, 1.f, 1.f, 1.f)) << "white when the data gives none";
    EXPECT_EQ(tpl.m_textSize, 10.f);
    tpl.m_textSize = 24.f;
    // The alpha of 2 is out of range on purpose; it must pack to 255 like an alpha of 1.
    tpl.m_textColor = Color(1.f, 0.5f, 0.f, 2.f); // r g b a, the alpha clamped
    tpl.m_offsets.push_back(Vec2d(5.f, 0.f));
    tpl.m_offsets.push_back(Vec2d(0.f, 7.f)); // none for field 2
    Actor* board = actor("board", Vec3d(100.f, 50.f, 0.f));
    Bor_WM_GameStatsComponent* stats = new Bor_WM_GameStatsComponent();
    stats->setTemplate(&tpl);
    board->addComponent(stats);
    stats->onActorLoaded(Pickable::HotReload_None);
    EXPECT_TRUE(stats->getTextFields().empty()) << "no text template: no text";
    std::vector<UITextBox*> boxes;
    // The load created no fields, so they are added here by index: 0 shows the broken cages, 1
    // stays empty and 2 shows the teeth taken.
    for (u32 i = 0; i < 3; ++i) {
        Actor* text = actor(("stat_" + std::to_string(i)).c_str(), Vec3d(0.f, 0.f, 0.f));
        UITextBox* box = new UITextBox();
        text->addComponent(box);
        boxes.push_back(box);
        EXPECT_TRUE(stats->addTextField(i, text));
    }
    // Index 0 is valid, so the refusal can only come from the missing text box. The size check
    // below confirms that the failed call added nothing.
    EXPECT_FALSE(stats->addTextField(0, actor("no_box", Vec3d(0.f, 0.f, 0.f)))) << "no text box: no field";
    const auto& fields = stats->getTextFields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_TRUE(fields[0].m_textInfo.m_text == std::to_string(m_bor->getBrokenCageCount()).c_str());
    EXPECT_TRUE(fields[1].m_textInfo.m_text.isEmpty()) << "the middle field is always empty";
    EXPECT_TRUE(fields[2].m_textInfo.m_text == std::to_string(m_bor->getTotalTakenToothCount()).c_str());
    EXPECT_EQ(fields[0].m_textInfo.m_size, 24.f);
    // Blue 0 -> bits 8-15, green 127 -> 16-23, red 255 -> 24-31, alpha 255 -> 0-7.
    EXPECT_EQ(fields[0].m_textInfo.m_color, 0xFF7F00FFu);
    // The negative red is clamped to 0 and the full blue fills bits 8-15; a zero alpha leaves the
    // lowest byte empty.
    EXPECT_EQ(Bor_WM_GameStatsComponent::packColor(Color(-1.f, 0.f, 1.f, 0.f)), 0x0000FF00u);
    board->setPos(Vec3d(200.f, 60.f, 0.f));
    // The fields are placed while drawing, so a board moved after setup takes its texts along:
    // (200, 60) plus (5, 0) gives (205, 60), and plus (0, 7) gives (200, 67).
    stats->Draw2D();
    EXPECT_EQ(fields[0].m_textActor.getActor()->getPos(), Vec3d(205.f, 60.f, 0.f));
    EXPECT_EQ(fields[1].m_textActor.getActor()->getPos(), Vec3d(200.f, 67.f, 0.f));
    EXPECT_EQ(fields[2].m_textActor.getActor()->getPos(), Vec3d(200.f, 60.f, 0.f)) << "no offset: the board's";
}

// --- the level recap -------------------------------------------------------------

const AnimatedComponent_Template& recapInputsTemplate() {
    static const AnimatedComponent_Template* tpl = [] {
        auto* t = new AnimatedComponent_Template();
        // An input has to be declared here to be found by inputOf; a missing one makes the
        // comparison fail.
        for (u32 id : wmspot::InputBrizzles)
            t->m_inputs.push_back(InputDesc(StringID(id), InputType_U32));
        for (u32 id :
             {wmspot::InputThreeSlots, wmrecap::InputSixSlots, wmrecap::InputSpecialMap, wmrecap::InputCompleted})
            t->m_inputs.push_back(InputDesc(StringID(id), InputType_U32));
        return t;
    }();
    return *tpl;
}

// Returns 0xDEAD for an input the animation does not have. The expected values are 0 or 1, so an
// undeclared input cannot pass for one that is switched off.
u32 inputOf(AnimatedComponent* anim, u32 id) {
    const i32 index = anim->findInputIndex(StringID(id));
    return index >= 0 ? anim->getInputs()[u32(index)].getU32() : 0xDEADu;
}

TEST_F(BonusAndRecapTest, TheLevelRecapWritesItsLevelsProgressMissionTypeAndAlpha) {
    level("lvl_a").m_spotState = Spot_Completed;
    level("lvl_gated").m_spotState = Spot_Locked;
    // Only the completed level is drawn at full alpha; locked, closed and untouched ones are all
    // at one half. The slot inputs exclude each other: lvl_six sets six and clears three.
    struct Row {
        const char* tag;
        f32 alpha;
        u32 three, six, special, completed;
    } rows[] = {
        {"lvl_a", 1.f, 1, 0, 0, 1},        // default mission, three slots
        {"lvl_gated", 0.5f, 1, 0, 0, 0},   // locked
        {"lvl_b", 0.5f, 1, 0, 0, 0},       // closed
        {"lvl_six", 0.5f, 0, 1, 0, 0},     // six slots
        {"lvl_special", 0.5f, 1, 0, 1, 0}, // the special map type, default mission
    };
    for (const Row& row : rows) {
        Actor* a = actor((std::string("recap_") + row.tag).c_str(), Vec3d(0.f, 0.f, 0.f));
        // The animation is added before the recap, because the recap's load looks it up and
        // installs itself as the one that updates its inputs.
        AnimatedComponent* anim = zoktest::addLoadedComponent<AnimatedComponent>(*a, recapInputsTemplate());
        Bor_WM_LevelRecapComponent* recap = new Bor_WM_LevelRecapComponent();
        a->addComponent(recap);
        recap->onActorLoaded(Pickable::HotReload_None);
        EXPECT_EQ(anim->getUpdateAnimInput(), recap) << row.tag;
        EXPECT_EQ(anim->m_priority2D, 14) << row.tag;
        recap->setLevelTag(StringID(row.tag));
        // Called directly instead of through the animation's own update, so only the recap's
        // writing is under test.
        recap->updateAnimInput();
        EXPECT_EQ(anim->getAlpha(), row.alpha) << row.tag;
        EXPECT_EQ(inputOf(anim, wmspot::InputThreeSlots), row.three) << row.tag;
        EXPECT_EQ(inputOf(anim, wmrecap::InputSixSlots), row.six) << row.tag;
        EXPECT_EQ(inputOf(anim, wmrecap::InputSpecialMap), row.special) << row.tag;
        EXPECT_EQ(inputOf(anim, wmrecap::InputCompleted), row.completed) << row.tag;
    }
}

TEST_F(BonusAndRecapTest, TheLevelRecapsBrizzlesComeFromItsRecordAndStayWithoutOne) {
    auto* isd = static_cast<Bor_PersistentGameData_ISD*>(level("lvl_a").getISD(Path("world/lvl_a.isc")));
    // Bits 0 and 1, two broken cages. The record is changed before the recap reads it.
    isd->m_brokenCageMask = 0x3u;
    Actor* a = actor("recap_brizzles", Vec3d(0.f, 0.f, 0.f));
    AnimatedComponent* anim = zoktest::addLoadedComponent<AnimatedComponent>(*a, recapInputsTemplate());
    Bor_WM_LevelRecapComponent* recap = new Bor_WM_LevelRecapComponent();
    a->addComponent(recap);
    recap->onActorLoaded(Pickable::HotReload_None);
    recap->setLevelTag(StringID("lvl_a"));
    recap->updateAnimInput();
    int all = 0;
    // The expected mask comes from the same helper the game uses. The test thus checks that the
    // recap passes on its level's record correctly and does not repeat the helper's rules; the
    // check for a non-zero mask keeps it from passing on nothing.
    const u32 expected = Bor_AIUtils::computeBrizzleMask(m_bor->getTemplate()->getMapConfigType(StringID("lvl_a")),
                                                         m_bor->getLevelData(StringID("lvl_a")), nullptr, 0, all);
    EXPECT_NE(expected, 0u) << "two cages broken";
    EXPECT_EQ(recap->getBrizzleMask(), expected);
    // Each input carries one bit of the mask, lowest first: a mask of 5 would set inputs 0 and 2
    // and clear the other four.
    for (u32 bit = 0; bit < 6; ++bit)
        EXPECT_EQ(inputOf(anim, wmspot::InputBrizzles[bit]), (expected >> bit) & 1u) << bit;
    // A level without a record keeps the mask it had.
    recap->setLevelTag(StringID("lvl_nowhere"));
    recap->updateAnimInput();
    EXPECT_EQ(recap->getBrizzleMask(), expected);
}

TEST_F(BonusAndRecapTest, TheLevelRecapGrowsOverItsDurationAndAZeroDurationEndsAtOnce) {
    Actor* a = actor("recap_growth", Vec3d(0.f, 0.f, 0.f));
    Bor_WM_LevelRecapComponent* recap = new Bor_WM_LevelRecapComponent();
    a->addComponent(recap);
    recap->onActorLoaded(Pickable::HotReload_None);
    EXPECT_EQ(recap->getState(), Bor_WM_LevelRecapComponent::State_Hidden);
    recap->show(Vec2d(0.f, 0.f), Vec2d(80.f, 40.f), 0.4f);
    // A quarter of the 0.4 duration gives a quarter of the target: 80 * 0.25 = 20 and 40 * 0.25 =
    // 10, so the growth is linear.
    recap->Update(0.1f);
    EXPECT_NEAR(a->getScale().x, 20.f, 1e-4f);
    EXPECT_NEAR(a->getScale().y, 10.f, 1e-4f);
    EXPECT_EQ(recap->getState(), Bor_WM_LevelRecapComponent::State_Growing);
    recap->Update(0.3f);
    // Compared exactly, unlike the step before: at the end of the duration the scale has to be the
    // target itself.
    EXPECT_EQ(a->getScale(), Vec2d(80.f, 40.f));
    EXPECT_EQ(recap->getState(), Bor_WM_LevelRecapComponent::State_Shown);
    // With a duration of zero, elapsed time over duration would be 0 / 0, which is not a number
    // and would end up in the actor's scale. A negative duration must end at once as well, even on
    // an update with no time passing.
    for (f32 duration : {0.f, -1.f}) {
        recap->hide(Vec2d(80.f, 40.f), Vec2d(0.f, 0.f), duration);
        recap->Update(0.f);
        EXPECT_EQ(a->getScale(), Vec2d(0.f, 0.f)) << duration;
        EXPECT_FALSE(std::isnan(a->getScale().x)) << duration;
        EXPECT_EQ(recap->getState(), Bor_WM_LevelRecapComponent::State_Hidden) << duration;
    }
}

// --- the world recap -------------------------------------------------------------

class WorldRecapTest : public BonusAndRecapTest {
protected:
    // The recap actor at (500, 300) with its background and `elements`
    // level-recap elements.
    Bor_WM_WorldRecapComponent* recap(u32 elements = 8) {
        m_tpl.m_rowWidth = 900.f; // elements 100 apart
        m_tpl.m_panelWidth = 80.f;
        m_tpl.m_fadeDuration = 0.2f;
        m_recapActor = actor("world_recap", Vec3d(500.f, 300.f, 0.f));
        // The background goes on the actor before the recap is loaded, because that load sets its
        // alpha to 0 and its priority.
        m_background = new AnimLightComponent();
        m_recapActor->addComponent(m_background);
        Bor_WM_WorldRecapComponent* r = new Bor_WM_WorldRecapComponent();
        r->setTemplate(&m_tpl);
        m_recapActor->addComponent(r);
        r->onActorLoaded(Pickable::HotReload_None);
        EXPECT_EQ(m_background->getAlpha(), 0.f);
        EXPECT_EQ(m_background->m_priority2D, 15);
        // The elements are built by hand and handed over, each with a level recap already loaded;
        // addElement refuses an actor without one, as the check after the loop shows.
        for (u32 i = 0; i < elements; ++i) {
            Actor* e = actor(("element_" + std::to_string(i)).c_str(), Vec3d(0.f, 0.f, 0.f));
            auto* c = new Bor_WM_LevelRecapComponent();
            e->addComponent(c);
            c->onActorLoaded(Pickable::HotReload_None);
            EXPECT_TRUE(r->addElement(e));
        }
        EXPECT_FALSE(r->addElement(actor("not_an_element", Vec3d(0.f, 0.f, 0.f))));
        return r;
    }
    // Stands in for the scene: the recap is updated first and its elements after it, so an element
    // told to grow in a frame already advances in that frame. With the default step a fade of 0.2
    // takes about four frames.
    void run(Bor_WM_WorldRecapComponent* r, int frames, f32 dt = 0.05f) {
        for (int f = 0; f < frames; ++f) {
            r->Update(dt);
            for (const auto& e : r->getLevelRecaps())
                e.m_recap->Update(dt);
        }
    }
    // A null world leaves the tag unset, which is how the tests send a hide. The broadcast is
    // handled before the call returns, so the state can be checked right after it.
    void display(const char* world, int show) {
        Bor_EventWMDisplayWorldRecap event;
        event.m_worldTag = world ? StringID(world) : StringID();
        event.m_show = show;
        EventManager::instance()->broadcastEvent(&event);
    }

    Bor_WM_WorldRecapComponent_Template m_tpl;
    Actor* m_recapActor = nullptr;
    AnimLightComponent* m_background = nullptr;
};

TEST_F(WorldRecapTest, AWorldOfThreeLevelsIsARowCentredOnTheRecapOverABackgroundThreeLevelsWide) {
    // Drawing needs the graphics adapter for the safe frame, and this object keeps it alive until
    // the end of the test.
    testsupport::StartupManagers managers(testsupport::StartupManagers::Renderer);
    GFXAdapter& gfx = *GFXAdapter::instance();
    gfx.setResolution(1920, 1080);
    Bor_WM_WorldRecapComponent* r = recap();
    std::vector<StringID> levels;
    {
        Vector<StringID> tags;
        m_bor->getLevelTagsFromWorld(GameIds::FirstWorldTag, tags);
        levels.assign(tags.begin(), tags.end());
    }
    ASSERT_EQ(levels.size(), 3u);
    display("world_01", 1);
    EXPECT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_FadingIn);
    EXPECT_EQ(r->getLevelCount(), 3u);
    const auto& elements = r->getLevelRecaps();
    // Levels are 100 apart and centred on the recap at 500: 500 + (i - 1) * 100 for three of them.
    const f32 xs[] = {400.f, 500.f, 600.f};
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_NEAR(elements[i].m_actor.getActor()->getPos().x, xs[i], 1e-3f) << i;
        EXPECT_EQ(r->getElemPosAt(i, 3).z, 4.f) << i;
        EXPECT_EQ(elements[i].m_recap->getLevelTag(), levels[i]) << i;
    }
    // The element positions are checked before this call because drawing moves the recap actor
    // itself, from (500, 300) to the middle of the safe frame's lower edge.
    r->Draw2D();
    Vec2d origin, size;
    gfx.computeSafeFrame(origin, size);
    EXPECT_NEAR(m_recapActor->getScale().x, 3.f * 10.f, 1e-4f) << "three times the width per level";
    EXPECT_NEAR(m_recapActor->getScale().y, 50.f, 1e-4f);
    EXPECT_NEAR(m_recapActor->getPos().x, origin.x + 0.5f * size.x, 1e-3f);
    EXPECT_NEAR(m_recapActor->getPos().y, origin.y + size.y, 1e-3f);
}

TEST_F(WorldRecapTest, ShowingAndHidingWalkTheStatesAndTheElementsFadeBeforeTheBackground) {
    Bor_WM_WorldRecapComponent* r = recap();
    std::vector<int> states;
    // Adds a state only when it differs from the last one, so the list is the path through the
    // states however many frames each one lasts.
    auto note = [&] {
        if (states.empty() || states.back() != r->getState())
            states.push_back(r->getState());
    };
    display("world_01", 1);
    note();
    // One frame at a time, so that a state lasting a single frame is noted too.
    for (int f = 0; f < 12; ++f) {
        run(r, 1);
        note();
    }
    EXPECT_EQ(m_background->getAlpha(), 1.f);
    EXPECT_EQ(r->getLevelRecaps()[0].m_recap->getState(), Bor_WM_LevelRecapComponent::State_Shown);
    EXPECT_EQ(r->getLevelRecaps()[3].m_recap->getState(), Bor_WM_LevelRecapComponent::State_Hidden)
        << "past the world's levels: not shown";
    // A second show while shown is ignored, whatever the world.
    display("world_02", 1);
    EXPECT_EQ(r->getWorldTag(), GameIds::FirstWorldTag);
    display(nullptr, 0);
    note();
    for (int f = 0; f < 12; ++f) {
        run(r, 1);
        note();
    }
    // The first note comes after the show, so the list starts at fading in (0) and reaches shown
    // at 2. The hide goes to 3 at once, and the closing steps run through to hidden at 6, with no
    // state skipped or visited twice.
    const std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(m_background->getAlpha(), 0.f);
    // Still one, although two shows were sent: the second was ignored and not counted.
    EXPECT_EQ(r->m_shownCount, 1u);
    EXPECT_EQ(r->m_hiddenCount, 1u);
}

TEST_F(WorldRecapTest, AHideWhileClosingIsIgnoredAndAShowWhileClosingRestartsWithTheNewWorld) {
    Bor_WM_WorldRecapComponent* r = recap();
    display("world_01", 1);
    run(r, 10);
    ASSERT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_Shown);
    display(nullptr, 0);
    // One frame leads from the state set by the hide to the waiting state, early enough to
    // interrupt the closing.
    run(r, 1);
    ASSERT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_Waiting);
    display(nullptr, 0);
    EXPECT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_Waiting) << "a hide during 3-6 is ignored";
    EXPECT_EQ(r->m_hiddenCount, 1u);
    // The closing is abandoned without passing through hidden, and the two levels of world_02
    // replace the three shown before.
    display("world_02", 1);
    EXPECT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_FadingIn);
    EXPECT_EQ(r->getWorldTag(), StringID("world_02"));
    EXPECT_EQ(r->getLevelCount(), 2u);
    // A world with no level leaves the recap as it is.
    run(r, 10);
    display(nullptr, 0);
    run(r, 20);
    ASSERT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_Hidden);
    // The recap is brought back to hidden first, so that a refused show can be told from one that
    // starts a fade.
    display("world_empty", 1);
    EXPECT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_Hidden);
    display(nullptr, 1);
    EXPECT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_Hidden) << "no world";
}

TEST_F(WorldRecapTest, NineLevelsShowTheFirstEightPlacedAsForNine) {
    Bor_WM_WorldRecapComponent* r = recap();
    display("world_09", 1);
    EXPECT_EQ(r->getLevelCount(), 9u);
    const auto& elements = r->getLevelRecaps();
    ASSERT_EQ(elements.size(), 8u);
    for (u32 i = 0; i < 8; ++i) {
        // The row is centred for nine levels: the first stands at 500 - 4 * 100 = 100 and the
        // eighth at 800. The ninth place, 900, stays free because there is no element for it, so
        // the visible row sits left of the centre.
        EXPECT_NEAR(elements[i].m_actor.getActor()->getPos().x, 500.f - 400.f + 100.f * f32(i), 1e-3f) << i;
        EXPECT_EQ(elements[i].m_recap->getLevelTag(), StringID(("lvl_9_" + std::to_string(i)).c_str())) << i;
    }
    run(r, 10);
    for (u32 i = 0; i < 8; ++i)
        EXPECT_EQ(elements[i].m_recap->getState(), Bor_WM_LevelRecapComponent::State_Shown) << i;
    // Clearing destroys the elements and hears no more.
    r->onActorClearComponents();
    EXPECT_TRUE(r->getLevelRecaps().empty());
    // The hide would move a shown recap to closing. That it stays shown proves the recap no longer
    // listens to the event.
    display(nullptr, 0);
    EXPECT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_Shown);
}

TEST_F(WorldRecapTest, TheWorldSpotShowsItsWorldsLevelsWhileTheLeadStandsOnItAndHidesThemWhenItLeaves) {
    Bor_WM_WorldRecapComponent* r = recap();
    Bor_WM_WorldSpotComponent_Template worldTpl;
    // The test does not hand the recap to the spot; the two meet only through the event manager.
    Bor_WM_WorldSpotComponent* world =
        spot<Bor_WM_WorldSpotComponent>(node("spot_world_01", Vec3d(0.f, 0.f, 0.f)), "world_01", &worldTpl);
    world->onSceneActive();
    // A world that is only open shows no recap; one whose levels are under
    // way does.
    world->onEnter(0);
    EXPECT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_Hidden);
    world->onExit();
    // The state is changed between two visits, since the decision to show is taken on arrival.
    world->changeState(Spot_Started);
    world->onEnter(0);
    EXPECT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_FadingIn);
    EXPECT_EQ(r->getWorldTag(), StringID("world_01"));
    EXPECT_EQ(r->getLevelCount(), 3u);
    run(r, 10);
    EXPECT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_Shown);
    world->onExit();
    // Leaving only starts the closing; the recap needs the frames below to fade out.
    EXPECT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_ToClose);
    run(r, 20);
    EXPECT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_Hidden);
}

TEST_F(WorldRecapTest, AZeroFadeEndsEachStepAtOnce) {
    Bor_WM_WorldRecapComponent* r = recap();
    // Changed after the load, yet it takes effect, because the recap keeps the template's address
    // and reads the duration when it fades.
    m_tpl.m_fadeDuration = 0.f;
    display("world_01", 1);
    // No time passes, so each update has to finish a step by itself: three are enough to get from
    // fading in to shown, and four to get from the hide to hidden.
    run(r, 3, 0.f);
    EXPECT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_Shown);
    EXPECT_EQ(m_background->getAlpha(), 1.f);
    display(nullptr, 0);
    run(r, 4, 0.f);
    EXPECT_EQ(r->getState(), Bor_WM_WorldRecapComponent::State_Hidden);
    // As with the level recap, dividing by a zero fade would give an alpha that is not a number.
    EXPECT_FALSE(std::isnan(m_background->getAlpha()));
}

} // namespace
} // namespace worldmaptest
