// The boulder's mind: its damage stim switched on after the stim delay, its
// life of a few bounces or seconds, the flight back when punched (one hit
// feedback per half second, faster on a strong hit, broken by an overlap or
// by its flight time), its own faction's punch, the stone man's dying
// report (with the stone man gone afterwards), struck living actors, and
// its template's record.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/Bor_AIBoulderSentBackBehavior.h"
#include "game/hazards/Bor_StimComponent.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "support/Bytes.h"
#include "tests/game/enemies/FruitTestSupport.h"

namespace {

using namespace ZOK;
using namespace fruittest;

// Checks one boulder actor at a time on the fruit fixture. boulder() loads it and keeps it in
// m_boulder, which the helpers read, so it has to come first in a test. A test then sends events,
// such as a punch or a dying report, and moves time on with think(); an event starts the flight or
// sets a flag, and death is looked for after a tick. Tests that make several boulders call
// clearAll() after each. The last test needs no actor: it checks the template's defaults, its
// written bytes and its reading back.
class BoulderTest : public FruitFixture {
protected:
    // One sixteenth of a second: 8 ticks are exactly 0.5 s and 48 exactly 3 s, so a test can say
    // on which side of a limit the boulder acts.
    static constexpr f32 Tick = 0.0625f; // exact in binary: frames add up

    void SetUp() override {
        FruitFixture::SetUp();
        // The stim's row installs how the boulder switches it.
        registerActorComponentsFactory_AI(m_components);
        fill(m_boulderTpl);
        m_boulderTpl.m_sentBackBehavior = new Bor_AIBoulderSentBackBehavior_Template();
        m_stimTpl.setShape(new PhysShapeCircle(0.5f));
        m_stimTpl.m_onScreenOnly = 0;
        m_stimTpl.m_registerInAIManager = 0;
    }
    // Puts the stim and the effects controller on the boulder's own actor; the first test checks
    // through hasStim() that the boulder found its stim.
    void extraComponents() override {
        m_fx = zoktest::addLoadedComponent<FXControllerComponent>(*m_moverActor, m_fxTpl);
        m_stim = zoktest::addLoadedComponent<Bor_StimComponent>(*m_moverActor, m_stimTpl);
    }
    Bor_BoulderAIComponent* boulder(Vec2d at = Vec2d(0.f, 3.f), bool phantom = false) {
        m_boulder = fruit<Bor_BoulderAIComponent>(m_boulderTpl, at, phantom);
        return m_boulder;
    }
    // Gives null when the roam slot holds another class, and bounce() uses the result unchecked,
    // so the filled template must keep a fruit roaming behaviour there.
    Bor_AIFruitRoamingBehavior* roam() const {
        return DynamicCast<Bor_AIFruitRoamingBehavior>(m_boulder->getRoamBehavior());
    }
    // A bounce of the roam, without its animation.
    void bounce() { roam()->setBounceAnimFromNormalAndPrevSpeed(Vec2d(0.f, 1.f), Vec2d(0.f, -6.f), 0); }
    // Compares behaviours, not health. Both slots being null would also read as dead, so the
    // template needs a death behaviour.
    bool dead() const { return m_boulder->getCurrentBehavior() == m_boulder->getDeathBehavior(); }
    // Ticks until the boulder dies (at most n); -1 when it lives on.
    int ticksToDeath(int n) {
        // It thinks before it looks, so 1 is the smallest answer, even for a boulder that was
        // already dying.
        for (int i = 1; i <= n; ++i) {
            think(Tick);
            if (dead())
                return i;
        }
        return -1;
    }

    ObjectFactory m_components;
    // The templates are members so that they outlive the actors: gtest runs the tear-down before
    // it destroys the fixture's members.
    Bor_BoulderAIComponent_Template m_boulderTpl;
    Bor_BoulderAIComponent* m_boulder = nullptr;
    FXControllerComponent_Template m_fxTpl;
    FXControllerComponent* m_fx = nullptr;
    Bor_StimComponent_Template m_stimTpl;
    Bor_StimComponent* m_stim = nullptr;
};

// The delay is 0.5 s, but the stim is still off after tick 8 (0.5 s) and tick 9 (0.5625 s); it
// comes on with tick 10. The rows on both sides pin that exact tick.
TEST_F(BoulderTest, TheDamageStimIsOffForTheFirstHalfSecond) {
    boulder();
    ASSERT_TRUE(m_boulder->hasStim());
    EXPECT_EQ(m_stim->isDisabled(), 1);
    struct Row {
        int ticks; // since activation
        int off;
    } rows[] = {{1, 1}, {8, 1}, {9, 1}, {10, 0}, {20, 0}};
    int done = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ticks);
        // The rows count ticks from activation on the same boulder, so only the difference is run
        // (10 - 9 = 1 for the fourth row); the rows must stay in rising order.
        think(Tick, r.ticks - done);
        done = r.ticks;
        EXPECT_EQ(m_stim->isDisabled(), r.off) << "age " << m_boulder->getAge();
    }
}

// Three bounces are the default limit. At the limit the boulder waits for 0.5 s without another
// bounce: 8 ticks are not enough, the 9th is. Past the limit it dies on the next tick. Below it,
// 48 ticks make the 3 s allowed without a bounce, and death comes at tick 50.
TEST_F(BoulderTest, ItsLifeIsAFewBouncesOrAFewSecondsWithoutOne) {
    struct Row {
        const char* name;
        int bounces;
        int ticks; // to its death after the last bounce
    } rows[] = {
        {"three bounces: the first test 0.5 s after the third", 3, 9},
        {"a fourth bounce: at once", 4, 1},
        {"two bounces, then rolling more than 3 s", 2, 50},
        {"rolling from the start more than 3 s", 0, 50},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        boulder();
        // The bounces come with no time between them, so the ticks counted afterwards all follow
        // the last one.
        for (int i = 0; i < r.bounces; ++i)
            bounce();
        ASSERT_EQ(roam()->getBounceCount(), u32(r.bounces));
        EXPECT_EQ(ticksToDeath(60), r.ticks);
        // Running out of life empties the health too, though nothing has hit the boulder.
        EXPECT_EQ(m_boulder->getHealth(), 0);
        clearAll();
    }
}

TEST_F(BoulderTest, APunchSendsItBackAwayFromTheAttackerFasterOnAStrongHit) {
    struct Row {
        const char* name;
        i32 hitType; // the attacker's answer
        f32 speed;
    } rows[] = {{"a plain hit", -1, 10.f}, {"hit kind 3", 3, 20.f}, {"another kind", 2, 10.f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The punched boulder takes its speed from the attacker's answer, so the answer has to be
        // set before the punch is sent.
        m_heroEar.hitType = r.hitType;
        m_hero->setPos(Vec3d(-3.f, -1.f, 0.f));
        boulder(Vec2d(0.f, 3.f));
        // The punch itself points straight up. The flight instead follows the line from the hero
        // at (-3, -1) to the boulder at (0, 3): (3, 4) over its length 5 gives (0.6, 0.8).
        PunchStim p = punch(m_hero, 0, Vec2d(0.f, 1.f));
        send(p);
        Bor_AIBoulderSentBackBehavior* flight = m_boulder->getSentBackBehavior();
        ASSERT_TRUE(m_boulder->isFlying());
        EXPECT_EQ(flight->getFlightSpeed(), r.speed);
        EXPECT_NEAR(flight->getFlightDirection().x, 0.6f, 1e-5f) << "away from the attacker";
        EXPECT_NEAR(flight->getFlightDirection().y, 0.8f, 1e-5f);
        // The mover is switched off for as long as the boulder flies.
        EXPECT_EQ(m_mover->isDisabled(), 1);
        clearAll();
    }
    m_heroEar.hitType = -1;
}

TEST_F(BoulderTest, TwoPunchesWithinHalfASecondPlayOneFeedbackAndBothRestartTheFlight) {
    boulder();
    PunchStim first = punch(m_hero);
    send(first);
    EXPECT_EQ(m_boulder->getHitFxCount(), 1u);
    think(Tick, 4);
    EXPECT_EQ(m_boulder->getSentBackBehavior()->getFlightTime(), 4 * Tick);
    PunchStim second = punch(m_hero);
    send(second);
    EXPECT_EQ(m_boulder->getHitFxCount(), 1u) << "0.25 s after the first";
    EXPECT_EQ(m_boulder->getSentBackBehavior()->getFlightTime(), 0.f) << "restarted";
    EXPECT_EQ(m_boulder->getSentBackCount(), 2u);
    // Nine more ticks put the third punch 0.5625 s after the second and 0.8125 s after the first,
    // past the half second whichever of them it is measured from.
    think(Tick, 9);
    PunchStim third = punch(m_hero);
    send(third);
    EXPECT_EQ(m_boulder->getHitFxCount(), 2u);
}

TEST_F(BoulderTest, TheFlightBreaksOnAnOverlapOrItsTimeButNeverByTimeAlone) {
    struct Row {
        const char* name;
        bool wall;   // a wall in its way
        f32 maxTime; // the template's sent-back max time
        // Zero is a marker here: the tick of the crash is not fixed, only that there is one and
        // where it happens.
        int ticks;   // to its death, -1: alive after 5 s
    } rows[] = {
        {"the default: never by flight time alone", false, -1.f, -1},
        {"a flight time of 0.5 s: the first test past it", false, 0.5f, 10},
        {"a wall in its way", true, -1.f, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_boulderTpl.m_sentBackMaxTime = r.maxTime;
        // Lifts the 3 s limit without a bounce, which could otherwise end the boulder within the 5
        // s watched (80 ticks) and be mistaken for the flight breaking.
        m_boulderTpl.m_maxTimeWithoutBounce = 100.f;
        if (r.wall)
            line({Vec2d(1.5f, -5.f), Vec2d(1.5f, 10.f)});
        // Level with the boulder, so that the flight goes straight along x toward the wall at 1.5.
        m_hero->setPos(Vec3d(-3.f, 3.f, 0.f));
        boulder(Vec2d(0.f, 3.f), true);
        PunchStim p = punch(m_hero);
        send(p);
        ASSERT_TRUE(m_boulder->isFlying());
        int ticks = -1;
        for (int i = 1; i <= 80 && ticks < 0; ++i) {
            // The phantom is stepped by hand and ahead of the boulder, so an overlap it finds can
            // be acted on in the same pass.
            if (m_phantom)
                m_phantom->Update(Tick);
            think(Tick);
            if (dead())
                ticks = i;
        }
        if (r.ticks == 0) {
            EXPECT_GT(ticks, 0);
            // At the default 10 units a second a tick covers about 0.6 units, so the place of the
            // crash is given as a range short of the wall.
            EXPECT_GE(m_moverActor->get2DPos().x, 1.f) << "at the wall";
            EXPECT_LT(m_moverActor->get2DPos().x, 1.5f);
        } else {
            EXPECT_EQ(ticks, r.ticks);
        }
        clearAll();
        // Drops the last row's phantom so that the next row cannot step it.
        m_phantom = nullptr;
    }
}

TEST_F(BoulderTest, ItsOwnFactionsPunchBreaksIt) {
    boulder();
    PunchStim p = punch(m_hero);
    // The sender is still the hero; only the faction on the punch changes, and that alone decides
    // between a flight and breaking.
    p.setFaction(FruitFaction);
    send(p);
    EXPECT_FALSE(m_boulder->isFlying());
    EXPECT_EQ(m_boulder->isHitByOwnFaction(), 1);
    // The punch only raises the flag; the boulder turns to its death on the next tick.
    think(Tick);
    EXPECT_TRUE(dead());
}

// The stone man reports dying at the end of each of its hit reactions.
TEST_F(BoulderTest, AYoungBoulderBreaksAtOnceWhenItsStoneManDiesAndAnOlderOneLater) {
    struct Row {
        const char* name;
        int age;           // ticks before the report
        bool stoneManGone; // deleted right after the report
        int ticks;         // to its death after the report
    } rows[] = {
        {"0.25 s old: at once", 4, false, 1},
        {"1 s old: 2 s later", 16, false, 33},
        {"1 s old, its stone man gone: 2 s later all the same", 16, true, 33},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_boulderTpl.m_maxTimeWithoutBounce = 100.f;
        boulder();
        think(Tick, r.age);
        // A bare actor is enough, as the boulder is given nothing but the sender's reference.
        Actor* stoneMan = new Actor();
        Bor_EventDyingStoneMan dying;
        dying.setSender(stoneMan->getRef());
        send(dying);
        if (r.stoneManGone)
            delete stoneMan;
        EXPECT_EQ(m_boulder->isStoneManDying(), 1);
        // The report starts a 2 s wait for a boulder older than 0.5 s: 32 ticks reach exactly 2 s
        // and the 33rd passes it. At 4 ticks (0.25 s) the boulder is too young to wait and breaks
        // on the first.
        EXPECT_EQ(ticksToDeath(60), r.ticks);
        if (!r.stoneManGone)
            delete stoneMan;
        clearAll();
    }
}

TEST_F(BoulderTest, AStimThatStruckALivingActorBreaksIt) {
    for (i32 isDead : {0, 1}) {
        SCOPED_TRACE(isDead);
        boulder();
        Actor* struck = character();
        CharacterEar ear;
        // The ear answers for the struck actor whether it is dead. It goes out of scope only after
        // clearAll(), so it is there for every event of this pass.
        ear.listenTo(struck);
        ear.dead = isDead;
        EventStimNotify note;
        note.setSender(struck->getRef());
        send(note);
        EXPECT_EQ(m_boulder->hasStruckLivingActor(), isDead ? 0 : 1);
        think(Tick);
        EXPECT_EQ(dead(), !isDead);
        clearAll();
    }
}

} // namespace

namespace {

using namespace ZOK;

TEST(BoulderTemplateTest, TheFieldsAfterTheFruitsReadBack) {
    // The behaviour slots are written with their class, so reading them back needs a factory that
    // knows those classes.
    ObjectFactory behaviours;
    registerAiBehaviorsFactory(behaviours);
    Bor_BoulderAIComponent_Template d;
    EXPECT_EQ(d.m_sentBackMaxTime, -1.f);
    EXPECT_EQ(d.m_maxBounces, 3.f);
    EXPECT_EQ(d.m_lastBounceDelay, 0.5f);
    EXPECT_EQ(d.m_maxTimeWithoutBounce, 3.f);
    EXPECT_EQ(d.m_deathDelayAfterStoneMan, 2.f);
    EXPECT_EQ(d.m_minAgeAtStoneManDeath, 0.5f);
    EXPECT_EQ(d.m_stimDelay, 0.5f);
    EXPECT_EQ(d.m_sentBackSpeed, 10.f);
    EXPECT_EQ(d.m_sentBackSpeedStrong, 20.f);
    // The nine values, by hand, after the empty flight slot.
    const testsupport::Bytes plain = testsupport::writeRecord(d, ESerializeFlag_DataWrite, &behaviours);
    testsupport::Bytes tail;
    for (f32 v : {-1.f, 3.f, 0.5f, 3.f, 2.f, 0.5f, 0.5f, 10.f, 20.f})
        testsupport::putBEF32(tail, v);
    // Nine values of four bytes, big-endian, make the last 36 bytes of the record, in the order of
    // the defaults checked above.
    EXPECT_EQ(testsupport::Bytes(plain.end() - 36, plain.end()), tail);
    Bor_FruitAIComponent_Template fruitOnly;
    // More than 36 bytes longer than the fruit's record, because the flight slot takes room even
    // when it is empty.
    EXPECT_GT(plain.size(), testsupport::writeRecord(fruitOnly, ESerializeFlag_DataWrite, &behaviours).size() + 36u);

    Bor_BoulderAIComponent_Template filled;
    filled.m_roamBehavior = new Bor_AIFruitRoamingBehavior_Template();
    filled.m_sentBackBehavior = new Bor_AIBoulderSentBackBehavior_Template();
    // These three differ from the defaults, so a value that was not read back would show.
    filled.m_maxBounces = 5.f;
    filled.m_stimDelay = 0.25f;
    filled.m_sentBackSpeedStrong = 30.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(filled, ESerializeFlag_DataWrite, &behaviours);
    Bor_BoulderAIComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes, ESerializeFlag_DataRead, &behaviours).failed);
    EXPECT_NE(DynamicCast<Bor_AIFruitRoamingBehavior_Template>(back.m_roamBehavior), nullptr);
    EXPECT_NE(DynamicCast<Bor_AIBoulderSentBackBehavior_Template>(back.m_sentBackBehavior), nullptr);
    EXPECT_EQ(back.m_maxBounces, 5.f);
    EXPECT_EQ(back.m_stimDelay, 0.25f);
    EXPECT_EQ(back.m_sentBackSpeedStrong, 30.f);
    // Cutting 2 bytes leaves half of the last value; cutting 20 removes exactly the last five
    // values. Both must count as failed reads.
    for (size_t cut : {size_t(2), size_t(20)}) {
        SCOPED_TRACE(cut);
        Bor_BoulderAIComponent_Template shortened;
        EXPECT_TRUE(
            testsupport::readRecord(shortened, bytes.data(), bytes.size() - cut, ESerializeFlag_DataRead, &behaviours)
                .failed);
    }
}

} // namespace
