// Fuzzes the movie file reader: the input is a movie file, opened by a movie
// handle as the video adapter opens it, streamed through the handle's reading
// callbacks and preloaded whole (its words swapped), from a file manager that
// holds the input in memory.
//
// Both opens agree, and a movie opens exactly when its header is sound: the
// magic word, at least one frame, a frame plane of a multiple of 4 bytes and
// at most 16 MiB, and every frame inside the file. An open movie is played to
// its end: each frame shown is the file's bytes of that frame, no more frames
// are shown than the file holds, and closing leaves no movie and no file open.
#include <sdk/movie/bink.h>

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

// The codec's own test of a header, restated from the layout.
bool headerIsSound(const u8* data, size_t size, u32& frames, u32& plane) {
    if (size < BINK_FAKE_HEADER_SIZE || loadBE(data) != BINK_FAKE_MAGIC)
        return false;
    frames = loadBE(data + 4);
    const u64 p = u64(loadBE(data + 8)) * loadBE(data + 12);
    if (frames == 0 || p == 0 || (p & 3) || p > (1u << 24) || BINK_FAKE_HEADER_SIZE + p * frames > size)
        return false;
    plane = u32(p);
    return true;
}

// Plays an open movie to its end; the frames shown.
u32 playToTheEnd(videoHandle& movie, const u8* data, u32 frames, u32 plane) {
    u32 shown = 0;
    u32 last = 0;
    // One update more than the frames: the last one ends the play.
    for (u32 step = 0; step <= frames && movie.isPlaying(); ++step) {
        if (step)
            movie.update(0);
        movie.render();
        const u32 frame = movie.getCurrentFrame();
        zokfuzz::check(frame >= 1 && frame <= frames, "the frame shown is one of the file's");
        if (frame != last) {
            zokfuzz::check(
                std::memcmp(movie.getFramePlane(), data + BINK_FAKE_HEADER_SIZE + u64(frame - 1) * plane, plane) == 0,
                "a frame shown is the file's bytes of that frame");
            last = frame;
            ++shown;
        }
    }
    zokfuzz::check(!movie.isPlaying(), "a movie played to its end stops");
    zokfuzz::check(movie.getFramesShown() <= frames, "no more frames are shown than the file holds");
    return shown;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x1000000)
        return 0;
    static FuzzMovieFiles* files = new FuzzMovieFiles();
    files->setMovie(data, u32(size));
    const u32 openBefore = BinkHostOpenCount();
    u32 frames = 0, plane = 0;
    const bool sound = headerIsSound(data, size, frames, plane);
    for (u32 preload : {0u, 1u}) {
        videoHandle movie;
        movie.setPreload(preload);
        const bool opened = movie.open(String(MovieName));
        zokfuzz::check(opened == sound, preload ? "a preloaded movie opens exactly when its header is sound"
                                                : "a streamed movie opens exactly when its header is sound");
        if (opened) {
            zokfuzz::check(movie.getFramePlaneSize() == plane, "the frame plane is the header's size");
            playToTheEnd(movie, data, frames, plane);
        }
        movie.close();
        zokfuzz::check(!movie.isOpen() && movie.getFramePlane() == nullptr, "a closed movie holds nothing");
        zokfuzz::check(BinkHostOpenCount() == openBefore, "a closed movie leaves no movie open");
        zokfuzz::check(files->live == 0, "a closed movie leaves no file open");
    }
    files->setMovie(nullptr, 0);
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes) {
        u32 frames = 0, plane = 0;
        if (!headerIsSound(bytes.data(), bytes.size(), frames, plane) && std::strncmp(name, "bad_", 4) != 0) {
            std::fprintf(stderr, "seed %s is not a movie\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    put("one_frame", tools::writeFakeMovie(1, 4, 1, 30));
    put("three_frames", tools::writeFakeMovie(3, 4, 2, 60));
    put("square", tools::writeFakeMovie(5, 8, 8, 25));
    std::vector<u8> cut = tools::writeFakeMovie(3, 4, 2, 60);
    cut.resize(cut.size() - 3); // the last frame runs past the end
    put("bad_last_frame_cut", cut);
    std::vector<u8> odd = tools::writeFakeMovie(2, 3, 1, 30); // a plane of 3 bytes
    put("bad_odd_plane", odd);
    std::vector<u8> tail = tools::writeFakeMovie(2, 4, 1, 30);
    tail.push_back(0xAB); // bytes past the last frame, not a whole word
    put("trailing_byte", tail);
    return failures;
}
