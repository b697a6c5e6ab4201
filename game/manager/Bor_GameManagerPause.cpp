// The map pause, the bus mixes, the colour fade and the cut-scene
// callbacks.
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

void Bor_GameManager::enterPause(int withMenu) { GameManager::enterPause(withMenu); }

void Bor_GameManager::leavePause(int hideMenu) { GameManager::leavePause(hideMenu); }

void Bor_GameManager::updatePauseMode() { GameManager::updatePauseMode(); }

void Bor_GameManager::setDefaultBusMix() {}

void Bor_GameManager::stopDefaultBusMix() {}

void Bor_GameManager::setPauseBusMix() {}

void Bor_GameManager::stopPauseBusMix() {}

StringID Bor_GameManager::getDefaultBusMixId() const { return StringID(); }

void Bor_GameManager::fxFade(const Color& from, const Color& to, f32 duration, int flag) {}

void Bor_GameManager::cutSceneAlreadySeenCallback(Actor* sequenceActor) {}

bool Bor_GameManager::canInterruptCutSceneCallback(Actor* sequenceActor) { return false; }

} // namespace ZOK
