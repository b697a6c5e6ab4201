/*
 * Gives serializer tests one Record whose single walk serves both reading and writing, the
 * direction coming from the flags and the serializer. Each type opens a group, passes its fields
 * in a fixed order and closes the group; the names are all null, so the order of the calls is what
 * tells the fields apart. Objects held by pointer belong to their holder, whose destructor deletes
 * them, and the constructors and destructors of Part and Shape keep s_live in step.
 */
#pragma once
// A record that uses every pattern of the serializer walk: each value slot,
// an enumeration, counted arrays of numbers, texts and records, a map of
// values and a map of polymorphic objects, an owned object of a known class,
// a polymorphic member and polymorphic lists (Circle and Polygon, made
// through the record's factory). s_live counts the owned and polymorphic
// objects alive, so that a leak or a double delete shows.
#include <string>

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
#include "core/serialize/SerializerObject.h"
#include "core/serialize/SerializerTypes.h"
#include "core/sound/Volume.h"
#include "core/string/String.h"
#include "core/string/String8.h"

namespace testsupport {

using namespace ZOK;

// Inline, so all sources that include the header share one count. A Record holding a Part and a
// Polygon with a Part of its own adds 3, and the count must be back at its old value once the
// Record is gone. Point is held by value and not counted.
inline int s_live = 0; // polymorphic and owned objects alive

// Owned object of one known class.
struct Part {
    Part() { ++s_live; }
    ~Part() { --s_live; }
    // A default copy would not raise s_live, yet its destructor would lower it, and the count
    // would drift below the truth.
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    void Serialize(CSerializerObject* s, ESerializeFlags flags) {
        // The group is closed only if it was opened; otherwise the fields keep the values they
        // had.
        if (s->OpenObjectGroup(nullptr, 0)) {
            s->Serialize(nullptr, m_id);
            s->Serialize(nullptr, m_label);
            s->CloseObjectGroup();
        }
    }
    u32 m_id = 0;
    String8 m_label;
};

// A plain record held by value in an array.
struct Point {
    void Serialize(CSerializerObject* s, ESerializeFlags flags) {
        if (s->OpenObjectGroup(nullptr, 0)) {
            s->Serialize(nullptr, m_position);
            s->Serialize(nullptr, m_weight);
            s->Serialize(nullptr, m_name);
            s->CloseObjectGroup();
        }
    }
    Vec2d m_position;
    short m_weight = 0;
    String m_name;
};

// The polymorphic family.
class Shape : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Shape, IRTTIObject)
public:
    Shape() { ++s_live; }
    // Virtual, so deleting a Polygon through a Shape pointer also runs ~Polygon, which frees its
    // part.
    ~Shape() override { --s_live; }
    virtual void Serialize(CSerializerObject* s, ESerializeFlags flags) {
        if (s->OpenObjectGroup(nullptr, 0)) {
            // The group is opened here once and derived classes override only SerializeImpl, so
            // inherited and own fields lie in the same group.
            SerializeImpl(s, flags);
            s->CloseObjectGroup();
        }
    }
    virtual void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) { s->Serialize(nullptr, m_tag); }
    int m_tag = 0;
};

class Circle : public Shape {
    ZOK_DECLARE_CLASS_CRC(Circle, Shape)
    ZOK_DECLARE_CREATE_NEW(Circle, MemoryId::mId_Factory)
public:
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        // The base fields go first: a Circle is walked as m_tag, m_radius, m_colour. Writing and
        // reading share this order.
        Shape::SerializeImpl(s, flags);
        s->Serialize(nullptr, m_radius);
        s->Serialize(nullptr, m_colour);
    }
    float m_radius = 1.f;
    Color m_colour;
};

class Polygon : public Shape {
    ZOK_DECLARE_CLASS_CRC(Polygon, Shape)
    ZOK_DECLARE_CREATE_NEW(Polygon, MemoryId::mId_Factory)
public:
    // May be null, which delete accepts. Deleting a Polygon that has a part lowers s_live by 2:
    // one here, one in ~Shape.
    ~Polygon() override { delete m_part; }
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        Shape::SerializeImpl(s, flags);
        s->Serialize(nullptr, m_points, flags);
        s->SerializeObject(nullptr, m_part, flags);
    }
    Vector<Vec2d> m_points;
    Part* m_part = nullptr;
};

enum class Mode : int { Off = 0, Slow = 1, Fast = 2 };

struct Record {
    Record() = default;
    // A copy would hold the same pointers, and both destructors would delete them.
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    ~Record() {
        // Everything reached by pointer is deleted here except m_factory, which is only borrowed.
        // An object must therefore sit in one place only: the same Shape in m_shape and m_shapes
        // would be deleted twice.
        delete m_part;
        delete m_shape;
        for (Shape* s : m_shapes)
            delete s;
        for (u32 i = 0; i < m_moreShapes.size(); ++i)
            delete m_moreShapes[i];
        for (auto& entry : m_shapeTable)
            delete entry.second;
    }

    void Serialize(CSerializerObject* s, ESerializeFlags flags) {
        if (s->OpenObjectGroup(nullptr, 0)) {
            SerializeImpl(s, flags);
            s->CloseObjectGroup();
        }
    }
    // Moving a line here changes the layout of the record, so any bytes a test has fixed for it
    // must change too.
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
        s->Serialize(nullptr, m_ulong);
        s->Serialize(nullptr, m_char);
        s->Serialize(nullptr, m_uchar);
        s->Serialize(nullptr, m_short);
        s->Serialize(nullptr, m_int);
        s->Serialize(nullptr, m_uint);
        s->Serialize(nullptr, m_float);
        s->Serialize(nullptr, m_double);
        s->Serialize(nullptr, m_bool);
        s->Serialize(nullptr, m_text);
        s->Serialize(nullptr, m_vec2);
        s->Serialize(nullptr, m_vec3);
        s->Serialize(nullptr, m_objectPath);
        s->Serialize(nullptr, m_colour);
        s->Serialize(nullptr, m_objectId);
        s->Serialize(nullptr, m_text8);
        s->Serialize(nullptr, m_stdText);
        s->Serialize(nullptr, m_angle);
        s->Serialize(nullptr, m_amount);
        s->Serialize(nullptr, m_path);
        s->Serialize(nullptr, m_id);
        s->Serialize(nullptr, m_volume);
        s->Serialize(nullptr, m_locId);
        s->SerializeEnum(nullptr, m_mode);
        s->Serialize(nullptr, m_ints, flags);
        s->Serialize(nullptr, m_floats, flags);
        s->Serialize(nullptr, m_doubles, flags);
        s->Serialize(nullptr, m_bytes, flags);
        s->Serialize(nullptr, m_names, flags);
        s->Serialize(nullptr, m_points, flags);
        s->Serialize(nullptr, m_table, flags);
        s->Serialize(nullptr, m_shapeTable, m_factory, flags);
        // Part is the one possible class and needs no factory; the shapes below pass m_factory
        // because each may be a Circle or a Polygon.
        s->SerializeObject(nullptr, m_part, flags);
        s->SerializeObject(nullptr, m_shape, m_factory, flags);
        s->SerializeObjectList(nullptr, m_shapes, m_factory, flags);
        s->SerializeObjectList(nullptr, m_moreShapes, m_factory, flags);
        // Comes last on purpose: if something before it consumes too few or too many bytes on
        // reading, this known value comes out wrong.
        s->Serialize(nullptr, m_tail);
    }

    // The width of unsigned long depends on the platform (4 or 8 bytes), so a test value should
    // fit in 32 bits.
    unsigned long m_ulong = 0;
    char m_char = 0;
    unsigned char m_uchar = 0;
    short m_short = 0;
    int m_int = 0;
    unsigned int m_uint = 0;
    float m_float = 0.f;
    double m_double = 0.0;
    bool m_bool = false;
    String m_text;
    Vec2d m_vec2;
    Vec3d m_vec3;
    ObjectPath m_objectPath;
    Color m_colour;
    ObjectId m_objectId;
    String8 m_text8;
    std::string m_stdText;
    Angle m_angle;
    AngleAmount m_amount;
    Path m_path;
    StringID m_id;
    Volume m_volume;
    LocalisationId m_locId;
    Mode m_mode = Mode::Off;
    SafeArray<int> m_ints;
    Vector<float> m_floats;
    Vector<double> m_doubles;
    SafeArray<unsigned char> m_bytes;
    Vector<String8> m_names;
    Vector<Point> m_points;
    Map<StringID, float> m_table;
    Map<StringID, Shape*> m_shapeTable;
    Part* m_part = nullptr;
    Shape* m_shape = nullptr;
    Vector<Shape*> m_shapes;
    // The same kind of list as m_shapes in the other container type, so that both forms of
    // SerializeObjectList are run.
    SafeArray<Shape*> m_moreShapes;
    u32 m_tail = 0;
    // Not part of the walk and not owned. The test sets it before reading a record that holds
    // shapes, and it must outlive that call.
    ObjectFactory* m_factory = nullptr;
};

} // namespace testsupport
