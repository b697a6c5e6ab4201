// Fuzzes the loading-screen template reader: the input is a cooked "loa"
// record, read the way the template database reads it (the binary
// serializer, the persistent-data pass), then read a second time into the
// same template.
//
// A record that reads is written, read back whole and written again: both
// writes must be the same bytes.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/boot/LoadingScreen.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/GameDataWriter.h"

using namespace ZOK;

namespace {

bool readLoadingRecord(Loading_Template& tpl, const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    Loading_Template tpl;
    if (!readLoadingRecord(tpl, data, size))
        return 0;
    const std::vector<u8> once = tools::writeLoadingTemplateFile(tpl);
    Loading_Template back;
    zokfuzz::check(readLoadingRecord(back, once.data(), once.size()), "a written template reads back whole");
    zokfuzz::checkSame(tools::writeLoadingTemplateFile(back), once, "a template writes the same bytes twice");
    zokfuzz::check(readLoadingRecord(tpl, once.data(), once.size()), "a re-read of the same bytes succeeds");
    zokfuzz::checkSame(tools::writeLoadingTemplateFile(tpl), once, "a re-read template writes the same bytes");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, Loading_Template& tpl) {
        const std::vector<u8> bytes = tools::writeLoadingTemplateFile(tpl);
        Loading_Template back;
        if (!readLoadingRecord(back, bytes.data(), bytes.size())) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        Loading_Template tpl;
        put("defaults", tpl);
    }
    {
        Loading_Template tpl;
        tpl.m_scenePath = String("world/loading/loading.isc");
        tpl.m_cameraZ = 12.5f;
        put("scene", tpl);
    }
    return failures;
}
