/*
 * Drives a creature that is launched, lands on a polyline, alternates between standing and
 * walking, and finally says farewell, takes off and flies away. setState does the entry work of a
 * state, while update and updateWalking decide when to leave it. Events cut in from outside: a
 * target relaunches the creature on an aimed arc and a punch can drain its health. Instances are
 * tied together by one static signal: the first to leave raises it, the others then count down
 * their own random delays, and a new launch clears it. Most of the timing and motion values are
 * drawn per creature, so a group does not move in step.
 */
#include "game/collectibles/Bor_AIBrizzleBehavior.h"

#include <cmath>
#include <cstdlib>

#include "core/math/AABB.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysWorld.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_RescueLinks.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/fx/Trail3DComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

namespace {

constexpr u32 AnimHiddenA = 0x10D9CFDAu; // also the flight's
constexpr u32 AnimHiddenB = 0xFA3DA238u;
constexpr u32 AnimFarewell[2] = {0xF9706A33u, 0x80109280u};
constexpr u32 AnimTakeOff = 0xEAF93E39u;
constexpr u32 AnimStandBesidePlayer[3] = {0x4B3BBB9Bu, 0x2719EF73u, 0x6E94D2B8u};
constexpr u32 AnimStandElsewhere[3] = {0x45308A2Bu, 0xDC5CE7A0u, 0x22B343E2u};
constexpr u32 InputVerticalSpeed = 0x1B7D047Du;
constexpr u32 WaterRegion = 0x4B05AAA2u;

constexpr ECollisionFilter HoleRayFilter = 2;
// A drop within this below the look-ahead point is a step, not a hole.
constexpr f32 StepDepth = 0.3f;
constexpr f32 HoleDistance = 1000.f;
constexpr i32 PunchTakeOffType = 3;

// Draws of the load and the launch: a + u (b - a) from the shared sequence.
f32 brizzleDraw(f32 a, f32 b) { return Seeder::getSharedSeeder().GetFloat(a, b); }
f32 brizzleDraw() { return Seeder::getSharedSeeder().GetFloat(); }

// Built on the first call and not at program start, so it does not depend on the order in which
// other files' statics are initialised.
const StringID& brizzleFxStar() {
    static const StringID s_star("star");
    return s_star;
}
const StringID& brizzleFxStarSmall() {
    static const StringID s_small("star_small");
    return s_small;
}

} // namespace

// Shared by all instances: State_Leave sets it, State_Launch clears it, and while it is set each
// updated instance runs down its own m_departureDelay.
i32 Bor_AIBrizzleBehavior::m_anBrizzleStartedSignal = 0;
// Scratch list shared by all instances and refilled by every getNearestPlayer call, so its
// contents must not be kept across calls.
SafeArray<Actor*> Bor_AIBrizzleBehavior::m_tmpActorList;

// --- template ----------------------------------------------------------------------

Bor_AIBrizzleBehavior_Template::~Bor_AIBrizzleBehavior_Template() { delete m_walkAction; }

// Fields are read without names, so the order of the calls is the record's layout.
void Bor_AIBrizzleBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->SerializeObject(nullptr, m_walkAction, flags);
    serializer->Serialize(nullptr, m_minStandTime);
    serializer->Serialize(nullptr, m_maxStandTime);
    serializer->Serialize(nullptr, m_minWalkTime);
    serializer->Serialize(nullptr, m_maxWalkTime);
    serializer->Serialize(nullptr, m_walkSpeed);
    serializer->Serialize(nullptr, m_minLaunchSpeed);
    serializer->Serialize(nullptr, m_maxLaunchSpeed);
    serializer->Serialize(nullptr, m_nearPlayerDistance);
    serializer->Serialize(nullptr, m_followTime);
    serializer->Serialize(nullptr, m_resident);
    serializer->Serialize(nullptr, m_unused12);
}

AIBehavior* Bor_AIBrizzleBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIBrizzleBehavior();
}

// --- behaviour -----------------------------------------------------------------------

const Bor_AIBrizzleBehavior_Template* Bor_AIBrizzleBehavior::getBrizzleTemplate() const {
    return DynamicCast<Bor_AIBrizzleBehavior_Template>(m_template);
}

i32 Bor_AIBrizzleBehavior::isResident() const {
    const Bor_AIBrizzleBehavior_Template* tpl = getBrizzleTemplate();
    return tpl && tpl->m_resident ? 1 : 0;
}

// The number of updates that make up 0.2 seconds, for comparison with m_updatesSinceSignChange: a
// frame time of 0.02 gives 10. A frame time of 0 or less falls back to the logic frame time, which
// avoids a division by zero.
f32 Bor_AIBrizzleBehavior::turnUpdates() {
    const f32 frame = FrameClock::main().getFrameTime();
    return 0.2f / (frame > 0.f ? frame : FrameClock::LogicFrameTime);
}

// Keeps a value at least MinArcTerm away from zero so that it can be a divisor. A value that is
// too small takes the given sign, not its own; a sign of 0 counts as positive.
f32 Bor_AIBrizzleBehavior::boundedArcTerm(f32 v, f32 sign) {
    // Written so that NaN takes the bound too.
    if (!(std::fabs(v) >= MinArcTerm))
        return sign < 0.f ? -MinArcTerm : MinArcTerm;
    return v;
}

// Solves the ballistic arc for its starting vertical speed: the flight lasts x / v, and the result
// makes the height gained in that time equal dy under gravity g, which is negative when it pulls
// down. For vx = 4, dx = 2, dy = 1, g = -10 the flight lasts 0.5 and the result is 2 + 2.5 = 4.5;
// check: 4.5 * 0.5 - 5 * 0.25 = 1. facingLeft matters only when dx is exactly 0.
f32 Bor_AIBrizzleBehavior::launchVerticalSpeed(f32 vx, f32 dx, f32 dy, f32 g, i32 facingLeft) {
    const f32 x = boundedArcTerm(dx, dx < 0.f || (dx == 0.f && facingLeft) ? -1.f : 1.f);
    const f32 v = boundedArcTerm(vx, x);
    return v * dy / x + 0.5f * (-g) * x / v;
}

void Bor_AIBrizzleBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIBrizzleBehavior_Template* tpl = getBrizzleTemplate();
    if (!tpl || !m_actor)
        return;
    // Fixed until the next load: its lowest bit picks the launch animation and its remainder by 3
    // the standing one, so a creature keeps its own pair.
    m_random = std::rand();
    m_standTime = brizzleDraw(tpl->m_minStandTime, tpl->m_maxStandTime);
    m_walkTimeLimit = brizzleDraw(tpl->m_minWalkTime, tpl->m_maxWalkTime);
    m_departureDelay = brizzleDraw(0.f, 1.f);
    m_speedFactor = brizzleDraw(1.f, 1.1f);
    // m_k1 and m_k2 set how fast the two sines of the final flight run, and m_k3 how strong the
    // second one is. A negative m_k1 or m_k3 mirrors its sine.
    m_k1 = brizzleDraw(0.3f, 0.6f);
    m_k2 = brizzleDraw(1.f, 1.5f);
    m_holeLookAhead = brizzleDraw(0.2f, 0.5f);
    if (brizzleDraw() > 0.5f)
        m_k1 = -m_k1;
    m_k3 = brizzleDraw(0.5f, 0.7f);
    if (brizzleDraw() > 0.5f)
        m_k3 = -m_k3;
    m_follow = brizzleDraw() < 0.8f ? 1 : 0;
    // Created once and kept, so a repeated load reuses the same action.
    if (!m_walkAction && tpl->m_walkAction)
        m_walkAction = createAiActionAndCast<AIWalkInDirAction>(tpl->m_walkAction);
    m_actor->growRelativeAABB(AABB(Vec2d(-0.01f, -0.01f), Vec2d(0.01f, 0.01f)));
    // Replaces the value drawn above. Both draws advance the shared sequence, so dropping either
    // would shift the ones that follow.
    m_departureDelay = brizzleDraw(0.f, 1.f);
    m_mover = m_actor->GetComponent<StickToPolylinePhysComponent>();
    m_trail = m_actor->GetComponent<Trail3DComponent>();
    const f32 s = brizzleDraw(1.2f, 1.4f);
    m_actor->setScale(Vec2d(s, s));
    m_actor->registerEvent(EventSetTarget::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(Bor_EventSpawnRewardGlet::GetClassCRCStatic(), m_aiComponent);
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), m_aiComponent);
    setIdealSpeed(0.f);
    // Hidden lasts until the next update, which launches the creature.
    setState(State_Hidden);
}

// State_None is what going inactive leaves behind, so a resident that becomes active again starts
// over from Hidden and is launched anew.
void Bor_AIBrizzleBehavior::onActorBecomeActive() {
    AIBehavior::onActorBecomeActive();
    if (m_state == State_None)
        setState(State_Hidden);
}

void Bor_AIBrizzleBehavior::onActorBecomeInactive() {
    AIBehavior::onActorBecomeInactive();
    // Entering State_None also stops the star effects and resumes the animation through
    // enableTrail. Only residents outlive this call; the others ask for their destruction.
    setState(State_None);
    if (!isResident() && m_actor)
        m_actor->requestDestruction();
}

void Bor_AIBrizzleBehavior::playAnim(u32 name) {
    if (m_animLightComponent)
        m_animLightComponent->setAnim(StringID(name), AnimatedComponent::DefaultBlend);
}

void Bor_AIBrizzleBehavior::playLaunchAnim() { playAnim((m_random & 1) ? AnimHiddenA : AnimHiddenB); }

void Bor_AIBrizzleBehavior::startTrail() {
    if (!m_trail || !m_actor)
        return;
    // The event goes straight to the trail component and is not sent through the actor.
    EventTrail trail;
    trail.setSender(m_actor->getRef());
    trail.setColor(Color(1.f, 1.f, 1.f, 1.f));
    trail.setStart(1);
    m_trail->onEvent(&trail);
}

void Bor_AIBrizzleBehavior::setMoverSpeed(const Vec2d& speed) {
    if (m_mover)
        m_mover->setSpeed(speed);
}

void Bor_AIBrizzleBehavior::setIdealSpeed(f32 v) {
    // A product of 0 or less means that the direction flipped or that one of the speeds is 0.
    // Going from 2 to -2 restarts both counters, going from 2 to 3 leaves them running.
    if (v * m_idealSpeed <= 0.f) {
        m_blockedTimer = 0.f;
        m_updatesSinceSignChange = 0;
    }
    m_idealSpeed = v;
}

// Work common to all states comes first, then the switch adds what is particular to the new one.
// Asking for the current state again repeats this work but keeps m_timeInState.
void Bor_AIBrizzleBehavior::setState(State_t state) {
    m_blockedTimer = 0.f;
    // Tests the state being left, so it must come before m_state is assigned. Changes between
    // standing and walking do not reset m_walkTime, so m_walkTimeLimit bounds the total walking
    // since the launch.
    if (m_state == State_None || m_state == State_Hidden || m_state == State_Launch)
        m_walkTime = 0.f;
    if (state != m_state) {
        m_timeInState = 0.f;
        m_state = state;
    }
    enableTrail(state == State_FlyAway);
    if (m_mover) {
        // Full gravity and weight are the rule; State_Launch lowers them again below, and the next
        // state change restores them here.
        m_mover->setGravityMultiplier(1.f);
        m_mover->setWeightMultiplier(1.f);
    }
    switch (state) {
    case State_Hidden:
        m_timeSinceLaunch = 0.f;
        setNullAction();
        setMoverSpeed(Vec2d(0.f, 0.f));
        playLaunchAnim();
        break;
    case State_Launch: {
        m_anBrizzleStartedSignal = 0;
        m_timeSinceLaunch = 0.f;
        setNullAction();
        setMoverSpeed(Vec2d(0.f, 0.f));
        m_departureDelay = brizzleDraw(0.f, 1.f);
        // The angle starts at 60 degrees and spans another 60, so the launch always points upwards
        // and leans left or right. A speed of 5 at 60 degrees gives (2.5, 4.33).
        const f32 a = 1.047198f + brizzleDraw() * 1.047198f;
        const Bor_AIBrizzleBehavior_Template* tpl = getBrizzleTemplate();
        const f32 v = tpl ? brizzleDraw(tpl->m_minLaunchSpeed, tpl->m_maxLaunchSpeed) : 0.f;
        startTrail();
        playLaunchAnim();
        Vec2d velocity(v * std::cos(a), v * std::sin(a));
        if (m_actor && velocity.x < 0.f)
            m_actor->setFlipped(1);
        // A resident keeps just the sideways part of the launch, (2.5, 0) in the same example.
        if (isResident())
            velocity.y = 0.f;
        setMoverSpeed(velocity);
        if (m_mover) {
            // The creature may be launched while it stands on a polyline. Still stuck to it, it
            // would count as landed at the next update. Enabling the mover undoes what
            // State_FlyAway did.
            m_mover->unstick(0);
            m_mover->setDisabled(0);
            m_mover->setGravityMultiplier(0.2f);
            m_mover->setWeightMultiplier(0.1f);
        }
    } break;
    // No animation is chosen here: switchToStand plays it before it enters this state.
    case State_Stand:
        setNullAction();
        setMoverSpeed(Vec2d(0.f, 0.f));
        if (m_mover)
            m_mover->resetTorque();
        break;
    case State_Walk:
        if (m_walkAction) {
            m_walkAction->setWalkLeft(m_walkDirection == 0);
            setAction(m_walkAction, 0);
        }
        if (m_actor && m_walkDirection == 0)
            m_actor->setFlipped(1);
        // A speed of 0 restarts the blocked timer and the update counter, so the wait before a
        // turn is measured afresh for each walk.
        setIdealSpeed(0.f);
        break;
    // Lasts a single update: it raises the shared signal, and update then moves on to the
    // farewell.
    case State_Leave:
        m_anBrizzleStartedSignal = 1;
        break;
    case State_Farewell: {
        setNullAction();
        setMoverSpeed(Vec2d(0.f, 0.f));
        // The coin: the lowest bit of the shared state after one step.
        const u32 coin = Seeder::getSharedSeeder().GetU32() & 1u;
        playAnim(AnimFarewell[coin]);
    } break;
    case State_TakeOff:
        setNullAction();
        setMoverSpeed(Vec2d(0.f, 0.f));
        playAnim(AnimTakeOff);
        break;
    case State_FlyAway:
        // The flight path is computed from this point, so it has to be stored on entry. The mover
        // is disabled because update places the actor itself with forceMove.
        if (m_actor)
            m_savedPos = m_actor->getPos();
        setNullAction();
        setMoverSpeed(Vec2d(0.f, 0.f));
        startTrail();
        if (m_mover)
            m_mover->setDisabled(1);
        playAnim(AnimHiddenA);
        break;
    default:
        break;
    }
    if (m_animLightComponent)
        m_animLightComponent->m_drawEnabled = state == State_Hidden ? 0 : 1;
}

// Runs on every state change, so it has to bear repeated calls with the same value. A handle of
// 0xFFFFFFFF means that no effect is playing: an effect is started only then and stopped only
// otherwise.
void Bor_AIBrizzleBehavior::enableTrail(int on) {
    if (!m_actor)
        return;
    for (u32 i = 0; i < m_actor->getComponentCount(); ++i) {
        ActorComponent* component = m_actor->getComponentAt(i);
        if (!DynamicCast<Trail3DComponent>(component))
            continue;
        if (on)
            component->unpause();
        else
            component->pause();
    }
    if (on) {
        if (m_fxControllerComponent) {
            if (m_starFx == 0xFFFFFFFFu)
                m_starFx = m_fxControllerComponent->playFX(brizzleFxStar());
            if (m_starSmallFx == 0xFFFFFFFFu)
                m_starSmallFx = m_fxControllerComponent->playFX(brizzleFxStarSmall());
        }
        // The animation stands still for as long as the trail is on, that is during State_FlyAway.
        if (m_animatedComponent)
            m_animatedComponent->pause();
        return;
    }
    if (m_fxControllerComponent) {
        if (m_starFx != 0xFFFFFFFFu)
            m_fxControllerComponent->stopFX(m_starFx, 0);
        if (m_starSmallFx != 0xFFFFFFFFu)
            m_fxControllerComponent->stopFX(m_starSmallFx, 0);
    }
    m_starFx = m_starSmallFx = 0xFFFFFFFFu;
    if (m_animatedComponent)
        m_animatedComponent->unpause();
}

// Returns the first entry of the list filled for this actor's depth, without comparing distances
// itself, or null when the list is empty.
Actor* Bor_AIBrizzleBehavior::getNearestPlayer() {
    if (!m_actor)
        return nullptr;
    m_tmpActorList.clear();
    AIUtils::getPlayers(DepthRange(m_actor->getDepth()), m_tmpActorList);
    return m_tmpActorList.empty() ? nullptr : m_tmpActorList[0];
}

// Has three outcomes. A live target is returned with done at 0; without a target the result is
// null with done at 0; when the target is gone or its trigger has fired, the result is null with
// done at 1. That last case also clears m_target, so it is reported once. A target without a
// trigger component stays live.
Actor* Bor_AIBrizzleBehavior::getRewardSpawner(int& done) {
    done = 0;
    if (!m_target.isValid())
        return nullptr;
    Actor* target = DynamicCast<Actor>(m_target.getObject());
    const TriggerComponent* trigger = target ? target->GetComponent<TriggerComponent>() : nullptr;
    if (!target || (trigger && trigger->isTriggered())) {
        m_target = ObjectRef();
        done = 1;
        return nullptr;
    }
    return target;
}

int Bor_AIBrizzleBehavior::isInWater() const {
    if (!m_actor)
        return 0;
    return AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), StringID(WaterRegion), m_actor->get2DPos()) ? 1
                                                                                                                   : 0;
}

// Refines the AIUtils test, whose answer stands when there is no physics world or actor. Otherwise
// a short ray goes down from the look-ahead point at the actor's own height: if it hits ground,
// the drop is a step and the result is 0.
int Bor_AIBrizzleBehavior::hasHoleInFront_Extended(Actor* actor, int left, PolyLine* polyline, u32 edge, f32 lookAhead,
                                                   f32 radius, const Vec2d& gravityDir, f32& distance) {
    if (!AIUtils::hasHoleInFront(actor, left, polyline, edge, lookAhead, radius, gravityDir, distance))
        return 0;
    const PhysWorld* world = PhysWorld::instance();
    if (!world || !actor)
        return 1;
    // For an actor at (5, 2) facing left with a look-ahead of 0.4, the ray runs from (4.6, 2) to
    // (4.6, 1.7).
    const Vec2d start = actor->get2DPos() + Vec2d(left ? -lookAhead : lookAhead, 0.f);
    PhysRayCastContactsContainer contacts;
    if (!world->rayCastEnvironment(start, start + Vec2d(0.f, -StepDepth), HoleRayFilter, actor->getDepth(), contacts)) {
        distance = HoleDistance;
        return 1;
    }
    return 0;
}

// Turns towards a player on the left and picks the standing animation by whether a player is near.
// Distances are compared squared, which saves a root. Without a template the range is 0, so no
// player counts as near.
void Bor_AIBrizzleBehavior::switchToStand(int playAnim_) {
    const Bor_AIBrizzleBehavior_Template* tpl = getBrizzleTemplate();
    Actor* player = getNearestPlayer();
    // The unsigned cast keeps the index within 0 to 2; a value of 7 gives 1.
    const u32 index = u32(m_random) % 3u;
    const f32 near = tpl ? tpl->m_nearPlayerDistance : 0.f;
    if (player && m_actor && (player->get2DPos() - m_actor->get2DPos()).sqrnorm() < near * near) {
        if (player->getPos().x - m_actor->getPos().x < 0.f)
            m_actor->setFlipped(1);
        if (playAnim_)
            playAnim(AnimStandBesidePlayer[index]);
    } else if (playAnim_) {
        playAnim(AnimStandElsewhere[index]);
    }
    setState(State_Stand);
}

void Bor_AIBrizzleBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    m_timeInState += dt;
    m_timeSinceLaunch += dt;
    ++m_updatesSinceSignChange;
    // Once the delay has dropped below 0 it stays there until a launch draws a new one, so
    // departureDue holds for every update in between.
    if (m_anBrizzleStartedSignal)
        m_departureDelay -= dt;
    const int departureDue = m_departureDelay < 0.f ? 1 : 0;
    if (m_animatedComponent && m_mover) {
        const i32 input = m_animatedComponent->findInputIndex(StringID(InputVerticalSpeed));
        if (input >= 0)
            m_animatedComponent->getInputs()[u32(input)].setFromF32(m_mover->getSpeed().y);
    }
    const bool resident = isResident() != 0;
    // Without an AI component the creature counts as alive.
    const i32 health = m_aiComponent ? m_aiComponent->getHealth() : 1;
    switch (m_state) {
    case State_None:
        m_timeSinceLaunch = 0.f;
        break;
    case State_Hidden:
        setState(State_Launch);
        m_timeSinceLaunch = 0.f;
        break;
    case State_Launch:
        // Drawn again at every update of the launch; the draw made in the update that lands is the
        // one the first walk starts with.
        m_walkDirection = brizzleDraw() <= 0.5f ? 1 : 0;
        if (m_timeSinceLaunch > MaxLifeTime)
            setState(State_Farewell);
        else if (!resident && isInWater())
            setState(State_TakeOff);
        else if (m_mover && m_mover->getStickedPolyline())
            switchToStand(1);
        break;
    case State_Stand:
        // The first test that holds wins, so old age or a due departure gets its farewell even in
        // water. Water and lost health skip the farewell and go straight to the take-off.
        if (!resident && (m_timeSinceLaunch > MaxLifeTime || departureDue))
            setState(State_Farewell);
        else if (!resident && isInWater())
            setState(State_TakeOff);
        else if (health <= 0)
            setState(State_TakeOff);
        else if (m_timeInState > m_standTime)
            setState(State_Walk);
        break;
    case State_Walk:
        updateWalking(dt, departureDue);
        break;
    case State_Leave:
        setState(State_Farewell);
        break;
    case State_Farewell:
        if (AIUtils::isAnimFinished(m_animLightComponent, m_animatedComponent))
            setState(State_TakeOff);
        break;
    case State_TakeOff:
        if (AIUtils::isAnimFinished(m_animLightComponent, m_animatedComponent))
            setState(State_FlyAway);
        break;
    case State_FlyAway:
        if (m_actor) {
            const f32 t = m_timeInState;
            // At t = 0 both sines are 0, so the flight starts exactly at m_savedPos without a
            // jump. The same wobble is added on all three axes while y also climbs 10 units a
            // second.
            const f32 w = std::sin(5.f * t * m_k1) + m_k3 * std::sin(5.f * t * m_k2);
            m_actor->forceMove(m_savedPos + Vec3d(w, 10.f * t + w, w));
        }
        break;
    }
}

// Runs in three stages: reasons to stop walking, then direction and speed, then obstacles. Each
// early exit returns at once, because setState has already changed the state and the rest applies
// to a walk.
void Bor_AIBrizzleBehavior::updateWalking(f32 dt, int departureDue) {
    const Bor_AIBrizzleBehavior_Template* tpl = getBrizzleTemplate();
    if (!tpl || !m_actor)
        return;
    const bool resident = tpl->m_resident != 0;
    m_walkTime += dt;
    if (!resident && m_timeSinceLaunch > MaxLifeTime) {
        setState(State_Leave);
        return;
    }
    if (!resident && isInWater()) {
        setState(State_TakeOff);
        return;
    }
    if (m_aiComponent && m_aiComponent->getHealth() <= 0) {
        setState(State_TakeOff);
        return;
    }
    if ((!resident && m_walkTime > m_walkTimeLimit) || departureDue) {
        setState(State_Leave);
        return;
    }
    Actor* player = getNearestPlayer();
    if (!player) {
        setState(State_Leave);
        return;
    }
    f32 speed = m_speedFactor * tpl->m_walkSpeed;
    int done = 0;
    // A live target sets the direction anew at each update, so a turn decided at the end of this
    // method does not last while there is one. The rest near a player is considered only without a
    // target.
    if (Actor* target = getRewardSpawner(done)) {
        m_walkDirection = target->getPos().x - m_actor->getPos().x >= 0.f ? 1 : 0;
    } else if (done) {
        setIdealSpeed(0.f);
        switchToStand(1);
        return;
    } else if (m_follow && m_timeInState > tpl->m_followTime &&
               (player->get2DPos() - m_actor->get2DPos()).sqrnorm() <
                   tpl->m_nearPlayerDistance * tpl->m_nearPlayerDistance) {
        switchToStand(1);
        return;
    }
    if (m_walkDirection == 0)
        speed = -speed;
    setIdealSpeed(speed);
    if (m_walkAction)
        m_walkAction->setWalkLeft(speed < 0.f);
    const f32 moverSpeed = m_mover ? m_mover->getSpeed().norm() : 0.f;
    // Blocked means wanting to move but hardly moving for more than 0.2 seconds: at 0.03 seconds
    // an update, the seventh in a row. One update of real movement starts the count again.
    if (std::fabs(m_idealSpeed) > 0.2f && moverSpeed < 0.1f)
        m_blockedTimer += dt;
    else
        m_blockedTimer = 0.f;
    const bool blocked = m_blockedTimer > 0.2f;
    PolyLine* polyline = m_mover ? m_mover->getStickedPolyline() : nullptr;
    // Off the ground there is no edge to test for holes, so the direction stays as it is.
    if (!polyline)
        return;
    f32 distance = 0.f;
    // Standing practically still after being blocked counts as an obstacle by itself, and the hole
    // test is then skipped.
    const bool obstacle =
        (blocked && moverSpeed < 0.01f) ||
        hasHoleInFront_Extended(m_actor, m_idealSpeed < 0.f, polyline, m_mover->getStickedEdgeIndex(), m_holeLookAhead,
                                m_mover->getRadius(), m_mover->getCurrentGravityDir(), distance);
    const f32 n = f32(m_updatesSinceSignChange);
    const f32 turn = turnUpdates();
    // An obstacle in the first second of a walk just turns the creature round, provided the last
    // change of direction is over 0.2 seconds old; otherwise it turns and also stands for a while.
    // The third case handles slow pushing without an obstacle later in the walk. The new direction
    // takes effect at the next update, through the sign of the speed.
    if (obstacle && m_timeInState < 1.f && n > turn) {
        m_walkDirection = !m_walkDirection;
    } else if (obstacle) {
        m_walkDirection = !m_walkDirection;
        switchToStand(1);
    } else if (m_timeInState > 1.f && blocked && n > turn) {
        m_walkDirection = !m_walkDirection;
    }
}

void Bor_AIBrizzleBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    if (!m_actor)
        return;
    if (EventSetTarget* setTarget = DynamicCast<EventSetTarget>(event)) {
        m_target = setTarget->getTarget();
        Actor* target = DynamicCast<Actor>(m_target.getObject());
        // A reference that does not lead to an actor is dropped, so a later walk does not head for
        // it.
        if (!target) {
            m_target = ObjectRef();
            return;
        }
        m_targetPos = target->getPos();
        // Starting values for the range, passed by reference so that the call below can replace
        // them.
        f32 minRange = 1.5f;
        f32 maxRange = 2.5f;
        Bor_RescueLinks::getBrizzleTargetRange(target, minRange, maxRange);
        const Bor_AIBrizzleBehavior_Template* tpl = getBrizzleTemplate();
        const f32 d = brizzleDraw(minRange, maxRange);
        f32 vx = tpl ? brizzleDraw(tpl->m_minLaunchSpeed, tpl->m_maxLaunchSpeed) : MinArcTerm;
        const Vec3d& pos = m_actor->getPos();
        const f32 dx = Bor_RescueLinks::getDeltaXFromCageToTarget(m_targetPos.x - pos.x, d);
        // The speed takes the sign of the distance, so that the flight time in launchVerticalSpeed
        // comes out positive.
        vx = dx < 0.f ? -std::fabs(vx) : std::fabs(vx);
        const f32 dy = m_targetPos.y - pos.y;
        const PhysWorld* world = PhysWorld::instance();
        const f32 g = world ? world->getGravity(m_actor->get2DPos(), pos.z).y : 0.f;
        const f32 vy = launchVerticalSpeed(vx, dx, dy, g, m_actor->isFlipped());
        // Must come before the speed is set: entering State_Launch gives the mover a random
        // velocity and reduced gravity. Both are then overwritten, since the arc was computed for
        // full gravity.
        setState(State_Launch);
        if (m_mover)
            m_mover->setGravityMultiplier(1.f);
        setMoverSpeed(Vec2d(boundedArcTerm(vx, dx), vy));
    } else if (Bor_EventSpawnRewardGlet* reward = DynamicCast<Bor_EventSpawnRewardGlet>(event)) {
        // The scene, position and upward ejection are filled in on a copy, which leaves the
        // received event unchanged for its other listeners.
        Bor_EventSpawnRewardGlet copy(*reward);
        copy.m_scene = m_actor->getScene();
        copy.m_spawnPos = m_actor->getPos();
        copy.m_ejectionAxis = Vec2d(0.f, 1.f);
        if (Bor_GameManager* game = Bor_GameManager::get())
            game->onEvent(&copy);
    } else if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        // Nothing moves yet: standing and walking test the health at their next update and go to
        // the take-off. A creature still in its launch lands first.
        if (punch->m_receiveHitType == PunchTakeOffType && m_aiComponent)
            m_aiComponent->setHealth(0);
    }
}

} // namespace ZOK
