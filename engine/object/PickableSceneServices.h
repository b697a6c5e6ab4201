#pragma once
// What a pickable asks of the scene graph around it: its scene and world,
// the scene's sub-scene holder, the world's cells, the scene's active list,
// the draw lists, the frame counter, the camera's view factor and the
// resource group of its subclass (it fills the object groups it is handed
// itself). The scene's own answers
// (SceneLinks) are the default; a test may hand Pickable others
// (Pickable::setSceneServices) to watch a pickable on its own. The bodies
// here answer "no scene, no world".
#include "core/id/ObjectRef.h"
#include "core/types.h"

namespace ZOK {

class Camera;
class ObjectGroup;
class Pickable;
class ResourceGroup;
class Scene;
class Vec2d;
class Vec3d;
class World;

class PickableSceneServices {
public:
    virtual ~PickableSceneServices() {}

    // The scene of a handle, null when it no longer exists.
    virtual Scene* resolveScene(const ObjectRef& ref) const { return nullptr; }
    // A scene's own handle.
    virtual ObjectRef getSceneRef(Scene* scene) const { return ObjectRef(); }
    virtual World* getWorld(Scene* scene) const { return nullptr; }
    // The sub-scene actor that embeds the scene in another one, or null.
    virtual Pickable* getSubSceneHolder(Scene* scene) const { return nullptr; }
    // Whether an actor is horizontally flipped.
    virtual bool isFlipped(Pickable* holder) const { return false; }

    // The world places its objects in cells (it does not ignore them).
    virtual bool usesCells(World* world) const { return false; }
    virtual bool isActive(World* world) const { return false; }
    // Cell registration with no box given and layer -1.
    virtual void registerInCells(World* world, Pickable* object) {}
    virtual void removeFromCells(World* world, Pickable* object) {}

    // Adds the object to the scene's active-object list; the pickable calls
    // it at most once per frame (its last active frame guards it).
    virtual void addActiveObject(Scene* scene, Pickable* object) {}
    // Appends the object to the world manager's draw list number index.
    virtual void addToDrawList(i32 index, Pickable* object) {}

    // The engine's frame counter.
    virtual u32 getCurrentFrame() const { return 0; }
    // The camera's position and its per-axis factor that, times a depth
    // difference, gives the half size of the view.
    virtual void getCameraView(const Camera* camera, Vec3d& position, Vec2d& depthFactor) const {}
    // The actor's (type 3) or frieze's (type 2) resource group, or null.
    virtual ResourceGroup* getResourceGroup(Pickable* object) const { return nullptr; }
};

} // namespace ZOK
