// The menu item text: its template and placed records, the text handed to
// its actor's text box with the selected factor (1 for a normal font height
// of 0), the pulse restarted by the rollover, and the direct drawing when
// the actor has no text box.
#include "gameplay/ui/UIMenuItemText.h"

#include <gtest/gtest.h>

#include "../../support/Bytes.h"
#include "core/id/ObjectIdServer.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/ui/UIMenuManager.h"
#include "gameplay/ui/UITextBox.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

TEST(UIMenuItemTextTest, RecordsRoundTrip) {
    UIMenuItemText_Template d;
    EXPECT_EQ(d.m_pulseAmplitude, 0.05f);
    EXPECT_EQ(d.m_pulseFrequency, 0.7f);
    EXPECT_EQ(UIMenuItemText::GetClassCRCStatic(), StringID("UIMenuItemText").getId());
    UIMenuItemText_Template w;
    // Values other than the defaults checked above, so a pulse field missing from the record would
    // show up as 0.05 or 0.7 after the read.
    w.m_fontHeight = 12.f;
    w.m_pulseAmplitude = 0.1f;
    w.m_pulseFrequency = 3.f;
    UIMenuItemText_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, testsupport::writeRecord(w)).failed);
    EXPECT_EQ(back.m_fontHeight, 12.f);
    EXPECT_EQ(back.m_pulseAmplitude, 0.1f);
    EXPECT_EQ(back.m_pulseFrequency, 3.f);
    UIMenuItemText item;
    item.setFriendly(String8("resume"));
    item.setTextId(LocalisationId(9));
    UIMenuItemText itemBack;
    ASSERT_FALSE(testsupport::readRecord(itemBack, testsupport::writeRecord(item)).failed);
    EXPECT_EQ(itemBack.getFriendly(), String8("resume"));
    EXPECT_EQ(itemBack.getTextId(), LocalisationId(9));
    // Flags 0x8: the line id alone.
    UIMenuItemText lineOnly;
    // Written with 0x8 and read with 0x4: both sides must choose the same fields. The friendly
    // name is not in this record, so the reader's stays empty.
    ASSERT_FALSE(
        testsupport::readRecord(lineOnly, testsupport::writeRecord(item, ESerializeFlags(0x8)), ESerializeFlags(0x4))
            .failed);
    EXPECT_EQ(lineOnly.getTextId(), LocalisationId(9));
    EXPECT_TRUE(lineOnly.getFriendly().isEmpty());
}

// The item reads its template through the pointer given at load, so a test may change m_tpl
// afterwards and see the effect at once. The text box is optional; m_box stays null without one.
class UIMenuItemTextLoadedTest : public ::testing::Test {
protected:
    UIMenuItemTextLoadedTest() {
        m_gfx.setResolution(1280, 720);
        m_actor.enable();
    }
    // Loads the text box first, so that the item finds it on the actor during its own load. The
    // item comes from the template's createComponent, and its template and friendly name are set
    // before it is loaded.
    UIMenuItemText* load(bool withBox) {
        if (withBox)
            m_box = zoktest::addLoadedComponent<UITextBox>(m_actor, m_boxTpl);
        UIMenuItemText* c = static_cast<UIMenuItemText*>(m_tpl.createComponent());
        c->setTemplate(&m_tpl);
        c->setFriendly(String8("resume"));
        m_actor.addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Ids | testsupport::StartupManagers::Events};
    ObjectIdServer m_objectIds;
    GFXAdapter m_gfx;
    UIMenuManager m_menus;
    UITextBox_Template m_boxTpl;
    UIMenuItemText_Template m_tpl;
    Actor m_actor;
    UITextBox* m_box = nullptr;
};

TEST_F(UIMenuItemTextLoadedTest, ALoadedItemsActorIsAlwaysVisible) {
    // Checked before the load, so the flag seen afterwards can only come from the item.
    ASSERT_FALSE(m_actor.hasFlag(Pickable::Flag_AlwaysVisible));
    load(true);
    EXPECT_TRUE(m_actor.hasFlag(Pickable::Flag_AlwaysVisible)) << "no camera culling for a menu's text";
}

TEST_F(UIMenuItemTextLoadedTest, ThroughItsTextBoxWithTheSelectedFactor) {
    m_tpl.m_fontHeight = 20.f;
    m_tpl.m_fontHeightSelected = 30.f;
    // Without a pulse the actor's scale is the selected factor alone, which allows fixed numbers
    // below.
    m_tpl.m_pulseAmplitude = 0.f;
    UIMenuItemText* c = load(true);
    ASSERT_EQ(c->getTextBox(), m_box);
    EXPECT_EQ(c->isTextBoxEnabled(), 1u);
    // The update hands text, size, colour and position to the box. With no line id set, the
    // friendly name "resume" is the text shown.
    c->Update(0.1f);
    ASSERT_EQ(m_box->getSourceTexts().size(), 1u);
    EXPECT_EQ(m_box->getSourceTexts()[0].m_text, String("resume"));
    EXPECT_EQ(m_box->getSourceTexts()[0].m_size, 20.f);
    EXPECT_EQ(m_box->getSourceTexts()[0].m_color, 0xFFFFFFFFu);
    EXPECT_EQ(m_box->getTextSize(), 20.f);
    EXPECT_EQ(m_box->getBoxPosition(), u32(UITextBox::BoxPosition_Center));
    EXPECT_EQ(m_actor.getScale(), Vec2d(1.f, 1.f)) << "unselected";
    // The font size handed over stays the normal one; selection works on the actor's scale, here
    // 30 / 20 = 1.5, and turns the text yellow.
    c->setSelected(1);
    c->Update(0.1f);
    EXPECT_FLOAT_EQ(m_actor.getScale().x, 1.5f);
    EXPECT_EQ(m_box->getSourceTexts()[0].m_color, Color::yellow().getAsU32());
    // A normal font height of 0: the factor is 1 (no division by zero).
    const struct {
        f32 normal, selected, factor;
    } cases[] = {{0.f, 30.f, 1.f}, {20.f, -1.f, 1.f}, {20.f, 10.f, 0.5f}, {0.f, 0.f, 1.f}};
    // The item is still selected here. A usable pair gives selected / normal, as 10 / 20 = 0.5; a
    // normal height of 0 or a negative selected height falls back to 1. The update with no elapsed
    // time is enough to put the factor on the actor.
    for (const auto& k : cases) {
        m_tpl.m_fontHeight = k.normal;
        m_tpl.m_fontHeightSelected = k.selected;
        EXPECT_EQ(c->getSelectedFactor(), k.factor) << k.normal << " " << k.selected;
        c->Update(0.f);
        EXPECT_FLOAT_EQ(m_actor.getScale().x, k.factor);
    }
    c->setSelected(0);
    EXPECT_EQ(c->getSelectedFactor(), 1.f);
}

TEST_F(UIMenuItemTextLoadedTest, ThePulseRestartsOnRolloverAndTheBoxlessItemDrawsItself) {
    // With no box on the actor the item asks for a 2D draw of its own.
    UIMenuItemText* c = load(false);
    EXPECT_EQ(c->isTextBoxEnabled(), 0u) << "drawn directly";
    EXPECT_TRUE(c->needsDraw2D());
    // The pulse time adds up the elapsed time of the updates, so one update of 0.5 from 0 gives
    // 0.5. The rollover sets it back to 0 at once, without waiting for an update.
    c->Update(0.5f);
    EXPECT_EQ(c->getPulseTime(), 0.5f);
    c->onRollover();
    EXPECT_EQ(c->getPulseTime(), 0.f);
    // No font loaded: nothing is drawn (and nothing breaks).
    c->Draw2D();
}

} // namespace
