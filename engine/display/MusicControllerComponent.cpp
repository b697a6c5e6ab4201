/*
 * Turns named gameplay inputs into the volume of one music. Events store values in the input array
 * and raise a changed flag; Update evaluates the volume input against that array, converts the
 * result from decibels and hands it to the music manager. The flag limits this work to updates
 * that follow a change.
 */
#include "engine/display/MusicControllerComponent.h"

#include <math.h>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/sound/MusicManager.h"

namespace ZOK {

static_assert(MusicControllerComponent::GetClassCRCStatic() == ClassCRC::hash("MusicControllerComponent"),
              "class CRC of MusicControllerComponent");

const MusicControllerComponent_Template* MusicControllerComponent::getMusicControllerTemplate() const {
    return DynamicCast<MusicControllerComponent_Template>(m_template);
}

// Amplitude scale, where 20 dB is a factor of ten: 0 dB gives 1, -20 dB gives 0.1 and -40 dB gives
// 0.01.
f32 MusicControllerComponent::linearFromDecibels(f32 decibels) { return powf(10.f, 0.05f * decibels); }

void MusicControllerComponent::onActorLoaded(Pickable::HotReloadType) {
    // Emptied first, so that loading again rebuilds the list instead of appending a second copy of
    // each input.
    m_inputs.clear();
    m_changed = 0;
    if (const MusicControllerComponent_Template* tpl = getMusicControllerTemplate()) {
        m_volumeInput = tpl->m_volumeInput;
        m_musicId = tpl->m_musicId;
        for (const InputDesc& desc : tpl->m_inputs)
            m_inputs.push_back(Input(desc));
    }
    if (m_actor) {
        m_actor->registerEvent(EventSetFloatInput::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventSetUintInput::GetClassCRCStatic(), this);
    }
}

void MusicControllerComponent::onEvent(Event* event) {
    m_changed = 0;
    if (const EventSetFloatInput* f = DynamicCast<EventSetFloatInput>(event)) {
        // A negative index means that no input has this name; the test must come before the cast
        // to u32, which would turn it into a huge index.
        const i32 i = findInputIndex(m_inputs, f->m_input);
        if (i >= 0)
            m_inputs[u32(i)].setValue(f->m_value);
        m_changed = 1;
    } else if (const EventSetUintInput* u = DynamicCast<EventSetUintInput>(event)) {
        const i32 i = findInputIndex(m_inputs, u->m_input);
        if (i >= 0)
            m_inputs[u32(i)].setValue(u->m_value);
        m_changed = 1;
    }
}

void MusicControllerComponent::Update(f32 dt) {
    if (!m_changed || !m_volumeInput.hasInput())
        return;
    const f32 decibels = m_volumeInput.getValue(0.f, dt, m_inputs);
    // The music manager is the game's; a program without one plays no music.
    if (MusicManager* music = MusicManager::instance())
        music->setLinearVolume(StringID(m_musicId), linearFromDecibels(decibels));
    // Cleared even when there is no music manager, so the volume is not computed again until
    // another input event.
    m_changed = 0;
}

// --- template ---

void MusicControllerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base record comes first, and the order of these calls is the order of the fields in the
    // data.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    m_volumeInput.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_musicId);
    serializer->Serialize(nullptr, m_inputs, flags);
}

ActorComponent* MusicControllerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) MusicControllerComponent();
}

} // namespace ZOK
