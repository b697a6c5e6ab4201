/*
 * Ties a MoviePlayer to an actor's life. The template supplies the movie and its settings, and
 * playback starts either from the auto-play test or from a game-wide event. onBecomeActive and
 * Update share that test, and Update also advances the movie once it is open. The component is the
 * player's listener, so it registers itself on construction and detaches on destruction.
 */
#include "engine/display/MoviePlayerComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/clock/FrameClock.h"
#include "engine/events/EventManager.h"
#include "engine/events/SequenceEvents.h"
#include "engine/world/WorldGameServices.h"

namespace ZOK {

static_assert(MoviePlayerComponent::GetClassCRCStatic() == ClassCRC::hash("MoviePlayerComponent"),
              "class CRC of MoviePlayerComponent");

MoviePlayerComponent::MoviePlayerComponent() : m_player(this), m_lastUpdateFrame(NoFrame), m_listening(false) {}

MoviePlayerComponent::~MoviePlayerComponent() {
    if (m_listening)
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventPlayMovie::GetClassCRCStatic(), this);
    // The player is a member and is destroyed only after this body, so it is detached first and
    // cannot call back into a component that is already partly gone.
    m_player.setListener(nullptr);
}

const MoviePlayerComponent_Template* MoviePlayerComponent::getMoviePlayerTemplate() const {
    return DynamicCast<MoviePlayerComponent_Template>(m_template);
}

void MoviePlayerComponent::onActorLoaded(Pickable::HotReloadType) {
    if (const MoviePlayerComponent_Template* tpl = getMoviePlayerTemplate()) {
        m_player.setFadeInDuration(tpl->m_fadeInDuration);
        m_player.setFadeOutDuration(tpl->m_fadeOutDuration);
    }
    EventManager* events = EventManager::instance();
    ZOK_ASSERT_MSG(events, "start-up makes the event manager before the level's actors");
    // The flag keeps a second load of the same component from registering twice, and tells the
    // destructor whether there is anything to undo.
    if (events && !m_listening) {
        events->registerEvent(EventPlayMovie::GetClassCRCStatic(), this);
        m_listening = true;
    }
}

bool MoviePlayerComponent::canAutoPlay() const {
    const MoviePlayerComponent_Template* tpl = getMoviePlayerTemplate();
    return tpl && tpl->m_autoPlay && !m_player.hasPlayed() && !WorldGameServices::get().isLoadingVisible();
}

void MoviePlayerComponent::playMovie() {
    if (const MoviePlayerComponent_Template* tpl = getMoviePlayerTemplate())
        m_player.play(tpl->m_movie, tpl->m_loadInMemory);
}

void MoviePlayerComponent::stopMovie(int) { m_player.stop(); }

void MoviePlayerComponent::onBecomeActive() {
    if (canAutoPlay())
        playMovie();
}

void MoviePlayerComponent::Update(f32 dt) {
    const u32 frame = FrameClock::main().getFrameCount();
    // A second call in the same frame would advance the fades by dt twice.
    if (frame == m_lastUpdateFrame)
        return;
    m_lastUpdateFrame = frame;
    if (m_player.isOpen())
        m_player.update(dt);
    else if (canAutoPlay())
        playMovie();
}

void MoviePlayerComponent::onEvent(Event* event) {
    if (const EventPlayMovie* play = DynamicCast<EventPlayMovie>(event)) {
        // An explicit play skips canAutoPlay, so it works with auto-play off or after an earlier
        // showing.
        if (play->m_play)
            playMovie();
        else
            stopMovie(0);
    }
}

// --- template ---

void MoviePlayerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_movie);
    serializer->Serialize(nullptr, m_autoPlay);
    serializer->Serialize(nullptr, m_fadeInDuration);
    serializer->Serialize(nullptr, m_fadeOutDuration);
    serializer->Serialize(nullptr, m_loadInMemory);
}

ActorComponent* MoviePlayerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) MoviePlayerComponent();
}

} // namespace ZOK
