#pragma once
// The game's movie-player component: the engine's movie player, which tells
// the game manager, and through it the current screen, when a movie
// starts, stops, pauses or ends its fade-in. A movie that cannot start
// (a file that does not open) is told as stopped at once by the player, so
// a screen waiting for its end moves on.
//
// The attract mode: once the pads have been idle for the idle delay (on the
// system clock), the attract movies play one after the other in a fixed
// order, the between delay apart; a button or a stick past half-way stops
// one and the wait starts again. A template that names a movie of its own,
// or an idle delay of 0, turns the attract mode off; a movie then playing
// may be skipped with start (PLUS) after its least time, when the template
// allows it.
//
// Template record: the engine's movie-player fields, then the attract-mode
// movies (array of String), the idle delay and the delay between two movies
// (floats, seconds, 0), skippable (int, 0) and the least time played before
// a skip (float, 1). No instance field. Main thread only.
#include "core/container/Vector.h"
#include "core/string/String.h"
#include "engine/display/MoviePlayerComponent.h"

namespace ZOK {

class Bor_MoviePlayerComponent_Template;

class Bor_MoviePlayerComponent : public MoviePlayerComponent {
    ZOK_DECLARE_CLASS_CRC(Bor_MoviePlayerComponent, MoviePlayerComponent)
    ZOK_DECLARE_CREATE_NEW(Bor_MoviePlayerComponent, MemoryId::mId_Factory)

public:
    enum Mode : i32 {
        Mode_Start = 0,   // the first update chooses between the others
        Mode_Playing = 1, // an attract movie plays
        Mode_Waiting = 2, // the idle or between wait runs
        Mode_Off = 3      // no attract mode (final); a skippable movie may be skipped
    };
    // What this component played, for the program's report: the attract
    // movies' indices in the order they started (the first MaxLogged), the
    // attract movies stopped by input, and the movie time of a skip.
    struct Record {
        static constexpr u32 MaxLogged = 8;
        u32 played[MaxLogged] = {};
        u32 playedCount = 0;
        u32 stoppedByInput = 0;
        f32 skippedAt = -1.f; // seconds into the movie; -1: none skipped
    };

    // The base update (the open movie, the auto-play), then the mode's step;
    // at most once a frame.
    void Update(f32 dt) override;
    // startOnly 0: pad 0 has a button other than HOME just released, or one
    // of its first six axes past 0.5 either way. startOnly 1: the main
    // player's pad (pad 0 without one) has start just released.
    int isInputChanged(int startOnly);
    // Plays the next attract movie of the fixed order; with no movies the
    // attract mode goes off.
    void playRandomMovie();

    i32 getMode() const { return m_mode; }
    const Vector<u32>& getRemainingMovies() const { return m_remaining; }
    f64 getWaitLength() const { return m_waitLength; }
    const Record& getRecord() const { return m_record; }
    // The attract movie playing (its index in the template's list), -1 for none.
    i32 getAttractMovie() const { return m_attractMovie; }

    void onMovieStarted() override;
    void onMovieStopped() override;
    void onMoviePaused() override;
    void onFadeInEnded() override;

private:
    const Bor_MoviePlayerComponent_Template* getAttractTemplate() const;
    void startWait(f64 length);
    void updateMode();

    i32 m_mode = Mode_Start;
    f64 m_waitStart = 0.0; // system time; 0: not started
    f64 m_waitLength = 0.0;
    Vector<u32> m_remaining; // indices into the template's movies
    u32 m_lastModeFrame = NoFrame;
    i32 m_attractMovie = -1; // the index playing, -1 for none
    Record m_record;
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
