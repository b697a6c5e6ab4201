#pragma once
// StateDeath: the hero's death animation and what follows it. With another
// player alive the hero becomes a dead soul at the animation's soul marker
// (or its end); with nobody alive the restore marker asks the game manager
// to restore the level at the last checkpoint, and the state waits for it; a
// final death (a soul that timed out) deactivates the player when the
// animation ends and goes back to idle. A hero who dies off screen is put at
// the screen edge with a marker effect and slides into view.
//
// The answer about other live players is computed at most once per entry.
// Main thread only.
#include "core/container/Vector.h"
#include "core/math/AABB.h"
#include "core/math/Margin.h"
#include "engine/actors/Actor.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateDeath : public Bor_State {
    BOR_DECLARE_STATE(StateDeath, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateDeath)

public:
    // The markers of the death animations, by value.
    static constexpr u32 SoulMarker = 0x9839AFF7u;
    static constexpr u32 RestoreMarker = 0x47A4BB62u;
    static constexpr u32 FxMarker = 0x69358684u;
    // The soul's own death animation, played when the death is a soul's.
    static constexpr u32 SoulDeathAction = 0x4D39EAEEu;

    StateDeath() {}
    // The effects this state spawned are asked to go.
    ~StateDeath() override;

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    StringID getAnimAction() const override;

    // Every spawned effect that still resolves is destroyed; the list empties
    // (and keeps its capacity).
    void destroyFX();
    void spawnOffscreenFX();
    void updateOffscreenFX();
    void bringToScreenEdge();
    // The camera box at the hero's depth widened by the margin (left, right,
    // top, bottom); an axis that would be empty or inverted collapses to the
    // camera box's centre. False without a camera box.
    bool getScreenAABBCropped(const Margin& margin, AABB& out) const;

    // Set by the dead soul before its final death.
    void setFromDeadSoul(bool on) { m_fromDeadSoul = on; }
    void setFinalDeath(bool on) { m_finalDeath = on; }

    bool m_soulMarker = false;
    bool m_restoreMarker = false;
    bool m_fxMarker = false;
    bool m_fromDeadSoul = false;
    bool m_finalDeath = false;
    i32 m_otherLivePlayers = -1; // -1 not yet known this death
    ActorRef m_offscreenFx;      // none when the hero died on screen
    Vector<ActorRef> m_spawnedFx;

private:
    // The cached answer, computed on first use.
    i32 otherLivePlayers();
    // The effect actor of the death at a point, with the hero's facing.
    Actor* spawnDeathActor(const Vec3d& pos);
};

} // namespace ZOK
