// Fuzzes the movie file reader: the input is a movie file, opened by a movie
// handle as the video adapter opens it, streamed through the handle's reading
// hooks and preloaded whole (its words swapped), from a file manager that
// holds the input in memory, and played on the virtual clock.
//
// A preloaded movie opens exactly when its header is sound (the magic word,
// at least one frame, a frame plane of a multiple of 4 bytes and at most
// 16 MiB, no side above 1024, a frame rate with no zero, every frame inside
// the file); a streamed one when its header is, whatever its frames (it
// learns of a short file as it plays). An open movie plays to its end
// within a frame of its frame count: each frame decoded is the file's bytes
// of that frame, and closing leaves no movie, no codec block and no file
// open.
#include <sdk/host/HostConfig.h>
#include <sdk/movie/bink.h>
#include <sdk/os/OS.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/string/String.h"
#include "engine/video/videoHandle.h"
#include "fuzz/FuzzSupport.h"
#include "support/MemoryFileManager.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace ZOK;

namespace {

constexpr const char* MovieName = "movies/fuzz";
// A file over borrowed bytes that seeks (the streamed movie reads at the
// offsets it asks for).
class FuzzMovieFile : public File {
public:
    FuzzMovieFile(const u8* data, u32 size) : m_data(data), m_size(size) {}
    bool open(String const&, u32, u32) override { return true; }
    bool read(void* dst, u32 n, u32* count) override {
        const u32 take = n < m_size - m_pos ? n : m_size - m_pos;
        if (take)
            std::memcpy(dst, m_data + m_pos, take);
        m_pos += take;
        if (count)
            *count = take;
        return true;
    }
    bool write(void const*, u32, u32* count) override {
        if (count)
            *count = 0;
        return false;
    }
    void close() override {}
    u64 getLength() override { return m_size; }
    i64 seek(i64 offset, u16 origin) override {
        const i64 base = origin == 0 ? 0 : (origin == 1 ? i64(m_pos) : i64(m_size));
        const i64 to = base + offset;
        if (to >= 0 && to <= i64(m_size))
            m_pos = u32(to);
        return m_pos;
    }
    void* getHandle() override { return nullptr; }

private:
    const u8* m_data;
    u32 m_size;
    u32 m_pos = 0;
};

// The input as the one movie file of the disc.
class FuzzMovieFiles : public testsupport::MemoryFileManager {
public:
    File* openFile(String const& path, u32) override {
        if (!m_data || key(path) != std::string(MovieName) + videoHandle::Suffix)
            return nullptr;
        ++live;
        return new FuzzMovieFile(m_data, m_size);
    }
    int closeFile(File* file) override {
        if (file)
            --live;
        delete file;
        return 0;
    }
    int live = 0; // files open now

    void setMovie(const u8* data, u32 size) {
        m_data = data;
        m_size = size;
    }

private:
    const u8* m_data = nullptr;
    u32 m_size = 0;
};

u32 loadBE(const u8* p) { return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | u32(p[3]); }

struct Header {
    bool sound = false; // a stream opens
    bool whole = false; // and every frame is in the file
    u32 frames = 0, width = 0, height = 0;
    u32 rate = 0, rateDiv = 0; // frames a second: rate / rateDiv
};

// The codec's and the handle's tests of a header, restated from the layout.
Header readHeader(const u8* data, size_t size) {
    Header h;
    if (size < BINK_FAKE_HEADER_SIZE || loadBE(data) != BINK_FAKE_MAGIC)
        return h;
    h.frames = loadBE(data + 4);
    h.width = loadBE(data + 8);
    h.height = loadBE(data + 12);
    h.rate = loadBE(data + 16);
    h.rateDiv = loadBE(data + 20);
    const u64 p = u64(h.width) * h.height;
    h.sound = h.frames != 0 && p != 0 && (p & 3) == 0 && p <= (1u << 24) && h.width <= 1024 && h.height <= 1024 &&
              h.rate != 0 && h.rateDiv != 0;
    h.whole = h.sound && BINK_FAKE_HEADER_SIZE + p * h.frames <= size;
    return h;
}

// Plays an open movie to its end.
void playToTheEnd(videoHandle& movie, const u8* data, size_t size, const Header& h) {
    const u32 plane = h.width * h.height;
    // A frame's time as long as both the codec's (whole ticks from the
    // header's rate and divider) and the handle's (from its rate as a
    // float, which holds the last frame) take it, with a margin for the
    // float's rounding.
    const u64 exact = u64((unsigned __int128)h.rateDiv * OS_TIMER_CLOCK / h.rate) + 1;
    const u64 rounded = u64(f64(OS_TIMER_CLOCK) / f64(movie.getFrameRate()) * (1.0 + 1e-6)) + 1;
    const OSTime frameTime = OSTime(exact > rounded ? exact : rounded);
    // A movie longer than a quarter of the clock's range (some 600 years)
    // is not played through: the virtual clock would run out first.
    if ((unsigned __int128)frameTime * (u64(h.frames) + 2) > (unsigned __int128)(INT64_MAX / 4))
        return;
    for (u64 step = 0; step <= u64(h.frames) + 1 && !movie.isEnded(); ++step) {
        BINKSUMMARY before, after;
        BinkGetSummary(movie.getBink(), &before);
        movie.update(0);
        BinkGetSummary(movie.getBink(), &after);
        if (after.FramesDecoded != before.FramesDecoded) {
            BINKREALTIME rt;
            BinkGetRealtime(movie.getBink(), &rt, 0);
            zokfuzz::check(rt.FrameNum >= 1 && rt.FrameNum <= h.frames, "the frame decoded is one of the file's");
            const u64 at = BINK_FAKE_HEADER_SIZE + u64(rt.FrameNum - 1) * plane;
            zokfuzz::check(at + plane <= size, "a frame decoded lies inside the file");
            const u8* luma = movie.getLumaPlane();
            bool same = true;
            for (u32 y = 0; y < h.height && same; ++y)
                same = std::memcmp(luma + size_t(y) * movie.getLumaPitch(), data + at + u64(y) * h.width, h.width) == 0;
            zokfuzz::check(same, "a frame decoded is the file's bytes of that frame");
        }
        HostAdvanceTime(frameTime);
    }
    zokfuzz::check(movie.isEnded(), "a movie played to its end ends");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x1000000)
        return 0;
    static FuzzMovieFiles* files = new FuzzMovieFiles();
    static bool clock = (HostSetVirtualClock(1), true);
    (void)clock;
    // Each input plays from the clock's start, as it would alone: the times
    // of one do not build up into the next (a finding replays by itself).
    HostResetVirtualClock();
    files->setMovie(data, u32(size));
    const u32 openBefore = BinkHostOpenCount();
    const i32 blocksBefore = BinkHostLiveBlocks();
    const Header h = readHeader(data, size);
    for (u32 preload : {0u, 1u}) {
        videoHandle movie;
        movie.setPreload(preload);
        const bool opened = movie.open(String(MovieName));
        zokfuzz::check(opened == (preload ? h.whole : h.sound),
                       preload ? "a preloaded movie opens exactly when it is sound"
                               : "a streamed movie opens exactly when its header is");
        if (opened)
            playToTheEnd(movie, data, size, h);
        movie.close();
        zokfuzz::check(!movie.isOpen() && movie.getLumaPlane() == nullptr, "a closed movie holds nothing");
        zokfuzz::check(BinkHostOpenCount() == openBefore, "a closed movie leaves no movie open");
        zokfuzz::check(BinkHostLiveBlocks() == blocksBefore, "a closed movie leaves no codec block");
        zokfuzz::check(files->live == 0, "a closed movie leaves no file open");
    }
    files->setMovie(nullptr, 0);
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes) {
        const Header h = readHeader(bytes.data(), bytes.size());
        if (!h.whole && std::strncmp(name, "bad_", 4) != 0) {
            std::fprintf(stderr, "seed %s is not a movie\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    put("one_frame", tools::writeFakeMovie(1, 4, 1, 30));
    put("three_frames", tools::writeFakeMovie(3, 4, 2, 60));
    put("four_frames", tools::writeFakeMovie(4, 8, 4, 30));
    put("square", tools::writeFakeMovie(5, 8, 8, 25));
    put("ntsc_rate", tools::writeFakeMovie(4, 8, 4, 30000, 1001));
    put("bad_zero_denominator", tools::writeFakeMovie(4, 8, 4, 30, 0));
    put("bad_zero_rate", tools::writeFakeMovie(4, 8, 4, 0));
    std::vector<u8> cut = tools::writeFakeMovie(3, 4, 2, 60);
    cut.resize(cut.size() - 3); // the last frame runs past the end
    put("bad_last_frame_cut", cut);
    std::vector<u8> claims = tools::writeFakeMovie(2, 8, 4, 30);
    claims[7] = 200; // the header claims 200 frames; the bytes hold 2
    put("bad_more_frames_than_bytes", claims);
    std::vector<u8> odd = tools::writeFakeMovie(2, 3, 1, 30); // a plane of 3 bytes
    put("bad_odd_plane", odd);
    // 65536 x 65536: the plane overflows 32 bits.
    std::vector<u8> huge = tools::writeFakeMovie(1, 4, 1, 30);
    const u8 side[4] = {0, 1, 0, 0};
    std::memcpy(huge.data() + 8, side, 4);
    std::memcpy(huge.data() + 12, side, 4);
    put("bad_plane_overflow", huge);
    std::vector<u8> tail = tools::writeFakeMovie(2, 4, 1, 30);
    tail.push_back(0xAB); // bytes past the last frame, not a whole word
    put("trailing_byte", tail);
    return failures;
}
