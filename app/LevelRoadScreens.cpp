/*
 * Queues changes of screen and main-menu state as the listener callbacks arrive; printChanges
 * later drains the queue in order. Draining prints each change, extends one of two " -> "
 * histories and sends a mark to the controller host. The frame number is taken on queueing, so a
 * late print still shows when the change happened.
 */
#include "app/LevelRoadScreens.h"

#include <cstdio>

#include "engine/boot/Singletons.h"
#include "game/screens/Bor_GameScreens.h"
#include "game/screens/GameScreen_Initial.h"
#include "gameplay/gameflow/GameManager.h"

#include <sdk/wpad/WPADHost.h>

namespace ZOK {

LevelRoadScreens::LevelRoadScreens() {
    GameScreenBase::addListener(this);
    const GameManager* game = GameManager::instance();
    // A screen made current before this listener registered is queued by hand, if there is a
    // manager and a screen.
    if (GameScreenBase* screen = game ? game->getCurrentGameScreen() : nullptr)
        addScreen(*screen);
}

LevelRoadScreens::~LevelRoadScreens() { GameScreenBase::removeListener(this); }

// The first matching cast wins, so order matters if one class derives from another. For other
// types the name comes from the manager's current screen.
std::string LevelRoadScreens::screenName(GameScreenBase& screen) {
    if (DynamicCast<Bor_GameScreen_MainMenu>(&screen))
        return "MainMenu";
    if (DynamicCast<Bor_GameScreen_Gameplay>(&screen))
        return "Gameplay";
    if (DynamicCast<Bor_GameScreen_Framework>(&screen))
        return "Framework";
    if (DynamicCast<GameScreen_Initial>(&screen))
        return "Initial";
    if (DynamicCast<Bor_GameScreen_WorldMapLoading>(&screen))
        return "WorldMapLoading";
    if (DynamicCast<Bor_GameScreen_WorldMap>(&screen))
        return "WorldMap";
    const GameManager* game = GameManager::instance();
    return game ? game->getCurrentScreenName().cStr() : "(unknown)";
}

void LevelRoadScreens::addScreen(GameScreenBase& screen) {
    m_changes.push_back({Singletons::m_this.getFrameCount(), false, screenName(screen)});
}

void LevelRoadScreens::onGameScreenChanged(GameScreenBase& screen) { addScreen(screen); }

void LevelRoadScreens::onGameScreenStateChanged(GameScreenBase& screen, i32 state) {
    // The state number is read as a Bor_GameScreen_MainMenu::State, so states of other screens are
    // dropped.
    if (!DynamicCast<Bor_GameScreen_MainMenu>(&screen))
        return;
    m_changes.push_back({Singletons::m_this.getFrameCount(), true,
                         Bor_GameScreen_MainMenu::getStateName(Bor_GameScreen_MainMenu::State(state))});
}

void LevelRoadScreens::printChanges() {
    for (const Change& change : m_changes) {
        if (change.menuState) {
            m_menuStates += (m_menuStates.empty() ? "" : " -> ") + change.name;
            std::printf("zok: main menu %s at frame %u\n", change.name.c_str(), change.frame);
            // The controllers' script may wait on what the screens show.
            WPADHostMark(("menu " + change.name).c_str());
            continue;
        }
        // Only the directly preceding screen is compared: A, A, B, A becomes "A -> B -> A". Menu
        // states in between do not affect this, and repeated menu states are all kept.
        if (change.name == m_lastScreen)
            continue;
        m_screensReached += (m_screensReached.empty() ? "" : " -> ") + change.name;
        m_lastScreen = change.name;
        std::printf("zok: screen %s at frame %u\n", change.name.c_str(), change.frame);
        WPADHostMark(("screen " + change.name).c_str());
    }
    m_changes.clear();
}

} // namespace ZOK
