#pragma once
// The demo's intro movie: a fake movie (sdk/movie) that the data tool writes
// and the program plays after the logo screen, in place of the main menu's
// movie, which the host cannot open. A bright bar sweeps from left to right
// over a dark vertical gradient, and a band at the top fills with the
// frames played.
#include "core/types.h"

namespace ZOK {
namespace demo {

constexpr const char* IntroMovieName = "movies/intro"; // the file: this name + "_16x9_WII.bik"
constexpr u32 IntroMovieFrames = 60;
constexpr u32 IntroMovieWidth = 160;
constexpr u32 IntroMovieHeight = 112;
constexpr u32 IntroMovieRate = 30; // frames a second: 2 s
constexpr f32 IntroMovieFadeIn = 0.5f;
constexpr f32 IntroMovieFadeOut = 0.5f;

// The luma of pixel (x, y) of frame `frame` (from 0).
inline u8 introMovieLuma(u32 frame, u32 x, u32 y) {
    const u32 bar = frame * IntroMovieWidth / IntroMovieFrames;
    if (y < 8)
        return x * IntroMovieFrames < (frame + 1) * IntroMovieWidth ? 200 : 16;
    if (x + 6 >= bar && x <= bar + 6)
        return 235;
    return u8(24 + y * 96 / IntroMovieHeight);
}

// The attract movies (1 s each) and demo_data --attract's new-game intro
// (3 s): the intro movie's size and rate, a checker whose squares grow
// with the movie's number, scrolling down a row a frame.
constexpr u32 AttractMovieFrames = 30;
constexpr u32 AttractIntroFrames = 90;

template <u32 Cell>
inline u8 checkerLuma(u32 frame, u32 x, u32 y) {
    return ((x / Cell) + ((y + frame) / Cell)) % 2 ? 210 : 40;
}

} // namespace demo
} // namespace ZOK
