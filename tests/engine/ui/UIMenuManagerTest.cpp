#include <gtest/gtest.h>

#include "engine/ui/UIMenuManager.h"

namespace {

using namespace ZOK;

TEST(UIMenuManagerTest, MenuBaseNamesFromPaths) {
    struct Case {
        const char* path;
        const char* base;
    } cases[] = {
        {"world/menus/main_menu.isc", "main_menu"},
        {"pause.isc", "pause"},
        {"a/b/", ""},
        {"a/abc", ""}, // shorter than an extension: nothing, not an underflow
        {"", ""},
        {"a/.isc", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(UIMenuManager::getMenuBaseNameFromPath(String8(c.path)).cStr(), c.base) << c.path;
}

TEST(UIMenuManagerTest, MenusByIdentifierTheFirstOneNamed) {
    EXPECT_EQ(UIMenuManager::instance(), nullptr);
    UIMenuManager menus;
    EXPECT_EQ(UIMenuManager::instance(), &menus);
    menus.addMenu(String8("pause"));
    menus.addMenu(String8("main"));
    menus.addMenu(String8("pause"));
    EXPECT_EQ(menus.getMenuCount(), 3u) << "duplicates are kept";
    UIMenu* pause = menus.getMenu(StringID("pause"));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getID(), StringID("pause"));
    EXPECT_STREQ(pause->getFriendlyName().cStr(), "pause");
    EXPECT_EQ(menus.getMenu(StringID("nothing")), nullptr);
}

} // namespace

namespace {

using namespace ZOK;

struct UIMenuManagerTest_SilentListener : UIMenuManager::MenuItemActionListener {};

TEST(UIMenuManagerTest, ListenerDefaultsAndDefaultPageActions) {
    UIMenuManagerTest_SilentListener listener;
    const StringID other("SomethingElse");
    EXPECT_EQ(listener.onMenuPageAction(nullptr, StringID(UIMenuManager::Input_Back), other), other);
    EXPECT_FALSE(listener.onMenuItemOtherAction(nullptr, StringID(UIMenuManager::Input_Extra1)));
    listener.onMenuItemAction(nullptr);
    listener.onShowPreviousMenu();
    listener.onMenuItemPressed(nullptr);

    EXPECT_EQ(UIMenuManager::applyItemAction(), StringID("ApplyItem"));
    struct Case {
        u32 input;
        StringID root;
        StringID oneButton;
    } cases[] = {
        {UIMenuManager::Input_Confirm, StringID("ApplyItem"), StringID("ApplyItem")},
        {UIMenuManager::Input_Back, StringID("ShowPrevMenu"), StringID::Invalid},
        {UIMenuManager::Input_Extra1, StringID("Nothing"), StringID::Invalid},
        {UIMenuManager::Input_Extra2, StringID("Nothing"), StringID::Invalid},
        {UIMenuManager::Input_Start, StringID::Invalid, StringID::Invalid},
        {0x1DE0AB2Au, StringID::Invalid, StringID::Invalid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIMenuManager::onMenuPageAction_DefaultRootMenu(nullptr, StringID(c.input), other), c.root)
            << std::hex << c.input;
        EXPECT_EQ(UIMenuManager::onMenuPageAction_Default1ButtonMenu(nullptr, StringID(c.input), other), c.oneButton)
            << std::hex << c.input;
    }
}

} // namespace
