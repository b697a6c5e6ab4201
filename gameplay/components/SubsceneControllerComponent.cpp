/*
 * Applies one matrix, computed from the owner actor, to the other actors and then the friezes of
 * its scene on each update.
 */
#include "gameplay/components/SubsceneControllerComponent.h"

#include "engine/actors/Actor.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "gameplay/components/ObjectControllerComponent.h"

namespace ZOK {

void SubsceneControllerComponent::Update(f32) { updateLinkees(0); }

void SubsceneControllerComponent::updateLinkees(int apply) {
    Scene* scene = m_actor ? m_actor->getScene() : nullptr;
    if (!scene || !scene->getSubSceneActorHolder())
        return;
    Matrix44 m;
    ObjectControllerComponentUtils::computeControllerMatrixFromControllerActor(m, m_actor);
    // The owner is left out because the matrix is computed from it: moving it here would feed back
    // into the next one.
    for (Actor* actor : scene->getActors())
        if (actor && actor != m_actor)
            ObjectControllerComponentUtils::applyMatrixToPickable(m, actor);
    // The apply argument reaches the friezes only; the regular update passes 0.
    for (Frise* frieze : scene->getFriezes())
        ObjectControllerComponentUtils::applyMatrixToDynamicFrieze(m, frieze, apply);
}

} // namespace ZOK
