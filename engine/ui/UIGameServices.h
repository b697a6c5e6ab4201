#pragma once
// What the menus, the context hints and the UI texts ask of the layers
// above the engine: the game manager's players, pause, screens and menu
// readiness, the game configuration's glyph textures, and the system
// adapter's input-block and request flags. The engine owns this interface;
// the gameplay layer installs the game half and the console's system
// adapter the system half (each with install). Until one is installed,
// get() answers with these defaults: no game manager (no main player, no
// owner, no pause, menus not ready, no playable screen, no players, no
// configuration) and a system adapter that never blocks input.
#include "core/file/Path.h"
#include "core/types.h"

namespace ZOK {

class IInputListener;

class UIGameServices {
public:
    static constexpr u32 NoPlayer = 0xFFFFFFFFu;

    virtual ~UIGameServices() = default;

    // The main player's index and the menu owner's pad (NoPlayer: unset).
    virtual u32 getMainIndexPlayer() const { return NoPlayer; }
    virtual void setMainIndexPlayer(u32 index) {}
    virtual u32 getMenuOwnerIndex() const { return NoPlayer; }
    virtual void setMenuOwnerIndex(u32 pad) {}
    virtual bool isInPause() const { return false; }
    // The game's menus are loaded and ready (the game manager's one
    // readiness, which its own start-up waits for too).
    virtual bool areMenusReady() const { return false; }
    virtual bool isPlayableScreen() const { return false; }
    // A player that is active and persistent plays on that pad.
    virtual bool hasActiveAndPersistentPlayer(u32 pad) const { return false; }
    virtual u32 getMaxPlayerCount() const { return 4; }
    // Registers a listener of the menu input actions; false when the game
    // cannot take it yet (the caller tries again later).
    virtual bool addMenuInputListener(IInputListener* listener) { return false; }
    // The game configuration exists; its two glyph texture paths.
    virtual bool hasGameConfig() const { return false; }
    virtual Path getIconTexturePath1() const { return Path(); }
    virtual Path getIconTexturePath2() const { return Path(); }

    // Installs the implementation (null puts the defaults back).
    static void install(UIGameServices* services) { s_installed = services; }
    // The installed implementation, or the defaults; never null.
    static UIGameServices& get() { return s_installed ? *s_installed : s_defaults; }

private:
    static inline UIGameServices* s_installed = nullptr;
    static UIGameServices s_defaults;
};

class UISystemServices {
public:
    virtual ~UISystemServices() = default;

    // While set, the menus ignore every input.
    virtual bool isInputBlocked() const { return false; }
    // Raised (to 1) by a back action on the last page during a pause.
    virtual void raiseRequest() {}

    static void install(UISystemServices* services) { s_installed = services; }
    static UISystemServices& get() { return s_installed ? *s_installed : s_defaults; }
    // The installed implementation, or null.
    static UISystemServices* getInstalled() { return s_installed; }

private:
    static inline UISystemServices* s_installed = nullptr;
    static UISystemServices s_defaults;
};

} // namespace ZOK
