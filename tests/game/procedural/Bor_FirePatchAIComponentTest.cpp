// The fire patch: the sub-patch layout drawn from a fresh seeder, the
// period draw, the front and the tail through ignite, burn, extinguish and
// off, the sub-patch frame states, the damage shape along a straight curve
// and its punches, going out by contact and by a successful hit, the
// markers, the loop sound following the front, the steps and periods that
// would never end, and the template's record.
#include "game/procedural/Bor_FirePatchAIComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/math/Seeder.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "support/ComponentLoading.h"
#include "support/FxControllerFakes.h"
#include "tests/game/GameTemplateDatabaseFixture.h"
#include "tests/game/ai/StrikeTestSupport.h"

namespace firepatchtest {
namespace {

using namespace ZOK;
// A fixture builds a fire on a straight curve, lights and puts it out with events, and steps it
// one update and one draw at a time. Update moves the front and the tail and punches with the
// damage shape that the previous Draw left, so damage runs one frame behind the picture. The
// sub-patches take their random sizes and periods from the shared seeder, which the tests reset to
// a known seed and follow with a seeder of their own. The last part writes a template to bytes and
// loads it back.
typedef Bor_FirePatchAIComponent F;
typedef Bor_FirePatchAIComponent_Template T;

// A straight curve along +x of that length, in the actor's frame.
void straightCurve(Actor& a, f32 length) {
    // The handles sit at one and two thirds of the length, so x grows evenly with the curve
    // parameter and a distance along the curve is also an x offset. For a length of 9 the control
    // points are at 0, 3, 6 and 9.
    auto* curve = new BezierCurveComponent();
    BezierCurve& c = curve->getCurve();
    c.m_points.push_back(BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(length / 3.f, 0.f, 0.f)));
    c.m_points.push_back(
        BezierCurve::Point(Vec3d(length, 0.f, 0.f), Vec3d(2.f * length / 3.f, 0.f, 0.f), Vec3d(length, 0.f, 0.f)));
    a.addComponent(curve);
    curve->init();
}

class FirePatchTest : public striketest::StrikeFixture {
protected:
    void SetUp() override {
        StrikeFixture::SetUp();
        // The shared seeder outlives a test, so without this reset the layouts would depend on
        // which tests ran before.
        Seeder::resetShared(0);
        // At 10 units a second the default 0.1 s frame moves the front by exactly one unit, the
        // step that most expected numbers below count in.
        m_tpl.m_spreadSpeed = 10.f;
    }
    void TearDown() override {
        // The fire goes before the base fixture takes down the world it was punching in.
        m_fireActor.reset();
        StrikeFixture::TearDown();
    }
    // The fire at pos on a straight curve of that length, active.
    F* fire(f32 length, Vec2d pos = Vec2d(0.f, 0.f), bool withFx = false, bool flipped = false) {
        m_fireActor.reset(new Actor());
        m_fireActor->setPos(Vec3d(pos.x, pos.y, 0.f));
        m_fireActor->setFlipped(flipped ? 1 : 0);
        straightCurve(*m_fireActor, length);
        if (withFx) {
            m_fireActor->addComponent(new SoundComponent());
            m_fx = new FXControllerComponent();
            // The control is named after the fire's own loop effect; under another name the start
            // request would find nothing to play.
            m_fxTpl.m_fxControls.push_back(fxtest::soundControl(F::loopFx()));
            m_fxTpl.onTemplateLoaded();
            m_fx->setTemplate(&m_fxTpl);
            // The recorder stands in for the real effect services and has to be set before the
            // controller is loaded on the actor.
            m_fx->setServices(&m_fxRec);
            m_fireActor->addComponent(m_fx);
            m_fx->onActorLoaded(Pickable::HotReloadType(0));
        }
        F* f = zoktest::addLoadedComponent<F>(*m_fireActor, m_tpl);
        f->onBecomeActive();
        return f;
    }
    void generic(const char* id) {
        EventGeneric e;
        e.m_id = StringID(id);
        m_fireActor->onEvent(&e);
    }
    // One update and one draw, as the frame runs them.
    void frame(F* f, f32 dt = 0.1f) {
        // This order is part of what is tested: the update works with the shape of the last draw,
        // then the draw prepares the one for the next update.
        f->Update(dt);
        f->Draw();
    }

    T m_tpl;
    std::unique_ptr<Actor> m_fireActor;
    FXControllerComponent_Template m_fxTpl;
    fxtest::RecordingFxServices m_fxRec;
    FXControllerComponent* m_fx = nullptr;
};

// Repeats the layout step by step with a second seeder and compares each sub-patch. The order of
// draws is the rule being kept: offset, then size, then period, with the first sub-patch drawing
// neither offset nor size. Saved layouts of a given seed would change if two draws were swapped or
// one were added.
TEST_F(FirePatchTest, TheSubPatchLayoutFollowsTheSeederInItsOrder) {
    struct Row {
        const char* name;
        f32 length, spacing;
        f32 offsetMin, offsetMax, scaleMin, scaleMax;
        u32 periodMin, periodMax;
        u32 mirrorMode;
        bool smoke;
    };
    const Row rows[] = {
        {"even sizes, mirror even", 9.5f, 1.f, 0.f, 0.f, 1.f, 1.f, 2, 2, 0, false},
        {"random offsets and sizes, none mirrored", 9.5f, 1.f, -0.2f, 0.3f, 0.5f, 1.5f, 2, 2, 1, false},
        {"random periods, all mirrored, with smoke", 6.f, 0.75f, 0.1f, 0.2f, 0.8f, 1.2f, 1, 4, 2, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fire of the previous row has used up draws, so the seed is set again before this
        // row's fire is built.
        Seeder::resetShared(0);
        m_tpl.m_patchSpacing = row.spacing;
        m_tpl.m_offsetMin = row.offsetMin;
        m_tpl.m_offsetMax = row.offsetMax;
        m_tpl.m_scaleMin = row.scaleMin;
        m_tpl.m_scaleMax = row.scaleMax;
        m_tpl.m_framePeriodMin = row.periodMin;
        m_tpl.m_framePeriodMax = row.periodMax;
        m_tpl.m_mirrorMode = row.mirrorMode;
        m_tpl.m_useSmoke = row.smoke ? 1 : 0;
        // The patch length stays at its default of 1, so a size factor is also a length in units,
        // and a height is 2 times the factor.
        m_tpl.m_patchHeight = 2.f;
        F* f = fire(row.length);
        // The same draws from a seeder of our own.
        Seeder s(0);
        f32 start = 0.f;
        const auto& patches = f->getFirePatches();
        ASSERT_FALSE(patches.empty());
        for (u32 k = 0; k < patches.size(); ++k) {
            SCOPED_TRACE(k);
            // The first sub-patch takes the lowest offset and its natural size without a draw, but
            // its period can still be drawn.
            f32 offset = row.offsetMin, factor = 1.f;
            if (k > 0) {
                // Starts are evenly spaced whatever the sizes: a large sub-patch overlaps the next
                // one and does not push it along.
                start += row.spacing;
                offset = s.GetFloat(row.offsetMin, row.offsetMax);
                factor = s.GetFloat(row.scaleMin, row.scaleMax);
                // A size that would reach the end of the curve is dropped for the natural one,
                // though its draw is spent. On 9.5 units, a factor of 1.5 at start 8 reaches 9.5
                // and becomes 1; the sub-patch then ends at 9 and one more follows.
                if (start + factor >= row.length)
                    factor = 1.f;
            }
            // Equal bounds take no draw. Bounds of 1 and 4 give 1 + draw % 4, so both ends can
            // come up.
            const u32 period = row.periodMin == row.periodMax
                                   ? row.periodMin
                                   : row.periodMin + s.GetU32() % (row.periodMax - row.periodMin + 1);
            // Judged again after the factor may have gone back to 1. The last sub-patch is pulled
            // back to end exactly at the end of the curve.
            const bool last = start + factor >= row.length;
            const F::SubPatch& p = patches[k];
            EXPECT_FLOAT_EQ(p.m_start, last ? row.length - factor : start);
            EXPECT_EQ(p.m_offset, offset);
            EXPECT_EQ(p.m_length, factor);
            EXPECT_EQ(p.m_height, 2.f * factor);
            EXPECT_EQ(p.m_framePeriod, period);
            // Mode 0 mirrors the even sub-patches, mode 2 all of them and mode 1 none.
            EXPECT_EQ(p.m_mirrored, row.mirrorMode == 2 || (row.mirrorMode == 0 && k % 2 == 0));
            EXPECT_EQ(p.m_patchState, F::PatchState_Off);
            // Holds for every k, so it fails both if the layout stops early and if it goes on past
            // the last sub-patch.
            EXPECT_EQ(last, k + 1 == patches.size());
        }
        EXPECT_EQ(f->getSmokePatches().size(), row.smoke ? patches.size() : 0u);
        // Equal states mean equal numbers of draws. In the row with smoke this also shows that the
        // smoke sub-patches take none of their own.
        EXPECT_EQ(Seeder::getSharedSeeder().getState(), s.getState()) << "no other draw";
    }
}

TEST_F(FirePatchTest, NinePointFiveUnitsGiveTenSubPatchesTheLastPulledBack) {
    F* f = fire(9.5f);
    // The tenth would run from 9 to 10, past 9.5, so it starts at 8.5 and overlaps the ninth by
    // half a unit.
    const std::vector<f32> want = {0.f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 8.5f};
    ASSERT_EQ(f->getFirePatches().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_FLOAT_EQ(f->getFirePatches()[i].m_start, want[i]) << i;
    // The box of the first: its start and end points on the curve.
    EXPECT_NEAR(f->getFirePatches()[0].m_boxMin.x, 0.f, 1e-4f);
    EXPECT_NEAR(f->getFirePatches()[0].m_boxMax.x, 1.f, 1e-3f);
}

// A spacing of 0 or less would keep the start from moving towards the end, so no layout is made.
// The curve must also be longer than a sub-patch: equal lengths are refused too.
TEST_F(FirePatchTest, SpacingsAndCurvesThatWouldNeverEndBuildNothing) {
    struct Row {
        const char* name;
        f32 length, spacing, patchLength;
    };
    const Row rows[] = {
        {"spacing 0", 5.f, 0.f, 1.f},
        {"negative spacing", 5.f, -1.f, 1.f},
        {"curve no longer than a sub-patch", 1.f, 1.f, 1.f},
    };
    for (const Row& row : rows) {
        m_tpl.m_patchSpacing = row.spacing;
        m_tpl.m_patchLength = row.patchLength;
        F* f = fire(row.length);
        // The flag says that the build has been done, not that it made any sub-patches.
        EXPECT_TRUE(f->arePatchesBuilt()) << row.name;
        EXPECT_TRUE(f->getFirePatches().empty()) << row.name;
        // The fire still runs and its damage shape still follows it.
        generic("Open");
        for (int i = 0; i < 3; ++i)
            frame(f);
        // After three frames the front is at 3. That is still short of the 5-unit curves, while
        // the 1-unit curve was passed in the second frame and burns.
        EXPECT_EQ(f->getState(), row.length < 3.f ? F::FireState_Burning : F::FireState_Igniting) << row.name;
    }
}

TEST_F(FirePatchTest, ThePeriodDrawAndPeriodsThatWouldDivideByZero) {
    struct Row {
        const char* name;
        u32 min, max;
        bool draws;
    };
    const Row rows[] = {
        {"equal bounds", 3, 3, false},
        {"both zero", 0, 0, false},
        {"max below min takes the min", 5, 4, false},
        {"a range", 2, 5, true},
        {"the whole range", 0, 0xFFFFFFFFu, true},
    };
    for (const Row& row : rows) {
        Seeder::resetShared(7);
        Seeder s(7);
        // Bounds of 2 and 5 give 2 + draw % 4. A maximum below the minimum gives the minimum
        // instead of a wrapped range.
        const u32 got = F::drawFramePeriod(row.min, row.max);
        if (row.draws) {
            // The width has to be 64 bits: from 0 to 0xFFFFFFFF there are 2^32 values, which is 0
            // in 32 bits and would make the remainder divide by zero.
            const u64 range = u64(row.max) - row.min + 1;
            EXPECT_EQ(got, row.min + u32(u64(s.GetU32()) % range)) << row.name;
        } else {
            EXPECT_EQ(got, row.min) << row.name;
        }
        // The returned value alone cannot show whether a draw was wasted on equal bounds; the
        // seeder's state can.
        EXPECT_EQ(Seeder::getSharedSeeder().getState(), s.getState()) << row.name;
    }
    // A period of 0 means no step at all, and it is caught before the remainder is taken, on frame
    // 0 as well.
    EXPECT_FALSE(F::isStepFrame(0, 0));
    EXPECT_FALSE(F::isStepFrame(6, 0));
    EXPECT_TRUE(F::isStepFrame(6, 3));
    EXPECT_FALSE(F::isStepFrame(7, 3));

    // A fire whose sub-patches have a period of 0 runs and never steps them.
    m_tpl.m_framePeriodMin = m_tpl.m_framePeriodMax = 0;
    // The start range must not be empty, or the loss of a step would not show: the sub-patches
    // should be seen waiting at frame 0 of their start.
    m_tpl.m_fireStartLast = 2;
    F* f = fire(5.f);
    generic("Open");
    for (int i = 0; i < 10; ++i)
        frame(f);
    for (const F::SubPatch& p : f->getFirePatches()) {
        EXPECT_EQ(p.m_patchState, F::PatchState_Start);
        EXPECT_EQ(p.m_frame, 0u);
    }
}

// Each step moves the front or the tail by one unit, and a state changes when the end is passed,
// not when it is reached. On the 4-unit curve the front reaches 4 while igniting; the next frame
// would make it 5, so it is clamped to 4 and the fire burns. The tail goes the same way from 4 to
// off. With a tail margin of 1, it has to pass 5 instead, and is then set back to 4.
TEST_F(FirePatchTest, TheFrontAndTheTailThroughTheFiresStates) {
    struct Step {
        const char* event; // null: none
        F::FireState state;
        f32 front, tail;
    };
    struct Row {
        const char* name;
        bool smoke, frontStops;
        f32 tailMargin;
        std::vector<Step> steps; // each: the event, then one 0.1 s frame
    };
    const Row rows[] = {
        {"plain",
         false,
         false,
         0.f,
         {{"Open", F::FireState_Igniting, 1.f, 0.f},
          {nullptr, F::FireState_Igniting, 2.f, 0.f},
          {"Open", F::FireState_Igniting, 3.f, 0.f}, // lighting a lit fire does nothing
          {nullptr, F::FireState_Igniting, 4.f, 0.f},
          {nullptr, F::FireState_Burning, 4.f, 0.f}, // past the 4-unit curve: clamped
          {"Close", F::FireState_Extinguishing, 4.f, 1.f},
          {nullptr, F::FireState_Extinguishing, 4.f, 2.f},
          {nullptr, F::FireState_Extinguishing, 4.f, 3.f},
          {nullptr, F::FireState_Extinguishing, 4.f, 4.f},
          {nullptr, F::FireState_Off, 4.f, 4.f},
          {"Close", F::FireState_Off, 4.f, 4.f}}}, // putting out an unlit fire does nothing
        {"put out while igniting, the front runs on",
         false,
         false,
         0.f,
         {{"Open", F::FireState_Igniting, 1.f, 0.f},
          {"Close", F::FireState_Extinguishing, 2.f, 1.f},
          {nullptr, F::FireState_Extinguishing, 3.f, 2.f},
          {nullptr, F::FireState_Extinguishing, 4.f, 3.f},
          {nullptr, F::FireState_Extinguishing, 4.f, 4.f},
          {nullptr, F::FireState_Off, 4.f, 4.f}}},
        {"put out while igniting, the front stops",
         false,
         true,
         0.f,
         {{"Open", F::FireState_Igniting, 1.f, 0.f},
          {nullptr, F::FireState_Igniting, 2.f, 0.f},
          {"Close", F::FireState_Extinguishing, 2.f, 1.f},
          {nullptr, F::FireState_Extinguishing, 2.f, 2.f},
          {nullptr, F::FireState_Off, 2.f, 2.f}}},
        {"with smoke and a tail margin",
         true,
         false,
         1.f,
         {{"Open", F::FireState_Igniting, -1.f, 0.f},
          {nullptr, F::FireState_Igniting, 0.f, 0.f},
          {"Close", F::FireState_Extinguishing, 1.f, -1.f},
          {nullptr, F::FireState_Extinguishing, 2.f, 0.f},
          {nullptr, F::FireState_Extinguishing, 3.f, 1.f},
          {nullptr, F::FireState_Extinguishing, 4.f, 2.f},
          {nullptr, F::FireState_Extinguishing, 4.f, 3.f},
          {nullptr, F::FireState_Extinguishing, 4.f, 4.f},
          {nullptr, F::FireState_Extinguishing, 4.f, 5.f},
          {nullptr, F::FireState_Off, 4.f, 4.f}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_useSmoke = row.smoke ? 1 : 0;
        // Set, the front stays where it was when the fire was put out, and the fire is off once
        // the tail passes that point: with the front at 2, the tail reaches 2 and the next frame
        // is off.
        m_tpl.m_frontStopsWhenOut = row.frontStops ? 1 : 0;
        m_tpl.m_tailMargin = row.tailMargin;
        F* f = fire(4.f);
        // With smoke the front starts 2 units before the curve, which equals the default smoke
        // lead, so the smoke begins at the curve's start. The tail, too, comes in from -2 when the
        // fire is put out.
        EXPECT_EQ(f->getFront(), row.smoke ? -2.f : 0.f) << "at load";
        int n = 0;
        for (const Step& s : row.steps) {
            SCOPED_TRACE(n++);
            if (s.event)
                generic(s.event);
            frame(f);
            EXPECT_EQ(f->getState(), s.state);
            EXPECT_NEAR(f->getFront(), s.front, 1e-4f);
            EXPECT_NEAR(f->getTail(), s.tail, 1e-4f);
        }
    }
}

// The last frame of a range is not played: reaching it moves the sub-patch on. The start plays 0
// to 2, then 3 begins the loop; the loop plays 3 to 5 and goes back to 3; the end plays 6 and 7,
// and reaching 8 turns the sub-patch off at frame 0. With a period of 1 each frame makes a step,
// so a state entered this frame is already one step in, hence 1 and 7 as the first frames seen.
TEST_F(FirePatchTest, SubPatchesPlayTheirStartLoopAndEndFrames) {
    m_tpl.m_framePeriodMin = m_tpl.m_framePeriodMax = 1;
    m_tpl.m_fireStartFirst = 0;
    m_tpl.m_fireStartLast = 3;
    m_tpl.m_fireLoopFirst = 3;
    m_tpl.m_fireLoopLast = 6;
    m_tpl.m_fireEndFirst = 6;
    m_tpl.m_fireEndLast = 8;
    m_tpl.m_spreadSpeed = 100.f; // the front passes everything in one frame
    F* f = fire(3.f);
    ASSERT_EQ(f->getFirePatches().size(), 3u);
    const F::SubPatch& p = f->getFirePatches()[0];
    generic("Open");
    struct Want {
        F::PatchState state;
        u32 frame;
    };
    // Frame by frame from the lighting; put out after the sixth.
    const Want want[] = {
        {F::PatchState_Start, 1}, {F::PatchState_Start, 2}, {F::PatchState_Loop, 3},
        {F::PatchState_Loop, 4},  {F::PatchState_Loop, 5},  {F::PatchState_Loop, 3},
        {F::PatchState_End, 7},   {F::PatchState_Off, 0},   {F::PatchState_Off, 0},
    };
    for (size_t i = 0; i < std::size(want); ++i) {
        // The close comes before the seventh frame, when the loop has just gone back to 3; the end
        // range starts at once without waiting for the loop to finish.
        if (i == 6)
            generic("Close");
        frame(f);
        EXPECT_EQ(p.m_patchState, want[i].state) << i;
        EXPECT_EQ(p.m_frame, want[i].frame) << i;
    }
    EXPECT_EQ(f->getState(), F::FireState_Off);
}

// Smoke covers the stretch from the front plus the lead back to the front plus the trail. Each
// frame moves the front by 5 * 0.2 = 1 unit from -2. A sub-patch is reached when the edge is
// strictly past its start: with the lead at 1, the one starting at 1 is still off.
TEST_F(FirePatchTest, SmokeRunsAheadOfTheFront) {
    m_tpl.m_useSmoke = 1;
    m_tpl.m_smokeLead = 2.f;
    m_tpl.m_smokeTrail = 0.5f;
    m_tpl.m_framePeriodMin = m_tpl.m_framePeriodMax = 1;
    m_tpl.m_smokeStartLast = 2;
    m_tpl.m_smokeLoopFirst = 1;
    m_tpl.m_smokeLoopLast = 2;
    m_tpl.m_smokeEndFirst = 4;
    m_tpl.m_smokeEndLast = 6;
    m_tpl.m_spreadSpeed = 5.f;
    F* f = fire(8.f);
    generic("Open");
    frame(f, 0.2f); // front -1: smoke from 1 (lead) back to -0.5 (trail)
    EXPECT_EQ(f->getSmokePatches()[0].m_patchState, F::PatchState_Start);
    EXPECT_EQ(f->getSmokePatches()[0].m_frame, 1u);
    EXPECT_EQ(f->getSmokePatches()[1].m_patchState, F::PatchState_Off);
    EXPECT_EQ(f->countFirePatches(F::PatchState_Off), f->getFirePatches().size()) << "no fire yet";
    EXPECT_TRUE(f->getStimPoints().empty()) << "no damage before the front reaches 1";
    frame(f, 0.2f); // front 0: the trail at 0.5 has passed sub-patch 0, the lead reached 1
    EXPECT_EQ(f->getSmokePatches()[0].m_patchState, F::PatchState_End);
    EXPECT_EQ(f->getSmokePatches()[0].m_frame, 5u) << "its end's first frame, then one step";
    EXPECT_EQ(f->getSmokePatches()[1].m_patchState, F::PatchState_Start);
    EXPECT_EQ(f->getFirePatches()[0].m_patchState, F::PatchState_Off) << "the front is not past 0";
    frame(f, 0.2f); // front 1
    EXPECT_EQ(f->getSmokePatches()[0].m_patchState, F::PatchState_Off);
    EXPECT_EQ(f->getSmokePatches()[0].m_frame, 0u);
    // An empty start range: the fire's first sub-patch loops at its first step.
    EXPECT_EQ(f->getFirePatches()[0].m_patchState, F::PatchState_Loop);
}

// Cross-sections run from the tail less its margin in whole steps, and one more closes the shape
// at the front less its offset. With the front at 5 and a step of 2 they are at 0, 2, 4 and 5; an
// offset of 1.5 ends them at 3.5. Put out with the tail at 1 and a margin of 0.5, they start at
// 0.5 and go by 1.5 to 5, then end at 6.
TEST_F(FirePatchTest, TheDamageShapeAlongAStraightCurve) {
    struct Row {
        const char* name;
        f32 step, frontOffset, tailMargin;
        bool closeAfter;     // put out after the front reaches 5
        std::vector<f32> xs; // the cross-sections
    };
    const Row rows[] = {
        {"step 2 up to the front", 2.f, 0.f, 0.f, false, {0.f, 2.f, 4.f, 5.f}},
        {"the shape ends behind the front", 2.f, 1.5f, 0.f, false, {0.f, 2.f, 3.5f}},
        {"from the tail less its margin", 1.5f, 0.f, 0.5f, true, {0.5f, 2.f, 3.5f, 5.f, 6.f}},
        {"a step of 0 builds nothing", 0.f, 0.f, 0.f, false, {}},
        {"a negative step builds nothing", -1.f, 0.f, 0.f, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_stimStep = row.step;
        m_tpl.m_stimHeight = 1.f;
        m_tpl.m_stimFrontOffset = row.frontOffset;
        m_tpl.m_tailMargin = row.tailMargin;
        F* f = fire(10.f, Vec2d(1.f, 2.f));
        generic("Open");
        for (int i = 0; i < 5; ++i)
            frame(f);
        if (row.closeAfter) {
            generic("Close");
            frame(f); // front 6, tail 1
        }
        // Two points for each cross-section, the upper one first. The actor at (1, 2) shifts x by
        // 1, and a height of 1 puts the points half a unit above and below 2.
        const auto& pts = f->getStimPoints();
        ASSERT_EQ(pts.size(), 2 * row.xs.size());
        for (size_t i = 0; i < row.xs.size(); ++i) {
            EXPECT_NEAR(pts[2 * i].x, 1.f + row.xs[i], 1e-3f) << i;
            EXPECT_NEAR(pts[2 * i].y, 2.5f, 1e-4f) << i;
            EXPECT_NEAR(pts[2 * i + 1].x, 1.f + row.xs[i], 1e-3f) << i;
            EXPECT_NEAR(pts[2 * i + 1].y, 1.5f, 1e-4f) << i;
        }
    }
}

// With the front at 6 and a step of 2, the quads are [0, 2], [2, 4] and [4, 6], and each one
// punches whatever it touches by itself. The circle at 3 covers 2.7 to 3.3 and lies in one quad;
// the one at 4 covers 3.7 to 4.3 and is punched by two in the same frame.
TEST_F(FirePatchTest, TheBurningPartPunchesWhatItTouchesOncePerQuad) {
    m_tpl.m_stimStep = 2.f;
    m_tpl.m_faction = 8;
    victim(Vec2d(3.f, 0.f), 0.3f);  // inside the quad [2, 4]
    victim(Vec2d(9.f, 0.f), 0.3f);  // ahead of the front
    victim(Vec2d(3.f, 3.f), 0.3f);  // above the band
    victim(Vec2d(4.f, 0.f), 0.3f);  // across the border of two quads
    victim(Vec2d(-3.f, 0.f), 0.3f); // behind the curve's start
    F* f = fire(10.f);
    generic("Open");
    frame(f); // front 1: the shape is drawn, not used yet
    EXPECT_EQ(punches(0).count, 0);
    frame(f); // the update used the shape to 1
    // The shape used here ends at 1, well short of the victim's near edge at 2.7.
    EXPECT_EQ(punches(0).count, 0);
    for (int i = 0; i < 4; ++i)
        frame(f); // front 6
    // Earlier frames have punched already, so the counts are taken here and compared after exactly
    // one more frame.
    int before[5];
    for (int i = 0; i < 5; ++i)
        before[i] = punches(i).count;
    frame(f); // the update uses the shape drawn at front 6: 0, 2, 4, 6
    EXPECT_EQ(punches(0).count - before[0], 1) << "touched by one quad";
    EXPECT_EQ(punches(0).last.type, 4);
    EXPECT_EQ(punches(0).last.level, 0u);
    EXPECT_EQ(punches(0).last.faction, 8u);
    EXPECT_EQ(punches(0).last.sender, m_fireActor->getRef());
    EXPECT_GE(punches(0).last.contacts, 1u);
    EXPECT_EQ(punches(1).count, 0);
    EXPECT_EQ(punches(2).count, 0);
    EXPECT_EQ(punches(3).count - before[3], 2) << "once for each quad";
    EXPECT_EQ(punches(4).count, 0);
}

TEST_F(FirePatchTest, AnExtinguishableFireGoesOutOnAWallOrASuccessfulHit) {
    struct Row {
        const char* name;
        int extinguishable;
        int how; // 0 a wall across the curve, 1 a successful hit, 2 a wall it owns
        bool out;
    };
    const Row rows[] = {
        {"a wall", 1, 0, true},
        {"a successful hit", 1, 1, true},
        {"its own polyline", 1, 2, false},
        {"not extinguishable: a wall", 0, 0, false},
        {"not extinguishable: a hit", 0, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Removes the wall of the row before, which would otherwise put out this row's fire.
        clearAll();
        m_tpl.m_extinguishable = row.extinguishable;
        // On 10 units the tail cannot get to the end within these five frames, so a fire that was
        // put out is still extinguishing at the check and not yet off.
        F* f = fire(10.f);
        if (row.how != 1) {
            // The wall crosses the curve at x = 2, which the damage shape reaches well within the
            // four frames before the check.
            PolyLine* wall = line({Vec2d(2.f, -2.f), Vec2d(2.f, 2.f)});
            if (row.how == 2)
                wall->setOwnerActor(m_fireActor.get());
        }
        generic("Open");
        for (int i = 0; i < 4; ++i)
            frame(f);
        if (row.how == 1) {
            EventHitSuccessful hit;
            m_fireActor->onEvent(&hit);
        }
        frame(f);
        // The fires that stay lit are still igniting here, so the comparison covers both outcomes.
        EXPECT_EQ(f->getState() == F::FireState_Extinguishing, row.out) << F::stateName(f->getState());
    }
}

// The state changes inside the event itself: no frame is run between a marker and its check.
TEST_F(FirePatchTest, TheMarkersLightAndPutOut) {
    m_tpl.m_igniteMarker = StringID("fire_on");
    m_tpl.m_extinguishMarker = StringID("fire_off");
    F* f = fire(5.f);
    AnimGameplayEvent e;
    e.m_name = StringID("other");
    m_fireActor->onEvent(&e);
    EXPECT_EQ(f->getState(), F::FireState_Off);
    e.m_name = StringID("fire_on");
    m_fireActor->onEvent(&e);
    EXPECT_EQ(f->getState(), F::FireState_Igniting);
    e.m_name = StringID("fire_off");
    m_fireActor->onEvent(&e);
    EXPECT_EQ(f->getState(), F::FireState_Extinguishing);
    // Invalid markers match nothing, not even an invalid name.
    m_tpl.m_igniteMarker = StringID();
    m_tpl.m_extinguishMarker = StringID();
    F* g = fire(5.f);
    // An unset marker and an unset name are equal as ids, so a plain comparison would light the
    // fire here.
    e.m_name = StringID();
    m_fireActor->onEvent(&e);
    EXPECT_EQ(g->getState(), F::FireState_Off);
    generic("open"); // ids match in any case
    EXPECT_EQ(g->getState(), F::FireState_Igniting);
}

// One 0.15 s frame moves the front 1.5 units: from the actor at x = 1 the sound goes to 2.5 and
// then to 4. The handle 0xFFFFFFFF stands for no loop; it comes back once the tail has passed the
// 4-unit curve, in the third frame after the close.
TEST_F(FirePatchTest, TheLoopSoundFollowsTheFrontAndStopsWhenOut) {
    F* f = fire(4.f, Vec2d(1.f, 2.f), true);
    EXPECT_EQ(f->getLoopFxHandle(), 0xFFFFFFFFu);
    generic("Open");
    ASSERT_NE(f->getLoopFxHandle(), 0xFFFFFFFFu);
    ASSERT_EQ(m_fxRec.starts.size(), 1u);
    EXPECT_EQ(m_fxRec.starts[0].name, F::loopFx());
    const u32 sound = m_fxRec.starts[0].handle;
    // The event starts the sound before any frame has run, so it begins at the actor and is moved
    // to the front by the frames that follow.
    EXPECT_EQ(m_fxRec.soundPos[sound], Vec3d(1.f, 2.f, 0.f)) << "at the actor first";
    frame(f, 0.15f);
    EXPECT_NEAR(m_fxRec.soundPos[sound].x, 2.5f, 1e-3f);
    EXPECT_NEAR(m_fxRec.soundPos[sound].y, 2.f, 1e-4f);
    frame(f, 0.15f);
    EXPECT_NEAR(m_fxRec.soundPos[sound].x, 4.f, 1e-3f);
    generic("Open");
    // Lighting a lit fire must not start a second loop, whose handle would replace the first and
    // leave that one playing with nothing to stop it.
    EXPECT_EQ(m_fxRec.starts.size(), 1u) << "one loop at a time";
    for (int i = 0; i < 3; ++i)
        frame(f, 0.15f);
    generic("Close");
    for (int i = 0; i < 5; ++i)
        frame(f, 0.15f);
    EXPECT_EQ(f->getState(), F::FireState_Off);
    EXPECT_EQ(f->getLoopFxHandle(), 0xFFFFFFFFu);
    ASSERT_FALSE(m_fxRec.soundStops.empty());
    EXPECT_EQ(m_fxRec.soundStops.back().first, sound);
}

TEST_F(FirePatchTest, DrawnStripsTakeTheirAtlasFrameMirrorAndOffset) {
    // Equal bounds fix the offset at 0.25 for each sub-patch, so the sign seen below comes from
    // the mirroring and not from a draw.
    m_tpl.m_offsetMin = 0.25f;
    m_tpl.m_offsetMax = 0.25f;
    m_tpl.m_depthOffset = 0.5f;
    m_tpl.m_tessellationStep = 0.1f;
    m_tpl.m_patchHeight = 0.8f;
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped);
        F* f = fire(3.f, Vec2d(0.f, 0.f), false, flipped);
        generic("Open");
        // One second moves the front 10 units, past the whole 3-unit curve, so the three strips
        // are drawn in this frame.
        frame(f, 1.f); // the whole curve lit
        const auto& patches = f->getFirePatches();
        ASSERT_EQ(patches.size(), 3u);
        for (u32 k = 0; k < patches.size(); ++k) {
            const BezierPatchParams& p = patches[k].m_lastParams;
            ASSERT_TRUE(patches[k].m_drawnLastFrame) << k;
            // Each strip lies a little lower in depth than the one before it, 0.49999, 0.49998 and
            // 0.49997 here, so overlapping neighbours do not share a depth.
            EXPECT_FLOAT_EQ(p.m_z, 0.5f - 0.00001f * f32(k + 1)) << k;
            EXPECT_EQ(p.m_startWidth, 0.8f);
            EXPECT_EQ(p.m_blendMode, 2u);
            EXPECT_EQ(p.m_acrossCount, 4u);
            EXPECT_EQ(p.m_alongLimit, 128u);
            // The integer part of a one-unit strip (ten chords) at 10 per unit.
            EXPECT_GE(p.m_alongCount, 9u);
            EXPECT_LE(p.m_alongCount, 10u);
            // Mirrored looks are the even ones, swapped when flipped.
            const bool looksMirrored = (k % 2 == 0) != flipped;
            EXPECT_EQ(p.m_uvStart.y, looksMirrored ? 1.f : 0.f) << k;
            // The first is offset by the minimum (negated while mirrored),
            // placed by the flip.
            const f32 side = k % 2 == 0 ? -0.25f : 0.25f;
            EXPECT_NEAR(p.m_points[0].y, side, 1e-4f) << k;
            EXPECT_NEAR(p.m_points[0].x, flipped ? -f32(k) : f32(k), 1e-3f) << k;
        }
    }
}

// --- the template --------------------------------------------------------------------------

class FirePatchTemplateTest : public gametemplates::GameTemplateDatabaseFixture {};

TEST_F(FirePatchTemplateTest, ItsFieldsRoundTripWithTheirDefaultsAndACutFileFails) {
    const T d;
    // Tests above lean on these defaults without setting them: the layouts on a length and spacing
    // of 1, the state table on a smoke lead of 2, the punches on a height of 1. A changed default
    // moves their numbers too.
    EXPECT_EQ(d.m_patchLength, 1.f);
    EXPECT_EQ(d.m_patchSpacing, 1.f);
    EXPECT_EQ(d.m_reservedFloat, 1.f);
    EXPECT_EQ(d.m_framePeriodMin, 2u);
    EXPECT_EQ(d.m_framePeriodMax, 2u);
    EXPECT_EQ(d.m_spreadSpeed, 10.f);
    EXPECT_EQ(d.m_smokeLead, 2.f);
    EXPECT_EQ(d.m_tessellationStep, 0.1f);
    EXPECT_EQ(d.m_stimStep, 2.f);
    EXPECT_EQ(d.m_stimHeight, 1.f);
    EXPECT_EQ(d.m_mirrorMode, 0u);
    // Unset markers match no animation event, so a fire left at its defaults is lit by the Open
    // event.
    EXPECT_FALSE(d.m_igniteMarker.isValid());
    EXPECT_EQ(F::loopFx(), StringID("FirePatch_Loop"));

    // The fields get values unlike their defaults, so one that is left out of the record comes
    // back with its default and is noticed.
    T* t = T::CreateNewObjectStatic();
    t->m_patchLength = 1.5f;
    t->m_patchHeight = 0.7f;
    t->m_patchSpacing = 0.6f;
    t->m_reservedFloat = 3.f;
    t->m_offsetMin = -0.1f;
    t->m_offsetMax = 0.2f;
    t->m_scaleMin = 0.9f;
    t->m_scaleMax = 1.1f;
    t->m_framePeriodMin = 3;
    t->m_framePeriodMax = 4;
    t->m_spreadSpeed = 6.f;
    // The frame bounds count from 1 to 12 in declaration order, so a pair swapped between writing
    // and reading breaks the loop that compares them with i + 1.
    t->m_fireStartFirst = 1;
    t->m_fireStartLast = 2;
    t->m_fireLoopFirst = 3;
    t->m_fireLoopLast = 4;
    t->m_fireEndFirst = 5;
    t->m_fireEndLast = 6;
    t->m_smokeStartFirst = 7;
    t->m_smokeStartLast = 8;
    t->m_smokeLoopFirst = 9;
    t->m_smokeLoopLast = 10;
    t->m_smokeEndFirst = 11;
    t->m_smokeEndLast = 12;
    t->m_useSmoke = 1;
    t->m_smokeLead = 2.5f;
    t->m_smokeTrail = 0.5f;
    t->m_fireTexture = Path("textures/fire.tga");
    t->m_smokeTexture = Path("textures/smoke.tga");
    t->m_tessellationStep = 0.2f;
    t->m_faction = 5;
    t->m_stimStep = 1.25f;
    t->m_stimHeight = 0.75f;
    t->m_stimFrontOffset = 0.3f;
    t->m_tailMargin = 0.4f;
    t->m_mirrorMode = 2;
    t->m_depthOffset = -0.5f;
    t->m_igniteMarker = StringID("on");
    t->m_extinguishMarker = StringID("off");
    t->m_extinguishable = 1;
    t->m_frontStopsWhenOut = 1;
    t->m_cullToView = 1;
    // The record has to stay longer than 120 bytes, the largest cut made below, or the shortened
    // range would end before it begins.
    const std::vector<u8> bytes = gametest::templateBytes(t);
    const T* b = load<T>("world/fire/fire.act", bytes);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_patchLength, 1.5f);
    EXPECT_EQ(b->m_patchHeight, 0.7f);
    EXPECT_EQ(b->m_patchSpacing, 0.6f);
    EXPECT_EQ(b->m_reservedFloat, 3.f);
    EXPECT_EQ(b->m_offsetMin, -0.1f);
    EXPECT_EQ(b->m_offsetMax, 0.2f);
    EXPECT_EQ(b->m_scaleMin, 0.9f);
    EXPECT_EQ(b->m_scaleMax, 1.1f);
    EXPECT_EQ(b->m_framePeriodMin, 3u);
    EXPECT_EQ(b->m_framePeriodMax, 4u);
    EXPECT_EQ(b->m_spreadSpeed, 6.f);
    // Listed in the same order as the values were given above; the loop after it relies on that.
    const u32 frames[12] = {b->m_fireStartFirst, b->m_fireStartLast, b->m_fireLoopFirst,   b->m_fireLoopLast,
                            b->m_fireEndFirst,   b->m_fireEndLast,   b->m_smokeStartFirst, b->m_smokeStartLast,
                            b->m_smokeLoopFirst, b->m_smokeLoopLast, b->m_smokeEndFirst,   b->m_smokeEndLast};
    for (u32 i = 0; i < 12; ++i)
        EXPECT_EQ(frames[i], i + 1) << i;
    EXPECT_EQ(b->m_useSmoke, 1);
    EXPECT_EQ(b->m_smokeLead, 2.5f);
    EXPECT_EQ(b->m_smokeTrail, 0.5f);
    EXPECT_EQ(b->m_fireTexture, Path("textures/fire.tga"));
    EXPECT_EQ(b->m_smokeTexture, Path("textures/smoke.tga"));
    EXPECT_EQ(b->m_tessellationStep, 0.2f);
    EXPECT_EQ(b->m_faction, 5u);
    EXPECT_EQ(b->m_stimStep, 1.25f);
    EXPECT_EQ(b->m_stimHeight, 0.75f);
    EXPECT_EQ(b->m_stimFrontOffset, 0.3f);
    EXPECT_EQ(b->m_tailMargin, 0.4f);
    EXPECT_EQ(b->m_mirrorMode, 2u);
    EXPECT_EQ(b->m_depthOffset, -0.5f);
    EXPECT_EQ(b->m_igniteMarker, StringID("on"));
    EXPECT_EQ(b->m_extinguishMarker, StringID("off"));
    EXPECT_EQ(b->m_extinguishable, 1);
    EXPECT_EQ(b->m_frontStopsWhenOut, 1);
    EXPECT_EQ(b->m_cullToView, 1);
    // Cut inside each of the last fields, and deep into the paths.
    for (size_t cut : {size_t(2), size_t(6), size_t(10), size_t(14), size_t(40), size_t(90), size_t(120)})
        expectLoadFails(("world/fire/cut" + std::to_string(cut) + ".act").c_str(),
                        std::vector<u8>(bytes.begin(), bytes.end() - cut), ReadFailureCause::None);
}

} // namespace
} // namespace firepatchtest
