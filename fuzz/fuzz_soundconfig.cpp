// Fuzzes the sound configuration reader: the input is a cooked
// "soundconfig" record, read the way the template database reads it.
//
// A record that reads writes, reads back and writes the same bytes; a
// record that fails keeps no bus, limiter or mix.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/sound/SoundConfig_Template.h"
#include "fuzz/FuzzSupport.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace ZOK;

// Reads the input into a fresh config and, if that works, compares two successive writes with each
// other. The input itself is never compared with what is written, so a config may be encoded
// differently from the bytes it came from.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The limit of 0x100000 bytes (1 MiB) also keeps the cast of the size to u32 exact.
    if (size > 0x100000)
        return 0;
    SoundConfig_Template config;
    if (!tools::readSoundConfig(config, data, u32(size))) {
        zokfuzz::check(config.m_buses.empty() && config.m_limiters.empty() && config.m_busMixes.empty(),
                       "a failed read keeps nothing");
        return 0;
    }
    const std::vector<u8> once = tools::writeSoundConfig(config);
    SoundConfig_Template back;
    zokfuzz::check(tools::readSoundConfig(back, once.data(), u32(once.size())), "a written record reads back");
    zokfuzz::checkSame(tools::writeSoundConfig(back), once, "a record writes the same bytes twice");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    // Read-back here compares just the number of buses. A seed that does not read back is still
    // written, so one seed can add two to the count: one for the read and one for the file.
    auto put = [&](const char* name, SoundConfig_Template& config) {
        const std::vector<u8> bytes = tools::writeSoundConfig(config);
        SoundConfig_Template back;
        if (!tools::readSoundConfig(back, bytes.data(), u32(bytes.size())) ||
            back.m_buses.size() != config.m_buses.size()) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        SoundConfig_Template config;
        put("empty", config);
    }
    {
        SoundConfig_Template config;
        BusDef master;
        master.m_name = StringID(0xABF3773Eu);
        BusDef music;
        music.m_name = StringID("music");
        // The output refers to the other bus by its identifier, so the master's name has to be set
        // before this line.
        music.m_outputs.push_back(master.m_name);
        music.m_volume = Volume(0.5f);
        music.m_preset = BusReverbPreset_32;
        music.m_pausesWithGame = 0;
        config.m_buses = {master, music};
        LimiterDef limiter;
        limiter.m_name = StringID("footsteps");
        limiter.m_maxInstances = 3;
        config.m_limiters.push_back(limiter);
        BusMix mix;
        mix.m_name = StringID("nosound");
        mix.m_priority = 7;
        mix.m_buses = {music};
        config.m_busMixes.push_back(mix);
        put("full", config);
    }
    // Zero means that every seed read back and was written.
    return failures;
}
