#pragma once
// Conversions between pickables and object paths through the nesting of
// scenes: a world's root scene, the sub-scene actors it holds, the scenes
// they hold, and so on. An absolute path starts at the file of a world's
// root scene; each further level is the user-friendly name of the sub-scene
// actor whose scene is entered; the id text is the target's user-friendly
// name. A relative path starts at the scene of a given object, ".." going
// up one scene. Names compare byte for byte.
//
// No lock: callers run these where the scenes and the list of worlds do not
// change meanwhile (the main thread, or the scene loader for the scenes it
// loads). Every failure answers false or null.
#include "core/id/ObjectId.h"
#include "core/id/ObjectRef.h"
#include "core/types.h"

namespace ZOK {

class ObjectPath;
class Pickable;
class Scene;
class String8;
class World;

// The worlds that absolute paths start from, in order. The world manager
// provides them (it installs itself with SceneObjectPathUtils::setWorlds);
// until one is installed no absolute path resolves.
class SceneObjectPathWorlds {
public:
    virtual ~SceneObjectPathWorlds() {}
    virtual u32 getWorldCount() const = 0;
    virtual World* getWorldAt(u32 index) const = 0;
};

class SceneObjectPathUtils {
public:
    // Longest chain of nested scenes followed, the root included; deeper
    // nesting keeps the innermost scenes.
    enum : u32 { MaxSceneDepth = 50 };

    // The absolute path of the object: one level per scene from the root
    // scene's file down to the object's scene, the object's name and id.
    // An object in no scene gets an absolute path without levels.
    static void getAbsolutePathFromObject(const Pickable* object, ObjectPath& path);
    // The path from the scene of `from` to `to`.
    static bool getRelativePathFromObject(const Pickable* from, const Pickable* to, ObjectPath& path);
    // The relative path between two absolute paths of the same root scene.
    static bool resolveRelativePath(const ObjectPath& from, const ObjectPath& to, ObjectPath& path);
    // The object named by an absolute path; the path's cached id takes the
    // object's id.
    static Pickable* getObjectFromAbsolutePath(const ObjectPath& path);
    // The object named by a relative path from the scene of `from`.
    static Pickable* getObjectFromRelativePath(const Pickable* from, const ObjectPath& path);
    // The scene of the path's last level.
    static Scene* getSceneFromAbsolutePath(const ObjectPath& path);
    // name = the first level's name (the root scene's file) of an absolute
    // path with a level; empty otherwise.
    static void getWorldFromAbsolutePath(const ObjectPath& path, String8& name);

    // Null: no worlds.
    static void setWorlds(const SceneObjectPathWorlds* worlds);
    static const SceneObjectPathWorlds* getWorlds();
};

// What one relative path last resolved to from one object, for a path that
// is resolved every frame. A path without levels whose id is cached is
// looked up by that id in the scene of the object it starts from; while
// that scene is the same and its id map has not changed since (its stamp),
// the lookup would give the same object, so the remembered one is answered,
// once its reference shows it is still alive with the same id. Anything
// else (levels, no cached id yet, another scene, a changed map, a child
// added, removed or renamed) resolves again through the path utilities.
class RelativePathMemo {
public:
    Pickable* getObjectFromRelativePath(const Pickable* from, const ObjectPath& path);

private:
    const Scene* m_scene = nullptr;
    ObjectRef m_sceneRef;
    u32 m_stamp = 0;
    ObjectId m_id;
    Pickable* m_object = nullptr;
    ObjectRef m_ref;
};

} // namespace ZOK
