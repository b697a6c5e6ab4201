// A breakable stack on the hero's road: the real hero controller, physics
// world, stims and game manager. The hero stands on the outline of the
// stack's first block, his punch reaches the block beside him through its
// phantom, and the block that rested on it falls a cell and lands on the
// one below. The punch is released from his hit-release state with its hit
// shape set as his animation's markers would set it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/PolyLine.h"
#include "game/manager/Bor_Player.h"
#include "game/procedural/Bor_BreakableStackElementAIComponent.h"
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/StimsManager.h"
#include "support/ComponentLoading.h"
#include "tests/game/player/HeroGroundTestSupport.h"
#include "tests/game/procedural/BreakableStackTestSupport.h"

namespace stackendtoend {

using namespace ZOK;
using namespace herotest;
typedef Bor_BreakableStackManagerAIComponent M;
typedef Bor_BreakableStackElementAIComponent_Template ET;

class StackEndToEndTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        if (!StimsManager::instance()) {
            StimsManager::createSingleton();
            m_ownStims = true;
        }
        initPlayers(1);
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
    void TearDown() override {
        m_elements.clear();
        m_stack.reset();
        HeroGroundFixture::TearDown();
        if (m_ownStims)
            StimsManager::destroySingleton();
    }
    void place(M& stack, u32 row, u32 col) {
        m_elementTpls.emplace_back(new ET());
        ET& t = *m_elementTpls.back();
        t.m_layout = stacktest::layoutOf({"#"});
        t.m_width = 1;
        t.m_height = 1;
        t.m_life = 1;
        m_elements.emplace_back(new Actor());
        Bor_BreakableStackElementAIComponent* e =
            zoktest::addLoadedComponent<Bor_BreakableStackElementAIComponent>(*m_elements.back(), t);
        stack.createBlocks(e->getActor(), row, col);
    }

    Bor_BreakableStackManagerAIComponent_Template m_stackTpl;
    bool m_ownStims = false;
    PolyLine* m_floor = nullptr;
    std::unique_ptr<Actor> m_stack;
    std::vector<std::unique_ptr<ET>> m_elementTpls;
    std::vector<std::unique_ptr<Actor>> m_elements;
};

TEST_F(StackEndToEndTest, TheHeroStandsOnTheStackPunchesABlockAndTheOneOnItFallsAndLands) {
    Hero& h = hero(Vec2d(0.5f, 1.6f));
    m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
    Bor_Player& player = *gameManager().getBorPlayer(0);
    player.setActive(1);
    player.setCurrentGameMode(0);
    player.registerActor(m_moverActor->getRef(), 0, 1, 1);
    player.setCurrentActor(m_moverActor->getRef());
    const u32 heroFaction = h.getFaction();
    const u32 stackFaction = heroFaction + 1;
    Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(stackFaction + 1);
    const u32 foe = Interaction_Target | Interaction_Enemy | Interaction_Damage;
    for (u32 a = 0; a <= stackFaction; ++a)
        for (u32 b = 0; b <= stackFaction; ++b)
            rows[a].m_relations.push_back(a == b ? 0u : foe);
    FactionManager::instance()->setRelations(rows);

    // The stack at the origin on the floor: a block at (0, 0) the hero
    // stands on; beside it a column of three: (0, 1), (1, 1), (2, 1).
    Bor_BreakableStackManagerAIComponent_Template& tpl = m_stackTpl;
    tpl.m_faction = stackFaction;
    m_stack.reset(new Actor());
    m_stack->setPos(Vec3d(0.f, 0.f, 0.f));
    m_stack->setWorldInitialPos(Vec3d(0.f, 0.f, 0.f));
    M* stack = new (MemoryId::mId_Gameplay) M();
    stack->m_gridWidth = 3;
    stack->m_gridHeight = 4;
    stack->setTemplate(&tpl);
    m_stack->addComponent(stack);
    stack->onActorLoaded(Pickable::HotReloadType(0));
    m_stack->onBecomeActive();
    place(*stack, 0, 0);
    place(*stack, 0, 1);
    place(*stack, 1, 1);
    place(*stack, 2, 1);
    ASSERT_EQ(stack->getLiveBlockCount(), 4u);
    M::Block* punched = stack->getBlock(1, 1);
    M::Block* upper = stack->getBlock(2, 1);
    stack->Update(1.f / 60.f);

    // He falls onto the first block's top edge and stands on it.
    for (int i = 0; i < 60 && !m_mover->getStickedPolyline(); ++i) {
        frame();
        stack->Update(1.f / 60.f);
    }
    land();
    ASSERT_NE(m_mover->getStickedPolyline(), nullptr);
    EXPECT_EQ(m_mover->getStickedPolyline(), stack->getBox(0, 0)->edge(M::Edge_Top)) << "the stack's outline";
    EXPECT_GE(m_moverActor->getPos().y, 1.f) << "above the block's top";

    // His punch to the right, at the height of the block beside him.
    h.changeState(&h.m_stateIdle);
    h.setCurrentPunch(0, 0);
    h.changeState(&h.m_stateHitRelease);
    StateHitRelease& s = h.m_stateHitRelease;
    const Vec2d p = m_moverActor->get2DPos();
    const f32 y0 = 1.2f - p.y, y1 = 1.8f - p.y;
    const Vec2d pts[4] = {p + Vec2d(0.3f, y0), p + Vec2d(0.3f, y1), p + Vec2d(1.3f, y1), p + Vec2d(1.3f, y0)};
    s.calculateHitShapeFromPolyLine(pts, 4);
    s.fillHitQueue(1, Vec2d(1.f, 0.f));
    s.release();
    EXPECT_EQ(punched->m_state, u32(M::State_Flying)) << "the punch reached its phantom";
    EXPECT_EQ(upper->m_state, u32(M::State_Resting));

    // The block it held is about to fall, falls a cell and lands.
    stack->Update(1.f / 60.f);
    EXPECT_EQ(upper->m_state, u32(M::State_AboutToFall));
    bool fell = false;
    for (int i = 0; i < 120 && !(fell && upper->m_state == M::State_Resting); ++i) {
        stack->Update(1.f / 60.f);
        fell = fell || upper->m_state == M::State_Falling;
    }
    EXPECT_TRUE(fell);
    EXPECT_EQ(upper->m_state, u32(M::State_Resting));
    EXPECT_EQ(upper->m_row, 1u);
    EXPECT_EQ(stack->getBlock(1, 1), upper);
    EXPECT_EQ(stack->getBlock(0, 0) != nullptr, true) << "the block under the hero stays";
}

} // namespace stackendtoend
