/*
 * Walks values and small records through a signature serializer over an in-memory archive and
 * compares the bytes left there. While writing, a plain value gives one code byte for its type, a
 * container gives a count code followed by its elements' codes, and enumerations and object groups
 * give none. computeCRC then appends the version words to the same archive and returns a CRC over
 * the whole. Over a reading archive the same calls advance the cursor instead, and computeCRC adds
 * nothing. The remaining tests check the CRC table and the version words on their own.
 */
#include "core/serialize/SerializerObjectSignature.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/id/LocalisationId.h"
#include "core/id/ObjectId.h"
#include "core/id/ObjectPath.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/Crc32.h"
#include "core/serialize/SerializerTestClasses.h"
#include "core/serialize/SerializerTypes.h"
#include "core/serialize/Versioning.h"
#include "core/sound/Volume.h"

using namespace ZOK;
using namespace sertest;

namespace {

// Bit-by-bit CRC-32/BZIP2, independent of the table.
u32 referenceCrc(const std::vector<u8>& bytes) {
    // Bytes enter at the top eight bits because the register shifts left. With no input the loop
    // is skipped and the final inversion turns all ones into 0.
    u32 crc = 0xFFFFFFFFu;
    for (u8 b : bytes) {
        crc ^= u32(b) << 24;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return ~crc;
}

// Twelve big-endian 32-bit words, 48 bytes, in the order serializeAll writes them.
const std::vector<u8> VersionBytes = {0, 0, 0, 10, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 13, 0, 0, 0, 26, 0, 0, 0, 11,
                                      0, 0, 0, 8,  0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0, 75, 0, 0, 0, 5,  0, 0, 0, 2};

struct Signature {
    std::vector<u8> codes; // the bytes before computeCRC
    std::vector<u8> all;   // after it
    u32 crc;
};

// The codes are copied before computeCRC because that call appends to the same archive; copied
// afterwards, codes and all would be equal. The archive is declared before the serializer that
// points to it, so it is destroyed later.
template <class Walk>
Signature signatureOf(Walk walk) {
    ArchiveMemory archive;
    CSerializerObjectSignature s(&archive);
    walk(s);
    Signature out;
    out.codes = bytesOf(archive);
    out.crc = s.computeCRC();
    out.all = bytesOf(archive);
    return out;
}

struct IntFloatString {
    int i = 0;
    float f = 0.f;
    String s;
    bool withEnum = false;
    bool unsignedFirst = false;
    Mode mode = Mode::Off;
    void Serialize(CSerializerObject* ser, ESerializeFlags flags) {
        if (ser->OpenObjectGroup(nullptr, 0)) {
            if (unsignedFirst) {
                // Only the type matters for the code, so a local zero is enough.
                unsigned int u = 0;
                ser->Serialize(nullptr, u);
            } else {
                ser->Serialize(nullptr, i);
            }
            if (withEnum)
                ser->SerializeEnum(nullptr, mode);
            ser->Serialize(nullptr, f);
            ser->Serialize(nullptr, s);
            ser->CloseObjectGroup();
        }
    }
};

} // namespace

TEST(SerializerObjectSignature, IntFloatStringGivesItsCodesThenTheVersions) {
    IntFloatString r;
    Signature sig = signatureOf([&](CSerializerObject& s) { r.Serialize(&s, ESerializeFlag_DataWrite); });
    EXPECT_EQ(sig.codes, (std::vector<u8>{5, 10, 12}));
    std::vector<u8> expected = {5, 10, 12};
    expected.insert(expected.end(), VersionBytes.begin(), VersionBytes.end());
    EXPECT_EQ(sig.all, expected);
    EXPECT_EQ(sig.crc, referenceCrc(expected));
}

TEST(SerializerObjectSignature, EnumerationsLeaveNoTraceButTypesDo) {
    IntFloatString plain, withEnum, retyped;
    withEnum.withEnum = true;
    retyped.unsignedFirst = true;
    const auto walk = [](IntFloatString& r) {
        return signatureOf([&](CSerializerObject& s) { r.Serialize(&s, ESerializeFlag_DataWrite); });
    };
    // The enum walk gives 5, 10, 12 just like the plain one, so their CRCs match. Changing int to
    // unsigned int turns the first code into 6, which must show in the CRC.
    const Signature a = walk(plain), b = walk(withEnum), c = walk(retyped);
    EXPECT_EQ(a.crc, b.crc);
    EXPECT_NE(a.crc, c.crc);
    EXPECT_EQ(c.codes, (std::vector<u8>{6, 10, 12}));
}

TEST(SerializerObjectSignature, EveryOperationHasItsCode) {
    // The calls run in the order of the expected list, so the position of a wrong byte points to
    // its call. Angle and AngleAmount share code 8, and none of these calls gives 19.
    Signature sig = signatureOf([](CSerializerObject& s) {
        unsigned long ul = 0;
        char c = 0;
        unsigned char uc = 0;
        short sh = 0;
        int i = 0;
        unsigned int ui = 0;
        Color color;
        Angle angle;
        AngleAmount amount;
        bool b = false;
        float f = 0;
        double d = 0;
        String str;
        String8 str8;
        StringID id;
        ObjectId oid;
        std::string stds;
        Vec2d v2;
        Vec3d v3;
        Volume vol;
        ObjectPath op;
        LocalisationId loc;
        s.Serialize(nullptr, ul);
        s.Serialize(nullptr, c);
        s.Serialize(nullptr, uc);
        s.Serialize(nullptr, sh);
        s.Serialize(nullptr, i);
        s.Serialize(nullptr, ui);
        s.Serialize(nullptr, color);
        s.Serialize(nullptr, angle);
        s.Serialize(nullptr, amount);
        s.Serialize(nullptr, b);
        s.Serialize(nullptr, f);
        s.Serialize(nullptr, d);
        s.Serialize(nullptr, str);
        s.Serialize(nullptr, str8);
        s.Serialize(nullptr, id);
        s.Serialize(nullptr, oid);
        s.Serialize(nullptr, stds);
        s.Serialize(nullptr, v2);
        s.Serialize(nullptr, v3);
        s.Serialize(nullptr, vol);
        s.WriteArrayCount(nullptr, 5);
        s.Serialize(nullptr, op);
        s.Serialize(nullptr, loc);
        u32 n = 3;
        EXPECT_TRUE(s.ReadArrayCount(nullptr, n)); // no code
        int e = 0;
        s.BeginEnumField(nullptr, e); // no code
        // Describing and ending the enum field and the reserved calls leave no byte either: the
        // expected list ends with 23, from the LocalisationId.
        s.DescribeEnumValue(0, "zero");
        s.EndEnumField();
        s.ReservedOperation();
        EXPECT_FALSE(s.ReservedQueryA());
        EXPECT_FALSE(s.ReservedQueryB());
    });
    EXPECT_EQ(sig.codes,
              (std::vector<u8>{1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23}));
}

TEST(SerializerObjectSignature, ContainersAndObjectsContributeWhatTheWalkedObjectHolds) {
    ObjectFactory factory;
    factory.RegisterObject<Circle>();
    // An empty container still gives its count code 21, and a null polymorphic pointer gives a
    // single 14, the code a StringID has in the test above.
    Vector<int> empty;
    Shape* none = nullptr;
    EXPECT_EQ(signatureOf([&](CSerializerObject& s) { s.Serialize(nullptr, empty, ESerializeFlag_DataWrite); }).codes,
              (std::vector<u8>{21}));
    EXPECT_EQ(signatureOf([&](CSerializerObject& s) {
                  s.SerializeObject(nullptr, none, &factory, ESerializeFlag_DataWrite);
              }).codes,
              (std::vector<u8>{14}));
    // Plain number arrays still give one code per element.
    Vector<float> floats(3);
    EXPECT_EQ(signatureOf([&](CSerializerObject& s) { s.Serialize(nullptr, floats, ESerializeFlag_DataWrite); }).codes,
              (std::vector<u8>{21, 10, 10, 10}));

    // Default-constructed holder: name, (enum), empty arrays and map, null
    // owned object (its presence word), null member, empty list, tail.
    Holder h;
    EXPECT_EQ(signatureOf([&](CSerializerObject& s) { h.Serialize(&s, ESerializeFlag_DataWrite); }).codes,
              (std::vector<u8>{12, 21, 21, 21, 5, 14, 21, 5}));

    // A present object adds its own codes.
    Circle circle;
    Shape* member = &circle;
    Vector<Point> points(2);
    // The circle gives 14, then 5 for the tag written by Shape and 10 for its radius. The two
    // points give one count, 21, then 5, 10, 13 each.
    EXPECT_EQ(signatureOf([&](CSerializerObject& s) {
                  s.SerializeObject(nullptr, member, &factory, ESerializeFlag_DataWrite);
                  s.Serialize(nullptr, points, ESerializeFlag_DataWrite);
              }).codes,
              (std::vector<u8>{14, 5, 10, 21, 5, 10, 13, 5, 10, 13}));
}

TEST(SerializerObjectSignature, ReadingArchiveConsumesOneBytePerCode) {
    // One byte for each of the int, the array count and the float. The middle byte is 10, not the
    // count's own 21, and the count call still returns true.
    const u8 bytes[] = {5, 10, 12};
    ArchiveMemory in(bytes, sizeof(bytes));
    CSerializerObjectSignature s(&in);
    EXPECT_TRUE(s.isReading());
    int i = 7;
    float f = 0;
    s.Serialize(nullptr, i);
    EXPECT_EQ(i, 7); // stores nothing
    EXPECT_TRUE(s.WriteArrayCount(nullptr, 0));
    EXPECT_EQ(in.getCursor(), 2u);
    s.Serialize(nullptr, f);
    EXPECT_EQ(in.getCursor(), 3u);
}

TEST(SerializerObjectSignature, ComputeCRCOfAReadingArchiveIsAPlainCRC) {
    // The usual CRC check input. The length of 9 leaves out the literal's terminating zero, and
    // the known result shows that no version words were added.
    const char text[] = "123456789";
    ArchiveMemory in(text, 9);
    CSerializerObjectSignature s(&in);
    EXPECT_EQ(s.computeCRC(), 0xFC891918u);

    ArchiveMemory empty(nullptr, 0);
    CSerializerObjectSignature e(&empty);
    EXPECT_EQ(e.computeCRC(), 0u);
}

TEST(Crc32, TableAndCheckValue) {
    EXPECT_EQ(CRC::crc32_table[0], 0u);
    // Entry 1 is the polynomial itself: seven shifts bring the single bit to the top, and the
    // eighth pushes it out and mixes the polynomial in.
    EXPECT_EQ(CRC::crc32_table[1], 0x04C11DB7u);
    EXPECT_EQ(CRC::crc32_table[255], 0xB1F740B4u);
    const u8 text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(CRC::compute(text, 9), 0xFC891918u);
    EXPECT_EQ(CRC::compute(text, 0), 0u);
    // Since 7 is odd, the first 256 bytes take every value once before the pattern repeats.
    std::vector<u8> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = u8(i * 7 + 3);
    EXPECT_EQ(CRC::compute(bytes.data(), u32(bytes.size())), referenceCrc(bytes));
}

TEST(Versioning, EngineVersionAndFormatList) {
    EXPECT_EQ(Versioning::getEngineVersion(), 24869u);
    ArchiveMemory out;
    Versioning::serializeAll(out);
    EXPECT_EQ(bytesOf(out), VersionBytes);

    out.rewindForReading();
    Versioning::serializeAll(out);
    EXPECT_EQ(out.getCursor(), 48u);
    EXPECT_FALSE(out.hasFailed());
}

TEST(Versioning, SerializeVersionComparesOnReading) {
    ArchiveMemory out;
    EXPECT_TRUE(Versioning::serializeVersion(out, 13));
    EXPECT_EQ(bytesOf(out), (std::vector<u8>{0, 0, 0, 13}));

    const u8 bytes[] = {0, 0, 0, 0x0D};
    ArchiveMemory a(bytes, 4);
    EXPECT_TRUE(Versioning::serializeVersion(a, 13));
    EXPECT_EQ(a.getCursor(), 4u);
    ArchiveMemory b(bytes, 4);
    // A mismatch, 13 stored against 12 expected, still consumes the whole word.
    EXPECT_FALSE(Versioning::serializeVersion(b, 12));
    EXPECT_EQ(b.getCursor(), 4u);
    ArchiveMemory c(bytes, 3);
    // Three bytes cannot hold the word, and the answer must be false even for version 0, which a
    // value left at zero would equal.
    EXPECT_FALSE(Versioning::serializeVersion(c, 0));
}
