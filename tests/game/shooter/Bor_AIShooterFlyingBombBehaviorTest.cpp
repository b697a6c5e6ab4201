// The shooter's flying bomb on the creature fixture's AI component, with
// real curve-flight and idle actions: the flight to the trigger's sender and
// its bend, the sequence to the explosion, the accelerating alarm, hits
// within the guard time, waiting for a trigger, an enemy in its real phantom
// detector, and the template's read.
#include <gtest/gtest.h>

#include <memory>

#include "core/archive/ArchiveMemory.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysShapes.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/shooter/Bor_AIShooterFlyingBombBehavior.h"
#include "gameplay/ai/AIBezierAction.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/PhantomDetectorComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace flyingbombtest {

using namespace ZOK;

// Minimum and maximum are the same, so the action lasts exactly the given time with no random
// spread and the tests can count frames against it.
AIIdleAction_Template* idle(f32 seconds) {
    auto* a = AIIdleAction_Template::CreateNewObjectStatic();
    a->m_minDuration = a->m_maxDuration = seconds;
    return a;
}

// Counts the hits it is told landed.
class Acknowledged final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (DynamicCast<EventHitSuccessful>(e))
            ++count;
    }
    int count = 0;
};

class FlyingBombTest : public creaturetest::CreatureFixture {
protected:
    // The base runs first because it sets up the creature template whose behaviours are replaced
    // here. Whatever a test changes in m_bombTpl for the bomb's start has to be set after this and
    // before bomb().
    void SetUp() override {
        CreatureFixture::SetUp();
        // Random draws start from the same state in every test, whatever ran before.
        Seeder::resetShared();
        m_bombTpl = new Bor_AIShooterFlyingBombBehavior_Template();
        auto* fly = AIBezierAction_Template::CreateNewObjectStatic();
        // At 1/60 s a frame the flight takes 30 frames and the opening below 12; the frame counts
        // in the tests rest on these two numbers.
        fly->m_duration = 0.5f;
        m_bombTpl->m_moveAction = fly;
        m_bombTpl->m_openingAction = idle(0.2f);
        // Far longer than a test runs, so the alarm ends through the alarm duration and not
        // because its action ran out, and an explosion once begun stays the current action.
        m_bombTpl->m_alarmAction = idle(100.f);
        m_bombTpl->m_explodeAction = idle(100.f);
        m_bombTpl->m_startScale = 0.5f;
        // The creature template holds a raw pointer, so the fixture's own behaviour is freed
        // before the bomb's takes its place.
        delete m_creatureTpl.m_defaultBehavior;
        m_creatureTpl.m_defaultBehavior = m_bombTpl;
        // With no receive-hit behaviour to switch to, a hit is handled by the bomb's behaviour
        // itself.
        delete m_creatureTpl.m_receiveHitBehavior;
        m_creatureTpl.m_receiveHitBehavior = nullptr;
        m_behaviorTpl = nullptr;
    }
    void TearDown() override {
        m_bomb = nullptr;
        CreatureFixture::TearDown();
    }
    // Loads the AI component from m_creatureTpl on a new actor at the origin. The result is null
    // when the current behaviour is not the bomb's, so the tests assert on it before they call
    // current(), which dereferences m_bomb.
    Bor_AIShooterFlyingBombBehavior* bomb() {
        m_bombActor = other(CreatureFaction, Vec2d(0.f, 0.f));
        m_creature = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_bombActor, m_creatureTpl);
        m_bomb = DynamicCast<Bor_AIShooterFlyingBombBehavior>(m_creature->getCurrentBehavior());
        return m_bomb;
    }
    // The sender matters as much as the trigger: the bomb takes it as its target.
    void trigger(Actor* from) {
        EventTrigger t;
        t.setSender(from->getRef());
        t.m_activated = 1;
        m_bombActor->onEvent(&t);
    }
    // Steps the AI component alone. Other components on the actor, such as a detector, stand still
    // unless the test updates them too.
    void frames(int n, f32 dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            m_creature->Update(dt);
    }
    void hitBy(Actor* sender) {
        PunchStim p = punch(sender);
        m_bombActor->onEvent(&p);
    }
    AIAction* current() const { return m_bomb->getCurrentAction(); }

    Bor_AIShooterFlyingBombBehavior_Template* m_bombTpl = nullptr; // the creature template's
    Actor* m_bombActor = nullptr;
    Bor_AIShooterFlyingBombBehavior* m_bomb = nullptr;
};

TEST_F(FlyingBombTest, ATriggerSendsItAlongACurveBentByTheOffsetToTheSender) {
    ASSERT_NE(bomb(), nullptr);
    EXPECT_EQ(current(), m_bomb->getOpeningAction()) << "no wait for a trigger: it opens at once";
    Actor* target = other(HeroFaction, Vec2d(10.f, 0.f));
    trigger(target);
    ASSERT_EQ(current(), m_bomb->getMoveAction());
    EXPECT_EQ(m_bomb->getTarget().getActor(), target);
    EXPECT_FLOAT_EQ(m_bombActor->getScale().x, 0.5f) << "the start scale";
    // Equal corners (0, 0.5): the inner points sit 0.5 above the chord, the
    // curve's middle 0.375 above it.
    const AIBezierAction* fly = m_bomb->getMoveAction();
    EXPECT_NEAR(fly->pointAt(0.f).x, 0.f, 1e-5f);
    EXPECT_NEAR(fly->pointAt(1.f).x, 10.f, 1e-5f);
    // A cubic curve's middle weighs its inner points 3/8 each, so two points 0.5 up give 0.75 *
    // 0.5 = 0.375.
    EXPECT_NEAR(fly->pointAt(0.5f).y, 0.375f, 1e-5f);
    // 15 of 30 frames: 0.5 + 0.5 * 0.5 = 0.75. One frame moves the scale by about 0.017, so the
    // tolerance allows three frames of slack.
    frames(15); // half the flight: the scale half way back
    EXPECT_NEAR(m_bombActor->getScale().x, 0.75f, 0.05f);
    // 35 frames in all, 5 past the flight's end and still inside the 12 of the opening.
    frames(20);
    EXPECT_EQ(current(), m_bomb->getOpeningAction()) << "arrived: it opens";
    EXPECT_FLOAT_EQ(m_bombActor->getScale().x, 1.f) << "its own scale back";
    frames(14);
    EXPECT_EQ(current(), m_bomb->getAlarmAction());
}

TEST_F(FlyingBombTest, TheAlarmBlinksFasterAndExplodesWhenItRunsOut) {
    m_bombTpl->m_alarmDuration = 2.f;
    // The pointer has to be cleared as well as freed, since bomb() reads this template next.
    delete m_bombTpl->m_openingAction;
    m_bombTpl->m_openingAction = nullptr;
    ASSERT_NE(bomb(), nullptr);
    ASSERT_EQ(current(), m_bomb->getAlarmAction()) << "without an opening the alarm starts";
    const f32 dt = 1.f / 60.f;
    frames(1);
    EXPECT_NEAR(m_bomb->getBlinkPhase() / dt, 1.f, 0.1f) << "1 cycle a second at first";
    // 119 of the alarm's 120 frames are now done, so the next one shows the rate at its highest.
    // The rate climbs evenly from 1 to 11, on average 6 a second, which over 2 s makes 12 cycles.
    frames(118);
    const f32 before = m_bomb->getBlinkPhase();
    frames(1);
    EXPECT_NEAR((m_bomb->getBlinkPhase() - before) / dt, 11.f, 0.1f) << "nearly 11 just before the end";
    EXPECT_NEAR(m_bomb->getBlinkPhase(), 12.f, 0.2f) << "about six times the duration in all";
    // The 121st frame passes the 2 s: the explosion starts and the phase returns to 0.
    frames(1);
    EXPECT_EQ(current(), m_bomb->getExplodeAction());
    EXPECT_FLOAT_EQ(m_bomb->getBlinkPhase(), 0.f);
}

TEST_F(FlyingBombTest, TwoHitsWithinTheGuardTimeDamageOnceAndAreBothAcknowledged) {
    ASSERT_NE(bomb(), nullptr);
    Actor* a = other(HeroFaction, Vec2d(-1.f, 0.f));
    Actor* b = other(HeroFaction, Vec2d(1.f, 0.f));
    Acknowledged ackA, ackB;
    a->registerEvent(EventHitSuccessful::GetClassCRCStatic(), &ackA);
    b->registerEvent(EventHitSuccessful::GetClassCRCStatic(), &ackB);
    hitBy(a);
    frames(6); // 0.1 s
    hitBy(b);
    EXPECT_EQ(m_creature->getHealth(), 20) << "60 less one hit of 40";
    EXPECT_EQ(ackA.count, 1);
    EXPECT_EQ(ackB.count, 1);
    // 13 frames after the first hit, about 0.22 s, the guard has run out and the next hit counts:
    // 20 less 40 stops at 0.
    frames(7);
    hitBy(b);
    EXPECT_EQ(m_creature->getHealth(), 0);
    EXPECT_EQ(current(), m_bomb->getExplodeAction()) << "no health left: it explodes";
    hitBy(a);
    EXPECT_EQ(ackA.count, 1) << "hits are ignored while it explodes";
    // The listeners are locals registered by address, so they must be taken off before they go out
    // of scope while the actors live on.
    a->unregisterEvent(EventHitSuccessful::GetClassCRCStatic(), &ackA);
    b->unregisterEvent(EventHitSuccessful::GetClassCRCStatic(), &ackB);
}

TEST_F(FlyingBombTest, ABombWaitingForATriggerDoesNothingBeforeItFlies) {
    m_bombTpl->m_waitForTrigger = 1;
    // 60 idle frames are ten times this duration, so an alarm wrongly started would have exploded
    // by then.
    m_bombTpl->m_alarmDuration = 0.1f;
    ASSERT_NE(bomb(), nullptr);
    frames(60);
    EXPECT_EQ(current(), nullptr) << "no opening, no alarm, no explosion";
    // Set on the template after the bomb was made: the behaviour has to look at the flag when it
    // flies, not keep a copy from its start.
    m_bombTpl->m_explodeOnArrival = 1;
    trigger(other(HeroFaction, Vec2d(2.f, 0.f)));
    EXPECT_EQ(current(), m_bomb->getMoveAction());
    frames(31);
    EXPECT_EQ(current(), m_bomb->getExplodeAction()) << "explodes on arrival";
}

// While it opens or blinks, an enemy whose phantom its detector finds makes
// it explode at once; a friend there, or an enemy out of reach, does not.
TEST_F(FlyingBombTest, AnEnemyInItsDetectorWhileItWaitsMakesItExplode) {
    // The detector's radius 1 and the body's 0.5 touch up to 1.5 apart: 0.5 is inside, 4 is not.
    // The friend stands where the enemy does, so faction alone decides between those two rows.
    const struct {
        const char* name;
        u32 faction;
        Vec2d at;
        bool explodes;
    } rows[] = {
        {"an enemy inside", HeroFaction, Vec2d(0.5f, 0.f), true},
        {"a friend inside", CreatureFaction, Vec2d(0.5f, 0.f), false},
        {"an enemy out of reach", HeroFaction, Vec2d(4.f, 0.f), false},
    };
    PhantomDetectorComponent_Template zoneTpl;
    zoneTpl.setShape(new PhysShapeCircle(1.f));
    PhantomComponent_Template bodyTpl;
    bodyTpl.setShape(new PhysShapeCircle(0.5f));
    bodyTpl.m_collisionFilter = ECollisionFilter(CollisionGroup_Actor);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Built by hand because bomb() makes the actor and its AI in one go, and here the detector
        // goes on before the AI component.
        m_bombActor = other(CreatureFaction, Vec2d(0.f, 0.f));
        PhantomDetectorComponent* zone = zoktest::addLoadedComponent<PhantomDetectorComponent>(*m_bombActor, zoneTpl);
        m_creature = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_bombActor, m_creatureTpl);
        m_bomb = DynamicCast<Bor_AIShooterFlyingBombBehavior>(m_creature->getCurrentBehavior());
        ASSERT_NE(m_bomb, nullptr);
        ASSERT_EQ(current(), m_bomb->getOpeningAction());
        Actor* visitor = other(r.faction, r.at);
        PhantomComponent* body = zoktest::addLoadedComponent<PhantomComponent>(*visitor, bodyTpl);
        // The order lets a frame's result through at once: the body takes its place, the detector
        // looks for it, then the AI reads what was found.
        for (int i = 0; i < 30; ++i) { // through the opening into the alarm
            body->Update(1.f / 60.f);
            zone->Update(1.f / 60.f);
            frames(1);
        }
        EXPECT_EQ(current(), r.explodes ? m_bomb->getExplodeAction() : m_bomb->getAlarmAction());
        // Every row uses the same origin, so a body or detector left behind could disturb the next
        // row.
        body->clear();
        zone->onBecomeInactive();
    }
}

TEST_F(FlyingBombTest, AMoveActionThatIsNoCurveFlightIsDroppedFromTheTemplate) {
    EXPECT_EQ(Bor_AIShooterFlyingBombBehavior_Template::GetClassCRCStatic(), 0x877B0B35u);
    EXPECT_EQ(Bor_AIShooterFlyingBombBehavior::GetClassCRCStatic(), 0xC10B4D2Bu);
    // Reading creates the actions by class id through this factory. Each class is registered just
    // when absent, as it may already be there.
    ObjectFactory& actions = m_actors.getAIActionsFactory();
    if (!actions.IsRegistered(AIBezierAction_Template::GetClassCRCStatic()))
        actions.RegisterObject<AIBezierAction_Template>();
    if (!actions.IsRegistered(AIIdleAction_Template::GetClassCRCStatic()))
        actions.RegisterObject<AIIdleAction_Template>();
    for (bool curve : {true, false}) {
        Bor_AIShooterFlyingBombBehavior_Template written;
        if (curve)
            written.m_moveAction = AIBezierAction_Template::CreateNewObjectStatic();
        else
            written.m_moveAction = idle(1.f);
        written.m_explodeAction = idle(0.5f);
        written.m_alarmDuration = 3.f;
        written.m_curveOffsetMax = Vec2d(1.f, 2.f);
        ArchiveMemory archive;
        {
            CSerializerObjectBinary w(&archive);
            written.SerializeImpl(&w, ESerializeFlag_DataWrite);
        }
        archive.rewindForReading();
        CSerializerObjectBinary r(&archive); // the actions from the actors' factory
        Bor_AIShooterFlyingBombBehavior_Template read;
        read.SerializeImpl(&r, ESerializeFlag_DataRead);
        // Dropping the wrong kind of action is not a read error. The fields checked below still
        // arrive intact, which shows the dropped action's data was read past in full.
        ASSERT_FALSE(r.hasFailed()) << curve;
        EXPECT_EQ(read.m_moveAction != nullptr, curve);
        EXPECT_NE(read.m_explodeAction, nullptr);
        EXPECT_FLOAT_EQ(read.m_alarmDuration, 3.f);
        EXPECT_FLOAT_EQ(read.m_curveOffsetMax.y, 2.f);
    }
}

} // namespace flyingbombtest
