// The hero's look and sound inputs and his effects: the animation slots
// written from the physical state, the sound and effect inputs found by name, the
// effect controller's current material and the slide, trail, sprint and
// wall-run effects, and the family of start and stop operations of the
// effects held by handle. Without an effect controller every start is a
// no-op that leaves its handle at -1 and every stop does nothing.
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

f32 heroFxDot(const Vec2d& a, const Vec2d& b) { return a.x * b.x + a.y * b.y; }

f32 heroFxLength(const Vec2d& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The ground angle of slot 27: the angle of the ground direction, signed by
// its y and by the facing, within (-pi, pi].
f32 heroGroundAngle(const Vec2d& dir, bool flipped) {
    // Rounding can push a unit vector's x slightly past 1 or -1, where acos would return NaN, so
    // those values map straight to 0 and pi.
    f32 a = dir.x > 1.f ? 0.f : (dir.x < -1.f ? MTH_PI : std::acos(dir.x));
    // acos covers only 0 to pi and loses the side, so y supplies the sign. For (0.6, -0.8), acos
    // gives 0.927 and the result is -0.927; a flipped hero turns that back to 0.927, about 53
    // degrees.
    if (dir.y <= 0.f)
        a = -a;
    if (flipped)
        a = -a;
    while (a > MTH_PI)
        a -= 2.f * MTH_PI;
    // A direction of (-1, 0) comes out as -pi because y is not above zero. This loop turns it into
    // pi, so the two names for the same angle give one value.
    while (a <= -MTH_PI)
        a += 2.f * MTH_PI;
    return a;
}

// The contact edge of the effects: the mover's, else the hold's, else the
// climbed one.
void heroFxContact(const Bor_PlayerControllerComponent& c, ObjectRef& polyline, u32& edge) {
    const StickToPolylinePhysComponent* mover = c.getCharacterPhys();
    // The order sets the priority: a stuck mover wins even when hold or climb references are still
    // set.
    if (mover && mover->isStuck()) {
        polyline = mover->getStickedPolylineRef();
        edge = mover->getStickedEdgeIndex();
    } else if (c.m_hangPolyline.isValid() || c.m_hangCharacter.isValid()) {
        // A hold on a character alone also takes this branch. The polyline handed out can then be
        // invalid, and the climbed edge is still not consulted.
        polyline = c.m_hangPolyline;
        edge = c.m_hangEdgeIndex;
    } else if (c.m_climbPolyline.isValid()) {
        polyline = c.m_climbPolyline;
        edge = c.m_climbEdgeIndex;
    } else {
        // This index is the "no edge" mark that heroEdgeMaterial tests for, so a hero touching
        // nothing ends up with an invalid material id.
        polyline = ObjectRef();
        edge = 0xFFFFFFFFu;
    }
}

// The material id of an edge, invalid when the edge does not resolve.
StringID heroEdgeMaterial(ObjectRef polylineRef, u32 edge) {
    if (edge == 0xFFFFFFFFu)
        return StringID();
    // Both pointers start as null, so a lookup that fills in nothing ends in the invalid id below.
    PolyLine* polyline = nullptr;
    const PolyLineEdge* e = nullptr;
    AIUtils::getPolyLine(polylineRef, edge, polyline, e);
    return e ? e->getGameMaterial() : StringID();
}

bool heroOnWallOrCeiling(const StickToPolylinePhysComponent* mover) {
    const PolyLineEdge* edge = mover ? mover->getStickedEdge() : nullptr;
    // The edge can be non-null only when the mover is, so testing it first also guards the call on
    // the mover. Orientation type 0 is the one type that does not count as wall or ceiling.
    return edge && mover->getEdgeOrientationType(edge->getDirection()) != 0;
}

// The four sound and effect inputs ("Speed", the speed along the facing, the
// speed up against gravity, the punch level), by the indices found at
// resource readiness; an absent name is skipped.
void heroWriteSoundAndFxInputs(const Bor_PlayerControllerComponent& c, const Actor& actor, SafeArray<Input>& inputs,
                               const i32* indices) {
    const StickToPolylinePhysComponent* mover = c.getCharacterPhys();
    const Vec2d v = mover ? mover->getSpeed() : Vec2d(0.f, 0.f);
    const f32 flip = actor.isFlipped() ? -1.f : 1.f;
    const f32 angle = actor.getAngle();
    // This is the actor's own x axis, reversed when he is flipped, so moving forward reads as
    // positive either way. At angle 0 and flipped, facing is (-1, 0) and a velocity of (-3, 0)
    // gives 3.
    const Vec2d facing = Vec2d(std::cos(angle), std::sin(angle)) * flip;
    const Vec2d up(-c.m_currentGravityDir.x, -c.m_currentGravityDir.y);
    // The order of the values must match the order of the indices. The last entry only fills the
    // array: the punch level is an integer and is written by the k == 3 branch below.
    const f32 values[Bor_PlayerInputIds::SoundInputCount] = {heroFxLength(v), heroFxDot(v, facing), heroFxDot(v, up),
                                                             0.f};
    for (u32 k = 0; k < Bor_PlayerInputIds::SoundInputCount; ++k) {
        const i32 index = indices[k];
        // The sign is tested before the cast, and the size is tested on each write because the
        // index was found earlier than this array is read.
        if (index < 0 || u32(index) >= inputs.size())
            continue;
        if (k == 3)
            inputs[u32(index)].setFromU32(c.m_currentPunchLevel);
        else
            inputs[u32(index)].setFromF32(values[k]);
    }
}

} // namespace

// --- inputs ----------------------------------------------------------------------

void Bor_PlayerControllerComponent::updateAnimInput() {
    AnimatedComponent* anim = getAnimComponent();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    // Leaving here also leaves the pending facing flags set, so their work waits for the first
    // call that gets past this test.
    if (!getCurrentState() || m_animInputsResolved == 0 || !anim || !m_actor)
        return;
    // 1. The facing work the frame left for the animation.
    if (m_lookRightPending) {
        // The argument is 1 when the actor is flipped at this moment, so the pending look is the
        // opposite of his current facing.
        setLookRight(m_actor->isFlipped() ? 1 : 0);
        if (m_uTurning)
            m_uTurnDone = 1;
        m_lookRightPending = 0;
    }
    // Both facing steps come before the flip is read and the slots are written, so what they
    // change already shows in this frame's inputs.
    if (m_uTurnResetPending)
        resetUTurn();
    // 2. The 35 slots.
    const bool flipped = m_actor->isFlipped();
    const f32 flip = flipped ? -1.f : 1.f;
    const f32 angle = m_actor->getAngle();
    const Vec2d facing = Vec2d(std::cos(angle), std::sin(angle)) * flip;
    const Vec2d v = mover ? mover->getSpeed() : Vec2d(0.f, 0.f);
    const Vec2d up(-m_currentGravityDir.x, -m_currentGravityDir.y);
    SafeArray<Input>& inputs = anim->getInputs();
    const u32 count = inputs.size();
    // An index at or beyond the array's size is skipped, so an animation set that lacks one of the
    // inputs still gets the others.
    auto writeF = [&](u32 slot, f32 value) {
        const u32 index = m_animInputIndices[slot];
        if (index < count)
            inputs[index].setFromF32(value);
    };
    auto writeU = [&](u32 slot, u32 value) {
        const u32 index = m_animInputIndices[slot];
        if (index < count)
            inputs[index].setFromU32(value);
    };
    const u32 flags = m_moveFlags;
    writeF(0, heroFxLength(v));
    writeF(1, heroFxDot(v, facing));
    writeF(2, heroFxDot(v, up));
    // Unlike slot 1, this value takes only the sign of the facing and ignores the actor's angle.
    writeF(3, mover ? mover->getWorldSpeedAverageH() * flip : 0.f);
    writeF(4, mover ? mover->getWorldSpeedAverageV() : 0.f);
    writeF(5, heroFxLength(m_moveInput));
    writeF(6, m_moveInput.x);
    writeF(7, m_moveInput.y);
    writeU(8, u32(m_stance));
    writeU(9, u32(m_previousStance));
    // The value is 1 when nothing carries the hero: no stuck edge and no pedestal. A missing mover
    // counts as not stuck.
    writeU(10, ((!mover || !mover->isStuck()) && !m_pedestalActor.isValid()) ? 1u : 0u);
    writeU(11, m_currentPunchLevel);
    writeU(12, m_receivedHitLevel);
    writeU(13, m_hangMode);
    writeU(14, m_actionPose);
    writeU(15, m_moodValue);
    // The factor is 180 / pi, as the slot holds degrees. An angle of pi / 6 gives 30, or -30 when
    // flipped.
    writeF(16, angle * flip * 57.2957763671875f);
    writeU(17, m_uTurning);
    writeF(18, m_achievedSpeedFactor);
    writeU(19, m_currentPunchType);
    writeU(20, m_receivedHitType);
    writeU(21, (flags & MoveFlag_Supporting) ? 1u : 0u);
    writeU(22, m_coopHangRole);
    // Slots 23 and 24 are written only while the partner resolves; otherwise this function leaves
    // them as they were.
    if (Actor* partner = m_coopCarriedPartner.getActor()) {
        Bor_EventQueryStanceInfo query;
        query.setSender(m_actor->getRef());
        // The answer is read from the same query object right after this call, so the partner has
        // to fill it in before onEvent returns.
        partner->onEvent(&query);
        writeU(23, u32(query.m_stance));
        writeU(24, u32(query.m_secondStance));
    }
    writeU(25, (flags & MoveFlag_Sprinting) ? 1u : 0u);
    writeF(26, m_idleTimer);
    // Without a mover the ground counts as flat, which gives 0 degrees.
    writeF(27, heroGroundAngle(mover ? mover->getGroundDir() : Vec2d(1.f, 0.f), flipped) * 57.2957763671875f);
    writeU(28, (flags & MoveFlag_PathBlocked) ? 1u : 0u);
    writeU(29, m_deathType);
    writeF(30, m_punchOrientation);
    writeF(31, m_moveCursor);
    writeU(32, (flags & MoveFlag_Sliding) ? 1u : 0u);
    writeU(33, (flags & MoveFlag_Crouching) ? 1u : 0u);
    writeU(34, m_rightedInAir);
    // 3. The state's own slots.
    getCurrentState()->updateAnimInputs();
}

void Bor_PlayerControllerComponent::updateSoundInput() {
    if (SoundComponent* sound = getSoundComponent(); sound && m_actor)
        heroWriteSoundAndFxInputs(*this, *m_actor, sound->getInputs(), m_soundInputIndices);
    // The state gets its turn even without a sound component or actor, and it comes last so that
    // its values win over the shared ones.
    if (PlayerControllerState* current = getCurrentState())
        current->updateSoundInputs();
}

void Bor_PlayerControllerComponent::updateFxInput() {
    if (FxBankComponent* bank = getFxBankComponent(); bank && m_actor)
        heroWriteSoundAndFxInputs(*this, *m_actor, bank->getInputs(), m_fxInputIndices);
    // As with the sound inputs, the state writes after the shared values and does not depend on
    // the bank being present.
    if (PlayerControllerState* current = getCurrentState())
        current->updateFxInputs();
}

// --- the frame's effects -----------------------------------------------------------

void Bor_PlayerControllerComponent::updateFx(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    FXControllerComponent* fx = getFxController();
    // 1, 2. The contact's material is the effect controller's.
    ObjectRef contact;
    u32 edge = 0xFFFFFFFFu;
    heroFxContact(*this, contact, edge);
    const StringID material = heroEdgeMaterial(contact, edge);
    if (fx) {
        // The comparison has to come before the set, or the change could no longer be seen.
        const bool changed = fx->getCurrentMaterial() != material;
        fx->setCurrentMaterial(material);
        // A running slide effect keeps the material it was started with, and a start is ignored
        // while its handle is held. Changing the material therefore takes a stop followed by a
        // start.
        if (changed && isSlideFx()) {
            stopSlideFx();
            startSlideFx();
        }
    }
    // 3. The slide effect.
    const bool stuck = mover && mover->isStuck();
    const bool moving = mover && (mover->getSpeed().x != 0.f || mover->getSpeed().y != 0.f);
    // The effect begins when the hero moves along an edge with no horizontal stick input. The
    // speed is compared with exact zero, so even a very slow drift counts.
    if (stuck && m_moveInput.x == 0.f && moving) {
        if (!isSlideFx())
            startSlideFx();
    } else if (isSlideFx() && !(m_moveFlags & MoveFlag_Sliding)) {
        // Once started, the effect outlasts the condition above for as long as the Sliding flag is
        // set, for example when the stick is pushed during a slide.
        stopSlideFx();
    }
    // 4. The trail of a shrunk hero.
    Actor* trail = m_trailActor.getActor();
    if (trail && m_actor && tpl) {
        trail->setPos(m_actor->getPos());
        const bool reduced = isSizeReduced();
        // m_trailNormalSize is 1 at normal size, so the two being equal means the size has just
        // changed. When he shrinks, 1 == 1 reports a change and the field becomes 0; on the next
        // call 1 == 0 reports none.
        const bool sizeChanged = (reduced ? 1u : 0u) == m_trailNormalSize;
        if (sizeChanged)
            m_trailNormalSize = m_trailNormalSize ? 0u : 1u;
        // A reduced hero sends the trail event on every call. At normal size it goes out once, on
        // the change, to end the trail.
        if (sizeChanged || reduced) {
            if (reduced) {
                // The first match wins: the jump off a wall run, then sprinting on an edge, then
                // everything else. On the return to normal size this block is skipped and the last
                // target stays.
                if (getCurrentState() == &m_stateJump && m_wallRunJumpActive)
                    m_trailTargetColor = tpl->m_fxColorC;
                else if ((m_moveFlags & MoveFlag_Sprinting) && stuck)
                    m_trailTargetColor = heroOnWallOrCeiling(mover) ? tpl->m_fxColorB : tpl->m_fxColorA;
                else
                    m_trailTargetColor = tpl->m_fxColorD;
            }
            if (sizeChanged) {
                // A size change takes the target colour at once, so the new trail does not fade in
                // from an old colour.
                m_trailColor = m_trailTargetColor;
            } else {
                const Color& c = m_trailColor;
                const Color& t = m_trailTargetColor;
                // Each call closes a tenth of the remaining gap in every channel, whatever dt is.
                // A channel going from 0 to 1 passes through 0.1, 0.19 and 0.271.
                m_trailColor = Color(c.getRed() + (t.getRed() - c.getRed()) * 0.1f,
                                     c.getGreen() + (t.getGreen() - c.getGreen()) * 0.1f,
                                     c.getBlue() + (t.getBlue() - c.getBlue()) * 0.1f,
                                     c.getAlpha() + (t.getAlpha() - c.getAlpha()) * 0.1f);
            }
            EventTrail event;
            event.setColor(m_trailColor);
            // Start is 0 only in the single event sent when the hero regains his size.
            event.setStart(reduced ? 1 : 0);
            event.setApplyColor(1);
            trail->onEvent(&event);
        }
    }
    // 5.
    updateSprintFx();
    (void)dt;
}

// Picks at most one of four effects, sprint or wall run at normal or reduced size, and stops the
// other three. It can run every frame because a start with a held handle and a stop without one
// both do nothing.
void Bor_PlayerControllerComponent::updateSprintFx() {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    const bool stuck = mover && mover->isStuck();
    // A wall run counts by itself, even when the sprint conditions below fail.
    const bool onWallRun = getCurrentState() == &m_stateWallSlide && m_wallRunning;
    const u32 flags = m_moveFlags;
    const bool runs = (flags & MoveFlag_Sprinting) && m_stance != Stance_Swim && !(flags & MoveFlag_Crouching) &&
                      !(flags & MoveFlag_PathBlocked) && !(flags & MoveFlag_Supporting) && stuck && !m_rightedInAir;
    const bool wall = onWallRun || heroOnWallOrCeiling(mover);
    // The pair for the other size is stopped first, so a change of size in mid-run swaps the
    // effect within one call.
    if (isSizeReduced()) {
        stopSprintFx();
        stopWallRunFx();
        if (runs || onWallRun) {
            if (wall) {
                startWallRunReducedFx();
                stopSprintReducedFx();
            } else {
                startSprintReducedFx();
                stopWallRunReducedFx();
            }
        } else {
            stopSprintReducedFx();
            stopWallRunReducedFx();
        }
    } else {
        stopSprintReducedFx();
        stopWallRunReducedFx();
        if (runs || onWallRun) {
            if (wall) {
                startWallRunFx();
                stopSprintFx();
            } else {
                startSprintFx();
                stopWallRunFx();
            }
        } else {
            stopSprintFx();
            stopWallRunFx();
        }
    }
}

// --- the family held by handle -------------------------------------------------------

namespace {

// The material of the mover's stuck edge, or null.
const GameMaterial_Template* heroStuckMaterial(const StickToPolylinePhysComponent* mover) {
    const PolyLineEdge* edge = mover ? mover->getStickedEdge() : nullptr;
    // Without a stuck edge the material is null, and the callers still start their effect with
    // that null.
    return edge ? World::getGameMaterial(edge->getGameMaterial()) : nullptr;
}

// Starts a looping effect unless its handle runs.
void heroStartHeld(FXControllerComponent* fx, u32& handle, const char* name, bool withMaterial,
                   const GameMaterial_Template* material) {
    // The handle is the only record that the effect runs. Overwriting a live one would leave that
    // effect with nothing to stop it by.
    if (handle != Bor_PlayerControllerComponent::NoHandle || !fx)
        return;
    // The play result is stored unchecked, so a failed play must read as "not running". With equal
    // values the slot stays free and the next start tries again.
    static_assert(FXControllerComponent::InvalidHandle == Bor_PlayerControllerComponent::NoHandle,
                  "one invalid handle");
    handle = withMaterial ? fx->playMaterialFX(StringID(name), material) : fx->playFX(StringID(name));
}

void heroStopHeld(FXControllerComponent* fx, u32& handle) {
    if (handle == Bor_PlayerControllerComponent::NoHandle)
        return;
    if (fx)
        fx->stopFX(handle, 0);
    // The handle is cleared even when the controller is gone, so a later start is not blocked by
    // an effect that can no longer be reached.
    handle = Bor_PlayerControllerComponent::NoHandle;
}

} // namespace

void Bor_PlayerControllerComponent::startSlideFx() {
    heroStartHeld(getFxController(), m_slideFx, Bor_PlayerInputIds::FxSlide, true,
                  heroStuckMaterial(getCharacterPhys()));
}

void Bor_PlayerControllerComponent::stopSlideFx() { heroStopHeld(getFxController(), m_slideFx); }

void Bor_PlayerControllerComponent::startWallSlideFx(PolyLine* polyline, u32 edgeIndex) {
    // The material comes from the edge the caller names, not from the mover's stuck edge. Without
    // a polyline it stays null and the effect still starts.
    const GameMaterial_Template* material = nullptr;
    if (polyline && edgeIndex + 1 < polyline->getPosCount())
        material = World::getGameMaterial(polyline->getEdgeAt(edgeIndex).getGameMaterial());
    heroStartHeld(getFxController(), m_wallSlideFx, Bor_PlayerInputIds::FxWallSlide, true, material);
}

void Bor_PlayerControllerComponent::stopWallSlideFx() { heroStopHeld(getFxController(), m_wallSlideFx); }

void Bor_PlayerControllerComponent::startSprintFx() {
    heroStartHeld(getFxController(), m_sprintFx, Bor_PlayerInputIds::FxSprint, true,
                  heroStuckMaterial(getCharacterPhys()));
}

void Bor_PlayerControllerComponent::stopSprintFx() { heroStopHeld(getFxController(), m_sprintFx); }

void Bor_PlayerControllerComponent::startSprintReducedFx() {
    heroStartHeld(getFxController(), m_sprintReducedFx, Bor_PlayerInputIds::FxSprintReduced, true,
                  heroStuckMaterial(getCharacterPhys()));
}

void Bor_PlayerControllerComponent::stopSprintReducedFx() { heroStopHeld(getFxController(), m_sprintReducedFx); }

void Bor_PlayerControllerComponent::startWallRunFx() {
    heroStartHeld(getFxController(), m_wallRunFx, Bor_PlayerInputIds::FxWallRun, true,
                  heroStuckMaterial(getCharacterPhys()));
}

void Bor_PlayerControllerComponent::stopWallRunFx() { heroStopHeld(getFxController(), m_wallRunFx); }

void Bor_PlayerControllerComponent::startWallRunReducedFx() {
    heroStartHeld(getFxController(), m_wallRunReducedFx, Bor_PlayerInputIds::FxWallRunReduced, true,
                  heroStuckMaterial(getCharacterPhys()));
}

void Bor_PlayerControllerComponent::stopWallRunReducedFx() { heroStopHeld(getFxController(), m_wallRunReducedFx); }

void Bor_PlayerControllerComponent::startDeadSoulFx() {
    // This effect does not depend on the ground, so it is played by name alone with no material
    // lookup.
    heroStartHeld(getFxController(), m_deadSoulFx, Bor_PlayerInputIds::FxDeadSoul, false, nullptr);
}

void Bor_PlayerControllerComponent::stopDeadSoulFx() { heroStopHeld(getFxController(), m_deadSoulFx); }

void Bor_PlayerControllerComponent::startHelicoFx() {
    heroStartHeld(getFxController(), m_whirlwingFx, Bor_PlayerInputIds::FxWhirlwing, false, nullptr);
}

void Bor_PlayerControllerComponent::stopHelicoFx() { heroStopHeld(getFxController(), m_whirlwingFx); }

void Bor_PlayerControllerComponent::startJumpFx() {
    // m_jumpFx holds a single handle, so the previous jump's effect is ended before the field can
    // be overwritten.
    stopJumpFx();
    FXControllerComponent* fx = getFxController();
    if (!fx)
        return;
    // A wall jump's handle is not kept, so m_jumpFx follows only the ordinary jump.
    if (m_stance == Stance_WallSlide)
        fx->playFX(StringID(Bor_PlayerInputIds::FxWallJump));
    else
        m_jumpFx = fx->playFX(StringID(Bor_PlayerInputIds::FxJump));
}

void Bor_PlayerControllerComponent::startLandFx(const StringID& material) {
    // The handle is dropped: nothing can stop this effect through the hero afterwards, and each
    // landing plays its own. The caller passes the material id, so no stuck edge is needed here.
    if (FXControllerComponent* fx = getFxController())
        fx->playMaterialFX(StringID(Bor_PlayerInputIds::FxLand), World::getGameMaterial(material));
}

void Bor_PlayerControllerComponent::startWallLandFx(const StringID& material) {
    if (FXControllerComponent* fx = getFxController())
        fx->playMaterialFX(StringID(Bor_PlayerInputIds::FxWallLand), World::getGameMaterial(material));
}

void Bor_PlayerControllerComponent::startBounceOnLineFx(const StringID& material) {
    if (FXControllerComponent* fx = getFxController())
        fx->playMaterialFX(StringID(Bor_PlayerInputIds::FxBounceOnLine), World::getGameMaterial(material));
}

void Bor_PlayerControllerComponent::startDiveFx() {
    FXControllerComponent* fx = getFxController();
    if (!fx || !m_actor)
        return;
    // The position is set once, from where the actor is now. As the handle is not kept, the effect
    // does not follow him afterwards.
    fx->setFXPos(fx->playFX(StringID(Bor_PlayerInputIds::FxDive)), m_actor->getPos());
}

void Bor_PlayerControllerComponent::startDiveOutFx() {
    FXControllerComponent* fx = getFxController();
    if (!fx || !m_actor)
        return;
    fx->setFXPos(fx->playFX(StringID(Bor_PlayerInputIds::FxDiveOut)), m_actor->getPos());
}

void Bor_PlayerControllerComponent::playSnapFX() {
    if (FXControllerComponent* fx = getFxController())
        fx->playFX(StringID(Bor_PlayerInputIds::FxSnap));
}

// Meant to be called repeatedly during a climb: it starts, moves or stops the effect according to
// the edge climbed at that moment.
void Bor_PlayerControllerComponent::updateLianaSlideFx() {
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    if (m_climbPolyline.isValid() && m_climbEdgeIndex != 0xFFFFFFFFu)
        AIUtils::getPolyLine(m_climbPolyline, m_climbEdgeIndex, polyline, edge);
    // The slide flag exists only on the game's own material class, so a material of another class
    // becomes null here and counts as no slide.
    const Bor_GameMaterial_Template* material =
        edge ? DynamicCast<Bor_GameMaterial_Template>(World::getGameMaterial(edge->getGameMaterial())) : nullptr;
    FXControllerComponent* fx = getFxController();
    // Any missing piece ends the effect, so leaving the climb or reaching an edge without the
    // slide flag needs no separate stop call.
    if (!polyline || !edge || !material || !material->isLianaSlide() || !fx || !m_actor) {
        stopLianaSlideFx();
        return;
    }
    // Being static, the id is built from its text on the first call that gets this far and then
    // reused.
    static const StringID lianaSlide("lianaSlideFx");
    if (m_lianaSlideFx == NoHandle)
        m_lianaSlideFx = fx->playMaterialFX(lianaSlide, material);
    // The point lies m_edgeDistance along the edge from its start. With a start of (2, 1), a
    // direction of (0, 1) and a distance of 0.5 it is (2, 1.5).
    const Vec2d p = edge->getPos() + edge->getDirection() * m_edgeDistance;
    // The position is set on every call, not just at the start, so the effect travels with the
    // hero. The edge is 2D, so the depth comes from the actor.
    fx->setFXPos(m_lianaSlideFx, Vec3d(p.x, p.y, m_actor->getPos().z));
}

void Bor_PlayerControllerComponent::stopLianaSlideFx() { heroStopHeld(getFxController(), m_lianaSlideFx); }

} // namespace ZOK
