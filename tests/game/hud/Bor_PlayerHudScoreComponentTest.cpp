// The players' HUD row: the template's record, the row's layout on two
// screens, the pulse frame by frame for increments of 1 and 3, the queue's
// rules, the join prompt's blink, the opacity after a change, each hiding
// condition, durations of 0 in data, the static tables' registration (by
// EventPlayerIndexChange only), clearAllGletScore and an index past the
// players.
#include "game/hud/Bor_PlayerHudScoreComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/InputAdapter.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/LateSequenceTestSupport.h"

namespace playerhudtest {
namespace {

using namespace ZOK;
// Tests of the HUD entry that shows a player's score, its pulse and the prompt to join. Score
// increments enter a static queue for each player; an entry's Update takes them from there, counts
// them in the game manager's level scores and runs the pulse through its states. An entry joins
// the static table only on receiving its player index, which also flushes what was queued. Because
// queue, table and display switches are static, the fixture resets them around each test. Time
// advances only through explicit Update calls with a fixed step.
typedef Bor_PlayerHudScoreComponent Hud;
typedef Bor_PlayerHudScoreComponent_Template HudTemplate;

// The bytes are copied into a vector, so that a test can inspect or cut them after the archive is
// gone.
std::vector<u8> write(HudTemplate& object) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// A bad record is reported through the returned failure; the object may then be only partly filled
// and should not be relied on.
ReadFailure read(const std::vector<u8>& bytes, HudTemplate& object) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataRead);
    return s.getReadFailure();
}

TEST(Bor_PlayerHudScoreComponentTest, TheTemplateKeepsItsDefaultsAndEveryFieldThroughItsRecord) {
    const HudTemplate d;
    EXPECT_EQ(d.m_iconSizeRatio, 0.1f);
    EXPECT_EQ(d.m_iconGapRatio, 0.01f);
    EXPECT_EQ(d.m_fadeInDuration, 1.f);
    EXPECT_EQ(d.m_reservedCounts[0], 10u);
    EXPECT_EQ(d.m_reservedCounts[3], 50u);
    EXPECT_EQ(d.m_pulseScale, 1.2f);
    EXPECT_EQ(d.m_multiplierFx, StringID("FX_HUD_X4_1"));
    EXPECT_EQ(d.m_multiplierValue, 2u);
    EXPECT_EQ(d.m_joinPromptOffset, Vec2d(0.f, -0.25f));
    EXPECT_EQ(d.m_reservedFloat, 0.5f);
    EXPECT_EQ(d.m_dimmedAlpha, 0.2f);
    EXPECT_EQ(d.m_joinPromptPeriod, 10.f);
    EXPECT_FALSE(d.m_joinPromptLineId.isValid());
    EXPECT_EQ(d.m_backgroundSize, Vec2d(0.8f, 0.8f));

    // The chosen values differ from the defaults, so a field left out of the record shows up.
    // Checking the last field also guards the ones not compared here: a field written but not read
    // would shift all that follows.
    HudTemplate filled;
    filled.m_iconAspect = 1.5f;
    filled.m_scoreMargin = Margin(0.1f, 0.2f, 0.3f, 0.4f);
    filled.m_joinPromptMargin = Margin(1.f, 2.f, 3.f, 4.f);
    filled.m_scoreFontPath = Path("fonts/hud.fnt");
    filled.m_scoreTextColor = Color(0.5f, 0.25f, 1.f, 1.f);
    filled.m_reservedCounts[2] = 77;
    filled.m_multiplierFx = StringID("FX_OTHER");
    filled.m_multiplierValue = 5;
    filled.m_joinPromptLineId = LocalisationId(4242);
    filled.m_captionAtlasPath = Path("hud/glet.tga");
    filled.m_backgroundAtlasPath = Path("hud/plate.tga");
    filled.m_backgroundSize = Vec2d(3.f, 4.f);
    const std::vector<u8> bytes = write(filled);
    HudTemplate back;
    ASSERT_EQ(read(bytes, back).cause, ReadFailureCause::None);
    EXPECT_EQ(back.m_iconAspect, 1.5f);
    EXPECT_EQ(back.m_scoreMargin.m_top, 0.3f);
    EXPECT_EQ(back.m_joinPromptMargin.m_bottom, 4.f);
    EXPECT_EQ(back.m_scoreFontPath, filled.m_scoreFontPath);
    EXPECT_EQ(back.m_scoreTextColor, filled.m_scoreTextColor);
    EXPECT_EQ(back.m_reservedCounts[2], 77u);
    EXPECT_EQ(back.m_multiplierFx, StringID("FX_OTHER"));
    EXPECT_EQ(back.m_multiplierValue, 5u);
    EXPECT_EQ(back.m_joinPromptLineId, LocalisationId(4242));
    EXPECT_EQ(back.m_captionAtlasPath, filled.m_captionAtlasPath);
    EXPECT_EQ(back.m_backgroundAtlasPath, filled.m_backgroundAtlasPath);
    EXPECT_EQ(back.m_backgroundSize, Vec2d(3.f, 4.f)) << "the last field";
    // The record ends with the background size's y, big-endian 4.0.
    const std::vector<u8> tail(bytes.end() - 4, bytes.end());
    // 0x40800000 is 4.0 as a single-precision float: exponent bits 129, less the bias of 127, give
    // 2 squared, with an empty mantissa.
    EXPECT_EQ(tail, (std::vector<u8>{0x40, 0x80, 0x00, 0x00}));
    // Cutting three bytes leaves one byte of the final float, so the failure arises at the very
    // last field.
    HudTemplate cut;
    EXPECT_NE(read(std::vector<u8>(bytes.begin(), bytes.end() - 3), cut).cause, ReadFailureCause::None)
        << "a truncated record fails its read";
}

TEST(Bor_PlayerHudScoreComponentTest, TheRowLaysTheFourSlotsSideBySideInsideTheSafeFrame) {
    HudTemplate tpl;
    tpl.m_iconAspect = 1.5f;
    struct Row {
        const char* name;
        f32 w, h;
        Vec2d safe;
        u32 order;
        bool shift;
        Vec2d pos;
    };
    // 640 x 480, safe frame at (48, 36), margin left 0.05, top 0.1: icon
    // height 64, width 96, step 1.5 x 640 x 0.11 = 105.6.
    // 1280 x 720, safe frame at (96, 54): icon 128 x 192, step 211.2.
    const Row rows[] = {
        {"640: slot 0", 640.f, 480.f, Vec2d(48.f, 36.f), 0, false, Vec2d(80.f, 116.f)},
        {"640: slot 1", 640.f, 480.f, Vec2d(48.f, 36.f), 1, false, Vec2d(185.6f, 116.f)},
        {"640: slot 2", 640.f, 480.f, Vec2d(48.f, 36.f), 2, false, Vec2d(291.2f, 116.f)},
        {"640: slot 3", 640.f, 480.f, Vec2d(48.f, 36.f), 3, false, Vec2d(396.8f, 116.f)},
        {"640: slot 1 shifted by an icon", 640.f, 480.f, Vec2d(48.f, 36.f), 1, true, Vec2d(281.6f, 116.f)},
        {"1280: slot 0", 1280.f, 720.f, Vec2d(96.f, 54.f), 0, false, Vec2d(160.f, 190.f)},
        {"1280: slot 3", 1280.f, 720.f, Vec2d(96.f, 54.f), 3, false, Vec2d(793.6f, 190.f)},
    };
    // The arguments are left, right, top and bottom, as fractions of the screen. On 640 x 480, x
    // is 48 + 0.05 x 640 = 80, and y is 36 + 0.1 x 480 + 32 = 116, where 32 is half the icon's
    // height. So x has no half icon added while y does. The shifted slot 1 is 185.6 plus the
    // icon's width of 96, or 281.6.
    const Margin margin(0.05f, 0.f, 0.1f, 0.f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Vec2d size;
        const Vec2d pos = tpl.computeLayout(row.order, margin, row.shift, row.w, row.h, row.safe, &size);
        EXPECT_NEAR(pos.x, row.pos.x, 1e-3f);
        EXPECT_NEAR(pos.y, row.pos.y, 1e-3f);
        // Both sides of the icon derive from the screen's width, never its height: 0.1 of it for
        // the height, and 1.5 times that for the width.
        EXPECT_NEAR(size.y, row.w * 0.1f, 1e-4f);
        EXPECT_NEAR(size.x, row.w * 0.15f, 1e-4f);
    }
}

TEST(Bor_PlayerHudScoreComponentTest, TheJoinPromptBlinksUpAndDownOnceAPeriod) {
    const HudTemplate tpl; // 1 s up, 1 s down, 0.2 between blinks
    struct Row {
        f32 time, alpha;
    };
    // The opacity moves linearly between 0.2 and 1: halfway up at 0.5 s it is 0.2 + 0.8 x 0.5 =
    // 0.6, and the same halfway down at 1.5 s. From 2 s it rests at 0.2 until the period of 10 s
    // is over.
    const Row rows[] = {{0.f, 0.2f}, {0.5f, 0.6f}, {1.f, 1.f}, {1.5f, 0.6f}, {2.f, 0.2f}, {6.f, 0.2f}, {9.9f, 0.2f}};
    for (const Row& row : rows)
        EXPECT_NEAR(Hud::computePressStartAlpha(row.time, tpl), row.alpha, 1e-5f) << row.time;
    // At 1.5 s the rise is over, and a fall of no length must count as finished instead of
    // dividing by zero.
    HudTemplate flat;
    flat.m_joinPromptFallDuration = 0.f;
    EXPECT_NEAR(Hud::computePressStartAlpha(1.5f, flat), 0.2f, 1e-6f) << "no fall time: straight back down";
}

TEST(Bor_PlayerHudScoreComponentTest, TheButtonIconTableFollowsThePadTypes) {
    // Pad types without a button icon give a placeholder text, and an index past the table gives
    // the same one, so callers need no range check.
    EXPECT_EQ(Hud::getPressStartText(0), String8("<N/A>"));
    EXPECT_EQ(Hud::getPressStartText(3), String8("[icon:WII_BUTTON_2]"));
    EXPECT_EQ(Hud::getPressStartText(4), String8("[icon:WII_BUTTON_A]"));
    EXPECT_EQ(Hud::getPressStartText(5), String8("[icon:WII_CLASSIC_BUTTON_B]"));
    EXPECT_EQ(Hud::getPressStartText(7), String8("<N/A>"));
    EXPECT_EQ(Hud::getPressStartText(99), String8("<N/A>")) << "past the table";
}

// An input adapter whose pads the test connects.
class PadsInput : public InputAdapter {
public:
    // Writes the adapter's connection flag directly, so no real pad or polling is involved.
    void connect(u32 pad, int on) { m_padConnected[pad] = on; }
};

// The HUD on actors of a game whose players 0 and 1 are in play.
class PlayerHudTest : public latesequencetest::LateSequenceFixture {
public:
    // One sixteenth of a second is exact in binary, so sums of frames carry no rounding and can
    // meet a duration exactly.
    static constexpr f32 Dt = 0.0625f;

    void SetUp() override {
        LateSequenceFixture::SetUp();
        // The expected places and sizes depend on this resolution; the icon's 64 in the last test
        // is 640 x 0.1.
        GFXAdapter::instance()->setResolution(640, 480);
        // Made only when no adapter exists yet. Otherwise m_input stays null, which a test that
        // connects pads has to check first.
        if (!InputAdapter::instance())
            m_input.reset(new PadsInput());
        if (!CinematicManager::instance())
            m_cinematic.reset(new CinematicManager());
        // Durations exact in binary, so that the frames land on them.
        m_tpl.m_growDuration = 0.125f;
        // In frames of 1/16 s the hold, the growth and the shrinking are set to 2 each and the
        // wobble to 4. The whole cycle, cool-down included, is 8 frames for an increment of 1 and
        // 12 for a larger one.
        m_tpl.m_pulseHoldDuration = 0.125f;
        m_tpl.m_shrinkDuration = 0.125f;
        m_tpl.m_wobbleDuration = 0.25f;
        m_tpl.m_singleCycleDuration = 0.5f;
        m_tpl.m_multiCycleDuration = 0.75f;
        // The static state outlives a test, so scores, queue and switches are put back here before
        // any entry exists.
        Hud::clearAllGletScore();
        Hud::m_isDrawEnabled = 1;
        Hud::m_alwaysVisible = 0;
    }
    void TearDown() override {
        // The actors go first, while the adapters and the game manager their components use still
        // exist. The scores are cleared next, which needs the manager, and the base fixture is
        // torn down last.
        for (latesequencetest::LoggingActor* actor : m_actors)
            removeActor(actor);
        m_actors.clear();
        Hud::clearAllGletScore();
        m_cinematic.reset();
        m_input.reset();
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removeInternalBuffers();
        LateSequenceFixture::TearDown();
    }
    // A HUD actor told its player's index.
    Hud& hud(u32 player, const HudTemplate* tpl = nullptr) {
        latesequencetest::LoggingActor* actor = placed("hud", Vec3d());
        m_actors.push_back(actor);
        Hud& h = *zoktest::addLoadedComponent<Hud>(*actor, tpl ? *tpl : m_tpl);
        // As the game manager tells a spawned player actor (this fixture's
        // actors have no event factory to register through).
        EventPlayerIndexChange change(player);
        // Without this event the entry would stay out of the static table and queued increments
        // for the player would not reach it.
        h.onEvent(&change);
        return h;
    }
    // A count of 0 is allowed and does nothing, which the queue test uses to add two increments
    // within one frame.
    void frames(Hud& h, u32 n) {
        for (u32 i = 0; i < n; ++i)
            h.Update(Dt);
    }

    HudTemplate m_tpl;
    std::vector<latesequencetest::LoggingActor*> m_actors;
    std::unique_ptr<PadsInput> m_input;
    std::unique_ptr<CinematicManager> m_cinematic;
};

TEST_F(PlayerHudTest, EventPlayerIndexChangeAloneFillsTheTableAndTheClearingEmptiesIt) {
    latesequencetest::LoggingActor* actor = placed("hud", Vec3d());
    m_actors.push_back(actor);
    Hud& h = *zoktest::addLoadedComponent<Hud>(*actor, m_tpl);
    EXPECT_EQ(Hud::getPlayerComponent(1), nullptr) << "loading registers nothing";
    // Queue and forced display accept a player whose entry is not registered yet. Registration
    // then counts the 3 without a pulse and drops the forced display.
    Hud::addPendingScoreIncrement(1, 3);
    Hud::setForcedDisplay(1);
    EventPlayerIndexChange change(1);
    h.onEvent(&change);
    EXPECT_EQ(Hud::getPlayerComponent(1), &h);
    EXPECT_EQ(h.getPlayerIndex(), 1u);
    EXPECT_EQ(Hud::getScore(1), 3u) << "the queue is flushed on registration";
    EXPECT_EQ(Hud::isForcedDisplay(1), 0);
    // Clearing the component must take it out of the static table, which would otherwise keep a
    // pointer to a component that is going away.
    h.onActorClearComponents();
    EXPECT_EQ(Hud::getPlayerComponent(1), nullptr);
}

TEST_F(PlayerHudTest, APulseForOneGrowsHoldsShrinksAndCoolsDownFrameByFrame) {
    Hud& h = hud(0);
    frames(h, 1); // the count's first display
    Hud::addPendingScoreIncrement(0, 1);
    // The scale follows the time spent in a state. Growth begins at 1, is at 1 + 0.2 x 0.0625 /
    // 0.125 = 1.1 one frame later, and reaches 1.2 in the frame that already reports the hold.
    // Shrinking mirrors this. Idle returns on the ninth frame, 8 frames or 0.5 s after the pulse
    // began.
    struct Step {
        u32 state;
        f32 scale;
        // The kind is 1 for an increment of one and 2 for a larger one. It drops to 0 one frame
        // into the shrinking, while the scale is still 1.1, so it ends before the pulse itself
        // does.
        u32 kind;
    };
    // The state after each frame and the scale and kind the frame showed.
    const Step steps[] = {
        {Hud::Pulse_Grow, 1.f, 1},    {Hud::Pulse_Grow, 1.1f, 1},    {Hud::Pulse_Hold, 1.2f, 1},
        {Hud::Pulse_Hold, 1.2f, 1},   {Hud::Pulse_Hold, 1.2f, 1},    {Hud::Pulse_Shrink, 1.2f, 1},
        {Hud::Pulse_Shrink, 1.1f, 0}, {Hud::Pulse_CoolDown, 1.f, 0}, {Hud::Pulse_Idle, 1.f, 0},
        {Hud::Pulse_Idle, 1.f, 0},
    };
    u32 frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(frame++);
        h.Update(Dt);
        EXPECT_EQ(h.getPulseState(), step.state);
        EXPECT_NEAR(h.getPulseScale(), step.scale, 1e-5f);
        EXPECT_EQ(Hud::getReallyPulsingType(0), step.kind);
    }
    EXPECT_EQ(Hud::getScore(0), 1u);
    EXPECT_EQ(Hud::getPulseCount(0), 1u);
}

TEST_F(PlayerHudTest, APulseForThreeWobblesBetweenItsScalesAndCoolsDownLonger) {
    Hud& h = hud(0);
    frames(h, 1);
    Hud::addPendingScoreIncrement(0, 3);
    // The wobble replaces the hold. Over its 4 frames the scale goes 1.2, 1.15, 1.1, 1.15 and is
    // back at 1.2 when shrinking starts, so there is no jump. Idle comes 12 frames after the
    // start, at 0.75 s, which leaves a cool-down four frames long instead of one.
    const struct {
        u32 state;
        f32 scale;
        u32 kind;
    } steps[] = {
        {Hud::Pulse_Grow, 1.f, 2},     {Hud::Pulse_Grow, 1.1f, 2},    {Hud::Pulse_Wobble, 1.2f, 2},
        {Hud::Pulse_Wobble, 1.15f, 2}, {Hud::Pulse_Wobble, 1.1f, 2},  {Hud::Pulse_Wobble, 1.15f, 2},
        {Hud::Pulse_Shrink, 1.2f, 2},  {Hud::Pulse_Shrink, 1.1f, 0},  {Hud::Pulse_CoolDown, 1.f, 0},
        {Hud::Pulse_CoolDown, 1.f, 0}, {Hud::Pulse_CoolDown, 1.f, 0}, {Hud::Pulse_CoolDown, 1.f, 0},
        {Hud::Pulse_Idle, 1.f, 0},
    };
    u32 frame = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(frame++);
        h.Update(Dt);
        EXPECT_EQ(h.getPulseState(), step.state);
        EXPECT_NEAR(h.getPulseScale(), step.scale, 1e-5f);
        EXPECT_EQ(Hud::getReallyPulsingType(0), step.kind);
    }
    EXPECT_EQ(Hud::getScore(0), 3u);
}

TEST_F(PlayerHudTest, TheQueueHoldsOneIncrementAndASameKindIncrementCountsAtOnce) {
    struct Row {
        const char* name;
        u32 first;
        u32 framesBetween; // 0: both in one frame, before any update
        u32 second;
        u32 scoreAtOnce;   // after the second increment, before the next update
        u32 pendingAtOnce; // the queued increment then
        u32 pulses;        // once everything has played
    };
    // The queue has one place. In the first row the second 1 pushes the first into the score, so 1
    // is counted, 1 is pending and a single pulse follows. During a pulse of the same kind an
    // increment is counted directly and gets no pulse of its own. A 3 during a pulse of 1 is of
    // the other kind, so it waits and gives a second pulse.
    const Row rows[] = {
        {"two of 1 in one frame, no pulse running", 1, 0, 1, 1, 1, 1},
        {"1 while a pulse of 1 grows", 1, 1, 1, 2, 0, 1},
        {"1 while a pulse of 1 holds", 1, 3, 1, 2, 0, 1},
        {"3 while a pulse of 1 grows", 1, 1, 3, 1, 3, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share player 0, so the score and the pulse count of the previous row must be
        // gone first.
        Hud::clearAllGletScore();
        Hud& h = hud(0);
        frames(h, 1);
        Hud::addPendingScoreIncrement(0, row.first);
        frames(h, row.framesBetween);
        Hud::addPendingScoreIncrement(0, row.second);
        EXPECT_EQ(Hud::getScore(0), row.scoreAtOnce);
        EXPECT_EQ(Hud::getPendingScoreIncrement(0), row.pendingAtOnce);
        // Forty frames are 2.5 s, enough for a cycle of 0.5 s followed by one of 0.75 s.
        frames(h, 40);
        EXPECT_EQ(Hud::getScore(0), row.first + row.second);
        EXPECT_EQ(Hud::getPulseCount(0), row.pulses);
        // The rows add up to either 2 or 4, hence the two possible texts. The displayed text must
        // catch up with the score even for increments that had no pulse.
        EXPECT_EQ(h.getScoreTexts()[0].m_text, String(row.first + row.second == 2 ? "2" : "4"));
        // The entry is removed before the next row registers another one for the same player.
        removeActor(m_actors.back());
        m_actors.pop_back();
    }
}

TEST_F(PlayerHudTest, AChangeShowsTheEntryAtFullOpacityThenDimsIt) {
    Hud& h = hud(0);
    // Joined, then the hit points shown (which keeps the entry whole while
    // they move), then 2 s: the entry has dimmed.
    frames(h, 100);
    EXPECT_NEAR(h.getAlpha(), 0.2f, 1e-5f);
    // A new count: its frame resets the display time; the entry then
    // rises by dt / 1 s (defaults) to full opacity, stays there until 2 s
    // after the change, and falls by dt / 1 s back to 0.2.
    Hud::addPendingScoreIncrement(0, 1);
    // This frame notices the new count and restarts the display time, but the opacity does not
    // rise yet.
    frames(h, 1);
    EXPECT_EQ(h.getDisplayTimer(), Dt) << "reset, then one frame";
    EXPECT_EQ(h.getScoreTexts()[0].m_text, String("1"));
    // Eight frames of 1/16 add 0.5 to the dimmed 0.2. The five after them would reach 1.0125, so
    // the value is clamped to 1.
    frames(h, 8);
    EXPECT_NEAR(h.getAlpha(), 0.7f, 1e-5f);
    frames(h, 5);
    EXPECT_NEAR(h.getAlpha(), 1.f, 1e-5f);
    // With these 18 frames, 1 + 8 + 5 + 18 = 32 have passed since the change, exactly 2 s, and the
    // fall begins only with the next one.
    frames(h, 18);
    EXPECT_NEAR(h.getAlpha(), 1.f, 1e-5f) << "2 s after the change";
    frames(h, 6);
    EXPECT_NEAR(h.getAlpha(), 1.f - 6.f * Dt, 1e-5f) << "dimming";
    // Thirteen falling frames would give 1 - 0.8125 = 0.1875, so the opacity stops at its lower
    // limit of 0.2.
    frames(h, 7);
    EXPECT_NEAR(h.getAlpha(), 0.2f, 1e-5f) << "dimmed";
}

TEST_F(PlayerHudTest, EachHidingConditionHidesTheEntryAtOnceAndAlwaysVisibleWins) {
    struct Row {
        const char* name;
        u32 player;
        // A plain function pointer, so the lambdas can capture nothing; they reach the game
        // manager through the fixture passed in. Each must also undo its own condition when given
        // false, since the rows run in one fixture.
        void (*set)(PlayerHudTest&, bool on);
    };
    // The last row uses player 1, because a limit of one player in the scene still leaves room for
    // player 0.
    const Row rows[] = {
        {"the draw switch off", 0, [](PlayerHudTest&, bool on) { Hud::m_isDrawEnabled = on ? 0 : 1; }},
        {"a cinematic", 0, [](PlayerHudTest&, bool on) { CinematicManager::instance()->setPlaying(on); }},
        {"the join message hidden", 0, [](PlayerHudTest& t, bool on) { t.m_gm->setHideJoinMessage(on ? 1 : 0); }},
        {"the scene's player limit", 1, [](PlayerHudTest& t, bool on) { t.m_gm->setMaxPlayersInScene(on ? 1 : 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Hud& h = hud(row.player);
        // Twenty frames, 1.25 s, let the entry fade in. The check after it matters: an entry
        // already at 0 could not show that hiding works.
        frames(h, 20);
        ASSERT_GT(h.getAlpha(), 0.f);
        row.set(*this, true);
        frames(h, 1);
        EXPECT_EQ(h.getAlpha(), 0.f) << "no fade";
        EXPECT_EQ(h.isVisible(), 0);
        // The hiding condition is still in force here, so the entry can only be visible because
        // this switch overrides it.
        Hud::m_alwaysVisible = 1;
        frames(h, 1);
        EXPECT_EQ(h.isVisible(), 1);
        // The override is taken back before the condition is lifted, so the last check sees
        // ordinary visibility.
        Hud::m_alwaysVisible = 0;
        row.set(*this, false);
        frames(h, 1);
        EXPECT_EQ(h.isVisible(), 1);
        removeActor(m_actors.back());
        m_actors.pop_back();
    }
}

TEST_F(PlayerHudTest, OnlyTheNextPlayerToJoinShowsItsPromptAndOnlyWithAConnectedPad) {
    // The pointer is null when another input adapter already existed at SetUp, and the calls to
    // connect below would then dereference it.
    ASSERT_TRUE(m_input) << "the test connects its own pads";
    Hud& next = hud(2);
    Hud& later = hud(3);
    m_gm->getPlayer(2)->setPad(2);
    m_gm->getPlayer(3)->setPad(3);
    frames(next, 2);
    frames(later, 2);
    EXPECT_EQ(next.isJoinPrompt(), 1);
    EXPECT_EQ(next.isVisible(), 0) << "no pad of a waiting player is connected";
    // Pad 3 belongs to player 3, yet the prompt appears on player 2's entry: a pad of any waiting
    // player is enough, and the prompt goes to the next free slot.
    m_input->connect(3, 1);
    frames(next, 1);
    frames(later, 1);
    EXPECT_EQ(next.isVisible(), 1);
    EXPECT_EQ(later.isVisible(), 0) << "not the next to join";
    EXPECT_EQ(next.getPulseScale(), 0.f) << "no Glet icon on a prompt";
    frames(next, 10);
    EXPECT_NEAR(next.getAlpha(), 0.2f, 1e-5f) << "a prompt's entry is dimmed; its text blinks";
    m_input->connect(3, 0);
}

TEST_F(PlayerHudTest, DurationsOfZeroInDataReachTheirEndAtOnce) {
    // This template keeps its other defaults. The increment of 3 below takes the path through the
    // wobble, so the zero wobble duration is exercised as well as growth and shrinking.
    HudTemplate zero;
    zero.m_fadeInDuration = 0.f;
    zero.m_fullDisplayDuration = 0.f;
    zero.m_fadeOutDuration = 0.f;
    zero.m_growDuration = 0.f;
    zero.m_shrinkDuration = 0.f;
    zero.m_wobbleDuration = 0.f;
    Hud& h = hud(0, &zero);
    Hud::addPendingScoreIncrement(0, 3);
    for (u32 i = 0; i < 16; ++i) {
        h.Update(Dt);
        // Dividing the elapsed time by a duration of 0 would give infinity, or NaN when the time
        // is 0 too. Each frame is checked, since a bad value could be overwritten by the next
        // state.
        EXPECT_TRUE(std::isfinite(h.getAlpha())) << i;
        EXPECT_TRUE(std::isfinite(h.getPulseScale())) << i;
    }
    EXPECT_EQ(h.getPulseState(), Hud::Pulse_Idle);
    EXPECT_EQ(Hud::getScore(0), 3u);
    EXPECT_NEAR(h.getAlpha(), 0.2f, 1e-6f) << "straight to the dimmed opacity";
    // And a frame of no time.
    h.Update(0.f);
    // Zero time over zero durations is the 0 / 0 case, which must not leave NaN in the opacity.
    EXPECT_TRUE(std::isfinite(h.getAlpha()));
}

TEST_F(PlayerHudTest, ClearAllGletScoreFlushesEveryEntryAndZeroesTheFourScores) {
    hud(0);
    Hud::addPendingScoreIncrement(0, 4);
    Hud::setForcedDisplay(0);
    // Player 1 has a score but no entry on the HUD, so the clearing must go over the four players
    // and not just the registered entries.
    m_gm->setPlayerLevelScore(1, 9);
    // Flushing moves a pending increment into the score, so the scores have to be zeroed after it;
    // in the other order player 0 would be left with 4.
    Hud::clearAllGletScore();
    EXPECT_EQ(Hud::getPendingScoreIncrement(0), 0u);
    EXPECT_EQ(Hud::isForcedDisplay(0), 0);
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(m_gm->getPlayerLevelScore(i), 0u) << i;
}

TEST_F(PlayerHudTest, AnIndexPastThePlayersIsIgnoredByEveryStaticOperation) {
    Hud& h = hud(0);
    // With four players the indices run from 0 to 3, so 4 is the first one past the static tables
    // and would read or write just beyond them if unchecked.
    Hud::addPendingScoreIncrement(4, 5);
    Hud::setForcedDisplay(4);
    Hud::flushPendingScoreIncrements(4);
    Hud::maySendScoreMultiplierParticle(4, 2);
    // The queries answer with a neutral value, 0, a zero position or null, so a caller has to
    // allow for null from getPlayerComponent.
    EXPECT_EQ(Hud::processAddPendingGlet(4), 0u);
    EXPECT_EQ(Hud::getScorePosFromPlayerIndex(4), Vec2d(0.f, 0.f));
    EXPECT_EQ(Hud::getPlayerComponent(4), nullptr);
    EXPECT_EQ(Hud::isForcedDisplay(4), 0);
    EXPECT_EQ(Hud::getPendingScoreIncrement(4), 0u);
    for (u32 i = 0; i < 4; ++i)
        EXPECT_EQ(m_gm->getPlayerLevelScore(i), 0u);
    // A registered entry answers its slot's place.
    h.setVisualOrder(2);
    // The place follows the visual order, not the player index: player 0 is expected on the third
    // slot. The template's own computation gives the reference value.
    const Vec2d expected = m_tpl.getScorePosFromVisualOrder(2, m_tpl.m_scoreMargin, false);
    EXPECT_EQ(Hud::getScorePosFromPlayerIndex(0), expected);
    EXPECT_NE(expected, Vec2d(0.f, 0.f));
    // Setting the order moves nothing by itself; the actor takes its new place in the next update.
    frames(h, 1);
    EXPECT_EQ(m_actors.back()->get2DPos(), expected) << "the actor stands on its slot";
    EXPECT_EQ(m_actors.back()->getScale(), Vec2d(64.f, 64.f)) << "W x the icon size ratio";
}

} // namespace
} // namespace playerhudtest
