// The talking characters' cooked records: each template as the game loads
// it (through the template database) reads back what our writer wrote,
// the hat's and Fizbo's templates share their first five fields, the
// Slumbrel's dialog list and pool read back, and the failures: a cut
// template, a dialog claiming 10,000 lines, a text bubble naming a class
// that is no action, and the hat's and Fizbo's instance sentences cut or
// over-counted, each failing with its cause (the file named in the log).
#include <gtest/gtest.h>

#include <vector>

#include "core/object/ObjectFactory.h"
#include "game/friends/Bor_FizboAIComponent.h"
#include "game/friends/Bor_SlumbrelAIComponent.h"
#include "game/friends/Bor_TalkingBubbleComponent.h"
#include "game/friends/Bor_TalkingHatAIComponent.h"
#include "game/friends/Bor_TextBubbleBehavior.h"
#include "gameplay/ai/AIIdleAction.h"
#include "support/Bytes.h"
#include "tests/game/GameTemplateDatabaseFixture.h"

namespace talkingtemplatestest {
namespace {

using namespace ZOK;
using gametest::templateBytes;
using testsupport::Bytes;

// The fixture brings the template database: load() puts the bytes under a path and returns the
// template read from them, or null, and expectLoadFails() checks that a broken record is refused
// with the given cause.
class TalkingTemplatesTest : public gametemplates::GameTemplateDatabaseFixture {};

SafeArray<LocalisationId> lines(std::initializer_list<u32> list) {
    SafeArray<LocalisationId> out;
    for (u32 id : list)
        out.push_back(LocalisationId(id));
    return out;
}

TEST_F(TalkingTemplatesTest, TheBubbleReadsItsSixteenFields) {
    // A bare object, to pin the defaults that a newly made template starts with.
    Bor_TalkingBubbleComponent_Template defaults;
    EXPECT_EQ(defaults.m_zoomScaleMax, 2.f);
    EXPECT_EQ(defaults.m_zoomRatioMax, 1.5f);
    EXPECT_EQ(defaults.m_charCountMin, 20u);
    EXPECT_EQ(defaults.m_charCountMax, 100u);
    EXPECT_EQ(defaults.m_textColor, Color(1.f, 1.f, 1.f, 1.f));
    EXPECT_EQ(defaults.m_restartOnAppear, 1);
    EXPECT_EQ(defaults.m_autoAdvance, 0);
    auto* b = Bor_TalkingBubbleComponent_Template::CreateNewObjectStatic();
    // The values differ from the defaults checked above, for example 0 for m_restartOnAppear and 1
    // for m_autoAdvance. A field that was skipped in reading would keep its default and be
    // noticed.
    b->m_textBone = StringID("b_text");
    b->m_zoomScaleMax = 3.f;
    b->m_zoomRatioMax = 2.5f;
    b->m_scaleStiffness = 12.f;
    b->m_scaleDamping = 3.f;
    b->m_textZOffset = 0.1f;
    b->m_charCountMin = 5;
    b->m_charCountMax = 50;
    b->m_boxWidthMin = 2.f;
    b->m_boxWidthMax = 4.f;
    b->m_boxHeightMin = 1.f;
    b->m_boxHeightMax = 3.f;
    b->m_textActorPath = Path("world/talk/text.act");
    b->m_textColor = Color(0.5f, 0.f, 1.f, 1.f);
    b->m_restartOnAppear = 0;
    b->m_autoAdvance = 1;
    const std::vector<u8> bytes = templateBytes(b);
    const auto* back = load<Bor_TalkingBubbleComponent_Template>("world/talk/bubble.act", bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_textBone, StringID("b_text"));
    EXPECT_EQ(back->m_zoomRatioMax, 2.5f);
    EXPECT_EQ(back->m_charCountMax, 50u);
    EXPECT_EQ(back->m_boxHeightMax, 3.f);
    EXPECT_EQ(back->m_textActorPath, Path("world/talk/text.act"));
    EXPECT_EQ(back->m_textColor, Color(0.5f, 0.f, 1.f, 1.f));
    EXPECT_EQ(back->m_restartOnAppear, 0);
    EXPECT_EQ(back->m_autoAdvance, 1);
    // A record of nothing but defaults, with an empty text actor path, has to load as well.
    EXPECT_NE(load<Bor_TalkingBubbleComponent_Template>(
                  "world/talk/bubble_defaults.act",
                  templateBytes(Bor_TalkingBubbleComponent_Template::CreateNewObjectStatic())),
              nullptr);
    EXPECT_EQ(LoadFailureLog::getCount(), 0u);
    // Counted in four-byte words, a cut of 1 breaks the last word, 4 removes a whole one, and 9
    // removes two and breaks a third. Each cut gets a path of its own, so no load can be answered
    // by an earlier one.
    for (size_t cut : {1u, 4u, 9u})
        expectLoadFails(("world/talk/cut_bubble_" + std::to_string(cut) + ".act").c_str(),
                        std::vector<u8>(bytes.begin(), bytes.end() - cut), ReadFailureCause::None);
}

TEST_F(TalkingTemplatesTest, TheHatAndFizboShareTheirFirstFiveFields) {
    auto* hat = Bor_TalkingHatAIComponent_Template::CreateNewObjectStatic();
    auto* fizbo = Bor_FizboAIComponent_Template::CreateNewObjectStatic();
    // The two classes name these fields differently, but they hold the same place in the record
    // and the same default.
    EXPECT_EQ(hat->m_detectRadius, fizbo->m_unusedA);
    EXPECT_EQ(hat->m_loseRadius, fizbo->m_unusedB);
    // Both templates get the same five values, so a difference in the size of their records can
    // come only from what Fizbo has beyond them.
    hat->m_detectRadius = fizbo->m_unusedA = 4.f;
    hat->m_loseRadius = fizbo->m_unusedB = 7.f;
    hat->m_bubbleBone = fizbo->m_bubbleBone = StringID("b_bubble");
    hat->m_bubblePath = fizbo->m_bubblePath = Path("world/talk/bubble.act");
    hat->m_bubbleZOffset = fizbo->m_bubbleZOffset = 0.25f;
    fizbo->m_appearAnim = StringID("appear");
    fizbo->m_talkAnim = StringID("talk");
    fizbo->m_disappearAnim = StringID("leave");
    fizbo->m_idleAnim = StringID("idle");
    const Bytes hatRecord = testsupport::writeRecord(*hat);
    const Bytes fizboRecord = testsupport::writeRecord(*fizbo);
    // Four names of four bytes each make the 16. A field added to one class and not to the other
    // breaks this sum before anything is loaded.
    ASSERT_EQ(fizboRecord.size(), hatRecord.size() + 16) << "four animation names more";
    // The records differ in their class only: the group's first bytes.
    const std::vector<u8> hatBytes = templateBytes(hat);
    const std::vector<u8> fizboBytes = templateBytes(fizbo);
    const auto* hatBack = load<Bor_TalkingHatAIComponent_Template>("world/talk/hat.act", hatBytes);
    const auto* fizboBack = load<Bor_FizboAIComponent_Template>("world/talk/fizbo.act", fizboBytes);
    ASSERT_NE(hatBack, nullptr);
    ASSERT_NE(fizboBack, nullptr);
    EXPECT_EQ(hatBack->m_loseRadius, 7.f);
    EXPECT_EQ(hatBack->m_bubblePath, Path("world/talk/bubble.act"));
    EXPECT_EQ(fizboBack->m_bubbleZOffset, 0.25f);
    EXPECT_EQ(fizboBack->m_disappearAnim, StringID("leave"));
    EXPECT_EQ(fizboBack->m_idleAnim, StringID("idle"));
    // Two bytes are half of a four-byte field, so the reader runs out in the middle of a value.
    expectLoadFails("world/talk/cut_hat.act", std::vector<u8>(hatBytes.begin(), hatBytes.end() - 2),
                    ReadFailureCause::None);
    expectLoadFails("world/talk/cut_fizbo.act", std::vector<u8>(fizboBytes.begin(), fizboBytes.end() - 6),
                    ReadFailureCause::None);
}

TEST_F(TalkingTemplatesTest, TheSlumbrelReadsItsDialogsAndPoolAndRefusesAClaimedTenThousandLines) {
    auto* s = Bor_SlumbrelAIComponent_Template::CreateNewObjectStatic();
    EXPECT_EQ(s->m_lineContinueDelay, 3.f);
    s->m_bubbleBone = StringID("b_bubble");
    s->m_bubblePath = Path("world/talk/bubble.act");
    s->m_lineContinueDelay = 2.f;
    s->m_startClosed = 1;
    s->m_bubbleZOffset = 0.5f;
    // The second dialog has a name but no lines. It tests that a count of zero is read as an empty
    // list and that reading carries on correctly with the pool behind it.
    Bor_SlumbrelAIComponent_Template::Dialog hero, empty;
    hero.m_playerName = StringID("hero");
    hero.m_lines = lines({10, 11, 12});
    empty.m_playerName = StringID("friend");
    s->m_dialogs.push_back(hero);
    s->m_dialogs.push_back(empty);
    s->m_randomLines = lines({20, 21});
    const std::vector<u8> bytes = templateBytes(s);
    const auto* back = load<Bor_SlumbrelAIComponent_Template>("world/talk/slumbrel.act", bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_lineContinueDelay, 2.f);
    EXPECT_EQ(back->m_startClosed, 1);
    ASSERT_EQ(back->m_dialogs.size(), 2u);
    EXPECT_EQ(back->m_dialogs[0].m_playerName, StringID("hero"));
    ASSERT_EQ(back->m_dialogs[0].m_lines.size(), 3u);
    // The last element of the list is compared: a slip of even one entry in reading would show
    // here.
    EXPECT_EQ(back->m_dialogs[0].m_lines[2], LocalisationId(12));
    EXPECT_EQ(back->m_dialogs[1].m_lines.size(), 0u) << "an empty dialog";
    ASSERT_EQ(back->m_randomLines.size(), 2u);
    EXPECT_EQ(back->m_randomLines[1], LocalisationId(21));
    EXPECT_EQ(LoadFailureLog::getCount(), 0u);

    // One dialog of one line, its count then claiming 10,000.
    Bor_SlumbrelAIComponent_Template one;
    Bor_SlumbrelAIComponent_Template::Dialog d;
    d.m_playerName = StringID("hero");
    d.m_lines = lines({10});
    one.m_dialogs.push_back(d);
    Bytes record = testsupport::writeRecord(one);
    // The record ends with: the line (4 bytes), the pool count 0 (4 bytes);
    // the dialog's line count stands just before the line.
    ASSERT_GE(record.size(), 12u);
    // Count, line and pool count take four bytes each, 12 in all, so the dialog's line count
    // starts 12 bytes before the end.
    const size_t countAt = record.size() - 12;
    // Numbers are stored with the high byte first, so a count of 1 sits in the fourth byte. The
    // check stops the test if the layout has changed, before the bytes of some other field are
    // overwritten.
    ASSERT_EQ(record[countAt + 3], 1u);
    record[countAt + 0] = 0;
    record[countAt + 1] = 0;
    // 0x2710 is 10,000: 0x27 times 256 is 9,984, and 0x10 adds 16. Only four bytes of line and
    // four of pool count follow, so the claim cannot be met.
    record[countAt + 2] = 0x27;
    record[countAt + 3] = 0x10;
    Bor_SlumbrelAIComponent_Template claimed;
    // Read directly instead of through the database, which makes the precise cause and the state
    // of the half-read object available.
    EXPECT_EQ(testsupport::readFailureOf(claimed, record).cause, ReadFailureCause::BadCount);
    EXPECT_TRUE(claimed.m_dialogs.empty()) << "a failed list is left empty";
    expectLoadFails("world/talk/cut_slumbrel.act", std::vector<u8>(bytes.begin(), bytes.end() - 4),
                    ReadFailureCause::None);
}

TEST(Bor_TextBubbleTemplateTest, ItReadsItsFourActionsAndRefusesAClassThatIsNoAction) {
    // A factory of the test's own that knows a single class. Whatever class a record names for an
    // action, only AIIdleAction_Template can be made from it.
    ObjectFactory actions;
    actions.RegisterObject<AIIdleAction_Template>();
    Bor_TextBubbleBehavior_Template tpl;
    tpl.m_ownId = StringID("bubble");
    tpl.m_sleepAction = new AIIdleAction_Template();
    tpl.m_openAction = new AIIdleAction_Template();
    tpl.m_idleAction = new AIIdleAction_Template();
    tpl.m_closeAction = new AIIdleAction_Template();
    // Only the last of the four gets a name, so finding it again in m_closeAction shows that the
    // actions were read back into the right members.
    tpl.m_closeAction->m_animName = StringID("close");
    const Bytes bytes = testsupport::writeRecord(tpl, ESerializeFlag_DataWrite, &actions);
    Bor_TextBubbleBehavior_Template back;
    const testsupport::ReadResult read = testsupport::readRecord(back, bytes, ESerializeFlag_DataRead, &actions);
    ASSERT_FALSE(read.failed);
    // No bytes may be left over; a remainder would mean that reader and writer disagree about the
    // layout even though no read failed.
    EXPECT_EQ(read.left, 0u);
    EXPECT_EQ(back.m_ownId, StringID("bubble"));
    EXPECT_FALSE(back.getName().isValid()) << "the behaviour name is not in the record";
    ASSERT_NE(back.m_sleepAction, nullptr);
    ASSERT_NE(back.m_closeAction, nullptr);
    EXPECT_EQ(back.m_closeAction->m_animName, StringID("close"));
    // Without any action: four invalid classes, four null members.
    Bor_TextBubbleBehavior_Template none;
    const Bytes empty = testsupport::writeRecord(none, ESerializeFlag_DataWrite, &actions);
    Bor_TextBubbleBehavior_Template emptyBack;
    ASSERT_FALSE(testsupport::readRecord(emptyBack, empty, ESerializeFlag_DataRead, &actions).failed);
    EXPECT_EQ(emptyBack.m_idleAction, nullptr);
    // The first action's class renamed to a class that no action factory
    // makes (the behaviour's own name): the read fails on it.
    Bytes renamed = bytes;
    // An action's class stands in the record as its CRC, so the place to change is found by
    // searching for that value instead of relying on a fixed offset.
    const u32 idle = AIIdleAction_Template::GetClassCRCStatic();
    bool done = false;
    for (size_t i = 0; i + 4 <= renamed.size() && !done; ++i) {
        // Puts four bytes together with the high byte first, the order they are written in. The
        // search moves one byte at a time, so it does not depend on alignment, and it ends at the
        // first match, leaving the other three actions as they were.
        const u32 word =
            (u32(renamed[i]) << 24) | (u32(renamed[i + 1]) << 16) | (u32(renamed[i + 2]) << 8) | u32(renamed[i + 3]);
        if (word != idle)
            continue;
        const u32 other = Bor_TextBubbleBehavior_Template::GetClassCRCStatic();
        renamed[i] = u8(other >> 24);
        renamed[i + 1] = u8(other >> 16);
        renamed[i + 2] = u8(other >> 8);
        renamed[i + 3] = u8(other);
        done = true;
    }
    // Without a match the record would be unchanged and would read without error, so the check
    // below would fail for a misleading reason.
    ASSERT_TRUE(done);
    Bor_TextBubbleBehavior_Template wrong;
    EXPECT_TRUE(testsupport::readRecord(wrong, renamed, ESerializeFlag_DataRead, &actions).failed);
    // Cut anywhere in the last action: fails.
    Bor_TextBubbleBehavior_Template cut;
    // Three bytes short leaves the last four-byte value with a single byte.
    EXPECT_TRUE(testsupport::readRecord(cut, bytes.data(), bytes.size() - 3, ESerializeFlag_DataRead, &actions).failed);
}

// The hat's and Fizbo's instance sentences, in the scene's data pass.
template <class C>
void checkInstanceSentences() {
    // A component on its own, without actor or template, is enough here: only its serialised
    // fields are used.
    C written;
    written.m_sentences = lines({5, 6, 7});
    // The flag chooses the pass: DataWrite includes the sentences, while the checkpoint record of
    // the same object has to come out smaller.
    const Bytes bytes = testsupport::writeRecord(written, ESerializeFlag_DataWrite);
    C back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes, ESerializeFlag_DataRead).failed);
    ASSERT_EQ(back.m_sentences.size(), 3u);
    EXPECT_EQ(back.m_sentences[2], LocalisationId(7));
    // Not in checkpoints.
    EXPECT_EQ(testsupport::writeRecord(written, ESerializeFlag_Checkpoint).size() < bytes.size(), true);
    C cut;
    // Two bytes are missing, so the third id breaks off in the middle.
    EXPECT_TRUE(testsupport::readRecord(cut, bytes.data(), bytes.size() - 2, ESerializeFlag_DataRead).failed);
    // A count larger than the bytes left.
    Bytes claimed = bytes;
    // The sentences end the record: a count of four bytes and three ids of four bytes, 16
    // together. The check of the low byte for 3 confirms the place before it is changed.
    const size_t countAt = claimed.size() - 16;
    ASSERT_EQ(claimed[countAt + 3], 3u);
    // Changes the count from 3 to 0x1003, which is 4,099, with only 12 bytes of ids behind it. The
    // count has to be refused, and the list must stay empty instead of keeping the ids that were
    // there.
    claimed[countAt + 2] = 0x10;
    C over;
    EXPECT_EQ(testsupport::readFailureOf(over, claimed).cause, ReadFailureCause::BadCount);
    EXPECT_EQ(over.m_sentences.size(), 0u);
}

// Both classes run through the same helper, so the trace is what tells them apart in a failure. An
// ASSERT that fails in the helper returns from the helper only, so Fizbo is still checked when the
// hat fails.
TEST(Bor_TalkingInstanceTest, TheHatsAndFizbosSentencesReadBackAndFailWhenCutOrOverCounted) {
    {
        SCOPED_TRACE("hat");
        checkInstanceSentences<Bor_TalkingHatAIComponent>();
    }
    {
        SCOPED_TRACE("fizbo");
        checkInstanceSentences<Bor_FizboAIComponent>();
    }
}

} // namespace
} // namespace talkingtemplatestest
