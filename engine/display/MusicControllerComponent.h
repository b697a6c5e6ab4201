#pragma once
// Drives a music's volume from the actor's inputs. Gameplay sets the inputs
// by name (EventSetFloatInput, EventSetUintInput); in each frame after an
// input changed, the template's volume input is mapped to a level in
// decibels and the music manager is given the linear volume
// 10^(0.05 x dB) for the template's music id.
//
// Template record: the volume input (ProceduralInputData, in an object), the
// music id (u32, 0xFFFFFFFF), the inputs (array of InputDesc). No instance
// field.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/events/InputCriterias.h"

namespace ZOK {

class MusicControllerComponent_Template;

class MusicControllerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(MusicControllerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(MusicControllerComponent, MemoryId::mId_Factory)

public:
    MusicControllerComponent() : m_musicId(0xFFFFFFFFu), m_changed(0) {}
    ~MusicControllerComponent() override {}

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Copies the volume input and the music id, builds the inputs (value 0)
    // and listens for the two input events.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Any event clears the changed flag; an input event then sets the first
    // input of its name (as its 32-bit word) and sets the flag, also when no
    // input has that name.
    void onEvent(Event* event) override;
    // After a change, the volume once; the flag stays set while the volume
    // input names no input.
    void Update(f32 dt) override;

    const MusicControllerComponent_Template* getMusicControllerTemplate() const;
    const SafeArray<Input>& getInputs() const { return m_inputs; }
    int isChanged() const { return m_changed; }

    // The linear volume of a level in decibels.
    static f32 linearFromDecibels(f32 decibels);

private:
    ProceduralInputData m_volumeInput;
    u32 m_musicId;
    SafeArray<Input> m_inputs;
    int m_changed;
};

class MusicControllerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(MusicControllerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(MusicControllerComponent_Template, MemoryId::mId_Factory)

public:
    MusicControllerComponent_Template() : m_musicId(0xFFFFFFFFu) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return MusicControllerComponent::GetClassCRCStatic(); }

    ProceduralInputData m_volumeInput; // no input: nothing is sent
    u32 m_musicId;
    Vector<InputDesc> m_inputs;
};

} // namespace ZOK
