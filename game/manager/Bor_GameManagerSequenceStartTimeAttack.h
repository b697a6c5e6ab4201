#pragma once
// The players carried to the start of a time attack: when the chrono flies
// off, every living player is hidden and held by the time-attack event
// (start flag 1), flown in the chrono's flight duration to the spawn spot
// of the level's first checkpoint (a moving player first carries on in his
// direction for a quarter of the flight), and released there by the same
// event with the flag 0, in the frame the flight ends. Players who join
// later are not carried but are released with the others.
//
// Nothing is allocated after start: each path keeps its points in place.
// Main thread only, inside the game manager's update.
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_GameManagerSequence.h"
#include "game/manager/Bor_GameManagerSequenceBounceToLayer.h"

namespace ZOK {

class Bor_GameManagerSequenceStartTimeAttack : public Bor_GameManagerSequenceBase {
public:
    enum : u32 { MaxCarried = 4 };
    // The bounce to another layer's record: the actor, its path, its start.
    typedef Bor_GameManagerSequenceBounceToLayer::PlayerInfo PlayerInfo;
    // Above this squared speed a player carries on in his direction first.
    static constexpr f32 MovingSpeedSq = 1.f;

    void start(f32 flightDuration);
    void update(f32 dt) override;
    // Every living player released where he is; not finished.
    void stop() override { restorePlayers(); }
    bool isPlayerInSequence(ObjectRef) const override { return false; }

    u32 getCarriedCount() const { return m_playerCount; }
    const PlayerInfo& getCarried(u32 i) const { return m_players[i]; }

    f32 m_flightDuration = 0.f; // seconds
    f32 m_timer = 0.f;          // seconds flown, never above the duration
    Vec3d m_targetPos = Vec3d(0.f, 0.f, 0.f);
    // Runs started and runs that landed (the closing report's).
    u32 m_startCount = 0;
    u32 m_landedCount = 0;

private:
    void setupPlayer(PlayerInfo& info, u32 index, Actor* actor);
    void restorePlayers();

    PlayerInfo m_players[MaxCarried];
    u32 m_playerCount = 0;
};

} // namespace ZOK
