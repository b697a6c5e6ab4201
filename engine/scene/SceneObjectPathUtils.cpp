/*
 * Turns pickables into paths through nested scenes and back. An absolute path is built by climbing
 * from the object's scene through the sub-scene holders; it is resolved by matching its first
 * level against the root scenes of the installed worlds, then going down by actor name. A relative
 * path is what remains of two absolute ones once their shared levels are taken away. Both kinds
 * end in findInScene, which writes the id it found back into the path, so the next resolution goes
 * by id. RelativePathMemo sits on top and skips the lookup while its last answer still holds.
 */
#include "engine/scene/SceneObjectPathUtils.h"

#include "core/file/Path.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectPath.h"
#include "core/string/String8.h"
#include "engine/object/Pickable.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/World.h"

namespace ZOK {

namespace {

// Not owned: the provider must stay alive while installed, or be taken out with
// setWorlds(nullptr).
const SceneObjectPathWorlds* s_worlds = nullptr;

// The scene that holds the sub-scene holder of scene: one level up.
Scene* parentScene(const Scene* scene) {
    // A root scene has no holder, so climbing ends here with null.
    SubSceneActor* holder = scene ? scene->getSubSceneActorHolder() : nullptr;
    return holder ? holder->getScene() : nullptr;
}

// The first sub-scene actor of scene whose user-friendly name is name.
SubSceneActor* findSubSceneActor(const Scene* scene, const String8& name) {
    // scene must not be null; childScene tests it first and resolveRelativePath already has one in
    // hand.
    const Scene::RefList& refs = scene->getSubSceneActors();
    for (u32 i = 0; i < refs.size(); ++i) {
        BaseObject* o = refs[i].getObject();
        // A reference whose object is gone, or is of another class, is passed over.
        if (!o || !o->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
            continue;
        SubSceneActor* actor = static_cast<SubSceneActor*>(o);
        if (actor->getUserFriendly() == name)
            return actor;
    }
    return nullptr;
}

// One level down: the scene held by the sub-scene actor of that name.
Scene* childScene(const Scene* scene, const String8& name) {
    SubSceneActor* actor = scene ? findSubSceneActor(scene, name) : nullptr;
    return actor ? actor->getSubScene() : nullptr;
}

// Steps 2 to 4 of a resolution once the scene is known: by cached id when
// valid, else by name; only a pickable answers, and its id is cached.
Pickable* findInScene(const Scene* scene, const ObjectPath& path) {
    // A valid cached id decides alone: when the scene has no object with that id, the name is not
    // tried.
    BaseObject* object = path.getCachedId().isValid() ? scene->getObject(path.getCachedId())
                                                      : scene->getPickableFromUserFriendly(path.getIdText());
    if (!object || !object->IsClassCRC(Pickable::GetClassCRCStatic()))
        return nullptr;
    // The cached id can be written although the path is const, so resolving a path changes it.
    path.setCachedId(object->getObjectId());
    return static_cast<Pickable*>(object);
}

} // namespace

void SceneObjectPathUtils::setWorlds(const SceneObjectPathWorlds* worlds) { s_worlds = worlds; }

const SceneObjectPathWorlds* SceneObjectPathUtils::getWorlds() { return s_worlds; }

void SceneObjectPathUtils::getAbsolutePathFromObject(const Pickable* object, ObjectPath& path) {
    path.clear();
    if (!object)
        return;

    // Innermost first.
    const Scene* chain[MaxSceneDepth];
    u32 depth = 0;
    // The depth limit keeps the fixed array from overflowing, and would also end a chain of
    // holders that loops.
    for (const Scene* scene = object->getScene(); scene && depth < MaxSceneDepth; scene = parentScene(scene))
        chain[depth++] = scene;

    // The test comes before the decrement, so a depth of 3 visits 2, 1, 0 and a depth of 0 visits
    // nothing. Levels are thus added from the outermost scene inwards.
    for (u32 i = depth; i-- > 0;) {
        const Scene* scene = chain[i];
        // Only a scene without a holder is named by its file; the others take the name of the
        // actor that holds them.
        if (SubSceneActor* holder = scene->getSubSceneActorHolder())
            path.addLevel(holder->getUserFriendly());
        else
            path.addLevel(scene->getPath().getString8());
    }
    path.setIdText(object->getUserFriendly());
    path.setCachedId(object->getObjectId());
    path.setAbsolute(1);
}

bool SceneObjectPathUtils::getRelativePathFromObject(const Pickable* from, const Pickable* to, ObjectPath& path) {
    ObjectPath fromPath;
    ObjectPath toPath;
    getAbsolutePathFromObject(from, fromPath);
    getAbsolutePathFromObject(to, toPath);
    return resolveRelativePath(fromPath, toPath, path);
}

// Counts the shared leading levels, then goes up once for each remaining level of from and down by
// name for each remaining level of to. From root/A/B to root/C, one level is shared, which gives
// two parent levels and then C. Each step is checked on the live scenes, so a late failure can
// leave levels already added in path.
bool SceneObjectPathUtils::resolveRelativePath(const ObjectPath& from, const ObjectPath& to, ObjectPath& path) {
    path.clear();
    if (!from.isAbsolute() || !to.isAbsolute())
        return false;

    const u32 fromCount = from.getLevelCount();
    const u32 toCount = to.getLevelCount();
    u32 shared = 0;
    while (shared < fromCount && shared < toCount && from.getLevel(shared) == to.getLevel(shared))
        ++shared;
    // Without a common root scene no number of steps up leads from one to the other.
    if (shared == 0)
        return false;

    // The walk starts from a real scene, so the origin object itself has to resolve, not just its
    // levels.
    const Pickable* origin = getObjectFromAbsolutePath(from);
    Scene* scene = origin ? origin->getScene() : nullptr;
    if (!scene)
        return false;

    for (u32 i = fromCount; i > shared; --i) {
        SubSceneActor* holder = scene->getSubSceneActorHolder();
        if (!holder)
            return false;
        scene = holder->getScene();
        if (!scene)
            return false;
        path.addParentLevel();
    }
    for (u32 i = shared; i < toCount; ++i) {
        const String8& name = to.getLevel(i).m_name;
        SubSceneActor* actor = findSubSceneActor(scene, name);
        Scene* next = actor ? actor->getSubScene() : nullptr;
        if (!next)
            return false;
        scene = next;
        path.addLevel(name);
    }
    path.setIdText(to.getIdText());
    // The target's id goes along, so a valid one lets the result resolve by id at once.
    path.setCachedId(to.getCachedId());
    path.setAbsolute(0);
    return true;
}

Scene* SceneObjectPathUtils::getSceneFromAbsolutePath(const ObjectPath& path) {
    if (!path.isAbsolute() || path.getLevelCount() == 0 || !s_worlds)
        return nullptr;

    const String8& rootName = path.getLevel(0).m_name;
    Scene* scene = nullptr;
    const u32 worldCount = s_worlds->getWorldCount();
    // Worlds are tried in order and the first root scene with that file wins.
    for (u32 i = 0; i < worldCount && !scene; ++i) {
        World* world = s_worlds->getWorldAt(i);
        Scene* root = world ? world->getRootScene() : nullptr;
        if (root && root->getPath().getString8() == rootName)
            scene = root;
    }

    // Level 0 was the root's file, so going down starts at 1. A name that is not found makes scene
    // null, which ends the loop.
    for (u32 i = 1; scene && i < path.getLevelCount(); ++i)
        scene = childScene(scene, path.getLevel(i).m_name);
    return scene;
}

Pickable* SceneObjectPathUtils::getObjectFromAbsolutePath(const ObjectPath& path) {
    Scene* scene = getSceneFromAbsolutePath(path);
    return scene ? findInScene(scene, path) : nullptr;
}

Pickable* SceneObjectPathUtils::getObjectFromRelativePath(const Pickable* from, const ObjectPath& path) {
    if (path.isAbsolute() || !from)
        return nullptr;
    // With no levels the object is looked up in the scene of from itself.
    Scene* scene = from->getScene();
    for (u32 i = 0; scene && i < path.getLevelCount(); ++i) {
        const ObjectPath::Level& level = path.getLevel(i);
        // A parent level goes up whatever its name; the name counts only on the way down.
        scene = level.m_parent ? parentScene(scene) : childScene(scene, level.m_name);
    }
    return scene ? findInScene(scene, path) : nullptr;
}

void SceneObjectPathUtils::getWorldFromAbsolutePath(const ObjectPath& path, String8& name) {
    if (path.isAbsolute() && path.getLevelCount() > 0)
        name = path.getLevel(0).m_name;
    else
        name.clear();
}

Pickable* RelativePathMemo::getObjectFromRelativePath(const Pickable* from, const ObjectPath& path) {
    const IdServer* ids = IdServer::instance();
    // Only a path without levels can be remembered: its answer depends on one scene, while levels
    // would bring in scenes whose stamps are not kept.
    const bool memoable = from && ids && !path.isAbsolute() && path.getLevelCount() == 0;
    // The scene is told by its reference: the remembered pointer is used only
    // once the reference shows it alive.
    if (memoable && m_scene && from->getSceneRef() == m_sceneRef && ids->getObject(m_sceneRef) == m_scene &&
        m_scene->getObjectIdMapStamp() == m_stamp && path.getCachedId().isValid() && path.getCachedId() == m_id) {
        // A remembered miss is an answer too: the same id in an unchanged map would be missing
        // again.
        if (!m_object)
            return nullptr;
        // The pointer is compared with what its reference gives before it is followed, so the
        // order of the two tests matters.
        if (ids->getObject(m_ref) == m_object && m_object->getObjectId() == m_id)
            return m_object;
    }
    Pickable* object = SceneObjectPathUtils::getObjectFromRelativePath(from, path);
    // A call that cannot be remembered leaves m_scene null, so the next call resolves afresh.
    m_scene = memoable ? from->getScene() : nullptr;
    m_sceneRef = m_scene ? m_scene->getRef() : ObjectRef();
    m_stamp = m_scene ? m_scene->getObjectIdMapStamp() : 0;
    // Read after the resolution, which may just have cached the id. A path known only by name
    // therefore resolves by name once, and the next call can use the memo.
    m_id = path.getCachedId();
    m_object = object;
    m_ref = object ? object->getRef() : ObjectRef();
    return object;
}

} // namespace ZOK
