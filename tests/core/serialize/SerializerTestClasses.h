#pragma once
// Small data classes shared by the serializer tests: a plain record, a
// polymorphic family known by class CRC, and an owner that holds them.
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "core/string/String8.h"

namespace sertest {

using namespace ZOK;

inline std::vector<u8> bytesOf(const ArchiveMemory& a) {
    return std::vector<u8>(a.getData(), a.getData() + a.getSize());
}

// A plain record: Serialize opens its group, SerializeImpl walks the fields.
struct Point {
    int id = 0;
    float weight = 0.f;
    String8 label;

    void Serialize(CSerializerObject* s, ESerializeFlags flags) {
        if (s->OpenObjectGroup(nullptr, 0)) {
            SerializeImpl(s, flags);
            s->CloseObjectGroup();
        }
    }
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
        s->Serialize(nullptr, id);
        s->Serialize(nullptr, weight);
        s->Serialize(nullptr, label);
    }
    bool operator==(const Point& o) const { return id == o.id && weight == o.weight && label == o.label; }
};

// Polymorphic family. Live counts catch leaks and double deletes.
class Shape : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Shape, IRTTIObject)
public:
    static int s_live;
    Shape() { ++s_live; }
    ~Shape() override { --s_live; }
    virtual void Serialize(CSerializerObject* s, ESerializeFlags flags) {
        if (s->OpenObjectGroup(nullptr, 0)) {
            SerializeImpl(s, flags);
            s->CloseObjectGroup();
        }
    }
    virtual void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) { s->Serialize(nullptr, m_tag); }
    int m_tag = 0;
};
inline int Shape::s_live = 0;

class Circle : public Shape {
    ZOK_DECLARE_CLASS_CRC(Circle, Shape)
    ZOK_DECLARE_CREATE_NEW(Circle, MemoryId::mId_Factory)
public:
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        Shape::SerializeImpl(s, flags);
        s->Serialize(nullptr, m_radius);
    }
    float m_radius = 1.f;
};

class Box : public Shape {
    ZOK_DECLARE_CLASS_CRC(Box, Shape)
    ZOK_DECLARE_CREATE_NEW(Box, MemoryId::mId_Factory)
public:
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) override {
        Shape::SerializeImpl(s, flags);
        s->Serialize(nullptr, m_size);
    }
    Vec2d m_size;
};

// Not a Shape: a factory entry for it must never come out as a Shape.
class Gadget : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Gadget, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(Gadget, MemoryId::mId_Factory)
public:
    static int s_live;
    Gadget() { ++s_live; }
    ~Gadget() override { --s_live; }
    void Serialize(CSerializerObject* s, ESerializeFlags) {
        if (s->OpenObjectGroup(nullptr, 0))
            s->CloseObjectGroup();
    }
};
inline int Gadget::s_live = 0;

enum class Mode : int { Off = 0, Slow = 1, Fast = 2 };

// A nested record with every pattern: counted arrays, a map, an owned
// object, a polymorphic member and a polymorphic list.
struct Holder {
    Holder() = default;
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() {
        delete owned;
        delete shape;
        for (Shape* s : shapes)
            delete s;
    }

    void Serialize(CSerializerObject* s, ESerializeFlags flags) {
        if (s->OpenObjectGroup(nullptr, 0)) {
            SerializeImpl(s, flags);
            s->CloseObjectGroup();
        }
    }
    void SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
        s->Serialize(nullptr, name);
        s->SerializeEnum(nullptr, mode);
        s->Serialize(nullptr, numbers, flags);
        s->Serialize(nullptr, points, flags);
        s->Serialize(nullptr, table, flags);
        s->SerializeObject(nullptr, owned, flags);
        s->SerializeObject(nullptr, shape, factory, flags);
        s->SerializeObjectList(nullptr, shapes, factory, flags);
        s->Serialize(nullptr, tail);
    }

    String name;
    Mode mode = Mode::Off;
    SafeArray<int> numbers;
    Vector<Point> points;
    Map<StringID, float> table;
    Point* owned = nullptr;
    Shape* shape = nullptr;
    Vector<Shape*> shapes;
    int tail = 0;
    ObjectFactory* factory = nullptr;
};

} // namespace sertest
