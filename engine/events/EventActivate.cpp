/*
 * Appends the activate flag to the base event's record; the base call comes first because fields
 * are matched by position.
 */
#include "engine/events/EventActivate.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(EventActivate::GetClassCRCStatic() == 0x9D550A44u, "class CRC of EventActivate");

void EventActivate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_activate);
}

} // namespace ZOK
