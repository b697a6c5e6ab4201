#pragma once
// Drives sound buses from the actor's inputs: every frame each listed bus
// takes its volume (an input mapped to decibels) and its two parameters
// (each an input mapped to a value) through the sound adapter. Gameplay
// sets the inputs by name (EventSetFloatInput, EventSetUintInput).
//
// Record (the template's and the component's instance record alike): the
// buses (array of Bus), the inputs (array of Input: name and type). The
// component drives its own lists, read from the actor's instance data.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/events/InputCriterias.h"

namespace ZOK {

class SoundBusControllerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SoundBusControllerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SoundBusControllerComponent, MemoryId::mId_Factory)

public:
    // One driven bus: its name (invalid: nothing), the two parameters handed
    // to the adapter's bus-parameter operation, and the volume in decibels.
    class Bus {
    public:
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

        StringID m_bus;
        ProceduralInputData m_first;
        ProceduralInputData m_second;
        ProceduralInputData m_volume;
    };

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // The buses and the inputs, in the instance record.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Every input at 0; listens for the two input events.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The first input of the event's name takes its value's 32 bits.
    void onEvent(Event* event) override;
    void Update(f32 dt) override;

    Vector<Bus>& getBuses() { return m_buses; }
    SafeArray<Input>& getInputs() { return m_inputs; }

private:
    Vector<Bus> m_buses;
    SafeArray<Input> m_inputs;
};

class SoundBusControllerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SoundBusControllerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SoundBusControllerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return SoundBusControllerComponent::GetClassCRCStatic(); }

    // Read and kept; the component drives its own copies.
    Vector<SoundBusControllerComponent::Bus> m_buses;
    SafeArray<Input> m_inputs;
};

} // namespace ZOK
