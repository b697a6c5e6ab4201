// The UI component: its template and placed records, its colours, font
// heights and depth rank by state, the key its content is filled from, and
// its placement and box size for the screen.
#include "engine/ui/UIComponent.h"

#include <gtest/gtest.h>

#include "../../support/Bytes.h"
#include "core/id/ObjectIdServer.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/ui/UITextManager.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

TEST(UIComponentTest, TemplateDefaultsAndRoundTrip) {
    UIComponent_Template d;
    EXPECT_EQ(d.m_fontHeight, -1.f);
    EXPECT_EQ(d.m_textColorSelected, Color::yellow());
    EXPECT_EQ(d.m_textColorInactive, Color::black());
    EXPECT_EQ(d.m_activeAtStart, 1);
    EXPECT_EQ(d.m_useRelativePos, 1);
    EXPECT_EQ(d.m_screenScale, Vec2d(1.f, 1.f));
    EXPECT_EQ(d.m_lineSpacing, 1.f);
    EXPECT_EQ(UIComponent_Template::GetClassCRCStatic(), StringID("UIComponent_Template").getId());
    EXPECT_EQ(UIComponent::GetClassCRCStatic(), StringID("UIComponent").getId());

    // Sets values away from the defaults checked above, so a field that is dropped or read out of
    // order shows up as a difference after reading.
    UIComponent_Template w;
    w.m_fontPath = Path("fonts/menu.fnt");
    w.m_fontHeight = 24.f;
    w.m_textColor = Color(0.5f, 0.25f, 0.f, 1.f);
    w.m_alignment = 2;
    w.m_centerVertically = 1;
    w.m_selectedAtStart = 1;
    w.m_depthRankOffset = 3;
    w.m_friendlyOverride = String8("play");
    w.m_menuOverride = String8("main");
    w.m_screenScale = Vec2d(2.f, 3.f);
    w.m_fontHeightSelected = 30.f;
    w.m_shadowOffset = Vec2d(1.f, 2.f);
    w.m_lineSpacing = 1.5f;
    w.m_forceScale = 1;
    const testsupport::Bytes bytes = testsupport::writeRecord(w);
    UIComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_fontPath, Path("fonts/menu.fnt"));
    EXPECT_EQ(back.m_fontHeight, 24.f);
    EXPECT_EQ(back.m_textColor, Color(0.5f, 0.25f, 0.f, 1.f));
    EXPECT_EQ(back.m_alignment, 2u);
    EXPECT_EQ(back.m_centerVertically, 1u);
    EXPECT_EQ(back.m_selectedAtStart, 1);
    EXPECT_EQ(back.m_depthRankOffset, 3);
    EXPECT_EQ(back.m_friendlyOverride, String8("play"));
    EXPECT_EQ(back.m_menuOverride, String8("main"));
    EXPECT_EQ(back.m_screenScale, Vec2d(2.f, 3.f));
    EXPECT_EQ(back.m_fontHeightSelected, 30.f);
    EXPECT_EQ(back.m_shadowOffset, Vec2d(1.f, 2.f));
    EXPECT_EQ(back.m_lineSpacing, 1.5f);
    EXPECT_EQ(back.m_forceScale, 1);
    testsupport::Bytes cut = bytes;
    // With three bytes missing, the record ends in the middle of its data, and the reader must
    // report this as a failure.
    cut.resize(cut.size() - 3);
    UIComponent_Template broken;
    EXPECT_TRUE(testsupport::readRecord(broken, cut).failed);
}

TEST(UIComponentTest, PlacedRecordOnlyWithTheSceneFlags) {
    UIComponent w;
    w.setRelativePos(Vec2d(0.25f, 0.75f));
    w.setFriendly(String8("play"));
    w.setID(StringID("item1"));
    w.m_menuName = String8("main");
    w.m_actionName = String8("options");
    w.m_textGroup = String8("menu");
    w.setDefaultItem(1);
    w.m_setting = 2;
    // The value 0x80 is enough on its own, and 0xC3 contains that bit. 0x8 shares no bit with
    // either and gives an empty record.
    const struct {
        ESerializeFlags flags;
        bool written;
    } cases[] = {{ESerializeFlags(0xC3), true}, {ESerializeFlags(0x80), true}, {ESerializeFlags(0x8), false}};
    for (const auto& c : cases) {
        const testsupport::Bytes bytes = testsupport::writeRecord(w, c.flags);
        EXPECT_EQ(bytes.empty(), !c.written) << u32(c.flags);
    }
    const testsupport::Bytes bytes = testsupport::writeRecord(w, ESerializeFlag_DataWrite);
    UIComponent back;
    ASSERT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.getRelativePos(), Vec2d(0.25f, 0.75f));
    EXPECT_EQ(back.getFriendly(), String8("play"));
    EXPECT_EQ(back.getID(), StringID("item1"));
    EXPECT_EQ(back.m_menuName, String8("main"));
    EXPECT_EQ(back.m_actionName, String8("options"));
    EXPECT_EQ(back.m_textGroup, String8("menu"));
    EXPECT_EQ(back.isDefaultItem(), 1);
    EXPECT_EQ(back.m_setting, 2u);
    testsupport::Bytes cut = bytes;
    cut.resize(cut.size() - 2);
    UIComponent broken;
    EXPECT_TRUE(testsupport::readRecord(broken, cut).failed);
}

// The components keep a pointer to m_tpl, so a test can change the template after load and see the
// effect. The template is declared before the actor and thus outlives the components on it.
class UIComponentLoadedTest : public ::testing::Test {
protected:
    UIComponentLoadedTest() {
        // The resolution is chosen for easy numbers: it enters the screen ratio, the box size, the
        // font height in pixels and the placement.
        m_gfx.setResolution(640, 360);
        m_actor.enable();
    }
    // The template and names must be set before onActorLoaded, which takes the ids, the starting
    // text and the owner menu from them. The returned pointer belongs to the actor and stays valid
    // as long as the component is on it.
    UIComponent* load() {
        UIComponent* c = static_cast<UIComponent*>(m_tpl.createComponent());
        c->setTemplate(&m_tpl);
        c->setFriendly(String8("play"));
        c->m_menuName = String8("main");
        c->m_actionName = String8("options");
        c->m_textGroup = String8("menu");
        c->setRelativePos(Vec2d(0.5f, 0.25f));
        m_actor.addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Ids};
    ObjectIdServer m_objectIds;
    GFXAdapter m_gfx;
    UIMenuManager m_menus;
    UIComponent_Template m_tpl;
    Actor m_actor;
};

TEST_F(UIComponentLoadedTest, ColoursFontHeightsAndDepthRankByState) {
    UIComponent* c = load();
    // The rank counts down from 10 by the template's offset: 0 gives 10 here, and an offset of 4
    // gives 6 below.
    EXPECT_EQ(c->getDepthRank(), 10) << "a default template";
    EXPECT_EQ(c->getFontHeight(), -1.f);
    c->setSelected(1);
    EXPECT_EQ(c->getFontHeight(), -1.f) << "a negative selected height is the normal one";
    m_tpl.m_fontHeight = 20.f;
    m_tpl.m_fontHeightSelected = 26.f;
    EXPECT_EQ(c->getFontHeight(), 26.f);
    c->setSelected(0);
    EXPECT_EQ(c->getFontHeight(), 20.f);
    // Text colours: inactive unselected is black; selected wins even inactive.
    c->setItemActive(0);
    // Colours are packed with red in the highest byte and alpha in the lowest, so opaque black is
    // 000000FF and opaque red is FF0000FF.
    EXPECT_EQ(c->getColor(), 0x000000FFu);
    c->setSelected(1);
    EXPECT_EQ(c->getColor(), Color::yellow().getAsU32());
    c->setSelected(0);
    c->setItemActive(1);
    EXPECT_EQ(c->getColor(), 0xFFFFFFFFu);
    m_tpl.m_actorColorInactive = Color(1.f, 0.f, 0.f, 1.f);
    c->setItemActive(0);
    EXPECT_EQ(c->getActorColor(), 0xFF0000FFu);
    m_tpl.m_depthRankOffset = 4;
    EXPECT_EQ(c->getDepthRank(), 6);
    // Once the override is switched on, its value replaces the one derived from the template; the
    // offset of 4 no longer counts.
    c->setDepthRankOverride(1, 2);
    EXPECT_EQ(c->getDepthRank(), 2);
    // The resolution of 640 by 360 is half of 1280 by 720 in both directions.
    EXPECT_EQ(UIComponent::getScreenRatio(), Vec2d(0.5f, 0.5f));
}

TEST_F(UIComponentLoadedTest, LoadGivesTheActorsAnimationItsDepthRank) {
    AnimLightComponent* anim = new AnimLightComponent();
    // The animation has to be on the actor before load, since loading is when the component looks
    // it up and passes on its rank, here 10 - 3 = 7.
    m_actor.addComponent(anim);
    m_tpl.m_depthRankOffset = 3;
    UIComponent* c = load();
    EXPECT_EQ(c->getAnimLight(), anim);
    EXPECT_EQ(anim->m_priority2D, 7) << "drawn in the 2D pass at the component's rank";
}

TEST_F(UIComponentLoadedTest, LoadTakesNamesAndJoinsItsMenu) {
    // The menu must exist before load for the component to find it by name and join it.
    m_menus.addMenu(String8("main"));
    m_tpl.m_selectedAtStart = 1;
    UIComponent* c = load();
    EXPECT_TRUE(c->isSelected());
    EXPECT_EQ(c->getText(), String8("play")) << "the content starts as the friendly name";
    EXPECT_EQ(c->getFriendlyId(), StringID("play"));
    EXPECT_EQ(c->getMenuId(), StringID("main"));
    EXPECT_EQ(c->getActionId(), StringID("options"));
    EXPECT_EQ(c->getOwnerMenu(), m_menus.getMenu(StringID("main")));
}

TEST_F(UIComponentLoadedTest, ContentFilledOnceTheTextsAreReadyFromGroupPointFriendly) {
    UITextManager texts;
    TextInfo t;
    // The lookup key is the text group, a point and the friendly name, so "menu" and "play" give
    // "menu.play".
    t.m_friendly = StringID("menu.play");
    t.m_text = String("Play the game");
    texts.addText(t);
    TextInfo noGroup;
    noGroup.m_friendly = StringID(".quit");
    noGroup.m_text = String("Quit");
    texts.addText(noGroup);
    UIComponent* c = load();
    // Until the texts are declared ready, Update leaves the friendly name in place and the content
    // unfilled, so a later frame tries again.
    c->Update(0.f);
    EXPECT_EQ(c->getText(), String8("play")) << "texts not ready yet";
    EXPECT_EQ(c->isContentFilled(), 0u);
    texts.setTextsReady(1);
    c->Update(0.f);
    EXPECT_EQ(c->getText(), String8("Play the game"));
    EXPECT_EQ(c->isContentFilled(), 1u);
    // An empty text group gives a key that starts with the point.
    c->m_textGroup = String8();
    c->setFriendly(String8("quit"));
    // Called directly so that the new names are looked up at once. The key is built from the
    // current group and friendly name, here ".quit".
    c->fillContent();
    EXPECT_EQ(c->getText(), String8("Quit"));
    // A key without a text keeps the content.
    c->setFriendly(String8("none"));
    c->fillContent();
    EXPECT_EQ(c->getText(), String8("Quit"));
}

TEST_F(UIComponentLoadedTest, PlacedOnTheScreenAndSizedOnTheFirstFrame) {
    m_tpl.m_screenScale = Vec2d(128.f, 72.f);
    m_tpl.m_fontHeight = 30.f;
    m_tpl.m_forceScale = 1;
    UIComponent* c = load();
    m_actor.setScale(Vec2d(20.f, 20.f)); // above 10: taken as (1, 1)
    c->setChanged(1);
    c->Update(0.f);
    // The template's height is scaled by the screen height over 600, so 30 becomes 18 pixels. The
    // expected value is written as an expression to get the same float rounding.
    EXPECT_EQ(c->getFontHeightPixels(), 360.f / 600.f * 30.f);
    // The scale of 128 by 72 times the ratio of 0.5 gives 64 by 36. Without the limit on the
    // actor's scale, the 20 would enlarge the box as well.
    EXPECT_EQ(c->getBoxSize(), Vec2d(64.f, 36.f));
    EXPECT_FLOAT_EQ(c->getBoxPercent().x, 5.f);
    EXPECT_FLOAT_EQ(c->getBoxPercent().y, 5.f);
    // The relative position is a share of the resolution: 0.5 of 640 is 320, and 0.25 of 360 is
    // 90.
    EXPECT_EQ(m_actor.getPos().x, 320.f);
    EXPECT_EQ(m_actor.getPos().y, 90.f);
    // With m_forceScale set, the box size replaces the actor's own scale of 20 by 20.
    EXPECT_EQ(m_actor.getScale(), Vec2d(64.f, 36.f)) << "forced screen scale";
    EXPECT_EQ(c->isChanged(), 0);
    // Without the relative placement the actor stays where it is.
    m_tpl.m_useRelativePos = 0;
    // A position that the relative placement would not produce, so an unwanted move would be
    // noticed.
    m_actor.setPos(Vec3d(1.f, 2.f, 0.f));
    c->Update(0.f);
    EXPECT_EQ(m_actor.getPos(), Vec3d(1.f, 2.f, 0.f));
}

} // namespace
