#pragma once
// The boot after start-up: a table of small steps run from the main loop.
// Each frame the current step runs; while steps answer done the next one
// runs in the same frame; a step that is not done is asked again on the next
// frame, so the game keeps presenting frames while it boots. Two tables:
// the normal boot (splash screen, boot list, resources, menu list, menus)
// and the boot straight to a map given on the command line.
//
// The steps ask the game for its screens, worlds and menus through
// BootGameServices, which the game manager's layer installs at start-up
// (tests install a recording one). Main thread only.
#include "core/id/ObjectRef.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class Path;

// What the boot steps ask of the game manager and its screens. Required
// once the boot runs (asserted at the call); where asserts are off, a step
// that needs them answers not done, and the boot waits there.
class BootGameServices {
public:
    virtual ~BootGameServices() {}

    // Queues a change to the game screen of that class CRC; `mapParams`
    // null: no parameters, otherwise the gameplay screen's map.
    virtual void postGameScreenChange(u32 screenClassCRC, const String* mapParams) = 0;
    // The current screen is a splash screen whose first content is loaded.
    virtual bool isSplashScreenLoaded() = 0;
    virtual void create2DWorld() = 0;
    virtual void createRewardResources() = 0;
    virtual void createMainMenuWorld() = 0;
    virtual void loadMenuSound() = 0;
    virtual void loadMenus() = 0;
    virtual void mayLoadBaseMap() = 0;
    // The base world's handle (the steps deactivate it when it resolves).
    virtual ObjectRef getBaseWorld() = 0;
    virtual void spawnPlayerActors(u32 screenClassCRC) = 0;
    // Base map loaded and present, menus loaded, menu sound loaded.
    virtual bool isMenusLoadingEnd() = 0;
    // The game's world map path (empty in the base game manager).
    virtual String getWorldMap() = 0;
    // The map to load from the command line.
    virtual void setMapToLoad(const String& map) = 0;
    virtual String getMapToLoad() = 0;

    static void install(BootGameServices* services); // null removes it
    static BootGameServices* get();                  // null when none
};

class BootLoader {
public:
    // A boot process: runs the step of that index; non-zero when done.
    typedef int (*Process)(u32 step);
    typedef int (*Step)();

    // Screen classes the steps name by class CRC.
    static const u32 s_screenFrameworkCRC;
    static const u32 s_screenSplashCRC;
    static const u32 s_screenWorldMapCRC;
    static const u32 s_screenGameplayCRC;

    static void init(Process process);
    static void update();
    static Process getProcess() { return m_proc; }
    static u32 getStep() { return m_jmpId; }

    static int NormalBootProcess(u32 step);
    static int ToMapBootProcess(u32 step);

    // --- the steps ---
    static int StartSplashScreen();
    static int WaitSplashScreenLoaded();
    static int StartLoadingSequence();
    static int WaitSequenceEnd();
    static int InitResources();
    static int StartMenuSequence();
    static int StartMenusLoading();
    static int WaitMenusLoadingEnd();
    static int ShowLoadingScreen();
    static int ExecuteMapArg();

    // --- the start-up steps that lead into the boot ---
    // The language: the "language" option's value when present, else 13
    // (the console's language).
    static void initLanguage(bool hasLanguageOption, i32 language);
    // The prefetch table, for the kinds the engine has functions for.
    static void registerPrefetch();
    // "common.alias".
    static void loadDefaultAliases();
    // A non-empty map path is normalised, made relative and stored as the
    // map to load: the to-map table; otherwise the normal table.
    static void startBootTable(const String& mapPath);
    // "firstNeeds.bse", synchronously, not static.
    static void loadFirstNeeds();
    // The resource manager's queued operations applied, then waits (1 ms
    // sleeps) until it has loaded everything pending.
    static void waitFirstNeedsResident();

    // Resource manager with nothing to load and no queued user operation.
    static bool isResourceManagerIdle();

private:
    static Process m_proc;
    static u32 m_jmpId;
};

} // namespace ZOK
