// Fuzzes the texture-palette file checks: the input is a whole file. A file
// that passes resolves every picture inside it (each texel and palette byte
// is read, so a block outside the input is caught), converts the same way
// twice, and stays drawable; one that fails is left untouched.
#include <cstdint>
#include <cstring>
#include <vector>

#include <sdk/tpl/tpl.h>

#include "adapters/wii/SystemAdapter_TPL.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/TplWriter.h"

using namespace ZOK;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    std::vector<u8> bytes(data, data + size);
    TPLPalette* file = reinterpret_cast<TPLPalette*>(bytes.data());
    const u32 n = u32(size);
    if (!TPLCheck(file, n)) {
        const std::vector<u8> before = bytes;
        zokfuzz::check(!SystemAdapter_TPL::unpack(file, n), "a refused file does not convert");
        zokfuzz::checkSame(bytes.data(), bytes.size(), before.data(), before.size(), "a refused file is untouched");
        return 0;
    }
    const u32 count = TPLGetPictureCount(file, n);
    u32 sum = 0;
    for (u32 i = 0; i < count; ++i) {
        TPLDescriptor d;
        zokfuzz::check(TPLGet(file, n, i, &d) != 0, "each picture of a checked file resolves");
        for (u32 b = 0; b < d.texelBytes; ++b)
            sum += d.texels[b];
        for (u32 b = 0; d.palette && b < d.paletteEntries * 2u; ++b)
            sum += d.palette[b];
    }
    zokfuzz::check(SystemAdapter_TPL::unpack(file, n), "a checked file converts");
    const std::vector<u8> once = bytes;
    zokfuzz::check(SystemAdapter_TPL::unpack(file, n), "a converted file converts again");
    zokfuzz::checkSame(bytes.data(), bytes.size(), once.data(), once.size(), "converting twice changes nothing");
    return sum == 0xFFFFFFFFu; // keeps the reads
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    const std::vector<u8> one = tools::writeTplFile({tools::framedPicture(8, 8, 0xFF0000FFu, 0xFFFFFFFFu)});
    const std::vector<u8> two = tools::writeTplFile(
        {tools::framedPicture(16, 4, 0x00FF00FFu, 0x000000FFu), tools::framedPicture(5, 7, 0x0000FF80u, 0u)});
    const std::vector<u8> none = tools::writeTplFile({});
    for (const std::vector<u8>* seed : {&one, &two}) {
        std::vector<u8> copy = *seed;
        failures += !TPLCheck(reinterpret_cast<TPLPalette*>(copy.data()), u32(copy.size()));
    }
    failures += !zokfuzz::writeSeed(dir, "one_picture", one);
    failures += !zokfuzz::writeSeed(dir, "two_pictures", two);
    failures += !zokfuzz::writeSeed(dir, "no_picture", none);
    return failures;
}
