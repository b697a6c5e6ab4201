// A menu's selection rules on items without actors: the first item of an
// empty menu, default items, the removal of the selected item, the reset
// with and without default items and the keep-selection flag.
#include "engine/ui/UIMenu.h"

#include <gtest/gtest.h>

#include "engine/adapters/InputAdapter.h"
#include "engine/ui/UIComponent.h"

namespace {

using namespace ZOK;

// Counts its rollovers.
class RolloverItem : public UIComponent {
public:
    explicit RolloverItem(const char* name, int isDefault = 0) {
        setFriendly(String8(name));
        setDefaultItem(isDefault);
    }
    void onRollover() override { ++m_rollovers; }
    int m_rollovers = 0;
};

TEST(UIMenuTest, TheFirstItemOfAnEmptyMenuIsSelectedAndRolledOver) {
    UIMenu menu(StringID("m"));
    RolloverItem a("a"), b("b");
    menu.addUIComponent(&a);
    menu.addUIComponent(&b);
    EXPECT_TRUE(a.isSelected());
    EXPECT_TRUE(a.isChanged());
    EXPECT_EQ(a.m_rollovers, 1);
    EXPECT_FALSE(b.isSelected());
    EXPECT_EQ(b.m_rollovers, 0);
    menu.removeUIComponent(&a);
    menu.removeUIComponent(&b);
}

TEST(UIMenuTest, ADefaultItemTakesTheSelection) {
    UIMenu menu(StringID("m"));
    RolloverItem a("a"), d("d", 1);
    menu.addUIComponent(&a);
    a.setChanged(0);
    d.setSelected(1); // as its load left it
    menu.addUIComponent(&d);
    EXPECT_FALSE(a.isSelected());
    EXPECT_TRUE(a.isChanged());
    EXPECT_TRUE(d.isSelected()) << "keeps its own flag";
    EXPECT_EQ(menu.getUIComponentSelected(), &d);
    menu.removeUIComponent(&a);
    menu.removeUIComponent(&d);
}

TEST(UIMenuTest, RemovingTheSelectedItemSelectsTheFirstRemainingOne) {
    UIMenu menu(StringID("m"));
    RolloverItem a("a"), b("b"), c("c");
    menu.addUIComponent(&a);
    menu.addUIComponent(&b);
    menu.addUIComponent(&c);
    menu.setUIComponentSelected(&b);
    const int rollovers = a.m_rollovers;
    menu.removeUIComponent(&b);
    EXPECT_EQ(menu.getUIComponentSelected(), &a);
    EXPECT_EQ(a.m_rollovers, rollovers) << "no rollover";
    EXPECT_EQ(menu.getItemCount(), 2u);
    // Removing an unselected item leaves the selection.
    menu.removeUIComponent(&c);
    EXPECT_EQ(menu.getUIComponentSelected(), &a);
    menu.removeUIComponent(&a);
}

TEST(UIMenuTest, ResetSelectsTheDefaultItemsOrTheFirst) {
    {
        UIMenu menu(StringID("m"));
        RolloverItem a("a"), b("b");
        a.setItemActive(0); // the first entry, active or not
        menu.addUIComponent(&a);
        menu.addUIComponent(&b);
        menu.setUIComponentSelected(&b);
        menu.reinitMenuSelection();
        EXPECT_EQ(menu.getUIComponentSelected(), &a);
        EXPECT_FALSE(b.isSelected());
        menu.removeUIComponent(&a);
        menu.removeUIComponent(&b);
    }
    UIMenu menu(StringID("m"));
    RolloverItem a("a"), d1("d1", 1), d2("d2", 1);
    menu.addUIComponent(&a);
    menu.addUIComponent(&d1);
    menu.addUIComponent(&d2);
    d1.m_rollovers = d2.m_rollovers = 0;
    menu.reinitMenuSelection();
    EXPECT_FALSE(a.isSelected());
    EXPECT_TRUE(d1.isSelected());
    EXPECT_TRUE(d2.isSelected()) << "both default items end selected";
    EXPECT_EQ(d1.m_rollovers, 1);
    EXPECT_EQ(d2.m_rollovers, 1);
    // The keep-selection flag: nothing changes.
    menu.setKeepSelection(1);
    menu.setUIComponentSelected(&a);
    menu.reinitMenuSelection();
    EXPECT_EQ(menu.getUIComponentSelected(), &a);
    menu.removeUIComponent(&a);
    menu.removeUIComponent(&d1);
    menu.removeUIComponent(&d2);
}

TEST(UIMenuTest, PadTypes) {
    UIMenu menu(StringID("m"));
    EXPECT_EQ(menu.getAllowedPadType(), UIMenu::AnyPad);
    EXPECT_TRUE(menu.isPadAllowed(7)) << "any pad without a restriction";
    menu.setPadTypeAllowed(InputAdapter::PadType_WiiClassic);
    EXPECT_FALSE(menu.isPadAllowed(7)) << "pad 7 counts as type 0";
}

} // namespace
