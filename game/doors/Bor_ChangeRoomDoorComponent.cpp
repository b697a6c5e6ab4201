#include "game/doors/Bor_ChangeRoomDoorComponent.h"

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

ActorComponent* Bor_ChangeRoomDoorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ChangeRoomDoorComponent();
}

u32 Bor_ChangeRoomDoorComponent_Template::getComponentClassCRC() const {
    return Bor_ChangeRoomDoorComponent::GetClassCRCStatic();
}

void Bor_ChangeRoomDoorComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (game && m_actor)
        game->m_changeRoomDoor = m_actor->getRef();
}

void Bor_ChangeRoomDoorComponent::onActorRemovedFromScene(Scene* scene, int destroy) {
    ActorComponent::onActorRemovedFromScene(scene, destroy);
    unregisterDoor();
}

void Bor_ChangeRoomDoorComponent::unregisterDoor() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (game && m_actor && game->m_changeRoomDoor == m_actor->getRef())
        game->m_changeRoomDoor = ObjectRef();
}

void Bor_ChangeRoomDoorComponent::activate() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (game)
        game->triggerChangeRoomSequence(0);
}

} // namespace ZOK
