#pragma once
// Placing the demo's objects in a scene being written, shared by the
// section writers: an actor of a template with its instance components, at
// a point of the scene's plane (depth 0 in its own scene).
#include <initializer_list>

#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"

namespace ZOK {
namespace demoplace {

inline Actor* actor(Scene& scene, const char* name, const char* templatePath, const Vec2d& at,
                    std::initializer_list<ActorComponent*> components = {}) {
    Actor* a = Actor::CreateNewObjectStatic();
    a->setTemplatePath(Path(templatePath));
    a->setUserFriendly(String8(name));
    a->setLocalInitialPos(Vec3d(at.x, at.y, 0.f));
    for (ActorComponent* c : components)
        a->addComponent(c);
    scene.registerPickable(a);
    return a;
}

} // namespace demoplace
} // namespace ZOK
