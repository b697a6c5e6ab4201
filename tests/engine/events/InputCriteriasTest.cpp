/*
 * Checks named inputs, the criteria that compare them with constants, the procedural inputs that
 * map them to an output range, and the big-endian records in which they are stored. The helpers
 * build a fixed array of four inputs and a criterion description. createCriteria ties a
 * description to an input array, and matching reads the values that array holds at that moment, so
 * the array must outlive the criterion. The tests delete the criteria they create.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/object/ClassCRC.h"
#include "engine/events/InputCriterias.h"
#include "engine/events/PhysicsEvents.h"
#include "support/Bytes.h"

using namespace ZOK;
using testsupport::Bytes;

namespace {

const StringID InputX("x"), InputY("y"), InputZ("z"), InputN("n");

// The order is fixed because tests address inputs by index: x, y and z are floats at 0 to 2, and n
// is the unsigned integer at 3.
SafeArray<Input> makeInputs() {
    SafeArray<Input> inputs;
    inputs.push_back(Input(InputX, InputType_F32));
    inputs.push_back(Input(InputY, InputType_F32));
    inputs.push_back(Input(InputZ, InputType_F32));
    inputs.push_back(Input(InputN, InputType_U32));
    return inputs;
}

CriteriaDesc desc(StringID input, u32 code, f32 value, int orFlag = 0) {
    CriteriaDesc d;
    d.m_inputName = input;
    // A description carries the hash id of the operator, not its code. The code is an index into
    // OperatorIds and must be below 6.
    d.m_operator = StringID(Criteria::OperatorIds[code]);
    d.m_value = value;
    d.m_or = orFlag;
    return d;
}

// A failed creation is reported by the expectation and then counts as false, so the null pointer
// is not used.
bool holds(SafeArray<Input>& inputs, const CriteriaDesc& d) {
    Criteria* c = Criteria::createCriteria(d, &inputs);
    EXPECT_NE(c, nullptr);
    const bool r = c && c->match();
    delete c;
    return r;
}

} // namespace

TEST(InputCriteriaTest, TheOperatorIdsAreTheHashesOfTheirNames) {
    // The six ids as cooked data stores them.
    const u32 expected[6] = {0x8B2DF96Cu, 0x15285401u, 0x8CAECE26u, 0x4D07B33Fu, 0x158D0FAFu, 0x0FB9AE83u};
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(Criteria::OperatorIds[i], expected[i]);
}

TEST(InputCriteriaTest, SixOperatorsCompareFloatAndIntegerInputs) {
    const f32 nan = std::numeric_limits<f32>::quiet_NaN();
    // With an integer input the constant is cut to a whole number first: 2.9 becomes 2, so 2 < 2.9
    // fails and 3 > 2.9 holds. 4000000000 fits an unsigned 32-bit value but would be negative as a
    // signed one. NaN fails every ordered comparison, so <= cannot be written as the negation of
    // >.
    struct {
        const char* name;
        u32 code;
        bool integer;
        f32 input; // the float input, or the integer input's value
        f32 constant;
        bool holds;
    } rows[] = {
        {"1 < 2", Criteria::Code_Less, false, 1.f, 2.f, true},
        {"2 < 2", Criteria::Code_Less, false, 2.f, 2.f, false},
        {"2 <= 2", Criteria::Code_LessEqual, false, 2.f, 2.f, true},
        {"3 > 2", Criteria::Code_Greater, false, 3.f, 2.f, true},
        {"2 >= 2.5", Criteria::Code_GreaterEqual, false, 2.f, 2.5f, false},
        {"2 == 2", Criteria::Code_Equal, false, 2.f, 2.f, true},
        {"2 != 2", Criteria::Code_NotEqual, false, 2.f, 2.f, false},
        {"NaN < 1 fails", Criteria::Code_Less, false, nan, 1.f, false},
        {"NaN <= 1 fails", Criteria::Code_LessEqual, false, nan, 1.f, false},
        {"NaN > 1 fails", Criteria::Code_Greater, false, nan, 1.f, false},
        {"NaN >= 1 fails", Criteria::Code_GreaterEqual, false, nan, 1.f, false},
        {"NaN == 1 fails", Criteria::Code_Equal, false, nan, 1.f, false},
        {"NaN != 1 holds", Criteria::Code_NotEqual, false, nan, 1.f, true},
        {"int 2 == 2.7 (truncated)", Criteria::Code_Equal, true, 2.f, 2.7f, true},
        {"int 2 == 2.9 (truncated)", Criteria::Code_Equal, true, 2.f, 2.9f, true},
        {"int 3 > 2.9", Criteria::Code_Greater, true, 3.f, 2.9f, true},
        {"int 2 < 2.9", Criteria::Code_Less, true, 2.f, 2.9f, false},
        {"int 2 <= 2.7", Criteria::Code_LessEqual, true, 2.f, 2.7f, true},
        {"int 1 >= 2.7", Criteria::Code_GreaterEqual, true, 1.f, 2.7f, false},
        {"int 5 != 5.5", Criteria::Code_NotEqual, true, 5.f, 5.5f, false},
        {"int compares unsigned", Criteria::Code_Greater, true, 4000000000.f, 1.f, true},
    };
    for (const auto& row : rows) {
        SafeArray<Input> inputs = makeInputs();
        // Only integer rows reach the cast, and their values are non-negative and fit in 32 bits.
        // The NaN rows go to the float input.
        if (row.integer)
            inputs[3].setValue(u32(row.input));
        else
            inputs[0].setValue(row.input);
        EXPECT_EQ(holds(inputs, desc(row.integer ? InputN : InputX, row.code, row.constant)), row.holds) << row.name;
    }
}

TEST(InputCriteriaTest, ListsAreRightNested) {
    // x > 1 (or), y == 1 (and), z == 1: x > 1 || (y == 1 && z == 1).
    struct {
        const char* name;
        f32 x, y, z;
        bool holds;
    } rows[] = {
        {"x alone", 2.f, 0.f, 0.f, true},      {"y and z", 0.f, 1.f, 1.f, true}, {"y without z", 0.f, 1.f, 0.f, false},
        {"z without y", 0.f, 0.f, 1.f, false}, {"none", 0.f, 0.f, 0.f, false},
    };
    SafeArray<Input> inputs = makeInputs();
    Vector<Criteria*> list;
    list.push_back(Criteria::createCriteria(desc(InputX, Criteria::Code_Greater, 1.f, 1), &inputs));
    list.push_back(Criteria::createCriteria(desc(InputY, Criteria::Code_Equal, 1.f, 0), &inputs));
    list.push_back(Criteria::createCriteria(desc(InputZ, Criteria::Code_Equal, 1.f, 0), &inputs));
    // The first row tells the groupings apart: with x = 2 and y = z = 0, x > 1 || (y == 1 && z ==
    // 1) holds, while (x > 1 || y == 1) && z == 1 would fail. The criteria were created once and
    // see each new value.
    for (const auto& row : rows) {
        inputs[0].setValue(row.x);
        inputs[1].setValue(row.y);
        inputs[2].setValue(row.z);
        EXPECT_EQ(Criteria::matchCriteria(list), row.holds) << row.name;
    }
    // With the or-flag cleared on the first, all three must hold; the last
    // criterion's flag changes nothing.
    list[0]->m_or = 0;
    list[2]->m_or = 1;
    inputs[0].setValue(2.f);
    inputs[1].setValue(1.f);
    inputs[2].setValue(0.f);
    // x and y hold but z is 0, so the list fails. The last or-flag has no following criterion to
    // join with.
    EXPECT_FALSE(Criteria::matchCriteria(list));
    inputs[2].setValue(1.f);
    EXPECT_TRUE(Criteria::matchCriteria(list));
    for (Criteria* c : list)
        delete c;
    // An empty list sets no condition, so it matches.
    EXPECT_TRUE(Criteria::matchCriteria(Vector<Criteria*>()));
}

TEST(InputCriteriaTest, AMissingInputOrUnknownOperatorMakesNoCriterion) {
    SafeArray<Input> inputs = makeInputs();
    // Null is the answer for an input name that is not in the array, so callers must check before
    // they match.
    EXPECT_EQ(Criteria::createCriteria(desc(StringID("missing"), Criteria::Code_Equal, 1.f), &inputs), nullptr);
    CriteriaDesc d = desc(InputX, Criteria::Code_Equal, 1.f);
    d.m_operator = StringID("~=");
    EXPECT_EQ(Criteria::createCriteria(d, &inputs), nullptr);
    EXPECT_EQ(Criteria::createCriteria(desc(InputX, Criteria::Code_Equal, 1.f), nullptr), nullptr);
}

TEST(InputCriteriaTest, AnEventSetsTheFirstInputOfItsName) {
    SafeArray<Input> inputs;
    inputs.push_back(Input(InputX, InputType_F32));
    // A second input with the same name: the event sets the first and leaves this one at 0.
    inputs.push_back(Input(InputX, InputType_F32));
    inputs.push_back(Input(InputN, InputType_U32));
    EventSetFloatInput f;
    f.m_input = InputX;
    f.m_value = 0.75f;
    EXPECT_TRUE(setInputFromEvent(inputs, &f));
    EXPECT_EQ(inputs[0].getF32(), 0.75f);
    EXPECT_EQ(inputs[1].getF32(), 0.f);
    EventSetUintInput u;
    u.m_input = InputN;
    u.m_value = 7;
    EXPECT_TRUE(setInputFromEvent(inputs, &u));
    EXPECT_EQ(inputs[2].getU32(), 7u);
    // A float event on an integer input truncates; a name nobody has is refused.
    f.m_input = InputN;
    f.m_value = 3.9f;
    EXPECT_TRUE(setInputFromEvent(inputs, &f));
    EXPECT_EQ(inputs[2].getU32(), 3u);
    f.m_input = StringID("other");
    EXPECT_FALSE(setInputFromEvent(inputs, &f));
    EventSetSpeed other;
    EXPECT_FALSE(setInputFromEvent(inputs, &other));
}

TEST(InputCriteriaTest, ProceduralInputMapsItsRange) {
    // Without flags the input is clamped to its range and mapped linearly to 10..20: 1.5 of 0..2
    // is 0.75, giving 17.5. Wrap turns 4 into 0 and so gives 10, where clamping would give 20.
    // Absolute makes -1 into 1, half the range, so 15. Rate adds the mapped value times dt to the
    // current one. Equal bounds give out-min even in rate mode: 10, not 3 + 10 x 0.5 = 8.
    struct {
        const char* name;
        f32 inMin, inMax;
        u8 flags;
        f32 input;
        f32 current, dt;
        f32 expected;
    } rows[] = {
        {"inside the range", 0.f, 2.f, 0, 1.5f, 0.f, 0.f, 17.5f},
        {"above clamps", 0.f, 2.f, 0, 5.f, 0.f, 0.f, 20.f},
        {"below clamps", 0.f, 2.f, 0, -1.f, 0.f, 0.f, 10.f},
        {"wrap: 5 - 2 x 2 = 1", 0.f, 2.f, ProceduralInputData::Flag_Wrap, 5.f, 0.f, 0.f, 15.f},
        {"wrap on a multiple gives the start", 0.f, 2.f, ProceduralInputData::Flag_Wrap, 4.f, 0.f, 0.f, 10.f},
        {"wrap leaves values below alone", 0.f, 2.f, ProceduralInputData::Flag_Wrap, -1.f, 0.f, 0.f, 10.f},
        {"absolute", 0.f, 2.f, ProceduralInputData::Flag_Absolute, -1.f, 0.f, 0.f, 15.f},
        {"rate: 3 + 15 x 0.5", 0.f, 2.f, ProceduralInputData::Flag_Rate, 1.f, 3.f, 0.5f, 10.5f},
        {"equal bounds give out-min", 1.f, 1.f, 0, 99.f, 0.f, 0.f, 10.f},
        {"equal bounds in rate mode too", 1.f, 1.f, ProceduralInputData::Flag_Rate, 99.f, 3.f, 0.5f, 10.f},
    };
    for (const auto& row : rows) {
        SafeArray<Input> inputs = makeInputs();
        inputs[1].setValue(row.input);
        ProceduralInputData p;
        p.m_inputName = InputY;
        p.m_inMin = row.inMin;
        p.m_inMax = row.inMax;
        p.m_outMin = 10.f;
        p.m_outMax = 20.f;
        p.m_flags = row.flags;
        EXPECT_FLOAT_EQ(p.getValue(row.current, row.dt, inputs), row.expected) << row.name;
    }
    // The example rate: output 2 per second, dt 0.5, current 3.
    SafeArray<Input> inputs = makeInputs();
    inputs[0].setValue(1.f);
    ProceduralInputData rate;
    rate.m_inputName = InputX;
    // Equal output bounds make the mapped value 2 whatever the input is, so the result is 3 + 2 x
    // 0.5 = 4.
    rate.m_outMin = 2.f;
    rate.m_outMax = 2.f;
    rate.setFlag(ProceduralInputData::Flag_Rate, true);
    EXPECT_FLOAT_EQ(rate.getValue(3.f, 0.5f, inputs), 4.f);
    // An integer input reads as its value.
    ProceduralInputData integer;
    integer.m_inputName = InputN;
    // The untouched bounds act as 0 for the input minimum and 0 to 1 for the output, so 5 of 10
    // gives 0.5.
    integer.m_inMax = 10.f;
    inputs[3].setValue(5u);
    EXPECT_FLOAT_EQ(integer.getValue(0.f, 0.f, inputs), 0.5f);
}

TEST(InputCriteriaTest, AMissingInputGivesZeroAndTheCachedIndexIsCheckedAgainstEachArray) {
    ProceduralInputData p;
    p.m_inputName = InputZ;
    p.setFlag(ProceduralInputData::Flag_Rate, true);
    SafeArray<Input> none;
    // A missing input gives 0 even in rate mode, not the current value of 5.
    EXPECT_EQ(p.getValue(5.f, 1.f, none), 0.f);

    // Resolved on a long array, then read with a shorter one and with another
    // order: the index is looked up again, never read past the array.
    p.setFlag(ProceduralInputData::Flag_Rate, false);
    SafeArray<Input> inputs = makeInputs();
    inputs[2].setValue(0.25f);
    EXPECT_FLOAT_EQ(p.getValue(0.f, 0.f, inputs), 0.25f);
    // The first read stores the index it found by name, for later reads to try first.
    EXPECT_EQ(p.m_inputIndex, 2);
    SafeArray<Input> shorter;
    shorter.push_back(Input(InputZ, InputType_F32));
    shorter[0].setValue(0.5f);
    // The cached index 2 lies outside this one-element array, so the name is looked up again and
    // found at 0.
    EXPECT_FLOAT_EQ(p.getValue(0.f, 0.f, shorter), 0.5f);
    EXPECT_EQ(p.m_inputIndex, 0);
    SafeArray<Input> reordered;
    reordered.push_back(Input(InputX, InputType_F32));
    reordered.push_back(Input(InputY, InputType_F32));
    // Index 0 is inside this array but belongs to x. A range check alone would not do: the name at
    // the cached index has to match as well. No input is called z here, so the result is 0.
    EXPECT_EQ(p.getValue(0.f, 0.f, reordered), 0.f);
}

TEST(InputCriteriaTest, RecordsRoundTripWithTheirByteLayout) {
    ProceduralInputData p;
    p.m_inputName = InputX;
    p.m_inMin = 1.f;
    p.m_outMax = 3.f;
    p.m_flags = ProceduralInputData::Flag_Wrap | ProceduralInputData::Flag_Rate;
    const Bytes bytes = testsupport::writeRecord(p);
    // The id takes 4 bytes, the four bounds 16 and the three flags 12, since each flag is written
    // as an int of its own. The cached index is not stored.
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(testsupport::be32At(bytes, 0), InputX.getId());
    EXPECT_EQ(testsupport::be32At(bytes, 20), 1u); // wrap
    EXPECT_EQ(testsupport::be32At(bytes, 24), 0u); // absolute
    EXPECT_EQ(testsupport::be32At(bytes, 28), 1u); // rate
    ProceduralInputData back;
    // A stale index that reading must reset to -1, because it belonged to whatever name the object
    // had before.
    back.m_inputIndex = 3;
    EXPECT_FALSE(testsupport::readRecord(back, bytes.data(), bytes.size()).failed);
    EXPECT_EQ(back.m_flags, p.m_flags);
    EXPECT_EQ(back.m_inMin, 1.f);
    EXPECT_EQ(back.m_inputIndex, -1);

    // Any non-zero int sets a flag bit.
    Bytes hand;
    testsupport::putBE32(hand, InputY.getId());
    for (f32 v : {0.f, 1.f, 0.f, 1.f})
        testsupport::putBEF32(hand, v);
    for (u32 v : {0u, 7u, 0u})
        testsupport::putBE32(hand, v);
    ProceduralInputData fromHand;
    EXPECT_FALSE(testsupport::readRecord(fromHand, hand.data(), hand.size()).failed);
    EXPECT_EQ(fromHand.m_flags, ProceduralInputData::Flag_Absolute);

    CriteriaDesc c = desc(InputN, Criteria::Code_GreaterEqual, 2.5f, 1);
    const Bytes cb = testsupport::writeRecord(c);
    // Four words: input name, operator id, value and or-flag.
    ASSERT_EQ(cb.size(), 16u);
    EXPECT_EQ(testsupport::be32At(cb, 4), 0x4D07B33Fu);
    CriteriaDesc cBack;
    EXPECT_FALSE(testsupport::readRecord(cBack, cb.data(), cb.size()).failed);
    EXPECT_EQ(cBack.m_value, 2.5f);
    EXPECT_EQ(cBack.m_or, 1);

    Input in(InputN, InputType_U32);
    in.setValue(9u);
    const Bytes ib = testsupport::writeRecord(in);
    ASSERT_EQ(ib.size(), 8u); // name then type; never the value
    EXPECT_EQ(testsupport::be32At(ib, 0), InputN.getId());
    // InputType_U32 is stored as 1, so the values of the type enum are part of the file format.
    EXPECT_EQ(testsupport::be32At(ib, 4), 1u);
}
