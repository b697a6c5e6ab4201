/*
 * Stores the persistent fields of the order events, each set after its base class's record. The
 * calls pass no field names, so their sequence is the layout of the data, and run-time fields such
 * as m_reference are left out.
 */
#include "game/events/Bor_AIOrderEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_EventAIOrder::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    EventGeneric::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_distance);
    serializer->Serialize(nullptr, m_duration);
    serializer->SerializeEnum(nullptr, m_waitMode);
}

// The values a serializer that describes enumerations is told, in this
// order; the record holds any 32-bit value.
static const CSerializerObject::EnumValue BTOrderValues[] = {
    {BTOrder_Custom1, "BTOrder_Custom1"}, {BTOrder_Custom2, "BTOrder_Custom2"},
    {BTOrder_Custom3, "BTOrder_Custom3"}, {BTOrder_SetTargetWaypoint, "BTOrder_SetTargetWaypoint"},
    {BTOrder_Custom5, "BTOrder_Custom5"}, {BTOrder_SetRespawnPoint, "BTOrder_SetRespawnPoint"},
    {BTOrder_None, "BTOrder_None"},       {BTOrder_Cancel, "BTOrder_Cancel"},
};

void Bor_EventAIOrderBT::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    // The count is computed from the table, so an entry added there is described without a change
    // here. The 0 of a newly built event has no entry in it.
    serializer->SerializeEnum(nullptr, m_order, BTOrderValues, u32(sizeof(BTOrderValues) / sizeof(BTOrderValues[0])));
}

void Bor_EventDisableAIOrderBT::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_disable);
}

} // namespace ZOK
