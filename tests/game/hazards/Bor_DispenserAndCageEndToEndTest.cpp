// A dispenser and a cage on the hero's road: the real hero controller,
// physics world and game manager. Three of the hero's punches, through the
// world's hit query against the dispenser's wall, each hand out one of its
// three Glet rewards to the game manager, the last emptying it; a fourth
// finds nothing. The hero drops onto a cage's board, then jumps and lands
// on it twice: the first landing leaves it intact, the next two crack it
// and break it.
#include <gtest/gtest.h>

#include <memory>

#include "game/events/Bor_RewardEvents.h"
#include "game/hazards/Bor_BreakableCageComponent.h"
#include "game/hazards/Bor_DispenserComponent.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/StimsManager.h"
#include "support/ComponentLoading.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace dispenserandcageendtoend {

using namespace ZOK;
using namespace herotest;

class DispenserAndCageEndToEndTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        if (!StimsManager::instance()) {
            StimsManager::createSingleton();
            m_ownStims = true;
        }
        initPlayers(1);
    }
    void TearDown() override {
        if (m_owned)
            m_owned->setOwnerActor(nullptr);
        m_object.reset();
        HeroGroundFixture::TearDown();
        if (m_ownStims)
            StimsManager::destroySingleton();
    }
    // The hero at pos as player 0's actor.
    Hero& playerHero(const Vec2d& pos, PolyLine* ground) {
        Hero& h = hero(pos, ground, 0);
        m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
        Bor_Player& player = *gameManager().getBorPlayer(0);
        player.setActive(1);
        player.setCurrentGameMode(0);
        player.registerActor(m_moverActor->getRef(), 0, 1, 1);
        player.setCurrentActor(m_moverActor->getRef());
        return h;
    }
    // A front punch of level 0 from the hero's hit release, its hit shape
    // reaching 2 ahead of him, as its animation's markers would set it.
    void punch(Hero& h) {
        h.changeState(&h.m_stateIdle);
        h.setCurrentPunch(0, 0);
        h.changeState(&h.m_stateHitRelease);
        StateHitRelease& s = h.m_stateHitRelease;
        const Vec2d p = m_moverActor->get2DPos();
        const Vec2d pts[4] = {p + Vec2d(0.2f, -0.3f), p + Vec2d(0.2f, 0.6f), p + Vec2d(2.f, 0.6f),
                              p + Vec2d(2.f, -0.3f)};
        s.calculateHitShapeFromPolyLine(pts, 4);
        s.fillHitQueue(1, Vec2d(1.f, 0.f));
        s.release();
    }

    bool m_ownStims = false;
    PolyLine* m_owned = nullptr; // the object's polyline
    std::unique_ptr<Actor> m_object;
};

TEST_F(DispenserAndCageEndToEndTest, ThreePunchesHandOutItsThreeGoodsAndEmptyIt) {
    PolyLine* floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    Hero& h = playerHero(Vec2d(0.f, 0.5f), floor);
    h.changeState(&h.m_stateIdle);

    Bor_DispenserComponent_Template tpl;
    tpl.m_goodsCount = 3;
    tpl.m_cooldownDuration = 0.2f;
    for (f32 a : {-0.6f, 0.f, 0.6f})
        tpl.m_angles.push_back(Angle(a));
    Bor_EventSpawnRewardGlet* glet = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    glet->m_numRewards = 1;
    glet->m_forPlayersOnly = 0;
    tpl.m_goodsEvent = glet;
    m_object = std::make_unique<Actor>();
    m_object->setPos(Vec3d(1.2f, 0.5f, 0.f));
    Bor_DispenserComponent* dispenser = zoktest::addLoadedComponent<Bor_DispenserComponent>(*m_object, tpl);
    dispenser->Update(0.f);
    ASSERT_EQ(dispenser->getState(), Bor_DispenserComponent::State_Idle);
    m_owned = line({Vec2d(1.f, 0.1f), Vec2d(1.f, 1.5f)});
    m_owned->setOwnerActor(m_object.get());

    const u32 requests = gameManager().getRewardRequestCount();
    // Half a second between punches: past the cool-down.
    auto wait = [&]() {
        for (int i = 0; i < 30; ++i)
            dispenser->Update(1.f / 60.f);
    };
    for (u32 n = 1; n <= 3; ++n) {
        punch(h);
        EXPECT_EQ(gameManager().getRewardRequestCount(), requests + n) << "punch " << n;
        EXPECT_EQ(dispenser->getGoodsLeft(), 3u - n);
        wait();
    }
    EXPECT_EQ(dispenser->getDispenseCount(), 3u);
    EXPECT_EQ(dispenser->getState(), Bor_DispenserComponent::State_Emptied);
    EXPECT_EQ(dispenser->getNextAngleIndex(), 0u) << "each of the three angles once";

    punch(h);
    wait();
    EXPECT_EQ(gameManager().getRewardRequestCount(), requests + 3) << "nothing left to hand out";
    EXPECT_EQ(dispenser->getDispenseCount(), 3u);
}

TEST_F(DispenserAndCageEndToEndTest, TheHeroLandingOnTheCageAgainCracksItThenBreaksIt) {
    // The ground on the left; the cage's board from x 1 to 5, owned by the
    // cage's actor, which hears the hero's sticks.
    line({Vec2d(-10.f, 0.f), Vec2d(0.f, 0.f)});
    Bor_BreakableCageComponent_Template tpl;
    m_object = std::make_unique<Actor>();
    m_object->setPos(Vec3d(3.f, 0.f, 0.f));
    Bor_BreakableCageComponent* cage = zoktest::addLoadedComponent<Bor_BreakableCageComponent>(*m_object, tpl);
    m_owned = line({Vec2d(1.f, 0.f), Vec2d(5.f, 0.f)});
    m_owned->setOwnerActor(m_object.get());
    playerHero(Vec2d(3.f, 1.f), nullptr);
    auto step = [&](bool jump) {
        m_hero->m_inputJumpPressed = jump ? 1u : 0u;
        m_hero->m_inputJumpHeld = jump ? 1u : 0u;
        frame(0.f, 0.f);
        cage->Update(1.f / 60.f);
    };
    auto standOnBoard = [&]() {
        for (int i = 0; i < 120 && m_mover->getStickedPolyline() != m_owned; ++i)
            step(false);
        for (int i = 0; i < 5; ++i)
            step(false);
        return m_mover->getStickedPolyline() == m_owned;
    };
    auto jumpAndLand = [&]() {
        for (int i = 0; i < 10; ++i)
            step(true);
        for (int i = 0; i < 30 && m_mover->getStickedPolyline() == m_owned; ++i)
            step(false);
        EXPECT_NE(m_mover->getStickedPolyline(), m_owned) << "he left the board";
        return standOnBoard();
    };

    ASSERT_TRUE(standOnBoard()) << "at " << pos().x << " " << pos().y;
    EXPECT_EQ(cage->getState(), Bor_BreakableCageComponent::State_Intact) << "a first landing";
    ASSERT_TRUE(jumpAndLand());
    EXPECT_EQ(cage->getState(), Bor_BreakableCageComponent::State_Damaged) << "cracked";
    ASSERT_TRUE(jumpAndLand());
    EXPECT_EQ(cage->getState(), Bor_BreakableCageComponent::State_Broken);
}

} // namespace dispenserandcageendtoend
