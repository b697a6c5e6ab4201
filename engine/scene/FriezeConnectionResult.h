#pragma once
// One connection between the collision polylines of two friezes whose ends
// meet: the point, the two friezes' paths with an index belonging to each,
// and (in memory only) the two polylines. Applying it makes the second
// polyline's connection start at the first polyline, at the point. Scenes
// keep these records in their file; the world rebuilds them when friezes
// change.
#include "core/id/ObjectPath.h"
#include "core/math/Vec2d.h"
#include "core/serialize/SerializeFlags.h"
#include "core/serialize/SerializerObject.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;
class PolyLine;

class FriezeConnectionResult {
public:
    FriezeConnectionResult();

    // Group, then the record's fields (only for data passes, 0x40 / 0x80):
    // point, first frieze path, its index, second frieze path, its index.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // Second polyline's connection starts at the first one, at the point.
    // Nothing unless both polylines are known.
    void applyResult() const;

    Vec2d m_pos;
    ObjectPath m_friezePath1;
    u32 m_index1;
    ObjectPath m_friezePath2;
    u32 m_index2;
    PolyLine* m_polyline1; // not serialised
    PolyLine* m_polyline2; // not serialised
};

namespace SerializerDetail {
// Least stream size of one record: point (8), two path texts (4 each at
// least) and two indexes (4 each).
template <>
struct MinBytes<FriezeConnectionResult> {
    static constexpr u32 value = 24;
};
} // namespace SerializerDetail

} // namespace ZOK
