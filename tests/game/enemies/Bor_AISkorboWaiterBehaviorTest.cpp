// The waiter Skorbo: its state machine as (state, event) -> state rows, the
// attack timing, the hits it refuses, the bounded look-ahead on a short
// closed polyline, and its record in its stored order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/events/EventActivate.h"
#include "engine/events/FriezeEvents.h"
#include "game/enemies/Bor_AISkorboWaiterBehavior.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"
#include "tests/game/enemies/SkorboTestSupport.h"

namespace {

using namespace ZOK;
using namespace skorbotest;
typedef Bor_AISkorboWaiterBehavior W;

constexpr f32 WaiterDt = 1.f / 60.f;

class SkorboWaiterTest : public SkorboFixture {
public:
    // The rows of the state table act through these.
    void unstickMover() { m_mover->unstick(0); }
    void SetUp() override {
        SkorboFixture::SetUp();
        // The waiter answers punches itself: no reaction behaviour takes
        // them from it.
        delete m_creatureTpl.m_receiveHitBehavior;
        m_creatureTpl.m_receiveHitBehavior = nullptr;
        m_behaviorTpl = nullptr;
    }

    Bor_AISkorboWaiterBehavior_Template* waiterTemplate() {
        auto* t = new Bor_AISkorboWaiterBehavior_Template();
        t->m_idle = new aitest::RecAction_Template();
        t->m_move = walkTemplate();
        t->m_uturn = new aitest::RecAction_Template();
        t->m_fall = new aitest::RecAction_Template();
        t->m_patrol = walkTemplate();
        t->m_attack = new aitest::RecAction_Template();
        t->m_crushed = new aitest::RecAction_Template();
        t->m_uturnWalk = new aitest::RecAction_Template();
        t->m_targetBox = AABB(Vec2d(-6.f, -2.f), Vec2d(6.f, 2.f));
        t->m_flamesFx = WaiterFlames;
        t->m_catchAnim = StringID("catch");
        return t;
    }
    // The waiter at the middle of a long ground, patrolling.
    W* waiter(Bor_AISkorboWaiterBehavior_Template* tpl = nullptr, bool withPhantom = true, bool withFx = false) {
        if (m_lines.empty())
            line({Vec2d(-20, 0), Vec2d(20, 0)});
        W* w = DynamicCast<W>(walker(tpl ? tpl : waiterTemplate(), Vec2d(0.f, 0.5f), false, withPhantom, withFx));
        if (w)
            w->update(WaiterDt); // Idle -> Patrol
        return w;
    }
    void land(f32 vy, u32 faction = CreatureFixture::HeroFaction, i32 stuck = 1) {
        Actor* lander = other(faction, m_moverActor->get2DPos() + Vec2d(0.f, 1.f));
        EventStickOnPolyline e;
        e.setActor(lander->getRef());
        e.setSpeed(Vec2d(0.f, vy));
        e.setStuck(stuck);
        m_moverActor->onEvent(&e);
    }
    void activate(int on) {
        EventActivate e;
        e.setActivate(on);
        m_moverActor->onEvent(&e);
    }
    void punchType(i32 type) {
        PunchStim p = punch(m_hero, 0, Vec2d(1.f, 0.f), type);
        m_moverActor->onEvent(&p);
    }
    // The hero in the box for long enough, the last attack long ago.
    void targetReady(W* w, f32 x) {
        m_hero->setPos(Vec3d(x, m_moverActor->get2DPos().y, 0.f));
        for (int i = 0; i < 70; ++i) // over targetDelay and the attack pause
            w->update(WaiterDt);
    }
};

TEST_F(SkorboWaiterTest, TheTemplateDefaultsAndItsStoredOrderByHand) {
    Bor_AISkorboWaiterBehavior_Template tpl;
    EXPECT_EQ(tpl.m_crushSpeed, -30.f);
    EXPECT_EQ(tpl.m_targetDelay, 0.5f);
    EXPECT_EQ(tpl.m_brakeFactor, 10.f);
    EXPECT_FALSE(tpl.m_flamesFx.isValid());
    EXPECT_FALSE(tpl.m_catchAnim.isValid());
    tpl.setName(StringID(0x11223344u));
    tpl.m_targetBox = AABB(Vec2d(-1.f, -2.f), Vec2d(3.f, 4.f));
    tpl.m_flamesFx = StringID(0xAABBCCDDu);
    tpl.m_catchAnim = StringID(0x01010101u);
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0x11223344u);
    for (int i = 0; i < 5; ++i)
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    for (f32 v : {1.5f, 2.f, 1.5f, 3.f, 0.5f, 0.1f})
        testsupport::putBEF32(expected, v);
    for (int i = 0; i < 5; ++i) // fall, patrol, attack, crushed, uturnWalk
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    for (f32 v : {-1.f, -2.f, 3.f, 4.f})
        testsupport::putBEF32(expected, v);
    testsupport::putBE32(expected, 0xAABBCCDDu);
    testsupport::putBE32(expected, 0x01010101u);
    for (f32 v : {-30.f, 0.5f, 10.f})
        testsupport::putBEF32(expected, v);
    EXPECT_EQ(testsupport::writeRecord(tpl), expected);

    // The stored order: the patrol's slot second, the attack's third,
    // though the members are declared fall, attack, patrol.
    Bor_AISkorboWaiterBehavior_Template slots;
    slots.m_patrol = walkTemplate();
    slots.m_attack = new aitest::RecAction_Template();
    const testsupport::Bytes bytes = writeWithActions(slots);
    EXPECT_EQ(testsupport::be32At(bytes, AfterMovementFields), 0xFFFFFFFFu) << "fall";
    EXPECT_EQ(testsupport::be32At(bytes, AfterMovementFields + 4), AIWalkInDirAction_Template::GetClassCRCStatic());
    Bor_AISkorboWaiterBehavior_Template back;
    ASSERT_TRUE(readWithActions(back, bytes).ok);
    ASSERT_NE(back.m_patrol, nullptr);
    EXPECT_EQ(back.m_patrol->GetObjectClassCRC(), AIWalkInDirAction_Template::GetClassCRCStatic());
    ASSERT_NE(back.m_attack, nullptr);
    EXPECT_EQ(back.m_attack->GetObjectClassCRC(), aitest::RecAction_Template::GetClassCRCStatic());
    expectCutsFail<Bor_AISkorboWaiterBehavior_Template>(bytes);
    expectUnknownActionFails<Bor_AISkorboWaiterBehavior_Template>(AfterMovementFields + 16); // uturnWalk
}

// (state, event) -> state.
TEST_F(SkorboWaiterTest, TheStateMachineByStateAndEvent) {
    struct Row {
        const char* name;
        std::function<void(SkorboWaiterTest&, W*)> setUp; // from Patrol
        std::function<void(SkorboWaiterTest&, W*)> event;
        W::WaiterState expected;
    };
    auto toAttack = [](SkorboWaiterTest& t, W* w) {
        t.targetReady(w, 3.f);
        ASSERT_EQ(w->getState(), W::State_Attack);
    };
    auto none = [](SkorboWaiterTest&, W*) {};
    const Row rows[] = {
        {"a soft landing in Patrol is caught", none, [](SkorboWaiterTest& t, W*) { t.land(-10.f); },
         W::State_CatchOnTray},
        {"a landing at exactly crushSpeed is soft", none, [](SkorboWaiterTest& t, W*) { t.land(-30.f); },
         W::State_CatchOnTray},
        {"a landing below crushSpeed crushes", none, [](SkorboWaiterTest& t, W*) { t.land(-31.f); }, W::State_Crushed},
        {"a soft landing in Attack is no catch", toAttack, [](SkorboWaiterTest& t, W*) { t.land(-10.f); },
         W::State_Attack},
        {"a fast landing in Attack crushes", toAttack, [](SkorboWaiterTest& t, W*) { t.land(-40.f); },
         W::State_Crushed},
        {"a landing of a friend is nothing", none,
         [](SkorboWaiterTest& t, W*) { t.land(-10.f, CreatureFixture::CreatureFaction); }, W::State_Patrol},
        {"an unstick is nothing", none, [](SkorboWaiterTest& t, W*) { t.land(-10.f, 0, 0); }, W::State_Patrol},
        {"a type-6 punch leaves the state", none, [](SkorboWaiterTest& t, W*) { t.punchType(6); }, W::State_Patrol},
        {"an action end while held by activation idles", none,
         [](SkorboWaiterTest& t, W* w) {
             t.activate(0);
             w->onActionFinished();
         },
         W::State_Idle},
        {"held idle, the idle step waits", none,
         [](SkorboWaiterTest& t, W* w) {
             t.activate(0);
             w->onActionFinished();
             w->update(WaiterDt);
         },
         W::State_Idle},
        {"activated again, the idle step patrols", none,
         [](SkorboWaiterTest& t, W* w) {
             t.activate(0);
             w->onActionFinished();
             t.activate(1);
             w->update(WaiterDt);
         },
         W::State_Patrol},
        {"the ground lost in Patrol falls", none,
         [](SkorboWaiterTest& t, W* w) {
             t.unstickMover();
             w->update(WaiterDt);
         },
         W::State_Fall},
        {"the catch animation done goes back to Patrol", none,
         [](SkorboWaiterTest& t, W* w) {
             t.land(-10.f);
             w->update(WaiterDt); // no animated component: done at once
         },
         W::State_Patrol},
        {"the turning walk's end patrols", none,
         [](SkorboWaiterTest&, W* w) {
             w->startState(W::State_UturnWalk);
             w->onActionFinished();
         },
         W::State_Patrol},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        m_hero->setPos(Vec3d(500.f, 500.f, 0.f));
        W* w = waiter();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->getState(), W::State_Patrol);
        r.setUp(*this, w);
        r.event(*this, w);
        EXPECT_EQ(w->getState(), r.expected) << W::getStateName(w->getState());
    }
}

// A type-6 punch plays the crushed action and switches the phantom's
// collision off without changing the state; the collision comes back when
// the machine next leaves Crushed, or on deactivation. During a fall the
// punch does nothing.
TEST_F(SkorboWaiterTest, ATypeSixPunchCrushesWithoutChangingTheState) {
    W* w = waiter();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(m_phantom, nullptr);
    punchType(6);
    EXPECT_EQ(w->getCurrentAction(), w->getCrushedAction());
    EXPECT_EQ(m_phantom->isDisabled(), 1);
    EXPECT_EQ(w->getState(), W::State_Patrol);
    w->onDeactivate();
    EXPECT_EQ(m_phantom->isDisabled(), 0);
    w->onActivate();
    w->update(WaiterDt);
    land(-40.f);
    EXPECT_EQ(m_phantom->isDisabled(), 1);
    w->onActionFinished();
    EXPECT_EQ(w->getState(), W::State_Patrol);
    EXPECT_EQ(m_phantom->isDisabled(), 0) << "leaving Crushed";

    w->startState(W::State_Fall);
    punchType(6);
    EXPECT_EQ(w->getCurrentAction(), w->getFallAction());
    EXPECT_EQ(m_phantom->isDisabled(), 0);
}

// A player behind for longer than targetDelay: the waiter flips on the next
// patrol step and attacks on the one after. Two attacks are a second apart,
// counted from the end of the first.
TEST_F(SkorboWaiterTest, ATargetBehindIsFacedThenAttackedAndAttacksAreASecondApart) {
    W* w = waiter(nullptr, true, true);
    ASSERT_NE(w, nullptr);
    m_hero->setPos(Vec3d(-3.f, m_moverActor->get2DPos().y, 0.f));
    bool flipped = false;
    for (int i = 0; i < 70 && !flipped; ++i) {
        w->update(WaiterDt);
        flipped = m_moverActor->isFlipped() != 0;
    }
    ASSERT_TRUE(flipped);
    EXPECT_EQ(w->getState(), W::State_Patrol);
    EXPECT_GE(w->getTargetTime(), 0.5f);
    w->update(WaiterDt);
    EXPECT_EQ(w->getState(), W::State_Attack);
    // The fire while attacking, stopped on leaving the attack.
    marker(EnemyIds::FlameStartMarker);
    ASSERT_NE(w->getFlamesFxHandle(), W::NoFx);
    EXPECT_EQ(m_fxServices.starts.size(), 1u);
    w->onActionFinished();
    EXPECT_EQ(w->getState(), W::State_Patrol);
    EXPECT_EQ(w->getFlamesFxHandle(), W::NoFx);
    EXPECT_EQ(m_fxServices.fxStops.size(), 1u);
    EXPECT_EQ(w->getTimeSinceAttack(), 0.f);
    // Ready again only a second after the first attack's end.
    int frames = 0;
    while (w->getState() == W::State_Patrol && frames < 200) {
        w->update(WaiterDt);
        ++frames;
    }
    EXPECT_EQ(w->getState(), W::State_Attack);
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 62);
}

// Hits straight down or without a direction are refused; others taken.
TEST_F(SkorboWaiterTest, HitsStraightDownAreRefused) {
    waiter();
    struct Row {
        const char* name;
        Vec2d dir;
        i32 can;
    };
    const Row rows[] = {
        {"straight down", Vec2d(0.f, -1.f), 0},
        {"down at a slant", Vec2d(0.5f, -1.f), 1},
        {"slightly up", Vec2d(0.f, 0.1f), 1},
        {"no direction", Vec2d(0.f, 0.f), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PunchStim p = punch(m_hero, 0, r.dir, 0);
        EventQueryCanReceiveHit q;
        q.setStim(&p);
        m_moverActor->onEvent(&q);
        EXPECT_EQ(q.getCanReceive(), r.can);
    }
    EventQueryCanReceiveHit noStim;
    m_moverActor->onEvent(&noStim);
    EXPECT_EQ(noStim.getCanReceive(), 0);
}

// The obstacle ahead: the end of the polyline within the look-ahead, a wall
// edge next; nothing without ground; and on a closed ring of ground
// shorter than the look-ahead, one pass and no obstacle.
TEST_F(SkorboWaiterTest, TheLookAheadFindsEndsAndWallsAndStopsAfterOnePass) {
    struct Row {
        const char* name;
        std::initializer_list<Vec2d> points;
        bool ring;
        f32 speed;
        bool expected;
    };
    const Row rows[] = {
        {"the end within the look-ahead", {Vec2d(-20, 0), Vec2d(3, 0)}, false, 3.f, true},
        {"the end beyond it", {Vec2d(-20, 0), Vec2d(10, 0)}, false, 3.f, false},
        {"a wall within it", {Vec2d(-20, 0), Vec2d(2, 0), Vec2d(2, 5)}, false, 3.f, true},
        {"standing still", {Vec2d(-20, 0), Vec2d(1, 0)}, false, 0.f, false},
        {"a ring of ground shorter than the look-ahead", {Vec2d(-1, 0), Vec2d(0, 0), Vec2d(1, 0)}, true, 100.f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        PolyLine* ground = line(r.points);
        if (r.ring)
            ground->getConnection().setPrevious_DontConnectPoints(ground);
        W* w = waiter();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(m_mover->getStickedPolyline(), ground);
        m_mover->setSpeed(Vec2d(r.speed, 0.f));
        EXPECT_EQ(w->checkObstacle(true), r.expected);
        if (r.ring)
            ground->getConnection().reset();
    }
    clearAll();
    W* w = waiter();
    ASSERT_NE(w, nullptr);
    m_mover->unstick(0);
    m_mover->setSpeed(Vec2d(3.f, 0.f));
    EXPECT_FALSE(w->checkObstacle(true)) << "without ground the look-ahead reports nothing";
}

// Without a patrol walk, the waiter stays idle; without a phantom, the
// crushed state skips the collision switch.
TEST_F(SkorboWaiterTest, MissingPatrolOrPhantomIsTolerated) {
    Bor_AISkorboWaiterBehavior_Template* tpl = waiterTemplate();
    delete tpl->m_patrol;
    tpl->m_patrol = new aitest::RecAction_Template(); // not a walk: dropped
    W* w = waiter(tpl, false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getPatrolAction(), nullptr);
    EXPECT_EQ(w->getState(), W::State_Patrol);
    EXPECT_EQ(w->getCurrentAction(), w->getIdleAction());
    land(-40.f);
    EXPECT_EQ(w->getState(), W::State_Crushed);
    w->onActionFinished();
    EXPECT_EQ(w->getState(), W::State_Patrol);
}

} // namespace
