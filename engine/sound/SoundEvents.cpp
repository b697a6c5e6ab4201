/*
 * Stores and loads the sound events field by field. Every override first lets Event handle its own
 * part and then passes its fields with a null name, so position alone tells them apart.
 * Reordering, adding or dropping a call changes the layout for data already written.
 */
#include "engine/sound/SoundEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

// These pin the class ids at compile time: a change that alters one stops the build here.
static_assert(EventSetBusVolume::GetClassCRCStatic() == 0x6241355Au);
static_assert(EventSetBusReverb::GetClassCRCStatic() == 0x05E22917u);
static_assert(EventSetBusFilter::GetClassCRCStatic() == 0x136F9CA4u);
static_assert(EventBusMix::GetClassCRCStatic() == 0xAEA6BBF0u);
static_assert(EventPlayMusic::GetClassCRCStatic() == 0x8964ECD0u);
static_assert(EventStopMusic::GetClassCRCStatic() == 0x88670D2Au);
static_assert(EventMetronomeSetBPM::GetClassCRCStatic() == 0x444B5170u);

void EventSetBusVolume::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_bus);
    serializer->Serialize(nullptr, m_volume);
    serializer->Serialize(nullptr, m_time);
}

// Both values are stored even when their set flags are 0, so the layout does not depend on the
// flags.
void EventSetBusReverb::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_bus);
    serializer->Serialize(nullptr, m_setActive);
    serializer->Serialize(nullptr, m_active);
    serializer->Serialize(nullptr, m_setPreset);
    serializeBusReverbPreset(serializer, m_preset);
}

// Each flag comes directly before the value it governs, and the value follows whether or not the
// flag is 1.
void EventSetBusFilter::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_bus);
    serializer->Serialize(nullptr, m_setFirst);
    serializer->Serialize(nullptr, m_first);
    serializer->Serialize(nullptr, m_setKind);
    serializeBusFilterKind(serializer, m_kind);
    serializer->Serialize(nullptr, m_setSecond);
    serializer->Serialize(nullptr, m_second);
}

void EventBusMix::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_play);
    m_mix.Serialize(serializer, flags);
}

// Time comes before volume here, the reverse of EventSetBusVolume, and the play flag is last,
// whereas EventBusMix puts it first.
void EventPlayMusic::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_music);
    serializer->Serialize(nullptr, m_node);
    serializer->Serialize(nullptr, m_time);
    serializer->Serialize(nullptr, m_volume);
    serializer->Serialize(nullptr, m_instance);
    serializer->Serialize(nullptr, m_play);
}

void EventStopMusic::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_music);
    serializer->Serialize(nullptr, m_fade);
}

// The tempo is a u32, so it holds whole beats per minute only.
void EventMetronomeSetBPM::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_bpm);
}

} // namespace ZOK
