/*
 * Creates resources, finds them again by path, and carries them through loading, release and
 * destruction. User count changes are queued as operations, and synchronize() on the main thread
 * applies them, gathers load requests, hands a batch to the loading thread, walks the two release
 * lists and calls the callbacks that are ready. The loading thread sleeps on m_activeLoadEvent,
 * reads the batch and then empties m_loadingBatch, which tells the main thread that the next batch
 * may go out. callResourceDestructor takes an object out of the queues, lists and active
 * ScrubScopes before deleting it. Where the table lock and the query lock are both needed, the
 * table lock normally comes first.
 */
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <cstdio>

#include "core/Assert.h"
#include "core/bundle/BundleServices.h"
#include "core/file/LoadFailureLog.h"
#include "core/file/Path.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/thread/LockOrder.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadSettings.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/resources/ResourceFileAccessServices.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceLoader.h"

namespace ZOK {

// Counted in walks of the physical release list, not in seconds: synchronize() makes one such walk
// per call, and releaseDue takes one off the countdown each time. Data released now is therefore
// dropped on the 300th walk, unless a user comes back or the release is forced.
const i32 resourcePhysicalLifeTime = 300;

ThreadLocalStorage ResourceManager::m_localThreadId;
const ResourceID ResourceManager::m_InvalidResourceID;
const ResourceID ResourceManager::m_cookingGroupID;
ResourceManager::CleanupHook ResourceManager::s_cleanupHook = nullptr;

namespace {

// One more frame of a resource's release countdown; true once it has run
// out, or when the release is forced.
bool releaseDue(Resource* r, int force) {
    // The decrement comes before the test, so a countdown of 1 becomes 0 and is due in the same
    // call, while 300 needs 300 calls. A countdown already at 0 stays there and is due again,
    // which matters when both release lists hold the same resource.
    i32 countdown = r->getReleaseCountdown();
    if (countdown > 0)
        r->setReleaseCountdown(--countdown);
    return countdown == 0 || force;
}

// Innermost list being walked by the calling thread (see ScrubScope).
thread_local ResourceManager::ScrubScope* t_scrubScopes = nullptr;

enum Caller { Caller_Main, Caller_Loading, Caller_Other };

// Which request list a call of the calling thread goes to. The main thread
// (and any thread while no main thread is recorded) is the owner of the
// pending loads; every other thread goes through a locked list.
Caller callerKind() {
    OSThread* current = Synchronize::getCurrentThreadId();
    if (current == ThreadSettings::m_settings[eThread_ResourceManager].getOSThread())
        return Caller_Loading;
    if (current == ThreadSettings::m_settings[eThread_AsyncScene].getOSThread())
        return Caller_Other;
    OSThread* mainThread = ThreadSettings::m_settings[eThread_Main].getOSThread();
    // Until a main thread is recorded, callers that are neither of the two threads above count as
    // main and write straight to the unlocked pending list. This suits start-up code that runs
    // before the thread settings are filled in.
    if (mainThread != ThreadSettings::NoThread() && current != mainThread)
        return Caller_Other;
    return Caller_Main;
}

bool contains(const Vector<ResourceID>& list, const Resource* r) {
    for (u32 i = 0; i < list.size(); ++i)
        if (list[i].getResource() == r)
            return true;
    return false;
}

// Erases every entry naming r; the others keep their order.
void removeAll(Vector<ResourceID>& list, const Resource* r) {
    // Entries that have been invalidated give a null resource, so passing null for r sweeps those
    // out; forceSynchronousLoading ends with such a call.
    list.erase(std::remove_if(list.begin(), list.end(), [r](const ResourceID& id) { return id.getResource() == r; }),
               list.end());
}

// Path of a resource for the bundle manager's ordering of a batch.
class ResourceBundleServices : public BundleResourceServices {
public:
    // The word is a Resource pointer carried as an integer. A zero word returns false and leaves
    // path untouched.
    bool resourcePath(uPtr word, String& path) override {
        Resource* r = reinterpret_cast<Resource*>(word);
        if (!r)
            return false;
        r->getPath().getString(path);
        return true;
    }
};

ResourceBundleServices s_bundleResourceServices;

} // namespace

// The table lock. It comes before the query lock (LockOrder); in immediate
// mode the query flush may take it inside the query lock.
class ResourceTableLock {
public:
    // The rank is recorded before the mutex is taken and given back after it is unlocked, so the
    // order check runs before the thread can block. The same thread takes this lock again while
    // holding it, for example when newResourceIDFromFile_Normalized calls getResourceIdFromFile,
    // so m_tableLock has to stay a recursive mutex.
    explicit ResourceTableLock(ResourceManager& m) : m_manager(m) {
        if (m.isImmediateFlushMode())
            LockOrder::acquireUnchecked(LockRank_ResourceTable);
        else
            LockOrder::acquire(LockRank_ResourceTable, "ResourceManager table");
        OSLockMutex(&m_manager.m_tableLock);
    }
    ~ResourceTableLock() {
        OSUnlockMutex(&m_manager.m_tableLock);
        LockOrder::release(LockRank_ResourceTable);
    }
    ResourceTableLock(const ResourceTableLock&) = delete;
    ResourceTableLock& operator=(const ResourceTableLock&) = delete;

private:
    ResourceManager& m_manager;
};

class ResourceQueryLock {
public:
    // This rank is checked in both modes. Code that needs both locks takes the table lock first,
    // as callResourceDestructor does; taking them the other way round on two threads could leave
    // each waiting for the other.
    explicit ResourceQueryLock(ResourceManager& m) : m_manager(m) {
        LockOrder::acquire(LockRank_ResourceQuery, "ResourceManager query");
        OSLockMutex(&m_manager.m_queryLock);
    }
    ~ResourceQueryLock() {
        OSUnlockMutex(&m_manager.m_queryLock);
        LockOrder::release(LockRank_ResourceQuery);
    }
    ResourceQueryLock(const ResourceQueryLock&) = delete;
    ResourceQueryLock& operator=(const ResourceQueryLock&) = delete;

private:
    ResourceManager& m_manager;
};

// A list of resources that the calling thread is walking outside the
// manager's own lists (a taken batch of operations, a copied list). When a
// resource is destroyed during the walk its entries are cleared here, so the
// walk skips them instead of touching a freed object.
struct ResourceManager::ScrubScope {
    // Scopes form a stack threaded through local variables, with t_scrubScopes pointing at the
    // innermost. They must end in the reverse order of their creation, which block scope gives for
    // free. Copying is disabled because the stack holds the address of the object itself.
    ScrubScope() : m_next(t_scrubScopes), m_additions(nullptr), m_removals(nullptr), m_ids(nullptr) {
        t_scrubScopes = this;
    }
    ~ScrubScope() { t_scrubScopes = m_next; }
    ScrubScope(const ScrubScope&) = delete;
    ScrubScope& operator=(const ScrubScope&) = delete;

    // Entries are cleared in place and not erased, so the index and length used by the walk
    // further up the call stack stay right. That is why the walks test an entry again after each
    // call that could destroy a resource.
    void scrub(const Resource* r) {
        if (m_additions)
            for (QueryOp& op : *m_additions) {
                if (op.m_resource == r)
                    op.m_resource = nullptr;
                if (op.m_second == r)
                    op.m_second = nullptr;
            }
        if (m_removals)
            for (QueryOpRemove& op : *m_removals)
                if (op.m_resource == r)
                    op.m_resource = nullptr;
        if (m_ids)
            for (ResourceID& id : *m_ids)
                if (id.getResource() == r)
                    id.invalidate();
    }

    ScrubScope* m_next;
    Vector<QueryOp>* m_additions;
    Vector<QueryOpRemove>* m_removals;
    Vector<ResourceID>* m_ids;
};

// ---------------------------------------------------------------------------
// Construction

ResourceManager::ResourceManager(ResourceLoader* loader)
    : m_loader(loader ? loader : new (MemoryId::mId_Resource) ResourceLoader()), m_fileAccess(nullptr),
      m_cookRequestHook(nullptr), m_cookNeededHook(nullptr), m_loadingThread(nullptr), m_asyncLoadingEnabled(1),
      m_pauseCounter(0), m_processLogicalReleases(1), m_skipTimestamp(1), m_bundlesInUse(0), m_exitRequest(0),
      m_exited(0), m_immediateMode(0), m_shuttingDown(0) {
    // Room is reserved up front so that ordinary frames queue operations without allocating.
    // addQueryOp grows a queue when it is full, and updateQueryOps brings the capacity back to
    // this size once it has taken the whole queue.
    m_additionQueue.setCapacity(QueueCapacity);
    m_removalQueue.setCapacity(QueueCapacity);

    Synchronize::createCriticalSection(&m_loadingLock);
    Synchronize::createCriticalSection(&m_loadedListLock);
    Synchronize::createCriticalSection(&m_loadingThreadRequestsLock);
    Synchronize::createCriticalSection(&m_sceneThreadRequestsLock);
    Synchronize::createCriticalSection(&m_queryLock);
    Synchronize::createCriticalSection(&m_errorsLock);
    for (OSMutex& lock : m_callbackLocks)
        Synchronize::createCriticalSection(&lock);
    Synchronize::createCriticalSection(&m_tableLock);

    // Both events start unsignalled; the batch-done event starts set (no
    // batch is being read).
    Synchronize::createEvent(&m_exitEvent, "ResourceManagerExit", 0);
    Synchronize::resetEvent(&m_exitEvent);
    Synchronize::createEvent(&m_activeLoadEvent, "ResourceManagerActiveLoad", 0);
    Synchronize::resetEvent(&m_activeLoadEvent);
    Synchronize::createEvent(&m_batchDoneEvent, "ResourceManagerBatchDone", 0);

    setInstance(this);
    BundleResourceServices::install(&s_bundleResourceServices);
}

ResourceManager::~ResourceManager() {
    // Makes scrubDestroyed also strip a dying object from groups and animation tracks. During
    // normal running their user counts keep members alive, but from here on objects are destroyed
    // whatever their counts.
    m_shuttingDown = 1;
    if (m_loadingThread) {
        // stopAsync does nothing while asynchronous loading is disabled, so it is enabled first.
        // Otherwise the thread would keep running while the events and locks it uses are destroyed
        // below.
        m_asyncLoadingEnabled = 1;
        stopAsync();
    }
    // From here on operations run at once and releases no longer wait for a countdown, so nothing
    // is left queued for a later frame that will not come.
    if (!isImmediateFlushMode())
        setImmediateFlushMode(1);

    manageDestruction(1, 1);
    cleanPostDeletedSingletons();
    flushPendingOps();
    // Two passes: static resources that are not sub-resources let go first, then the second call
    // takes the sub-resources that are still static.
    flushStaticResources(1);
    flushStaticResources(0);

    // One physical user off every loaded resource, then the logical user of
    // every non-static one.
    {
        // The scope invalidates entries of this list as their objects die, so the three loops
        // below can use the same list although each may destroy resources, including ones further
        // on.
        Vector<ResourceID> all;
        ScrubScope scope;
        scope.m_ids = &all;
        {
            ResourceTableLock lock(*this);
            for (auto& table : m_tables)
                for (auto& entry : table)
                    all.push_back(entry.second->getID());
        }
        for (u32 i = 0; i < all.size(); ++i) {
            Resource* r = all[i].getResource();
            if (r && r->getPhysicallyLoadedFlag() != 0)
                r->removePhysicalDataUser();
        }
        for (u32 i = 0; i < all.size(); ++i) {
            Resource* r = all[i].getResource();
            if (!r || r->isStatic())
                continue;
            // Comes before the last user is removed, because finding the table entry needs the
            // path of a live object. If that removal destroys r, the table no longer names it.
            unregisterResource(all[i]);
            if (all[i].isValid())
                Resource::removeLogicalDataUser(r);
        }
        // Objects whose users never let go are still the manager's.
        for (u32 i = 0; i < all.size(); ++i) {
            Resource* r = all[i].getResource();
            if (r && !r->isStatic())
                callResourceDestructor(r);
        }
    }
    destroyEverything();

    // The manager owns the loader in both cases: the one it made itself and one handed to the
    // constructor are both deleted here, after the resources it created.
    delete m_loader;
    m_loader = nullptr;

    Synchronize::destroyEvent(&m_batchDoneEvent);
    Synchronize::destroyEvent(&m_activeLoadEvent);
    Synchronize::destroyEvent(&m_exitEvent);
    Synchronize::destroyCriticalSection(&m_tableLock);
    for (OSMutex& lock : m_callbackLocks)
        Synchronize::destroyCriticalSection(&lock);
    Synchronize::destroyCriticalSection(&m_errorsLock);
    Synchronize::destroyCriticalSection(&m_queryLock);
    Synchronize::destroyCriticalSection(&m_sceneThreadRequestsLock);
    Synchronize::destroyCriticalSection(&m_loadingThreadRequestsLock);
    Synchronize::destroyCriticalSection(&m_loadedListLock);
    Synchronize::destroyCriticalSection(&m_loadingLock);

    // Uninstalled only if it is still the current one, so a service installed by someone else
    // since then stays in place.
    if (BundleResourceServices::get() == &s_bundleResourceServices)
        BundleResourceServices::install(nullptr);
    clearInstance(this);
}

// Whatever is left in the tables (static resources) and every group.
void ResourceManager::destroyEverything() {
    // Starts at a value no list can have, so the first round always runs. Destroying objects may
    // let go of others, hence the rounds: with 5 left, then 2, then 2 again, the third round stops
    // because the second achieved nothing.
    size_t previousCount = size_t(-1);
    for (;;) {
        Vector<ResourceID> all;
        ScrubScope scope;
        scope.m_ids = &all;
        {
            ResourceTableLock lock(*this);
            for (auto& table : m_tables)
                for (auto& entry : table)
                    all.push_back(entry.second->getID());
            for (u32 i = 0; i < m_untabled.size(); ++i)
                all.push_back(m_untabled[i]);
        }
        if (all.empty() || all.size() == previousCount)
            break; // nothing left, or nothing could be destroyed
        previousCount = all.size();
        for (u32 i = 0; i < all.size(); ++i) {
            Resource* r = all[i].getResource();
            if (!r)
                continue;
            if (r->getPhysicallyLoadedFlag() != 0)
                r->flushPhysical();
            // flushPhysical may already have destroyed r. The id is then invalid,
            // unregisterResource returns at once and the test below skips the destructor.
            unregisterResource(all[i]);
            if (all[i].isValid())
                callResourceDestructor(r);
        }
    }
}

// ---------------------------------------------------------------------------
// Creation and lookup

Resource* ResourceManager::createResource(ResourceType type, const Path& path) {
    // Groups are built here directly, while the other listed types come from the loader. A type
    // without a case gives null, which the callers turn into the invalid id.
    switch (type) {
    case Resource::ResourceType_Texture:
        return m_loader->createImage(path);
    case Resource::ResourceType_Sound:
        return m_loader->createSound(path);
    case Resource::ResourceType_FriseConfig:
        return m_loader->createFriseConfig(path);
    case Resource::ResourceType_Font:
        return m_loader->createFontResource(path);
    case Resource::ResourceType_AnimTrack:
        return m_loader->createAnimTrackResource(path);
    case Resource::ResourceType_AnimSkeleton:
        return m_loader->createAnimSkeletonResource(path);
    case Resource::ResourceType_AnimPatchBank:
        return m_loader->createAnimPatchBankResource(path);
    case Resource::ResourceType_ResourceGroup:
        return new (MemoryId::mId_Resource) ResourceGroup();
    case Resource::ResourceType_AnimDependenciesMap:
        return m_loader->createAnimDependenciesMapResource(path);
    case Resource::ResourceType_MusicPart:
        return m_loader->createMusicPart(path);
    default:
        return nullptr;
    }
}

// Under the table lock.
void ResourceManager::registerResource(Resource* r) {
    // The id is set first because m_untabled stores it. Groups go into that list and are never
    // found by path, so asking twice for a group with the same path gives two groups. For the
    // other types the table key is the path's string id, one entry per path and type.
    r->setID(ResourceID(r));
    const i32 type = r->getType();
    if (type == Resource::ResourceType_ResourceGroup || type < 0 || type >= Resource::ResourceType_Count)
        m_untabled.push_back(r->getID());
    else
        m_tables[type][StringID(r->getPath().getStringID())] = r;
}

ResourceID ResourceManager::newResourceIDFromFile(ResourceType type, const Path& path) {
    return newResourceIDFromFile_Normalized(type, path);
}

ResourceID ResourceManager::newResourceIDFromFile_Normalized(ResourceType type, const Path& path) {
    if (type < 0 || type >= Resource::ResourceType_Count)
        return m_InvalidResourceID;
    Resource* created = nullptr;
    {
        // Lookup, creation and registration happen under one hold of the lock. If it were dropped
        // in between, two threads asking for the same path could both miss and create two objects.
        ResourceTableLock lock(*this);
        if (type != Resource::ResourceType_ResourceGroup) {
            ResourceID found;
            if (getResourceIdFromFile(found, StringID(path.getStringID()), type)) {
                // An existing resource gains a logical user through the queue, so its count may
                // lag behind until the operation is applied. Code about to destroy something
                // therefore calls updateQueryOpsAddLogical first. A newly created resource gets no
                // queued user here.
                addQueryOp(found.getResource(), QueryOp_AddLogical);
                return found;
            }
        }
        created = createResource(type, path);
        if (!created)
            return m_InvalidResourceID;
        registerResource(created);
    }
    // Runs after the lock scope has closed. The object already has its id and is registered, so a
    // lookup made from postCreate can find it by path, unless it is a group.
    created->postCreate();
    return created->getID();
}

bool ResourceManager::getResourceIdFromFile(ResourceID& out, const StringID& pathId, ResourceType type) {
    ResourceTableLock lock(*this);
    // Types are tried in ascending order and the first table holding the path wins, so a path used
    // for two types gives the one with the lower number. When nothing is found, out is left as it
    // was.
    if (type == Resource::ResourceType_All) {
        for (i32 t = 0; t < Resource::ResourceType_Count; ++t) {
            if (t == Resource::ResourceType_ResourceGroup)
                continue;
            auto it = m_tables[t].find(pathId);
            if (it != m_tables[t].end()) {
                out = it->second->getID();
                return true;
            }
        }
        return false;
    }
    if (type < 0 || type >= Resource::ResourceType_Count)
        return false;
    auto it = m_tables[type].find(pathId);
    if (it == m_tables[type].end())
        return false;
    out = it->second->getID();
    return true;
}

Resource* ResourceManager::newEmptyResource(ResourceType type) {
    if (type != Resource::ResourceType_Texture)
        return nullptr;
    Resource* r = m_loader->createEmptyImage();
    if (r) {
        // The id has to be set before getID() is stored in the list below. An empty texture has no
        // file path to be looked up by, so it goes into m_untabled and not into the texture table.
        r->setID(ResourceID(r));
        ResourceTableLock lock(*this);
        m_untabled.push_back(r->getID());
    }
    return r;
}

bool ResourceManager::PrefetchResource(const Path& path, PrefetchFactory::Params& params, ResourceType type) {
    const StringID pathId(path.getStringID());
    ResourceID found;
    // A resource that already exists is only reported: no user is queued and m_userFlags is left
    // alone. Users are added, and the flags set to say so, further down.
    if (type != Resource::ResourceType_ResourceGroup && getResourceIdFromFile(found, pathId, type)) {
        params.m_resourceID = found;
        return true;
    }
    Resource* r = nullptr;
    Resource* created = nullptr;
    {
        ResourceTableLock lock(*this);
        // Looked up a second time, now under a lock that also covers the creation: another thread
        // may have created the resource since the first check. In that case it needs a queued
        // logical user, while the branch that creates it queues none.
        if (type != Resource::ResourceType_ResourceGroup && getResourceIdFromFile(found, pathId, type)) {
            r = found.getResource();
            addQueryOp(r, QueryOp_AddLogical);
        } else if (type >= 0 && type < Resource::ResourceType_Count) {
            created = createResource(type, path);
            if (created)
                registerResource(created);
            r = created;
        }
    }
    if (!r) {
        // A type that cannot be created still returns true. The caller has to look at the id, not
        // at the return value, to learn that there is no resource.
        params.m_resourceID = m_InvalidResourceID;
        return true;
    }
    if (created)
        created->postCreate();
    addQueryOp(r, QueryOp_AddPhysical);
    params.m_resourceID = r->getID();
    params.m_userFlags = PrefetchFactory::UserFlag_Logical | PrefetchFactory::UserFlag_Physical;
    return true;
}

Resource* ResourceManager::getTextureAt(u32 n) {
    ResourceTableLock lock(*this);
    auto& table = m_tables[Resource::ResourceType_Texture];
    // The index is a position in the table's own order, so creating or destroying a texture can
    // shift which one a given n names. An index past the end gives null.
    if (n >= table.size())
        return nullptr;
    auto it = table.begin();
    std::advance(it, n);
    return it->second;
}

// ---------------------------------------------------------------------------
// Queued operations

void ResourceManager::removeUserToResourceData(const ResourceID& id) {
    if (!id.isValid())
        return;
    removeUserToResourceData(id.getResource());
}

void ResourceManager::removeUserToResourceData(Resource* r) {
    // Physical before logical: in immediate mode both run right here, and removing the logical
    // user may destroy the object. A null r is harmless, as the operation is skipped when it is
    // carried out.
    addQueryOp(r, QueryOp_RemovePhysical);
    addQueryOp(r, QueryOp_RemoveLogical);
}

void ResourceManager::removeUserToResourceLogicalData(Vector<ResourceID>& ids) {
    // In immediate mode an operation runs inside the loop and may destroy a resource that a later
    // id names. The scope invalidates such ids in the caller's own list, which the caller will
    // notice afterwards.
    ScrubScope scope;
    scope.m_ids = &ids;
    for (u32 i = 0; i < ids.size(); ++i)
        if (ids[i].isValid())
            addQueryOp(ids[i].getResource(), QueryOp_RemoveLogical);
}

void ResourceManager::deleteResource(Resource* r) {
    // With no logical user left this does nothing, so a surplus release cannot take the count
    // below zero.
    if (r && r->getLogicalUserCount() != 0)
        Resource::removeLogicalDataUser(r);
}

void ResourceManager::addQueryOp(Resource* r, u32 op, Resource* second) {
    // Depends on QueryOp_AddToGroup being the highest operation number; a new operation placed
    // after it would be dropped here silently.
    if (op > QueryOp_AddToGroup)
        return;
    if (isImmediateFlushMode()) {
        executeQueryOp(r, op, second);
        return;
    }
    ResourceQueryLock lock(*this);
    if (op == QueryOp_RemovePhysical || op == QueryOp_RemoveLogical) {
        // The added 1 lets growth start from a capacity of 0: a full queue of 0 goes to 1, and a
        // full queue of 4 goes to 9. Additions and removals have separate queues so that a whole
        // batch of additions can be applied before the removals.
        if (m_removalQueue.size() >= m_removalQueue.capacity())
            m_removalQueue.setCapacity(m_removalQueue.size() * 2 + 1);
        m_removalQueue.push_back(QueryOpRemove{r, op});
    } else {
        if (m_additionQueue.size() >= m_additionQueue.capacity())
            m_additionQueue.setCapacity(m_additionQueue.size() * 2 + 1);
        m_additionQueue.push_back(QueryOp{r, second, op});
    }
}

void ResourceManager::executeQueryOp(Resource* r, u32 op, Resource* second) {
    if (!r || r->isBeingDestroyed())
        return;
    switch (op) {
    case QueryOp_AddPhysical:
        r->addPhysicalDataUser();
        break;
    case QueryOp_RemovePhysical:
        r->removePhysicalDataUser();
        // Without physical users nobody needs the read, so a load still waiting in the pending
        // list is cancelled.
        if (r->getPhysicalUserCount() == 0)
            removeAll(m_pendingLoads, r);
        break;
    case QueryOp_AddLogical:
        r->addLogicalUser();
        break;
    case QueryOp_RemoveLogical:
        // A count of 2 or more simply drops by one. A count of 1 or 0 goes through deleteResource,
        // which removes the last user or, at 0, does nothing.
        if (r->getLogicalUserCount() > 1)
            Resource::removeLogicalDataUser(r);
        else
            deleteResource(r);
        break;
    case QueryOp_AddToGroup:
        if (r->getType() == Resource::ResourceType_ResourceGroup && second && !second->isBeingDestroyed()) {
            // The caller added a logical user for the membership: a member
            // already in the group gives it back.
            if (!static_cast<ResourceGroup*>(r)->addResource(second, 0, 1))
                addQueryOp(second, QueryOp_RemoveLogical);
        }
        break;
    default:
        break;
    }
}

void ResourceManager::applyAdditions(QueryOp* ops, u32 count) {
    // Memberships, then logical users, then physical users.
    static const u32 order[] = {QueryOp_AddToGroup, QueryOp_AddLogical, QueryOp_AddPhysical};
    // One pass over the batch per kind of operation, so queue order only counts within a kind. The
    // entry is read afresh each time because an earlier operation may have destroyed its resource
    // and cleared it through the ScrubScope.
    for (u32 pass : order)
        for (u32 i = 0; i < count; ++i)
            if (ops[i].m_op == pass && ops[i].m_resource)
                executeQueryOp(ops[i].m_resource, ops[i].m_op, ops[i].m_second);
}

void ResourceManager::applyRemovals(QueryOpRemove* ops, u32 count) {
    // Physical releases before logical ones.
    static const u32 order[] = {QueryOp_RemovePhysical, QueryOp_RemoveLogical};
    // The logical release may destroy the object, so its physical release has to come first. A
    // batch holding the logical removal of a resource and then its physical removal runs them the
    // other way round.
    for (u32 pass : order)
        for (u32 i = 0; i < count; ++i)
            if (ops[i].m_op == pass && ops[i].m_resource)
                executeQueryOp(ops[i].m_resource, ops[i].m_op, nullptr);
}

void ResourceManager::updateQueryOps(u32 updateType) {
    // The main thread's outermost call takes its batch into the manager's
    // own lists, which keep their storage from one frame to the next; a
    // nested call or another thread's takes it into lists of its own.
    Vector<QueryOp> ownAdditions;
    Vector<QueryOpRemove> ownRemovals;
    // Only one call at a time may use the manager's own lists. A nested call reached from an
    // operation of this batch would otherwise clear the list that the outer call is still walking.
    const bool kept = !m_batchListsInUse && ThreadSettings::isMainThread();
    Vector<QueryOp>& additions = kept ? m_batchAdditions : ownAdditions;
    Vector<QueryOpRemove>& removals = kept ? m_batchRemovals : ownRemovals;
    struct BatchLists {
        ResourceManager& manager;
        bool kept;
        // A destructor does the tidying so that the early return below is covered too. The
        // ScrubScope is declared after this object and so ends before it, while the lists it
        // points to are still in place.
        ~BatchLists() {
            if (!kept)
                return;
            manager.m_batchAdditions.clear();
            manager.m_batchRemovals.clear();
            // A batch larger than the queues' own room is not kept.
            if (manager.m_batchAdditions.capacity() > QueueCapacity)
                Vector<QueryOp>().swap(manager.m_batchAdditions);
            if (manager.m_batchRemovals.capacity() > QueueCapacity)
                Vector<QueryOpRemove>().swap(manager.m_batchRemovals);
            manager.m_batchListsInUse = false;
        }
    } batchLists{*this, kept};
    if (kept) {
        m_batchListsInUse = true;
        additions.clear();
        removals.clear();
    }
    ScrubScope scope;
    scope.m_additions = &additions;
    scope.m_removals = &removals;

    bool additionsRemain = false;
    bool takeRemovals = false;
    {
        ResourceQueryLock lock(*this);
        if (updateType != QueryUpdate_Removals) {
            const u32 n = m_additionQueue.size();
            if (n <= QueryBatchMax) {
                additions.assign(m_additionQueue.begin(), m_additionQueue.end());
                m_additionQueue.clear();
                if (m_additionQueue.capacity() > QueueCapacity)
                    m_additionQueue.setCapacity(QueueCapacity);
            } else {
                // The newest ones, newest first; the older ones stay queued.
                additions.reserve(QueryBatchMax);
                // Example with a limit of 2: from a queue of a, b, c, d, e it takes e and then d,
                // and leaves a, b, c for a later call.
                for (u32 i = 0; i < QueryBatchMax; ++i)
                    additions.push_back(m_additionQueue[n - 1 - i]);
                m_additionQueue.resize(n - QueryBatchMax);
                additionsRemain = true;
            }
        }
        // Removals wait until the additions have all been taken. Otherwise a removal could run
        // while the addition it pairs with is still queued, and a resource somebody has asked for
        // could lose its last user.
        takeRemovals = updateType == QueryUpdate_Removals || (updateType == QueryUpdate_All && !additionsRemain);
        if (takeRemovals) {
            const u32 n = m_removalQueue.size();
            if (n <= QueryBatchMax) {
                removals.assign(m_removalQueue.begin(), m_removalQueue.end());
                m_removalQueue.clear();
                if (m_removalQueue.capacity() > QueueCapacity)
                    m_removalQueue.setCapacity(QueueCapacity);
            } else {
                removals.reserve(QueryBatchMax);
                for (u32 i = 0; i < QueryBatchMax; ++i)
                    removals.push_back(m_removalQueue[n - 1 - i]);
                m_removalQueue.resize(n - QueryBatchMax);
            }
        }
    }

    // Carried out after the query lock is released, since the operations may queue further ones or
    // destroy resources, and destruction takes the table lock, which ranks before the query lock.
    applyAdditions(additions.data(), u32(additions.size()));
    if (additionsRemain)
        return;
    applyRemovals(removals.data(), u32(removals.size()));
}

// Applies just the queued logical additions, whatever thread queued them, and leaves the rest for
// updateQueryOps. Callers hold the table lock, so no lookup can queue another user for a resource
// between this call and the decision to destroy it.
void ResourceManager::updateQueryOpsAddLogical() {
    ResourceQueryLock lock(*this);
    u32 kept = 0;
    const u32 n = m_additionQueue.size();
    for (u32 i = 0; i < n; ++i) {
        QueryOp op = m_additionQueue[i];
        if (op.m_op == QueryOp_AddLogical) {
            if (op.m_resource && !op.m_resource->isBeingDestroyed())
                op.m_resource->addLogicalUser();
            continue;
        }
        // Closes the gaps in place and keeps the order of what remains: from an AddPhysical, an
        // AddLogical and an AddToGroup, the first and third end up at 0 and 1, and the queue
        // shrinks to 2.
        m_additionQueue[kept++] = op;
    }
    m_additionQueue.resize(kept);
}

void ResourceManager::flushPendingOps() {
    // Loops because one call takes at most QueryBatchMax entries. Additions are emptied before the
    // first removal, so no resource is released while a user for it is still waiting.
    while (getAdditionQueueSize() != 0)
        updateQueryOps(QueryUpdate_Additions);
    while (getRemovalQueueSize() != 0)
        updateQueryOps(QueryUpdate_Removals);
}

void ResourceManager::setImmediateFlushMode(int on) {
    // The mode is set before the flush, so operations triggered by the flushed ones run at once
    // and are not put back into the queues being emptied.
    m_immediateMode.store(on ? 1 : 0, std::memory_order_release);
    if (on)
        flushPendingOps();
}

// ---------------------------------------------------------------------------
// Loading

void ResourceManager::requestFileLoading(const ResourceID& id) {
    // m_pendingLoads has no lock and belongs to the main thread. Requests from other threads wait
    // in a locked list until synchronize() merges them.
    switch (callerKind()) {
    case Caller_Loading: {
        csAutoLock lock(&m_loadingThreadRequestsLock);
        m_loadingThreadRequests.push_back(id);
        break;
    }
    case Caller_Other: {
        csAutoLock lock(&m_sceneThreadRequestsLock);
        m_sceneThreadRequests.push_back(id);
        break;
    }
    case Caller_Main:
        requestFileLoadingInternal(id);
        break;
    }
}

void ResourceManager::requestFileLoadingInternal(const ResourceID& id) {
    // Invalid ids and resources already waiting are skipped, so repeated requests for one resource
    // lead to a single read.
    if (id.isValid() && !contains(m_pendingLoads, id.getResource()))
        m_pendingLoads.push_back(id);
}

bool ResourceManager::hasResourcesToLoad() {
    // Requests from other threads that synchronize() has not merged yet are not counted, so this
    // can be false just after one was made.
    if (!m_pendingLoads.empty())
        return true;
    csAutoLock lock(&m_loadingLock);
    return !m_loadingBatch.empty();
}

bool ResourceManager::launch() {
    if (m_loadingThread)
        return true;
    // Cleared before the thread exists, so that a stop asked for at once is
    // not lost.
    m_exitRequest.store(0, std::memory_order_release);
    m_exited.store(0, std::memory_order_release);
    ZOK_ThreadManager* threads = ZOK_ThreadManager::instance();
    Thread* thread =
        threads ? threads->createThread(ResourceManager_Run, this, ThreadSettings::m_settings[eThread_ResourceManager])
                : nullptr;
    if (!thread) {
        // Nobody would read a batch: load on the main thread instead.
        m_asyncLoadingEnabled = 0;
        return false;
    }
    m_loadingThread = thread;
    return true;
}

void ResourceManager::stopAsync() {
    if (!m_loadingThread || !m_asyncLoadingEnabled)
        return;
    // The flag comes before the wake-up. If the thread is just finishing a batch and resets the
    // event after it was set here, it still sees the flag when it returns to its loop. Without the
    // event, an idle thread would sleep on and the wait below would never end.
    m_exitRequest.store(1, std::memory_order_release);
    Synchronize::setEvent(&m_activeLoadEvent);
    Synchronize::waitEvent(&m_exitEvent);
    // The thread function returns right after the signal; the thread manager
    // waits for that before it deletes the thread. The thread manager that
    // started it outlives it.
    ZOK_ThreadManager* threads = ZOK_ThreadManager::instance();
    ZOK_ASSERT_MSG(threads, "the thread manager went away before the resource manager");
    if (threads)
        threads->unregisterThread(m_loadingThread);
    m_loadingThread = nullptr;
}

u32 ResourceManager::ResourceManager_Run(void* argument) {
    ResourceManager* manager = static_cast<ResourceManager*>(argument);
    m_localThreadId.setValue(1);
    // The exit request is looked at between passes only, so a batch being read is completed before
    // the thread leaves.
    while (manager->m_exitRequest.load(std::memory_order_acquire) == 0) {
        ThreadSettings::threadStartFrame();
        manager->updateCurrentResourcePending();
    }
    // The flag first: once the event is set the manager may go away.
    manager->m_exited.store(1, std::memory_order_release);
    Synchronize::setEvent(&manager->m_exitEvent);
    return 0;
}

void ResourceManager::setFileAccess(ResourceFileAccessServices* access) {
    m_fileAccess.store(access, std::memory_order_release);
}

ResourceFileAccessServices* ResourceManager::getFileAccess() const {
    ResourceFileAccessServices* access = m_fileAccess.load(std::memory_order_acquire);
    return access ? access : ResourceFileAccessServices::getDefault();
}

ResourceFileAccessServices* ResourceManager::currentFileAccess() {
    // Resources and loading lists outside a manager (tools, some tests) ask
    // the default.
    if (const ResourceManager* manager = instance())
        return manager->getFileAccess();
    return ResourceFileAccessServices::getDefault();
}

void ResourceManager::sortResourcesLoad(Vector<ResourceID>& batch) { getFileAccess()->orderLoad(batch); }

void ResourceManager::updateCurrentResourcePending() {
    Synchronize::waitEvent(&m_activeLoadEvent);
    ResourceFileAccessServices* access = getFileAccess();
    access->loadBundles();

    Vector<ResourceID> batch;
    bool bundles = false;
    {
        csAutoLock lock(&m_loadingLock);
        bundles = access->hasBundles();
        m_bundlesInUse.store(bundles ? 1 : 0, std::memory_order_release);
        // A copy, not a swap: m_loadingBatch has to stay filled during the reads, since
        // synchronize() takes an empty batch to mean that the loading thread is done. No
        // ScrubScope is needed, because the release walks leave resources with Flag_InLoadingBatch
        // alone.
        batch = m_loadingBatch;
    }
    if (bundles)
        sortResourcesLoad(batch);

    for (u32 i = 0; i < batch.size(); ++i) {
        Resource* r = batch[i].getResource();
        if (!r)
            continue;
        // Released while waiting for its read: the main thread decides its
        // fate once the batch is over.
        if (r->isReleaseRequestedWhileLoading())
            continue;
        // A resource whose physical users have all left is not read, but its flag is still cleared
        // below so that the main thread may release it.
        if (r->getPhysicalUserCount() != 0) {
            if (!r->isPhysicalExist())
                addError(batch[i], ResourceError::FileMissing);
            else if (!r->tryLoadFile())
                addError(batch[i], ResourceError::LoadFailed);
        }
        // Last touch of r in this pass.
        r->clearFlag(Resource::Flag_InLoadingBatch);
    }

    access->unloadBundles();
    // Emptying the batch and resetting the event share one hold of the lock. synchronize() fills
    // the batch and sets that event under the same lock, so its signal for the next batch cannot
    // be wiped out by this reset.
    csAutoLock lock(&m_loadingLock);
    m_loadingBatch.clear();
    Synchronize::resetEvent(&m_activeLoadEvent);
    Synchronize::setEvent(&m_batchDoneEvent);
}

void ResourceManager::waitLoadingBatchDone() {
    // Without a loading thread nothing would ever signal the event, so the call returns at once.
    if (m_loadingThread)
        Synchronize::waitEvent(&m_batchDoneEvent);
}

void ResourceManager::addResourceAsLoaded(Resource* r) {
    if (!r)
        return;
    // Just records the id, so a loading thread may call it. The loaded flag is set later by
    // processLoadedList on the main thread.
    csAutoLock lock(&m_loadedListLock);
    m_loadedList.push_back(r->getID());
}

void ResourceManager::processLoadedList() {
    Vector<ResourceID> loaded;
    ScrubScope scope;
    scope.m_ids = &loaded;
    {
        csAutoLock lock(&m_loadedListLock);
        // Swapped out so that the lock is not held during the work below, and a thread finishing a
        // load can add to the list meanwhile. Ids added now wait for the next call.
        loaded.swap(m_loadedList);
    }
    for (u32 i = 0; i < loaded.size(); ++i) {
        Resource* r = loaded[i].getResource();
        if (!r)
            continue;
        // What a loading thread read aside goes in now, between frames.
        r->processFromMainThread();
        // Set after the data has been taken in, so the flag does not announce a resource that is
        // still being completed. A failure noted by an earlier attempt is cleared with it.
        r->setPhysicallyLoadedFlag(1);
        r->clearFlag(Resource::Flag_LoadFailed);
        // Its users left while it was loading.
        if (r->getPhysicalUserCount() == 0)
            requestResourcePhysicalRelease(r);
    }
}

void ResourceManager::noteReleaseRequestedWhileLoading(Resource* r) {
    if (r && !contains(m_releaseRequestedWhileLoading, r))
        m_releaseRequestedWhileLoading.push_back(r->getID());
}

// Under the loading lock, with the batch over: resources whose last logical
// user left while they were in it are destroyed now, unless a user came
// back.
void ResourceManager::processReleaseRequestedWhileLoading() {
    if (m_releaseRequestedWhileLoading.empty())
        return;
    Vector<ResourceID> flagged;
    ScrubScope scope;
    scope.m_ids = &flagged;
    flagged.swap(m_releaseRequestedWhileLoading);
    for (u32 i = 0; i < flagged.size(); ++i) {
        Resource* r = flagged[i].getResource();
        if (!r)
            continue;
        // Held from the count check to the destruction. A lookup on another thread needs this lock
        // to hand out r, so it either came earlier, and its queued user is applied by the next
        // line, or finds the resource gone.
        ResourceTableLock lock(*this);
        updateQueryOpsAddLogical();
        if (!flagged[i].isValid() || !r->isReleaseRequestedWhileLoading())
            continue;
        if (r->getLogicalUserCount() == 0) {
            unregisterResource(flagged[i]);
            callResourceDestructor(r);
        } else {
            r->clearFlag(Resource::Flag_ReleaseRequestedWhileLoading | Resource::Flag_InLoadingBatch);
        }
    }
}

// The order of the steps matters. User counts are brought up to date first, as the steps after
// them decide by those counts; finished loads are recorded before a new batch is put together, so
// they are not read again; callbacks come last and so see this frame's loads.
void ResourceManager::synchronize() {
    ZOK_ASSERT_MSG(ThreadSettings::isMainThread(), "main thread only");
    updateQueryOps(QueryUpdate_All);

    {
        Vector<ResourceID> requests;
        {
            csAutoLock lock(&m_loadingThreadRequestsLock);
            requests.swap(m_loadingThreadRequests);
        }
        {
            csAutoLock lock(&m_sceneThreadRequestsLock);
            requests.insert(requests.end(), m_sceneThreadRequests.begin(), m_sceneThreadRequests.end());
            m_sceneThreadRequests.clear();
        }
        // The pending list skips duplicates, so a resource asked for on several threads is still
        // queued once.
        for (u32 i = 0; i < requests.size(); ++i)
            requestFileLoadingInternal(requests[i]);
    }

    // Nobody needs the data of these any more.
    m_pendingLoads.erase(std::remove_if(m_pendingLoads.begin(), m_pendingLoads.end(),
                                        [](const ResourceID& id) {
                                            return !id.isValid() || id.getResource()->getPhysicalUserCount() == 0;
                                        }),
                         m_pendingLoads.end());

    processLoadedList();

    {
        csAutoLock lock(&m_loadingLock);
        // A filled batch means that the loading thread may still be reading. New loads and the
        // destructions held back then wait for a later call.
        if (m_loadingBatch.empty()) {
            processReleaseRequestedWhileLoading();
            // Without a loading thread the main loop reads the pending
            // loads itself (updateFilesToLoad).
            const bool handOver = m_loadingThread && m_asyncLoadingEnabled && getPauseCounter() == 0;
            // While loading is paused or has no thread, the pending list is left as it is and
            // nothing is lost.
            if (handOver && !m_pendingLoads.empty()) {
                Vector<ResourceID> pending;
                ScrubScope scope;
                scope.m_ids = &pending;
                pending.swap(m_pendingLoads);
                for (u32 i = 0; i < pending.size(); ++i) {
                    Resource* r = pending[i].getResource();
                    if (!r || !r->isReleaseRequestedWhileLoading())
                        continue;
                    // Same guard as in processReleaseRequestedWhileLoading: table lock first, then
                    // the queued logical users, then the count, so that a user asked for elsewhere
                    // keeps the resource alive.
                    ResourceTableLock tableLock(*this);
                    updateQueryOpsAddLogical();
                    if (!pending[i].isValid())
                        continue;
                    if (r->getLogicalUserCount() == 0) {
                        unregisterResource(pending[i]);
                        callResourceDestructor(r);
                    } else {
                        r->clearFlag(Resource::Flag_ReleaseRequestedWhileLoading);
                    }
                }
                // A second loop, because destroying one resource above can also invalidate entries
                // already passed. The batch is built from what is left once the destructions are
                // over.
                for (u32 i = 0; i < pending.size(); ++i) {
                    Resource* r = pending[i].getResource();
                    if (!r || r->isPhysicallyLoaded())
                        continue;
                    // Set before the thread is woken. From now until the loading thread clears it,
                    // the release walks put this resource back on their lists and do not free it.
                    r->setFlag(Resource::Flag_InLoadingBatch);
                    m_loadingBatch.push_back(pending[i]);
                }
                // Loads requested by the destructions above wait for the
                // next hand-over.
                if (!m_loadingBatch.empty()) {
                    // The done event is reset before the wake-up, so waitLoadingBatchDone waits
                    // for this batch and does not return on the signal of the previous one.
                    Synchronize::resetEvent(&m_batchDoneEvent);
                    Synchronize::setEvent(&m_activeLoadEvent);
                }
            }
        }
    }

    // Comes after the loading lock has been released. The same lock protects the batch, which the
    // loading thread needs in order to finish.
    manageDestruction(0, m_processLogicalReleases);
    callResourceCallBack();
}

void ResourceManager::updateFilesToLoad() {
    Vector<ResourceID> work;
    ScrubScope scope;
    scope.m_ids = &work;
    // The list is taken out whole, so loads requested while reading, for instance by a resource
    // for its parts, collect in an empty m_pendingLoads and are told apart from this frame's work.
    work.swap(m_pendingLoads);
    Vector<ResourceID> kept;
    for (u32 i = 0; i < work.size(); ++i) {
        Resource* r = work[i].getResource();
        if (!r)
            continue;
        if (!r->isPhysicalExist()) {
            // A missing file is reported and dropped, whereas a file that exists but fails to load
            // goes into kept for another try.
            addError(work[i], ResourceError::FileMissing);
            continue;
        }
        if (r->tryLoadFile())
            continue;
        // The attempt itself may have destroyed the resource; its id is then invalid and there is
        // nothing to report or try again.
        if (!work[i].isValid())
            continue;
        addError(work[i], ResourceError::LoadFailed);
        kept.push_back(work[i]);
    }
    // Failed ones are tried again next frame, before loads requested since.
    Vector<ResourceID> added;
    added.swap(m_pendingLoads);
    // Example: A and B are pending, B fails, and C is requested during the loads. The list for the
    // next frame is B, C.
    for (u32 i = 0; i < kept.size(); ++i)
        requestFileLoadingInternal(kept[i]);
    for (u32 i = 0; i < added.size(); ++i)
        requestFileLoadingInternal(added[i]);
}

bool ResourceManager::loadResourcesPending() {
    Vector<ResourceID> work;
    ScrubScope scope;
    scope.m_ids = &work;
    work.swap(m_pendingLoads);
    for (u32 i = 0; i < work.size(); ++i) {
        Resource* r = work[i].getResource();
        if (!r)
            continue;
        if (!r->isPhysicalExist())
            addError(work[i], ResourceError::FileMissing);
        else if (!r->tryLoadFile() && work[i].isValid())
            addError(work[i], ResourceError::LoadFailed);
    }
    // One pass without retries: entries that failed were reported and are not put back. False
    // means that the loads themselves requested more, so a caller wanting everything read has to
    // call again.
    return m_pendingLoads.empty();
}

bool ResourceManager::forceSynchronousLoading(ResourceType type) {
    bool done = false;
    // Works on a copy because entries of other types must stay in m_pendingLoads in their old
    // order. Entries of this type are removed one by one as they are dealt with.
    Vector<ResourceID> work(m_pendingLoads);
    ScrubScope scope;
    scope.m_ids = &work;
    for (u32 i = 0; i < work.size(); ++i) {
        Resource* r = work[i].getResource();
        if (!r) {
            continue;
        }
        if (r->getType() != type)
            continue;
        bool entryDone = false;
        if (r->isPhysicallyLoaded()) {
            entryDone = true;
        } else if (!r->isPhysicalExist()) {
            addError(work[i], ResourceError::FileMissing);
            entryDone = true;
        } else if (r->tryLoadFile()) {
            entryDone = true;
        } else if (work[i].isValid()) {
            // entryDone stays false, so a failed read remains pending and is tried again later. A
            // missing file counts as done and leaves the list.
            addError(work[i], ResourceError::LoadFailed);
        }
        if (entryDone && work[i].isValid()) {
            removeAll(m_pendingLoads, r);
            // Takes the data in right away, so the resource is usable when this function returns
            // and need not wait for the next synchronize().
            processLoadedList();
            done = true;
        }
    }
    removeAll(m_pendingLoads, nullptr);
    // True means that at least one entry was dealt with, which includes a missing file, so it does
    // not prove that something was loaded.
    return done;
}

// ---------------------------------------------------------------------------
// Releases and destruction

void ResourceManager::requestResourcePhysicalRelease(Resource* r) {
    if (!r)
        return;
    if (isImmediateFlushMode() || !r->allowsDeferredRelease()) {
        r->flushPhysical();
        return;
    }
    // Set even if the resource is already listed, so a new request starts the wait again: with 50
    // walks left it goes back to 300. The list itself gets no second entry.
    r->setReleaseCountdown(resourcePhysicalLifeTime);
    if (!r->isBeingDestroyed() && !contains(m_physicalReleaseList, r))
        m_physicalReleaseList.push_back(r->getID());
}

void ResourceManager::requestResourceLogicalRelease(Resource* r) {
    if (!r)
        return;
    // Read once, so that taking the lock path and skipping the user check below rest on the same
    // answer.
    const bool immediate = isImmediateFlushMode() != 0;
    if (immediate || !r->allowsDeferredRelease()) {
        ResourceTableLock lock(*this);
        if (!immediate) {
            // A user asked for on another thread and not applied yet still
            // counts: it must not be left holding a destroyed object.
            updateQueryOpsAddLogical();
            if (r->getLogicalUserCount() > 0)
                return;
        }
        // A destructor may release its own resource again on the way down; the flag stops that
        // second round before it reaches delete.
        if (r->isBeingDestroyed())
            return;
        if (r->getPhysicallyLoadedFlag() != 0)
            r->flushPhysical();
        unregisterResource(r->getID());
        callResourceDestructor(r);
        return;
    }
    // This is the same countdown the physical release list uses. A resource waiting there with 200
    // walks left is cut to 1, so the next manageDestruction drops its data first, and the logical
    // walk after it finds the countdown at 0 and destroys the object.
    r->setReleaseCountdown(1);
    if (!r->isBeingDestroyed() && !contains(m_destroyList, r))
        m_destroyList.push_back(r->getID());
}

void ResourceManager::manageDestruction(int force, int processLogical) {
    // The lists are walked in work lists that swap with them, so that both
    // buffers keep their capacity: a resource waiting frame after frame
    // costs no allocation. A nested call (a destructor releasing more) walks
    // a local list instead of the one in use.
    const bool nested = m_inManageDestruction;
    m_inManageDestruction = true;
    {
        Vector<ResourceID> local;
        Vector<ResourceID>& list = nested ? local : m_physicalReleaseWork;
        ScrubScope scope;
        scope.m_ids = &list;
        list.swap(m_physicalReleaseList);
        for (u32 i = 0; i < list.size(); ++i) {
            Resource* r = list[i].getResource();
            // A resource that has gained a physical user again simply falls off the list and keeps
            // its data.
            if (!r || r->getPhysicalUserCount() > 0)
                continue;
            // Never under the loading thread's read.
            if (r->isInLoadingBatch()) {
                // Put back without using up a step of its countdown, and even when the release is
                // forced, since the loading thread may be writing into it.
                m_physicalReleaseList.push_back(list[i]);
                continue;
            }
            if (releaseDue(r, force)) {
                r->flushPhysical();
                continue;
            }
            // A flush earlier in this walk may have requested a release of r again and listed it
            // already, hence the check for a duplicate.
            if (list[i].isValid() && !contains(m_physicalReleaseList, r))
                m_physicalReleaseList.push_back(list[i]);
        }
        list.clear();
    }
    // Logical releases come second, so a resource due in both lists has lost its data by the time
    // it is destroyed. A forced call runs them even when processLogical is off.
    if (force || processLogical)
        manageLogicalDestruction(force, nested);
    // Restores the earlier value and not false: after a nested call the outer walk is still using
    // the shared work list.
    m_inManageDestruction = nested;
}

void ResourceManager::manageLogicalDestruction(int force, bool nested) {
    // Held for the whole walk, so no other thread can look up a listed resource between its user
    // check and its destruction.
    ResourceTableLock lock(*this);
    Vector<ResourceID> local;
    Vector<ResourceID>& list = nested ? local : m_destroyWork;
    ScrubScope scope;
    scope.m_ids = &list;
    list.swap(m_destroyList);
    // Applied once before the walk, and only if something is listed, so that users queued on other
    // threads count in the checks below. A frame with nothing to destroy leaves the queue alone.
    if (!list.empty())
        updateQueryOpsAddLogical();
    for (u32 i = 0; i < list.size(); ++i) {
        Resource* r = list[i].getResource();
        if (!r || r->getLogicalUserCount() > 0)
            continue;
        if (r->isInLoadingBatch()) {
            m_destroyList.push_back(list[i]);
            continue;
        }
        if (releaseDue(r, force)) {
            if (r->getPhysicallyLoadedFlag() != 0)
                r->flushPhysical();
            // Dropping the data may already have destroyed the object; the scope has then
            // invalidated the entry and r must not be touched again.
            if (!list[i].isValid())
                continue;
            unregisterResource(list[i]);
            callResourceDestructor(r);
            continue;
        }
        if (!contains(m_destroyList, r))
            m_destroyList.push_back(list[i]);
    }
    list.clear();
}

void ResourceManager::unregisterResource(const ResourceID& id) {
    Resource* r = id.getResource();
    if (!r)
        return;
    {
        ResourceTableLock lock(*this);
        const i32 type = r->getType();
        if (type >= 0 && type < Resource::ResourceType_Count && type != Resource::ResourceType_ResourceGroup) {
            auto& table = m_tables[type];
            auto it = table.find(StringID(r->getPath().getStringID()));
            // The entry under this path counts only if it names r itself, as the key may by now
            // belong to another object. Otherwise the table is searched by pointer, so no entry
            // can keep naming r once it is gone.
            if (it != table.end() && it->second == r) {
                table.erase(it);
            } else {
                for (it = table.begin(); it != table.end(); ++it)
                    if (it->second == r) {
                        table.erase(it);
                        break;
                    }
            }
        }
    }
    removeAll(m_pendingLoads, r);
    // A callback stops waiting for a resource that goes away. If that was the last one it waited
    // for, it becomes ready at the next callResourceCallBack.
    for (u32 i = 0; i < m_waitingCallbacks.size(); ++i)
        removeAll(m_waitingCallbacks[i].m_awaited, r);
    for (u32 l = 0; l < 3; ++l) {
        csAutoLock lock(&m_callbackLocks[l]);
        for (u32 i = 0; i < m_incomingCallbacks[l].size(); ++i)
            removeAll(m_incomingCallbacks[l][i].m_awaited, r);
    }
}

void ResourceManager::removeFromDestoyList(const Resource* r) {
    removeAll(m_destroyList, r);
    removeAll(m_physicalReleaseList, r);
}

void ResourceManager::scrubDestroyed(Resource* r) {
    removeAll(m_releaseRequestedWhileLoading, r);
    removeAll(m_untabled, r);
    removeAll(m_pendingLoads, r);
    {
        csAutoLock lock(&m_loadedListLock);
        removeAll(m_loadedList, r);
    }
    {
        csAutoLock lock(&m_loadingThreadRequestsLock);
        removeAll(m_loadingThreadRequests, r);
    }
    {
        csAutoLock lock(&m_sceneThreadRequestsLock);
        removeAll(m_sceneThreadRequests, r);
    }
    // The batch is only touched here while no loading thread reads it.
    if (!m_loadingThread)
        removeAll(m_loadingBatch, r);
    // Reaches the scopes of the calling thread alone, since t_scrubScopes is thread-local. The
    // loading thread's batch is protected by Flag_InLoadingBatch instead.
    for (ScrubScope* scope = t_scrubScopes; scope; scope = scope->m_next)
        scope->scrub(r);
    // At shutdown objects are destroyed whatever their users: no group may
    // keep naming one.
    if (m_shuttingDown) {
        for (u32 i = 0; i < m_untabled.size(); ++i) {
            Resource* other = m_untabled[i].getResource();
            if (other != r && other->getType() == Resource::ResourceType_ResourceGroup)
                static_cast<ResourceGroup*>(other)->forgetResource(r);
        }
        // Tracks hold their skeleton, bank and texture resources.
        for (auto& entry : m_tables[Resource::ResourceType_AnimTrack])
            if (entry.second != r)
                entry.second->forgetResource(r);
    }
}

void ResourceManager::callResourceDestructor(Resource* r) {
    // The flag is set further down, before delete, so a destructor that leads back to its own
    // object returns here and the object is not deleted twice.
    if (!r || r->isBeingDestroyed())
        return;
    ResourceTableLock tableLock(*this);
    {
        ResourceQueryLock queryLock(*this);
        u32 kept = 0;
        for (u32 i = 0; i < m_additionQueue.size(); ++i) {
            const QueryOp op = m_additionQueue[i];
            // An operation is dropped if r is its resource or the member to be added to a group.
            // Either pointer would dangle once the object is deleted.
            if (op.m_resource != r && op.m_second != r)
                m_additionQueue[kept++] = op;
        }
        m_additionQueue.resize(kept);
        kept = 0;
        for (u32 i = 0; i < m_removalQueue.size(); ++i) {
            const QueryOpRemove op = m_removalQueue[i];
            if (op.m_resource != r)
                m_removalQueue[kept++] = op;
        }
        m_removalQueue.resize(kept);
        removeFromDestoyList(r);
        r->setFlag(Resource::Flag_BeingDestroyed);
    }
    // Has to come before delete and after the flag: the lists are cleared while the object still
    // exists, and an operation that reaches it in the meantime is ignored by executeQueryOp.
    scrubDestroyed(r);
    // Outside the query lock: the object's destructor may release further
    // resources, which takes the table lock again.
    delete r;
}

void ResourceManager::flushResourcesForDestroy() {
    Vector<ResourceID> list;
    ScrubScope scope;
    scope.m_ids = &list;
    list.swap(m_physicalReleaseList);
    for (u32 i = 0; i < list.size(); ++i) {
        Resource* r = list[i].getResource();
        if (!r)
            continue;
        // Drops the data of everything listed without waiting for countdowns. The objects
        // themselves stay, as only their physical side is flushed.
        r->setReleaseCountdown(0);
        r->flushPhysical();
    }
}

void ResourceManager::flushStaticResources(int skipSubResources) {
    Vector<ResourceID> list;
    ScrubScope scope;
    scope.m_ids = &list;
    {
        ResourceTableLock lock(*this);
        for (auto& table : m_tables)
            for (auto& entry : table) {
                Resource* r = entry.second;
                if (!r->isStatic() || r->isBeingDestroyed())
                    continue;
                if (skipSubResources && r->isSubResource())
                    continue;
                list.push_back(r->getID());
            }
    }
    // All flags are cleared before the first user is removed. Letting go of one resource may reach
    // another one in this list, which by then already counts as non-static.
    for (u32 i = 0; i < list.size(); ++i)
        if (Resource* r = list[i].getResource())
            r->clearFlag(Resource::Flag_Static);
    for (u32 i = 0; i < list.size(); ++i) {
        // The id is tested again in each round because removing a user may destroy the object.
        // With 3 logical users, the second loop removes two and the last statement the third,
        // which is the one that can end its life.
        while (list[i].isValid() && list[i].getResource()->getPhysicalUserCount() > 0)
            list[i].getResource()->removePhysicalDataUser();
        while (list[i].isValid() && list[i].getResource()->getLogicalUserCount() > 1)
            Resource::removeLogicalDataUser(list[i].getResource());
        if (list[i].isValid())
            Resource::removeLogicalDataUser(list[i].getResource());
    }
}

// ---------------------------------------------------------------------------
// Other

void ResourceManager::addError(const ResourceID& id, ResourceError::ResourceErrorType type, const char* cause) {
    // Its users (groups, actors, the program's report) stop waiting for it.
    Resource* r = id.getResource();
    if (r)
        r->setFlag(Resource::Flag_LoadFailed);
    // A cause passed in by the caller wins. The resource is asked for one only after a failed
    // read, since a missing file needs no further explanation.
    if (!cause && r && type == ResourceError::LoadFailed)
        cause = r->getLoadFailureCause();
    // The run's one failure record names the file (a retry of the same
    // failure counts once there).
    const String8 path = r ? r->getPath().getString8() : String8("(a released resource)");
    // snprintf cuts a long path or cause to this size and still ends the text with a zero.
    char reason[LoadFailureLog::ReasonChars];
    if (type == ResourceError::FileMissing)
        std::snprintf(reason, sizeof(reason), "Missing file: %s", path.cStr());
    else
        std::snprintf(reason, sizeof(reason), "cannot read (%s)",
                      cause && *cause ? cause : "the file is damaged or cut off");
    LoadFailureLog::add(path.cStr(), nullptr, reason);
    csAutoLock lock(&m_errorsLock);
    // This list gets one entry per call, so a resource that fails again on each retry appears
    // several times and getErrorCount counts attempts, not files.
    m_errors.push_back(ResourceError{type, id, 0, String8(cause ? cause : "")});
}

void ResourceManager::registerLoadCallback(const Vector<ResourceID>& awaited, void* userData, LoadCallback callback) {
    if (!callback)
        return;
    const Caller caller = callerKind();
    // Three lists with a lock each: 0 for the main thread, 1 for the loading thread, 2 for the
    // others. A callback registered with no resources to wait for is called at the next
    // callResourceCallBack.
    const u32 list = caller == Caller_Main ? 0u : (caller == Caller_Loading ? 1u : 2u);
    csAutoLock lock(&m_callbackLocks[list]);
    m_incomingCallbacks[list].push_back(ResourceLoadCallbackData{awaited, userData, callback});
}

void ResourceManager::callResourceCallBack() {
    ZOK_ASSERT_MSG(ThreadSettings::isMainThread(), "main thread only");
    m_readyCallbacks.clear();
    for (u32 l = 0; l < 3; ++l) {
        // Entries move over under the lock, but the callbacks run after it has been released, so a
        // callback may call registerLoadCallback. What it registers lands in the incoming list and
        // waits for the next call.
        csAutoLock lock(&m_callbackLocks[l]);
        for (auto& entry : m_incomingCallbacks[l])
            m_waitingCallbacks.push_back(std::move(entry));
        m_incomingCallbacks[l].clear();
    }
    // Loaded resources are struck off, and so are ids that have become invalid: a callback waiting
    // for a destroyed resource would otherwise never run. An entry is ready when its list is
    // empty.
    for (auto& entry : m_waitingCallbacks)
        entry.m_awaited.erase(std::remove_if(entry.m_awaited.begin(), entry.m_awaited.end(),
                                             [](const ResourceID& id) {
                                                 return !id.isValid() || id.getResource()->isPhysicallyLoaded();
                                             }),
                              entry.m_awaited.end());
    Vector<ResourceLoadCallbackData> stillWaiting;
    for (auto& entry : m_waitingCallbacks)
        (entry.m_awaited.empty() ? m_readyCallbacks : stillWaiting).push_back(std::move(entry));
    m_waitingCallbacks.swap(stillWaiting);
    // A callback may register further callbacks or release resources.
    Vector<ResourceLoadCallbackData> ready;
    // Walked in a local list, so a callback that ends up in this function again cannot clear the
    // list being walked.
    ready.swap(m_readyCallbacks);
    for (auto& entry : ready)
        entry.m_callback(entry.m_userData);
}

// Without a hook installed nothing counts as needing to be cooked, and requestCooking does
// nothing.
bool ResourceManager::cookNeeded(const String& name) { return m_cookNeededHook ? m_cookNeededHook(name, 0) : false; }

void ResourceManager::requestCooking(const String& name) {
    if (m_cookRequestHook)
        m_cookRequestHook(name);
}

void ResourceManager::cleanPostDeletedSingletons() {
    if (s_cleanupHook)
        s_cleanupHook();
}

// ---------------------------------------------------------------------------
// Inspection

u32 ResourceManager::getAdditionQueueSize() {
    // The size can change as soon as the lock is released, so it is a snapshot. flushPendingOps
    // asks again after each batch for that reason.
    ResourceQueryLock lock(*this);
    return m_additionQueue.size();
}

u32 ResourceManager::getRemovalQueueSize() {
    ResourceQueryLock lock(*this);
    return m_removalQueue.size();
}

u32 ResourceManager::getAdditionQueueCapacity() {
    ResourceQueryLock lock(*this);
    return m_additionQueue.capacity();
}

u32 ResourceManager::getErrorCount() {
    csAutoLock lock(&m_errorsLock);
    return u32(m_errors.size());
}

bool ResourceManager::getError(u32 index, ResourceError& out) {
    csAutoLock lock(&m_errorsLock);
    // An index past the end returns false and leaves out untouched. Otherwise the entry is copied
    // under the lock, as another thread may be adding errors.
    if (index >= m_errors.size())
        return false;
    out = m_errors[index];
    return true;
}

u32 ResourceManager::getResourceCount(ResourceType type) {
    ResourceTableLock lock(*this);
    // Groups are in no table and share m_untabled with the empty textures from newEmptyResource,
    // so they are counted by type. For the same reason, the count for textures does not include
    // the empty ones.
    if (type == Resource::ResourceType_ResourceGroup) {
        u32 groups = 0;
        for (u32 i = 0; i < m_untabled.size(); ++i)
            if (m_untabled[i].getResource()->getType() == Resource::ResourceType_ResourceGroup)
                ++groups;
        return groups;
    }
    if (type < 0 || type >= Resource::ResourceType_Count)
        return 0;
    return u32(m_tables[type].size());
}

} // namespace ZOK
