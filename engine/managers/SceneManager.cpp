/*
 * Keeps the list of registered scenes, reads scene files either at once or on a loader thread, and
 * tells listeners what happens to scenes. An asynchronous load goes from loadSceneAsynchronous to
 * the loader's pending slot, is read there, and lands on m_finishedLoads.
 * updateAsynchronousLoading then takes it through SceneSplitOnLoad on the main thread, one state
 * step per call, so it has to be called repeatedly for a load to end. The loader lock guards the
 * pending slot and the manager lock guards the lists; where both are held, the loader lock is
 * taken first. Callbacks to listeners and deletions of scenes run with the manager lock free.
 */
#include "engine/managers/SceneManager.h"

#include <new>

#include "core/Assert.h"
#include "core/archive/ArchiveMemory.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String.h"
#include "core/thread/LockOrder.h"
#include "core/thread/Synchronize.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadSettings.h"
#include "engine/actors/Actor_Template.h"
#include "engine/adapters/FileManager.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/frieze/Frise.h"
#include "engine/object/Pickable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/World.h"

namespace ZOK {

namespace {

// Shared by all managers and kept when one is destroyed. The constructor fills it only while it is
// null, so a loader set before the manager is made stays in place.
SceneManager::DependencyLoader s_dependencyLoader = nullptr;

// Scenes read from file during the current asynchronous load, by path
// (loader thread only). Kept by handle: a scene deleted meanwhile is not
// cloned from.
Map<Path, ObjectRef>& currentAsyncLoadingHistory() {
    // Emptied before and after each asynchronous read, so a scene is cloned only from one read in
    // the same load.
    static Map<Path, ObjectRef> history;
    return history;
}

// Tests the thread's own id, not the ResourceManager mark that asyncOneSceneLoad sets.
bool isLoaderThread() { return ThreadSettings::getCurrentThreadId() == eThread_AsyncScene; }

Scene* asScene(BaseObject* o) { return DynamicCast<Scene>(o); }
Scene* resolveScene(const ObjectRef& ref) { return ref.isValid() ? asScene(ref.getObject()) : nullptr; }
// Null for an invalid handle, a deleted object or an object of another class; the slices skip such
// entries, as actors and friezes may go away between two frames.
Pickable* resolvePickable(const ObjectRef& ref) {
    BaseObject* o = ref.isValid() ? ref.getObject() : nullptr;
    return DynamicCast<Pickable>(o);
}

// The running clock; without a system adapter time stands still (a slice
// then finishes every actor).
f64 clockSeconds() {
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    return system ? system->getTime() : 0.0;
}

void pauseResources() {
    // A scene manager made without the resource manager (tools, tests) has none to pause.
    if (ResourceManager* rm = ResourceManager::instance())
        rm->pause();
}
void unpauseResources() {
    // No resource manager: see pauseResources.
    if (ResourceManager* rm = ResourceManager::instance())
        rm->unpause();
}

} // namespace

// Holds the manager lock for its scope.
class SceneManagerLock {
public:
    explicit SceneManagerLock(const SceneManager* manager) : m_manager(manager) { m_manager->lock(); }
    ~SceneManagerLock() { m_manager->unlock(); }
    SceneManagerLock(const SceneManagerLock&) = delete;
    SceneManagerLock& operator=(const SceneManagerLock&) = delete;

private:
    const SceneManager* m_manager;
};

// --- the loader ------------------------------------------------------------------

// Owns the thread "runAsyncScene", which reads one pending scene at a time
// and hands it back to the manager.
class AsyncSceneLoader {
public:
    ZOK_ENGINE_ALLOCATION()

    explicit AsyncSceneLoader(SceneManager* manager)
        : m_thread(nullptr), m_exitRequest(0), m_pendingScene(nullptr), m_prefetched(0), m_manager(manager) {
        Synchronize::createCriticalSection(&m_lock);
        // Starts signalled: the loader's first wait returns at once.
        Synchronize::createEvent(&m_wakeEvent, "AsyncSceneLoader_Event", 0);
        Synchronize::createEvent(&m_exitEvent, "AsyncSceneLoader_ExitEvent", 0);
        // Only the loader thread's exit signals it.
        Synchronize::resetEvent(&m_exitEvent);
    }
    // Frees only the lock and the events, which run() uses until its last step. A started thread
    // must therefore have been ended with stop() before, as takeLoaderDown does.
    ~AsyncSceneLoader() {
        Synchronize::destroyEvent(&m_exitEvent);
        Synchronize::destroyEvent(&m_wakeEvent);
        Synchronize::destroyCriticalSection(&m_lock);
    }

    // m_thread stays null when no thread is made, and updateAsynchronousLoading then does the
    // reading itself. run() never looks at m_thread, so the new thread may begin before the
    // assignment is done.
    void start() {
        // A scene manager made without the thread manager (tests) starts no loader thread.
        if (ZOK_ThreadManager* threads = ZOK_ThreadManager::instance())
            m_thread =
                threads->createThread(&AsyncSceneLoader::run, this, ThreadSettings::m_settings[eThread_AsyncScene]);
    }

    // Asks the thread to leave and returns once it has.
    void stop() {
        // Without a thread nobody would set the exit event, and the wait below would never end.
        if (!m_thread)
            return;
        lock();
        // Set under the lock because run() tests it under the lock. A read already under way is
        // completed and handed over first; a pending scene not yet picked up stays in
        // m_pendingScene for takeLoaderDown.
        m_exitRequest = 1;
        Synchronize::setEvent(&m_wakeEvent);
        unlock();
        // Waits with the lock free, since the thread needs it to hand over its scene and to leave
        // its loop.
        Synchronize::waitEvent(&m_exitEvent);
        // The thread sets the exit event under the lock and leaves it just
        // after: once the lock is free again it no longer touches the loader.
        lock();
        unlock();
        // The thread manager that started the thread outlives it.
        ZOK_ThreadManager* threads = ZOK_ThreadManager::instance();
        ZOK_ASSERT_MSG(threads, "the thread manager went away before the scene loader");
        if (threads)
            threads->unregisterThread(m_thread);
        // A second stop() returns at once.
        m_thread = nullptr;
    }

    // The loader lock comes before the manager lock (LockOrder).
    void lock() {
        LockOrder::acquire(LockRank_SceneLoader, "AsyncSceneLoader");
        Synchronize::enterCriticalSection(&m_lock);
    }
    void unlock() {
        Synchronize::leaveCriticalSection(&m_lock);
        LockOrder::release(LockRank_SceneLoader);
    }

    static u32 run(void* loader) {
        static_cast<AsyncSceneLoader*>(loader)->run();
        return 0;
    }

    // One scene's work on the calling thread. What it reads stays out of
    // the main thread's cell-registration list.
    static void work(Scene* scene, i32 prefetched) {
        Pickable::SceneLoaderScope loading;
        if (prefetched)
            SceneManager::asyncOneScenePrefetched(scene);
        else
            SceneManager::asyncOneSceneLoad(scene);
    }

    // The lock is held throughout except while a scene is read and while the thread sleeps, so
    // each test of m_exitRequest and m_pendingScene sees a settled state.
    void run() {
        lock();
        while (!m_exitRequest) {
            while (!m_exitRequest && m_pendingScene) {
                // Copied under the lock for use without it. m_pendingScene itself stays set during
                // the read, which is what makes isLoadingInProgress answer true and keeps a second
                // scene out of the slot.
                Scene* scene = m_pendingScene;
                const i32 prefetched = m_prefetched;
                unlock();
                work(scene, prefetched);
                ThreadSettings::threadStartFrame();
                lock();
                // The slot is emptied and the scene put on the finished list under one hold of the
                // loader lock, so the main thread cannot find the loader idle while the scene is
                // still on its way.
                m_prefetched = 0;
                m_pendingScene = nullptr;
                // The manager lock inside the loader lock: the allowed order.
                m_manager->addSceneAsyncLoadedDone_async(scene);
            }
            // With an exit request the wait is skipped and the lock kept, so that the exit event
            // below is set under it.
            if (!m_exitRequest) {
                unlock();
                Synchronize::waitEvent(&m_wakeEvent);
                // Reset before the lock is taken and the fields are tested again. A request made
                // before the reset is found by those tests; one made after it leaves the event
                // set, which costs at most one idle turn. Resetting after the tests could wipe out
                // a wake-up and leave a scene waiting.
                Synchronize::resetEvent(&m_wakeEvent);
                lock();
            }
        }
        Synchronize::setEvent(&m_exitEvent);
        unlock();
    }

    // Null when no thread runs: see runLoaderInline.
    Thread* m_thread;
    ZOK_THREAD_EVENT m_wakeEvent;
    OSMutex m_lock;
    ZOK_THREAD_EVENT m_exitEvent;
    // Written and read under m_lock, and never set back: a stopped loader is deleted, not started
    // again.
    u8 m_exitRequest;
    Scene* m_pendingScene; // null: idle
    i32 m_prefetched;      // the pending scene was read by prefetchScene
    SceneManager* m_manager;
};

// --- finishing on the main thread ---------------------------------------------------

SceneSplitOnLoad::SceneSplitOnLoad()
    : m_state(State_Idle), m_actorsPending(0), m_friezesPending(0), m_actorIndex(0), m_friezeIndex(0) {}

// Drops handles only; the scenes themselves are not deleted. Back in State_Idle, the next finished
// loads can be collected.
void SceneSplitOnLoad::clear() {
    m_actors.clear();
    m_friezes.clear();
    m_subSceneActors.clear();
    m_scenes.clear();
    m_state = State_Idle;
    m_actorsPending = 0;
    m_friezesPending = 0;
    m_actorIndex = 0;
    m_friezeIndex = 0;
    m_templateClient.freeUsedTemplates();
}

// Gathers the actors and friezes of a whole batch of scenes into two lists and sets which one is
// worked on first. With 3 actors and 2 friezes the flags are 1 and 0, and processActors raises the
// frieze flag when it is through; with no actors and 2 friezes they are 0 and 1 from the start.
void SceneSplitOnLoad::onCollect(const Vector<Scene*>& scenes) {
    m_state = State_Collecting;
    m_scenes.clear();
    Vector<Pickable*> actors;
    Vector<Pickable*> friezes;
    for (Scene* scene : scenes) {
        if (!scene)
            continue;
        m_scenes.push_back(scene->getRef());
        if (World* world = scene->getWorld())
            world->addScene(scene);
        scene->onSceneCollect(actors, friezes);
    }
    // Handles replace the raw pointers because the work is spread over several frames, during
    // which objects may be deleted.
    m_actors.clear();
    m_friezes.clear();
    m_actors.reserve(actors.size());
    m_friezes.reserve(friezes.size());
    for (Pickable* p : actors)
        m_actors.push_back(p->getRef());
    for (Pickable* p : friezes)
        m_friezes.push_back(p->getRef());

    m_actorIndex = 0;
    m_friezeIndex = 0;
    // Nothing to slice: going straight to State_Finished saves the extra update that process()
    // would need just to notice it.
    if (m_actors.empty() && m_friezes.empty()) {
        m_actorsPending = 0;
        m_friezesPending = 0;
        m_state = State_Finished;
        return;
    }
    m_state = State_Processing;
    m_actorsPending = m_actors.empty() ? 0 : 1;
    m_friezesPending = (m_actors.empty() && !m_friezes.empty()) ? 1 : 0;
}

// Finishes actors until the time slice is used up. The clock is tested after an actor, so each
// call completes at least one entry however long it takes, and the load always moves on.
void SceneSplitOnLoad::processActors() {
    const f64 start = clockSeconds();
    for (;;) {
        const u32 index = m_actorIndex;
        if (index < m_actors.size()) {
            const ObjectRef ref = m_actors[index];
            if (Pickable* p = resolvePickable(ref)) {
                p->onLoadedFromScene(Pickable::HotReload_None);
                // A sub-scene actor finishes its content last.
                if (p->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
                    m_subSceneActors.push_back(ref);
            }
            m_actorIndex = index + 1;
        }
        // The last actor hands over to the friezes, but process() starts them only on its next
        // call, so one update never does both.
        if (m_actorIndex >= m_actors.size()) {
            m_actorsPending = 0;
            m_friezesPending = m_friezes.empty() ? 0 : 1;
            return;
        }
        if (clockSeconds() - start > SliceSeconds)
            return;
    }
}

// Limited by count instead of time. Entries that are gone or are not friezes count too. If
// FriezesPerSlice were 10, 25 entries would take three calls of 10, 10 and 5, and 20 entries two,
// as the end test follows the loop.
void SceneSplitOnLoad::processFriezes() {
    for (u32 n = 0; n < FriezesPerSlice && m_friezeIndex < m_friezes.size(); ++n) {
        Pickable* p = resolvePickable(m_friezes[m_friezeIndex]);
        ++m_friezeIndex;
        // The class test is what permits the static_cast below.
        if (p && p->IsClassCRC(Frise::GetClassCRCStatic())) {
            Frise* frieze = static_cast<Frise*>(p);
            frieze->onLoaded(Pickable::HotReload_None);
            frieze->postCheckPoint();
        }
    }
    if (m_friezeIndex >= m_friezes.size())
        m_friezesPending = 0;
}

// One slice of one kind per call. The state turns to State_Finished in the same call as the last
// slice, and the following update runs finishOnLoad.
void SceneSplitOnLoad::process() {
    if (m_state != State_Processing)
        return;
    if (m_actorsPending)
        processActors();
    else if (m_friezesPending)
        processFriezes();
    if (!m_actorsPending && !m_friezesPending)
        m_state = State_Finished;
}

void SceneSplitOnLoad::onFinish() {
    // The sub-scene actors end their load once their content is loaded:
    // placement, activity and box of the content.
    const RefList subSceneActors = m_subSceneActors;
    // The loop runs over a copy, so the member list can be emptied first and callbacks that reach
    // it do not disturb the loop.
    m_subSceneActors.clear();
    for (const ObjectRef& ref : subSceneActors) {
        BaseObject* o = ref.getObject();
        // Looked up again, because the actor may have been deleted since its own slice.
        if (o && o->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
            static_cast<SubSceneActor*>(o)->onFinishLoadedFromScene(Pickable::HotReload_None);
    }
    m_templateClient.freeUsedTemplates();
}

// --- the manager ----------------------------------------------------------------

SceneManager::SceneManager()
    : m_listenerHint(0), m_nameCounter(0), m_loadedHint(0), m_loader(nullptr), m_inUpdate(0), m_shutDown(0) {
    setInstance(this);
    m_splitOnLoad.clear();
    Synchronize::createCriticalSection(&m_lock);
    // Before the loader thread starts, so it never sees the table change.
    if (!s_dependencyLoader)
        s_dependencyLoader = &SceneManager::prefetchDependencies;
    // Registered only where the extension has no callback yet, so one that was registered earlier
    // is kept.
    if (!PrefetchFactory::getCallback(String("act")))
        PrefetchFactory::registerCallback("act", &Actor_Template::PrefetchAct);
    if (!PrefetchFactory::getCallback(String("isc")))
        PrefetchFactory::registerCallback("isc", &Scene::PrefetchScene);
    if (!PrefetchFactory::getCallback(String("tsc")))
        PrefetchFactory::registerCallback("tsc", &Scene::PrefetchScene);
    // Made last, since its thread may begin reading at once and uses the lock and the callbacks
    // set up above. If there is no memory for it, asynchronous loads are ignored.
    m_loader = new (MemoryId::mId_System) AsyncSceneLoader(this);
    if (m_loader)
        m_loader->start();
}

// The lock outlives shutdown(), which takes it, and the instance is cleared last, so scenes
// deleted on the way can still reach the manager.
SceneManager::~SceneManager() {
    shutdown();
    Synchronize::destroyCriticalSection(&m_lock);
    clearInstance(this);
}

// The constructor stores the instance itself, so the result is read back through instance(); it is
// null when the allocation failed.
SceneManager* SceneManager::create() {
    if (!instance()) {
        void* block = Memory::mallocCategory(sizeof(SceneManager), MemoryId::mId_Singleton);
        if (block)
            new (block) SceneManager();
    }
    return instance();
}

// Undoes create() by hand, destructor first and then Memory::free, because the object was placed
// in a block from mallocCategory. A manager made in another way must not be passed through here.
void SceneManager::destroy() {
    if (SceneManager* m = instance()) {
        m->~SceneManager();
        Memory::free(m);
    }
}

void SceneManager::lock() const {
    LockOrder::acquire(LockRank_SceneManager, "SceneManager");
    Synchronize::enterCriticalSection(&m_lock);
}

void SceneManager::unlock() const {
    Synchronize::leaveCriticalSection(&m_lock);
    LockOrder::release(LockRank_SceneManager);
}

template <class Fn>
void SceneManager::broadcast(Fn fn) const {
    // The list is copied under the lock and each listener called with the
    // lock free, so that a listener may take any lock (the loader's too),
    // add or remove listeners, or be removed by an earlier one.
    // The game registers some twenty listeners: room for them all on the
    // stack, so that an object added or removed takes no memory to tell.
    enum : u32 { LocalCount = 64 };
    Interface_SceneEventsListener* local[LocalCount];
    SafeArray<Interface_SceneEventsListener*, 8, MemoryId::mId_SafeArray> heap;
    Interface_SceneEventsListener** list = local;
    u32 count = 0;
    bool copied = true;
    {
        SceneManagerLock held(this);
        count = m_listeners.size();
        // 64 listeners still fit in the local array; the 65th sends the whole copy to the heap.
        if (count > LocalCount) {
            if (heap.resize(count))
                list = heap.data();
            else
                copied = false;
        }
        if (copied)
            for (u32 i = 0; i < count; ++i)
                list[i] = m_listeners[i];
    }
    if (copied) {
        // Each listener is looked up again just before its call, as an earlier one may have
        // removed and deleted it. One added during the broadcast is not in the copy and is not
        // called this time.
        for (u32 i = 0; i < count; ++i)
            if (isListenerListed(list[i]))
                fn(list[i]);
        return;
    }
    // No room for a copy: the live list, one entry at a time.
    for (u32 i = 0;; ++i) {
        Interface_SceneEventsListener* listener = nullptr;
        {
            SceneManagerLock held(this);
            // The size is read anew each turn, as the calls may add or remove listeners. Unlike
            // with the copy, a listener added meanwhile is reached too.
            if (i >= m_listeners.size())
                break;
            listener = m_listeners[i];
        }
        fn(listener);
    }
}

// The default dependency loader. An entry is kept only if the prefetch succeeded, gave a valid
// resource ID and left its user flags nonzero; other paths are dropped without a message.
void SceneManager::prefetchDependencies(const Vector<Path>& paths, LoadingSequence::PrefetchResourceList& out,
                                        TemplateClientHandler* client) {
    for (const Path& path : paths) {
        LoadingSequence::PrefetchResource entry;
        entry.m_params.m_templateClientHandler = client;
        if (PrefetchFactory::prefetch(path, entry.m_params) && entry.m_params.m_resourceID.isValid() &&
            entry.m_params.m_userFlags != 0)
            out.push_back(entry);
    }
}

// The loader thread reads the pointer without a lock, so set it before loads are started. Null
// makes asyncOneSceneLoad skip the dependencies.
void SceneManager::setDependencyLoader(DependencyLoader loader) { s_dependencyLoader = loader; }

SceneManager::DependencyLoader SceneManager::getDependencyLoader() { return s_dependencyLoader; }

bool SceneManager::hasLoaderThread() const { return m_loader && m_loader->m_thread; }

// Ends and deletes the loader, and returns the scene it had not started on, or null; the caller
// owns that scene. The slot is read without the lock because stop() has already ended the thread.
Scene* SceneManager::takeLoaderDown() {
    Scene* pending = nullptr;
    if (m_loader) {
        m_loader->stop();
        pending = m_loader->m_pendingScene;
        m_loader->m_pendingScene = nullptr;
        delete m_loader;
        m_loader = nullptr;
    }
    return pending;
}

// Deletes the unread scene, if there is one. From then on m_loader is null, so
// loadSceneAsynchronous and updateAsynchronousLoading return without doing anything.
void SceneManager::stopLoader() { delete takeLoaderDown(); }

void SceneManager::shutdown() {
    if (m_shutDown)
        return;
    // Set before the work, so a call that comes back in here during a deletion returns at once.
    m_shutDown = 1;

    // The loader first: it may still be reading a scene that registers
    // scenes of its own.
    Scene* pending = takeLoaderDown();

    // Every scene the manager holds, taken out under the lock and deleted
    // outside it (a deletion broadcasts). Handles are resolved at deletion
    // time, so a scene that went with another one is skipped.
    SceneRefList loaded;
    Vector<Scene*> finished;
    Map<Path, Scene*> prefetched;
    {
        SceneManagerLock held(this);
        loaded = m_loadedScenes;
        m_loadedScenes.clear();
        // These two lists hold plain pointers to scenes that the manager owns. Swapping them out
        // means the deletions below find them already empty.
        finished.swap(m_finishedLoads);
        prefetched.swap(m_prefetchedScenes);
        m_queuedLoads.clear();
    }
    for (u32 i = 0; i < loaded.size(); ++i)
        delete resolveScene(loaded[i]);

    SceneSplitOnLoad::RefList finishing = m_splitOnLoad.getScenes();
    // A batch under way has paused the resources in prepareOnLoad, and finishOnLoad will no longer
    // come to lift that pause.
    if (m_splitOnLoad.getState() != SceneSplitOnLoad::State_Idle)
        unpauseResources();
    m_splitOnLoad.clear();
    for (const ObjectRef& ref : finishing)
        delete resolveScene(ref);
    for (Scene* scene : finished)
        delete scene;
    delete pending;
    for (auto& entry : prefetched)
        delete entry.second;
}

// --- scenes ------------------------------------------------------------------------

void SceneManager::buildUniqueSceneName(String& out, const Path& path) {
    // fetch_add returns the old value, so the first name gets 1: "maps/Level.isc" gives "Level_1".
    // The counter is atomic because names are also made off the main thread; only the number has
    // to be unique, so relaxed order is enough.
    const u32 counter = m_nameCounter.fetch_add(1, std::memory_order_relaxed) + 1;
    const String base = path.getBasenameWithoutExtension();
    out.setTextFormat("%ls_%d", base.cStr16(), int(counter));
}

// Makes an empty scene with its name, path and world, neither read nor registered. The name is
// lower-cased here, so "Level_1" becomes "level_1". Null means only that there was no memory.
Scene* SceneManager::newNamedScene(const Path& path, ObjectRef world) {
    Scene* scene = new (MemoryId::mId_Scene) Scene();
    if (!scene)
        return nullptr;
    String name;
    buildUniqueSceneName(name, path);
    name.toLower();
    scene->setUniqueName(name);
    scene->setPath(path);
    scene->setWorldID(world);
    return scene;
}

// With registerScene at 0 the manager does not know the scene, and the caller has to delete it.
Scene* SceneManager::createScene(const Path& path, int registerScene, ObjectRef world) {
    Scene* scene = newNamedScene(path, world);
    if (scene && registerScene)
        registerExistingScene(scene);
    return scene;
}

void SceneManager::registerExistingScene(Scene* scene) {
    if (!scene)
        return;
    // Search and insertion share one hold of the lock, so a scene registered twice, even from two
    // threads, is listed once.
    SceneManagerLock held(this);
    if (m_loadedScenes.find(scene->getRef(), &m_loadedHint) < 0)
        m_loadedScenes.push_back(scene->getRef());
}

// Deletes registered scenes only: for others it returns 0 and leaves the scene alone. The pointer
// is used for the lookup, so it must still point to a living scene.
int SceneManager::unloadScene(Scene* scene) {
    // Taken off the list under the lock, deleted with the lock free.
    if (!unregisterScene(scene))
        return 0;
    delete scene;
    return 1;
}

int SceneManager::unregisterScene(Scene* scene) {
    if (!scene)
        return 0;
    SceneManagerLock held(this);
    const i32 index = m_loadedScenes.find(scene->getRef(), &m_loadedHint);
    if (index < 0)
        return 0;
    // The order of the list is not kept, so an index used with getLoadedSceneAt is no longer good
    // after a removal.
    m_loadedScenes.removeAtUnordered(u32(index));
    return 1;
}

bool SceneManager::isSceneRegistered(const Scene* scene) const {
    if (!scene)
        return false;
    SceneManagerLock held(this);
    return m_loadedScenes.find(scene->getRef(), &m_loadedHint) >= 0;
}

u32 SceneManager::getLoadedSceneCount() const {
    SceneManagerLock held(this);
    return m_loadedScenes.size();
}

// Null for an index past the end and also for a listed scene that has been deleted. The list may
// shrink after getLoadedSceneCount, so a loop over it must expect null.
Scene* SceneManager::getLoadedSceneAt(u32 index) const {
    ObjectRef ref;
    {
        SceneManagerLock held(this);
        if (index >= m_loadedScenes.size())
            return nullptr;
        ref = m_loadedScenes[index];
    }
    return resolveScene(ref);
}

// Taking the scene out makes the caller its owner. A prefetch therefore serves one load, and the
// next load of the same path reads the file again.
Scene* SceneManager::takePrefetchedScene(const Path& path) {
    SceneManagerLock held(this);
    auto it = m_prefetchedScenes.find(path);
    if (it == m_prefetchedScenes.end())
        return nullptr;
    Scene* scene = it->second;
    m_prefetchedScenes.erase(it);
    return scene;
}

bool SceneManager::isScenePrefetched(const Path& path) const {
    SceneManagerLock held(this);
    return m_prefetchedScenes.find(path) != m_prefetchedScenes.end();
}

// The sub-scenes come after loadScene has returned, so onSceneLoaded and flushPending have already
// run for the parent, if asked for, when its sub-scenes are loaded.
Scene* SceneManager::loadSceneSynchronous(const LoadInfo& info, int registerScene, int flush, int onLoaded) {
    Scene* scene = loadScene(info, registerScene, flush, onLoaded);
    if (scene)
        scene->loadSubScenes();
    return scene;
}

// Fills the scene from the prefetched one, from a copy of an earlier read, or from the file. A
// failed read still returns the scene, so a result that is not null does not prove that there is
// content.
Scene* SceneManager::loadScene(const LoadInfo& info, int registerScene, int flush, int onLoaded) {
    bool prefetched = false;
    Scene* scene = takePrefetchedScene(info.m_mapPath);
    if (scene) {
        scene->setWorldID(info.m_worldRef);
        prefetched = true;
    } else {
        scene = newNamedScene(info.m_mapPath, info.m_worldRef);
        if (!scene)
            return nullptr;
    }
    if (registerScene)
        registerExistingScene(scene);

    const bool readFile = !info.m_mapPath.isEmpty() && !prefetched;
    if (isLoaderThread()) {
        // A file read once in this asynchronous load is cloned, not read again.
        Map<Path, ObjectRef>& history = currentAsyncLoadingHistory();
        // A sub-scene used three times in one load is read once and copied twice. If the first one
        // has been deleted meanwhile, its handle resolves to null and the file is read again.
        auto it = history.find(info.m_mapPath);
        Scene* earlier = it != history.end() ? resolveScene(it->second) : nullptr;
        if (earlier && earlier != scene) {
            ArchiveMemory archive;
            {
                // The writer ends with this block, before the archive is rewound for the reader.
                CSerializerObjectBinary writer(&archive);
                earlier->Serialize(&writer, ESerializeFlag_DataWrite);
            }
            archive.rewindForReading();
            CSerializerObjectBinary reader(&archive);
            scene->Serialize(&reader, ESerializeFlag_DataRead);
            // A copy that broke off is emptied, so no half-filled scene goes on.
            if (reader.hasFailed())
                scene->clear();
            // Set after the copy, so the scene has the path of this load whatever the copied data
            // brought.
            scene->setPath(info.m_mapPath);
        } else if (readFile && XMLAll::readMapFolder(scene, info, 0)) {
            // Only a successful read is remembered; a file that failed is tried again the next
            // time it is asked for.
            history[info.m_mapPath] = scene->getRef();
        }
    } else if (readFile) {
        XMLAll::readMapFolder(scene, info, 0);
    }

    if (onLoaded)
        scene->onSceneLoaded();
    if (flush)
        scene->flushPending(1);
    return scene;
}

// --- asynchronous loading -------------------------------------------------------------

String SceneManager::preloadScene(LoadInfo& info) {
    ZOK_ASSERT_MSG(ThreadSettings::isMainThread(), "main thread only");
    // The name is made before the scene exists, so the caller can recognise it later. It is
    // written to the caller's info as well, and loadSceneAsynchronous gives the scene its
    // lower-case form: "Level_7" here, "level_7" there.
    buildUniqueSceneName(info.m_uniqueName, info.m_mapPath);
    String name(info.m_uniqueName);
    SceneManagerLock held(this);
    m_queuedLoads.push_back(info);
    return name;
}

void SceneManager::loadSceneAsynchronous(const LoadInfo& info) {
    ZOK_ASSERT_MSG(ThreadSettings::isMainThread(), "main thread only");
    if (!m_loader)
        return;
    // One scene at a time in the loader: a second one would replace it.
    if (isLoadingInProgress()) {
        SceneManagerLock held(this);
        m_queuedLoads.push_back(info);
        return;
    }

    i32 prefetched = 0;
    Scene* scene = takePrefetchedScene(info.m_mapPath);
    if (scene) {
        // Marked as prefetched, the scene goes through asyncOneScenePrefetched, which does not
        // read its file again.
        scene->setWorldID(info.m_worldRef);
        prefetched = 1;
    } else {
        scene = newNamedScene(info.m_mapPath, info.m_worldRef);
        if (!scene)
            return;
    }
    // Stays set until finishOnLoad has finished the scene on the main thread.
    scene->setLoading(1);
    // A load that was not queued through preloadScene keeps its made name.
    if (!info.m_uniqueName.isEmpty()) {
        String name(info.m_uniqueName);
        name.toLower();
        scene->setUniqueName(name);
    }
    scene->setForceLoad(info.m_forceLoadResources);
    if (World* world = scene->getWorld())
        world->setIgnoreCells(info.m_ignoreCells);

    // The slot is still free here although the lock was released after isLoadingInProgress: only
    // the main thread fills it. Scene and flag are set under one hold, as the loader may already
    // be awake and must not see one without the other.
    m_loader->lock();
    m_loader->m_pendingScene = scene;
    m_loader->m_prefetched = prefetched;
    Synchronize::setEvent(&m_loader->m_wakeEvent);
    m_loader->unlock();
}

// True from the hand-over to the loader until the file work is done. False does not mean that the
// scene is ready: it may still be waiting in m_finishedLoads or be in its slices.
bool SceneManager::isLoadingInProgress() const {
    if (!m_loader)
        return false;
    m_loader->lock();
    const bool busy = m_loader->m_pendingScene != nullptr;
    m_loader->unlock();
    return busy;
}

bool SceneManager::hasQueuedLoads() const {
    SceneManagerLock held(this);
    return !m_queuedLoads.empty();
}

u32 SceneManager::getQueuedLoadCount() const {
    SceneManagerLock held(this);
    return u32(m_queuedLoads.size());
}

// Counts scenes that are read but not yet collected; those already in SceneSplitOnLoad are not
// included.
u32 SceneManager::getFinishedLoadCount() const {
    SceneManagerLock held(this);
    return u32(m_finishedLoads.size());
}

// Both callers hold the loader lock. From here the list owns the scene until
// updateAsynchronousLoading collects it.
void SceneManager::addSceneAsyncLoadedDone_async(Scene* scene) {
    SceneManagerLock held(this);
    m_finishedLoads.push_back(scene);
}

// Does one turn of the loader's run() on the calling thread, with the same hand-over, for a
// manager without a loader thread. The whole read happens within one update.
void SceneManager::runLoaderInline() {
    m_loader->lock();
    Scene* scene = m_loader->m_pendingScene;
    const i32 prefetched = m_loader->m_prefetched;
    m_loader->unlock();
    if (!scene)
        return;
    // The scene loader's mark on this thread only for the read.
    const uPtr threadId = ResourceManager::m_localThreadId.getValue();
    AsyncSceneLoader::work(scene, prefetched);
    ResourceManager::m_localThreadId.setValue(threadId);
    m_loader->lock();
    m_loader->m_prefetched = 0;
    m_loader->m_pendingScene = nullptr;
    addSceneAsyncLoadedDone_async(scene);
    m_loader->unlock();
}

void SceneManager::updateAsynchronousLoading() {
    ZOK_ASSERT_MSG(ThreadSettings::isMainThread(), "main thread only");
    // A listener that calls back in here while scenes are announced waits
    // for the next frame.
    if (m_inUpdate || !m_loader)
        return;
    // Cleared only at the end, so it covers the finishing steps and the start of the next load.
    m_inUpdate = 1;

    if (!m_loader->m_thread)
        runLoaderInline();

    // Only the hand-over is done under the lock; the finishing calls out to
    // scenes, worlds, actors and listeners, so it runs with the lock free.
    Vector<Scene*> collected;
    const i32 state = m_splitOnLoad.getState();
    // Scenes that are read while a batch is in progress stay on m_finishedLoads until that batch
    // is done. A scene with a few actors and no friezes thus takes three updates: collect,
    // process, finish.
    if (state == SceneSplitOnLoad::State_Idle) {
        SceneManagerLock held(this);
        collected.swap(m_finishedLoads);
    }
    switch (state) {
    case SceneSplitOnLoad::State_Idle:
        if (!collected.empty())
            prepareOnLoad(collected);
        break;
    case SceneSplitOnLoad::State_Processing:
        processOnLoad();
        break;
    case SceneSplitOnLoad::State_Finished:
        finishOnLoad();
        break;
    default:
        break;
    }

    // The next queued load, once the loader is idle.
    if (!isLoadingInProgress()) {
        LoadInfo next;
        bool have = false;
        {
            SceneManagerLock held(this);
            if (!m_queuedLoads.empty()) {
                next = m_queuedLoads.front();
                m_queuedLoads.erase(m_queuedLoads.begin());
                have = true;
            }
        }
        // Started after the manager lock is released, because loadSceneAsynchronous takes the
        // loader lock, which must not be taken inside the manager lock.
        if (have)
            loadSceneAsynchronous(next);
    }
    m_inUpdate = 0;
}

void SceneManager::prepareOnLoad(const Vector<Scene*>& scenes) {
    // Paused until finishOnLoad.
    pauseResources();
    m_splitOnLoad.onCollect(scenes);
}

void SceneManager::processOnLoad() { m_splitOnLoad.process(); }

void SceneManager::finishOnLoad() {
    // The sub-scene actors end their load before a listener hears of the scenes, so listeners find
    // the content placed.
    m_splitOnLoad.onFinish();
    const SceneSplitOnLoad::RefList scenes = m_splitOnLoad.getScenes();
    for (const ObjectRef& ref : scenes) {
        Scene* scene = resolveScene(ref);
        if (!scene)
            continue;
        if (scene->isForceLoad())
            scene->forceLoadResourcesAndDisableUnload();
        scene->setLoading(0);
        // Registered before the broadcast, so that a listener can find the scene and unload it
        // with unloadScene.
        registerExistingScene(scene);
        broadcast([scene](Interface_SceneEventsListener* l) { l->onSceneAsyncLoadFinished(scene); });
        // A listener may have unloaded it.
        if (Scene* still = resolveScene(ref))
            LoadingSequence::releaseResources(still->getPrefetchResources());
    }
    // Goes back to State_Idle for the next batch, and the resources resume after the pause from
    // prepareOnLoad.
    m_splitOnLoad.clear();
    unpauseResources();
}

// The background part of a load: bundle, scene file, dependencies, then sub-scenes. The bundles
// are unloaded only after the sub-scenes, and the resource pause spans the whole of it.
// Registration and the listeners' calls are left to the main thread.
void SceneManager::asyncOneSceneLoad(Scene* scene) {
    if (!scene)
        return;
    currentAsyncLoadingHistory().clear();
    pauseResources();

    LoadInfo info;
    info.m_mapPath = scene->getPath();
    info.m_asyncLoad = 1;

    FileManager* files = FileManager::instance();
    if (files) {
        if (!info.m_mapPath.isEmpty() &&
            files->registerBundle(Scene::getBundleName(info.m_mapPath), 1, FileManager::BundlePriority_Normal, nullptr))
            scene->setBundleRegistered(1);
        files->loadBundles();
    }
    ResourceManager::m_localThreadId.setValue(2);

    if (!info.m_mapPath.isEmpty())
        XMLAll::readMapFolder(scene, info, 0);

    // Emptied first, since the dependency loader appends to the list. finishOnLoad releases these
    // resources once the listeners have been told.
    scene->getPrefetchResources().clear();
    if (DependencyLoader loader = s_dependencyLoader)
        loader(scene->getDependencyPaths(), scene->getPrefetchResources(), &scene->getTemplateClient());
    // The paths have served their purpose. Swapping with an empty vector gives their memory back,
    // which clear() need not do.
    Vector<Path>().swap(scene->getDependencyPaths());

    scene->loadSubScenes();

    if (files)
        files->unloadBundles();
    unpauseResources();
    currentAsyncLoadingHistory().clear();
}

// The file was read by prefetchScene, so only the sub-scenes are left to load. The dependency
// paths are dropped without being given to the dependency loader.
void SceneManager::asyncOneScenePrefetched(Scene* scene) {
    if (!scene)
        return;
    currentAsyncLoadingHistory().clear();
    pauseResources();
    ResourceManager::m_localThreadId.setValue(2);
    Vector<Path>().swap(scene->getDependencyPaths());
    scene->loadSubScenes();
    unpauseResources();
    currentAsyncLoadingHistory().clear();
}

// --- prefetch ----------------------------------------------------------------------------

Scene* SceneManager::prefetchScene(const String& text) {
    // The scene returned still belongs to the manager, until a load takes it with
    // takePrefetchedScene or shutdown deletes it; the caller must not delete it.
    const Path path(text);
    {
        SceneManagerLock held(this);
        auto it = m_prefetchedScenes.find(path);
        if (it != m_prefetchedScenes.end())
            return it->second;
    }
    // Made and read with the lock free, so a slow file does not hold up other users of the
    // manager.
    Scene* scene = newNamedScene(path, ObjectRef());
    if (!scene)
        return nullptr;
    LoadInfo info;
    info.m_mapPath = path;
    XMLAll::readMapFolder(scene, info, 0);

    // Another thread may have prefetched the same file meanwhile: the
    // first one kept stays.
    Scene* kept = nullptr;
    {
        SceneManagerLock held(this);
        auto it = m_prefetchedScenes.find(path);
        if (it != m_prefetchedScenes.end())
            kept = it->second;
        else
            m_prefetchedScenes[path] = scene;
    }
    // If two threads prefetch one path, both read it; the second finds the first one's scene in
    // the map, deletes its own and returns the kept one. The deletion is outside the lock because
    // it broadcasts.
    if (kept) {
        delete scene;
        return kept;
    }
    return scene;
}

// --- listeners ------------------------------------------------------------------------------

void SceneManager::addListener(Interface_SceneEventsListener* listener) {
    if (!listener)
        return;
    SceneManagerLock held(this);
    // A listener added twice is listed and called once, and one removeListener takes it off.
    if (m_listeners.find(listener, &m_listenerHint) < 0)
        m_listeners.push_back(listener);
}

void SceneManager::removeListener(Interface_SceneEventsListener* listener) {
    // Does not wait for a call in progress: on another thread, a broadcast that has just checked
    // this listener may still be calling it when this returns.
    SceneManagerLock held(this);
    const i32 i = m_listeners.find(listener, &m_listenerHint);
    if (i >= 0)
        m_listeners.removeAtUnordered(u32(i));
}

// Compares the pointer only and never follows it, so broadcast may ask about a listener that has
// been deleted.
bool SceneManager::isListenerListed(Interface_SceneEventsListener* listener) const {
    SceneManagerLock held(this);
    return m_listeners.find(listener, &m_listenerHint) >= 0;
}

// The listeners are called one after another on the calling thread, and broadcast returns after
// the last one, so the scene need only live until this call ends. The same goes for the objects in
// the broadcasts below.
void SceneManager::onScenePreDestroy(Scene* scene) const {
    broadcast([scene](Interface_SceneEventsListener* l) { l->onScenePreDestroy(scene); });
}

void SceneManager::onSceneDestroyed(Scene* scene) const {
    broadcast([scene](Interface_SceneEventsListener* l) { l->onDeleteScene(scene); });
}

void SceneManager::broadcastObjectAdded(Scene* scene, Pickable* object) const {
    broadcast([scene, object](Interface_SceneEventsListener* l) { l->onObjectAdded(scene, object); });
}

void SceneManager::broadcastObjectRemoved(Scene* scene, Pickable* object, int destroyed) const {
    broadcast(
        [scene, object, destroyed](Interface_SceneEventsListener* l) { l->onObjectRemoved(scene, object, destroyed); });
}

void SceneManager::broadcastPostSceneActivation(Scene* scene, int active) const {
    broadcast([scene, active](Interface_SceneEventsListener* l) { l->onPostSceneActivation(scene, active); });
}

} // namespace ZOK
