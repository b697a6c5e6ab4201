#include "gameplay/events/PlayerAndTargetEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void EventSetTargetPos::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_pos);
}

} // namespace ZOK
