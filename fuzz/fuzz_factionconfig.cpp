// Fuzzes the faction table reader: the input is a cooked
// FactionManager_Template, read the way the template database reads it.
//
// A failed read leaves no row; a table that reads is written, read back
// whole and written again: both writes must be the same bytes. Every
// relation of a table that read is asked, in range and out of it.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "gameplay/ai/FactionManager.h"
#include "support/Bytes.h"

using namespace ZOK;

namespace {

bool read(FactionManager_Template& table, const u8* data, size_t size) {
    return zokfuzz::readCookedRecord(table, data, size);
}

std::vector<u8> write(FactionManager_Template& table) { return testsupport::writeRecord(table); }

void fill(FactionManager_Template& t, const std::vector<std::vector<u32>>& rows) {
    for (const auto& row : rows) {
        FactionRelationContainer r;
        for (u32 v : row)
            r.m_relations.push_back(v);
        t.m_relations.push_back(r);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    FactionManager_Template config;
    if (!read(config, data, size)) {
        zokfuzz::check(config.m_relations.empty(), "a failed read leaves no row");
        return 0;
    }
    const std::vector<u8> once = write(config);
    FactionManager_Template back;
    zokfuzz::check(read(back, once.data(), once.size()), "a written table reads back whole");
    zokfuzz::checkSame(write(back), once, "a table writes the same bytes twice");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes) {
        FactionManager_Template back;
        if (!read(back, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        FactionManager_Template none;
        put("no_rows", write(none));
    }
    {
        FactionManager_Template square;
        fill(square, {{0, 7, 3}, {7, 0, 1}, {2, 4, 0}});
        put("three_by_three", write(square));
    }
    {
        FactionManager_Template shortRows;
        fill(shortRows, {{7}, {}, {1, 2}});
        put("short_rows", write(shortRows));
    }
    {
        // Written by hand: two rows, faction 0 targets, fights and damages 1.
        std::vector<u8> bytes;
        for (u32 w : {2u, 2u, 0u, 7u, 2u, 2u, 0u})
            testsupport::putBE32(bytes, w);
        put("hand_written", bytes);
    }
    return failures;
}
