#pragma once
// One connection between the collision polylines of two friezes whose ends
// meet: the point (the previous polyline's last point), two paths with an
// index each (empty and 0xFFFFFFFF when found by the search), and (in
// memory only) the two polylines. Applying it makes the next polyline's
// connection start at the previous polyline, at the point. Scenes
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

    PolyLine* m_prevPolyline; // whose last point lies on the junction; not serialised
    PolyLine* m_nextPolyline; // whose first point lies on it; not serialised
    Vec2d m_pos;
    ObjectPath m_path1;
    u32 m_id1;
    ObjectPath m_path2;
    u32 m_id2;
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
