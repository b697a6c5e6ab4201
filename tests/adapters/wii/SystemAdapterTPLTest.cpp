// Texture-palette pictures: the file checks on hand-written and written
// files, the conversion marks, reading from the disc, and the drawn quad
// with its side bars.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <sdk/dvd/DVDHost.h>
#include <sdk/tpl/tpl.h>

#include "adapters/wii/SystemAdapter_TPL.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "engine/adapters/GFXAdapter.h"
#include "tests/sdk/gx/GXRasterSupport.h"
#include "tools/bundle_writer/BundleWriter.h"
#include "tools/writers/TplWriter.h"

namespace ZOK {
namespace {

// A view of the vector's own bytes, not a copy: unpack() writes its marks straight into the
// vector, and the pointer is good until the vector reallocates.
TPLPalette* asTpl(std::vector<u8>& bytes) { return reinterpret_cast<TPLPalette*>(bytes.data()); }

// Stores the highest byte first, the file's order, whatever the host's own order is. 0x0020AF30
// becomes 00 20 AF 30.
void put32(std::vector<u8>& b, size_t at, u32 v) {
    b[at] = u8(v >> 24), b[at + 1] = u8(v >> 16), b[at + 2] = u8(v >> 8), b[at + 3] = u8(v);
}

// One 4 x 4 RGBA8 picture with a palette header, laid out by hand: header
// at 0, table at 12, texture header at 32, palette header at 68, palette
// entries at 80, texels at 96.
std::vector<u8> handWrittenTpl() {
    // The texels take 4 x 4 x 4 = 64 bytes from 96, so the file ends exactly at 160 and there is
    // no slack: moving them by one byte already runs past the end.
    std::vector<u8> b(160, 0);
    put32(b, 0, 0x0020AF30u);
    put32(b, 4, 1);
    put32(b, 8, 12);
    // A table entry is two offsets, texture header then palette header, 8 bytes in all. The single
    // entry ends at 20, which leaves room for a second one before the texture header at 32.
    put32(b, 12, 32);
    put32(b, 16, 68);
    b[32] = 0, b[33] = 4; // width
    b[34] = 0, b[35] = 4; // height
    put32(b, 36, 6);      // RGBA8
    put32(b, 40, 96);     // texels
    // The two wrap modes differ, and so do the two filters below, so a reader that swapped either
    // pair would be caught.
    put32(b, 44, 1);      // repeat
    put32(b, 48, 0);      // clamp
    put32(b, 52, 1);
    put32(b, 56, 0);
    b[60] = 1;            // one level
    b[68] = 0, b[69] = 2; // two palette entries
    put32(b, 72, 1);
    put32(b, 76, 80);
    // Each texel byte holds its own offset in the file.
    for (size_t i = 96; i < 160; ++i)
        b[i] = u8(i);
    return b;
}

TEST(SystemAdapterTPL, HandWrittenFileResolvesItsFields) {
    std::vector<u8> b = handWrittenTpl();
    ASSERT_TRUE(TPLCheck(asTpl(b), u32(b.size())));
    // 0x0020AF30 in decimal.
    EXPECT_EQ(TPLGetVersion(asTpl(b), u32(b.size())), 2142000u);
    EXPECT_EQ(TPLGetPictureCount(asTpl(b), u32(b.size())), 1u);
    TPLDescriptor d;
    ASSERT_TRUE(TPLGet(asTpl(b), u32(b.size()), 0, &d));
    EXPECT_EQ(d.width, 4u);
    EXPECT_EQ(d.height, 4u);
    EXPECT_EQ(d.format, u32(GX_TF_RGBA8));
    // The descriptor points into the file buffer, at its start plus the stored offset, so it is
    // valid no longer than the buffer is.
    EXPECT_EQ(d.texels, b.data() + 96);
    EXPECT_EQ(d.texelBytes, 64u);
    EXPECT_EQ(d.wrapS, u32(GX_REPEAT));
    EXPECT_EQ(d.wrapT, u32(GX_CLAMP));
    EXPECT_EQ(d.minFilter, u32(GX_LINEAR));
    EXPECT_EQ(d.magFilter, u32(GX_NEAR));
    EXPECT_EQ(d.palette, b.data() + 80);
    EXPECT_EQ(d.paletteEntries, 2u);
    // The count is 1, so index 1 is the first one out of range.
    EXPECT_FALSE(TPLGet(asTpl(b), u32(b.size()), 1, &d));

    GXTexObj obj{};
    ASSERT_TRUE(TPLGetGXTexObjFromPalette(asTpl(b), u32(b.size()), &obj, 0));
    EXPECT_EQ(obj.texels, b.data() + 96);
    EXPECT_EQ(obj.width, 4u);
    EXPECT_EQ(obj.format, u32(GX_TF_RGBA8));
}

// Unpacking sets one flag byte in each header and leaves the offsets as offsets. That is why a
// second call changes nothing and why TPLGet still finds the texels at 96 afterwards.
TEST(SystemAdapterTPL, UnpackMarksEveryHeaderOnceAndKeepsTheOffsets) {
    std::vector<u8> b = handWrittenTpl();
    ASSERT_TRUE(SystemAdapter_TPL::unpack(asTpl(b), u32(b.size())));
    EXPECT_EQ(b[32 + TPL_TEXTURE_FLAG_OFFSET], 1u);
    EXPECT_EQ(b[68 + TPL_PALETTE_FLAG_OFFSET], 1u);
    // A copy of the whole buffer, so a second pass that touched any byte at all would show.
    const std::vector<u8> once = b;
    ASSERT_TRUE(SystemAdapter_TPL::unpack(asTpl(b), u32(b.size())));
    EXPECT_EQ(b, once);
    TPLDescriptor d;
    ASSERT_TRUE(TPLGet(asTpl(b), u32(b.size()), 0, &d));
    EXPECT_EQ(d.texels, b.data() + 96);
}

TEST(SystemAdapterTPL, BadFilesAreRefusedWholeAndLeftUntouched) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<u8>&);
        u32 size; // 0: the whole buffer
    };
    // Each case breaks one thing in a good file. A count of 2 takes in an entry of zeros, which
    // names no texture header. The count 0x20000000 times 8 bytes wraps to 0 in 32 bits, and
    // texels at 0xFFFFFFF0 plus 64 wrap to 48, so sums cut to 32 bits would let both through. The
    // others just miss: a table at 156 ends at 164, a texture header at 130 ends at 166, texels at
    // 97 end at 161, and a palette header at 150 ends at 162, all past 160.
    const Case cases[] = {
        {"another version", [](std::vector<u8>& b) { put32(b, 0, 0x0020AF31u); }, 0},
        {"a count past the table", [](std::vector<u8>& b) { put32(b, 4, 2); }, 0},
        {"a huge count", [](std::vector<u8>& b) { put32(b, 4, 0x20000000u); }, 0},
        {"the table outside", [](std::vector<u8>& b) { put32(b, 8, 156); }, 0},
        {"a texture header outside", [](std::vector<u8>& b) { put32(b, 12, 130); }, 0},
        {"no texture header", [](std::vector<u8>& b) { put32(b, 12, 0); }, 0},
        {"texels one byte short", [](std::vector<u8>& b) { put32(b, 40, 97); }, 0},
        {"texels far outside", [](std::vector<u8>& b) { put32(b, 40, 0xFFFFFFF0u); }, 0},
        {"a zero width", [](std::vector<u8>& b) { b[33] = 0; }, 0},
        {"a picture too wide", [](std::vector<u8>& b) { b[32] = 0x08, b[33] = 0x01; }, 0},
        {"an unknown format", [](std::vector<u8>& b) { put32(b, 36, 12); }, 0},
        {"no level", [](std::vector<u8>& b) { b[60] = 0; }, 0},
        {"a palette header outside", [](std::vector<u8>& b) { put32(b, 16, 150); }, 0},
        {"palette entries outside", [](std::vector<u8>& b) { b[68] = 0x10; }, 0},
        // Headers over other headers: marking the file would change a field
        // the check reads (a flag at byte 6 turns the count 1 into 257).
        {"a palette header in the file header", [](std::vector<u8>& b) { put32(b, 16, 4); }, 0},
        {"a palette header in the texture header", [](std::vector<u8>& b) { put32(b, 16, 36); }, 0},
        {"a file cut short", [](std::vector<u8>&) {}, 150},
        {"a file shorter than its header", [](std::vector<u8>&) {}, 8},
    };
    for (const Case& c : cases) {
        std::vector<u8> b = handWrittenTpl();
        c.spoil(b);
        // The shortened cases pass a smaller size over the same full buffer: at 150 the texels,
        // which end at 160, no longer fit, and 8 bytes do not hold the 12 of the file header.
        const u32 size = c.size ? c.size : u32(b.size());
        // Taken after the damage is done, so the comparison below catches marks left by unpack():
        // a file must pass in full before its first flag is written.
        const std::vector<u8> before = b;
        EXPECT_FALSE(TPLCheck(asTpl(b), size)) << c.what;
        EXPECT_FALSE(SystemAdapter_TPL::unpack(asTpl(b), size)) << c.what;
        EXPECT_EQ(b, before) << c.what;
        TPLDescriptor d;
        GXTexObj obj{};
        EXPECT_FALSE(TPLGet(asTpl(b), size, 0, &d) && TPLGetGXTexObjFromPalette(asTpl(b), size, &obj, 0) &&
                     TPLCheck(asTpl(b), size))
            << c.what;
    }
}

TEST(SystemAdapterTPL, PicturesMaySharePictureAndPaletteHeaders) {
    // Two table entries naming the same headers: one block each, marked once.
    std::vector<u8> b = handWrittenTpl();
    put32(b, 4, 2);
    // Entry 1, at 20 and 24, repeats the offsets of entry 0. Headers that coincide exactly are
    // allowed, while a palette header lying partly over another header is refused in the test
    // above.
    put32(b, 20, 32);
    put32(b, 24, 68); // the table now ends at 28, before the texture header
    ASSERT_TRUE(TPLCheck(asTpl(b), u32(b.size())));
    ASSERT_TRUE(SystemAdapter_TPL::unpack(asTpl(b), u32(b.size())));
    EXPECT_EQ(TPLGetPictureCount(asTpl(b), u32(b.size())), 2u);
    // The marks must not change anything the check reads, so the file still passes after
    // unpacking.
    EXPECT_TRUE(TPLCheck(asTpl(b), u32(b.size())));
}

TEST(SystemAdapterTPL, WrittenFilesReadBackPictureByPicture) {
    // Neither 8 x 6 nor 5 x 3 fills whole 4 x 4 tiles. They are padded to 8 x 8 and 8 x 4, which
    // makes four and two tiles of 64 bytes, or 256 and 128 bytes.
    const std::vector<tools::TplPicture> pictures = {tools::framedPicture(8, 6, 0xFF0000FFu, 0x00FF00FFu),
                                                     tools::framedPicture(5, 3, 0x0000FF80u, 0xFFFFFFFFu)};
    std::vector<u8> b = tools::writeTplFile(pictures);
    EXPECT_EQ(b.size() % 32, 0u);
    ASSERT_TRUE(TPLCheck(asTpl(b), u32(b.size())));
    ASSERT_EQ(TPLGetPictureCount(asTpl(b), u32(b.size())), 2u);
    for (u32 i = 0; i < 2; ++i) {
        TPLDescriptor d;
        ASSERT_TRUE(TPLGet(asTpl(b), u32(b.size()), i, &d));
        EXPECT_EQ(d.width, pictures[i].width);
        EXPECT_EQ(d.height, pictures[i].height);
        // The vector's buffer need not start on a 32-byte boundary, so the remainders are
        // compared: the texels must lie a multiple of 32 bytes from the start of the file.
        EXPECT_EQ(uintptr_t(d.texels) % 32, uintptr_t(b.data()) % 32);
        const std::vector<u8> tiled = tools::tileRgba8(pictures[i]);
        ASSERT_EQ(d.texelBytes, tiled.size());
        EXPECT_TRUE(std::equal(tiled.begin(), tiled.end(), d.texels));
        EXPECT_EQ(d.palette, nullptr);
        // The last argument is the number of bytes the caller needs. The exact size gives the
        // texels, and one byte more gives null.
        EXPECT_EQ(SystemAdapter_TPL::getTexels(asTpl(b), u32(b.size()), i, u32(tiled.size())), d.texels);
        EXPECT_EQ(SystemAdapter_TPL::getTexels(asTpl(b), u32(b.size()), i, u32(tiled.size()) + 1), nullptr);
    }
    // With two pictures, index 2 is out of range and gives null even for a single byte.
    EXPECT_EQ(SystemAdapter_TPL::getTexels(asTpl(b), u32(b.size()), 2, 1), nullptr);
    // The first tile of picture 0: texel 0 is the green border, alpha-red
    // pairs first, then green-blue.
    const std::vector<u8> t0 = tools::tileRgba8(pictures[0]);
    // A tile is 64 bytes: 16 alpha-red pairs, then 16 green-blue pairs. Texel 0 therefore has its
    // alpha and red at 0 and 1, but its green and blue at 32 and 33.
    EXPECT_EQ(t0[0], 0xFFu);  // alpha
    EXPECT_EQ(t0[1], 0x00u);  // red
    EXPECT_EQ(t0[32], 0xFFu); // green
    EXPECT_EQ(t0[33], 0x00u); // blue
}

// RGB5A3 pictures (the save banner's): 16 bits a texel, 32 bytes a tile; an
// opaque texel is 1 and 5:5:5 bits, another 0 and 3:4:4:4 bits.
TEST(SystemAdapterTPL, Rgb5a3PicturesKeepTheirFormatAndBits) {
    // The fill 33 66 99 keeps the top five bits of each colour, 6, 12 and 19, which with the
    // leading 1 gives 0x9993. The border's alpha 0x80 keeps three bits, 4, and its red four bits,
    // 15, which gives 0x4F00.
    tools::TplPicture p = tools::framedPicture(8, 8, 0x336699FFu, 0xFF000080u);
    p.format = GX_TF_RGB5A3;
    std::vector<u8> b = tools::writeTplFile({p});
    TPLDescriptor d;
    ASSERT_TRUE(TPLGet(asTpl(b), u32(b.size()), 0, &d));
    EXPECT_EQ(d.format, u32(GX_TF_RGB5A3));
    const std::vector<u8> tiled = tools::tileRgb5a3(p);
    // An 8 x 8 picture is four tiles of 4 x 4, and 16 texels of 2 bytes make 32 bytes a tile.
    ASSERT_EQ(tiled.size(), 4u * 32u);
    ASSERT_EQ(d.texelBytes, tiled.size());
    EXPECT_TRUE(std::equal(tiled.begin(), tiled.end(), d.texels));
    // Texel 0: the half-transparent red border, 0 alpha 4 red 15 green 0 blue 0.
    EXPECT_EQ(tiled[0], 0x4Fu);
    EXPECT_EQ(tiled[1], 0x00u);
    // Texel 10 of tile 0 (x 2, y 2): the opaque fill, 1 00110 01100 10011.
    EXPECT_EQ(tiled[20], 0x99u);
    // Rows of a tile are four texels long, so x 2, y 2 is texel 2 * 4 + 2 = 10, at bytes 20 and
    // 21.
    EXPECT_EQ(tiled[21], 0x93u);
}

// ---- reading from the disc

class SystemAdapterTPLDisc : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/zok_tpl_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        m_savedRoot = HostGetConfig()->discRoot;
        HostGetConfig()->discRoot = m_root.c_str();
        DVDHostReset();
        // The list is static and outlives a single test, so it is emptied before each one.
        s_sizes.clear();
        // The old function must be stored before the hook goes in, because recordAlloc passes its
        // requests on through it.
        s_previous = Memory::m_alignedMallocCategoryFunction;
        Memory::setAlignedMallocCategoryFunction(&recordAlloc);
    }
    void TearDown() override {
        // The allocator is global: without this, the hook would stay in place for the tests that
        // follow.
        Memory::setAlignedMallocCategoryFunction(s_previous);
        HostGetConfig()->discRoot = m_savedRoot;
        DVDHostReset();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    void write(const char* rel, std::vector<u8> const& bytes) {
        const std::filesystem::path p = std::filesystem::path(m_root) / rel;
        std::filesystem::create_directories(p.parent_path());
        ASSERT_TRUE(tools::writeHostFile(p.string(), bytes));
        DVDHostReset();
    }
    // The hook is a plain function pointer, so this has to be static, and so does the state it
    // uses. It notes the sizes of texture-file requests and passes requests of every category on
    // unchanged.
    static void* recordAlloc(unsigned long size, unsigned long align, MemoryId::ZOK_ALLOCATOR_IDS category) {
        if (category == MemoryId::mId_TextureFile)
            s_sizes.push_back(size);
        return s_previous(size, align, category);
    }

    std::string m_root;
    const char* m_savedRoot = nullptr;
    static inline std::vector<unsigned long> s_sizes;
    static inline Memory::AlignedMallocCategoryFunction s_previous = nullptr;
};

TEST_F(SystemAdapterTPLDisc, AThousandByteFileGetsAWholeBlockBuffer) {
    std::vector<u8> bytes(1000);
    // The step of 7 makes neighbouring 32-byte blocks differ, so data read to the wrong place
    // would not compare equal.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = u8(i * 7);
    write("logos/a.tpl", bytes);
    TPLPalette* file = nullptr;
    u32 size = 0;
    ASSERT_TRUE(SystemAdapter_TPL::readAndAlloc(&file, String("/logos/a.tpl"), &size));
    EXPECT_EQ(size, 1000u);
    ASSERT_EQ(s_sizes.size(), 1u);
    // 1000 rounded up to whole 32-byte blocks is 32 * 32 = 1024. The caller is still told the real
    // length, 1000.
    EXPECT_EQ(s_sizes[0], 1024u);
    EXPECT_EQ(uintptr_t(file) % 32, 0u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), reinterpret_cast<u8*>(file)));
    // The caller owns the buffer after a successful read and frees it with alignedFree.
    Memory::alignedFree(file);
    // Without a size pointer it still reads.
    file = nullptr;
    ASSERT_TRUE(SystemAdapter_TPL::readAndAlloc(&file, String("/logos/a.tpl"), nullptr));
    Memory::alignedFree(file);
}

TEST_F(SystemAdapterTPLDisc, MissingOrUnreadableFilesAllocateNothing) {
    write("logos/b.tpl", std::vector<u8>(200, 1));
    TPLPalette* file = nullptr;
    // An arbitrary mark: after both failures it must still be 77, as the file pointer must still
    // be null. A failed read writes to neither output, so the caller has nothing to free.
    u32 size = 77;
    EXPECT_FALSE(SystemAdapter_TPL::readAndAlloc(&file, String("/logos/missing.tpl"), &size));
    DVDHostInjectFault("/logos/b.tpl", DVD_HOST_FAULT_READ, -1);
    EXPECT_FALSE(SystemAdapter_TPL::readAndAlloc(&file, String("/logos/b.tpl"), &size));
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(size, 77u);
    // The failed read's buffer was freed (ASan reports a leak otherwise).
}

// ---- drawing

// Records the screen quads and viewports the picture asks the renderer for.
class RecordingRenderer : public GFXAdapter {
public:
    struct Quad {
        f32 x, y, w, h;
        u32 color;
        int noTexture;
    };
    // Quads are noted here and not drawn, so side bars never show up in the frame buffer; tests
    // look for them in `quads`. The fifth number is not recorded.
    void drawScreenQuad(f32 x, f32 y, f32 w, f32 h, f32, u32 color, int noTexture) override {
        quads.push_back({x, y, w, h, color, noTexture});
    }
    void setupViewport(GFX_RECT* rect) override { viewport = *rect, ++viewportSets; }
    // Hands back whatever was set last, so a caller that saves the viewport and later restores it
    // ends on the starting values.
    void getViewport(GFX_RECT* rect) override { *rect = viewport; }
    std::vector<Quad> quads;
    // Four different numbers, so a restored viewport can be told from a default one and from one
    // with its sides mixed up.
    GFX_RECT viewport{1, 2, 3, 4};
    int viewportSets = 0;
};

// The renderer's resolution is set to the frame buffer's size, so a rectangle given to draw() maps
// one to one onto the pixels that the tests count.
class SystemAdapterTPLDraw : public gxtest::RasterTest {
protected:
    void SetUp() override {
        RasterTest::SetUp();
        m_aspect = HostGetConfig()->aspectRatio;
        renderer.setResolution(GXHOST_EFB_WIDTH, GXHOST_EFB_HEIGHT);
    }
    void TearDown() override {
        HostGetConfig()->aspectRatio = m_aspect;
        RasterTest::TearDown();
    }
    RecordingRenderer renderer;
    int32_t m_aspect = 0;
};

TEST_F(SystemAdapterTPLDraw, ThePictureCoversItsRectangleAndTheStateComesBack) {
    // Border and fill have the same colour, so a full-screen picture must turn every pixel red,
    // and one gap or uncovered edge breaks the count.
    std::vector<u8> b = tools::writeTplFile({tools::framedPicture(16, 16, 0xFF0000FFu, 0xFF0000FFu)});
    ASSERT_TRUE(SystemAdapter_TPL::unpack(asTpl(b), u32(b.size())));
    // Culling, the normal attribute and the projection are set or noted beforehand, so that a draw
    // which changes them and does not put them back is noticed.
    GXSetCullMode(GX_CULL_BACK);
    GXSetVtxDesc(GX_VA_NRM, GX_DIRECT);
    float before[7];
    GXGetProjectionv(before);
    HostGetConfig()->aspectRatio = 0;
    const f32 w = f32(GXHOST_EFB_WIDTH), h = f32(GXHOST_EFB_HEIGHT);
    ASSERT_TRUE(SystemAdapter_TPL::draw(asTpl(b), u32(b.size()), Vec2d(0.f, 0.f), Vec2d(w, h), 255, 1));
    EXPECT_EQ(gxtest::countColour(0xFF0000u), u32(GXHOST_EFB_WIDTH * GXHOST_EFB_HEIGHT));
    EXPECT_TRUE(renderer.quads.empty()); // 4:3: no side bars
    // Once for the picture's own viewport and once to bring back the old one.
    EXPECT_EQ(renderer.viewportSets, 2);
    EXPECT_EQ(renderer.viewport.left, 1);
    EXPECT_EQ(renderer.viewport.bottom, 4);
    u32 cull = 0, nrm = 0, pos = 0;
    GXGetCullMode(&cull);
    GXGetVtxDesc(GX_VA_NRM, &nrm);
    GXGetVtxDesc(GX_VA_POS, &pos);
    EXPECT_EQ(cull, u32(GX_CULL_BACK));
    EXPECT_EQ(nrm, u32(GX_DIRECT));
    EXPECT_EQ(pos, u32(GX_DIRECT));
    float after[7];
    GXGetProjectionv(after);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(after[i], before[i]) << i;
}

TEST_F(SystemAdapterTPLDraw, SideBarsOnlyOnWideConsolesWithTheFlag) {
    std::vector<u8> b = tools::writeTplFile({tools::framedPicture(8, 8, 0x0000FFFFu, 0x0000FFFFu)});
    const f32 w = f32(GXHOST_EFB_WIDTH), h = f32(GXHOST_EFB_HEIGHT);
    // The picture is narrowed by 4/3, the ratio of 16:9 to 4:3, and centred. On a 640-pixel buffer
    // it is 480 wide from x0 = 80, with the right bar running from 560 to 640.
    const f32 pw = w / 1.3333334f, x0 = (w - pw) * 0.5f;
    struct Case {
        int32_t aspect;
        int fill;
        size_t bars;
    };
    // Neither the flag on a 4:3 console nor a wide console without the flag gives bars; both
    // together give two.
    for (const Case c : {Case{0, 1, 0}, Case{1, 0, 0}, Case{1, 1, 2}}) {
        renderer.quads.clear();
        HostGetConfig()->aspectRatio = c.aspect;
        ASSERT_TRUE(SystemAdapter_TPL::draw(asTpl(b), u32(b.size()), Vec2d(x0, 0.f), Vec2d(pw, h), 128, c.fill));
        ASSERT_EQ(renderer.quads.size(), c.bars) << c.aspect << " " << c.fill;
        if (c.bars) {
            EXPECT_EQ(renderer.quads[0].x, 0.f);
            EXPECT_EQ(renderer.quads[0].w, x0);
            EXPECT_EQ(renderer.quads[0].h, h);
            EXPECT_EQ(renderer.quads[1].x, x0 + pw);
            EXPECT_EQ(renderer.quads[1].w, w - (x0 + pw));
            // White with the picture's own opacity: 128 is 0x80 in the lowest byte, so the bars
            // fade along with the picture.
            EXPECT_EQ(renderer.quads[0].color, 0xFFFFFF80u);
            for (const RecordingRenderer::Quad& q : renderer.quads)
                EXPECT_EQ(q.noTexture, 1) << "the bars are plain quads";
        }
    }
    // Half-transparent blue over black, only inside the picture.
    EXPECT_NE(gxtest::pixel(u32(w / 2), u32(h / 2)), 0u);
    // Column 2 lies left of x0, under the left bar. It stays black because the recording renderer
    // does not draw the bar.
    EXPECT_EQ(gxtest::pixel(2, u32(h / 2)), 0u);
}

TEST_F(SystemAdapterTPLDraw, ARefusedFileDrawsNothing) {
    std::vector<u8> b = tools::writeTplFile({tools::framedPicture(8, 8, 0xFF0000FFu, 0xFF0000FFu)});
    // The file holds one picture but now claims three. Picture 0 is intact, yet the whole file is
    // refused.
    put32(b, 4, 3);
    HostGetConfig()->aspectRatio = 1;
    EXPECT_FALSE(SystemAdapter_TPL::draw(asTpl(b), u32(b.size()), Vec2d(0.f, 0.f), Vec2d(100.f, 100.f), 255, 1));
    EXPECT_EQ(gxtest::countColour(0xFF0000u), 0u);
    EXPECT_TRUE(renderer.quads.empty());
    // The refusal comes before any viewport change, so nothing has to be restored. A wide console
    // with the flag set would otherwise have had its bars.
    EXPECT_EQ(renderer.viewportSets, 0);
}

} // namespace
} // namespace ZOK
