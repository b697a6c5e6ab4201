/*
 * Reads or writes one connection record in a fixed field order and, once both polylines are set,
 * passes the junction to the next polyline's connection.
 */
#include "engine/scene/FriezeConnectionResult.h"

#include "engine/physics/PolyLine.h"

namespace ZOK {

FriezeConnectionResult::FriezeConnectionResult()
    : m_prevPolyline(nullptr), m_nextPolyline(nullptr), m_pos(), m_path1(), m_id1(0), m_path2(), m_id2(0) {}

void FriezeConnectionResult::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void FriezeConnectionResult::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!(u32(flags) & ESerializeFlag_Data))
        return;
    // Reading and writing share these calls, so their order is the stream layout; a read leaves
    // the two polyline pointers as they were.
    serializer->Serialize(nullptr, m_pos);
    serializer->Serialize(nullptr, m_path1);
    serializer->Serialize(nullptr, m_id1);
    serializer->Serialize(nullptr, m_path2);
    serializer->Serialize(nullptr, m_id2);
}

void FriezeConnectionResult::applyResult() const {
    if (m_prevPolyline && m_nextPolyline)
        m_nextPolyline->getConnection().setPrevious(m_prevPolyline, m_pos);
}

} // namespace ZOK
