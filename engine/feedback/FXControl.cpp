/*
 * Serialises the three nested levels of the feedback table and looks controls up in them. A Target
 * maps target tags to Actions, an Action maps actions to FXControl pointers, and find walks down
 * the same two steps. Reading allocates the controls, and nothing frees them when a map goes away,
 * so deleteControls has to run once on the table that owns them.
 */
#include "engine/feedback/FXControl.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void FXControl::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // If the group does not open, the fields keep their present values.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void FXControl::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_name);
    serializer->Serialize(nullptr, m_stopListed);
    serializer->Serialize(nullptr, m_singlePlay);
    serializer->Serialize(nullptr, m_fxPlayOption2);
    serializer->Serialize(nullptr, m_fxPlayOption3);
    serializer->Serialize(nullptr, m_fxPlayOption4);
    serializer->Serialize(nullptr, m_boneName);
    serializer->Serialize(nullptr, m_fxPlayOption1);
    serializer->Serialize(nullptr, m_sound);
    serializer->Serialize(nullptr, m_fx);
    serializer->Serialize(nullptr, m_extraOption);
    serializer->Serialize(nullptr, m_sounds, flags);
    serializer->Serialize(nullptr, m_fxs, flags);
    serializer->Serialize(nullptr, m_owner);
}

void FXControl::init() {
    // Starting from zero makes repeated calls give the same result. One valid name is enough for a
    // flag: an invalid m_sound with one valid id in m_sounds gives 0x1, and a valid m_fx as well
    // gives 0x5. A list of invalid ids sets nothing.
    m_flags = 0;
    bool sound = m_sound.isValid();
    for (const StringID& id : m_sounds)
        sound = sound || id.isValid();
    bool fx = m_fx.isValid();
    for (const StringID& id : m_fxs)
        fx = fx || id.isValid();
    if (sound)
        m_flags |= Flag_HasSound;
    if (fx)
        m_flags |= Flag_HasFx;
}

void Action::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->isReading()) {
        serializer->WriteArrayCount(nullptr, u32(m_controls.size()));
        u32 i = 0;
        for (auto it = m_controls.begin(); it != m_controls.end(); ++it, ++i) {
            if (serializer->OpenObjectGroup(nullptr, i)) {
                // A copy, because map keys are const and Serialize needs something it could also
                // write to.
                StringID key = it->first;
                serializer->Serialize("key", key);
                if (it->second)
                    it->second->Serialize(serializer, flags);
                else {
                    // A null control is written as a default one, so the entry keeps its full
                    // layout. It therefore reads back as a default control, not as null.
                    FXControl empty;
                    empty.Serialize(serializer, flags);
                }
                serializer->CloseObjectGroup();
            }
        }
        return;
    }
    u32 count = 0;
    if (!serializer->ReadArrayCount(nullptr, count))
        return;
    // Checks the count before allocating anything. An entry takes at least 60 bytes, 4 for the key
    // and 14 * 4 for the control, so a damaged count fails here instead of driving a huge loop.
    if (count > serializer->getReadRoom(4 + FXControl::MinStreamBytes)) {
        serializer->failRead(ReadFailureCause::BadCount, count, 4);
        return;
    }
    for (u32 i = 0; i < count && !serializer->hasFailed(); ++i) {
        if (!serializer->OpenObjectGroup(nullptr, i))
            continue;
        StringID key;
        serializer->Serialize("key", key);
        if (serializer->hasFailed())
            break;
        FXControl* control = new (MemoryId::mId_Factory) FXControl();
        if (!control) {
            serializer->failRead(ReadFailureCause::OutOfMemory, 0, 0);
            break;
        }
        control->Serialize(serializer, flags);
        // A new key gets a null slot, and deleting null does nothing. The control is stored even
        // if its read just failed, so that deleteControls can still reach it; the loop then ends
        // on hasFailed.
        FXControl*& slot = m_controls[key];
        delete slot;
        slot = control;
        serializer->CloseObjectGroup();
    }
}

void Action::deleteControls() {
    // The map holds bare pointers, so clearing it without this loop would leak. Copies of the map
    // dangle afterwards.
    for (auto& entry : m_controls)
        delete entry.second;
    m_controls.clear();
}

const FXControl* Action::find(const StringID& action) const {
    auto it = m_controls.find(action);
    return it == m_controls.end() ? nullptr : it->second;
}

void Target::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_actions, flags);
}

void Target::deleteControls() {
    for (auto& entry : m_actions)
        entry.second.deleteControls();
    m_actions.clear();
}

const FXControl* Target::find(const StringID& targetTag, const StringID& action) const {
    // Uses find rather than operator[], which would insert an empty Action for every unknown tag.
    auto it = m_actions.find(targetTag);
    return it == m_actions.end() ? nullptr : it->second.find(action);
}

} // namespace ZOK
