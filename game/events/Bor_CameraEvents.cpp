/*
 * Moves the two camera events' fields through the serializer by position, base record first, so
 * the order of the calls is the stored format.
 */
#include "game/events/Bor_CameraEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_EventQueryCameraLimiter::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    m_data.Serialize(serializer, flags);
    // A query nobody answered still carries 0 here, after the whole limiter record.
    serializer->Serialize(nullptr, m_answered);
}

void Bor_EventShooterCamera_TransitionNotify::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_duration);
    serializer->Serialize(nullptr, m_type);
    serializer->Serialize(nullptr, m_z);
}

} // namespace ZOK
