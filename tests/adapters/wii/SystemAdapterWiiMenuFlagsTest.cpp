// The Wii system adapter's menu flags: the menus ignore every input while
// its input-block flag is set, and a back action on the last page during a
// pause raises its request flag.
#include <gtest/gtest.h>

#include "adapters/wii/SystemAdapter_WII.h"
#include "engine/ui/UIGameServices.h"
#include "engine/ui/UIMenuManager.h"

namespace ZOK {
namespace {

struct SystemMenuFlagsPausedGame : UIGameServices {
    bool isInPause() const override { return true; }
    u32 getMenuOwnerIndex() const override { return 0; }
};

TEST(SystemAdapterWiiMenuFlags, BlockAndRequestFlagsReachTheMenus) {
    SystemMenuFlagsPausedGame game;
    UIGameServices::install(&game);
    {
        SystemAdapter_WII wii;
        EXPECT_EQ(wii.isInputBlocked(), 0u);
        EXPECT_EQ(wii.getRequestFlag(), 0u);
        UIMenuManager menus;
        menus.addMenu(String8("pause"));
        menus.showMenuPage(1, StringID("pause"), true, nullptr, 0);

        wii.setInputBlocked(1);
        EXPECT_EQ(wii.isPadPauseBlocked(), 1u) << "the base's pad-pause block";
        menus.Receive(0, 1.f, StringID(UIMenuManager::Input_Back));
        EXPECT_EQ(wii.getRequestFlag(), 0u) << "blocked: nothing heard";

        wii.setInputBlocked(0);
        menus.Receive(0, 1.f, StringID(UIMenuManager::Input_Back));
        EXPECT_EQ(wii.getRequestFlag(), 1u);
        EXPECT_EQ(wii.getResumeRequest(), 1u) << "the base's resume request, which the game manager reads";
        EXPECT_EQ(wii.getPauseRequest(), 0u);
        EXPECT_EQ(menus.getCurrentMenuID(), StringID("pause"));
    }
    EXPECT_EQ(UISystemServices::getInstalled(), nullptr) << "the adapter leaves with its services";
    UIGameServices::install(nullptr);
}

} // namespace
} // namespace ZOK
