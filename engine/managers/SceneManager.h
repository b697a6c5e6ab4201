#pragma once
// The scene manager: makes scenes from scene files, at once on the calling
// thread or in the background on the loader thread "runAsyncScene", after
// which the main thread finishes the loaded objects a slice per frame
// (SceneSplitOnLoad) before it announces the scene. It keeps the loaded
// scenes, the scenes prefetched by path, the counter that makes scene names
// unique, and the listeners it tells of every scene event.
//
// Locks. The manager lock guards the listeners, the finished loads, the
// loaded scenes, the prefetched scenes and the queued loads; the loader
// lock guards the loader's pending scene, its prefetched flag and the exit
// request. The only nesting is the manager lock inside the loader lock, on
// the loader thread. Nothing is ever called out of the manager while it
// holds its lock (listeners, scenes, worlds, the resource manager, the file
// manager, the loading sequence): what a call needs is copied out first,
// so no callback can take the loader lock inside the manager lock.
#include <atomic>

#include <sdk/os/OS.h>

#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/types.h"
#include "engine/resources/LoadingSequence.h"
#include "engine/scene/LoadInfo.h"
#include "engine/templates/TemplateClientHandler.h"

namespace ZOK {

class AsyncSceneLoader;
class BaseObject;
class Pickable;
class Scene;
class String;

// Told of scene events, in slot order.
class Interface_SceneEventsListener {
public:
    virtual ~Interface_SceneEventsListener() {}
    virtual void onSceneAsyncLoadFinished(const Scene* scene) {}
    virtual void onScenePreDestroy(Scene* scene) {}
    virtual void onDeleteScene(const Scene* scene) {}
    virtual void onObjectAdded(const Scene* scene, BaseObject* object) {}
    virtual void onObjectRemoved(const Scene* scene, BaseObject* object, int destroyed) {}
    virtual void onPostSceneActivation(const Scene* scene, int active) {}
};

// Finishes asynchronously loaded scenes on the main thread: their actors
// for at most SliceSeconds per frame, then their friezes by FriezesPerSlice
// per frame, never both in one frame. Objects and scenes are kept by handle
// and resolved at each use, so one deleted meanwhile is skipped.
class SceneSplitOnLoad {
public:
    enum State : i32 { State_Idle = 0, State_Collecting = 1, State_Processing = 2, State_Finished = 3 };
    static constexpr f64 SliceSeconds = 0.01;
    static constexpr u32 FriezesPerSlice = 100;

    typedef Vector<ObjectRef> RefList;

    SceneSplitOnLoad();

    // Idle, every list empty, the templates given back.
    void clear();
    // State 1; the scenes are kept; each joins its world and lists its
    // actors and friezes. Nothing to finish: state 3 at once; else state 2.
    void onCollect(const Vector<Scene*>& scenes);
    // One slice of finishing (state 2); state 3 once everything is done.
    void process();
    // The sub-scene actors kept for last are finished, then the templates
    // are given back.
    void onFinish();

    i32 getState() const { return m_state; }
    const RefList& getScenes() const { return m_scenes; }
    const RefList& getActors() const { return m_actors; }
    const RefList& getFriezes() const { return m_friezes; }
    const RefList& getSubSceneActors() const { return m_subSceneActors; }
    u32 getActorIndex() const { return m_actorIndex; }
    u32 getFriezeIndex() const { return m_friezeIndex; }
    i32 areActorsPending() const { return m_actorsPending; }
    i32 areFriezesPending() const { return m_friezesPending; }
    TemplateClientHandler& getTemplateClient() { return m_templateClient; }

private:
    void processActors();
    void processFriezes();

    RefList m_actors;         // actors to finish
    RefList m_friezes;        // friezes to finish
    RefList m_subSceneActors; // sub-scene actors finished last
    RefList m_scenes;         // scenes being finished
    i32 m_state;
    i32 m_actorsPending;
    i32 m_friezesPending;
    u32 m_actorIndex;
    u32 m_friezeIndex;
    TemplateClientHandler m_templateClient;
};

class SceneManager : public TemplateSingleton<SceneManager> {
public:
    typedef SafeArray<Interface_SceneEventsListener*, 8, MemoryId::mId_SafeArray> ListenerList;
    typedef SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> SceneRefList;

    // Loads what a scene depends on (its dependency paths) into its
    // prefetch list, registering the templates used with the client. Runs
    // on the loader thread, inside an asynchronous load; with none installed
    // nothing is loaded there.
    typedef void (*DependencyLoader)(const Vector<Path>& paths, LoadingSequence::PrefetchResourceList& out,
                                     TemplateClientHandler* client);

    // Publishes the instance, creates the lock and the loader, and starts
    // the loader thread through the thread manager. Without a thread
    // manager (or when the thread cannot start) the loader has no thread:
    // updateAsynchronousLoading then reads the pending scene itself.
    // Installs prefetchDependencies as the dependency loader when none is
    // installed, and registers the prefetch functions of actor templates
    // ("act") and scenes ("isc", "tsc") unless some are registered already.
    SceneManager();
    // shutdown(), then the instance is withdrawn.
    virtual ~SceneManager();

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Makes the instance (memory category 10) when there is none; answers it.
    static SceneManager* create();
    // Destroys the instance, if any.
    static void destroy();

    // Stops the loader thread (it finishes the scene it reads), then
    // deletes every scene the manager holds: loaded, read and not yet
    // collected, being finished, and prefetched. Idempotent.
    void shutdown();
    // Stops the loader thread (it finishes the scene it reads, which is then
    // deleted) and keeps every other scene; later loads run at once.
    void stopLoader();

    // --- scenes ---
    // A new scene (category 6) with a unique name in lower case, the path
    // and the world; listed when registerScene is set. No file is read.
    // Null when no memory.
    Scene* createScene(const Path& path, int registerScene, ObjectRef world);
    // Counter + 1; out = "<file name without extension>_<counter>".
    void buildUniqueSceneName(String& out, const Path& path);
    // Lists the scene unless it is listed.
    void registerExistingScene(Scene* scene);
    // A listed scene leaves the list and is deleted (1); any other is left
    // alone (0).
    int unloadScene(Scene* scene);
    // A listed scene leaves the list and is kept (1): the caller holds it
    // until it lists it again; any other is left alone (0).
    int unregisterScene(Scene* scene);
    bool isSceneRegistered(const Scene* scene) const;
    u32 getLoadedSceneCount() const;
    // The i-th listed scene, or null when gone or beyond the list.
    Scene* getLoadedSceneAt(u32 index) const;

    // loadScene, then the scene's sub-scenes.
    Scene* loadSceneSynchronous(const LoadInfo& info, int registerScene, int flush, int onLoaded);
    // The prefetched scene of the path, or a new one read from the file
    // (cloned from an earlier read of the same file during one asynchronous
    // load on the loader thread); onSceneLoaded and flushPending(1) on
    // request. Answers the scene even when the read failed (it is empty).
    Scene* loadScene(const LoadInfo& info, int registerScene, int flush, int onLoaded);

    // --- asynchronous loading (main thread) ---
    // Names the load (counter + 1) and queues a copy; answers the name.
    String preloadScene(LoadInfo& info);
    // Hands one load to the loader. When the loader already holds a scene
    // the load is queued instead, so that scene is never lost.
    void loadSceneAsynchronous(const LoadInfo& info);
    // Once per frame: advances the finishing of read scenes, then starts the
    // next queued load when the loader is idle.
    void updateAsynchronousLoading();
    // The loader holds a scene (reading or about to).
    bool isLoadingInProgress() const;
    // Loads wait in the queue.
    bool hasQueuedLoads() const;
    u32 getQueuedLoadCount() const;
    // Scenes the loader read that the main thread has not collected yet.
    u32 getFinishedLoadCount() const;
    const SceneSplitOnLoad& getSplitOnLoad() const { return m_splitOnLoad; }

    // Finishing phases (updateAsynchronousLoading runs them).
    void prepareOnLoad(const Vector<Scene*>& scenes);
    void processOnLoad();
    void finishOnLoad();

    // --- loader thread ---
    void addSceneAsyncLoadedDone_async(Scene* scene);
    static void asyncOneSceneLoad(Scene* scene);
    static void asyncOneScenePrefetched(Scene* scene);

    // --- prefetch (any thread) ---
    // The scene prefetched under the path, or a new one read at once and
    // kept under the path (read or not) until a load of that path takes it.
    Scene* prefetchScene(const String& path);
    bool isScenePrefetched(const Path& path) const;

    // --- listeners ---
    // Appends unless present / removes when present (the last entry takes
    // its place). Listeners are not owned.
    void addListener(Interface_SceneEventsListener* listener);
    void removeListener(Interface_SceneEventsListener* listener);
    // Main thread only: the list itself, not a copy.
    const ListenerList& getListeners() const { return m_listeners; }

    // Broadcasts: the listener operation on every listener listed when the
    // broadcast starts and still listed when its turn comes, in list order,
    // the arguments passed through unchanged. No lock is held during a call.
    void onScenePreDestroy(Scene* scene) const;
    void onSceneDestroyed(Scene* scene) const;
    void broadcastObjectAdded(Scene* scene, Pickable* object) const;
    void broadcastObjectRemoved(Scene* scene, Pickable* object, int destroyed) const;
    void broadcastPostSceneActivation(Scene* scene, int active) const;

    // --- seams and diagnostics ---
    // The dependency loader installed by default: each path through the
    // prefetch factory (PrefetchFactory::prefetch) with the client as the
    // parameters' handler, so the templates an asynchronous load needs are
    // read on the loader thread; every prefetch that holds users on a
    // resource joins out, which the scene gives back once it is loaded.
    static void prefetchDependencies(const Vector<Path>& paths, LoadingSequence::PrefetchResourceList& out,
                                     TemplateClientHandler* client);
    static void setDependencyLoader(DependencyLoader loader);
    static DependencyLoader getDependencyLoader();
    // Whether the loader runs a thread of its own.
    bool hasLoaderThread() const;
    u32 getNameCounter() const { return m_nameCounter.load(std::memory_order_relaxed); }

private:
    // Stops and deletes the loader; answers the scene it held, if any.
    Scene* takeLoaderDown();
    friend class AsyncSceneLoader;
    friend class SceneManagerLock;

    // The broadcast helper: fn(listener) for each listener as above.
    template <class Fn>
    void broadcast(Fn fn) const;
    bool isListenerListed(Interface_SceneEventsListener* listener) const;
    // Takes the prefetched scene of the path out of the map; null if none.
    Scene* takePrefetchedScene(const Path& path);
    // A new scene named from the path in lower case, with path and world.
    Scene* newNamedScene(const Path& path, ObjectRef world);
    // Reads the loader's pending scene on this thread (no loader thread).
    void runLoaderInline();

    void lock() const;
    void unlock() const;

    SceneSplitOnLoad m_splitOnLoad;
    ListenerList m_listeners;
    mutable int m_listenerHint;
    std::atomic<u32> m_nameCounter;
    SceneRefList m_loadedScenes;
    mutable int m_loadedHint;
    Vector<LoadInfo> m_queuedLoads;
    Vector<Scene*> m_finishedLoads;
    mutable OSMutex m_lock;
    Map<Path, Scene*> m_prefetchedScenes;
    AsyncSceneLoader* m_loader;
    i32 m_inUpdate; // updateAsynchronousLoading runs (not re-entered)
    i32 m_shutDown;
};

} // namespace ZOK
