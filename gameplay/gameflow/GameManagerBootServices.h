#pragma once
// The boot steps' calls to the game, answered by the game manager while one
// exists. The game manager installs it when it is made and withdraws it
// when it goes.
//
// The screens the boot asks for by class (splash screens) and the rewards
// come with the game's screens: until then a screen change of an unknown
// class changes nothing and no splash screen is ever loaded. The worlds go
// to the game manager; with no menu configured the menus are never done
// loading, so the boot waits at its menu step.
#include "engine/boot/BootLoader.h"

namespace ZOK {

class GameManagerBootServices : public BootGameServices {
public:
    void postGameScreenChange(u32 screenClassCRC, const String* mapParams) override;
    // While set the boot's screen changes are dropped (the command line's
    // "holdscreens": the program's tests that load a level themselves).
    static bool s_screensHeld;
    bool isSplashScreenLoaded() override;
    void create2DWorld() override;
    void createRewardResources() override {}
    void createMainMenuWorld() override;
    void loadMenuSound() override;
    void loadMenus() override;
    void mayLoadBaseMap() override;
    ObjectRef getBaseWorld() override;
    void spawnPlayerActors(u32 screenClassCRC) override;
    // The base map, the menus and the menu sound are ready.
    bool isMenusLoadingEnd() override;
    String getWorldMap() override;
    void setMapToLoad(const String& map) override;
    String getMapToLoad() override;

    // Installs the one instance as the boot's game services; withdraws it
    // (only when it is the one installed).
    static void installBootServices();
    static void uninstallBootServices();
};

} // namespace ZOK
