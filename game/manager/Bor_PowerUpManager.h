#pragma once
// Which power-ups are on: game-wide ones (global) and the four players' own
// (per player, each with its ammunition, timer and exclusivity). The game
// manager holds one by value, sets it up once from the configuration's
// power-up record (init) and updates it every frame. Power-ups are named by
// the StringID values below. Player indices above 3 are refused: queries
// answer "off", changes do nothing.
//
// Checkpoint record (flags 8 when a checkpoint is saved, 4 when it is
// loaded): the global power-ups (a count, then per entry in increasing id
// order the id under "key" and an object holding its flag), then for each
// player 0 to 3 an object holding its heart flag. Nothing else of the
// per-player data is kept: loading a checkpoint gives the players their
// heart back and resets the volatile power-ups.
//
// Main thread only.
#include "core/container/Map.h"
#include "core/id/StringID.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;
class Bor_EventPowerUp;
class Bor_PowerUpManager_Template;

struct Bor_GlobalPowerUpData {
    i32 m_enabled = 0;

    // An object holding the flag.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
};

struct Bor_PerPlayerPowerUpData {
    i32 m_enabled = 0;
    i32 m_exclusive = 0;              // enabling it switches off the player's other exclusive ones
    i32 m_ammo = -1;                  // uses left; -1 unlimited
    i32 m_maxAmmo = -1;               // m_ammo on every reset
    f32 m_timer = 3.40282347e+38f;    // seconds left while enabled; the largest float: no limit
    f32 m_duration = 3.40282347e+38f; // m_timer on every reset

    void reset() {
        m_ammo = m_maxAmmo;
        m_timer = m_duration;
    }
};

class Bor_PowerUpManager {
public:
    enum : u32 { PlayerCount = 4 };

    // The power-ups the game names.
    static constexpr StringID Swim{0xF48D2059u};
    static constexpr StringID ScaleDoor{0xF02301C2u};
    static constexpr StringID Glide{0xBD699071u};
    static constexpr StringID Idle{0x9A6F5797u};
    static constexpr StringID Chest{0x4C673AFEu};
    static constexpr StringID Heart{0xF12684D8u};
    static constexpr StringID VolatileA{0x5DCBA991u};
    static constexpr StringID VolatileB{0x32AEEF3Du};
    static constexpr StringID HitResistant{0x09EF0C1Fu};

    struct PerPlayerEntry {
        Bor_PerPlayerPowerUpData m_players[PlayerCount];
    };

    Bor_PowerUpManager() {}

    // The five global power-ups off; the heart and the three volatile ones
    // for every player, the volatile ones with the template's ammunition
    // (the defaults without one).
    void init(const Bor_PowerUpManager_Template* powerUps);
    // Per frame: the running timers count down (one run out disables and
    // resets its power-up), the heart of a player still waiting for it is
    // applied once the player can take it, and while a cinematic plays the
    // volatile power-ups are dropped.
    void update(f32 dt);
    // The event's power-up and flag: a global one for everybody, a
    // per-player one for that player; other ids are ignored.
    void processPowerUp(const Bor_EventPowerUp* event, u32 player);

    bool isGlobal(const StringID& id) const { return m_globalPowerUps.find(id) != m_globalPowerUps.end(); }
    bool isPerPlayer(const StringID& id) const { return m_perPlayerPowerUps.find(id) != m_perPlayerPowerUps.end(); }
    // The global flag; 0 without a global entry.
    i32 isEnabled(const StringID& id) const;
    // An id without a global entry is ignored.
    void setEnabled(const StringID& id, int enable);
    // The player's flag; 0 without a per-player entry or past player 3.
    i32 isEnabled(const StringID& id, u32 player) const;
    // Sets and resets the player's element; the heart follows on the hit
    // points; an exclusive one switches off the player's other exclusive
    // ones. Nothing without an entry or past player 3.
    void setEnabled(const StringID& id, u32 player, int enable);
    // The player's uses left; -1 (unlimited) without a per-player entry or
    // past player 3.
    i32 getAmmo(const StringID& id, u32 player) const;
    // One use: the last one disables and resets the power-up; unlimited
    // ammunition (-1) never runs out. Nothing without an entry or past
    // player 3.
    void useAmmo(const StringID& id, u32 player);
    // Every global power-up off.
    void resetGlobalPowerups();
    // The volatile power-ups of every player off and reset (the one that
    // survives a hit too unless kept).
    void resetVolatilePerPlayerData(int keepHitResistant);
    // The player's hit points to the maximum (heart on) or to 1 (off), when
    // the player exists, is active and alive.
    bool updateHitPoints(u32 player, int heartEnabled) const;

    // The checkpoint record, as one object.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    // The four heart flags. Read back, each is applied to its player (or
    // left pending until the player can take it); a checkpoint load then
    // resets the volatile power-ups.
    void serializePerPlayerData(CSerializerObject* serializer, ESerializeFlags flags);

    const PerPlayerEntry* getPerPlayerEntry(const StringID& id) const;
    bool isHeartUpdatePending(u32 player) const { return player < PlayerCount && m_pendingHeartUpdate[player]; }
    void setHeartUpdatePending(u32 player, int pending) {
        if (player < PlayerCount)
            m_pendingHeartUpdate[player] = pending ? 1 : 0;
    }

private:
    PerPlayerEntry& findOrCreatePerPlayer(const StringID& id);

    Map<StringID, Bor_GlobalPowerUpData> m_globalPowerUps;
    Map<StringID, PerPlayerEntry> m_perPlayerPowerUps;
    i32 m_pendingHeartUpdate[PlayerCount] = {0, 0, 0, 0};
};

} // namespace ZOK
