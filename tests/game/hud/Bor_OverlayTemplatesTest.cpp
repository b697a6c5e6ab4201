// The overlays' five templates as the game loads them: through the
// template database, with the game's component templates in its factory.
// Each reads back what our writer wrote; a truncated display template and
// an unknown class in place of one fail their load, naming the file and
// the cause.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actors/Actor_Template.h"
#include "game/hud/Bor_BrizzleTeethComponent.h"
#include "game/hud/Bor_LevelTitleComponent.h"
#include "game/hud/Bor_LoadNotificationComponent.h"
#include "game/hud/Bor_ScoreBoardComponent.h"
#include "game/worldmap/Bor_WMContentUnlockComponent.h"
#include "tests/game/GameTemplateDatabaseFixture.h"

namespace overlaytemplatestest {
namespace {

using namespace ZOK;

using gametest::templateBytes;

// Loads the overlays' component templates through the template database, as opposed to calling
// Serialize directly. A template is created, given values unlike its defaults, turned into file
// bytes and loaded under a path, so that class lookup and field order are both exercised. The
// failing cases start from the same valid bytes and damage them in one way each.
class OverlayTemplatesTest : public gametemplates::GameTemplateDatabaseFixture {};

TEST_F(OverlayTemplatesTest, EachOverlayTemplateLoadsWhatOurWriterWrote) {
    // The database returns a separate object, so the checks below compare loaded values with
    // constants and not with the object that was written.
    auto* display = Bor_BrizzleTeethComponent_Template::CreateNewObjectStatic();
    display->m_countSpeed = 8.f;
    display->m_atlas = Path("hud/score_icons.tga");
    const auto* displayBack = load<Bor_BrizzleTeethComponent_Template>("world/hud/score.act", templateBytes(display));
    ASSERT_NE(displayBack, nullptr);
    EXPECT_EQ(displayBack->m_countSpeed, 8.f);
    EXPECT_EQ(displayBack->m_atlas, Path("hud/score_icons.tga"));

    auto* announcer = Bor_WMContentUnlockComponent_Template::CreateNewObjectStatic();
    announcer->m_levelKind0Sentence = LocalisationId(7);
    announcer->m_iconPolyline = StringID("icon_point");
    // Width and height differ on purpose: two equal numbers would hide a swap of the axes.
    announcer->m_iconScale = Vec2d(20.f, 24.f);
    const auto* announcerBack =
        load<Bor_WMContentUnlockComponent_Template>("world/hud/unlock.act", templateBytes(announcer));
    ASSERT_NE(announcerBack, nullptr);
    EXPECT_EQ(announcerBack->m_levelKind0Sentence, LocalisationId(7));
    EXPECT_EQ(announcerBack->m_iconPolyline, StringID("icon_point"));
    EXPECT_EQ(announcerBack->m_iconScale, Vec2d(20.f, 24.f));

    auto* notification = Bor_LoadNotificationComponent_Template::CreateNewObjectStatic();
    notification->m_size = Vec2d(32.f, 30.f);
    const auto* notificationBack =
        load<Bor_LoadNotificationComponent_Template>("world/hud/saving.act", templateBytes(notification));
    ASSERT_NE(notificationBack, nullptr);
    EXPECT_EQ(notificationBack->m_size, Vec2d(32.f, 30.f));

    // No field is compared for this template; being found by its class and loaded without failure
    // is the whole check.
    EXPECT_NE(load<Bor_LevelTitleComponent_Template>(
                  "world/hud/title.act", templateBytes(Bor_LevelTitleComponent_Template::CreateNewObjectStatic())),
              nullptr);

    auto* board = Bor_ScoreBoardComponent_Template::CreateNewObjectStatic();
    board->m_menuId = StringID("hud_menu");
    const auto* boardBack = load<Bor_ScoreBoardComponent_Template>("world/hud/board.act", templateBytes(board));
    ASSERT_NE(boardBack, nullptr);
    EXPECT_EQ(boardBack->m_menuId, StringID("hud_menu"));
    // Counts the failures logged by all the loads above, so a load that returned an object but
    // still reported an error is caught too.
    EXPECT_EQ(LoadFailureLog::getCount(), 0u);
}

TEST_F(OverlayTemplatesTest, ATruncatedDisplayOrAnUnknownClassFailsItsLoadNamingTheFile) {
    const std::vector<u8> display = templateBytes(Bor_BrizzleTeethComponent_Template::CreateNewObjectStatic());
    // The class is renamed in a copy, because the intact bytes are still needed for the truncated
    // case.
    std::vector<u8> unknown = display;
    // If the class identifier were not found in the bytes, nothing would be changed and the load
    // below would succeed, so the test stops here.
    ASSERT_TRUE(gametest::renameClass(unknown, Bor_BrizzleTeethComponent_Template::GetClassCRCStatic()));
    // Three bytes are missing from the end while the class identifier stays intact, so the class
    // is still recognised and the failure comes from the record's length.
    expectLoadFails("world/hud/cut_score.act", std::vector<u8>(display.begin(), display.end() - 3),
                    ReadFailureCause::None);
    expectLoadFails("world/hud/unknown_score.act", unknown, ReadFailureCause::UnknownClass);
}

} // namespace
} // namespace overlaytemplatestest
