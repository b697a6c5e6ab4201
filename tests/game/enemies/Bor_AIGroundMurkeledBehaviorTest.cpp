// The Murkeled roam on the real mover and stims manager: the swept quad's
// points and winding for either facing, moving and still, the speed
// threshold, a step a roam test took keeping the old front, the turn after
// each successful hit, the stim's fields, an empty pool, and its record.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/enemies/Bor_AIGroundMurkeledBehavior.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "support/Bytes.h"
#include "tests/game/enemies/GroundWalkerTestSupport.h"

namespace {

using namespace ZOK;
using namespace walkertest;
using aitest::RecAction_Template;

class GroundMurkeledTest : public WalkerFixture {
protected:
    void SetUp() override {
        WalkerFixture::SetUp();
        StimsManager::setInstance(&m_stims);
    }
    void TearDown() override {
        StimsManager::clearInstance(&m_stims);
        WalkerFixture::TearDown();
    }
    Bor_AIGroundMurkeledBehavior_Template* murkeledTemplate(bool uturn = true) {
        auto* t = new Bor_AIGroundMurkeledBehavior_Template();
        t->m_idle = new RecAction_Template();
        t->m_move = new AIWalkInDirAction_Template();
        if (uturn)
            t->m_uturn = new RecAction_Template();
        t->m_blockedPause = new RecAction_Template();
        t->m_startIdleDelay = 0.f;
        return t;
    }
    // The Murkeled walker on flat ground at x, walking the way it faces.
    Bor_AIGroundMurkeledBehavior* murkeled(Bor_AIGroundMurkeledBehavior_Template* tpl, f32 x = 0.f,
                                           bool facingLeft = false) {
        if (m_lines.empty())
            line({Vec2d(-20, 0), Vec2d(20, 0)});
        auto* m = walker<Bor_AIGroundMurkeledBehavior>(tpl, x);
        if (!m)
            return nullptr;
        m_moverActor->setFlipped(facingLeft ? 1 : 0);
        m->onDeactivate();
        m->onActivate();
        m->startMove(facingLeft);
        return m;
    }
    void moveActorBy(f32 dx) {
        const Vec3d p = m_moverActor->getPos();
        m_moverActor->setPos(Vec3d(p.x + dx, p.y, p.z));
    }

    StimsManager m_stims;
};

TEST_F(GroundMurkeledTest, TheTemplateDefaultsItsOwnFieldsByHandAndAPunchTypeKeptByValue) {
    Bor_AIGroundMurkeledBehavior_Template d;
    EXPECT_EQ(d.m_hitMinSpeed, 1.f);
    EXPECT_EQ(d.m_hitPointA, Vec2d(0.5f, -0.5f));
    EXPECT_EQ(d.m_hitPointB, Vec2d(0.5f, 0.5f));
    EXPECT_EQ(d.m_hitLevel, 1u);
    EXPECT_EQ(d.m_punchType, 2);
    // The Murkeled fields close the record, after the roam's.
    testsupport::Bytes own;
    for (f32 v : {1.f, 0.5f, -0.5f, 0.5f, 0.5f})
        testsupport::putBEF32(own, v);
    testsupport::putBE32(own, 1u);
    testsupport::putBE32(own, 2u);
    const testsupport::Bytes bytes = testsupport::writeRecord(d);
    ASSERT_GE(bytes.size(), own.size());
    EXPECT_TRUE(std::equal(own.begin(), own.end(), bytes.end() - own.size()));

    // A punch type outside the listed set is read and kept as it is.
    for (i32 type : {42, -7, 7}) {
        SCOPED_TRACE(type);
        Bor_AIGroundMurkeledBehavior_Template tpl;
        tpl.m_punchType = type;
        tpl.m_hitLevel = 3;
        tpl.m_hitPointA = Vec2d(1.f, 0.f);
        const testsupport::Bytes b = testsupport::writeRecord(tpl);
        Bor_AIGroundMurkeledBehavior_Template back;
        const testsupport::ReadResult r = testsupport::readRecord(back, b.data(), b.size());
        ASSERT_FALSE(r.failed);
        EXPECT_EQ(r.left, 0u);
        EXPECT_EQ(back.m_punchType, type);
        EXPECT_EQ(back.m_hitLevel, 3u);
        EXPECT_EQ(back.m_hitPointA, Vec2d(1.f, 0.f));
    }
    for (size_t cut = 0; cut < bytes.size(); cut += 4) {
        Bor_AIGroundMurkeledBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

// The quad from the front at activation to the front now, in one winding
// (clockwise) whichever way the walker faces and moves; still, it is the
// front itself twice. Facing left, the front's points are mirrored through
// the actor (both coordinates), so the front stays ahead of it.
TEST_F(GroundMurkeledTest, TheSweptQuadHasItsPointsInOneWinding) {
    struct Row {
        const char* name;
        bool facingLeft;
        f32 dx;
        // The expected points relative to the start position.
        Vec2d p[4];
    };
    const Row rows[] = {
        {"facing right, moving right",
         false,
         0.5f,
         {Vec2d(0.5f, -0.5f), Vec2d(0.5f, 0.5f), Vec2d(1.f, 0.5f), Vec2d(1.f, -0.5f)}},
        {"facing left, moving left",
         true,
         -0.5f,
         {Vec2d(-0.5f, 0.5f), Vec2d(-0.5f, -0.5f), Vec2d(-1.f, -0.5f), Vec2d(-1.f, 0.5f)}},
        {"facing right, still",
         false,
         0.f,
         {Vec2d(0.5f, -0.5f), Vec2d(0.5f, 0.5f), Vec2d(0.5f, 0.5f), Vec2d(0.5f, -0.5f)}},
        {"facing left, still",
         true,
         0.f,
         {Vec2d(-0.5f, 0.5f), Vec2d(-0.5f, -0.5f), Vec2d(-0.5f, -0.5f), Vec2d(-0.5f, 0.5f)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        Bor_AIGroundMurkeledBehavior* m = murkeled(murkeledTemplate(), 0.f, r.facingLeft);
        ASSERT_NE(m, nullptr);
        const Vec2d start = pos();
        EXPECT_EQ(m->getLastPointA(), start + r.p[0]) << "the front taken at activation";
        moveActorBy(r.dx);
        const Vec2d a = AIUtils::getOffsetPosition(m_moverActor, r.facingLeft, Vec2d(0.5f, -0.5f));
        const Vec2d b = AIUtils::getOffsetPosition(m_moverActor, r.facingLeft, Vec2d(0.5f, 0.5f));
        const u32 queued = m_stims.getQueuedCount();
        EXPECT_TRUE(m->sendStim(a, b));
        EXPECT_EQ(m_stims.getQueuedCount(), queued + 1);
        const PhysShapePolygon& quad = m->getHitShape();
        ASSERT_EQ(quad.getVertexCount(), 4u);
        f32 area2 = 0.f;
        for (u32 i = 0; i < 4; ++i) {
            EXPECT_NEAR(quad.getVertex()[i].x, start.x + r.p[i].x, 1e-5f) << i;
            EXPECT_NEAR(quad.getVertex()[i].y, start.y + r.p[i].y, 1e-5f) << i;
            area2 += quad.getVertex()[i].cross(quad.getVertex()[(i + 1) % 4]);
        }
        if (r.dx != 0.f)
            EXPECT_LT(area2, 0.f) << "clockwise";
        else
            EXPECT_EQ(area2, 0.f);
    }
}

// The stim's fields: a front that did not move sends a zero direction,
// never a NaN; four equal points send nothing.
TEST_F(GroundMurkeledTest, TheStimCarriesTheTemplatesFieldsAndAGuardedDirection) {
    auto* tpl = murkeledTemplate();
    tpl->m_hitLevel = 2;
    tpl->m_punchType = 42;
    m_aiTpl.m_faction = 5;
    Bor_AIGroundMurkeledBehavior* m = murkeled(tpl);
    ASSERT_NE(m, nullptr);
    struct Row {
        const char* name;
        Vec2d move;
        Vec2d direction;
    };
    const Row rows[] = {
        {"moved right", Vec2d(0.3f, 0.f), Vec2d(1.f, 0.f)},
        {"moved diagonally", Vec2d(-3.f, 4.f), Vec2d(-0.6f, 0.8f)},
        {"did not move", Vec2d(0.f, 0.f), Vec2d(0.f, 0.f)},
        {"moved by less than the guard", Vec2d(1e-6f, 0.f), Vec2d(0.f, 0.f)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PunchStim stim;
        m->fillStim(stim, r.move);
        EXPECT_NEAR(stim.getDirection().x, r.direction.x, 1e-6f);
        EXPECT_NEAR(stim.getDirection().y, r.direction.y, 1e-6f);
        EXPECT_FALSE(std::isnan(stim.getDirection().x) || std::isnan(stim.getDirection().y));
        EXPECT_EQ(stim.getPos(), Vec2d(0.f, 0.f));
        EXPECT_EQ(stim.getPrevPos(), Vec2d(0.f, 0.f));
        EXPECT_EQ(stim.getAngle(), 0.f);
        EXPECT_EQ(stim.getSender(), m_moverActor->getRef());
        EXPECT_EQ(stim.getLevel(), 2u);
        EXPECT_EQ(stim.m_receiveHitType, 42) << "passed on as the data gives it";
        EXPECT_EQ(stim.getFactionField(), 5u);
    }
    const u32 queued = m_stims.getQueuedCount();
    // The front folded onto one point, and not moved: no area to sweep.
    tpl->m_hitPointA = tpl->m_hitPointB = Vec2d(0.5f, 0.f);
    m->onActivate();
    const Vec2d q = m->getLastPointA();
    EXPECT_EQ(m->getLastPointB(), q);
    EXPECT_FALSE(m->sendStim(q, q));
    EXPECT_EQ(m_stims.getQueuedCount(), queued);
}

// Strictly faster than hitMinSpeed: exactly the threshold sends nothing.
TEST_F(GroundMurkeledTest, OnlyASpeedAboveTheThresholdSweeps) {
    struct Row {
        f32 speed;
        bool sent;
    };
    const Row rows[] = {{1.f, false}, {1.01f, true}, {0.5f, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.speed);
        clearAll();
        Bor_AIGroundMurkeledBehavior* m = murkeled(murkeledTemplate());
        ASSERT_NE(m, nullptr);
        const u32 queued = m_stims.getQueuedCount();
        m_mover->setSpeed(Vec2d(r.speed, 0.f));
        EXPECT_TRUE(m->updateMove(1.f / 60.f));
        EXPECT_EQ(m_stims.getQueuedCount(), queued + (r.sent ? 1u : 0u));
        EXPECT_EQ(m->getStimsSent(), r.sent ? 1u : 0u);
    }
}

// A step on which a roam test acted sends nothing and keeps the old front,
// so that the next sweep covers both frames.
TEST_F(GroundMurkeledTest, AStepARoamTestTookKeepsTheOldFront) {
    Bor_AIGroundMurkeledBehavior* m = murkeled(murkeledTemplate());
    ASSERT_NE(m, nullptr);
    const Vec2d before = m->getLastPointA();
    m_mover->setSpeed(Vec2d(2.f, 0.f));
    moveActorBy(0.25f);
    EventSetDirection back;
    back.setDirection(Vec2d(-1.f, 0.f));
    m_moverActor->onEvent(&back);
    const u32 queued = m_stims.getQueuedCount();
    EXPECT_FALSE(m->updateMove(1.f / 60.f)) << "the direction pointing back turned it";
    EXPECT_EQ(m_stims.getQueuedCount(), queued);
    EXPECT_EQ(m->getLastPointA(), before);
    // The direction put right, the next step sweeps from the old front.
    back.setDirection(Vec2d(1.f, 0.f));
    m_moverActor->onEvent(&back);
    m->startMove(false);
    moveActorBy(0.25f);
    EXPECT_TRUE(m->updateMove(1.f / 60.f));
    EXPECT_EQ(m_stims.getQueuedCount(), queued + 1);
    EXPECT_NEAR(m->getHitShape().getVertex()[0].x, before.x, 1e-5f);
    EXPECT_NEAR(m->getHitShape().getVertex()[3].x, before.x + 0.5f, 1e-5f) << "both frames swept";
}

TEST_F(GroundMurkeledTest, EachSuccessfulHitTurnsTheWalker) {
    struct Row {
        const char* name;
        bool uturnAction;
    };
    const Row rows[] = {{"with a u-turn action", true}, {"without one: flipped at once", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        Bor_AIGroundMurkeledBehavior* m = murkeled(murkeledTemplate(r.uturnAction));
        ASSERT_NE(m, nullptr);
        for (int hit = 1; hit <= 2; ++hit) {
            EventHitSuccessful success;
            m_moverActor->onEvent(&success);
            if (r.uturnAction) {
                EXPECT_EQ(m->getCurrentAction(), m->getUturnAction());
                m->onActionFinished();
            }
            EXPECT_EQ(m_moverActor->isFlipped() != 0, hit == 1) << "hit " << hit;
            EXPECT_EQ(m->getCurrentAction(), m->getMoveAction()) << "walks on the new way";
        }
        EXPECT_EQ(m->getHitsLanded(), 2u);
    }
}

TEST_F(GroundMurkeledTest, NoStimIsSentWhenThePoolIsEmpty) {
    Bor_AIGroundMurkeledBehavior* m = murkeled(murkeledTemplate());
    ASSERT_NE(m, nullptr);
    PhysShapePolygon shape;
    const Vec2d points[] = {Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), Vec2d(0.f, 1.f)};
    shape.setPoints(points, 3);
    std::vector<PunchStim*> taken;
    while (PunchStim* s = m_stims.requestStim<PunchStim>(&shape))
        taken.push_back(s);
    EXPECT_EQ(taken.size(), StimsManager::PoolSize);
    moveActorBy(0.5f);
    const Vec2d a = AIUtils::getOffsetPosition(m_moverActor, 0, Vec2d(0.5f, -0.5f));
    const Vec2d b = AIUtils::getOffsetPosition(m_moverActor, 0, Vec2d(0.5f, 0.5f));
    EXPECT_FALSE(m->sendStim(a, b));
    EXPECT_EQ(m->getStimsSent(), 0u);
    // The manager owns what it was handed.
    for (PunchStim* s : taken)
        m_stims.sendStim(s);
}

} // namespace
