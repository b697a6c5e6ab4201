// The dead guy's cooked record: its two fields after the tree read back,
// the defaults, a cut record failing, and the slot count's bound: 0 and 64
// load, 65 and a huge count fail as a bad count, the count named (the
// file named in the log).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/friends/Bor_DeadGuyBTAIComponent.h"
#include "tests/game/GameTemplateDatabaseFixture.h"

namespace deadguytemplatetest {
namespace {

using namespace ZOK;
using gametemplates::GameTemplateDatabaseFixture;
using gametest::templateBytes;

class DeadGuyTemplateTest : public GameTemplateDatabaseFixture {};

// Fields other than these two keep what the factory gave them, so records made here differ only by
// the two arguments.
std::vector<u8> deadGuy(u32 teeth, f32 distance) {
    auto* t = Bor_DeadGuyBTAIComponent_Template::CreateNewObjectStatic();
    t->m_toothCount = teeth;
    t->m_triggerDistance = distance;
    return templateBytes(t);
}

TEST_F(DeadGuyTemplateTest, ItReadsItsCountAndDistanceAfterTheTreeAndHashesEachSlotsInput) {
    const Bor_DeadGuyBTAIComponent_Template defaults;
    EXPECT_EQ(defaults.m_toothCount, 10u);
    EXPECT_EQ(defaults.m_triggerDistance, 7.f);
    // 12 and 3.5 differ from the defaults 10 and 7, so a load that left either field untouched
    // would be caught.
    const std::vector<u8> bytes = deadGuy(12, 3.5f);
    const auto* back = load<Bor_DeadGuyBTAIComponent_Template>("world/friends/dead_guy.act", bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_toothCount, 12u);
    EXPECT_EQ(back->m_triggerDistance, 3.5f);
    // Slots count from 1, so with 12 teeth the last one is slot 12, not 11.
    EXPECT_EQ(back->getToothStateInput(1), StringID("toothState1"));
    EXPECT_EQ(back->getToothStateInput(12), StringID("toothState12"));
    // Checked before the cut records below, whose loads are meant to fail.
    EXPECT_EQ(LoadFailureLog::getCount(), 0u);
    // With two four-byte fields at the end, 1 cuts into the last, 4 drops it whole and 6 reaches
    // into the one before.
    for (size_t cut : {1u, 4u, 6u})
        expectLoadFails(("world/friends/cut_dead_guy_" + std::to_string(cut) + ".act").c_str(),
                        std::vector<u8>(bytes.begin(), bytes.end() - cut), ReadFailureCause::None);
}

TEST_F(DeadGuyTemplateTest, ASlotCountPastSixtyFourFailsTheLoadNamingTheCount) {
    struct Row {
        u32 teeth;
        bool loads;
    };
    // 64 and 65 sit on either side of the bound; 0xFFFFFFFF would be -1 in a signed comparison and
    // slip under it.
    const Row rows[] = {{0, true}, {64, true}, {65, false}, {0xFFFFFFFFu, false}};
    for (const Row& row : rows) {
        // The count in the name gives each row its own file, which the log search below matches
        // on.
        const std::string file = "world/friends/dead_guy_" + std::to_string(row.teeth) + ".act";
        SCOPED_TRACE(file);
        if (row.loads) {
            const auto* back = load<Bor_DeadGuyBTAIComponent_Template>(file.c_str(), deadGuy(row.teeth, 7.f));
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->m_toothCount, row.teeth);
            continue;
        }
        expectLoadFails(file.c_str(), deadGuy(row.teeth, 7.f), ReadFailureCause::BadCount);
        bool named = false;
        for (u32 i = 0; i < LoadFailureLog::getCount(); ++i) {
            LoadFailureLog::Entry entry;
            // The last entry for this file decides; for the huge count its reason must contain
            // "4294967295".
            if (LoadFailureLog::get(i, entry) && file == entry.file)
                named = std::string(entry.reason).find(std::to_string(row.teeth)) != std::string::npos;
        }
        EXPECT_TRUE(named) << "the reason names the count";
    }
}

} // namespace
} // namespace deadguytemplatetest
