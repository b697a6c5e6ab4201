#pragma once
// The scene layer's answers to what a pickable asks of the scene graph
// around it: its scene by handle, the scene's world and sub-scene holder,
// the actor's flip, the scene's active-object list, the subclasses'
// resource groups, the world's cells, the world manager's
// draw lists, the engine's frame counter and the camera's view. Pickables
// use it unless a test hands them others (Pickable::setSceneServices).
#include "engine/object/PickableSceneServices.h"

namespace ZOK {

class SceneLinks : public PickableSceneServices {
public:
    Scene* resolveScene(const ObjectRef& ref) const override;
    ObjectRef getSceneRef(Scene* scene) const override;
    World* getWorld(Scene* scene) const override;
    Pickable* getSubSceneHolder(Scene* scene) const override;
    bool isFlipped(Pickable* holder) const override;
    bool usesCells(World* world) const override;
    bool isActive(World* world) const override;
    void registerInCells(World* world, Pickable* object) override;
    void removeFromCells(World* world, Pickable* object) override;
    void addActiveObject(Scene* scene, Pickable* object) override;
    // Draw group 0 or 1 of the world manager's lists (World::getFrameLists).
    void addToDrawList(i32 index, Pickable* object) override;
    // The Singletons frame counter.
    u32 getCurrentFrame() const override;
    // The camera's position and per-distance half extents; a null camera
    // means the main view's camera; without one, zeros.
    void getCameraView(const Camera* camera, Vec3d& position, Vec2d& depthFactor) const override;
    ResourceGroup* getResourceGroup(Pickable* object) const override;
};

} // namespace ZOK
