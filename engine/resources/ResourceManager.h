#pragma once
// The single owner of every resource object. It keeps one object per path
// and type, creates objects through its ResourceLoader, counts their users,
// reads their files on its own thread ("ResourceManager_Run") and frees data
// and objects a little after their last user left, so that a resource used
// again soon is not read twice.
//
// Every change of user counts that code asks for is queued and applied on
// the main thread once per frame by synchronize(), which is also where loads
// are handed to the loading thread and where finished loads become visible.
//
// Locks: the table lock may be taken with the query lock free only (table
// lock first, then query lock; never the other way outside immediate mode).
// The loading lock is held alone, except that the hand-over in synchronize
// takes the table lock for a resource released while it was being loaded.
// Files are read outside every lock.
#include <atomic>

#include <sdk/os/OS.h>

#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/thread/Synchronize.h"
#include "core/thread/ThreadLocalStorage.h"
#include "core/types.h"
#include "engine/resources/PrefetchFactoryParams.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class Font;
class Path;
class ResourceFileAccessServices;
class ResourceGroup;
class ResourceLoader;
class String;
class Thread;

// Frames (manageDestruction calls) that the data of a resource without
// physical users survive.
extern const i32 resourcePhysicalLifeTime;

class ResourceManager : public TemplateSingleton<ResourceManager> {
public:
    typedef Resource::ResourceType ResourceType;

    enum QueryOpType : u32 {
        QueryOp_AddPhysical = 0,
        QueryOp_RemovePhysical = 1,
        QueryOp_AddLogical = 2,
        QueryOp_RemoveLogical = 3,
        QueryOp_AddToGroup = 4 // add the second resource to the group named by the first
    };

    enum QueryUpdateType : u32 {
        QueryUpdate_Additions = 0,
        QueryUpdate_Removals = 1,
        QueryUpdate_All = 2 // additions, and the removals once no addition stays queued
    };

    enum : u32 {
        QueueCapacity = 2048, // kept between batches
        QueryBatchMax = 51200 // operations applied per queue and per updateQueryOps call
    };

    struct QueryOp {
        Resource* m_resource;
        Resource* m_second; // operation 4 only
        u32 m_op;
    };
    struct QueryOpRemove {
        Resource* m_resource;
        u32 m_op;
    };

    struct ResourceError {
        enum ResourceErrorType : u32 { FileMissing = 0, LoadFailed = 1 };
        ResourceErrorType m_type;
        ResourceID m_resource;
        u32 m_reserved; // 0
        // Why the load failed, when the loader said (empty otherwise).
        String8 m_cause;
    };

    typedef void (*LoadCallback)(void* userData);
    struct ResourceLoadCallbackData {
        Vector<ResourceID> m_awaited;
        void* m_userData;
        LoadCallback m_callback;
    };

    typedef bool (*CookNeededHook)(const String& name, int flags);
    typedef void (*CookRequestHook)(const String& name);
    // Run by cleanPostDeletedSingletons: releases the graphics adapter's
    // fonts when the adapter exists (installed by the graphics adapter).
    typedef void (*CleanupHook)();

    // Becomes the single instance. The loader is owned; null makes the
    // engine's own.
    explicit ResourceManager(ResourceLoader* loader = nullptr);
    // Stops the loading thread when it still runs, switches to immediate
    // mode and releases every resource object.
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // --- creation and lookup ---
    // The resource of that type and path, created with 1 logical user (the
    // caller), or found and given one more queued logical user. Type 9
    // always makes a new group. Types without a class: m_InvalidResourceID.
    ResourceID newResourceIDFromFile(ResourceType type, const Path& path);
    ResourceID newResourceIDFromFile_Normalized(ResourceType type, const Path& path);
    // Type 12 tries every type but 9, in order.
    bool getResourceIdFromFile(ResourceID& out, const StringID& pathId, ResourceType type);
    // An empty, already loaded texture for type 0 (in no table); else null.
    Resource* newEmptyResource(ResourceType type);
    // Prefetch callback of a loading sequence (always true).
    bool PrefetchResource(const Path& path, PrefetchFactory::Params& params, ResourceType type);
    // The n-th texture in path-id order, or null.
    Resource* getTextureAt(u32 n);
    // The font held by a font resource, or null (defined with the loader's
    // creators, in engine/boot/ResourceLoader.cpp).
    Font* getFont(const ResourceID& id);

    // --- user counts (queued; executed at once in immediate mode) ---
    void queryAddUserToResourcePhysicalData(const ResourceID& id) { addQueryOp(id.getResource(), QueryOp_AddPhysical); }
    void queryAddUserToResourcePhysicalData(Resource* r) { addQueryOp(r, QueryOp_AddPhysical); }
    void queryRemoveUserToResourcePhysicalData(const ResourceID& id) {
        addQueryOp(id.getResource(), QueryOp_RemovePhysical);
    }
    void queryRemoveUserToResourcePhysicalData(Resource* r) { addQueryOp(r, QueryOp_RemovePhysical); }
    void queryAddUserToResourceLogicalData(const ResourceID& id) { addQueryOp(id.getResource(), QueryOp_AddLogical); }
    void queryAddUserToResourceLogicalData(Resource* r) { addQueryOp(r, QueryOp_AddLogical); }
    void queryRemoveUserToResourceLogicalData(const ResourceID& id) {
        addQueryOp(id.getResource(), QueryOp_RemoveLogical);
    }
    void queryRemoveUserToResourceLogicalData(Resource* r) { addQueryOp(r, QueryOp_RemoveLogical); }
    void queryAddResourceToGroup(const ResourceID& group, const ResourceID& resource) {
        addQueryOp(group.getResource(), QueryOp_AddToGroup, resource.getResource());
    }
    bool addUserToResourcePhysicalData(const ResourceID& id) {
        addQueryOp(id.getResource(), QueryOp_AddPhysical);
        return true;
    }
    bool addUserToResourcePhysicalData(Resource* r) {
        addQueryOp(r, QueryOp_AddPhysical);
        return true;
    }
    void removeUserToResourcePhysicalData(const ResourceID& id) {
        addQueryOp(id.getResource(), QueryOp_RemovePhysical);
    }
    void removeUserToResourcePhysicalData(Resource* r) { addQueryOp(r, QueryOp_RemovePhysical); }
    void removeUserToResourceLogicalData(const ResourceID& id) { addQueryOp(id.getResource(), QueryOp_RemoveLogical); }
    void removeUserToResourceLogicalData(Resource* r) { addQueryOp(r, QueryOp_RemoveLogical); }
    // Operation 3 on every valid id of the list. The list is the caller's
    // own copy; an entry whose resource a removal destroyed (immediate
    // mode) is cleared, so a resource named twice is never touched freed.
    void removeUserToResourceLogicalData(Vector<ResourceID>& ids);
    // Operations 1 and then 3; the id form does nothing for an invalid id.
    void removeUserToResourceData(const ResourceID& id);
    void removeUserToResourceData(Resource* r);
    // When r has logical users: Resource::removeLogicalDataUser(r) at once.
    void deleteResource(Resource* r);
    // Applies every queued addition, then every queued removal.
    void flushPendingOps();
    // In immediate mode every operation is executed when asked for and every
    // release happens at once; turning it on flushes the queues.
    void setImmediateFlushMode(int on);
    i32 isImmediateFlushMode() const { return m_immediateMode.load(std::memory_order_acquire); }

    void addQueryOp(Resource* r, u32 op, Resource* second = nullptr);
    void executeQueryOp(Resource* r, u32 op, Resource* second);
    void updateQueryOps(u32 updateType);
    // Executes every queued logical addition at once (queue order).
    void updateQueryOpsAddLogical();

    // --- loading ---
    // Routes a load request by the calling thread (see the .cpp).
    void requestFileLoading(const ResourceID& id);
    void requestFileLoadingInternal(const ResourceID& id);
    bool hasResourcesToLoad();
    // Starts the loading thread through the thread manager; without one (or
    // when it cannot start) asynchronous loading is disabled. Whether the
    // thread runs.
    bool launch();
    // Asks the loading thread to leave and returns once it has.
    void stopAsync();
    void pause() { m_pauseCounter.fetch_add(1, std::memory_order_acq_rel); }
    void unpause() { m_pauseCounter.fetch_sub(1, std::memory_order_acq_rel); }
    i32 getPauseCounter() const { return m_pauseCounter.load(std::memory_order_acquire); }
    // Once per frame on the main thread, after the frame's updates.
    void synchronize();
    // Loading on the calling thread (asynchronous loading disabled, start-up).
    void updateFilesToLoad();
    bool loadResourcesPending();
    bool forceSynchronousLoading(ResourceType type);
    // Called by a resource's tryLoadFile on success.
    void addResourceAsLoaded(Resource* r);
    // Blocks until the loading thread has finished the batch it was given
    // (returns at once when it has none).
    void waitLoadingBatchDone();

    // --- release and destruction ---
    void requestResourcePhysicalRelease(Resource* r);
    void requestResourceLogicalRelease(Resource* r);
    void manageDestruction(int force, int processLogical);
    void unregisterResource(const ResourceID& id);
    void callResourceDestructor(Resource* r);
    void removeFromDestoyList(const Resource* r);
    void flushResourcesForDestroy();
    void flushStaticResources(int skipSubResources);
    // A resource whose last logical user left while it was in the loading
    // batch; decided at the next hand-over once the batch is over.
    void noteReleaseRequestedWhileLoading(Resource* r);

    // --- other ---
    // The resource stops counting as pending (Flag_LoadFailed); cause says
    // why, for reports (may be null). Any thread.
    void addError(const ResourceID& id, ResourceError::ResourceErrorType type, const char* cause = nullptr);
    void callResourceCallBack();
    // Registers a callback run (on the main thread, by callResourceCallBack)
    // once every awaited resource is physically loaded.
    void registerLoadCallback(const Vector<ResourceID>& awaited, void* userData, LoadCallback callback);
    bool cookNeeded(const String& name);
    void requestCooking(const String& name);
    void setCookHooks(CookNeededHook needed, CookRequestHook request) {
        m_cookNeededHook = needed;
        m_cookRequestHook = request;
    }
    void cleanPostDeletedSingletons();
    static void setCleanupHook(CleanupHook hook) { s_cleanupHook = hook; }

    // --- file access ---
    // What the loading thread and the resources ask of the files (existence,
    // write times, bundles). Not owned; null restores the default, which
    // forwards to the file manager. Handed over before the loading thread
    // reads a batch (start-up or a test's set-up).
    void setFileAccess(ResourceFileAccessServices* access);
    ResourceFileAccessServices* getFileAccess() const;
    // The single manager's access, or the default when there is no manager.
    static ResourceFileAccessServices* currentFileAccess();

    // --- flags ---
    i32 isAsyncLoadingEnabled() const { return m_asyncLoadingEnabled; }
    void setAsyncLoadingEnabled(int on) { m_asyncLoadingEnabled = on ? 1 : 0; }
    i32 getProcessLogicalReleases() const { return m_processLogicalReleases; }
    void setProcessLogicalReleases(int on) { m_processLogicalReleases = on ? 1 : 0; }
    i32 getSkipTimestamp() const { return m_skipTimestamp.load(std::memory_order_relaxed); }
    void setSkipTimestamp(int on) { m_skipTimestamp.store(on ? 1 : 0, std::memory_order_relaxed); }
    i32 areBundlesInUse() const { return m_bundlesInUse.load(std::memory_order_acquire); }
    bool isLoadingThreadRunning() const { return m_loadingThread != nullptr; }

    // --- inspection (tests and diagnostics; main thread) ---
    u32 getAdditionQueueSize();
    u32 getRemovalQueueSize();
    u32 getAdditionQueueCapacity();
    const Vector<ResourceID>& getPendingLoads() const { return m_pendingLoads; }
    const Vector<ResourceID>& getPhysicalReleaseList() const { return m_physicalReleaseList; }
    const Vector<ResourceID>& getDestroyList() const { return m_destroyList; }
    u32 getErrorCount();
    bool getError(u32 index, ResourceError& out);
    u32 getResourceCount(ResourceType type);

    // The engine thread of each thread: 0 main, 1 the loading thread, 2 the
    // asynchronous scene loader (set by each; a font read off the main
    // thread waits for the main thread's swap).
    static ThreadLocalStorage m_localThreadId;
    static const ResourceID m_InvalidResourceID;
    static const ResourceID m_cookingGroupID;

    // The loading thread's function ("ResourceManager_Run").
    static u32 ResourceManager_Run(void* manager);

    struct ScrubScope;

private:
    void updateCurrentResourcePending();
    void sortResourcesLoad(Vector<ResourceID>& batch);
    Resource* createResource(ResourceType type, const Path& path);
    void registerResource(Resource* r);
    void processLoadedList();
    void processReleaseRequestedWhileLoading();
    // The destroy list's part of manageDestruction; nested: walk a local list.
    void manageLogicalDestruction(int force, bool nested);
    void applyAdditions(QueryOp* ops, u32 count);
    void applyRemovals(QueryOpRemove* ops, u32 count);
    void scrubDestroyed(Resource* r);
    void destroyEverything();

    friend class ResourceTableLock;
    friend class ResourceQueryLock;

    SafeArray<QueryOp, QueueCapacity, MemoryId::mId_Resource> m_additionQueue;
    SafeArray<QueryOpRemove, QueueCapacity, MemoryId::mId_Resource> m_removalQueue;
    ResourceLoader* m_loader;
    std::atomic<ResourceFileAccessServices*> m_fileAccess;
    CookRequestHook m_cookRequestHook;
    CookNeededHook m_cookNeededHook;
    Map<StringID, Resource*> m_tables[Resource::ResourceType_Count];
    Vector<ResourceID> m_pendingLoads;
    // The batch the main thread's updateQueryOps takes from the queues
    // (see there), and whether a call is using them.
    Vector<QueryOp> m_batchAdditions;
    Vector<QueryOpRemove> m_batchRemovals;
    bool m_batchListsInUse = false;
    Vector<ResourceLoadCallbackData> m_waitingCallbacks;
    Vector<ResourceLoadCallbackData> m_incomingCallbacks[3];
    Vector<ResourceLoadCallbackData> m_readyCallbacks;
    Thread* m_loadingThread;

    i32 m_asyncLoadingEnabled;
    std::atomic<i32> m_pauseCounter;
    i32 m_processLogicalReleases;
    std::atomic<i32> m_skipTimestamp;
    std::atomic<i32> m_bundlesInUse;
    std::atomic<i32> m_exitRequest;
    std::atomic<i32> m_exited;
    std::atomic<i32> m_immediateMode;
    i32 m_shuttingDown; // the destructor runs

    Vector<ResourceID> m_loadingBatch;
    Vector<ResourceID> m_loadedList;
    Vector<ResourceID> m_loadingThreadRequests;
    Vector<ResourceID> m_sceneThreadRequests;
    Vector<ResourceID> m_physicalReleaseList;
    Vector<ResourceID> m_destroyList;
    // manageDestruction walks the lists in these, swapping buffers each
    // frame so that neither loses its capacity.
    Vector<ResourceID> m_physicalReleaseWork;
    Vector<ResourceID> m_destroyWork;
    bool m_inManageDestruction = false;
    // Main thread: resources flagged release-requested-while-loading.
    Vector<ResourceID> m_releaseRequestedWhileLoading;
    // Objects in no table (groups, empty textures), so that the destructor
    // frees what is left of them.
    Vector<ResourceID> m_untabled;

    OSMutex m_loadingLock;
    OSMutex m_loadedListLock;
    OSMutex m_loadingThreadRequestsLock;
    OSMutex m_sceneThreadRequestsLock;
    OSMutex m_queryLock;
    OSMutex m_errorsLock;
    OSMutex m_callbackLocks[3];
    OSMutex m_tableLock;

    ZOK_THREAD_EVENT m_exitEvent;       // "ResourceManagerExit"
    ZOK_THREAD_EVENT m_activeLoadEvent; // "ResourceManagerActiveLoad"
    ZOK_THREAD_EVENT m_batchDoneEvent;  // set while no batch is being read

    Vector<ResourceError> m_errors;

    static CleanupHook s_cleanupHook;
};

} // namespace ZOK
