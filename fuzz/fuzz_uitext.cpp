// Fuzzes the UI text template reader: the input is a cooked "uitextconfig"
// record, read the way the template database reads it (the binary
// serializer, the persistent-data pass).
//
// A record that reads is written, read back and written again: both writes
// must be the same bytes. A record that fails keeps the defaults (size 32,
// offsets 0, no glyph names).
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/ui/UITextManager.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/GameDataWriter.h"

using namespace ZOK;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    UITextManager_Template config;
    if (!zokfuzz::readCookedRecord(config, data, size)) {
        zokfuzz::check(config.m_iconSize == 32.f && config.m_iconXOffset == 0.f && config.m_iconYOffset == 0.f &&
                           config.m_iconNames1.empty() && config.m_iconNames2.empty(),
                       "a failed read keeps the defaults");
        return 0;
    }
    const std::vector<u8> once = tools::writeUITextConfigFile(config);
    UITextManager_Template back;
    zokfuzz::check(zokfuzz::readCookedRecord(back, once.data(), once.size()), "a written record reads back");
    zokfuzz::checkSame(tools::writeUITextConfigFile(back), once, "a record writes the same bytes twice");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, UITextManager_Template& config) {
        const std::vector<u8> bytes = tools::writeUITextConfigFile(config);
        UITextManager_Template back;
        if (!zokfuzz::readCookedRecord(back, bytes.data(), bytes.size()) ||
            back.m_iconNames1.size() != config.m_iconNames1.size()) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        UITextManager_Template config;
        put("defaults", config);
    }
    {
        UITextManager_Template config;
        config.m_iconSize = 24.f;
        config.m_iconYOffset = -3.f;
        config.m_iconXOffset = 1.5f;
        config.m_iconTexturePath1 = Path("ui/glyphs_wii.tga");
        config.m_iconNames1 = {String8("A"), String8("B"), String8("HOME")};
        config.m_iconTexturePath2 = Path("ui/glyphs_classic.tga");
        config.m_iconNames2 = {String8("ZL"), String8("ZR"), String8("A")};
        put("full", config);
    }
    return failures;
}
