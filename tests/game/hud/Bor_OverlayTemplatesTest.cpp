// The overlays' five templates as the game loads them: through the
// template database, with the game's component templates in its factory.
// Each reads back what our writer wrote; a truncated display template and
// an unknown class in place of one fail their load, naming the file and
// the cause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/file/LoadFailureLog.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor_Template.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/hud/Bor_BrizzleTeethComponent.h"
#include "game/hud/Bor_LevelTitleComponent.h"
#include "game/hud/Bor_LoadNotificationComponent.h"
#include "game/hud/Bor_ScoreBoardComponent.h"
#include "game/registration/Bor_Registration.h"
#include "game/worldmap/Bor_WMContentUnlockComponent.h"
#include "support/Bytes.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace overlaytemplatestest {
namespace {

using namespace ZOK;

std::vector<u8> actorBytes(TemplateActorComponent* component) {
    tools::ActorTemplateWriter writer;
    writer.add(component);
    ArchiveMemory written;
    CSerializerObjectBinary s(&written);
    writer.Serialize(&s, ESerializeFlag_DataWrite);
    EXPECT_FALSE(s.hasFailed());
    return testsupport::bytesOf(written);
}

class OverlayTemplatesTest : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        ObjectFactory& components = m_db->getComponentTemplateFactory();
        registerTemplatesFactory_Template_1(components);
        registerTemplatesFactory_Template_2(components);
        registerTemplatesFactory_Misc(components);
        LoadFailureLog::clear();
    }
    void TearDown() override {
        LoadFailureLog::clear();
        TemplateFixture::TearDown();
    }
    template <class T>
    const T* load(const char* file, const std::vector<u8>& bytes) {
        putFile(file, bytes);
        const Actor_Template* actor = m_db->getTemplate<Actor_Template>(this, Path(file));
        if (!actor || actor->getComponentCount() != 1)
            return nullptr;
        return DynamicCast<T>(actor->getComponent(0));
    }
};

TEST_F(OverlayTemplatesTest, EachOverlayTemplateLoadsWhatOurWriterWrote) {
    auto* display = Bor_BrizzleTeethComponent_Template::CreateNewObjectStatic();
    display->m_countSpeed = 8.f;
    display->m_atlas = Path("hud/score_icons.tga");
    const auto* displayBack = load<Bor_BrizzleTeethComponent_Template>("world/hud/score.act", actorBytes(display));
    ASSERT_NE(displayBack, nullptr);
    EXPECT_EQ(displayBack->m_countSpeed, 8.f);
    EXPECT_EQ(displayBack->m_atlas, Path("hud/score_icons.tga"));

    auto* announcer = Bor_WMContentUnlockComponent_Template::CreateNewObjectStatic();
    announcer->m_levelKind0Sentence = LocalisationId(7);
    announcer->m_iconPolyline = StringID("icon_point");
    announcer->m_iconScale = Vec2d(20.f, 24.f);
    const auto* announcerBack =
        load<Bor_WMContentUnlockComponent_Template>("world/hud/unlock.act", actorBytes(announcer));
    ASSERT_NE(announcerBack, nullptr);
    EXPECT_EQ(announcerBack->m_levelKind0Sentence, LocalisationId(7));
    EXPECT_EQ(announcerBack->m_iconPolyline, StringID("icon_point"));
    EXPECT_EQ(announcerBack->m_iconScale, Vec2d(20.f, 24.f));

    auto* notification = Bor_LoadNotificationComponent_Template::CreateNewObjectStatic();
    notification->m_size = Vec2d(32.f, 30.f);
    const auto* notificationBack =
        load<Bor_LoadNotificationComponent_Template>("world/hud/saving.act", actorBytes(notification));
    ASSERT_NE(notificationBack, nullptr);
    EXPECT_EQ(notificationBack->m_size, Vec2d(32.f, 30.f));

    EXPECT_NE(load<Bor_LevelTitleComponent_Template>(
                  "world/hud/title.act", actorBytes(Bor_LevelTitleComponent_Template::CreateNewObjectStatic())),
              nullptr);

    auto* board = Bor_ScoreBoardComponent_Template::CreateNewObjectStatic();
    board->m_menuId = StringID("hud_menu");
    const auto* boardBack = load<Bor_ScoreBoardComponent_Template>("world/hud/board.act", actorBytes(board));
    ASSERT_NE(boardBack, nullptr);
    EXPECT_EQ(boardBack->m_menuId, StringID("hud_menu"));
    EXPECT_EQ(LoadFailureLog::getCount(), 0u);
}

TEST_F(OverlayTemplatesTest, ATruncatedDisplayOrAnUnknownClassFailsItsLoadNamingTheFile) {
    const std::vector<u8> display = actorBytes(Bor_BrizzleTeethComponent_Template::CreateNewObjectStatic());
    std::vector<u8> unknown = display;
    const u32 crc = Bor_BrizzleTeethComponent_Template::GetClassCRCStatic();
    bool renamed = false;
    for (size_t i = 0; i + 4 <= unknown.size() && !renamed; ++i)
        if (unknown[i] == u8(crc >> 24) && unknown[i + 1] == u8(crc >> 16) && unknown[i + 2] == u8(crc >> 8) &&
            unknown[i + 3] == u8(crc)) {
            unknown[i] ^= 0x5A;
            renamed = true;
        }
    ASSERT_TRUE(renamed);
    struct Row {
        const char* file;
        std::vector<u8> bytes;
        ReadFailureCause cause; // None: any cause
    };
    const Row rows[] = {
        {"world/hud/cut_score.act", std::vector<u8>(display.begin(), display.end() - 3), ReadFailureCause::None},
        {"world/hud/unknown_score.act", unknown, ReadFailureCause::UnknownClass},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        putFile(row.file, row.bytes);
        EXPECT_EQ(m_db->getTemplate<Actor_Template>(this, Path(row.file)), nullptr);
        ASSERT_TRUE(LoadFailureLog::hasFile(row.file));
        for (u32 i = 0; i < LoadFailureLog::getCount(); ++i) {
            LoadFailureLog::Entry entry;
            ASSERT_TRUE(LoadFailureLog::get(i, entry));
            if (std::string(entry.file) != row.file)
                continue;
            EXPECT_NE(entry.cause, ReadFailureCause::None) << entry.reason;
            if (row.cause != ReadFailureCause::None)
                EXPECT_EQ(entry.cause, row.cause) << entry.reason;
        }
    }
}

} // namespace
} // namespace overlaytemplatestest
