/*
 * Runs a small state machine over four AI actions: update() calls the handler of the current
 * action, and the handlers or onActionFinished() start the next one. Aim and shot alternate within
 * a burst, and the counters and timers kept in the behaviour carry over from one to the other.
 * Each aiming frame turns the victim's position into a launch direction for the shot action and a
 * cursor that updateAnimInputs() hands to the animation. onActorLoaded() has to come first, as it
 * creates the actions and registers the events the rest depends on.
 */
#include "game/shooter/Bor_AIHunterAttackBehavior.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventActivate.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/events/Bor_BossEvents.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

Bor_AIHunterAttackBehavior_Template::Bor_AIHunterAttackBehavior_Template()
    : m_reservedFloat(1.f), m_aimRangeMin(0.f), m_aimRangeMax(MTH_PIBY2), m_reservedInt0(1), m_reservedInt1(0),
      m_keepDistance(0.f), m_restCursor(0.f), m_giveUpTime(1.f), m_aimHeight(0.f), m_useFixedAngle(0),
      m_fixedAngle(0.f), m_shotsPerBurst(3), m_shotDelay(0.35f), m_burstPause(2.f), m_turnToVictim(1),
      m_victimRadius(4.f), m_victimByRadius(1), m_victimBox(Vec2d(-2.f, -2.f), Vec2d(5.f, 2.f)),
      m_worldAngleMin(-MTH_PIBY2), m_worldAngleMax(MTH_PIBY2), m_missileLimit(2) {}

// The template owns its four action templates; an absent one is null, which delete accepts.
Bor_AIHunterAttackBehavior_Template::~Bor_AIHunterAttackBehavior_Template() {
    for (AIAction_Template* slot : {m_idleAction, m_aimAction, m_shotAction, m_giveUpAction})
        delete slot;
}

// The order of the calls is the layout of the data: the fields are passed without a name, so
// moving, adding or dropping one shifts what the later ones read.
void Bor_AIHunterAttackBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    for (AIAction_Template** slot : {&m_idleAction, &m_aimAction, &m_shotAction, &m_giveUpAction})
        AIAction_Template::SerializeMember(serializer, *slot, flags);
    serializer->Serialize(nullptr, m_reservedFloat);
    serializer->Serialize(nullptr, m_aimRangeMin);
    serializer->Serialize(nullptr, m_aimRangeMax);
    serializer->Serialize(nullptr, m_reservedInt0);
    serializer->Serialize(nullptr, m_reservedInt1);
    serializer->Serialize(nullptr, m_keepDistance);
    serializer->Serialize(nullptr, m_restCursor);
    serializer->Serialize(nullptr, m_giveUpTime);
    serializer->Serialize(nullptr, m_aimHeight);
    serializer->Serialize(nullptr, m_useFixedAngle);
    serializer->Serialize(nullptr, m_fixedAngle);
    serializer->Serialize(nullptr, m_shotsPerBurst);
    serializer->Serialize(nullptr, m_shotDelay);
    serializer->Serialize(nullptr, m_burstPause);
    serializer->Serialize(nullptr, m_turnToVictim);
    serializer->Serialize(nullptr, m_victimRadius);
    serializer->Serialize(nullptr, m_victimByRadius);
    Bor_GroundAIComponent_Template::serializeBox(serializer, m_victimBox);
    serializer->Serialize(nullptr, m_worldAngleMin);
    serializer->Serialize(nullptr, m_worldAngleMax);
    serializer->Serialize(nullptr, m_missileLimit);
}

AIBehavior* Bor_AIHunterAttackBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIHunterAttackBehavior();
}

// Null when the template is missing or of another class, which is why the callers test the result
// before use.
const Bor_AIHunterAttackBehavior_Template* Bor_AIHunterAttackBehavior::getHunterTemplate() const {
    return DynamicCast<Bor_AIHunterAttackBehavior_Template>(m_template);
}

Bor_AIHunterLaunchBulletAction* Bor_AIHunterAttackBehavior::getLaunchAction() const {
    return m_shot ? DynamicCast<Bor_AIHunterLaunchBulletAction>(asObject(m_shot)) : nullptr;
}

// isCurrent() is false for a null action, so an action the template left out cannot match an empty
// current action.
const char* Bor_AIHunterAttackBehavior::getActionName() const {
    if (isCurrent(m_idle))
        return "idle";
    if (isCurrent(m_aim))
        return "aim";
    if (isCurrent(m_shot))
        return "shot";
    if (isCurrent(m_giveUp))
        return "give_up";
    return "none";
}

f32 Bor_AIHunterAttackBehavior::signedAngle(const Vec2d& dir) {
    if (dir.sqrnorm() <= 1e-10f)
        return -MTH_PIBY2;
    const Vec2d n = dir.normalized();
    // Rounding in the normalisation can leave x slightly outside [-1, 1], where acos gives NaN,
    // hence the clamp.
    f32 x = n.x;
    if (x > 1.f)
        x = 1.f;
    else if (x < -1.f)
        x = -1.f;
    const f32 a = std::acos(x);
    // acos covers 0 to pi and the sign of y picks the half: (0, 1) gives pi/2 and (0, -1) gives
    // -pi/2. A direction straight left has y = 0 and so gives -pi, not pi.
    return n.y > 0.f ? a : -a;
}

// The limits are written for an actor facing right, so a flipped one is mirrored before the clamp
// and back after it. Flipped, with limits of -pi/2 and pi/2, a direction at 3pi/4 mirrors to pi/4,
// passes, and returns as 3pi/4; one at pi/4 mirrors to 3pi/4, is cut to pi/2 and returns as pi/2.
f32 Bor_AIHunterAttackBehavior::worldAimAngle(const Vec2d& dir, int flipped, f32 min, f32 max) {
    f32 world = signedAngle(dir);
    if (flipped)
        world = MTH_PI - world;
    world = canonizeAngle(world);
    if (world < min)
        world = min;
    if (world > max)
        world = max;
    return flipped ? MTH_PI - world : world;
}

void Bor_AIHunterAttackBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIHunterAttackBehavior_Template* tpl = getHunterTemplate();
    // The actions are created only while the action list is empty, whereas the registration and
    // the settings below run on every call, so a reload can pick up new template values.
    if (tpl && m_actions.empty()) {
        m_idle = createAiAction(tpl->m_idleAction);
        m_aim = createAiAction(tpl->m_aimAction);
        m_shot = createAiAction(tpl->m_shotAction);
        m_giveUp = createAiAction(tpl->m_giveUpAction);
    }
    // The listener is the AI component, not this behaviour.
    if (m_actor && m_aiComponent)
        for (u32 crc : {EventTrigger::GetClassCRCStatic(), EventActivate::GetClassCRCStatic(),
                        Bor_EventHunterBulletLaunched::GetClassCRCStatic()})
            m_actor->registerEvent(crc, m_aiComponent);
    if (tpl) {
        // The limit is compared with 64 before 1 is added, so a huge limit cannot wrap to 0: a
        // limit of 2 reserves 3 entries, and 64 or more reserves 64.
        m_shotsPerBurst = tpl->m_shotsPerBurst;
        // The list never holds more than the limit's entries for long: it
        // takes them now rather than while firing.
        m_livingMissiles.reserve(tpl->m_missileLimit < 64u ? tpl->m_missileLimit + 1u : 64u);
    }
}

void Bor_AIHunterAttackBehavior::onActivate() {
    if (const Bor_AIHunterAttackBehavior_Template* tpl = getHunterTemplate())
        m_aimCursor = tpl->m_restCursor;
    start(m_idle);
}

void Bor_AIHunterAttackBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (EventActivate* activate = DynamicCast<EventActivate>(event)) {
        // Nothing in this class sets m_driven back to 0, so a deactivating event also leaves the
        // behaviour driven, just not enabled.
        m_driven = 1;
        m_enabled = activate->getActivate() ? 1 : 0;
    } else if (Bor_EventHunterBulletLaunched* launched = DynamicCast<Bor_EventHunterBulletLaunched>(event)) {
        // The event carries the missile's reference as a plain value; from here it counts against
        // the missile limit until pruneMissiles() drops it.
        m_livingMissiles.push_back(ObjectRef(u32(launched->m_value)));
    }
}

// Idle simply stays current when its action finishes. A finished aim drops the victim without
// changing the action; the next updateAim() searches again unless the behaviour is driven.
void Bor_AIHunterAttackBehavior::onActionFinished() {
    if (!m_currentAction)
        return;
    if (m_currentAction == m_idle)
        return;
    if (m_currentAction == m_giveUp)
        start(m_idle);
    else if (m_currentAction == m_shot)
        onFinishedHit();
    else if (m_currentAction == m_aim)
        m_victim = ObjectRef();
}

void Bor_AIHunterAttackBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    setAIAnimInputF32(m_animatedComponent, StringID(CursorInput), m_aimCursor);
}

void Bor_AIHunterAttackBehavior::pruneMissiles() {
    const u32 previousFrame = FrameClock::main().getFrameCount() - 1u;
    // Walks from the end because erase() moves the later entries down; going forward would skip
    // the one after each removal. A missile goes when its reference no longer resolves, or when it
    // is disabled and was last active in the previous frame.
    for (u32 i = m_livingMissiles.size(); i-- > 0;) {
        const Actor* missile = AIUtils::getActor(m_livingMissiles[i]);
        if (!missile || (!missile->isEnabled() && missile->getLastActiveFrame() == previousFrame))
            m_livingMissiles.erase(m_livingMissiles.begin() + i);
    }
}

void Bor_AIHunterAttackBehavior::update(f32 dt) {
    // Pruned before the handlers, so that the missile limit is tested against this frame's count.
    // One handler runs per frame: an action started by it gets its own handler on the next update.
    pruneMissiles();
    if (isCurrent(m_idle))
        updateIdle();
    else if (isCurrent(m_shot))
        updateShot();
    else if (isCurrent(m_giveUp))
        updateGiveUp(dt);
    else if (isCurrent(m_aim))
        updateAim(dt);
    AIBehavior::update(dt);
    const Bor_AIHunterAttackBehavior_Template* tpl = getHunterTemplate();
    if (tpl && m_actor) {
        AABB box = tpl->m_victimBox;
        // Mirroring in x swaps the roles of the two bounds, so the new minimum comes from the old
        // maximum: (-2, -2) (5, 2) becomes (-5, -2) (2, 2).
        if (m_actor->isFlipped())
            box = AABB(Vec2d(-box.m_max.x, box.m_min.y), Vec2d(-box.m_min.x, box.m_max.y));
        m_actor->growRelativeAABB(box);
    }
}

ObjectRef Bor_AIHunterAttackBehavior::getVictimAround() const {
    const Bor_AIHunterAttackBehavior_Template* tpl = getHunterTemplate();
    if (!tpl || !m_actor)
        return ObjectRef();
    const int flipped = m_actor->isFlipped() ? 1 : 0;
    Actor* found = tpl->m_victimByRadius
                       ? AIUtils::getClosestEnemy(m_actor, flipped, tpl->m_victimRadius, 1, nullptr, 0)
                       : AIUtils::getClosestEnemy(m_actor, flipped, tpl->m_victimBox, nullptr);
    return found ? found->getRef() : ObjectRef();
}

void Bor_AIHunterAttackBehavior::updateIdle() {
    const ObjectRef found = getVictimAround();
    // When driven, the search result is ignored and m_enabled alone decides whether to aim.
    if (m_driven) {
        if (m_enabled)
            startAim();
        return;
    }
    if (found.isValid()) {
        m_victim = found;
        startAim();
    }
}

// Begins a fresh series: a shot timer of 0 lets the first shot go as soon as there is room for a
// missile. Returning from a shot uses start(m_aim) instead, since this method would clear the
// burst counters each time.
void Bor_AIHunterAttackBehavior::startAim() {
    const Bor_AIHunterAttackBehavior_Template* tpl = getHunterTemplate();
    m_shotTimer = 0.f;
    m_pauseTimer = tpl ? tpl->m_burstPause : 0.f;
    m_shotsDone = 0;
    m_burstsDone = 0;
    start(m_aim);
}

// True while a requested animation has not started yet; updateAim() then holds its timers.
bool Bor_AIHunterAttackBehavior::animationWaits() const {
    return m_animatedComponent && m_animatedComponent->getPendingRequest().isValid();
}

void Bor_AIHunterAttackBehavior::updateAim(f32 dt) {
    const Bor_AIHunterAttackBehavior_Template* tpl = getHunterTemplate();
    if (!tpl)
        return;
    if (!m_driven && !updateVictim())
        return;
    if (!m_enabled)
        start(m_idle);
    aim();
    const bool room = getCurrentLivingMissiles() < tpl->m_missileLimit;
    // With 3 shots, a 0.35 s delay and a 2 s pause, the first two returns from a shot take the
    // else branch and wait on the shot timer; the third finds m_shotsDone at 3 and waits on the
    // pause timer. The timers are cut at exactly 0, which the equality tests rely on. With no room
    // for a missile they stay at 0 and the shot goes once one is pruned.
    if (m_shotsDone == m_shotsPerBurst) {
        if (m_pauseTimer == 0.f && room) {
            m_pauseTimer = tpl->m_burstPause;
            m_shotsDone = 0;
            startHit();
        }
        if (!animationWaits())
            m_pauseTimer = m_pauseTimer - dt > 0.f ? m_pauseTimer - dt : 0.f;
    } else {
        if (m_shotTimer == 0.f && room)
            startHit();
        if (!animationWaits())
            m_shotTimer = m_shotTimer - dt > 0.f ? m_shotTimer - dt : 0.f;
    }
}

// The delay is loaded as the shot starts, but it counts down in updateAim(), so the time spent in
// the shot action does not use it up.
void Bor_AIHunterAttackBehavior::startHit() {
    if (const Bor_AIHunterAttackBehavior_Template* tpl = getHunterTemplate())
        m_shotTimer = tpl->m_shotDelay;
    setAction(m_shot, 1);
}

// Shots are counted when they finish, not when they start. The burst count goes up with the last
// shot of a burst, so the burst limit cannot cut a burst short.
void Bor_AIHunterAttackBehavior::onFinishedHit() {
    ++m_shotsDone;
    if (m_shotsDone == m_shotsPerBurst)
        ++m_burstsDone;
    if (!m_enabled) {
        start(m_idle);
        return;
    }
    if (m_burstLimit != NoBurstLimit && m_burstsDone >= m_burstLimit)
        start(m_idle);
    else
        start(m_aim);
}

// Keeps aiming while the shot plays. Unlike updateVictim(), an empty search keeps the former
// victim, so losing it does not break off a shot under way.
void Bor_AIHunterAttackBehavior::updateShot() {
    const ObjectRef found = getVictimAround();
    if (found.isValid())
        m_victim = found;
    aim();
}

// Returns true with m_victim refreshed, or false after having left the aim, in which case
// updateAim() must stop. The distance is compared squared, and a keep distance of 0 turns that
// test off.
bool Bor_AIHunterAttackBehavior::updateVictim() {
    const Bor_AIHunterAttackBehavior_Template* tpl = getHunterTemplate();
    if (!tpl || !m_actor)
        return false;
    const ObjectRef found = getVictimAround();
    bool lost = !found.isValid();
    if (!lost && tpl->m_keepDistance > 0.f) {
        const Actor* victim = AIUtils::getActor(found);
        const Vec2d d = victim ? victim->get2DPos() - m_actor->get2DPos() : Vec2d(0.f, 0.f);
        lost = d.sqrnorm() > tpl->m_keepDistance * tpl->m_keepDistance;
    }
    if (!lost) {
        m_victim = found;
        return true;
    }
    // A give-up time of 0 would make the rate infinite: the cursor rests at
    // once instead.
    if (tpl->m_giveUpTime > 0.f) {
        // The rate is signed towards rest. With rest at 0 and a give-up time of 1 s, a cursor at
        // 0.8 gets a rate of -1 per second and arrives after 0.8 s.
        m_cursorRate = (1.f - tpl->m_restCursor) / tpl->m_giveUpTime;
        if (m_aimCursor > tpl->m_restCursor)
            m_cursorRate = -m_cursorRate;
    } else {
        m_cursorRate = 0.f;
        m_aimCursor = tpl->m_restCursor;
    }
    start(m_giveUp ? m_giveUp : m_idle);
    return false;
}

void Bor_AIHunterAttackBehavior::updateGiveUp(f32 dt) {
    const Bor_AIHunterAttackBehavior_Template* tpl = getHunterTemplate();
    if (!tpl)
        return;
    const f32 rest = tpl->m_restCursor;
    const f32 before = m_aimCursor;
    const f32 after = before + m_cursorRate * dt;
    // Stops at rest when the step reaches or crosses it, from either side: from 0.01 at -1 per
    // second, a step of 0.016 s would land on -0.006 and is set to 0. Reaching rest does not end
    // the state; the give-up action finishing does.
    if ((before <= rest && after >= rest) || (before >= rest && after <= rest))
        m_aimCursor = rest;
    else
        m_aimCursor = after;
}

void Bor_AIHunterAttackBehavior::setLaunchDir(const Vec2d& dir) {
    if (Bor_AIHunterLaunchBulletAction* launch = getLaunchAction())
        launch->setLaunchDir(dir);
}

void Bor_AIHunterAttackBehavior::aim() {
    const Bor_AIHunterAttackBehavior_Template* tpl = getHunterTemplate();
    Actor* victim = AIUtils::getActor(m_victim);
    if (!tpl || !m_actor || !victim)
        return;
    // The aim height is measured along the victim's own up axis, so the aimed point follows a
    // victim that is tilted.
    const Vec2d target = victim->get2DPos() + Vec2d::Up.Rotate(victim->getAngle()) * tpl->m_aimHeight;
    Vec2d dir = target - m_actor->get2DPos();
    dir = dir.sqrnorm() <= 1e-10f ? Vec2d(0.f, 0.f) : dir.normalized();
    const int flippedNow = m_actor->isFlipped() ? 1 : 0;
    int flip = flippedNow;
    // The side is judged against the actor's unflipped right axis, so the result is an absolute
    // flip and not a toggle. A zero direction gives a dot product of 0 and leaves the actor
    // unflipped.
    if (tpl->m_turnToVictim)
        flip = dir.dot(Vec2d::Right.Rotate(m_actor->getAngle())) < 0.f ? 1 : 0;
    const f32 world =
        worldAimAngle(dir, flippedNow, tpl->m_worldAngleMin.ToRadians(), tpl->m_worldAngleMax.ToRadians());
    setLaunchDir(Vec2d(std::cos(world), std::sin(world)));
    if (Bor_AIHunterLaunchBulletAction* launch = getLaunchAction())
        launch->setBulletTarget(m_victim);
    m_actor->setFlipped(flip);
    aimWithAnimation(dir, flip);
}

void Bor_AIHunterAttackBehavior::aimWithAnimation(const Vec2d& dir, int flipped) {
    const Bor_AIHunterAttackBehavior_Template* tpl = getHunterTemplate();
    if (!tpl || !m_actor)
        return;
    f32 low = canonizeAngle(tpl->m_aimRangeMin.ToRadians());
    f32 high = canonizeAngle(tpl->m_aimRangeMax.ToRadians());
    f32 base = m_actor->getAngle();
    // Flipping negates and swaps the bounds and turns the base by pi: a range of 0 to pi/2 becomes
    // -pi/2 to 0 measured from straight left.
    if (flipped) {
        const f32 oldLow = low;
        low = -high;
        high = -oldLow;
        base += MTH_PI;
    }
    f32 targetAngle = 0.f;
    // The fixed angle is a world angle that replaces the victim's direction; flipped, 30 degrees
    // becomes 150.
    if (tpl->m_useFixedAngle)
        targetAngle = flipped ? MTH_PI - tpl->m_fixedAngle.ToRadians() : tpl->m_fixedAngle.ToRadians();
    else
        targetAngle = signedAngle(dir);
    f32 relative = getShortestAngleDelta(base, targetAngle);
    // Outside the range, the bound nearer around the circle wins, which plain subtraction would
    // misjudge: for 0 to 90 degrees, a relative angle of -170 is 170 from the low bound but 100
    // from the high one, so it takes the high one.
    if (relative < low || relative > high) {
        const f32 toLow = std::fabs(getShortestAngleDelta(relative, low));
        const f32 toHigh = std::fabs(getShortestAngleDelta(relative, high));
        relative = toLow < toHigh ? low : high;
    }
    const f32 launch = base + relative;
    setLaunchDir(Vec2d(std::cos(launch), std::sin(launch)));
    // Equal bounds leave no range to measure in: the cursor sits mid-way.
    const f32 span = getShortestAngleDelta(low, high);
    f32 cursor = span != 0.f ? getShortestAngleDelta(low, relative) / span : 0.5f;
    // Undoes the mirroring, so that the same elevation gives the same cursor on both sides. For a
    // range of 0 to 90 degrees and a target 30 degrees up, facing right gives 30/90 = 1/3;
    // flipped, the relative angle is -30 in -90 to 0, which gives 2/3 and then 1/3.
    if (flipped)
        cursor = 1.f - cursor;
    m_aimCursor = cursor;
}

} // namespace ZOK
