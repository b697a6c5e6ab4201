// The shooter controller's spit and punch, and the animation and sound
// inputs it feeds.
#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/EventShow.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_ShooterEvents.h"
#include "game/shooter/Bor_ShooterControllerComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"

namespace ZOK {

namespace {

// The animation's inputs.
constexpr u32 InputHasAmmo = 0xA20708E2u;
constexpr u32 InputStackUsed = 0xA0C4BB1Au;
constexpr u32 InputBlendH = 0x35660F81u;
constexpr u32 InputBlendV = 0x35AD9F72u;
constexpr u32 InputBlendThird = 0x6F0D3896u;
// The sound's.
constexpr u32 SoundSpeed = 0xFB6E8B46u; // "Speed"
constexpr u32 SoundSpeedX = 0xEE31B1BAu;
constexpr u32 SoundSpeedY = 0x1B7D047Du;

// Serves the animation and the sound component alike: the name is looked up on each call, and a
// null component or an input the asset does not have (negative index) is skipped silently.
template <class C>
void setInput(C* component, u32 name, f32 value) {
    if (!component)
        return;
    const i32 index = component->findInputIndex(StringID(name));
    if (index >= 0)
        component->getInputs()[u32(index)].setFromF32(value);
}

// Normalising can leave a component a hair above 1, and std::acos of that is NaN, which would then
// stay in the smoothed blends for good.
f32 clampUnit(f32 v) { return v < -1.f ? -1.f : (v > 1.f ? 1.f : v); }

} // namespace

// --- spit ----------------------------------------------------------------------

void Bor_ShooterControllerComponent::spit() {
    const Bor_ShooterControllerComponent_Template* tpl = getShooterTemplate();
    if (!m_actor || !tpl)
        return;
    // 1.
    Vec2d mouth(0.f, 0.f);
    if (const AnimatedComponent* anim = getAnimComponent(); anim && m_mouthBone != 0xFFFFFFFFu)
        anim->getBonePos(m_mouthBone, mouth, 0);
    const f32 angle = m_actor->getAngle();
    const Vec2d dir(std::cos(angle), std::sin(angle));
    // 2. A mouth inside the body puts the shot on the body's edge, toward
    // the mouth.
    const Vec2d centre = m_actor->get2DPos();
    const f32 radius = m_actor->getRadius();
    // Pushes the shot out to the body's edge along the same line. With radius 1 and the mouth 0.5
    // from the centre, the offset is scaled by 2 and ends 1 away. A mouth exactly on the centre
    // has no direction, so the centre is used and the division by zero avoided.
    const Vec2d toMouth = mouth - centre;
    const f32 distance = std::sqrt(toMouth.x * toMouth.x + toMouth.y * toMouth.y);
    Vec2d at = mouth;
    if (distance < radius)
        at = distance > 0.f ? centre + toMouth * (radius / distance) : centre;
    const Vec3d spawn(at.x, at.y, m_actor->getDepth() - 0.02f);
    // 3.
    if (m_vacuum.getStack().size() == 0 && m_baseShotPool.getAllActors().size() != 0) {
        // The base shot serves only an empty stack. If the pool has no actor to give, the spit
        // ends here without trying the vacuum.
        if (Actor* shot = m_baseShotPool.getActor(spawn, 0.f)) {
            // The direction goes out before enable(), so the shot already has it when it starts to
            // run.
            EventSetDirection direction;
            direction.setSender(m_actor->getRef());
            direction.setDirection(dir);
            shot->onEvent(&direction);
            shot->enable();
        }
        return;
    }
    // 4.
    Actor* spat = m_vacuum.Shoot(spawn, dir);
    if (!spat)
        return;
    spat->enable();
    spat->setPos(spawn);
    // The first two values carry the unit direction of the shot, the last two the template's
    // ejection velocity; the velocity is not rotated here.
    Bor_EventShooterEjectActor eject;
    eject.setSender(m_actor->getRef());
    eject.m_value0 = dir.x;
    eject.m_value1 = dir.y;
    eject.m_value2 = tpl->m_ejectVelocity.x;
    eject.m_value3 = tpl->m_ejectVelocity.y;
    spat->onEvent(&eject);
    EventShow show(1.f, 0.1f);
    show.setColor(Color(1.f, 1.f, 1.f, 1.f));
    spat->onEvent(&show);
    // Remembered together with its timer; updateStates drops the reference once the time has run
    // out.
    m_lastSpatActor = ActorRef(spat);
    m_spatProtectionTime = tpl->m_spatProtectionTime;
}

// --- punch -----------------------------------------------------------------------

void Bor_ShooterControllerComponent::performHit() {
    StimsManager* stims = StimsManager::instance();
    if (!m_actor || !stims)
        return;
    PunchStim* stim = stims->requestStim<PunchStim>(&m_punchShape.getShape());
    if (!stim)
        return;
    const f32 angle = m_actor->getAngle();
    // At angle 0 the direction is (1, 0), or (-1, 0) when flipped. Only the direction is mirrored;
    // the stim's angle stays the actor's.
    Vec2d dir(std::cos(angle), std::sin(angle));
    if (m_actor->isFlipped())
        dir = Vec2d(-dir.x, -dir.y);
    stim->setDepth(m_actor->getDepth());
    stim->setSender(m_actor->getRef());
    stim->setLevel(0);
    stim->m_receiveHitType = 0;
    stim->setAngle(angle);
    stim->setFaction(getFaction());
    // Both positions are the current one, so the stim carries no travel from the frame before.
    stim->setPrevPos(m_actor->get2DPos());
    stim->setPos(m_actor->get2DPos());
    stim->setDirection(dir);
    stim->setFxPos(m_actor->getPos());
    stims->sendStim(stim);
}

// --- animation and sound inputs -------------------------------------------------------

void Bor_ShooterControllerComponent::updateAnimBlend(f32 dt) {
    Vec2d v = m_moveInput;
    if (m_mode == Mode_DepthTransition) {
        // The tilt of a depth change: up when going back, down when coming
        // forward, never flatter than a quarter turn either way.
        f32 b = std::acos(clampUnit(v.x));
        b = b < MTH_PI * 0.25f ? MTH_PI * 0.25f : (b > MTH_PI * 0.75f ? MTH_PI * 0.75f : b);
        if (m_transitionStartDepth < m_transitionTargetDepth)
            b = -b;
        // The result has unit length, so the tilt is blended in fully even with the stick at rest:
        // x = 0 gives (0, 1) or (0, -1), x = 1 gives about (0.71, 0.71) or (0.71, -0.71).
        v = Vec2d(std::cos(b), std::sin(b));
    }
    const f32 length = std::sqrt(v.x * v.x + v.y * v.y);
    f32 h = 0.5f, w = 0.5f;
    if (length >= 0.001f) {
        const Vec2d d(v.x / length, v.y / length);
        f32 a = std::acos(clampUnit(d.x));
        // std::acos covers only 0 to pi; the sign of y picks the other half of the circle.
        if (d.y <= 0.f)
            a = -a;
        h = std::fabs(a) / MTH_PI;
        f32 turned = a - MTH_PIBY2;
        while (turned > MTH_PI)
            turned -= MTH_2PI;
        // With the angle in -pi..pi, the quarter turn taken off can reach -1.5 pi. Left with y = 0
        // does so, and wraps to 0.5 pi, giving 0.5.
        while (turned < -MTH_PI)
            turned += MTH_2PI;
        w = std::fabs(turned) / MTH_PI;
    }
    // A partial push moves the targets only part of the way from the middle: half right gives 0.5
    // + 0.5 * (0 - 0.5) = 0.25.
    const f32 m = length < 1.f ? length : 1.f;
    const f32 targetH = 0.5f + m * (h - 0.5f);
    const f32 targetV = 0.5f + m * (w - 0.5f);
    // At 60 frames a second this closes about a sixth of the gap each frame. The easing approaches
    // without passing its target while dt stays under 0.1.
    const f32 rate = 10.f * dt;
    m_blendH += (targetH - m_blendH) * rate;
    m_blendV += (targetV - m_blendV) * rate;
    // Uses the target, not the eased vertical value, so this input is smoothed once and not twice.
    m_blendThird += (std::fabs(1.f - 2.f * targetV) - m_blendThird) * rate;
}

// Expects updateAnimBlend to have run earlier in the same frame; otherwise the animation gets the
// previous frame's blends.
void Bor_ShooterControllerComponent::updateAnimInput() {
    AnimatedComponent* anim = getAnimComponent();
    setInput(anim, InputHasAmmo, hasAmmo() ? 1.f : 0.f);
    setInput(anim, InputStackUsed, f32(m_vacuum.getUsedUnits()));
    setInput(anim, InputBlendH, m_blendH);
    setInput(anim, InputBlendV, m_blendV);
    setInput(anim, InputBlendThird, m_blendThird);
}

void Bor_ShooterControllerComponent::updateSoundInput() {
    SoundComponent* sound = getSoundComponent();
    if (!sound)
        return;
    // The length of the move speed, so (3, 4) sends 5, while the two inputs below keep their
    // signs.
    setInput(sound, SoundSpeed, std::sqrt(m_moveSpeed.x * m_moveSpeed.x + m_moveSpeed.y * m_moveSpeed.y));
    setInput(sound, SoundSpeedX, m_moveSpeed.x);
    setInput(sound, SoundSpeedY, m_moveSpeed.y);
}

} // namespace ZOK
