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
