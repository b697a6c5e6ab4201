// The swing, sinking, floating, swimmer and rope templates as the game reads them:
// their default records written by hand from the layout (sinking and
// floating), round trips through the game's template factory with every
// field changed, and records cut short failing their read.
#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ReadFailure.h"
#include "core/file/LoadFailureLog.h"
#include "engine/actors/Actor_Template.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/platforms/Bor_SinkingPlatformComponent.h"
#include "game/platforms/Bor_SwingComponent.h"
#include "game/platforms/Bor_SwingRopeComponent.h"
#include "game/platforms/Bor_WaterFloatingPlatformComponent.h"
#include "game/platforms/Bor_WaterPerturbationComponent.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tests/game/GameTemplateRead.h"

namespace waterplatformtemplatestest {

using namespace ZOK;

using gametest::readTemplate;
using gametest::templateBytes;
// Writes component templates to bytes, reads them back through the game's factories and compares.
// templateBytes() wraps a component in a whole actor template record; readTemplate() fills a Read
// with the failure cause, the component and the bytes that the read object writes again. Equal
// bytes show that reader and writer agree, while the hand-written tails and the checks of single
// fields tie them to the layout. Damaged records must end in a failure cause, and the last test
// takes the same bytes through the template database.
typedef gametest::TemplateRead Read;

bool endsWith(const std::vector<u8>& bytes, const std::vector<u8>& tail) {
    // The size check comes first, or end() minus the tail's size could point before the start. The
    // cast keeps the subtraction signed.
    return bytes.size() >= tail.size() && std::equal(tail.begin(), tail.end(), bytes.end() - long(tail.size()));
}

TEST(WaterPlatformTemplatesTest, TheDefaultRecordsHoldTheirFieldsInOrder) {
    const struct {
        const char* name;
        TemplateActorComponent* component;
        // The end of the record is enough to compare, so a row does not depend on what the
        // wrapping record puts ahead of the component's fields.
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
        // Checked first, as the rewritten bytes mean little after a failed read.
        ASSERT_EQ(read.cause, ReadFailureCause::None);
        EXPECT_EQ(read.rewritten, bytes);
    }
}

TEST(WaterPlatformTemplatesTest, ChangedRecordsRoundTripAndShortOnesFail) {
    // Changed values differ from the defaults, so a field the reader skips would come back as its
    // default and alter the rewritten bytes. m_bobMax, for one, goes from 2.5 to 4.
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
        // The records end in a four-byte field: 1 and 3 cut into it, and 4 removes it whole, so
        // the read has to notice both a partial and a missing value.
        for (long cut : {1L, 3L, 4L}) {
            Read shortRead;
            readTemplate(std::vector<u8>(bytes.begin(), bytes.end() - cut), shortRead);
            EXPECT_NE(shortRead.cause, ReadFailureCause::None) << cut;
        }
    }
    // Equal bytes would also come from two fields swapped in both reader and writer, so a few
    // values are checked by name as well.
    Read back;
    readTemplate(templateBytes([] {
                     auto* t = Bor_WaterPerturbationComponent_Template::CreateNewObjectStatic();
                     t->m_surfaceFXPath = Path("world/fx/ripple.act");
                     t->m_wanderRangeX = 3.f;
                     return t;
                 }()),
                 back);
    const auto* swim = DynamicCast<Bor_WaterPerturbationComponent_Template>(back.component);
    // Null here would mean that the factory made some other class from the record.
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

TEST(WaterPlatformTemplatesTest, TheSwingsRestAnglesAreACountedListThatMustFitTheBytesLeft) {
    // The default record ends with the arm count, then four angles under
    // their count.
    const std::vector<u8> bytes = templateBytes(Bor_SwingComponent_Template::CreateNewObjectStatic());
    // The arm count of 1 and the list's count of 4 are separate numbers; the list need not match
    // the arms.
    EXPECT_TRUE(endsWith(bytes, {0,    0,    0,    1,    0,    0,    0,    4,    0x3F, 0x49, 0x0F, 0xDB,
                                 0x40, 0x16, 0xCB, 0xE4, 0x40, 0x7B, 0x53, 0xD1, 0x40, 0xAF, 0xED, 0xDF}));
    Read read;
    readTemplate(bytes, read);
    ASSERT_EQ(read.cause, ReadFailureCause::None);
    EXPECT_EQ(read.rewritten, bytes);

    Bor_SwingComponent_Template* changed = Bor_SwingComponent_Template::CreateNewObjectStatic();
    changed->m_armCount = 2;
    // Shortens the default list from four to two; entry 0 keeps its default angle. A reader that
    // appended to the defaults would end with six.
    changed->m_armRestAngles.resize(2);
    changed->m_armRestAngles[1] = Angle(1.f);
    // Stored ahead of the list, so it also shows that the fields before the counted part are read
    // in place.
    changed->m_swingLength = 3.f;
    Read back;
    readTemplate(templateBytes(changed), back);
    const auto* swing = DynamicCast<Bor_SwingComponent_Template>(back.component);
    ASSERT_NE(swing, nullptr);
    EXPECT_EQ(swing->m_armCount, 2u);
    ASSERT_EQ(swing->m_armRestAngles.size(), 2u) << "the read list replaces the defaults";
    EXPECT_FLOAT_EQ(swing->m_armRestAngles[1].ToRadians(), 1.f);
    EXPECT_FLOAT_EQ(swing->m_swingLength, 3.f);

    // A count past the bytes left, and a list cut short.
    std::vector<u8> huge = bytes;
    // Steps back over four angles of four bytes and the four bytes of the count, 20 in all, to the
    // count's first byte.
    const size_t count = huge.size() - 4 * 4 - 4;
    // Numbers are big-endian, so this is the highest byte: the count turns from 4 into 0x10000004,
    // about 268 million, with 16 bytes left to read.
    huge[count] = 0x10;
    const struct {
        const char* name;
        std::vector<u8> bytes;
    } rows[] = {
        {"a count larger than the bytes left", huge},
        {"the last angle cut", std::vector<u8>(bytes.begin(), bytes.end() - 2)},
        {"no count", std::vector<u8>(bytes.begin(), bytes.begin() + long(count) + 2)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Read bad;
        readTemplate(row.bytes, bad);
        EXPECT_NE(bad.cause, ReadFailureCause::None);
    }
}

// Through the template database, as the game loads its swings.
class SwingTemplateDatabaseTest : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        // The base fixture comes first because it provides m_db.
        TemplateFixture::SetUp();
        ObjectFactory& components = m_db->getComponentTemplateFactory();
        // The database creates components through this factory, so their classes must be
        // registered before a file is loaded.
        registerTemplatesFactory_Template_1(components);
        registerTemplatesFactory_Template_2(components);
        registerTemplatesFactory_Misc(components);
        // The log is shared by the whole program. Clearing it here keeps earlier failures out of
        // this test, and clearing it in TearDown keeps this one's out of later tests.
        LoadFailureLog::clear();
    }
    void TearDown() override {
        LoadFailureLog::clear();
        TemplateFixture::TearDown();
    }
};

TEST_F(SwingTemplateDatabaseTest, ARestAngleCountPastTheBytesLeftFailsTheLoadNamingTheFile) {
    std::vector<u8> bytes = templateBytes(Bor_SwingComponent_Template::CreateNewObjectStatic());
    putFile("world/swings/good.act", bytes);
    // The unchanged record has to load first. It shows that the files, paths and factories work,
    // so that the null further down can be put down to the count alone.
    ASSERT_NE(m_db->getTemplate<Actor_Template>(this, Path("world/swings/good.act")), nullptr);
    // The same byte as in the test above, the highest of the list's count.
    bytes[bytes.size() - 4 * 4 - 4] = 0x10;
    // A path of its own, so the template already loaded from good.act cannot be returned for it.
    putFile("world/swings/huge.act", bytes);
    EXPECT_EQ(m_db->getTemplate<Actor_Template>(this, Path("world/swings/huge.act")), nullptr);
    // A null template does not say what went wrong; the log must name the file as well.
    EXPECT_TRUE(LoadFailureLog::hasFile("world/swings/huge.act"));
}

} // namespace waterplatformtemplatestest
