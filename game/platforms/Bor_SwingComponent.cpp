/*
 * Drives a swing whose arms reach for nearby players, hold those that latch on and show the result
 * through animation inputs. Each update first latches players found by the detector, then ages the
 * list of those who let go lately, then moves every arm in use as latched, following a target or
 * idle. Springs move an arm's length and angle; the shown values may differ from them while a
 * grasp blends in, and the shown angle is what the animation gets. Detach events free an arm, and
 * animation markers complete its opening or closing. Loading must precede the update and the input
 * lookup.
 */
#include "game/platforms/Bor_SwingComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/world/DepthRange.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"

namespace ZOK {

namespace {

// Animation inputs, per arm 0 to 3, and the all-arms flag.
constexpr u32 ArmStateInputIds[Bor_SwingComponent::MaxArms] = {0xDF0F011Eu, 0x4F143462u, 0x0252109Cu, 0x758DD307u};
constexpr u32 ArmAngleInputIds[Bor_SwingComponent::MaxArms] = {0xF6F06B15u, 0xA9EE3B87u, 0xA5B99E2Au, 0xA7D992DCu};
constexpr u32 ArmMovingInputIds[Bor_SwingComponent::MaxArms] = {0xC5B445FFu, 0x5E6F5F70u, 0x02623752u, 0x55399BA2u};
constexpr u32 AllArmsInputId = 0x892D18CDu;
// The animation's marker at the end of an arm's opening or closing.
constexpr u32 ArmTransitionMarkers[Bor_SwingComponent::MaxArms] = {0x99AB9C65u, 0xF31CB64Cu, 0x8D0F0877u, 0xBFB38088u};
// An angle the arc's clamp moves by less than this is on the arc (the clamp
// works modulo a full turn and may round an angle at its very limit).
constexpr f32 ArcTolerance = 1e-5f;

void setU32Input(AnimatedComponent* anim, u32 index, u32 value) {
    if (index != Bor_SwingComponent::NoInput && index < anim->getInputs().size())
        anim->getInputs()[index].setFromU32(value);
}

void setF32Input(AnimatedComponent* anim, u32 index, f32 value) {
    if (index != Bor_SwingComponent::NoInput && index < anim->getInputs().size())
        anim->getInputs()[index].setFromF32(value);
}

// Turns the lookup's negative result into NoInput, which the two setters above skip, so an input
// the animation lacks is simply not driven.
u32 resolveInput(const AnimatedComponent* anim, u32 id) {
    const i32 index = anim->findInputIndex(StringID(id));
    return index < 0 ? Bor_SwingComponent::NoInput : u32(index);
}

} // namespace

// --- template -------------------------------------------------------------------

Bor_SwingComponent_Template::Bor_SwingComponent_Template() {
    // A quarter turn apart: 45, 135, 225 and 315 degrees, in radians.
    m_armRestAngles.push_back(Angle(0.7853982f));
    m_armRestAngles.push_back(Angle(2.3561945f));
    m_armRestAngles.push_back(Angle(3.9269907f));
    m_armRestAngles.push_back(Angle(5.497787f));
}

void Bor_SwingComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_swingLength);
    serializer->Serialize(nullptr, m_maxSwingAngle);
    serializer->Serialize(nullptr, m_gravityMultiplier);
    serializer->Serialize(nullptr, m_memoryDuration);
    serializer->Serialize(nullptr, m_detectRange);
    serializer->Serialize(nullptr, m_maxArmLength);
    serializer->Serialize(nullptr, m_armLengthStiffness);
    serializer->Serialize(nullptr, m_armLengthDamping);
    serializer->Serialize(nullptr, m_armAngleStiffness);
    serializer->Serialize(nullptr, m_armAngleDamping);
    serializer->Serialize(nullptr, m_graspBlendDuration);
    serializer->Serialize(nullptr, m_armCount);
    serializer->Serialize(nullptr, m_armRestAngles, flags);
}

ActorComponent* Bor_SwingComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SwingComponent();
}

u32 Bor_SwingComponent_Template::getComponentClassCRC() const { return Bor_SwingComponent::GetClassCRCStatic(); }

// --- component --------------------------------------------------------------------

Bor_SwingComponent::~Bor_SwingComponent() {}

const Bor_SwingComponent_Template* Bor_SwingComponent::getSwingTemplate() const {
    return DynamicCast<Bor_SwingComponent_Template>(m_template);
}

const char* Bor_SwingComponent::getArmStateName(i32 state) {
    switch (state) {
    case ArmState_None:
        return "None";
    case ArmState_Idle:
        return "Idle";
    case ArmState_Opening:
        return "Opening";
    case ArmState_Open:
        return "Open";
    case ArmState_Closing:
        return "Closing";
    default:
        return "?";
    }
}

f32 Bor_SwingComponent::getRestAngle(u32 arm) const {
    const Bor_SwingComponent_Template* tpl = getSwingTemplate();
    // The list should cover every arm in use; one it misses rests at 0.
    return tpl && arm < tpl->m_armRestAngles.size() ? tpl->m_armRestAngles[arm].ToRadians() : 0.f;
}

void Bor_SwingComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_SwingComponent_Template* tpl = getSwingTemplate();
    if (!m_actor || !tpl)
        return;
    m_detector = m_actor->GetComponent<PlayerDetectorComponent>();
    m_animComponent = m_actor->GetComponent<AnimatedComponent>();
    const GameManager* game = GameManager::instance();
    u32 players = game ? game->getMaxPlayerCount() : 0;
    // The per-arm input and marker tables have MaxArms entries, so players beyond that number get
    // no arm.
    if (players > MaxArms)
        players = MaxArms;
    m_arms.clear();
    m_arms.resize(players);
    // With four players and a template count of 2, four entries exist but only arms 0 and 1 become
    // idle; the others keep ArmData's defaults, and the searches for an arm stop at m_armsInUse.
    m_armsInUse = tpl->m_armCount < players ? tpl->m_armCount : players;
    m_memoryCount = 0;
    for (u32 i = 0; i < m_arms.size(); ++i) {
        ArmData& arm = m_arms[i];
        arm = ArmData();
        if (i >= m_armsInUse)
            continue;
        arm.m_state = ArmState_Idle;
        // The shown angle starts equal to the spring's, so the first frame does not show a turn
        // from 0 to the rest angle.
        arm.m_angle = arm.m_shownAngle = m_animComponent ? getRestAngle(i) : 0.f;
    }
    m_actor->registerEvent(Bor_EventSwingDetach::GetClassCRCStatic(), this);
    m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), this);
    if (m_animComponent)
        m_animComponent->setUpdateAnimInput(this);
}

void Bor_SwingComponent::onResourceReady() {
    if (!m_animComponent || m_inputsResolved)
        return;
    // The lookup by name is done once; later calls keep the indices.
    m_inputsResolved = true;
    for (u32 i = 0; i < MaxArms; ++i) {
        m_armStateInputs[i] = resolveInput(m_animComponent, ArmStateInputIds[i]);
        m_armAngleInputs[i] = resolveInput(m_animComponent, ArmAngleInputIds[i]);
        m_armMovingInputs[i] = resolveInput(m_animComponent, ArmMovingInputIds[i]);
    }
    m_allArmsInput = resolveInput(m_animComponent, AllArmsInputId);
}

void Bor_SwingComponent::onEvent(Event* event) {
    if (const Bor_EventSwingDetach* detach = DynamicCast<Bor_EventSwingDetach>(event))
        processDetachEvent(detach);
    else if (const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        processAnimEvent(marker);
}

// The point is a world position, and (0, 0) stands for no grasp: updatePointingArm tests for it,
// and releasing or detaching writes it back.
void Bor_SwingComponent::setPlayerGraspPoint(const Vec2d& point, ObjectRef player) {
    for (u32 i = 0; i < m_armsInUse && i < m_arms.size(); ++i)
        if (m_arms[i].m_target == player)
            m_arms[i].m_graspPoint = point;
}

// Angle from the +x axis, between -pi and pi. The arccosine gives only the size, so the sign comes
// from y: (0, -2) normalises to (0, -1), acos(0) is pi/2 and the result is -pi/2, straight down. A
// vector too short to normalise counts as +x and gives 0.
f32 Bor_SwingComponent::directionAngle(const Vec2d& d) {
    Vec2d n = d.sqrnorm() > 1e-10f ? d.normalized() : Vec2d(0.f, 0.f);
    if (n.x == 0.f && n.y == 0.f)
        n = Vec2d(1.f, 0.f);
    // Rounding can leave x a hair outside -1 to 1, where acos gives NaN.
    const f32 a = n.x > 1.f ? 0.f : (n.x < -1.f ? MTH_PI : std::acos(n.x));
    return n.y > 0.f ? a : -a;
}

f32 Bor_SwingComponent::clampAngleInRange(f32 a) const {
    const Bor_SwingComponent_Template* tpl = getSwingTemplate();
    if (!tpl || !m_actor)
        return a;
    // The arc is centred on straight down from the actor and turns with it: unturned, with a
    // maximum of 45 degrees, it runs from -135 to -45.
    const f32 centre = m_actor->getAngle() - MTH_PIBY2;
    const f32 half = tpl->m_maxSwingAngle.ToRadians();
    // The round trip through Angle may change a value by a rounding error. checkNewSwing tests the
    // result for equality with its input, so an angle on the arc has to come back untouched.
    const f32 clamped = ClampAngle(Angle(a), Angle(centre - half), Angle(centre + half)).ToRadians();
    // On the arc the angle stays as it came (whatever turn it was given in).
    return std::fabs(getShortestAngleDelta(a, clamped)) <= ArcTolerance ? a : clamped;
}

bool Bor_SwingComponent::isActorInDetectRange(const Actor* actor) const {
    const Bor_SwingComponent_Template* tpl = getSwingTemplate();
    // Squares are compared, which spares the root; a player exactly at the range counts as inside.
    return tpl && m_actor &&
           (actor->get2DPos() - m_actor->get2DPos()).sqrnorm() <= tpl->m_detectRange * tpl->m_detectRange;
}

// m_actor is not tested here, as Update returns early without it. The depths are compared as
// DepthRange values, and a player without a controller component cannot be followed.
bool Bor_SwingComponent::isFollowable(const Actor* player) const {
    if (!player || !player->isEnabled() || DepthRange(player->getDepth()) != DepthRange(m_actor->getDepth()) ||
        !isActorInDetectRange(player))
        return false;
    const Bor_PlayerControllerComponent* controller = player->GetComponent<Bor_PlayerControllerComponent>();
    return controller && !controller->isDead();
}

// Keeps checkNewSwing from latching a player again right after the detach, when they may still be
// inside the detector.
bool Bor_SwingComponent::isInMem(const ObjectRef& player) const {
    for (u32 i = 0; i < m_memoryCount; ++i)
        if (m_memory[i].m_player == player)
            return true;
    return false;
}

void Bor_SwingComponent::Update(f32 dt) {
    if (!m_actor || !getSwingTemplate())
        return;
    // The order matters in two ways: a player latched now is handled as attached by updateArms in
    // the same frame, and a memory entry is tested before it is aged, so one that runs out in this
    // frame still blocks this frame.
    checkNewSwing();
    updateMemory(dt);
    updateArms(dt);
}

void Bor_SwingComponent::checkNewSwing() {
    const Bor_SwingComponent_Template* tpl = getSwingTemplate();
    if (!m_detector)
        return;
    const u32 inUse = m_armsInUse < m_arms.size() ? m_armsInUse : u32(m_arms.size());
    const DetectedActorList& inside = m_detector->getActorsInside();
    for (u32 k = 0; k < inside.size(); ++k) {
        const ObjectRef who = inside[k].getObjectRef();
        // 1. Held already, or let go lately.
        bool held = false;
        for (u32 i = 0; i < inUse && !held; ++i)
            held = m_arms[i].m_latched && m_arms[i].m_target == who;
        if (held || isInMem(who))
            continue;
        // 2. Its own arm, else the last free one, else the last one only
        //    following someone.
        i32 chosen = -1;
        // An arm already pointing at this player is preferred, so that no second arm goes to the
        // same one.
        for (u32 i = 0; i < inUse && chosen < 0; ++i)
            if (m_arms[i].m_target == who)
                chosen = i32(i);
        // Free arms are tried from the highest index down: with four free arms the first player
        // gets arm 3. Testing before the decrement lets the unsigned index stop at 0.
        for (u32 i = inUse; i-- > 0 && chosen < 0;)
            if (!m_arms[i].m_target.isValid())
                chosen = i32(i);
        // Takes an arm away from a player it merely follows; the new target is written over the
        // old one below.
        for (u32 i = inUse; i-- > 0 && chosen < 0;)
            if (!m_arms[i].m_latched)
                chosen = i32(i);
        // Here every arm in use is latched, so nobody else in the list could get one either: the
        // search ends instead of moving on to the next player.
        if (chosen < 0)
            return;
        // 3.
        Actor* player = AIUtils::getActor(who);
        if (!player)
            continue;
        // 4. Only within the arc below the swing.
        const f32 a = directionAngle(player->get2DPos() - m_actor->get2DPos());
        if (clampAngleInRange(a) != a)
            continue;
        // 5.
        Bor_EventSwingLatch latch(m_actor->getRef(), tpl->m_swingLength, tpl->m_maxSwingAngle,
                                  tpl->m_gravityMultiplier);
        // The event goes out before the arm is marked, so whatever the player's handler runs still
        // sees this arm unlatched.
        player->onEvent(&latch);
        m_arms[u32(chosen)].m_latched = 1;
        m_arms[u32(chosen)].m_target = who;
    }
}

void Bor_SwingComponent::updateMemory(f32 dt) {
    for (u32 i = 0; i < m_memoryCount;) {
        m_memory[i].m_timeLeft -= dt;
        if (m_memory[i].m_timeLeft <= 0.f) {
            // The last entry fills the gap, and the index stays so that the moved entry is aged in
            // this frame too. The order may change, as isInMem searches the whole list.
            m_memory[i] = m_memory[--m_memoryCount];
            continue;
        }
        ++i;
    }
}

void Bor_SwingComponent::updateArms(f32 dt) {
    for (u32 i = 0; i < m_arms.size(); ++i) {
        ArmData& arm = m_arms[i];
        if (arm.m_state == ArmState_None)
            continue;
        // The latch is tested first: the target alone cannot tell a held player from a followed
        // one, since both set it.
        if (arm.m_latched)
            updateAttachedArm(arm, i, dt);
        else if (arm.m_target.isValid())
            updatePointingArm(arm, i, dt, true);
        else
            updateIdleArm(arm, i, dt);
        // Runs after the arm's movement, so that a target gained or lost in this frame shows in
        // the state at once.
        updateArmAnimState(arm);
    }
}

// Only Idle and Open are left here; Opening and Closing wait for the animation's marker. An arm
// that loses its target while opening thus finishes opening, becomes Open at the marker and starts
// closing at the next update.
void Bor_SwingComponent::updateArmAnimState(ArmData& arm) {
    if (arm.m_state == ArmState_Idle && arm.m_target.isValid())
        arm.m_state = ArmState_Opening;
    else if (arm.m_state == ArmState_Open && !arm.m_target.isValid())
        arm.m_state = ArmState_Closing;
}

// Leaves the state and the latched flag alone; the state follows from the empty target in
// updateArmAnimState.
void Bor_SwingComponent::releaseTarget(ArmData& arm) {
    arm.m_target = ObjectRef();
    arm.m_graspPoint = Vec2d(0.f, 0.f);
    arm.m_graspBlendTime = 0.f;
}

void Bor_SwingComponent::angleSpring(ArmData& arm, f32 target, f32 dt) const {
    const Bor_SwingComponent_Template* tpl = getSwingTemplate();
    // The shortest way round: from 350 to 10 degrees the error is 20, not -340.
    const f32 e = getShortestAngleDelta(arm.m_angle, target);
    // A damped spring: the speed first, then the angle with the new speed. With stiffness 100,
    // damping 10, an error of 0.1 and a dt of 0.02, an arm at rest gains a speed of 0.2 and moves
    // 0.004.
    arm.m_angleSpeed += (e * tpl->m_armAngleStiffness - arm.m_angleSpeed * tpl->m_armAngleDamping) * dt;
    arm.m_angle += arm.m_angleSpeed * dt;
}

void Bor_SwingComponent::lockArm(ArmData& arm, f32 targetAngle, f32 targetLength, f32 frameTime) {
    // A frame of no time (the cheats' pause) has no speed to give: the
    // speeds stay as they were.
    if (frameTime > 0.f) {
        // The speeds come from the old shown values, so they are computed before those are
        // overwritten below. A spring that takes over later carries on the motion: from length 2
        // to 2.1 in 0.02 s is a speed of 5.
        arm.m_angleSpeed = getShortestAngleDelta(arm.m_shownAngle, targetAngle) / frameTime;
        arm.m_lengthSpeed = (targetLength - arm.m_shownLength) / frameTime;
    }
    arm.m_length = arm.m_shownLength = targetLength;
    arm.m_angle = arm.m_shownAngle = targetAngle;
}

void Bor_SwingComponent::updatePointingArm(ArmData& arm, u32, f32 dt, bool clamp) {
    const Bor_SwingComponent_Template* tpl = getSwingTemplate();
    // 1. The latched flag stays: only the detach clears it.
    const Actor* player = AIUtils::getActor(arm.m_target);
    // A player who is gone, disabled, dead, out of range or in another depth range is dropped, and
    // the arm keeps its shown values for this frame.
    if (!isFollowable(player)) {
        releaseTarget(arm);
        return;
    }
    // 2.
    const bool grasped = arm.m_graspPoint.x != 0.f || arm.m_graspPoint.y != 0.f;
    // Once a grasp point is set it replaces the player's position as the aim.
    const Vec2d d = (grasped ? arm.m_graspPoint : player->get2DPos()) - m_actor->get2DPos();
    const f32 l = d.norm();
    // Beyond the maximum the arm stays at full length and ends short of its aim.
    const f32 target = l < tpl->m_maxArmLength ? l : tpl->m_maxArmLength;
    // 3.
    arm.m_lengthSpeed +=
        ((target - arm.m_length) * tpl->m_armLengthStiffness - arm.m_lengthSpeed * tpl->m_armLengthDamping) * dt;
    arm.m_length += arm.m_lengthSpeed * dt;
    // 4.
    f32 a = canonizeAngle(directionAngle(d) - m_actor->getAngle());
    if (clamp)
        a = clampAngleInRange(a);
    // 5.
    angleSpring(arm, a, dt);
    if (!grasped) {
        // 6.
        arm.m_shownLength = arm.m_length;
        arm.m_shownAngle = arm.m_angle;
    } else if (arm.m_graspBlendTime < tpl->m_graspBlendDuration) {
        // 7.
        const f32 r = arm.m_graspBlendTime / tpl->m_graspBlendDuration;
        arm.m_shownAngle = arm.m_angle + getShortestAngleDelta(arm.m_angle, a) * r;
        arm.m_shownLength = arm.m_length + (target - arm.m_length) * r;
        const f32 t = arm.m_graspBlendTime + dt;
        // Capped at the duration, from where on the last branch locks the arm to its aim.
        arm.m_graspBlendTime = t < tpl->m_graspBlendDuration ? t : tpl->m_graspBlendDuration;
    } else {
        // 8.
        lockArm(arm, a, target, FrameClock::main().getFrameTime());
    }
}

void Bor_SwingComponent::updateIdleArm(ArmData& arm, u32 index, f32 dt) {
    const Bor_SwingComponent_Template* tpl = getSwingTemplate();
    // 1. Folds in.
    if (arm.m_length != 0.f) {
        // The same spring as in updatePointingArm, with a target length of 0.
        arm.m_lengthSpeed +=
            (-arm.m_length * tpl->m_armLengthStiffness - arm.m_lengthSpeed * tpl->m_armLengthDamping) * dt;
        arm.m_length += arm.m_lengthSpeed * dt;
        // The spring can overshoot. An exact 0 is what ends the folding and what the jump test
        // below looks for.
        if (arm.m_length < 0.f)
            arm.m_length = 0.f;
    }
    // 2. Back to its rest angle.
    if (m_animComponent)
        angleSpring(arm, getRestAngle(index), dt);
    // 3. A player to follow: the last one this arm is the nearest free arm to.
    const GameManager* game = GameManager::instance();
    const u32 players = game ? game->getMaxPlayerCount() : 0;
    const u32 inUse = m_armsInUse < m_arms.size() ? m_armsInUse : u32(m_arms.size());
    // Without an animation a fully folded arm need not turn gradually: it takes its new angle at
    // once, and its distance is not compared with that of the other free arms.
    const bool jumps = !m_animComponent && arm.m_length == 0.f;
    // With no game manager the count is 0, so the null pointer is not used in the loop.
    for (u32 p = 0; p < players; ++p) {
        // A slot without a player record has no one to follow.
        const Actor* player = game->getPlayer(p) ? game->getActivePlayer(p) : nullptr;
        if (!isFollowable(player))
            continue;
        const ObjectRef who = player->getRef();
        const f32 wanted = directionAngle(player->get2DPos() - m_actor->get2DPos()) - (m_actor->getAngle() - MTH_PIBY2);
        const f32 mine = std::fabs(getShortestAngleDelta(arm.m_angle, wanted));
        bool taken = false;
        // The player is left to another arm that already targets them, or to a free arm strictly
        // nearer. With arms at 45 and 135 degrees and a player at 100, the distances are 55 and 35
        // and the second arm takes them. On a tie the lower index wins, as it is updated first.
        for (u32 i = 0; i < inUse && !taken; ++i) {
            const ArmData& other = m_arms[i];
            if (&other == &arm)
                continue;
            if (other.m_target == who)
                taken = true;
            else if (!jumps && !other.m_target.isValid() &&
                     std::fabs(getShortestAngleDelta(other.m_angle, wanted)) < mine)
                taken = true;
        }
        if (taken)
            continue;
        // Arms updated after this one see the claim at once, while this arm itself begins to point
        // at the next update.
        arm.m_target = who;
        if (jumps) {
            arm.m_angle = clampAngleInRange(wanted);
            arm.m_angleSpeed = arm.m_lengthSpeed = 0.f;
            arm.m_graspPoint = Vec2d(0.f, 0.f);
            arm.m_graspBlendTime = 0.f;
        }
    }
    // 4.
    arm.m_shownLength = arm.m_length;
    arm.m_shownAngle = arm.m_angle;
}

void Bor_SwingComponent::processDetachEvent(const Bor_EventSwingDetach* event) {
    const Bor_SwingComponent_Template* tpl = getSwingTemplate();
    const ObjectRef sender = event->getSender();
    for (u32 i = 0; i < m_armsInUse && i < m_arms.size(); ++i) {
        ArmData& arm = m_arms[i];
        // A detach from a player whom an arm merely follows is ignored.
        if (!arm.m_latched || arm.m_target != sender)
            continue;
        // The target stays: the arm goes on pointing at the player.
        arm.m_latched = 0;
        arm.m_graspPoint = Vec2d(0.f, 0.f);
        arm.m_graspBlendTime = 0.f;
        // Without this entry the next checkNewSwing could latch the player again, who may still be
        // inside the detector and whose arm still points at them. A remembered player cannot
        // latch, so one player does not fill several entries.
        if (m_memoryCount < MaxArms) {
            m_memory[m_memoryCount].m_player = sender;
            m_memory[m_memoryCount].m_timeLeft = tpl ? tpl->m_memoryDuration : 0.f;
            ++m_memoryCount;
        }
        return;
    }
}

void Bor_SwingComponent::processAnimEvent(const AnimGameplayEvent* event) {
    // Other markers of the animation match no entry and are ignored.
    for (u32 i = 0; i < MaxArms; ++i)
        if (event->m_name == StringID(ArmTransitionMarkers[i])) {
            processArmTransitionFinished(i);
            return;
        }
}

void Bor_SwingComponent::processArmTransitionFinished(u32 index) {
    // The markers cover MaxArms arms, but the list is sized by the player count and may be
    // shorter.
    if (index >= m_arms.size())
        return;
    ArmData& arm = m_arms[index];
    // A marker that arrives in another state than these two changes nothing.
    if (arm.m_state == ArmState_Opening)
        arm.m_state = ArmState_Open;
    else if (arm.m_state == ArmState_Closing)
        arm.m_state = ArmState_Idle;
}

void Bor_SwingComponent::updateAnimInput() {
    if (!m_animComponent || !m_actor)
        return;
    for (u32 i = 0; i < m_arms.size() && i < MaxArms; ++i) {
        const ArmData& arm = m_arms[i];
        setU32Input(m_animComponent, m_armStateInputs[i], u32(arm.m_state));
        // Covers Opening, Open and Closing, so the input is 1 for an arm that stays open as well.
        const bool moving = arm.m_state != ArmState_None && arm.m_state != ArmState_Idle;
        setU32Input(m_animComponent, m_armMovingInputs[i], moving ? 1u : 0u);
        if (arm.m_state == ArmState_None)
            continue;
        // A flipped actor needs the angle mirrored left to right: 45 degrees becomes -225, which
        // the lines below bring to 135.
        f32 angle = m_actor->isFlipped() ? -(arm.m_shownAngle + MTH_PI) : arm.m_shownAngle;
        angle = std::fmod(angle, MTH_2PI);
        // fmod keeps the sign of its input, so a negative remainder is moved up by one turn.
        if (angle < 0.f)
            angle += MTH_2PI;
        // A tiny negative angle plus a full turn can round to the full turn itself, which is then
        // shown as 0. Written as a negation, the test catches NaN too.
        if (!(angle < MTH_2PI))
            angle = 0.f;
        setF32Input(m_animComponent, m_armAngleInputs[i], angle);
    }
    setU32Input(m_animComponent, m_allArmsInput, m_allArmsFlag);
}

} // namespace ZOK
