#pragma once
// Finding objects by their object path through the nesting of scenes.
// The lookups answer null until the scene graph provides its search; a
// caller then treats the object as not found.
namespace ZOK {

class ObjectPath;
class Pickable;

class SceneObjectPathUtils {
public:
    // The object named by an absolute path (its first level a root scene).
    static Pickable* getObjectFromAbsolutePath(const ObjectPath& path);
    // The object named by a path relative to the scene of `from`.
    static Pickable* getObjectFromRelativePath(const Pickable* from, const ObjectPath& path);
};

} // namespace ZOK
