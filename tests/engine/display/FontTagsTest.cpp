// Box texts with inline icons and room for inline actors, drawn through a
// text call in the renderer's 2D pass: the icon quads from the UI text
// manager's icon textures and atlases, and the actors' reserved positions.
#include <memory>

#include <gtest/gtest.h>

#include "../templates/TemplateTestSupport.h"
#include "../ui/UITestSupport.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/display/FontCall.h"
#include "engine/display/FontResource.h"
#include "engine/display/UVAtlas.h"
#include "engine/events/EventManager.h"
#include "engine/resources/AliasManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UITextManager.h"
#include "tests/engine/display/DisplayTestGFX.h"
#include "tests/engine/display/FontTestSupport.h"
#include "tools/writers/GameDataWriter.h"

namespace {

using namespace ZOK;

class FontTagsTest : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        tpltest::TemplateFixture::SetUp();
        aliases.getContainer().setAlias(String("uitextconfig"), String("uitextconfig"), String("ui/text.uit"));
        resources.setImmediateFlushMode(1);
        UITextManager_Template config;
        config.m_iconSize = 64.f;
        config.m_iconNames1 = {String8("A"), String8("home")};
        config.m_iconNames2 = {String8("ZL")};
        putFile("ui/text.uit", tools::writeUITextConfigFile(config));
        services.game.m_hasConfig = true;
        services.game.m_glyphs1 = Path("config/pad_glyphs.tga");
        services.game.m_glyphs2 = Path("config/classic_glyphs.tga");
        texts.reset(new UITextManager());
        texts->init();
        fonttest::buildTestFont(font, page);
        resource.setFont(&font);
    }
    void TearDown() override {
        resource.setFont(nullptr);
        font.m_pages.clear();
        texts.reset(); // before the template database goes
        tpltest::TemplateFixture::TearDown();
    }
    // One run of size 20 drawn in a box 500 wide at (10, 30) through the
    // 2D pass.
    void drawBox(Vector<TextInfo>& runs) {
        FontCall call;
        call.m_font = ResourceID(&resource);
        call.m_boxMode = 1;
        call.m_styles = &runs;
        call.m_boxWidth = 500.f;
        call.m_position = Vec3d(10.f, 30.f, 0.f);
        call.m_fontSettingA = 0;
        gfx.drawTextWithStyle(&call, 0);
        gfx.render2D();
    }

    uitest::InstalledServices services;
    AliasManager aliases;
    ZOK_ThreadManager threads;
    ResourceManager resources;
    EventManager events;
    std::unique_ptr<UITextManager> texts;
    DisplayTestGFX gfx;
    Texture page{Path("fonts/t_0.tga")};
    Font font;
    FontResource resource{Path("fonts/t.fnt")};
};

TEST_F(FontTagsTest, IconTagsBecomeRoomAndAQuadFromTheIconAtlas) {
    Resource* icons = texts->getIconTexture1().getResource();
    ASSERT_NE(icons, nullptr);
    UVAtlas atlas;
    atlas.addUV(1, UVdata(Vec2d(0.5f, 0.f), Vec2d(1.f, 0.5f)));
    static_cast<Texture*>(icons)->m_atlas = &atlas;

    Vector<TextInfo> runs(1);
    runs[0].m_text = String("go [icon:home], now");
    runs[0].m_size = 20.f;
    drawBox(runs);
    // Icon size 64 x 20 / 40 = 32; room of trunc(32 / 10) - 1 = 2 spaces.
    ASSERT_EQ(gfx.draws.size(), 1u);
    EXPECT_EQ(gfx.draws[0].vertices.size(), 6u * 10u); // "go   , now"
    ASSERT_EQ(gfx.quads.size(), 1u);
    const MemoryGFXAdapter::Quad& q = gfx.quads[0];
    EXPECT_FLOAT_EQ(q.x, 10.f + 30.f + 0.5f * (4.f * 10.f - 32.f) - 10.f);
    EXPECT_FLOAT_EQ(q.y, 30.f + 20.f - 32.f);
    EXPECT_EQ(q.w, 32.f);
    EXPECT_EQ(q.h, 32.f);
    EXPECT_EQ(q.color, 0xFFFFFFFFu);
    EXPECT_EQ(q.texture, icons);
    EXPECT_EQ(q.uvStart, Vec2d(0.5f, 0.f));
    EXPECT_EQ(q.uvEnd, Vec2d(1.f, 0.5f));
    static_cast<Texture*>(icons)->m_atlas = nullptr;

    // A name the manager does not know: the word is drawn as it is.
    gfx.draws.clear();
    gfx.quads.clear();
    runs[0].m_text = String("go [icon:nope], now");
    drawBox(runs);
    ASSERT_EQ(gfx.draws.size(), 1u);
    EXPECT_EQ(gfx.draws[0].vertices.size(), 6u * 19u);
    EXPECT_TRUE(gfx.quads.empty());

    // Without a space glyph the room is none (no division by 0).
    gfx.draws.clear();
    gfx.quads.clear();
    Font::Glyph* space = const_cast<Font::Glyph*>(font.findGlyph(' '));
    space->m_xadvance = 0;
    runs[0].m_text = String("[icon:home]!");
    drawBox(runs);
    ASSERT_EQ(gfx.draws.size(), 1u);
    EXPECT_EQ(gfx.draws[0].vertices.size(), 6u); // "!"
    EXPECT_EQ(gfx.quads.size(), 1u);
}

TEST_F(FontTagsTest, ActorTagsReserveRoomAndGiveTheirEntriesPositions) {
    Vector<TextInfo> runs(1);
    runs[0].m_text = String("[actor:coin] and [actor:coin]");
    runs[0].m_size = 20.f;
    runs[0].m_actors.resize(3);
    const char* names[] = {"coin", "gem", "coin"};
    for (u32 i = 0; i < 3; ++i) {
        runs[0].m_actors[i].m_path = String8(names[i]);
        runs[0].m_actors[i].m_size.x = 40.f;
        runs[0].m_actors[i].m_position = Vec3d(-1.f, -1.f, 0.f);
    }
    drawBox(runs);
    // Room of trunc(40 / 10) - 1 = 3 spaces each; the middle of the room.
    ASSERT_EQ(gfx.draws.size(), 1u);
    EXPECT_EQ(gfx.draws[0].vertices.size(), 6u * (3u + 4u + 1u + 3u));
    EXPECT_EQ(runs[0].m_actors[0].m_position, Vec3d(10.f + 15.f, 50.f, 0.f));
    EXPECT_EQ(runs[0].m_actors[1].m_position, Vec3d(-1.f, -1.f, 0.f)); // another name
    EXPECT_EQ(runs[0].m_actors[2].m_position, Vec3d(10.f + 80.f + 15.f, 50.f, 0.f));
}

} // namespace
