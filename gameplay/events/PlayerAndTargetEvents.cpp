/*
 * Stores each event's own fields after those of the Event base. The order of the calls is the
 * order of the fields, so the Bezier points stay first to last.
 */
#include "gameplay/events/PlayerAndTargetEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void EventSetTargetPos::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_pos);
}

void EventSetupBezier::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_p0);
    serializer->Serialize(nullptr, m_p1);
    serializer->Serialize(nullptr, m_p2);
    serializer->Serialize(nullptr, m_p3);
}

} // namespace ZOK
