#pragma once
// The system-message manager's calls to the game, forwarded to the game
// manager while one exists and answered with the engine's defaults
// otherwise. The program installs it at start-up (install). Map changes and
// checkpoint teleports are not tracked by the game manager yet: messages
// are never held back for them.
#include "engine/ui/TRCGameServices.h"

namespace ZOK {

class GameManagerTRCServices : public TRCGameServices {
public:
    bool isGameManagerReady() const override;
    bool canPause() const override;
    bool isInPause() const override;
    void enterPause(int withMenu) override;
    void leavePause(int hideMenu) override;
    bool canDisplayTRCMessages() const override;
    bool isPlayableScreen() const override;
    // Active players are those flagged active, in the order of their active
    // index.
    u32 getNumActiveAndPersistent() const override;
    bool getActivePlayerPad(u32 activeIndex, u32& pad, bool& disconnected) const override;
    void onPlayerDisconnected(u32 pad) override;
    void onPlayerReconnected(u32 pad) override;
    u32 getMainPad() const override;
    u32 getMaxPlayerCount() const override;
    void pauseMap(int pause) override;
    void pauseSounds(int pause) override;
    void setDefaultBusMix() override;
    void stopDefaultBusMix() override;
    void setPauseBusMix() override;
    void stopPauseBusMix() override;

    // Installs the one instance as the system-message manager's services.
    static void install();
};

} // namespace ZOK
