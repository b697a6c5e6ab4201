#pragma once
// StateIdle: the hero on the ground. Standing, walking, running and
// sprinting (the controller's ground locomotion runs from its update),
// crouching, rolling, sliding, the corner pose at a brink, pushing against a
// wall or a pushable actor (the path-block scan of the mover's contacts) and
// the step jump. It leaves by a jump set up from the stance, a wall jump,
// walking off the edge, a drop into a hang from the ledge underfoot, or an
// idle punch. The waiting animations are the animation graph's, chosen from
// the controller's inputs.
#include "core/id/ObjectRef.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateIdle : public Bor_State {
    BOR_DECLARE_STATE(StateIdle, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateIdle)

public:
    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    // The corner pose, rolling, supporting somebody, laying down, low roof.
    void updateAnimInputs() override;
    StringID getAnimAction() const override;

    bool canTryUnhangCorner() const;
    bool tryUnhangCorner();
    // Crouch, roll and slide by ground speed and stick; sprintSeen is set
    // to 1 when the hero sprints.
    void updateSpecialMoves(f32 groundSpeed, int& sprintSeen);
    void updateAllowFlags();
    void clearPush();
    void updatePathBlocked(f32 dt);

    ObjectRef m_pushPolyline;   // none when invalid
    f32 m_pushTime = 0.f;       // seconds, up to the template's push time
    f32 m_pushGraceTimer = 0.f; // seconds the push target stays unconfirmed
    f32 m_blockedTimer = 0.f;   // seconds the path stays blocked unconfirmed
    bool m_justEntered = false;
    bool m_crouchAllowed = false;
    bool m_pedestalAllowed = false;

private:
    // Drops and soft collision follow the corner pose.
    void applySoftCollisionRule();
};

} // namespace ZOK
