// The pushed object on the creatures' mover: its speed cap, the gathered
// force handed to the physics by speed, pushes, landings, wall rebounds,
// punches, a step of no time and the faction it answers.
#include "game/platforms/Bor_PushedAIComponent.h"

#include <gtest/gtest.h>

#include "engine/boot/Singletons.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/FriezeEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace pushedtest {

using namespace ZOK;

// Drives one pushed object on the creature fixture's mover and checks what it does to the mover's
// speed and force. Pushes, landings and punches arrive as events or hits and add to a gathered
// force. The update helper sets the mover's speed, clears its force and runs one step, so the
// force it returns is what that single step handed over. An update with a positive step also
// empties the gathered force and the blocked flag, and the tests use it to start afresh between
// cases. The template stays in the fixture, and changes made to it after loading still take
// effect.
class PushedTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        m_tpl.m_faction = CreatureFaction;
        line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        mover(Vec2d(0.f, 0.5f));
        m_moverActor->onBecomeActive();
        m_sound = new SoundComponent();
        // The Speed input has to exist before the first update, because the cap test reads the
        // value written into inputs[0].
        m_sound->getInputs().push_back(Input(StringID("Speed"), InputType_F32));
        m_moverActor->addComponent(m_sound);
        m_pushed = zoktest::addLoadedComponent<Bor_PushedAIComponent>(*m_moverActor, m_tpl);
    }
    // One update of the object at that physics speed; the force it handed over.
    Vec2d update(Vec2d speed, f32 dt = 1.f / 60.f) {
        m_mover->setSpeed(speed);
        // Without this reset the force of an earlier update could be mistaken for the one handed
        // over now.
        m_mover->setForce(Vec2d(0.f, 0.f));
        m_pushed->Update(dt);
        return m_mover->getForce();
    }
    void push(Vec2d force) {
        EventPushForce e;
        e.setForce(force);
        m_moverActor->onEvent(&e);
    }
    // With stuck at 1 the actor lands, and with 0 it leaves. The leave is what creates or renews
    // its record among the leavers.
    void land(const Actor* who, Vec2d speed, i32 stuck = 1) {
        EventStickOnPolyline e;
        e.setStuck(stuck);
        e.setActor(who->getRef());
        e.setSpeed(speed);
        m_moverActor->onEvent(&e);
    }

    Bor_PushedAIComponent_Template m_tpl;
    SoundComponent* m_sound = nullptr;
    Bor_PushedAIComponent* m_pushed = nullptr;
};

TEST_F(PushedTest, TheSpeedIsCappedAndTheSoundHearsItBeforeTheCap) {
    // A speed of (3, 4) has length 5 and the cap is 3, so both axes shrink by 3/5 to 1.8 and 2.4
    // and the direction is kept.
    update(Vec2d(3.f, 4.f));
    EXPECT_NEAR(m_mover->getSpeed().x, 1.8f, 1e-5f);
    EXPECT_NEAR(m_mover->getSpeed().y, 2.4f, 1e-5f);
    EXPECT_FLOAT_EQ(m_sound->getInputs()[0].getF32(), 5.f);
    // The speed remembered for a later rebound is the capped one, 3 and not 5.
    EXPECT_NEAR(m_pushed->getPreviousSpeed().norm(), 3.f, 1e-5f);
    update(Vec2d(1.f, 0.f));
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(1.f, 0.f)) << "below the cap it stays";
}

TEST_F(PushedTest, TheGatheredForceIsHandedOverLessAsItNearsFullSpeed) {
    // Each axis is treated alone: at 1.5 of a maximum 3, a push the same way keeps 1 - 1.5/3 of
    // its 10, which is 5, while the other axis keeps all of it.
    const struct {
        const char* name;
        Vec2d speed;
        Vec2d handed; // of a gathered (10, 10)
    } rows[] = {
        {"at rest", Vec2d(0.f, 0.f), Vec2d(10.f, 10.f)},
        {"half speed right", Vec2d(1.5f, 0.f), Vec2d(5.f, 10.f)},
        {"full speed right", Vec2d(3.f, 0.f), Vec2d(0.f, 10.f)},
        {"moving left: never attenuated", Vec2d(-3.f, 0.f), Vec2d(10.f, 10.f)},
        {"half speed up", Vec2d(0.f, 1.5f), Vec2d(10.f, 5.f)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The push is repeated for each row because the update before it emptied the gathered
        // force.
        push(Vec2d(100.f, 100.f));
        EXPECT_EQ(m_pushed->getGatheredForce(), Vec2d(10.f, 10.f)) << "a tenth of each push";
        const Vec2d handed = update(row.speed);
        EXPECT_NEAR(handed.x, row.handed.x, 1e-4f);
        EXPECT_NEAR(handed.y, row.handed.y, 1e-4f);
        EXPECT_EQ(m_pushed->getGatheredForce(), Vec2d(0.f, 0.f));
    }
    // The gain scales it.
    m_tpl.m_forceGain = 0.5f;
    push(Vec2d(100.f, 0.f));
    EXPECT_NEAR(update(Vec2d(0.f, 0.f)).x, 5.f, 1e-5f);
}

TEST_F(PushedTest, ALandersForceAndNoneWhenItLandsAgainSoon) {
    // The pause between landings is counted in frames, so the test sets the global frame counter
    // itself.
    Singletons::m_this.setFrameCount(1000);
    land(m_hero, Vec2d(1.f, -2.f));
    EXPECT_EQ(m_pushed->getGatheredForce(), Vec2d(125.f, -50.f)) << "x by 25 and 5, y by 25";
    // This empties the first landing's force, so that the zero expected below can come only from
    // the landing at frame 1059.
    update(Vec2d(0.f, 0.f));
    land(m_hero, Vec2d(0.f, 0.f), 0);
    Singletons::m_this.setFrameCount(1059);
    land(m_hero, Vec2d(1.f, -2.f));
    EXPECT_EQ(m_pushed->getGatheredForce(), Vec2d(0.f, 0.f)) << "59 frames after leaving";
    // Leaving again at 1059 restarts the count, so the landing at 1119 is exactly 60 frames later
    // and is the first one that pushes again.
    land(m_hero, Vec2d(0.f, 0.f), 0);
    Singletons::m_this.setFrameCount(1119);
    land(m_hero, Vec2d(1.f, -2.f));
    EXPECT_EQ(m_pushed->getGatheredForce(), Vec2d(125.f, -50.f)) << "60 frames after";
    EXPECT_EQ(m_pushed->getLeavers().size(), 1u) << "one record per actor";
    // The counter is shared by the whole program and must not stay at 1119 for the tests that
    // follow.
    Singletons::m_this.setFrameCount(0);
}

TEST_F(PushedTest, AWallSendsItBackAtAShareOfItsSpeedOverOneUpdate) {
    // This update stores the speed of 2 that the rebound uses. The next one sets the mover to 0,
    // so the -4 cannot come from the mover's current speed.
    update(Vec2d(2.f, 0.f));
    EventBlockedByPolyline blocked;
    m_moverActor->onEvent(&blocked);
    EXPECT_EQ(m_pushed->isBlocked(), 1);
    const Vec2d handed = update(Vec2d(0.f, 0.f), 0.1f);
    EXPECT_NEAR(handed.x, -4.f, 1e-4f) << "-2 * 0.2 / 0.1";
    EXPECT_EQ(m_pushed->isBlocked(), 0);
}

TEST_F(PushedTest, AStepOfNoTimeChangesNothing) {
    update(Vec2d(2.f, 0.f));
    EventBlockedByPolyline blocked;
    m_moverActor->onEvent(&blocked);
    push(Vec2d(10.f, 0.f));
    // The rebound divides by the step, so zero and negative steps must leave early. The speed of 5
    // stays uncapped, and the blocked flag and the gathered force wait for the next real step.
    for (f32 dt : {0.f, -1.f}) {
        const Vec2d handed = update(Vec2d(5.f, 0.f), dt);
        EXPECT_EQ(handed, Vec2d(0.f, 0.f));
        EXPECT_EQ(m_mover->getSpeed(), Vec2d(5.f, 0.f)) << "not even capped";
        EXPECT_EQ(m_pushed->isBlocked(), 1);
        EXPECT_EQ(m_pushed->getGatheredForce(), Vec2d(1.f, 0.f));
    }
}

TEST_F(PushedTest, PunchesByEnemiesPushItAndItsOwnAndFriendsDoNot) {
    const struct {
        const char* name;
        u32 level;
        // The length of the direction does not count: (2, 0) gives 800 just as a unit vector does.
        Vec2d dir;
        i32 type;
        bool blocked;
        Vec2d gathered;
    } rows[] = {
        {"level 0 sideways", 0, Vec2d(2.f, 0.f), 0, false, Vec2d(800.f, 0.f)},
        {"level 1", 1, Vec2d(0.f, -1.f), 0, false, Vec2d(0.f, -800.f)},
        {"level 2: the same 800", 2, Vec2d(-1.f, 0.f), 0, false, Vec2d(-800.f, 0.f)},
        {"level 3: none", 3, Vec2d(1.f, 0.f), 0, false, Vec2d(0.f, 0.f)},
        {"type 1 straight up", 0, Vec2d(1.f, 0.f), 1, false, Vec2d(0.f, 800.f)},
        {"type 2 straight up", 0, Vec2d(-1.f, 0.f), 2, false, Vec2d(0.f, 800.f)},
        {"against a wall: back at 0.2", 0, Vec2d(1.f, 0.f), 0, true, Vec2d(-160.f, 0.f)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears what the previous row gathered, as hits add up.
        update(Vec2d(0.f, 0.f));
        if (row.blocked) {
            EventBlockedByPolyline blocked;
            m_moverActor->onEvent(&blocked);
        }
        PunchStim p = punch(m_hero, row.level, row.dir, row.type);
        m_pushed->processHit(&p);
        EXPECT_NEAR(m_pushed->getGatheredForce().x, row.gathered.x, 1e-3f);
        EXPECT_NEAR(m_pushed->getGatheredForce().y, row.gathered.y, 1e-3f);
        // The hit itself uses up the blocked flag, without an update in between.
        EXPECT_EQ(m_pushed->isBlocked(), 0);
    }
    update(Vec2d(0.f, 0.f));
    PunchStim own = punch(m_moverActor);
    m_pushed->processHit(&own);
    PunchStim friendly = punch(other(5));
    m_pushed->processHit(&friendly);
    // One check serves both hits, since either of them would have left a force behind.
    EXPECT_EQ(m_pushed->getGatheredForce(), Vec2d(0.f, 0.f));
}

TEST_F(PushedTest, LeaversThatHaveGoneAreDroppedAndAMaximumOfZeroLetsNoForceThrough) {
    Actor* gone = new Actor();
    land(gone, Vec2d(0.f, 0.f), 0);
    land(m_hero, Vec2d(0.f, 0.f), 0);
    ASSERT_EQ(m_pushed->getLeavers().size(), 2u);
    // The record outlives its actor here. The hero's next leave walks the list, drops the dead
    // record and renews the hero's own.
    delete gone;
    land(m_hero, Vec2d(0.f, 0.f), 0);
    ASSERT_EQ(m_pushed->getLeavers().size(), 1u) << "met while the hero's record was looked for";
    EXPECT_EQ(m_pushed->getLeavers()[0].m_actor, m_hero->getRef());

    // The attenuation divides by the maximum speed: without a positive one
    // the object stays where it is.
    m_tpl.m_maxSpeed = 0.f;
    push(Vec2d(100.f, 0.f));
    const Vec2d handed = update(Vec2d(1.f, 0.f));
    EXPECT_EQ(handed, Vec2d(0.f, 0.f));
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0.f, 0.f)) << "capped to nothing";
    // The force is thrown away and not kept for a time when the maximum is positive again.
    EXPECT_EQ(m_pushed->getGatheredForce(), Vec2d(0.f, 0.f));
}

TEST_F(PushedTest, ItAnswersItsFaction) {
    EventQueryFaction query;
    m_moverActor->onEvent(&query);
    EXPECT_EQ(query.getFaction(), 16u);
    m_tpl.m_queryFaction = 7;
    // A fresh query is used so that the 16 from the first cannot pass for an answer.
    EventQueryFaction again;
    m_moverActor->onEvent(&again);
    EXPECT_EQ(again.getFaction(), 7u);
}

} // namespace pushedtest
