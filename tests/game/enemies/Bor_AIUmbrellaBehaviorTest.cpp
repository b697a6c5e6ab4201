// The umbrella platform over frames: the weight threshold, the warning,
// closing, closed time and reopening of automatic mode, stepping off during
// the warning, triggered mode's trigger and "Open"/"Close" events, the
// umbrella without an anim-light component or without polylines; its
// template as our writer writes it and by hand.
#include "game/enemies/Bor_AIUmbrellaBehavior.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/events/ActorEvents.h"
#include "support/Bytes.h"
#include "tests/game/enemies/FixedCreatureTestSupport.h"

namespace umbrellatest {
namespace {

using namespace ZOK;
// Puts an umbrella behavior on an actor and steps it through open, warning, closing, closed and
// opening, reading the state by name. umbrella() builds a template for automatic or triggered
// mode, make() creates the actor from it, and the tests then place weight with stand(), send
// events, end animations with m_light->finish() and run frames. A timed state leaves in the frame
// after its time is full, a moving one when its animation ends. The last two tests work on the
// template alone.
typedef Bor_AIUmbrellaBehavior U;
typedef Bor_AIUmbrellaBehavior_Template T;

AIPlayAnimAction_Template* anim(const char* name = nullptr) {
    AIPlayAnimAction_Template* a = fixedtest::anim();
    if (name)
        a->m_animName = StringID(name);
    return a;
}

// The durations and the threshold keep their defaults: 0.5 s closed, 1 s of warning and a weight
// of 0.6. Only opening and closing get animation names, so played() can tell the two moves apart.
// The pointer is handed to make(); a test that does not do so deletes it itself.
T* umbrella(i32 automatic) {
    T* t = new T();
    t->m_open = anim();
    t->m_closed = anim();
    t->m_opening = anim("open");
    t->m_closing = anim("close");
    t->m_warning = anim();
    t->m_automatic = automatic;
    return t;
}

class UmbrellaTest : public fixedtest::FixedFixture {
protected:
    U* make(T* t, bool light = true, bool polyline = true) {
        fixedtest::Parts parts;
        parts.light = light;
        parts.polyline = polyline;
        m_u = thing<U>(t, parts);
        return m_u;
    }
    std::string state() const { return m_u ? m_u->getStateName() : "none"; }
    // Goes straight to the actor's onEvent(), so the state can change with no frame run: right
    // after one trigger an open umbrella in triggered mode is already closing.
    void trigger() {
        EventTrigger e;
        e.m_activated = 1;
        m_thing->onEvent(&e);
    }
    void generic(const char* id) {
        EventGeneric e;
        e.m_id = StringID(id);
        m_thing->onEvent(&e);
    }
    U* m_u = nullptr;
};

TEST_F(UmbrellaTest, AutomaticModeReactsFromTheThresholdIncluded) {
    const struct {
        const char* name;
        f32 weight;
        const char* after;
    } rows[] = {
        {"below the threshold", 0.59f, "open"},
        {"exactly the threshold", 0.6f, "warning"},
        {"above it", 1.f, "warning"},
    };
    for (const auto& r : rows) {
        // Each row gets a new umbrella, so a warning begun in one row cannot carry over into the
        // next.
        make(umbrella(1));
        EXPECT_EQ(state(), "open") << r.name;
        stand(m_hero, r.weight, 1);
        frames(1);
        EXPECT_EQ(state(), r.after) << r.name;
    }
}

TEST_F(UmbrellaTest, AutomaticModeWarnsClosesStaysClosedAndReopens) {
    U* u = make(umbrella(1));
    stand(m_hero, 1.f, 1);
    frames(1);
    ASSERT_EQ(state(), "warning");
    // The warning lasts a second (frames of 0.125 s: eight of them).
    frames(8, 0.125f);
    EXPECT_EQ(state(), "warning");
    frames(1, 0.125f);
    EXPECT_EQ(state(), "closing");
    EXPECT_EQ(played(), "close");
    // Half a second passes with no change: closing has no timer of its own and waits for finish().
    frames(4, 0.125f);
    EXPECT_EQ(state(), "closing") << "until its animation ends";
    m_light->finish();
    frames(1, 0.125f);
    EXPECT_EQ(state(), "closed");
    // Half a second closed (the frame it closed counts), whoever stands on it.
    frames(3, 0.125f);
    EXPECT_EQ(state(), "closed");
    frames(1, 0.125f);
    EXPECT_EQ(state(), "opening");
    m_light->finish();
    frames(1, 0.125f);
    EXPECT_EQ(state(), "open");
    EXPECT_EQ(played(), "close open");
    EXPECT_EQ(u->getCloseCount(), 1u);
}

TEST_F(UmbrellaTest, SteppingOffDuringTheWarningReopensAndSteppingBackRestartsIt) {
    U* u = make(umbrella(1));
    stand(m_hero, 1.f, 1);
    frames(1);
    // Six frames are 0.75 s, so the warning is well under way but not yet over when the hero steps
    // off.
    frames(6, 0.125f);
    ASSERT_EQ(state(), "warning");
    stand(m_hero, 1.f, 0);
    frames(1, 0.125f);
    EXPECT_EQ(state(), "open");
    stand(m_hero, 1.f, 1);
    frames(1, 0.125f);
    EXPECT_EQ(state(), "warning");
    EXPECT_EQ(u->getStateTime(), 0.125f) << "from 0 at its restart";
    // The clock stood at 0.125, and seven frames bring it to 1.0, still a warning; the next one
    // closes. Had the earlier 0.75 s been kept, it would have closed during these seven.
    frames(7, 0.125f);
    EXPECT_EQ(state(), "warning") << "a whole second again";
    frames(1, 0.125f);
    EXPECT_EQ(state(), "closing");
}

TEST_F(UmbrellaTest, TriggeredModeIgnoresWeightAndFollowsItsEvents) {
    // Each step: 't' a trigger, 'O' "Open", 'C' "Close", 'x' another generic
    // id, 'f' the animation ends and a frame runs, 'w' a heavy actor lands
    // and a frame runs.
    const struct {
        const char* name;
        const char* steps;
        const char* after;
    } rows[] = {
        {"weight means nothing", "w", "open"},
        {"a trigger closes", "t", "closing"},
        {"and the animation ends it", "tf", "closed"},
        {"a second trigger reopens", "tft", "opening"},
        {"a trigger while closing reverses it", "tt", "opening"},
        {"Open while open changes nothing", "O", "open"},
        {"Open while opening changes nothing", "tftO", "opening"},
        {"Close closes", "C", "closing"},
        {"Close while closing changes nothing", "CC", "closing"},
        {"Open while closing reverses it", "CO", "opening"},
        {"Close while opening reverses it", "tftC", "closing"},
        {"other ids are ignored", "x", "open"},
        {"closed stays closed without events", "tfffff", "closed"},
    };
    for (const auto& r : rows) {
        // The rows are independent, each starting from a new, open umbrella in triggered mode.
        make(umbrella(0));
        // Reads the steps one letter at a time up to the terminating zero. For "tftC" the states
        // are closing, closed, opening and, at once on the event, closing again.
        for (const char* c = r.steps; *c; ++c) {
            switch (*c) {
            case 't':
                trigger();
                break;
            case 'O':
                generic("Open");
                break;
            case 'C':
                generic("Close");
                break;
            case 'x':
                // Begins with "Open" on purpose: the id has to match as a whole.
                generic("Opened");
                break;
            case 'f':
                m_light->finish();
                frames(1);
                break;
            case 'w':
                // A weight of 5 is far above the default threshold of 0.6, so staying open shows
                // that the mode matters and not the amount.
                stand(m_hero, 5.f, 1);
                frames(1);
                break;
            }
        }
        EXPECT_EQ(state(), r.after) << r.name;
    }
}

TEST_F(UmbrellaTest, WithoutAnAnimLightComponentMovesEndInTheFrameTheyStart) {
    // Frames of 0.25 s: the warning's second runs out after four.
    make(umbrella(1), false);
    stand(m_hero, 1.f, 1);
    frames(1, 0.25f);
    ASSERT_EQ(state(), "warning");
    // The frame that began the warning left 0.25 on the clock; three of these four bring it to 1.0
    // and the fourth starts the closing.
    frames(4, 0.25f);
    EXPECT_EQ(state(), "closing") << "started by the warning step, after the closing step";
    frames(1, 0.25f);
    EXPECT_EQ(state(), "closed") << "over at its first closing step";
    // Closed for 0.5 s: in the update whose closed step starts the opening,
    // the opening step ends it.
    frames(1, 0.25f);
    EXPECT_EQ(state(), "closed");
    // The clock has reached 0.5, so the opening starts, and with no animation to wait for it also
    // ends in this update; "opening" is never seen from outside.
    frames(1, 0.25f);
    EXPECT_EQ(state(), "open");
    // Triggered: a trigger closes it at the next update.
    make(umbrella(0), false);
    trigger();
    EXPECT_EQ(state(), "closing");
    frames(1);
    EXPECT_EQ(state(), "closed");
}

TEST_F(UmbrellaTest, AnAutomaticUmbrellaWithoutPolylinesStaysOpen) {
    make(umbrella(1), true, false);
    stand(m_hero, 10.f, 1);
    // The weight of 10 is far over the threshold, yet without polylines it has no effect however
    // many frames run.
    frames(120);
    EXPECT_EQ(state(), "open");
}

TEST_F(UmbrellaTest, ActivationStartsItOpenWhateverItWasDoing) {
    U* u = make(umbrella(0));
    trigger();
    m_light->finish();
    frames(1);
    ASSERT_EQ(state(), "closed");
    // Called directly on a closed umbrella, with no deactivation before it; both the state and its
    // clock must start afresh.
    u->onActivate();
    EXPECT_EQ(state(), "open");
    EXPECT_EQ(u->getStateTime(), 0.f);
}

TEST(Bor_AIUmbrellaTemplateTest, DefaultsAndAHandWrittenRecordRead) {
    const T d;
    EXPECT_EQ(d.m_closedDuration, 0.5f);
    EXPECT_EQ(d.m_warningDuration, 1.f);
    EXPECT_EQ(d.m_weightThreshold, 0.6f);
    EXPECT_EQ(d.m_automatic, 0);
    testsupport::Bytes b;
    testsupport::putBE32(b, 0x22222222u);
    // One word for each of the five action fields, which stand between the name and the numbers.
    for (int i = 0; i < 5; ++i)
        testsupport::putBE32(b, 0xFFFFFFFFu);
    // Three different values, so that two fields read in the wrong order would show up below. With
    // the flag, the record is 4 + 20 + 12 + 4 = 40 bytes, and all of them must be used up.
    testsupport::putBEF32(b, 2.f);
    testsupport::putBEF32(b, 3.f);
    testsupport::putBEF32(b, 0.25f);
    testsupport::putBE32(b, 1u);
    T read;
    const testsupport::ReadResult r = testsupport::readRecord(read, b);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(read.getName(), StringID(0x22222222u));
    EXPECT_EQ(read.m_closedDuration, 2.f);
    EXPECT_EQ(read.m_warningDuration, 3.f);
    EXPECT_EQ(read.m_weightThreshold, 0.25f);
    EXPECT_EQ(read.m_automatic, 1);
}

TEST_F(UmbrellaTest, ItsTemplateRoundTripsWithItsActionsAndACutRecordFails) {
    T* t = umbrella(1);
    t->setName(StringID("umbrella"));
    // Differs from the default of 1, so a field that was skipped in writing or reading cannot pass
    // unnoticed.
    t->m_warningDuration = 0.75f;
    const testsupport::Bytes bytes = testsupport::writeRecord(*t);
    T back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.getName(), StringID("umbrella"));
    ASSERT_NE(back.m_closing, nullptr);
    EXPECT_EQ(back.m_closing->m_animName, StringID("close"));
    EXPECT_EQ(back.m_warningDuration, 0.75f);
    EXPECT_EQ(back.m_automatic, 1);
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        T part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
    // This template never went through make(), so the test still owns it.
    delete t;
}

} // namespace
} // namespace umbrellatest
