/*
 * Fetches a sub-anchor's position by name, checking for the component first so that a missing one
 * is reported as false.
 */
#include "game/ai/Bor_AISubAnchorPos.h"

#include "engine/actors/Actor.h"
#include "game/platforms/Bor_SubAnchorComponent.h"

namespace ZOK {

bool getAISubAnchorPos(const Actor* actor, const StringID& name, Vec3d& out) {
    const Bor_SubAnchorComponent* anchors = actor ? actor->GetComponent<Bor_SubAnchorComponent>() : nullptr;
    if (!anchors)
        return false;
    out = anchors->getPos(name);
    return true;
}

} // namespace ZOK
