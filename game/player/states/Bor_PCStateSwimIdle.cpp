/*
 * Drives the hero while he is in water. update runs the owner's swim physics, and checkStateChange
 * goes through the ways out in a fixed order, where the first that applies ends the check. Most of
 * the data, such as timers, surface flags and the water's polyline, lives in the owner, so this
 * state mainly decides when to act on it.
 */
#include "game/player/states/Bor_PCStateSwimIdle.h"

#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent Hero;

// The wind comes from an actor bound (through any number of binds) below the
// hero's own.
bool swimWindIsHeros(const ObjectRef& windActor, const Actor* hero) {
    const Actor* actor = AIUtils::getActor(windActor);
    // The limit of 16 binds ends the walk even if the binds form a ring.
    for (u32 depth = 0; actor && depth < 16; ++depth) {
        actor = actor->getBoundParent();
        if (actor == hero)
            return true;
    }
    return false;
}

} // namespace

StringID StateSwimIdle::getAnimAction() const { return StringID(Bor_PlayerInputIds::AnimSwim); }

void StateSwimIdle::onEnter() {
    Bor_State::onEnter();
    m_firstFrame = true;
    ++m_swimCount;
    if (Hero* c = m_owner)
        if (c->m_stance != Hero::Stance_Swim)
            c->setStance(Hero::Stance_Swim);
}

// Leaving in the middle of a turn can mean that its end marker never reaches this state, so the
// flip is cleared here as well.
void StateSwimIdle::onExit() {
    if (m_owner)
        m_owner->m_swimSideFlipped = false;
}

void StateSwimIdle::update(f32 dt) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    // Refilled on each frame with jump held, so the boost can only run out after the release. Done
    // before the swim frame, which then already finds the full time.
    if (c->m_inputJumpHeld)
        c->m_swimBoostTimer = tpl->m_swimBoostTime;
    c->UpdatePhysicSwim(dt);
    m_divePowerUp = c->isPowerUpEnabled(Hero::divePowerUp());
    m_firstFrame = false;
}

bool StateSwimIdle::shouldJumpOutOfWater() const {
    const Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return false;
    // Both minimum times must have passed, so the longer one decides: with 0.2 and 1 the hero has
    // to wait for 1.
    return c->m_swimTime >= tpl->m_swimJumpOutMinTimeB && c->m_jumpBufferTimer != 0.f && c->m_swimSurfaceOpen &&
           c->m_swimTime >= tpl->m_swimJumpOutMinTimeA;
}

bool StateSwimIdle::tryExitFromCurrent() const {
    const Hero* c = m_owner;
    const StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!c || !mover || !c->m_swimOnSurface)
        return false;
    // A positive product means he is moving along gravity, that is sinking.
    if (c->m_currentGravityDir.dot(mover->getSpeed()) > 0.f)
        return false;
    Vec2d sum(0.f, 0.f);
    for (const PhysActorForce& wind : c->m_windForces)
        if (!swimWindIsHeros(wind.m_actor, m_actor))
            sum += wind.m_force;
    // The winds' sum must point against gravity, however weakly. With gravity (0, -10) a sum of
    // (3, 2) gives -20 and lifts him, a sum of (3, 0) gives 0 and does not. The hero's own winds
    // are left out so that he cannot lift himself.
    return c->m_currentGravity.dot(sum) < 0.f;
}

bool StateSwimIdle::checkStateChange(f32 dt) {
    Hero* c = m_owner;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!c)
        return false;
    // 1, 2.
    if (checkBounce())
        return true;
    // Without the water's polyline there is nothing left to swim in, and the steps below need it.
    PolyLine* polyline = AIUtils::getPolyLine(c->m_swimPolyline);
    if (!polyline) {
        c->changeState(&c->m_stateFalling);
        return true;
    }
    // 3.
    c->swimingUpdatePolylines(polyline, dt);
    // 4 to 6. Out through the surface, or a punch.
    if (shouldJumpOutOfWater()) {
        c->setupSwimDolphinJump();
        return true;
    }
    // setWaterPunch stands last because it acts as well as answers: it must only run for a
    // buffered hit with no delay pending.
    if (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f && c->setWaterPunch())
        return true;
    // The sprint jump is tried before the power-up is looked at, so that call also runs for a hero
    // without it.
    if (c->trySwimSprintJump() && c->isPowerUpEnabled(Hero::divePowerUp())) {
        c->setupSwimDolphinJump();
        return true;
    }
    // 7, 8. Lifted out, or onto ground.
    if (tryExitFromCurrent()) {
        c->changeState(&c->m_stateFalling);
        return true;
    }
    if (c->shouldExitSwiming()) {
        // The mover looks for an edge to stand on before idle takes over.
        if (mover)
            mover->forceFindStickEdge();
        c->changeState(&c->m_stateIdle);
        return true;
    }
    return false;
}

void StateSwimIdle::onEvent(Event* event) {
    const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    if (marker && m_owner && marker->m_name == StringID(Bor_PlayerInputIds::MarkerSwimTurnEnd))
        m_owner->m_swimSideFlipped = false;
}

void StateSwimIdle::updateAnimInputs() {
    Hero* c = m_owner;
    if (!c || !c->hasAnimInputs())
        return;
    using namespace Bor_PlayerInputIds;
    c->writeAnimInput(SwimSlot_DivePowerUp, m_divePowerUp ? 1.f : 0.f);
    c->writeAnimInput(SwimSlot_PlungeDiving, c->m_swimPlungeDiving ? 1.f : 0.f);
    c->writeAnimInput(SwimSlot_Curve, c->m_swimCurve);
    c->writeAnimInput(SwimSlot_SideFlipped, c->m_swimSideFlipped ? 1.f : 0.f);
}

} // namespace ZOK
