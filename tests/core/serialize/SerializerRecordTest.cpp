/*
 * Carries one byte image between two scopes: the first fills and writes a record, the second reads
 * the image into another record and writes that again. Each scope ends before s_live is checked,
 * so the records' destructors have run by then, and the factory outlives both.
 */
#include <gtest/gtest.h>

#include "core/object/ObjectFactory.h"
#include "support/Bytes.h"
#include "support/SerializerRecord.h"

namespace {

using namespace testsupport;

// The fuzz target's record, every kind of slot filled: it reads back whole
// into a fresh record, writes again to the same bytes, and leaves no object
// behind.
TEST(SerializerRecordTest, EveryPatternRoundTripsByteForByte) {
    ObjectFactory factory;
    factory.RegisterObject<Circle>();
    factory.RegisterObject<Polygon>();
    Bytes bytes;
    {
        Record r;
        r.m_factory = &factory;
        r.m_int = -7;
        r.m_double = 0.25;
        r.m_text8 = String8("eight");
        r.m_stdText = "std";
        r.m_mode = Mode::Fast;
        r.m_ints.push_back(3);
        r.m_names.push_back(String8("name"));
        r.m_table[StringID("k")] = 1.5f;
        r.m_part = new Part();
        r.m_part->m_id = 5;
        Polygon* polygon = Polygon::CreateNewObjectStatic();
        polygon->m_points.push_back(Vec2d(1.f, 2.f));
        polygon->m_part = new Part();
        r.m_shape = polygon;
        r.m_shapes.push_back(Circle::CreateNewObjectStatic());
        r.m_moreShapes.push_back(Polygon::CreateNewObjectStatic());
        r.m_shapeTable[StringID("one")] = Circle::CreateNewObjectStatic();
        r.m_tail = 0xA5A5A5A5u;
        bytes = writeRecord(r);
        // The tail is the last field written, so its big-endian pattern must fill the final four
        // bytes; an extra or missing byte after it would show here.
        EXPECT_EQ(be32At(bytes, bytes.size() - 4), 0xA5A5A5A5u);
    }
    EXPECT_EQ(s_live, 0);
    {
        Record back;
        back.m_factory = &factory;
        const ReadResult read = readRecord(back, bytes);
        ASSERT_FALSE(read.failed);
        EXPECT_EQ(read.left, 0u);
        EXPECT_EQ(back.m_mode, Mode::Fast);
        // Stops the test on a null shape, since the next check dereferences it.
        ASSERT_NE(back.m_shape, nullptr);
        EXPECT_TRUE(back.m_shape->IsClassCRC(Polygon::GetClassCRCStatic()));
        EXPECT_EQ(writeRecord(back), bytes);
    }
    EXPECT_EQ(s_live, 0);
}

} // namespace
