// The static Grumbel in its fixed component, with live players of the
// creature fixture: aggro at its range, the attack box scaled and mirrored,
// the calm-down over frames, a player behind, no player at all; and its
// record.
#include <gtest/gtest.h>

#include <string>

#include "game/ai/Bor_FixedAIComponent.h"
#include "game/enemies/Bor_AIGrumbelStaticBehavior.h"
#include "support/Bytes.h"
#include "tests/game/enemies/GrumbelCreatureSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace {

using namespace ZOK;
using aitest::RecAction_Template;

// Each test builds a template with staticTemplate(), edits its slots if needed, and hands it to
// grumbel(), which lays the ground, activates the actor and loads the fixed component around it. A
// live player is then placed and update() called by hand, so every change of action can be tied to
// a definite frame. action() turns the current action into a word for the checks. Tests that loop
// over rows call clearAll() before building the next Grumbel.
class GrumbelStaticTest : public grumbeltest::GrumbelCreatureFixture {
protected:
    // Fills all four action slots with recording actions and leaves aggroRange at 5 and aggroDelay
    // at 0.5. The caller may still empty a slot, but only before grumbel() takes the template
    // over.
    Bor_AIGrumbelStaticBehavior_Template* staticTemplate() {
        auto* t = new Bor_AIGrumbelStaticBehavior_Template();
        t->m_idle = new RecAction_Template();
        t->m_uturn = new RecAction_Template();
        t->m_aggro = new RecAction_Template();
        t->m_attack = new RecAction_Template();
        // The first corner has the larger values, so the box has to be sorted into min (0, -1) and
        // max (2, 1) for the range checks below to hold.
        t->m_attackRange = AABB(Vec2d(2.f, 1.f), Vec2d(0.f, -1.f)); // corners in either order
        return t;
    }
    // The Grumbel standing at x 0 on the ground, facing right.
    Bor_AIGrumbelStaticBehavior* grumbel(Bor_AIGrumbelStaticBehavior_Template* tpl, Vec2d scale = Vec2d(1.f, 1.f)) {
        m_fixedTpl.m_faction = CreatureFaction;
        // The component template holds one behaviour template at a time. A test that loops comes
        // here again, so the one from the previous row is freed before its pointer is overwritten.
        delete m_fixedTpl.m_behavior;
        m_fixedTpl.m_behavior = tpl;
        line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
        mover(Vec2d(0.f, 0.5f));
        // Scale is set before the component is loaded, so the behaviour meets the final scale from
        // its first frame on.
        m_moverActor->setScale(scale);
        m_moverActor->onBecomeActive();
        m_fixed = zoktest::addLoadedComponent<Bor_FixedAIComponent>(*m_moverActor, m_fixedTpl);
        // The cast gives null if the component did not start on a static Grumbel behaviour.
        return DynamicCast<Bor_AIGrumbelStaticBehavior>(m_fixed->getCurrentBehavior());
    }
    // Compares pointers, not types, because all four slots hold the same kind of recording action.
    // The null test comes first, so that no current action is never mistaken for a slot that is
    // empty too.
    std::string action(Bor_AIGrumbelStaticBehavior* b) const {
        AIAction* a = b->getCurrentAction();
        if (!a)
            return "none";
        if (a == b->getIdleAction())
            return "idle";
        if (a == b->getUturnAction())
            return "uturn";
        if (a == b->getAggroAction())
            return "aggro";
        if (a == b->getAttackAction())
            return "attack";
        return "other";
    }
    void TearDown() override {
        // Only a borrowed pointer; it is dropped before the base class tears down the actors.
        m_fixed = nullptr;
        GrumbelCreatureFixture::TearDown();
    }

    Bor_FixedAIComponent_Template m_fixedTpl;
    Bor_FixedAIComponent* m_fixed = nullptr;
};

// The record is big-endian: the name, four action slots, then six floats, 44 bytes in all. Writing
// must give exactly these bytes, and reading them back must leave none over.
TEST_F(GrumbelStaticTest, TheTemplateDefaultsAndItsRecordByHand) {
    Bor_AIGrumbelStaticBehavior_Template tpl;
    EXPECT_EQ(tpl.m_aggroRange, 5.f);
    EXPECT_EQ(tpl.m_aggroDelay, 0.5f);
    EXPECT_EQ(tpl.m_attackRange.m_min, Vec2d(0.f, 0.f));
    EXPECT_EQ(tpl.m_attackRange.m_max, Vec2d(0.f, 0.f));
    tpl.setName(StringID(0x01020304u));
    tpl.m_aggroRange = 6.f;
    tpl.m_attackRange = AABB(Vec2d(0.5f, -1.f), Vec2d(2.f, 1.5f));
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0x01020304u);
    // An empty action slot is written as 0xFFFFFFFF, and all four are empty here.
    for (int i = 0; i < 4; ++i)
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    // Order of the floats: aggro range, aggro delay, then the box as min x, min y, max x, max y.
    // The delay is still the default 0.5.
    for (f32 v : {6.f, 0.5f, 0.5f, -1.f, 2.f, 1.5f})
        testsupport::putBEF32(expected, v);
    EXPECT_EQ(testsupport::writeRecord(tpl), expected);
    Bor_AIGrumbelStaticBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, expected);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_aggroRange, 6.f);
    EXPECT_EQ(back.m_attackRange.m_max, Vec2d(2.f, 1.5f));
    // Tries the 11 prefixes of 0, 4, up to 40 bytes. Each ends before a whole field, so a missing
    // last float must fail just as an empty record does.
    for (size_t cut = 0; cut < expected.size(); cut += 4) {
        Bor_AIGrumbelStaticBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, expected.data(), cut).failed) << cut;
    }
}

TEST_F(GrumbelStaticTest, WithoutALivePlayerItStaysInItsAction) {
    Bor_AIGrumbelStaticBehavior* b = grumbel(staticTemplate());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(action(b), "idle");
    for (int i = 0; i < 5; ++i)
        b->update(1.f / 60.f);
    EXPECT_EQ(action(b), "idle");
    // Aggro is forced by hand, since with no player around the range check cannot start it.
    b->setAction(b->getAggroAction(), 0);
    // 60 frames make one second, twice the aggro delay, so a timer that ran without a player would
    // have run out.
    for (int i = 0; i < 60; ++i)
        b->update(1.f / 60.f);
    EXPECT_EQ(action(b), "aggro") << "no calm-down without a player";
}

// aggroRange 5: a player at exactly 5 is out of range; a player behind
// within range turns the Grumbel at once.
TEST_F(GrumbelStaticTest, APlayerWithinTheRangeAlertsItAndOneBehindTurnsIt) {
    struct Row {
        const char* name;
        Vec2d player;
        const char* expected;
        bool flipped;
    };
    const Row rows[] = {
        {"exactly at the range", Vec2d(5.f, 0.5f), "idle", false},
        {"just inside", Vec2d(4.99f, 0.5f), "aggro", false},
        {"behind, inside", Vec2d(-4.f, 0.5f), "aggro", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearAll();
        Bor_AIGrumbelStaticBehavior* b = grumbel(staticTemplate());
        livePlayer(row.player);
        b->update(1.f / 60.f);
        EXPECT_EQ(action(b), row.expected);
        // The turn happens in the same update that starts the aggro; the u-turn action is not
        // played on this way in from idle.
        EXPECT_EQ(m_moverActor->isFlipped() != 0, row.flipped);
        if (std::string(row.expected) == "aggro") {
            // Entering aggro loads the timer with the full default delay.
            EXPECT_EQ(b->getAggroTimer(), 0.5f);
        }
    }
}

// The box (0..2, -1..1) at scale 2 is (0..4, -2..2), mirrored to (-4..0)
// when flipped; its border is inside.
TEST_F(GrumbelStaticTest, TheAttackBoxIsScaledMirroredAndHoldsItsBorder) {
    struct Row {
        const char* name;
        bool flipped;
        Vec2d player; // relative to the Grumbel
        bool attacks;
    };
    const Row rows[] = {
        {"on the far border", false, Vec2d(4.f, 0.f), true},
        {"on the top border", false, Vec2d(2.f, 2.f), true},
        {"beyond the far border", false, Vec2d(4.01f, 0.f), false},
        {"flipped, on the mirrored border", true, Vec2d(-4.f, 0.f), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearAll();
        Bor_AIGrumbelStaticBehavior* b = grumbel(staticTemplate(), Vec2d(2.f, 2.f));
        // The box is worked out from the actor's current flip, so the flip has to be set before
        // getAttackRange() is read.
        m_moverActor->setFlipped(row.flipped ? 1 : 0);
        const AABB box = b->getAttackRange();
        EXPECT_EQ(box.m_min, row.flipped ? Vec2d(-4.f, -2.f) : Vec2d(0.f, -2.f));
        EXPECT_EQ(box.m_max, row.flipped ? Vec2d(0.f, 2.f) : Vec2d(4.f, 2.f));
        // The box is relative to the Grumbel, so the player is placed from its actual position.
        // The farthest row is 4.01 away, still under the aggro range of 5, so each row reaches
        // aggro first.
        livePlayer(m_moverActor->get2DPos() + row.player);
        b->update(1.f / 60.f);
        ASSERT_EQ(action(b), "aggro");
        // Attack is entered only from aggro, which takes a second update even when the player
        // stood in the box from the start.
        b->update(1.f / 60.f);
        EXPECT_EQ(action(b), row.attacks ? "attack" : "aggro");
        if (!row.attacks)
            continue;
        EXPECT_EQ(b->getAttackCount(), 1u);
        // Stands in for the end of the attack animation; the behaviour returns to aggro with a
        // full timer.
        b->onActionFinished();
        EXPECT_EQ(action(b), "aggro");
        EXPECT_EQ(b->getAggroTimer(), 0.5f);
    }
}

// Out of range, the aggro calms down after aggroDelay over frames; back in
// range before it ends, the delay starts again.
TEST_F(GrumbelStaticTest, ThePlayerOutOfRangeCalmsItDownOverFrames) {
    Bor_AIGrumbelStaticBehavior* b = grumbel(staticTemplate());
    Actor* p = livePlayer(Vec2d(3.f, 0.5f));
    b->update(0.1f);
    ASSERT_EQ(action(b), "aggro");
    // 8 is beyond the range of 5, so the timer now runs: three updates of 0.1 take it from 0.5 to
    // 0.2.
    p->setPos(Vec3d(8.f, 0.5f, 0.f));
    for (int i = 0; i < 3; ++i)
        b->update(0.1f);
    EXPECT_EQ(action(b), "aggro");
    EXPECT_NEAR(b->getAggroTimer(), 0.2f, 1e-5f);
    p->setPos(Vec3d(3.f, 0.5f, 0.f));
    b->update(0.1f);
    EXPECT_EQ(b->getAggroTimer(), 0.5f) << "in range again";
    p->setPos(Vec3d(8.f, 0.5f, 0.f));
    int frames = 0;
    // The limit of 20 keeps the test from hanging if the calm-down never comes.
    while (action(b) == "aggro" && frames < 20) {
        b->update(0.1f);
        ++frames;
    }
    EXPECT_EQ(action(b), "idle");
    // Five steps of 0.1 use up the 0.5 delay; a sixth is allowed because float rounding may leave
    // a tiny rest after the fifth.
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 6);
}

// In aggro, a player who goes behind starts the u-turn, whose end flips the
// Grumbel; without a u-turn action it flips at once.
TEST_F(GrumbelStaticTest, APlayerBehindInAggroTurnsIt) {
    for (bool withUturn : {true, false}) {
        SCOPED_TRACE(withUturn ? "with a u-turn action" : "without one");
        clearAll();
        Bor_AIGrumbelStaticBehavior_Template* tpl = staticTemplate();
        if (!withUturn) {
            // The slot is emptied before grumbel() loads the component, and the pointer cleared so
            // that the template does not keep a freed action.
            delete tpl->m_uturn;
            tpl->m_uturn = nullptr;
        }
        Bor_AIGrumbelStaticBehavior* b = grumbel(tpl);
        Actor* p = livePlayer(Vec2d(3.f, 0.5f));
        b->update(1.f / 60.f);
        ASSERT_EQ(action(b), "aggro");
        p->setPos(Vec3d(-3.f, 0.5f, 0.f));
        b->update(1.f / 60.f);
        if (withUturn) {
            EXPECT_EQ(action(b), "uturn");
            // The flip waits for the end of the u-turn; until then the actor still faces right.
            EXPECT_FALSE(m_moverActor->isFlipped());
            b->onActionFinished();
            EXPECT_TRUE(m_moverActor->isFlipped());
            // While the u-turn is current the aggro check runs again.
            b->update(1.f / 60.f);
            EXPECT_EQ(action(b), "aggro");
        } else {
            EXPECT_EQ(action(b), "aggro");
            // With the slot empty, one update both flips the actor and leaves it in aggro.
            EXPECT_TRUE(m_moverActor->isFlipped());
        }
    }
}

// Without an attack action, the attack goes straight back to aggro; without
// an animation, nothing is reset.
TEST_F(GrumbelStaticTest, AnEmptyAttackSlotGoesBackToAggro) {
    Bor_AIGrumbelStaticBehavior_Template* tpl = staticTemplate();
    delete tpl->m_attack;
    tpl->m_attack = nullptr;
    Bor_AIGrumbelStaticBehavior* b = grumbel(tpl);
    ASSERT_EQ(b->getAnimLightComponent(), nullptr);
    // x 1 lies inside the unscaled box of 0 to 2, so the second update does try to attack.
    livePlayer(Vec2d(1.f, 0.5f));
    b->update(1.f / 60.f);
    ASSERT_EQ(action(b), "aggro");
    b->update(1.f / 60.f);
    EXPECT_EQ(action(b), "aggro");
    // Attack and return happen within one update: the failed attempt is not counted, and the timer
    // is full again as after a real attack.
    EXPECT_EQ(b->getAttackCount(), 0u);
    EXPECT_EQ(b->getAggroTimer(), 0.5f);
}

} // namespace
