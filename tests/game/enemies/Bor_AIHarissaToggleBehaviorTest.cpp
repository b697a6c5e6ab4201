// The hot-sauce hazard over frames: who counts as standing, the opening,
// burning and closing animations, hits with and without a hit action, the
// punch from above and its timing, the flame markers, the hazard without an
// anim-light component, closing at once on deactivation; its template as our
// writer writes it and by hand.
#include "game/enemies/Bor_AIHarissaToggleBehavior.h"

#include <gtest/gtest.h>

#include "engine/animation/AnimMarkerEvent.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"
#include "tests/game/enemies/FixedCreatureTestSupport.h"

namespace harissatest {
namespace {

using namespace ZOK;
using fixedtest::anim;
typedef Bor_AIHarissaToggleBehavior H;
typedef Bor_AIHarissaToggleBehavior_Template T;

// Keeps the hit acknowledgements it receives.
class Puncher : public Actor {
public:
    // Copies the sender and flag out of the event while it is being delivered, then passes it on
    // so that the actor's normal handling still runs.
    void onEvent(Event* event) override {
        if (EventHitSuccessful* ok = DynamicCast<EventHitSuccessful>(event)) {
            ++acks;
            ackSender = ok->getSender();
            ackFlag = ok->getFlag();
        }
        Actor::onEvent(event);
    }
    int acks = 0;
    ObjectRef ackSender;
    // Starts at -1 so that an actor never acknowledged can be told from one that received flag 0
    // or 1.
    i32 ackFlag = -1;
};

// The weight and both durations stay at their defaults of 0, 1 and 0.25 seconds. Passing false
// leaves the hit slot null, which decides whether an ordinary hit can open the hazard.
T* harissa(bool hitAction = true) {
    T* t = new T();
    t->m_off = anim();
    t->m_on = anim();
    if (hitAction)
        t->m_hit = anim();
    t->m_flameFx = StringID("flame");
    t->m_openAnim = StringID("open");
    t->m_burnAnim = StringID("burn");
    t->m_closeAnim = StringID("close");
    return t;
}

// Drives the hazard from outside as the game would: stand() and punch() deliver their events to
// the actor, marker() plays the part of the animation, and frames() runs the updates. The phase
// changes only in an update, so m_light->finish() is followed by frames() before the result is
// checked. state() names the current action, while getAnimPhase() gives the finer step inside it.
class HarissaTest : public fixedtest::FixedFixture {
protected:
    // Effects and the polyline are forced on for every hazard; the other parts stay as the caller
    // chose, so a test can still leave out the anim-light component. The result is kept in m_h,
    // which state() reads.
    H* make(T* t, fixedtest::Parts parts = fixedtest::Parts()) {
        parts.fx = true;
        parts.polyline = true;
        m_h = thing<H>(t, parts);
        return m_h;
    }
    // A null puncher sends an empty reference as the sender.
    void punch(const Actor* from, i32 type) {
        PunchStim p;
        p.setSender(from ? from->getRef() : ObjectRef());
        p.m_receiveHitType = type;
        m_thing->onEvent(&p);
    }
    void marker(const char* name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_thing->onEvent(&e);
    }
    const char* state() const {
        if (!m_h)
            return "none";
        if (m_h->getCurrentAction() == m_h->getOffAction())
            return "off";
        if (m_h->getCurrentAction() == m_h->getOnAction())
            return "on";
        if (m_h->getCurrentAction() == m_h->getHitAction())
            return "hit";
        return "?";
    }
    H* m_h = nullptr;
};

// The weight is compared with the minimum inclusively: 0.5 against 0.5 counts, 0.4 does not.
// Stepping off uses the same test, so a light actor that was never counted does not pull the count
// below zero.
TEST_F(HarissaTest, OnlyActorsOfTheMinimumWeightCountAsStandingBothWays) {
    const struct {
        const char* name;
        f32 minWeight;
        f32 weight;
        i32 countOnIt;
    } rows[] = {
        {"lighter than the minimum", 0.5f, 0.4f, 0},
        {"exactly the minimum", 0.5f, 0.5f, 1},
        {"heavier", 0.5f, 2.f, 1},
        {"the default minimum counts a weightless actor", 0.f, 0.f, 1},
    };
    for (const auto& r : rows) {
        T* t = harissa();
        t->m_minWeight = r.minWeight;
        H* h = make(t);
        ASSERT_NE(h, nullptr) << r.name;
        stand(m_hero, r.weight, 1);
        EXPECT_EQ(h->getStandingCount(), r.countOnIt) << r.name;
        // The count changes as soon as the event arrives; the action follows in the next update.
        frames(1);
        EXPECT_STREQ(state(), r.countOnIt ? "on" : "off") << r.name;
        stand(m_hero, r.weight, 0);
        EXPECT_EQ(h->getStandingCount(), 0) << r.name;
    }
}

// One full cycle: closed, opening, burning, closing, closed. The opening and closing phases wait
// for their animation, the burning phase waits for the weight to leave.
TEST_F(HarissaTest, StandingOpensBurnsWhileStoodOnAndClosesThroughItsAnimations) {
    H* h = make(harissa());
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(state(), "off");
    EXPECT_EQ(h->getAnimPhase(), H::PhaseClosed);
    frames(3);
    EXPECT_STREQ(state(), "off");
    stand(m_hero, 1.f, 1);
    frames(1);
    EXPECT_STREQ(state(), "on");
    EXPECT_EQ(h->getAnimPhase(), H::PhaseOpening);
    EXPECT_EQ(played(), "open");
    // The opening plays until its animation ends.
    frames(5);
    EXPECT_EQ(h->getAnimPhase(), H::PhaseOpening);
    // Ending the animation changes nothing by itself; the next update sees it and moves on.
    m_light->finish();
    frames(1);
    EXPECT_EQ(h->getAnimPhase(), H::PhaseBurning);
    EXPECT_EQ(played(), "open burn");
    // It burns for as long as somebody stands on it.
    frames(120);
    EXPECT_EQ(h->getAnimPhase(), H::PhaseBurning);
    stand(m_hero, 1.f, 0);
    frames(1);
    EXPECT_EQ(h->getAnimPhase(), H::PhaseClosing);
    EXPECT_EQ(played(), "open burn close");
    frames(3);
    // The on action covers the whole cycle, closing included; the off action comes back only when
    // the closing animation has ended.
    EXPECT_STREQ(state(), "on");
    m_light->finish();
    frames(1);
    EXPECT_STREQ(state(), "off");
    EXPECT_EQ(h->getAnimPhase(), H::PhaseClosed);
    // Going from opening to burning is not a new opening, so the cycle counts once.
    EXPECT_EQ(h->getOpenCount(), 1u);
}

// No update runs between the punch and the checks, so the opening, the timer and the
// acknowledgement all happen while the event is handled.
TEST_F(HarissaTest, AnOrdinaryHitOpensItOnlyThroughAHitActionAndIsAcknowledged) {
    const struct {
        const char* name;
        bool hitAction;
        const char* after;
        int acks;
    } rows[] = {
        {"with a hit action", true, "hit", 1},
        {"without a hit action nothing opens and nothing is acknowledged", false, "off", 0},
    };
    for (const auto& r : rows) {
        H* h = make(harissa(r.hitAction));
        Puncher puncher;
        punch(&puncher, 0);
        EXPECT_STREQ(state(), r.after) << r.name;
        EXPECT_EQ(puncher.acks, r.acks) << r.name;
        if (r.acks) {
            EXPECT_EQ(puncher.ackSender, m_thing->getRef()) << r.name;
            EXPECT_EQ(puncher.ackFlag, 1) << r.name;
            EXPECT_EQ(h->getAnimPhase(), H::PhaseOpening) << r.name;
            // The timer takes the default hit duration, not the one second of a punch from above.
            EXPECT_FLOAT_EQ(h->getOnTimer(), 0.25f) << r.name;
        }
    }
}

// Two cases of a hit on an open hazard. Under the on action it leaves action and timer alone but
// is still acknowledged; under the hit action it sets the timer back to 0.25 without opening
// again.
TEST_F(HarissaTest, AHitWhileTheOnActionPlaysChangesNothingButASecondHitRenewsTheTimer) {
    H* h = make(harissa());
    Puncher puncher;
    stand(m_hero, 1.f, 1);
    frames(1);
    ASSERT_STREQ(state(), "on");
    punch(&puncher, 0);
    EXPECT_STREQ(state(), "on");
    EXPECT_EQ(h->getOnTimer(), 0.f);
    EXPECT_EQ(puncher.acks, 1);
    stand(m_hero, 1.f, 0);
    m_light->finish();
    // Two updates are needed: the first goes from opening to burning, the second, with nobody
    // standing and the timer at 0, from burning to closing. This is why "burn" appears in the list
    // at the end.
    frames(2);
    m_light->finish();
    frames(1);
    ASSERT_STREQ(state(), "off");
    // Hit twice: the second, while the hit action plays, only renews the timer.
    punch(&puncher, 0);
    // Five frames of 0.04 use 0.2 of the 0.25 seconds, so the hit action is still playing when the
    // second punch comes.
    frames(5, 0.04f);
    EXPECT_LT(h->getOnTimer(), 0.25f);
    punch(&puncher, 0);
    EXPECT_STREQ(state(), "hit");
    EXPECT_FLOAT_EQ(h->getOnTimer(), 0.25f);
    // The last "open" belongs to the first of the two hits; the second adds no animation.
    EXPECT_EQ(played(), "open burn close open");
}

// Closing needs both the opening animation finished and the timer at 0, and burning takes at least
// one update in between. Row one: burning from update 2, timer at 0 after update 4, closing at 5.
// Row two: the timer is long out when the animation ends after update 6, so burning comes at 7 and
// closing at 8.
TEST_F(HarissaTest, APunchFromAboveOpensOnTheNextFrameAndClosesAfterBothTheOpeningAndItsTime) {
    // Frames of 0.25 s: the punch's second has run out after four updates.
    const struct {
        const char* name;
        int openingEndsAfter; // the opening animation ends after this update
        int closingAt;        // the update at which the closing starts
    } rows[] = {
        {"the opening ends first: the timer decides", 1, 5},
        {"the opening ends last: the animation decides", 6, 8},
    };
    for (const auto& r : rows) {
        H* h = make(harissa());
        punch(m_hero, H::PunchFromAbove);
        // Unlike an ordinary hit, this punch only sets the timer during the event; the action
        // changes in the next update.
        EXPECT_STREQ(state(), "off") << r.name;
        EXPECT_FLOAT_EQ(h->getOnTimer(), 1.f) << r.name;
        int closingAt = 0;
        // Stops at the first closing update. If there is none within 12, closingAt stays 0 and
        // matches no row.
        for (int u = 1; u <= 12 && !closingAt; ++u) {
            frames(1, 0.25f);
            if (u == 1) {
                EXPECT_STREQ(state(), "on") << r.name;
                EXPECT_EQ(h->getAnimPhase(), H::PhaseOpening) << r.name;
            }
            // The animation is ended after the update, so the hazard notices it one update later.
            if (u == r.openingEndsAfter)
                m_light->finish();
            if (h->getAnimPhase() == H::PhaseClosing)
                closingAt = u;
        }
        EXPECT_EQ(closingAt, r.closingAt) << r.name;
    }
}

// Markers act only while the hazard is open, and the handle guards against a second start: as long
// as it is not NoFx, another start marker is ignored.
TEST_F(HarissaTest, FlameMarkersSwitchTheEffectOnlyWhileOpen) {
    H* h = make(harissa());
    marker("MRK_Flame_Start");
    EXPECT_EQ(h->getFlameFxHandle(), H::NoFx) << "closed: the marker is ignored";
    EXPECT_TRUE(m_fxRec.starts.empty());
    stand(m_hero, 1.f, 1);
    frames(1);
    marker("MRK_Flame_Start");
    EXPECT_NE(h->getFlameFxHandle(), H::NoFx);
    ASSERT_EQ(m_fxRec.starts.size(), 1u);
    EXPECT_EQ(m_fxRec.starts[0].name, StringID("flame"));
    // A second start while it plays starts nothing more.
    marker("MRK_Flame_Start");
    EXPECT_EQ(m_fxRec.starts.size(), 1u);
    marker("MRK_Flame_Stop");
    EXPECT_EQ(h->getFlameFxHandle(), H::NoFx);
    // The stop marker must end the effect itself too, not just forget its handle.
    EXPECT_EQ(m_fxRec.soundsPlaying.size(), 0u);
    // Playing again, closed by the end of the closing animation.
    marker("MRK_Flame_Start");
    stand(m_hero, 1.f, 0);
    // The opening ends with nobody on it, so the next two updates pass through burning to closing.
    // No stop marker is sent after this, so reaching the closed phase must itself stop the flame.
    m_light->finish();
    frames(1);
    frames(1);
    m_light->finish();
    frames(1);
    EXPECT_EQ(h->getAnimPhase(), H::PhaseClosed);
    EXPECT_EQ(h->getFlameFxHandle(), H::NoFx);
    EXPECT_EQ(m_fxRec.soundsPlaying.size(), 0u);
}

// With no animation to wait for, opening and closing do not last: the hazard goes on, off and on
// again in three updates, although the weight never leaves.
TEST_F(HarissaTest, WithoutAnAnimLightComponentItClosesOnTheFrameAfterItOpened) {
    fixedtest::Parts parts;
    parts.light = false;
    H* h = make(harissa(), parts);
    stand(m_hero, 1.f, 1);
    frames(1);
    EXPECT_STREQ(state(), "on");
    frames(1);
    EXPECT_STREQ(state(), "off");
    // Still stood on: it opens again on the next frame, and so on.
    frames(1);
    EXPECT_STREQ(state(), "on");
    // Updates one and three each opened it.
    EXPECT_EQ(h->getOpenCount(), 2u);
}

// Both ways must skip the closing animation and stop the flame, even though the hero still stands
// on it and the opening has not finished. No update follows, so the weight cannot open it again
// before the checks.
TEST_F(HarissaTest, DeactivationAndTheActorBecomingInactiveCloseItAtOnce) {
    for (int way = 0; way < 2; ++way) {
        H* h = make(harissa());
        stand(m_hero, 1.f, 1);
        frames(1);
        marker("MRK_Flame_Start");
        ASSERT_NE(h->getFlameFxHandle(), H::NoFx);
        if (way == 0) {
            h->onActorBecomeInactive();
        } else {
            // The mind leaves the behaviour and comes back to it.
            h->onDeactivate();
            // Leaving the behaviour must already stop the flame; checking only after onActivate()
            // would not show which of the two calls did it.
            EXPECT_EQ(h->getFlameFxHandle(), H::NoFx) << way;
            h->onActivate();
        }
        EXPECT_STREQ(state(), "off") << way;
        EXPECT_EQ(h->getFlameFxHandle(), H::NoFx) << way;
        EXPECT_EQ(h->getAnimPhase(), H::PhaseClosed) << way;
        // The played list holds the opening alone, so the closing was not started and then cut
        // short.
        EXPECT_EQ(played(), "open") << "no closing animation " << way;
    }
}

// Reads a record built without the writer, so an error shared by writer and reader cannot hide. It
// is 48 bytes: a name, three slots, five ids and three floats, all big-endian.
TEST(Bor_AIHarissaToggleTemplateTest, DefaultsFilledValuesRoundTripAndAHandWrittenRecordReads) {
    const T d;
    EXPECT_EQ(d.m_off, nullptr);
    EXPECT_FALSE(d.m_flameFx.isValid());
    EXPECT_EQ(d.m_minWeight, 0.f);
    EXPECT_EQ(d.m_punchOnDuration, 1.f);
    EXPECT_EQ(d.m_hitOnDuration, 0.25f);

    // By hand: the name, three empty slots, five ids, three floats.
    testsupport::Bytes b;
    testsupport::putBE32(b, 0x11111111u);
    for (int i = 0; i < 3; ++i)
        testsupport::putBE32(b, 0xFFFFFFFFu);
    // The ids differ so that a swapped field shows: the first must land in the flame effect, the
    // fourth in the closing animation and the fifth in the reserved field.
    for (u32 id : {0xA1u, 0xA2u, 0xA3u, 0xA4u, 0xA5u})
        testsupport::putBE32(b, id);
    // These are the float bits of 0.5, 2 and 0.25, read as minimum weight, punch duration and hit
    // duration.
    for (u32 bits : {0x3F000000u, 0x40000000u, 0x3E800000u})
        testsupport::putBE32(b, bits);
    T read;
    const testsupport::ReadResult r = testsupport::readRecord(read, b);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.getName(), StringID(0x11111111u));
    EXPECT_EQ(read.m_off, nullptr);
    EXPECT_EQ(read.m_flameFx, StringID(0xA1u));
    EXPECT_EQ(read.m_closeAnim, StringID(0xA4u));
    EXPECT_EQ(read.m_reserved, StringID(0xA5u));
    EXPECT_EQ(read.m_minWeight, 0.5f);
    EXPECT_EQ(read.m_punchOnDuration, 2.f);
    EXPECT_EQ(read.m_hitOnDuration, 0.25f);
}

// Fills two of the three slots, so the record mixes nested actions with an empty one. The actions
// must come back with their own type, the middle slot as null, and the hit duration with its
// default.
TEST_F(HarissaTest, ItsTemplateRoundTripsWithItsActionsAndACutRecordFails) {
    T t;
    t.setName(StringID("harissa"));
    t.m_off = anim();
    t.m_hit = anim();
    t.m_flameFx = StringID("flame");
    t.m_burnAnim = StringID("burn");
    t.m_minWeight = 0.75f;
    t.m_punchOnDuration = 3.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(t);
    T back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.getName(), StringID("harissa"));
    EXPECT_NE(DynamicCast<AIPlayAnimAction_Template>(back.m_off), nullptr);
    EXPECT_EQ(back.m_on, nullptr);
    EXPECT_NE(DynamicCast<AIPlayAnimAction_Template>(back.m_hit), nullptr);
    EXPECT_EQ(back.m_flameFx, StringID("flame"));
    EXPECT_EQ(back.m_burnAnim, StringID("burn"));
    EXPECT_EQ(back.m_minWeight, 0.75f);
    EXPECT_EQ(back.m_punchOnDuration, 3.f);
    EXPECT_EQ(back.m_hitOnDuration, 0.25f);
    // Steps of three bytes also cut inside four-byte values, not just between fields. The full
    // length is never tried, so each read here is short and has to fail.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        T part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

} // namespace
} // namespace harissatest
