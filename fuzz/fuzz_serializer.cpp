// Fuzzes the binary serializer on a record that uses every pattern of the
// serializer walk: each value slot, an enumeration, counted arrays of numbers,
// texts and records, a map of values and a map of polymorphic objects, an
// owned object of a known class, a polymorphic member and polymorphic lists,
// made through a factory of two classes.
//
// The input is read into a fresh record; when that read succeeds the record
// is written, read back into a second record (which must succeed and take
// every byte) and written again: both writes must be the same bytes. The
// input is then read a second time into the filled record, which reuses the
// objects it holds. No object may outlive its record.
//
// The same input is also read as each of the engine's small value records
// that other templates embed (curve parameters, a Bezier curve's points, the
// curve renderer's template): a read that succeeds must write bytes that
// read back whole and write again the same.
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/archive/ArchiveMemory.h"
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/id/ObjectId.h"
#include "core/id/ObjectPath.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/object/IRTTIObject.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/serialize/SerializerTypes.h"
#include "core/sound/Volume.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/curves/BaseCurveParams.h"
#include "engine/curves/BezierCurve.h"
#include "engine/curves/BezierCurveRenderer.h"
#include "fuzz/FuzzSupport.h"
#include "support/SerializerRecord.h"

using namespace ZOK;

namespace {

using namespace testsupport;

ObjectFactory* s_factory = nullptr;

std::vector<u8> write(Record& record) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    record.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a record writes");
    return zokfuzz::bytesOf(archive);
}

// Reads bytes into the record; true when the read did not fail. With whole,
// also that every byte was taken.
bool read(Record& record, const u8* data, size_t size, bool whole = false) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    record.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

// Reading what was written gives a record that writes the same bytes.
bool roundTrips(const std::vector<u8>& bytes, bool report = false) {
    Record copy;
    copy.m_factory = s_factory;
    if (!read(copy, bytes.data(), bytes.size(), true))
        return false;
    const std::vector<u8> again = write(copy);
    if (report)
        zokfuzz::checkSame(bytes, again, "a written record read back writes the same bytes");
    return again == bytes;
}

template <class T>
std::vector<u8> writeValue(T& value) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    value.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a value record writes");
    return zokfuzz::bytesOf(archive);
}

template <class T>
bool readValue(T& value, const u8* data, size_t size, bool whole = false) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    value.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

template <class T>
bool valueRoundTrips(const std::vector<u8>& bytes, bool report = false) {
    T copy;
    if (!readValue(copy, bytes.data(), bytes.size(), true))
        return false;
    const std::vector<u8> again = writeValue(copy);
    if (report)
        zokfuzz::checkSame(bytes, again, "a written value record read back writes the same bytes");
    return again == bytes;
}

template <class T>
void fuzzValue(const u8* data, size_t size) {
    T value;
    if (readValue(value, data, size)) {
        const std::vector<u8> bytes = writeValue(value);
        zokfuzz::check(valueRoundTrips<T>(bytes, true), "a written value record reads back whole");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!s_factory) {
        s_factory = new ObjectFactory();
        s_factory->RegisterObject<Circle>();
        s_factory->RegisterObject<Polygon>();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    {
        Record record;
        record.m_factory = s_factory;
        if (read(record, data, size)) {
            const std::vector<u8> bytes = write(record);
            zokfuzz::check(roundTrips(bytes, true), "a written record reads back whole");
        }
        // Into the objects already there.
        read(record, data, size);
    }
    zokfuzz::check(s_live == 0, "no object outlives its record");
    fuzzValue<LogisticParams>(data, size);
    fuzzValue<BezierCurve>(data, size);
    fuzzValue<BezierCurveRenderer_Template>(data, size);
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    LLVMFuzzerInitialize(nullptr, nullptr);
    int failures = 0;
    auto put = [&](const char* name, Record& record) {
        const std::vector<u8> bytes = write(record);
        if (!roundTrips(bytes)) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };

    {
        Record r;
        put("empty", r);
    }
    {
        Record r;
        r.m_ulong = 0x01020304ul;
        r.m_char = 'z';
        r.m_uchar = 0xFE;
        r.m_short = -3;
        r.m_int = -123456;
        r.m_uint = 0xCAFEBABEu;
        r.m_float = 0.5f;
        r.m_double = 1e100;
        r.m_bool = true;
        r.m_text = String("text");
        r.m_vec2 = Vec2d(1.f, 2.f);
        r.m_vec3 = Vec3d(1.f, 2.f, 3.f);
        r.m_objectPath.fromString("world.isc|sub|..|door");
        r.m_colour = Color(1.f, 0.5f, 0.25f, 1.f);
        r.m_objectId = ObjectId(7, 9);
        r.m_text8 = String8("text8");
        r.m_stdText = "std";
        r.m_angle = Angle(true, 45.f);
        r.m_amount = AngleAmount(Angle(true, 720.f));
        r.m_path = Path("actor/enemy/spider.act");
        r.m_id = StringID("hero");
        r.m_volume = Volume(0.75f);
        r.m_locId = LocalisationId(4242);
        r.m_mode = Mode::Fast;
        r.m_tail = 0x7A11;
        put("values", r);
    }
    {
        Record r;
        for (int v : {1, -2, 3})
            r.m_ints.push_back(v);
        r.m_floats.assign({0.f, 1.f});
        r.m_doubles.assign({-1.0});
        for (unsigned char b : {1, 2, 3, 4, 5})
            r.m_bytes.push_back(b);
        r.m_names.push_back(String8("a"));
        r.m_names.push_back(String8("bc"));
        r.m_points.resize(2);
        r.m_points[0].m_position = Vec2d(3.f, 4.f);
        r.m_points[0].m_name = String("first");
        r.m_points[1].m_weight = 9;
        r.m_table[StringID("speed")] = 2.f;
        r.m_table[StringID("gravity")] = -9.8f;
        put("arrays", r);
    }
    {
        Record r;
        r.m_factory = s_factory;
        r.m_part = new Part();
        r.m_part->m_id = 5;
        r.m_part->m_label = String8("owned");
        Circle* circle = Circle::CreateNewObjectStatic();
        circle->m_tag = 1;
        circle->m_radius = 2.5f;
        r.m_shape = circle;
        Polygon* polygon = Polygon::CreateNewObjectStatic();
        polygon->m_tag = 2;
        polygon->m_points.assign({Vec2d(0.f, 0.f), Vec2d(1.f, 0.f), Vec2d(0.f, 1.f)});
        polygon->m_part = new Part();
        polygon->m_part->m_id = 6;
        r.m_shapes.push_back(polygon);
        r.m_shapes.push_back(Circle::CreateNewObjectStatic());
        r.m_moreShapes.push_back(Polygon::CreateNewObjectStatic());
        r.m_shapeTable[StringID("one")] = Circle::CreateNewObjectStatic();
        r.m_shapeTable[StringID("none")] = nullptr;
        put("objects", r);
    }
    auto putValue = [&](const char* name, auto& value) {
        const std::vector<u8> bytes = writeValue(value);
        if (!valueRoundTrips<std::remove_reference_t<decltype(value)>>(bytes)) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        LogisticParams p;
        p.m_inputScale = 2.f;
        p.m_inputMin = -1.f;
        p.m_loop = 1;
        putValue("curveparams", p);
    }
    {
        BezierCurve c;
        c.m_points.push_back(BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(-1.f, 0.f, 0.f), Vec3d(1.f, 2.f, 0.f)));
        c.m_points.push_back(BezierCurve::Point(Vec3d(4.f, 0.f, 1.f), Vec3d(3.f, -2.f, 1.f), Vec3d(5.f, 2.f, 1.f)));
        putValue("beziercurve", c);
    }
    {
        BezierCurveRenderer_Template t;
        t.m_texture = Path("fx/strip.tga");
        t.m_blendMode = BezierCurveRenderer_Template::BlendMode_1;
        t.m_startColor = Color(1.f, 0.5f, 0.f, 1.f);
        putValue("curverenderer", t);
    }
    return failures;
}
