#pragma once
// The scene layer's answers to what a pickable asks of the scene graph
// around it: its scene by handle, the scene's world and sub-scene holder,
// the actor's flip, the scene's active-object list, the object groups and
// the subclasses' resource groups. Whoever starts the engine installs it
// (install); tests do the same. The world's cells, draw lists, frame
// counter and camera keep the default answers until the world is built.
#include "engine/scene/PickableSceneLinks.h"

namespace ZOK {

class SceneLinks : public PickableSceneLinks {
public:
    Scene* resolveScene(const ObjectRef& ref) const override;
    ObjectRef getSceneRef(Scene* scene) const override;
    World* getWorld(Scene* scene) const override;
    Pickable* getSubSceneHolder(Scene* scene) const override;
    bool isFlipped(Pickable* holder) const override;
    void addActiveObject(Scene* scene, Pickable* object) override;
    void addToObjectGroup(ObjectGroup* groups, i32 index, Pickable* object) override;
    ResourceGroup* getResourceGroup(Pickable* object) const override;

    // Makes the one instance the pickables' links / restores the default.
    static void install();
    static void uninstall();
};

} // namespace ZOK
