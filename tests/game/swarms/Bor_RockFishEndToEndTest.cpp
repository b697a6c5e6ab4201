// The rock fish end to end, on the real physics world, the hero's mover and
// controller and a players' detector for the mouth: the hero walks towards
// the fish, which notices him, opens when he touches its attack shape and,
// as he goes on into its open mouth, kills him.
#include <gtest/gtest.h>

#include "engine/physics/PhysShapes.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/swarms/Bor_RockFishAIComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace rockfishendtoendtest {
namespace {

using namespace ZOK;
using Fish = Bor_RockFishAIComponent;

// The templates outlive the fixture's actors (its TearDown lets them go).
class RockFishEndToEndTest : public doortest::DoorWorldFixture {
protected:
    PlayerDetectorComponent_Template mouthTpl;
    Bor_RockFishAIComponent_Template fishTpl;
};

TEST_F(RockFishEndToEndTest, TheHeroWalksIntoTheOpenMouthAndDies) {
    PolyLine* ground = line({Vec2d(-20.f, 0.f), Vec2d(40.f, 0.f)});
    m_heroTpl.m_phantomShape = new PhysShapeCircle(0.5f);
    hero(Vec2d(-4.f, 0.f), ground);
    Bor_Player& p = *gameManager().getBorPlayer(0);
    p.setActive(1);
    p.m_hitPoints = 5;
    p.registerActor(m_moverActor->getRef(), 0, 1, 1);
    p.setCurrentActor(m_moverActor->getRef());
    land();

    // The fish at 4 on the ground: it notices within 6, its attack shape
    // reaches 3 from it, its mouth is the box of half-width 1 round it.
    Actor& fishActor = actorAt(Vec2d(4.f, 0.f));
    mouthTpl.setShape(new PhysShapeBox(Vec2d(1.f, 1.f)));
    auto* mouth = zoktest::addLoadedComponent<PlayerDetectorComponent>(fishActor, mouthTpl);
    fishTpl.m_attackShape = new PhysShapeCircle(3.f);
    fishTpl.m_detectionRadius = 6.f;
    fishTpl.m_detectedDuration = 0.1f;
    fishTpl.m_idleDuration = 0.1f;
    fishTpl.m_openDuration = 5.f;
    for (const Vec2d& b : {Vec2d(-1.f, 0.f), Vec2d(0.f, 1.f), Vec2d(1.f, 0.f)})
        fishTpl.m_polylinePoints.push_back(b);
    Fish* fish = zoktest::addLoadedComponent<Fish>(fishActor, fishTpl);

    bool noticed = false, opened = false;
    f32 openedAt = 0.f;
    for (int i = 0; i < 240 && !m_hero->isDead(); ++i) {
        frame(1.f, 0.f);
        mouth->Update(1.f / 60.f);
        fish->Update(1.f / 60.f);
        noticed = noticed || fish->getState() == Fish::Detected;
        if (!opened && fish->getState() == Fish::Open) {
            opened = true;
            openedAt = m_moverActor->get2DPos().x;
        }
    }
    EXPECT_TRUE(noticed);
    ASSERT_TRUE(opened) << "the hero touched its attack shape";
    EXPECT_LT(openedAt, 3.f) << "opened before he reached the mouth";
    EXPECT_TRUE(m_hero->isDead()) << "killed in the open mouth";
    EXPECT_EQ(fish->getKillCount(), 1u);
    EXPECT_EQ(fish->getState(), Fish::Close) << "a kill closes the mouth";
    EXPECT_GT(m_moverActor->get2DPos().x, 2.f);
}

} // namespace
} // namespace rockfishendtoendtest
