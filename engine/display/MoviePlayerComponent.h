#pragma once
// Lets an actor play a full-screen movie. The movie starts once by itself
// when the actor is active and the loading screen is not shown (auto-play),
// and plays or stops on the game-wide EventPlayMovie. The listener calls
// do nothing here; the game's own movie component overrides them.
//
// Template record: the movie (Path), auto-play (int, 1), fade-in and
// fade-out durations (float seconds, 0), load in memory (int, 0: streamed).
// No instance field.
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/video/MoviePlayer.h"

namespace ZOK {

class MoviePlayerComponent_Template;

class MoviePlayerComponent : public ActorComponent, public IMoviePlayerListener {
    ZOK_DECLARE_CLASS_CRC(MoviePlayerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(MoviePlayerComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 NoFrame = 0xFFFFFFFFu;

    MoviePlayerComponent();
    // Stops listening for EventPlayMovie; a movie still open is closed.
    ~MoviePlayerComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // At most once a frame: the open movie's fades, or the auto-play.
    void Update(f32 dt) override;
    // The fade durations from the template; listens for EventPlayMovie.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Plays the movie when the auto-play condition holds.
    void onBecomeActive() override;
    // EventPlayMovie: play, or stop when its play flag is clear.
    void onEvent(Event* event) override;

    void onMovieStarted() override {}
    void onMovieStopped() override {}
    void onMoviePaused() override {}
    void onFadeInEnded() override {}

    void playMovie();
    void stopMovie(int force);

    const MoviePlayerComponent_Template* getMoviePlayerTemplate() const;
    MoviePlayer& getPlayer() { return m_player; }
    const MoviePlayer& getPlayer() const { return m_player; }

private:
    // No loading screen, auto-play set and nothing played yet.
    bool canAutoPlay() const;

    MoviePlayer m_player;
    u32 m_lastUpdateFrame; // the frame of the last Update
    bool m_listening;
};

class MoviePlayerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(MoviePlayerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(MoviePlayerComponent_Template, MemoryId::mId_Factory)

public:
    MoviePlayerComponent_Template()
        : m_movie(), m_autoPlay(1), m_fadeInDuration(0.f), m_fadeOutDuration(0.f), m_loadInMemory(0) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return MoviePlayerComponent::GetClassCRCStatic(); }

    Path m_movie; // empty: nothing plays
    int m_autoPlay;
    f32 m_fadeInDuration;
    f32 m_fadeOutDuration;
    int m_loadInMemory; // read the whole file first
};

} // namespace ZOK
