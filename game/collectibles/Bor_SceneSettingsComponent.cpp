/*
 * Carries a scene's rule values from serialized records into the game, cheat and power-up
 * managers. Template values are read in a fixed order and pushed by applyTemplateSettings.
 * Per-slot values live in m_playerData, which the constructor sizes, a read replaces and
 * applyInstanceSettings copies to the player records. Both paths look the managers up at call time
 * and do nothing without a game manager; nothing is queued for a later try.
 */
#include "game/collectibles/Bor_SceneSettingsComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/boot/CheatManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_PowerUpManager.h"

namespace ZOK {

// Paired by index with m_powerUps: entry i is switched by m_powerUps[i], so reordering one list
// alone would enable the wrong power-up.
const StringID Bor_SceneSettingsComponent_Template::PowerUpIds[PowerUpCount] = {
    Bor_PowerUpManager::Swim, Bor_PowerUpManager::Chest, Bor_PowerUpManager::ScaleDoor, Bor_PowerUpManager::Glide,
    Bor_PowerUpManager::Idle};

void Bor_SceneSettingsComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The values carry no names, so the order of these calls is the format; swapping or inserting
    // one shifts every value after it.
    serializer->Serialize(nullptr, m_playerLimit);
    serializer->Serialize(nullptr, m_gameManagerFlag);
    serializer->Serialize(nullptr, m_playersCrushable);
    serializer->Serialize(nullptr, m_enemiesCrushable);
    serializer->Serialize(nullptr, m_enemiesNoDamage);
    serializer->Serialize(nullptr, m_cheatFlag);
    for (i32& on : m_powerUps)
        serializer->Serialize(nullptr, on);
}

ActorComponent* Bor_SceneSettingsComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SceneSettingsComponent();
}

u32 Bor_SceneSettingsComponent_Template::getComponentClassCRC() const {
    return Bor_SceneSettingsComponent::GetClassCRCStatic();
}

// Takes 8 bytes without the data flag and 16 with it; the count check in the component's read
// relies on the 8-byte minimum.
void Bor_SceneSettingsComponent::PlayerData::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_first);
    serializer->Serialize(nullptr, m_invincible);
    if (flags & ESerializeFlag_Data) {
        serializer->Serialize(nullptr, m_third);
        serializer->Serialize(nullptr, m_fourth);
    }
}

Bor_SceneSettingsComponent::Bor_SceneSettingsComponent() {
    const GameManager* game = GameManager::instance();
    const u32 count = game ? game->getMaxPlayerCount() : 0u;
    // Without a game manager the array stays empty, hence the size test before entry 0 is touched.
    // A count of 20 would give 16 entries.
    m_playerData.resize(count < MaxPlayerData ? count : MaxPlayerData);
    if (m_playerData.size())
        m_playerData[0].m_first = 1;
}

void Bor_SceneSettingsComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    if (!serializer->isReading()) {
        serializer->WriteArrayCount(nullptr, u32(m_playerData.size()));
        for (u32 i = 0; i < m_playerData.size(); ++i)
            if (serializer->OpenObjectGroup(nullptr, i)) {
                m_playerData[i].Serialize(serializer, flags);
                serializer->CloseObjectGroup();
            }
    } else {
        u32 count = 0;
        // An unreadable count leaves the array as it was and skips the fix-ups, whereas a bad
        // count empties it.
        if (!serializer->ReadArrayCount(nullptr, count))
            return;
        // Each entry takes at least its two always-written words.
        if (count > MaxPlayerData || count > serializer->getReadRoom(8)) {
            // Refused before the resize, so a corrupt count never sizes the array: 17 fails
            // however many bytes remain.
            serializer->failRead(ReadFailureCause::BadCount, count, 4);
            m_playerData.resize(0);
            return;
        }
        m_playerData.resize(count);
        for (u32 i = 0; i < count; ++i) {
            // Starts from defaults, so a group that does not open, or a mode without the last two
            // fields, leaves zeros instead of values from the constructor or an earlier read.
            m_playerData[i] = PlayerData();
            if (serializer->OpenObjectGroup(nullptr, i)) {
                m_playerData[i].Serialize(serializer, flags);
                serializer->CloseObjectGroup();
            }
        }
        // A failure part way leaves half-read entries; they are all dropped, and the return keeps
        // them from reaching the players.
        if (serializer->hasFailed()) {
            m_playerData.resize(0);
            return;
        }
    }
    if ((flags & ESerializeFlag_EditRead) && !serializer->hasProperty(SerializerProperty_NoLoadFixups))
        postLoadProperties();
}

u32 Bor_SceneSettingsComponent::s_appliedTotal = 0;

void Bor_SceneSettingsComponent::applyTemplateSettings() {
    const auto* tpl = DynamicCast<Bor_SceneSettingsComponent_Template>(getTemplate());
    if (!tpl)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    ++s_appliedTotal;
    game->setMaxPlayersInScene(tpl->m_playerLimit);
    game->setSceneSettingsFlag(tpl->m_gameManagerFlag);
    game->setPlayersCrushable(tpl->m_playersCrushable);
    game->setEnemiesCrushable(tpl->m_enemiesCrushable);
    // The game interface makes the cheat manager before any scene; a test
    // that builds only the game manager has none.
    if (CheatManager* cheats = CheatManager::instance()) {
        cheats->m_cheatWord = u32(tpl->m_cheatFlag);
        cheats->m_aiIgnoresHits = tpl->m_enemiesNoDamage ? 1u : 0u;
    }
    // The switches {0, 1, 0, 0, 0} enable only the second identifier, Chest, and pass the stored
    // value on unchanged.
    for (u32 i = 0; i < Bor_SceneSettingsComponent_Template::PowerUpCount; ++i)
        if (tpl->m_powerUps[i])
            enablePowerup(Bor_SceneSettingsComponent_Template::PowerUpIds[i], tpl->m_powerUps[i]);
}

void Bor_SceneSettingsComponent::applyInstanceSettings() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    const u32 players = game->getMaxPlayerCount();
    // Only grows, which makes every index below the player count valid. With 2 entries and 4
    // players, slots 2 and 3 get a zero flag, which clears invulnerability on their records.
    if (m_playerData.size() < players)
        m_playerData.resize(players);
    for (u32 i = 0; i < players; ++i)
        if (Bor_Player* player = game->getBorPlayer(i))
            player->m_invulnerable = m_playerData[i].m_invincible;
}

void Bor_SceneSettingsComponent::enablePowerup(const StringID& id, int value) {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    Bor_PowerUpManager& powerUps = game->getPowerUpManager();
    if (powerUps.isGlobal(id))
        powerUps.setEnabled(id, value);
}

} // namespace ZOK
