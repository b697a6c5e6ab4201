// The demo content the program runs on: the demo texture reader refuses
// what is not an uncompressed 32-bit TGA or is cut short, and the demo
// components read back what the demo data tool writes.
#include <gtest/gtest.h>

#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "gameplay/demo/DemoComponents.h"
#include "gameplay/demo/DemoTexture.h"

namespace {

using namespace ZOK;

// The image is the 18-byte header plus 8 * 4 pixels of four bytes each, 146 bytes in all. Colours
// are packed with red in the top byte and alpha in the lowest, so 0x11223344 lands in the file as
// 33 22 11 44: blue, green, red, alpha.
TEST(DemoTextureTest, ReadsTheSizesOfTheImagesItMakes) {
    const std::vector<u8> tga = DemoTexture::makeTga(8, 4, 0x11223344u, 0x55667788u);
    ASSERT_EQ(tga.size(), 18u + 8u * 4u * 4u);
    // Header fields little-endian; the first pixel in BGRA order.
    EXPECT_EQ(tga[2], 2);
    // Width and height are 16-bit fields, and sizes this small fit in their low bytes, so looking
    // at bytes 12 and 14 is enough.
    EXPECT_EQ(tga[12], 8);
    EXPECT_EQ(tga[14], 4);
    EXPECT_EQ(tga[16], 32);
    EXPECT_EQ(std::vector<u8>(tga.begin() + 18, tga.begin() + 22), (std::vector<u8>{0x33, 0x22, 0x11, 0x44}));
    u32 w = 0, h = 0;
    ASSERT_TRUE(DemoTexture::parseTga(tga.data(), u32(tga.size()), w, h));
    EXPECT_EQ(w, 8u);
    EXPECT_EQ(h, 4u);
}

// Each case spoils one thing in a 2 by 2 image of 34 bytes that would otherwise parse, so a
// refusal can be put down to that one change.
TEST(DemoTextureTest, RefusesOtherKindsAndShortFiles) {
    const std::vector<u8> good = DemoTexture::makeTga(2, 2, 0, ~0u);
    struct Case {
        const char* what;
        u32 offset; // byte changed, or the size kept when `cut`
        u8 value;
        bool cut;
    };
    // For the cut cases the offset is the length kept: 18 leaves a whole header with none of the
    // 16 pixel bytes, 33 loses just the last of them. The 200 in byte 0 is the length of the
    // identification field, which puts the pixels at 18 + 200 = 218, far beyond the 34 bytes there
    // are.
    const Case cases[] = {
        {"header only", 18, 0, true},           {"one pixel byte short", u32(good.size() - 1), 0, true},
        {"shorter than a header", 17, 0, true}, {"colour-mapped", 1, 1, false},
        {"run-length packed", 2, 10, false},    {"24 bits per pixel", 16, 24, false},
        {"zero width", 12, 0, false},           {"identification field past the end", 0, 200, false},
    };
    for (const Case& c : cases) {
        std::vector<u8> bytes = good;
        if (c.cut)
            bytes.resize(c.offset);
        else
            bytes[c.offset] = c.value;
        // Starting from 7, which no case has as its width, shows that a refused image leaves the
        // caller's width as it was.
        u32 w = 7, h = 7;
        EXPECT_FALSE(DemoTexture::parseTga(bytes.data(), u32(bytes.size()), w, h)) << c.what;
        EXPECT_EQ(w, 7u) << c.what;
    }
    u32 w = 0, h = 0;
    // The claimed size of 100 is longer than a header, so a check on length alone would not refuse
    // the null pointer.
    EXPECT_FALSE(DemoTexture::parseTga(nullptr, 100, w, h));
}

// The bytes are copied out of the archive before it goes out of scope, so the result can be kept,
// cut or passed to read().
template <class T>
std::vector<u8> write(T& object) {
    ArchiveMemory archive;
    CSerializerObjectBinary serializer(&archive);
    object.Serialize(&serializer, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

// Runs the same Serialize as write() with the flag turned round. The answer comes from the
// serializer's failure state, since Serialize itself returns nothing that is looked at here.
template <class T>
bool read(T& object, const std::vector<u8>& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary serializer(&archive);
    object.Serialize(&serializer, ESerializeFlag_DataRead);
    return !serializer.hasFailed();
}

TEST(DemoComponentsTest, TemplatesAndInstancesReadBackWhatIsWritten) {
    DemoMoverComponent_Template mover;
    // Two different values, so that fields read back in the wrong order would show.
    mover.set(2.5f, 4.f);
    DemoMoverComponent_Template moverBack;
    ASSERT_TRUE(read(moverBack, write(mover)));
    EXPECT_EQ(moverBack.getSpeed(), 2.5f);
    EXPECT_EQ(moverBack.getRange(), 4.f);

    DemoSpriteComponent_Template sprite;
    sprite.setTexture(Path("world/demo/textures/walker.tga"));
    DemoSpriteComponent_Template spriteBack;
    ASSERT_TRUE(read(spriteBack, write(sprite)));
    EXPECT_EQ(spriteBack.getTexture(), Path("world/demo/textures/walker.tga"));

    DemoMoverComponent direction;
    direction.setDirection(-1);
    DemoMoverComponent directionBack;
    ASSERT_TRUE(read(directionBack, write(direction)));
    EXPECT_EQ(directionBack.getDirection(), -1);

    // A cut record fails the read instead of reading past the end.
    std::vector<u8> cut = write(mover);
    cut.resize(cut.size() - 2);
    DemoMoverComponent_Template cutBack;
    EXPECT_FALSE(read(cutBack, cut));
}

TEST(DemoComponentsTest, AMoverWithoutActorOnlyCounts) {
    DemoMoverComponent mover;
    // The total is a static shared by every mover in the process, so other tests may already have
    // raised it. Only the difference is compared.
    const u32 before = DemoMoverComponent::s_totalUpdates;
    mover.Update(1.f / 60.f);
    mover.Update(1.f / 60.f);
    EXPECT_EQ(mover.getUpdateCount(), 2u);
    EXPECT_EQ(DemoMoverComponent::s_totalUpdates - before, 2u);
    EXPECT_EQ(mover.getOffset(), 0.f);
}

} // namespace
