#pragma once
// Trees of sub-scene actors a test or a seed writer made by hand: the
// sub-scenes it gave the actors are not theirs (an actor deletes only a
// sub-scene it read itself), so they are collected and deleted here.
// Header only; for programs that link the engine.
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"

namespace testsupport {

// The given (not owned) sub-scenes below a scene or an actor, outermost
// first.
inline void collectGivenSubScenes(ZOK::Scene* scene, std::vector<ZOK::Scene*>& out);
inline void collectGivenSubScenes(ZOK::SubSceneActor* a, std::vector<ZOK::Scene*>& out) {
    ZOK::Scene* s = a && !a->ownsSubScene() ? a->getSubScene() : nullptr;
    if (!s)
        return;
    out.push_back(s);
    collectGivenSubScenes(s, out);
}
inline void collectGivenSubScenes(ZOK::Scene* scene, std::vector<ZOK::Scene*>& out) {
    for (u32 i = 0; i < scene->getActors().size(); ++i)
        if (scene->getActors()[i]->IsClassCRC(ZOK::SubSceneActor::GetClassCRCStatic()))
            collectGivenSubScenes(static_cast<ZOK::SubSceneActor*>(scene->getActors()[i]), out);
}

// Every sub-scene reached through the actor's sub-scene actors, owned or
// not, outermost first.
inline void collectSubScenes(ZOK::SubSceneActor* a, std::vector<ZOK::Scene*>& out) {
    ZOK::Scene* s = a ? a->getSubScene() : nullptr;
    if (!s)
        return;
    out.push_back(s);
    for (u32 i = 0; i < s->getActors().size(); ++i)
        if (s->getActors()[i]->IsClassCRC(ZOK::SubSceneActor::GetClassCRCStatic()))
            collectSubScenes(static_cast<ZOK::SubSceneActor*>(s->getActors()[i]), out);
}

// Deletes what was made: the given sub-scenes innermost first, then the top
// object (whose own pickables go with it).
template <class T>
void destroyWritten(T* top) {
    std::vector<ZOK::Scene*> scenes;
    collectGivenSubScenes(top, scenes);
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
        delete *it;
    delete top;
}

} // namespace testsupport
