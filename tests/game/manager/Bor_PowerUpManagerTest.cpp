// The power-up manager: its set-up, the two enabled queries and the
// changes, with player indices of 4 or more refused, exclusivity, the
// ammunition, the timers, the resets (a hit, a cinematic), the heart on the
// hit points, the event a player hands over, and the game manager's
// checkpoint record that holds them.
#include <gtest/gtest.h>

#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "game/manager/Bor_PowerUpManager_Template.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "support/Bytes.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;
typedef Bor_PowerUpManager PU;

// The ids are pinned as numbers because the checkpoint record stores them: with a changed id, a
// flag saved earlier would no longer match its power-up.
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

    // Three different amounts, so that a mix-up between the power-ups shows: 4 goes to VolatileA,
    // 5 to VolatileB and 6 to HitResistant. The heart takes none of them and keeps -1, which
    // stands for unlimited.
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
            // The largest finite f32 marks a timer without a limit. Exact comparison is right
            // because the value is stored and not computed.
            EXPECT_EQ(d.m_timer, 3.40282347e+38f);
            EXPECT_EQ(d.m_duration, 3.40282347e+38f);
        }
    }
    EXPECT_FALSE(manager.isGlobal(StringID("unknown")));
    // The form without a player asks the global power-ups and the form with one asks the
    // per-player ones; both answer 0 for an id they do not hold.
    EXPECT_EQ(manager.isEnabled(StringID("unknown")), 0);
    EXPECT_EQ(manager.isEnabled(StringID("unknown"), 0), 0);
}

TEST(Bor_PowerUpManagerTest, PlayerIndicesOfFourOrMoreAreRefused) {
    PU manager;
    manager.init(nullptr);
    // Covers the first index past the end, the next one, and the largest u32, which is also what
    // -1 becomes when passed as an unsigned index.
    for (u32 player : {4u, 5u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(player);
        manager.setEnabled(PU::VolatileA, player, 1);
        EXPECT_EQ(manager.isEnabled(PU::VolatileA, player), 0);
    }
    // Looks at the valid players too, since a refused index must not be wrapped or clamped onto
    // one of them: 4 taken modulo 4 would have hit player 0.
    for (u32 p = 0; p < PU::PlayerCount; ++p)
        EXPECT_EQ(manager.isEnabled(PU::VolatileA, p), 0) << "no player was changed";
    manager.setEnabled(PU::VolatileA, 3, 1);
    EXPECT_EQ(manager.isEnabled(PU::VolatileA, 3), 1);
}

// Each use takes one; the last one switches the power-up off and gives its
// ammunition back. Unlimited ammunition never runs out, and without an
// entry or past player 3 nothing changes and the answer is -1.
TEST(Bor_PowerUpManagerTest, AmmunitionRunsOutIntoAReset) {
    // The heart asks the game manager for the player's record.
    testsupport::StartupManagers managers(testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::Files | testsupport::StartupManagers::Messages);
    Bor_GameManager game;
    game.initPlayers();
    Bor_PowerUpManager_Template ammo;
    // Only this amount is set. VolatileA keeps the template's own default of 3, which the first
    // two rows count down.
    ammo.m_ammoC = 1;
    struct Row {
        const char* name;
        StringID id;
        u32 player;
        int uses;
        i32 enabledAfter;
        i32 ammoAfter;
    };
    // VolatileA starts at 3: two uses leave 1 and it stays on; the third reaches 0, which switches
    // it off and refills it to 3. An amount of -1 has two meanings, unlimited for the heart and
    // refused for the last two rows, so the enabled flag is needed to tell them apart.
    const Row rows[] = {
        {"two of three uses", PU::VolatileA, 1, 2, 1, 1},
        {"the third use disables and resets", PU::VolatileA, 1, 3, 0, 3},
        {"the one use of the hit-resistant one", PU::HitResistant, 0, 1, 0, 1},
        {"the heart never runs out", PU::Heart, 2, 10, 1, -1},
        {"player 4", PU::VolatileB, 4, 1, 0, -1},
        {"an unknown power-up", StringID("unknown"), 0, 1, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh manager for each row, so no use or refill carries over.
        PU manager;
        manager.init(&ammo);
        manager.setEnabled(row.id, row.player, 1);
        for (int i = 0; i < row.uses; ++i)
            manager.useAmmo(row.id, row.player);
        EXPECT_EQ(manager.isEnabled(row.id, row.player), row.enabledAfter);
        EXPECT_EQ(manager.getAmmo(row.id, row.player), row.ammoAfter);
    }
    // Ammunition is held per player: both start with 3, and one use by player 0 leaves him 2.
    // Passing null to init is allowed and gives these built-in amounts.
    PU manager;
    manager.init(nullptr);
    manager.setEnabled(PU::VolatileB, 0, 1);
    manager.useAmmo(PU::VolatileB, 0);
    EXPECT_EQ(manager.getAmmo(PU::VolatileB, 0), 2);
    EXPECT_EQ(manager.getAmmo(PU::VolatileB, 1), 3) << "another player's ammunition stays";
}

// A power-up given a duration runs down while enabled and is switched off
// and reset once it reaches 0; one with no limit (every one init sets up)
// never runs down; a disabled one does not count down.
TEST(Bor_PowerUpManagerTest, TimersRunDownWhileEnabled) {
    PU manager;
    manager.init(nullptr);
    // The test reaches the elements the way a power-up given a duration
    // would hold it.
    PU::PerPlayerEntry* entry = const_cast<PU::PerPlayerEntry*>(manager.getPerPlayerEntry(PU::VolatileA));
    ASSERT_NE(entry, nullptr);
    // Changing the duration does not touch the running timer. Enabling copies the duration into
    // it, which is why player 0 shows 1 below while player 1, never enabled, keeps the unlimited
    // value.
    for (Bor_PerPlayerPowerUpData& d : entry->m_players)
        d.m_duration = 1.f;
    manager.setEnabled(PU::VolatileA, 0, 1);
    manager.setEnabled(PU::HitResistant, 0, 1);
    ASSERT_EQ(entry->m_players[0].m_timer, 1.f);
    manager.update(0.6f);
    EXPECT_FLOAT_EQ(entry->m_players[0].m_timer, 0.4f);
    EXPECT_EQ(entry->m_players[1].m_timer, 3.40282347e+38f) << "player 1's element is still at its reset value";
    EXPECT_EQ(manager.isEnabled(PU::VolatileA, 0), 1);
    // In f32, 1 - 0.6 - 0.4 lands a tiny amount below 0 and not exactly on it, so the timer has to
    // count as run out at or below 0.
    manager.update(0.4f);
    EXPECT_EQ(manager.isEnabled(PU::VolatileA, 0), 0) << "run down to 0";
    EXPECT_EQ(entry->m_players[0].m_timer, 1.f) << "and reset";
    manager.update(5.f);
    EXPECT_EQ(entry->m_players[0].m_timer, 1.f) << "a disabled one does not count down";
    // It was on through all three updates, 6 seconds in total, and its unlimited timer did not run
    // out.
    EXPECT_EQ(manager.isEnabled(PU::HitResistant, 0), 1) << "no limit";
}

// While a cinematic plays the volatile power-ups of every player are
// dropped, the one that survives a hit too; the heart and the global ones
// stay.
TEST(Bor_PowerUpManagerTest, ACinematicDropsTheVolatilePowerUps) {
    testsupport::StartupManagers managers(testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::Files | testsupport::StartupManagers::Messages);
    Bor_GameManager game;
    game.initPlayers();
    // The power-up manager is not handed this object and finds the playing state by itself. The
    // timer test calls update with no cinematic manager built, so update has to work without one.
    CinematicManager cinematics;
    PU manager;
    manager.init(nullptr);
    manager.setEnabled(PU::VolatileA, 0, 1);
    manager.setEnabled(PU::HitResistant, 3, 1);
    manager.setEnabled(PU::Heart, 2, 1);
    manager.setEnabled(PU::Swim, 1);
    // An update without a cinematic comes first, so the later drop can be put down to the
    // cinematic and not to update itself.
    manager.update(0.1f);
    EXPECT_EQ(manager.isEnabled(PU::VolatileA, 0), 1) << "no cinematic yet";
    cinematics.setPlaying(1);
    // Takes one of the two, so that reading 2 afterwards proves a refill; without this use an
    // untouched amount would look the same.
    manager.useAmmo(PU::HitResistant, 3);
    manager.update(0.1f);
    EXPECT_EQ(manager.isEnabled(PU::VolatileA, 0), 0);
    EXPECT_EQ(manager.isEnabled(PU::HitResistant, 3), 0);
    EXPECT_EQ(manager.getAmmo(PU::HitResistant, 3), 2) << "reset";
    EXPECT_EQ(manager.isEnabled(PU::Heart, 2), 1);
    EXPECT_EQ(manager.isEnabled(PU::Swim), 1);
}

TEST(Bor_PowerUpManagerTest, AnExclusivePowerUpSwitchesOffOnlyThatPlayersOtherExclusiveOne) {
    PU manager;
    manager.init(nullptr);
    manager.setEnabled(PU::VolatileB, 1, 1);
    manager.setEnabled(PU::VolatileB, 2, 1);
    manager.setEnabled(PU::HitResistant, 1, 1);
    // Enabling VolatileA clears VolatileB for player 1, because both are exclusive. HitResistant,
    // enabled between them, neither clears another power-up nor is cleared.
    manager.setEnabled(PU::VolatileA, 1, 1);
    EXPECT_EQ(manager.isEnabled(PU::VolatileA, 1), 1);
    EXPECT_EQ(manager.isEnabled(PU::VolatileB, 1), 0);
    EXPECT_EQ(manager.isEnabled(PU::VolatileB, 2), 1) << "another player keeps his";
    EXPECT_EQ(manager.isEnabled(PU::HitResistant, 1), 1) << "not exclusive";

    manager.setEnabled(PU::Swim, 1);
    EXPECT_EQ(manager.isEnabled(PU::Swim), 1);
    // Setting an unknown id must not create an entry for it.
    manager.setEnabled(StringID("unknown"), 1);
    EXPECT_FALSE(manager.isGlobal(StringID("unknown")));
    manager.resetGlobalPowerups();
    EXPECT_EQ(manager.isEnabled(PU::Swim), 0);

    // The reset covers all players, so player 2 loses VolatileB as well. The argument 1 spares
    // HitResistant, as after a hit; 0, used below, drops it too.
    manager.resetVolatilePerPlayerData(1);
    EXPECT_EQ(manager.isEnabled(PU::VolatileA, 1), 0);
    EXPECT_EQ(manager.isEnabled(PU::VolatileB, 2), 0);
    EXPECT_EQ(manager.isEnabled(PU::HitResistant, 1), 1) << "kept through a hit";
    manager.resetVolatilePerPlayerData(0);
    EXPECT_EQ(manager.isEnabled(PU::HitResistant, 1), 0);
}

TEST(Bor_PowerUpManagerTest, TheHeartFollowsOnTheHitPointsOfAnActiveLivingPlayer) {
    testsupport::StartupManagers managers(testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::Files | testsupport::StartupManagers::Messages);
    Bor_GameManager game;
    game.initPlayers();
    Bor_Player& p = *game.getBorPlayer(0);
    PU manager;
    manager.init(nullptr);
    p.m_hitPoints = 3;
    // The false return means the heart was not applied, which is what leaves an update pending in
    // the steps below.
    EXPECT_FALSE(manager.updateHitPoints(0, 1)) << "inactive";
    p.setActive(1);
    // Switching the heart changes the hit points at once for an active, living player: 3 rises to
    // his maximum when it goes on, and falls to 1, not back to 3, when it goes off.
    manager.setEnabled(PU::Heart, 0, 1);
    EXPECT_EQ(p.m_hitPoints, p.m_maxHitPoints);
    manager.setEnabled(PU::Heart, 0, 0);
    EXPECT_EQ(p.m_hitPoints, 1);

    p.m_hitPoints = 0;
    // Marks the heart as still to be given while the player is dead. Each update tries again, and
    // the mark is cleared only when the hit points were really set, so the first update leaves 0
    // and the second one fills them.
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
    // Glide is global, so the player index 2 has no bearing on it. The same event with a
    // per-player id changes that player alone.
    manager.processPowerUp(&event, 2);
    EXPECT_EQ(manager.isEnabled(PU::Glide), 1);
    event.m_powerUp = PU::VolatileB;
    manager.processPowerUp(&event, 2);
    EXPECT_EQ(manager.isEnabled(PU::VolatileB, 2), 1);
    EXPECT_EQ(manager.isEnabled(PU::VolatileB, 1), 0);
    p.setActive(0);
}

// The game manager's checkpoint record: the power-ups (the global flags in
// increasing id order, then the four hearts), then the players' scale under
// the checkpoint flags only. Read back it restores them, gives the players
// their heart and drops the volatile power-ups.
TEST(Bor_PowerUpManagerTest, TheGameManagersCheckpointRecordKeepsThePowerUpsAndThePlayersScale) {
    using testsupport::Bytes;
    testsupport::StartupManagers managers(testsupport::StartupManagers::Events | testsupport::StartupManagers::Worlds |
                                          testsupport::StartupManagers::Files | testsupport::StartupManagers::Messages);
    Bor_GameManager game;
    game.initPlayers();
    PU& powerUps = game.getPowerUpManager();
    powerUps.init(nullptr);
    Bor_Player& p1 = *game.getBorPlayer(1);
    // Active before the heart is enabled, so it reaches his hit points at once instead of waiting.
    p1.setActive(1);
    powerUps.setEnabled(PU::Glide, 1);
    powerUps.setEnabled(PU::Heart, 1, 1);
    game.setPlayersScale(1.25f);

    Bytes expected;
    // The number of global flags comes first, then an id and a 0 or 1 for each. The ids increase
    // as unsigned numbers; compared as signed ones, 0x4C673AFE would come last. The four hearts
    // follow in player order with no count or id: 4 + 40 + 16 = 60 bytes, and the scale adds 4.
    testsupport::putBE32(expected, 5);
    for (auto [id, on] :
         {std::pair{0x4C673AFEu, 0u}, {0x9A6F5797u, 0u}, {0xBD699071u, 1u}, {0xF02301C2u, 0u}, {0xF48D2059u, 0u}}) {
        testsupport::putBE32(expected, id);
        testsupport::putBE32(expected, on);
    }
    for (u32 heart : {0u, 1u, 0u, 0u})
        testsupport::putBE32(expected, heart);
    // Copied before the scale is appended, since a write without the checkpoint flag must end
    // here.
    const Bytes withoutScale = expected;
    testsupport::putBEF32(expected, 1.25f);
    const Bytes saved = testsupport::writeRecord(game, ESerializeFlag_CheckpointWrite);
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(testsupport::writeRecord(game, ESerializeFlag_DataWrite), withoutScale) << "no scale outside checkpoints";
    EXPECT_EQ(p1.m_hitPoints, p1.m_maxHitPoints);

    // Everything changes, then the checkpoint is loaded.
    powerUps.setEnabled(PU::Glide, 0);
    // Each saved state is turned to its opposite, so a value that the load failed to restore would
    // show.
    powerUps.setEnabled(PU::Swim, 1);
    powerUps.setEnabled(PU::Heart, 1, 0);
    // The heart's removal leaves 1, so full hit points after the load can only come from the load.
    ASSERT_EQ(p1.m_hitPoints, 1);
    // The record has no place for the volatile power-ups, so the load itself has to switch this
    // one off.
    powerUps.setEnabled(PU::VolatileA, 1, 1);
    game.setPlayersScale(2.f);
    const testsupport::ReadResult read = testsupport::readRecord(game, saved, ESerializeFlag_CheckpointRead);
    ASSERT_FALSE(read.failed);
    // No bytes left over shows that the scale was read as well; it is the last value in the
    // record.
    EXPECT_EQ(read.left, 0u);
    EXPECT_EQ(powerUps.isEnabled(PU::Glide), 1);
    EXPECT_EQ(powerUps.isEnabled(PU::Swim), 0);
    EXPECT_EQ(powerUps.isEnabled(PU::Heart, 1), 1);
    EXPECT_EQ(p1.m_hitPoints, p1.m_maxHitPoints) << "the heart given back";
    EXPECT_FALSE(powerUps.isHeartUpdatePending(1));
    // His saved heart is 0, yet the mark is set: the load marks a player who cannot take the
    // update now, whether his heart is on or off.
    EXPECT_TRUE(powerUps.isHeartUpdatePending(0)) << "an inactive player takes it later";
    EXPECT_EQ(powerUps.isEnabled(PU::VolatileA, 1), 0) << "the volatile power-ups are dropped";
    EXPECT_EQ(game.getPlayersScale(), 1.25f);
    p1.setActive(0);
}

} // namespace
