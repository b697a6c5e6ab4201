/*
 * Answers what a pickable asks about its surroundings by passing each question to the scene,
 * world, camera or frame counter that knows. It keeps no state of its own, so an answer is as
 * current as the object asked. Null scenes and worlds are accepted and give null, false, an empty
 * reference or no effect.
 */
#include "engine/scene/SceneLinks.h"

#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/frieze/Frise.h"
#include "engine/object/Pickable.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/world/ObjectGroup.h"
#include "engine/world/World.h"

namespace ZOK {

Scene* SceneLinks::resolveScene(const ObjectRef& ref) const { return DynamicCast<Scene>(ref.getObject()); }

ObjectRef SceneLinks::getSceneRef(Scene* scene) const { return scene ? scene->getRef() : ObjectRef(); }

World* SceneLinks::getWorld(Scene* scene) const { return scene ? scene->getWorld() : nullptr; }

Pickable* SceneLinks::getSubSceneHolder(Scene* scene) const {
    return scene ? scene->getSubSceneActorHolder() : nullptr;
}

bool SceneLinks::isFlipped(Pickable* holder) const {
    // The class check must come before the cast, since a holder arrives as a plain pickable. One
    // that is not an actor counts as not flipped.
    if (!holder || !holder->IsClassCRC(Actor::GetClassCRCStatic()))
        return false;
    return static_cast<Actor*>(holder)->isFlipped() != 0;
}

bool SceneLinks::usesCells(World* world) const { return world && world->usesCells(); }

bool SceneLinks::isActive(World* world) const { return world && world->isActive(); }

void SceneLinks::registerInCells(World* world, Pickable* object) {
    if (world)
        world->registerOrRemoveObjectInCells(object, 0);
}

void SceneLinks::removeFromCells(World* world, Pickable* object) {
    if (world)
        world->registerOrRemoveObjectInCells(object, 1);
}

void SceneLinks::addToDrawList(i32 index, Pickable* object) {
    ObjectGroup* groups = World::getFrameLists().m_drawGroups;
    // There are two draw groups, so an index of 2 or -1 adds nothing, and neither does a call made
    // while the lists have no groups.
    if (groups && object && index >= 0 && index < 2)
        groups[index].addElement(object);
}

u32 SceneLinks::getCurrentFrame() const { return Singletons::m_this.getFrameCount(); }

void SceneLinks::getCameraView(const Camera* camera, Vec3d& position, Vec2d& depthFactor) const {
    if (!camera && View::m_mainView)
        camera = View::m_mainView->getCamera();
    // Tested again because there may be no main view, or one without a camera.
    if (!camera) {
        position = Vec3d();
        depthFactor = Vec2d();
        return;
    }
    position = camera->getPosition();
    depthFactor = camera->getDeltaXY();
}

void SceneLinks::addActiveObject(Scene* scene, Pickable* object) {
    if (scene)
        scene->appendActiveObject(object); // once per frame: see Pickable::setActiveForFrame
}

ResourceGroup* SceneLinks::getResourceGroup(Pickable* object) const {
    if (!object)
        return nullptr;
    // Type tag and class must both agree before the cast; a pickable that is neither actor nor
    // frieze has no group to give.
    if (object->getObjectType() == BaseObject::eActor && object->IsClassCRC(Actor::GetClassCRCStatic()))
        return static_cast<Actor*>(object)->getResourceGroup();
    if (object->getObjectType() == BaseObject::eFrise && object->IsClassCRC(Frise::GetClassCRCStatic()))
        return static_cast<Frise*>(object)->getResourceGroup();
    return nullptr;
}

} // namespace ZOK
