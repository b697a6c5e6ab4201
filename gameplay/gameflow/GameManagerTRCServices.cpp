/*
 * Passes the system-message manager's questions and orders on to GameManager. Each call looks the
 * manager up again and keeps no pointer, so the services can be installed before it exists and
 * outlast it. Without a manager, orders do nothing and questions get a fixed answer. Players are
 * named by their dense active index here, which is turned into a slot by a search, while
 * connection changes are reported by pad.
 */
#include "gameplay/gameflow/GameManagerTRCServices.h"

#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

GameManager* trcGame() { return GameManager::instance(); }

// The player whose active index is `activeIndex`, or null.
Player* trcActivePlayer(u32 activeIndex) {
    GameManager* game = trcGame();
    if (!game)
        return nullptr;
    // The active index is not the slot number, so all slots are searched. With active indices -1,
    // 1 and 0 in slots 0 to 2, index 0 finds slot 2.
    for (u32 i = 0; i < game->getPlayerCount(); ++i) {
        Player* player = game->getPlayer(i);
        if (player && player->isActive() && player->getActiveIndex() == i32(activeIndex))
            return player;
    }
    return nullptr;
}

GameManagerTRCServices g_trcServices;

} // namespace

bool GameManagerTRCServices::isGameManagerReady() const { return trcGame() && trcGame()->isInitialized(); }
bool GameManagerTRCServices::canPause() const { return trcGame() && trcGame()->canPause(); }
bool GameManagerTRCServices::isInPause() const { return trcGame() && trcGame()->isInPause(); }
void GameManagerTRCServices::enterPause(int withMenu) {
    if (GameManager* game = trcGame())
        game->enterPause(withMenu);
}
void GameManagerTRCServices::leavePause(int hideMenu) {
    if (GameManager* game = trcGame())
        game->leavePause(hideMenu);
}
// Unlike the other yes-or-no questions, this one answers true without a game manager, so messages
// can show before the game runs.
bool GameManagerTRCServices::canDisplayTRCMessages() const { return !trcGame() || trcGame()->canDisplayTRCMessages(); }
bool GameManagerTRCServices::isPlayableScreen() const { return trcGame() && trcGame()->isPlayableScreen(); }

// Counts active flags, whereas the game manager's function of the same name counts joined ones.
// The result is 0 without a manager.
u32 GameManagerTRCServices::getNumActiveAndPersistent() const {
    GameManager* game = trcGame();
    u32 count = 0;
    for (u32 i = 0; game && i < game->getPlayerCount(); ++i)
        if (Player* player = game->getPlayer(i))
            count += player->isActive() ? 1u : 0u;
    return count;
}

// On false, pad and disconnected are left unwritten, so the caller must check the result first.
bool GameManagerTRCServices::getActivePlayerPad(u32 activeIndex, u32& pad, bool& disconnected) const {
    Player* player = trcActivePlayer(activeIndex);
    if (!player)
        return false;
    pad = player->getPad();
    disconnected = player->isDisconnected() != 0;
    return true;
}

void GameManagerTRCServices::onPlayerDisconnected(u32 pad) {
    if (GameManager* game = trcGame())
        game->onPlayerDisconnected(pad);
}
void GameManagerTRCServices::onPlayerReconnected(u32 pad) {
    if (GameManager* game = trcGame())
        game->onPlayerReconnected(pad);
}
// Gives NoPad both without a manager and when the main index leads to no player.
u32 GameManagerTRCServices::getMainPad() const {
    GameManager* game = trcGame();
    if (!game)
        return NoPad;
    Player* main = game->getPlayer(game->getMainIndexPlayer());
    return main ? main->getPad() : NoPad;
}
u32 GameManagerTRCServices::getMaxPlayerCount() const { return trcGame() ? trcGame()->getMaxPlayerCount() : 4; }
void GameManagerTRCServices::pauseMap(int pause) {
    if (GameManager* game = trcGame())
        game->pauseMap(pause);
}
void GameManagerTRCServices::pauseSounds(int pause) {
    if (GameManager* game = trcGame())
        game->pauseSounds(pause);
}
void GameManagerTRCServices::setDefaultBusMix() {
    if (GameManager* game = trcGame())
        game->setDefaultBusMix();
}
void GameManagerTRCServices::stopDefaultBusMix() {
    if (GameManager* game = trcGame())
        game->stopDefaultBusMix();
}
void GameManagerTRCServices::setPauseBusMix() {
    if (GameManager* game = trcGame())
        game->setPauseBusMix();
}
void GameManagerTRCServices::stopPauseBusMix() {
    if (GameManager* game = trcGame())
        game->stopPauseBusMix();
}

void GameManagerTRCServices::install() { TRCGameServices::install(&g_trcServices); }

} // namespace ZOK
