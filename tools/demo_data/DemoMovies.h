#pragma once
// The demo's movies, in the fake movie container of the codec stand-in.
#include <string>
#include <vector>

#include "core/types.h"

namespace ZOK {
namespace tools {

// A fake movie of `frames` frames of width x height luma bytes, each pixel
// from `luma(frame, x, y)`, at rate / rateDiv frames a second.
std::vector<u8> writeDemoMovie(u32 frames, u32 width, u32 height, u32 rate, u32 rateDiv,
                               u8 (*luma)(u32 frame, u32 x, u32 y));

// The intro movie and the two attract movies under OUT-DIR/movies, with the
// new-game intro when `attract` (demo_data --attract); false, with a
// message on stderr, when one cannot be written.
bool writeDemoMovies(const std::string& outDir, bool attract);

// The closing movie of the end of the game (demo_data --ending) under
// OUT-DIR/movies: 8 s of a band rising over a dark screen; false, with a
// message on stderr, when it cannot be written.
bool writeDemoEndingMovie(const std::string& outDir);

} // namespace tools
} // namespace ZOK
