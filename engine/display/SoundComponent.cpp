/*
 * Starts, places and collects the sounds of one actor. playSound turns a name into a descriptor,
 * passes it through the limiters, takes an instance from the sound manager and files it in a slot;
 * Update then refreshes its positions until it no longer plays, and clearSlot hands it back.
 * Limiters and callers refer to an instance by handle, so a slot's counter must change only when
 * the slot is filled. The component's own descriptors come from onActorLoaded or setSoundList, and
 * their names resolve only after one of these has run. The template half reads and writes the
 * sound list and creates the component.
 */
#include "engine/display/SoundComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/DescriptorLender.h"
#include "engine/display/UpdateInputCriteria.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundDescriptor.h"
#include "engine/sound/SoundInstance.h"
#include "engine/sound/SoundManager.h"

namespace ZOK {

// The template answers this same CRC through getComponentClassCRC, so a change to it stops the
// build here instead of passing unnoticed.
static_assert(SoundComponent::GetClassCRCStatic() == 0x7DD8643Cu, "class CRC of SoundComponent");

namespace {

// Handle 0x00030007 splits into slot 3 and counter 7.
u32 slotOf(u32 handle) { return handle >> 16; }
u16 counterOf(u32 handle) { return u16(handle & 0xFFFF); }

// The main view's camera position: where the listener is.
Vec3d listenerPosition() {
    // Without a main view or a camera the listener is taken to be at the origin.
    const View* view = View::m_mainView;
    const Camera* camera = view ? view->getCamera() : nullptr;
    return camera ? camera->getPosition() : Vec3d(0.f, 0.f, 0.f);
}

u32 currentFrame() { return FrameClock::main().getFrameCount(); }

// A limiter's start test: mode 0 refuses while full, mode 1 while the
// frame's budget is spent; other modes never refuse.
bool limiterAllows(InstanceLimiter& limiter) { return limiter.canStart(currentFrame()); }

} // namespace

SoundComponent::~SoundComponent() {
    // Slots go first: clearSlot calls remove on the limiters that the instances point to, so these
    // must still exist.
    for (u32 i = 0; i < MaxInstances; ++i)
        clearSlot(i);
    for (auto& entry : m_limiters)
        delete entry.second;
    m_limiters.clear();
    clearDescriptors();
}

const SoundComponent_Template* SoundComponent::getSoundTemplate() const {
    return DynamicCast<SoundComponent_Template>(m_template);
}

void SoundComponent::clearDescriptors() {
    for (SoundDescriptor* d : m_descriptors)
        delete d;
    // The index map holds positions in this vector, so the two are emptied together.
    m_descriptors.clear();
    m_descriptorIndex.clear();
}

// --- handles ---

SoundInstance* SoundComponent::getInstanceFromHandle(u32 handle) const {
    // A resolved slot may still be empty, in which case the null stored in it is the answer.
    const i32 slot = getIndexFromHandle(handle);
    return slot < 0 ? nullptr : m_slots[slot].m_instance;
}

// Compares counters only and does not ask whether the slot is occupied. If slot 3 has moved on to
// counter 8, handle 0x00030007 gives -1 and 0x00030008 gives 3, even after the instance has been
// released.
i32 SoundComponent::getIndexFromHandle(u32 handle) const {
    // The slot index is checked first: a foreign handle names no slot.
    if (handle == InvalidSoundHandle)
        return -1;
    const u32 slot = slotOf(handle);
    if (slot >= MaxInstances || m_slots[slot].m_counter != counterOf(handle))
        return -1;
    return i32(slot);
}

u32 SoundComponent::getHandleFromIndexAndIncrement(u32 slot) {
    // The counter is 16 bits wide and wraps from 65535 to 0, so it never spills into the slot bits
    // of the handle.
    ++m_slots[slot].m_counter;
    return getHandleFromIndex(slot);
}

// Only files the instance: nothing is played and no limiter hears of it. A null instance leaves
// the slots and counters untouched.
u32 SoundComponent::registerInstance(SoundInstance* instance) {
    if (!instance)
        return InvalidSoundHandle;
    for (u32 i = 0; i < MaxInstances; ++i) {
        if (m_slots[i].m_instance)
            continue;
        m_slots[i].m_instance = instance;
        return getHandleFromIndexAndIncrement(i);
    }
    return InvalidSoundHandle;
}

// Drops the pointer without telling the limiters or the sound manager; clearInstance is the call
// that does the full release.
void SoundComponent::unregisterHandle(u32 handle) {
    const i32 slot = getIndexFromHandle(handle);
    if (slot >= 0)
        m_slots[slot].m_instance = nullptr;
}

void SoundComponent::clearSlot(u32 slot) {
    SoundInstance* instance = m_slots[slot].m_instance;
    if (!instance)
        return;
    // The counter has not moved since the slot was filled, so this rebuilds the very handle that
    // playSound gave the limiters.
    const u32 handle = getHandleFromIndex(slot);
    const ActorRef owner(m_actor);
    // The limiters are read from the instance, so they must be told before the instance goes back
    // to the manager.
    if (instance->m_globalLimiter)
        instance->m_globalLimiter->remove(owner, handle);
    if (instance->m_descriptorLimiter)
        instance->m_descriptorLimiter->remove(owner, handle);
    if (SoundManager* manager = SoundManager::instance())
        manager->releaseInstance(instance);
    m_slots[slot].m_instance = nullptr;
}

void SoundComponent::clearInstance(u32 handle) {
    const i32 slot = getIndexFromHandle(handle);
    if (slot >= 0)
        clearSlot(u32(slot));
}

// Does the collecting part of Update on demand, without moving any instance or starting the
// default sound.
void SoundComponent::releaseFinishedInstances() {
    for (u32 i = 0; i < MaxInstances; ++i)
        if (m_slots[i].m_instance && !m_slots[i].m_instance->isPlaying())
            clearSlot(i);
}

// --- queries and handle operations ---

bool SoundComponent::isPlaying(u32 handle) const {
    const SoundInstance* instance = getInstanceFromHandle(handle);
    return instance && instance->isPlaying();
}

f32 SoundComponent::getVolume(u32 handle) const {
    const SoundInstance* instance = getInstanceFromHandle(handle);
    return instance ? instance->getCurrentVolume() : 0.f;
}

// Only passes the request on: the slot stays taken and the handle valid until Update or
// releaseFinishedInstances finds that the instance no longer plays.
void SoundComponent::stopSound(u32 handle, int onlyIfStopOnDie) {
    SoundInstance* instance = getInstanceFromHandle(handle);
    // The instance's loop flag is its stop-on-death flag.
    if (!instance || (onlyIfStopOnDie && !instance->m_loop))
        return;
    if (SoundManager* manager = SoundManager::instance())
        manager->stop(instance);
}

void SoundComponent::stopAll() {
    for (u32 i = 0; i < MaxInstances; ++i)
        if (m_slots[i].m_instance)
            stopSound(getHandleFromIndex(i), 0);
}

void SoundComponent::setSoundPos(u32 handle, const Vec3d& pos) {
    if (SoundInstance* instance = getInstanceFromHandle(handle)) {
        // Only the request is stored here; the instance's current position changes at the next
        // Update, through placementOf.
        instance->m_explicitPosition = pos;
        instance->m_positionMode = 3;
    }
}

void SoundComponent::attachToBone(u32 handle, u32 boneIndex) {
    if (SoundInstance* instance = getInstanceFromHandle(handle)) {
        // As with an explicit position, the bone is looked up at the next Update, and then again
        // on each one while the mode stays 2.
        instance->m_bone = i32(boneIndex);
        instance->m_positionMode = 2;
    }
}

bool SoundComponent::keepAlive() const {
    for (const InstanceSlot& slot : m_slots)
        if (slot.m_instance && slot.m_instance->isPlaying())
            return true;
    return false;
}

// The ZOK:: prefix is needed: the member of the same name hides the free function inside the
// class.
i32 SoundComponent::findInputIndex(StringID name) const { return ZOK::findInputIndex(m_inputs, name); }

SoundDescriptor* SoundComponent::getDescriptor(StringID name) const {
    auto it = m_descriptorIndex.find(name);
    return it != m_descriptorIndex.end() && it->second < m_descriptors.size() ? m_descriptors[it->second] : nullptr;
}

InstanceLimiter* SoundComponent::getLimiter(StringID name) const {
    auto it = m_limiters.find(name);
    return it != m_limiters.end() ? it->second : nullptr;
}

// Adds to the descriptors already held. With three present, the next one gets index 3. When a name
// comes twice the later descriptor answers to it, while the earlier one stays in the vector until
// clearDescriptors frees it.
void SoundComponent::setSoundList(const SafeArray<SoundDescriptor_Template*>& list) {
    for (SoundDescriptor_Template* tpl : list) {
        if (!tpl)
            continue;
        SoundDescriptor* d = new (MemoryId::mId_Factory) SoundDescriptor();
        if (!d)
            continue;
        d->init(tpl, this, 0);
        m_descriptors.push_back(d);
        m_descriptorIndex[tpl->getName()] = u32(m_descriptors.size() - 1);
    }
}

// --- placement ---

Vec3d SoundComponent::placementOf(const SoundInstance& instance) const {
    // The actor's position is the starting value, so it also serves mode 2 when the actor has no
    // animation component.
    Vec3d p = m_actor ? m_actor->getPos() : Vec3d(0.f, 0.f, 0.f);
    if (instance.m_positionMode == 3) {
        p = instance.m_explicitPosition;
    } else if (instance.m_positionMode == 2 && m_actor) {
        if (const AnimLightComponent* anim = m_actor->GetComponent<AnimLightComponent>())
            anim->getBonePos(u32(instance.m_bone), p, 0);
    }
    return p;
}

// --- playing ---

u32 SoundComponent::playSound(StringID name, u32 boneIndex, const SoundDescriptor_Template* descriptorTemplate,
                              const StringID& contextId) {
    // 1. The descriptor.
    SoundDescriptor* descriptor = nullptr;
    if (descriptorTemplate) {
        // Borrowed descriptors are kept by name, so a second call with the same name reuses the
        // first one and does not look at the template passed in. releaseBorrowed ends this.
        auto it = m_extraDescriptors.find(name);
        if (it != m_extraDescriptors.end()) {
            descriptor = it->second;
        } else if (DescriptorLender* lender = DescriptorLender::current()) {
            descriptor = lender->getNewSoundDescriptor(m_actor, descriptorTemplate, this);
            if (descriptor)
                m_extraDescriptors[name] = descriptor;
        }
    } else {
        descriptor = getDescriptor(name);
    }
    // From here on the limits, category and resources come from the descriptor's own template, not
    // from the argument.
    const SoundDescriptor_Template* tpl = descriptor ? descriptor->getTemplate() : nullptr;
    if (!tpl)
        return InvalidSoundHandle;
    // 2. The context; a descriptor without files plays nothing.
    descriptor->setContextId(contextId);
    // The checks up to the acquire run before any instance is taken, so an early return has no
    // instance to give back.
    if (tpl->getFileCount() == 0)
        return InvalidSoundHandle;
    // 3. A free slot.
    u32 slot = MaxInstances;
    for (u32 i = 0; i < MaxInstances && slot == MaxInstances; ++i)
        if (!m_slots[i].m_instance)
            slot = i;
    // No playing sound is pushed out to make room. An ended instance also holds its slot until it
    // is collected.
    if (slot == MaxInstances)
        return InvalidSoundHandle;
    SoundManager* manager = SoundManager::instance();
    ZOK_ASSERT_MSG(manager, "start-up makes the sound manager before the level's actors");
    if (!manager)
        return InvalidSoundHandle;
    // 4. The category limiter.
    InstanceLimiter* category =
        tpl->m_limiterCategory.isValid() ? manager->getLimiter(tpl->m_limiterCategory) : nullptr;
    if (category && !limiterAllows(*category))
        return InvalidSoundHandle;
    // 5. The sound.
    const u32 index = descriptor->getSoundIndex();
    // Guards the array access below: with three resources, only indices 0 to 2 go on.
    if (index >= tpl->getResources().size())
        return InvalidSoundHandle;
    // A streamed descriptor's resource is its music part, not a sound: the
    // music manager plays it, and the instance has no sound of its own.
    Resource* resource = tpl->getResources()[index].getResource();
    Sound* sound = DynamicCast<Sound>(resource);
    if (!resource || (!sound && !tpl->isStream()))
        return InvalidSoundHandle;
    // 6. The descriptor's limiter, made on the first play when the template
    // has a limit; filed only once an instance is had.
    InstanceLimiter* own = getLimiter(tpl->getName());
    InstanceLimiter* created = nullptr;
    // A template without a limit leaves own null, and the later limiter steps are skipped. The
    // same happens if the allocation fails, so the sound then plays without this limit.
    if (!own && tpl->m_maxInstances != SoundDescriptor_Template::NoLimit) {
        created = new (MemoryId::mId_SoundManager) InstanceLimiter();
        if (created)
            created->init(tpl->getName(), tpl->m_maxInstances, tpl->m_limiterMode);
        own = created;
    }
    // A new limiter is tested too, so that its frame's budget starts full
    // and counts this first sound.
    if (own && !limiterAllows(*own)) {
        // created is null when the limiter was already in the map, and deleting null does nothing,
        // so only an unfiled limiter is freed.
        delete created;
        return InvalidSoundHandle;
    }
    // 7. The instance.
    SoundInstance* instance = manager->acquireInstance(sound, descriptor);
    if (!instance) {
        delete created;
        return InvalidSoundHandle;
    }
    // No return for failure follows, so the map can take ownership now; the destructor frees the
    // limiter.
    if (created)
        m_limiters[tpl->getName()] = created;
    // 8. Parameters and placement.
    instance->setParams(m_actor ? m_actor->getRef() : ObjectRef(), descriptor);
    // NoBone becomes -1 in the signed field.
    instance->m_bone = i32(boneIndex);
    Vec3d p = m_actor ? m_actor->getPos() : Vec3d(0.f, 0.f, 0.f);
    if (boneIndex == NoBone) {
        instance->m_positionMode = 0;
    } else if (const AnimLightComponent* anim = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr) {
        anim->getBonePos(boneIndex, p, 0);
        instance->m_positionMode = 2;
    }
    // 9. Positions, then the start.
    instance->m_previousPosition = instance->m_position;
    // The position is filled in before play, since Update will not reach this instance until a
    // later pass.
    instance->m_position = p;
    instance->m_sourceVelocity = instance->m_position - instance->m_previousPosition;
    instance->m_listenerPosition = listenerPosition();
    manager->play(instance);
    // 10. The slot and the handle.
    m_slots[slot].m_instance = instance;
    // The bump makes handles from the slot's earlier sound stop resolving, and gives the limiters
    // a handle that belongs to this sound alone.
    const u32 handle = getHandleFromIndexAndIncrement(slot);
    // 11. Both limiters record the instance, making room by their mode.
    const ActorRef owner(m_actor);
    if (own)
        own->onStarted(owner, handle, currentFrame());
    if (category)
        category->onStarted(owner, handle, currentFrame());
    // clearSlot uses these two pointers to take the handle out of the same limiters again.
    instance->m_descriptorLimiter = own;
    instance->m_globalLimiter = category;
    return handle;
}

// --- frame, activation, events ---

bool SoundComponent::resourcesReady() const {
    if (!m_actor)
        return false;
    ResourceGroup* group = m_actor->getResourceGroup();
    return group && group->isPhysicallyLoaded();
}

void SoundComponent::startDefaultSound(bool ignoreDeath) {
    const SoundComponent_Template* tpl = getSoundTemplate();
    // The handle is compared with the invalid value, not resolved, so a default sound that has
    // played to its end is not started again until the handle is reset.
    if (!tpl || !tpl->m_defaultSound.isValid() || m_defaultHandle != InvalidSoundHandle)
        return;
    if ((!ignoreDeath && m_dead) || !resourcesReady())
        return;
    // A refused play returns the invalid handle, so the next call tries again.
    m_defaultHandle = playSound(tpl->m_defaultSound, NoBone, nullptr, StringID());
}

void SoundComponent::Update(f32 dt) {
    // Inputs are written first, so a sound started in this update can select by fresh values.
    if (m_updater)
        m_updater->updateSoundInput();
    startDefaultSound(true);
    const Vec3d listener = listenerPosition();
    // This is the distance moved since the last update, not divided by dt: a camera going from x
    // 10 to x 10.5 gives 0.5.
    const Vec3d listenerVelocity = listener - m_lastListenerPosition;
    for (u32 i = 0; i < MaxInstances; ++i) {
        SoundInstance* instance = m_slots[i].m_instance;
        if (!instance)
            continue;
        if (!instance->isPlaying()) {
            clearSlot(i);
            continue;
        }
        // The old position must be saved before placementOf overwrites it, because the source
        // velocity is the difference of the two.
        instance->m_previousPosition = instance->m_position;
        instance->m_position = placementOf(*instance);
        instance->m_sourceVelocity = instance->m_position - instance->m_previousPosition;
        instance->m_listenerPosition = listener;
        instance->m_listenerVelocity = listenerVelocity;
    }
    // Stored after the loop for the next update; every instance in this pass has used the same
    // listener movement.
    m_lastListenerPosition = listener;
}

void SoundComponent::onActorLoaded(Pickable::HotReloadType) {
    const SoundComponent_Template* tpl = getSoundTemplate();
    m_volume = tpl ? tpl->m_volume.getValue() : 1.f;
    // Inputs and descriptors are rebuilt from nothing, so loading again does not double them.
    m_inputs.clear();
    clearDescriptors();
    if (tpl) {
        for (const InputDesc& desc : tpl->m_inputs)
            m_inputs.push_back(Input(desc));
        for (u32 i = 0; i < tpl->m_soundList.size(); ++i) {
            SoundDescriptor* d = new (MemoryId::mId_Factory) SoundDescriptor();
            // Stops instead of skipping: the map below stores i, which must equal the descriptor's
            // position in the vector.
            if (!d)
                break;
            d->init(tpl->m_soundList[i], this, 1);
            m_descriptors.push_back(d);
            // A null list entry still gets a descriptor, which keeps the positions aligned, but no
            // name leads to it.
            if (tpl->m_soundList[i])
                m_descriptorIndex[tpl->m_soundList[i]->getName()] = i;
        }
    }
    if (m_actor) {
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventDie::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventSetFloatInput::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventSetUintInput::GetClassCRCStatic(), this);
    }
}

void SoundComponent::onEvent(Event* event) {
    if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (trigger->m_activated) {
            const SoundComponent_Template* tpl = getSoundTemplate();
            if (tpl && tpl->m_defaultSound.isValid() && m_defaultHandle == InvalidSoundHandle && !m_dead)
                m_defaultHandle = playSound(tpl->m_defaultSound, NoBone, nullptr, StringID());
        } else if (m_defaultHandle != InvalidSoundHandle) {
            stopSound(m_defaultHandle, 0);
            m_defaultHandle = InvalidSoundHandle;
        }
    } else if (const EventDie* die = DynamicCast<EventDie>(event)) {
        // Only a death that is not a mere disable marks the component dead: m_disableOnly 0 gives
        // 1, any other value gives 0.
        m_dead = die->m_disableOnly == 0 ? 1 : 0;
        for (u32 i = 0; i < MaxInstances; ++i)
            if (m_slots[i].m_instance)
                stopSound(getHandleFromIndex(i), 1);
    } else if (const EventSetFloatInput* f = DynamicCast<EventSetFloatInput>(event)) {
        const i32 i = findInputIndex(f->m_input);
        // An event for an input this component does not have is ignored.
        if (i >= 0)
            m_inputs[u32(i)].setValue(f->m_value);
    } else if (const EventSetUintInput* u = DynamicCast<EventSetUintInput>(event)) {
        const i32 i = findInputIndex(u->m_input);
        if (i >= 0)
            m_inputs[u32(i)].setValue(u->m_value);
    }
}

void SoundComponent::onBecomeActive() {
    startDefaultSound(false);
    SoundManager* manager = SoundManager::instance();
    for (u32 i = 0; i < MaxInstances; ++i) {
        SoundInstance* instance = m_slots[i].m_instance;
        // "Waiting for its sound" is the resume-on-activation flag.
        if (!instance || !instance->m_waitingForSound)
            continue;
        // An instance that cannot be started gives up its slot and its place in the limiters.
        if (!manager || !manager->acquireAndPlay(instance))
            clearSlot(i);
    }
}

void SoundComponent::releaseBorrowed() {
    if (DescriptorLender* lender = DescriptorLender::current())
        lender->releaseSoundDescriptors(m_actor, nullptr);
    // The map is emptied along with the release, so a later playSound borrows afresh instead of
    // using a returned descriptor.
    m_extraDescriptors.clear();
}

void SoundComponent::onBecomeInactive() {
    if (getInstanceFromHandle(m_defaultHandle))
        stopSound(m_defaultHandle, 0);
    // Resetting the handle lets the next activation start the default sound again.
    m_defaultHandle = InvalidSoundHandle;
    releaseBorrowed();
}

void SoundComponent::onActorClearComponents() {
    if (m_defaultHandle != InvalidSoundHandle) {
        stopSound(m_defaultHandle, 0);
        m_defaultHandle = InvalidSoundHandle;
    }
    releaseBorrowed();
}

// Instances are released outright here, without a stop request first.
void SoundComponent::onUnloadResources() {
    for (u32 i = 0; i < MaxInstances; ++i)
        clearSlot(i);
}

void SoundComponent::validate(int& ok) {
    // Starts from success; each descriptor then receives the same flag.
    ok = 1;
    for (SoundDescriptor* d : m_descriptors)
        d->validate(ok);
}

// --- template ---

SoundComponent_Template::~SoundComponent_Template() {
    for (SoundDescriptor_Template* d : m_soundList)
        delete d;
}

void SoundComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    if (!serializer->isReading()) {
        // The count includes null entries, and each still opens a group, so groups and count
        // agree.
        serializer->WriteArrayCount(nullptr, m_soundList.size());
        for (u32 i = 0; i < m_soundList.size(); ++i)
            if (serializer->OpenObjectGroup(nullptr, i)) {
                if (m_soundList[i])
                    m_soundList[i]->Serialize(serializer, flags);
                serializer->CloseObjectGroup();
            }
    } else {
        // Reading replaces the list, so the templates held before are freed first.
        for (SoundDescriptor_Template* d : m_soundList)
            delete d;
        m_soundList.clear();
        u32 n = 0;
        if (!serializer->hasFailed() && serializer->ReadArrayCount(nullptr, n)) {
            // Seven words and two counts at the least before the parameters.
            if (n > serializer->getReadRoom(36)) {
                serializer->failRead(ReadFailureCause::BadCount, n, 4);
                // Zero skips the loop, so a count larger than the remaining data allocates
                // nothing.
                n = 0;
            }
            for (u32 i = 0; i < n && !serializer->hasFailed(); ++i) {
                SoundDescriptor_Template* d = new (MemoryId::mId_Factory) SoundDescriptor_Template();
                if (!d) {
                    serializer->failRead(ReadFailureCause::OutOfMemory, 0, 0);
                    break;
                }
                // Filed before it is read, so the cleanup below also frees a template whose
                // reading failed halfway.
                m_soundList.push_back(d);
                if (serializer->OpenObjectGroup(nullptr, i)) {
                    d->Serialize(serializer, flags);
                    serializer->CloseObjectGroup();
                }
            }
            // The list is kept whole or not at all: a failure at the third of five entries frees
            // all three.
            if (serializer->hasFailed()) {
                for (SoundDescriptor_Template* d : m_soundList)
                    delete d;
                m_soundList.clear();
            }
        }
    }
    // These three calls serve both reading and writing, so their order is the record's order and
    // must not change on one side only.
    serializer->Serialize(nullptr, m_defaultSound);
    serializer->Serialize(nullptr, m_volume);
    serializer->Serialize(nullptr, m_inputs, flags);
}

void SoundComponent_Template::onTemplateLoaded() {
    const Actor_Template* owner = getActorTemplate();
    ResourceGroup* group = owner ? owner->getTemplateResourceGroup() : nullptr;
    for (SoundDescriptor_Template* d : m_soundList) {
        if (!d)
            continue;
        // Each descriptor finishes its own loading step before it is added to the group.
        d->onTemplateLoaded();
        d->addToResourceGroup(group);
    }
}

ActorComponent* SoundComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) SoundComponent();
}

} // namespace ZOK
