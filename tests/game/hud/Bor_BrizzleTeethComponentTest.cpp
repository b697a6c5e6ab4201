// The world map's Brizzle and teeth counters: the template's record, the
// pulse, the count-up, the gained counts (a lower count flies nothing), the
// boxes on the safe frame, and the counters on a game's counts: the first
// visit, icons flown one after another, the fetch answer, the hidden
// display.
#include "game/hud/Bor_BrizzleTeethComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/math/AABB.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/events/EventManager.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/WorldMapCountsSupport.h"

namespace brizzleteethtest {
namespace {

using namespace ZOK;
typedef Bor_BrizzleTeethComponent Display;

// Serializes into a memory archive and copies the bytes out, since the archive ends with this
// function.
std::vector<u8> write(Bor_BrizzleTeethComponent_Template& object) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// Returns the serializer's recorded failure rather than asserting, so the same helper serves both
// whole and truncated records.
ReadFailure read(const std::vector<u8>& bytes, Bor_BrizzleTeethComponent_Template& object) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataRead);
    // Asked after Serialize, as the failure is only known once the fields have been read.
    return s.getReadFailure();
}

TEST(Bor_BrizzleTeethComponentTest, TheTemplateKeepsItsDefaultsAndEveryFieldThroughItsRecord) {
    const Bor_BrizzleTeethComponent_Template d;
    EXPECT_EQ(d.m_rightMargin, 0.01f);
    EXPECT_EQ(d.m_topMargin, 0.01f);
    EXPECT_EQ(d.m_boxWidth, 0.1f);
    EXPECT_EQ(d.m_boxHeight, 0.1f);
    EXPECT_EQ(d.m_boxGap, 0.01f);
    EXPECT_TRUE(d.m_font.isEmpty());
    EXPECT_TRUE(d.m_atlas.isEmpty());
    EXPECT_EQ(d.m_brizzleTextOffset, Vec2d(0.15f, 0.1f));
    EXPECT_EQ(d.m_brizzleTextHeight, 0.01f);
    EXPECT_EQ(d.m_teethTextOffset, Vec2d(0.05f, 0.1f));
    EXPECT_EQ(d.m_teethTextHeight, 0.1f);
    EXPECT_EQ(d.m_textColor, Color::white());
    EXPECT_EQ(d.m_pulseDuration, 0.5f);
    EXPECT_EQ(d.m_pulseAmplitude, 1.f);
    EXPECT_EQ(d.m_fadeSpeed, 1.f);
    EXPECT_EQ(d.m_countSpeed, 4.f);
    EXPECT_EQ(d.m_curveExaggeration, 0.1f);
    EXPECT_EQ(d.m_iconEndSize, 0.05f);
    EXPECT_EQ(d.m_middleDepth, 10.f);
    EXPECT_EQ(d.m_launchDelay, 0.5f);
    EXPECT_EQ(d.m_flightDuration, 1.f);

    // Sets fields from the first to the last of the record and leaves the rest at their defaults.
    // If one field were read with the wrong size, those after it would shift and come back wrong.
    Bor_BrizzleTeethComponent_Template filled;
    filled.m_rightMargin = 1.f;
    filled.m_boxGap = 2.f;
    filled.m_font = Path("fonts/score.fnt");
    filled.m_atlas = Path("hud/score_icons.tga");
    filled.m_brizzleTextOffset = Vec2d(3.f, 4.f);
    filled.m_teethTextHeight = 5.f;
    filled.m_textColor = Color(0.5f, 0.25f, 1.f, 1.f);
    filled.m_countSpeed = 6.f;
    filled.m_flightDuration = 7.f;
    const std::vector<u8> bytes = write(filled);
    Bor_BrizzleTeethComponent_Template back;
    ASSERT_EQ(read(bytes, back).cause, ReadFailureCause::None);
    EXPECT_EQ(back.m_rightMargin, 1.f);
    EXPECT_EQ(back.m_boxGap, 2.f);
    EXPECT_EQ(back.m_font, filled.m_font);
    EXPECT_EQ(back.m_atlas, filled.m_atlas);
    EXPECT_EQ(back.m_brizzleTextOffset, Vec2d(3.f, 4.f));
    EXPECT_EQ(back.m_teethTextHeight, 5.f);
    EXPECT_EQ(back.m_textColor, filled.m_textColor);
    EXPECT_EQ(back.m_countSpeed, 6.f);
    EXPECT_EQ(back.m_flightDuration, 7.f) << "the last field";

    // The record ends with the flight duration, big-endian.
    ASSERT_GE(bytes.size(), 4u);
    // 7.0 is 1.75 * 4, which as a 32-bit float is 0x40E00000; the highest byte comes first.
    const std::vector<u8> tail(bytes.end() - 4, bytes.end());
    EXPECT_EQ(tail, (std::vector<u8>{0x40, 0xE0, 0x00, 0x00}));

    // Two bytes short leaves half of the last float, so the read fails on the flight duration.
    Bor_BrizzleTeethComponent_Template cut;
    EXPECT_NE(read(std::vector<u8>(bytes.begin(), bytes.end() - 2), cut).cause, ReadFailureCause::None)
        << "a truncated record fails its read";
}

// The factor is 1 + amplitude * sin(pi * time / duration) within the duration and exactly 1
// outside it. A quarter of the way in at amplitude 0.5 it is 1 + 0.5 * 0.7071, about 1.354.
TEST(Bor_BrizzleTeethComponentTest, ThePulseIsASineBumpOverItsDuration) {
    struct Row {
        const char* name;
        f32 time, duration, amplitude, factor;
    };
    const Row rows[] = {
        {"at its start", 0.f, 0.5f, 1.f, 1.f},
        {"at its middle", 0.25f, 0.5f, 1.f, 2.f},
        {"a quarter in, half amplitude", 0.125f, 0.5f, 0.5f, 1.f + 0.5f * std::sin(3.14159265f / 4.f)},
        {"past its end", 0.6f, 0.5f, 1.f, 1.f},
        {"no pulse (1e30)", Display::NoPulse, 0.5f, 1.f, 1.f},
        {"a zero duration never divides", 0.f, 0.f, 1.f, 1.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(Display::updatePulse(row.time, row.duration, row.amplitude), row.factor, 1e-5f);
    }
}

// A step adds speed times dt, here 4 * 0.1 = 0.4, after lifting the shown value to at least one
// below the target: from 0 towards 5 it goes to 4 and then 4.4. A large gain thus never takes
// longer to count than a gain of one.
TEST(Bor_BrizzleTeethComponentTest, TheCountRisesAtItsSpeedFromOneBelowAndJumpsDownWithAPulse) {
    struct Row {
        const char* name;
        f32 shown;
        i32 target;
        f32 dt;
        f32 shownAfter;
        bool reached;
    };
    const Row rows[] = {
        {"at its target: nothing", 3.f, 3, 0.1f, 3.f, false},
        {"one below, a tenth at 4/s", 2.f, 3, 0.1f, 2.4f, false},
        {"far below: raised to one below first", 0.f, 5, 0.1f, 4.4f, false},
        {"the step that reaches it is capped", 2.9f, 3, 0.1f, 3.f, true},
        {"above: takes the target at once", 7.f, 2, 0.1f, 2.f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new counter for each row, so the pulse time starts at NoPulse and a pulse from an
        // earlier row cannot satisfy the check.
        Display::Counter counter;
        counter.m_shown = row.shown;
        counter.m_target = row.target;
        // True is returned only by the step that arrives: 2.9 + 0.4 would pass 3, so it is held at
        // 3 and reported. A counter already on its target returns false, or its pulse would
        // restart each frame.
        EXPECT_EQ(Display::stepCount(counter, row.dt, 4.f), row.reached);
        EXPECT_NEAR(counter.m_shown, row.shownAfter, 1e-5f);
        EXPECT_EQ(counter.m_pulseTime, row.reached ? 0.f : Display::NoPulse) << "a pulse starts on reaching";
    }
}

// Counts are unsigned, so 2 - 3 would wrap to 4294967295 icons; a lower count has to be caught
// before subtracting. The recorded value 0xFFFFFFFF means there was no earlier visit, and that too
// gives 0.
TEST(Bor_BrizzleTeethComponentTest, TheGainedCountIsZeroWithoutARecordOrForALowerCount) {
    struct Row {
        const char* name;
        u32 current, recorded, gained;
    };
    const Row rows[] = {
        {"two more", 5, 3, 2},
        {"unchanged", 3, 3, 0},
        {"a lower count does not wrap", 2, 3, 0},
        {"no visit recorded", 9, 0xFFFFFFFFu, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Display::countGained(row.current, row.recorded), row.gained);
    }
}

TEST(Bor_BrizzleTeethComponentTest, TheBoxesSitInsideTheTopRightOfTheSafeFrame) {
    // The managers create the renderer's adapter that the next line fetches, and must stay alive
    // for as long as it is used.
    testsupport::StartupManagers managers(testsupport::StartupManagers::Renderer);
    GFXAdapter& gfx = *GFXAdapter::instance();
    // Set before the safe frame is computed, because the frame follows the resolution: 15% of 640
    // is 96, half of it on each side, which gives the offset 48.
    gfx.setResolution(640, 480);
    Vec2d offset, size;
    gfx.computeSafeFrame(offset, size);
    ASSERT_EQ(offset, Vec2d(48.f, 36.f)) << "85% of 640 x 480";
    const Bor_BrizzleTeethComponent_Template tpl;
    AABB brizzle, teeth;
    // Margins and box sizes are fractions of the whole screen, not of the safe frame: 0.01 * 640 =
    // 6.4 and 0.1 * 640 = 64. From the safe right edge, 592 - 6.4 = 585.6 and 585.6 - 64 = 521.6;
    // another 6.4 to the left ends the Brizzle box at 515.2.
    Display::computeBoxes(tpl, offset, size, 640.f, 480.f, brizzle, teeth);
    // Teeth: 6.4 px in from the safe right edge (592), 4.8 px below its top
    // (36), 64 x 48; the Brizzle box 6.4 px to its left.
    EXPECT_NEAR(teeth.getMin().x, 521.6f, 1e-3f);
    EXPECT_NEAR(teeth.getMax().x, 585.6f, 1e-3f);
    EXPECT_NEAR(teeth.getMin().y, 40.8f, 1e-3f);
    EXPECT_NEAR(teeth.getMax().y, 88.8f, 1e-3f);
    EXPECT_NEAR(brizzle.getMin().x, 451.2f, 1e-3f);
    EXPECT_NEAR(brizzle.getMax().x, 515.2f, 1e-3f);
    EXPECT_NEAR(brizzle.getMin().y, 40.8f, 1e-3f);
}

// The result is the middle control point of the flight's curve. It moves from the screen centre
// towards the flight, and three cases are covered: a flight to one side of the centre, one
// straight through it, and one whose start and end coincide.
TEST(Bor_BrizzleTeethComponentTest, TheFlightBendsAwayFromTheScreenCentre) {
    // A flight along the top of a 640 x 480 screen: its normal points down
    // to the centre, which is 200 px away, past the 64 px bend: the centre.
    EXPECT_EQ(Display::computeExageratedCenterPoint(Vec2d(0.f, 40.f), Vec2d(640.f, 40.f), 0.1f, 640.f, 480.f),
              Vec2d(320.f, 240.f));
    // A flight through the centre: bent 64 px off it along the normal.
    const Vec2d bent =
        Display::computeExageratedCenterPoint(Vec2d(0.f, 240.f), Vec2d(640.f, 240.f), 0.1f, 640.f, 480.f);
    EXPECT_NEAR(bent.x, 320.f, 1e-4f);
    // Either side of the flight is accepted, so only the distance from the centre line is
    // compared.
    EXPECT_NEAR(std::fabs(bent.y - 240.f), 64.f, 1e-4f);
    // A flight of no length has no normal: the centre.
    EXPECT_EQ(Display::computeExageratedCenterPoint(Vec2d(5.f, 5.f), Vec2d(5.f, 5.f), 0.1f, 640.f, 480.f),
              Vec2d(320.f, 240.f));
}

TEST(Bor_BrizzleTeethComponentTest, AnIconEasesFromItsStartThroughTheCurveToItsEnd) {
    Display::MovingIcon icon;
    icon.m_start = Vec3d(0.f, 0.f, 0.5f);
    icon.m_middle = Vec3d(100.f, 0.f, 0.5f);
    icon.m_end = Vec3d(200.f, 100.f, 0.5f);
    // A negative time is the wait before launch: -0.5 + 0.25 = -0.25 still waits at the start
    // point, and the next step of 0.5 brings the time to 0.25 and launches the icon.
    icon.m_time = -0.5f;
    icon.m_duration = 1.f;
    icon.m_sizeFactor = 20.f;
    EXPECT_FALSE(icon.update(0.25f, 10.f, nullptr));
    EXPECT_FALSE(icon.m_started) << "still waiting for its launch";
    EXPECT_EQ(icon.m_pos, Vec3d(0.f, 0.f, 0.5f));
    EXPECT_FALSE(icon.update(0.5f, 10.f, nullptr));
    EXPECT_TRUE(icon.m_justStarted);
    // t = 0.25: s = 0.5 (1 - 0.125) = 0.4375; the two legs' points are
    // (50, 0) and (125, 25).
    EXPECT_NEAR(icon.m_pos.x, 0.5625f * 50.f + 0.4375f * 125.f, 1e-3f);
    EXPECT_NEAR(icon.m_pos.y, 0.4375f * 25.f, 1e-3f);
    // 20 / (10 - 0) = 2, so an icon nearer the camera is drawn larger.
    EXPECT_EQ(icon.m_size, 2.f) << "size factor / (camera depth - world depth 0)";
    EXPECT_FALSE(icon.update(0.25f, 10.f, nullptr));
    EXPECT_FALSE(icon.m_justStarted) << "only on the frame it leaves";
    // The time is now 1.5 against a duration of 1. The true return reports the arrival, and the
    // position is held at the end rather than carried past it.
    EXPECT_TRUE(icon.update(1.f, 10.f, nullptr));
    EXPECT_EQ(icon.m_pos, Vec3d(200.f, 100.f, 0.5f)) << "arrived at its end";
}

// The display on an actor of a game whose counts the test sets.
class BrizzleTeethGameTest : public worldmapcounts::WorldMapCountsFixture {
public:
    // Totals and recorded counts must be set before this call, as the counters take their starting
    // values while the component loads.
    Display& load() {
        m_actor = placed("score", Vec3d());
        return *zoktest::addLoadedComponent<Display>(*m_actor, m_tpl);
    }
    void TearDown() override {
        // The actor goes first, while the world and renderer its display uses still exist, and the
        // base fixture's teardown comes last. The pointer is null if a test never called load().
        if (m_actor)
            removeActor(m_actor);
        // The quad index buffer the display's atlas shares is the renderer's.
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removeInternalBuffers();
        WorldMapCountsFixture::TearDown();
    }
    // Broadcasts through the event manager, so the display must have registered for the event to
    // answer. The return value is the handled flag that the display writes into the event.
    static u32 show(const Vec3d& at, u32 flag = 1) {
        Bor_EventShowBrizzleToothScore event;
        event.m_show = flag;
        event.m_position = at;
        EventManager::instance()->broadcastEvent(&event);
        return event.m_handled;
    }
    // Busy starts at the event's own default, so the display has to set it for a 1 to come back.
    static u32 busy() {
        Bor_EventFetchBrizzleToothScoreInfos event;
        EventManager::instance()->broadcastEvent(&event);
        return event.m_busy;
    }
    Bor_BrizzleTeethComponent_Template m_tpl;
    latesequencetest::LoggingActor* m_actor = nullptr;
};

TEST_F(BrizzleTeethGameTest, OnAFirstVisitTheCountersShowTheTotalsAndNothingFlies) {
    setTotals(4, 2);
    // With no visit recorded there is nothing to compare the totals with, so the counters start at
    // 4 and 2 outright and the later show request queues no icon.
    setRecorded(0xFFFFFFFFu, 0xFFFFFFFFu);
    Display& display = load();
    EXPECT_EQ(display.getCounter(Display::Kind_Brizzle).m_target, 4);
    EXPECT_EQ(display.getCounter(Display::Kind_Brizzle).m_shown, 4.f);
    EXPECT_EQ(display.getCounter(Display::Kind_Tooth).m_target, 2);
    EXPECT_EQ(display.getCounter(Display::Kind_Brizzle).m_texts[0].m_text, "4");
    // The text's friendly id equals the name the actor was placed under in load().
    EXPECT_EQ(display.getCounter(Display::Kind_Brizzle).m_texts[0].m_friendly, StringID("score"));
    EXPECT_EQ(show(Vec3d()), 1u) << "the event is answered";
    EXPECT_TRUE(display.getIcons().empty());
    EXPECT_EQ(busy(), 0u);
}

TEST_F(BrizzleTeethGameTest, EachGainedBrizzleAndToothFliesInTurnAndCountsUpOnArrival) {
    setTotals(1, 0);
    setRecorded(1, 0);
    Display& display = load();
    EXPECT_EQ(display.isShown(), 0) << "hidden until asked";
    // Raised after loading, so the counter still stands at the recorded 1. The show request then
    // finds 3 - 1 = 2 Brizzles and 1 - 0 = 1 tooth gained.
    setTotals(3, 1);
    EXPECT_EQ(show(Vec3d(2.f, 3.f, 0.f)), 1u);
    ASSERT_EQ(display.getIcons().size(), 3u) << "two Brizzles then a tooth";
    const Display::Kind kinds[] = {Display::Kind_Brizzle, Display::Kind_Brizzle, Display::Kind_Tooth};
    // The first icon waits 1 s and each later one 0.5 s more, the template's launch delay. The
    // delays run on across the two kinds, so the tooth follows the second Brizzle.
    const f32 starts[] = {-1.f, -1.5f, -2.f};
    for (u32 i = 0; i < 3; ++i) {
        EXPECT_EQ(display.getIcons()[i].m_kind, kinds[i]);
        EXPECT_EQ(display.getIcons()[i].m_time, starts[i]) << "launched one after another";
    }
    EXPECT_EQ(busy(), 1u) << "busy while icons wait for their launch";

    // Frames of 0.1 s: the first lands at 2 s, the second at 2.5 s, the
    // tooth at 3 s; each landing counts its counter up.
    std::vector<i32> brizzleTargets;
    // 40 frames make 4 s. The tooth lands at 3 s, which leaves time for the last count-up, 0.25 s
    // at 4 per second.
    for (int frame = 0; frame < 40; ++frame) {
        display.Update(0.1f);
        brizzleTargets.push_back(display.getCounter(Display::Kind_Brizzle).m_target);
    }
    // Index 18 is the state after 19 frames, 1.9 s, and index 20 after 2.1 s. The frame at 2.0 s
    // itself is not checked, since repeated steps of 0.1 need not sum to it exactly.
    EXPECT_EQ(brizzleTargets[18], 1);
    EXPECT_EQ(brizzleTargets[20], 2) << "the first arrived";
    EXPECT_EQ(brizzleTargets[25], 3) << "the second arrived";
    EXPECT_TRUE(display.getIcons().empty());
    EXPECT_EQ(display.getCounter(Display::Kind_Tooth).m_target, 1);
    // The target jumps by one on each landing while the shown value follows at the count speed, so
    // both have to be checked.
    EXPECT_EQ(display.getCounter(Display::Kind_Brizzle).m_shown, 3.f) << "counted up";
    EXPECT_EQ(display.getCounter(Display::Kind_Brizzle).m_texts[0].m_text, "3");
    EXPECT_EQ(busy(), 0u);
}

TEST_F(BrizzleTeethGameTest, WhileHiddenNothingCountsOrFliesAndALowerCountFliesNothing) {
    setTotals(2, 0);
    setRecorded(2, 0);
    Display& display = load();
    setTotals(3, 0);
    // Asking to hide still compares the counts and queues the gained Brizzle; only its flight is
    // held back.
    show(Vec3d(), 0);
    ASSERT_EQ(display.getIcons().size(), 1u);
    // Alpha falls from 1 by 0.25 a frame and reaches 0 on the fourth. The icon's time therefore
    // advances three times, -1 + 3 * 0.25 = -0.25, and the other frames leave it alone.
    for (int frame = 0; frame < 16; ++frame)
        display.Update(0.25f);
    EXPECT_EQ(display.getAlpha(), 0.f) << "faded out";
    EXPECT_EQ(display.getIcons().size(), 1u) << "queued until shown";
    EXPECT_EQ(display.getIcons()[0].m_time, -0.25f) << "only the three frames before alpha reached 0 ran";

    setRecorded(5, 0);
    // One icon is still queued from before, so the check is that the size does not change, not
    // that the queue is empty.
    const u32 before = u32(display.getIcons().size());
    show(Vec3d());
    EXPECT_EQ(display.getIcons().size(), before) << "3 Brizzles against 5 recorded: none, not four billion";
}

} // namespace
} // namespace brizzleteethtest
