/*
 * Pins class CRCs of gameplay events at compile time and serialises the events that add stored
 * fields of their own. Each SerializeImpl here runs its parent's first and then passes its own
 * fields, so the parent's data comes ahead of them. Fields go in with a null first argument, so
 * within an event only the order of the calls tells them apart. Event classes that declare no
 * SerializeImpl store just what their parent stores.
 */
#include "gameplay/events/GameplayEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

// Data names an event class by its CRC, so a changed value would leave stored events without a
// matching class in the factory. These checks turn such a change into a build error.
static_assert(EventTrail::GetClassCRCStatic() == 0xACC5BE2Fu, "class CRC of EventTrail");
static_assert(EventAnimUpdated::GetClassCRCStatic() == 0x85E40D29u, "class CRC of EventAnimUpdated");
static_assert(EventDead::GetClassCRCStatic() == 0x25D51138u, "class CRC of EventDead");
static_assert(EventDetach::GetClassCRCStatic() == 0x35024520u, "class CRC of EventDetach");
static_assert(EventCrushed::GetClassCRCStatic() == 0xE465E37Fu, "class CRC of EventCrushed");
static_assert(EventInteractionQuery::GetClassCRCStatic() == 0x0C7E4060u, "class CRC of EventInteractionQuery");
static_assert(EventHitSuccessful::GetClassCRCStatic() == 0x30CF29C5u, "class CRC of EventHitSuccessful");
static_assert(EventQueryFaction::GetClassCRCStatic() == 0xDB439242u, "class CRC of EventQueryFaction");
static_assert(EventQueryBlocksHits::GetClassCRCStatic() == 0x07F8710Cu, "class CRC of EventQueryBlocksHits");
static_assert(EventQueryCanReceiveHit::GetClassCRCStatic() == 0x461D587Cu, "class CRC of EventQueryCanReceiveHit");
static_assert(EventChangeBehaviourQuery::GetClassCRCStatic() == 0x42CD8BE8u, "class CRC of EventChangeBehaviourQuery");
static_assert(EventChangeExternBhvValidationQuery::GetClassCRCStatic() == 0x455EEE66u,
              "class CRC of EventChangeExternBhvValidationQuery");
static_assert(EventTriggerBehaviour::GetClassCRCStatic() == 0x84A15F7Au, "class CRC of EventTriggerBehaviour");
static_assert(EventSetDirection::GetClassCRCStatic() == 0x0B2DF3EAu, "class CRC of EventSetDirection");
static_assert(EventSetTarget::GetClassCRCStatic() == 0xF26F313Bu, "class CRC of EventSetTarget");
static_assert(EventQueryIsSprinting::GetClassCRCStatic() == 0x8AA9E5CFu, "class CRC of EventQueryIsSprinting");
static_assert(EventTrajectorySpawn::GetClassCRCStatic() == 0xE54BBD95u, "class CRC of EventTrajectorySpawn");
static_assert(EventDisplayText::GetClassCRCStatic() == 0xB8F76BD8u, "class CRC of EventDisplayText");
static_assert(EventPlayerModeChanged::GetClassCRCStatic() == 0x4FAB9E6Bu, "class CRC of EventPlayerModeChanged");
static_assert(EventPlayerModeSet::GetClassCRCStatic() == 0x2B16A294u, "class CRC of EventPlayerModeSet");
static_assert(EventPlayerActivationChanged::GetClassCRCStatic() == 0x5EFDA920u,
              "class CRC of EventPlayerActivationChanged");
static_assert(EventPlayerIndexChange::GetClassCRCStatic() == 0xB0B60A18u, "class CRC of EventPlayerIndexChange");
static_assert(EventLockPlayers::GetClassCRCStatic() == 0x156EA254u, "class CRC of EventLockPlayers");
static_assert(EventStopPlayer::GetClassCRCStatic() == 0xC8D691F9u, "class CRC of EventStopPlayer");
static_assert(EventZoneTrigger::GetClassCRCStatic() == 0x0A53E648u, "class CRC of EventZoneTrigger");
static_assert(EventVirtualLinkBroadcast::GetClassCRCStatic() == 0xE9DBA557u, "class CRC of EventVirtualLinkBroadcast");
static_assert(EventVirtualLinkChildQuery::GetClassCRCStatic() == 0x3812D747u,
              "class CRC of EventVirtualLinkChildQuery");
static_assert(EventPoolActorRegistration::GetClassCRCStatic() == 0xB5039023u,
              "class CRC of EventPoolActorRegistration");
static_assert(EventPoolActorRecycle::GetClassCRCStatic() == 0x6EDBA6D9u, "class CRC of EventPoolActorRecycle");
static_assert(EventTimedSpawnerDataSet::GetClassCRCStatic() == 0x19FE4D74u, "class CRC of EventTimedSpawnerDataSet");
static_assert(EventUndelaySpawn::GetClassCRCStatic() == 0x844B883Du, "class CRC of EventUndelaySpawn");

// The index is written raw, so an event left at its default stores 0xFFFFFFFF.
void EventPlayerIndexChange::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_newIndex);
}

// Only the name is stored, since a pointer means nothing outside the running game. A query made
// from data therefore has a null behaviour and selects by name, with restart and changed at 0.
void EventChangeBehaviourQuery::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_behaviourName);
}

void EventSetDirection::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_direction);
}

void EventTrajectorySpawn::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_index);
}

void EventDisplayText::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_text);
}

// Calls EventTrigger's version, not Event's: skipping a level would drop the trigger fields and
// shift mode into their place.
void EventPlayerModeChanged::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    EventTrigger::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_mode);
}

void EventPlayerModeSet::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_mode);
}

// All four fields are i32, so swapping two calls still compiles but changes the meaning of
// existing data. A default event stores 1, 0, 1, 0; with the first two swapped it would read back
// as lock 0 and deactivateActors 1.
void EventLockPlayers::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_lock);
    serializer->Serialize(nullptr, m_deactivateActors);
    serializer->Serialize(nullptr, m_lockInputs);
    serializer->Serialize(nullptr, m_inputOption);
}

void EventStopPlayer::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_stop);
}

// The trigger fields come first here too, then zone, then value. The two differ in type, so a
// reader in the other order would take a StringID for a float.
void EventZoneTrigger::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    EventTrigger::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_zone);
    serializer->Serialize(nullptr, m_value);
}

// Delay, interval and burstDelay are floats, while perBurst and bursts are signed so that -1 can
// survive storage. A default event stores 0, 1, -1, -1, 0: no delay, an interval of 1 and no limit
// on either count. A new field belongs after burstDelay, because inserting it earlier would shift
// the ones behind it.
void EventTimedSpawnerDataSet::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_delay);
    serializer->Serialize(nullptr, m_interval);
    serializer->Serialize(nullptr, m_perBurst);
    serializer->Serialize(nullptr, m_bursts);
    serializer->Serialize(nullptr, m_burstDelay);
}

} // namespace ZOK
