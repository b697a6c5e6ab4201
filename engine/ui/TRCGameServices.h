#pragma once
// What the system-message manager asks of the game above it: the game
// manager's pause, screens, players and bus mixes, and the sound manager's
// mixes by name. The engine owns this interface; the gameplay layer installs
// its implementation at start-up (TRCGameServices::install). Until one is
// installed, get() answers with these defaults: no game manager (nothing to
// pause, messages may be shown, no players), the loading screen's own flag.
#include "core/id/StringID.h"
#include "core/types.h"

namespace ZOK {

class TRCGameServices {
public:
    static constexpr u32 NoPad = 0xFFFFFFFFu;

    virtual ~TRCGameServices() = default;

    // A game manager exists and has been initialised.
    virtual bool isGameManagerReady() const { return false; }
    virtual bool canPause() const { return false; }
    virtual bool isInPause() const { return false; }
    virtual void enterPause(int withMenu) {}
    virtual void leavePause(int hideMenu) {}
    virtual bool canDisplayTRCMessages() const { return true; }
    // A map change or a checkpoint teleport is under way.
    virtual bool isChangingMapOrTeleporting() const { return false; }
    virtual bool isPlayableScreen() const { return false; }
    // The loading screen is up (LoadingScreen::isUp by default).
    virtual bool isLoadingScreenUp() const;

    // Players: the number of active ones, and the pad of the player of an
    // active index (false when that player is missing; `disconnected` tells
    // whether it is already marked disconnected).
    virtual u32 getNumActiveAndPersistent() const { return 0; }
    virtual bool getActivePlayerPad(u32 activeIndex, u32& pad, bool& disconnected) const { return false; }
    virtual void onPlayerDisconnected(u32 pad) {}
    virtual void onPlayerReconnected(u32 pad) {}
    // The main player's pad, NoPad when there is none.
    virtual u32 getMainPad() const { return NoPad; }
    virtual u32 getMaxPlayerCount() const { return 4; }

    // The game world and its sounds for system screens.
    virtual void pauseMap(int pause) {}
    virtual void pauseSounds(int pause) {}
    virtual void setDefaultBusMix() {}
    virtual void stopDefaultBusMix() {}
    virtual void setPauseBusMix() {}
    virtual void stopPauseBusMix() {}
    // The sound manager's mix of that name.
    virtual void playBusMix(const StringID& mix, int asBase) {}
    virtual void stopBusMix(const StringID& mix, int asBase) {}

    // Installs the implementation (null puts the defaults back).
    static void install(TRCGameServices* services) { s_installed = services; }
    // The installed implementation, or the defaults; never null.
    static TRCGameServices& get() { return s_installed ? *s_installed : s_defaults; }

private:
    static inline TRCGameServices* s_installed = nullptr;
    static TRCGameServices s_defaults;
};

} // namespace ZOK
