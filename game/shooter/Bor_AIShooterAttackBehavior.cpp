/*
 * Runs a shooter's attack frame by frame. Loading creates the actions and prepares the fire clock,
 * and once resources are ready the bone names become indices. Each update then aims first, lets
 * the clock ask for a shot, and runs the base update last. Aiming settles one direction and one
 * flip, hands the shot direction to the shoot action, and passes the same pair to one of three
 * aimers. The bone and animation aimers share one routine that limits the angle. The aim lock ties
 * the clock to the aiming: a shot request sets it, and an ended action keeps or drops it.
 */
#include "game/shooter/Bor_AIShooterAttackBehavior.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"
#include "game/ai/Bor_AIShooterLaunchBulletAction.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

typedef Bor_AIShooterAttackBehavior Attack;

Bor_AIShooterAttackBehavior_Template::~Bor_AIShooterAttackBehavior_Template() {
    delete m_idleAction;
    delete m_shootAction;
    delete m_finalAction;
}

// Fields are written without names, so the order of these calls is the layout of the data. The
// reserved fields keep their places so that the ones after them line up.
void Bor_AIShooterAttackBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_idleAction, flags);
    AIAction_Template::SerializeMember(serializer, m_shootAction, flags);
    AIAction_Template::SerializeMember(serializer, m_finalAction, flags);
    serializer->Serialize(nullptr, m_reserved0);
    serializer->Serialize(nullptr, m_aimBone);
    serializer->Serialize(nullptr, m_aimWithAnimation);
    serializer->Serialize(nullptr, m_minAimAngle);
    serializer->Serialize(nullptr, m_maxAimAngle);
    serializer->Serialize(nullptr, m_invertCursor);
    serializer->Serialize(nullptr, m_faceForward);
    serializer->Serialize(nullptr, m_reserved1);
    serializer->Serialize(nullptr, m_reserved2);
    serializer->Serialize(nullptr, m_reserved3);
    serializer->Serialize(nullptr, m_aimHeight);
    serializer->Serialize(nullptr, m_fixedAim);
    serializer->Serialize(nullptr, m_baseAimAngle);
    serializer->Serialize(nullptr, m_lockAimDuringBurst);
    serializer->Serialize(nullptr, m_fixedFacing);
    serializer->Serialize(nullptr, m_noFireClock);
    serializer->Serialize(nullptr, m_muzzleBone);
    serializer->Serialize(nullptr, m_barrelTipBone);
}

AIBehavior* Bor_AIShooterAttackBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Attack();
}

const Bor_AIShooterAttackBehavior_Template* Attack::getAttackTemplate() const {
    // A failed cast is remembered as null just like a good one, so callers have to test the
    // result.
    if (m_template != m_castFrom) {
        m_castFrom = m_template;
        m_attackTemplate = DynamicCast<Bor_AIShooterAttackBehavior_Template>(m_template);
    }
    return m_attackTemplate;
}

f32 Attack::signedAngle(const Vec2d& dir) {
    // Rounding can push a unit vector's x slightly past 1, where acos gives NaN, hence the clamp.
    // For (0, -1) acos gives pi/2 and the sign test turns it into -pi/2.
    const f32 x = dir.x > 1.f ? 1.f : (dir.x < -1.f ? -1.f : dir.x);
    const f32 a = std::acos(x);
    return dir.y <= 0.f ? -a : a;
}

Vec2d Attack::shotDirection(const Vec2d& aim, const Vec2d* barrel) {
    if (!barrel || (barrel->x == 0.f && barrel->y == 0.f))
        return aim;
    // Both vectors must be of unit length for the dot product to be a cosine. With aim (1, 0), a
    // barrel at (0.8, 0.6) gives 0.8 and the shot follows the barrel; one at (0.96, 0.28) gives
    // 0.96 and the shot follows the aim.
    return aim.dot(*barrel) < BarrelDot ? *barrel : aim;
}

void Attack::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIShooterAttackBehavior_Template* tpl = getAttackTemplate();
    // Actions are created only while the list is empty, so a later load with a filled list keeps
    // the pointers already held.
    if (tpl && m_actions.empty()) {
        m_idleAction = createAiAction(tpl->m_idleAction);
        m_shootAction = createAiAction(tpl->m_shootAction);
        m_finalAction = createAiAction(tpl->m_finalAction);
    }
    m_fireClock.initialize(m_actor, m_ownerData, nullptr);
    // The clock only raises a request, which update() reads and answers with the shoot action.
    m_fireClock.m_requestOnly = true;
    // This overwrites an angle set through setBaseAimAngle before loading, so an owner's own value
    // has to come afterwards.
    if (tpl)
        m_baseAimAngle = tpl->m_baseAimAngle.ToRadians();
    // The component hears the timing and hands it to the current behaviour.
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(EventTimedSpawnerDataSet::GetClassCRCStatic(), m_aiComponent);
}

void Attack::onResourceReady() {
    AIBehavior::onResourceReady();
    const Bor_AIShooterAttackBehavior_Template* tpl = getAttackTemplate();
    if (!tpl || !m_animLightComponent)
        return;
    // An index left at -1 is a valid state: aiming then starts from the actor's position, and no
    // barrel direction is available.
    if (tpl->m_muzzleBone.isValid())
        m_muzzleBoneIndex = m_animLightComponent->getBoneIndex(tpl->m_muzzleBone);
    if (tpl->m_barrelTipBone.isValid())
        m_barrelTipBoneIndex = m_animLightComponent->getBoneIndex(tpl->m_barrelTipBone);
}

void Attack::onActivate() {
    // Without an owner's record the clock is not started here; a timing event can still start it.
    if (m_ownerData) {
        m_fireClock.setData(m_ownerData);
        m_fireClock.setActivate(1, 1);
    }
    setAction(m_idleAction, 1);
    aim();
}

void Attack::onDeactivate() {
    AIBehavior::onDeactivate();
    m_currentAction = nullptr;
    // The victim is forgotten, so the owner has to set one again before the next activation.
    m_victim = ObjectRef();
}

void Attack::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (EventTimedSpawnerDataSet* set = DynamicCast<EventTimedSpawnerDataSet>(event)) {
        m_ownData.m_delay = set->getDelay();
        m_ownData.m_interval = set->getInterval();
        m_ownData.m_perBurst = set->getPerBurst();
        m_ownData.m_bursts = set->getBursts();
        m_ownData.m_burstDelay = set->getBurstDelay();
        // The clock is given a member rather than anything inside the event, so the record is
        // still there once the event is gone.
        m_fireClock.setData(&m_ownData);
        if (!m_fireClock.isActive())
            m_fireClock.setActivate(1, 1);
    }
}

void Attack::update(f32 dt) {
    // Aiming before the clock means that the shoot action already holds this frame's direction
    // when a request starts it.
    aim();
    const Bor_AIShooterAttackBehavior_Template* tpl = getAttackTemplate();
    if (tpl && !tpl->m_noFireClock) {
        m_fireClock.update(dt);
        if (m_fireClock.isSpawnRequested()) {
            // The first request of a burst stores the direction; later ones find the lock set and
            // leave it alone. No lock is taken if the clock already reports the burst as finished.
            if (tpl->m_lockAimDuringBurst && !m_fireClock.isBurstFinished() && !m_locked) {
                m_locked = 1;
                m_lockedAim = getAimDirection();
            }
            setAction(m_shootAction, 1);
        }
    }
    AIBehavior::update(dt);
}

void Attack::onActionFinished() {
    if (m_finalAction && m_currentAction == m_finalAction) {
        if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
        return;
    }
    const Bor_AIShooterAttackBehavior_Template* tpl = getAttackTemplate();
    // Between the shots of an unfinished burst the lock stays on while the idle action plays. It
    // is dropped once the burst is over or if the template does not ask for locking.
    m_locked = (tpl && tpl->m_lockAimDuringBurst && !m_fireClock.isBurstFinished()) ? 1 : 0;
    setAction(m_idleAction, 0);
}

void Attack::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    // Only aimWithAnimation writes the cursor; in the other aim modes its initial 0 is sent.
    setAIAnimInputF32(m_animatedComponent, StringID(AimCursorInput), m_aimCursor);
}

Vec2d Attack::getAimDirection() const {
    return aimDirectionTo(DynamicCast<Actor>(m_victim.getObject()), getAttackTemplate());
}

Vec2d Attack::aimDirectionTo(const Actor* victim, const Bor_AIShooterAttackBehavior_Template* tpl) const {
    if (!victim || !m_actor)
        return Vec2d(1.f, 0.f);
    const f32 height = tpl ? tpl->m_aimHeight : 0.f;
    Vec2d target = victim->get2DPos();
    // The victim's up axis matters only for a raised aim.
    if (height != 0.f) {
        // The up axis is (-sin, cos) of the victim's angle. An upright victim at (5, 0) with
        // height 2 gives the target (5, 2); turned by pi/2, it gives (3, 0).
        const f32 a = victim->getAngle();
        target += Vec2d(-std::sin(a), std::cos(a)) * height;
    }
    Vec2d origin = m_actor->get2DPos();
    if (m_muzzleBoneIndex >= 0 && m_animLightComponent) {
        Vec2d muzzle;
        if (m_animLightComponent->getBonePos(u32(m_muzzleBoneIndex), muzzle, 0))
            origin = muzzle;
    }
    const Vec2d d = target - origin;
    // Points closer than about 0.00001 give no usable direction, so the result is zero instead of
    // a division by almost nothing. In aim() a zero direction never counts as behind the actor,
    // and shotDirection prefers the barrel if there is one.
    if (d.sqrnorm() <= 1e-10f)
        return Vec2d(0.f, 0.f);
    return d.normalized();
}

// Measures from one bone's origin to the other's. When it returns false, out has not been written,
// so callers must check the result first.
bool Attack::boneDirection(i32 start, i32 end, Vec2d& out) const {
    if (start < 0 || end < 0 || !m_animLightComponent)
        return false;
    Vec2d from, to;
    if (!m_animLightComponent->getBonePos(u32(start), from, 0) || !m_animLightComponent->getBonePos(u32(end), to, 0))
        return false;
    const Vec2d d = to - from;
    if (d.sqrnorm() <= 1e-10f)
        return false;
    out = d.normalized();
    return true;
}

void Attack::aim() {
    const Bor_AIShooterAttackBehavior_Template* tpl = getAttackTemplate();
    if (!tpl || !m_actor)
        return;
    const Actor* victim = DynamicCast<Actor>(m_victim.getObject());
    if (!victim && !tpl->m_fixedAim)
        return;
    Vec2d aimDir = m_locked ? m_lockedAim : aimDirectionTo(victim, tpl);
    const f32 b = m_actor->getAngle();
    // A negative dot product means the aim lies more than a quarter turn from the actor's facing,
    // so the actor is mirrored.
    int flipped = aimDir.dot(Vec2d(std::cos(b), std::sin(b))) < 0.f ? 1 : 0;
    if (tpl->m_fixedAim) {
        flipped = tpl->m_faceForward ? 0 : 1;
        // An actor turned past a quarter turn has its sides swapped, so the flip is swapped too.
        // Mirroring then replaces the base angle with pi minus it: for base 0.5 on a level,
        // flipped actor the angle is 2.64 and the aim about (-0.88, 0.48).
        if (std::fabs(canonizeAngle(b)) > MTH_PIBY2)
            flipped = !flipped;
        const f32 angle = flipped ? MTH_PI - m_baseAimAngle : m_baseAimAngle;
        const f32 a = canonizeAngle(b + angle);
        aimDir = Vec2d(std::cos(a), std::sin(a));
    } else if (tpl->m_fixedFacing) {
        // Only the flip is fixed here; the aim still follows the victim.
        flipped = tpl->m_faceForward ? 0 : 1;
    }
    Vec2d barrel;
    // The barrel is read before the aimers below change the pose, so it reflects the skeleton as
    // it stood when this call began.
    const bool hasBarrel = boneDirection(m_muzzleBoneIndex, m_barrelTipBoneIndex, barrel);
    m_shotDirection = shotDirection(aimDir, hasBarrel ? &barrel : nullptr);
    if (Bor_AIShooterLaunchBulletAction* shot = DynamicCast<Bor_AIShooterLaunchBulletAction>(m_shootAction)) {
        shot->setLaunchDir(m_shotDirection);
        shot->setBulletTarget(m_victim);
    } else if (Bor_AIHunterLaunchBulletAction* hunter = DynamicCast<Bor_AIHunterLaunchBulletAction>(m_shootAction)) {
        hunter->setLaunchDir(m_shotDirection);
        hunter->setBulletTarget(m_victim);
    }
    m_actor->setFlipped(flipped);
    if (tpl->m_aimWithAnimation)
        aimWithAnimation(aimDir, flipped);
    else if (tpl->m_aimBone.isValid())
        aimWithBone(aimDir, flipped);
    else
        aimWithActor(aimDir, flipped);
}

f32 Attack::getAngleInActorSpace(const Vec2d& aim, int flipped, f32& outMin, f32& outMax, f32& outBase) const {
    const Bor_AIShooterAttackBehavior_Template* tpl = getAttackTemplate();
    f32 lo = canonizeAngle(tpl ? tpl->m_minAimAngle.ToRadians() : 0.f);
    f32 hi = canonizeAngle(tpl ? tpl->m_maxAimAngle.ToRadians() : MTH_PIBY2);
    f32 base = m_actor ? m_actor->getAngle() : 0.f;
    // Mirroring negates and swaps the limits and turns the base by pi. Limits 0 to 1.57 become
    // -1.57 to 0; on a level actor the aim (-0.6, 0.8), at 2.21, then gives 2.21 - 3.14 = -0.93,
    // which is inside.
    if (flipped) {
        const f32 oldLo = lo;
        lo = -hi;
        hi = -oldLo;
        base += MTH_PI;
    }
    f32 relative = getShortestAngleDelta(base, signedAngle(aim));
    // The nearer limit is found the short way round the circle. With limits 0 and 1.57, an angle
    // of -3 is 3 from the lower but only 1.71 from the upper, so the upper one wins.
    if (relative < lo || relative > hi) {
        const f32 toLo = std::fabs(getShortestAngleDelta(relative, lo));
        const f32 toHi = std::fabs(getShortestAngleDelta(relative, hi));
        relative = toLo < toHi ? lo : hi;
    }
    outMin = lo;
    outMax = hi;
    outBase = base;
    return relative;
}

// The aim limits play no part in this mode. A flipped actor faces backwards, so pi is added: aim
// (-1, 0) has angle -pi and leaves the actor level.
void Attack::aimWithActor(const Vec2d& aim, int flipped) {
    if (m_actor)
        m_actor->setAngle(signedAngle(aim) + (flipped ? MTH_PI : 0.f));
}

void Attack::aimWithBone(const Vec2d& aim, int flipped) {
    const Bor_AIShooterAttackBehavior_Template* tpl = getAttackTemplate();
    if (!tpl || !m_animLightComponent || !m_animLightComponent->isLoaded())
        return;
    // The lookup is repeated on later calls for as long as the bone has not been found.
    if (m_aimBoneIndex < 0)
        m_aimBoneIndex = m_animLightComponent->getBoneIndex(tpl->m_aimBone);
    const AnimSkeleton* skeleton = m_animLightComponent->getSkeleton();
    if (m_aimBoneIndex < 0 || !skeleton)
        return;
    Vec2d from, to;
    if (!m_animLightComponent->getBonePos(u32(m_aimBoneIndex), from, 0) ||
        !m_animLightComponent->getBonePos(u32(m_aimBoneIndex), to, 1))
        return;
    f32 lo, hi, base;
    const f32 relative = getAngleInActorSpace(aim, flipped, lo, hi, base);
    const f32 boneAngle = signedAngle((to - from).sqrnorm() > 1e-10f ? (to - from).normalized() : Vec2d(1.f, 0.f));
    // The bone is turned by the difference from its present angle: at 0.2 with a wanted angle of
    // 0.7 it turns by 0.5.
    skeleton->RotateBone(m_animLightComponent->getBones(), m_aimBoneIndex,
                         getShortestAngleDelta(boneAngle, base + relative));
}

void Attack::aimWithAnimation(const Vec2d& aim, int flipped) {
    const Bor_AIShooterAttackBehavior_Template* tpl = getAttackTemplate();
    f32 lo, hi, base;
    const f32 relative = getAngleInActorSpace(aim, flipped, lo, hi, base);
    const f32 range = getShortestAngleDelta(lo, hi);
    // Equal limits leave no range: the cursor stands in the middle.
    f32 cursor = range != 0.f ? getShortestAngleDelta(lo, relative) / range : 0.5f;
    // Undoes the swap of the mirrored limits, so equal elevations give equal cursors on both
    // sides. With limits 0 to 1.57, an angle of 0.39 gives 0.25; flipped, -0.39 gives 0.75 and
    // then 0.25.
    if (flipped)
        cursor = 1.f - cursor;
    if (tpl && tpl->m_invertCursor)
        cursor = 1.f - cursor;
    m_aimCursor = cursor;
}

} // namespace ZOK
