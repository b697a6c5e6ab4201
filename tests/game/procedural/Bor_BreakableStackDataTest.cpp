// The cooked data of breakable stacks, their elements and the credits: our
// writers' records read back, a hand-written instance record, and damaged
// data (cut at any field, counts past the bytes left, grids past the
// bound) failing its load with its cause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/LoadFailureLog.h"
#include "game/procedural/Bor_BreakableStackElementAIComponent.h"
#include "game/procedural/Bor_BreakableStackManagerAIComponent.h"
#include "game/procedural/Bor_CreditsManagerAIComponent.h"
#include "support/Bytes.h"
#include "tests/game/GameTemplateDatabaseFixture.h"
#include "tests/game/GameTemplateRead.h"
#include "tests/game/procedural/BreakableStackTestSupport.h"

namespace stackdatatest {
namespace {

using namespace ZOK;
using stacktest::layoutOf;
typedef Bor_BreakableStackManagerAIComponent M;
typedef Bor_BreakableStackManagerAIComponent_Template MT;
typedef Bor_BreakableStackElementAIComponent E;
typedef Bor_BreakableStackElementAIComponent_Template ET;
typedef Bor_CreditsManagerAIComponent_Template CT;

// Every float here has its own value (0.25, 0.75, -9, 2, 1.5) and the two paths differ, so a
// reader that swapped two of these fields could not pass the comparison.
MT* writtenStack() {
    MT* t = MT::CreateNewObjectStatic();
    t->m_fallDelay = 0.25f;
    t->m_hitCooldown = 0.75f;
    t->m_debrisGravity = -9.f;
    t->m_debrisDuration = 2.f;
    t->m_atlasPath = Path("world/stack/boxes.tga");
    t->m_atlasParticlesPath = Path("world/stack/bits.tga");
    t->m_boxSize = 1.5f;
    t->m_reserved = 7;
    return t;
}

ET* writtenElement() {
    ET* t = ET::CreateNewObjectStatic();
    // The strings are given top row first while m_layout counts from the bottom: "##" becomes
    // m_layout[0] and "$." becomes m_layout[1]. Width and height below have to agree with this 2
    // by 2 picture.
    t->m_layout = layoutOf({"$.", "##"}, 2);
    t->m_width = 2;
    t->m_height = 2;
    // Each slot gets its own id, 0x100 plus its index, so a table read back shifted by one slot
    // shows up: slot 5 has to hold 0x105.
    for (u32 i = 0; i < FxData::Count; ++i)
        t->m_fxData[i] = StringID(0x100u + i);
    t->m_gmatPath = Path("world/gmat/stone.gmt");
    t->m_life = 3;
    t->m_hitCooldown = 0.4f;
    t->m_boxSize = 2.f;
    t->m_anchored = 1;
    t->m_createAtStart = 1;
    t->m_explosive = 1;
    t->m_explosionRadius = 1.25f;
    t->m_explosionDelay = 0.6f;
    return t;
}

// One line of each shape: the first carries its words in m_text, the second in the left and right
// texts. Only the second sets m_reserved, so a value that slips from one line to the other is
// noticed.
CT* writtenCredits() {
    CT* t = CT::CreateNewObjectStatic();
    CreditsLine a;
    a.m_kind = 0;
    a.m_text = String(u"THE END");
    CreditsLine b;
    b.m_kind = 2;
    b.m_reserved = 5;
    b.m_leftText = String(u"ART");
    // The last character does not fit in eight bits, so it survives only if the text keeps its
    // full 16-bit units on the way out and back.
    b.m_rightText = String(u"ANNA \u0141");
    t->m_lines.push_back(a);
    t->m_lines.push_back(b);
    t->m_gameMaterialPath = Path("world/gmat/letters.gmt");
    return t;
}

class StackTemplateTest : public gametemplates::GameTemplateDatabaseFixture {
protected:
    void SetUp() override {
        GameTemplateDatabaseFixture::SetUp();
        registerEvents(m_actors.getEventsFactory());
    }
    // Every cut of the record fails the load naming the file.
    void expectEveryCutFails(const char* stem, const std::vector<u8>& bytes) {
        // Takes 4, 16, 28 and so on bytes off the end, so each shortened record lacks at least its
        // last word and keeps at least one byte. The expected cause is None because running out of
        // bytes is reported without a specific cause, unlike a bad count or a bad value. The
        // number in the file name is the count of bytes removed.
        for (size_t cut = 4; cut < bytes.size(); cut += 12)
            expectLoadFails((std::string(stem) + std::to_string(cut) + ".act").c_str(),
                            std::vector<u8>(bytes.begin(), bytes.end() - cut), ReadFailureCause::None);
    }
    ActorsManager m_actors;
};

TEST_F(StackTemplateTest, TheStackTemplateReadsBackWhatOurWriterWrote) {
    const MT* back = load<MT>("world/stack/stack.act", gametest::templateBytes(writtenStack()));
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->m_fallDelay, 0.25f);
    EXPECT_FLOAT_EQ(back->m_hitCooldown, 0.75f);
    EXPECT_FLOAT_EQ(back->m_debrisGravity, -9.f);
    EXPECT_FLOAT_EQ(back->m_debrisDuration, 2.f);
    EXPECT_EQ(back->getAtlasPath(), Path("world/stack/boxes.tga"));
    EXPECT_EQ(back->getAtlasParticlesPath(), Path("world/stack/bits.tga"));
    EXPECT_FLOAT_EQ(back->m_boxSize, 1.5f);
    EXPECT_EQ(back->m_reserved, 7u);
    expectEveryCutFails("world/stack/cut", gametest::templateBytes(writtenStack()));
}

TEST_F(StackTemplateTest, TheElementTemplateKeepsItsLayoutCellByCell) {
    const ET* back = load<ET>("world/stack/element.act", gametest::templateBytes(writtenElement()));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->m_layout.size(), 2u);
    ASSERT_EQ(back->m_layout[1].m_elements.size(), 2u);
    // Row 1 is the upper string "$.": its '$' cell reads back with reward 1, and its '.' cell is
    // still stored, but marked as not present. Both cells count towards the row's size of 2.
    EXPECT_EQ(back->m_layout[1].m_elements[0].m_reward, 1u);
    EXPECT_EQ(back->m_layout[1].m_elements[1].m_present, 0);
    EXPECT_EQ(back->m_layout[0].m_elements[0].m_present, 1);
    ASSERT_EQ(back->m_layout[0].m_elements[0].m_idle.m_keys.size(), 1u);
    EXPECT_EQ(back->m_layout[0].m_elements[0].m_hit.m_keys[0].m_atlasIndex, 2u);
    ASSERT_EQ(back->m_layout[0].m_elements[0].m_fragments.m_values.size(), 2u);
    EXPECT_EQ(back->m_layout[0].m_elements[0].m_fragments.m_values[1], 11u);
    EXPECT_EQ(back->m_width, 2u);
    EXPECT_EQ(back->m_height, 2u);
    EXPECT_EQ(back->getFxData()[5], StringID(0x105u));
    EXPECT_EQ(back->getGmatPath(), Path("world/gmat/stone.gmt"));
    EXPECT_EQ(back->m_life, 3u);
    EXPECT_FLOAT_EQ(back->m_hitCooldown, 0.4f);
    EXPECT_FLOAT_EQ(back->m_boxSize, 2.f);
    EXPECT_EQ(back->m_anchored, 1);
    EXPECT_EQ(back->m_createAtStart, 1);
    EXPECT_EQ(back->m_explosive, 1);
    EXPECT_FLOAT_EQ(back->m_explosionRadius, 1.25f);
    EXPECT_FLOAT_EQ(back->m_explosionDelay, 0.6f);
    expectEveryCutFails("world/stack/elementcut", gametest::templateBytes(writtenElement()));
}

TEST_F(StackTemplateTest, TheCreditsTemplateKeepsItsLinesAndTheirTexts) {
    const CT* back = load<CT>("world/credits/credits.act", gametest::templateBytes(writtenCredits()));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->m_lines.size(), 2u);
    EXPECT_EQ(back->m_lines[0].m_kind, 0u);
    EXPECT_EQ(back->m_lines[0].m_text, String(u"THE END"));
    EXPECT_EQ(back->m_lines[1].m_kind, 2u);
    EXPECT_EQ(back->m_lines[1].m_reserved, 5u);
    EXPECT_EQ(back->m_lines[1].m_leftText, String(u"ART"));
    // Index 5 is the character after "ANNA" and the space, the one above the eight-bit range.
    EXPECT_EQ(back->m_lines[1].m_rightText[5], 0x0141u);
    EXPECT_EQ(back->m_gameMaterialPath, Path("world/gmat/letters.gmt"));
    expectEveryCutFails("world/credits/cut", gametest::templateBytes(writtenCredits()));
}

// The first count the writer put before a known word.
size_t countBefore(const std::vector<u8>& bytes, u32 word, u32 count) {
    // Starts at 4 so that i - 4, which is unsigned, cannot wrap below zero. It moves by single
    // bytes because text earlier in a record may leave later fields off a four-byte boundary.
    for (size_t i = 4; i + 4 <= bytes.size(); ++i)
        if (testsupport::be32At(bytes, i) == word && testsupport::be32At(bytes, i - 4) == count)
            return i - 4;
    // Zero stands for "not found", so callers check for it before they patch the bytes.
    return 0;
}

TEST_F(StackTemplateTest, CountsPastTheBytesLeftAndOversizedBlocksFailTheLoad) {
    const std::vector<u8> element = gametest::templateBytes(writtenElement());
    // The layout's row count (2) comes just before the first row's cell
    // count (2) and its first cell's presence (1).
    size_t rowsAt = 0;
    // Looks for the big-endian words 2, 2, 1 in a row and stops at the first match. The i + 12
    // bound keeps all three reads inside the record.
    for (size_t i = 0; i + 12 <= element.size(); ++i)
        if (testsupport::be32At(element, i) == 2 && testsupport::be32At(element, i + 4) == 2 &&
            testsupport::be32At(element, i + 8) == 1) {
            rowsAt = i;
            break;
        }
    ASSERT_NE(rowsAt, 0u);
    std::vector<u8> rows = element;
    rows[rowsAt] = 0x40; // 0x40000002 rows
    expectLoadFails("world/stack/rows.act", rows, ReadFailureCause::BadCount);
    std::vector<u8> cells = element;
    // The first row's cell count lies one word after the row count. Setting its top byte turns 2
    // into 0x40000002, far more cells than the remaining bytes could hold.
    cells[rowsAt + 4] = 0x40;
    expectLoadFails("world/stack/cells.act", cells, ReadFailureCause::BadCount);

    ET* huge = writtenElement();
    // The product is 0x100010000, which in 32 bits would wrap to 0x10000 and look like an ordinary
    // size. The load fails with BadValue only if the size is judged before it wraps.
    huge->m_width = 0x10000;
    huge->m_height = 0x10001;
    expectLoadFails("world/stack/huge.act", gametest::templateBytes(huge), ReadFailureCause::BadValue);

    const std::vector<u8> credits = gametest::templateBytes(writtenCredits());
    // The count of two lines is found by the word after it, the first line's kind, which is 0.
    const size_t linesAt = countBefore(credits, 0, 2);
    ASSERT_NE(linesAt, 0u);
    std::vector<u8> lines = credits;
    // The count becomes 0x7F000002, still positive if taken as signed, so it has to be refused for
    // exceeding the bytes left and not for its sign.
    lines[linesAt] = 0x7F;
    expectLoadFails("world/credits/lines.act", lines, ReadFailureCause::BadCount);
}

// --- instances ----------------------------------------------------------------------

TEST(Bor_BreakableStackInstanceTest, TheStackInstanceReadsItsSixFieldsInOrder) {
    // By hand from the layout: width, height, fall speed, scrolling, sync
    // animation, scroll speed.
    testsupport::Bytes bytes;
    testsupport::putBE32(bytes, 20);
    testsupport::putBE32(bytes, 12);
    testsupport::putBEF32(bytes, 0.2f);
    testsupport::putBE32(bytes, 1);
    testsupport::putBE32(bytes, 0);
    testsupport::putBEF32(bytes, -0.5f);
    M m;
    const testsupport::ReadResult r = testsupport::readRecord(m, bytes);
    EXPECT_FALSE(r.failed);
    // Nothing may be left over: the six fields account for all 24 bytes.
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(m.m_gridWidth, 20u);
    EXPECT_EQ(m.m_gridHeight, 12u);
    EXPECT_FLOAT_EQ(m.m_fallSpeed, 0.2f);
    EXPECT_EQ(m.m_scrolling, 1);
    EXPECT_EQ(m.m_syncAnimation, 0);
    EXPECT_FLOAT_EQ(m.m_scrollSpeed, -0.5f);
    // Writing the instance and reading it again checks that the writer agrees with the layout
    // built by hand above.
    M again;
    EXPECT_FALSE(testsupport::readRecord(again, testsupport::writeRecord(m)).failed);
    EXPECT_EQ(again.m_gridWidth, 20u);
}

TEST(Bor_BreakableStackInstanceTest, AGridPastTheBoundFailsItsRead) {
    // The bound is on the product, 65536 cells, not on either side: 256 x 257 is 65792 and fails,
    // and so does 65537 x 1. 0x10000 x 0x10000 is 2^32, which would be 0 in 32 bits and seem to
    // fit.
    const struct {
        const char* name;
        u32 width, height;
        bool fails;
    } rows[] = {
        {"256 x 256: the bound", 256, 256, false},
        {"256 x 257", 256, 257, true},
        {"a product that wraps 32 bits", 0x10000, 0x10000, true},
        {"one row of 65537", 65537, 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::Bytes bytes;
        testsupport::putBE32(bytes, row.width);
        testsupport::putBE32(bytes, row.height);
        testsupport::putBEF32(bytes, 0.1f);
        testsupport::putBE32(bytes, 0);
        testsupport::putBE32(bytes, 1);
        testsupport::putBEF32(bytes, 0.5f);
        M m;
        const ReadFailure f = testsupport::readFailureOf(m, bytes);
        EXPECT_EQ(f.cause, row.fails ? ReadFailureCause::BadValue : ReadFailureCause::None);
        if (row.fails) {
            // Widened to 64 bits before multiplying; otherwise the 0x10000 x 0x10000 row would
            // give 0 here even if both sides had been kept.
            EXPECT_EQ(u64(m.m_gridWidth) * m.m_gridHeight, 0u) << "no grid is built from it";
        }
    }
    // Cut at any field.
    testsupport::Bytes bytes;
    // Six words of 1 describe a 1 x 1 grid, well within the bound, so the failures below come from
    // the missing bytes and not from the size.
    for (u32 i = 0; i < 6; ++i)
        testsupport::putBE32(bytes, 1);
    // Tries the lengths 0, 4, 8, 12, 16 and 20; the complete 24 bytes are left out because that
    // record is whole.
    for (size_t n = 0; n < bytes.size(); n += 4) {
        M m;
        EXPECT_TRUE(testsupport::readRecord(m, bytes.data(), n).failed) << n;
    }
}

TEST(Bor_BreakableStackInstanceTest, TheElementInstanceKeepsWhereItsBlockRested) {
    E e;
    e.m_managerPath = ObjectPath("stack");
    e.m_maxBlocks = 3;
    e.m_destroyed = 1;
    e.m_savedRow = 2;
    e.m_savedCol = 5;
    e.m_savedState = 4;
    const testsupport::Bytes bytes = testsupport::writeRecord(e);
    E back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_managerPath, ObjectPath("stack"));
    EXPECT_EQ(back.m_maxBlocks, 3u);
    EXPECT_EQ(back.m_destroyed, 1);
    EXPECT_EQ(back.m_savedRow, 2u);
    EXPECT_EQ(back.m_savedCol, 5u);
    EXPECT_EQ(back.m_savedState, 4u);
    const E defaults;
    // An element that has saved nothing holds the largest u32 in its row and column, which keeps
    // it distinct from one saved at row 0, column 0.
    EXPECT_EQ(defaults.m_savedRow, 0xFFFFFFFFu);
    EXPECT_EQ(defaults.m_savedCol, 0xFFFFFFFFu);
    EXPECT_EQ(defaults.m_maxBlocks, 0u);
    // The same fields go through a checkpoint, after the AI base's health.
    E restored;
    // The record is written with the checkpoint write flag and read with the matching read flag,
    // so this round trip is separate from the plain one above.
    EXPECT_FALSE(testsupport::readRecord(restored, testsupport::writeRecord(e, ESerializeFlag_CheckpointWrite),
                                         ESerializeFlag_CheckpointRead)
                     .failed);
    EXPECT_EQ(restored.m_destroyed, 1);
    EXPECT_EQ(restored.m_savedRow, 2u);
    EXPECT_EQ(restored.m_savedCol, 5u);
    EXPECT_EQ(restored.m_savedState, 4u);
    // The condition n + 4 <= size keeps each prefix at least one whole word short of the full
    // record, whatever length the path gives it.
    for (size_t n = 0; n + 4 <= bytes.size(); n += 4) {
        E cut;
        EXPECT_TRUE(testsupport::readRecord(cut, bytes.data(), n).failed) << n;
    }
}

} // namespace
} // namespace stackdatatest
