#pragma once
// The actor component that plays sound descriptors. Only its core is here:
// the twenty instance slots and their handles, the component volume, the
// input list that descriptors and modifiers read, and the stop request.
// A handle is (slot << 16) | counter, the counter of the slot being bumped
// each time the slot takes an instance, so a handle kept after its sound
// ended names nothing once the slot is reused.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/animation/InputCriterias.h"

namespace ZOK {

class SoundInstance;

class SoundComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(SoundComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(SoundComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 InvalidSoundHandle = 0xFFFFFFFF;
    static constexpr u32 MaxInstances = 20;

    struct InstanceSlot {
        SoundInstance* m_instance = nullptr; // lent by the sound manager
        u16 m_counter = 0;
    };

    SoundComponent() {}
    // Gives every instance back to the sound manager.
    ~SoundComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    // The instance of a live handle, or null.
    SoundInstance* getInstanceFromHandle(u32 handle) const;
    // Puts an instance into the first free slot: its handle, or
    // InvalidSoundHandle when every slot is taken.
    u32 registerInstance(SoundInstance* instance);
    // Empties the slot of the handle (the instance is not released).
    void unregisterHandle(u32 handle);
    // Releases every instance that no longer plays: out of its limiter
    // groups, back to the sound manager.
    void releaseFinishedInstances();

    // The template's volume (1 until the component has one).
    f32 getVolume() const { return m_volume; }
    void setVolume(f32 volume) { m_volume = volume; }
    // The current volume of the instance behind a handle, 0 without one.
    f32 getVolume(u32 handle) const;
    // Asks the sound manager to stop the handle's instance (with its
    // fade-out); with onlyLooping set, an instance that does not loop keeps
    // playing.
    void stopSound(u32 handle, int onlyLooping);

    SafeArray<Input>& getInputs() { return m_inputs; }
    const SafeArray<Input>& getInputs() const { return m_inputs; }
    // Index of the first input of that name, or -1.
    i32 findInputIndex(StringID name) const;

    const InstanceSlot& getSlot(u32 i) const { return m_slots[i]; }

private:
    InstanceSlot m_slots[MaxInstances];
    SafeArray<Input> m_inputs;
    f32 m_volume = 1.f;
};

} // namespace ZOK
