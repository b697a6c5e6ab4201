#include "game/hud/Bor_LevelTitleComponent.h"

#include "engine/actors/Actor.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

ActorComponent* Bor_LevelTitleComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_LevelTitleComponent();
}

void Bor_LevelTitleComponent::onActorLoaded(Pickable::HotReloadType) {
    // A title loaded without a game (a tool's scene) registers nowhere.
    if (Bor_GameManager* game = Bor_GameManager::get())
        if (m_actor)
            game->setLoadingTitleActor(ActorRef(m_actor));
}

} // namespace ZOK
