/*
 * Answers questions about a linked actor by looking up one component on it and reading that
 * component's state, or in one case setting it. Each function that takes an actor treats null like
 * an actor without the component, so a caller can pass a link that led nowhere without testing it
 * first.
 */
#include "game/ai/Bor_RescueLinks.h"

#include "engine/actors/Actor.h"
#include "game/doors/Bor_ChangePageComponent.h"
#include "game/doors/Bor_EnterDoorComponent.h"
#include "game/hazards/Bor_BrizzleTargetComponent.h"
#include "game/hazards/Bor_ForceFieldComponent.h"

namespace ZOK {

bool Bor_RescueLinks::isBrizzleTarget(const Actor* actor) {
    return actor && actor->GetComponent<Bor_BrizzleTargetComponent>();
}

bool Bor_RescueLinks::getBrizzleTargetRange(const Actor* actor, f32& minRange, f32& maxRange) {
    const Bor_BrizzleTargetComponent* target = actor ? actor->GetComponent<Bor_BrizzleTargetComponent>() : nullptr;
    if (!target)
        return false;
    minRange = target->getMinRange();
    maxRange = target->getMaxRange();
    return true;
}

f32 Bor_RescueLinks::getDeltaXFromCageToTarget(f32 dx, f32 range) {
    return Bor_BrizzleTargetComponent::getDeltaXFromCageToTarget(dx, range);
}

i32 Bor_RescueLinks::getForceFieldLocked(const Actor* actor) {
    const Bor_ForceFieldComponent* field = actor ? actor->GetComponent<Bor_ForceFieldComponent>() : nullptr;
    // Three results, so compare with 1 instead of testing for non-zero: -1, the answer without a
    // field, would otherwise count as locked.
    return field ? (field->isLocked() ? 1 : 0) : -1;
}

bool Bor_RescueLinks::isTeleportPageDoor(const Actor* actor) {
    const Bor_ChangePageComponent* door = actor ? actor->GetComponent<Bor_ChangePageComponent>() : nullptr;
    return door && door->isTeleportMode();
}

bool Bor_RescueLinks::shutCageMapDoor(Actor* actor) {
    Bor_ChangePageComponent* door = actor ? actor->GetComponent<Bor_ChangePageComponent>() : nullptr;
    // The kind is tested before anything changes, so another page door keeps its state. True tells
    // that a cage map door was found; whether it was already shut is not looked at.
    if (!door || !door->isCageMapDoor())
        return false;
    door->setShut(1);
    return true;
}

bool Bor_RescueLinks::isEnterDoor(const Actor* actor) { return actor && actor->GetComponent<Bor_EnterDoorComponent>(); }

bool Bor_RescueLinks::hasPageDoor(const Actor* actor) {
    return actor && actor->GetComponent<Bor_ChangePageComponent>();
}

} // namespace ZOK
