/*
 * Pins the class CRC of every event class declared in the header at compile time, and stores the
 * push force, the one field that an event of that header saves for itself. The assertions leave
 * nothing to run.
 */
#include "gameplay/events/PolylineEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

// Each number is the CRC the class must have. If a change to a class or to the way its CRC is made
// gives another value, the build stops here and the message names the class.
static_assert(EventStickOnPolylineChangeEdge::GetClassCRCStatic() == 0xFBB34E6Fu,
              "class CRC of EventStickOnPolylineChangeEdge");
static_assert(EventStickOnPolylineUpdate::GetClassCRCStatic() == 0xA10F7D85u,
              "class CRC of EventStickOnPolylineUpdate");
static_assert(EventHanging::GetClassCRCStatic() == 0xA8779A69u, "class CRC of EventHanging");
static_assert(EventHangUpdate::GetClassCRCStatic() == 0xB5C26542u, "class CRC of EventHangUpdate");
static_assert(EventRopeSwingImpulse::GetClassCRCStatic() == 0x3027024Eu, "class CRC of EventRopeSwingImpulse");
static_assert(EventWallJump::GetClassCRCStatic() == 0x93A301E2u, "class CRC of EventWallJump");
static_assert(EventBlockedByPolyline::GetClassCRCStatic() == 0xAFD90A60u, "class CRC of EventBlockedByPolyline");
static_assert(EventPolylineBlockingContact::GetClassCRCStatic() == 0x76C6D843u,
              "class CRC of EventPolylineBlockingContact");
static_assert(EventBouncedOnPolyline::GetClassCRCStatic() == 0x54BB48C6u, "class CRC of EventBouncedOnPolyline");
static_assert(EventForceStickOnEdge::GetClassCRCStatic() == 0xEB4015EBu, "class CRC of EventForceStickOnEdge");
static_assert(EventGetPolylineConstrainedPosition::GetClassCRCStatic() == 0xBE179132u,
              "class CRC of EventGetPolylineConstrainedPosition");
static_assert(EventPhysicsUpdated::GetClassCRCStatic() == 0x9CE64DCEu, "class CRC of EventPhysicsUpdated");
static_assert(EventCollide::GetClassCRCStatic() == 0xBA1E05A3u, "class CRC of EventCollide");
static_assert(EventQueryPhysShape::GetClassCRCStatic() == 0x7BFEA4EDu, "class CRC of EventQueryPhysShape");
static_assert(EventQuerySnapData::GetClassCRCStatic() == 0x2C92A620u, "class CRC of EventQuerySnapData");
static_assert(EventForceOnActor::GetClassCRCStatic() == 0x0FF3C749u, "class CRC of EventForceOnActor");
static_assert(EventForceTransfer::GetClassCRCStatic() == 0x3E3741B3u, "class CRC of EventForceTransfer");
static_assert(EventPushForce::GetClassCRCStatic() == 0x182FB611u, "class CRC of EventPushForce");
static_assert(EventOrangeContact::GetClassCRCStatic() == 0xF0D170EEu, "class CRC of EventOrangeContact");

// The base goes first, so the force comes after the sender. The other events of the header declare
// no override, so a field added to one of them is not stored until it gets a function like this
// one.
void EventPushForce::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_force);
}

} // namespace ZOK
