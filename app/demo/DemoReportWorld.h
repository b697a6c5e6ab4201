#pragma once
// The actors of a world's scenes, scene by scene in each scene's order,
// handed to the demo's frame-line reports (nothing without a world).
#include "engine/actors/Actor.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"

namespace ZOK {
namespace demoreport {

template <class Fn>
void forEachActor(const World* world, Fn&& fn) {
    if (!world)
        return;
    for (const Scene* scene : world->getScenes())
        for (u32 i = 0; scene && i < scene->getActors().size(); ++i)
            if (const Actor* actor = scene->getActors()[i])
                fn(actor);
}

} // namespace demoreport
} // namespace ZOK
