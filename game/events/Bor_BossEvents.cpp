/*
 * Stores the hunter, stone man and boss events field by field, after the record of their base
 * class. No field names are passed, so a value is known by its place in the sequence, and adding,
 * removing or moving a call changes how existing data is read.
 */
#include "game/events/Bor_BossEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_EventStoneManLaunch::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_value);
}

void Bor_EventQueryHunterNode::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    // Neighbouring fields share a type, so swapping two of them would still load but exchange
    // their values.
    serializer->Serialize(nullptr, m_signed0);
    serializer->Serialize(nullptr, m_signed1);
    serializer->Serialize(nullptr, m_unsigned0);
    serializer->Serialize(nullptr, m_unsigned1);
    serializer->Serialize(nullptr, m_unsigned2);
    serializer->Serialize(nullptr, m_float);
}

void Bor_EventBossSpawnActor::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_actorIndex);
    serializer->Serialize(nullptr, m_position);
    serializer->Serialize(nullptr, m_value);
}

void Bor_EventBossMorayNodeReached::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base here is EventTrigger rather than Event, so the trigger's own fields come before
    // these.
    EventTrigger::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_targetSpeed);
    serializer->Serialize(nullptr, m_acceleration);
    serializer->Serialize(nullptr, m_multiplierDisabled);
    serializer->Serialize(nullptr, m_value1);
    serializer->Serialize(nullptr, m_value2);
}

void Bor_EventBossMorayFireMissile::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_missile);
}

void Bor_EventSetInitialNode::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fromSender);
    serializer->Serialize(nullptr, m_value);
}

void Bor_EventNodeReached::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    EventTrigger::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_makeMain);
    serializer->Serialize(nullptr, m_release);
    serializer->Serialize(nullptr, m_depth);
    serializer->Serialize(nullptr, m_offset);
    serializer->Serialize(nullptr, m_depthDuration);
    serializer->Serialize(nullptr, m_offsetDuration);
    // The margins write themselves as nested objects, eject before death; as both have the same
    // type, a swap would go unnoticed at load.
    m_ejectMargin.Serialize(serializer, flags);
    m_deathMargin.Serialize(serializer, flags);
}

} // namespace ZOK
