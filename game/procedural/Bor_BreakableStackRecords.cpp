/*
 * Each record passes its fields to the serializer without names, so the order of the calls is the
 * stream layout and must match the cooked data.
 */
#include "game/procedural/Bor_BreakableStackRecords.h"

namespace ZOK {

// No count precedes the names, so changing Count changes the layout.
void FxData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    for (StringID& name : m_names)
        serializer->Serialize(nullptr, name);
}

void FragmentsList::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_values, flags);
}

void InfoElement::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_present);
    serializer->Serialize(nullptr, m_reward);
    // Pictures and fragments sit in separate groups; one that does not open leaves its member
    // unchanged.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_idle.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_hit.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_fragments.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void InfoElementList::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_elements, flags);
}

} // namespace ZOK
