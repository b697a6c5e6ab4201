// The body-part factories: their five classes by CRC, made in their memory
// category, a second init changing nothing, an unknown CRC giving null.
#include <gtest/gtest.h>

#include <memory>

#include "game/bosses/BodyPartFactory.h"
#include "game/bosses/Bor_BossMorayBodyPart.h"
#include "game/bosses/Bor_ShooterGardianMorayBodyPart.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "support/AllocationLog.h"

namespace bodypartfactorytest {

using namespace ZOK;

// One row ties a template class to the part class it must make, and the second test walks the
// table, asking the part factory and then the template factory for each class. Both factories are
// reached through get(), so what init() registers outlives a single test.
struct Row {
    const char* name;
    u32 templateCrc;
    u32 partCrc;
    u32 partAncestor; // the part class's base
};

// The five rows match the five entries the first test counts, so a newly registered class needs a
// row here and a higher count there. The sprite and the plain body part derive straight from
// BodyPartBase; the last three go through BodyPart.
const Row Rows[] = {
    {"sprite", BodyPartSprite_Template::GetClassCRCStatic(), BodyPartSprite::GetClassCRCStatic(),
     BodyPartBase::GetClassCRCStatic()},
    {"body part", BodyPart_Template::GetClassCRCStatic(), BodyPart::GetClassCRCStatic(),
     BodyPartBase::GetClassCRCStatic()},
    {"destructible", DestructibleBodyPart_Template::GetClassCRCStatic(), DestructibleBodyPart::GetClassCRCStatic(),
     BodyPart::GetClassCRCStatic()},
    {"guardian moray", Bor_ShooterGardianMorayBodyPart_Template::GetClassCRCStatic(),
     Bor_ShooterGardianMorayBodyPart::GetClassCRCStatic(), BodyPart::GetClassCRCStatic()},
    {"boss moray", Bor_BossMorayBodyPart_Template::GetClassCRCStatic(), Bor_BossMorayBodyPart::GetClassCRCStatic(),
     BodyPart::GetClassCRCStatic()},
};

TEST(BodyPartFactoryTest, InitTwiceStillGivesFiveEntriesEachAndAnUnknownCrcGivesNull) {
    BodyPartFactory_Template::get().init();
    BodyPartFactory::get().init();
    // If a second init() appended its classes again, the counts below would be 10 instead of 5.
    BodyPartFactory_Template::get().init();
    BodyPartFactory::get().init();
    EXPECT_EQ(BodyPartFactory_Template::get().getClassCount(), 5u);
    EXPECT_EQ(BodyPartFactory::get().getClassCount(), 5u);
    EXPECT_EQ(BodyPartFactory_Template::get().CreateObjectRaw(0x12345678u), nullptr);
    EXPECT_EQ(BodyPartFactory::get().CreateObjectRaw(0x12345678u), nullptr);
    // A part CRC is not a template.
    EXPECT_EQ(BodyPartFactory_Template::get().CreateObjectRaw(BodyPart::GetClassCRCStatic()), nullptr);
    // Every body-part template reads its data.
    EXPECT_EQ(BodyPartFactory_Template::get().getShellCount(), 0u);
}

TEST(BodyPartFactoryTest, EachClassIsMadeByItsCrcAndItsTemplateMakesItsPartInCategory26) {
    // Initialised here as well, so this test does not depend on the other having run first.
    BodyPartFactory_Template::get().init();
    BodyPartFactory::get().init();
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<IRTTIObject> made(BodyPartFactory::get().CreateObjectRaw(row.partCrc));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetObjectClassCRC(), row.partCrc);
        EXPECT_TRUE(made->IsClassCRC(row.partAncestor));
        EXPECT_TRUE(made->IsClassCRC(BodyPartBase::GetClassCRCStatic()));

        std::unique_ptr<BodyPartBase_Template> tpl(
            BodyPartFactory_Template::get().CreateObject<BodyPartBase_Template>(row.templateCrc));
        ASSERT_NE(tpl, nullptr);
        EXPECT_EQ(tpl->GetObjectClassCRC(), row.templateCrc);
        // The log starts after the template exists, so it covers the allocation made by
        // createBodyPart(). Locals are destroyed in reverse order: the part goes before the log
        // and the template.
        testsupport::AllocationLog log;
        std::unique_ptr<BodyPartBase> part(tpl->createBodyPart());
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->GetObjectClassCRC(), row.partCrc);
        const int at = log.indexOf(part.get());
        // A negative index means the part's address was not logged; stopping here keeps it from
        // being cast to a huge size_t below.
        ASSERT_GE(at, 0);
        EXPECT_EQ(log.allocations()[size_t(at)].category, u32(MemoryId::mId_System));
        // Pins the number itself, since the comparison above would still pass if the enum were
        // renumbered.
        EXPECT_EQ(u32(MemoryId::mId_System), 26u);
    }
}

} // namespace bodypartfactorytest
