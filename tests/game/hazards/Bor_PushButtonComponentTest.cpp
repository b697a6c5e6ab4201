// The push button: pressed by standing and by hits from above, held,
// rising, triggering its linked objects each time it goes down; the charge
// mode; the checkpoint replay, bounded; its template as our writer writes it.
#include "game/hazards/Bor_PushButtonComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/events/FriezeEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace pushbuttontest {
namespace {

using namespace puzzletest;
// Drives a push button by events and fixed time steps, and checks its states against the triggers
// that reach a linked door. stand() and hit() deliver input, frames() lets the button act on it,
// and the door's log collects what it sends. The log belongs to the fixture and outlives a single
// button, so loops clear it before they call make() again. Template edits have to come before
// make(). Later tests cover the charge mode, the checkpoint replay and the template record.
typedef Bor_PushButtonComponent B;
typedef Bor_PushButtonComponent_Template T;

// The frame counts in these tests depend on this step: the default press of 1 s takes ten of them.
constexpr f32 Dt = 0.1f;

class PushButtonTest : public PuzzleFixture {
protected:
    // The button with a linked door that keeps its triggers.
    B& make() {
        // The door is linked before the component loads and listens into m_door, which the tests
        // read for triggers.
        Actor& a = actorAt(Vec2d(0.f, 0.f));
        Actor& door = listened(m_door, Vec2d(3.f, 0.f));
        link(a, door);
        m_button = zoktest::addLoadedComponent<B>(a, m_tpl);
        return *m_button;
    }
    // Reports an arrival (1) or a departure (0) to the button. The state moves only with the next
    // frames() call.
    void stand(Actor& who, i32 stuck) {
        EventStickOnPolyline e;
        e.setActor(who.getRef());
        e.setStuck(stuck);
        m_button->getActor()->onEvent(&e);
    }
    // A hit from `who` pushing in `dir`; whether he was told it succeeded.
    bool hit(Actor& who, const Vec2d& dir, u32 level = 0) {
        // This log lives on the stack, so it has to be taken off the actor again before the
        // function returns; otherwise the actor would keep a pointer to a dead object.
        PuzzleLog answers;
        answers.listenTo(who);
        PunchStim stim;
        stim.setSender(who.getRef());
        stim.setDirection(dir);
        stim.setLevel(level);
        m_button->getActor()->onEvent(&stim);
        answers.stopListening(who);
        // Exactly one answer counts as success, so a doubled answer would fail the test as well.
        return answers.hitAnswers == 1;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            m_button->Update(Dt);
    }

    T m_tpl;
    B* m_button = nullptr;
    PuzzleLog m_door;
};

TEST_F(PushButtonTest, StoodOnItGoesDownHoldsAndRisesTriggeringOnce) {
    // A hold of 0.45 s at 0.1 s a frame is 4.5 frames, so the button leaves its down state on the
    // fifth. A hold of 0 still takes the one update that notices he has left.
    const struct {
        f32 hold;
        int downFrames; // frames down once he has left
    } rows[] = {{0.f, 1}, {0.45f, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hold);
        m_tpl.m_holdDuration = row.hold;
        m_door = PuzzleLog();
        B& b = make();
        Actor& hero = actorAt(Vec2d(0.f, 0.5f));
        stand(hero, 1);
        frames(1);
        EXPECT_EQ(b.getState(), B::State_GoingDown);
        // The trigger goes out as the button starts down, not when it reaches the bottom.
        ASSERT_EQ(m_door.triggers.size(), 1u);
        EXPECT_EQ(m_door.triggers[0].m_activated, 1);
        EXPECT_EQ(m_door.triggers[0].m_toggle, 1);
        EXPECT_EQ(m_door.triggers[0].getActivator(), hero.getRef());
        EXPECT_EQ(m_door.triggers[0].getSender(), b.getActor()->getRef());
        frames(10);
        EXPECT_EQ(b.getState(), B::State_Down);
        EXPECT_FLOAT_EQ(b.getPressAmount(), 1.f);
        // Held while he stands on it, whatever the hold time.
        frames(20);
        EXPECT_EQ(b.getState(), B::State_Down);
        stand(hero, 0);
        int n = 0;
        // The limit of 50 keeps a button that is stuck down from hanging the test.
        while (b.getState() == B::State_Down && n < 50) {
            frames(1);
            ++n;
        }
        EXPECT_EQ(n, row.downFrames);
        EXPECT_EQ(b.getState(), B::State_GoingUp);
        frames(10);
        EXPECT_EQ(b.getState(), B::State_Up);
        // Neither holding nor rising sent a further trigger.
        EXPECT_EQ(m_door.triggers.size(), 1u);
        EXPECT_EQ(b.getTriggerCount(), 1u);
    }
}

TEST_F(PushButtonTest, TwoCharactersAPressWhileRisingAndALeaveWithoutArrival) {
    B& b = make();
    Actor& one = actorAt(Vec2d(0.f, 0.5f));
    Actor& two = actorAt(Vec2d(0.2f, 0.5f));
    stand(one, 0); // left without having come: not counted below 0
    EXPECT_EQ(b.getStandCount(), 0);
    stand(one, 1);
    stand(two, 1);
    // One update to start, ten to travel and one to spare.
    frames(12);
    stand(one, 0);
    frames(3);
    EXPECT_EQ(b.getState(), B::State_Down) << "one still stands on it";
    stand(two, 0);
    frames(3);
    EXPECT_EQ(b.getState(), B::State_GoingUp);
    // He steps back on during the rise, which turns the button round without its reaching the top
    // first.
    stand(two, 1);
    frames(1);
    EXPECT_EQ(b.getState(), B::State_GoingDown);
    EXPECT_EQ(m_door.triggers.size(), 2u) << "pressed again while rising: a second trigger";
    EXPECT_EQ(b.getActivator(), two.getRef());
}

TEST_F(PushButtonTest, HitsCountOnlyFromAboveAndOnlyWhileUpOrDown) {
    // Standing is switched off, so hits are the only way to press it.
    m_tpl.m_pressOnStand = 0;
    m_tpl.m_pressOnHit = 1;
    // The limit lies at 60 degrees from the button's own down direction: 1.03 rad is about 59
    // degrees and counts, 1.065 rad about 61 and does not. Turning the button by a quarter takes
    // its down from (0, -1) to (1, 0).
    const struct {
        const char* name;
        f32 buttonAngle;
        Vec2d dir;
        bool counts;
    } rows[] = {
        {"straight down", 0.f, Vec2d(0.f, -1.f), true},
        {"59 degrees off", 0.f, Vec2d(std::sin(1.03f), -std::cos(1.03f)), true},
        {"61 degrees off", 0.f, Vec2d(std::sin(1.065f), -std::cos(1.065f)), false},
        {"from the side", 0.f, Vec2d(1.f, 0.f), false},
        {"from below", 0.f, Vec2d(0.f, 1.f), false},
        {"a button turned a quarter: its down is +x", 1.5707964f, Vec2d(1.f, 0.f), true},
        {"a button turned a quarter hit straight down", 1.5707964f, Vec2d(0.f, -1.f), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_door = PuzzleLog();
        B& b = make();
        // Set after loading, so the angle has to be read when the hit arrives and not stored at
        // load.
        b.getActor()->setAngle(row.buttonAngle);
        Actor& hero = actorAt(Vec2d(0.f, 1.f));
        EXPECT_EQ(hit(hero, row.dir), row.counts);
        // The hit is answered at once, but the press and its trigger wait for this update.
        frames(1);
        EXPECT_EQ(b.getState(), row.counts ? B::State_GoingDown : B::State_Up);
        EXPECT_EQ(m_door.triggers.size(), row.counts ? 1u : 0u);
    }
    // A second hit before the test is not a success; one while moving
    // neither.
    B& b = make();
    Actor& hero = actorAt(Vec2d(0.f, 1.f));
    EXPECT_TRUE(hit(hero, Vec2d(0.f, -1.f)));
    EXPECT_FALSE(hit(hero, Vec2d(0.f, -1.f)));
    frames(1);
    EXPECT_FALSE(hit(hero, Vec2d(0.f, -1.f))) << "going down";
    EXPECT_EQ(b.getState(), B::State_GoingDown);
}

TEST_F(PushButtonTest, ChargeModeFillsByLevelAndTriggersWhenFull) {
    m_tpl.m_pressOnStand = 0;
    m_tpl.m_pressOnHit = 1;
    m_tpl.m_chargeMode = 1;
    B& b = make();
    Actor& hero = actorAt(Vec2d(0.f, 1.f));
    // One update takes the button from up to charging; hits add charge from then on.
    frames(1);
    EXPECT_EQ(b.getState(), B::State_Charging);
    EXPECT_FALSE(hit(hero, Vec2d(0.f, -1.f), 4)) << "a level past the list";
    EXPECT_EQ(b.getChargePercent(), 0u);
    // The default shares for levels 0 to 3 are 5, 25, 50 and 100, so three hits of level 1 make 75
    // and level 4 has no entry.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(hit(hero, Vec2d(0.f, -1.f), 1));
    EXPECT_EQ(b.getChargePercent(), 75u);
    EXPECT_TRUE(m_door.triggers.empty());
    frames(10);
    EXPECT_FLOAT_EQ(b.getPressAmount(), 0.75f) << "it sinks as far as its charge";
    EXPECT_TRUE(hit(hero, Vec2d(0.f, -1.f), 1));
    EXPECT_EQ(b.getChargePercent(), 100u);
    // No update has run since the hit: in charge mode the filling hit itself sends the trigger.
    EXPECT_EQ(m_door.triggers.size(), 1u) << "the fourth share fills it";
    EXPECT_FALSE(hit(hero, Vec2d(0.f, -1.f), 3)) << "already full";
    frames(1);
    EXPECT_EQ(b.getState(), B::State_Down);
    // Its charge is never emptied: it rises, sinks back full and stays
    // silent.
    frames(30);
    EXPECT_EQ(m_door.triggers.size(), 1u);
    EXPECT_EQ(b.getChargePercent(), 100u);
}

TEST_F(PushButtonTest, StayPressedHoldsItDownForGood) {
    // Hits are enabled too, so the refusal further down comes from the button being locked down
    // and not from a disabled input.
    m_tpl.m_pressOnHit = 1;
    m_tpl.m_stayPressed = 1;
    B& b = make();
    Actor& hero = actorAt(Vec2d(0.f, 0.5f));
    stand(hero, 1);
    frames(12);
    stand(hero, 0);
    // Three seconds after he left; with the default hold of 0 an ordinary button would have risen
    // by now.
    frames(30);
    EXPECT_EQ(b.getState(), B::State_Down);
    EXPECT_FALSE(hit(hero, Vec2d(0.f, -1.f)));
    Bor_EventQueryOpen query;
    b.getActor()->onEvent(&query);
    EXPECT_EQ(query.m_open, 1);
}

TEST_F(PushButtonTest, APressDurationOfZeroMovesItAtOnce) {
    // With a duration of 0 there is nothing to divide the elapsed time by, so the amount has to
    // jump to exactly 1 or 0.
    m_tpl.m_pressDuration = 0.f;
    B& b = make();
    Actor& hero = actorAt(Vec2d(0.f, 0.5f));
    stand(hero, 1);
    frames(2);
    EXPECT_EQ(b.getState(), B::State_Down);
    EXPECT_EQ(b.getPressAmount(), 1.f);
    stand(hero, 0);
    frames(2);
    // An update of zero length on top must leave the finished state and the amount as they are.
    m_button->Update(0.f);
    EXPECT_EQ(b.getState(), B::State_Up);
    EXPECT_EQ(b.getPressAmount(), 0.f);
}

TEST_F(PushButtonTest, ACheckpointReplaysItsTriggersBounded) {
    // Negative counts replay nothing, and a huge one stops at the limit, so a damaged save cannot
    // keep the load busy with two billion triggers.
    const struct {
        i32 saved;
        size_t replayed;
    } rows[] = {{3, 3}, {0, 0}, {-5, 0}, {0x7FFFFFFF, B::MaxReplayedTriggers}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.saved);
        m_door = PuzzleLog();
        B& b = make();
        Actor& hero = actorAt(Vec2d(0.f, 0.5f));
        testsupport::Bytes saved;
        // The checkpoint record is two big-endian words: the last activator's reference, then the
        // trigger count.
        testsupport::putBE32(saved, hero.getRef().getValue());
        testsupport::putBE32(saved, u32(row.saved));
        ASSERT_FALSE(testsupport::readRecord(b, saved, ESerializeFlag_CheckpointRead).failed);
        // The replay comes after the read, since it needs both the restored count and the
        // activator.
        b.onCheckpointLoaded();
        EXPECT_EQ(m_door.triggers.size(), row.replayed);
        // back() on an empty list is undefined, and two rows replay nothing.
        if (!m_door.triggers.empty()) {
            EXPECT_EQ(m_door.triggers.back().getActivator(), hero.getRef());
        }
        // What it writes back.
        if (row.saved == 3) {
            // Writing gives 3 again, not 6: replayed triggers are not added to the saved count.
            const testsupport::Bytes written = testsupport::writeRecord(b, ESerializeFlag_CheckpointWrite);
            EXPECT_EQ(written, saved);
        }
    }
}

TEST(Bor_PushButtonTemplateTest, TheTemplateReadsWhatOurWriterWroteAndFailsWhenCut) {
    const T defaults;
    EXPECT_EQ(defaults.m_pressDuration, 1.f);
    EXPECT_EQ(defaults.m_pressOnStand, 1);
    EXPECT_EQ(defaults.m_chargeSpeed, 3.f);
    // The default record's own fields, by hand.
    testsupport::Bytes expected;
    testsupport::putBEF32(expected, 1.f);
    testsupport::putBEF32(expected, 0.f);
    testsupport::putBE32(expected, 0);
    testsupport::putBE32(expected, 1);
    testsupport::putBE32(expected, 0);
    testsupport::putBE32(expected, 0);
    testsupport::putBEF32(expected, 3.f);
    // The list is stored as its length followed by one word for each share.
    testsupport::putBE32(expected, 4);
    for (u32 share : {5u, 25u, 50u, 100u})
        testsupport::putBE32(expected, share);
    testsupport::putBE32(expected, 0);
    T tpl;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    ASSERT_GE(bytes.size(), expected.size());
    // Only the tail is compared, so whatever the record holds ahead of these fields does not
    // matter here.
    EXPECT_EQ(testsupport::Bytes(bytes.end() - expected.size(), bytes.end()), expected);

    tpl.m_holdDuration = 0.5f;
    // A new template already holds the four default shares. Finding a single one after the read
    // proves that reading replaces the list instead of adding to it.
    tpl.m_chargePerHitLevel.clear();
    tpl.m_chargePerHitLevel.push_back(50);
    tpl.m_stayPressed = 1;
    const testsupport::Bytes edited = testsupport::writeRecord(tpl);
    T back;
    ASSERT_FALSE(testsupport::readRecord(back, edited).failed);
    EXPECT_EQ(back.m_holdDuration, 0.5f);
    ASSERT_EQ(back.m_chargePerHitLevel.size(), 1u);
    EXPECT_EQ(back.m_chargePerHitLevel[0], 50u);
    EXPECT_EQ(back.m_stayPressed, 1);
    for (size_t cut = 1; cut <= 16; cut += 3) {
        T truncated;
        EXPECT_TRUE(testsupport::readRecord(truncated, edited.data(), edited.size() - cut).failed) << cut;
    }
    // A share count past the bytes left.
    testsupport::Bytes huge(bytes.begin(), bytes.end() - 4 * 6);
    // The six words cut off are the list length, its four shares and the last field. The new
    // length claims 0x10000000 entries, 1 GiB at four bytes each, with no byte behind it, and the
    // read has to fail.
    testsupport::putBE32(huge, 0x10000000u);
    T bad;
    EXPECT_TRUE(testsupport::readRecord(bad, huge).failed);
}

} // namespace
} // namespace pushbuttontest
