// The blackboard's facts: typed reads, replacement by another type, event
// facts owning their events, copies, and the free lists of a warm tree.
#include <gtest/gtest.h>

#include "engine/events/Event.h"
#include "gameplay/ai/BTFactValue.h"
#include "gameplay/ai/Blackboard.h"

namespace {

using namespace ZOK;

// An event that counts the live instances of its class.
class BlackboardCountedEvent : public Event {
    ZOK_DECLARE_CLASS_CRC(BlackboardCountedEvent, Event)
    ZOK_DECLARE_CREATE_NEW(BlackboardCountedEvent, MemoryId::mId_Factory)

public:
    // Only this constructor counts up; a compiler-made copy constructor would not. The count of 2
    // after copyFact therefore relies on the copy being built through here.
    BlackboardCountedEvent() { ++s_live; }
    ~BlackboardCountedEvent() override { --s_live; }
    static inline int s_live = 0;
};

// The keys are shared by the tests, but each test builds its own Blackboard, so no fact carries
// over.
const StringID KeyA("a");
const StringID KeyB("b");

TEST(BlackboardTest, AFactIsReadOnlyAsItsOwnType) {
    Blackboard facts;
    facts.setInternalFact(KeyA, 7);
    int i = 0;
    EXPECT_TRUE(facts.getFact(KeyA, i));
    EXPECT_EQ(i, 7);
    // Starts away from both 0 and 7, so a refused read that still wrote something would show.
    float f = 3.5f;
    EXPECT_FALSE(facts.getFact(KeyA, f)) << "a float read of an int fact";
    EXPECT_EQ(f, 3.5f) << "nothing written";
    // The value 7 would fit an unsigned, yet the read must fail: the type decides, not the value.
    unsigned u = 9;
    EXPECT_FALSE(facts.getFact(KeyA, u));
    EXPECT_FALSE(facts.getFact(KeyB, i));
    EXPECT_TRUE(facts.hasFact(KeyA));
    EXPECT_FALSE(facts.hasFact(KeyB));
}

TEST(BlackboardTest, VectorsShareOneRecordedTypeButNeverReadPastA2DFact) {
    Blackboard facts;
    facts.setInternalFact(KeyA, Vec2d(1.f, 2.f));
    // The nines are markers: a read running past the two stored floats would overwrite z.
    Vec3d v3(9.f, 9.f, 9.f);
    EXPECT_FALSE(facts.getFact(KeyA, v3)) << "a 3D read of a 2D fact";
    EXPECT_EQ(v3.z, 9.f);
    facts.setInternalFact(KeyB, Vec3d(4.f, 5.f, 6.f));
    Vec2d v2;
    EXPECT_TRUE(facts.getFact(KeyB, v2)) << "a 3D fact serves a 2D read";
    EXPECT_EQ(v2.x, 4.f);
    EXPECT_EQ(v2.y, 5.f);
    // Both facts report the same value type, so the refusal above has to rest on something other
    // than that type.
    EXPECT_EQ(facts.getBaseFact(KeyA)->getValueType(), facts.getBaseFact(KeyB)->getValueType());
}

TEST(BlackboardTest, ASetOfAnotherTypeReplacesTheFact) {
    Blackboard facts;
    facts.setInternalFact(KeyA, true);
    facts.setInternalFact(KeyA, Vec3d(1.f, 2.f, 3.f));
    Vec3d v;
    EXPECT_TRUE(facts.getFact(KeyA, v));
    EXPECT_EQ(v.z, 3.f);
    bool b = false;
    EXPECT_FALSE(facts.getFact(KeyA, b));
    // A count of 1 shows that the bool fact went away and was not left beside the vector under the
    // same key.
    EXPECT_EQ(facts.getFactCount(), 1u);
}

TEST(BlackboardTest, EventFactsOwnTheirEvents) {
    BlackboardCountedEvent::s_live = 0;
    {
        // The inner scope ends the blackboard before the last count is taken.
        Blackboard facts;
        // EventPtr is spelled out because deduction would give a pointer to the derived class,
        // another fact type. The blackboard takes over the raw pointer, so the test never deletes
        // it.
        facts.setInternalFact<EventPtr>(KeyA, new BlackboardCountedEvent());
        EXPECT_EQ(BlackboardCountedEvent::s_live, 1);
        // Setting the key deletes the old event before the new one goes in.
        facts.setInternalFact<EventPtr>(KeyA, new BlackboardCountedEvent());
        EXPECT_EQ(BlackboardCountedEvent::s_live, 1);
        // A copy owns an event of its own: two facts never share one.
        facts.copyFact(KeyA, KeyB);
        EXPECT_EQ(BlackboardCountedEvent::s_live, 2);
        // These pointers are only borrowed: the one in a dangles once KeyA is removed below.
        EventPtr a = nullptr, b = nullptr;
        ASSERT_TRUE(facts.getFact(KeyA, a));
        ASSERT_TRUE(facts.getFact(KeyB, b));
        EXPECT_NE(a, b);
        facts.removeFact(KeyA);
        EXPECT_EQ(BlackboardCountedEvent::s_live, 1);
        // Overwriting with another type deletes the event too.
        facts.setInternalFact(KeyB, 1);
        EXPECT_EQ(BlackboardCountedEvent::s_live, 0);
        // Leaves one live event behind, so that the destructor has something to delete.
        facts.setInternalFact<EventPtr>(KeyA, new BlackboardCountedEvent());
    }
    EXPECT_EQ(BlackboardCountedEvent::s_live, 0) << "the blackboard's end deletes the last event";
}

TEST(BlackboardTest, CopiesAndRemovals) {
    Blackboard facts;
    facts.setInternalFact(KeyB, 5);
    // Copying from a key without a fact leaves the destination alone: KeyB keeps its 5 and is not
    // removed.
    facts.copyFact(KeyA, KeyB); // absent source
    int v = 0;
    EXPECT_TRUE(facts.getFact(KeyB, v));
    EXPECT_EQ(v, 5);
    facts.setInternalFact(KeyA, 2.5f);
    // With the source present, the copy replaces the int 5 by the float 2.5, type included.
    facts.copyFact(KeyA, KeyB);
    float f = 0.f;
    EXPECT_TRUE(facts.getFact(KeyB, f));
    EXPECT_EQ(f, 2.5f);
    facts.copyFact(KeyA, KeyA); // the same key: nothing
    EXPECT_EQ(facts.getFactCount(), 2u);
    // Removing an unknown key must be harmless.
    facts.removeFact(StringID("missing"));
    facts.removeFact(KeyA);
    EXPECT_FALSE(facts.hasFact(KeyA));
    facts.clear();
    EXPECT_EQ(facts.getFactCount(), 0u);
}

TEST(BlackboardTest, AWarmBlackboardReusesItsFacts) {
    Blackboard facts;
    for (int round = 0; round < 3; ++round) {
        facts.setInternalFact(KeyA, ObjectRef(7));
        facts.setInternalFact(KeyB, Vec2d(1.f, 1.f));
        facts.removeFact(KeyA);
        facts.removeFact(KeyB);
    }
    // Three rounds make six sets but only two allocations, so rounds two and three are served by
    // the facts released before.
    EXPECT_EQ(facts.getAllocatedFactCount(), 2u) << "one fact per type, reused at each set";
}

TEST(BlackboardTest, TextsAreReadBoundedFromTheirStart) {
    struct {
        const char* text;
        // Digits are read up to the first other character, so "12abc" gives 12 and "1e999" gives
        // 1. Twenty nines stop at the int limits, and the lower one is written as -2147483647 - 1
        // because 2147483648 does not fit an int literal.
        int asInt;
        // Unsigned results follow the signed ones: "-1" wraps to 4294967295, and the large
        // positive text stops at 2147483647 rather than at the unsigned maximum.
        unsigned asUInt;
        // Here the exponent counts, and a number too large ends at the largest finite float
        // instead of infinity.
        float asFloat;
    } const rows[] = {
        {"", 0, 0u, 0.f},
        {"12abc", 12, 12u, 12.f},
        {"-1", -1, 4294967295u, -1.f},
        {"99999999999999999999", 2147483647, 2147483647u, 1e20f},
        {"-99999999999999999999", -2147483647 - 1, 2147483648u, -1e20f},
        {"1e999", 1, 1u, 3.4028235e38f},
        {"x", 0, 0u, 0.f},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(btvalue::parseInt(row.text), row.asInt) << row.text;
        EXPECT_EQ(btvalue::parseUInt(row.text), row.asUInt) << row.text;
        EXPECT_FLOAT_EQ(btvalue::parseFloat(row.text), row.asFloat) << row.text;
    }
    // A component missing from the text reads as 0.
    const Vec2d one = btvalue::parseVec2d("3.5");
    EXPECT_EQ(one.x, 3.5f);
    EXPECT_EQ(one.y, 0.f);
    // Numbers beyond the third are ignored.
    const Vec3d three = btvalue::parseVec3d("1 2 3 4");
    EXPECT_EQ(three.z, 3.f);
}

} // namespace
