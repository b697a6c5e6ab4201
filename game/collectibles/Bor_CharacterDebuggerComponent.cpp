/*
 * Lets the base refresh its own values, then copies the hero controller's hang state into the
 * debugger. A held polyline wins over a held partner. On an actor without the hero's controller
 * the copy is skipped and the hang values stay as they were.
 */
#include "game/collectibles/Bor_CharacterDebuggerComponent.h"

#include "engine/actors/Actor.h"
#include "game/player/Bor_PlayerControllerComponent.h"

namespace ZOK {

ActorComponent* Bor_CharacterDebuggerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_CharacterDebuggerComponent();
}

void Bor_CharacterDebuggerComponent::Update(f32 dt) {
    CharacterDebuggerComponent::Update(dt);
    const Bor_PlayerControllerComponent* hero =
        m_actor ? m_actor->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
    if (!hero)
        return;
    if (hero->m_hangPolyline.isValid())
        m_hangTarget = hero->m_hangPolyline;
    else if (hero->m_hangCharacter.isValid())
        m_hangTarget = hero->m_hangCharacter.getObjectRef();
    else
        m_hangTarget = ObjectRef();
    // The controller's unsigned 0xFFFFFFFF becomes -1; an index of 3 stays 3.
    m_hangEdgeIndex = hero->m_hangEdgeIndex == 0xFFFFFFFFu ? -1 : i32(hero->m_hangEdgeIndex);
    m_hangEdgeDistance = hero->m_edgeDistance;
}

} // namespace ZOK
