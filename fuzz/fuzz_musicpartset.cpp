// Fuzzes the music part set reader: the input is a cooked set of music part
// descriptions (a counted array of name, file, bars, beats per bar and
// prefetch), read the way a music configuration reads it.
//
// A set that reads writes, reads back and writes the same bytes; a set that
// fails keeps no part, and a count the bytes cannot hold is refused before
// the array grows.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/sound/MusicPart_Template.h"
#include "fuzz/FuzzSupport.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace ZOK;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    MusicPartSet_Template set;
    if (!tools::readMusicPartSet(set, data, u32(size))) {
        zokfuzz::check(set.m_parts.empty(), "a failed read keeps no part");
        return 0;
    }
    // Each part takes at least its name and three words.
    zokfuzz::check(set.m_parts.size() * 16 <= size, "no more parts than the bytes hold");
    const std::vector<u8> once = tools::writeMusicPartSet(set);
    MusicPartSet_Template back;
    zokfuzz::check(tools::readMusicPartSet(back, once.data(), u32(once.size())), "a written set reads back");
    zokfuzz::check(back.m_parts.size() == set.m_parts.size(), "a written set keeps its parts");
    zokfuzz::checkSame(tools::writeMusicPartSet(back), once, "a set writes the same bytes twice");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, MusicPartSet_Template& set) {
        const std::vector<u8> bytes = tools::writeMusicPartSet(set);
        MusicPartSet_Template back;
        if (!tools::readMusicPartSet(back, bytes.data(), u32(bytes.size())) ||
            back.m_parts.size() != set.m_parts.size()) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        MusicPartSet_Template set;
        put("empty", set);
    }
    {
        MusicPartSet_Template set;
        const char* names[] = {"intro", "loop", "outro"};
        for (u32 i = 0; i < 3; ++i) {
            MusicPart_Template p;
            p.m_name = StringID(names[i]);
            p.m_file = Path((std::string("sound/music/") + names[i] + ".wav").c_str());
            p.m_bars = i + 1;
            p.m_beatsPerBar = 4;
            p.m_prefetch = i != 2;
            set.m_parts.push_back(p);
        }
        put("three_parts", set);
    }
    // A count of 2^30 over the 4 bytes that follow: refused as it is read.
    if (!zokfuzz::writeSeed(dir, "huge_count", {0x40, 0, 0, 0, 0x12, 0x34, 0x56, 0x78}))
        ++failures;
    return failures;
}
