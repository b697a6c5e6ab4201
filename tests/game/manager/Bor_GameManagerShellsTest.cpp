// The classes the game manager makes or registers before their behaviour
// is built: known by class, with their ancestry, default-constructible;
// the cinematic manager's three counters start at 0.
#include <gtest/gtest.h>

#include <memory>

#include "core/id/StringID.h"
#include "game/collectibles/Bor_AICageBehavior.h"
#include "game/manager/Bor_RewardTriggers.h"
#include "game/screens/Bor_WorldMapGameModeController.h"
#include "game/shooter/Bor_ShooterGameMode.h"
#include "gameplay/gameflow/CinematicManager.h"

namespace {

using namespace ZOK;

// Checks one class through its static interface and through an object it makes. T supplies the
// static calls, name is the text its class id must hash from, and ancestor is the class id of a
// base the made object must admit to.
template <class T>
void expectShell(const char* name, u32 ancestor) {
    // Every call runs the same checks, so the trace puts the class name into a failure message.
    SCOPED_TRACE(name);
    EXPECT_EQ(T::GetClassCRCStatic(), StringID(name).getId());
    std::unique_ptr<IRTTIObject> made(T::CreateNewObjectStatic());
    // A fatal assertion leaves this helper alone; the calling test goes on with its next class.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObjectClassCRC(), T::GetClassCRCStatic());
    EXPECT_TRUE(made->IsClassCRC(ancestor));
}

TEST(Bor_GameManagerShellsTest, TheShellsKnowTheirClassAndAncestry) {
    expectShell<Bor_ShooterGameModeParameters>("Bor_ShooterGameModeParameters",
                                               GameModeParameters::GetClassCRCStatic());
    expectShell<Bor_RewardContainer_Template>("Bor_RewardContainer_Template", TemplateObj::GetClassCRCStatic());
    // The five triggers below share this ancestor, so its id is fetched once.
    const u32 trigger = Bor_RewardTrigger_Base::GetClassCRCStatic();
    expectShell<Bor_RewardTrigger_Sum>("Bor_RewardTrigger_Sum", trigger);
    expectShell<Bor_RewardTrigger_SumWithTimer>("Bor_RewardTrigger_SumWithTimer", trigger);
    expectShell<Bor_RewardTrigger_FinishLevel>("Bor_RewardTrigger_FinishLevel", trigger);
    expectShell<Bor_RewardTrigger_Timer>("Bor_RewardTrigger_Timer", trigger);
    expectShell<Bor_RewardTrigger_Event>("Bor_RewardTrigger_Event", trigger);

    // The two controllers get different ids, so a fixed or shared id would fail one of the checks
    // below.
    Bor_ShooterGameModeController shooter(1);
    Bor_WorldMapGameModeController worldMap(2);
    EXPECT_EQ(shooter.getModeId(), 1u);
    EXPECT_EQ(worldMap.getModeId(), 2u);
    EXPECT_EQ(Bor_AICageBehavior::s_globalLocksOptOut, 0);

    CinematicManager cinematics;
    EXPECT_EQ(cinematics.isPlaying(), 0);
    EXPECT_EQ(cinematics.getPlayerLockCount(), 0u);
    EXPECT_EQ(cinematics.getCameraControlCount(), 0);
}

} // namespace
