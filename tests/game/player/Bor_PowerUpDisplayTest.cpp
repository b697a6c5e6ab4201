// The displays' base: its four power-up operations on the game manager's
// power-up manager, by the kind of the template's id and the player slot.
#include <gtest/gtest.h>

#include "game/player/Bor_PowerUpDisplay.h"
#include "tests/game/player/PowerUpDisplayTestSupport.h"

namespace powerupdisplaytest {

using namespace displaytest;

// A display with nothing of its own.
class PlainDisplay : public Bor_PowerUpDisplay {
public:
    IRTTIObject* CreateNewObject() const override { return new PlainDisplay(); }
};

class Bor_PowerUpDisplayTest : public DisplayFixture {};

TEST_F(Bor_PowerUpDisplayTest, TheFourOperationsGoByTheKindOfTheId) {
    const u32 None = Bor_PowerUpDisplay::NoPlayer;
    struct Row {
        const char* name;
        StringID id;
        u32 player;
        i32 enabled;      // after setEnabled(1)
        u32 ammo;         // then
        u32 ammoAfterUse; // after one useAmmo
    };
    const Row rows[] = {
        {"global, player 0", PU::Swim, 0, 1, None, None},
        {"global, player 3", PU::Swim, 3, 1, None, None},
        {"global, no player", PU::Swim, None, 1, None, None},
        {"per-player, player 0", PU::VolatileA, 0, 1, 3, 2},
        {"per-player, player 3", PU::VolatileA, 3, 1, 3, 2},
        {"per-player, no player", PU::VolatileA, None, 0, None, None},
        {"neither, player 0", StringID("not a power-up"), 0, 0, None, None},
        {"the invalid id, player 3", StringID(), 3, 0, None, None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        powerUps().init(nullptr);
        Bor_PowerUpDisplay_Template tpl;
        tpl.m_powerUpId = row.id;
        PlainDisplay display;
        display.init(m_hero, row.player, &tpl);
        EXPECT_EQ(display.isEnabled(), 0);
        display.setEnabled(1);
        EXPECT_EQ(display.isEnabled(), row.enabled);
        EXPECT_EQ(display.getAmmo(), row.ammo);
        display.useAmmo();
        EXPECT_EQ(display.getAmmo(), row.ammoAfterUse);
        EXPECT_EQ(display.isEnabled(), row.enabled) << "one use of three leaves it on";
        // What the manager holds agrees, and no other slot was touched.
        if (powerUps().isGlobal(row.id)) {
            EXPECT_EQ(powerUps().isEnabled(row.id), 1);
        }
        for (u32 p = 0; p < PU::PlayerCount; ++p) {
            if (p != row.player) {
                EXPECT_EQ(powerUps().isEnabled(PU::VolatileA, p), 0);
            }
        }
        display.setEnabled(0);
        EXPECT_EQ(display.isEnabled(), 0);
    }
}

TEST_F(Bor_PowerUpDisplayTest, AGlobalIdNeitherCountsNorSpendsWhatTheManagerHolds) {
    // The heart shield's id is per-player; a display naming a global id
    // leaves a per-player entry of the same slot alone.
    powerUps().setEnabled(PU::VolatileA, 0, 1);
    Bor_PowerUpDisplay_Template tpl;
    tpl.m_powerUpId = PU::Glide;
    PlainDisplay display;
    display.init(m_hero, 0, &tpl);
    for (int i = 0; i < 3; ++i)
        display.useAmmo();
    EXPECT_EQ(powerUps().getAmmo(PU::VolatileA, 0), 3);
    EXPECT_EQ(powerUps().isEnabled(PU::VolatileA, 0), 1);
    // The last use of a per-player id switches it off.
    tpl.m_powerUpId = PU::VolatileA;
    for (int i = 0; i < 3; ++i)
        display.useAmmo();
    EXPECT_EQ(display.isEnabled(), 0);
    EXPECT_EQ(display.getAmmo(), 3u) << "given back by the reset";
}

TEST_F(Bor_PowerUpDisplayTest, WithoutATemplateEverythingIsOff) {
    PlainDisplay display;
    display.init(m_hero, 0, nullptr);
    display.setEnabled(1);
    display.useAmmo();
    EXPECT_EQ(display.isEnabled(), 0);
    EXPECT_EQ(display.getAmmo(), Bor_PowerUpDisplay::NoPlayer);
}

} // namespace powerupdisplaytest
