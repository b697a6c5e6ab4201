/*
 * Turns named input values into bus volumes and filter parameters. Events only store a raw 32-bit
 * word in the matching input; the sound adapter is touched in Update, which evaluates each bus's
 * mappings against the current inputs. Loading zeroes the inputs, so a value set before then is
 * lost.
 */
#include "engine/display/SoundBusControllerComponent.h"

#include <math.h>

#include "core/serialize/SerializerObject.h"
#include "core/sound/Volume.h"
#include "engine/actors/Actor.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/sound/SoundAdapter.h"

namespace ZOK {

static_assert(SoundBusControllerComponent::GetClassCRCStatic() == ClassCRC::hash("SoundBusControllerComponent"),
              "class CRC of SoundBusControllerComponent");

void SoundBusControllerComponent::Bus::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // If the group does not open, the bus keeps its values and no close is issued.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_bus);
        m_first.Serialize(serializer, flags);
        m_second.Serialize(serializer, flags);
        m_volume.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void SoundBusControllerComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_buses, flags);
    serializer->Serialize(nullptr, m_inputs, flags);
}

void SoundBusControllerComponent::onActorLoaded(Pickable::HotReloadType) {
    for (Input& input : m_inputs)
        input.setValue(0u); // 0 and 0.0 are the same word
    if (m_actor) {
        m_actor->registerEvent(EventSetFloatInput::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventSetUintInput::GetClassCRCStatic(), this);
    }
}

void SoundBusControllerComponent::onEvent(Event* event) {
    StringID name;
    u32 word = 0;
    if (const EventSetFloatInput* f = DynamicCast<EventSetFloatInput>(event)) {
        name = f->m_input;
        // Copies the float's bits rather than converting: 1.0f is stored as 0x3F800000, while a
        // uint event of 1 stores 1.
        __builtin_memcpy(&word, &f->m_value, sizeof(word));
    } else if (const EventSetUintInput* u = DynamicCast<EventSetUintInput>(event)) {
        name = u->m_input;
        word = u->m_value;
    } else {
        return;
    }
    // A name that matches no input is ignored; with duplicate names only the first input changes.
    for (Input& input : m_inputs)
        if (input.getId() == name) {
            input.setValue(word);
            return;
        }
}

void SoundBusControllerComponent::Update(f32 dt) {
    SoundAdapter* adapter = SoundAdapter::instance();
    if (!adapter)
        return; // a program without sound drives no bus
    const SafeArray<Input>& inputs = m_inputs;
    for (const Bus& bus : m_buses) {
        if (!bus.m_bus.isValid())
            continue;
        // A bus whose volume has no input keeps the volume it already has.
        if (bus.m_volume.hasInput()) {
            const f32 decibels = bus.m_volume.getValue(0.f, dt, inputs);
            // Converts decibels to linear gain, 0.05 being 1/20: 0 dB gives 1 and -20 dB gives
            // 0.1.
            adapter->setBusVolume(bus.m_bus, Volume(powf(10.f, 0.05f * decibels)), 0.f);
        }
        int kind = 0;
        f32 first = 0.f, second = 0.f;
        // Reads the current filter first because setBusFilter takes all three values: the kind,
        // and a parameter without an input, are written back as they were read.
        adapter->getBusFilter(bus.m_bus, kind, first, second);
        if (bus.m_first.hasInput() || bus.m_second.hasInput()) {
            if (bus.m_first.hasInput())
                first = bus.m_first.getValue(0.f, dt, inputs);
            if (bus.m_second.hasInput())
                second = bus.m_second.getValue(0.f, dt, inputs);
            adapter->setBusFilter(bus.m_bus, kind, first, second);
        }
    }
}

// --- template ---

void SoundBusControllerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_buses, flags);
    serializer->Serialize(nullptr, m_inputs, flags);
}

ActorComponent* SoundBusControllerComponent_Template::createComponent() const {
    // The template's lists are not handed over here; the new component's stay empty until its own
    // SerializeImpl fills them.
    return new (MemoryId::mId_ConfigTemplate) SoundBusControllerComponent();
}

} // namespace ZOK
