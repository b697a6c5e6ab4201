#pragma once
// The game's record of one player slot: the engine's player plus the hero's
// hit points and a few per-level flags. Hit points belong to the record, so
// they survive actor respawns, page changes and checkpoint reloads. The
// game manager makes one per slot (allocPlayer) and keeps it for the run.
//
// Main thread only.
#include "core/types.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

class Bor_Player : public Player {
public:
    Bor_Player() {}
    ~Bor_Player() override {}

    // --- virtual operations, in slot order ---
    // No hit points: the configuration's start value; the maximum always
    // becomes the configured default. A player in a game mode then sends
    // its current actor an EventReset.
    void reset() override;
    // Dead: revive. Alive: hit points to 0, broadcast as a death.
    void toggleDeadMode() override;
    i32 isDead() override { return m_hitPoints == 0 ? 1 : 0; }

    // The configured revive hit points, broadcast as a revival.
    void revive();
    // Active, alive and below the maximum.
    bool heartNeeded() const;
    // The maximum moves by delta, kept within the configured bounds; hit
    // points above the new maximum come down to it.
    void addMaxHitPoints(int delta);
    // The game manager's addHitPoints for this player's index.
    void addHitPoints(int delta, int force, int notify);

    i32 m_dying = 0; // a final death is playing
    i32 m_dead = 0;  // the main player's hero became a dead soul
    i32 m_invulnerable = 0;
    i32 m_hitPoints = 0;
    i32 m_maxHitPoints = 5;
    i32 m_hurtInLevel = 0;
    i32 m_walkedInLevel = 0;
    f32 m_sprintMeasure = 0.f;

    // Broadcasts EventPlayerHpChanged for a player record: the previous hit
    // points (-1 when not given), died and revived.
    static void broadcastHpChanged(Bor_Player* player, i32 previous, int died, int revived);
};

} // namespace ZOK
