/*
 * Pins down the byte format of the binary serializer and its behaviour on short, corrupt or
 * unexpected input. Most tests write values through a helper that returns the bytes, compare these
 * with a literal list, then read them back through a second serializer on a new archive. The same
 * Serialize call writes or reads depending on the archive's state, so fields have to be visited in
 * the same order both ways. A failure is sticky: once a read fails, later reads give zero. Tests
 * that create Shape objects also compare the live-object count before and after, which exposes
 * leaks in replaced or half-read data.
 */
#include "core/serialize/SerializerObjectBinary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/LocalisationId.h"
#include "core/id/ObjectId.h"
#include "core/id/ObjectPath.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerTestClasses.h"
#include "core/serialize/SerializerTypes.h"
#include "core/sound/Volume.h"

using namespace ZOK;
using namespace sertest;

namespace {

// Runs the callback against a fresh archive and returns what it wrote. The failure check is a
// non-fatal EXPECT, so the bytes come back for comparison even when the write failed.
std::vector<u8> writeWith(const std::function<void(CSerializerObject&)>& write) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    write(s);
    EXPECT_FALSE(s.hasFailed());
    return bytesOf(archive);
}

// One row per serializer operation: how to write a value, the exact bytes,
// and how to read it back and check it.
struct SlotCase {
    // Label for the failure trace, so a mismatch inside the shared loops names its row.
    const char* slot;
    std::function<void(CSerializerObject&)> write;
    std::vector<u8> bytes;
    std::function<bool(CSerializerObject&)> readBack;
};

// Builds a row for a type that has operator== and one Serialize call. The lambdas capture the
// value by copy because they run long after this function has returned.
template <class T>
SlotCase scalarCase(const char* slot, T value, std::vector<u8> bytes) {
    return SlotCase{slot,
                    [value](CSerializerObject& s) {
                        // Serialize takes a reference it may also read into, so the captured
                        // constant is copied to a local first.
                        T v = value;
                        s.Serialize(nullptr, v);
                    },
                    bytes,
                    [value](CSerializerObject& s) {
                        // Starts from the type's default value, so a read that does nothing shows
                        // up as a mismatch for any row whose value differs from that default.
                        T v{};
                        s.Serialize(nullptr, v);
                        return v == value;
                    }};
}

std::vector<SlotCase> slotCases() {
    std::vector<SlotCase> cases;
    // An unsigned long takes four bytes in the stream, even on hosts where the type itself has
    // eight.
    cases.push_back(scalarCase<unsigned long>("3 unsigned long", 0x01020304ul, {1, 2, 3, 4}));
    cases.push_back(scalarCase<char>("4 char", 'A', {0x41}));
    cases.push_back(scalarCase<unsigned char>("5 unsigned char", 0xFE, {0xFE}));
    // Two's complement, high byte first: -2 is 0xFFFE.
    cases.push_back(scalarCase<short>("6 short", -2, {0xFF, 0xFE}));
    cases.push_back(scalarCase<int>("7 int", 0x12345678, {0x12, 0x34, 0x56, 0x78}));
    cases.push_back(scalarCase<unsigned int>("8 unsigned int", 0xCAFEBABEu, {0xCA, 0xFE, 0xBA, 0xBE}));
    cases.push_back(scalarCase<float>("9 float", 1.f, {0x3F, 0x80, 0, 0}));
    // The sign and exponent bits of -2.0 all fall in the first byte, 0xC0; the seven other bytes
    // are zero.
    cases.push_back(scalarCase<double>("10 double", -2.0, {0xC0, 0, 0, 0, 0, 0, 0, 0}));
    cases.push_back(scalarCase<bool>("11 bool", true, {0x01}));
    // The count is in characters, not bytes, and each character takes two bytes: "Hi" is the count
    // 2, then 0x0048 and 0x0069, eight bytes in all with no terminator.
    cases.push_back(SlotCase{"12 String",
                             [](CSerializerObject& s) {
                                 String v("Hi");
                                 s.Serialize(nullptr, v);
                             },
                             {0, 0, 0, 2, 0, 0x48, 0, 0x69},
                             [](CSerializerObject& s) {
                                 String v;
                                 s.Serialize(nullptr, v);
                                 return v == String("Hi") && v.getLen() == 2;
                             }});
    // The target starts with old text: a stored count of 0 has to clear it, not leave it alone.
    cases.push_back(SlotCase{"12 String empty",
                             [](CSerializerObject& s) {
                                 String v;
                                 s.Serialize(nullptr, v);
                             },
                             {0, 0, 0, 0},
                             [](CSerializerObject& s) {
                                 String v("old");
                                 s.Serialize(nullptr, v);
                                 return v.isEmpty() && v.getLen() == 0;
                             }});
    cases.push_back(scalarCase<Vec2d>("13 Vec2d", Vec2d(1.f, -2.f), {0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0}));
    cases.push_back(
        scalarCase<Vec3d>("14 Vec3d", Vec3d(1.f, 2.f, 0.5f), {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0x3F, 0, 0, 0}));
    // Channels are stored blue, green, red, alpha.
    cases.push_back(scalarCase<Color>("16 Color", Color(0.5f, 0.25f, 1.f, 0.f),
                                      {0x3F, 0x80, 0, 0, 0x3E, 0x80, 0, 0, 0x3F, 0, 0, 0, 0, 0, 0, 0}));
    cases.push_back(scalarCase<ObjectId>("17 ObjectId", ObjectId(0x01020304u, 0x05060708u), {1, 2, 3, 4, 5, 6, 7, 8}));
    // Here the count is in bytes, one for each character, so "abc" takes 4 + 3 bytes against the 4
    // + 6 of a String with the same text.
    cases.push_back(SlotCase{"18 String8",
                             [](CSerializerObject& s) {
                                 String8 v("abc");
                                 s.Serialize(nullptr, v);
                             },
                             {0, 0, 0, 3, 0x61, 0x62, 0x63},
                             [](CSerializerObject& s) {
                                 String8 v;
                                 s.Serialize(nullptr, v);
                                 return v == String8("abc") && v.getLen() == 3;
                             }});
    cases.push_back(scalarCase<std::string>("19 std::string", std::string("xy"), {0, 0, 0, 2, 0x78, 0x79}));
    cases.push_back(scalarCase<Angle>("20 Angle", Angle(1.f), {0x3F, 0x80, 0, 0}));
    cases.push_back(scalarCase<AngleAmount>("21 AngleAmount", AngleAmount(2.f), {0x40, 0, 0, 0}));
    cases.push_back(scalarCase<StringID>("23 StringID", StringID(0x97CA628Bu), {0x97, 0xCA, 0x62, 0x8B}));
    cases.push_back(scalarCase<Volume>("24 Volume", Volume(0.5f), {0x3F, 0, 0, 0}));
    cases.push_back(scalarCase<LocalisationId>("25 LocalisationId", LocalisationId(0x102u), {0, 0, 1, 2}));
    // An enumeration is stored as its numeric value in a four-byte word, without its name; Fast is
    // 2. The read starts from Off so that an untouched variable fails the check.
    cases.push_back(SlotCase{"26-28 enumeration",
                             [](CSerializerObject& s) {
                                 Mode m = Mode::Fast;
                                 s.SerializeEnum(nullptr, m);
                             },
                             {0, 0, 0, 2},
                             [](CSerializerObject& s) {
                                 Mode m = Mode::Off;
                                 s.SerializeEnum(nullptr, m);
                                 return m == Mode::Fast;
                             }});
    // Writing and reading a count are separate calls, unlike the other slots, and ReadArrayCount
    // also reports success through its return value.
    cases.push_back(SlotCase{"29/30 array count",
                             [](CSerializerObject& s) { s.WriteArrayCount(nullptr, 7); },
                             {0, 0, 0, 7},
                             [](CSerializerObject& s) {
                                 u32 n = 0;
                                 return s.ReadArrayCount(nullptr, n) && n == 7;
                             }});
    // The class id is written as a bare four-byte word: neither a tag nor a name goes into the
    // stream with it.
    cases.push_back(SlotCase{"class CRC under NAME",
                             [](CSerializerObject& s) {
                                 StringID crc(0xBFC64EFBu);
                                 s.SerializeFactoryClassNameStringID(crc);
                             },
                             {0xBF, 0xC6, 0x4E, 0xFB},
                             [](CSerializerObject& s) {
                                 StringID crc;
                                 s.SerializeFactoryClassNameStringID(crc);
                                 return crc.getId() == 0xBFC64EFBu;
                             }});
    return cases;
}

} // namespace

TEST(SerializerObjectBinary, EverySlotWritesItsExactBytesAndReadsThemBack) {
    for (const SlotCase& c : slotCases()) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(writeWith(c.write), c.bytes);

        // Reads from the literal bytes, not from what was just written, so an error made the same
        // way in writer and reader cannot cancel out.
        ArchiveMemory in(c.bytes.data(), u32(c.bytes.size()));
        CSerializerObjectBinary s(&in);
        ASSERT_TRUE(s.isReading());
        EXPECT_TRUE(c.readBack(s));
        EXPECT_FALSE(s.hasFailed());
        // The read must consume exactly the bytes of the value. One byte too few or too many would
        // shift whatever follows it in a real stream.
        EXPECT_EQ(in.getCursor(), in.getSize());
    }
}

TEST(SerializerObjectBinary, EverySlotFailsCleanlyOnEachTruncation) {
    for (const SlotCase& c : slotCases()) {
        SCOPED_TRACE(c.slot);
        // Tries each proper prefix, from no bytes up to one short of the whole. For "Hi" that is
        // lengths 0 to 7: the first four cut the count and the others cut the text.
        for (size_t len = 0; len < c.bytes.size(); ++len) {
            ArchiveMemory in(c.bytes.data(), u32(len));
            CSerializerObjectBinary s(&in);
            // The result is ignored on purpose: a cut value may still compare equal by chance, and
            // only the failure flag is required.
            c.readBack(s);
            EXPECT_TRUE(s.hasFailed()) << "prefix of " << len << " bytes";
        }
    }
}

TEST(SerializerObjectBinary, ObjectPathGoesThroughItsTextForm) {
    ObjectPath path;
    path.fromString("..|actor");
    std::string text;
    path.toString(text);
    // The expected bytes are built from toString(), so this test fixes the framing and not the
    // spelling of the path. The count is put in a single byte, which holds as long as the text is
    // shorter than 256 bytes.
    std::vector<u8> expected = {0, 0, 0, u8(text.size())};
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(writeWith([&](CSerializerObject& s) { s.Serialize(nullptr, path); }), expected);

    ArchiveMemory in(expected.data(), u32(expected.size()));
    CSerializerObjectBinary s(&in);
    ObjectPath back;
    s.Serialize(nullptr, back);
    std::string backText;
    back.toString(backText);
    EXPECT_EQ(backText, text);
}

TEST(SerializerObjectBinary, StateFollowsTheArchive) {
    ArchiveMemory out;
    CSerializerObjectBinary w(&out);
    EXPECT_FALSE(w.isReading());
    EXPECT_TRUE(w.hasProperty(SerializerProperty_Binary));
    EXPECT_FALSE(w.hasProperty(SerializerProperty_DescribeEnums));
    EXPECT_EQ(w.getFactory(), nullptr);
    // A group opens successfully whatever its name, because this format has no names to look up.
    // Code that tests the result before handling its fields therefore proceeds.
    EXPECT_TRUE(w.OpenObjectGroup("anything", 3));
    EXPECT_EQ(out.getSize(), 0u); // groups leave no trace

    int v = 5;
    w.Serialize(nullptr, v);
    // Rewinding through the serializer switches the archive it borrows as well, and the next call
    // to Serialize reads from the start.
    w.rewindForReading();
    EXPECT_TRUE(w.isReading());
    EXPECT_TRUE(out.isReading());
    int r = 0;
    w.Serialize(nullptr, r);
    EXPECT_EQ(r, 5);
}

TEST(SerializerObjectBinary, OwnedArchiveIsDestroyedWithTheSerializer) {
    // ASan reports a leak if the owned archive survives, a double free if
    // the borrowed one does not.
    { CSerializerObjectBinary s(new (MemoryId::mId_Archive) ArchiveMemory(), 1); }
    // Lives on the stack, so a serializer that deleted it would free memory that never came from
    // the heap. The flag 0 leaves it with the caller.
    ArchiveMemory borrowed;
    { CSerializerObjectBinary s(&borrowed, 0); }
    int v = 1;
    // Uses the archive after an earlier serializer on it is gone. The size of 4 afterwards shows
    // that it still works and that the earlier one wrote nothing. Without the second argument the
    // archive is borrowed too.
    CSerializerObjectBinary again(&borrowed);
    again.Serialize(nullptr, v);
    EXPECT_EQ(borrowed.getSize(), 4u);
}

TEST(SerializerObjectBinary, WriteArrayCountOnReadingSkipsTheWord) {
    const u8 bytes[] = {0, 0, 0, 9, 0, 0, 0, 4};
    ArchiveMemory in(bytes, sizeof(bytes));
    CSerializerObjectBinary s(&in);
    // On a reading stream the argument 123 is ignored and the stored word 9 is stepped over. The
    // cursor then stands at 4, so the next int read is 4 and not 9.
    EXPECT_TRUE(s.WriteArrayCount(nullptr, 123));
    int v = 0;
    s.Serialize(nullptr, v);
    EXPECT_EQ(v, 4);
}

// --- counted arrays ---

TEST(SerializerObjectBinary, ArraysAreACountThenTheElements) {
    // One SafeArray and one Vector go into the same stream, to show that both containers have the
    // same form and that the second begins right after the first.
    SafeArray<int> numbers;
    numbers.push_back(1);
    numbers.push_back(-1);
    Vector<Point> points(1);
    points[0].id = 2;
    points[0].weight = 0.5f;
    points[0].label = "p";
    std::vector<u8> bytes = writeWith([&](CSerializerObject& s) {
        s.Serialize(nullptr, numbers, ESerializeFlag_DataWrite);
        s.Serialize(nullptr, points, ESerializeFlag_DataWrite);
    });
    // The numbers take 4 + 2 * 4 = 12 bytes. The single point takes 4 for the count and 13 for its
    // id, weight and label, since a label "p" is a count of 1 and one byte.
    const std::vector<u8> expected = {0, 0, 0, 2, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF,                   // numbers
                                      0, 0, 0, 1, 0, 0, 0, 2, 0x3F, 0,    0,    0,    0, 0, 0, 1, 'p'}; // points
    EXPECT_EQ(bytes, expected);

    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&in);
    SafeArray<int> n2;
    Vector<Point> p2;
    s.Serialize(nullptr, n2, ESerializeFlag_DataRead);
    s.Serialize(nullptr, p2, ESerializeFlag_DataRead);
    ASSERT_EQ(n2.size(), 2u);
    EXPECT_EQ(n2[1], -1);
    ASSERT_EQ(p2.size(), 1u);
    EXPECT_TRUE(p2[0] == points[0]);
}

namespace {

// Writes the array through the container pattern and, separately, as a count
// followed by one slot call per element: both must give the same bytes, and
// the array must read back whole; every truncation must fail and leave it
// empty.
template <class T>
void checkPlainArray(const std::vector<T>& values) {
    // Written from a Vector but read back into a SafeArray further down, so the two must agree on
    // the form.
    Vector<T> a(values.begin(), values.end());
    const std::vector<u8> bulk =
        writeWith([&](CSerializerObject& s) { s.Serialize(nullptr, a, ESerializeFlag_DataWrite); });
    // Reference bytes: the count and the elements go through separate calls, which any faster path
    // for whole arrays has to match exactly.
    const std::vector<u8> oneByOne = writeWith([&](CSerializerObject& s) {
        s.WriteArrayCount(nullptr, u32(values.size()));
        for (T v : values)
            s.Serialize(nullptr, v);
    });
    EXPECT_EQ(bulk, oneByOne);
    // The elements are packed without padding: three shorts give 4 + 3 * 2 = 10 bytes. This holds
    // for types whose stored size equals sizeof(T), so a type such as unsigned long does not
    // belong in this check.
    EXPECT_EQ(bulk.size(), 4 + values.size() * sizeof(T));

    ArchiveMemory in(bulk.data(), u32(bulk.size()));
    CSerializerObjectBinary r(&in);
    SafeArray<T> back;
    r.Serialize(nullptr, back, ESerializeFlag_DataRead);
    ASSERT_EQ(back.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(back[u32(i)], values[i]);
    // Starts at 4, so the count is intact and the cut falls among the elements. With three ints
    // behind the count, the lengths 4 to 15 are tried.
    for (size_t len = 4; len < bulk.size(); ++len) {
        ArchiveMemory cut(bulk.data(), u32(len));
        CSerializerObjectBinary c(&cut);
        // Begins with three elements, so the empty result shows that old contents are discarded
        // after a failed read and not merely left unfilled.
        Vector<T> v(3);
        c.Serialize(nullptr, v, ESerializeFlag_DataRead);
        EXPECT_TRUE(c.hasFailed());
        EXPECT_TRUE(v.empty());
    }
}

} // namespace

TEST(SerializerObjectBinary, PlainNumberArraysKeepTheElementImage) {
    // Includes a zero and a byte with its top bit set: neither may end the array or change on the
    // way through.
    checkPlainArray<char>({'a', char(0xFF), 0});
    checkPlainArray<unsigned char>({1, 2, 0xFE});
    checkPlainArray<short>({-2, 0x1234, 7});
    checkPlainArray<int>({-1, 0x01020304, 0});
    checkPlainArray<unsigned int>({0xDEADBEEFu, 1u});
    checkPlainArray<float>({1.f, -0.5f, 3.25f, 1e30f});
    checkPlainArray<double>({1.0, -2.5e-300});
    // 300 ints make 1200 bytes of elements. The multiplier is odd, so the low 32 bits of the
    // products all differ, and a chunk that is repeated, dropped or out of place changes the
    // result.
    std::vector<int> many(300);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = int(i * 2654435761u);
    checkPlainArray<int>(many); // spans several write chunks
}

TEST(SerializerObjectBinary, ArrayReadCutsOrGrowsToTheStoredCount) {
    // The stored count decides the final size: three elements are in the array, one is in the
    // stream, so one remains and it holds the stored 7.
    const u8 one[] = {0, 0, 0, 1, 0, 0, 0, 7};
    ArchiveMemory in(one, sizeof(one));
    CSerializerObjectBinary s(&in);
    SafeArray<int> a;
    a.push_back(1);
    a.push_back(2);
    a.push_back(3);
    s.Serialize(nullptr, a, ESerializeFlag_DataRead);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0], 7);

    const u8 empty[] = {0, 0, 0, 0};
    ArchiveMemory in2(empty, sizeof(empty));
    CSerializerObjectBinary s2(&in2);
    // A count of 0 empties the five-element array and is a successful read, not a failure.
    Vector<int> v(5, 1);
    s2.Serialize(nullptr, v, ESerializeFlag_DataRead);
    EXPECT_TRUE(v.empty());
    EXPECT_FALSE(s2.hasFailed());
}

TEST(SerializerObjectBinary, HugeCountsFailBeforeAnyAllocation) {
    // 0xFFFFFFFF elements with 4 bytes behind the count: refused at once;
    // the array comes out empty and nothing was allocated for the count.
    const u8 bytes[] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1};
    // The rows put the same eight bytes through different containers, since each has its own
    // reading code that has to check the count. The lambdas check the container and the loop below
    // checks the stream.
    struct Case {
        const char* what;
        std::function<void(CSerializerObject&)> read;
    } cases[] = {
        {"SafeArray<int>",
         [](CSerializerObject& s) {
             SafeArray<int> a;
             // An element is present beforehand, so the size of 0 afterwards means it was cleared.
             a.push_back(9);
             s.Serialize(nullptr, a, ESerializeFlag_DataRead);
             EXPECT_EQ(a.size(), 0u);
             // Some spare capacity from the push_back is allowed; the limit only rules out memory
             // reserved according to the count.
             EXPECT_LE(a.capacity(), 8u);
         }},
        {"Vector<String>",
         [](CSerializerObject& s) {
             Vector<String> a;
             s.Serialize(nullptr, a, ESerializeFlag_DataRead);
             EXPECT_TRUE(a.empty());
         }},
        {"Vector<Point>",
         [](CSerializerObject& s) {
             Vector<Point> a;
             s.Serialize(nullptr, a, ESerializeFlag_DataRead);
             EXPECT_TRUE(a.empty());
             // A limit and not an exact figure: a little growth is accepted as long as it does not
             // follow the stored count.
             EXPECT_LT(a.capacity(), 16u);
         }},
        {"Map<StringID, float>",
         [](CSerializerObject& s) {
             Map<StringID, float> m;
             s.Serialize(nullptr, m, ESerializeFlag_DataRead);
             EXPECT_TRUE(m.empty());
         }},
        {"object list",
         [](CSerializerObject& s) {
             Vector<Shape*> list;
             // No factory is passed, and none is needed: the read is expected to fail on the count
             // before any element has to be created.
             s.SerializeObjectList(nullptr, list, nullptr, ESerializeFlag_DataRead);
             EXPECT_TRUE(list.empty());
         }},
        {"String",
         [](CSerializerObject& s) {
             String t;
             s.Serialize(nullptr, t);
             EXPECT_TRUE(t.isEmpty());
         }},
        {"std::string",
         [](CSerializerObject& s) {
             std::string t;
             s.Serialize(nullptr, t);
             EXPECT_TRUE(t.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiveMemory in(bytes, sizeof(bytes));
        CSerializerObjectBinary s(&in);
        c.read(s);
        EXPECT_TRUE(s.hasFailed());
        // Every read after the failure yields zero.
        int after = 5;
        s.Serialize(nullptr, after);
        EXPECT_EQ(after, 0);
    }
}

namespace {

// A record whose fields take part only in checkpoint passes: in a data
// pass it takes no bytes at all.
struct CheckpointOnly {
    int value = 3;
    void Serialize(CSerializerObject* s, ESerializeFlags flags) {
        // The group is opened and closed in data passes too; only the field inside depends on the
        // flag. Neither call puts bytes in the stream, so a data pass leaves nothing behind.
        if (s->OpenObjectGroup(nullptr, 0)) {
            if (flags & ESerializeFlag_Checkpoint)
                s->Serialize(nullptr, value);
            s->CloseObjectGroup();
        }
    }
};

} // namespace

TEST(SerializerObjectBinary, ElementsWithoutBytesStillReadTheirCount) {
    Vector<CheckpointOnly> a(40);
    std::vector<u8> bytes = writeWith([&](CSerializerObject& s) { s.Serialize(nullptr, a, ESerializeFlag_DataWrite); });
    // Forty elements and only the count in the stream. On reading, the count 40 has no bytes
    // behind it and is still valid, so a check of count against remaining bytes must not assume
    // that an element takes at least one byte.
    ASSERT_EQ(bytes.size(), 4u);
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&in);
    Vector<CheckpointOnly> b;
    s.Serialize(nullptr, b, ESerializeFlag_DataRead);
    EXPECT_FALSE(s.hasFailed());
    EXPECT_EQ(b.size(), 40u);
}

// --- maps ---

TEST(SerializerObjectBinary, MapReadKeepsEntriesTheStreamDoesNotHold) {
    Map<StringID, float> m;
    // Inserted as 2, then 1, so the sorted output cannot be a result of insertion order.
    m[StringID(2u)] = 2.f;
    m[StringID(1u)] = 1.f;
    std::vector<u8> bytes = writeWith([&](CSerializerObject& s) { s.Serialize(nullptr, m, ESerializeFlag_DataWrite); });
    // Ascending keys.
    const std::vector<u8> expected = {0, 0, 0, 2, 0, 0, 0, 1, 0x3F, 0x80, 0, 0, 0, 0, 0, 2, 0x40, 0, 0, 0};
    EXPECT_EQ(bytes, expected);

    // Covers the three possibilities for a key: 2 is in both and its 9 is overwritten by 2, 1 is
    // only in the stream and is added, 5 is only in the target and stays. That gives three
    // entries.
    Map<StringID, float> target;
    target[StringID(2u)] = 9.f;
    target[StringID(5u)] = 5.f;
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&in);
    s.Serialize(nullptr, target, ESerializeFlag_DataRead);
    ASSERT_EQ(target.size(), 3u);
    EXPECT_EQ(target[StringID(1u)], 1.f);
    EXPECT_EQ(target[StringID(2u)], 2.f);
    EXPECT_EQ(target[StringID(5u)], 5.f);
}

TEST(SerializerObjectBinary, MapOfObjectsWritesNullAsInvalidCRC) {
    ObjectFactory factory;
    factory.RegisterObject<Circle>();
    // Taken before any shape is made. The inner braces end the lifetime of the objects under test,
    // so the comparison at the end sees only what leaked.
    const int live = Shape::s_live;
    {
        Map<StringID, Shape*> m;
        // A null value keeps its entry: it is written as the key and the word FF FF FF FF, with no
        // fields after it.
        m[StringID(7u)] = nullptr;
        Circle* c = new (MemoryId::mId_Factory) Circle();
        c->m_tag = 4;
        m[StringID(8u)] = c;
        std::vector<u8> bytes =
            writeWith([&](CSerializerObject& s) { s.Serialize(nullptr, m, &factory, ESerializeFlag_DataWrite); });
        const u32 crc = Circle::GetClassCRCStatic();
        // The total is 4 + 8 + 16 = 28 bytes. The circle's record is its tag 4 and then its
        // radius, 1.0, which the test leaves at the default.
        const std::vector<u8> expected = {
            0, 0, 0, 2,                                                                                     // count
            0, 0, 0, 7, 0xFF,          0xFF,          0xFF,         0xFF,                                   // 7: null
            0, 0, 0, 8, u8(crc >> 24), u8(crc >> 16), u8(crc >> 8), u8(crc), 0, 0, 0, 4, 0x3F, 0x80, 0, 0}; // 8: circle
        EXPECT_EQ(bytes, expected);

        Map<StringID, Shape*> back;
        back[StringID(8u)] = new (MemoryId::mId_Factory) Box(); // replaced, and destroyed
        ArchiveMemory in(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&in);
        s.Serialize(nullptr, back, &factory, ESerializeFlag_DataRead);
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[StringID(7u)], nullptr);
        ASSERT_NE(back[StringID(8u)], nullptr);
        EXPECT_EQ(back[StringID(8u)]->GetObjectClassCRC(), crc);
        EXPECT_EQ(back[StringID(8u)]->m_tag, 4);
        // The maps hold plain pointers, so the test frees the objects itself. Deleting the null
        // under key 7 does nothing.
        for (auto& e : m)
            delete e.second;
        for (auto& e : back)
            delete e.second;
    }
    EXPECT_EQ(Shape::s_live, live);
}

// --- owned and polymorphic objects ---

TEST(SerializerObjectBinary, OwnedObjectIsAPresenceWordThenTheObject) {
    // A member of fixed type needs only a word for present or absent, so null is 0 here. The
    // polymorphic form further down uses FF FF FF FF instead.
    Point* none = nullptr;
    EXPECT_EQ(writeWith([&](CSerializerObject& s) { s.SerializeObject(nullptr, none, ESerializeFlag_DataWrite); }),
              (std::vector<u8>{0, 0, 0, 0}));

    Point* p = new Point();
    p->id = 1;
    std::vector<u8> bytes =
        writeWith([&](CSerializerObject& s) { s.SerializeObject("CONTENT", p, ESerializeFlag_DataWrite); });
    // Presence word 1, id 1, weight 0 and an empty label, four bytes each. The name "CONTENT"
    // given to the call leaves no trace.
    EXPECT_EQ(bytes, (std::vector<u8>{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Reading 1 into null creates; reading 0 destroys.
    Point* q = nullptr;
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&in);
    s.SerializeObject(nullptr, q, ESerializeFlag_DataRead);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->id, 1);

    const u8 zero[] = {0, 0, 0, 0};
    ArchiveMemory in0(zero, sizeof(zero));
    CSerializerObjectBinary s0(&in0);
    // Reading 0 destroys the object made by the previous read and sets the pointer to null, which
    // is why the test deletes p at the end but not q.
    s0.SerializeObject(nullptr, q, ESerializeFlag_DataRead);
    EXPECT_EQ(q, nullptr);
    delete p;
}

TEST(SerializerObjectBinary, PolymorphicMemberIsItsClassCRCThenItsFields) {
    ObjectFactory factory;
    factory.RegisterObject<Circle>();
    factory.RegisterObject<Box>();
    const int live = Shape::s_live;
    {
        Shape* none = nullptr;
        EXPECT_EQ(writeWith([&](CSerializerObject& s) {
                      s.SerializeObject(nullptr, none, &factory, ESerializeFlag_DataWrite);
                  }),
                  (std::vector<u8>{0xFF, 0xFF, 0xFF, 0xFF}));

        Shape* circle = new (MemoryId::mId_Factory) Circle();
        circle->m_tag = 3;
        std::vector<u8> bytes = writeWith(
            [&](CSerializerObject& s) { s.SerializeObject(nullptr, circle, &factory, ESerializeFlag_DataWrite); });
        // Computed from the class name, so the check also ties the stored word to the hash of
        // "Circle".
        const u32 crc = ClassCRC::hash("Circle");
        EXPECT_EQ(bytes,
                  (std::vector<u8>{u8(crc >> 24), u8(crc >> 16), u8(crc >> 8), u8(crc), 0, 0, 0, 3, 0x3F, 0x80, 0, 0}));

        // Same class: the existing object is kept and read into.
        Shape* existing = new (MemoryId::mId_Factory) Circle();
        // Remembers the address: after the read the pointer must be the same, because other code
        // may hold it when the class has not changed.
        Shape* keep = existing;
        ArchiveMemory in(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&in);
        s.SerializeObject(nullptr, existing, &factory, ESerializeFlag_DataRead);
        EXPECT_EQ(existing, keep);
        EXPECT_EQ(existing->m_tag, 3);

        // Another class: replaced by a new Circle, made by the serializer's
        // own factory when the call site names none.
        Shape* box = new (MemoryId::mId_Factory) Box();
        ArchiveMemory in2(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s2(&in2);
        // The call below passes null as its factory, so the class is looked up in this one.
        s2.setFactory(&factory);
        s2.SerializeObject(nullptr, box, nullptr, ESerializeFlag_DataRead);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetObjectClassCRC(), crc);

        // FF FF FF FF destroys the existing member.
        const u8 null[] = {0xFF, 0xFF, 0xFF, 0xFF};
        ArchiveMemory in3(null, sizeof(null));
        CSerializerObjectBinary s3(&in3);
        s3.SerializeObject(nullptr, existing, &factory, ESerializeFlag_DataRead);
        EXPECT_EQ(existing, nullptr);
        EXPECT_FALSE(s3.hasFailed());
        // Only circle and box are left to free; existing was destroyed by the read of the null
        // word just above.
        delete circle;
        delete box;
    }
    EXPECT_EQ(Shape::s_live, live);
}

TEST(SerializerObjectBinary, PolymorphicMemberOfUnknownOrWrongClassStaysNullAndFailsTheStream) {
    ObjectFactory factory;
    factory.RegisterObject<Circle>();
    factory.RegisterObject<Gadget>();
    const int shapes = Shape::s_live;
    // Gadgets are counted as well: if one is created before its type is found not to fit a Shape
    // member, it must be destroyed again.
    const int gadgets = Gadget::s_live;
    // Three ways in which a stored class cannot become a Shape. In the last row the class itself
    // is valid and only the means to create it is absent.
    struct Case {
        const char* what;
        u32 crc;
    } cases[] = {
        {"unknown class", 0x12345678u},
        {"a class that is not a Shape", Gadget::GetClassCRCStatic()},
        {"no factory at all", Circle::GetClassCRCStatic()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A field, then the CRC, then four bytes that belong to the object,
        // then the next field.
        const u8 bytes[] = {0, 0, 0, 9, u8(c.crc >> 24), u8(c.crc >> 16), u8(c.crc >> 8), u8(c.crc), 0, 0, 0, 5,
                            0, 0, 0, 6};
        ArchiveMemory in(bytes, sizeof(bytes));
        CSerializerObjectBinary s(&in);
        int before = 0;
        s.Serialize(nullptr, before);
        // Starts as a live Box, so the null afterwards and the final count show that the old
        // object is destroyed even though no new one replaces it.
        Shape* member = new (MemoryId::mId_Factory) Box(); // another class: destroyed
        // The CRC doubles as the selector: the row with Circle's CRC is the one that passes no
        // factory. The serializer has none of its own here either.
        const bool withFactory = c.crc != Circle::GetClassCRCStatic();
        s.SerializeObject(nullptr, member, withFactory ? &factory : nullptr, ESerializeFlag_DataRead);
        EXPECT_EQ(member, nullptr);
        // The object's record has no size to skip it by: nothing after it
        // is read as if it were the next field.
        EXPECT_TRUE(s.hasFailed());
        int next = 0;
        s.Serialize(nullptr, next);
        // Zero and not 5, the next word in the buffer: after the failure the stream gives out no
        // more data.
        EXPECT_EQ(next, 0);
        const ReadFailure failure = s.getReadFailure();
        EXPECT_EQ(failure.cause, ReadFailureCause::UnknownClass);
        // The offset is where the CRC starts, just after the four-byte field, and not where the
        // cursor stood after reading it. The detail is the CRC itself, which tells a maintainer
        // which class was asked for.
        EXPECT_EQ(failure.offset, 4u);
        EXPECT_EQ(failure.detail, c.crc);
    }
    EXPECT_EQ(Shape::s_live, shapes);
    EXPECT_EQ(Gadget::s_live, gadgets);
}

TEST(SerializerObjectBinary, ObjectListDropsNullElementsAndFailsOnAClassItCannotMake) {
    ObjectFactory factory;
    factory.RegisterObject<Circle>();
    factory.RegisterObject<Box>();
    const int live = Shape::s_live;
    const u32 c = Circle::GetClassCRCStatic();
    const u32 b = Box::GetClassCRCStatic();
    {
        // Three elements: a circle (tag 1, radius 2), a null one (no record),
        // then a box: the list comes out as circle, box.
        std::vector<u8> bytes = {
            0,    0, 0, 3, u8(c >> 24), u8(c >> 16), u8(c >> 8), u8(c), 0,           0,           0,          1,
            0x40, 0, 0, 0, 0xFF,        0xFF,        0xFF,       0xFF,  u8(b >> 24), u8(b >> 16), u8(b >> 8), u8(b),
            0,    0, 0, 2, 0x3F,        0x80,        0,          0,     0x3F,        0x80,        0,          0};
        // Longer than the stored count, so that one list shows an element reused, one dropped, one
        // replaced and one cut off.
        Vector<Shape*> list;
        list.push_back(new (MemoryId::mId_Factory) Circle()); // reused in place
        // Kept to check that an element of the right class is filled in place and not recreated.
        Shape* first = list[0];
        list.push_back(new (MemoryId::mId_Factory) Circle()); // null at its position: destroyed
        list.push_back(new (MemoryId::mId_Factory) Circle());
        list.push_back(new (MemoryId::mId_Factory) Circle()); // beyond the count: destroyed
        ArchiveMemory in(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&in);
        s.SerializeObjectList(nullptr, list, &factory, ESerializeFlag_DataRead);
        EXPECT_FALSE(s.hasFailed());
        // Three elements are stored but the null one takes no place, so the box at stored position
        // 2 ends up at index 1. Positions in the list need not match those in the stream.
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0], first);
        EXPECT_EQ(list[0]->m_tag, 1);
        EXPECT_EQ(static_cast<Circle*>(list[0])->m_radius, 2.f);
        EXPECT_EQ(list[1]->GetObjectClassCRC(), b);
        EXPECT_EQ(static_cast<Box*>(list[1])->m_size, Vec2d(1.f, 1.f));
        // The null element still uses up its four-byte word; without that the box would be read
        // from the wrong place.
        EXPECT_EQ(in.getCursor(), in.getSize());

        // And written back: count, then each element's CRC and record.
        std::vector<u8> again = writeWith(
            [&](CSerializerObject& w) { w.SerializeObjectList(nullptr, list, &factory, ESerializeFlag_DataWrite); });
        // Count, circle (CRC, tag, radius) and box (CRC, tag, two floats): 32 bytes. The input had
        // 36, so a null element does not survive a read and a write.
        EXPECT_EQ(again.size(), 4u + 12u + 16u);
        EXPECT_EQ(again[3], 2);
        for (Shape* e : list)
            delete e;
    }
    {
        // A circle, then a class no factory makes, whose record happens to
        // look like a box: the stream fails at the unknown CRC and the list
        // keeps only what was read before it.
        std::vector<u8> bytes = {
            0,    0, 0, 3, u8(c >> 24), u8(c >> 16), u8(c >> 8), u8(c), 0,           0,           0,          1,
            0x40, 0, 0, 0, 0xAB,        0xCD,        0xEF,       0x01,  u8(b >> 24), u8(b >> 16), u8(b >> 8), u8(b),
            0,    0, 0, 2, 0x3F,        0x80,        0,          0,     0x3F,        0x80,        0,          0};
        Vector<Shape*> list;
        // Three circles stand ready, but only the first is read successfully. The other two have
        // to be destroyed and removed, not left in the list with their old values.
        for (int i = 0; i < 3; ++i)
            list.push_back(new (MemoryId::mId_Factory) Circle());
        ArchiveMemory in(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&in);
        s.SerializeObjectList(nullptr, list, &factory, ESerializeFlag_DataRead);
        EXPECT_TRUE(s.hasFailed());
        const ReadFailure failure = s.getReadFailure();
        EXPECT_EQ(failure.cause, ReadFailureCause::UnknownClass);
        // Four bytes of count and twelve of circle come before the unknown CRC, which puts it at
        // 16.
        EXPECT_EQ(failure.offset, 16u);
        EXPECT_EQ(failure.detail, 0xABCDEF01u);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->m_tag, 1);
        for (Shape* e : list)
            delete e;
    }
    EXPECT_EQ(Shape::s_live, live);
}

// --- nested round trips and bad streams ---

namespace {

// Gives a Holder plain fields, arrays, a table, an owned object and polymorphic ones. The tests
// never free what is allocated here: they rely on the Holder to release it when it goes out of
// scope, and the live count confirms that for the shapes.
void fill(Holder& h, ObjectFactory* factory) {
    h.factory = factory;
    h.name = "holder";
    h.mode = Mode::Slow;
    for (int i = 0; i < 5; ++i)
        h.numbers.push_back(i * 11);
    h.points.resize(3);
    for (int i = 0; i < 3; ++i) {
        h.points[i].id = i;
        h.points[i].weight = 0.25f * float(i);
        // The middle point has an empty label, so a text of length zero is followed by more data
        // and must not upset the fields after it.
        h.points[i].label = i == 1 ? "" : "point";
    }
    h.table[StringID("speed")] = 3.5f;
    h.table[StringID("size")] = -1.f;
    h.owned = new Point();
    h.owned->id = 42;
    h.owned->label = "owned";
    Box* box = new (MemoryId::mId_Factory) Box();
    box->m_tag = 9;
    box->m_size = Vec2d(2.f, 3.f);
    h.shape = box;
    // Two different classes in one list, so each element has to be created from its own stored
    // CRC.
    h.shapes.push_back(new (MemoryId::mId_Factory) Circle());
    h.shapes.push_back(new (MemoryId::mId_Factory) Box());
    h.shapes[0]->m_tag = 100;
    h.tail = 0x7777;
}

// Takes a non-const reference because Holder::Serialize is used for both directions.
std::vector<u8> writeHolder(Holder& h) {
    return writeWith([&](CSerializerObject& s) { h.Serialize(&s, ESerializeFlag_DataWrite); });
}

} // namespace

TEST(SerializerObjectBinary, NestedRecordRoundTrips) {
    ObjectFactory factory;
    factory.RegisterObject<Circle>();
    factory.RegisterObject<Box>();
    const int live = Shape::s_live;
    {
        Holder a;
        fill(a, &factory);
        std::vector<u8> bytes = writeHolder(a);

        Holder b;
        // Set by hand before reading, since the shapes in the stream can only be created through a
        // factory.
        b.factory = &factory;
        ArchiveMemory in(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary s(&in);
        b.Serialize(&s, ESerializeFlag_DataRead);
        ASSERT_FALSE(s.hasFailed());
        // Everything written has been read, with no bytes left over.
        EXPECT_EQ(in.getCursor(), in.getSize());

        EXPECT_TRUE(b.name == a.name);
        EXPECT_EQ(b.mode, Mode::Slow);
        ASSERT_EQ(b.numbers.size(), 5u);
        EXPECT_EQ(b.numbers[4], 44);
        ASSERT_EQ(b.points.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(b.points[i] == a.points[i]);
        EXPECT_EQ(b.table.size(), 2u);
        EXPECT_EQ(b.table[StringID("speed")], 3.5f);
        ASSERT_NE(b.owned, nullptr);
        EXPECT_TRUE(*b.owned == *a.owned);
        ASSERT_NE(b.shape, nullptr);
        EXPECT_EQ(b.shape->GetObjectClassCRC(), Box::GetClassCRCStatic());
        EXPECT_EQ(static_cast<Box*>(b.shape)->m_size, Vec2d(2.f, 3.f));
        ASSERT_EQ(b.shapes.size(), 2u);
        EXPECT_EQ(b.shapes[0]->m_tag, 100);
        EXPECT_EQ(b.shapes[1]->GetObjectClassCRC(), Box::GetClassCRCStatic());
        EXPECT_EQ(b.tail, 0x7777);

        // Writing the copy gives the same bytes.
        EXPECT_EQ(writeHolder(b), bytes);
    }
    EXPECT_EQ(Shape::s_live, live);
}

TEST(SerializerObjectBinary, EveryTruncationOfANestedRecordFailsCleanly) {
    ObjectFactory factory;
    factory.RegisterObject<Circle>();
    factory.RegisterObject<Box>();
    const int live = Shape::s_live;
    {
        Holder a;
        fill(a, &factory);
        std::vector<u8> bytes = writeHolder(a);
        // A new Holder and archive for each length, so nothing read from one prefix can hide a
        // failure in the next. The full length is left out because that read succeeds.
        for (size_t len = 0; len < bytes.size(); ++len) {
            Holder b;
            b.factory = &factory;
            ArchiveMemory in(bytes.data(), u32(len));
            CSerializerObjectBinary s(&in);
            b.Serialize(&s, ESerializeFlag_DataRead);
            // A fatal check, with the length printed: the first prefix that is wrongly accepted
            // ends the test and names itself.
            ASSERT_TRUE(s.hasFailed()) << len;
            // No null entry is left in the lists.
            for (Shape* e : b.shapes)
                ASSERT_NE(e, nullptr);
        }
    }
    // Covers the objects created before each cut: partly read holders must release them as fully
    // read ones do.
    EXPECT_EQ(Shape::s_live, live);
}

TEST(SerializerObjectBinary, CorruptedBytesNeverReadOutOfBounds) {
    // Each byte of a valid stream flipped in turn: the read may succeed with
    // other values or fail, but never crashes, leaks or reads outside the
    // buffer (ASan watches).
    ObjectFactory factory;
    factory.RegisterObject<Circle>();
    factory.RegisterObject<Box>();
    factory.RegisterObject<Gadget>();
    const int live = Shape::s_live;
    {
        Holder a;
        fill(a, &factory);
        const std::vector<u8> bytes = writeHolder(a);
        // All bits, the top bit and the lowest bit. On a stored count of 5, flipping the top bit
        // of its first byte gives 0x80000005, far more than the stream holds, while flipping the
        // lowest bit of its last byte gives 4, a plausible count that shifts the fields after it.
        const u8 patterns[] = {0xFF, 0x80, 0x01};
        for (u8 pattern : patterns) {
            for (size_t i = 0; i < bytes.size(); ++i) {
                // Starts again from the valid bytes, so exactly one byte is wrong in each attempt.
                std::vector<u8> bad = bytes;
                bad[i] ^= pattern;
                Holder b;
                b.factory = &factory;
                ArchiveMemory in(bad.data(), u32(bad.size()));
                CSerializerObjectBinary s(&in);
                b.Serialize(&s, ESerializeFlag_DataRead);
                // The failure flag is not checked, since a changed number or letter is still a
                // valid stream. Only the cursor's limit applies in each case.
                EXPECT_LE(in.getCursor(), in.getSize());
            }
        }
    }
    EXPECT_EQ(Shape::s_live, live);
}

TEST(SerializerObjectBinary, WithoutAnArchiveEverythingFails) {
    // A null archive is accepted by the constructor, and the first use reports the failure through
    // hasFailed() without a crash.
    CSerializerObjectBinary s(nullptr);
    int v = 3;
    s.Serialize(nullptr, v);
    EXPECT_TRUE(s.hasFailed());
    Vector<int> a;
    // The array form is called in the writing direction too: with no archive behind the serializer
    // it must return and leave the empty array empty.
    s.Serialize(nullptr, a, ESerializeFlag_DataWrite);
    EXPECT_TRUE(a.empty());
}
