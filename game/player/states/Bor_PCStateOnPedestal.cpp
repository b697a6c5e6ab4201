/*
 * Holds the hero still on a moving support and decides when that stay ends. update records the
 * support's position and the hero's own, and checkStateChange compares them with the current ones
 * to get the jump's side speed and the path swept for walls. onEnter must run first, since it
 * seeds the hero's position and raises the first-frame flag that holds jumps back until update has
 * recorded the support.
 */
#include "game/player/states/Bor_PCStateOnPedestal.h"

#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent Hero;

// The position of the actor the hero stands on, zero when it is gone.
Vec2d pedestalSupportPos(const Hero* c) {
    // Zero also serves as the mark for no recorded position: the jump check then takes no speed
    // from the support.
    const Actor* support = c->m_pedestalActor.getActor();
    return support ? support->get2DPos() : Vec2d(0.f, 0.f);
}

} // namespace

StringID StateOnPedestal::getAnimAction() const { return StringID(Bor_PlayerInputIds::ActionPedestalStand); }

Vec2d StateOnPedestal::inheritedJumpSpeed(const Vec2d& side, const Vec2d& moved, f32 frameTime) {
    // The negated comparison turns away a NaN time as well as zero and negative ones.
    if (!(frameTime > 0.f))
        return Vec2d(0.f, 0.f);
    // Only motion along the side axis, which must be of unit length, counts: side (1, 0), moved
    // (0.1, 0.5) and 0.02 seconds give (5, 0), and the rise is dropped.
    return side * (side.dot(moved) / frameTime);
}

void StateOnPedestal::onEnter() {
    // 1.
    Bor_State::onEnter();
    Hero* c = m_owner;
    if (!c || !m_actor)
        return;
    m_pedestalAllowed = 1;
    m_firstFrame = true;
    c->setCrouch(0);
    c->stopHelicoFx();
    c->m_airHitLock = 0;
    // Without this seed the first wall sweep could start from where an earlier stay ended.
    m_previousPos = m_actor->get2DPos();
    // 2. The main player's reward record.
    c->restartRewardRecord(true);
    // 3. As a landing does.
    c->m_rewardVictims.clear();
    c->m_wallRunBlocked = 0;
}

bool StateOnPedestal::checkStateChange(f32 dt) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl || !m_actor)
        return false;
    // 1. The pedestal is lost; 2. down where the pedestal lets him drop.
    if (!c->m_pedestalSupported || (c->m_moveDir == Hero::MoveDir_Down && c->m_pedestalDropAllowed)) {
        c->stopOnPedestal();
        c->changeState(&c->m_stateFalling);
        return true;
    }
    // 3. A jump, with the pedestal's side speed of the last frame.
    const bool lowRoof = (c->m_moveFlags & Hero::MoveFlag_LowRoof) != 0;
    // update writes m_pedestalLastPos, so before the first one it may still hold a value from an
    // earlier stay. A low roof bars the jump and leaves the hero to the checks below.
    if (!m_firstFrame && c->m_jumpBufferTimer != 0.f && !lowRoof) {
        const Vec2d g = c->m_currentGravityDir;
        // Gravity turned by a quarter: a pull of (0, -1) gives the side axis (1, 0).
        const Vec2d side(-g.y, g.x);
        const Actor* support = c->m_pedestalActor.getActor();
        if (support && !(c->m_pedestalLastPos == Vec2d(0.f, 0.f)))
            c->m_forcedJumpSpeed =
                inheritedJumpSpeed(side, support->get2DPos() - c->m_pedestalLastPos, Singletons::m_this.getFrameTime());
        c->stopOnPedestal();
        c->m_previousGroundDir = side;
        c->m_jumpMoveScale = tpl->m_pedestalJumpMoveScale;
        c->m_jumpStillScale = tpl->m_pedestalJumpStillScale;
        c->m_jumpSidePush = tpl->m_pedestalJumpSidePush;
        c->changeState(&c->m_stateJump);
        return true;
    }
    // 4. A punch from the pedestal.
    if (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f && c->setIdlePunch())
        return true;
    // 5. Carried into a wall or a roof: dropped where the sweep met it.
    const Vec2d pos = m_actor->get2DPos();
    // No motion means no path to sweep.
    if (!(pos == m_previousPos)) {
        const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
        const PhysShapeCircle body(mover ? mover->getRadius() : m_actor->getRadius());
        PhysContactsContainer contacts;
        if (PhysWorld* world = PhysWorld::instance())
            world->checkEncroachment(m_previousPos, pos, m_actor->getAngle(), &body, CollisionGroup_Environment,
                                     m_actor->getDepth(), contacts);
        if (!contacts.empty()) {
            c->stopOnPedestal();
            m_actor->set2DPos(contacts[0].m_testPos);
            c->changeState(&c->m_stateFalling);
            return true;
        }
    }
    // 6.
    if (lowRoof) {
        c->stopOnPedestal();
        c->changeState(&c->m_stateFalling);
        return true;
    }
    return false;
}

void StateOnPedestal::update(f32 dt) {
    Hero* c = m_owner;
    if (!c || !m_actor)
        return;
    // 1. No walking on a pedestal.
    c->m_moveInput = Vec2d(0.f, 0.f);
    // 2.
    c->checkLowRoof();
    int becameSupport = 0, supportReset = 0;
    c->checkSetPedestal(becameSupport, m_pedestalAllowed, supportReset);
    // 3. Facing the stick; a turn under way is left alone.
    const Hero::EMoveDir look = c->getLookDirection();
    const bool flipped = m_actor->isFlipped() != 0;
    // Unflipped means facing right here, so a turn starts only when the look and the flip
    // disagree.
    if ((look == Hero::MoveDir_Left && !flipped) || (look == Hero::MoveDir_Right && flipped)) {
        if (!c->m_uTurning) {
            c->startUTurn(1);
        } else if (c->m_uTurnDone) {
            // The last turn has finished and he still faces the wrong way, so it is reset before a
            // new one starts, and the tree is reset with it.
            c->resetUTurn();
            c->startUTurn(1);
            if (AnimatedComponent* anim = getAnimComponent())
                anim->resetTree();
        }
    }
    // 4, 5.
    c->m_pedestalLastPos = pedestalSupportPos(c);
    // From here on a jump may use the support position recorded just above.
    m_firstFrame = false;
    m_previousPos = m_actor->get2DPos();
    // 6.
    if (AnimatedComponent* anim = getAnimComponent())
        anim->setAnim(StringID(c->m_pedestalHopTimer != 0.f ? Bor_PlayerInputIds::ActionPedestalHop
                                                            : Bor_PlayerInputIds::ActionPedestalStand));
}

} // namespace ZOK
