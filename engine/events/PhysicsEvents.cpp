/*
 * Passes the payload of the stored physics and input events through a serializer. Each
 * SerializeImpl lets the base Event go first and then hands over its own fields without names, so
 * the order of the calls is the layout and a swapped pair would misread data already written.
 */
#include "engine/events/PhysicsEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

// These pin each class CRC at compile time: a change that alters one stops the build.
static_assert(EventAddForce::GetClassCRCStatic() == 0x67329674u);
static_assert(EventQueryPhysicsData::GetClassCRCStatic() == 0x96BB69AAu);
static_assert(EventSetSpeed::GetClassCRCStatic() == 0xAE569AD3u);
static_assert(EventUnstick::GetClassCRCStatic() == 0x03385B1Au);
static_assert(EventAnimChanged::GetClassCRCStatic() == 0x091EBDD8u);
static_assert(EventSetFloatInput::GetClassCRCStatic() == 0x302A1685u);
static_assert(EventSetUintInput::GetClassCRCStatic() == 0x603D2117u);
static_assert(EventResetAfterFxAlpha::GetClassCRCStatic() == 0x72A2AA9Du);

void EventAddForce::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    // m_scaled stays out of the stream, so a read leaves it as it was: 0 on a new event.
    serializer->Serialize(nullptr, m_force);
}

void EventSetSpeed::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_speed);
}

void EventSetFloatInput::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_input);
    serializer->Serialize(nullptr, m_value);
}

void EventSetUintInput::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_input);
    // The local serves both directions: a write sends the copy, and a read fills it, so without
    // the assignment back m_value would keep its old number.
    unsigned int value = m_value;
    serializer->Serialize(nullptr, value);
    m_value = value;
}

} // namespace ZOK
