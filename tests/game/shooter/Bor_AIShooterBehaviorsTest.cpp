// The enemies' vacuum behaviour (its suction with and without the marker,
// the opening, the wind-down, the spits one per marker, the spit direction,
// the ignored states and a deactivation inside a stop) and the spat actor's
// flight (its hits, a player's hit, the flight's end).
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/shooter/Bor_AIShooterEjectedBehavior.h"
#include "game/shooter/Bor_AIShooterVacuumBehavior.h"
#include "gameplay/ai/AIAction.h"
#include "support/ComponentLoading.h"
#include "tests/game/shooter/ShooterTestSupport.h"

namespace shooterbehaviorstest {
namespace {

using namespace ZOK;

// An action that plays until the test ends it.
class StubAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(StubAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {
        AIAction::onActivate();
        ++activations;
    }
    void finish() {
        if (m_aiBehavior)
            m_aiBehavior->onActionFinished();
    }
    int activations = 0;
};
class StubAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(StubAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(StubAction_Template, MemoryId::mId_Factory)

public:
    AIAction* createAIAction() const override { return new (MemoryId::mId_System) StubAction(); }
};

StubAction* stub(AIAction* a) { return static_cast<StubAction*>(a); }

constexpr const char* SpitMarker = "spit";
constexpr const char* VacuumMarker = "suck";

class VacuumBehaviorTest : public shootertest::VacuumFixture {
protected:
    void TearDown() override {
        nextRow();
        VacuumFixture::TearDown();
    }
    // The enemy, its template's behaviour and the vacuumable actors go.
    void nextRow() {
        delete m_enemy;
        m_enemy = nullptr;
        m_mind = nullptr;
        m_ownerAnim = nullptr;
        delete m_enemyTpl.m_defaultBehavior;
        m_enemyTpl.m_defaultBehavior = nullptr;
        clearVacuum();
    }

    // The vacuuming enemy at the origin facing angle, its vacuum ahead of it
    // (its outline shown), its behaviour waiting.
    Bor_AIShooterVacuumBehavior& enemy(bool withMarker, Vec2d spitDir = Vec2d(0.f, 0.f), f32 angle = 0.f) {
        auto* tpl = new Bor_AIShooterVacuumBehavior_Template();
        tpl->m_vacuum.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
        tpl->m_vacuum.m_forceModifier.m_polylineData.m_polylineName = StringID("vacuum");
        tpl->m_vacuum.m_openingTime = 0.5f;
        tpl->m_waitAction = new StubAction_Template();
        tpl->m_vacuumAction = new StubAction_Template();
        tpl->m_spitAction = new StubAction_Template();
        tpl->m_spitMarker = StringID(SpitMarker);
        if (withMarker)
            tpl->m_vacuumMarker = StringID(VacuumMarker);
        tpl->m_spitDirection = spitDir;
        m_enemyTpl.m_faction = CreatureFaction;
        m_enemyTpl.m_defaultBehavior = tpl;
        m_enemy = new Actor();
        m_enemy->setAngle(angle);
        m_enemy->setFlag(Pickable::Flag_PhysicalReady, true);
        m_enemy->onBecomeActive();
        m_ownerAnim = new AnimatedComponent();
        m_enemy->addComponent(m_ownerAnim);
        m_ownerAnim->setSkeleton(&m_skeleton);
        m_ownerAnim->setLoaded(1);
        m_mind = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_enemy, m_enemyTpl);
        m_mind->onResourceReady();
        showOutline({Vec2d(0.f, -1.f), Vec2d(3.f, -1.f), Vec2d(3.f, 1.f), Vec2d(0.f, 1.f)});
        auto* b = DynamicCast<Bor_AIShooterVacuumBehavior>(m_mind->getCurrentBehavior());
        EXPECT_NE(b, nullptr);
        return *b;
    }
    void ask(u32 state) {
        Bor_EventShooterVacuumBhvChangeState e;
        e.m_state = state;
        m_enemy->onEvent(&e);
    }
    void marker(const char* name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_enemy->onEvent(&e);
    }
    // An actor asks the enemy to take it, as its gauge does.
    bool offer(Actor* a) {
        Bor_EventShooterVacuumed e;
        e.setSender(a->getRef());
        m_enemy->onEvent(&e);
        return e.m_value != 0;
    }
    void frame(f32 dt = 1.f / 60.f) { m_mind->Update(dt); }
    // Three actors parked in the enemy's stack, as three swallows leave them.
    void stackThree(Bor_AIShooterVacuumBehavior& b) {
        for (int i = 0; i < 3; ++i) {
            Actor* a = vacuumable(Vec2d(5.f + f32(i), 0.f));
            a->disable();
            VacuumSkill::StackEntry entry;
            b.getVacuum().pushEntryForTest(entry, a);
        }
        ASSERT_EQ(b.getVacuum().getStack().size(), 3u);
    }

    Bor_SimpleAIComponent_Template m_enemyTpl;
    creaturetest::IdleBehavior_Template m_idleTpl;
    Actor* m_enemy = nullptr;
    Bor_SimpleAIComponent* m_mind = nullptr;
};

// Without a vacuum marker state 1 opens the vacuum in the frame that runs
// the vacuum action; with one it opens only at that marker, and the marker
// means nothing during the wait.
TEST_F(VacuumBehaviorTest, TheSuctionStartsWithTheActionOrAtTheVacuumMarker) {
    for (bool withMarker : {false, true}) {
        SCOPED_TRACE(withMarker ? "with the marker" : "without it");
        Bor_AIShooterVacuumBehavior& b = enemy(withMarker);
        EXPECT_EQ(b.getCurrentAction(), b.getWaitAction());
        marker(VacuumMarker);
        EXPECT_EQ(b.getVacuum().isVacuumOn(), 0);
        ask(1);
        EXPECT_EQ(b.getRequestedState(), 1);
        frame();
        EXPECT_EQ(b.getCurrentAction(), b.getVacuumAction());
        EXPECT_EQ(b.getRequestedState(), -1);
        EXPECT_EQ(b.getVacuum().isVacuumOn(), withMarker ? 0 : 1);
        marker(VacuumMarker);
        EXPECT_EQ(b.getVacuum().isVacuumOn(), 1);
        nextRow();
    }
}

// Opening time 0.5: the outline's scale is 0 as the suction starts, 0.5
// after 0.25 s and 1 from 0.5 s on.
TEST_F(VacuumBehaviorTest, TheOutlineOpensOverTheOpeningTime) {
    Bor_AIShooterVacuumBehavior& b = enemy(true);
    ask(1);
    frame();
    marker(VacuumMarker);
    EXPECT_EQ(b.getVacuum().getOutlineScale(), 0.f);
    const f32 expected[] = {0.5f, 1.f, 1.f};
    for (f32 scale : expected) {
        frame(0.25f);
        EXPECT_FLOAT_EQ(b.getVacuum().getOutlineScale(), scale);
    }
}

// State 0 during a suction: the vacuum winds down (closing, no new actor
// taken by a stim) but the actor already accepted is pulled in and
// swallowed; then the vacuum is off.
TEST_F(VacuumBehaviorTest, WaitingDuringASuctionFinishesThePullThenStops) {
    Bor_AIShooterVacuumBehavior& b = enemy(false);
    ask(1);
    frame();
    Actor* caught = vacuumable(Vec2d(2.f, 0.f));
    ASSERT_TRUE(offer(caught));
    ask(0);
    frame();
    EXPECT_EQ(b.getCurrentAction(), b.getWaitAction());
    EXPECT_EQ(b.isClosing(), 1);
    EXPECT_EQ(b.getVacuum().isVacuumOn(), 1);
    for (int i = 0; i < 60 && b.getVacuum().isVacuumOn(); ++i)
        frame();
    EXPECT_EQ(b.getVacuum().isVacuumOn(), 0);
    EXPECT_EQ(b.isClosing(), 0);
    EXPECT_EQ(log(0).swallowed, 1);
    EXPECT_EQ(b.getVacuum().getStack().size(), 1u);
    EXPECT_EQ(b.getTimeSinceSwallow() < 1.f, true);
}

// Three entries and state 2: the spit action plays, one actor goes at each
// spit marker; the action's end with entries left asks for state 2 again,
// and a request made while it plays waits for its end.
TEST_F(VacuumBehaviorTest, ThreeEntriesAreSpatOnePerMarkerAndTheSpitIsAskedAgain) {
    Bor_AIShooterVacuumBehavior& b = enemy(false);
    ask(1);
    frame();
    stackThree(b);
    ask(2);
    frame();
    ASSERT_EQ(b.getCurrentAction(), b.getSpitAction());
    EXPECT_EQ(b.getVacuum().isVacuumOn(), 0);
    marker(SpitMarker);
    EXPECT_EQ(b.getVacuum().getStack().size(), 2u);
    // The newest entry went first, enabled with its eject event and shown.
    EXPECT_EQ(log(2).ejected, 1);
    EXPECT_EQ(log(2).shows, 1);
    EXPECT_TRUE(m_vacuumables[2]->isEnabled());
    EXPECT_EQ(log(1).ejected, 0);
    ask(0);
    frame();
    EXPECT_EQ(b.getCurrentAction(), b.getSpitAction());
    EXPECT_EQ(b.getRequestedState(), 0);
    // The action ends: the wait, and the request already made stands.
    stub(b.getSpitAction())->finish();
    EXPECT_EQ(b.getCurrentAction(), b.getWaitAction());
    EXPECT_EQ(b.getRequestedState(), 0);
    frame();
    ask(2);
    frame();
    ASSERT_EQ(b.getCurrentAction(), b.getSpitAction());
    marker(SpitMarker);
    EXPECT_EQ(log(1).ejected, 1);
    stub(b.getSpitAction())->finish();
    EXPECT_EQ(b.getRequestedState(), 2);
    frame();
    EXPECT_EQ(b.getCurrentAction(), b.getSpitAction());
    marker(SpitMarker);
    EXPECT_EQ(log(0).ejected, 1);
    stub(b.getSpitAction())->finish();
    EXPECT_EQ(b.getRequestedState(), -1);
    // With the stack empty a spit marker and state 2 bring the wait.
    ask(2);
    frame();
    EXPECT_EQ(b.getCurrentAction(), b.getWaitAction());
}

// The spit's direction: the template's, normalised and turned by the
// actor's angle; (0, 0) means ahead. The eject event's second vector is the
// template's direction as it stands.
TEST_F(VacuumBehaviorTest, TheSpitDirection) {
    struct Case {
        const char* name;
        Vec2d tplDir;
        f32 angle;
        Vec2d world;
    };
    const Case cases[] = {
        {"(0, 0) at angle 0", Vec2d(0.f, 0.f), 0.f, Vec2d(1.f, 0.f)},
        {"(0, 0) turned up", Vec2d(0.f, 0.f), MTH_PIBY2, Vec2d(0.f, 1.f)},
        {"(3, 4) normalised", Vec2d(3.f, 4.f), 0.f, Vec2d(0.6f, 0.8f)},
        {"(2, 0) turned back", Vec2d(2.f, 0.f), MTH_PI, Vec2d(-1.f, 0.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bor_AIShooterVacuumBehavior& b = enemy(false, c.tplDir, c.angle);
        stackThree(b);
        ask(2);
        frame();
        marker(SpitMarker);
        const shootertest::VacuumLog& l = log(2);
        ASSERT_EQ(l.ejected, 1);
        EXPECT_NEAR(l.eject4[0], c.world.x, 1e-5f);
        EXPECT_NEAR(l.eject4[1], c.world.y, 1e-5f);
        EXPECT_EQ(l.eject4[2], c.tplDir.x);
        EXPECT_EQ(l.eject4[3], c.tplDir.y);
        nextRow();
    }
}

// A state of 3 or above is no state: the request already made stands.
TEST_F(VacuumBehaviorTest, StatesFromThreeOnAreIgnored) {
    Bor_AIShooterVacuumBehavior& b = enemy(false);
    ask(1);
    for (u32 state : {3u, 7u, 0xFFFFFFFFu}) {
        ask(state);
        EXPECT_EQ(b.getRequestedState(), 1) << state;
    }
    frame();
    EXPECT_EQ(b.getCurrentAction(), b.getVacuumAction());
}

// A pulled actor whose swallow, at the stop, switches the enemy to another
// behaviour: the deactivation comes while the stop walks the aspiration
// list, so the skill's reset waits for the end of the stop (and then
// retires the stack).
class SwitchOnSwallow : public IEventListener {
public:
    void onEvent(Event*) override {
        if (!mind)
            return;
        mind->setBehavior(other, 1);
        listDuring = behavior->getVacuum().getAspirationList().size();
        mind = nullptr;
    }
    Bor_SimpleAIComponent* mind = nullptr;
    AIBehavior* other = nullptr;
    Bor_AIShooterVacuumBehavior* behavior = nullptr;
    u32 listDuring = 0;
};

TEST_F(VacuumBehaviorTest, ADeactivationDuringTheStopDefersTheReset) {
    Bor_AIShooterVacuumBehavior& b = enemy(false);
    AIBehavior* idle = m_mind->createAndAddAiBehaviorExtern(&m_idleTpl);
    ask(1);
    frame();
    Actor* caught = vacuumable(Vec2d(2.f, 0.f));
    stackThree(b);
    ASSERT_TRUE(offer(caught));
    SwitchOnSwallow sw;
    sw.mind = m_mind;
    sw.other = idle;
    sw.behavior = &b;
    caught->registerEvent(Bor_EventShooterSwallow::GetClassCRCStatic(), &sw);
    caught->registerEvent(Bor_EventShooterVacuumReleased::GetClassCRCStatic(), &sw);
    // The spit stops the suction at once: aspirationFinished swallows the
    // pulled actor, whose event switches the behaviour.
    ask(2);
    frame();
    caught->unregisterEvent(Bor_EventShooterSwallow::GetClassCRCStatic(), &sw);
    caught->unregisterEvent(Bor_EventShooterVacuumReleased::GetClassCRCStatic(), &sw);
    EXPECT_EQ(sw.mind, nullptr);
    EXPECT_EQ(sw.listDuring, 1u);
    EXPECT_EQ(m_mind->getCurrentBehavior(), idle);
    EXPECT_EQ(b.getVacuum().isVacuumOn(), 0);
    EXPECT_EQ(b.getVacuum().getStack().size(), 0u);
    EXPECT_EQ(b.getVacuum().getAspirationList().size(), 0u);
}

// --- the ejected flight -------------------------------------------------------------

class EjectedBehaviorTest : public creaturetest::CreatureFixture {
protected:
    // No receive-hit behaviour: a hit reaches the flight alone.
    void SetUp() override {
        CreatureFixture::SetUp();
        delete m_creatureTpl.m_receiveHitBehavior;
        m_creatureTpl.m_receiveHitBehavior = nullptr;
        m_behaviorTpl = nullptr;
    }
    Bor_AIShooterEjectedBehavior& ejected(u32 maxHits, i32 retireWhenDone = 0, i32 killAtEnd = 0) {
        m_tpl.reset(new Bor_AIShooterEjectedBehavior_Template());
        m_tpl->m_projectileAction = new StubAction_Template();
        m_tpl->m_maxHits = maxHits;
        m_tpl->m_retireWhenDone = retireWhenDone;
        m_tpl->m_killAtEnd = killAtEnd;
        m_tpl->m_behaviorAfterHits = StringID("afterHits");
        m_tpl->m_behaviorAfterFlight = StringID("afterFlight");
        m_afterHitsTpl.setName(StringID("afterHits"));
        m_afterFlightTpl.setName(StringID("afterFlight"));
        creature(Vec2d(0.f, 0.5f), false);
        m_afterHits = m_creature->createAndAddAiBehaviorExtern(&m_afterHitsTpl);
        m_afterFlight = m_creature->createAndAddAiBehaviorExtern(&m_afterFlightTpl);
        auto* b = static_cast<Bor_AIShooterEjectedBehavior*>(m_creature->createAndAddAiBehaviorExtern(m_tpl.get()));
        m_creature->setBehavior(b, 0);
        EXPECT_EQ(b->getCurrentAction(), b->getFlightAction());
        return *b;
    }
    // The creature goes (a table's next row makes another).
    void nextRow() {
        clearAll();
        m_creature = nullptr;
    }
    void succeeded() {
        EventHitSuccessful e;
        m_moverActor->onEvent(&e);
    }

    std::unique_ptr<Bor_AIShooterEjectedBehavior_Template> m_tpl;
    creaturetest::IdleBehavior_Template m_afterHitsTpl, m_afterFlightTpl;
    AIBehavior* m_afterHits = nullptr;
    AIBehavior* m_afterFlight = nullptr;
};

// Maximum hits 2: the second acknowledged hit ends the flight with the
// behaviour after hits; 0: no number of hits ends it.
TEST_F(EjectedBehaviorTest, TheAcknowledgedHitsEndTheFlightAtTheMaximum) {
    {
        Bor_AIShooterEjectedBehavior& b = ejected(2, 0, 1);
        succeeded();
        EXPECT_EQ(m_creature->getCurrentBehavior(), &b);
        EXPECT_EQ(b.getHitCount(), 1u);
        succeeded();
        EXPECT_EQ(m_creature->getCurrentBehavior(), m_afterHits);
        // Kill at end.
        EXPECT_EQ(m_creature->getHealth(), 0);
    }
    nextRow();
    {
        Bor_AIShooterEjectedBehavior& b = ejected(0);
        for (int i = 0; i < 5; ++i)
            succeeded();
        EXPECT_EQ(m_creature->getCurrentBehavior(), &b);
        EXPECT_EQ(b.getHitCount(), 0u);
        EXPECT_GT(m_creature->getHealth(), 0);
    }
}

// Answers a hit's sender hears.
class Answers : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (EventHitSuccessful* s = DynamicCast<EventHitSuccessful>(e)) {
            ++count;
            from = s->getSender();
        }
    }
    int count = 0;
    ObjectRef from;
};

// A player's damaging hit ends the flight (the behaviour after flight) and
// is answered as a success; a creature's hit does neither.
TEST_F(EjectedBehaviorTest, APlayersDamagingHitEndsTheFlightAndIsAnswered) {
    struct Case {
        const char* name;
        bool byPlayer;
    };
    for (const Case& c : {Case{"the player", true}, Case{"another creature", false}}) {
        SCOPED_TRACE(c.name);
        Bor_AIShooterEjectedBehavior& b = ejected(0);
        Actor* hitter = c.byPlayer ? m_hero : other(3);
        Answers answers;
        hitter->registerEvent(EventHitSuccessful::GetClassCRCStatic(), &answers);
        PunchStim p = punch(hitter);
        hit(p);
        hitter->unregisterEvent(EventHitSuccessful::GetClassCRCStatic(), &answers);
        EXPECT_EQ(answers.count, c.byPlayer ? 1 : 0);
        if (c.byPlayer) {
            EXPECT_EQ(answers.from, m_moverActor->getRef());
            EXPECT_NE(m_creature->getCurrentBehavior(), &b);
        } else {
            EXPECT_NE(m_creature->getCurrentBehavior(), m_afterFlight);
        }
        nextRow();
    }
}

// The flight action's end: retire when done disables a placed actor;
// otherwise the behaviour after flight.
TEST_F(EjectedBehaviorTest, TheFlightsEndRetiresOrTakesTheBehaviourAfterFlight) {
    {
        Bor_AIShooterEjectedBehavior& b = ejected(0, 1);
        stub(b.getFlightAction())->finish();
        EXPECT_FALSE(m_moverActor->isEnabled());
    }
    nextRow();
    {
        Bor_AIShooterEjectedBehavior& b = ejected(0, 0);
        stub(b.getFlightAction())->finish();
        EXPECT_TRUE(m_moverActor->isEnabled());
        EXPECT_EQ(m_creature->getCurrentBehavior(), m_afterFlight);
    }
}

} // namespace
} // namespace shooterbehaviorstest
