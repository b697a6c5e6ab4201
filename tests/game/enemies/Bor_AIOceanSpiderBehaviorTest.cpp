// The ocean spider's loops: repeats, the wrap of a list, the switch between
// the lists at an action end, names the template does not list, and the
// record with its counted lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/Bor_AIOceanSpiderBehavior.h"
#include "support/Bytes.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/game/enemies/WaterCreatureSupport.h"

namespace oceanspidertest {

using namespace ZOK;
using watertest::bareBehavior;
typedef Bor_AIOceanSpiderBehavior_Template SpiderTpl;

const StringID Walk(0x1001u), Hang(0x1002u), Spin(0x1003u), Rest(0x1004u), Missing(0x10FFu);

struct SpiderTest : ::testing::Test {
    SpiderTpl tpl;
    Actor spider;
    std::unique_ptr<Bor_AIOceanSpiderBehavior> b;

    void action(StringID name) {
        SpiderTpl::ActionTemplate a;
        a.m_name = name;
        a.m_action = new aitest::RecAction_Template();
        tpl.m_actions.push_back(std::move(a));
    }
    static void instr(SpiderTpl::InstructionList& list, StringID name, u32 repeat) {
        SpiderTpl::InstructionTemplate i;
        i.m_actionName = name;
        i.m_repeatCount = repeat;
        list.push_back(i);
    }
    void make() {
        for (StringID n : {Walk, Hang, Spin, Rest})
            action(n);
        b = bareBehavior<Bor_AIOceanSpiderBehavior>(tpl, spider);
        b->onActivate();
    }
    // The name of the current action's entry.
    u32 current() const {
        for (const Bor_AIOceanSpiderBehavior::Action& a : b->getActionList())
            if (a.m_action && a.m_action == b->getCurrentAction())
                return a.m_name.getId();
        return 0;
    }
    // The names played by n action ends.
    std::vector<u32> run(int n) {
        std::vector<u32> seen;
        for (int i = 0; i < n; ++i) {
            b->onActionFinished();
            seen.push_back(current());
        }
        return seen;
    }
};

TEST_F(SpiderTest, RepeatCountsPlayTheActionThatManyTimesAndZeroOrOneOnce) {
    const struct {
        const char* name;
        u32 repeat;
        int plays;
    } rows[] = {{"zero", 0, 1}, {"one", 1, 1}, {"three", 3, 3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        tpl.m_actions.clear();
        tpl.m_activeInstructions.clear();
        instr(tpl.m_activeInstructions, Walk, r.repeat);
        instr(tpl.m_activeInstructions, Hang, 1);
        make();
        ASSERT_EQ(current(), Walk.getId());
        int walks = 1;
        while (true) {
            b->onActionFinished();
            if (current() != Walk.getId())
                break;
            ++walks;
            ASSERT_LT(walks, 10);
        }
        EXPECT_EQ(walks, r.plays);
        EXPECT_EQ(current(), Hang.getId());
        EXPECT_EQ(b->getInstructionIndex(), 1u);
    }
}

// The last instruction wraps to the first, whose counter starts afresh.
TEST_F(SpiderTest, TheListLoopsWithItsCountersReset) {
    instr(tpl.m_activeInstructions, Walk, 2);
    instr(tpl.m_activeInstructions, Spin, 1);
    make();
    const std::vector<u32> seen = run(6);
    const std::vector<u32> want = {Walk.getId(), Spin.getId(), Walk.getId(), Walk.getId(), Spin.getId(), Walk.getId()};
    EXPECT_EQ(seen, want);
}

TEST_F(SpiderTest, TheSwitchWaitsForTheActionEndAndStartsTheOtherListAfresh) {
    instr(tpl.m_activeInstructions, Walk, 1);
    instr(tpl.m_activeInstructions, Hang, 3);
    instr(tpl.m_activeInstructions, Spin, 1);
    instr(tpl.m_inactiveInstructions, Rest, 2);
    instr(tpl.m_inactiveInstructions, Spin, 1);
    make();
    run(2); // half-way: Hang's second play
    ASSERT_EQ(current(), Hang.getId());
    b->activate(0);
    // Nothing changes before the end of the current action.
    EXPECT_EQ(b->getActiveMode(), 1);
    EXPECT_EQ(current(), Hang.getId());
    EXPECT_EQ(run(4), (std::vector<u32>{Rest.getId(), Rest.getId(), Spin.getId(), Rest.getId()}));
    EXPECT_EQ(b->getActiveMode(), 0);
    b->activate(1);
    // The active list restarts from its start, Hang's counter fresh.
    EXPECT_EQ(run(5), (std::vector<u32>{Walk.getId(), Hang.getId(), Hang.getId(), Hang.getId(), Spin.getId()}));
    EXPECT_EQ(b->getActiveMode(), 1);
    EXPECT_EQ(b->getInstructionIndex(), 2u);
}

// A name the template does not list starts nothing: the action that was
// current stays, and the script moves on at its next end.
TEST_F(SpiderTest, AnUnlistedNameStartsNothing) {
    instr(tpl.m_activeInstructions, Walk, 1);
    instr(tpl.m_activeInstructions, Missing, 1);
    instr(tpl.m_activeInstructions, Spin, 1);
    make();
    EXPECT_EQ(run(1), std::vector<u32>{Walk.getId()});
    EXPECT_EQ(b->getInstructionIndex(), 1u);
    EXPECT_EQ(run(1), std::vector<u32>{Spin.getId()});
}

TEST_F(SpiderTest, EmptyListsPlayNothingAndSwitchingToOneKeepsTheAction) {
    instr(tpl.m_activeInstructions, Walk, 1);
    make();
    b->activate(0);
    b->onActionFinished();
    EXPECT_EQ(b->getActiveMode(), 0);
    EXPECT_EQ(current(), Walk.getId());
    run(3);
    EXPECT_EQ(current(), Walk.getId());
    EXPECT_EQ(b->getInstructionIndex(), 0u);
}

// With two entries of one name the last one is current.
TEST_F(SpiderTest, TwoEntriesOfOneNameLeaveTheLastCurrent) {
    action(Walk);
    instr(tpl.m_activeInstructions, Walk, 1);
    make();
    ASSERT_EQ(b->getActionList().size(), 5u);
    // Entries: Walk, then make's Walk, Hang, Spin, Rest.
    EXPECT_EQ(b->getCurrentAction(), b->getActionList()[1].m_action);
    EXPECT_NE(b->getActionList()[0].m_action, b->getActionList()[1].m_action);
}

struct SpiderRecordTest : creaturetest::CreatureFixture {};

TEST_F(SpiderRecordTest, TheRecordReadsBackAndTruncationFails) {
    m_actors.getAIActionsFactory().RegisterObject<aitest::RecAction_Template>();
    SpiderTpl tpl;
    tpl.setName(StringID(0x0B0B0B0Bu));
    SpiderTpl::ActionTemplate a;
    a.m_name = Walk;
    a.m_action = new aitest::RecAction_Template();
    tpl.m_actions.push_back(std::move(a));
    SpiderTpl::ActionTemplate empty;
    empty.m_name = Hang;
    tpl.m_actions.push_back(std::move(empty));
    SpiderTest::instr(tpl.m_activeInstructions, Walk, 3);
    SpiderTest::instr(tpl.m_activeInstructions, Hang, 0);
    SpiderTest::instr(tpl.m_inactiveInstructions, Hang, 7);
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    SpiderTpl back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    ASSERT_EQ(back.m_actions.size(), 2u);
    EXPECT_EQ(back.m_actions[0].m_name, Walk);
    EXPECT_NE(DynamicCast<aitest::RecAction_Template>(back.m_actions[0].m_action), nullptr);
    EXPECT_EQ(back.m_actions[1].m_action, nullptr);
    ASSERT_EQ(back.m_activeInstructions.size(), 2u);
    EXPECT_EQ(back.m_activeInstructions[0].m_repeatCount, 3u);
    EXPECT_EQ(back.m_activeInstructions[1].m_actionName, Hang);
    ASSERT_EQ(back.m_inactiveInstructions.size(), 1u);
    EXPECT_EQ(back.m_inactiveInstructions[0].m_repeatCount, 7u);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SpiderTpl part;
        EXPECT_TRUE(testsupport::readRecord(part, bytes.data(), cut).failed) << cut;
    }
}

// Written by hand: name, no actions, one active instruction, then an
// inactive list whose count runs past the bytes left.
TEST_F(SpiderRecordTest, AHandWrittenRecordAndACountPastTheEnd) {
    testsupport::Bytes bytes;
    testsupport::putBE32(bytes, 0x0C0C0C0Cu); // name
    testsupport::putBE32(bytes, 0u);          // actions
    testsupport::putBE32(bytes, 1u);          // active instructions
    testsupport::putBE32(bytes, Spin.getId());
    testsupport::putBE32(bytes, 4u);
    testsupport::Bytes good = bytes;
    testsupport::putBE32(good, 0u); // inactive instructions
    SpiderTpl back;
    ASSERT_FALSE(testsupport::readRecord(back, good).failed);
    ASSERT_EQ(back.m_activeInstructions.size(), 1u);
    EXPECT_EQ(back.m_activeInstructions[0].m_actionName, Spin);
    EXPECT_EQ(back.m_activeInstructions[0].m_repeatCount, 4u);
    EXPECT_TRUE(back.m_inactiveInstructions.empty());

    testsupport::putBE32(bytes, 0x40000000u); // far more than the bytes left
    testsupport::putBE32(bytes, Rest.getId());
    SpiderTpl bad;
    EXPECT_TRUE(testsupport::readRecord(bad, bytes).failed);
    EXPECT_TRUE(bad.m_inactiveInstructions.empty());
}

} // namespace oceanspidertest
