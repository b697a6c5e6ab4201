/*
 * Moves the hero's body for one frame while an attack runs, with the stance choosing the movement.
 * A hang pins the body to its hold and ends the step there, and climbing and swimming hand over to
 * their own physics. The remaining stances go on to the ground and air part, where a hero stuck to
 * an edge gets no step from here.
 */
#include "game/player/states/Bor_PCStateHitBase.h"

#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void StateHitBase::update(f32 dt) {
    Bor_PlayerControllerComponent* c = m_owner;
    if (!c)
        return;
    typedef Bor_PlayerControllerComponent Hero;
    switch (c->m_stance) {
    case Hero::Stance_Hang: {
        Vec2d pos(0.f, 0.f);
        f32 angle = 0.f;
        c->getWorldHangPos(pos, angle);
        // A hold on a ledge or on a partner gives the place.
        if ((c->m_hangPolyline.isValid() || c->m_hangCharacter.isValid()) && m_actor) {
            if (AnimatedComponent* anim = c->getAnimComponent())
                anim->lockMagicBox(Vec3d(pos.x, pos.y, m_actor->getDepth()), AnimatedComponent::s_MagicBoxLockTimer);
            m_actor->setAngle(angle);
        }
        return;
    }
    case Hero::Stance_Climb:
        if (canTurnDuringHit())
            c->updateLookRightFromMoveDirection(c->m_moveDir);
        c->UpdatePhysicClimbingEdge(dt);
        return;
    case Hero::Stance_Swim:
        c->UpdatePhysicSwim(dt);
        return;
    default:
        break;
    }
    if (canTurnDuringHit())
        c->updateLookRightFromMoveDirection(c->m_moveDir);
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    if (mover && mover->isStuck())
        return;
    // The crush is tested first, so its slam wins even while an air hit is active. With neither,
    // this state adds no air physics.
    if (c->m_currentPunchType == Hero::Punch_Crush)
        c->UpdatePhysicCrushHit(dt);
    else if (c->m_airHitActive)
        c->UpdatePhysicAir(1);
}

} // namespace ZOK
