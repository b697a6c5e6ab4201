/*
 * Loads skeletons, patch banks and tracks into their resources, and keeps compressed tracks
 * inflated only while frames use them. A load builds its object, reads the file and hands the
 * object over only on success, so a failed load leaves the resource with the object it had.
 * UseTrack stamps a cache entry with the frame counter; synchronize frees the entries whose stamp
 * is not current and then advances the counter, so those steps depend on each other. A track load
 * may need its skeleton's path text, which setStringStringID must have stored beforehand.
 */
#include "engine/animation/AnimManager.h"

#include <lzo/lzo1x.h>

#include "core/Assert.h"
#include "core/archive/ReadFailure.h"
#include "core/file/FileServer.h"
#include "core/file/Path.h"
#include "core/memory/MEM_Manager.h"
#include "core/thread/LockOrder.h"
#include "core/thread/Synchronize.h"
#include "core/thread/ThreadSettings.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/animation/AnimSkeletonResource.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTrackResource.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

// Holds the path table's lock, with its rank.
class PathTableLock {
public:
    explicit PathTableLock(OSMutex* mutex) : m_order(LockRank_AnimPathTable, "animation path table"), m_lock(mutex) {}

private:
    // Declared before m_lock, so the rank is entered before the mutex is taken and left only after
    // it is released; swapping the members would reverse both.
    LockOrder::Scope m_order;
    csAutoLock m_lock;
};

// Without a file server the platform is a default-built String. Patch banks and tracks use this,
// while loadAnimSkeleton takes the platform from its caller.
String platformName() {
    const FileServer* server = TemplateSingleton<FileServer>::instance();
    return server ? server->getPlatform() : String();
}

// Memory bank flag 1 (the first bank) for the inflated keys.
constexpr u32 FirstBankFlag = 1;

} // namespace

bool inflateAnimKeys(const u8* image, u32 imageSize, void* out, u32 size) {
    if (!image || !out || size % AnimTrack::PASKeyBytes != 0)
        return false;
    // In and out value: the decompressor takes it as the room in out and replaces it with the
    // bytes written.
    lzo_uint produced = size;
    // The checked decompressor: a bad image never writes or reads past the
    // buffers it is given.
    const int result = lzo1x_decompress_safe(image, imageSize, static_cast<u8*>(out), &produced, nullptr);
    // A good image that is too short still gives LZO_E_OK, so the length is compared too;
    // otherwise the tail of out would pass as keys. On false, out may be partly written and must
    // be discarded.
    if (result != LZO_E_OK || produced != size)
        return false;
    // The keys are big-endian records of six 16-bit values.
    u16* units = static_cast<u16*>(out);
    // Swaps unit by unit, whatever the host: 0x1234 becomes 0x3412. Two keys are 24 bytes, hence
    // 12 units.
    for (u32 i = 0; i < size / 2; ++i)
        units[i] = u16((units[i] >> 8) | (units[i] << 8));
    return true;
}

AnimManager::AnimManager() : m_patchData(nullptr), m_frameCounter(0), m_inflateFailures(0) {
    setInstance(this);
    // The decompressor's one-time check of its build.
    lzo_init();
    Synchronize::createCriticalSection(&m_pathsLock);
    m_patchData = new (MemoryId::mId_Animation) Patch32Data(5, 1500);
}

AnimManager::~AnimManager() {
    // The cache holds plain pointers, so each track in it must still be alive here; forgetTrack
    // removes those deleted earlier.
    for (u32 i = 0; i < m_trackCache.size(); ++i)
        m_trackCache[i].m_track->setInflatedKeys(nullptr, 0);
    m_trackCache.clear();
    delete m_patchData;
    Synchronize::destroyCriticalSection(&m_pathsLock);
    clearInstance(this);
}

// --- path table ---------------------------------------------------------------

String AnimManager::getString(const StringID& id) const {
    PathTableLock lock(&m_pathsLock);
    auto it = m_paths.find(id);
    // The returned text is built before the lock's destructor runs, so a writer cannot change the
    // entry during the copy.
    return it == m_paths.end() ? String() : it->second;
}

void AnimManager::setStringStringID(const String& text, const StringID& id) {
    PathTableLock lock(&m_pathsLock);
    // An id already in the table gets the new text.
    m_paths[id] = text;
}

// --- loads --------------------------------------------------------------------

bool AnimManager::loadAnimSkeleton(AnimSkeletonResource* resource, const Path& path, const String& platform, int flag,
                                   ReadFailure* failure) {
    AnimSkeleton* skeleton = new (MemoryId::mId_Animation) AnimSkeleton();
    if (!skeleton->loadFile(path.getString(), platform, flag)) {
        // The reason lives inside the skeleton, so it is copied out before the delete.
        if (failure)
            *failure = skeleton->getLoadFailure();
        delete skeleton;
        return false;
    }
    resource->setSkeleton(skeleton);
    return true;
}

bool AnimManager::loadAnimPatchBank(AnimPatchBankResource* resource, const Path& path, int flag, ReadFailure* failure) {
    AnimPatchBank* bank = new (MemoryId::mId_Animation) AnimPatchBank();
    if (!bank->loadFile(path.getString(), platformName(), flag)) {
        if (failure)
            *failure = bank->getLoadFailure();
        delete bank;
        return false;
    }
    resource->setPatchBank(bank);
    return true;
}

bool AnimManager::loadAnimTrack(AnimTrackResource* resource, const Path& path, ResourceGroup* group, int flag,
                                ReadFailure* failure) {
    AnimTrack* track = new (MemoryId::mId_Animation) AnimTrack();
    if (!track->loadFile(path.getString(), platformName(), flag)) {
        if (failure)
            *failure = track->getLoadFailure();
        delete track;
        return false;
    }
    // The track's banks join the resource's list; the track then takes the
    // resource's keys, indices and paths, so indices stay stable across
    // reloads.
    const KeyArray<i32>& banks = track->m_banks;
    for (u32 k = 0; k < banks.size() && k < banks.getValues().size(); ++k) {
        const u32 key = banks.getKeyAt(k);
        // A known key keeps the index and path it got first, whatever this file stores for it.
        if (resource->m_banks.find(key) >= 0)
            continue;
        const i32 b = banks.getValueAt(k); // checked against the paths by the reader
        // The index is read before the push, so it names the slot the path is about to fill: with
        // 3 paths stored, the key maps to 3 and the path lands in slot 3.
        resource->m_banks.add(key, i32(resource->m_bankPaths.size()));
        resource->m_bankPaths.push_back(track->m_bankPaths[u32(b)]);
    }
    // Only now may the track's lists be replaced: banks refers to track->m_banks and the loop
    // above reads track->m_bankPaths.
    track->m_banks = resource->m_banks;
    track->m_bankPaths.clear();
    for (const StringID& id : resource->m_bankPaths)
        track->m_bankPaths.push_back(id);

    resource->m_skeletonName = track->m_skeletonPath;
    if (!track->m_skeletonResource.isValid()) {
        const String skeletonPath = track->m_skeletonPath.isValid() ? getString(track->m_skeletonPath) : String();
        ResourceManager* manager = ResourceManager::instance();
        // The file itself read well here, but without a path text or a manager the skeleton cannot
        // be found, so the load fails as a bad value.
        if (skeletonPath.isEmpty() || !manager) {
            if (failure)
                *failure = ReadFailure{ReadFailureCause::BadValue, 0, 0};
            delete track;
            return false;
        }
        track->m_skeletonResource =
            manager->newResourceIDFromFile(Resource::ResourceType_AnimSkeleton, Path(skeletonPath));
        if (group)
            manager->queryAddResourceToGroup(group->getID(), track->m_skeletonResource);
    }
    // Comes last because the failure exits above delete the track themselves; a resource that
    // already held it would be left with a dangling pointer.
    resource->setTrack(track);
    return true;
}

// --- key cache ----------------------------------------------------------------

bool AnimManager::UseTrack(AnimTrack* track) {
    // Nothing to inflate counts as success, and such a track never enters the cache.
    if (!track || !track->hasCompressedKeys())
        return true;
    for (u32 i = 0; i < m_trackCache.size(); ++i) {
        if (m_trackCache[i].m_track == track) {
            // Renewing the stamp is what carries the keys through the next synchronize.
            m_trackCache[i].m_stamp = m_frameCounter;
            return true;
        }
    }
    // An image that did not inflate will not: it is not tried again.
    if (track->hasInflateFailed())
        return false;
    const u32 size = track->getUncompressedSize();
    // The flag covers this one allocation; it is popped before the result is tested, so no exit
    // leaves it set for later allocations of the thread.
    MEM_Manager::PushThreadFlags(FirstBankFlag);
    void* keys = Memory::mallocCategory(size, MemoryId::mId_Animation);
    MEM_Manager::PopThreadFlags();
    if (!keys || !inflateAnimKeys(track->getCompressedKeys(), track->getCompressedSize(), keys, size)) {
        Memory::free(keys);
        track->setInflateFailed();
        ++m_inflateFailures;
        return false;
    }
    // The count is in keys, not bytes: 240 bytes make 20 keys.
    track->setInflatedKeys(static_cast<AnimTrackBonePAS*>(keys), size / AnimTrack::PASKeyBytes);
    CachedTrack entry = {track, m_frameCounter};
    m_trackCache.push_back(entry);
    return true;
}

void AnimManager::forgetTrack(const AnimTrack* track) {
    ZOK_ASSERT_MSG(ThreadSettings::isMainThread(), "the key cache is the main thread's");
    for (u32 i = 0; i < m_trackCache.size(); ++i) {
        if (m_trackCache[i].m_track == track) {
            // UseTrack searches before it adds, so a track has at most one entry and the loop can
            // stop here. A track that is not cached is no error.
            m_trackCache.removeAtUnordered(i);
            return;
        }
    }
}

// --- the frame ----------------------------------------------------------------

void AnimManager::synchronize() {
    ZOK_ASSERT_MSG(ThreadSettings::isMainThread(), "AnimManager::synchronize off the main thread");
    // Evaluations queued as jobs have run (the scheduler runs them at once):
    // their entries only go. A deletion entry deletes the mesh scene of its
    // actor's anim light component, when the actor still exists.
    for (const PendingEntry& entry : m_pending) {
        if (entry.m_kind != Pending_DeleteMeshScene)
            continue;
        Actor* actor = DynamicCast<Actor>(entry.m_actor.getObject());
        AnimLightComponent* anim = actor ? actor->GetComponent<AnimLightComponent>() : nullptr;
        if (anim && anim->getMeshScene())
            anim->deleteAnimMeshScene();
    }
    m_pending.clear();
    // Runs from the end, so the slot a removal refills has already been dealt with.
    for (u32 i = m_trackCache.size(); i-- > 0;) {
        // A track used in frame 7 carries stamp 7 and survives the synchronize that ends frame 7.
        // Unused in frame 8, it loses its keys at the next one.
        if (m_trackCache[i].m_stamp == m_frameCounter)
            continue;
        m_trackCache[i].m_track->setInflatedKeys(nullptr, 0);
        m_trackCache.removeAtUnordered(i);
    }
    // Must follow the sweep: raised earlier, it would make every stamp look old and free keys
    // still in use.
    ++m_frameCounter;
}

void AnimManager::addPending(i32 kind, ObjectRef actor, void* data) {
    PendingEntry entry = {kind, actor, data};
    m_pending.push_back(entry);
}

void AnimManager::unregisterAnimForResourceUnload(ObjectRef actor) {
    // Evaluation entries of the actor stay; synchronize drops them without looking at the actor.
    for (u32 i = m_pending.size(); i-- > 0;)
        if (m_pending[i].m_kind == Pending_DeleteMeshScene && m_pending[i].m_actor == actor)
            m_pending.removeAtUnordered(i);
}

} // namespace ZOK
