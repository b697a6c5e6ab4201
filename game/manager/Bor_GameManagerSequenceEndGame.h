#pragma once
// The end of the game: the closing movie (skippable with a pad once it has
// played 4 s), the level's Brizzle medal and the level-ending map when the
// level's mission shows medals, then the credits level, preloaded and
// switched to. The game cannot be paused while the movie plays.
//
// States: 1 movie, 2 medal delay (10 updates), 3 waiting for the map to
// leave its pause then the screen fade, 4 fade-out, 5 level-ending map
// loading, 6 level ending (until launchCredits), 7 credits loading, 8
// done. start(0) goes straight to 7; without medals the movie leads to 7.
//
// A member of Bor_GameManager, started on Bor_EventEndSequence. Main thread
// only, inside the game manager's update.
#include "core/id/ObjectRef.h"
#include "core/types.h"
#include "engine/video/MoviePlayer.h"
#include "game/manager/Bor_GameManagerSequence.h"

namespace ZOK {

class Bor_GameManagerSequenceEndGame : public Bor_GameManagerSequenceBase, public IMoviePlayerListener {
public:
    enum State : i32 {
        State_None = 0,
        State_Movie = 1,
        State_MedalDelay = 2,
        State_WaitUnpaused = 3,
        State_FadeOut = 4,
        State_LevelEndingLoading = 5,
        State_LevelEnding = 6,
        State_CreditsLoading = 7,
        State_Done = 8
    };
    static constexpr f32 SkipDelay = 4.f; // seconds of movie before a pad skips it
    static constexpr i32 MedalDelay = 10; // updates after the movie
    static constexpr u32 SkipButton = 7;  // the pads' Plus button, on release

    ~Bor_GameManagerSequenceEndGame() override;

    void onMovieStarted() override {}
    // The movie's sound and the music back; the medal delay, or the
    // credits preloaded.
    void onMovieStopped() override;
    void onMoviePaused() override {}
    void onFadeInEnded() override {}

    // The music stopped, the players back in the platform mode, the
    // gameplay input off; the movie played (withMovie set) or the credits
    // preloaded.
    void start(int withMovie);
    void update(f32 dt) override;
    // The movie stopped, the preloaded maps still held deleted, the
    // gameplay input back on; finished.
    void stop() override;
    bool isPlayerInSequence(ObjectRef) const override { return true; }
    // False while the movie plays.
    bool canPauseGame() const { return m_state != State_Movie; }
    // From the level ending: to the credits.
    void launchCredits();

    i32 getState() const { return m_state; }
    const MoviePlayer& getMoviePlayer() const { return m_moviePlayer; }
    ObjectRef getCreditsMap() const { return m_creditsMap; }
    ObjectRef getLevelEndingMap() const { return m_levelEndingMap; }

    i32 m_state = State_None;
    i32 m_movieRequested = 0; // the value start was given; cleared by stop
    i32 m_showMedal = 0;
    i32 m_medalDelay = 0;
    f32 m_skipDelay = 0.f;

private:
    void playMovie();
    void spawnMedal();
    void switchToLevelEnding();
    void reinitPlayers();
    // A credits world already held is kept: a second preload would lose it.
    void preloadCredits();
    void updateMovie(f32 dt);
    void updateCreditsLoading();
    bool skipPressed() const;

    MoviePlayer m_moviePlayer;
    ObjectRef m_levelEndingMap;
    ObjectRef m_creditsMap;
};

} // namespace ZOK
