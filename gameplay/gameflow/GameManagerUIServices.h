#pragma once
// The menus', context hints' and UI texts' calls to the game, forwarded to
// the game manager while one exists and answered with the engine's
// defaults otherwise. The game manager installs it when it is made.
#include "engine/ui/UIGameServices.h"

namespace ZOK {

class GameManagerUIServices : public UIGameServices {
public:
    u32 getMainIndexPlayer() const override;
    void setMainIndexPlayer(u32 index) override;
    u32 getMenuOwnerIndex() const override;
    void setMenuOwnerIndex(u32 pad) override;
    bool isInPause() const override;
    bool areMenusReady() const override;
    bool isPlayableScreen() const override;
    bool hasActiveAndPersistentPlayer(u32 pad) const override;
    u32 getMaxPlayerCount() const override;
    // Taken once the game manager has its input manager.
    bool addMenuInputListener(IInputListener* listener) override;
    bool hasGameConfig() const override;
    Path getIconTexturePath1() const override;
    Path getIconTexturePath2() const override;

    // Installs the one instance as the UI's game services.
    static void install();
};

} // namespace ZOK
