#pragma once
// Placing the demo's objects in a scene being written, shared by the
// section writers: an actor of a template with its instance components, at
// a point of the scene's plane (depth 0 in its own scene), and a frieze.
#include <initializer_list>

#include "core/file/Path.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/frieze/Frise.h"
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

// A frieze of the config through the points (the scene's own
// coordinates), at depth z.
inline Frise* frieze(Scene& scene, const char* name, const char* config, std::initializer_list<Vec2d> points, f32 z) {
    Frise* f = Frise::CreateNewObjectStatic();
    f->setUserFriendly(String8(name));
    f->setFriseConfig(Path(config));
    f->setLocalInitialPos(Vec3d(0.f, 0.f, z));
    for (const Vec2d& p : points)
        f->getPointsList().addPoint(p);
    scene.registerPickable(f);
    return f;
}

} // namespace demoplace
} // namespace ZOK
