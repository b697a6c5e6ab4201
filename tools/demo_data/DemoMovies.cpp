#include "tools/demo_data/DemoMovies.h"

#include <sdk/movie/bink.h>

#include <cstdio>
#include <filesystem>

#include "engine/video/videoHandle.h"
#include "game/demo/DemoMovie.h"
#include "tools/bundle_writer/BundleWriter.h"
#include "tools/sound_writer/SoundWriter.h"

namespace ZOK {
namespace tools {

std::vector<u8> writeDemoMovie(u32 frames, u32 width, u32 height, u32 rate, u32 rateDiv,
                               u8 (*luma)(u32 frame, u32 x, u32 y)) {
    // The container's header and frames from the sound writer's fake movie,
    // the pixels then drawn.
    std::vector<u8> bytes = writeFakeMovie(frames, width, height, rate, rateDiv);
    u8* at = bytes.data() + BINK_FAKE_HEADER_SIZE;
    for (u32 f = 0; f < frames; ++f)
        for (u32 y = 0; y < height; ++y)
            for (u32 x = 0; x < width; ++x)
                *at++ = luma(f, x, y);
    return bytes;
}

bool writeDemoMovies(const std::string& outDir) {
    const std::vector<u8> intro = writeDemoMovie(demo::IntroMovieFrames, demo::IntroMovieWidth, demo::IntroMovieHeight,
                                                 demo::IntroMovieRate, 1, &demo::introMovieLuma);
    const std::filesystem::path file =
        std::filesystem::path(outDir) / (std::string(demo::IntroMovieName) + videoHandle::Suffix);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!ec && writeHostFile(file.string(), intro))
        return true;
    std::fprintf(stderr, "demo_data: cannot write %s\n", file.string().c_str());
    return false;
}

} // namespace tools
} // namespace ZOK
