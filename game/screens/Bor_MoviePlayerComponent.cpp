#include "game/screens/Bor_MoviePlayerComponent.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

void Bor_MoviePlayerComponent::onMovieStarted() {
    // Told only while a movie is open.
    if (!getPlayer().isOpen())
        return;
    if (GameManager* game = GameManager::instance())
        game->onStartOfPlayingVideo();
}

void Bor_MoviePlayerComponent::onMovieStopped() {
    if (GameManager* game = GameManager::instance())
        game->onEndOfPlayingVideo();
}

void Bor_MoviePlayerComponent::onMoviePaused() {
    if (GameManager* game = GameManager::instance())
        game->onPauseOfPlayingVideo();
}

void Bor_MoviePlayerComponent::onFadeInEnded() {
    if (GameManager* game = GameManager::instance())
        game->onEndOfFadeIn();
}

void Bor_MoviePlayerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    MoviePlayerComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize("VAL", m_movies, flags);
    serializer->Serialize(nullptr, m_idleDelay);
    serializer->Serialize(nullptr, m_betweenDelay);
    serializer->Serialize(nullptr, m_skippable);
    serializer->Serialize(nullptr, m_minTimeBeforeSkip);
}

ActorComponent* Bor_MoviePlayerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_MoviePlayerComponent();
}

} // namespace ZOK
