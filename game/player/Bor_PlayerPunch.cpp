// The hero's stances and punches: the stance change with its six hooks, the
// punch choice on the ground, in the air and in water, the reception of a
// punch from another character, the hit effect's bone and the action pose.
#include <cmath>

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventManager.h"
#include "engine/managers/RewardManager.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// Claims the gravity slot while swimming. The number must be the same in the set and the reset,
// and must differ from the timed mode's 5, which would start a timer and let gravity return under
// water.
constexpr u32 SwimGravityMode = 4;
// The reward action of a punch received.
constexpr u32 RewardHitReceived = 3;

} // namespace

const StringID& Bor_PlayerControllerComponent::noFriendlyFireRegionType() {
    static const StringID id("NoFriendlyFireRegion");
    return id;
}

const StringID& Bor_PlayerControllerComponent::dolphinJumpPowerUp() {
    static const StringID id("DolphinJumpPowerUp");
    return id;
}

bool Bor_PlayerControllerComponent::isInNoFriendlyFireRegion() const {
    for (const PolylineRegion& region : m_polylineRegions)
        if (region.m_region == noFriendlyFireRegionType())
            return true;
    return false;
}

// --- the stance ---------------------------------------------------------------------------------

bool Bor_PlayerControllerComponent::setStance(u32 stance) {
    if (EStance(stance) == m_stance)
        return false;
    // The stance fields change before the hooks run, so resetGravityMode and the shape rule work
    // with the new stance, while the hooks get the old one as an argument.
    const u32 from = m_stance;
    m_previousStance = m_stance;
    m_stance = EStance(stance);
    // The order counts. From the whirlwing into water, this hook restores gravity to 1 and the
    // swim hook then sets it to 0; the other way round the swimmer would be left with full
    // gravity.
    changeStanceHelico(from, stance);
    changeStanceStand(from, stance);
    changeStanceSwim(from, stance);
    changeStanceWallSlide(from, stance);
    changeStanceHang(from, stance);
    changeStanceClimb(from, stance);
    // Needed even when the hooks changed no crouch flag, since entering or leaving the swim stance
    // alone picks another shape.
    applyPhantomShapeRule();
    return false;
}

bool Bor_PlayerControllerComponent::resetStance(u32 stance) {
    setStance(stance);
    // With both fields equal, no earlier stance is left to go back to. The effect is stopped here
    // as well because setStance runs no hooks when the stance is unchanged.
    m_previousStance = m_stance;
    stopHelicoFx();
    return false;
}

void Bor_PlayerControllerComponent::changeStanceHelico(u32 from, u32 to) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (to == Stance_Whirlwing) {
        startHelicoFx();
        if (tpl && mover) {
            mover->setAirFrictionMultiplier(tpl->m_whirlwingAirDrag);
            mover->setUnstickForceMultiplier(tpl->m_whirlwingUnstickThreshold);
            // The multiplier goes straight to the mover without claiming the gravity slot, so the
            // exit branch has to put the 1 back itself.
            mover->setGravityMultiplier(0.f);
        }
        if (tpl)
            m_whirlwingLiftTimer = tpl->m_whirlwingLiftTime;
    } else if (from == Stance_Whirlwing) {
        stopHelicoFx();
        if (mover) {
            mover->setAirFrictionMultiplier(0.f);
            mover->setUnstickForceMultiplier(1.f);
            mover->setGravityMultiplier(1.f);
        }
    }
}

void Bor_PlayerControllerComponent::changeStanceStand(u32, u32 to) {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    // Standing while attached to a polyline counts as a landing and resets the air hit; taking
    // this stance in mid-air does not.
    if (to == Stance_Stand && mover && mover->isStuck())
        resetPhysicAirHit();
    if (to != Stance_Stand) {
        // Clearing the roll also frees its friction mode. A sprint survives the change to swimming
        // and ends for the other stances.
        setCrouch(0);
        setRolling(0);
        if (to != Stance_Swim)
            setSprinting(0);
    }
}

void Bor_PlayerControllerComponent::changeStanceSwim(u32 from, u32 to) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (to == Stance_Swim) {
        if (tpl && tpl->m_swimStanceMode && mover)
            mover->setBaseFlag(0);
        m_swimBoostTimer = 0.f;
        m_swimTime = 0.f;
        // Rotation and sticking are switched off here and back on in the exit branch, so the two
        // halves must stay paired.
        if (mover) {
            mover->setRotationEnabled(0);
            mover->setStickDisabled(1);
            mover->unstick(1);
        }
        setGravityMode(SwimGravityMode, 0.f);
        resetPhysicAirHit();
        // The plunge is braked unless the hero walked in from the idle state
        // (the state left, while the swim state is being entered).
        const PlayerControllerState* before = getPreviousState() ? getPreviousState() : getCurrentState();
        // When there is no previous state, the current one is judged instead. Diving is a special
        // case of braking: a hero who enters from idle gets neither, even when he presses down.
        m_swimPlungeBrake = before != &m_stateIdle;
        m_swimPlungeDiving = m_swimPlungeBrake && m_moveDir == MoveDir_Down;
        startDiveFx();
        // The main player's reward record.
        restartRewardRecord(true);
    } else if (from == Stance_Swim) {
        if (mover) {
            mover->setAirFrictionMultiplier(0.f);
            mover->setRotationEnabled(1);
            mover->setStickDisabled(0);
            if (tpl && tpl->m_swimStanceMode)
                mover->setBaseFlag(1);
        }
        resetGravityMode(SwimGravityMode);
        // Out of the water: its owner told, the swim data forgotten.
        leaveSwimArea();
        if (!isDead())
            startDiveOutFx();
    }
}

void Bor_PlayerControllerComponent::changeStanceWallSlide(u32, u32 to) {
    if (to != Stance_WallSlide)
        return;
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        mover->resetWorldSpeed();
    resetPhysicAirHit();
}

void Bor_PlayerControllerComponent::changeStanceHang(u32 from, u32) {
    if (from == Stance_Hang)
        clearHanging();
}

void Bor_PlayerControllerComponent::changeStanceClimb(u32 from, u32) {
    if (from == Stance_Climb)
        clearClimbing();
}

// --- the punch ------------------------------------------------------------------------------------

void Bor_PlayerControllerComponent::setCurrentPunch(u32 type, u32 level) {
    m_currentPunchType = type;
    m_currentPunchLevel = level;
    // Comes after the two assignments because the orientation depends on the type. Callers set the
    // punch before they change state, so the new state begins with it in place.
    updateCurrentPunchOrientation();
}

void Bor_PlayerControllerComponent::updateCurrentPunchOrientation() {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    const bool aimable = m_currentPunchType == Punch_Front || m_currentPunchType == Punch_Quick;
    // Points up only for a front or quick punch, in the stand stance on a polyline, with the
    // vertical input above 0.5: an input of 0.6 gives 90, exactly 0.5 gives 0.
    m_punchOrientation =
        (m_stance == Stance_Stand && mover && mover->isStuck() && aimable && m_moveInput.y > 0.5f) ? 90.f : 0.f;
}

void Bor_PlayerControllerComponent::completeExpiredUTurn() {
    // resetUTurn completes the flip and ends a sprinting crouch.
    if (m_uTurning && m_uTurnTime == 0.f)
        resetUTurn();
}

// Takes the first case that fits: wall run, reduced size, roll, crouch, sprint, then the normal
// punch. The result is true when a hit state was entered. A refusal by a timer returns false
// without trying a later case.
bool Bor_PlayerControllerComponent::setIdlePunch() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl)
        return false;
    // 1.
    setDesiredLookDir();
    completeExpiredUTurn();
    const bool reduced = isSizeReduced();
    // 2. A wall or ceiling run.
    const PolyLineEdge* edge = mover ? mover->getStickedEdge() : nullptr;
    if (edge && mover->isWallRunAllowed() && mover->getEdgeOrientationType(edge->getDirection()) != 0) {
        if (m_dashHitTimer != 0.f)
            return false;
        if (reduced)
            setCurrentPunch(Punch_Reduced, tpl->m_punchLevelD);
        else
            setCurrentPunch(Punch_Tornado, tpl->m_punchLevelB);
        changeState(&m_stateHitRelease);
        return true;
    }
    // 3.
    if (reduced) {
        if (m_dashHitTimer != 0.f)
            return false;
        if (m_moveDir == MoveDir_Down && !m_pedestalActor.isValid()) {
            if (m_crushCooldownTimer != 0.f)
                return false;
            // A reduced hero who punches down from the ground jumps first and leaves the punch
            // marked in m_punchAfterJump. The jump's scales and side push are set to neutral
            // values. The result is false because no punch has started yet.
            m_punchAfterJump = 1;
            m_stateJump.m_airTime = tpl->m_downPunchJumpAirTime;
            m_jumpMoveScale = 1.f;
            m_jumpStillScale = 1.f;
            m_jumpSidePush = 0.f;
            changeState(&m_stateJump);
            return false;
        }
        if (m_moveDir == MoveDir_Up && m_airHitLock)
            return false;
        setCurrentPunch(Punch_Reduced, tpl->m_punchLevelD);
        changeState(&m_stateHitRelease);
        return true;
    }
    // 4.
    if (!m_uTurning) {
        // Rolling is tested before crouching because setRolling raises the crouch flag too; in the
        // other order a roll would give the crouch punch.
        if (m_moveFlags & MoveFlag_Rolling) {
            setCurrentPunch(Punch_Roll, tpl->m_punchLevelC);
            changeState(&m_stateHitRelease);
            return true;
        }
        if (m_moveFlags & (MoveFlag_Crouching | MoveFlag_LowRoof)) {
            setCurrentPunch(Punch_Crouch, tpl->m_punchLevelA);
            changeState(&m_stateHitRelease);
            return true;
        }
        // When trySprint succeeds but the dash timer still runs, the punch is refused rather than
        // turned into a normal one.
        if (trySprint()) {
            if (m_dashHitTimer != 0.f)
                return false;
            setCurrentPunch(Punch_Tornado, tpl->m_punchLevelB);
            changeState(&m_stateHitRelease);
            return true;
        }
    }
    // 5.
    return startNormalPunch();
}

bool Bor_PlayerControllerComponent::startNormalPunch() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl)
        return false;
    m_stateJump.m_airTime = 0.f;
    if (isSizeReduced()) {
        if (m_dashHitTimer != 0.f)
            return false;
        resetUTurn();
        // The flip toggles the side he faces, so a negative input means backwards relative to him,
        // not left.
        if (m_moveInput.x < 0.f && m_actor)
            m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
        if (m_stance == Stance_Hang || m_hangCharacter.isValid())
            clearHanging();
        if (m_stance == Stance_Climb)
            clearClimbing();
        setStance(Stance_Stand);
        setCurrentPunch(Punch_Reduced, tpl->m_punchLevelD);
        changeState(&m_stateHitRelease);
        return true;
    }
    // At full size the punch first goes through the prepare state; the U-turn and a hold, if there
    // is one, are left as they are here.
    changeState(&m_stateHitPrepare);
    return true;
}

// Down means a crush, unless the hero is on a geyser, where the press falls through to the other
// punches. A crush on cooldown refuses the press altogether. Then come reduced size, up, the
// U-turn kick (not in the whirlwing stance) and the quick punch, which goes to the combo state
// instead of the release state.
bool Bor_PlayerControllerComponent::setAirPunch() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl)
        return false;
    // 1. The crush.
    if (m_moveDir == MoveDir_Down && !isOnGeyser()) {
        if (m_crushCooldownTimer != 0.f)
            return false;
        setCurrentPunch(Punch_Crush, tpl->m_crushBaseLevel);
        cancelPhysicAirHit();
        changeState(&m_stateHitRelease);
        return true;
    }
    // 2.
    if (isSizeReduced()) {
        if (m_dashHitTimer != 0.f || (m_moveDir == MoveDir_Up && m_airHitLock))
            return false;
        setCurrentPunch(Punch_Reduced, tpl->m_punchLevelD);
        changeState(&m_stateHitRelease);
        return true;
    }
    // 3 to 5.
    if (m_moveDir == MoveDir_Up) {
        setCurrentPunch(Punch_Up, tpl->m_punchLevelE);
        changeState(&m_stateHitRelease);
    } else if (m_stance != Stance_Whirlwing && m_uTurning) {
        setCurrentPunch(Punch_UTurnKick, tpl->m_airPunchLevelA);
        changeState(&m_stateHitRelease);
    } else {
        setCurrentPunch(Punch_Quick, tpl->m_punchLevelH);
        changeState(&m_statePunchComboMitraille);
    }
    return true;
}

// Neither direction nor size changes the choice in water, and a press is refused while the dash
// timer runs.
bool Bor_PlayerControllerComponent::setWaterPunch() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl || m_dashHitTimer != 0.f)
        return false;
    completeExpiredUTurn();
    setCurrentPunch(Punch_Tornado, tpl->m_punchLevelB);
    changeState(&m_stateHitRelease);
    return true;
}

void Bor_PlayerControllerComponent::setUTurnKick() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    setCurrentPunch(Punch_UTurnKick, tpl ? tpl->m_uturnKickPunchLevel : 0u);
    changeState(&m_stateHitRelease);
}

// --- a punch received -------------------------------------------------------------------------------

void Bor_PlayerControllerComponent::receivePunch(PunchStim* stim) {
    if (!stim || !m_actor)
        return;
    const ObjectRef sender = stim->getSender();
    // A punch dropped here leaves no trace: no hurt broadcast, no answer to the attacker and no
    // reward action.
    if (sender == m_actor->getRef() || isIgnoringHits() || m_moveToPointActive || isDead() ||
        getCurrentState() == &m_stateBounceToLayer || isImmune())
        return;
    EventHurtNotification hurt;
    hurt.m_hitter = sender;
    hurt.m_victim = m_actor->getRef();
    hurt.m_hitLevel = i32(stim->getLevel());
    if (EventManager* events = EventManager::instance())
        events->broadcastEvent(&hurt);
    const i32 enemy = AIUtils::isEnemyHit(stim, getFaction(), nullptr);
    setLastHitNature(enemy ? 1u : 0u);
    // The hit's data is stored before the state changes, so the receive state starts with this hit
    // and not the one before.
    m_receivedHitSender = sender;
    m_receivedHitLevel = stim->getLevel();
    m_receivedHitType = u32(stim->m_receiveHitType);
    m_receivedHitDir = stim->getDirection();
    // A punch costs its level plus one, as a bounce-to-layer hit does: the
    // damage counts only as zero or not, and a punch must hurt.
    m_receivedHitDamage = stim->getLevel() + 1;
    m_receivedHitOrigin = m_actor->get2DPos();
    m_receivedHitPos = m_actor->getPos();
    resetBounce();
    // A second punch during the reaction restarts the state instead of changing to the state
    // already current.
    if (getCurrentState() == &m_stateHitReceive)
        m_stateHitReceive.restart();
    else
        changeState(&m_stateHitReceive);
    if (Actor* attacker = AIUtils::getActor(sender)) {
        EventHitSuccessful success;
        success.setSender(m_actor->getRef());
        attacker->onEvent(&success);
    }
    if (RewardManager* rewards = RewardManager::instance())
        rewards->Action_New(RewardHitReceived, getPlayerIndex(), 1.f);
}

// --- the hit effect's place -----------------------------------------------------------------------

Vec3d Bor_PlayerControllerComponent::getHitFxPos(const Vec3d& fallback) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    AnimatedComponent* anim = getAnimComponent();
    // The bone index is looked up on first need and then kept. A negative index means not found
    // yet, so a failed search is repeated on the next call, and the caller's fallback is used
    // meanwhile.
    if (m_hitFxBoneIndex < 0 && anim && tpl && tpl->m_hitFxBone.isValid())
        m_hitFxBoneIndex = anim->getBoneIndex(tpl->m_hitFxBone);
    if (m_hitFxBoneIndex < 0)
        return fallback;
    return getBonePos(m_hitFxBoneIndex, fallback);
}

Vec3d Bor_PlayerControllerComponent::getBonePos(i32 boneIndex, const Vec3d& fallback) const {
    const AnimatedComponent* anim = getAnimComponent();
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number.
    if (!anim || !m_actor || boneIndex < 0 || u32(boneIndex) >= anim->getBoneCount())
        return fallback;
    Vec2d pos;
    if (!anim->getBonePos(u32(boneIndex), pos, 0))
        return fallback;
    return Vec3d(pos.x, pos.y, m_actor->getDepth());
}

// --- the action pose ------------------------------------------------------------------------------

void Bor_PlayerControllerComponent::setActionPose(u32 pose) {
    m_actionPose = pose;
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (pose == ActionPose_Timed)
        m_actionPoseTimer = tpl ? tpl->m_actionPoseTime : 0.f;
}

// The branches exclude each other, so a timed pose that ends here can become the held pose on the
// next update at the earliest. The held pose starts at mood 1 and ends at 0; other mood values
// leave it as it is.
void Bor_PlayerControllerComponent::updateActionPose(f32 dt) {
    if (m_actionPose == ActionPose_Timed) {
        // The timer stops at 0, which the equality test below relies on: 0.02 left and a step of
        // 0.03 give 0, not -0.01.
        m_actionPoseTimer = m_actionPoseTimer - dt > 0.f ? m_actionPoseTimer - dt : 0.f;
        if (m_actionPoseTimer == 0.f) {
            m_actionPose = ActionPose_None;
            // The idle animations start at once.
            if (playerIsIdle())
                m_idleTimer = 100.f;
        } else if (!playerIsIdle()) {
            m_actionPose = ActionPose_None;
            m_actionPoseTimer = 0.f;
        }
    } else if (m_actionPose == ActionPose_None) {
        if (m_moodValue == 1)
            m_actionPose = ActionPose_Held;
    } else if (m_actionPose == ActionPose_Held && m_moodValue == 0) {
        m_actionPose = ActionPose_None;
    }
}

} // namespace ZOK
