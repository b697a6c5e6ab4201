/*
 * Passes the stored fields of the shooter events through a serializer. Each method runs Event's
 * part first and then its own fields, so the order of the calls is the layout of the record, and
 * swapping two of them would break data already stored in that layout.
 */
#include "game/events/Bor_ShooterEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_EventCanBeVacuum::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_canBeVacuumed);
}

void Bor_EventIsInfluencedByVacuum::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_influenced);
}

void Bor_EventQueryHasBeenVacuumed::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    // Only the answer belongs to the record; the class's second field, m_value, is left out.
    serializer->Serialize(nullptr, m_vacuumed);
}

void Bor_EventShooterVacuumBhvChangeState::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_state);
}

void Bor_EventShooterInvulnerableActor::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_invulnerable);
}

void Bor_EventShooterBossDataSet::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_value);
    serializer->Serialize(nullptr, m_float);
}

} // namespace ZOK
