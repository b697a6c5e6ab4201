#pragma once
// StateStargate: the hero carried through a star gate by the game manager's
// star-gate sequence. The sequence names a stage in each star-gate use
// event; the state answers every finished stage to the game manager:
// - 0 sucked in: a damped spring pulls the hero to his spot beside the gate,
//   facing away from it;
// - 1 wait: the hero hovers with a noise wobble;
// - 2 travel: the hero follows the path he was given, rolled into its
//   direction, slowed near the end of the last leg, with a trail actor
//   bound to him;
// - 3 finished: the hero falls out.
// The mover is off for the whole passage.
//
// A travel path of fewer than two points ends the travel stage at once; a
// roll of no time turns the hero at once; a slow-down of no time does not
// run. The hover after a travel goes on from where the path ended.
#include "core/math/PerlinNoise.h"
#include "core/math/Spline.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class Bor_EventStargateUse;

class StateStargate : public Bor_State {
    BOR_DECLARE_STATE(StateStargate, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateStargate)

public:
    enum Stage : u32 { Stage_SuckedIn = 0, Stage_Wait = 1, Stage_Travel = 2, Stage_Finished = 3 };

    StateStargate();
    ~StateStargate() override;

    void onActorLoaded(Pickable::HotReloadType hotReload) override;
    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    StringID getAnimAction() const override;

    void processStargateUse(const Bor_EventStargateUse* event);
    void setNextStage();
    void updateSuckedIn(f32 dt);
    void updateWait(f32 dt);
    void updateTravel(f32 dt);
    void startTrail();
    void stopTrail();
    void updateTrail(f32 dt);

    SpawneeGenerator m_trailGenerator;
    ActorRef m_trailActor;
    u32 m_stage = Stage_SuckedIn;
    u32 m_nextStage = Stage_SuckedIn;
    Spline m_travelPath;
    PerlinNoise m_noiseX;
    PerlinNoise m_noiseY;
    f32 m_stageTime = 0.f;
    Vec3d m_suckPoint;
    Vec3d m_facingRef;
    Vec3d m_velocity;
    Vec2d m_hoverCentre;
    f32 m_rollFrom = 0.f;
    f32 m_rollTo = 0.f;
    f32 m_rollTimer = 0.f;
    f32 m_rollTime = 0.f;
    f32 m_slowTotal = 0.f;
    f32 m_slowTimer = 0.f;
    bool m_stageJustSet = false;
    bool m_slowDownAtEnd = false;

private:
    // The stage-finished event to the game manager.
    void sendStageFinished(u32 stage, u32 left) const;
    // The travel stage over: reported, then hovering where the hero is.
    void endTravel();
    // The roll's angle for the time left; a roll of no time is at its end.
    void applyRoll();
};

} // namespace ZOK
