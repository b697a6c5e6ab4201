/*
 * Saves and loads four level-flow requests. Each routine runs for both directions and begins with
 * Event's record, so moving a call changes the layout that existing data is read with.
 */
#include "game/events/Bor_LevelFlowEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_EventGoToWorldMap::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_firstArgument);
    serializer->Serialize(nullptr, m_levelCompleted);
}

// The spots through the serializer's counted form: the count is checked
// against the bytes left before the list grows.
void Bor_EventWorldMapUnlock::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    // Variable in length: with two spots, a count of 2 and two ids come before the next field.
    serializer->Serialize(nullptr, m_spots, flags);
    serializer->Serialize(nullptr, m_changeCurrentSpot);
    // Stored even when the change flag is 0, so the fields after the list stay in fixed order.
    serializer->Serialize(nullptr, m_newCurrentSpot);
    serializer->Serialize(nullptr, m_save);
}

void Bor_EventEndSequence::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_value);
}

void Bor_EventFxScreen::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_start);
    serializer->Serialize(nullptr, m_fade);
}

} // namespace ZOK
