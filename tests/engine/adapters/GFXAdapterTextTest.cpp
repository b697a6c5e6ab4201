// Text calls: the defaults of a fresh call, what a write hands its font
// (and that it writes nothing without one), the 2D pass's text step with its
// background quad and chained texts, and the renderer's font list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/string/String8.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/display/Font.h"
#include "engine/display/FontCall.h"
#include "engine/display/FontResource.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceManager.h"
#include "tests/engine/adapters/RecordingGFXAdapter.h"
#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"

namespace ZOK {
namespace {

// A font that records its writes; each line advances 10 per character.
class TextTestFont : public Font {
public:
    struct Write {
        std::string how;
        u32 color;
        f32 x, y, z;
        std::string text;
        int mode;
        u32 option;
        int final;
    };
    std::vector<Write> writes;
    int prepared = 0;
    int cacheManaged = 0;
    int boxStyleSwitch = -1;
    const void* boxStyles = nullptr;
    f32 boxWidth = 0.f;

    void prepareEffect() override { ++prepared; }
    void manageFontCache() override { ++cacheManaged; }
    f32 write(u32 color, f32 x, f32 y, f32 z, const String& text, int mode, u32 option, int final) override {
        const std::string t = String8(text.cStr()).cStr();
        writes.push_back({"line", color, x, y, z, t, mode, option, final});
        return 10.f * f32(t.size());
    }
    f32 writeML(u32 color, f32 x, f32 y, f32 z, const String& text, int mode, u32 option, int final) override {
        writes.push_back({"lines", color, x, y, z, String8(text.cStr()).cStr(), mode, option, final});
        return 7.f;
    }
    void writeBoxWithStyle(f32 x, f32 y, f32 z, int, const Vec3d&, const Vec3d&, const Vec3d&, f32, int, f32 w, f32,
                           const Vec2d&, u32, int mode, u32 option, u32, const Vector<TextInfo>* styles,
                           int styleSwitch, u32, u32, int final) override {
        writes.push_back({"box", 0, x, y, z, "", mode, option, final});
        boxStyles = styles;
        boxStyleSwitch = styleSwitch;
        boxWidth = w;
    }
};

// Records the background quads of the 2D text step.
class TextTestGFX : public RecordingGFXAdapter {
public:
    struct QuadCall {
        f32 x, y, w, h, z;
        u32 color;
        Texture* texture;
        Vec2d uvStart, uvEnd;
    };
    std::vector<QuadCall> quads;
    void drawQuad2D(f32 x, f32 y, f32 w, f32 h, f32 z, u32 color, Texture* texture, const Vec2d* uvStart,
                    const Vec2d* uvEnd) override {
        quads.push_back({x, y, w, h, z, color, texture, *uvStart, *uvEnd});
    }
};

// A one-triangle strip queued in the depth-sorted list at a depth, drawn
// among the world's texts.
struct DepthTriangle {
    DepthTriangle(GFXAdapter& gfx, f32 depth) {
        strip.m_vertices = vertices;
        strip.m_count = 3;
        strip.m_vertexCount = 3;
        gfx.addPrimitiveInZList(&strip, GFX_TRIANGLES, nullptr, depth, 0, ObjectRef::InvalidRef);
    }
    u8 vertices[3 * Strip::VertexStride] = {};
    Strip strip;
};

// The triangles and the texts (each write ends with restoreDefaultShader)
// in the order they were drawn.
std::vector<std::string> trianglesAndTexts(const RecordingGFXAdapter& gfx) {
    std::vector<std::string> order;
    for (const RecordingGFXAdapter::Call& call : gfx.calls)
        if (call.op == "tri" || call.op == "restoreDefaultShader")
            order.push_back(call.op);
    return order;
}

TEST(FontCallTest, AFreshCallHasTheDefaults) {
    const FontCall c;
    EXPECT_FALSE(c.m_font.isValid());
    EXPECT_EQ(c.m_color, 0xFFFFFFFFu);
    EXPECT_EQ(c.m_position, Vec3d(0.f, 0.f, 0.f));
    EXPECT_EQ(c.m_text.getLen(), 0u);
    EXPECT_EQ(c.m_writeMode, 0);
    EXPECT_EQ(c.m_writeOption, 0u);
    EXPECT_EQ(c.m_boxOption, 0u);
    EXPECT_EQ(c.m_append, 0);
    EXPECT_EQ(c.m_backgroundTexture, nullptr);
    EXPECT_EQ(c.m_backgroundUVStart, Vec2d(0.f, 0.f));
    EXPECT_EQ(c.m_backgroundUVEnd, Vec2d(0.f, 0.f));
    EXPECT_EQ(c.m_backgroundColor, 0xFFFFFFFFu);
    EXPECT_EQ(c.m_size, -1.f);
    EXPECT_EQ(c.m_boxWidth, 0.f);
    EXPECT_EQ(c.m_boxHeight, 0.f);
    EXPECT_EQ(c.m_boxScalar, 0.f);
    EXPECT_EQ(c.m_boxInt, 0);
    EXPECT_EQ(c.m_screenSpace, 1);
    EXPECT_EQ(c.m_fontSettingA, 1);
    EXPECT_EQ(c.m_fontSettingB, 1.f);
    EXPECT_EQ(c.m_boxStyleSwitch, 1);
    EXPECT_EQ(c.m_styles, nullptr);
    EXPECT_EQ(c.m_styleRangeStart, 0u);
    EXPECT_EQ(c.m_styleRangeEnd, 0xFFFFFFFFu);
    EXPECT_EQ(c.m_boxMode, 0);
    EXPECT_EQ(c.m_multiLine, 0);
    EXPECT_EQ(c.m_backgroundOffset, Vec2d(0.f, 0.f));
    EXPECT_EQ(c.m_backgroundMargin, 1.f);
    EXPECT_EQ(c.m_background, 0);
    EXPECT_EQ(c.m_final, 1);
    EXPECT_EQ(c.m_shadowOffset, Vec2d(0.f, 0.f));
    EXPECT_EQ(c.m_shadowColor, 0x000000FFu);
}

TEST(FontCallTest, WritesNothingWithoutAFontOrABoxWithoutStyles) {
    FontCall none; // font id 0
    none.m_text = String("abc");
    EXPECT_EQ(none.write(), 0.f);

    FontResource resource{Path("fonts/a.fnt")}; // no font loaded yet
    FontCall unloaded;
    unloaded.m_font = ResourceID(&resource);
    EXPECT_EQ(unloaded.write(), 0.f);

    TextTestFont font;
    font.m_scale = 3.f;
    resource.setFont(&font);
    FontCall box;
    box.m_font = ResourceID(&resource);
    box.m_boxMode = 1;
    box.m_boxWidth = 50.f;
    box.m_size = 40.f;
    EXPECT_EQ(box.write(), 0.f);
    EXPECT_TRUE(font.writes.empty());
    EXPECT_EQ(font.prepared, 0);
    EXPECT_EQ(font.m_scale, 3.f); // untouched

    // The font without glyphs writes nothing and advances by 0.
    Font plain;
    resource.setFont(&plain);
    FontCall line;
    line.m_font = ResourceID(&resource);
    line.m_text = String("abc");
    EXPECT_EQ(line.write(), 0.f);
    line.m_multiLine = 1;
    EXPECT_EQ(line.write(), 0.f);
}

TEST(FontCallTest, HandsTheFontItsSettingsAndArguments) {
    FontResource resource{Path("fonts/a.fnt")};
    TextTestFont font;
    font.m_lineHeight = 16;
    font.m_scale = 0.5f;
    resource.setFont(&font);

    FontCall c;
    c.m_font = ResourceID(&resource);
    c.m_text = String("hey");
    c.m_color = 0x11223344u;
    c.m_position = Vec3d(1.f, 2.f, 3.f);
    c.m_writeMode = 4;
    c.m_writeOption = 5;
    c.m_final = 0;
    c.m_shadowOffset = Vec2d(2.f, -2.f);
    c.m_shadowColor = 0xFF000080u;
    c.m_fontSettingA = 7;
    c.m_fontSettingB = 0.25f;
    EXPECT_EQ(c.write(), 30.f);
    EXPECT_EQ(font.m_scale, 0.5f); // size -1 keeps the font's scale
    EXPECT_EQ(font.prepared, 1);
    ASSERT_EQ(font.writes.size(), 1u);
    const TextTestFont::Write& w = font.writes[0];
    EXPECT_EQ(w.how, "line");
    EXPECT_EQ(w.color, 0x11223344u);
    EXPECT_EQ(w.x, 1.f);
    EXPECT_EQ(w.z, 3.f);
    EXPECT_EQ(w.text, "hey");
    EXPECT_EQ(w.mode, 4);
    EXPECT_EQ(w.option, 5u);
    EXPECT_EQ(w.final, 0);
    EXPECT_EQ(font.m_shadowOffset, Vec2d(2.f, -2.f));
    EXPECT_FLOAT_EQ(font.m_shadowColor.getRed(), 1.f);
    EXPECT_FLOAT_EQ(font.m_shadowColor.getAlpha(), 128.f / 255.f);
    EXPECT_EQ(font.m_resolutionScaling, 7);
    EXPECT_EQ(font.m_lineSpacing, 0.25f);

    c.m_size = 24.f;
    c.m_multiLine = 1;
    EXPECT_EQ(c.write(), 7.f);
    EXPECT_EQ(font.m_scale, 1.5f);
    EXPECT_EQ(font.writes.back().how, "lines");

    // A font without a native size keeps its scale.
    font.m_lineHeight = 0;
    c.write();
    EXPECT_EQ(font.m_scale, 1.5f);

    Vector<TextInfo> styles;
    c.m_boxMode = 1;
    c.m_styles = &styles;
    c.m_boxWidth = 120.f;
    for (int sw : {0, 1, 5}) {
        c.m_boxStyleSwitch = sw;
        EXPECT_EQ(c.write(), 120.f); // a box advances by its width
        EXPECT_EQ(font.boxStyleSwitch, sw == 0 ? 1 : 0);
    }
    EXPECT_EQ(font.boxStyles, &styles);
    EXPECT_EQ(font.writes.back().how, "box");
}

TEST(GFXAdapterTextTest, TheTwoDimensionalStepChainsTextsAndDrawsBackgrounds) {
    TextTestGFX gfx;
    FontResource resource{Path("fonts/a.fnt")};
    TextTestFont font;
    resource.setFont(&font);

    // A, B and C with append 0, 1, 1: B right after A, C right after B, each
    // shifted by its own position.
    Vec3d running(100.f, 100.f, 0.f); // whatever the pass left
    const char* texts[] = {"A", "B", "C"};
    const Vec3d positions[] = {Vec3d(5.f, 20.f, 0.f), Vec3d(1.f, 0.f, 0.f), Vec3d(2.f, 0.f, 0.f)};
    const int append[] = {0, 1, 1};
    for (int i = 0; i < 3; ++i) {
        FontCall c;
        c.m_font = ResourceID(&resource);
        c.m_text = String(texts[i]);
        c.m_position = positions[i];
        c.m_append = append[i];
        gfx.drawText2D(c, running);
    }
    ASSERT_EQ(font.writes.size(), 3u);
    EXPECT_EQ(font.writes[0].x, 5.f);
    EXPECT_EQ(font.writes[1].x, 16.f);
    EXPECT_EQ(font.writes[1].y, 20.f); // on A's line
    EXPECT_EQ(font.writes[2].x, 27.f);
    EXPECT_EQ(running, Vec3d(35.f, 20.f, 0.f));
    EXPECT_EQ(gfx.ops(),
              (std::vector<std::string>{"restoreDefaultShader", "restoreDefaultShader", "restoreDefaultShader"}));
    EXPECT_TRUE(gfx.quads.empty()); // no background asked

    // Backgrounds: untextured the box width; textured (box width - offset.x)
    // + 10 x margin.
    Texture texture{Path("t/bg.tga")};
    struct Case {
        Texture* texture;
        f32 margin;
        f32 width;
    };
    for (const Case& k : {Case{nullptr, 1.f, 100.f}, Case{&texture, 1.f, 114.f}, Case{&texture, 0.5f, 109.f}}) {
        gfx.quads.clear();
        FontCall c;
        c.m_background = 1;
        c.m_backgroundTexture = k.texture;
        c.m_backgroundMargin = k.margin;
        c.m_boxWidth = 100.f;
        c.m_boxHeight = 30.f;
        c.m_backgroundOffset = Vec2d(-4.f, 2.f);
        c.m_position = Vec3d(10.f, 20.f, 0.5f);
        c.m_backgroundColor = 0x80808080u;
        c.m_backgroundUVStart = Vec2d(0.f, 0.25f);
        c.m_backgroundUVEnd = Vec2d(1.f, 0.75f);
        Vec3d run;
        gfx.drawText2D(c, run); // no font: the background alone
        ASSERT_EQ(gfx.quads.size(), 1u);
        const TextTestGFX::QuadCall& q = gfx.quads[0];
        EXPECT_EQ(q.x, 6.f);
        EXPECT_EQ(q.y, 22.f);
        EXPECT_FLOAT_EQ(q.w, k.width);
        EXPECT_EQ(q.h, 30.f);
        EXPECT_EQ(q.z, 0.5f);
        EXPECT_EQ(q.color, 0x80808080u);
        EXPECT_EQ(q.texture, k.texture);
        EXPECT_EQ(q.uvStart, Vec2d(0.f, 0.25f));
        EXPECT_EQ(q.uvEnd, Vec2d(1.f, 0.75f));
        EXPECT_EQ(run, Vec3d(10.f, 20.f, 0.5f));
    }
}

TEST(GFXAdapterTextTest, FontsAreListedOnceAndKeptLoadedUntilDestroyed) {
    ZOK_ThreadManager threads;
    ResourceManager resources;
    resources.setImmediateFlushMode(1);
    RecordingGFXAdapter gfx;
    const u32 a = gfx.loadFont(Path("fonts/a.fnt"));
    const u32 b = gfx.loadFont(Path("fonts/b.fnt"));
    EXPECT_EQ(gfx.loadFont(Path("fonts/a.fnt")), a);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 1u);
    ASSERT_EQ(gfx.getFonts().size(), 2u);
    Resource* first = gfx.getFonts()[0].getResource();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getType(), Resource::ResourceType_Font);
    EXPECT_EQ(first->getPhysicalUserCount(), 1); // one user, not two

    // The end-of-frame step maintains the caches of the fonts that loaded.
    TextTestFont font;
    static_cast<FontResource*>(first)->setFont(&font);
    gfx.cleanBufferEndOfFrame();
    gfx.cleanBufferEndOfFrame();
    EXPECT_EQ(font.cacheManaged, 2);
    static_cast<FontResource*>(first)->setFont(nullptr);

    gfx.destroyFonts();
    EXPECT_TRUE(gfx.getFonts().empty());
}

TEST(GFXAdapterTextTest, DrawTextCallsAndWorldTextSortedByDepth) {
    FontResource resource{Path("fonts/a.fnt")};
    const FontCall c = GFXAdapter::makeTextCall(ResourceID(&resource), 0x10203040u, 1.f, 2.f, 3.f, Vec2d(4.f, 5.f),
                                                0x50607080u, String("txt"), 6, 7u, 18.f, 1);
    EXPECT_EQ(c.m_font, ResourceID(&resource));
    EXPECT_EQ(c.m_color, 0x10203040u);
    EXPECT_EQ(c.m_position, Vec3d(1.f, 2.f, 3.f));
    EXPECT_EQ(c.m_shadowOffset, Vec2d(4.f, 5.f));
    EXPECT_EQ(c.m_shadowColor, 0x50607080u);
    EXPECT_EQ(String8(c.m_text.cStr()), String8("txt"));
    EXPECT_EQ(c.m_writeMode, 6);
    EXPECT_EQ(c.m_writeOption, 7u);
    EXPECT_EQ(c.m_size, 18.f);
    EXPECT_EQ(c.m_multiLine, 1);
    EXPECT_EQ(c.m_append, 0);
    EXPECT_EQ(c.m_boxMode, 0);
    EXPECT_EQ(c.m_screenSpace, 1); // the rest keeps the defaults
    EXPECT_EQ(c.m_final, 1);

    // World texts go into the depth-sorted list by their z, as copies: the
    // caller's record can be reused at once.
    RecordingGFXAdapter gfx;
    TextTestFont font;
    resource.setFont(&font);
    FontCall world;
    world.m_font = ResourceID(&resource);
    world.m_screenSpace = 0;
    const f32 depths[] = {5.f, -2.f, 1.f};
    const char* names[] = {"far", "near", "mid"};
    for (int i = 0; i < 3; ++i) {
        world.m_text = String(names[i]);
        world.m_position = Vec3d(0.f, 0.f, depths[i]);
        ASSERT_TRUE(gfx.queueWorldText(world));
    }
    const DepthTriangle between(gfx, 2.f);
    world.m_text = String("changed");
    gfx.drawPrimitives();
    ASSERT_EQ(font.writes.size(), 3u);
    EXPECT_EQ(font.writes[0].text, "near");
    EXPECT_EQ(font.writes[1].text, "mid");
    EXPECT_EQ(font.writes[2].text, "far");
    // The triangle at depth 2 is drawn between "mid" and "far".
    EXPECT_EQ(trianglesAndTexts(gfx), (std::vector<std::string>{"restoreDefaultShader", "restoreDefaultShader", "tri",
                                                                "restoreDefaultShader"}));
}

// The texts a menu draws every frame take no new memory once their layer's
// copies have held them: a drawn layer keeps its copies for the next frame's
// texts, and a new text as long as an old one is written over it.
TEST(GFXAdapterTextTest, TextsDrawnEveryFrameAllocateNothingOnceWarm) {
    // The main thread's text reserves, as the program has them: a text made
    // for the call alone (the test font's record too) lives in a reserve
    // slot on the stack.
    const bool hadReserve = String::m_staticThreadData != nullptr;
    const bool hadReserve8 = String8::m_staticThreadData != nullptr;
    String::createThreadsData();
    String8::createThreadsData();
    RecordingGFXAdapter gfx;
    FontResource resource{Path("fonts/a.fnt")};
    TextTestFont font;
    resource.setFont(&font);
    const ResourceID id(&resource);
    const char* texts[] = {"The Wii Remote is disconnected.", "restart"};
    const auto frame = [&](int n) {
        for (const char* text : texts)
            gfx.drawText(id, 3, 0xFFFFFFFFu, 1.f, 2.f, 0.f, Vec2d(0.f, 0.f), 0u, String(text), 0, 0u, -1.f, 0);
        // A shorter one in the second's place every other frame.
        if (n % 2)
            texts[1] = texts[1][0] == 'r' ? "ok" : "restart";
        gfx.render2D();
    };
    frame(0);
    frame(1);
    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    for (int n = 2; n < 6; ++n)
        frame(n);
    benchsupport::s_counting = false;
    EXPECT_EQ(benchsupport::s_allocations, 0u);
    ASSERT_EQ(font.writes.size(), 12u);
    EXPECT_TRUE(gfx.getLayer2d(3).m_texts.empty());
    // Each frame writes its own texts, not the last frame's.
    EXPECT_EQ(font.writes[6].text, "The Wii Remote is disconnected.");
    EXPECT_EQ(font.writes[7].text, "ok");
    EXPECT_EQ(font.writes[9].text, "restart");
    EXPECT_EQ(font.writes[10].text, "The Wii Remote is disconnected.");
    if (!hadReserve)
        String::deleteThreadsData();
    if (!hadReserve8)
        String8::deleteThreadsData();
}

// drawText and drawTextWithStyle queue copies: one write per call in its
// pass, screen texts on their layer, world texts by their depth among the
// world's primitives; a copy that is never drawn goes with the list's reset.
TEST(GFXAdapterTextTest, DrawTextAndDrawTextWithStyleQueueOneWriteEach) {
    RecordingGFXAdapter gfx;
    FontResource resource{Path("fonts/a.fnt")};
    TextTestFont font;
    resource.setFont(&font);
    const ResourceID id(&resource);

    gfx.drawText(id, 3, 0x10203040u, 1.f, 2.f, 3.f, Vec2d(4.f, 5.f), 0x50607080u, String("hud"), 6, 7u, -1.f, 0);
    FontCall styled;
    styled.m_font = id;
    styled.m_text = String("menu");
    styled.m_position = Vec3d(8.f, 9.f, 0.f);
    gfx.drawTextWithStyle(&styled, 5);
    styled.m_text = String("reused"); // the queued copy keeps its text
    gfx.drawTextWithStyle(nullptr, 5);
    ASSERT_EQ(gfx.getLayer2d(3).m_texts.size(), 1u);
    ASSERT_EQ(gfx.getLayer2d(5).m_texts.size(), 1u);
    EXPECT_EQ(gfx.getMainZList().getCount(), 0u) << "screen texts stay out of the world's list";
    gfx.render2D();
    ASSERT_EQ(font.writes.size(), 2u);
    // Layers draw from 15 down to 0: the menu text first.
    EXPECT_EQ(font.writes[0].text, "menu");
    EXPECT_EQ(font.writes[1].text, "hud");
    EXPECT_EQ(font.writes[1].how, "line");
    EXPECT_EQ(font.writes[1].color, 0x10203040u);
    EXPECT_EQ(font.writes[1].x, 1.f);
    EXPECT_EQ(font.writes[1].y, 2.f);
    EXPECT_EQ(font.writes[1].z, 3.f);
    EXPECT_EQ(font.writes[1].mode, 6);
    EXPECT_EQ(font.writes[1].option, 7u);
    EXPECT_TRUE(gfx.getLayer2d(3).m_texts.empty());
    gfx.render2D();
    EXPECT_EQ(font.writes.size(), 2u) << "drawn once";

    // World texts (screen space 0), sorted with a triangle at depth 2.
    font.writes.clear();
    gfx.calls.clear();
    FontCall world;
    world.m_font = id;
    world.m_screenSpace = 0;
    const f32 depths[] = {5.f, -2.f};
    const char* names[] = {"far", "near"};
    for (int i = 0; i < 2; ++i) {
        world.m_text = String(names[i]);
        world.m_position = Vec3d(0.f, 0.f, depths[i]);
        gfx.drawTextWithStyle(&world, 0);
    }
    EXPECT_TRUE(gfx.getLayer2d(0).m_texts.empty());
    const DepthTriangle between(gfx, 2.f);
    gfx.drawPrimitives();
    ASSERT_EQ(font.writes.size(), 2u);
    EXPECT_EQ(font.writes[0].text, "near");
    EXPECT_EQ(font.writes[1].text, "far");
    EXPECT_EQ(trianglesAndTexts(gfx),
              (std::vector<std::string>{"restoreDefaultShader", "tri", "restoreDefaultShader"}));
    gfx.drawPrimitives();
    EXPECT_EQ(font.writes.size(), 2u) << "drawn once";

    // Queued and never drawn: the reset frees the copy (the sanitizer
    // build's leak checker watches it).
    gfx.drawTextWithStyle(&world, 0);
    EXPECT_EQ(gfx.getMainZList().getCount(), 1u);
    gfx.getMainZList().ZList_reset();
    EXPECT_EQ(gfx.getMainZList().getCount(), 0u);
    resource.setFont(nullptr);
}

TEST(GFXAdapterTextTest, InternalWritesMoveACopyAndRestoreTheShader) {
    RecordingGFXAdapter gfx;
    FontResource resource{Path("fonts/a.fnt")};
    TextTestFont font;
    resource.setFont(&font);
    FontCall c;
    c.m_font = ResourceID(&resource);
    c.m_text = String("ab");
    c.m_position = Vec3d(1.f, 2.f, 3.f);
    EXPECT_EQ(gfx.drawTextInternal(c), 20.f);
    EXPECT_EQ(gfx.drawTextInternalAppend(c, Vec3d(10.f, 20.f, 30.f)), 20.f);
    ASSERT_EQ(font.writes.size(), 2u);
    EXPECT_EQ(font.writes[1].x, 11.f);
    EXPECT_EQ(font.writes[1].y, 22.f);
    EXPECT_EQ(font.writes[1].z, 33.f);
    EXPECT_EQ(c.m_position, Vec3d(1.f, 2.f, 3.f)); // the caller's call is not moved
    EXPECT_EQ(gfx.ops(), (std::vector<std::string>{"restoreDefaultShader", "restoreDefaultShader"}));
}

} // namespace
} // namespace ZOK
