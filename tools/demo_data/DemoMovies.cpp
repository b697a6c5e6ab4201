/*
 * Renders short luma-only movies in memory from a per-pixel function and stores them as files
 * under an output directory. writeDemoMovie builds the bytes; the writers then form the path,
 * create its folders and save the file. A failed write prints a message to stderr and returns
 * false, and files already written stay on disk.
 */
#include "tools/demo_data/DemoMovies.h"

#include <sdk/movie/bink.h>

#include <cstdio>
#include <filesystem>

#include "engine/video/videoHandle.h"
#include "game/demo/DemoFrontEnd.h"
#include "game/demo/DemoMovie.h"
#include "game/manager/Bor_GameIds.h"
#include "tools/bundle_writer/BundleWriter.h"
#include "tools/sound_writer/SoundWriter.h"

namespace ZOK {
namespace tools {

std::vector<u8> writeDemoMovie(u32 frames, u32 width, u32 height, u32 rate, u32 rateDiv,
                               u8 (*luma)(u32 frame, u32 x, u32 y)) {
    // The container's header and frames from the sound writer's fake movie,
    // the pixels then drawn.
    std::vector<u8> bytes = writeFakeMovie(frames, width, height, rate, rateDiv);
    // Pixels follow the header frame by frame, row by row, with no padding. The loop writes frames
    // * width * height bytes unchecked, so the buffer from writeFakeMovie must hold at least that
    // many after the header.
    u8* at = bytes.data() + BINK_FAKE_HEADER_SIZE;
    for (u32 f = 0; f < frames; ++f)
        for (u32 y = 0; y < height; ++y)
            for (u32 x = 0; x < width; ++x)
                *at++ = luma(f, x, y);
    return bytes;
}

namespace {

bool writeMovieFile(const std::string& outDir, const char* name, const std::vector<u8>& bytes) {
    const std::filesystem::path file = std::filesystem::path(outDir) / (std::string(name) + videoHandle::Suffix);
    std::error_code ec;
    // With the error code argument a failure is reported in ec, and a directory that already
    // exists counts as success.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!ec && writeHostFile(file.string(), bytes))
        return true;
    std::fprintf(stderr, "demo_data: cannot write %s\n", file.string().c_str());
    return false;
}

std::vector<u8> checkerMovie(u32 frames, u8 (*luma)(u32, u32, u32)) {
    return writeDemoMovie(frames, demo::IntroMovieWidth, demo::IntroMovieHeight, demo::IntroMovieRate, 1, luma);
}

} // namespace

bool writeDemoMovies(const std::string& outDir, bool attract) {
    const std::vector<u8> intro = writeDemoMovie(demo::IntroMovieFrames, demo::IntroMovieWidth, demo::IntroMovieHeight,
                                                 demo::IntroMovieRate, 1, &demo::introMovieLuma);
    // The || chain stops at the first failure, so later movies are not attempted.
    if (!writeMovieFile(outDir, demo::IntroMovieName, intro) ||
        !writeMovieFile(outDir, demo::AttractMovieNames[0],
                        checkerMovie(demo::AttractMovieFrames, &demo::checkerLuma<8>)) ||
        !writeMovieFile(outDir, demo::AttractMovieNames[1],
                        checkerMovie(demo::AttractMovieFrames, &demo::checkerLuma<16>)))
        return false;
    return !attract || writeMovieFile(outDir, demo::MissingIntroMoviePath,
                                      checkerMovie(demo::AttractIntroFrames, &demo::checkerLuma<28>));
}

namespace {

constexpr u32 EndingMovieFrames = 120;
constexpr u32 EndingMovieWidth = 80;
constexpr u32 EndingMovieHeight = 56;
constexpr u32 EndingMovieRate = 15; // frames a second: 8 s

u8 endingMovieLuma(u32 frame, u32, u32 y) {
    // Multiplying before dividing keeps the integer steps fine: frame 0 gives row 55, frame 60
    // gives 27 and frame 119 gives 0, so the unsigned result never wraps.
    const u32 band = EndingMovieHeight - 1 - frame * EndingMovieHeight / EndingMovieFrames;
    // The 3 is added to y because band - 3 would wrap for bands under 3. Up to 7 rows are lit, 4
    // at either edge.
    return y + 3 >= band && y <= band + 3 ? 220 : 20;
}

} // namespace

bool writeDemoEndingMovie(const std::string& outDir) {
    const std::vector<u8> movie =
        writeDemoMovie(EndingMovieFrames, EndingMovieWidth, EndingMovieHeight, EndingMovieRate, 1, &endingMovieLuma);
    const std::filesystem::path file =
        std::filesystem::path(outDir) / (std::string(GameIds::EndGameMoviePath) + videoHandle::Suffix);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!ec && writeHostFile(file.string(), movie))
        return true;
    std::fprintf(stderr, "demo_data: cannot write %s\n", file.string().c_str());
    return false;
}

} // namespace tools
} // namespace ZOK
