/*
 * Fixes the class CRCs of the camera and rumble events and serialises their stored fields, in each
 * case after Event's own part. The two actions of the camera subject event go through one shared
 * table of values and names.
 */
#include "engine/events/CameraEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(EventRegisterCameraSubject::GetClassCRCStatic() == 0x645157D0u);
static_assert(EventCameraShake::GetClassCRCStatic() == 0x1B58CF43u);
static_assert(EventCameraIgnoreShake::GetClassCRCStatic() == 0x6D2CA7CBu);
static_assert(EventPadRumbleStart::GetClassCRCStatic() == 0xAB107D88u);
static_assert(EventPadRumbleStop::GetClassCRCStatic() == 0x86461DD9u);

namespace {

// The calls below pass this table's length as a literal 3, so a new entry must raise that number
// in both.
const CSerializerObject::EnumValue Actions[] = {
    {EventRegisterCameraSubject::Action_None, "Action_None"},
    {EventRegisterCameraSubject::Action_Register, "Action_Register"},
    {EventRegisterCameraSubject::Action_Unregister, "Action_Unregister"},
};

} // namespace

void EventRegisterCameraSubject::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->SerializeEnum(nullptr, m_activatorAction, Actions, 3);
    serializer->SerializeEnum(nullptr, m_childrenAction, Actions, 3);
    // m_activator is not part of the sequence, so an event read into a new object has an invalid
    // activator.
    serializer->Serialize(nullptr, m_weight);
}

void EventCameraShake::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_shake);
}

void EventCameraIgnoreShake::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_ignore);
}

void EventPadRumbleStart::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_rumble);
}

} // namespace ZOK
