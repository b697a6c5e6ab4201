/*
 * Lets at most one inactive player into the running game per call. A series of early exits comes
 * first, then the player slots are scanned in index order and the first one whose pad has just
 * released a suitable button is activated.
 */
#include "game/screens/Bor_JoinLeaveGameHandler.h"

#include "engine/adapters/InputAdapter.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/config/EngineConfig.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/collectibles/Bor_ScoreGletAIComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

int Bor_JoinLeaveGameHandler::update() {
    // The config, loading screen, cinematic manager and message adapter block joining only if they
    // exist; a missing one is passed over. The game manager and input adapter below are required.
    if (const EngineConfig* config = EngineConfig::current())
        if (!config->joinLeaveEnabled)
            return -1;
    if (const LoadingScreen* loading = LoadingScreen::instance())
        if (loading->isShown())
            return -1;
    if (const CinematicManager* cinematics = CinematicManager::instance())
        if (cinematics->isPlaying())
            return -1;
    if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
        if (trc->isDisplayingError())
            return -1;
    Bor_GameManager* game = Bor_GameManager::get();
    const InputAdapter* input = InputAdapter::instance();
    if (!game || !input)
        return -1;
    InputAdapter::PressStatus buttons[InputAdapter::ButtonCount];
    for (u32 index = 0; index < game->getMaxPlayerCount(); ++index) {
        const Player* player = game->getPlayer(index);
        if (!player || player->isActive())
            continue;
        input->getGamePadButtons(InputAdapter::Environment_Menu, player->getPad(), buttons, InputAdapter::ButtonCount);
        bool released = false;
        // Stops at the first button that qualifies, since one release is enough.
        for (u32 b = 0; b < InputAdapter::ButtonCount && !released; ++b)
            released = b != InputAdapter::Button_Home && buttons[b] == InputAdapter::PressStatus_JustReleased;
        if (!released || !game->canOptInOptOut())
            continue;
        game->changePlayerActivation(index, 0);
        // The level's score Glet greets the join (a level may have none).
        if (Bor_ScoreGletAIComponent* glet = Bor_AIUtils::fetchScoreGletComponent())
            glet->playJoinSound(1);
        // Ends the scan: if slots 1 and 2 both release a button in this frame, only slot 1 joins.
        return int(index);
    }
    return -1;
}

} // namespace ZOK
