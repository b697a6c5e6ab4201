#pragma once
// The game's movie-player component: the engine's movie player, which tells
// the game manager, and through it the current screen, when a movie
// starts, stops, pauses or ends its fade-in. A movie that cannot start
// (a file that does not open) is told as stopped at once by the player, so
// a screen waiting for its end moves on.
//
// Template record: the engine's movie-player fields, then the attract-mode
// movies (array of String), the idle delay and the delay between two movies
// (floats, seconds, 0), skippable (int, 0) and the least time played before
// a skip (float, 1). No instance field. Main thread only.
#include "core/container/Vector.h"
#include "core/string/String.h"
#include "engine/display/MoviePlayerComponent.h"

namespace ZOK {

class Bor_MoviePlayerComponent : public MoviePlayerComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_MoviePlayerComponent, MoviePlayerComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_MoviePlayerComponent, MemoryId::mId_Factory)

public:
    // WAITS: «Attract movies and the demo menu» (the attract movies chosen
    // after the pads' idle delay, stopped on input, skipped with start).
    void onMovieStarted() override;
    void onMovieStopped() override;
    void onMoviePaused() override;
    void onFadeInEnded() override;
};

class Bor_MoviePlayerComponent_Template : public MoviePlayerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_MoviePlayerComponent_Template, MoviePlayerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_MoviePlayerComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return Bor_MoviePlayerComponent::GetClassCRCStatic(); }

    Vector<String> m_movies;
    f32 m_idleDelay = 0.f;
    f32 m_betweenDelay = 0.f;
    i32 m_skippable = 0;
    f32 m_minTimeBeforeSkip = 1.f;
};

} // namespace ZOK
