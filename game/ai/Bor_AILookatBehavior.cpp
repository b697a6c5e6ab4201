/*
 * Runs a watcher as a small state machine whose state is the current action: idle, aggro or
 * attack. update finds the closest living player and hands it, with the squared distance, to the
 * step for that state. An attack leads to aggro and not straight to idle, because the aggro step
 * is where the cooldown and the interest timer run down. updateLookAt turns the player's direction
 * into a smoothed look angle, which updateAnimInputs then passes to the animation in degrees.
 * Animation markers arrive through onEvent and control the flame effect and the tracking.
 */
#include "game/ai/Bor_AILookatBehavior.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {
constexpr u32 NoFx = 0xFFFFFFFFu;
// 180 divided by pi, rounded.
constexpr f32 RadToDeg = 57.2958f;
} // namespace

// The template is the sole owner of these four, which is why copying it is deleted; an action that
// was not configured is null, and deleting null does nothing.
Bor_AILookatBehavior_Template::~Bor_AILookatBehavior_Template() {
    delete m_idleAction;
    delete m_uturnAction;
    delete m_aggroAction;
    delete m_attackAction;
}

void Bor_AILookatBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_idleAction, flags);
    AIAction_Template::SerializeMember(serializer, m_uturnAction, flags);
    AIAction_Template::SerializeMember(serializer, m_aggroAction, flags);
    AIAction_Template::SerializeMember(serializer, m_attackAction, flags);
    serializer->Serialize(nullptr, m_detectRange);
    serializer->Serialize(nullptr, m_loseInterestTime);
    serializer->Serialize(nullptr, m_attackRange);
    serializer->Serialize(nullptr, m_attackCooldown);
    serializer->Serialize(nullptr, m_lookWhileAttacking);
    serializer->Serialize(nullptr, m_lookSmoothing);
    serializer->Serialize(nullptr, m_changeStickRules);
}

AIBehavior* Bor_AILookatBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AILookatBehavior();
}

Bor_AILookatBehavior::Bor_AILookatBehavior()
    : m_idleAction(nullptr), m_uturnAction(nullptr), m_aggroAction(nullptr), m_attackAction(nullptr),
      m_stickPhys(nullptr), m_interestTimer(0.f), m_lookAngle(0.f), m_target(), m_cooldown(0.f), m_fxHandle(NoFx),
      m_tracking(0) {}

const Bor_AILookatBehavior_Template* Bor_AILookatBehavior::getLookatTemplate() const {
    return DynamicCast<Bor_AILookatBehavior_Template>(m_template);
}

void Bor_AILookatBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AILookatBehavior_Template* tpl = getLookatTemplate();
    // Actions are made only while the list is empty, so a repeated load keeps the existing set and
    // the pointers to it.
    if (tpl && m_actions.empty()) {
        m_idleAction = createAiAction(tpl->m_idleAction);
        m_uturnAction = createAiAction(tpl->m_uturnAction);
        m_aggroAction = createAiAction(tpl->m_aggroAction);
        m_attackAction = createAiAction(tpl->m_attackAction);
    }
    m_stickPhys = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    if (m_actor)
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_aiComponent);
}

// The watcher may stand on a wall or a ceiling: while active it holds to
// whatever edge it is on, and gives the mover its usual wall rules back
// (no wall running, detach at falling corners, wall gravity) when it ends.
void Bor_AILookatBehavior::applyStickRules(bool active) {
    const Bor_AILookatBehavior_Template* tpl = getLookatTemplate();
    if (!tpl || !tpl->m_changeStickRules || !m_stickPhys)
        return;
    // The settings found on the mover are not saved; both calls write fixed values over them.
    m_stickPhys->setWallRunAllowed(active ? 1 : 0);
    m_stickPhys->setDetachAtFallingWallCorners(1);
    m_stickPhys->setWallGravity(1);
}

void Bor_AILookatBehavior::onActivate() {
    applyStickRules(true);
    // With no cooldown left over, a player already inside the attack range can be attacked
    // straight from idle.
    m_cooldown = 0.f;
    setAction(m_idleAction, 0);
}

void Bor_AILookatBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    applyStickRules(false);
    // An attack cut short may never reach its flame stop marker, so the effect is stopped here as
    // well.
    if (m_fxControllerComponent && m_fxHandle != NoFx)
        m_fxControllerComponent->stopFX(m_fxHandle, 0);
    m_fxHandle = NoFx;
}

void Bor_AILookatBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    if (!marker)
        return;
    if (marker->m_name == StringID("MRK_Flame_Start")) {
        if (m_fxControllerComponent)
            m_fxHandle = m_fxControllerComponent->playFX(StringID("MRK_Flame"));
    } else if (marker->m_name == StringID("MRK_Flame_Stop")) {
        if (m_fxControllerComponent && m_fxHandle != NoFx)
            m_fxControllerComponent->stopFX(m_fxHandle, 0);
        // Forgetting the handle keeps onDeactivate from stopping the same effect a second time.
        m_fxHandle = NoFx;
    } else if (marker->m_name == StringID(TrackingStopMarker)) {
        // Lasts until the next startAttack, which sets the flag again from the template.
        m_tracking = 0;
    }
}

f32 Bor_AILookatBehavior::getLookAtInputDegrees() const {
    if (!m_actor)
        return 0.f;
    const f32 diff = m_lookAngle - m_actor->getAngle();
    // Mirrors the angle for a flipped actor so that both facings share one input range. With an
    // actor angle of 0, a look angle of pi/4 gives 45 degrees unflipped, and 3pi/4 gives the same
    // 45 degrees flipped.
    const f32 d = canonizeAngle(m_actor->isFlipped() ? MTH_PI - diff : diff);
    return d * RadToDeg;
}

void Bor_AILookatBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    setAIAnimInputF32(m_animatedComponent, StringID("LookAtAngle"), getLookAtInputDegrees());
}

void Bor_AILookatBehavior::onActionFinished() {
    // The extra null test keeps an absent action from matching when there is no current action
    // either.
    if (m_currentAction == m_uturnAction && m_uturnAction && m_actor)
        m_actor->setFlipped(!m_actor->isFlipped());
    else if (m_currentAction == m_attackAction && m_attackAction)
        onFinishedAttack();
}

void Bor_AILookatBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    if (!m_actor)
        return;
    Actor* player = AIUtils::getClosestLivePlayer(m_actor);
    // Without a player the distance reads 0, which looks like contact, so both steps must test the
    // player before they trust it.
    const f32 distSq = player ? (player->get2DPos() - m_actor->get2DPos()).sqrnorm() : 0.f;
    if (m_currentAction == m_aggroAction && m_aggroAction)
        aggroStep(dt, player, distSq);
    else if (m_currentAction == m_idleAction && m_idleAction)
        idleStep(player, distSq);
    else if (m_currentAction == m_attackAction && m_attackAction && m_tracking)
        updateLookAt(dt, player);
}

void Bor_AILookatBehavior::idleStep(Actor* player, f32 distSq) {
    const Bor_AILookatBehavior_Template* tpl = getLookatTemplate();
    if (!tpl || !player)
        return;
    const f32 detect = tpl->m_detectRange * tpl->m_detectRange;
    const f32 attack = tpl->m_attackRange * tpl->m_attackRange;
    // Squares are compared to avoid a root. With the default ranges the limits are 25 and 3.24: a
    // player 3 away (9) raises aggro, one 1 away (1) is attacked if the cooldown is 0.
    if (distSq < detect && distSq > attack) {
        const Vec2d toPlayer = player->get2DPos() - m_actor->get2DPos();
        // A negative dot product means the player is behind, so the actor turns round before aggro
        // begins.
        if (AIUtils::getLookDir(m_actor).dot(toPlayer) < 0.f)
            m_actor->setFlipped(!m_actor->isFlipped());
        m_interestTimer = tpl->m_loseInterestTime;
        setAction(m_aggroAction, 0);
    } else if (m_cooldown == 0.f && distSq < attack) {
        startAttack();
    }
}

void Bor_AILookatBehavior::aggroStep(f32 dt, Actor* player, f32 distSq) {
    const Bor_AILookatBehavior_Template* tpl = getLookatTemplate();
    if (!tpl)
        return;
    // Clamped to exactly 0, which the equality tests for an attack rely on.
    m_cooldown = m_cooldown - dt > 0.f ? m_cooldown - dt : 0.f;
    if (player && m_cooldown == 0.f && distSq < tpl->m_attackRange * tpl->m_attackRange) {
        startAttack();
        return;
    }
    if (!player || distSq >= tpl->m_detectRange * tpl->m_detectRange) {
        // The timer runs only while the player is missing or out of range; one update with the
        // player in range refills it. From 0.5, two such updates of 0.25 seconds bring it to 0 and
        // the watcher to idle.
        m_interestTimer = m_interestTimer - dt > 0.f ? m_interestTimer - dt : 0.f;
        if (m_interestTimer == 0.f) {
            setAction(m_idleAction, 0);
            return;
        }
    } else {
        m_interestTimer = tpl->m_loseInterestTime;
    }
    updateLookAt(dt, player);
}

void Bor_AILookatBehavior::startAttack() {
    const Bor_AILookatBehavior_Template* tpl = getLookatTemplate();
    if (!tpl)
        return;
    m_tracking = tpl->m_lookWhileAttacking;
    if (m_attackAction) {
        // The animation is reset before the attack action is set, so the attack does not inherit
        // the previous action's animation time.
        if (m_animatedComponent)
            m_animatedComponent->resetTree();
        if (m_animLightComponent)
            m_animLightComponent->resetCurTime();
        setAction(m_attackAction, 1);
    } else {
        // This can also be reached from idle, so a watcher without an attack action still moves to
        // aggro, where the new cooldown can run down.
        m_cooldown = tpl->m_attackCooldown;
        m_interestTimer = tpl->m_loseInterestTime;
        setAction(m_aggroAction, 0);
    }
}

void Bor_AILookatBehavior::onFinishedAttack() {
    const Bor_AILookatBehavior_Template* tpl = getLookatTemplate();
    if (!tpl)
        return;
    m_cooldown = tpl->m_attackCooldown;
    m_interestTimer = tpl->m_loseInterestTime;
    setAction(m_aggroAction, 0);
}

// The time step is ignored: smoothing is applied per update, so the turning speed depends on the
// update rate.
void Bor_AILookatBehavior::updateLookAt(f32, Actor* player) {
    const Bor_AILookatBehavior_Template* tpl = getLookatTemplate();
    if (!player || !tpl || !m_actor)
        return;
    m_target = player->getRef();
    Vec2d u = player->get2DPos() - m_actor->get2DPos();
    const f32 sq = u.sqrnorm();
    // Closer than 1e-5 the direction becomes the zero vector, which avoids dividing by almost
    // nothing; its dot product of 0 then flips nothing.
    u = sq <= 1e-10f ? Vec2d(0.f, 0.f) : u * (1.f / std::sqrt(sq));
    if (u.dot(AIUtils::getLookDir(m_actor)) < 0.f)
        m_actor->setFlipped(!m_actor->isFlipped());
    const f32 c = u.x;
    // Rounding can push c just past 1 or -1, where acos would return NaN. As acos covers only 0 to
    // pi, the sign comes from y: (0, -1) gives pi/2 and then -pi/2.
    f32 a = c > 1.f ? 0.f : (c < -1.f ? MTH_PI : std::acos(c));
    if (u.y <= 0.f && c <= 1.f && c >= -1.f)
        a = -a;
    if (m_actor->isFlipped()) {
        // A flipped actor looks toward pi, so its angles are kept between 0 and 2pi, which has no
        // jump there. Headings of 3.0 and -3.0 become 3.0 and about 3.28, and smoothing between
        // them takes the short way.
        const f32 v = canonizeAngle(a) + MTH_2PI;
        const f32 turns = v / MTH_2PI;
        i32 whole = i32(turns);
        if (v < 0.f)
            --whole;
        a = v - MTH_2PI * f32(whole);
        // Rounding can leave the result on or past an end of the range; both ends are the same
        // direction, written as 0.
        if (a <= 0.f || a >= MTH_2PI)
            a = 0.f;
    } else {
        a = canonizeAngle(a);
    }
    // A smoothing of 1 reaches the new angle in one update; 0.25 covers a quarter of what remains
    // each time.
    m_lookAngle = AIUtils::vandelSmooth(m_lookAngle, a, tpl->m_lookSmoothing);
}

} // namespace ZOK
