// Fonts: the text font reader (by hand and through our writer), the line,
// multi-line and box layouts drawn through the recording renderer, the
// glyph cache, and the font resource's load.
#include "engine/display/Font.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/file/LoadFailureLog.h"
#include "core/string/String8.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadSettings.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/display/FontCall.h"
#include "engine/display/FontLoader.h"
#include "engine/display/FontResource.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceFileAccessServices.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "support/MemoryDisc.h"
#include "tests/engine/display/DisplayTestGFX.h"
#include "tests/engine/display/FontTestSupport.h"
#include "tools/writers/FontWriter.h"
#include <sdk/os/OS.h>

#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"

namespace {

using namespace ZOK;

std::vector<u8> bytesOf(const std::string& s) { return std::vector<u8>(s.begin(), s.end()); }
std::string bytesText(const std::vector<u8>& b) { return std::string(b.begin(), b.end()); }

std::string pathOf(const ResourceID& id) {
    Resource* r = id.getResource();
    if (!r)
        return "";
    String8 text;
    r->getPath().getString(text);
    return text.cStr();
}

// ---- reader

class FontReaderTest : public ::testing::Test {
protected:
    FontReaderTest() { m_resources.setImmediateFlushMode(1); }
    void SetUp() override { m_disc.install(); }
    void TearDown() override { testsupport::MemoryDisc::uninstall(); }

    ZOK_ThreadManager m_threads;
    ResourceManager m_resources;
    testsupport::MemoryDisc m_disc;
};

// Every tag, quoted and unquoted values, CR-LF line ends, a key without
// "=", unknown tags and keys, repeated ids, the default glyph, kerning
// before its char and above 255, and a page beyond the count.
const char* const HandFont = "info face=\"Zok Sans\" size=20 outline=2\r\n"
                             "common lineHeight=24 base=19 scaleW=256 scaleH=128 pages=2 packed=1\r\n"
                             "page id=0 file=\"ui_0.tga\"\r\n"
                             "page file=ui_1.tga id=1\r\n"
                             "page id=5 file=\"far.tga\"\r\n"
                             "kerning first=65 second=66 amount=-9\r\n"
                             "chars count=9\r\n"
                             "char id=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=-6 xadvance=7 page=0 chnl=1\r\n"
                             "char id=65 x=99 y=99 width=99 height=99 xoffset=99 yoffset=99 xadvance=99 page=1\r\n"
                             "char id=66 page=1 chnl=2 colour=red x=10\r\n"
                             "char id=67 chnl=4\r\n"
                             "char id=68 chnl=8\r\n"
                             "char id=69 chnl=15\r\n"
                             "char id=70 x=100000 y=-100000 width=abc\r\n"
                             "char id=71 x 5 y=3\r\n"
                             "char id=-1 xadvance=9 width=5\r\n"
                             "kerning first=65 second=66 amount=-2\r\n"
                             "kerning first=65 second=300 amount=3\r\n"
                             "kerning first=300 second=65 amount=1\r\n"
                             "mystery tag=1\r\n";

TEST_F(FontReaderTest, AHandWrittenFileWithEveryTag) {
    m_disc.put("fonts/ui.fnt", bytesOf(HandFont));
    Font font;
    ASSERT_EQ(font.init("fonts/ui.fnt"), 1);
    EXPECT_EQ(font.m_lineHeight, 24);
    EXPECT_EQ(font.m_base, 19);
    EXPECT_EQ(font.m_scaleW, 256);
    EXPECT_EQ(font.m_scaleH, 128);
    EXPECT_EQ(font.m_outline, 2.f);
    EXPECT_EQ(font.m_packedOutline, 1);
    // Page paths from the font's directory; the page beyond the count loads
    // nothing.
    ASSERT_EQ(font.m_pages.size(), 2u);
    EXPECT_EQ(pathOf(font.m_pages[0]), "fonts/ui_0.tga");
    EXPECT_EQ(pathOf(font.m_pages[1]), "fonts/ui_1.tga");
    EXPECT_EQ(font.m_pages[0].getResource()->getPhysicalUserCount(), 1);
    ResourceID far;
    EXPECT_FALSE(m_resources.getResourceIdFromFile(far, StringID(Path("fonts/far.tga").getStringID()),
                                                   Resource::ResourceType_Texture));

    const Font::Glyph* a = font.findGlyph(65);
    ASSERT_NE(a, nullptr); // the first definition is kept
    EXPECT_EQ(a->m_x, 1);
    EXPECT_EQ(a->m_yoffset, -6);
    EXPECT_EQ(a->m_xadvance, 7);
    EXPECT_EQ(a->m_page, 0);
    // Kerning before its char and above 255 is ignored.
    ASSERT_EQ(a->m_kerning.size(), 4u);
    EXPECT_EQ(a->m_kerning[0], 66);
    EXPECT_EQ(a->m_kerning[1], -2);
    EXPECT_EQ(a->m_kerning[2], 300);

    struct Mask {
        int id;
        u32 mask;
    } masks[] = {{65, 0x00010000u}, {66, 0x00000100u}, {67, 0x00000001u}, {68, 0x01000000u}, {69, 0u}};
    for (const Mask& m : masks) {
        ASSERT_NE(font.findGlyph(m.id), nullptr) << m.id;
        EXPECT_EQ(font.findGlyph(m.id)->m_channelMask, m.mask) << m.id;
    }
    EXPECT_EQ(font.findGlyph(66)->m_x, 10); // after an unknown key
    // Values beyond 16 bits are clamped; non-numbers read as 0.
    EXPECT_EQ(font.findGlyph(70)->m_x, 32767);
    EXPECT_EQ(font.findGlyph(70)->m_y, -32768);
    EXPECT_EQ(font.findGlyph(70)->m_width, 0);
    // A key without "=" ends its line.
    EXPECT_EQ(font.findGlyph(71)->m_x, 0);
    EXPECT_EQ(font.findGlyph(71)->m_y, 0);
    // The default glyph, for every missing character.
    EXPECT_EQ(font.findGlyph(-1), nullptr);
    EXPECT_EQ(font.glyphOf('z').m_xadvance, 9);
    EXPECT_EQ(font.glyphOf('z').m_width, 5);
}

TEST_F(FontReaderTest, HugeCountsKeepTheDrawablePages) {
    std::string text = "common lineHeight=20 pages=4000000000000\n";
    for (int id : {0, 9, 10, 123456})
        text += "page id=" + std::to_string(id) + " file=\"p" + std::to_string(id) + ".tga\"\n";
    m_disc.put("big.fnt", bytesOf(text));
    Font font;
    ASSERT_EQ(font.init("big.fnt"), 1);
    ASSERT_EQ(font.m_pages.size(), Font::MaxPages);
    EXPECT_EQ(pathOf(font.m_pages[0]), "p0.tga");
    EXPECT_EQ(pathOf(font.m_pages[9]), "p9.tga");
    ResourceID none;
    EXPECT_FALSE(m_resources.getResourceIdFromFile(none, StringID(Path("p10.tga").getStringID()),
                                                   Resource::ResourceType_Texture));
}

TEST_F(FontReaderTest, ASecondCommonLineWithFewerPagesReleasesTheOthers) {
    m_disc.put("fonts/two.fnt", bytesOf("common lineHeight=20 pages=3\n"
                                        "page id=0 file=\"a.tga\"\n"
                                        "page id=1 file=\"b.tga\"\n"
                                        "page id=2 file=\"c.tga\"\n"
                                        "common lineHeight=20 pages=1\n"));
    auto held = [&](const char* path) {
        ResourceID id;
        if (!m_resources.getResourceIdFromFile(id, StringID(Path(path).getStringID()), Resource::ResourceType_Texture))
            return 0;
        return id.getResource()->getPhysicalUserCount();
    };
    {
        Font font;
        ASSERT_EQ(font.init("fonts/two.fnt"), 1);
        ASSERT_EQ(font.m_pages.size(), 1u);
        EXPECT_EQ(pathOf(font.m_pages[0]), "fonts/a.tga");
        EXPECT_EQ(held("fonts/a.tga"), 1);
        EXPECT_EQ(held("fonts/b.tga"), 0) << "a page the font no longer has is released";
        EXPECT_EQ(held("fonts/c.tga"), 0);
    }
    EXPECT_EQ(held("fonts/a.tga"), 0) << "the font's own page goes with it";
}

TEST_F(FontReaderTest, OurWritersFontReadsBack) {
    tools::FontFileDesc desc = tools::monospacedFont("mono_0.tga", 16, 256);
    desc.kernings.push_back({'A', 'V', -3});
    m_disc.put("fonts/mono.fnt", tools::writeFontFile(desc));
    Font font;
    ASSERT_EQ(font.init("fonts/mono.fnt"), 1);
    EXPECT_EQ(font.m_glyphs.size(), 95u);
    EXPECT_EQ(font.m_lineHeight, 16);
    EXPECT_EQ(font.findGlyph('B')->m_x, 2 * 16);
    EXPECT_EQ(font.findGlyph('A')->m_kerning.size(), 2u);
    EXPECT_EQ(pathOf(font.m_pages[0]), "fonts/mono_0.tga");
}

TEST_F(FontReaderTest, BinaryAndMissingFilesFailWithTheirCause) {
    m_disc.put("fonts/bin.fnt", bytesOf(std::string("BMF\x03\x01\x00", 6)));
    struct Case {
        const char* path;
        const char* cause;
    } cases[] = {{"fonts/bin.fnt", "binary font files are not read"}, {"fonts/none.fnt", "font file does not open"}};
    for (const Case& c : cases) {
        Font font;
        const char* cause = nullptr;
        EXPECT_EQ(font.init(c.path, &cause), 0) << c.path;
        EXPECT_STREQ(cause, c.cause);
        EXPECT_TRUE(font.m_glyphs.empty());
        // The resource's load fails with the cause: nothing counts it loaded.
        FontResource resource{Path(c.path)};
        EXPECT_FALSE(resource.tryLoadFile());
        EXPECT_STREQ(resource.getLoadError().cStr(), c.cause);
        EXPECT_EQ(resource.getFont(), nullptr);
    }
    m_disc.put("fonts/good.fnt", tools::writeFontFile(tools::monospacedFont("g.tga", 8, 128)));
    FontResource good{Path("fonts/good.fnt")};
    EXPECT_TRUE(good.tryLoadFile());
    ASSERT_NE(good.getFont(), nullptr);
    EXPECT_EQ(good.getFont()->m_lineHeight, 8);
}

// Text that is not a font fails the load with its cause, as a resource's
// failure: a file of zeros, text without a "common" line, a font cut short
// or one whose "chars" count is not its own.
TEST_F(FontReaderTest, TextThatIsNotAFontFailsWithItsCause) {
    const std::string mono = bytesText(tools::writeFontFile(tools::monospacedFont("m.tga", 8, 128)));
    std::string huge = mono;
    const size_t count = huge.find("chars count=95");
    ASSERT_NE(count, std::string::npos);
    huge.replace(count, 14, "chars count=4000000000");
    struct {
        const char* name;
        std::string text;
        const char* cause;
    } const cases[] = {
        {"zeros", std::string(200, '\0'), "not a font: the text holds a zero byte"},
        {"plain text", "hello\nthis is not a font\n", "not a font: it has no \"common\" line"},
        {"cut in half", mono.substr(0, mono.size() / 2),
         "cut short or damaged: fewer \"char\" lines than its \"chars\" line counts"},
        {"chars count huge", huge, "cut short or damaged: fewer \"char\" lines than its \"chars\" line counts"},
        {"a char line more", "common lineHeight=8 pages=0\nchars count=1\nchar id=65\nchar id=66\n",
         "damaged: more \"char\" lines than its \"chars\" line counts"},
    };
    for (const auto& c : cases) {
        m_disc.put("fonts/bad.fnt", bytesOf(c.text));
        Font font;
        const char* cause = nullptr;
        EXPECT_EQ(font.init("fonts/bad.fnt", &cause), 0) << c.name;
        EXPECT_STREQ(cause, c.cause) << c.name;
        FontResource resource{Path("fonts/bad.fnt")};
        EXPECT_FALSE(resource.tryLoadFile()) << c.name;
        EXPECT_STREQ(resource.getLoadFailureCause(), c.cause) << c.name;
    }
    // Without a "chars" line the char lines are not counted.
    m_disc.put("fonts/few.fnt", bytesOf("common lineHeight=8 pages=0\nchar id=65 xadvance=4\n"));
    Font few;
    EXPECT_EQ(few.init("fonts/few.fnt"), 1);
    ASSERT_NE(few.findGlyph(65), nullptr);
}

// The files the disc holds, as the manager sees them: every name is
// there, and the font's own read tells what it found.
class EveryFilePresent : public ResourceFileAccessServices {
public:
    bool fileExists(const String&) override { return true; }
};

// Through the resource manager's loading thread: a font that does not
// read and one that does not open each fail once, keeping the font's
// cause; nothing stays pending, and the group waiting for them settles.
TEST_F(FontReaderTest, TheManagerReportsAFailedFontOnceAndWaitsForNothing) {
    m_disc.put("fonts/bin.fnt", bytesOf(std::string("BMF\x03\x01\x00", 6)));
    static EveryFilePresent files; // outlives the fixture's manager
    m_resources.setFileAccess(&files);
    ASSERT_TRUE(m_resources.launch());
    const ResourceID group = m_resources.newResourceIDFromFile(Resource::ResourceType_ResourceGroup, Path::EmptyPath);
    ResourceGroup* g = static_cast<ResourceGroup*>(group.getResource());
    ASSERT_NE(g, nullptr);
    struct Case {
        const char* path;
        const char* cause;
        ResourceID id;
    } cases[] = {{"fonts/bin.fnt", "binary font files are not read", {}},
                 {"fonts/none.fnt", "font file does not open", {}}};
    for (Case& c : cases)
        c.id = g->addResource(Resource::ResourceType_Font, Path(c.path));
    g->addPhysicalUserFromMainThread();
    for (int frame = 0; frame < 3; ++frame) {
        m_resources.synchronize();
        m_resources.waitLoadingBatchDone();
    }
    m_resources.synchronize();

    ASSERT_EQ(m_resources.getErrorCount(), 2u);
    for (u32 i = 0; i < 2; ++i) {
        ResourceManager::ResourceError error;
        ASSERT_TRUE(m_resources.getError(i, error));
        EXPECT_EQ(error.m_type, ResourceManager::ResourceError::LoadFailed);
        // The font's cause is the error's, and the run's failure record
        // names the file with it.
        EXPECT_STREQ(error.m_cause.cStr(),
                     static_cast<FontResource*>(error.m_resource.getResource())->getLoadError().cStr());
        const String8 path = error.m_resource.getResource()->getPath().getString8();
        bool named = false;
        LoadFailureLog::Entry e{};
        for (u32 n = 0; LoadFailureLog::get(n, e); ++n)
            named |= std::string(e.file) == path.cStr() &&
                     std::string(e.reason) == "cannot read (" + std::string(error.m_cause.cStr()) + ")";
        EXPECT_TRUE(named) << path.cStr();
        const Case* c = nullptr;
        for (const Case& k : cases)
            if (error.m_resource == k.id)
                c = &k;
        ASSERT_NE(c, nullptr) << i;
        Resource* r = c->id.getResource();
        EXPECT_STREQ(static_cast<FontResource*>(r)->getLoadError().cStr(), c->cause) << c->path;
        EXPECT_TRUE(r->isLoadFailed());
        EXPECT_FALSE(r->isPhysicallyLoaded());
        EXPECT_EQ(static_cast<FontResource*>(r)->getFont(), nullptr);
    }
    EXPECT_TRUE(m_resources.getPendingLoads().empty());
    EXPECT_FALSE(m_resources.hasResourcesToLoad());
    g->updatePhysicallyLoaded();
    EXPECT_TRUE(g->isPhysicallyLoaded());
    EXPECT_TRUE(g->isLoadFailed());
}

// Reads the font on an engine thread marked as the resource manager's
// loading thread, as the manager's own loading thread does.
u32 readFontOnLoadingThread(void* resource) {
    ResourceManager::m_localThreadId.setValue(1);
    static_cast<FontResource*>(resource)->tryLoadFile();
    return 0;
}

void readFontOffTheMainThread(ZOK_ThreadManager& threads, FontResource* resource) {
    Thread* loader =
        threads.createThread(&readFontOnLoadingThread, resource, ThreadSettings::m_settings[eThread_ResourceManager]);
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(OSHostWaitThreadEnd(loader->getOSThread()));
    threads.unregisterThread(loader);
}

// A font read again on the loading thread while the main thread draws with
// the one it has: the drawn font stays whole and in place until the main
// thread takes the load in between frames, which swaps the new one in.
TEST_F(FontReaderTest, AFontReadOnTheLoadingThreadIsSwappedInByTheMainThread) {
    m_disc.put("fonts/good.fnt", tools::writeFontFile(tools::monospacedFont("g.tga", 8, 128)));
    const ResourceID id = m_resources.newResourceIDFromFile(Resource::ResourceType_Font, Path("fonts/good.fnt"));
    auto* resource = static_cast<FontResource*>(id.getResource());
    ASSERT_NE(resource, nullptr);
    resource->addPhysicalDataUser(); // drawn: its data stays
    ASSERT_TRUE(resource->tryLoadFile()) << "on the main thread: in place at once";
    Font* drawn = resource->getFont();
    ASSERT_NE(drawn, nullptr);
    m_resources.synchronize();
    ASSERT_EQ(resource->getFont(), drawn);

    readFontOffTheMainThread(m_threads, resource);
    EXPECT_EQ(resource->getFont(), drawn) << "the font drawn until now stays in place";
    EXPECT_EQ(drawn->m_lineHeight, 8) << "and whole";
    EXPECT_TRUE(resource->hasPendingFont());

    m_resources.synchronize();
    EXPECT_FALSE(resource->hasPendingFont());
    ASSERT_NE(resource->getFont(), nullptr);
    EXPECT_EQ(resource->getFont()->m_lineHeight, 8);
    EXPECT_TRUE(resource->isPhysicallyLoaded());

    // A font read aside and released before the swap goes with the release.
    readFontOffTheMainThread(m_threads, resource);
    EXPECT_TRUE(resource->hasPendingFont());
    resource->flushPhysicalData();
    EXPECT_FALSE(resource->hasPendingFont());
    EXPECT_EQ(resource->getFont(), nullptr);
}

TEST(FontLoaderTest, TheTokeniser) {
    const char line[] = "  key = \"a b\"=x\r";
    const u32 n = sizeof line - 1;
    EXPECT_EQ(FontLoaderTextFormat::SkipWhiteSpace(line, n, 0), 2u);
    EXPECT_EQ(FontLoaderTextFormat::FindEndOfToken(line, n, 2), 5u);     // "key" ends at white space
    EXPECT_EQ(FontLoaderTextFormat::FindEndOfToken(line, n, 8), 13u);    // the quotes run to the next one
    EXPECT_EQ(FontLoaderTextFormat::FindEndOfToken(line, n, 14), 15u);   // "x" ends at the CR
    EXPECT_EQ(FontLoaderTextFormat::FindEndOfToken("\"open", 5, 0), 5u); // an unclosed quote ends the line
}

// ---- layout

// The hand-built font of FontTestSupport.h.
class FontLayoutTest : public ::testing::Test {
protected:
    FontLayoutTest() : m_page(Path("fonts/t_0.tga")) { fonttest::buildTestFont(m_font, m_page); }
    ~FontLayoutTest() override { m_font.m_pages.clear(); }

    // The left edge of the first glyph of draw d.
    f32 firstLeft(u32 d) const { return m_gfx.draws.at(d).vertices.at(0).m_pos.x; }
    f32 firstTop(u32 d) const { return m_gfx.draws.at(d).vertices.at(0).m_pos.y; }
    const VertexPCT& glyphVertex(u32 d, u32 glyph) const { return m_gfx.draws.at(d).vertices.at(6 * glyph); }
    Font::CharInfos infos(u32 n, u32 color, f32 size) const {
        Font::CharInfos out;
        for (u32 i = 0; i < n; ++i)
            out.push_back(Font::CharInfo{color, size});
        return out;
    }
    TextInfo run(u32 id, const char* text, u32 color, f32 size) const {
        TextInfo t;
        t.m_id = id;
        t.m_text = String(text);
        t.m_color = color;
        t.m_size = size;
        return t;
    }
    void box(const Vector<TextInfo>& runs, f32 width, u32 alignment, u32 centre = 0, f32 height = 0.f,
             const Vec2d& shadow = Vec2d()) {
        m_font.writeBoxWithStyle(10.f, 30.f, 0.f, 1, Vec3d(), Vec3d(), Vec3d(1, 1, 1), 0.f, 0, width, height, shadow, 0,
                                 0, alignment, centre, &runs, 0, 0, 0xFFFFFFFFu, 1);
    }

    DisplayTestGFX m_gfx;
    Texture m_page;
    Font m_font;
};

TEST_F(FontLayoutTest, WriteAlignsOnX) {
    const String text("abcdefghij"); // 100 wide
    struct Case {
        u32 alignment;
        f32 left;
    } cases[] = {{0, 300.f}, {1, 250.f}, {2, 200.f}, {7, 300.f}};
    for (const Case& c : cases) {
        m_gfx.draws.clear();
        EXPECT_EQ(m_font.write(0xFF0000FFu, 300.f, 50.f, 0.f, text, 10, c.alignment, 0), 100.f);
        EXPECT_TRUE(m_gfx.draws.empty());
        EXPECT_EQ(m_font.write(0xFF0000FFu, 300.f, 50.f, 0.f, text, 10, c.alignment, 1), 100.f);
        ASSERT_EQ(m_gfx.draws.size(), 1u);
        EXPECT_EQ(firstLeft(0), c.left + 1.f) << c.alignment;
    }
}

TEST_F(FontLayoutTest, GlyphQuadsPositionsUVsAndColours) {
    m_font.write(0x11223344u, 20.f, 50.f, 5.f, String("!\""), 2, 0, 1);
    ASSERT_EQ(m_gfx.draws.size(), 1u);
    const std::vector<VertexPCT>& v = m_gfx.draws[0].vertices;
    ASSERT_EQ(v.size(), 12u);
    // Screen placement: the baseline at H - y + base, z taken as 0.
    const f32 top = 456.f - 50.f + 16.f - 2.f;
    const f32 uA = 0.5f / 256.f, uB = uA + 8.f / 256.f, vA = 4.5f / 128.f, vB = vA + 12.f / 128.f;
    const f32 expected[6][4] = {{21, top, uA, vA},      {29, top, uB, vA}, {29, top - 12, uB, vB},
                                {21, top - 12, uA, vB}, {21, top, uA, vA}, {29, top - 12, uB, vB}};
    for (u32 k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(v[k].m_pos.x, expected[k][0]) << k;
        EXPECT_FLOAT_EQ(v[k].m_pos.y, expected[k][1]) << k;
        EXPECT_FLOAT_EQ(v[k].m_uv.x, expected[k][2]) << k;
        EXPECT_FLOAT_EQ(v[k].m_uv.y, expected[k][3]) << k;
        EXPECT_EQ(v[k].m_pos.z, 0.f);
        EXPECT_EQ(v[k].m_color, 0x11223344u);
    }
    EXPECT_FLOAT_EQ(v[6].m_pos.x, 31.f); // the second glyph one advance on
    EXPECT_EQ(m_gfx.draws[0].texture, &m_page);
    EXPECT_EQ(m_gfx.draws[0].color, 0xFFFFFFFFu); // drawn with a white global colour
}

TEST_F(FontLayoutTest, WriteMLDrawsOneLineHeightApart) {
    EXPECT_EQ(m_font.writeML(0xFFFFFFFFu, 0.f, 40.f, 0.f, String("ab\ncde"), 0, 0, 1), 30.f);
    ASSERT_EQ(m_gfx.draws.size(), 2u);
    EXPECT_EQ(m_gfx.draws[0].vertices.size(), 12u);
    EXPECT_EQ(m_gfx.draws[1].vertices.size(), 18u);
    EXPECT_FLOAT_EQ(firstTop(0) - firstTop(1), 20.f);
}

TEST_F(FontLayoutTest, WidthsWithOutlineKerningAndCharInfos) {
    EXPECT_EQ(m_font.getTextWidth(String("ab"), 0), 20.f);
    EXPECT_EQ(m_font.getTextWidth(String("abc"), 2), 20.f);
    EXPECT_EQ(m_font.getTextWidth(String(""), 0), 0.f);
    m_font.m_outline = 1.f;
    Font::Glyph* a = const_cast<Font::Glyph*>(m_font.findGlyph('a'));
    a->m_kerning.push_back('b');
    a->m_kerning.push_back(-3);
    EXPECT_EQ(m_font.getTextWidth(String("ab"), 0), 11.f - 3.f + 11.f);
    EXPECT_EQ(m_font.getTextWidth(String("ba"), 0), 22.f); // the pair is ordered
    EXPECT_EQ(m_font.getTextWidth(String("a"), 0), 11.f);  // the last character has no kerning
    m_font.m_outline = 0.f;
    // Per character: sizes 40 then 10 (scale 2 and 0.5); a character beyond
    // the infos takes the last one.
    Font::CharInfos sizes;
    sizes.push_back(Font::CharInfo{0, 40.f});
    sizes.push_back(Font::CharInfo{0, 10.f});
    EXPECT_FLOAT_EQ(m_font.getTextWidthMS(String("cdc"), 0, sizes, 0), 20.f + 5.f + 5.f);
    EXPECT_EQ(Font::getHighestSize(sizes, 0, 2), 40.f);
    EXPECT_EQ(Font::getHighestSize(sizes, 1, 0), 0.f);
}

TEST_F(FontLayoutTest, BoxesWrapAlignAndCentre) {
    struct Case {
        const char* name;
        const char* text;
        f32 width;
        u32 alignment;
        std::vector<u32> glyphsPerLine;                      // glyph quads (trailing spaces included)
        std::vector<std::vector<std::pair<u32, f32>>> lefts; // (glyph, left) per line
    } cases[] = {
        // A word wider than the box sits alone and overflows it.
        {"wide", "abcdefghij ab", 50.f, 0, {11, 2}, {{{0, 11.f}}, {{0, 11.f}}}},
        // Justified: the wrapped line fills 100, the last line stays left.
        {"justify", "ab ab ab ab ab ab", 100.f, 3, {9, 8}, {{{3, 51.f}, {6, 91.f}}, {{6, 71.f}}}},
        {"centre", "ab ab", 100.f, 1, {5}, {{{0, 10.f + 25.f + 1.f}}}},
        {"right", "ab ab", 100.f, 2, {5}, {{{0, 10.f + 50.f + 1.f}}}},
        {"feed", "ab\nab", 100.f, 0, {2, 2}, {{{0, 11.f}}, {{0, 11.f}}}},
    };
    for (const Case& c : cases) {
        m_gfx.draws.clear();
        Vector<TextInfo> runs;
        runs.push_back(run(0, c.text, 0xFFFFFFFFu, 20.f));
        box(runs, c.width, c.alignment);
        ASSERT_EQ(m_gfx.draws.size(), c.glyphsPerLine.size()) << c.name;
        for (u32 l = 0; l < c.glyphsPerLine.size(); ++l) {
            EXPECT_EQ(m_gfx.draws[l].vertices.size(), 6u * c.glyphsPerLine[l]) << c.name << l;
            for (const auto& g : c.lefts[l])
                EXPECT_FLOAT_EQ(glyphVertex(l, g.first).m_pos.x, g.second) << c.name << " line " << l;
        }
        if (c.glyphsPerLine.size() == 2) {
            EXPECT_FLOAT_EQ(firstTop(0) - firstTop(1), 20.f) << c.name;
        }
    }

    // Vertical centring in a box 100 high: one line of 20 moves down by
    // 0.5 x (100 - (20 + 10)).
    Vector<TextInfo> one;
    one.push_back(run(0, "ab", 0xFFFFFFFFu, 20.f));
    m_gfx.draws.clear();
    box(one, 100.f, 0);
    box(one, 100.f, 0, 1, 100.f);
    ASSERT_EQ(m_gfx.draws.size(), 2u);
    EXPECT_FLOAT_EQ(firstTop(0) - firstTop(1), 35.f);
}

TEST_F(FontLayoutTest, StyledRunsGiveColoursAndSizes) {
    // Two runs of id 0 form one styled text; a run of id 1 another.
    Vector<TextInfo> runs;
    runs.push_back(run(0, "ab ", 0xFF0000FFu, 20.f));
    runs.push_back(run(0, "cd", 0x00FF00FFu, 40.f));
    runs.push_back(run(1, "ef", 0x0000FFFFu, 20.f));
    m_font.getTextWithStyleTab(runs, 0, 0xFFFFFFFFu);
    ASSERT_EQ(m_font.m_styledCount, 2u);
    EXPECT_EQ(m_font.m_styledTexts[0].m_text, String("ab cd"));
    ASSERT_EQ(m_font.m_styledTexts[0].m_infos.size(), 5u);
    EXPECT_EQ(m_font.m_styledTexts[0].m_infos[4].m_color, 0x00FF00FFu);
    m_font.getTextWithStyleTab(runs, 1, 2); // runs [1, 2)
    ASSERT_EQ(m_font.m_styledCount, 1u);
    EXPECT_EQ(m_font.m_styledTexts[0].m_text, String("cd"));

    box(runs, 500.f, 0);
    ASSERT_EQ(m_gfx.draws.size(), 2u);
    EXPECT_EQ(glyphVertex(0, 0).m_color, 0xFF0000FFu);
    EXPECT_EQ(glyphVertex(0, 3).m_color, 0x00FF00FFu);
    // "cd" at size 40: twice the scale, so twice the glyph width.
    EXPECT_FLOAT_EQ(glyphVertex(0, 3).m_pos.x, 10.f + 30.f + 2.f);
    const VertexPCT& right = m_gfx.draws[0].vertices.at(6 * 3 + 1);
    EXPECT_FLOAT_EQ(right.m_pos.x - glyphVertex(0, 3).m_pos.x, 16.f);
    EXPECT_EQ(glyphVertex(1, 0).m_color, 0x0000FFFFu);
    // The first line is sized by its largest character (40: an advance of
    // 40); the second styled text starts below it.
    EXPECT_FLOAT_EQ(firstTop(0), 456.f - (30.f + 40.f) + 16.f - 2.f);
    EXPECT_FLOAT_EQ(firstTop(0) - firstTop(1), 20.f);
}

TEST_F(FontLayoutTest, ARepeatedBoxDrawsTheSameLinesFromTheCache) {
    Vector<TextInfo> runs;
    runs.push_back(run(0, "ab ab ab ab ab ab", 0xFF0000FFu, 20.f));
    box(runs, 100.f, 3);
    const std::vector<DisplayTestGFX::BufferDraw> first = m_gfx.draws;
    const u32 builds = m_font.m_cacheBuilds;
    const f32 lineY = m_font.m_currentLineY;
    m_gfx.draws.clear();
    box(runs, 100.f, 3);
    ASSERT_EQ(m_gfx.draws.size(), first.size());
    for (u32 d = 0; d < first.size(); ++d) {
        ASSERT_EQ(m_gfx.draws[d].vertices.size(), first[d].vertices.size());
        EXPECT_EQ(m_gfx.draws[d].vertices[6].m_pos.x, first[d].vertices[6].m_pos.x);
    }
    EXPECT_EQ(m_font.m_cacheBuilds, builds);
    EXPECT_EQ(m_font.m_currentLineY, lineY);
    // Another text, or another box, is set again.
    runs[0].m_text = String("ab ab ab ab ab ab ab ab");
    m_gfx.draws.clear();
    box(runs, 100.f, 3);
    EXPECT_EQ(m_gfx.draws.size(), 3u);
    m_gfx.draws.clear();
    box(runs, 60.f, 3);
    EXPECT_EQ(m_gfx.draws.size(), 4u);
}

TEST_F(FontLayoutTest, ShadowsDrawEachPageTwice) {
    Vector<TextInfo> runs;
    runs.push_back(run(0, "ab", 0xFFFFFFFFu, 20.f));
    m_font.m_shadowColor = Color(0.f, 0.f, 0.f, 0.5f);
    box(runs, 100.f, 0, 0, 0.f, Vec2d(1.f, 2.f));
    ASSERT_EQ(m_gfx.draws.size(), 2u);
    EXPECT_EQ(m_gfx.draws[0].color, GFX_packColor(Color(0.f, 0.f, 0.f, 0.5f)));
    EXPECT_EQ(m_gfx.draws[1].color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(m_gfx.draws[0].matrix.m[3][0] - m_gfx.draws[1].matrix.m[3][0], 3.f);
    EXPECT_FLOAT_EQ(m_gfx.draws[0].matrix.m[3][1] - m_gfx.draws[1].matrix.m[3][1], -6.f);
}

TEST_F(FontLayoutTest, ScreenAndWorldTransforms) {
    Font::CharInfos sizes = infos(2, 0xFFFFFFFFu, 20.f);
    struct Case {
        int mode;
        int enabled;
        f32 m00, m01, tx, ty, tz;
    } cases[] = {
        // Screen, no transform: identity.
        {1, 0, 1.f, 0.f, 0.f, 0.f, 0.f},
        // World, no transform: the translation to the position (and z).
        {0, 0, 1.f, 0.f, 100.f, 50.f, 3.f},
        // Screen, scale 2 about (position + pivot) in screen pixels.
        {1, 1, 2.f, 0.f, 110.f - 220.f, 396.f - 792.f, 0.f},
        // World, scale 2 about the pivot, then to the position.
        {0, 1, 2.f, 0.f, -20.f + 100.f, -20.f + 50.f, 0.f},
    };
    for (const Case& c : cases) {
        m_gfx.draws.clear();
        m_font.writeBox(0xFFFFFFFFu, 100.f, 50.f, 3.f, c.mode, Vec3d(100.f, 50.f, 0.f), Vec3d(10.f, 10.f, 0.f),
                        Vec3d(2.f, 2.f, 1.f), 0.f, c.enabled, 500.f, sizes, String("ab"), 0, 0, 0, 0.f, 1, nullptr);
        ASSERT_EQ(m_gfx.draws.size(), 1u);
        const GMatrix44& m = m_gfx.draws[0].matrix;
        EXPECT_FLOAT_EQ(m.m[0][0], c.m00) << c.mode << c.enabled;
        EXPECT_FLOAT_EQ(m.m[0][1], c.m01);
        EXPECT_FLOAT_EQ(m.m[3][0], c.tx) << c.mode << c.enabled;
        EXPECT_FLOAT_EQ(m.m[3][1], c.ty) << c.mode << c.enabled;
        EXPECT_FLOAT_EQ(m.m[3][2], c.tz) << c.mode << c.enabled;
        if (!c.mode) { // world placement: the glyphs relative to the position
            EXPECT_FLOAT_EQ(firstLeft(0), 1.f);
        }
    }
    // A quarter turn.
    m_gfx.draws.clear();
    m_font.writeBox(0xFFFFFFFFu, 0.f, 0.f, 0.f, 0, Vec3d(), Vec3d(), Vec3d(1.f, 1.f, 1.f), 1.5707964f, 1, 500.f, sizes,
                    String("ab"), 0, 0, 0, 0.f, 1, nullptr);
    ASSERT_EQ(m_gfx.draws.size(), 1u);
    EXPECT_NEAR(m_gfx.draws[0].matrix.m[0][1], 1.f, 1e-6f);
    EXPECT_NEAR(m_gfx.draws[0].matrix.m[1][0], -1.f, 1e-6f);
}

// A text whose colour changes every frame (a prompt fading in and out) is
// built again each frame. Once the first frames' entries have aged out, the
// builds write their glyphs into those entries' meshes: a frame takes no
// memory, the glyphs stand where the first build put them, in the frame's
// colour, and the entries kept stay bounded.
TEST_F(FontLayoutTest, AFadingTextIsBuiltIntoTheMeshesOfItsAgedEntries) {
    const String text("ab ab");
    std::vector<VertexPCT> firstBuild;
    auto frame = [&](u32 i) {
        const u32 color = 0xFFFFFF00u | (0xFFu - (i * 7u) % 0xF0u);
        m_gfx.draws.clear();
        m_font.write(color, 10.f, 10.f, 0.f, text, 5, 0, 1);
        m_font.manageFontCache();
        return color;
    };
    frame(0);
    ASSERT_EQ(m_gfx.draws.size(), 1u);
    firstBuild = m_gfx.draws[0].vertices;
    const u32 warm = 2 * Font::CacheLife + 2;
    for (u32 i = 1; i < warm; ++i)
        frame(i);
    const u32 builds = m_font.m_cacheBuilds;
    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    for (u32 i = warm; i < warm + 40; ++i) {
        const u32 color = frame(i);
        ASSERT_EQ(m_gfx.draws.size(), 1u) << i;
        const std::vector<VertexPCT>& v = m_gfx.draws[0].vertices;
        ASSERT_EQ(v.size(), firstBuild.size()) << i;
        for (u32 k = 0; k < v.size(); ++k) {
            EXPECT_EQ(v[k].m_color, color) << i << " vertex " << k;
            EXPECT_EQ(v[k].m_pos.x, firstBuild[k].m_pos.x) << i << " vertex " << k;
            EXPECT_EQ(v[k].m_uv.x, firstBuild[k].m_uv.x) << i << " vertex " << k;
        }
    }
    benchsupport::s_counting = false;
    EXPECT_EQ(benchsupport::s_allocations, 0u);
    EXPECT_EQ(m_font.m_cacheBuilds, builds + 40u) << "a build a frame";
    EXPECT_LE(m_font.m_cache.size(), u32(Font::CacheLife));
    // A longer text than the spares' meshes hold is built afresh.
    m_gfx.draws.clear();
    m_font.write(0xFFFFFFFFu, 10.f, 10.f, 0.f, String("ab ab ab ab ab ab ab ab ab"), 26, 0, 1);
    ASSERT_EQ(m_gfx.draws.size(), 1u);
    EXPECT_GT(m_gfx.draws[0].vertices.size(), firstBuild.size());
}

// Two styled boxes drawn by one font in turn every frame (a panel's two
// texts): the box memo is written again each time. Its copy of the runs
// keeps their texts' buffers, also across a box of fewer runs or an empty
// run, so that once warm the frames take no memory, and each box still
// draws its own glyphs.
TEST_F(FontLayoutTest, TwoBoxesDrawnInTurnTakeNoMemoryOnceWarm) {
    struct Case {
        const char* name;
        std::vector<const char*> first, second;
    } cases[] = {
        {"a longer and a shorter text", {"ab ab"}, {"a"}},
        {"two runs and one", {"ab", "ba"}, {"a"}},
        {"an empty run between texts", {"ab"}, {""}},
    };
    for (const Case& c : cases) {
        auto runsOf = [&](const std::vector<const char*>& texts) {
            Vector<TextInfo> runs;
            for (u32 i = 0; i < texts.size(); ++i)
                runs.push_back(run(i, texts[i], 0xFFFFFFFFu, 17.f));
            return runs;
        };
        const Vector<TextInfo> first = runsOf(c.first), second = runsOf(c.second);
        std::vector<VertexPCT> firstDrawn;
        auto frame = [&] {
            m_gfx.draws.clear();
            box(first, 500.f, 0);
            std::vector<VertexPCT> drawn;
            for (const auto& d : m_gfx.draws)
                drawn.insert(drawn.end(), d.vertices.begin(), d.vertices.end());
            box(second, 500.f, 0);
            m_font.manageFontCache();
            return drawn;
        };
        firstDrawn = frame();
        ASSERT_FALSE(firstDrawn.empty()) << c.name;
        // Past the cache's life: its first entries have aged out.
        for (u32 i = 0; i < 2 * Font::CacheLife; ++i)
            frame();
        benchsupport::installCountingHooks();
        benchsupport::s_allocations = 0;
        benchsupport::s_counting = true;
        bool same = true;
        for (u32 i = 0; i < 20; ++i) {
            const std::vector<VertexPCT> drawn = frame();
            same = same && drawn.size() == firstDrawn.size() &&
                   std::memcmp(drawn.data(), firstDrawn.data(), drawn.size() * sizeof(VertexPCT)) == 0;
        }
        benchsupport::s_counting = false;
        EXPECT_EQ(benchsupport::s_allocations, 0u) << c.name;
        EXPECT_TRUE(same) << c.name << ": the first box draws its own glyphs every frame";
    }
}

// The HUD of four players pulsing at once: each entry's count is drawn at a
// new height every frame of its pulse (a new cache entry each), the counts
// growing a digit, beside a fading join prompt. Once the first pulses have
// aged out, later pulses are written into spare entries: no memory.
TEST_F(FontLayoutTest, FourPulsingCountsAndAFadingPromptTakeNoMemoryOnceWarm) {
    const u32 PulseFrames = 12, CycleFrames = 30, Cycles = 7;
    // The counts of each cycle, made before the frames (7 to 13: a digit
    // more from the fourth on) and the prompt.
    String counts[Cycles];
    for (u32 i = 0; i < Cycles; ++i)
        counts[i].setTextFormat("%u", 7 + i);
    const String prompt("ab ab");
    u32 frameNumber = 0;
    auto frame = [&] {
        const u32 cycle = frameNumber / CycleFrames, inCycle = frameNumber % CycleFrames;
        const f32 lift = inCycle < PulseFrames ? 0.5f * f32(inCycle) : 0.f;
        m_gfx.draws.clear();
        const String& count = counts[cycle];
        for (u32 player = 0; player < 4; ++player)
            m_font.write(0xFFE54CFFu, 100.f + 100.f * f32(player), 60.f + lift, 0.f, count, count.getLen(), 0, 1);
        const u32 alpha = 0x30u + (frameNumber * 5u) % 0xC0u;
        m_font.write(0xFFFFFF00u | alpha, 500.f, 80.f, 0.f, prompt, prompt.getLen(), 0, 1);
        m_font.manageFontCache();
        ++frameNumber;
    };
    for (u32 i = 0; i < 3 * CycleFrames; ++i)
        frame();
    ASSERT_EQ(m_gfx.draws.size(), 5u);
    const u32 builds = m_font.m_cacheBuilds;
    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    for (u32 i = 0; i < 4 * CycleFrames; ++i)
        frame();
    benchsupport::s_counting = false;
    EXPECT_EQ(benchsupport::s_allocations, 0u);
    EXPECT_GE(m_font.m_cacheBuilds, builds + 4 * PulseFrames * 4) << "every pulse frame builds the counts again";
}

// The first write makes the font's spares: the first builds of texts shown
// later (one at a new place each frame, as a count or a boss's name comes
// up) write into them and take no memory, drawing what a new mesh would.
// A text longer than a spare holds is built afresh.
TEST_F(FontLayoutTest, TextsFirstShownAfterTheFirstWriteTakeThePreparedSpares) {
    m_font.write(0xFFFFFFFFu, 10.f, 10.f, 0.f, String("ab"), 2, 0, 1);
    EXPECT_EQ(m_font.m_spareCache.size(), Font::PreparedSpares - 1u) << "the first text took one";
    const String texts[] = {String("a"), String("ba ba"), String("ab ab ab ab ab")};
    std::vector<std::vector<VertexPCT>> drawn;
    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    for (u32 i = 0; i + 1 < Font::PreparedSpares; ++i) {
        const String& text = texts[i % 3];
        m_gfx.draws.clear();
        m_font.write(0xFFFFFFFFu, 40.f, 20.f + f32(i), 0.f, text, text.getLen(), 0, 1);
        if (!m_gfx.draws.empty() && i < 3)
            drawn.push_back(m_gfx.draws[0].vertices);
    }
    benchsupport::s_counting = false;
    EXPECT_EQ(benchsupport::s_allocations, 0u);
    EXPECT_EQ(m_font.m_cacheBuilds, u32(Font::PreparedSpares));
    EXPECT_TRUE(m_font.m_spareCache.empty());
    ASSERT_EQ(drawn.size(), 3u);

    // The same texts in new meshes (no spare left once the cache is cleaned).
    m_font.cleanFontCache();
    for (u32 i = 0; i < 3; ++i) {
        m_gfx.draws.clear();
        m_font.write(0xFFFFFFFFu, 40.f, 20.f + f32(i), 0.f, texts[i], texts[i].getLen(), 0, 1);
        ASSERT_EQ(m_gfx.draws.size(), 1u);
        const std::vector<VertexPCT>& fresh = m_gfx.draws[0].vertices;
        ASSERT_EQ(drawn[i].size(), fresh.size()) << i;
        for (u32 k = 0; k < fresh.size(); ++k) {
            EXPECT_EQ(drawn[i][k].m_pos.x, fresh[k].m_pos.x) << i << " vertex " << k;
            EXPECT_EQ(drawn[i][k].m_pos.y, fresh[k].m_pos.y) << i << " vertex " << k;
            EXPECT_EQ(drawn[i][k].m_uv.x, fresh[k].m_uv.x) << i << " vertex " << k;
            EXPECT_EQ(drawn[i][k].m_color, fresh[k].m_color) << i << " vertex " << k;
        }
    }

    // Past a spare's room: a new mesh.
    Font longer;
    Texture page(Path("fonts/t_0.tga"));
    fonttest::buildTestFont(longer, page);
    longer.write(0xFFFFFFFFu, 10.f, 10.f, 0.f, String("ab"), 2, 0, 1);
    const String wide("ab ab ab ab ab ab ab ab ab");
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    longer.write(0xFFFFFFFFu, 10.f, 30.f, 0.f, wide, wide.getLen(), 0, 1);
    benchsupport::s_counting = false;
    EXPECT_GT(benchsupport::s_allocations, 0u);
    EXPECT_EQ(longer.m_spareCache.size(), Font::PreparedSpares - 1u);
    longer.m_pages.clear();
}

TEST_F(FontLayoutTest, TheCacheReusesNearbyCallsAndAgesEntries) {
    const String text("abc");
    m_font.write(0xFFFFFFFFu, 10.f, 10.f, 0.f, text, 3, 0, 1);
    m_font.write(0xFFFFFFFFu, 10.05f, 10.f, 0.f, text, 3, 0, 1);
    EXPECT_EQ(m_font.m_cache.size(), 1u);
    EXPECT_EQ(m_font.m_cacheBuilds, 1u);
    EXPECT_EQ(m_font.m_cacheReuses, 1u);
    m_font.write(0xFFFFFFFFu, 10.1f, 10.f, 0.f, text, 3, 0, 1);
    EXPECT_EQ(m_font.m_cache.size(), 2u);
    m_font.write(0xFF00FFFFu, 10.f, 10.f, 0.f, text, 3, 0, 1); // another colour
    m_font.write(0xFFFFFFFFu, 10.f, 10.f, 0.f, String("abd"), 3, 0, 1);
    EXPECT_EQ(m_font.m_cache.size(), 4u);
    EXPECT_EQ(m_gfx.draws.size(), 5u); // every call draws

    // Ten frame ends after its last use, an entry is gone.
    m_font.cleanFontCache();
    m_font.write(0xFFFFFFFFu, 10.f, 10.f, 0.f, text, 3, 0, 1);
    for (int frame = 0; frame < 5; ++frame)
        m_font.manageFontCache();
    m_font.write(0xFFFFFFFFu, 10.f, 10.f, 0.f, text, 3, 0, 1); // used again: life back to 10
    for (int frame = 0; frame < 9; ++frame)
        m_font.manageFontCache();
    EXPECT_EQ(m_font.m_cache.size(), 1u);
    m_font.manageFontCache();
    EXPECT_TRUE(m_font.m_cache.empty());

    // Nothing is drawn or cached while a page texture is not loaded.
    m_page.setPhysicallyLoadedFlag(0);
    m_gfx.draws.clear();
    m_font.write(0xFFFFFFFFu, 10.f, 10.f, 0.f, text, 3, 0, 1);
    EXPECT_TRUE(m_gfx.draws.empty());
    EXPECT_TRUE(m_font.m_cache.empty());
    m_page.setPhysicallyLoadedFlag(1);
}

TEST_F(FontLayoutTest, TheFontCallSetsTheFontUpAndDraws) {
    FontResource resource{Path("fonts/t.fnt")};
    resource.setFont(&m_font);
    Vector<TextInfo> runs;
    runs.push_back(run(0, "ab", 0xFFFFFFFFu, 20.f));
    FontCall call;
    call.m_font = ResourceID(&resource);
    call.m_boxMode = 1;
    call.m_styles = &runs;
    call.m_boxWidth = 200.f;
    call.m_size = 40.f;      // scale 2 before the box sets its own
    call.m_fontSettingA = 0; // sizes as given
    call.m_fontSettingB = 1.5f;
    call.write();
    EXPECT_EQ(m_font.m_scale, 1.f); // the line's size
    EXPECT_EQ(m_font.m_lineSpacing, 1.5f);
    EXPECT_EQ(m_gfx.draws.size(), 1u);
    ASSERT_FALSE(m_gfx.fontShaders.empty());
    resource.setFont(nullptr);
}

} // namespace
