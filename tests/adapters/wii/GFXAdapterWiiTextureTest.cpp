// The Wii renderer's textures: the cooked file's header and its checks,
// hand-written files of each kind, files the writer makes drawn by the
// rasteriser (each mip in its own colour), the 32-bit tiling, blank
// textures, binding with the wrap modes and freeing.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sdk/gx/GXRasterInternal.h>

#include "adapters/wii/WiiTextureFile.h"
#include "core/file/File.h"
#include "core/file/FileServer.h"
#include "core/string/String8.h"
#include "engine/adapters/FileManager.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceManager.h"
#include "support/MemoryFileManager.h"
#include "support/StartupManagers.h"
#include "tests/adapters/wii/GXStreamRecords.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"
#include "tests/sdk/gx/GXRasterSupport.h"
#include "tools/writers/TextureWriter.h"

namespace ZOK {
namespace {

using tools::CookedTextureKind;
using tools::CookedTextureOptions;
using tools::TextureLevel;
using wiitest::InitialisedWii;
using wiitest::RendererAllocFaults;
using wiitest::WiiGraphicsTest;

// Stores the word with its most significant byte first, whatever the byte order of the machine
// running the test: 0x31545844 at offset 84 becomes the bytes 31 54 58 44. The vector is not
// grown, so it must already hold at + 4 bytes.
void texTestPut32(std::vector<u8>& b, size_t at, u32 v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = u8(v >> (24 - 8 * i));
}

// A header written by hand from the byte layout.
std::vector<u8> handHeader(u32 width, u32 height, u32 mips, u32 tag, u32 biasBits = 0, u32 halfAlpha = 0,
                           u32 reduced = 0, u32 aniso = 0) {
    // A loader that did consult one of the unset words would get 0xEEEEEEEE, which is far from any
    // plausible size or flag.
    std::vector<u8> h(128, 0xEE); // bytes the loader does not read
    // The file holds the height before the width, the reverse of the parameter order. Swapping the
    // two goes unnoticed with square images, which is why the 16 x 8 case below matters.
    texTestPut32(h, 12, height);
    texTestPut32(h, 16, width);
    texTestPut32(h, 28, mips);
    texTestPut32(h, 32, biasBits);
    texTestPut32(h, 36, halfAlpha);
    texTestPut32(h, 40, reduced);
    texTestPut32(h, 44, aniso);
    // The tag selects the kind of texture. In the tests below 0x31545844 loads as PF_CMPR and
    // 0x41504D43 as PF_CMPR_ALPHA, while the arbitrary 0x12345678 loads as PF_RGBA.
    texTestPut32(h, 84, tag);
    return h;
}

// Copies the bits of the float instead of converting its value, so 1.0f gives 0x3F800000 and not
// 1. The memcpy avoids reading a float through an integer pointer, which the language does not
// allow.
u32 floatBits(f32 f) {
    u32 b;
    std::memcpy(&b, &f, 4);
    return b;
}

// Decodes a level of a loaded texture's texel memory (0xRRGGBBAA).
std::vector<u32> decodeLevel(const u8* texels, u32 w, u32 h, u32 format) {
    // The decoded level comes back as four bytes per texel, row by row, with no tile padding.
    // Packing them red first makes the result directly comparable with the 0xRRGGBBAA colours
    // given to the texture writer.
    std::vector<u8> rgba(size_t(w) * h * 4);
    gxraster::decodeTexLevel(texels, w, h, format, rgba.data());
    std::vector<u32> out(size_t(w) * h);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] =
            (u32(rgba[4 * i]) << 24) | (u32(rgba[4 * i + 1]) << 16) | (u32(rgba[4 * i + 2]) << 8) | rgba[4 * i + 3];
    return out;
}

// Joins the graphics fixture to an in-memory file system. A test puts bytes under an ordinary
// path, and the renderer, asked for the same path, finds them through the cooked name. The open
// count and the set of unopenable files in the memory manager let tests observe and disturb the
// reading.
class WiiTextureTest : public WiiGraphicsTest {
protected:
    // The base set-up runs first. The depot is then rebuilt for the WII platform, because put and
    // the loader both derive the cooked name from it: a file stored before this could end up under
    // a name that is never looked up.
    void SetUp() override {
        WiiGraphicsTest::SetUp();
        m_server.rebuildCookDepot(String("WII"));
    }
    // Puts the file under the cooked name of the path.
    void put(const char* path, const std::vector<u8>& bytes) {
        // Storing again under the same path replaces the earlier file, which the rasteriser test
        // uses to load two kinds from one path.
        m_files.files[testsupport::MemoryFileManager::key(m_server.getCookedName(String(path), 1))] = bytes;
    }
    // Members are constructed in the order of declaration and destroyed in reverse, so the
    // start-up managers exist before the file server and the memory files and outlive both.
    testsupport::StartupManagers m_startup{testsupport::StartupManagers::Resources};
    FileServer m_server;
    testsupport::MemoryFileManager m_files;
};

// ---- the header

TEST(WiiTextureFileTest, HeaderGivesSizesFormatsLevelsBiasAndAnisotropy) {
    // The fields up to options describe the file to write, and those after it are the layout
    // expected back. The mip count leaves out the full-size level, so 3 mips mean 4 colour levels.
    struct Case {
        const char* what;
        CookedTextureKind kind;
        u32 w, h, mips;
        CookedTextureOptions options;
        u32 pixFormat, colorW, colorH, colorLevels, alphaW, alphaH, alphaLevels;
        f32 bias;
        u32 aniso;
    };
    // The expected bias is the stored one minus 0.7: 1.0 gives 0.3 and -4.0 gives -4.7. An
    // out-of-range 5.0, or a file without mips, counts as a stored 0 and gives -0.7. Anisotropy
    // codes 0, 1 and 2 give 4, 2 and 1, and the unknown code 7 gives 4 again. For the two-texture
    // kind, 32 x 16 with two mips has levels of 32 x 16, 16 x 8 and 8 x 4: the reduced flag keeps
    // the last for the colour, and the half-alpha flag drops the first from the alpha.
    const Case cases[] = {
        {"no mips: bias -0.7 whatever is stored",
         CookedTextureKind::Rgba32,
         16,
         8,
         0,
         {2.f, 0, 0, 0},
         1,
         16,
         8,
         1,
         0,
         0,
         0,
         -0.7f,
         GX_ANISO_4},
        {"bias 5.0 is out of range",
         CookedTextureKind::Compressed,
         32,
         32,
         3,
         {5.f, 0, 0, 1},
         2,
         32,
         32,
         4,
         0,
         0,
         0,
         -0.7f,
         GX_ANISO_2},
        {"bias 1.0 gives 0.3",
         CookedTextureKind::Compressed,
         32,
         32,
         3,
         {1.f, 0, 0, 2},
         2,
         32,
         32,
         4,
         0,
         0,
         0,
         0.3f,
         GX_ANISO_1},
        {"bias -4.0 is kept",
         CookedTextureKind::Rgba32,
         8,
         8,
         1,
         {-4.f, 0, 0, 7},
         1,
         8,
         8,
         2,
         0,
         0,
         0,
         -4.7f,
         GX_ANISO_4},
        {"two textures, full size",
         CookedTextureKind::CompressedAlpha,
         32,
         16,
         2,
         {},
         11,
         32,
         16,
         3,
         32,
         16,
         3,
         -0.7f,
         GX_ANISO_4},
        {"reduced: the smallest colour level alone",
         CookedTextureKind::CompressedAlpha,
         32,
         16,
         2,
         {0.f, 0, 1, 0},
         11,
         8,
         4,
         1,
         32,
         16,
         3,
         -0.7f,
         GX_ANISO_4},
        {"half-size alpha",
         CookedTextureKind::CompressedAlpha,
         32,
         16,
         2,
         {0.f, 1, 0, 0},
         11,
         32,
         16,
         3,
         16,
         8,
         2,
         -0.7f,
         GX_ANISO_4},
        {"both flags",
         CookedTextureKind::CompressedAlpha,
         32,
         16,
         2,
         {0.f, 1, 1, 0},
         11,
         8,
         4,
         1,
         16,
         8,
         2,
         -0.7f,
         GX_ANISO_4},
        {"flags without mips count for nothing",
         CookedTextureKind::CompressedAlpha,
         16,
         16,
         0,
         {0.f, 1, 1, 0},
         11,
         16,
         16,
         1,
         16,
         16,
         1,
         -0.7f,
         GX_ANISO_4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The writer lays out the bytes and the reader under test interprets them, so a change to
        // the format in one of them without the other fails here.
        const std::vector<u8> file = tools::writeCookedTexture(
            c.kind, tools::mipChain(tools::solidLevel(c.w, c.h, 0x80FF40FFu), c.mips), c.options);
        CookedTextureLayout l;
        ASSERT_TRUE(readCookedTextureLayout(file.data(), u32(file.size()), l));
        EXPECT_EQ(l.width, c.w);
        EXPECT_EQ(l.height, c.h);
        // The header's mip count is reported unchanged, even in the reduced cases where a single
        // colour level is left. Code that walks the levels has to use colorLevels and alphaLevels.
        EXPECT_EQ(l.mipCount, c.mips);
        EXPECT_EQ(l.pixFormat, c.pixFormat);
        EXPECT_EQ(l.colorFormat, c.pixFormat == 1 ? u32(GX_TF_RGBA8) : u32(GX_TF_CMPR));
        EXPECT_EQ(l.colorWidth, c.colorW);
        EXPECT_EQ(l.colorHeight, c.colorH);
        EXPECT_EQ(l.colorLevels, c.colorLevels);
        EXPECT_EQ(l.alphaWidth, c.alphaW);
        EXPECT_EQ(l.alphaHeight, c.alphaH);
        EXPECT_EQ(l.alphaLevels, c.alphaLevels);
        EXPECT_FLOAT_EQ(l.lodBias, c.bias);
        EXPECT_EQ(l.maxAniso, c.aniso);
    }
}

// Starts from valid files and spoils one thing at a time, either the length or a single header
// word, so that the reason reported can be tied to that one change.
TEST(WiiTextureFileTest, RefusesFilesThatDoNotHoldWhatTheHeaderClaims) {
    const std::vector<u8> rgba =
        tools::writeCookedTexture(CookedTextureKind::Rgba32, tools::mipChain(tools::solidLevel(8, 8, ~0u), 2));
    const std::vector<u8> cmpr =
        tools::writeCookedTexture(CookedTextureKind::Compressed, tools::mipChain(tools::solidLevel(16, 16, ~0u), 1));
    // Both flags are set here, so the length check is also exercised for a file of which the
    // loader keeps just parts.
    const std::vector<u8> pair = tools::writeCookedTexture(
        CookedTextureKind::CompressedAlpha, tools::mipChain(tools::solidLevel(16, 16, ~0u), 1), {0.f, 1, 1, 0});
    // Zero means "leave alone" in keep and field, so the table cannot express cutting a file to
    // nothing or changing the word at offset 0.
    struct Case {
        const char* what;
        const std::vector<u8>* base;
        size_t keep;  // bytes kept (0: all)
        size_t field; // header word changed (0: none)
        u32 value;
    };
    // An 8 x 8 image has four levels (8, 4, 2, 1), so 3 mips is the largest valid count and 4 is
    // refused. The two-texture file is cut by two bytes, one for each half. A header of exactly
    // 128 bytes is accepted as a header, so that case fails for its texels instead.
    const Case cases[] = {
        {"under 128 bytes", &rgba, 127, 0, 0},
        {"header alone", &cmpr, 128, 0, 0},
        {"32-bit texels one byte short", &rgba, rgba.size() - 1, 0, 0},
        {"compressed one byte short", &cmpr, cmpr.size() - 1, 0, 0},
        {"two halves one byte short each", &pair, pair.size() - 2, 0, 0},
        {"width 0", &rgba, 0, 16, 0},
        {"height 0", &rgba, 0, 12, 0},
        {"width over 1024", &rgba, 0, 16, 2048},
        {"more mips than levels", &rgba, 0, 28, 4},
        {"a huge mip count", &cmpr, 0, 28, 0xFFFFFFFFu},
        {"a size the texels do not cover", &cmpr, 0, 16, 64},
    };
    using Why = CookedTextureRefusal;
    // Entry i belongs to cases[i], so both tables must be reordered together; the assertion below
    // compares just their lengths. The reasons also fix the order of the checks: a width of 2048
    // on this small file would fail the length check too, yet it must be reported as too large.
    const Why whys[] = {Why::NoHeader,    Why::TexelsShort, Why::TexelsShort, Why::TexelsShort,
                        Why::TexelsShort, Why::ZeroSide,    Why::ZeroSide,    Why::TooLarge,
                        Why::TooManyMips, Why::TooManyMips, Why::TexelsShort};
    static_assert(sizeof(whys) / sizeof(whys[0]) == sizeof(cases) / sizeof(cases[0]));
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        std::vector<u8> bytes = *c.base;
        if (c.keep)
            bytes.resize(c.keep);
        if (c.field)
            texTestPut32(bytes, c.field, c.value);
        CookedTextureLayout l;
        // Starts as None, so a refusal that forgot to give its reason would fail the comparison.
        Why why = Why::None;
        EXPECT_FALSE(readCookedTextureLayout(bytes.data(), u32(bytes.size()), l, &why));
        EXPECT_EQ(why, whys[i]);
    }
    // The report names the size the renderer does not take.
    std::vector<u8> big = rgba;
    // The message is built from the layout, so the reader has to fill in width and height before
    // it refuses the file. Leaving the layout untouched on failure would put wrong numbers in the
    // report.
    texTestPut32(big, 12, 4096);
    texTestPut32(big, 16, 4096);
    CookedTextureLayout bigLayout;
    Why why = Why::None;
    EXPECT_FALSE(readCookedTextureLayout(big.data(), u32(big.size()), bigLayout, &why));
    char text[128];
    formatCookedTextureRefusal(why, bigLayout, text, sizeof(text));
    EXPECT_STREQ(text, "it is 4096 x 4096, larger than the 1024 x 1024 the renderer takes");
    CookedTextureLayout l;
    // A null pointer is refused even with a length large enough for a header. The reason argument
    // is optional, as this call shows.
    EXPECT_FALSE(readCookedTextureLayout(nullptr, 500, l));
    // The writer's files themselves pass.
    for (const std::vector<u8>* f : {&rgba, &cmpr, &pair})
        EXPECT_TRUE(readCookedTextureLayout(f->data(), u32(f->size()), l));
}

// ---- loading

TEST_F(WiiTextureTest, HandWrittenFilesOfEachKindLoadAsStored) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;

    // 32-bit: a 2 x 2 image, A R G B per texel, fills one whole tile.
    std::vector<u8> argb = handHeader(2, 2, 0, 0x12345678u);
    const u8 texels[16] = {0xA0, 0x10, 0x20, 0x30, 0xA1, 0x11, 0x21, 0x31,
                           0xA2, 0x12, 0x22, 0x32, 0xA3, 0x13, 0x23, 0x33};
    argb.insert(argb.end(), texels, texels + 16);
    put("t/argb.tga", argb);
    Texture a(Path("t/argb.tga"));
    ASSERT_EQ(gfx.loadTextureCooked(&a, "t/argb.tga"), 1);
    ASSERT_TRUE(a.hasPixelData());
    // A 32-bit tile stores its 16 texels in two blocks: bytes 0 to 31 hold the alpha and red
    // pairs, bytes 32 to 63 the green and blue pairs. A row of four texels takes 8 bytes in each
    // block, so row 1 starts at 8 and 40. The zeros left in the expected tile are the padding
    // texels.
    std::vector<u8> tile(64, 0);
    const u8 ar[8] = {0xA0, 0x10, 0xA1, 0x11}, gb[8] = {0x20, 0x30, 0x21, 0x31};
    std::memcpy(&tile[0], ar, 4); // row 0: texels 0 and 1
    std::memcpy(&tile[32], gb, 4);
    const u8 ar1[4] = {0xA2, 0x12, 0xA3, 0x13}, gb1[4] = {0x22, 0x32, 0x23, 0x33};
    std::memcpy(&tile[8], ar1, 4); // row 1: tile texels 4 and 5
    std::memcpy(&tile[40], gb1, 4);
    EXPECT_EQ(std::vector<u8>(static_cast<u8*>(a.getPixelData()), static_cast<u8*>(a.getPixelData()) + 64), tile);
    EXPECT_EQ(a.getPixFormat(), Texture::PF_RGBA);
    EXPECT_EQ(a.m_colorObj.format, u32(GX_TF_RGBA8));
    EXPECT_EQ(a.m_colorObj.width, 2);
    EXPECT_EQ(a.m_colorObj.mipmap, 0);
    EXPECT_EQ(a.m_colorObj.wrapS, u32(GX_REPEAT));
    // The minification filter blends between mips even though this file has none; the highest
    // level, the fourth parameter, is what confines sampling to level 0. With one mip it becomes
    // 1, as the compressed case below shows.
    EXPECT_EQ(a.m_colorObj.lodParams[0], u32(GX_LIN_MIP_LIN));
    EXPECT_EQ(a.m_colorObj.lodParams[1], u32(GX_LINEAR));
    EXPECT_EQ(gxrec::asFloat(a.m_colorObj.lodParams[3]), 0.f);
    EXPECT_FLOAT_EQ(a.m_colorObj.lodBias, -0.7f);
    EXPECT_EQ(a.m_colorObj.edgeLod, 1);
    EXPECT_EQ(a.m_colorObj.biasClamp, 0);
    EXPECT_EQ(a.getWidth(), 2u);
    EXPECT_EQ(a.getDataSize().height, 2u);
    EXPECT_FLOAT_EQ(a.getInvDataWidth(), 0.5f);

    // Compressed: an 8 x 8 tile with one mip (a second tile), copied as
    // stored; anisotropy code 2.
    std::vector<u8> cmpr = handHeader(8, 8, 1, 0x31545844u, floatBits(2.5f), 0, 0, 2);
    // Consecutive bytes differ by 3 and run from 1 to 190 without repeating, so a byte copied to
    // the wrong place shows up.
    for (int i = 0; i < 64; ++i)
        cmpr.push_back(u8(i * 3 + 1));
    put("t/cmpr.tga", cmpr);
    Texture c(Path("t/cmpr.tga"));
    ASSERT_EQ(gfx.loadTextureCooked(&c, "t/cmpr.tga"), 1);
    EXPECT_EQ(std::vector<u8>(static_cast<u8*>(c.getPixelData()), static_cast<u8*>(c.getPixelData()) + 64),
              std::vector<u8>(cmpr.begin() + 128, cmpr.end()));
    EXPECT_EQ(c.getPixFormat(), Texture::PF_CMPR);
    EXPECT_EQ(c.getMipCount(), 1u);
    EXPECT_EQ(c.m_colorObj.format, u32(GX_TF_CMPR));
    EXPECT_EQ(c.m_colorObj.mipmap, 1);
    EXPECT_EQ(gxrec::asFloat(c.m_colorObj.lodParams[3]), 1.f);
    // 2.5 stored, minus the loader's 0.7.
    EXPECT_FLOAT_EQ(c.m_colorObj.lodBias, 1.8f);
    EXPECT_EQ(c.m_colorObj.maxAniso, u32(GX_ANISO_1));

    // Two textures, half-size alpha: halves of 96 bytes (16 x 8 with one
    // mip: 64 + 32), the alpha part drops level 0 (64 bytes).
    std::vector<u8> pair = handHeader(16, 8, 1, 0x41504D43u, 0, 1, 0, 1);
    // Each byte equals its offset after the header, running from 0 to 191, so the comparisons
    // below also prove which part of the file was copied.
    for (int i = 0; i < 192; ++i)
        pair.push_back(u8(i));
    put("t/pair.tga", pair);
    Texture p(Path("t/pair.tga"));
    ASSERT_EQ(gfx.loadTextureCooked(&p, "t/pair.tga"), 1);
    EXPECT_EQ(p.getPixFormat(), Texture::PF_CMPR_ALPHA);
    const u8* pixels = static_cast<const u8*>(p.getPixelData());
    EXPECT_EQ(std::vector<u8>(pixels, pixels + 96), std::vector<u8>(pair.begin() + 128, pair.begin() + 224));
    // The second half starts at 128 + 96 = 224, and its dropped level 0 takes 64 bytes, which
    // gives 288. The 32 bytes left sit directly behind the 96 colour bytes in the texel buffer.
    EXPECT_EQ(std::vector<u8>(pixels + 96, pixels + 128), std::vector<u8>(pair.begin() + 288, pair.end()));
    EXPECT_EQ(p.m_colorObj.width, 16);
    EXPECT_EQ(p.m_alphaObj.texels, pixels + 96);
    EXPECT_EQ(p.m_alphaObj.width, 8);
    EXPECT_EQ(p.m_alphaObj.height, 4);
    EXPECT_EQ(p.m_alphaObj.format, u32(GX_TF_CMPR));
    // With its full-size level dropped, the alpha texture has a single level left, so its highest
    // level is 0 although the header still says one mip.
    EXPECT_EQ(gxrec::asFloat(p.m_alphaObj.lodParams[3]), 0.f);
    EXPECT_EQ(p.m_colorObj.maxAniso, u32(GX_ANISO_2));
    EXPECT_FLOAT_EQ(p.getAspectRatio(), 2.f);
    EXPECT_EQ(gfx.getRefusedTextureCount(), 0u);
}

TEST_F(WiiTextureTest, RefusedUnreadableAndMissingFilesLeaveTheTextureEmptyAndCountAsLoaded) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    // The renderer is not handed this manager, yet its load failures are recorded there, so it has
    // to exist before the first load.
    ResourceManager resources;
    std::vector<u8> cut =
        tools::writeCookedTexture(CookedTextureKind::Compressed, tools::mipChain(tools::solidLevel(8, 8, ~0u), 3));
    cut.resize(cut.size() / 2);
    put("t/cut.tga", cut);
    put("t/empty.tga", {});
    put("t/big.tga", handHeader(4096, 4096, 0, 0x31545844u));
    put("t/listed.tga", cut);
    // The file stays present under its cooked name but cannot be opened, which separates this case
    // from the missing file at the end of the table. The key must be built exactly as in put.
    m_files.unopenable.insert(testsupport::MemoryFileManager::key(m_server.getCookedName(String("t/listed.tga"), 1)));
    struct Case {
        const char* path;
        const char* cause; // null: missing, no failure recorded
    };
    const Case cases[] = {
        {"t/cut.tga", "the file is damaged or cut off: its texels are shorter than its header says"},
        {"t/empty.tga", "the file is empty (0 bytes)"},
        {"t/big.tga", "it is 4096 x 4096, larger than the 1024 x 1024 the renderer takes"},
        {"t/listed.tga", "listed in level_WII.ipk, but its copy lies past the end of the bundle"},
        {"t/none.tga", nullptr},
    };
    u32 failures = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Texture t{Path(c.path)};
        // The answer is 1 for a bad file as well as for a good one. It means the load is finished,
        // not that there are texels, so callers have to ask hasPixelData.
        EXPECT_EQ(gfx.loadTextureCooked(&t, c.path), 1);
        EXPECT_FALSE(t.hasPixelData());
        EXPECT_EQ(t.getWidth(), 0u);
        // A missing file adds neither an error nor a refusal. Since it comes last, the totals
        // after the loop would reveal one that was counted.
        if (!c.cause)
            continue;
        ++failures;
        ASSERT_EQ(resources.getErrorCount(), failures);
        ResourceManager::ResourceError error;
        // Errors are appended in order, so the newest one sits at the running count minus one.
        ASSERT_TRUE(resources.getError(failures - 1, error));
        EXPECT_EQ(error.m_type, ResourceManager::ResourceError::LoadFailed);
        EXPECT_STREQ(error.m_cause.cStr(), c.cause);
    }
    EXPECT_EQ(resources.getErrorCount(), failures);
    EXPECT_EQ(gfx.getRefusedTextureCount(), failures);
}

// On the main thread's loading path (no loading thread) a refused file is
// read once: the texture counts as loaded, without data, with one failure.
TEST_F(WiiTextureTest, ARefusedFileIsReadOnceOnTheMainThreadPath) {
    InitialisedWii w;
    ResourceManager resources;
    std::vector<u8> cut = tools::writeCookedTexture(CookedTextureKind::Rgba32, {tools::solidLevel(8, 8, ~0u)});
    // The full file is 128 + 8 * 8 * 4 = 384 bytes. At 200 the header is intact and 72 of the 256
    // texel bytes remain, so the refusal comes from the length and not from the header.
    cut.resize(200);
    put("t/cut.tga", cut);
    const ResourceID id = resources.newResourceIDFromFile(Resource::ResourceType_Texture, Path("t/cut.tga"));
    ASSERT_TRUE(id.isValid());
    resources.queryAddUserToResourcePhysicalData(id);
    // Several rounds are run on purpose: if the refused texture were still considered unloaded, a
    // later round would open the file again and the open count would exceed 1.
    for (int frame = 0; frame < 4; ++frame) {
        resources.synchronize();
        resources.updateFilesToLoad();
    }
    EXPECT_EQ(m_files.opens, 1);
    EXPECT_TRUE(id.getResource()->isPhysicallyLoaded());
    EXPECT_FALSE(static_cast<Texture*>(id.getResource())->hasPixelData());
    EXPECT_EQ(resources.getErrorCount(), 1u);
    EXPECT_TRUE(resources.getPendingLoads().empty());
    // Takes back the user added above and lets the manager process that before it goes out of
    // scope.
    resources.queryRemoveUserToResourcePhysicalData(id);
    resources.synchronize();
}

TEST_F(WiiTextureTest, TheCookedFileWordDecidesWhetherTheFileIsRead) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    put("t/flag.tga", tools::writeCookedTexture(CookedTextureKind::Rgba32, {tools::solidLevel(4, 4, ~0u)}));
    Texture t(Path("t/flag.tga"));
    // The result is 1 with or without a read, so the open count and the missing texels are what
    // prove that the file was skipped.
    EXPECT_EQ(gfx.loadTexture(&t, "t/flag.tga", 0), 1); // word 0: nothing read
    EXPECT_EQ(m_files.opens, 0);
    EXPECT_FALSE(t.hasPixelData());
    ASSERT_TRUE(t.isPhysicalExist()); // finds the cooked file, sets the word
    EXPECT_EQ(t.getCookedFileFound(), 1);
    EXPECT_EQ(gfx.loadTexture(&t, "t/flag.tga", 0), 1);
    EXPECT_TRUE(t.hasPixelData());
    // Through the resource: Texture::tryLoadFile asks the renderer.
    Texture u(Path("t/flag.tga"));
    // This check has to come before tryLoadFile: a fresh texture has the word at 0, and the
    // renderer would then report success without reading anything.
    ASSERT_TRUE(u.isPhysicalExist());
    EXPECT_TRUE(u.tryLoadFile());
    EXPECT_EQ(u.getWidth(), 4u);
}

TEST_F(WiiTextureTest, AFailedFileBufferFailsTheLoad) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    const std::vector<u8> file =
        tools::writeCookedTexture(CookedTextureKind::Rgba32, {tools::solidLevel(4, 4, 0x11223344u)});
    put("t/a.tga", file);
    // The fault is chosen by size. The file takes 128 + 64 = 192 bytes and its texels 64, so the
    // buffer for the file fails and not the one for the texels.
    RendererAllocFaults::failSize = file.size();
    Texture t(Path("t/a.tga"));
    // Running out of memory answers 0, unlike a refused file, which answers 1 and raises the
    // refusal count. The difference matters because the file itself is good here.
    EXPECT_EQ(gfx.loadTextureCooked(&t, "t/a.tga"), 0);
    EXPECT_FALSE(t.hasPixelData());
    EXPECT_EQ(gfx.getRefusedTextureCount(), 0u);
}

// ---- tiling

TEST(WiiTextureTilingTest, LevelsTakeWholeTilesAndReadNothingOutside) {
    struct Case {
        u32 w, h, mips;
    };
    // These cover one exact tile, two tiles side by side, a level smaller than a tile, a level
    // whose right and bottom tiles are partial, and mips that shrink below a tile.
    for (const Case& c : {Case{4, 4, 0}, Case{8, 4, 0}, Case{2, 2, 0}, Case{6, 6, 2}, Case{4, 4, 2}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " mips " << c.mips);
        // Linear A, R, G, B levels of distinct texels, in an exact-size block.
        std::vector<std::vector<u32>> levels;
        std::vector<u8> src;
        u32 w = c.w, h = c.h;
        for (u32 m = 0; m <= c.mips; ++m) {
            std::vector<u32> rgba;
            for (u32 i = 0; i < w * h; ++i) {
                // From one texel to the next the red, green and blue values rise by 1, 3 and 5, so
                // the channels differ as well as the positions: texel 1 of the first level is
                // 0x410305FF.
                const u32 v = (m << 28) | (i * 0x010305u + 0x400000u);
                const u32 px = (v << 8) | 0xFFu; // R G B A
                rgba.push_back(px);
                // The source has alpha first, while the expected list keeps alpha in the lowest
                // byte. Mixing up the two orders would make the comparison fail.
                src.push_back(0xFF);
                src.push_back(u8(px >> 24));
                src.push_back(u8(px >> 16));
                src.push_back(u8(px >> 8));
            }
            levels.push_back(rgba);
            // Odd sizes round down and a side never falls below 1: 6 goes to 3, then to 1.
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
        }
        const u32 size = GXGetTexBufferSize(u16(c.w), u16(c.h), GX_TF_RGBA8, c.mips ? GX_TRUE : GX_FALSE, u8(c.mips));
        std::vector<u8> dst(size, 0xCD);
        // The vector filled by push_back may own spare capacity, where a read past the end would
        // go unnoticed by the address sanitizer. The copy normally has none.
        std::vector<u8> exactSrc(src); // a vector of exactly the linear bytes
        GFXAdapter_WII::GDK_images_TileForWii(dst.data(), exactSrc.data(), u16(c.w), u16(c.h), c.mips);
        w = c.w, h = c.h;
        u32 at = 0;
        for (u32 m = 0; m <= c.mips; ++m) {
            EXPECT_EQ(decodeLevel(dst.data() + at, w, h, GX_TF_RGBA8), levels[m]) << "level " << m;
            // The linear source has no padding between levels, but the tiled result does, so the
            // offset moves by whole tiles. For 6 x 6 with two mips it goes 256, 320, 384, which is
            // the size asked for the full chain.
            at += GXGetTexBufferSize(u16(w), u16(h), GX_TF_RGBA8, GX_FALSE, 0);
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
        }
        EXPECT_EQ(at, size);
    }
    // The sizes: a 2 x 2 level and every level under 4 x 4 take a whole
    // 64-byte tile; 6 x 6 with two mips is 4 + 1 + 1 tiles.
    EXPECT_EQ(GXGetTexBufferSize(2, 2, GX_TF_RGBA8, GX_FALSE, 0), 64u);
    EXPECT_EQ(GXGetTexBufferSize(8, 4, GX_TF_RGBA8, GX_FALSE, 0), 128u);
    EXPECT_EQ(GXGetTexBufferSize(6, 6, GX_TF_RGBA8, GX_TRUE, 2), 384u);
    // Padding texels of a partial tile are zero: 2 x 2 keeps 12 empty texels.
    std::vector<u8> src(16, 0x77), dst(64, 0xCD);
    GFXAdapter_WII::GDK_buffer_TileForWii(dst.data(), src.data(), 2, 2, 32);
    // Texel i has its alpha at byte 2i and its blue at 32 + 2i + 1. Columns and rows 0 and 1 of
    // the tile come from the image: i = 5 is inside, i = 2 is not. The outside texels must have
    // been written as zero, since the buffer started as 0xCD.
    for (u32 i = 0; i < 16; ++i) {
        const bool inside = (i % 4) < 2 && (i / 4) < 2;
        EXPECT_EQ(dst[2 * i], inside ? 0x77 : 0) << i;
        EXPECT_EQ(dst[32 + 2 * i + 1], inside ? 0x77 : 0) << i;
    }
}

TEST(WiiTextureTilingTest, SixteenAndEightBitTilesAndUnknownDepths) {
    // 16 bits: 4 x 4 tiles of 32 bytes, each texel's two bytes in order.
    std::vector<u8> src16(8 * 4 * 2);
    // A byte's value is its linear offset, so the expected numbers below are source positions. A
    // source row is 8 texels of 2 bytes, so row 1 starts at 16 and texel (4, 0) lies at 8.
    for (size_t i = 0; i < src16.size(); ++i)
        src16[i] = u8(i);
    std::vector<u8> dst16(64, 0xCD);
    GFXAdapter_WII::GDK_buffer_TileForWii(dst16.data(), src16.data(), 8, 4, 16);
    EXPECT_EQ(dst16[0], 0);
    EXPECT_EQ(dst16[8], 16 * 1); // tile 0, row 1 starts with texel (0, 1)
    EXPECT_EQ(dst16[32], 8);     // tile 1 starts with texel (4, 0)
    // 8 bits: 8 x 4 tiles.
    std::vector<u8> src8(16 * 4);
    // The same numbering for rows of 16 one-byte texels. A tile row is 8 bytes wide, so byte 8 of
    // the first tile comes from source offset 16, and the second tile starts with source offset 8.
    for (size_t i = 0; i < src8.size(); ++i)
        src8[i] = u8(i);
    std::vector<u8> dst8(64, 0xCD);
    GFXAdapter_WII::GDK_buffer_TileForWii(dst8.data(), src8.data(), 16, 4, 8);
    EXPECT_EQ(dst8[8], 16); // row 1 of tile 0
    EXPECT_EQ(dst8[32], 8); // tile 1
    // A depth of 24 bits has no tiling here. The call must leave the destination as it was, and it
    // reports nothing to the caller.
    std::vector<u8> untouched(64, 0xCD), none = untouched;
    GFXAdapter_WII::GDK_buffer_TileForWii(none.data(), src8.data(), 4, 4, 24);
    EXPECT_EQ(none, untouched);
}

// ---- drawn by the rasteriser

class WiiTextureRasterTest : public WiiTextureTest {
protected:
    void SetUp() override {
        WiiTextureTest::SetUp();
        // The tests of this fixture read pixels back, so drawing has to produce them. The switch
        // is set before the test body starts the renderer.
        HostGetConfig()->rasterise = 1;
    }
};

TEST_F(WiiTextureRasterTest, WrittenFilesDrawEachMipInItsColour) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    // 64 x 64 with three mips; a stored bias of 0.7 cancels the loader's
    // -0.7, so a quad of 64 / 2^k pixels samples level k.
    const u32 colours[4] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu};
    std::vector<TextureLevel> levels;
    for (u32 m = 0; m < 4; ++m)
        levels.push_back(tools::solidLevel(64 >> m, 64 >> m, colours[m]));
    for (CookedTextureKind kind : {CookedTextureKind::Rgba32, CookedTextureKind::Compressed}) {
        SCOPED_TRACE(u32(kind));
        put("t/mips.tga", tools::writeCookedTexture(kind, levels, {0.7f, 0, 0, 0}));
        Texture t(Path("t/mips.tga"));
        ASSERT_EQ(gfx.loadTextureCooked(&t, "t/mips.tga"), 1);
        gxtest::pixelSpace();
        gxtest::texturedState();
        // The wrap modes have to be set before SetTexture, because binding copies them into the
        // texture loads. Changing them afterwards would not affect the texture already bound.
        gfx.setSamplerState(0, GFXSAMP_ADDRESSU, GFXTADDRESS_CLAMP);
        gfx.setSamplerState(0, GFXSAMP_ADDRESSV, GFXTADDRESS_CLAMP);
        gfx.SetTexture(0, &t, 0);
        // The second kind is loaded after the first was freed and may land at the same address, so
        // texels cached from the first round must not be used for it.
        GXInvalidateTexAll();
        f32 x = 10.f;
        for (u32 m = 0; m < 4; ++m) {
            const f32 side = f32(64 >> m);
            // The full texture is mapped onto a shrinking square, so a pixel covers 1, 2, 4 and
            // then 8 texels of level 0, which selects levels 0 to 3. The squares start at x = 10,
            // 84, 126 and 152, always 10 pixels apart.
            gxtest::texQuad(x, 10.f, x + side, 10.f + side, 0.f, 0.f, 1.f, 1.f);
            // Reads the middle of the square, away from its edges. The pixel comes back as 24-bit
            // RGB, so the shift drops the alpha: 0xFF0000FF is compared as 0xFF0000.
            EXPECT_EQ(gxtest::pixel(u32(x + side / 2), u32(10.f + side / 2)), colours[m] >> 8) << "level " << m;
            x += side + 10.f;
        }
        gfx.cleanupTexture(&t);
    }
    EXPECT_EQ(GXHostGetRasterStats()->unsupported, 0u);
}

// The two-texture kind keeps each half from its first used byte to its end:
// 64 x 64 with two mips and both flags has halves of H = 2688 bytes (levels
// of 2048, 512 and 128); the colour part skips S = 2560 and keeps 128, the
// alpha part skips K = 128 (the colour level at index 2) and keeps 2560.
TEST_F(WiiTextureTest, TwoTextureBuffersHoldTheHalvesFromTheirFirstUsedByte) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    const std::vector<u8> file = tools::writeCookedTexture(
        CookedTextureKind::CompressedAlpha, tools::mipChain(tools::solidLevel(64, 64, 0x204060FFu), 2), {0.f, 1, 1, 0});
    ASSERT_EQ(file.size(), 128u + 2 * 2688u);
    CookedTextureLayout l;
    ASSERT_TRUE(readCookedTextureLayout(file.data(), u32(file.size()), l));
    EXPECT_EQ(l.colorBytes, 128u);
    EXPECT_EQ(l.alphaBytes, 2560u);
    // The buffer is the sum of the two kept parts, 128 + 2560. It equals the size of one half
    // because the alpha skips exactly as many bytes as the colour keeps.
    EXPECT_EQ(l.texelBufferBytes(), 2688u);
    EXPECT_EQ(l.colorOffset, 128u + 2560u);
    EXPECT_EQ(l.alphaOffset, 128u + 2688u + 128u);
    put("t/pair.tga", file);
    Texture t(Path("t/pair.tga"));
    ASSERT_EQ(gfx.loadTextureCooked(&t, "t/pair.tga"), 1);
    const u8* pixels = static_cast<const u8*>(t.getPixelData());
    EXPECT_EQ(t.m_alphaObj.texels, pixels + 128);
    // Builds the expected buffer from the file itself: the last 128 bytes of the colour half,
    // followed directly by the alpha half without its first 128 bytes.
    std::vector<u8> parts(file.begin() + 128 + 2560, file.begin() + 128 + 2688);
    parts.insert(parts.end(), file.begin() + 128 + 2688 + 128, file.end());
    EXPECT_EQ(std::vector<u8>(pixels, pixels + 2688), parts);
}

TEST_F(WiiTextureTest, TwoTextureFilesKeepTheAlphaAsGrey) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    // Colour red, alpha 0xE7 (a grey that both 5- and 6-bit channels keep).
    const std::vector<TextureLevel> levels = tools::mipChain(tools::solidLevel(16, 16, 0xFF0000E7u), 1);
    put("t/pair.tga", tools::writeCookedTexture(CookedTextureKind::CompressedAlpha, levels));
    Texture t(Path("t/pair.tga"));
    ASSERT_EQ(gfx.loadTextureCooked(&t, "t/pair.tga"), 1);
    const std::vector<u32> colour = decodeLevel(static_cast<const u8*>(t.m_colorObj.texels), 16, 16, GX_TF_CMPR);
    const std::vector<u32> alpha = decodeLevel(static_cast<const u8*>(t.m_alphaObj.texels), 16, 16, GX_TF_CMPR);
    // The colour texture comes out opaque: the alpha of 0xE7 is carried by the second texture
    // alone, as equal red, green and blue. The 256 entries are the 16 x 16 level 0.
    EXPECT_EQ(colour, std::vector<u32>(256, 0xFF0000FFu));
    // The grey survives exactly: 0xE7 is 11100111 in binary, its top 5 bits 11100 and top 6 bits
    // 111001 both expand back to 11100111. Most other greys would need a tolerance here.
    EXPECT_EQ(alpha, std::vector<u32>(256, 0xE7E7E7FFu));
}

// ---- binding and freeing

TEST_F(WiiTextureTest, BindingTakesTheWrapModesAndTheSecondStage) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    put("t/pair.tga",
        tools::writeCookedTexture(CookedTextureKind::CompressedAlpha, {tools::solidLevel(8, 8, 0x204060FFu)}));
    Texture t(Path("t/pair.tga"));
    ASSERT_EQ(gfx.loadTextureCooked(&t, "t/pair.tga"), 1);

    struct Wrap {
        u32 type;
        int value;
        u32 s, t;
    };
    // The rows build on one another, because each sets one direction and the other keeps its last
    // mode: row 2 changes T while S is still the mirror from row 1. Value 1 mirrors, 2 clamps, and
    // 0 and the unknown 7 repeat.
    const Wrap wraps[] = {{GFXSAMP_ADDRESSU, 1, GX_MIRROR, GX_REPEAT},
                          {GFXSAMP_ADDRESSV, 2, GX_MIRROR, GX_CLAMP},
                          {GFXSAMP_ADDRESSU, 7, GX_REPEAT, GX_CLAMP},
                          {5, 2, GX_CLAMP, GX_CLAMP}, // any other type sets S
                          {GFXSAMP_ADDRESSV, 0, GX_CLAMP, GX_REPEAT}};
    for (const Wrap& c : wraps) {
        // The mode is set on stage 3 but the texture is bound on stage 1, and the loads still
        // carry it. The wrap modes are shared by the stages, so a caller that changes them affects
        // the next texture bound anywhere.
        gfx.setSamplerState(3, GFX_SAMPLERSTATETYPE(c.type), c.value);
        // Clears the recorded stream so that just the loads of the following bind are counted.
        GXHostClearStream();
        gfx.SetTexture(1, &t, 0);
        std::vector<GXHostRecord> loads;
        for (const GXHostRecord& r : gxrec::all())
            if (r.type == GXREC_TEXLOAD)
                loads.push_back(r);
        // A two-texture binding occupies two maps: the colour goes to the stage asked for and the
        // alpha to the one after it. Whatever was in that next map is replaced.
        ASSERT_EQ(loads.size(), 2u);
        EXPECT_EQ(loads[0].data[0], u32(GX_TEXMAP1));
        EXPECT_EQ(loads[1].data[0], u32(GX_TEXMAP2));
        for (const GXHostRecord& r : loads) {
            EXPECT_EQ(r.data[6], c.s);
            EXPECT_EQ(r.data[7], c.t);
        }
    }
    EXPECT_EQ(gfx.getCurrentTexture(), &t);
    EXPECT_EQ(gfx.getCurrentTextureFormat(), u32(Texture::PF_CMPR_ALPHA));

    // This entry point takes the texture's address as an integer, and 0 unbinds.
    gfx.SetTextureBind(0, 0, 1);
    EXPECT_EQ(gfx.getCurrentTexture(), nullptr);
    gfx.SetTextureBind(0, reinterpret_cast<uPtr>(&t), 1);
    EXPECT_EQ(gfx.getCurrentTexture(), &t);
    Texture empty(Path("t/empty.tga"));
    GXHostClearStream();
    // A texture without texels behaves like null when bound: it clears the current texture instead
    // of leaving the previous one in place.
    gfx.SetTexture(0, &empty, 0);
    EXPECT_EQ(gfx.getCurrentTexture(), nullptr);
    // Binds a real texture again first, since otherwise the null bind would have nothing to clear.
    gfx.SetTexture(0, &t, 0);
    gfx.SetTexture(0, nullptr, 0);
    EXPECT_EQ(gfx.getCurrentTexture(), nullptr);
}

TEST_F(WiiTextureTest, CleanupFreesTheTexelsAndForgetsTheCurrentTexture) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    put("t/a.tga", tools::writeCookedTexture(CookedTextureKind::Rgba32, {tools::solidLevel(4, 4, ~0u)}));
    Texture t(Path("t/a.tga"));
    ASSERT_EQ(gfx.loadTextureCooked(&t, "t/a.tga"), 1);
    gfx.SetTexture(0, &t, 0);
    ASSERT_EQ(gfx.getCurrentTexture(), &t);
    GXHostClearStream();
    gfx.cleanupTexture(&t);
    EXPECT_FALSE(t.hasPixelData());
    // The draw code reads the current texture: it must not stay on a freed one.
    EXPECT_EQ(gfx.getCurrentTexture(), nullptr);
    // Freed memory may be reused for other texels, so the processor's texture cache must be
    // dropped along with the texture. The stream was cleared just before the call, so this count
    // covers the clean-up alone.
    EXPECT_EQ(gxrec::calls(GXCALL_InvalidateTexAll).size(), 1u);
    gfx.setTev(GFXAdapter_WII::Tev_Tex);
    gfx.finalizeTevSetting(); // untextured: one stage, no coordinates
    EXPECT_EQ(gxrec::calls(GXCALL_SetNumTexGens).back()[0], 0u);
    // Loading again over loaded data frees the old texels first (ASan).
    ASSERT_EQ(gfx.loadTextureCooked(&t, "t/a.tga"), 1);
    ASSERT_EQ(gfx.loadTextureCooked(&t, "t/a.tga"), 1);
    // The resource's own release goes through the renderer too.
    t.flushPhysicalData();
    // The release leaves no pointer to the freed texels, so the texture can be destroyed or loaded
    // again afterwards.
    EXPECT_FALSE(t.hasPixelData());
}

TEST_F(WiiTextureTest, BlankTexturesOfEachFormat) {
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    EXPECT_EQ(GFXAdapter_WII::PixFormat_TO_GXTexFmt(1), u32(GX_TF_RGBA8));
    EXPECT_EQ(GFXAdapter_WII::PixFormat_TO_GXTexFmt(2), u32(GX_TF_RGBA8));
    EXPECT_EQ(GFXAdapter_WII::PixFormat_TO_GXTexFmt(11), u32(GX_TF_RGB565));
    EXPECT_EQ(GFXAdapter_WII::PixFormat_TO_GXTexFmt(13), u32(GX_TF_IA8));
    // A format the table does not know falls back to RGBA8.
    EXPECT_EQ(GFXAdapter_WII::PixFormat_TO_GXTexFmt(99), u32(GX_TF_RGBA8));
    struct Case {
        u32 pixFormat, colorFormat, colorSize, alphaSize;
    };
    // The height of 10 is rounded up to 12 because the tiles of these formats are 4 lines high;
    // the width of 40 already fits. Format 11 needs two textures, 40 * 12 * 2 = 960 bytes of
    // colour and 480 bytes of 8-bit alpha, in one block of 1440.
    const Case cases[] = {{1, GX_TF_RGBA8, 40 * 12 * 4, 0},
                          {11, GX_TF_RGB565, 40 * 12 * 2, 40 * 12},
                          {13, GX_TF_IA8, 40 * 12 * 2, 0},
                          {2, GX_TF_RGBA8, 40 * 12 * 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixFormat);
        Texture t(Path("blank"));
        ASSERT_TRUE(gfx.createDynamicTexture(&t, 40, 10, c.pixFormat));
        const u8* p = static_cast<const u8*>(t.getPixelData());
        ASSERT_NE(p, nullptr);
        // The graphics processor takes texture addresses in units of 32 bytes. The alpha part
        // keeps this alignment too, because 960 is a multiple of 32.
        EXPECT_EQ(uPtr(p) % 32, 0u);
        // Covers the padding lines and the alpha part as well as the visible texels.
        for (u32 i = 0; i < c.colorSize + c.alphaSize; ++i)
            ASSERT_EQ(p[i], 0) << i;
        EXPECT_EQ(t.m_colorObj.format, c.colorFormat);
        EXPECT_EQ(t.m_colorObj.wrapS, u32(GX_CLAMP));
        EXPECT_EQ(t.m_colorObj.wrapT, u32(GX_CLAMP));
        EXPECT_EQ(t.m_colorObj.mipmap, 0);
        EXPECT_EQ(t.m_colorObj.lodParams[0], u32(GX_LINEAR));
        EXPECT_EQ(t.m_colorObj.maxAniso, u32(GX_ANISO_1));
        if (c.alphaSize) {
            EXPECT_EQ(t.m_alphaObj.format, u32(GX_TF_I8));
            EXPECT_EQ(static_cast<const u8*>(t.m_alphaObj.texels), p + c.colorSize);
        }
        EXPECT_EQ(t.getMipCount(), 0u);
        EXPECT_EQ(u32(t.getPixFormat()), c.pixFormat);
        EXPECT_EQ(t.getWidth(), 40u);
        // The texture reports the height that was asked for, not the padded 12 lines. The ratio of
        // 4 and the inverse height of 0.1 follow from it.
        EXPECT_EQ(t.getDataSize().height, 10u);
        EXPECT_FLOAT_EQ(t.getAspectRatio(), 4.f);
        EXPECT_FLOAT_EQ(t.getInvDataHeight(), 0.1f);
        gfx.cleanupTexture(&t);
    }
    Texture t(Path("blank"));
    // A side of 0 is refused before the fault for the next allocation is armed.
    EXPECT_FALSE(gfx.createDynamicTexture(&t, 0, 10, 1));
    // The fault counter runs on from start-up, so the next allocation is the number already seen
    // plus one. The failure must leave the texture without texels.
    RendererAllocFaults::failAt = RendererAllocFaults::seen + 1;
    EXPECT_FALSE(gfx.createDynamicTexture(&t, 16, 16, 1));
    EXPECT_FALSE(t.hasPixelData());
    // A texture size with height 0 keeps the ratio.
    gfx.setTextureSize(&t, Size{8, 0});
    EXPECT_EQ(t.getWidth(), 8u);
    EXPECT_FLOAT_EQ(t.getAspectRatio(), 1.f);
}

} // namespace
} // namespace ZOK
