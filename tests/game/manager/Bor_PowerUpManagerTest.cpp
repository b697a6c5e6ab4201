// The power-up manager: its set-up, the two enabled queries and the
// changes, with player indices of 4 or more refused, exclusivity, the
// resets, the heart on the hit points and the event a player hands over.
#include <gtest/gtest.h>

#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/manager/Bor_PowerUpManager_Template.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;
typedef Bor_PowerUpManager PU;

TEST(Bor_PowerUpManagerTest, InitSetsUpTheFiveGlobalAndFourPerPlayerPowerUps) {
    EXPECT_EQ(PU::Swim.getId(), 0xF48D2059u);
    EXPECT_EQ(PU::ScaleDoor.getId(), 0xF02301C2u);
    EXPECT_EQ(PU::Glide.getId(), 0xBD699071u);
    EXPECT_EQ(PU::Idle.getId(), 0x9A6F5797u);
    EXPECT_EQ(PU::Chest.getId(), 0x4C673AFEu);
    EXPECT_EQ(PU::Heart.getId(), 0xF12684D8u);
    EXPECT_EQ(PU::VolatileA.getId(), 0x5DCBA991u);
    EXPECT_EQ(PU::VolatileB.getId(), 0x32AEEF3Du);
    EXPECT_EQ(PU::HitResistant.getId(), 0x09EF0C1Fu);

    Bor_PowerUpManager_Template ammo;
    ammo.m_ammoA = 4;
    ammo.m_ammoB = 5;
    ammo.m_ammoC = 6;
    PU manager;
    EXPECT_FALSE(manager.isGlobal(PU::Swim)) << "empty before init";
    manager.init(&ammo);
    for (StringID id : {PU::Swim, PU::ScaleDoor, PU::Glide, PU::Idle, PU::Chest}) {
        EXPECT_TRUE(manager.isGlobal(id));
        EXPECT_FALSE(manager.isPerPlayer(id));
        EXPECT_EQ(manager.isEnabled(id), 0);
    }
    struct Row {
        StringID id;
        i32 exclusive;
        i32 ammo;
    };
    const Row rows[] = {{PU::Heart, 0, -1}, {PU::VolatileA, 1, 4}, {PU::VolatileB, 1, 5}, {PU::HitResistant, 0, 6}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id.getId());
        EXPECT_TRUE(manager.isPerPlayer(row.id));
        EXPECT_FALSE(manager.isGlobal(row.id));
        const PU::PerPlayerEntry* entry = manager.getPerPlayerEntry(row.id);
        ASSERT_NE(entry, nullptr);
        for (u32 p = 0; p < PU::PlayerCount; ++p) {
            const Bor_PerPlayerPowerUpData& d = entry->m_players[p];
            EXPECT_EQ(d.m_enabled, 0);
            EXPECT_EQ(d.m_exclusive, row.exclusive);
            EXPECT_EQ(d.m_ammo, row.ammo);
            EXPECT_EQ(d.m_maxAmmo, row.ammo);
            EXPECT_EQ(d.m_timer, 3.40282347e+38f);
            EXPECT_EQ(d.m_duration, 3.40282347e+38f);
        }
    }
    EXPECT_FALSE(manager.isGlobal(StringID("unknown")));
    EXPECT_EQ(manager.isEnabled(StringID("unknown")), 0);
    EXPECT_EQ(manager.isEnabled(StringID("unknown"), 0), 0);
}

TEST(Bor_PowerUpManagerTest, PlayerIndicesOfFourOrMoreAreRefused) {
    PU manager;
    manager.init(nullptr);
    for (u32 player : {4u, 5u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(player);
        manager.setEnabled(PU::VolatileA, player, 1);
        EXPECT_EQ(manager.isEnabled(PU::VolatileA, player), 0);
    }
    for (u32 p = 0; p < PU::PlayerCount; ++p)
        EXPECT_EQ(manager.isEnabled(PU::VolatileA, p), 0) << "no player was changed";
    manager.setEnabled(PU::VolatileA, 3, 1);
    EXPECT_EQ(manager.isEnabled(PU::VolatileA, 3), 1);
}

TEST(Bor_PowerUpManagerTest, AnExclusivePowerUpSwitchesOffOnlyThatPlayersOtherExclusiveOne) {
    PU manager;
    manager.init(nullptr);
    manager.setEnabled(PU::VolatileB, 1, 1);
    manager.setEnabled(PU::VolatileB, 2, 1);
    manager.setEnabled(PU::HitResistant, 1, 1);
    manager.setEnabled(PU::VolatileA, 1, 1);
    EXPECT_EQ(manager.isEnabled(PU::VolatileA, 1), 1);
    EXPECT_EQ(manager.isEnabled(PU::VolatileB, 1), 0);
    EXPECT_EQ(manager.isEnabled(PU::VolatileB, 2), 1) << "another player keeps his";
    EXPECT_EQ(manager.isEnabled(PU::HitResistant, 1), 1) << "not exclusive";

    manager.setEnabled(PU::Swim, 1);
    EXPECT_EQ(manager.isEnabled(PU::Swim), 1);
    manager.setEnabled(StringID("unknown"), 1);
    EXPECT_FALSE(manager.isGlobal(StringID("unknown")));
    manager.resetGlobalPowerups();
    EXPECT_EQ(manager.isEnabled(PU::Swim), 0);

    manager.resetVolatilePerPlayerData(1);
    EXPECT_EQ(manager.isEnabled(PU::VolatileA, 1), 0);
    EXPECT_EQ(manager.isEnabled(PU::VolatileB, 2), 0);
    EXPECT_EQ(manager.isEnabled(PU::HitResistant, 1), 1) << "kept through a hit";
    manager.resetVolatilePerPlayerData(0);
    EXPECT_EQ(manager.isEnabled(PU::HitResistant, 1), 0);
}

TEST(Bor_PowerUpManagerTest, TheHeartFollowsOnTheHitPointsOfAnActiveLivingPlayer) {
    testsupport::StartupManagers managers(testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds);
    Bor_GameManager game;
    game.initPlayers();
    Bor_Player& p = *game.getBorPlayer(0);
    PU manager;
    manager.init(nullptr);
    p.m_hitPoints = 3;
    EXPECT_FALSE(manager.updateHitPoints(0, 1)) << "inactive";
    p.setActive(1);
    manager.setEnabled(PU::Heart, 0, 1);
    EXPECT_EQ(p.m_hitPoints, p.m_maxHitPoints);
    manager.setEnabled(PU::Heart, 0, 0);
    EXPECT_EQ(p.m_hitPoints, 1);

    p.m_hitPoints = 0;
    manager.setHeartUpdatePending(0, 1);
    manager.setEnabled(PU::Heart, 0, 1);
    manager.update(0.1f);
    EXPECT_EQ(p.m_hitPoints, 0) << "a dead player takes nothing";
    EXPECT_TRUE(manager.isHeartUpdatePending(0));
    p.m_hitPoints = 2;
    manager.update(0.1f);
    EXPECT_EQ(p.m_hitPoints, p.m_maxHitPoints) << "applied once he can take it";
    EXPECT_FALSE(manager.isHeartUpdatePending(0));

    Bor_EventPowerUp event;
    event.m_powerUp = PU::Glide;
    event.m_enable = 1;
    manager.processPowerUp(&event, 2);
    EXPECT_EQ(manager.isEnabled(PU::Glide), 1);
    event.m_powerUp = PU::VolatileB;
    manager.processPowerUp(&event, 2);
    EXPECT_EQ(manager.isEnabled(PU::VolatileB, 2), 1);
    EXPECT_EQ(manager.isEnabled(PU::VolatileB, 1), 0);
    p.setActive(0);
}

} // namespace
