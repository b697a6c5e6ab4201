/*
 * Puts the score recap page up over the base scene when the screen starts and takes it down when
 * the screen closes, naming the screen itself as the listener both times.
 */
#include "game/screens/Bor_GameScreen_CheckpointScore.h"

#include "engine/ui/UIMenuManager.h"
#include "game/screens/Bor_ScreenIds.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

void Bor_GameScreen_CheckpointScore::init() {
    if (GameManager* game = GameManager::instance())
        game->enableBaseScene(1);
    if (UIMenuManager* menus = UIMenuManager::instance())
        menus->showMenuPage(ScreenIds::MainMenuPriority, StringID(ScreenIds::ScoreRecapPageText), true,
                            static_cast<Bor_Pause_MenuItemActionListener*>(this), 0);
}

// Only the page is taken down; the base scene enabled by init stays on.
void Bor_GameScreen_CheckpointScore::close() {
    if (UIMenuManager* menus = UIMenuManager::instance())
        menus->showMenuPage(ScreenIds::MainMenuPriority, StringID(ScreenIds::ScoreRecapPageText), false,
                            static_cast<Bor_Pause_MenuItemActionListener*>(this), 0);
}

} // namespace ZOK
