// Fuzzes the context hints' template reader: the input is a cooked
// "contexticons" record, read the way the template database reads it (the
// binary serializer, the persistent-data pass).
//
// A record that reads is written, read back and written again: both writes
// must be the same bytes. A record that fails keeps nothing. The glyph
// lookups answer for every pad type and icon type, in range or not.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/ui/ContextIconsManager.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/GameDataWriter.h"

using namespace ZOK;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    ContextIconsManager_Template config;
    if (!zokfuzz::readCookedRecord(config, data, size)) {
        zokfuzz::check(config.m_texts.empty() && config.m_icons.empty() && !config.m_menuId.isValid(),
                       "a failed read keeps nothing");
        return 0;
    }
    ContextIconsManager icons;
    icons.setTemplate(&config);
    for (u32 pad = 0; pad < 10; ++pad)
        for (i32 type = -1; type < 6; ++type)
            (void)icons.getIconStr(pad, type).getLen();
    icons.setTemplate(nullptr);
    const std::vector<u8> once = tools::writeContextIconsFile(config);
    ContextIconsManager_Template back;
    zokfuzz::check(zokfuzz::readCookedRecord(back, once.data(), once.size()), "a written record reads back");
    zokfuzz::checkSame(tools::writeContextIconsFile(back), once, "a record writes the same bytes twice");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, ContextIconsManager_Template& config) {
        const std::vector<u8> bytes = tools::writeContextIconsFile(config);
        ContextIconsManager_Template back;
        if (!zokfuzz::readCookedRecord(back, bytes.data(), bytes.size()) ||
            back.m_icons.size() != config.m_icons.size()) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        ContextIconsManager_Template config;
        put("empty", config);
    }
    {
        ContextIconsManager_Template config;
        config.m_menuId = StringID("contexticons");
        for (u32 hint = 0; hint < 8; ++hint)
            config.m_texts.push_back(LocalisationId(1000 + hint));
        const char* glyphs[4] = {"[A]", "[B]", "[1]", "[HOME]"};
        for (u32 pad = 0; pad < 6; ++pad) {
            Vector<String8> row;
            for (const char* glyph : glyphs)
                row.push_back(String8(glyph));
            config.m_icons.push_back(row);
        }
        put("full", config);
    }
    return failures;
}
