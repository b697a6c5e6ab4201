// A boulder's load makes its flight and every behaviour of its fruit slots,
// once: its flight is made first, and the fruit's own slots still follow
// it; a second load makes none again.
#include <gtest/gtest.h>

#include "game/enemies/Bor_AIBoulderSentBackBehavior.h"
#include "game/enemies/Bor_AIFruitRoamingBehavior.h"
#include "game/enemies/Bor_BoulderAIComponent.h"
#include "tests/game/enemies/FruitTestSupport.h"

namespace {

using namespace ZOK;
using namespace fruittest;

class BoulderLoadingTest : public FruitFixture {
protected:
    // Outlives the boulder's actor, which the fixture's tear-down deletes.
    Bor_BoulderAIComponent_Template m_boulderTpl;
};

TEST_F(BoulderLoadingTest, ItsFlightAndItsFruitSlotsAreMadeOnceEach) {
    Bor_BoulderAIComponent_Template& tpl = m_boulderTpl;
    fill(tpl);
    tpl.m_sentBackBehavior = new Bor_AIBoulderSentBackBehavior_Template();
    Bor_BoulderAIComponent* boulder = fruit<Bor_BoulderAIComponent>(tpl);
    ASSERT_NE(boulder, nullptr);
    EXPECT_NE(boulder->getSentBackBehavior(), nullptr);
    EXPECT_NE(DynamicCast<Bor_AIFruitRoamingBehavior>(boulder->getRoamBehavior()), nullptr);
    EXPECT_NE(boulder->getDeathBehavior(), nullptr);
    EXPECT_NE(boulder->getReceiveHitBehavior(), nullptr);
    EXPECT_NE(boulder->getStuckBehavior(), nullptr);
    EXPECT_NE(boulder->getSnappedBehavior(), nullptr);
    // It starts rolling: its roam is current from the load.
    EXPECT_EQ(boulder->getCurrentBehavior(), boulder->getRoamBehavior());
    const AIBehavior* roam = boulder->getRoamBehavior();
    const AIBehavior* flight = boulder->getSentBackBehavior();
    boulder->onActorLoaded(Pickable::HotReload_None);
    EXPECT_EQ(boulder->getRoamBehavior(), roam);
    EXPECT_EQ(static_cast<const AIBehavior*>(boulder->getSentBackBehavior()), flight);
}

} // namespace
