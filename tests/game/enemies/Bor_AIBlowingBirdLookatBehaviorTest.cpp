// The blowing bird: the sweep and its pauses, the turn-around with and
// without a u-turn action, the flip at the vertical, the folded input, and
// its record.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/Bor_AIBlowingBirdLookatBehavior.h"
#include "support/Bytes.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/game/enemies/WaterCreatureSupport.h"

namespace blowingbirdtest {

using namespace ZOK;
using watertest::bareBehavior;

// Every update in this file steps 0.1 s, so a pause of 0.3 s lasts about three frames; the frame
// bounds in the tests follow from that.
constexpr f32 Dt = 0.1f;

struct BirdTest : ::testing::Test {
    Bor_AIBlowingBirdLookatBehavior_Template tpl;
    Actor bird;
    std::unique_ptr<Bor_AIBlowingBirdLookatBehavior> b;

    // The sweep numbers are set on tpl before this call, because onActivate already starts the
    // first attack from them. Without uturn the slot stays null, which is the case where the turn
    // has no action to play.
    void make(bool uturn) {
        tpl.m_attackAction = new aitest::RecAction_Template();
        if (uturn)
            tpl.m_uturnAction = new aitest::RecAction_Template();
        b = bareBehavior<Bor_AIBlowingBirdLookatBehavior>(tpl, bird);
        b->onActivate();
    }
};

TEST_F(BirdTest, DefaultsAreTheDocumentedOnes) {
    EXPECT_EQ(tpl.m_sweepPause, 0.3f);
    EXPECT_FLOAT_EQ(tpl.m_sweepSpeed.ToRadians(), MTH_PI / 3.f);
    EXPECT_EQ(tpl.m_sweepStartAngle.ToRadians(), 0.f);
    EXPECT_EQ(tpl.m_sweepEndAngle.ToRadians(), 0.f);
    EXPECT_EQ(Bor_AIBlowingBirdLookatBehavior::LookAngleInput, 0xA829BB36u);
}

// Equal angles: the bird waits its pause, finds the sweep over and turns.
TEST_F(BirdTest, EqualSweepAnglesTurnAroundAfterThePause) {
    tpl.m_sweepPause = 0.3f;
    make(true);
    ASSERT_EQ(b->getCurrentAction(), b->getAttackAction());
    int frames = 0;
    // The cap of 50 frames keeps a bird that never turns from hanging the test; it then fails on
    // the current action below.
    while (b->getCurrentAction() == b->getAttackAction() && frames < 50) {
        b->update(Dt);
        ++frames;
    }
    EXPECT_EQ(b->getCurrentAction(), b->getUturnAction());
    // A pause of 0.3 s is three steps of 0.1 s. The upper bound leaves room for float rounding of
    // the timer and for the frame that finds the sweep over.
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 5);
    // While the u-turn action plays the bird still has its old side; the flip waits for
    // onActionFinished.
    EXPECT_EQ(bird.isFlipped(), 0);
    // The u-turn's end flips the bird and starts the next sweep.
    b->onActionFinished();
    EXPECT_EQ(bird.isFlipped(), 1);
    EXPECT_EQ(b->getCurrentAction(), b->getAttackAction());
    // The timer is back at the full pause, so the next sweep waits again before it moves.
    EXPECT_FLOAT_EQ(b->getTimer(), 0.3f);
}

TEST_F(BirdTest, WithoutAUturnActionTheTurnIsAnInstantFlip) {
    tpl.m_sweepPause = 0.2f;
    make(false);
    int flips = 0;
    i32 last = bird.isFlipped();
    // Thirty steps are 3 s. With a pause of 0.2 s and turns every two or three frames, that makes
    // 10 to 15 flips; the lower bound of 8 leaves some slack.
    for (int i = 0; i < 30; ++i) {
        b->update(Dt);
        if (bird.isFlipped() != last)
            ++flips;
        last = bird.isFlipped();
        // With no u-turn action to switch to, the attack stays current through each flip.
        EXPECT_EQ(b->getCurrentAction(), b->getAttackAction());
    }
    // One flip about every pause (two or three frames each).
    EXPECT_GE(flips, 8);
    EXPECT_LE(flips, 15);
    // The attack's own end turns it too.
    const i32 before = bird.isFlipped();
    b->onActionFinished();
    EXPECT_NE(bird.isFlipped(), before);
}

// A sweep from 30 to 150 degrees flips the bird once, on the frame its look
// passes the vertical, then pauses at the end before turning.
TEST_F(BirdTest, ASweepAcrossTheVerticalFlipsOnce) {
    tpl.m_sweepPause = 0.2f;
    // The sweep covers 120 degrees at 60 degrees per second, so it takes 2 s or about 20 frames.
    // With the short pauses added it still ends well inside the 40 frames of the loop.
    tpl.m_sweepSpeed = Angle(true, 60.f);
    tpl.m_sweepStartAngle = Angle(true, 30.f);
    tpl.m_sweepEndAngle = Angle(true, 150.f);
    make(true);
    int flips = 0;
    i32 last = bird.isFlipped();
    bool ended = false;
    for (int i = 0; i < 40 && b->getCurrentAction() == b->getAttackAction(); ++i) {
        // The angle is taken before the update so that the frame of the flip can be bracketed: at
        // or below 90 degrees before it, above 90 after it.
        const f32 before = b->getLookAngle();
        b->update(Dt);
        if (bird.isFlipped() != last) {
            ++flips;
            EXPECT_LE(before, MTH_PIBY2);
            EXPECT_GT(b->getLookAngle(), MTH_PIBY2);
        }
        last = bird.isFlipped();
        // The exact comparison needs the look angle to stop on the end angle itself, not one step
        // past it. The flag limits the check to the first such frame, since later ones may already
        // have turned.
        if (b->getLookAngle() == tpl.m_sweepEndAngle.ToRadians() && !ended) {
            ended = true;
            // The pause at the end comes before the turn.
            EXPECT_EQ(b->getCurrentAction(), b->getAttackAction());
        }
    }
    EXPECT_TRUE(ended);
    // The loop ends as soon as the u-turn starts, and that action's own flip comes at its end, so
    // just the flip at the vertical is counted.
    EXPECT_EQ(flips, 1);
    EXPECT_EQ(b->getCurrentAction(), b->getUturnAction());
    EXPECT_FLOAT_EQ(b->getLookAngle(), tpl.m_sweepEndAngle.ToRadians());
}

// Angles up to 90 degrees pass unchanged and larger ones are mirrored about the vertical: 120
// gives 180 - 120 = 60, and 180 gives 0.
TEST_F(BirdTest, TheInputIsFoldedToTheFront) {
    make(true);
    const struct {
        const char* name;
        f32 degrees;
        f32 shown;
    } rows[] = {
        {"zero", 0.f, 0.f},       {"forty five", 45.f, 45.f},  {"just under vertical", 89.f, 89.f},
        {"vertical", 90.f, 90.f}, {"one twenty", 120.f, 60.f}, {"half turn", 180.f, 0.f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        tpl.m_sweepStartAngle = Angle(true, r.degrees);
        // Starting the attack again picks up the changed start angle from the template, so one
        // behavior serves all rows and no update is needed.
        b->startAttack();
        EXPECT_NEAR(b->getLookInputDegrees(), r.shown, 1e-3f);
        EXPECT_LE(b->getLookInputDegrees(), 90.f + 1e-3f);
    }
}

struct BirdRecordTest : creaturetest::CreatureFixture {};

TEST_F(BirdRecordTest, TheRecordReadsBackAndTruncationFails) {
    // The class has to be registered before the read, which creates the object of the attack slot
    // from its class.
    m_actors.getAIActionsFactory().RegisterObject<aitest::RecAction_Template>();
    Bor_AIBlowingBirdLookatBehavior_Template tpl;
    tpl.setName(StringID(0x01020304u));
    tpl.m_attackAction = new aitest::RecAction_Template();
    tpl.m_sweepPause = 0.5f;
    tpl.m_sweepSpeed = Angle(1.25f);
    tpl.m_sweepStartAngle = Angle(0.25f);
    tpl.m_sweepEndAngle = Angle(2.5f);
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_AIBlowingBirdLookatBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.getName().getId(), 0x01020304u);
    EXPECT_EQ(back.m_uturnAction, nullptr);
    EXPECT_NE(DynamicCast<aitest::RecAction_Template>(back.m_attackAction), nullptr);
    // The values written are exact in binary, so they are compared without a tolerance.
    EXPECT_EQ(back.m_sweepPause, 0.5f);
    EXPECT_EQ(back.m_sweepSpeed.ToRadians(), 1.25f);
    EXPECT_EQ(back.m_sweepStartAngle.ToRadians(), 0.25f);
    EXPECT_EQ(back.m_sweepEndAngle.ToRadians(), 2.5f);
    // The loop stops short of the full size, as the whole record is the one length that must
    // succeed.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        Bor_AIBlowingBirdLookatBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

// The four numbers follow the two slots, big-endian, in this order.
TEST_F(BirdRecordTest, AHandWrittenRecordOfEmptySlots) {
    Bor_AIBlowingBirdLookatBehavior_Template empty;
    const testsupport::Bytes slots = testsupport::writeRecord(empty);
    // Without 16 bytes at hand, end() - 16 below would point before the start of the buffer.
    ASSERT_GE(slots.size(), 16u);
    // The written record supplies the head and the two empty slots; its last 16 bytes, four floats
    // of 4 bytes, are cut off and replaced by hand.
    testsupport::Bytes bytes(slots.begin(), slots.end() - 16);
    testsupport::putBEF32(bytes, 0.75f);
    testsupport::putBEF32(bytes, 2.f);
    testsupport::putBEF32(bytes, -0.5f);
    testsupport::putBEF32(bytes, 1.5f);
    Bor_AIBlowingBirdLookatBehavior_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_sweepPause, 0.75f);
    EXPECT_EQ(back.m_sweepSpeed.ToRadians(), 2.f);
    EXPECT_EQ(back.m_sweepStartAngle.ToRadians(), -0.5f);
    EXPECT_EQ(back.m_sweepEndAngle.ToRadians(), 1.5f);
}

} // namespace blowingbirdtest
