// Fuzzes the pad rumble configuration reader: the input is a cooked
// PadRumbleManager_Template, read the way the template database reads it.
//
// A failed read leaves no rumble; a configuration that reads is written, read
// back whole and written again: both writes must be the same bytes.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "support/Bytes.h"

using namespace ZOK;

namespace {

bool read(PadRumbleManager_Template& config, const u8* data, size_t size) {
    return zokfuzz::readCookedRecord(config, data, size);
}

std::vector<u8> write(PadRumbleManager_Template& config) { return testsupport::writeRecord(config); }

PadRumble rumble(const char* name, f32 intensity, f32 duration) {
    return PadRumble(StringID(name), intensity, duration);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    PadRumbleManager_Template config;
    if (!read(config, data, size)) {
        zokfuzz::check(config.m_rumbles.empty(), "a failed read leaves no rumble");
        return 0;
    }
    const std::vector<u8> once = write(config);
    PadRumbleManager_Template back;
    zokfuzz::check(read(back, once.data(), once.size()), "a written configuration reads back whole");
    zokfuzz::checkSame(write(back), once, "a configuration writes the same bytes twice");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes) {
        PadRumbleManager_Template back;
        if (!read(back, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        PadRumbleManager_Template none;
        put("empty", write(none));
    }
    {
        PadRumbleManager_Template one;
        one.m_rumbles.push_back(rumble("hit", 0.5f, 0.25f));
        put("one_rumble", write(one));
    }
    {
        PadRumbleManager_Template twice;
        twice.m_rumbles.push_back(rumble("hit", 0.5f, 0.25f));
        twice.m_rumbles.push_back(rumble("hit", 1.f, 3.f));
        put("two_of_one_name", write(twice));
    }
    {
        // Written by hand: one rumble "land", intensity 1, 2 s.
        std::vector<u8> bytes;
        testsupport::putBE32(bytes, 1);
        testsupport::putBE32(bytes, StringID("land").getId());
        testsupport::putBEF32(bytes, 1.f);
        testsupport::putBEF32(bytes, 2.f);
        put("hand_written", bytes);
    }
    return failures;
}
