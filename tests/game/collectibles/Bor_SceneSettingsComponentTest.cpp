// The scene's settings: the template's eleven positional values with their
// defaults, each value reaching its manager when applied, the power-ups only
// ever switched on, the per-player array and when it reaches the players.
#include "game/collectibles/Bor_SceneSettingsComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/boot/CheatManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_PowerUpManager.h"
#include "support/Bytes.h"
#include "tests/game/GameStartupManagers.h"

namespace scenesettingstest {
namespace {

using namespace ZOK;

// The bytes are copied into the returned vector while the archive is alive, so the result does not
// depend on the archive's own buffer, which goes away with it at the end of the call.
std::vector<u8> write(Bor_SceneSettingsComponent_Template& object) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// The failure is handed back instead of asserted here, so the caller decides which cause it
// expects. The object may already have been partly filled when a cause other than None comes back.
ReadFailure read(const std::vector<u8>& bytes, Bor_SceneSettingsComponent_Template& object) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataRead);
    return s.getReadFailure();
}

// The eleven values in the record's order.
std::vector<i64> values(const Bor_SceneSettingsComponent_Template& t) {
    std::vector<i64> out = {t.m_playerLimit,      t.m_gameManagerFlag, t.m_playersCrushable,
                            t.m_enemiesCrushable, t.m_enemiesNoDamage, t.m_cheatFlag};
    // The five power-ups take positions 6 to 10 of the list, after the six single values. Every
    // comparison in the test below depends on this order.
    for (i32 on : t.m_powerUps)
        out.push_back(on);
    return out;
}

TEST(Bor_SceneSettingsComponentTest, TheRecordIsElevenPlainValuesAfterTheBase) {
    Bor_SceneSettingsComponent_Template defaults;
    EXPECT_EQ(values(defaults), (std::vector<i64>{0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0}))
        << "enemies crushable and the cheat flag are on by default, the rest off";

    Bor_SceneSettingsComponent_Template filled;
    // The values 2 to 12 all differ from each other and from the defaults, which are 0 or 1. Two
    // fields swapped on one side only, or one left out of the read, would therefore show up in the
    // comparison.
    filled.m_playerLimit = 2;
    filled.m_gameManagerFlag = 3;
    filled.m_playersCrushable = 4;
    filled.m_enemiesCrushable = 5;
    filled.m_enemiesNoDamage = 6;
    filled.m_cheatFlag = 7;
    for (u32 i = 0; i < 5; ++i)
        filled.m_powerUps[i] = i32(8 + i);
    const std::vector<u8> bytes = write(filled);
    Bor_SceneSettingsComponent_Template back;
    ASSERT_EQ(read(bytes, back).cause, ReadFailureCause::None);
    EXPECT_EQ(values(back), (std::vector<i64>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));

    // Positional: the record ends with the eleven values, big-endian, no
    // names between them.
    ASSERT_GE(bytes.size(), 44u);
    std::vector<i64> tail;
    // Only the tail is decoded, so the test does not depend on how many bytes the base writes
    // first. The first group, 00 00 00 02, gives 2, the player limit. A round trip alone would not
    // notice an order changed in both write and read; this does.
    for (size_t at = bytes.size() - 44; at < bytes.size(); at += 4)
        tail.push_back(i64(u32(bytes[at]) << 24 | u32(bytes[at + 1]) << 16 | u32(bytes[at + 2]) << 8 | bytes[at + 3]));
    EXPECT_EQ(tail, (std::vector<i64>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// A game manager with its player records and power-ups, and the cheat
// manager the game interface makes.
class SceneSettingsFixture : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so m_settings already exists when the
    // player records and the power-ups are set up.
    SceneSettingsFixture() : m_startup(gametest::GameStartupManagers::GameManager) {
        game().initPlayers();
        game().getPowerUpManager().init(nullptr);
    }
    // apply() gives the component the address of a template local to the test body, and that
    // template is gone by the time the fixture is destroyed. Clearing the pointer keeps m_settings
    // from being torn down with a dangling one.
    ~SceneSettingsFixture() override { m_settings.setTemplate(nullptr); }
    Bor_GameManager& game() { return *m_startup.game(); }
    // The template is passed by address and must live as long as the component may use it. A
    // second call replaces the template of the first.
    void apply(const Bor_SceneSettingsComponent_Template& tpl) {
        m_settings.setTemplate(&tpl);
        m_settings.applyTemplateSettings();
    }
    // The index is the same as in m_powerUps: entry i of the identifiers belongs to field i of the
    // template.
    i32 powerUp(u32 i) {
        return game().getPowerUpManager().isEnabled(Bor_SceneSettingsComponent_Template::PowerUpIds[i]);
    }

    // Declared first so that it is built before the cheat manager and the settings component and
    // destroyed after both of them.
    gametest::GameStartupManagers m_startup;
    CheatManager m_cheats;
    Bor_SceneSettingsComponent m_settings;
};

TEST_F(SceneSettingsFixture, EachTemplateValueReachesItsManager) {
    Bor_SceneSettingsComponent settings;
    settings.applyTemplateSettings();
    EXPECT_EQ(game().getMaxPlayersInScene(), 0u) << "a component without its template changes nothing";
    // Enemies are crushable before any template is applied, so the same answer after the defaults
    // proves little by itself. The zero applied further down is what shows that the value is
    // really written.
    EXPECT_TRUE(game().areEnemiesCrushable());

    Bor_SceneSettingsComponent_Template defaults;
    apply(defaults);
    EXPECT_EQ(game().getMaxPlayersInScene(), 0u) << "defaults: no limit";
    EXPECT_FALSE(game().arePlayersCrushable());
    EXPECT_TRUE(game().areEnemiesCrushable());
    EXPECT_EQ(m_cheats.m_aiIgnoresHits, 0u) << "defaults: enemies take damage";
    EXPECT_EQ(m_cheats.m_cheatWord, 1u);
    for (u32 i = 0; i < 5; ++i)
        EXPECT_EQ(powerUp(i), 0) << "defaults change no power-up " << i;

    Bor_SceneSettingsComponent_Template tpl;
    tpl.m_playerLimit = 3;
    tpl.m_gameManagerFlag = 7;
    // The numbers show which settings are reduced to yes or no. -5 simply reads as true and 2
    // becomes 1 in m_aiIgnoresHits, whereas the flag 7 and the cheat word 9 must arrive unchanged.
    tpl.m_playersCrushable = -5;
    tpl.m_enemiesCrushable = 0;
    tpl.m_enemiesNoDamage = 2;
    tpl.m_cheatFlag = 9;
    apply(tpl);
    EXPECT_EQ(game().getMaxPlayersInScene(), 3u);
    EXPECT_EQ(game().getSceneSettingsFlag(), 7);
    EXPECT_TRUE(game().arePlayersCrushable()) << "any non-zero value";
    EXPECT_FALSE(game().areEnemiesCrushable());
    EXPECT_EQ(m_cheats.m_aiIgnoresHits, 1u);
    EXPECT_EQ(m_cheats.m_cheatWord, 9u);
}

// Fields 7 to 11 switch their power-up on; a zero leaves it as it is, and
// an identifier the manager holds as no global is ignored.
TEST_F(SceneSettingsFixture, PowerUpsAreSwitchedOnAndNeverOff) {
    // The identifiers are spelled out because powerUp() looks them up through the same table the
    // test is checking. If two table entries were swapped, the lookup would follow the swap, and
    // only this comparison would tell.
    const StringID expected[5] = {StringID(0xF48D2059u), StringID(0x4C673AFEu), StringID(0xF02301C2u),
                                  StringID(0xBD699071u), StringID(0x9A6F5797u)};
    for (u32 i = 0; i < 5; ++i)
        EXPECT_EQ(Bor_SceneSettingsComponent_Template::PowerUpIds[i], expected[i]) << "field " << 7 + i;
    for (u32 i = 0; i < 5; ++i) {
        // A new template on each pass leaves only field i non-zero. The power-ups from earlier
        // passes are thus met by zeros again and again, and the loop after this one checks that
        // they all survived.
        Bor_SceneSettingsComponent_Template tpl;
        tpl.m_powerUps[i] = 1;
        apply(tpl);
        EXPECT_EQ(powerUp(i), 1) << "field " << 7 + i;
    }
    Bor_SceneSettingsComponent_Template zeros;
    apply(zeros);
    for (u32 i = 0; i < 5; ++i)
        EXPECT_EQ(powerUp(i), 1) << "a zero does not switch off " << i;

    const StringID unknown(0x12345678u);
    // Asking for an unknown identifier must not register it as a side effect, so both the global
    // lookup and the enabled state are checked afterwards.
    Bor_SceneSettingsComponent::enablePowerup(unknown, 1);
    EXPECT_FALSE(game().getPowerUpManager().isGlobal(unknown));
    EXPECT_EQ(game().getPowerUpManager().isEnabled(unknown), 0);
}

// Two settings actors in one scene tree: the later one's values replace the
// earlier one's, power-ups add up.
TEST_F(SceneSettingsFixture, TwoSettingsActorsAreCopiedNotMerged) {
    Bor_SceneSettingsComponent_Template first;
    first.m_playerLimit = 2;
    first.m_playersCrushable = 1;
    first.m_enemiesNoDamage = 1;
    first.m_powerUps[3] = 1;
    // The second template leaves everything but one power-up at its default. Those defaults still
    // count as values: the limit goes from 2 back to 0 and the crushable flag from 1 back to 0,
    // while power-up 3, met by a zero, stays on.
    Bor_SceneSettingsComponent_Template second;
    second.m_powerUps[0] = 1;
    apply(first);
    apply(second);
    EXPECT_EQ(game().getMaxPlayersInScene(), 0u);
    EXPECT_FALSE(game().arePlayersCrushable());
    EXPECT_EQ(m_cheats.m_aiIgnoresHits, 0u);
    EXPECT_EQ(powerUp(3), 1) << "the first one's glide stays on";
    EXPECT_EQ(powerUp(0), 1);
}

ReadFailure readInstance(const std::vector<u8>& bytes, Bor_SceneSettingsComponent& c, ESerializeFlags flags,
                         u32 properties = 0) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    // The properties have to be set before Serialize, since the read itself decides whether to
    // push the flags into the players.
    s.setProperties(properties);
    c.Serialize(&s, flags);
    return s.getReadFailure();
}

// The component's m_invincible ends up in the player's m_invulnerable, so this is where the tests
// see whether the settings were applied.
i32 invincible(Bor_GameManager& game, u32 i) { return game.getBorPlayer(i)->m_invulnerable; }

TEST_F(SceneSettingsFixture, TheInstanceArrayCoversEveryPlayerSlot) {
    const u32 players = game().getMaxPlayerCount();
    ASSERT_EQ(m_settings.getPlayerData().size(), players) << "one entry per slot at construction";
    EXPECT_EQ(m_settings.getPlayerData()[0].m_first, 1);
    for (u32 i = 1; i < players; ++i)
        EXPECT_EQ(m_settings.getPlayerData()[i].m_first, 0);

    struct Row {
        const char* name;
        u32 entries;
    };
    const Row rows[] = {{"fewer entries than players", 2}, {"more entries than players", players + 2}};
    for (const Row& row : rows) {
        // All players start at 1 so that the zeros must really be written. Only player 1 may keep
        // its 1. In the two-entry row, the slots from 2 upwards get their 0 from the padding.
        for (u32 i = 0; i < players; ++i)
            game().getBorPlayer(i)->m_invulnerable = 1;
        Bor_SceneSettingsComponent c;
        // A new component already has one entry per slot, so this shrinks the array in the first
        // row and lengthens it in the second.
        c.getPlayerData().resize(row.entries);
        for (u32 i = 0; i < row.entries; ++i)
            c.getPlayerData()[i].m_invincible = i == 1 ? 1 : 0;
        c.applyInstanceSettings();
        EXPECT_EQ(c.getPlayerData().size(), row.entries > players ? row.entries : players)
            << row.name << ": padded, never cut";
        for (u32 i = 0; i < players; ++i)
            EXPECT_EQ(invincible(game(), i), i == 1 ? 1 : 0) << row.name << ", player " << i;
    }
}

// The edit-mode read pushes the flags into the players; a cooked read, or a
// read the serializer marks as without fix-ups, does not. The cooked modes
// carry the third and fourth fields, the edit modes only the first two.
TEST_F(SceneSettingsFixture, OnlyAnEditReadReachesThePlayers) {
    Bor_SceneSettingsComponent source;
    source.getPlayerData()[2].m_invincible = 1;
    // The four bytes all differ, so a wrong byte order or a lost byte would change the value.
    // Indexing entries 2 and 3 needs at least four player slots.
    source.getPlayerData()[2].m_third = 0xA1B2C3D4u;
    source.getPlayerData()[3].m_fourth = 77;

    struct Row {
        const char* name;
        ESerializeFlags write, read;
        u32 properties;
        // What player 2 must hold after the read, followed by what the third field must hold in
        // the entry read back. The edit rows expect 0 there because the field is not carried and a
        // new entry keeps its own 0.
        i32 applied;
        u32 third;
    };
    const Row rows[] = {
        {"edit read", ESerializeFlag_EditWrite, ESerializeFlag_EditRead, 0, 1, 0},
        {"edit read without fix-ups", ESerializeFlag_EditWrite, ESerializeFlag_EditRead,
         SerializerProperty_NoLoadFixups, 0, 0},
        {"cooked read", ESerializeFlag_DataWrite, ESerializeFlag_DataRead, 0, 0, 0xA1B2C3D4u},
    };
    for (const Row& row : rows) {
        // The first row leaves this player at 1. Without the reset, the next rows, which expect 0,
        // would see that old value.
        game().getBorPlayer(2)->m_invulnerable = 0;
        const std::vector<u8> bytes = testsupport::writeRecord(source, row.write);
        Bor_SceneSettingsComponent back;
        ASSERT_EQ(readInstance(bytes, back, row.read, row.properties).cause, ReadFailureCause::None) << row.name;
        ASSERT_EQ(back.getPlayerData().size(), source.getPlayerData().size()) << row.name;
        EXPECT_EQ(back.getPlayerData()[2].m_invincible, 1) << row.name;
        EXPECT_EQ(back.getPlayerData()[2].m_third, row.third) << row.name;
        EXPECT_EQ(invincible(game(), 2), row.applied) << row.name;
    }
    EXPECT_EQ(testsupport::writeRecord(source, ESerializeFlag_CheckpointWrite).size(), 0u)
        << "no array outside the data modes";
}

// The array's count is checked against the bytes left and the bound before
// any entry is made; a failed read leaves the array empty.
TEST_F(SceneSettingsFixture, ABadCountFailsTheRead) {
    // The claimed count and the number of entries really present are set apart. An entry takes 16
    // bytes, so withCount(3, 1) is 20 bytes long: it claims 48 bytes of entries but has only 16
    // after the count.
    auto withCount = [](u32 count, u32 entries) {
        std::vector<u8> bytes = {u8(count >> 24), u8(count >> 16), u8(count >> 8), u8(count)};
        bytes.resize(4 + entries * 16, 0);
        return bytes;
    };
    struct Row {
        const char* name;
        std::vector<u8> bytes;
        ReadFailureCause cause;
    };
    // With 17 entries all the bytes are present, so only the upper bound can refuse them, and the
    // row of 16 shows that the bound itself is allowed. Two bytes cannot even hold the count,
    // which is reported as TooShort and not as BadCount.
    const Row rows[] = {
        {"past the bytes left", withCount(3, 1), ReadFailureCause::BadCount},
        {"huge", withCount(0xFFFFFFFFu, 0), ReadFailureCause::BadCount},
        {"above sixteen", withCount(17, 17), ReadFailureCause::BadCount},
        {"truncated count", {0, 0}, ReadFailureCause::TooShort},
        {"sixteen", withCount(16, 16), ReadFailureCause::None},
    };
    for (const Row& row : rows) {
        // A new component starts with one entry per player, so a size of 0 after a failure means
        // the read removed those entries and did not merely add none.
        Bor_SceneSettingsComponent c;
        EXPECT_EQ(readInstance(row.bytes, c, ESerializeFlag_DataRead).cause, row.cause) << row.name;
        if (row.cause != ReadFailureCause::None) {
            EXPECT_EQ(c.getPlayerData().size(), 0u) << row.name;
        }
    }
}

} // namespace
} // namespace scenesettingstest
