// The static Skorbo: watch mode with an enemy behind (with and without a
// u-turn), level and ahead, and with nobody; timed mode activated and not,
// and the first frame after an activation; a template with neither turn;
// the fire markers; the mover's wall flags; and its record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/events/EventActivate.h"
#include "game/enemies/Bor_AISkorboStaticBehavior.h"
#include "support/Bytes.h"
#include "tests/game/enemies/SkorboTestSupport.h"

namespace {

using namespace ZOK;
using namespace skorbotest;

constexpr f32 StaticDt = 1.f / 60.f;

class SkorboStaticTest : public SkorboFixture {
protected:
    Bor_AISkorboStaticBehavior_Template* staticTemplate(bool watch, bool uturn = true, bool cycle = true) {
        auto* t = new Bor_AISkorboStaticBehavior_Template();
        t->m_idle = new aitest::RecAction_Template();
        t->m_uturn = uturn ? new aitest::RecAction_Template() : nullptr;
        t->m_attack = new aitest::RecAction_Template();
        t->m_cycleUturn = cycle ? new aitest::RecAction_Template() : nullptr;
        t->m_detectionBox = AABB(Vec2d(-4.f, -2.f), Vec2d(4.f, 2.f));
        t->m_watchEnemies = watch ? 1 : 0;
        return t;
    }
    // The Skorbo on the ground at the origin, idling with its period
    // started.
    Bor_AISkorboStaticBehavior* skorbo(Bor_AISkorboStaticBehavior_Template* tpl, bool withFx = false) {
        if (m_lines.empty())
            line({Vec2d(-10, 0), Vec2d(10, 0)});
        auto* s = DynamicCast<Bor_AISkorboStaticBehavior>(walker(tpl, Vec2d(0.f, 0.5f), false, false, withFx));
        if (s && s->getCurrentAction() == s->getCycleUturnAction()) {
            s->onActionFinished(); // the opening turn: flipped, then idle
            m_moverActor->setFlipped(0);
        }
        return s;
    }
    void activate(int on) {
        EventActivate e;
        e.setActivate(on);
        m_moverActor->onEvent(&e);
    }
};

TEST_F(SkorboStaticTest, TheTemplateDefaultsAndItsRecordByHand) {
    Bor_AISkorboStaticBehavior_Template tpl;
    EXPECT_EQ(tpl.m_idleDuration, 2.f);
    EXPECT_EQ(tpl.m_watchEnemies, 0);
    EXPECT_EQ(tpl.m_stickToWalls, 0);
    EXPECT_EQ(tpl.m_detectionBox.m_max, Vec2d());
    tpl.setName(StringID(0x01020304u));
    tpl.m_detectionBox = AABB(Vec2d(-3.f, -1.f), Vec2d(5.f, 2.f));
    tpl.m_watchEnemies = 1;
    tpl.m_stickToWalls = 1;
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0x01020304u);
    for (int i = 0; i < 4; ++i) // idle, uturn, attack, cycleUturn
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    for (f32 v : {2.f, -3.f, -1.f, 5.f, 2.f})
        testsupport::putBEF32(expected, v);
    testsupport::putBE32(expected, 1u);
    testsupport::putBE32(expected, 1u);
    EXPECT_EQ(testsupport::writeRecord(tpl), expected);

    Bor_AISkorboStaticBehavior_Template back;
    EXPECT_TRUE(readWithActions(back, expected).ok);
    EXPECT_EQ(back.m_watchEnemies, 1);
    EXPECT_EQ(back.m_stickToWalls, 1);
    EXPECT_EQ(back.m_detectionBox.m_min, Vec2d(-3.f, -1.f));

    std::unique_ptr<Bor_AISkorboStaticBehavior_Template> filled(staticTemplate(true));
    const testsupport::Bytes bytes = writeWithActions(*filled);
    Bor_AISkorboStaticBehavior_Template again;
    EXPECT_TRUE(readWithActions(again, bytes).ok);
    EXPECT_NE(again.m_cycleUturn, nullptr);
    expectCutsFail<Bor_AISkorboStaticBehavior_Template>(bytes);
    expectUnknownActionFails<Bor_AISkorboStaticBehavior_Template>(4 + 2 * 4); // the attack slot
}

// Watch mode with an enemy in the box: behind it turns (with a u-turn
// action) or waits with its timer held (without one); level or ahead it
// attacks.
TEST_F(SkorboStaticTest, WatchModeFacesAnEnemyBehindAndAttacksOneLevelOrAhead) {
    struct Row {
        const char* name;
        f32 enemyX;
        bool uturn;
        const char* expected; // "uturn", "wait", "attack"
    };
    const Row rows[] = {
        {"behind, with a u-turn", -2.f, true, "uturn"},
        {"behind, without a u-turn", -2.f, false, "wait"},
        {"level", 0.f, true, "attack"},
        {"ahead", 2.f, false, "attack"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        Bor_AISkorboStaticBehavior* s = skorbo(staticTemplate(true, r.uturn, false));
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->getCurrentAction(), s->getIdleAction());
        other(CreatureFixture::HeroFaction, Vec2d(r.enemyX, m_moverActor->get2DPos().y));
        const f32 before = s->getIdleTimer();
        for (int i = 0; i < 10; ++i)
            s->update(StaticDt);
        const std::string expected = r.expected;
        if (expected == "uturn") {
            EXPECT_EQ(s->getCurrentAction(), s->getUturnAction());
            s->onActionFinished();
            EXPECT_TRUE(m_moverActor->isFlipped());
            EXPECT_EQ(s->getCurrentAction(), s->getIdleAction());
            EXPECT_EQ(s->getIdleTimer(), 2.f);
        } else if (expected == "wait") {
            EXPECT_EQ(s->getCurrentAction(), s->getIdleAction());
            EXPECT_EQ(s->getIdleTimer(), before) << "the timer does not run while the enemy is in the box";
            EXPECT_FALSE(m_moverActor->isFlipped());
        } else {
            EXPECT_EQ(s->getCurrentAction(), s->getAttackAction());
            EXPECT_EQ(s->getAttackCount(), 1u);
        }
    }
}

// Watch mode with nobody: the period runs out and the turn step turns it
// (the cycle turn preferred, then the u-turn); the turn's end flips it and
// starts a new period.
TEST_F(SkorboStaticTest, WatchModeWithNobodyTurnsEveryPeriod) {
    struct Row {
        const char* name;
        bool uturn;
        bool cycle;
    };
    const Row rows[] = {{"cycle turn", true, true}, {"u-turn only", true, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        Bor_AISkorboStaticBehavior* s = skorbo(staticTemplate(true, r.uturn, r.cycle));
        ASSERT_NE(s, nullptr);
        s->update(1.f);
        EXPECT_EQ(s->getCurrentAction(), s->getIdleAction());
        EXPECT_FLOAT_EQ(s->getIdleTimer(), 1.f);
        s->update(1.f);
        EXPECT_EQ(s->getIdleTimer(), 0.f);
        s->update(StaticDt);
        AIAction* turn = r.cycle ? s->getCycleUturnAction() : s->getUturnAction();
        EXPECT_EQ(s->getCurrentAction(), turn);
        s->onActionFinished();
        EXPECT_TRUE(m_moverActor->isFlipped());
        EXPECT_EQ(s->getCurrentAction(), s->getIdleAction());
        EXPECT_EQ(s->getIdleTimer(), 2.f);
    }
}

// Timed mode: fires every period while activated; deactivated it waits with
// its timer run out, and fires on the first frame after an activation.
TEST_F(SkorboStaticTest, TimedModeFiresEveryPeriodOnlyWhileActivated) {
    Bor_AISkorboStaticBehavior* s = skorbo(staticTemplate(false));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getActivated(), 1);
    // An enemy in the box plays no part in timed mode.
    other(CreatureFixture::HeroFaction, Vec2d(-2.f, m_moverActor->get2DPos().y));
    s->update(1.f);
    s->update(1.f);
    EXPECT_EQ(s->getCurrentAction(), s->getIdleAction());
    s->update(StaticDt);
    EXPECT_EQ(s->getCurrentAction(), s->getAttackAction());
    s->onActionFinished();
    EXPECT_EQ(s->getCurrentAction(), s->getCycleUturnAction()) << "a turn after each attack";
    s->onActionFinished();
    EXPECT_EQ(s->getCurrentAction(), s->getIdleAction());

    activate(0);
    EXPECT_EQ(s->getActivated(), 0);
    for (int i = 0; i < 5; ++i)
        s->update(1.f);
    EXPECT_EQ(s->getIdleTimer(), 0.f);
    EXPECT_EQ(s->getCurrentAction(), s->getIdleAction()) << "no attack and no turn while deactivated";
    EXPECT_EQ(s->getAttackCount(), 1u);
    activate(1);
    s->update(StaticDt);
    EXPECT_EQ(s->getCurrentAction(), s->getAttackAction()) << "the first frame after the activation";
    EXPECT_EQ(s->getAttackCount(), 2u);
}

// Neither turn action: after each attack it idles a whole period facing the
// same way.
TEST_F(SkorboStaticTest, WithoutATurnActionItIdlesFacingTheSameWay) {
    Bor_AISkorboStaticBehavior* s = skorbo(staticTemplate(false, false, false));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getCurrentAction(), s->getIdleAction());
    s->update(2.f);
    s->update(StaticDt);
    ASSERT_EQ(s->getCurrentAction(), s->getAttackAction());
    s->onActionFinished();
    EXPECT_EQ(s->getCurrentAction(), s->getIdleAction());
    EXPECT_EQ(s->getIdleTimer(), 2.f);
    EXPECT_FALSE(m_moverActor->isFlipped());
}

// stickToWalls: the mover's three wall flags on while active, its defaults
// back after; without it the flags are never touched.
TEST_F(SkorboStaticTest, StickToWallsHoldsTheMoverFlagsOnlyWhileActive) {
    for (int stick : {1, 0}) {
        SCOPED_TRACE(stick);
        clearAll();
        Bor_AISkorboStaticBehavior_Template* tpl = staticTemplate(true);
        tpl->m_stickToWalls = stick;
        Bor_AISkorboStaticBehavior* s = skorbo(tpl);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(m_mover->isWallRunAllowed(), stick);
        EXPECT_EQ(m_mover->isDetachAtFallingWallCorners(), 1);
        EXPECT_EQ(m_mover->isWallGravity(), 1);
        s->onDeactivate();
        EXPECT_EQ(m_mover->isWallRunAllowed(), 0);
        EXPECT_EQ(m_mover->isDetachAtFallingWallCorners(), 1);
        EXPECT_EQ(m_mover->isWallGravity(), 1);
    }
}

// The markers start and stop the fire; a stop without one stops nothing;
// deactivation stops a running one.
TEST_F(SkorboStaticTest, TheFlameMarkersSwitchTheEffect) {
    Bor_AISkorboStaticBehavior* s = skorbo(staticTemplate(false), true);
    ASSERT_NE(s, nullptr);
    marker(EnemyIds::FlameStopMarker);
    EXPECT_TRUE(m_fxServices.fxStops.empty());
    marker(EnemyIds::FlameStartMarker);
    ASSERT_NE(s->getFlameFxHandle(), Bor_AISkorboStaticBehavior::NoFx);
    EXPECT_TRUE(m_fx->isPlaying(s->getFlameFxHandle()));
    EXPECT_EQ(s->getFireCount(), 1u);
    s->onDeactivate();
    EXPECT_EQ(m_fxServices.fxStops.size(), 1u);
    EXPECT_EQ(s->getFlameFxHandle(), Bor_AISkorboStaticBehavior::NoFx);
}

} // namespace
