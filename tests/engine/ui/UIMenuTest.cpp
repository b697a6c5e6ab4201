// A menu's selection rules on items without actors: the first item of an
// empty menu, default items, the removal of the selected item, the reset
// with and without default items and the keep-selection flag.
#include "engine/ui/UIMenu.h"

#include <gtest/gtest.h>

#include "core/id/IdServer.h"
#include "engine/actors/Actor.h"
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

// An item on an actor of its own (the menu lists actors).
struct Held {
    explicit Held(const char* name, int isDefault = 0) : c(new RolloverItem(name, isDefault)) { actor.addComponent(c); }
    Actor actor;
    RolloverItem* c; // owned by the actor
};

TEST(UIMenuTest, TheFirstItemOfAnEmptyMenuIsSelectedAndRolledOver) {
    IdServer ids;
    UIMenu menu(StringID("m"));
    Held a("a"), b("b");
    menu.addUIComponent(a.c);
    menu.addUIComponent(b.c);
    EXPECT_TRUE(a.c->isSelected());
    EXPECT_TRUE(a.c->isChanged());
    EXPECT_EQ(a.c->m_rollovers, 1);
    EXPECT_FALSE(b.c->isSelected());
    EXPECT_EQ(b.c->m_rollovers, 0);
    menu.removeUIComponent(a.c);
    menu.removeUIComponent(b.c);
}

TEST(UIMenuTest, ADefaultItemTakesTheSelection) {
    IdServer ids;
    UIMenu menu(StringID("m"));
    Held a("a"), d("d", 1);
    menu.addUIComponent(a.c);
    a.c->setChanged(0);
    d.c->setSelected(1); // as its load left it
    menu.addUIComponent(d.c);
    EXPECT_FALSE(a.c->isSelected());
    EXPECT_TRUE(a.c->isChanged());
    EXPECT_TRUE(d.c->isSelected()) << "keeps its own flag";
    EXPECT_EQ(menu.getUIComponentSelected(), d.c);
    menu.removeUIComponent(a.c);
    menu.removeUIComponent(d.c);
}

TEST(UIMenuTest, RemovingTheSelectedItemSelectsTheFirstRemainingOne) {
    IdServer ids;
    UIMenu menu(StringID("m"));
    Held a("a"), b("b"), c("c");
    menu.addUIComponent(a.c);
    menu.addUIComponent(b.c);
    menu.addUIComponent(c.c);
    menu.setUIComponentSelected(b.c);
    const int rollovers = a.c->m_rollovers;
    menu.removeUIComponent(b.c);
    EXPECT_EQ(menu.getUIComponentSelected(), a.c);
    EXPECT_EQ(a.c->m_rollovers, rollovers) << "no rollover";
    EXPECT_EQ(menu.getItemCount(), 2u);
    // Removing an unselected item leaves the selection.
    menu.removeUIComponent(c.c);
    EXPECT_EQ(menu.getUIComponentSelected(), a.c);
    menu.removeUIComponent(a.c);
}

TEST(UIMenuTest, ResetSelectsTheDefaultItemsOrTheFirst) {
    IdServer ids;
    {
        UIMenu menu(StringID("m"));
        Held a("a"), b("b");
        a.c->setItemActive(0); // the first entry, active or not
        menu.addUIComponent(a.c);
        menu.addUIComponent(b.c);
        menu.setUIComponentSelected(b.c);
        menu.reinitMenuSelection();
        EXPECT_EQ(menu.getUIComponentSelected(), a.c);
        EXPECT_FALSE(b.c->isSelected());
        menu.removeUIComponent(a.c);
        menu.removeUIComponent(b.c);
    }
    UIMenu menu(StringID("m"));
    Held a("a"), d1("d1", 1), d2("d2", 1);
    menu.addUIComponent(a.c);
    menu.addUIComponent(d1.c);
    menu.addUIComponent(d2.c);
    d1.c->m_rollovers = d2.c->m_rollovers = 0;
    menu.reinitMenuSelection();
    EXPECT_FALSE(a.c->isSelected());
    EXPECT_TRUE(d1.c->isSelected());
    EXPECT_TRUE(d2.c->isSelected()) << "both default items end selected";
    EXPECT_EQ(d1.c->m_rollovers, 1);
    EXPECT_EQ(d2.c->m_rollovers, 1);
    // The keep-selection flag: nothing changes.
    menu.setKeepSelection(1);
    menu.setUIComponentSelected(a.c);
    menu.reinitMenuSelection();
    EXPECT_EQ(menu.getUIComponentSelected(), a.c);
    menu.removeUIComponent(a.c);
    menu.removeUIComponent(d1.c);
    menu.removeUIComponent(d2.c);
}

TEST(UIMenuTest, EntriesResolveAtEachUseAndAGoneActorIsSkipped) {
    IdServer ids;
    UIMenu menu(StringID("m"));
    RolloverItem loose("loose");
    menu.addUIComponent(&loose);
    EXPECT_EQ(menu.getItemCount(), 0u) << "an item without actor is not listed";
    Held* gone = new Held("gone");
    Held b("b");
    menu.addUIComponent(gone->c);
    menu.addUIComponent(b.c);
    EXPECT_EQ(menu.getUIComponentSelected(), gone->c);
    // The actor goes without its item leaving the menu: the entry stays and
    // is skipped everywhere.
    gone->c->setOwnerMenu(nullptr);
    delete gone;
    EXPECT_EQ(menu.getItemCount(), 2u);
    EXPECT_EQ(menu.getItem(0), nullptr);
    EXPECT_EQ(menu.getUIComponentsList().size(), 1u);
    EXPECT_EQ(menu.getUIComponentSelected(), nullptr);
    EXPECT_EQ(menu.getUIComponentByFriendly(String8("gone")), nullptr);
    EXPECT_EQ(menu.getUIComponentByFriendly(String8("b")), b.c);
    menu.reinitMenuSelection();
    EXPECT_FALSE(b.c->isSelected()) << "the first entry does not resolve: nothing selected";
    // A template's selected-at-start makes a default item.
    UIComponent_Template tpl;
    tpl.m_selectedAtStart = 1;
    b.c->setTemplate(&tpl);
    menu.reinitMenuSelection();
    EXPECT_TRUE(b.c->isSelected());
    EXPECT_EQ(b.c->m_rollovers, 1);
    menu.removeUIComponent(b.c);
    b.c->setTemplate(nullptr);
}

TEST(UIMenuTest, PadTypes) {
    IdServer ids;
    UIMenu menu(StringID("m"));
    EXPECT_EQ(menu.getAllowedPadType(), UIMenu::AnyPad);
    EXPECT_TRUE(menu.isPadAllowed(7)) << "any pad without a restriction";
    menu.setPadTypeAllowed(InputAdapter::PadType_WiiClassic);
    EXPECT_FALSE(menu.isPadAllowed(7)) << "pad 7 counts as type 0";
}

} // namespace
