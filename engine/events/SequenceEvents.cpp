/*
 * Passes the payload of the stored sequence events through a serializer, in both directions with
 * the same code. Each method runs the base Event first and then its own fields in a fixed order.
 * The fields go in without names, so inserting, removing or reordering a call changes the layout
 * for data already written.
 */
#include "engine/events/SequenceEvents.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

// Compile-time checks on the class CRCs. They cover the events without a stored payload too, since
// those also carry a CRC.
static_assert(EventSequenceControl::GetClassCRCStatic() == 0x449E20A4u);
static_assert(EventSequenceSetPlayerPos::GetClassCRCStatic() == 0xCB3E87E9u);
static_assert(EventSequenceSpeedChange::GetClassCRCStatic() == 0xB50D406Cu);
static_assert(EventSequenceActivatePlayers::GetClassCRCStatic() == 0xC1B4AADEu);
static_assert(EventSequenceActorActivate::GetClassCRCStatic() == 0x42BB4EF3u);
static_assert(EventSequenceActorPrepare::GetClassCRCStatic() == 0xBD746187u);
static_assert(EventSequenceActorReady::GetClassCRCStatic() == 0x5F6FAF29u);
static_assert(EventSequenceActorSaveZ::GetClassCRCStatic() == 0x9960F9F8u);
static_assert(EventWaitForActor::GetClassCRCStatic() == 0x339EE4AAu);
static_assert(EventEndWait::GetClassCRCStatic() == 0xFD6F8A8Bu);
static_assert(EventSkipSequence::GetClassCRCStatic() == 0xFD335546u);
static_assert(EventGoToMainMenu::GetClassCRCStatic() == 0x40CBBAA6u);
static_assert(EventVideoCapture::GetClassCRCStatic() == 0x7292D0DFu);
static_assert(EventPlayMovie::GetClassCRCStatic() == 0x2F8DA1FFu);
static_assert(EventShowScoreboard::GetClassCRCStatic() == 0xF87620F8u);

namespace {

// Pairs each state's number with its name for SerializeEnum. A new state needs a row here as well
// as in the enum.
const CSerializerObject::EnumValue SequenceStates[] = {
    {EventSequenceControl::State_Stop, "State_Stop"},
    {EventSequenceControl::State_Play, "State_Play"},
    {EventSequenceControl::State_Pause, "State_Pause"},
};

} // namespace

void EventSequenceControl::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    // The 3 is the number of rows in SequenceStates and has to grow with the table, or the added
    // rows would not be considered.
    serializer->SerializeEnum(nullptr, m_state, SequenceStates, 3);
    serializer->Serialize(nullptr, m_label);
    serializer->Serialize(nullptr, m_restart);
}

void EventSequenceSetPlayerPos::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_target);
    serializer->Serialize(nullptr, m_player);
    // The default 0xFFFFFFFF is passed on like any other number; no case here treats it
    // separately.
    serializer->Serialize(nullptr, m_mode);
    serializer->Serialize(nullptr, m_useAnimationOffset);
}

void EventSequenceSpeedChange::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_speed);
}

void EventSequenceActivatePlayers::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_active);
}

void EventSequenceActorActivate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    // Same layout as EventSequenceActivatePlayers: one int after the base. Only the class tells
    // the two apart.
    serializer->Serialize(nullptr, m_active);
}

void EventVideoCapture::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_capture);
}

void EventPlayMovie::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_play);
}

void EventShowScoreboard::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Event::SerializeImpl(serializer, flags);
    // The switches in these events are stored as whole ints, so changing a member's type to bool
    // could select another Serialize overload and with it another layout.
    serializer->Serialize(nullptr, m_show);
}

} // namespace ZOK
