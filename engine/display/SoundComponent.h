#pragma once
// The actor component through which an actor makes sounds. Its template
// lists named sound descriptors, a default sound, a volume and the inputs
// that sound selection may read. The component owns up to twenty playing
// instances, lent by the sound manager and named to callers by handles: a
// handle is (slot << 16) | counter, the counter of the slot being bumped
// each time the slot takes an instance, so a handle kept after its sound
// ended or was replaced no longer resolves. Each frame the instances follow
// the actor, a bone of its animation or an explicit position; instances are
// limited per descriptor and per category before they play.
//
// Template record: the sound list (a count, then each descriptor template
// in its object block), the default sound (StringID), the volume (Volume),
// the inputs (array of InputDesc). The component has no field of its own.
//
// Main thread only.
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "core/sound/Volume.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/events/InputCriterias.h"

namespace ZOK {

class IUpdateSoundInputCriteria;
class InstanceLimiter;
class SoundComponent_Template;
class SoundDescriptor;
class SoundDescriptor_Template;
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

    static constexpr u32 NoBone = 0xFFFFFFFF;

    SoundComponent() {}
    // Gives every instance back to the sound manager, then frees the
    // limiters and descriptors.
    ~SoundComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // While an instance plays.
    bool keepAlive() const override;
    // The input updater, the default sound once resources are ready, the
    // instances' and the listener's positions, ended instances collected.
    void Update(f32 dt) override;
    // The volume, the inputs and one descriptor per template descriptor;
    // listens for EventTrigger, EventDie and the two input events.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // The default sound when it may start; instances waiting for their
    // sound are started again (forgotten when they cannot be).
    void onBecomeActive() override;
    // Stops the default sound; borrowed descriptors go back to the pool.
    void onBecomeInactive() override;
    void onActorClearComponents() override;
    void onEvent(Event* event) override;
    // Every instance is forgotten.
    void onUnloadResources() override;
    // Every descriptor's validate.
    void validate(int& ok) override;

    // Plays the named sound: at the actor, or at a bone of its animation
    // when boneIndex is not NoBone. With a descriptor template, the
    // descriptor is borrowed from the feedback pool (once per name);
    // without, it is this component's of that name. The handle, or
    // InvalidSoundHandle when nothing plays (and nothing changed).
    u32 playSound(StringID name, u32 boneIndex = NoBone, const SoundDescriptor_Template* descriptorTemplate = nullptr,
                  const StringID& contextId = StringID());
    void stopAll();
    bool isPlaying(u32 handle) const;
    // Explicit placement (mode 3) at pos.
    void setSoundPos(u32 handle, const Vec3d& pos);
    // Bone placement (mode 2).
    void attachToBone(u32 handle, u32 boneIndex);
    // Appends a descriptor per template (which it then owns) and maps each
    // name to it.
    void setSoundList(const SafeArray<SoundDescriptor_Template*>& list);

    u32 getHandleFromIndex(u32 slot) const { return (slot << 16) | m_slots[slot].m_counter; }
    // Bumps the slot's counter and answers the new handle.
    u32 getHandleFromIndexAndIncrement(u32 slot);
    // The slot of a live handle, or -1.
    i32 getIndexFromHandle(u32 handle) const;
    // Forgets a live handle's instance: out of its limiters, back to the
    // sound manager, the slot emptied (its counter kept).
    void clearInstance(u32 handle);

    // The owner that writes this component's inputs at the start of each
    // update (the player controller or the AI component of the actor);
    // null: none.
    void setUpdater(IUpdateSoundInputCriteria* updater) { m_updater = updater; }
    IUpdateSoundInputCriteria* getUpdater() const { return m_updater; }
    const SoundComponent_Template* getSoundTemplate() const;
    u32 getDefaultHandle() const { return m_defaultHandle; }
    int isDead() const { return m_dead; }
    u32 getDescriptorCount() const { return u32(m_descriptors.size()); }
    // The descriptor mapped to a name, or null.
    SoundDescriptor* getDescriptor(StringID name) const;
    // The component's limiter of a descriptor name, or null.
    InstanceLimiter* getLimiter(StringID name) const;
    u32 getExtraDescriptorCount() const { return u32(m_extraDescriptors.size()); }

    // The instance of a live handle, or null.
    SoundInstance* getInstanceFromHandle(u32 handle) const;
    // Puts an instance into the first free slot: its handle, or
    // InvalidSoundHandle when every slot is taken (playSound's own step).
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
    // fade-out); with onlyIfStopOnDie set, only an instance that stops on
    // death (the instance's loop flag) is stopped.
    void stopSound(u32 handle, int onlyIfStopOnDie);

    SafeArray<Input>& getInputs() { return m_inputs; }
    const SafeArray<Input>& getInputs() const { return m_inputs; }
    // Index of the first input of that name, or -1.
    i32 findInputIndex(StringID name) const;

    const InstanceSlot& getSlot(u32 i) const { return m_slots[i]; }

private:
    // Starts the default sound when it is set, not running, the actor's
    // resources are ready and (unless ignoreDeath) the actor is not dead.
    void startDefaultSound(bool ignoreDeath);
    bool resourcesReady() const;
    // The placement of an instance this frame.
    Vec3d placementOf(const SoundInstance& instance) const;
    // Borrowed descriptors back to the pool; the extra map emptied.
    void releaseBorrowed();
    void clearSlot(u32 slot);
    void clearDescriptors();

    InstanceSlot m_slots[MaxInstances];
    SafeArray<Input> m_inputs;
    f32 m_volume = 1.f;
    u32 m_defaultHandle = InvalidSoundHandle;
    Vec3d m_lastListenerPosition = Vec3d(0.f, 0.f, 0.f);
    IUpdateSoundInputCriteria* m_updater = nullptr; // not owned
    int m_dead = 0;
    Vector<SoundDescriptor*> m_descriptors;             // owned
    Map<StringID, u32> m_descriptorIndex;               // name -> index into m_descriptors
    Map<StringID, InstanceLimiter*> m_limiters;         // owned, by descriptor name
    Map<StringID, SoundDescriptor*> m_extraDescriptors; // borrowed from the feedback pool
};

class SoundComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(SoundComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(SoundComponent_Template, MemoryId::mId_Factory)

public:
    SoundComponent_Template() : m_volume(1.f) {}
    ~SoundComponent_Template() override;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return SoundComponent::GetClassCRCStatic(); }
    // Each descriptor's own post-load step; their sounds join the actor
    // template's resource group.
    void onTemplateLoaded() override;

    SafeArray<SoundDescriptor_Template*> m_soundList; // owned
    StringID m_defaultSound;                          // invalid: none
    Volume m_volume;
    Vector<InputDesc> m_inputs;
};

} // namespace ZOK
