/*
 * Runs a one-eyed enemy through a cycle of five actions: look, spot, charge, attack, recover and
 * back to look. Control is split: update moves on by timers, from look to spot and from charge to
 * attack, while onActionFinished moves on when an action ends, from spot to charge, attack to
 * recover and recover to look. During the attack, onEvent latches the stim's touch and the
 * animation's marker as flags, and updateAttack reads them to drive the reach out and back.
 * updateAnimInputs hands the resulting state to the animation. onActorLoaded has to create the
 * actions before onActivate can start the look.
 */
#include "game/enemies/Bor_AIMurkelusVorrixBehavior.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIPlayAnimAction.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

namespace {

// Rounding can push the dot product of two unit vectors slightly past 1, and std::acos would then
// return NaN, so cosines go through here first.
f32 clampUnit(f32 v) { return v < -1.f ? -1.f : (v > 1.f ? 1.f : v); }

// Into [-pi, pi] in one step (a loop of 2 pi steps never ends on an
// infinite angle); the caller keeps non-finite angles out.
f32 wrapPi(f32 v) {
    // Shifting by pi before the fmod and back afterwards centres the range on zero: 1.5 pi becomes
    // 2.5 pi, then 0.5 pi, and ends as -0.5 pi.
    f32 w = std::fmod(v + MTH_PI, 2.f * MTH_PI);
    // std::fmod keeps the sign of its first argument, so a negative remainder needs one more turn:
    // -1.5 pi gives -0.5 pi, then 1.5 pi, and ends as 0.5 pi.
    if (w < 0.f)
        w += 2.f * MTH_PI;
    return w - MTH_PI;
}

Vec2d unitOrZero(const Vec2d& d) {
    const f32 sq = d.x * d.x + d.y * d.y;
    // Two points closer than about 0.00001 have no usable direction, and at zero the division
    // would give NaN. The zero vector returned instead has a dot product of 0 with any direction,
    // which callers see as 90 degrees off.
    if (sq <= 1e-10f)
        return Vec2d(0.f, 0.f);
    const f32 len = std::sqrt(sq);
    return Vec2d(d.x / len, d.y / len);
}

} // namespace

Bor_AIMurkelusVorrixBehavior_Template::~Bor_AIMurkelusVorrixBehavior_Template() {
    delete m_lookAction;
    delete m_spotAction;
    delete m_chargeAction;
    delete m_attackAction;
    delete m_recoverAction;
}

// The fields are passed without names, so keep this order in step with the data, including
// m_reserved at the end.
void Bor_AIMurkelusVorrixBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_lookAction, flags);
    AIAction_Template::SerializeMember(serializer, m_spotAction, flags);
    AIAction_Template::SerializeMember(serializer, m_chargeAction, flags);
    AIAction_Template::SerializeMember(serializer, m_attackAction, flags);
    AIAction_Template::SerializeMember(serializer, m_recoverAction, flags);
    serializer->Serialize(nullptr, m_detectRange);
    serializer->Serialize(nullptr, m_detectAngle);
    serializer->Serialize(nullptr, m_spotDelay);
    serializer->Serialize(nullptr, m_extendSpeed);
    serializer->Serialize(nullptr, m_retractSpeed);
    serializer->Serialize(nullptr, m_recoverTime);
    serializer->Serialize(nullptr, m_chargeTime);
    serializer->Serialize(nullptr, m_reserved);
}

AIBehavior* Bor_AIMurkelusVorrixBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIMurkelusVorrixBehavior();
}

const Bor_AIMurkelusVorrixBehavior_Template* Bor_AIMurkelusVorrixBehavior::getVorrixTemplate() const {
    return DynamicCast<Bor_AIMurkelusVorrixBehavior_Template>(m_template);
}

AIAction* Bor_AIMurkelusVorrixBehavior::getLookAction() const { return m_lookAction; }
AIAction* Bor_AIMurkelusVorrixBehavior::getSpotAction() const { return m_spotAction; }
AIAction* Bor_AIMurkelusVorrixBehavior::getChargeAction() const { return m_chargeAction; }
AIAction* Bor_AIMurkelusVorrixBehavior::getAttackAction() const { return m_attackAction; }
AIAction* Bor_AIMurkelusVorrixBehavior::getRecoverAction() const { return m_recoverAction; }

const char* Bor_AIMurkelusVorrixBehavior::getActionName() const {
    if (isCurrent(getLookAction()))
        return "look";
    if (isCurrent(getSpotAction()))
        return "spot";
    if (isCurrent(getChargeAction()))
        return "charge";
    if (isCurrent(getAttackAction()))
        return "attack";
    if (isCurrent(getRecoverAction()))
        return "recover";
    return "none";
}

void Bor_AIMurkelusVorrixBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIMurkelusVorrixBehavior_Template* tpl = getVorrixTemplate();
    // A repeated load finds m_actions filled and keeps the existing actions, so the pointers held
    // here stay the ones in use.
    if (tpl && m_actions.empty()) {
        m_lookAction = createAiActionAndCast<AIPlayAnimAction>(tpl->m_lookAction);
        m_spotAction = createAiActionAndCast<AIPlayAnimAction>(tpl->m_spotAction);
        m_chargeAction = createAiActionAndCast<AIPlayAnimAction>(tpl->m_chargeAction);
        m_attackAction = createAiActionAndCast<Bor_AIPerformHitPolylinePunchAction>(tpl->m_attackAction);
        m_recoverAction = createAiActionAndCast<AIPlayAnimAction>(tpl->m_recoverAction);
    }
    if (m_actor) {
        m_actor->registerEvent(EventStimNotify::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
    }
}

void Bor_AIMurkelusVorrixBehavior::onActivate() { setAction(m_lookAction, 0); }

bool Bor_AIMurkelusVorrixBehavior::isHitable() const {
    return isCurrent(getSpotAction()) || isCurrent(getChargeAction()) ||
           (isCurrent(getRecoverAction()) && !m_recoverOver);
}

// Tests just the one enemy that getClosestEnemy returns. m_enemyDistance and m_pupilAngle are
// written on success alone; after a failed test they still describe the last enemy noticed.
bool Bor_AIMurkelusVorrixBehavior::enemiesIsDetectForAttack() {
    const Bor_AIMurkelusVorrixBehavior_Template* tpl = getVorrixTemplate();
    if (!tpl || !m_actor)
        return false;
    const int flipped = m_actor->isFlipped();
    Actor* enemy = AIUtils::getClosestEnemy(m_actor, flipped, tpl->m_detectRange, 1, nullptr, 0);
    if (!enemy)
        return false;
    const Vec2d own = m_actor->get2DPos();
    const Vec2d aim(enemy->get2DPos().x, enemy->get2DPos().y + AimRaise);
    const Vec2d d(aim.x - own.x, aim.y - own.y);
    const f32 distance = std::sqrt(d.x * d.x + d.y * d.y);
    const Vec2d n = unitOrZero(d);
    const Vec2d unflipped = unitOrZero(Vec2d(std::cos(m_actor->getAngle()), std::sin(m_actor->getAngle())));
    const Vec2d forward = flipped ? Vec2d(-unflipped.x, -unflipped.y) : unflipped;
    const f32 facing = forward.x * n.x + forward.y * n.y;
    // The test for facing >= 0 caps the cone at 90 degrees to either side, however large the
    // template's angle is. An enemy exactly at the eye has a zero direction and counts as 90
    // degrees off, outside the default 70.
    const bool inCone = facing >= 0.f && std::acos(clampUnit(facing)) <= tpl->m_detectAngle.ToRadians();
    // std::acos gives the size of the angle but not its side; the sign comes from the cross
    // product below, negative when the enemy lies clockwise of the unflipped direction.
    f32 angle = std::acos(clampUnit(unflipped.x * n.x + unflipped.y * n.y));
    if (unflipped.x * n.y - unflipped.y * n.x < 0.f)
        angle = -angle;
    // Mirrors the angle so that both facings read alike. With the actor at angle 0, an enemy up
    // and to the left is at 135 degrees and becomes 45, the same value an unflipped actor gets for
    // one up and to the right.
    if (flipped)
        angle = MTH_PI - angle;
    // Written as a negated "inside" test so that a NaN distance is rejected too.
    if (!(distance <= tpl->m_detectRange && inCone))
        return false;
    m_enemyDistance = distance;
    m_pupilAngle = angle;
    return true;
}

// x tells how far the enemy is from straight ahead and y how far it is from the actor's upward
// side. For an unflipped actor at angle 0, an enemy ahead gives x 1 and y 0.5, one straight above
// x 0.5 and y 0, one straight below x 0.5 and y 1, and one behind x 0 and y 0.5.
void Bor_AIMurkelusVorrixBehavior::pupilTarget(f32 nx, f32 ny, f32 actorAngle, int flipped, f32& x, f32& y) {
    f32 a = std::acos(clampUnit(nx));
    if (ny <= 0.f)
        a = -a;
    const f32 rel = wrapPi(a - actorAngle);
    x = 1.f - std::fabs(rel) / MTH_PI;
    y = std::fabs(wrapPi(rel - MTH_PI * 0.5f)) / MTH_PI;
    if (flipped)
        x = 1.f - x;
}

// The smoothing of y advances per call and ignores the time step, so its pace follows the update
// rate: from 0 towards 0.5, m_pupilY goes to 0.15, 0.255, then 0.3285. During spot and charge the
// pupil holds its last position.
void Bor_AIMurkelusVorrixBehavior::UpdatePupil(f32) {
    if (!m_actor || isCurrent(getSpotAction()) || isCurrent(getChargeAction()))
        return;
    // A non-finite angle leaves the pupil where it was.
    if (!std::isfinite(m_actor->getAngle()))
        return;
    const int flipped = m_actor->isFlipped();
    Actor* enemy = AIUtils::getClosestEnemy(m_actor, flipped, PupilRange, 1, nullptr, 0);
    if (!enemy)
        return;
    const Vec2d own = m_actor->get2DPos();
    const Vec2d n = unitOrZero(Vec2d(enemy->get2DPos().x - own.x, enemy->get2DPos().y + AimRaise - own.y));
    f32 x = 0.f;
    f32 y = 0.f;
    pupilTarget(n.x, n.y, m_actor->getAngle(), flipped, x, y);
    if (isCurrent(getLookAction()))
        y = y < LookPupilYMin ? LookPupilYMin : (y > LookPupilYMax ? LookPupilYMax : y);
    // Only y is smoothed, by a fixed share per update.
    if (std::fabs(m_pupilY - y) > 0.0001f)
        m_pupilY += (y - m_pupilY) * 0.3f;
    else
        m_pupilY = y;
    m_pupilX = x;
    setAIAnimInputF32(m_animatedComponent, StringID(EnemyIds::VorrixPupilXInput), m_pupilX);
    setAIAnimInputF32(m_animatedComponent, StringID(EnemyIds::VorrixPupilYInput), m_pupilY);
}

void Bor_AIMurkelusVorrixBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    const Bor_AIMurkelusVorrixBehavior_Template* tpl = getVorrixTemplate();
    if (!tpl)
        return;
    if (isCurrent(getLookAction())) {
        if (enemiesIsDetectForAttack()) {
            // The delay demands an unbroken sighting, because losing the enemy reloads it in full.
            // The timer is tested before it is lowered, so the action changes one update after it
            // reaches 0: 2 seconds at steps of 0.5 take four updates to run down, and the fifth
            // starts the spot.
            if (m_spotTimer <= 0.f) {
                m_spotTimer = tpl->m_spotDelay;
                setAction(m_spotAction, 0);
            } else {
                m_spotTimer = m_spotTimer - dt > 0.f ? m_spotTimer - dt : 0.f;
            }
        } else {
            m_spotTimer = tpl->m_spotDelay;
        }
    } else if (isCurrent(getChargeAction())) {
        if (m_chargeTimer <= 0.f) {
            m_chargeTimer = tpl->m_chargeTime;
            setAction(m_attackAction, 0);
            // Counts the attack only if it really became the current action; isCurrent is false
            // for a null attack action.
            if (isCurrent(getAttackAction()))
                ++m_attackCount;
        } else {
            m_chargeTimer = m_chargeTimer - dt > 0.f ? m_chargeTimer - dt : 0.f;
        }
    } else if (isCurrent(getAttackAction())) {
        updateAttack(dt);
    } else if (isCurrent(getRecoverAction())) {
        // The end of the recovery time closes the window in isHitable and is shown to the
        // animation, but does not leave the action; onActionFinished does that.
        if (m_recoverTimer <= 0.f && !m_recoverOver) {
            m_recoverTimer = tpl->m_recoverTime;
            m_recoverOver = true;
        } else {
            m_recoverTimer = m_recoverTimer - dt > 0.f ? m_recoverTimer - dt : 0.f;
        }
    }
}

// Relies on update having checked the template, and runs only while the attack action is current.
void Bor_AIMurkelusVorrixBehavior::updateAttack(f32 dt) {
    const Bor_AIMurkelusVorrixBehavior_Template* tpl = getVorrixTemplate();
    if (m_attackPhase == Extending) {
        // The limit is tested before the reach grows, so the last step may overshoot: at speed 30
        // and 60 updates a second, 7.9 becomes 8.4 and the next update turns back.
        if (m_reach < MaxReach) {
            if (m_stimNotified) {
                // Clearing the marker makes the pull-back wait for a new marker event; until then
                // the reach stays where it is.
                m_extendMarker = false;
                m_attackResult = m_reach <= NearReach ? TouchedNear : TouchedFar;
                m_attackPhase = Retracting;
            } else if (m_extendMarker) {
                m_reach += dt * tpl->m_extendSpeed;
                m_reachInput = m_reach;
            }
        } else {
            m_extendMarker = false;
            m_attackResult = Missed;
            m_attackPhase = Retracting;
        }
    } else if (m_attackPhase == Retracting) {
        // The new reach is worked out first and stored only while above NearReach. A touch at 0.5
        // or less therefore ends the phase on the next update, without waiting for a marker.
        const f32 r = m_reach - dt * tpl->m_retractSpeed;
        if (r > NearReach && m_extendMarker) {
            m_reach = r;
            m_reachInput = r;
        }
        if (r <= NearReach)
            m_attackPhase = Done;
    }
}

void Bor_AIMurkelusVorrixBehavior::onActionFinished() {
    const Bor_AIMurkelusVorrixBehavior_Template* tpl = getVorrixTemplate();
    if (!tpl)
        return;
    if (isCurrent(getSpotAction())) {
        m_chargeTimer = tpl->m_chargeTime;
        setAction(m_chargeAction, 0);
    } else if (isCurrent(getChargeAction())) {
        // Only prepares the phase; the attack itself is started by the charge timer in update.
        m_attackPhase = Extending;
    } else if (isCurrent(getAttackAction())) {
        // Everything the attack used is cleared here, since a touch or marker left set would act
        // on the next attack at once. Clearing m_recoverOver also opens the recovery's hit window.
        m_enemyDistance = 0.f;
        m_reach = 0.f;
        m_extendMarker = false;
        m_stimNotified = false;
        m_attackPhase = Extending;
        m_attackResult = Missed;
        m_recoverOver = false;
        m_recoverTimer = tpl->m_recoverTime;
        m_chargeTimer = tpl->m_chargeTime;
        setAction(m_recoverAction, 0);
    } else if (isCurrent(getRecoverAction())) {
        setAction(m_lookAction, 0);
    }
}

void Bor_AIMurkelusVorrixBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (!event)
        return;
    // Both events only set flags, which updateAttack picks up on a later update.
    if (DynamicCast<EventStimNotify>(event))
        m_stimNotified = true;
    else if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        if (marker->m_name == StringID(EnemyIds::VorrixExtendMarker))
            m_extendMarker = true;
}

f32 Bor_AIMurkelusVorrixBehavior::pupilAngleDegrees(f32 radians) {
    const f32 degrees = radians * 57.29578f;
    // One added turn is enough, as the stored angle is not below -pi: -pi/4 becomes -45, then 315.
    return degrees < 0.f ? degrees + 360.f : degrees;
}

void Bor_AIMurkelusVorrixBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    setAIAnimInput(m_animatedComponent, StringID(EnemyIds::VorrixAttackPhaseInput), u32(m_attackPhase));
    setAIAnimInput(m_animatedComponent, StringID(EnemyIds::VorrixRecoverOverInput), m_recoverOver ? 1u : 0u);
    setAIAnimInputF32(m_animatedComponent, StringID(EnemyIds::VorrixReachInput), m_reachInput);
    setAIAnimInputF32(m_animatedComponent, StringID(EnemyIds::VorrixPupilAngleInput), pupilAngleDegrees(m_pupilAngle));
    setAIAnimInput(m_animatedComponent, StringID(EnemyIds::VorrixAttackResultInput), u32(m_attackResult));
}

} // namespace ZOK
