#pragma once
// The developer's checkpoint teleport behind a black screen: the screen
// fades out, the world loads the area of the destination checkpoint, the
// game manager performs the teleport (1 next, 2 previous, 3 first, 4 the
// current checkpoint again) and the screen fades back in. The game manager
// starts it from the cheat input actions when cheats are on; the cheat
// manager's own teleport stays immediate.
//
// A destination that never becomes ready is waited for 10 s at most.
// Main thread only, inside the game manager's update.
#include "core/id/ObjectRef.h"
#include "core/types.h"
#include "game/manager/Bor_GameManagerSequence.h"

namespace ZOK {

class Actor;

// The checkpoint a teleport to that target reaches in the game manager's
// current map: 1 the one after the current checkpoint (the map's first
// when none is current), 2 the one before it, 3 the map's first, 4 the
// current one; null for any other target or a checkpoint missing on the
// way.
Actor* getTargetCheckpoint(u32 target);

class Bor_GameManagerSequenceTeleportCheat : public Bor_GameManagerSequenceBase {
public:
    enum State : i32 { Idle = 0, StartFadeOut = 1, WaitFadeOut = 2, StartFadeIn = 3, WaitFadeIn = 4 };
    static constexpr f32 MaxLoadWait = 10.f; // seconds, once the screen is black

    ~Bor_GameManagerSequenceTeleportCheat() override { m_prefetch.release(); }

    // The target set and the run at its first state; the caller lists it.
    void start(u32 target);
    void update(f32 dt) override;
    // The view released, the fade cleared at once; finished, idle.
    void stop() override;
    bool isPlayerInSequence(ObjectRef) const override { return false; }

    u32 getTarget() const { return m_target; }
    State getState() const { return m_state; }
    const View* getPrefetchView() const { return m_prefetch.getView(); }
    static const char* stateName(State state);
    // Runs started (the closing report's).
    u32 m_startCount = 0;

private:
    void updateStartFadeOut();
    void updateWaitFadeOut(f32 dt);
    void teleport() const;

    u32 m_target = 0;
    State m_state = Idle;
    f32 m_timer = 0.f; // seconds waited for the load once black
    Bor_SequencePrefetch m_prefetch;
};

} // namespace ZOK
