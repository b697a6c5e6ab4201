#pragma once
#include <string>
// The road of a level load, run by the program on the demo data while the
// framework runs its frames, every load through the game manager: the map
// scene is loaded synchronously into a world (createAndLoadMap) that becomes
// current and runs some frames; then it is preloaded into a second world
// (preLoadMap) while the first keeps running, and once that map is loaded
// the game manager switches to it (switchToPreloadedMap) and it runs some
// frames. After every frame it prints one line: the frame number, the
// elapsed time and dt, the world, its active objects, the actors updated in
// the frame, the resources asked for and not loaded yet, and the game
// manager's map state.
//
// The console's logo screen comes first: while it runs (the world is loaded
// but not drawn) each line also tells its phase, picture and opacity, and the
// road's counted frames start when it ends. Then the intro movie plays over
// the first world (app/IntroMovie.h) until it has closed. The home-button menu's openings
// are reported when they happen, and so is a Home press that found the menu
// unable to open, with the reason.
//
// Player 0's hero is placed and activated at the first load, followed by the
// level's camera from then on; it listens to the controllers once the level
// shows (the logo screen's end), so that no press made behind the logos
// moves it. After the loads' frames the road goes on until the controllers'
// script has played out and the hero stands on the ground (at most
// maxScriptWaitFrames past the script's end).
//
// Until the game's screens exist the host stands in for the gameplay screen
// the boot hands the map to: it asks the game manager for the map, which
// takes the boot's loading screen down once the map's world is ready.
#include <chrono>

#include "core/id/ObjectRef.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class FrameDriver;
class IntroMovie;
class LevelRoadPacer;
class World;

struct LevelRoadOptions {
    // The cell streaming asks for the resources of one column of cells in
    // eight per frame, so the first frames after a load show the level
    // coming in.
    u32 syncFrames = 10;           // frames after the synchronous load
    u32 asyncFrames = 10;          // frames after the asynchronous load finished
    u32 maxLoadingFrames = 600;    // the asynchronous load fails past this
    u32 maxLogoFrames = 3000;      // the logo screen fails the road past this
    u32 maxFrontEndFrames = 3600;  // the screens fail the road past this, short of a level
    u32 maxScriptWaitFrames = 600; // past the script's end, waiting for the hero to land
    bool paced = true;             // frames last at least 1/60 s
    u32 dvdErrorAt = 0;            // a read error on the intro movie from this frame on; 0: none
};

class LevelRoad {
public:
    explicit LevelRoad(const LevelRoadOptions& options);
    ~LevelRoad();

    LevelRoad(const LevelRoad&) = delete;
    LevelRoad& operator=(const LevelRoad&) = delete;

    // Readies the road for the map (the demo level when empty); its
    // synchronous load into world 1 comes after the first frame, and a
    // level that did not load ends the road with the reasons printed.
    // False without a world manager or game manager.
    bool start(const String& mapPath);
    // After each frame: the frame's line, then the road's next stage. True
    // once the road is over (finished or failed).
    bool afterFrame(const FrameDriver& driver);
    // Keeps the first level's closing lines while it plays.
    void keepFirstLevelLines();
    void keepLaterLevelCounts();

    bool isOver() const { return m_stage == Stage_Over; }
    // 0 when both loads gave a level whose actors updated, 1 otherwise.
    int getResult() const { return m_result; }

private:
    enum Stage {
        Stage_NotStarted,
        Stage_FirstLoad,
        Stage_Logos,
        Stage_Intro,
        Stage_FrontEnd,
        Stage_SyncFrames,
        Stage_AsyncLoading,
        Stage_AsyncFrames,
        Stage_TexturesInFlight,
        Stage_Script,
        Stage_Over
    };

    bool fail();
    // World 1: the level the gameplay screen loaded (or switched to),
    // reported.
    bool loadFirstWorld();
    // The front end's frames: the screens up to the gameplay screen's level,
    // ready; then world 1. False when the road failed.
    bool frontEndFrame(const FrameDriver& driver);
    // The world the frame line reports: world 1 once the road has it, else
    // the game manager's current map.
    const World* frameWorld() const;
    bool finish(const FrameDriver& driver);
    // Once the loads' frames are over: the end, or the script's frames.
    bool playScript(const FrameDriver& driver);
    void reportLoadingScreen();
    // Player 0 active, its actor at the demo's hero start and the camera's
    // subject.
    void placeHero();
    // The hero's input listener, once the level shows.
    void heroListens();
    // Player 0 active again after a world switch deactivated it.
    void keepPlayerActive();
    void reportHomeMenu();

    LevelRoadOptions m_options;
    Stage m_stage;
    int m_result;
    u32 m_stageFrames;
    u32 m_loadingFrames;
    u32 m_syncUpdates;
    u32 m_asyncUpdates;
    u32 m_updatesBefore;
    double m_syncMs;
    std::chrono::steady_clock::time_point m_loadStart;
    LevelRoadPacer* m_pacer;
    bool m_dataErrors;
    u32 m_logoFrames = 0;
    i32 m_logoPhase = -1;
    u32 m_logoPicture = 0;
    u32 m_picturesShown = 0;          // bit per logo picture seen
    const char* m_logoHeroState = ""; // the hero's state on the last logo frame
    u32 m_homeOpenings = 0;
    u32 m_scriptWaitFrames = 0; // frames run since the script played out
    bool m_scriptPlayedOut = false;
    u32 m_homeFrames = 0;
    u32 m_homeFailures = 0;
    String m_mapPath;
    ObjectRef m_first;
    ObjectRef m_second;
    bool m_loadingScreenShown = false;
    bool m_musicReported = false; // the music parts' line printed
    // The first level's closing lines (the hero's punches, wall slides and
    // displays, the creatures, the Glets, the bubbles' prizes, the music's parts), kept on every
    // frame it plays: the road goes on to the world map and the next level,
    // where they are gone.
    std::string m_levelPunches;
    std::string m_levelCreatures;
    std::string m_levelEnds; // the first level's creatures' ends
    std::string m_levelGlets;
    std::string m_levelBubbles;
    std::string m_levelMusic;
    std::string m_levelSlides;
    // The hero's swims, swings and dances in the first level (kept once it
    // has played), and in the level entered from the world map (a hero of
    // its own), as last seen there.
    bool m_levelSwimsKept = false;
    u32 m_levelSwims[3] = {};
    u32 m_laterSwims[3] = {};
    std::string m_levelDisplays;
    bool m_firstLevelLeft = false;
    IntroMovie* m_intro = nullptr;
    // The front end: its frames, the screens reached in order, the main
    // menu's states in order, and when the gameplay screen appeared.
    u32 m_frontEndFrames = 0;
    u32 m_gameplayFrames = 0;
    std::string m_screensReached;
    std::string m_menuStates;
    std::string m_lastScreen;
    int m_lastMenuState = -2;
    bool m_levelReported = false;
    u32 m_pausesOpened = 0;
    u32 m_pausesClosed = 0;
    bool m_wasPaused = false;
    u32 m_joins = 0;
    // The system messages shown (their contexts in order, as
    // "620 -> 502") and the one on screen at the last frame (-1: none).
    std::string m_messagesShown;
    u32 m_messageCount = 0;
    int m_shownContext = -1;
    // The player field of the messages about one player: the text it last
    // showed while a message was up, and whether it was empty once the
    // message had gone.
    std::string m_playerFieldShown;
    bool m_playerFieldCleared = false;
    std::string m_playerFieldPage;
    bool m_placementReported = false;
    // Follows the screens every frame (the closing report lists them).
    void followScreens();
    // Where the game manager placed player 0's hero, once.
    void reportPlacement();
};

} // namespace ZOK
