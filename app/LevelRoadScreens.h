#pragma once
// The road's record of the game's screens: each screen made current and
// each state of the main menu, as the screens tell them (a state entered
// and left within one update is listed too), with the frame it happened
// in. The road prints them once a frame ("zok: screen MainMenu at frame
// 212", "zok: main menu PlayingIntroVideo at frame 640") and the closing
// report lists them in order.
//
// Main thread only.
#include <string>
#include <vector>

#include "core/types.h"
#include "gameplay/gameflow/GameScreenBase.h"

namespace ZOK {

class LevelRoadScreens : public GameScreenListener {
public:
    // Listens from now on; the screen current now is the first reached.
    LevelRoadScreens();
    ~LevelRoadScreens() override;

    LevelRoadScreens(const LevelRoadScreens&) = delete;
    LevelRoadScreens& operator=(const LevelRoadScreens&) = delete;

    void onGameScreenChanged(GameScreenBase& screen) override;
    void onGameScreenStateChanged(GameScreenBase& screen, i32 state) override;

    // Prints a line for each change told since the last call.
    void printChanges();
    // "Initial -> Framework -> MainMenu -> ..." (a screen of the kind of the
    // one before it is not listed again).
    const std::string& screensReached() const { return m_screensReached; }
    // The main menu's states in order, "" when no main menu ran.
    const std::string& menuStates() const { return m_menuStates; }

    // A screen's name as the road shows it ("MainMenu", "Gameplay", ...).
    static std::string screenName(GameScreenBase& screen);

private:
    struct Change {
        u32 frame;
        bool menuState; // else a screen
        std::string name;
    };
    void addScreen(GameScreenBase& screen);

    std::vector<Change> m_changes; // told, not printed yet
    std::string m_screensReached;
    std::string m_menuStates;
    std::string m_lastScreen;
};

} // namespace ZOK
