/*
 * Keeps two tables, one of game-wide flags and one with four players' elements per id, which
 * events, timers, spent ammunition and checkpoints change. An id is known once it has an entry, so
 * init has to run first: the setters look entries up and never make them. setEnabled and a read
 * record carry the heart over to the player's hit points through updateHitPoints. When a read
 * record cannot be applied yet, m_pendingHeartUpdate remembers it and update tries again each
 * frame.
 */
#include "game/manager/Bor_PowerUpManager.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_PowerUpManager_Template.h"
#include "gameplay/gameflow/CinematicManager.h"

namespace ZOK {

namespace {

// Has to equal the header's initial m_timer and m_duration exactly: update compares with == to
// tell a timer that does not run.
constexpr f32 NoLimit = 3.40282347e+38f;

// m_enabled keeps its 0, so setting up an element also switches it off. Count and maximum start
// equal, so a reset gives back the same count.
Bor_PerPlayerPowerUpData setUp(int exclusive, i32 ammo) {
    Bor_PerPlayerPowerUpData data;
    data.m_exclusive = exclusive;
    data.m_ammo = ammo;
    data.m_maxAmmo = ammo;
    data.m_timer = NoLimit;
    data.m_duration = NoLimit;
    return data;
}

} // namespace

void Bor_PowerUpManager::init(const Bor_PowerUpManager_Template* powerUps) {
    const Bor_PowerUpManager_Template defaults;
    // defaults lives until the function ends, so the reference stays valid without a template; the
    // counts are then 3, 3 and 2.
    const Bor_PowerUpManager_Template& ammo = powerUps ? *powerUps : defaults;
    // Indexing creates the entry, and that alone makes isGlobal accept the id.
    for (const StringID& id : {Swim, ScaleDoor, Glide, Idle, Chest})
        m_globalPowerUps[id].m_enabled = 0;
    for (u32 player = 0; player < PlayerCount; ++player) {
        findOrCreatePerPlayer(Heart).m_players[player] = setUp(0, -1);
        // These two are exclusive: enabling either switches the other off. The cast turns a count
        // of 0xFFFFFFFF into -1, which means unlimited.
        findOrCreatePerPlayer(VolatileA).m_players[player] = setUp(1, i32(ammo.getAmmoA()));
        findOrCreatePerPlayer(VolatileB).m_players[player] = setUp(1, i32(ammo.getAmmoB()));
        findOrCreatePerPlayer(HitResistant).m_players[player] = setUp(0, i32(ammo.getAmmoC()));
    }
}

Bor_PowerUpManager::PerPlayerEntry& Bor_PowerUpManager::findOrCreatePerPlayer(const StringID& id) {
    // A new entry holds the defaults for all four players.
    return m_perPlayerPowerUps[id];
}

const Bor_PowerUpManager::PerPlayerEntry* Bor_PowerUpManager::getPerPlayerEntry(const StringID& id) const {
    const auto it = m_perPlayerPowerUps.find(id);
    return it == m_perPlayerPowerUps.end() ? nullptr : &it->second;
}

void Bor_PowerUpManager::update(f32 dt) {
    // 1. The timers (every duration init sets is the largest float: none
    // runs unless a power-up is given one).
    for (auto& entry : m_perPlayerPowerUps) {
        for (Bor_PerPlayerPowerUpData& data : entry.second.m_players) {
            if (!data.m_enabled || data.m_timer == NoLimit)
                continue;
            // With 0.01 s left and a frame of 0.016 s the timer falls to -0.006: the flag goes off
            // and reset puts the full duration back.
            data.m_timer -= dt;
            if (data.m_timer <= 0.f) {
                data.m_enabled = 0;
                data.reset();
            }
        }
    }
    // 2.
    for (u32 player = 0; player < PlayerCount; ++player) {
        if (!m_pendingHeartUpdate[player])
            continue;
        // The flag is read now, not when the record was loaded, so a change made while waiting is
        // the one applied.
        const i32 heart = findOrCreatePerPlayer(Heart).m_players[player].m_enabled;
        if (updateHitPoints(player, heart))
            m_pendingHeartUpdate[player] = 0;
    }
    // 3. The hero controllers' unit tests run without the cinematic
    // manager, which start-up always makes.
    if (const CinematicManager* cinematics = CinematicManager::instance())
        if (cinematics->isPlaying())
            resetVolatilePerPlayerData(0);
}

// -1 stands for unlimited as well as for an unknown id or player; isPerPlayer tells an unknown id
// apart.
i32 Bor_PowerUpManager::getAmmo(const StringID& id, u32 player) const {
    if (player >= PlayerCount)
        return -1;
    const PerPlayerEntry* entry = getPerPlayerEntry(id);
    return entry ? entry->m_players[player].m_ammo : -1;
}

void Bor_PowerUpManager::useAmmo(const StringID& id, u32 player) {
    const auto it = m_perPlayerPowerUps.find(id);
    if (it == m_perPlayerPowerUps.end() || player >= PlayerCount)
        return;
    Bor_PerPlayerPowerUpData& data = it->second.m_players[player];
    // Without this test -1 would drop to -2, count as used up and switch the power-up off.
    if (data.m_ammo == -1)
        return;
    // From 3, two uses leave 2 and then 1; the third reaches 0, so the flag goes off and the count
    // returns to 3.
    if (--data.m_ammo <= 0) {
        data.m_enabled = 0;
        data.reset();
    }
}

void Bor_PowerUpManager::processPowerUp(const Bor_EventPowerUp* event, u32 player) {
    if (!event)
        return;
    if (isGlobal(event->m_powerUp))
        setEnabled(event->m_powerUp, event->m_enable);
    else if (isPerPlayer(event->m_powerUp))
        setEnabled(event->m_powerUp, player, event->m_enable);
}

i32 Bor_PowerUpManager::isEnabled(const StringID& id) const {
    const auto it = m_globalPowerUps.find(id);
    return it == m_globalPowerUps.end() ? 0 : it->second.m_enabled;
}

void Bor_PowerUpManager::setEnabled(const StringID& id, int enable) {
    const auto it = m_globalPowerUps.find(id);
    if (it != m_globalPowerUps.end())
        it->second.m_enabled = enable;
}

i32 Bor_PowerUpManager::isEnabled(const StringID& id, u32 player) const {
    if (player >= PlayerCount)
        return 0;
    const PerPlayerEntry* entry = getPerPlayerEntry(id);
    return entry ? entry->m_players[player].m_enabled : 0;
}

void Bor_PowerUpManager::setEnabled(const StringID& id, u32 player, int enable) {
    const auto it = m_perPlayerPowerUps.find(id);
    if (it == m_perPlayerPowerUps.end() || player >= PlayerCount)
        return;
    Bor_PerPlayerPowerUpData& data = it->second.m_players[player];
    data.m_enabled = enable;
    // Done on enabling too: switching on a power-up that is already on refills its ammunition and
    // restarts its timer.
    data.reset();
    if (id == Heart)
        updateHitPoints(player, enable);
    if (!data.m_exclusive || !enable)
        return;
    // With VolatileA on, enabling VolatileB finds A exclusive and on, so A goes off and is
    // refilled; HitResistant is not exclusive and stays. The id itself is skipped, or it would be
    // switched off again at once.
    for (auto& other : m_perPlayerPowerUps) {
        if (other.first == id)
            continue;
        Bor_PerPlayerPowerUpData& element = other.second.m_players[player];
        if (!element.m_exclusive || !element.m_enabled)
            continue;
        element.m_enabled = 0;
        element.reset();
        if (other.first == Heart)
            updateHitPoints(player, 0);
    }
}

void Bor_PowerUpManager::resetGlobalPowerups() {
    for (auto& entry : m_globalPowerUps)
        entry.second.m_enabled = 0;
}

void Bor_PowerUpManager::resetVolatilePerPlayerData(int keepHitResistant) {
    for (u32 player = 0; player < PlayerCount; ++player) {
        for (const StringID& id : {VolatileA, VolatileB, HitResistant}) {
            if (id == HitResistant && keepHitResistant)
                continue;
            Bor_PerPlayerPowerUpData& data = findOrCreatePerPlayer(id).m_players[player];
            data.m_enabled = 0;
            data.reset();
        }
    }
}

bool Bor_PowerUpManager::updateHitPoints(u32 player, int heartEnabled) const {
    Bor_GameManager* manager = Bor_GameManager::get();
    ZOK_ASSERT_MSG(manager, "the game's hook object makes the game manager");
    Bor_Player* record = manager ? manager->getBorPlayer(player) : nullptr;
    // False tells the caller that nothing was written, which keeps a loaded heart pending.
    if (!record || !record->isActive() || record->isDead())
        return false;
    record->m_hitPoints = heartEnabled ? record->m_maxHitPoints : 1;
    return true;
}

void Bor_GlobalPowerUpData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_enabled);
        serializer->CloseObjectGroup();
    }
}

void Bor_PowerUpManager::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Bor_PowerUpManager::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_globalPowerUps, flags);
    serializePerPlayerData(serializer, flags);
}

void Bor_PowerUpManager::serializePerPlayerData(CSerializerObject* serializer, ESerializeFlags flags) {
    for (u32 player = 0; player < PlayerCount; ++player) {
        // A reference to the stored flag: reading writes straight into it, without the reset and
        // the exclusivity handling of setEnabled.
        i32& heart = findOrCreatePerPlayer(Heart).m_players[player].m_enabled;
        if (serializer->OpenObjectGroup(nullptr, player)) {
            serializer->Serialize(nullptr, heart);
            serializer->CloseObjectGroup();
        }
        // Applied when read back only: a save leaves the players' hit
        // points as they are.
        if (serializer->isReading() && !updateHitPoints(player, heart))
            m_pendingHeartUpdate[player] = 1;
    }
    // The volatile power-ups are not in the record, so any that were on before the load would
    // otherwise carry over into the restored game.
    if (flags & ESerializeFlag_CheckpointRead)
        resetVolatilePerPlayerData(0);
}

} // namespace ZOK
