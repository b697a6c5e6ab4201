#pragma once
// The game-wide index of the link graph in both directions: the children
// each parent links to, and the parents that link to each child, so that an
// actor can ask who links to it. The two maps are mirror images: a pair
// (P, C) stands in P's children exactly as often as in C's parents. An
// array is never kept empty: its key is erased instead.
//
// One instance (LinkManager::instance()), made and initialised by the game
// interface. It listens to the scene manager so that the links of a scene's
// actors go with the scene.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/memory/Memory.h"
#include "engine/managers/SceneManager.h"

namespace ZOK {

class LinkManager : public TemplateSingleton<LinkManager>, public Interface_SceneEventsListener {
public:
    typedef SafeArray<ObjectRef> RefArray;
    typedef Map<ObjectRef, RefArray> RefMap;

    // The one instance (the existing one when made twice).
    static LinkManager* create();
    // Unregisters the instance from the scene manager and deletes it.
    static void destroy();

    LinkManager() { setInstance(this); }
    ~LinkManager() override;

    LinkManager(const LinkManager&) = delete;
    LinkManager& operator=(const LinkManager&) = delete;

    // Listens to the scene manager (nothing without one).
    void init();

    // The pair in both maps; the same pair added twice is stored twice.
    void addLink(ObjectRef parent, ObjectRef child);
    // The first occurrence of child in parent's children, the last element
    // moved into its place; the entry erased when child was its only
    // element. An absent pair changes nothing.
    void removeParentToChildrenLink(ObjectRef parent, ObjectRef child);
    // The same on child's parents, removing parent.
    void removeChildToParentsLink(ObjectRef parent, ObjectRef child);
    // Every link of the parent, in both maps.
    void removeChildLinks(ObjectRef parent);

    // The entry's array, or null when the reference has none. Read only.
    const RefArray* getChildren(ObjectRef parent) const;
    const RefArray* getParents(ObjectRef child) const;

    const RefMap& getChildrenMap() const { return m_children; }
    const RefMap& getParentsMap() const { return m_parents; }

    // The links of the scene's actors, at both ends, before the scene goes.
    void onScenePreDestroy(Scene* scene) override;

    ZOK_ENGINE_ALLOCATION()

private:
    // Removes one occurrence of value from key's array, erasing the entry
    // when that was its only element.
    static void removeFromEntry(RefMap& map, ObjectRef key, ObjectRef value);

    RefMap m_children; // parent -> children
    RefMap m_parents;  // child -> parents
    bool m_listening = false;
};

} // namespace ZOK
