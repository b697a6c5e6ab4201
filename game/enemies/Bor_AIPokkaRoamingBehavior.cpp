/*
 * Runs the roaming Pokka as a state machine: it waits for its start, then jumps, floats at the
 * apex, lands and bounces again, or hovers around its initial position in home mode. update
 * advances the current state and steers by adding forces to the mover, while setState resets the
 * timer and the mover's multipliers on each change. Player contact leads to Bristle and a small
 * crush to TinyCrush. Events only leave marks or release the trigger wait; update uses the marks
 * and clears them at its end. onActorLoaded has to derive gravity and jump force before the first
 * state is entered.
 */
#include "game/enemies/Bor_AIPokkaRoamingBehavior.h"

#include <algorithm>
#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "game/enemies/Bor_EnemyIds.h"
#include "game/enemies/Bor_PokkaAIComponent.h"
#include "game/events/Bor_CreatureEvents.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {
const StringID IdleAnim("Idle");
const StringID TinyCrushAnim("TINYCRUSH");
const StringID BristleAnim("bristle");
const StringID ApexAnim("apex");
const StringID FallAnim("FALL");
const StringID BounceAnim("bounce");
// The dive out of the float is never flatter than 18 degrees below the
// horizontal.
constexpr f32 Sin72 = 0.95105651629515f;
constexpr f32 Cos72 = 0.30901699437495f;
} // namespace

// The calls give no field names, so their order is what matches values to fields. The unused
// fields hold their places: dropping one would shift all those after it.
void Bor_AIPokkaRoamingBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIPokkaRoamingBaseBehavior_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_jumpHeight);
    serializer->Serialize(nullptr, m_enemyRange);
    serializer->Serialize(nullptr, m_unused3);
    serializer->Serialize(nullptr, m_apexLookAhead);
    serializer->Serialize(nullptr, m_apexDuration);
    serializer->Serialize(nullptr, m_apexSpeedThreshold);
    serializer->Serialize(nullptr, m_unused7);
    serializer->Serialize(nullptr, m_floatHoldTime);
    serializer->Serialize(nullptr, m_bristlePullTime);
    serializer->Serialize(nullptr, m_maxPullForce);
    serializer->Serialize(nullptr, m_floatExitSpeed);
    serializer->Serialize(nullptr, m_aggressive);
    serializer->Serialize(nullptr, m_unused13);
    serializer->Serialize(nullptr, m_unused14);
    serializer->Serialize(nullptr, m_separationStrength);
    serializer->Serialize(nullptr, m_bounceSteering);
    serializer->Serialize(nullptr, m_bounceAngleMax);
    serializer->Serialize(nullptr, m_bounceAngleSnap);
    serializer->Serialize(nullptr, m_homeMode);
    serializer->Serialize(nullptr, m_returnHome);
    serializer->Serialize(nullptr, m_maxReturnHomeForce);
    serializer->Serialize(nullptr, m_cycleBased);
    serializer->Serialize(nullptr, m_cycleDuration);
    serializer->Serialize(nullptr, m_landDuration);
    serializer->Serialize(nullptr, m_animRateNumerator);
    serializer->Serialize(nullptr, m_minAnimRate);
    serializer->Serialize(nullptr, m_maxAnimRate);
    serializer->Serialize(nullptr, m_fastFallSpeed);
}

AIBehavior* Bor_AIPokkaRoamingBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIPokkaRoamingBehavior();
}

const char* Bor_AIPokkaRoamingBehavior::getStateName(State_t state) {
    // Indexed by the state's value, so the order must follow State_t from State_None to
    // State_Home. A new state needs its name at the same position.
    static const char* const names[] = {"None", "WaitTrigger", "StartDelay", "Land", "TinyCrush",
                                        "Jump", "Bristle",     "Apex",       "Home"};
    return state >= State_None && state <= State_Home ? names[state] : "?";
}

const Bor_AIPokkaRoamingBehavior_Template* Bor_AIPokkaRoamingBehavior::getRoamingTemplate() const {
    return DynamicCast<Bor_AIPokkaRoamingBehavior_Template>(m_template);
}

void Bor_AIPokkaRoamingBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIPokkaRoamingBehavior_Template* tpl = getRoamingTemplate();
    if (!m_actor || !tpl)
        return;
    if (m_aiComponent) {
        m_actor->registerEvent(EventCrushed::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(Bor_EventAttackGranted::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), m_aiComponent);
    }
    bounceUtility_reset();
    bounceUtility_registerEvents(m_actor, m_aiComponent);
    m_mover = m_actor->GetComponent<StickToPolylinePhysComponent>();
    if (m_mover)
        m_mover->setRotationEnabled(0);
    if (m_animLightComponent)
        m_animLightComponent->setBankState(tpl->m_aggressive ? 1u : 0u);
    // The mover must be fetched before this, since the cycle computation falls back on the mover's
    // own multiplier. Outside cycle mode gravity is left at its normal strength.
    m_gravityMultiplier = tpl->m_cycleBased ? computeGravityMultiplierForCycleBased() : 1.f;
    if (m_mover)
        m_mover->setGravityMultiplier(m_gravityMultiplier);
    f32 gravityY = 0.f;
    if (const PhysWorld* world = PhysWorld::instance())
        gravityY = world->getGravity(m_actor->get2DPos(), m_actor->getDepth()).y;
    // The jump force is a one-frame push: sqrt(2 * g * height) is the take-off speed that reaches
    // the height, divided by the frame time to make it an acceleration, plus g to cancel gravity
    // during that frame. With g 10, height 5 and a frame of 1/60 s, the speed is 10 and the force
    // 10 + 600 = 610.
    const f32 g = m_gravityMultiplier * std::fabs(gravityY);
    // The fixed frame time, not the current one, which is 0 while paused.
    m_jumpForce = g + std::sqrt(2.f * g * std::max(tpl->m_jumpHeight, 0.f)) / FrameClock::LogicFrameTime;
    m_bounceStrength = m_jumpForce;
    m_maxBounceAngle = tpl->m_bounceAngleMax.ToRadians();
    m_snapBounceAngle = tpl->m_bounceAngleSnap.ToRadians();
    // Comes last because entering a state writes m_gravityMultiplier to the mover.
    resetState();
}

void Bor_AIPokkaRoamingBehavior::resetState() {
    m_state = State_None;
    m_startHeightMark = 0;
    m_crushed = 0;
    m_previousSpeed = Vec2d(0.f, 0.f);
    bounceUtility_reset();
    setCurrentAnim(IdleAnim);
    const Bor_AIPokkaRoamingBehavior_Template* tpl = getRoamingTemplate();
    // Home mode skips the trigger wait, the start delay and the raised start.
    if (tpl && tpl->m_homeMode) {
        setState(State_Home);
        return;
    }
    const Bor_PokkaAIComponent* pokka = getPokka();
    // Only marks the raised start; the next update moves the actor and clears the mark.
    if (pokka && pokka->getStartFloating())
        m_startHeightMark = 1;
    setState(pokka && pokka->getWaitForTrigger() ? State_WaitTrigger : State_StartDelay);
}

void Bor_AIPokkaRoamingBehavior::switchToStartState() {
    const Bor_AIPokkaRoamingBehavior_Template* tpl = getRoamingTemplate();
    setState(tpl && tpl->m_homeMode ? State_Home : State_Jump);
}

// A Pokka still waiting enters its wait again, which restarts the delay from zero. Any later state
// is dropped for the start of the cycle; this is also the path after a deactivation, which leaves
// State_Jump behind.
void Bor_AIPokkaRoamingBehavior::onActivate() {
    if (m_state == State_None)
        resetState();
    else if (m_state == State_WaitTrigger || m_state == State_StartDelay)
        setState(m_state);
    else
        switchToStartState();
}

void Bor_AIPokkaRoamingBehavior::onDeactivate() {
    Bor_AIPokkaRoamingBaseBehavior::onDeactivate();
    setState(State_Jump);
    // Must follow setState, which has just written the Pokka's own multiplier to the mover.
    if (m_mover)
        m_mover->setGravityMultiplier(1.f);
}

void Bor_AIPokkaRoamingBehavior::setCurrentAnim(const StringID& anim) {
    m_currentAnim = anim;
    if (m_animLightComponent)
        m_animLightComponent->setAnim(anim);
}

// Common values are restored first and the switch then overrides them, so a state needs to set
// only what differs and leaves nothing behind for the next one. Entering the current state again
// restarts its timer. Only State_Land reads data, as the ground normal.
void Bor_AIPokkaRoamingBehavior::setState(State_t state, const Vec2d& data) {
    const State_t previous = m_state;
    m_timeInState = 0.f;
    m_state = state;
    if (m_mover) {
        m_mover->setSpeedMultiplier(Vec2d(1.f, 1.f));
        m_mover->setGravityMultiplier(m_gravityMultiplier);
        m_mover->setThirdMultiplier(0.f);
    }
    setBristling(0);
    const Bor_AIPokkaRoamingBehavior_Template* tpl = getRoamingTemplate();
    switch (state) {
    case State_WaitTrigger:
    case State_StartDelay:
        setCurrentAnim(IdleAnim);
        if (m_mover)
            m_mover->setSpeedMultiplier(Vec2d(0.f, 0.f));
        break;
    case State_Land:
        setCurrentAnim(StringID(EnemyIds::PokkaLandAnim));
        // Kept until the landing animation ends, when update bounces off this normal.
        m_landNormal = data;
        if (m_mover)
            m_mover->setSpeedMultiplier(Vec2d(0.f, 0.f));
        break;
    case State_TinyCrush:
        setCurrentAnim(TinyCrushAnim);
        if (m_mover) {
            m_mover->setSpeed(Vec2d(0.f, 0.f));
            m_mover->setGravityMultiplier(0.f);
        }
        break;
    // No animation is set here: updateJumpOrFall chooses it from the one still current. The test
    // needs the saved previous state, as m_state is already overwritten.
    case State_Jump:
        if (previous == State_Apex)
            setOutOfFloatSpeed();
        break;
    case State_Bristle:
        setCurrentAnim(BristleAnim);
        if (m_mover) {
            m_mover->setSpeed(Vec2d(0.f, 0.f));
            m_mover->setGravityMultiplier(0.f);
        }
        break;
    case State_Apex:
        setCurrentAnim(ApexAnim);
        if (m_mover)
            m_mover->setGravityMultiplier(0.f);
        // The float is held around a point ahead of the actor, not where it stands. At (0, 2) with
        // speed (3, 1) and a look-ahead of 0.5, the target is (1.5, 2.5).
        if (m_actor) {
            const Vec2d speed = m_mover ? m_mover->getSpeed() : Vec2d(0.f, 0.f);
            m_floatTarget = m_actor->get2DPos() + speed * (tpl ? tpl->m_apexLookAhead : 0.f);
        }
        break;
    case State_Home:
        setCurrentAnim(StringID(EnemyIds::PokkaHomeAnim));
        break;
    case State_None:
        break;
    }
}

f32 Bor_AIPokkaRoamingBehavior::computeJumpDuration() const {
    const Bor_AIPokkaRoamingBehavior_Template* tpl = getRoamingTemplate();
    if (!tpl)
        return ShortestJump;
    // What remains of the cycle after landing and apex is split evenly between rise and fall. A
    // cycle of 3 s with 0.5 s for each of the two pauses leaves 2 s, so 1 s per half.
    const f32 t = 0.5f * (tpl->m_cycleDuration - tpl->m_landDuration - tpl->m_apexDuration);
    return t > 0.f ? t : ShortestJump;
}

// Besides returning the multiplier, this sets m_animRate and passes it to the animation input, so
// that the animation follows the jump's duration.
f32 Bor_AIPokkaRoamingBehavior::computeGravityMultiplierForCycleBased() {
    const Bor_AIPokkaRoamingBehavior_Template* tpl = getRoamingTemplate();
    const f32 kept = m_mover ? m_mover->getGravityMultiplier() : 1.f;
    if (!tpl)
        return kept;
    const f32 t = computeJumpDuration();
    m_animRate = t > 0.f ? tpl->m_animRateNumerator / t : tpl->m_maxAnimRate;
    // The lower limit is applied last, so it wins if the two limits cross.
    m_animRate = std::max(std::min(m_animRate, tpl->m_maxAnimRate), tpl->m_minAnimRate);
    if (m_animatedComponent) {
        const i32 index = m_animatedComponent->findInputIndex(StringID(EnemyIds::PokkaAnimRateInput));
        if (index >= 0)
            m_animatedComponent->getInputs()[u32(index)].setFromF32(m_animRate);
    }
    f32 gravityY = 0.f;
    if (const PhysWorld* world = PhysWorld::instance())
        if (m_actor)
            gravityY = world->getGravity(m_actor->get2DPos(), m_actor->getDepth()).y;
    // No vertical gravity (or no time to jump in): nothing to derive from.
    if (std::fabs(gravityY) <= 1e-6f || t <= 1e-6f)
        return kept;
    // Solves height = g * t * t / 2 for g and expresses it relative to the world's gravity. Height
    // 4, t 0.5 and gravity 10 give 8 / 0.25 / 10 = 3.2.
    return 2.f * tpl->m_jumpHeight / (t * t) / std::fabs(gravityY);
}

// A Pokka that is not aggressive has no victim, which turns off both the aimed dive and the bounce
// steering.
Actor* Bor_AIPokkaRoamingBehavior::getVictim() const {
    const Bor_AIPokkaRoamingBehavior_Template* tpl = getRoamingTemplate();
    if (!tpl || !tpl->m_aggressive || !m_actor)
        return nullptr;
    return AIUtils::getClosestEnemy(m_actor, 0, tpl->m_enemyRange, 1, nullptr, 0);
}

void Bor_AIPokkaRoamingBehavior::setOutOfFloatSpeed() {
    if (!m_mover || !m_actor)
        return;
    const Bor_AIPokkaRoamingBehavior_Template* tpl = getRoamingTemplate();
    Actor* victim = getVictim();
    // Without a victim the float ends with a tiny downward speed, and gravity does the rest.
    if (!victim || !tpl) {
        m_mover->setSpeed(Vec2d(0.f, -0.001f));
        return;
    }
    Vec2d d = safeNormalize(victim->get2DPos() - m_actor->get2DPos());
    if (d.y > 0.f)
        d.y = 0.f;
    // Example: a victim at offset (10, -1) gives about (0.995, -0.100), which is past Sin72 and
    // becomes (0.951, -0.309). The replacement is also of unit length, so the exit speed is
    // unchanged.
    if (d.x < -Sin72)
        d = Vec2d(-Sin72, -Cos72);
    else if (d.x > Sin72)
        d = Vec2d(Sin72, -Cos72);
    m_mover->setSpeed(d * tpl->m_floatExitSpeed);
}

Vec2d Bor_AIPokkaRoamingBehavior::bounceUtility_getBounceForce(Vec2d normal) {
    Vec2d force = bounceUtility_getBounceOnlyForce(normal, 1.f);
    const Bor_AIPokkaRoamingBehavior_Template* tpl = getRoamingTemplate();
    // Steering changes only the horizontal part, by a fixed amount toward the victim whatever the
    // distance; a victim at the same x counts as being to the right.
    if (tpl && tpl->m_aggressive && m_actor)
        if (Actor* victim = getVictim())
            force.x += victim->get2DPos().x < m_actor->get2DPos().x ? -tpl->m_bounceSteering : tpl->m_bounceSteering;
    return force;
}

void Bor_AIPokkaRoamingBehavior::bounceUtility_UpdateJumpOrFall_onIsOnGround(const Vec2d& normal, int) {
    setState(State_Land, normal);
}

void Bor_AIPokkaRoamingBehavior::bounceUtility_UpdateJumpOrFall_onNearTopOfJump() { setState(State_Apex); }

Vec2d Bor_AIPokkaRoamingBehavior::separationPush(const Vec2d& ownCentre, const Vec2d& otherCentre, f32 r,
                                                 f32 strength) {
    // Written as a negated comparison so that a NaN radius is rejected too; the push test below
    // does the same.
    if (!(r > 0.f))
        return Vec2d(0.f, 0.f);
    const Vec2d d = ownCentre - otherCentre;
    // The push starts when the centres are closer than 2r and stops growing at 90 percent of that.
    // With r 1, a distance of 1.9 gives 0.05 * strength, and 1.8 or less gives 0.1 * strength.
    // Coinciding centres have no direction and give zero.
    const f32 ratio = std::max(std::min(d.norm() / (2.f * r), 1.f), 0.9f);
    const f32 push = (1.f - ratio) * strength;
    if (!(push > 0.f))
        return Vec2d(0.f, 0.f);
    return safeNormalize(d) * push;
}

void Bor_AIPokkaRoamingBehavior::reactToOtherPokkas() {
    // The neighbours are the actors whose AI component is of the separation
    // class (EnemyIds::PokkaSeparationFilter). No class of this game has
    // that id, so the search would find no one: it is not made, and no
    // neighbour pushes (separationPush is what one would give).
}

// Adds to the force already set, because one update can apply several, such as the bristle pull
// and the return home.
void Bor_AIPokkaRoamingBehavior::addForce(const Vec2d& force) const {
    if (m_mover)
        m_mover->setForce(m_mover->getForce() + force);
}

void Bor_AIPokkaRoamingBehavior::returnHome() const {
    const Bor_AIPokkaRoamingBehavior_Template* tpl = getRoamingTemplate();
    if (!tpl || !tpl->m_returnHome || !m_mover || !m_actor)
        return;
    Vec2d force =
        bounceUtility_getForceToReach(m_mover->getWeight(), m_mover->getSpeed(), m_actor->get2DPos(),
                                      m_actor->getWorldInitialPos().truncateTo2D(), 0.5f, tpl->m_maxReturnHomeForce);
    // Only the horizontal drift is corrected; a vertical pull would disturb the jump's height.
    force.y = 0.f;
    addForce(force);
}

bool Bor_AIPokkaRoamingBehavior::isAnimDone() const {
    return AIUtils::isAnimFinished(m_animLightComponent, m_animatedComponent) != 0;
}

// With storeContact 0 the stored point stays as it was, so State_Bristle can test for contact
// without moving the point it is pulled to.
bool Bor_AIPokkaRoamingBehavior::checkIfSwitchToBristle(int storeContact) {
    return findPlayerContact(m_mover, storeContact ? &m_contactPoint : nullptr);
}

bool Bor_AIPokkaRoamingBehavior::checkBristleOrCrush() {
    // Contact is tested before the crush, so a player still touching wins. findPlayerContact
    // reports nothing shortly after a crush recorded by the component, which lets the crush
    // through in that case.
    if (checkIfSwitchToBristle(1)) {
        setState(State_Bristle);
        return true;
    }
    if (m_crushed) {
        setState(State_TinyCrush);
        return true;
    }
    return false;
}

void Bor_AIPokkaRoamingBehavior::updateJumpOrFall() {
    const Bor_AIPokkaRoamingBehavior_Template* tpl = getRoamingTemplate();
    if (!tpl)
        return;
    reactToOtherPokkas();
    const StringID bristleFall(EnemyIds::PokkaBristleFallAnim);
    const StringID fastFall(EnemyIds::PokkaFastFallAnim);
    StringID fall = FallAnim;
    // The fall animation carries on from the current one: a fall that has played out turns into
    // the fast fall once the downward speed exceeds m_fastFallSpeed, and the fast fall then stays.
    // Leaving Bristle leads to the bristle fall, and anything else to the normal fall.
    if (m_currentAnim == FallAnim || m_currentAnim == bristleFall) {
        fall = m_currentAnim;
        if (isAnimDone() && m_mover && m_mover->getSpeed().y < -tpl->m_fastFallSpeed)
            fall = fastFall;
    } else if (m_currentAnim == fastFall) {
        fall = fastFall;
    } else if (m_currentAnim == BristleAnim) {
        fall = bristleFall;
    }
    bounceUtility_UpdateJumpOrFall(m_mover, BounceAnim, fall, tpl->m_apexSpeedThreshold, m_previousSpeed);
}

void Bor_AIPokkaRoamingBehavior::update(f32 dt) {
    Bor_AIPokkaRoamingBaseBehavior::update(dt);
    // Advanced before the state is handled, so the tests below include this frame; a state entered
    // during this update starts at 0 and gets its first dt in the next one.
    m_timeInState += dt;
    const Bor_AIPokkaRoamingBehavior_Template* tpl = getRoamingTemplate();
    if (!tpl || !m_actor)
        return;
    if (m_animLightComponent)
        m_animLightComponent->setBankState(tpl->m_aggressive ? 1u : 0u);
    if (m_startHeightMark) {
        m_actor->setPos(m_actor->getWorldInitialPos() + Vec3d(0.f, tpl->m_jumpHeight, 0.f));
        m_startHeightMark = 0;
    }
    Bor_PokkaAIComponent* pokka = getPokka();
    switch (m_state) {
    case State_TinyCrush:
        returnHome();
        if (isAnimDone())
            switchToStartState();
        break;
    case State_StartDelay:
        if (m_timeInState > (pokka ? pokka->getStartDelay() : 0.f)) {
            if (pokka && pokka->getStartFloating()) {
                setState(State_Apex);
                // Must come after setState, which zeroes the timer. The float is then already used
                // up, and the next update with a positive dt goes on to State_Jump. Passing
                // through State_Apex gives the jump its out-of-float speed.
                m_timeInState = tpl->m_apexDuration;
            } else {
                setState(State_Jump);
            }
        }
        break;
    case State_Home:
        if (m_mover) {
            Vec2d force = bounceUtility_getForceToReach(m_mover->getWeight(), m_mover->getSpeed(), m_actor->get2DPos(),
                                                        m_actor->getWorldInitialPos().truncateTo2D(), 0.1f,
                                                        tpl->m_maxReturnHomeForce);
            if (pokka && pokka->getHomeHorizontalOnly())
                force.y = 0.f;
            addForce(force);
        }
        checkBristleOrCrush();
        break;
    case State_Land:
        reactToOtherPokkas();
        if (isAnimDone()) {
            // The bounce acts on the normal saved at landing. Going from State_Land to State_Jump
            // does not touch the speed, so setState does not undo it.
            bounceUtility_bounceOnEdge_applyBouncePhysics(m_mover, m_landNormal);
            setState(State_Jump);
        } else {
            checkBristleOrCrush();
        }
        break;
    case State_Apex:
        reactToOtherPokkas();
        if (m_mover)
            addForce(bounceUtility_getForceToReach(m_mover->getWeight(), m_mover->getSpeed(), m_actor->get2DPos(),
                                                   m_floatTarget, tpl->m_floatHoldTime, tpl->m_maxPullForce));
        // Contact and crush are checked only while the float goes on, so they cannot replace the
        // jump just entered.
        if (m_timeInState > tpl->m_apexDuration)
            setState(State_Jump);
        else
            checkBristleOrCrush();
        break;
    case State_Jump:
        updateJumpOrFall();
        returnHome();
        // updateJumpOrFall can reach the ground or the apex and change the state through the
        // callbacks; checking again here keeps that new state from being overwritten at once.
        if (m_state == State_Jump)
            checkBristleOrCrush();
        break;
    case State_Bristle: {
        const Bor_AIPokkaRoamingBaseBehavior_Template* base = getBaseTemplate();
        // The timer was zeroed on entry and has grown by dt since, so the flag goes on with the
        // first update after entry.
        const bool past = m_timeInState >= dt;
        setBristling(past ? 1 : 0);
        if (tpl->m_aggressive && m_mover)
            addForce(bounceUtility_getForceToReach(m_mover->getWeight(), m_mover->getSpeed(), m_actor->get2DPos(),
                                                   m_contactPoint, tpl->m_bristlePullTime, tpl->m_maxPullForce));
        returnHome();
        // A crush ends the bristling only when no player is in contact, and the break then skips
        // this frame's attack.
        if (m_crushed && !checkIfSwitchToBristle(0)) {
            setState(State_TinyCrush);
            break;
        }
        // Repeats each update for as long as contact lasts. One touching player is enough for
        // stims to go to all the active ones.
        if (past && checkIfSwitchToBristle(0))
            attackEnnemies();
        if (m_timeInState >= (base ? base->m_bristleDuration : 0.f))
            switchToStartState();
        break;
    }
    case State_WaitTrigger:
    case State_None:
        break;
    }
    // Read by the next updateJumpOrFall as the speed before that frame, so it is stored after the
    // state has been handled.
    if (m_mover)
        m_previousSpeed = m_mover->getSpeed();
    // Bounce data and the crush mark last for one update. Clearing them any earlier would hide
    // them from the states above.
    bounceUtility_reset();
    m_crushed = 0;
}

void Bor_AIPokkaRoamingBehavior::onEvent(Event* event) {
    Bor_AIPokkaRoamingBaseBehavior::onEvent(event);
    // The bounce utility is given the event before the crush and trigger tests, whatever its type.
    bounceUtility_processEvent(event, m_mover);
    if (EventCrushed* crushed = DynamicCast<EventCrushed>(event)) {
        // Other crushes are the component's.
        if (crushed->getCrusherSize() == 0)
            m_crushed = 1;
    } else if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        // A trigger counts only when it activates and only during the wait; later ones do not
        // restart the cycle.
        if (trigger->m_activated && m_state == State_WaitTrigger)
            setState(State_StartDelay);
    }
}

} // namespace ZOK
