// Fuzzes the cooked physics shapes as templates hold them: a class CRC then
// the shape's block, made through the shape factory (circle, polygon, box,
// polyline).
//
// An unknown class must leave the member null. A shape that reads is
// checked (derived polygon data as long as its vertices, bounds computable)
// and must round-trip: written, read back taking every byte, written again
// to the same bytes.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObject.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/physics/PhysShapes.h"
#include "fuzz/FuzzSupport.h"

using namespace ZOK;

namespace {

ObjectFactory* s_shapeFactory = nullptr;

ObjectFactory& shapeFactory() {
    if (!s_shapeFactory) {
        s_shapeFactory = new ObjectFactory();
        registerPhysShapeClasses(*s_shapeFactory);
    }
    return *s_shapeFactory;
}

struct ShapeSlot {
    PhysShape* m_shape = nullptr;
    ShapeSlot() = default;
    ShapeSlot(const ShapeSlot&) = delete;
    ShapeSlot& operator=(const ShapeSlot&) = delete;
    ~ShapeSlot() { delete m_shape; }
    void Serialize(CSerializerObject* s, ESerializeFlags flags) {
        s->SerializeObject("shape", m_shape, &shapeFactory(), flags);
    }
};

std::vector<u8> writeSlot(ShapeSlot& slot) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    slot.Serialize(&s, ESerializeFlag_DataWrite);
    zokfuzz::check(!s.hasFailed(), "a shape writes");
    return zokfuzz::bytesOf(archive);
}

bool readSlot(ShapeSlot& slot, const u8* data, size_t size, bool whole) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    slot.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed() && (!whole || archive.getBytesLeft() == 0);
}

void checkShape(const PhysShape& shape) {
    if (const PhysShapePolygon* p = DynamicCast<PhysShapePolygon>(&shape)) {
        const u32 n = p->getVertexCount();
        zokfuzz::check(p->getNormals().size() == n && p->getEdges().size() == n && p->getLengths().size() == n,
                       "polygon edge data matches its vertices");
    }
    AABB box;
    shape.calculateAABB(Vec2d(1.f, 2.f), Vec2d(-3.f, 4.f), 0.5f, box);
    (void)shape.isValid();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ShapeSlot slot;
    if (!readSlot(slot, data, size, false)) {
        // A failed read of an unknown class leaves no shape; a known class
        // may keep a partly read one, which must still be sound.
        if (slot.m_shape)
            checkShape(*slot.m_shape);
        return 0;
    }
    if (!slot.m_shape)
        return 0;
    checkShape(*slot.m_shape);
    const std::vector<u8> first = writeSlot(slot);
    ShapeSlot back;
    zokfuzz::check(readSlot(back, first.data(), first.size(), true), "a written shape reads back whole");
    zokfuzz::check(back.m_shape && back.m_shape->GetObjectClassCRC() == slot.m_shape->GetObjectClassCRC(),
                   "the class survives");
    zokfuzz::checkSame(first, writeSlot(back), "a shape round-trips");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, PhysShape* shape) {
        ShapeSlot slot;
        slot.m_shape = shape;
        const std::vector<u8> bytes = writeSlot(slot);
        ShapeSlot back;
        if (!readSlot(back, bytes.data(), bytes.size(), true) || writeSlot(back) != bytes) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    put("circle", new PhysShapeCircle(0.75f));
    put("box", new PhysShapeBox(Vec2d(1.5f, 0.5f)));
    put("box_empty", new PhysShapeBox());
    PhysShapePolygon* polygon = new PhysShapePolygon();
    const Vec2d points[5] = {Vec2d(0.f, 0.f), Vec2d(0.f, 2.f), Vec2d(1.f, 3.f), Vec2d(2.f, 2.f), Vec2d(2.f, 0.f)};
    polygon->setPoints(points, 5);
    put("polygon", polygon);
    put("polyline", new PhysShapePolyline());
    return failures;
}
