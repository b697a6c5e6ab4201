#pragma once
// The scene manager: loads scenes from scene files and tells its listeners
// of every scene event. Only the broadcasts and the listener list are built
// so far; loading (synchronous and asynchronous), the loaded-scene list and
// the prefetched scenes come later.
#include "core/TemplateSingleton.h"
#include "core/container/SafeArray.h"
#include "core/types.h"

namespace ZOK {

class BaseObject;
class Pickable;
class Scene;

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

class SceneManager : public TemplateSingleton<SceneManager> {
public:
    typedef SafeArray<Interface_SceneEventsListener*, 8, MemoryId::mId_SafeArray> ListenerList;

    // Publishes the instance.
    SceneManager();
    virtual ~SceneManager();

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Makes the instance (memory category 10) when there is none; answers it.
    static SceneManager* create();
    // Destroys the instance, if any.
    static void destroy();

    // Appends unless present / removes when present (the last entry takes
    // its place). Listeners are not owned.
    void addListener(Interface_SceneEventsListener* listener);
    void removeListener(Interface_SceneEventsListener* listener);
    const ListenerList& getListeners() const { return m_listeners; }

    // Broadcasts: the listener operation on every listener in list order,
    // the arguments passed through unchanged.
    void onScenePreDestroy(Scene* scene) const;
    void onSceneDestroyed(Scene* scene) const;
    void broadcastObjectAdded(Scene* scene, Pickable* object) const;
    void broadcastObjectRemoved(Scene* scene, Pickable* object, int destroyed) const;
    void broadcastPostSceneActivation(Scene* scene, int active) const;

private:
    ListenerList m_listeners;
    int m_listenerHint;
};

} // namespace ZOK
