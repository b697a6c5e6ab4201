/*
 * Gathers the level's numbers once, turns them into text and puts them on a page at the pause
 * priority, with the base scene switched off meanwhile. init() and close() are a pair: each undoes
 * the other's scene switch and page. showLevelStats() takes the texts from currentTexts(), which
 * reads the managers and leaves the formatting to makeTexts(). update() does not refresh the page;
 * it just polls the pads for the way out.
 */
#include "game/screens/Bor_GameScreen_LevelStats.h"

#include "engine/adapters/InputAdapter.h"
#include "engine/managers/RewardManager.h"
#include "engine/ui/UIMenuManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/screens/Bor_ScreenIds.h"

namespace ZOK {

// Glets of a slot outside the session are left out: counts 10, 20, 5, 0 with slots 0 and 2 in the
// session give "15". Minutes are not folded into hours: 125 seconds read "02:05" and 3725 read
// "62:05".
Bor_GameScreen_LevelStats::Texts Bor_GameScreen_LevelStats::makeTexts(const u32 glets[4], const bool inSession[4],
                                                                      u32 teeth, u32 seconds, u32 cages) {
    Texts texts;
    u32 sum = 0;
    for (u32 i = 0; i < 4; ++i)
        if (inSession[i])
            sum += glets[i];
    texts.glets.setTextFormat("%d", int(sum));
    texts.teeth.setTextFormat("%d", int(teeth));
    texts.time.setTextFormat("%02d:%02d", int(seconds / 60), int(seconds % 60));
    texts.cages.setTextFormat("%d", int(cages));
    return texts;
}

// Every number starts at zero, so a missing manager still gives a full set of texts. Without the
// reward manager no slot is in the session, and the Glets read "0" whatever the scores are.
Bor_GameScreen_LevelStats::Texts Bor_GameScreen_LevelStats::currentTexts() {
    u32 glets[4] = {0, 0, 0, 0};
    bool inSession[4] = {false, false, false, false};
    u32 teeth = 0, seconds = 0, cages = 0;
    if (const Bor_GameManager* game = Bor_GameManager::get()) {
        for (u32 i = 0; i < 4; ++i)
            glets[i] = game->getPlayerLevelScore(i);
        teeth = game->getTotalTakenToothCount();
        cages = game->getBrokenCageCount();
    }
    if (const RewardManager* rewards = RewardManager::instance()) {
        const RewardManager::GameSession& session = rewards->getCurrentSession();
        for (u32 i = 0; i < 4; ++i)
            inSession[i] = rewards->GetIsPlayerActif(&session, i) != 0;
        // A negative time becomes 0 before the cast, since converting it to unsigned is undefined.
        seconds = session.elapsed > 0.0 ? u32(session.elapsed) : 0u;
    }
    return makeTexts(glets, inSession, teeth, seconds, cages);
}

void Bor_GameScreen_LevelStats::init() {
    if (GameManager* game = GameManager::instance())
        game->enableBaseScene(0);
    showLevelStats(1);
}

void Bor_GameScreen_LevelStats::close() {
    if (GameManager* game = GameManager::instance())
        game->enableBaseScene(1);
    showLevelStats(0);
}

void Bor_GameScreen_LevelStats::showLevelStats(int show) {
    UIMenuManager* menus = UIMenuManager::instance();
    if (!menus)
        return;
    if (!show) {
        menus->hideMenu(ScreenIds::PausePriority);
        return;
    }
    menus->showMenuPage(ScreenIds::PausePriority, StringID(ScreenIds::LevelStatsPageText), true,
                        static_cast<Bor_Pause_MenuItemActionListener*>(this), 0);
    const Texts texts = currentTexts();
    const StringID menu(ScreenIds::LevelStatsMenuText);
    menus->changeMenuItemFriendly(menu, String8("gletCounter"), texts.glets);
    menus->changeMenuItemFriendly(menu, String8("skullCoinCounter"), texts.teeth);
    menus->changeMenuItemFriendly(menu, String8("timeCounter"), texts.time);
    menus->changeMenuItemFriendly(menu, String8("cageCounter"), texts.cages);
}

void Bor_GameScreen_LevelStats::update() {
    GameManager* game = GameManager::instance();
    const InputAdapter* input = InputAdapter::instance();
    if (!game || !input)
        return;
    InputAdapter::PressStatus buttons[InputAdapter::ButtonCount];
    for (u32 pad = 0; pad < game->getMaxPlayerCount(); ++pad) {
        input->getGamePadButtons(InputAdapter::Environment_Menu, pad, buttons, InputAdapter::ButtonCount);
        if (buttons[InputAdapter::Button_X] == InputAdapter::PressStatus_JustPressed) {
            game->goToTheMainMenu();
            // Leaving at the first pad keeps two pads pressed in the same frame from asking for
            // the menu twice.
            return;
        }
    }
}

} // namespace ZOK
