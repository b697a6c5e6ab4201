// Fuzzes the demo program's texture reader: the input is a whole texture
// file, read as an uncompressed 32-bit TGA image (DemoTexture::parseTga).
//
// A file that reads holds its header, its id field and every pixel of the
// sizes it gives; the writer's image of those sizes reads back with them.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "gameplay/demo/DemoTexture.h"

using namespace ZOK;

namespace {

constexpr u32 HeaderSize = 18;

bool parse(const std::vector<u8>& bytes, u32& w, u32& h) {
    return DemoTexture::parseTga(bytes.data(), u32(bytes.size()), w, h);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    // Read from a block of exactly the input's size, so a read past its end
    // is caught.
    const std::vector<u8> bytes(data, data + size);
    u32 w = 0;
    u32 h = 0;
    if (!DemoTexture::parseTga(bytes.empty() ? nullptr : bytes.data(), u32(size), w, h)) {
        zokfuzz::check(w == 0 && h == 0, "a refused file gives no sizes");
        return 0;
    }
    zokfuzz::check(size >= HeaderSize, "a file that reads holds the header");
    zokfuzz::check(w >= 1 && w <= 0xFFFF && h >= 1 && h <= 0xFFFF, "sizes are the header's 16-bit words");
    zokfuzz::check(u64(HeaderSize) + bytes[0] + u64(w) * h * 4u <= size, "a file that reads holds every pixel");
    u32 w2 = 0;
    u32 h2 = 0;
    zokfuzz::check(parse(DemoTexture::makeTga(w, h, 0x11223344u, 0x55667788u), w2, h2) && w2 == w && h2 == h,
                   "the writer's image of those sizes reads back with them");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes, u32 width, u32 height) {
        u32 w = 0;
        u32 h = 0;
        if (!parse(bytes, w, h) || w != width || h != height) {
            std::fprintf(stderr, "seed %s does not read back as %ux%u\n", name, width, height);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    // The demo data's two textures, and other shapes from the same writer.
    put("walker_8x8", DemoTexture::makeTga(8, 8, 0x3070C0FFu, 0xE0E0E0FFu), 8, 8);
    put("lamp_4x4", DemoTexture::makeTga(4, 4, 0xFFD040FFu, 0x402000FFu), 4, 4);
    put("pixel_1x1", DemoTexture::makeTga(1, 1, 0xFFFFFFFFu, 0u), 1, 1);
    put("strip_64x2", DemoTexture::makeTga(64, 2, 0x00FF00FFu, 0xFF00FF00u), 64, 2);
    {
        // An image id of five bytes before the pixels.
        std::vector<u8> bytes = DemoTexture::makeTga(3, 2, 0x01020304u, 0x05060708u);
        bytes[0] = 5;
        const u8 id[] = {'d', 'e', 'm', 'o', '!'};
        bytes.insert(bytes.begin() + HeaderSize, id, id + sizeof(id));
        put("with_id", bytes, 3, 2);
    }
    {
        // Bytes after the pixels (a footer) are left alone.
        std::vector<u8> bytes = DemoTexture::makeTga(2, 2, 0xAABBCCDDu, 0x11111111u);
        bytes.insert(bytes.end(), 26, 0x20);
        put("with_footer", bytes, 2, 2);
    }
    return failures;
}
