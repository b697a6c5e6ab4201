/*
 * Builds the page-change request and moves it and the door-entry event through the serializer.
 * Each routine serves both directions, so its call order is the layout. The destination door
 * travels as a plain integer, while the source door is left out and keeps its earlier value after
 * a load.
 */
#include "game/events/Bor_PageEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

Bor_EventTriggerChangePage::Bor_EventTriggerChangePage()
    : m_enterPoint(), m_exitPoint(), m_finalPoint(), m_direction(0), m_destinationDoor(), m_sourceDoor(), m_speed(0.f),
      m_activateCheckpoint(0), m_flag(0) {}

Bor_EventTriggerChangePage::Bor_EventTriggerChangePage(ObjectRef sender, const Vec3d& enterPoint,
                                                       const Vec3d& exitPoint, const Vec3d& finalPoint, i32 direction,
                                                       ActorRef destinationDoor, ActorRef sourceDoor, f32 speed,
                                                       i32 activateCheckpoint, i32 flag)
    : m_enterPoint(enterPoint), m_exitPoint(exitPoint), m_finalPoint(finalPoint), m_direction(direction),
      m_destinationDoor(destinationDoor), m_sourceDoor(sourceDoor), m_speed(speed),
      m_activateCheckpoint(activateCheckpoint), m_flag(flag) {
    // Inherited from Event, so it can't be set in the initializer list above.
    m_sender = sender;
}

void Bor_EventTriggerChangePage::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_enterPoint);
    serializer->Serialize(nullptr, m_exitPoint);
    serializer->Serialize(nullptr, m_finalPoint);
    serializer->Serialize(nullptr, m_direction);
    // Seeded with the current door, so that writing stores it; reading overwrites this local.
    unsigned int door = m_destinationDoor.getValue();
    serializer->Serialize(nullptr, door);
    // Only a read has a new value to wrap back into a reference.
    if (serializer->isReading())
        m_destinationDoor = ActorRef(ObjectRef(door));
    serializer->Serialize(nullptr, m_speed);
    serializer->Serialize(nullptr, m_activateCheckpoint);
    serializer->Serialize(nullptr, m_flag);
}

void Bor_EventTriggerEnterDoor::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_door);
}

} // namespace ZOK
