// The snakes' records: the head's template with its polymorphic part list
// read back whole and written again the same, a part of a class no factory
// makes, every cut of the record, a part list whose count passes the bytes
// left, the node's template, and the head's instance field (activation mode
// 0 or 1, another value failing the read).
#include <gtest/gtest.h>

#include <vector>

#include "game/bosses/BodyPartFactory.h"
#include "game/bosses/Bor_BossMorayNodeComponent.h"
#include "game/bosses/Bor_SnakeAIComponent.h"
#include "game/bosses/Bor_SnakeBodyPart_Mixed.h"
#include "support/Bytes.h"
#include "tests/game/GameTemplateRead.h"

namespace snaketemplatereadtest {

using namespace ZOK;

// Turns templates into bytes, reads them back and compares the failure cause, chosen fields and
// the bytes written again. snakeBytes() supplies one valid head record, used whole for the round
// trip and damaged in three ways for the failures. Both part factories are initialised before each
// test, because the part list holds several classes and a reader must make each part from its
// class id. The node template and the head's instance field have records of their own.
class SnakeTemplateReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        BodyPartFactory_Template::get().init();
        BodyPartFactory::get().init();
    }
    // A head with a sprite part, a body part and a destructible actor part.
    static std::vector<u8> snakeBytes() {
        Bor_SnakeAIComponent_Template* t = Bor_SnakeAIComponent_Template::CreateNewObjectStatic();
        BodyPartSprite_Template* sprite = BodyPartSprite_Template::CreateNewObjectStatic();
        sprite->m_length = 0.5f;
        sprite->m_sprite.m_forwardPoints.push_back(Vec2d(-0.5f, 0.f));
        t->m_parts.push_back(sprite);
        BodyPart_Template* body = BodyPart_Template::CreateNewObjectStatic();
        body->m_health = 7;
        // Added behind the four default damages, so the list read back must hold five entries and
        // not just this one.
        body->m_damages.push_back(200);
        t->m_parts.push_back(body);
        DestructibleBodyPart_Template* flying = DestructibleBodyPart_Template::CreateNewObjectStatic();
        // The path alone turns this into an actor part; the render kind is checked after the read.
        flying->m_actorRenderer.m_actorPath = Path("world/snake/part.act");
        flying->m_keepAliveOnDeath = 1;
        flying->m_fadeStart = 2.f;
        t->m_parts.push_back(flying);
        t->m_hitMode = SnakeHit_TailOnly;
        t->m_recentNodeMemory = 3;
        t->m_deathBehavior = StringID("death");
        return gametest::templateBytes(t);
    }
};

TEST_F(SnakeTemplateReadTest, TheHeadReadsBackWithItsPartsInOrderAndWritesTheSameBytes) {
    const std::vector<u8> bytes = snakeBytes();
    gametest::TemplateRead read;
    gametest::readTemplate(bytes, read);
    ASSERT_EQ(read.cause, ReadFailureCause::None);
    // Comparing all the bytes also covers the fields that have no check of their own below.
    EXPECT_EQ(read.rewritten, bytes);
    const auto* t = DynamicCast<Bor_SnakeAIComponent_Template>(read.component);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->m_parts.size(), 3u);
    // The class id is compared exactly here, while the DynamicCast on the next part would also
    // accept a destructible template, which derives from BodyPart_Template; the health of 7
    // settles which part it is.
    EXPECT_EQ(t->m_parts[0]->GetObjectClassCRC(), BodyPartSprite_Template::GetClassCRCStatic());
    const auto* body = DynamicCast<BodyPart_Template>(t->m_parts[1]);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->m_health, 7);
    EXPECT_EQ(body->m_damages.size(), 5u);
    const auto* flying = DynamicCast<DestructibleBodyPart_Template>(t->m_parts[2]);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->getRenderKind(), BodyPartRender_Actor);
    EXPECT_FLOAT_EQ(flying->m_fadeStart, 2.f);
    EXPECT_EQ(t->m_hitMode, SnakeHit_TailOnly);
    EXPECT_EQ(t->m_deathBehavior, StringID("death"));
}

TEST_F(SnakeTemplateReadTest, APartOfAnUnknownClassACutAndAHugeCountFailTheReadWithTheirCause) {
    const std::vector<u8> bytes = snakeBytes();
    std::vector<u8> unknown = bytes;
    ASSERT_TRUE(gametest::renameClass(unknown, BodyPart_Template::GetClassCRCStatic()));
    gametest::TemplateRead read;
    gametest::readTemplate(unknown, read);
    EXPECT_EQ(read.cause, ReadFailureCause::UnknownClass) << "its record has no size to skip it by";
    // A step of 7 shares no factor with 4, so the cuts at 1, 8, 15, 22 fall on every offset within
    // a four-byte value. The full length is left out, as it reads without failure.
    for (size_t cut = 1; cut < bytes.size(); cut += 7) {
        gametest::TemplateRead part;
        gametest::readTemplate(std::vector<u8>(bytes.begin(), bytes.begin() + long(cut)), part);
        EXPECT_NE(part.cause, ReadFailureCause::None) << "cut at " << cut;
    }
    // The part list's count (3, after the head polyline's name) made huge.
    std::vector<u8> huge = bytes;
    bool raised = false;
    // Looks for a big-endian 3 followed by the top byte of the sprite part's class id. The value
    // alone would not do, since m_recentNodeMemory is 3 as well. The bound keeps the look-ahead
    // inside the record.
    for (size_t i = 0; i + 8 <= huge.size() && !raised; ++i)
        if (huge[i] == 0 && huge[i + 1] == 0 && huge[i + 2] == 0 && huge[i + 3] == 3 &&
            huge[i + 4] == u8(BodyPartSprite_Template::GetClassCRCStatic() >> 24)) {
            // The count becomes 0x7F000003, over two billion parts.
            huge[i] = 0x7F;
            raised = true;
        }
    ASSERT_TRUE(raised);
    gametest::TemplateRead big;
    gametest::readTemplate(huge, big);
    // The cause is the count itself, so it is held against the bytes left rather than trusted
    // until the data runs out.
    EXPECT_EQ(big.cause, ReadFailureCause::BadCount);
}

TEST_F(SnakeTemplateReadTest, TheNodeReadsItsEventAndTheFieldNobodyReads) {
    Bor_BossMorayNodeComponent_Template* t = Bor_BossMorayNodeComponent_Template::CreateNewObjectStatic();
    t->m_event.m_targetSpeed = 3.5f;
    t->m_event.m_multiplierDisabled = 1;
    // A value other than zero shows that the field keeps its place in the record through both
    // reading and writing.
    t->m_unused = 4.f;
    const std::vector<u8> bytes = gametest::templateBytes(t);
    gametest::TemplateRead read;
    gametest::readTemplate(bytes, read);
    ASSERT_EQ(read.cause, ReadFailureCause::None);
    EXPECT_EQ(read.rewritten, bytes);
    const auto* back = DynamicCast<Bor_BossMorayNodeComponent_Template>(read.component);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->m_event.m_targetSpeed, 3.5f);
    EXPECT_EQ(back->m_event.m_multiplierDisabled, 1);
    EXPECT_FLOAT_EQ(back->m_unused, 4.f);
}

TEST_F(SnakeTemplateReadTest, AnActivationModeOutsideZeroToOneFailsTheInstanceRead) {
    // 0xFFFFFFFF is -1 as a signed number, so a check of the upper bound alone on an i32 would let
    // it through; 2 is the first value above the range.
    const struct {
        u32 value;
        ReadFailureCause cause;
    } rows[] = {{0, ReadFailureCause::None},
                {1, ReadFailureCause::None},
                {2, ReadFailureCause::BadValue},
                {0xFFFFFFFFu, ReadFailureCause::BadValue}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        testsupport::Bytes bytes;
        testsupport::putBE32(bytes, row.value);
        // A new snake for each row, so a mode read earlier cannot show up in a later one.
        Bor_SnakeAIComponent snake;
        const ReadFailure f = testsupport::readFailureOf(snake, bytes);
        EXPECT_EQ(f.cause, row.cause);
        // After a failed read the mode is still 0; the refused value is not stored.
        EXPECT_EQ(snake.getActivationMode(), row.cause == ReadFailureCause::None ? i32(row.value) : 0);
    }
}

} // namespace snaketemplatereadtest
