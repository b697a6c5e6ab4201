/*
 * Checks the text manager at three levels: its variables and text records without a template, the
 * binary form of its template, and the loading of template and glyph textures through the alias
 * "uitextconfig". The sample template written by uiTextSample feeds both the round trip and the
 * loading tests. In the loading tests init() has to come after the file, the alias and the game
 * configuration are in place, because the results checked right after it depend on all three.
 */
#include "engine/ui/UITextManager.h"

#include <gtest/gtest.h>

#include "../templates/TemplateTestSupport.h"
#include "UITestSupport.h"
#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/events/EventManager.h"
#include "engine/resources/AliasManager.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/resources/ResourceManager.h"
#include "tools/writers/GameDataWriter.h"

namespace {

using namespace ZOK;
using namespace uitest;

TEST(UITextManagerTest, VariablesTextsAndDefaults) {
    UITextManager texts;
    EXPECT_EQ(UITextManager::instance(), &texts);
    // An unknown variable reads as an empty text, not as a null pointer or an error.
    EXPECT_STREQ(texts.getVariableValue(StringID("level")).cStr(), "");
    texts.addVariable(StringID("level"), String8("Forest"));
    EXPECT_STREQ(texts.getVariableValue(StringID("level")).cStr(), "Forest");
    texts.addVariable(StringID("level"), String8("Cave"));
    EXPECT_STREQ(texts.getVariableValue(StringID("level")).cStr(), "Cave") << "replaced";

    // Two records of one friendly identifier around another one.
    TextInfo first;
    first.m_friendly = StringID("title");
    first.m_text = String("first");
    first.m_size = 12.f;
    first.m_lineId = LocalisationId(3);
    TextActorInfo coin;
    coin.m_path = String8("actor/coin.act");
    coin.m_size = Vec2d(2.f, 1.f);
    first.m_actors.push_back(coin);
    TextInfo other;
    other.m_friendly = StringID("other");
    other.m_size = 30.f;
    // The copy keeps the friendly identifier, the line and the actor list, so the two "title"
    // records differ in text and size alone.
    TextInfo second = first;
    second.m_text = String("second");
    second.m_size = 20.f;
    texts.addText(first);
    texts.addText(other);
    texts.addText(second);

    // The position is both input and output: the search starts at it and leaves it one past the
    // record found. The records are title, other, title, so starting at 0 finds record 0 and gives
    // 1, starting at 1 passes over "other", finds record 2 and gives 3, and starting at 3 finds
    // nothing. A caller can loop until false to visit the repeats.
    u32 position = 0;
    TextInfo out;
    ASSERT_TRUE(texts.getTextByFriendly(StringID("title"), out, position));
    EXPECT_EQ(position, 1u);
    EXPECT_EQ(String8(out.m_text.cStr()), String8("first"));
    EXPECT_EQ(out.m_lineId, LocalisationId(3));
    ASSERT_EQ(out.m_actors.size(), 1u) << "copied whole";
    EXPECT_EQ(out.m_actors[0].m_size, Vec2d(2.f, 1.f));
    ASSERT_TRUE(texts.getTextByFriendly(StringID("title"), out, position));
    EXPECT_EQ(position, 3u);
    EXPECT_EQ(String8(out.m_text.cStr()), String8("second"));
    EXPECT_FALSE(texts.getTextByFriendly(StringID("title"), out, position));
    EXPECT_EQ(position, 3u) << "unchanged when nothing is found";
    position = 0;
    EXPECT_FALSE(texts.getTextByFriendly(StringID("missing"), out, position));
    EXPECT_EQ(position, 0u);

    // The sizes are 12, 30 and 20, so the maximum comes from the middle record; an empty list
    // gives 0.
    EXPECT_EQ(UITextManager::getHighestSize(texts.getTexts()), 30.f);
    EXPECT_EQ(UITextManager::getHighestSize(Vector<TextInfo>()), 0.f);

    // No template: the glyph size and offsets fall back, no glyph is known.
    EXPECT_EQ(texts.getIconSize(), 32.f);
    EXPECT_EQ(texts.getIconYOffset(), 0.f);
    EXPECT_EQ(texts.getIconXOffset(), 0.f);
    // Both start at 7 so that the zeros checked below must have been written by the failed lookup.
    int inFirst = 7, index = 7;
    EXPECT_FALSE(texts.getIconInfo(String8("A"), inFirst, index));
    EXPECT_EQ(inFirst, 0);
    EXPECT_EQ(index, 0);

    const UITextManager::DefaultStyle& style = texts.getDefaultStyle();
    EXPECT_EQ(style.m_color, 0x000000FFu);
    EXPECT_EQ(style.m_size1, 17.f);
    EXPECT_EQ(style.m_size2, 17.f);
    EXPECT_EQ(style.m_scale, 1.f);
    EXPECT_EQ(style.m_iconSize, 32.f);
}

// The names are chosen to collide: "A" appears twice in the first list, "B" is in both lists, and
// "home" and "Home" differ in case alone. The three floats all differ, so a swapped pair would
// show.
void uiTextSample(UITextManager_Template& tpl) {
    tpl.m_iconSize = 24.f;
    tpl.m_iconYOffset = -2.5f;
    tpl.m_iconXOffset = 1.f;
    tpl.m_iconTexturePath1 = Path("ui/glyphs1.tga");
    tpl.m_iconNames1 = {String8("A"), String8("B"), String8("A"), String8("home")};
    tpl.m_iconTexturePath2 = Path("ui/glyphs2.tga");
    tpl.m_iconNames2 = {String8("ZL"), String8("B"), String8("Home")};
}

// Gives false when the serializer met an error, which is how the cut files below are recognised.
// The archive is handed the vector's own bytes, so the vector has to stay alive during the read;
// the reference parameter sees to that.
bool uiTextRead(UITextManager_Template& tpl, const std::vector<u8>& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

TEST(UITextManagerTest, TemplateRoundTripAndBadFiles) {
    UITextManager_Template written;
    uiTextSample(written);
    const std::vector<u8> bytes = tools::writeUITextConfigFile(written);
    // The three floats lead, big-endian.
    ASSERT_GE(bytes.size(), 12u);
    // The order in the file is size, vertical offset, horizontal offset, which is not the order in
    // which a reader might expect x and y.
    EXPECT_EQ(std::vector<u8>(bytes.begin(), bytes.begin() + 12),
              (std::vector<u8>{0x41, 0xC0, 0, 0, 0xC0, 0x20, 0, 0, 0x3F, 0x80, 0, 0}));
    UITextManager_Template back;
    ASSERT_TRUE(uiTextRead(back, bytes));
    EXPECT_EQ(back.m_iconSize, 24.f);
    EXPECT_EQ(back.m_iconYOffset, -2.5f);
    EXPECT_EQ(back.m_iconTexturePath1.getStringID(), Path("ui/glyphs1.tga").getStringID());
    ASSERT_EQ(back.m_iconNames1.size(), 4u);
    EXPECT_STREQ(back.m_iconNames1[3].cStr(), "home");
    ASSERT_EQ(back.m_iconNames2.size(), 3u);
    // Writing the template read back must give identical bytes, which also covers the fields not
    // compared one by one above, such as the horizontal offset and the second texture path.
    EXPECT_EQ(tools::writeUITextConfigFile(back), bytes);

    // Every cut of the file fails and keeps the defaults.
    for (size_t cut = 0; cut < bytes.size(); cut += 3) {
        // A new template for each cut, so values from an earlier pass cannot hide a partial read.
        // The lengths tried are 0, 3, 6 and so on, which fall inside values as well as between
        // them. From length 12 on the three floats are complete, yet the size must still be 32: a
        // read that fails later may not leave its first fields behind.
        UITextManager_Template read;
        EXPECT_FALSE(uiTextRead(read, std::vector<u8>(bytes.begin(), bytes.begin() + cut))) << cut;
        EXPECT_EQ(read.m_iconSize, 32.f) << cut;
        EXPECT_TRUE(read.m_iconNames1.empty() && read.m_iconNames2.empty()) << cut;
    }
}

// Adds the managers that init() works with to the template fixture. Members are destroyed in
// reverse order, so the installed services, declared first, outlast the managers below them.
class UITextLoading : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        // The base fixture is set up before the alias is added and a test puts files on it.
        tpltest::TemplateFixture::SetUp();
        aliases.getContainer().setAlias(String("uitextconfig"), String("uitextconfig"), String("ui/text.uit"));
        resources.setImmediateFlushMode(1);
    }

    InstalledServices services;
    AliasManager aliases;
    ZOK_ThreadManager threads;
    ResourceManager resources;
    EventManager events;
};

TEST_F(UITextLoading, InitIndexesBothGlyphListsAndLoadsTheConfigurationsTextures) {
    UITextManager_Template written;
    uiTextSample(written);
    putFile("ui/text.uit", tools::writeUITextConfigFile(written));
    services.game.m_hasConfig = true;
    // These paths differ from the ones in the sample template, so the checks further down can tell
    // which of the two sources was loaded.
    services.game.m_glyphs1 = Path("config/pad_glyphs.tga");
    services.game.m_glyphs2 = Path("config/classic_glyphs.tga");
    {
        // The manager lives in an inner block so that its destructor has run before the client
        // count is read at the end of the test.
        UITextManager texts;
        texts.init();
        ASSERT_NE(texts.getTemplate(), nullptr);
        EXPECT_EQ(texts.getIconSize(), 24.f);
        EXPECT_EQ(texts.getIconYOffset(), -2.5f);
        EXPECT_EQ(texts.getIconXOffset(), 1.f);
        // inFirst tells which list holds the name and index is the place in that list. A miss
        // gives 0 and 0, the same pair as "ZL", so a caller has to look at the return value and
        // not at the numbers.
        struct Case {
            const char* name;
            bool found;
            int inFirst;
            int index;
        } cases[] = {
            {"A", true, 1, 2},    // a repeated name keeps its last index
            {"B", true, 1, 1},    // in both lists: the first texture
            {"ZL", true, 0, 0},   // the second list only
            {"Home", true, 0, 2}, // names are exact texts
            {"home", true, 1, 3}, {"HOME", false, 0, 0},
        };
        for (const Case& c : cases) {
            // Neither -1 is a possible result, so a lookup that left its outputs alone would be
            // noticed.
            int inFirst = -1, index = -1;
            EXPECT_EQ(texts.getIconInfo(String8(c.name), inFirst, index), c.found) << c.name;
            EXPECT_EQ(inFirst, c.inFirst) << c.name;
            EXPECT_EQ(index, c.index) << c.name;
        }
        // The textures drawn are the configuration's.
        ASSERT_TRUE(texts.getIconsGroup().isValid());
        EXPECT_EQ(texts.getIconTextureLoadedPath1().getStringID(), Path("config/pad_glyphs.tga").getStringID());
        EXPECT_EQ(texts.getIconTextureLoadedPath2().getStringID(), Path("config/classic_glyphs.tga").getStringID());
        auto* group = static_cast<ResourceGroup*>(texts.getIconsGroup().getResource());
        ASSERT_EQ(group->getResources().size(), 2u);
        EXPECT_EQ(group->getResources()[0], texts.getIconTexture1());
        EXPECT_EQ(group->getResources()[1], texts.getIconTexture2());
        // The count is taken before the second loadIcons() so that the same check after it proves
        // that a repeated load adds no further user to the group.
        EXPECT_EQ(group->getPhysicalUserCount(), 1);

        // Once until unloaded; then again.
        const ResourceID firstGroup = texts.getIconsGroup();
        texts.loadIcons();
        EXPECT_EQ(texts.getIconsGroup(), firstGroup);
        EXPECT_EQ(group->getPhysicalUserCount(), 1);
        texts.unloadIcons();
        EXPECT_FALSE(texts.getIconsGroup().isValid());
        // Unloading with nothing loaded has to be harmless, and the load after it must still work.
        texts.unloadIcons();
        texts.loadIcons();
        EXPECT_TRUE(texts.getIconsGroup().isValid());
        EXPECT_TRUE(m_db->isTemplateClient(Path("ui/text.uit").getStringID(), &texts));
    }
    EXPECT_EQ(m_db->getClientCount(Path("ui/text.uit").getStringID()), 0u) << "the destructor leaves";
}

TEST_F(UITextLoading, WithoutTemplateOrConfigurationNothingIsRead) {
    // No file behind the alias, no game configuration.
    UITextManager texts;
    // With neither source present init() still returns normally and the manager goes on with its
    // fallback values.
    texts.init();
    EXPECT_EQ(texts.getTemplate(), nullptr);
    EXPECT_EQ(texts.getIconSize(), 32.f);
    int inFirst = 0, index = 0;
    EXPECT_FALSE(texts.getIconInfo(String8("A"), inFirst, index));
    EXPECT_FALSE(texts.getIconsGroup().isValid()) << "no configuration: no glyph texture";

    // A bad file loads nothing either.
    putFile("ui/bad.uit", {0x41, 0xC0, 0, 0});
    // The alias is pointed at the new file before the second manager's init(). That file has four
    // bytes, enough for the first of the three leading floats, so the icon size below must stay 32
    // although a value for it could be read.
    aliases.getContainer().setAlias(String("uitextconfig"), String("uitextconfig"), String("ui/bad.uit"));
    UITextManager bad;
    bad.init();
    EXPECT_EQ(bad.getTemplate(), nullptr);
    EXPECT_EQ(bad.getIconSize(), 32.f);
}

// A configuration that names no glyph texture (the default one) asks for
// none: an empty path would stay pending for the whole run.
TEST_F(UITextLoading, AConfigurationWithoutGlyphTexturesAsksForNone) {
    services.game.m_hasConfig = true;
    services.game.m_glyphs1 = Path("config/pad_glyphs.tga");
    UITextManager texts;
    texts.init();
    ASSERT_TRUE(texts.getIconsGroup().isValid());
    auto* group = static_cast<ResourceGroup*>(texts.getIconsGroup().getResource());
    // One path is set and the other left as it was, so the group holds one resource and the second
    // texture ID stays invalid instead of naming an empty path.
    ASSERT_EQ(group->getResources().size(), 1u);
    EXPECT_EQ(group->getResources()[0], texts.getIconTexture1());
    EXPECT_FALSE(texts.getIconTexture2().isValid());
}

} // namespace
