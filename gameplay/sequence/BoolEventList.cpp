#include "gameplay/sequence/BoolEventList.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

// An entry takes two ints in the stream: a count read from the data is
// checked against the bytes left before anything is allocated.
namespace SerializerDetail {
template <>
struct MinBytes<BoolEventList::Entry> {
    static constexpr u32 value = 8;
};
} // namespace SerializerDetail

void BoolEventList::Entry::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_value);
    serializer->Serialize(nullptr, m_frame);
}

void BoolEventList::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // The counted array checks its count against the bytes left and leaves
    // the list empty on a failed read.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_entries, flags);
        serializer->CloseObjectGroup();
    }
    if (serializer->isReading()) {
        m_counter = 0;
        for (Entry& entry : m_entries)
            entry.m_id = m_counter++;
    }
}

i32 BoolEventList::getValue(i32 frame, i32 defaultValue) const {
    i32 value = defaultValue;
    for (const Entry& entry : m_entries) {
        if (frame < entry.m_frame)
            break;
        value = entry.m_value;
    }
    return value;
}

} // namespace ZOK
