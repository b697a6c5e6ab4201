// The AI utilities from end to end: a walker (the character mover with an
// AI component walking by root motion) on two connected polylines, a hole
// behind it, a low step and a high wall ahead. At each point of its walk
// the utilities report the step, the wall and the hole at the distances the
// polyline points give, and the closest enemy on its layer changes as a
// hostile actor crosses its front.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AITestSupport.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/FactionManager.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace aiutilswalkertest {

using namespace ZOK;
using namespace aitest;

class AIUtilsWalkerTest : public movertest::MoverFixture {
protected:
    void SetUp() override {
        MoverFixture::SetUp();
        // Faction 0 (the walker) takes faction 1 as its target.
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(2);
        rows[0].m_relations.push_back(0);
        rows[0].m_relations.push_back(Interaction_Target);
        rows[1].m_relations.push_back(0);
        rows[1].m_relations.push_back(0);
        m_factions.setRelations(rows);
    }
    void TearDown() override {
        for (Actor* a : m_others)
            delete a;
        MoverFixture::TearDown();
    }
    Actor* hostile(const Vec2d& at) {
        Actor* a = new Actor();
        a->set2DPos(at);
        m_others.push_back(a);
        m_ai.addActor(ActorRef(a), DepthRange(0.f))->m_faction = 1;
        return a;
    }

    AIManager m_ai;
    FactionManager m_factions;
    RecAIComponent_Template m_aiTpl;
    std::vector<Actor*> m_others;
};

TEST_F(AIUtilsWalkerTest, TheWalkersViewOfTheGroundAndItsEnemiesAsItWalks) {
    ScopedLog log;
    // A: a 4-deep hole's wall at x = -10, then ground to x = 6. B, after
    // it: ground to 8, a 0.25 step, ground to 10, a 2.5 wall.
    PolyLine* a = line({Vec2d(-14, -4), Vec2d(-10, -4), Vec2d(-10, 0), Vec2d(6, 0)}, true);
    PolyLine* b =
        line({Vec2d(6, 0), Vec2d(8, 0), Vec2d(8, 0.25f), Vec2d(10, 0.25f), Vec2d(10, 2.75f), Vec2d(16, 2.75f)}, true);
    b->getConnection().setPrevious(a, a->getPosAt(3));
    mover(Vec2d(0.f, 3.f));
    m_moverActor->onBecomeActive();
    frames(60); // it lands first
    ASSERT_EQ(m_mover->getStickedPolyline(), a);
    setRootWalk(m_aiTpl, 0);
    RecAIComponent* ai = zoktest::addLoadedComponent<RecAIComponent>(*m_moverActor, m_aiTpl);
    RecAction* walk = static_cast<RecAction*>(ai->getCurrentBehavior()->getCurrentAction());
    ASSERT_NE(walk, nullptr);
    walk->setRootDelta(Vec2d(0.1f, 0.f));
    const Vec2d down(0.f, -1.f);
    const f32 radius = m_mover->getRadius();

    // Two hostile actors: one far ahead, one behind that will cross in front.
    Actor* farAhead = hostile(Vec2d(7, 1));
    Actor* crosser = hostile(Vec2d(-3, 1));

    bool sawFarOne = false, sawCrosser = false;
    for (int frame = 0; frame < 75; ++frame) {
        const f32 before = pos().x;
        ai->Update(1.f / 60.f);
        if (pos().x < before + 0.05f)
            break; // stopped at the step
        // Root motion holds the mover's physics: it finds the edge under it.
        m_mover->forceFindStickEdge();
        PolyLine* on = m_mover->getStickedPolyline();
        ASSERT_NE(on, nullptr) << "frame " << frame;
        const u32 edge = m_mover->getStickedEdgeIndex();
        const f32 x = pos().x;
        SCOPED_TRACE(testing::Message() << "frame " << frame << " x " << x);
        ASSERT_TRUE(on == a || on == b);
        // Where the walker stands along the edge the mover gives (the end
        // of a's last edge until it takes b's first).
        const f32 along = on == a ? std::min(x, 6.f) : x;

        // Ahead: the step is the first steep edge and stands 0.25 high.
        f32 height = 0.f;
        const PolyLineEdge* wall = nullptr;
        Vec2d top;
        ASSERT_EQ(AIUtils::hasWallInFront(m_moverActor, 0, on, edge, 12.f, radius, down, height, &wall, &top), 1);
        EXPECT_EQ(wall, &b->getEdgeAt(1));
        EXPECT_NEAR(height, 0.0625f, 1e-3f) << "squared";
        EXPECT_NEAR(top.y, 0.25f, 1e-5f);
        EXPECT_EQ(AIUtils::hasWallInFront(m_moverActor, 0, on, edge, 7.9f - x, radius, down, height, &wall, &top), 0)
            << "short of it";
        // In world axes the wall beyond is 2.75 above the feet.
        f32 worldHeight = 0.f;
        if (on == b) {
            EXPECT_EQ(AIUtils::hasWallInFront(Vec2d(x, 0), 0, b, edge, 10.f, 2.f, worldHeight, 0), 1);
            EXPECT_NEAR(worldHeight, 2.75f, 1e-4f);
        }
        // The ground walkable ahead runs up the step and the wall to the
        // chain's end at x = 16; behind, down to the hole's edge.
        EXPECT_NEAR(AIUtils::getRemainingDistanceOnEdge(pos(), down, on, edge, 0, 1.f, 0.f), 18.75f - along, 2e-3f);
        EXPECT_NEAR(AIUtils::getRemainingDistanceOnEdge(pos(), down, on, edge, 1, 1.f, 0.f), along + 10.f, 2e-3f);
        // Behind: the hole's edge falls 4.
        f32 depth = 0.f;
        ASSERT_EQ(AIUtils::hasHoleInFront(m_moverActor, 1, on, edge, along + 12.f, radius, down, depth), 1);
        EXPECT_NEAR(depth, 16.f, 1e-2f);
        EXPECT_EQ(AIUtils::hasHoleInFront(m_moverActor, 0, on, edge, 15.5f - x, radius, down, depth), 0)
            << "no drop before the chain's end";
        // The next edge's class.
        AIUtils::EdgeType type = AIUtils::EdgeType_None;
        f32 left = 0.f, nextLength = 0.f;
        int turns = 0;
        PolyLine* nextPoly = nullptr;
        AIUtils::getNextEdgeInfo(pos(), on, edge, 0, down, type, left, nextLength, turns, &nextPoly);
        EXPECT_EQ(type, on == a ? AIUtils::EdgeType_Ground : AIUtils::EdgeType_Wall);
        EXPECT_NEAR(left, (on == a ? 6.f : 8.f) - along, 2e-3f);

        // The crosser runs right twice as fast; the closest enemy in front
        // is the far one until the crosser passes the walker.
        crosser->set2DPos(Vec2d(-3.f + 0.2f * f32(frame + 1), 1.f));
        u32 count = 0;
        Actor* closest = AIUtils::getClosestEnemy(m_moverActor, 0, 20.f, 0, &count, 0);
        const f32 crosserX = crosser->get2DPos().x;
        if (crosserX <= x) {
            EXPECT_EQ(closest, farAhead);
            EXPECT_EQ(count, 1u);
            sawFarOne = true;
        } else if (crosserX < 7.f) {
            EXPECT_EQ(closest, crosser);
            EXPECT_EQ(count, 2u);
            sawCrosser = sawFarOne;
        }
    }
    EXPECT_TRUE(sawCrosser) << "the closest enemy changed from the far one to the crosser";
    EXPECT_GT(pos().x, 6.5f) << "walked onto the second polyline";
    EXPECT_LT(pos().x, 8.f) << "and stopped against the step";
}

} // namespace aiutilswalkertest
