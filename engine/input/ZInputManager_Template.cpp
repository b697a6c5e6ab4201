/*
 * Reads and writes input configurations and prepares the runtime records of their actions. A
 * template serialises its actions, and these their inputs, each object inside its own group and
 * through the same code in both directions. The match records are not part of the data: the
 * constructors zero them and Reset clears them between evaluations.
 */
#include "engine/input/ZInputManager_Template.h"

namespace ZOK {

// The build stops if the class CRC ever differs from this value.
static_assert(ZInputManager_Template::GetClassCRCStatic() == 0xd63a5c7eu, "class CRC of the input configuration");

ZInput::ModeKind ZInput::modeKindOf(const StringID& mode) {
    switch (mode.getId()) {
    case ModeId_Active:
        return Mode_Active;
    case ModeId_JustPressed:
        return Mode_JustPressed;
    case ModeId_JustReleased:
        return Mode_JustReleased;
    case ModeId_Held:
        return Mode_Held;
    case ModeId_Shake:
        return Mode_Shake;
    // UpdateActionInput matches nothing for this kind, so an unknown mode id leaves the input
    // silent.
    default:
        return Mode_None;
    }
}

ZInput::ZInput()
    : m_range(0.f, 0.f), m_threshold(0.f), m_delay(0.f), m_controlIndex(-1),
      m_modeKind(Mode_None), m_matched{}, m_lastTrigger{} {}

void ZInput::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// MinBytes<ZInput> counts these five fields as 24 bytes; the two must change together.
void ZInput::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_control);
    serializer->Serialize(nullptr, m_mode);
    serializer->Serialize(nullptr, m_range);
    serializer->Serialize(nullptr, m_threshold);
    serializer->Serialize(nullptr, m_delay);
}

ZAction::ZAction() : m_invert(0), m_scale(0.f), m_matchCount{}, m_value{} {}

void ZAction::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// The 16 bytes of MinBytes<ZAction> cover three fields and the count of an empty input list.
void ZAction::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_action);
    serializer->Serialize(nullptr, m_invert);
    serializer->Serialize(nullptr, m_scale);
    serializer->Serialize(nullptr, m_inputs, flags);
}

// m_lastTrigger is left alone, because the shake delay has to span frames.
void ZAction::Reset() {
    for (ZInput& input : m_inputs)
        for (u32& matched : input.m_matched)
            matched = 0;
    for (u32 p = 0; p < 4; ++p) {
        m_matchCount[p] = 0;
        m_value[p] = 0.f;
    }
}

void ZInputManager_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void ZInputManager_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_config);
    serializer->Serialize(nullptr, m_category);
    // Checked only after a good read, so a value that never arrived is not judged. Failing here
    // comes before the actions are read.
    if (serializer->isReading() && !serializer->hasFailed() && m_category >= CategoryCount)
        serializer->failRead(ReadFailureCause::BadValue, m_category, 4);
    serializer->Serialize(nullptr, m_actions, flags);
    // A failure partway could leave some actions filled in; clearing them prevents a partial map.
    if (serializer->isReading() && serializer->hasFailed())
        m_actions.clear();
}

} // namespace ZOK
