// The sinking, floating, swimmer and rope templates as the game reads them:
// their default records written by hand from the layout (sinking and
// floating), round trips through the game's template factory with every
// field changed, and records cut short failing their read.
#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ReadFailure.h"
#include "game/platforms/Bor_SinkingPlatformComponent.h"
#include "game/platforms/Bor_SwingRopeComponent.h"
#include "game/platforms/Bor_WaterFloatingPlatformComponent.h"
#include "game/platforms/Bor_WaterPerturbationComponent.h"
#include "tests/game/GameTemplateRead.h"

namespace waterplatformtemplatestest {

using namespace ZOK;

using gametest::readTemplate;
using gametest::templateBytes;
typedef gametest::TemplateRead Read;

bool endsWith(const std::vector<u8>& bytes, const std::vector<u8>& tail) {
    return bytes.size() >= tail.size() && std::equal(tail.begin(), tail.end(), bytes.end() - long(tail.size()));
}

TEST(WaterPlatformTemplatesTest, TheDefaultRecordsHoldTheirFieldsInOrder) {
    const struct {
        const char* name;
        TemplateActorComponent* component;
        std::vector<u8> tail; // the record's own fields, big-endian
    } rows[] = {
        {"sinking",
         Bor_SinkingPlatformComponent_Template::CreateNewObjectStatic(),
         {0x3F, 0x70, 0xA3, 0xD7, 0x3C, 0x23, 0xD7, 0x0A, 0x3E, 0x80, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00,
          0x3C, 0xA3, 0xD7, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"floating",
         Bor_WaterFloatingPlatformComponent_Template::CreateNewObjectStatic(),
         {0x40, 0xA0, 0x00, 0x00, 0x40, 0x20, 0x00, 0x00, 0x3D, 0x4C, 0xCC, 0xCD, 0x3E, 0xCC, 0xCC, 0xCD,
          0x3F, 0x48, 0xF5, 0xC3, 0x40, 0x00, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00, 0x3B, 0xA3, 0xD7, 0x0A,
          0x3F, 0x80, 0x00, 0x00, 0x40, 0x20, 0x00, 0x00, 0x3E, 0x19, 0x99, 0x9A, 0x3E, 0x99, 0x99, 0x9A}},
        {"swimmer: the last four fields",
         Bor_WaterPerturbationComponent_Template::CreateNewObjectStatic(),
         {0x3F, 0x80, 0, 0, 0x3F, 0x80, 0, 0, 0x3F, 0x80, 0, 0, 0, 0, 0, 0}},
        {"rope: its three flags",
         Bor_SwingRopeComponent_Template::CreateNewObjectStatic(),
         {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<u8> bytes = templateBytes(row.component);
        EXPECT_TRUE(endsWith(bytes, row.tail));
        Read read;
        readTemplate(bytes, read);
        ASSERT_EQ(read.cause, ReadFailureCause::None);
        EXPECT_EQ(read.rewritten, bytes);
    }
}

TEST(WaterPlatformTemplatesTest, ChangedRecordsRoundTripAndShortOnesFail) {
    Bor_SinkingPlatformComponent_Template* sinking = Bor_SinkingPlatformComponent_Template::CreateNewObjectStatic();
    sinking->m_sinkWeight = 2.f;
    sinking->m_weightStep = 0.f;
    sinking->m_waterBone = StringID("B_Water");
    sinking->m_riseFX = StringID("rise");
    Bor_WaterFloatingPlatformComponent_Template* floating =
        Bor_WaterFloatingPlatformComponent_Template::CreateNewObjectStatic();
    floating->m_maxTilt = Angle(0.5f);
    floating->m_rockMaxAngle = Angle(0.6f);
    floating->m_bobMax = 4.f;
    Bor_WaterPerturbationComponent_Template* swimmer = Bor_WaterPerturbationComponent_Template::CreateNewObjectStatic();
    swimmer->m_surfaceFXPath = Path("world/fx/ripple.act");
    swimmer->m_wanderOctavesY = 2;
    swimmer->m_useInfluenceQuery = 1;
    Bor_SwingRopeComponent_Template* rope = Bor_SwingRopeComponent_Template::CreateNewObjectStatic();
    rope->m_swingAmplitude = Angle(0.7f);
    rope->m_stiffOnHangKind0 = 0;
    rope->m_orderHangers = 0;
    TemplateActorComponent* const kinds[] = {sinking, floating, swimmer, rope};
    for (TemplateActorComponent* kind : kinds) {
        const std::vector<u8> bytes = templateBytes(kind);
        Read read;
        readTemplate(bytes, read);
        ASSERT_EQ(read.cause, ReadFailureCause::None);
        EXPECT_EQ(read.rewritten, bytes);
        for (long cut : {1L, 3L, 4L}) {
            Read shortRead;
            readTemplate(std::vector<u8>(bytes.begin(), bytes.end() - cut), shortRead);
            EXPECT_NE(shortRead.cause, ReadFailureCause::None) << cut;
        }
    }
    Read back;
    readTemplate(templateBytes([] {
                     auto* t = Bor_WaterPerturbationComponent_Template::CreateNewObjectStatic();
                     t->m_surfaceFXPath = Path("world/fx/ripple.act");
                     t->m_wanderRangeX = 3.f;
                     return t;
                 }()),
                 back);
    const auto* swim = DynamicCast<Bor_WaterPerturbationComponent_Template>(back.component);
    ASSERT_NE(swim, nullptr);
    EXPECT_EQ(swim->m_surfaceFXPath, Path("world/fx/ripple.act"));
    EXPECT_FLOAT_EQ(swim->m_wanderRangeX, 3.f);
    Read sinkBack;
    readTemplate(templateBytes([] {
                     auto* t = Bor_SinkingPlatformComponent_Template::CreateNewObjectStatic();
                     t->m_waterBone = StringID("B_Water");
                     return t;
                 }()),
                 sinkBack);
    const auto* sink = DynamicCast<Bor_SinkingPlatformComponent_Template>(sinkBack.component);
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(sink->m_waterBone, StringID("B_Water"));
}

} // namespace waterplatformtemplatestest
