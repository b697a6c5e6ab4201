/*
 * Checks how the manager of on-screen button hints turns hint numbers into glyphs and texts on a
 * menu page. A hint gives an icon type, the main player's pad type picks a row of glyphs, and both
 * together pick the glyph; the hint also indexes the text ids. The first fixture puts that page
 * into a menu manager with fake pads and a fake game, then calls show, update and hide and looks
 * at the components. Other tests feed raw bytes to the template's reader, and the last one goes
 * through an alias, the file server and the template database.
 */
#include "engine/ui/ContextIconsManager.h"

#include <gtest/gtest.h>

#include <deque>

#include "../templates/TemplateTestSupport.h"
#include "UITestSupport.h"
#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/resources/AliasManager.h"
#include "support/StartupManagers.h"
#include "tools/writers/GameDataWriter.h"

namespace {

using namespace ZOK;
using namespace uitest;

// Glyph "p<pad>t<type>" for pad types 0 to 5; texts 100 + hint.
void hintsFillTemplate(ContextIconsManager_Template& tpl, u32 padTypes = 6, u32 texts = 8) {
    // Must be the id of the menu the fixture adds, as the manager finds its page through it.
    tpl.m_menuId = StringID("hints");
    // One test fills the same template twice; without clearing, the second, smaller set would be
    // appended to the first.
    tpl.m_texts.clear();
    for (u32 hint = 0; hint < texts; ++hint)
        tpl.m_texts.push_back(LocalisationId(100 + hint));
    tpl.m_icons.clear();
    for (u32 pad = 0; pad < padTypes; ++pad) {
        Vector<String8> row;
        for (u32 type = 0; type < 4; ++type) {
            String8 glyph;
            glyph.setTextFormat("p%ut%u", pad, type);
            row.push_back(glyph);
        }
        tpl.m_icons.push_back(row);
    }
}

TEST(ContextIconsTemplate, TypesAndGlyphLookups) {
    ContextIconsManager icons;
    // Hints 0 to 2 share icon type 0 and hints 3 to 5 type 1, while 6 and 7 have types of their
    // own. Numbers on either side of that range give -1.
    const i32 types[] = {0, 0, 0, 1, 1, 1, 2, 3};
    for (i32 hint = 0; hint < 8; ++hint)
        EXPECT_EQ(icons.getType(hint), types[hint]) << hint;
    EXPECT_EQ(icons.getType(8), -1);
    EXPECT_EQ(icons.getType(-1), -1);

    EXPECT_STREQ(icons.getIconStr(0, 0).cStr(), "") << "no template";
    ContextIconsManager_Template tpl;
    // Only rows 0 to 3 are filled, so that a pad type can be in range and still have no glyphs.
    hintsFillTemplate(tpl, 4);
    icons.setTemplate(&tpl);
    // Pad and type fall back to 0 separately when out of range: pad 9 with type 5 gives "p0t0",
    // but pad 1 with type 4 gives "p1t0". Pad type 7 is in range, so it does not fall back; it has
    // no row here and gives an empty string.
    struct Case {
        u32 pad;
        i32 type;
        const char* glyph;
    } cases[] = {
        {3, 2, "p3t2"}, {9, 5, "p0t0"}, {8, -1, "p0t0"}, {7, 1, ""}, // pad type 7 is not in the data
        {2, 3, "p2t3"}, {1, 4, "p1t0"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(icons.getIconStr(c.pad, c.type).cStr(), c.glyph) << c.pad << " " << c.type;
    // tpl is declared after icons and so destroyed first; the manager must let go of it before
    // that.
    icons.setTemplate(nullptr);
}

// The hints' page "hints" with its eight components, the fake game, pads.
class ContextIconsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        menus.addMenu(String8("hints"));
        // Each pair holds the icon's and the text's name for one place. The very last name is
        // "text_top_right", which a later test relies on when it pops the last part.
        for (const auto& pair : ContextIconsManager::FriendlyNames)
            for (const char* name : pair) {
                parts.emplace_back(name, 0.f, 0.f, StringID("hints"));
                menus.getMenu(StringID("hints"))->addUIComponent(parts.back().item);
            }
        hintsFillTemplate(tpl);
        icons.setTemplate(&tpl);
        // The two pads have different types so that the glyph tells which one was used: pad 0
        // gives "p3...", pad 1 "p5...".
        pads.setType(0, InputAdapter::PadType_WiiSideway);
        pads.setType(1, InputAdapter::PadType_WiiClassic);
    }
    // tpl is declared after icons here too, so it is gone before the manager is destroyed.
    void TearDown() override { icons.setTemplate(nullptr); }

    UIComponent* part(const char* friendly) {
        return menus.getUIComponentFromFriendly(StringID("hints"), String8(friendly));
    }
    // Dereferences the component unchecked, so ask only for names that are still on the page.
    bool enabled(const char* friendly) { return part(friendly)->getActor()->isEnabled() != 0; }
    void ready() { services.game.m_menusReady = true; }

    // Members are destroyed in reverse order: the services outlast the managers that use them, and
    // the parts go while the menus still exist.
    InstalledServices services;
    testsupport::StartupManagers managers{testsupport::StartupManagers::Texts};
    IdServer ids;
    TypedPads pads;
    UIMenuManager menus;
    ContextIconsManager icons;
    ContextIconsManager_Template tpl;
    // A deque, because it does not move its elements as it grows and the menu has been given items
    // inside them.
    std::deque<PlacedItem> parts;
};

TEST_F(ContextIconsFixture, ShowWaitsForTheMenusThenFillsThePage) {
    // Before the game's menus are ready nothing changes.
    icons.show(-1, 3, -1, -1);
    // The early call is dropped, not kept for later: the hint itself stays -1, so show has to be
    // called again once the menus are ready.
    EXPECT_EQ(icons.getIconRight(), -1);
    EXPECT_FALSE(menus.getPageAt(4).isValid());
    EXPECT_FALSE(icons.isVisible());

    ready();
    // Set beforehand so that there is an override for show to clear.
    part("icon_right")->setDepthRankOverride(1, 9);
    // The arguments are left, right, top left and top right; -1 means no hint at that place.
    icons.show(-1, 3, -1, -1);
    EXPECT_EQ(menus.getPageAt(4), StringID("hints"));
    EXPECT_TRUE(icons.isVisible());
    EXPECT_EQ(icons.getIconRight(), 3);
    // No main player: pad 0, a Wii Remote held sideways (type 3); hint 3
    // has icon type 1.
    EXPECT_STREQ(part("icon_right")->getText().cStr(), "p3t1");
    EXPECT_TRUE(part("icon_right")->isChanged());
    EXPECT_EQ(part("text_right")->getTextId(), LocalisationId(103));
    EXPECT_EQ(part("text_right")->getFillCount(), 1u);
    EXPECT_TRUE(enabled("icon_right"));
    EXPECT_TRUE(enabled("text_right"));
    for (const char* off :
         {"icon_left", "text_left", "icon_top_left", "text_top_left", "icon_top_right", "text_top_right"})
        EXPECT_FALSE(enabled(off)) << off;
    EXPECT_FALSE(part("icon_right")->isDepthRankOverridden()) << "the override is always cleared";
    // With no override left, the rank passed in comes straight back.
    EXPECT_EQ(part("icon_right")->getDepthRank(-5), -5);

    // Every frame refills the page: a new main player shows its glyph.
    services.game.m_main = 1;
    // The main player is looked up again on each update: pad 1 has type 5 and hint 3 still has
    // icon type 1, hence "p5t1".
    icons.update();
    EXPECT_STREQ(part("icon_right")->getText().cStr(), "p5t1");
    EXPECT_EQ(part("text_right")->getFillCount(), 2u);

    // Hide: no hint, page hidden; a second hide only resets the hints.
    icons.hide();
    EXPECT_EQ(icons.getIconRight(), -1);
    EXPECT_FALSE(menus.getPageAt(4).isValid());
    icons.hide();
    EXPECT_FALSE(menus.getPageAt(4).isValid());
    icons.update(); // not visible: nothing refilled
    // Still 2, as after the update that came before hide.
    EXPECT_EQ(part("text_right")->getFillCount(), 2u);
}

TEST_F(ContextIconsFixture, OutOfRangeValuesAndMissingData) {
    ready();
    // A value that names no hint shows nothing at its place.
    icons.show(12, 7, -3, 6);
    EXPECT_FALSE(enabled("icon_left"));
    EXPECT_FALSE(enabled("icon_top_left"));
    // Hint 7 has icon type 3 and hint 6 type 2, both with the sideways remote's pad type 3.
    EXPECT_STREQ(part("icon_right")->getText().cStr(), "p3t3");
    EXPECT_STREQ(part("icon_top_right")->getText().cStr(), "p3t2");

    // Data that do not cover a hint or a pad type leave the texts as they
    // were (and do not crash).
    icons.hide();
    hintsFillTemplate(tpl, 2, 4); // pad types 0 and 1, hints 0 to 3
    // Marker values: if show wrote anything here, even an empty text, they would be lost.
    part("icon_right")->setText(String8("old"));
    part("text_right")->setTextId(LocalisationId(7));
    icons.show(-1, 6, 3, -1);
    EXPECT_STREQ(part("icon_right")->getText().cStr(), "old") << "pad type 3 is not in the data";
    EXPECT_EQ(part("text_right")->getTextId(), LocalisationId(7)) << "hint 6 has no text";
    // Hint 3 is the last one the four texts cover, so this place is filled although its
    // neighbour's text is not.
    EXPECT_EQ(part("text_top_left")->getTextId(), LocalisationId(103));
    // Whether a part is enabled depends on the hint being in range, not on the data having a glyph
    // for it.
    EXPECT_TRUE(enabled("icon_right"));
}

TEST_F(ContextIconsFixture, AMissingComponentLeavesEveryHintAlone) {
    ready();
    parts.pop_back(); // "text_top_right" goes
    // This component is still on the page, so an unchanged text proves that one missing part stops
    // the filling of all four places.
    part("icon_left")->setText(String8("before"));
    icons.show(0, 1, 2, 3);
    EXPECT_TRUE(icons.isVisible()) << "the page is shown all the same";
    EXPECT_STREQ(part("icon_left")->getText().cStr(), "before");
    EXPECT_EQ(part("text_left")->getFillCount(), 0u);

    // No template: the page cannot be named, nothing is shown.
    icons.hide();
    // Done after hide, so that the page shown above cannot be mistaken for the result of the next
    // show.
    icons.setTemplate(nullptr);
    icons.show(0, 1, 2, 3);
    EXPECT_FALSE(icons.isVisible());
}

TEST(ContextIconsTemplate, OwnTableForCallersWithoutATemplate) {
    ContextIconsManager icons;
    icons.setIconStr(3, 0, String8("[A]"));
    // Unlike the lookup, the setter does not fall back to 0. Were pad 8 taken as 0, the text would
    // turn up at (0, 0); were type 4 taken as 0, it would replace "[A]" at (3, 0). The checks
    // below cover both places.
    icons.setIconStr(8, 0, String8("ignored"));
    icons.setIconStr(3, 4, String8("ignored"));
    EXPECT_STREQ(icons.getIconStr(3, 0).cStr(), "[A]");
    EXPECT_STREQ(icons.getIconStr(3, 1).cStr(), "");
    EXPECT_STREQ(icons.getIconStr(0, 0).cStr(), "");
}

// Reads straight from memory, without the database, and returns false if the serializer failed at
// any point.
bool contextIconsRead(ContextIconsManager_Template& tpl, const std::vector<u8>& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

TEST(ContextIconsTemplate, BytesOfTheFormatAndBadCounts) {
    // Hand-written: menu id, one text, one pad type with one glyph "A".
    const std::vector<u8> bytes = {0x12, 0x34, 0x56, 0x78,               // menu id
                                   0,    0,    0,    1,    0,  0, 0, 42, // texts: 1, id 42
                                   0,    0,    0,    1,                  // pad types: 1
                                   0,    0,    0,    1,                  // glyphs: 1
                                   0,    0,    0,    1,    'A'};         // "A"
    ContextIconsManager_Template tpl;
    ASSERT_TRUE(contextIconsRead(tpl, bytes));
    // Numbers are stored high byte first, so 12 34 56 78 reads as 0x12345678.
    EXPECT_EQ(tpl.m_menuId, StringID(0x12345678u));
    ASSERT_EQ(tpl.m_texts.size(), 1u);
    EXPECT_EQ(tpl.m_texts[0], LocalisationId(42));
    ASSERT_EQ(tpl.m_icons.size(), 1u);
    ASSERT_EQ(tpl.m_icons[0].size(), 1u);
    EXPECT_STREQ(tpl.m_icons[0][0].cStr(), "A");

    ContextIconsManager_Template again;
    hintsFillTemplate(again);
    EXPECT_EQ(tools::writeContextIconsFile(tpl), bytes) << "the writer gives the same bytes";

    // A count past the bytes left, and a cut text: nothing is kept.
    struct Bad {
        const char* what;
        std::vector<u8> bytes;
    } bad[] = {
        {"text count too large", {0, 0, 0, 1, 0x7F, 0xFF, 0xFF, 0xFF}},
        {"pad types too many", {0, 0, 0, 1, 0, 0, 0, 0, 0x10, 0, 0, 0}},
        {"glyph text cut", {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 9, 'A'}},
        {"cut in the middle", std::vector<u8>(bytes.begin(), bytes.begin() + 10)},
    };
    // The first two rows claim 0x7FFFFFFF texts and 0x10000000 pad types with no bytes behind
    // them. The third announces a glyph of 9 characters and has one. The last keeps 10 bytes: the
    // menu id, the text count and half of the first text id.
    for (Bad& b : bad) {
        ContextIconsManager_Template read;
        EXPECT_FALSE(contextIconsRead(read, b.bytes)) << b.what;
        // The menu id is checked as well: its four bytes are whole in each row, yet it has to be
        // reset with the rest.
        EXPECT_TRUE(read.m_texts.empty() && read.m_icons.empty() && !read.m_menuId.isValid()) << b.what;
    }
}

class ContextIconsLoading : public tpltest::TemplateFixture {};

TEST_F(ContextIconsLoading, InitLoadsTheAliasedTemplateOnce) {
    AliasManager aliases;
    // init takes the path from this alias, so it has to be set before init is called.
    aliases.getContainer().setAlias(String("contexticons"), String("contexticons"), String("ui/hints.cih"));
    ContextIconsManager_Template written;
    hintsFillTemplate(written);
    putFile("ui/hints.cih", tools::writeContextIconsFile(written));
    {
        // The inner block ends the manager's life before the client count is read below.
        ContextIconsManager icons;
        icons.init();
        ASSERT_NE(icons.getTemplate(), nullptr);
        EXPECT_EQ(icons.getTemplate()->m_menuId, StringID("hints"));
        EXPECT_STREQ(icons.getIconStr(5, 2).cStr(), "p5t2");
        // The manager is registered as a client under the id of the path, not of the alias.
        EXPECT_TRUE(m_db->isTemplateClient(Path("ui/hints.cih").getStringID(), &icons));
    }
    EXPECT_EQ(m_db->getClientCount(Path("ui/hints.cih").getStringID()), 0u) << "the destructor leaves";

    // A bad file loads nothing.
    putFile("ui/bad.cih", {0, 0, 0, 1, 0x7F, 0xFF, 0xFF, 0xFF});
    // Points the same alias at the damaged file, whose text count is 0x7FFFFFFF, so the next init
    // reads that one.
    aliases.getContainer().setAlias(String("contexticons"), String("contexticons"), String("ui/bad.cih"));
    ContextIconsManager bad;
    bad.init();
    // A failed load leaves the manager without a template, and glyph lookups then give the empty
    // string.
    EXPECT_EQ(bad.getTemplate(), nullptr);
    EXPECT_STREQ(bad.getIconStr(0, 0).cStr(), "");
}

} // namespace
