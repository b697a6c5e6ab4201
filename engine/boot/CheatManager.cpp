/*
 * Holds the developer switches and turns key presses and teleport requests into changes of state
 * or calls on the game. The constructor publishes the object, and the frame pause is then read
 * through that same instance. The game's services are looked up at each use, so they may be
 * installed or removed during the manager's life.
 */
#include "engine/boot/CheatManager.h"

#include "engine/boot/CheatGameServices.h"
#include "engine/boot/Singletons.h"
#include "engine/config/EngineConfig.h"

namespace ZOK {

CheatManager::CheatManager()
    : m_cheatWord(0), m_aiIgnoresHits(0), m_debugDisplayMode(0), m_playerNoDamage(0), m_listenerRegistered(0),
      m_characterDebugTrailReset(0) {
    setInstance(this);
}

// Defined here so that code reading the pause need not know this class; with no instance the
// conversion to the base yields null.
const FramePause* FramePause::current() { return CheatManager::instance(); }

CheatManager::~CheatManager() {
    // Withdraws from the game's input listeners when it registered there and
    // a game is still installed to withdraw from.
    if (m_listenerRegistered) {
        if (CheatGameServices* game = CheatGameServices::get())
            game->removeInputListener(this);
        m_listenerRegistered = 0;
    }
    clearInstance(this);
}

// Only the press of key 68 is tested, so it must come last: pressing 289 or 287 while 68 is
// already down changes nothing.
bool CheatManager::onKey(i32 key, InputAdapter::PressStatus status) {
    if (status == InputAdapter::PressStatus_Pressed && key == Key_DebugChord) {
        const InputAdapter* input = InputAdapter::instance();
        if (input && input->isKeyPressed(Key_ChordHeld1) && input->isKeyPressed(Key_ChordHeld2))
            m_debugDisplayMode = 2;
    }
    return true;
}

void CheatManager::teleportToCheckpoint(u32 target) {
    if (CheatGameServices* game = CheatGameServices::get())
        teleportOn(*game, target);
}

void CheatManager::teleportOn(CheatGameServices& game, u32 target) {
    switch (target) {
    case 1:
        game.teleportToNextCheckpoint(1);
        break;
    case 2:
        game.teleportToNextCheckpoint(0);
        break;
    case 3:
        game.teleportToFirstCheckpoint(0);
        break;
    case 4:
        game.resetToLastCheckpoint();
        break;
    default:
        break;
    }
}

void CheatManager::init(const CommandArgs&) {
    const EngineConfig* config = Singletons::m_this.m_config;
    m_cheatWord = config ? config->cheatWord : 0;
}

} // namespace ZOK
