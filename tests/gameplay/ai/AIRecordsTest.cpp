// The cooked records of the AI templates: byte images of the defaults from
// the writers, one record by hand, and the polymorphic members read through
// the actors manager's AI factories.
#include <gtest/gtest.h>

#include <memory>

#include "AITestSupport.h"
#include "core/serialize/SerializerTypes.h"
#include "engine/actors/ActorsManager.h"
#include "support/Bytes.h"

namespace {

using namespace ZOK;
using namespace aitest;
using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::putBEF32;

Bytes words(std::initializer_list<u32> values) {
    Bytes b;
    for (u32 v : values)
        putBE32(b, v);
    return b;
}

TEST(AIRecordsTest, DefaultTemplatesWriteTheirFieldsInOrder) {
    AIComponent_Template component;
    EXPECT_EQ(testsupport::writeRecord(component), words({1, 0, 100, 4, 5, 25, 50, 100, 0, 0}));
    TemplateAIBehavior behavior;
    EXPECT_EQ(testsupport::writeRecord(behavior), words({0xFFFFFFFFu}));
    AIAction_Template action;
    EXPECT_EQ(testsupport::writeRecord(action),
              words({0xFFFFFFFFu, 0xD8A62641u, 0, 1, 0x3F800000u, 0x3F800000u, 0x3D4CCCCDu}));
}

// A component record written by hand from the layout: register 0, faction 2,
// health 30, two levels, factor 0.25, listen 1.
TEST(AIRecordsTest, AComponentRecordByHand) {
    Bytes b = words({0, 2, 30, 2, 7, 9});
    putBEF32(b, 0.25f);
    putBE32(b, 1);
    AIComponent_Template tpl;
    const testsupport::ReadResult r = testsupport::readRecord(tpl, b);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(tpl.m_registerToAIManager, 0);
    EXPECT_EQ(tpl.m_faction, 2u);
    EXPECT_EQ(tpl.m_health, 30);
    ASSERT_EQ(tpl.m_damageLevels.size(), 2u);
    EXPECT_EQ(tpl.m_damageLevels[1], 9u);
    EXPECT_EQ(tpl.m_scaleRandomFactor, 0.25f);
    EXPECT_EQ(tpl.m_listenToActivateEvent, 1);
    EXPECT_EQ(testsupport::writeRecord(tpl), b);
    // A level count beyond the bytes left fails and leaves no table.
    Bytes over = b;
    over[15] = 200;
    AIComponent_Template cut;
    EXPECT_TRUE(testsupport::readRecord(cut, over).failed);
    EXPECT_TRUE(cut.m_damageLevels.empty());
}

class AIPolymorphicRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_actors.getAIBehaviorsFactory().RegisterObject<RecBehavior_Template>();
        m_actors.getAIActionsFactory().RegisterObject<RecAction_Template>();
    }
    ActorsManager m_actors;
};

// A component template holding a behaviour template holding an action
// template: each member is its class CRC, then its fields.
TEST_F(AIPolymorphicRecordsTest, MembersRoundTripThroughTheAIFactories) {
    RecAIComponent_Template written;
    auto* b = new RecBehavior_Template();
    b->setName(StringID("walk"));
    auto* a = new RecAction_Template();
    a->m_animName = StringID("run");
    a->m_useRootPos = 1;
    a->m_rootDeltaScale = Vec2d(2.f, 0.5f);
    a->m_obstacleIgnoreTime = 0.f;
    b->m_action = a;
    written.m_behavior = b;
    const Bytes bytes = testsupport::writeRecord(written);
    Bytes want = words({1, 0, 100, 4, 5, 25, 50, 100, 0, 0});
    for (u32 w :
         {RecBehavior_Template::GetClassCRCStatic(), StringID("walk").getId(), RecAction_Template::GetClassCRCStatic(),
          StringID("run").getId(), 0xD8A62641u, 1u, 1u, 0x40000000u, 0x3F000000u, 0u})
        putBE32(want, w);
    EXPECT_EQ(bytes, want);

    RecAIComponent_Template read;
    ASSERT_FALSE(testsupport::readRecord(read, bytes).failed);
    const auto* rb = DynamicCast<RecBehavior_Template>(read.m_behavior);
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->getName(), StringID("walk"));
    const auto* ra = DynamicCast<RecAction_Template>(rb->m_action);
    ASSERT_NE(ra, nullptr);
    EXPECT_EQ(ra->m_animName, StringID("run"));
    EXPECT_EQ(ra->m_rootDeltaScale, Vec2d(2.f, 0.5f));
    EXPECT_EQ(testsupport::writeRecord(read), bytes);

    // No member: the invalid class CRC alone; a class no factory makes fails.
    RecAIComponent_Template none;
    const Bytes empty = testsupport::writeRecord(none);
    EXPECT_EQ(testsupport::be32At(empty, empty.size() - 4), 0xFFFFFFFFu);
    Bytes unknown = bytes;
    unknown[40] ^= 0x5A;
    RecAIComponent_Template bad;
    const testsupport::ReadResult r = testsupport::readRecord(bad, unknown);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(bad.m_behavior, nullptr);
}

} // namespace
