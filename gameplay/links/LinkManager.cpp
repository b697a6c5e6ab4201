/*
 * Keeps two maps of references, parent to children and child to parents, so that either direction
 * can be looked up directly. addLink writes both sides; removeChildLinks and onScenePreDestroy
 * take an array out of one map, then remove the matching occurrences from the other. The two
 * single-sided removers change one map only, so dropping a single pair takes a call to both. init
 * has to follow create for the scene listener to be installed.
 */
#include "gameplay/links/LinkManager.h"

#include "core/Assert.h"
#include "engine/actors/Actor.h"

namespace ZOK {

LinkManager* LinkManager::create() {
    if (LinkManager* existing = instance())
        return existing;
    return new (MemoryId::mId_Gameplay) LinkManager();
}

void LinkManager::destroy() { delete instance(); }

LinkManager::~LinkManager() {
    if (m_listening) {
        ZOK_ASSERT_MSG(SceneManager::instance(), "the scene manager outlives the link manager");
        if (SceneManager* scenes = SceneManager::instance())
            scenes->removeListener(this);
    }
    clearInstance(this);
}

void LinkManager::init() {
    SceneManager* scenes = SceneManager::instance();
    // The flag keeps a second call from registering twice, and tells the destructor whether there
    // is a registration to undo.
    if (!scenes || m_listening)
        return;
    scenes->addListener(this);
    m_listening = true;
}

void LinkManager::addLink(ObjectRef parent, ObjectRef child) {
    m_children[parent].push_back(child);
    m_parents[child].push_back(parent);
}

void LinkManager::removeFromEntry(RefMap& map, ObjectRef key, ObjectRef value) {
    auto it = map.find(key);
    if (it == map.end())
        return;
    RefArray& refs = it->second;
    const i32 at = refs.find(value);
    if (at < 0)
        return;
    // The only element: the entry goes rather than stay empty.
    if (refs.size() == 1) {
        map.erase(it);
        return;
    }
    // Order is not kept: removing B from [A, B, C, D] leaves [A, D, C].
    refs.removeAtUnordered(u32(at));
}

void LinkManager::removeParentToChildrenLink(ObjectRef parent, ObjectRef child) {
    removeFromEntry(m_children, parent, child);
}

void LinkManager::removeChildToParentsLink(ObjectRef parent, ObjectRef child) {
    removeFromEntry(m_parents, child, parent);
}

void LinkManager::removeChildLinks(ObjectRef parent) {
    auto it = m_children.find(parent);
    if (it == m_children.end())
        return;
    // Copied because the erase destroys the array the loop reads. With children [B, B] the loop
    // runs twice and takes both occurrences of the parent out of B's entry.
    const RefArray children = it->second;
    m_children.erase(it);
    for (const ObjectRef& child : children)
        removeChildToParentsLink(parent, child);
}

// The pointer leads into the map, so a caller that changes links while walking the array must copy
// it first.
const LinkManager::RefArray* LinkManager::getChildren(ObjectRef parent) const {
    auto it = m_children.find(parent);
    return it == m_children.end() ? nullptr : &it->second;
}

const LinkManager::RefArray* LinkManager::getParents(ObjectRef child) const {
    auto it = m_parents.find(child);
    return it == m_parents.end() ? nullptr : &it->second;
}

namespace {

bool linkIsActorOfScene(ObjectRef ref, const Scene* scene) {
    const Actor* actor = DynamicCast<Actor>(ref.getObject());
    return actor && actor->getScene() == scene;
}

} // namespace

void LinkManager::onScenePreDestroy(Scene* scene) {
    // The scene's actors as parents. The inner loop changes m_parents only, so the iterator over
    // m_children stays valid.
    for (auto it = m_children.begin(); it != m_children.end();) {
        if (!linkIsActorOfScene(it->first, scene)) {
            ++it;
            continue;
        }
        const ObjectRef parent = it->first;
        const RefArray children = it->second;
        it = m_children.erase(it);
        for (const ObjectRef& child : children)
            removeChildToParentsLink(parent, child);
    }
    // The scene's actors as children. Pairs with both ends in the scene went in the first pass, so
    // what remains here comes from parents that pass did not match.
    for (auto it = m_parents.begin(); it != m_parents.end();) {
        if (!linkIsActorOfScene(it->first, scene)) {
            ++it;
            continue;
        }
        const ObjectRef child = it->first;
        const RefArray parents = it->second;
        it = m_parents.erase(it);
        for (const ObjectRef& parent : parents)
            removeParentToChildrenLink(parent, child);
    }
}

} // namespace ZOK
