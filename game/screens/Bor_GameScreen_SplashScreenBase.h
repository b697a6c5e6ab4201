#pragma once
// The screens that open the game: the splash map with its movie, the
// prologue preload, then the next screen (not in the factory; the framework
// screen is the one the boot asks for).
//
// init loads the configured splash map into a world of its own; once the
// world is current the last actor with a movie component is kept. Each
// frame: the prologue preload starts once per run as soon as the menus and
// their sounds are loaded (later splash screens wait for the prologue's
// loaded flag); step 0 waits for no system message, plays the movie and
// marks the screen loaded (what the boot polls); step 1 waits for the movie
// to end; step 2 changes screen once the prologue is ready. A screen whose
// world could not be made changes at its first update.
//
// Main thread only.
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "gameplay/gameflow/GameScreenBase.h"

namespace ZOK {

class AnimLightComponent;
class MoviePlayerComponent;

class Bor_GameScreen_SplashScreenBase : public GameScreenBase {
    ZOK_DECLARE_CLASS_CRC(Bor_GameScreen_SplashScreenBase, GameScreenBase)

public:
    void init() override;
    void close() override {}
    void update() override;
    void onWorldLoaded() override;
    int canDisplayTRCMessages() override { return 0; }
    int isLoaded() override { return m_loaded; }
    void checkSignInOutChanges() override {}

    // The screen that follows this one.
    virtual StringID getNextScreen() const = 0;

    i32 getStep() const { return m_step; }
    MoviePlayerComponent* getMovieComponent() const { return m_movieComponent; }
    i32 hasChangedScreen() const { return m_changedScreen; }
    // Whether this run has started the prologue preload (tests reset it).
    static bool isPreloadStarted() { return s_preloadStarted; }
    static void resetPreloadStarted() { s_preloadStarted = false; }

protected:
    void changeGameScreen();

    AnimLightComponent* m_animComponent = nullptr;
    i32 m_animStarted = 0;
    MoviePlayerComponent* m_movieComponent = nullptr;
    i32 m_loaded = 0;
    i32 m_step = 0;
    i32 m_changedScreen = 0;
    static bool s_preloadStarted;
};

} // namespace ZOK
