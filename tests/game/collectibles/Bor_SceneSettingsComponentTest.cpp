// The scene's settings: the template's eleven positional values with their
// defaults, and the players-crushable setting they push into the game
// manager when applied (off without a settings actor).
#include "game/collectibles/Bor_SceneSettingsComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "game/manager/Bor_GameManager.h"
#include "tests/game/GameStartupManagers.h"

namespace scenesettingstest {
namespace {

using namespace ZOK;

std::vector<u8> write(Bor_SceneSettingsComponent_Template& object) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    object.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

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
    for (i32 on : t.m_powerUps)
        out.push_back(on);
    return out;
}

TEST(Bor_SceneSettingsComponentTest, TheRecordIsElevenPlainValuesAfterTheBase) {
    Bor_SceneSettingsComponent_Template defaults;
    EXPECT_EQ(values(defaults), (std::vector<i64>{0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0}))
        << "enemies crushable and the cheat flag are on by default, the rest off";

    Bor_SceneSettingsComponent_Template filled;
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
    for (size_t at = bytes.size() - 44; at < bytes.size(); at += 4)
        tail.push_back(i64(u32(bytes[at]) << 24 | u32(bytes[at + 1]) << 16 | u32(bytes[at + 2]) << 8 | bytes[at + 3]));
    EXPECT_EQ(tail, (std::vector<i64>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(Bor_SceneSettingsComponentTest, ApplyingPushesThePlayersCrushableSettingIntoTheGameManager) {
    gametest::GameStartupManagers startup(gametest::GameStartupManagers::GameManager);
    ASSERT_NE(startup.game(), nullptr);
    Bor_GameManager& game = *startup.game();
    EXPECT_FALSE(game.arePlayersCrushable()) << "no settings actor: off";

    Bor_SceneSettingsComponent settings;
    settings.applyTemplateSettings();
    EXPECT_FALSE(game.arePlayersCrushable()) << "a component without its template changes nothing";

    struct Case {
        i32 crushable;
        bool on;
    };
    const Case cases[] = {{1, true}, {0, false}, {-5, true}};
    for (const Case& c : cases) {
        Bor_SceneSettingsComponent_Template tpl;
        tpl.m_playersCrushable = c.crushable;
        tpl.m_gameManagerFlag = 1; // the neighbouring values are not it
        tpl.m_enemiesCrushable = 0;
        settings.setTemplate(&tpl);
        settings.applyTemplateSettings();
        EXPECT_EQ(game.arePlayersCrushable(), c.on) << "crushable value " << c.crushable;
    }
    settings.setTemplate(nullptr);
}

} // namespace
} // namespace scenesettingstest
