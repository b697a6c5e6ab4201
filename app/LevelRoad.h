#pragma once
#include <string>
// The road of the game's screens up to a level and through it, run by the
// program on the demo data while the framework runs its frames. The game's
// screens load everything: the splash, the main menu and a new game on slot
// 0, whose gameplay screen adopts the preloaded prologue (the demo level),
// switches to it and places the players; a boot with a map argument goes to
// the gameplay screen at once. After every frame the road prints one line:
// the frame number, the elapsed time and dt, the world (0 in the front end,
// 1 once the gameplay screen's level is ready), its active objects, the
// actors updated in the frame, the resources asked for and not loaded yet,
// the game manager's map state, the screen and the fields of the demo's
// sections.
//
// The console's logo screen comes first: while it runs each line also tells
// its phase, picture and opacity. Then the intro movie plays
// (app/IntroMovie.h) until it has closed. The home-button menu's openings
// are reported when they happen, and so is a Home press that found the menu
// unable to open, with the reason.
//
// Player 0's hero listens to the controllers once the level shows, so that
// no press made in the front end moves it. After the level's first frames
// the road goes on until the controllers' script has played out and the
// hero stands on the ground (at most maxScriptWaitFrames past the script's
// end).
#include <chrono>

#include "core/id/ObjectRef.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class FrameDriver;
class IntroMovie;
class LevelRoadPacer;
class LevelRoadScreens;
class World;

struct LevelRoadOptions {
    // The cell streaming asks for the resources of one column of cells in
    // eight per frame, so the first frames after a load show the level
    // coming in.
    u32 levelFrames = 10;          // frames the level runs at least once it is ready
    u32 maxLoadingFrames = 600;    // textures still in flight past this are reported as they stand
    u32 maxLogoFrames = 3000;      // the logo screen fails the road past this
    u32 maxFrontEndFrames = 3600;  // the screens fail the road past this, short of a level
    u32 maxScriptWaitFrames = 600; // past the script's end, waiting for the hero to land
    bool paced = true;             // frames last at least 1/60 s
    u32 dvdErrorAt = 0;            // a read error on the intro movie from this frame on; 0: none
    bool played = false;           // a person plays (--window): the road never ends by itself
};

class LevelRoad {
public:
    explicit LevelRoad(const LevelRoadOptions& options);
    ~LevelRoad();

    LevelRoad(const LevelRoad&) = delete;
    LevelRoad& operator=(const LevelRoad&) = delete;

    // Readies the road for the map (the demo level when empty), which the
    // game's screens load; a level that did not load ends the road with the
    // reasons printed.
    // False without a world manager or game manager.
    bool start(const String& mapPath);
    // After each frame: the frame's line, then the road's next stage. True
    // once the road is over (finished or failed).
    bool afterFrame(const FrameDriver& driver);
    // Keeps the first level's closing lines while it plays.
    void keepFirstLevelLines();
    void keepLaterLevelCounts();

    bool isOver() const { return m_stage == Stage_Over; }
    // 0 when the level loaded and the players' heroes updated in it, 1
    // otherwise.
    int getResult() const { return m_result; }

private:
    enum Stage {
        Stage_NotStarted,
        Stage_FirstLoad,
        Stage_Logos,
        Stage_Intro,
        Stage_FrontEnd,
        Stage_LevelFrames,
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
    // A boot to a map skips the main menu, which enables the controllers'
    // task: the host enables it in its stead.
    void enablePadTaskWithoutMenu();
    // The hero's input listener, once the level shows.
    void heroListens();
    void reportTitleInk();
    void reportStanding();
    // The partners of the demo's sections (the pedestal, the co-op hang,
    // the players past the first) join where their sections want them.
    void joinDemoPartners();
    void reportHomeMenu();

    LevelRoadOptions m_options;
    Stage m_stage;
    int m_result;
    u32 m_stageFrames;
    u32 m_levelUpdates;  // the movers' updates from the level's first frame on
    u32 m_updatesBefore; // the movers' updates before the level's first frame
    double m_loadMs;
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
    ObjectRef m_first; // the gameplay screen's level
    bool m_loadingScreenShown = false;
    bool m_musicReported = false;    // the music parts' line printed
    bool m_titleInkReported = false; // the title's pixels measured
    u32 m_titleInkFrom = 0;          // from this frame on (0: not yet)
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
    u32 m_introHeldFrames = 0; // the intro held back behind a system message
    // The front end: its frames and when the gameplay screen appeared; the
    // screens reached and the main menu's states, as the screens told them.
    u32 m_frontEndFrames = 0;
    u32 m_gameplayFrames = 0;
    LevelRoadScreens* m_screens = nullptr;
    bool m_levelReported = false;
    u32 m_pausesOpened = 0;
    u32 m_pausesClosed = 0;
    bool m_wasPaused = false;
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
    // Prints the screens' changes every frame (the closing report lists
    // them), and the joins and the system messages it sees.
    void followScreens();
    // Where the game manager placed player 0's hero, once.
    void reportPlacement();
};

} // namespace ZOK
