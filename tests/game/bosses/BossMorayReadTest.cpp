// The moray's records: the boss's template with its moray parts (their
// weak-point bones under "VAL") and its music events read back whole and
// written again the same; a part of a class no factory makes, every cut, and
// counts past the bytes left fail with their cause; the instance's steps
// with their nested missile-region paths and the medal path; the map end's
// template, the base's only.
#include <gtest/gtest.h>

#include <vector>

#include "game/bosses/BodyPartFactory.h"
#include "game/bosses/Bor_BossMapEndAIComponent.h"
#include "game/bosses/Bor_BossMorayAIComponent.h"
#include "game/bosses/Bor_BossMorayBodyPart.h"
#include "support/Bytes.h"
#include "tests/game/GameTemplateRead.h"

namespace bossmorayreadtest {

using namespace ZOK;

// Builds records in memory, turns them into bytes and reads those back, expecting either an
// identical rewrite or a specific failure cause. The boss template goes through morayBytes() and
// gametest::readTemplate(), while the instance goes through testsupport's writeRecord() and
// readFailureOf(). The failure cases damage a copy of good bytes by renaming a class, cutting the
// end off or raising a count, so the good bytes stay usable for the next case.
class BossMorayReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Nested parts are made by class id while a template is read, so the factories have to be
        // filled before any test reads one.
        BodyPartFactory_Template::get().init();
        BodyPartFactory::get().init();
    }
    // Gives two differently filled parts of the same class: true sets the tobbo path and two
    // bones, false sets the missile fields. The fields of the other kind keep their defaults, so
    // one record covers both empty and filled values.
    static Bor_BossMorayBodyPart_Template* part(bool tobbo) {
        auto* p = Bor_BossMorayBodyPart_Template::CreateNewObjectStatic();
        p->m_length = 1.5f;
        p->m_actorRenderer.m_actorPath = Path("world/demo/boss_moray_part.act");
        if (tobbo) {
            p->m_tobboPath = Path("world/demo/boss_moray_tobbo.act");
            p->m_tobboBones.push_back(StringID("B_Tobbo"));
            p->m_tobboBones.push_back(StringID("B_Jaw"));
        } else {
            p->m_missilePath = Path("world/demo/boss_moray_missile.act");
            p->m_missileBone = StringID("B_Mouth");
            p->m_closeRangeRadius = 3.f;
        }
        return p;
    }
    // The order matters to the tests: the missile part is at index 0 and the tobbo part at index
    // 1. Fields not set here are written with their default values.
    static std::vector<u8> morayBytes() {
        auto* t = Bor_BossMorayAIComponent_Template::CreateNewObjectStatic();
        t->m_parts.push_back(part(false));
        t->m_parts.push_back(part(true));
        t->m_forwardEventsToParts = 1;
        t->m_sequenceTargetSpeed = 2.5f;
        t->m_shrinkDuration = 0.75f;
        t->m_retractEndThreshold = 0.125f;
        t->m_splashPath = Path("world/demo/splash.act");
        // The two music words differ, so a search for the first one lands on the first event and
        // the read-back test can tell the events apart.
        for (u32 music : {0x4D4F5231u, 0x4D4F5232u}) {
            EventPlayMusic play;
            play.m_music = music;
            t->m_musics.push_back(play);
        }
        return gametest::templateBytes(t);
    }
    // The offset of the first big-endian occurrence of that word, or -1.
    static long find(const std::vector<u8>& bytes, u32 word) {
        // Adding 4 to i rather than subtracting it from size() avoids unsigned wraparound on
        // buffers shorter than a word. It moves one byte at a time, so the word need not be
        // aligned; in 10 bytes the last offset tried is 6.
        for (size_t i = 0; i + 4 <= bytes.size(); ++i)
            if (testsupport::be32At(bytes, i) == word)
                return long(i);
        return -1;
    }
};

TEST_F(BossMorayReadTest, TheTemplateReadsBackWholeAndWritesTheSameBytes) {
    const std::vector<u8> bytes = morayBytes();
    gametest::TemplateRead read;
    gametest::readTemplate(bytes, read);
    ASSERT_EQ(read.cause, ReadFailureCause::None);
    // Comparing the whole rewrite also covers the fields that get no check of their own below.
    EXPECT_EQ(read.rewritten, bytes);
    const auto* back = DynamicCast<Bor_BossMorayAIComponent_Template>(read.component);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->m_parts.size(), 2u);
    const auto* tobbo = DynamicCast<Bor_BossMorayBodyPart_Template>(back->m_parts[1]);
    ASSERT_NE(tobbo, nullptr);
    ASSERT_EQ(tobbo->m_tobboBones.size(), 2u);
    EXPECT_TRUE(tobbo->m_tobboBones[1] == StringID("B_Jaw"));
    const auto* missile = DynamicCast<Bor_BossMorayBodyPart_Template>(back->m_parts[0]);
    ASSERT_NE(missile, nullptr);
    EXPECT_TRUE(missile->m_missileBone == StringID("B_Mouth"));
    EXPECT_FLOAT_EQ(missile->m_closeRangeRadius, 3.f);
    ASSERT_EQ(back->m_musics.size(), 2u);
    EXPECT_EQ(back->m_musics[1].m_music, 0x4D4F5232u);
    EXPECT_FLOAT_EQ(back->m_shrinkDuration, 0.75f);
    EXPECT_FLOAT_EQ(back->m_retractEndThreshold, 0.125f);
    // morayBytes() never sets this field, so the 3 comes from the class itself.
    EXPECT_FLOAT_EQ(back->m_unused, 3.f);
}

TEST_F(BossMorayReadTest, AnUnknownPartEveryCutAndCountsPastTheBytesLeftFailWithTheirCause) {
    const std::vector<u8> bytes = morayBytes();
    std::vector<u8> unknown = bytes;
    // Asserted because an unchanged copy would read without failure and say nothing about unknown
    // classes.
    ASSERT_TRUE(gametest::renameClass(unknown, Bor_BossMorayBodyPart_Template::GetClassCRCStatic()));
    gametest::TemplateRead read;
    gametest::readTemplate(unknown, read);
    EXPECT_EQ(read.cause, ReadFailureCause::UnknownClass);
    // Tries lengths 1, 6, 11 and so on, always short of the full record. The cause depends on
    // where the cut falls, so the check only demands that there is one.
    for (size_t cut = 1; cut < bytes.size(); cut += 5) {
        gametest::TemplateRead part;
        gametest::readTemplate(std::vector<u8>(bytes.begin(), bytes.begin() + long(cut)), part);
        EXPECT_NE(part.cause, ReadFailureCause::None) << "cut at " << cut;
    }
    // The weak-point bones' count (2, just before "B_Tobbo") and the music
    // events' count (2, a little before the first event's music word) made
    // huge.
    const u32 counts[] = {StringID("B_Tobbo").getId(), 0x4D4F5231u};
    for (u32 next : counts) {
        SCOPED_TRACE(next);
        const long at = find(bytes, next);
        // Leaves room for a whole word before the match, so the backward search starts at offset 0
        // or later.
        ASSERT_GE(at, 4);
        long count = at - 4;
        // Steps back a byte at a time until a word equal to 2 turns up. With the match at 100 it
        // tries offsets 96 down to 76; the bone count is found at once, the music count further
        // back. The loop can also stop at its limit without a hit, which is why the assert after
        // it checks the word again.
        while (count > at - 24 && count > 0 && testsupport::be32At(bytes, size_t(count)) != 2u)
            --count;
        ASSERT_EQ(testsupport::be32At(bytes, size_t(count)), 2u);
        std::vector<u8> huge = bytes;
        // The count is big-endian, so changing its first byte turns 0x00000002 into 0x7F000002,
        // over two billion entries and far more than the remaining bytes can hold.
        huge[size_t(count)] = 0x7F;
        gametest::TemplateRead big;
        gametest::readTemplate(huge, big);
        EXPECT_EQ(big.cause, ReadFailureCause::BadCount);
    }
}

TEST_F(BossMorayReadTest, TheInstanceReadsItsStepsWithTheirRegionsAndItsMedal) {
    Bor_BossMorayAIComponent written;
    // The steps get 0, 1 and 2 regions, covering an empty, a single and a longer nested list. Only
    // the third has a region count of 2, which the search below relies on.
    for (u32 i = 0; i < 3; ++i) {
        Bor_BossMorayAIComponent::Sequence step;
        step.m_tweenSet = StringID("step");
        step.m_tobboBone = StringID("B_Tobbo");
        step.m_stopTrigger = ObjectPath("stop");
        for (u32 r = 0; r < i; ++r)
            step.m_missileRegions.push_back(ObjectPath("region"));
        written.getSequences().push_back(step);
    }
    written.setMedalPath(ObjectPath("medal"));
    const testsupport::Bytes bytes = testsupport::writeRecord(written);
    Bor_BossMorayAIComponent read;
    ASSERT_EQ(testsupport::readFailureOf(read, bytes).cause, ReadFailureCause::None);
    ASSERT_EQ(read.getSequenceCount(), 3u);
    EXPECT_EQ(read.getSequences()[2].m_missileRegions.size(), 2u);
    EXPECT_EQ(testsupport::writeRecord(read), bytes);
    // The third step's region count made huge: refused, the steps left empty.
    testsupport::Bytes huge = bytes;
    bool raised = false;
    // Searches from the back so that the last word equal to 2 is the one changed. The test on i
    // runs before the decrement, so inside the loop i is at least 4 and i - 4 cannot wrap: for 40
    // bytes the offsets run from 35 down to 0.
    for (size_t i = huge.size(); i-- > 4 && !raised;)
        if (testsupport::be32At(huge, i - 4) == 2u) {
            huge[i - 4] = 0x7F;
            raised = true;
        }
    // Without a raised count the copy would still be a good record and the BadCount check would be
    // meaningless.
    ASSERT_TRUE(raised);
    Bor_BossMorayAIComponent big;
    EXPECT_EQ(testsupport::readFailureOf(big, huge).cause, ReadFailureCause::BadCount);
    for (size_t cut = 1; cut < bytes.size(); cut += 3) {
        Bor_BossMorayAIComponent part;
        EXPECT_NE(testsupport::readFailureOf(part, testsupport::Bytes(bytes.begin(), bytes.begin() + long(cut))).cause,
                  ReadFailureCause::None)
            << "cut at " << cut;
    }
}

TEST_F(BossMorayReadTest, TheMapEndsTemplateIsTheBasesOnly) {
    // Both templates are written with nothing set, so a field added to the map end's own record
    // would make it longer than the base's and fail the size check at the end.
    const std::vector<u8> end = gametest::templateBytes(Bor_BossMapEndAIComponent_Template::CreateNewObjectStatic());
    const std::vector<u8> base = gametest::templateBytes(Bor_AIComponent_Template::CreateNewObjectStatic());
    gametest::TemplateRead read;
    gametest::readTemplate(end, read);
    ASSERT_EQ(read.cause, ReadFailureCause::None);
    EXPECT_EQ(read.rewritten, end);
    // The class id alone must bring back the derived template, as the sizes give no way to tell
    // the two apart.
    EXPECT_NE(DynamicCast<Bor_BossMapEndAIComponent_Template>(read.component), nullptr);
    // The same bytes as the base's but for the class id.
    ASSERT_EQ(end.size(), base.size());
}

} // namespace bossmorayreadtest
