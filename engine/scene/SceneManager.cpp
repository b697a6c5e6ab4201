/*
 * Keeps a list of listeners and passes scene events to them in list order. The single instance
 * publishes itself from its constructor and withdraws in its destructor, so create and destroy
 * only manage the memory block around it.
 */
#include "engine/scene/SceneManager.h"

#include <new>

#include "core/memory/Memory.h"
#include "engine/scene/Pickable.h"

namespace ZOK {

SceneManager::SceneManager() : m_listeners(), m_listenerHint(0) { setInstance(this); }

SceneManager::~SceneManager() { clearInstance(this); }

SceneManager* SceneManager::create() {
    if (!instance()) {
        // When the allocation fails nothing is constructed, and create answers null.
        void* block = Memory::mallocCategory(sizeof(SceneManager), MemoryId::mId_Singleton);
        if (block)
            new (block) SceneManager();
    }
    return instance();
}

void SceneManager::destroy() {
    if (SceneManager* m = instance()) {
        // The object was built by placement in a block from Memory, so its destructor is run by
        // hand before the block goes back.
        m->~SceneManager();
        Memory::free(m);
    }
}

void SceneManager::addListener(Interface_SceneEventsListener* listener) {
    if (listener && m_listeners.find(listener, &m_listenerHint) < 0)
        m_listeners.push_back(listener);
}

void SceneManager::removeListener(Interface_SceneEventsListener* listener) {
    const i32 i = m_listeners.find(listener, &m_listenerHint);
    // Removal can change the order of calls: taking A out of A, B, C leaves C, B.
    if (i >= 0)
        m_listeners.removeAtUnordered(u32(i));
}

void SceneManager::onScenePreDestroy(Scene* scene) const {
    // The size is read again on each turn, so a listener appended by a callback hears of the same
    // event.
    for (u32 i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->onScenePreDestroy(scene);
}

void SceneManager::onSceneDestroyed(Scene* scene) const {
    // Listeners receive this event under another name, onDeleteScene.
    for (u32 i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->onDeleteScene(scene);
}

void SceneManager::broadcastObjectAdded(Scene* scene, Pickable* object) const {
    for (u32 i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->onObjectAdded(scene, object);
}

void SceneManager::broadcastObjectRemoved(Scene* scene, Pickable* object, int destroyed) const {
    for (u32 i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->onObjectRemoved(scene, object, destroyed);
}

void SceneManager::broadcastPostSceneActivation(Scene* scene, int active) const {
    for (u32 i = 0; i < m_listeners.size(); ++i)
        m_listeners[i]->onPostSceneActivation(scene, active);
}

} // namespace ZOK
