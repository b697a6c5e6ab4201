// The drowning Grumbel: its two actions then no health and the end; an
// empty drown slot that never ends; and its record after the water base's.
#include <gtest/gtest.h>

#include "game/enemies/Bor_AIGrumbelDrowningBehavior.h"
#include "support/Bytes.h"
#include "tests/game/enemies/GrumbelTestSupport.h"

namespace {

using namespace ZOK;
using namespace grumbeltest;
using aitest::RecAction_Template;

// Walks the drowning behaviour through its chain by calling onActionFinished by hand: drown, then
// drowned, then health 0 and one end counted by the component. The helper decides which of the two
// slots are filled, since an empty one stops the chain at that point. The component's health and
// its count of ends tell a finished drowning from one that hangs.
class GrumbelDrowningTest : public GrumbelFixture {
protected:
    Bor_AIGrumbelDrowningBehavior* drowning(bool drownSlot, bool drownedSlot) {
        auto* t = new Bor_AIGrumbelDrowningBehavior_Template();
        if (drownSlot)
            t->m_drown = new RecAction_Template();
        if (drownedSlot)
            t->m_drowned = new RecAction_Template();
        Bor_AIGrumbelDrowningBehavior* b = grumbel<Bor_AIGrumbelDrowningBehavior>(t, Vec2d(0.f, 1.f), false);
        // Health is set to a non-zero value once the Grumbel is built, so that a later drop to 0
        // can be seen.
        if (b)
            m_component->setHealth(5);
        return b;
    }
};

TEST_F(GrumbelDrowningTest, TheRecordFollowsTheWaterBase) {
    Bor_AIGrumbelDrowningBehavior_Template tpl;
    EXPECT_EQ(tpl.m_waterGravityMultiplier, 0.f);
    EXPECT_EQ(tpl.m_drown, nullptr);
    EXPECT_EQ(tpl.m_drowned, nullptr);
    tpl.setName(StringID(0x11223344u));
    tpl.m_waterGravityMultiplier = 0.25f;
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0x11223344u);
    testsupport::putBEF32(expected, 0.25f);
    // Both slots are empty and each is written as 0xFFFFFFFF, after the name and the water base's
    // multiplier. That makes 16 bytes, so the cuts below are 0, 4, 8 and 12.
    testsupport::putBE32(expected, 0xFFFFFFFFu);
    testsupport::putBE32(expected, 0xFFFFFFFFu);
    EXPECT_EQ(testsupport::writeRecord(tpl), expected);
    Bor_AIGrumbelDrowningBehavior_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, expected);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_waterGravityMultiplier, 0.25f);
    for (size_t cut = 0; cut < expected.size(); cut += 4) {
        Bor_AIGrumbelDrowningBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, expected.data(), cut).failed) << cut;
    }
}

TEST_F(GrumbelDrowningTest, BothActionsPlayThenNoHealthAndTheEnd) {
    struct Row {
        const char* name;
        bool drowned;
    };
    const Row rows[] = {{"both slots", true}, {"no drowned action", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearAll();
        Bor_AIGrumbelDrowningBehavior* b = drowning(true, row.drowned);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isActive());
        EXPECT_EQ(b->getCurrentAction(), b->getDrownAction());
        b->onActionFinished();
        if (row.drowned) {
            EXPECT_EQ(b->getCurrentAction(), b->getDrownedAction());
            // Nothing is lost between the two actions: health is still 5 and no end is counted
            // until drowned has finished too.
            EXPECT_EQ(m_component->getHealth(), 5);
            EXPECT_EQ(m_component->ends, 0);
            b->onActionFinished();
            EXPECT_EQ(m_component->getHealth(), 0);
            EXPECT_EQ(m_component->ends, 1);
        } else {
            // The empty slot changes nothing: drown plays on.
            EXPECT_EQ(b->getCurrentAction(), b->getDrownAction());
            EXPECT_EQ(m_component->ends, 0);
        }
    }
}

// The null drown action never ends: the Grumbel never reaches drowned.
TEST_F(GrumbelDrowningTest, AnEmptyDrownSlotNeverReachesDrowned) {
    // The drowned slot is filled here, so only the missing drown action holds the Grumbel back.
    // With no action to finish, updates are the only thing that could move it on, and thirty of
    // them do not.
    Bor_AIGrumbelDrowningBehavior* b = drowning(false, true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getDrownAction(), nullptr);
    EXPECT_EQ(b->getCurrentAction(), nullptr);
    for (int i = 0; i < 30; ++i)
        b->update(1.f / 60.f);
    EXPECT_EQ(b->getCurrentAction(), nullptr);
    EXPECT_EQ(m_component->getHealth(), 5);
    EXPECT_EQ(m_component->ends, 0);
}

} // namespace
