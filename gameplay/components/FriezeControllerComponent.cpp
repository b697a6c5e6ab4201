/*
 * Passes the owner's move since its initial placement to the friezes among the link children. The
 * matrix is computed once per call and shared by them all, and each child path is resolved again
 * on every call, so no frieze pointer is held between frames.
 */
#include "gameplay/components/FriezeControllerComponent.h"

#include "engine/actors/Actor.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/components/ObjectControllerComponent.h"

namespace ZOK {

void FriezeControllerComponent::Update(f32) { updateLinkees(0); }

void FriezeControllerComponent::updateLinkees(int apply) {
    if (!m_actor)
        return;
    Matrix44 m;
    ObjectControllerComponentUtils::computeControllerMatrixFromControllerActor(m, m_actor);
    // The cast selects the friezes; a child of another type gives null and is skipped. The helper
    // then passes over friezes that are not dynamic.
    for (const ChildEntry& entry : getChildren())
        if (Frise* frieze =
                DynamicCast<Frise>(SceneObjectPathUtils::getObjectFromRelativePath(m_actor, entry.getPath())))
            ObjectControllerComponentUtils::applyMatrixToDynamicFrieze(m, frieze, apply);
}

ActorComponent* FriezeControllerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) FriezeControllerComponent();
}

} // namespace ZOK
