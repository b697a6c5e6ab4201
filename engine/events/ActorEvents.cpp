/*
 * Fixes the class CRCs of the actor events at compile time and serialises the four events that
 * have stored fields of their own. Each SerializeImpl runs Event's part first, then its own
 * fields, and the same calls serve reading and writing.
 */
#include "engine/events/ActorEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

// A change to a class's CRC stops the build here, before it can disagree with data that holds the
// old value.
static_assert(EventTrigger::GetClassCRCStatic() == 0x500D33CEu);
static_assert(EventTeleport::GetClassCRCStatic() == 0x4017E956u);
static_assert(EventActivateCheckpoint::GetClassCRCStatic() == 0x413AB0C1u);
static_assert(EventOnLink::GetClassCRCStatic() == 0x5CE1179Cu);
static_assert(EventPause::GetClassCRCStatic() == 0x31779023u);
static_assert(EventDie::GetClassCRCStatic() == 0x771044C1u);
static_assert(EventReset::GetClassCRCStatic() == 0x980EC475u);
static_assert(EventScaleChanged::GetClassCRCStatic() == 0xD862CFC6u);
static_assert(EventChildActorDestroyed::GetClassCRCStatic() == 0x6C6AEB99u);
static_assert(EventGeneric::GetClassCRCStatic() == 0xF23941DFu);
static_assert(EventBossTobbonHit::GetClassCRCStatic() == 0x3CB045D4u);

EventTrigger::EventTrigger() : m_activated(0), m_activator(), m_toggle(0), m_position(), m_fromCheckpoint(0) {}

void EventTrigger::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_activated);
    // The reference passes through a plain integer. It is copied back only when reading, since on
    // writing the member already holds that value.
    unsigned int activator = m_activator.getValue();
    serializer->Serialize(nullptr, activator);
    if (serializer->isReading())
        m_activator.setValue(activator);
}

EventTeleport::EventTeleport() : m_apply(1), m_position(), m_angle(0.f), m_forceMove(0), m_flip(0), m_setFlip(0) {}

void EventTeleport::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    // Only m_apply travels: an event sent with angle 2 and read into a new object has angle 0 and
    // position 0,0,0 there.
    serializer->Serialize(nullptr, m_apply);
}

void EventPause::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_pause);
}

void EventGeneric::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_id);
}

} // namespace ZOK
