#pragma once
// The intro movie of the demo road: until the game's screens exist the host
// stands in for the main menu's movie actor and plays the demo's intro
// (game/demo/DemoMovie.h) through a movie player after the logo screen,
// with its fades, listening to it as the actor's component would.
//
// Each frame's line gains "movie <name> frame F/N vol V" while it plays (F
// the frame last drawn); the road's closing report says "movie intro:
// frames N shown S, fade-in ended, stopped K". With a disc-error frame the
// movie's file fails its reads (and the drive reports the error) from that
// frame on until the disc-error message has shown for a second; the pause,
// the frame kept and the frame the movie goes on from are reported.
//
// The road starts it once no system message is up (the main menu's movie
// actor opens no movie while one is: the movie would cover its page).
//
// A movie that does not open (missing from its folder, empty, not a movie,
// a folder or a FIFO in its place) or whose file ends before its frames do
// is named on stderr with why, as every file that does not read
// (app/DataReport.h): the run then exits 1. A disc without the movies'
// folder has no intro. The game goes on to its menu either way.
#include <atomic>
#include <string>
#include <thread>

#include "core/types.h"
#include "engine/video/MoviePlayer.h"

namespace ZOK {

class IntroMovie : public IMoviePlayerListener {
public:
    explicit IntroMovie(u32 discErrorFrame);
    ~IntroMovie() override;

    // Once: the movie starts (or is named when it does not open).
    void play();
    bool hasPlayed() const { return m_played; }
    // After each frame (frame: the frame line's number): the fades, the
    // counts, the disc error's start.
    void afterFrame(f32 dt, u32 frame);
    bool isPlaying() const { return m_player.isOpen(); }
    // "  movie intro frame F/N vol V", empty once it has closed.
    std::string frameField() const;
    std::string reportLine() const;

    void onMovieStarted() override { ++m_started; }
    void onMovieStopped() override { ++m_stopped; }
    void onMoviePaused() override {}
    void onFadeInEnded() override { m_fadeInEnded = true; }

private:
    void discError(u32 frame);
    void liftDiscError(const std::string& file);

    MoviePlayer m_player;
    u32 m_discErrorFrame;
    u32 m_frames = 0;    // the movie's frame count
    u32 m_shown = 0;     // distinct frames drawn
    u32 m_lastDrawn = 0; // the frame drawn last
    u32 m_started = 0;
    u32 m_stopped = 0;
    bool m_fadeInEnded = false;
    bool m_cutReported = false; // the file ended before its frames, named
    bool m_played = false;
    // The disc error: injected, lifted by the lifter thread, the movie's
    // going on seen.
    bool m_injected = false;
    std::atomic<bool> m_lifted{false};
    std::atomic<u32> m_lastDrawnShared{0};
    std::thread m_lifter;
    bool m_liftSeen = false;
    u32 m_heldFrame = 0;
    bool m_resumeReported = false;
};

} // namespace ZOK
