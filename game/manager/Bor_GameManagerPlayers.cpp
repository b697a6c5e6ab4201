// Players joining and leaving, their identities and the control scheme
// forced per pad extension.
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

void Bor_GameManager::changePlayerActivation(u32 index, int restoring) {
    GameManager::changePlayerActivation(index, restoring);
}

void Bor_GameManager::updateDisconnectedPlayersStatus() {}

void Bor_GameManager::onPlayerDisconnected(u32 index) { GameManager::onPlayerDisconnected(index); }

void Bor_GameManager::changePlayerIdInfoForPlayer(Player* player, const PlayerIDInfo* info) {
    GameManager::changePlayerIdInfoForPlayer(player, info);
}

void Bor_GameManager::setHideJoinMessage(int hide) {
    if (hide)
        ++m_hideJoinMessageCount;
    else if (m_hideJoinMessageCount > 0)
        --m_hideJoinMessageCount;
}

void Bor_GameManager::updateInputConfig() { GameManager::updateInputConfig(); }

void Bor_GameManager::forceInputConfigReset(u32 index) {
    if (index < getMaxPlayerCount())
        m_lastPadExtension[index] = -1;
}

const char* Bor_GameManager::getForcedInputConfigName(u32 index) const { return "none"; }

int Bor_GameManager::on_ChangeExtensionPreStartTRCMessage(TRCMessage_Base* message, void* pad) { return 0; }

} // namespace ZOK
