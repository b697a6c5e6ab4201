#include "engine/scene/FriezeConnectionResult.h"

#include "engine/physics/PolyLine.h"

namespace ZOK {

FriezeConnectionResult::FriezeConnectionResult()
    : m_pos(), m_friezePath1(), m_index1(0), m_friezePath2(), m_index2(0), m_polyline1(nullptr), m_polyline2(nullptr) {}

void FriezeConnectionResult::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void FriezeConnectionResult::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!(u32(flags) & ESerializeFlag_Data))
        return;
    serializer->Serialize(nullptr, m_pos);
    serializer->Serialize(nullptr, m_friezePath1);
    serializer->Serialize(nullptr, m_index1);
    serializer->Serialize(nullptr, m_friezePath2);
    serializer->Serialize(nullptr, m_index2);
}

void FriezeConnectionResult::applyResult() const {
    if (m_polyline1 && m_polyline2)
        m_polyline2->getConnection().setPrevious(m_polyline1, m_pos);
}

} // namespace ZOK
