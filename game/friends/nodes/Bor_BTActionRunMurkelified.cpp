/*
 * Runs a held character about as a small state machine: on the ground, falling, swimming, crashed
 * against a wall or gliding off a ledge. An update reads the regions at the actor, lets
 * checkStateChange settle the state, then runs the step of that state, which may itself change the
 * state. setState does the work of leaving and entering, so mover, controller and animation stay
 * in line with m_state. onEvent merely records a blocking edge, which the ground step turns into a
 * crash. The node keeps running while the HeldByMurkel fact exists.
 */
#include "game/friends/nodes/Bor_BTActionRunMurkelified.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/friends/Bor_FriendFacts.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// The water's region type.
constexpr u32 SwimRegionType = 0x4B05AAA2u;
constexpr f32 Pi = 3.14159265358979f;

} // namespace

void Bor_BTActionRunMurkelified_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // Base fields first, then these without names: the order of the calls must match the record.
    BTAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_runAnim);
    serializer->Serialize(nullptr, m_swimAnim);
    serializer->Serialize(nullptr, m_fallAnim);
    serializer->Serialize(nullptr, m_flyFallEndAnim);
    serializer->Serialize(nullptr, m_crashAnim);
    serializer->Serialize(nullptr, m_runTimeMin);
    serializer->Serialize(nullptr, m_runTimeMax);
    serializer->Serialize(nullptr, m_pauseTimeMin);
    serializer->Serialize(nullptr, m_pauseTimeMax);
    serializer->Serialize(nullptr, m_flyFallSpeedFactor);
    serializer->Serialize(nullptr, m_ignoreLedges);
}

BTNode* Bor_BTActionRunMurkelified_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTActionRunMurkelified();
}

u32 Bor_BTActionRunMurkelified_Template::getNodeClassCRC() const {
    return Bor_BTActionRunMurkelified::GetClassCRCStatic();
}

const Bor_BTActionRunMurkelified_Template* Bor_BTActionRunMurkelified::getRunTemplate() const {
    return DynamicCast<Bor_BTActionRunMurkelified_Template>(m_template);
}

void Bor_BTActionRunMurkelified::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    Actor* actor = getActor();
    if (!actor)
        return;
    m_mover = actor->GetComponent<StickToPolylinePhysComponent>();
    m_animComponent = actor->GetComponent<AnimatedComponent>();
    m_controller = actor->GetComponent<Bor_GroundAIControllerComponent>();
    // The tree is registered as the listener, not this node; onEvent then sorts out the blocked
    // events.
    if (tree)
        actor->registerEvent(EventBlockedByPolyline::GetClassCRCStatic(), tree);
}

bool Bor_BTActionRunMurkelified::validate(Actor* actor) const {
    return actor && getRunTemplate() && actor->GetComponent<StickToPolylinePhysComponent>() &&
           actor->GetComponent<AnimatedComponent>() && actor->GetComponent<Bor_GroundAIControllerComponent>();
}

// Uses the template unchecked, as randomPauseTime and setState do. onActivate and update return
// early without one, before they can get here.
f32 Bor_BTActionRunMurkelified::randomRunTime() const {
    const Bor_BTActionRunMurkelified_Template* t = getRunTemplate();
    return Seeder::getSharedSeeder().GetFloat(t->m_runTimeMin, t->m_runTimeMax);
}

f32 Bor_BTActionRunMurkelified::randomPauseTime() const {
    const Bor_BTActionRunMurkelified_Template* t = getRunTemplate();
    return Seeder::getSharedSeeder().GetFloat(t->m_pauseTimeMin, t->m_pauseTimeMax);
}

void Bor_BTActionRunMurkelified::playAnim(const StringID& anim) {
    if (m_animComponent)
        m_animComponent->setAnim(anim, 0xFFFFFFFFu);
}

Vec2d Bor_BTActionRunMurkelified::gravityDir() const {
    const Vec2d g = m_mover ? m_mover->getCurrentGravityDir() : Vec2d(0.f, 0.f);
    // Before the mover's first step its gravity direction is not set yet.
    return g.sqrnorm() > 0.f ? g : Vec2d(0.f, -1.f);
}

void Bor_BTActionRunMurkelified::refreshRegions() {
    m_regions.clear();
    if (Actor* actor = getActor())
        AIUtils::getPolylineRegions(DepthRange(actor->getDepth()), actor->get2DPos(), m_regions);
}

// Searches the list left by the last refreshRegions, so that has to run first. The first region of
// the water type decides; null means no water to the callers.
PolyLine* Bor_BTActionRunMurkelified::getSwimPolyline() const {
    for (const AIUtils::PolylineRegionData& region : m_regions)
        if (region.m_regionType == StringID(SwimRegionType))
            return AIUtils::getPolyLine(region.m_polyline);
    return nullptr;
}

void Bor_BTActionRunMurkelified::onActivate() {
    Actor* actor = getActor();
    if (!actor || !getRunTemplate())
        return;
    // Resetting to None first makes setState run the entry work even when the node was last left
    // in the same state, and skips the leaving work of that old state.
    m_state = WalkState_None;
    refreshRegions();
    // Water is tested before ground, so an actor standing on an edge under water starts by
    // swimming.
    if (PolyLine* water = getSwimPolyline()) {
        m_swimPolyline = water->getRef();
        setState(WalkState_Swim);
    } else if (m_mover && m_mover->isStuck()) {
        setState(WalkState_Ground);
    } else {
        setState(WalkState_Fall);
    }
    // A direction kept from before stays in use; the look direction fills in only for a zero one.
    if (m_moveDir == Vec2d(0.f, 0.f))
        m_moveDir = AIUtils::getLookDir(actor->getAngle(), actor->isFlipped());
}

void Bor_BTActionRunMurkelified::onDeactivate() {
    // Deactivation does not go through setState, so what Crashed and FlyFall changed on the mover
    // and the animation is undone here, whatever the state was.
    if (m_mover) {
        m_mover->setDisabled(0);
        m_mover->setGravityMultiplier(1.f);
    }
    if (m_animComponent)
        m_animComponent->releaseMagicBox();
}

bool Bor_BTActionRunMurkelified::update(float dt) {
    const Blackboard* facts = getBlackboard();
    if (!getActor() || !getRunTemplate())
        return facts && facts->hasFact(StringID(friendfacts::HeldByMurkel));
    // 1.
    m_swimPolyline = ObjectRef();
    refreshRegions();
    // 2. Every transition leads to a state whose own test is false in the
    // same frame; the bound only guards against a loop.
    for (int i = 0; i < 8 && checkStateChange(); ++i) {
    }
    // 3.
    switch (m_state) {
    case WalkState_Ground:
        updateGround(dt);
        break;
    case WalkState_Fall:
        updateFall(dt);
        break;
    case WalkState_Swim:
        updateSwim(dt);
        break;
    case WalkState_Crashed:
        updateCrashed(dt);
        break;
    case WalkState_FlyFall:
        updateFlyFall(dt);
        break;
    case WalkState_None:
        break;
    }
    // 4.
    m_blocked = false;
    return facts && facts->hasFact(StringID(friendfacts::HeldByMurkel));
}

// Makes at most one transition and tells whether the state changed, so update can call it again.
// It also refills m_swimPolyline, which update has just cleared, before any state is looked at;
// the swim step depends on that.
bool Bor_BTActionRunMurkelified::checkStateChange() {
    PolyLine* water = getSwimPolyline();
    if (water)
        m_swimPolyline = water->getRef();
    const bool onEdge = m_mover && m_mover->isStuck();
    const WalkState before = m_state;
    switch (m_state) {
    case WalkState_Ground:
        // Water wins over losing the edge. Without water, a run longer than FlyFallGroundTime
        // leaves the ground as a glide, a shorter one as a plain fall.
        if (water)
            setState(WalkState_Swim);
        else if (!onEdge)
            setState(m_timeOnGround > FlyFallGroundTime ? WalkState_FlyFall : WalkState_Fall);
        break;
    case WalkState_Fall:
        if (water)
            setState(WalkState_Swim);
        else if (onEdge)
            setState(WalkState_Ground);
        break;
    case WalkState_Swim:
        break; // the swim step leaves the water
    case WalkState_Crashed:
        if (m_animComponent && m_animComponent->isAnimToPlayFinished())
            setState(WalkState_Ground);
        break;
    // Touching an edge is the one way out of this state. Getting gravity back in updateFlyFall
    // does not end it.
    case WalkState_FlyFall:
        if (onEdge)
            setState(WalkState_Ground);
        break;
    case WalkState_None:
        break;
    }
    return m_state != before;
}

// Asking for the current state does nothing, so timers and animations are not restarted. Otherwise
// the old state is cleaned up first, and then m_state changes and the new one is set up.
void Bor_BTActionRunMurkelified::setState(WalkState state) {
    if (state == m_state)
        return;
    const Bor_BTActionRunMurkelified_Template* t = getRunTemplate();
    // Leaving.
    switch (m_state) {
    case WalkState_Swim:
        // Hands the controller an empty polyline, so it does not go on with the water just left.
        if (m_controller)
            m_controller->setSwimingPolylineData(ObjectRef(), NoEdge, 0.f, 0);
        break;
    case WalkState_Crashed:
        if (m_mover)
            m_mover->setDisabled(0);
        if (m_animComponent)
            m_animComponent->releaseMagicBox();
        // The run after a crash goes away from the wall.
        m_moveDir = -m_moveDir;
        break;
    case WalkState_FlyFall:
        if (m_mover)
            m_mover->setGravityMultiplier(1.f);
        break;
    default:
        break;
    }
    m_state = state;
    // Entering.
    switch (state) {
    case WalkState_Fall:
        playAnim(t->m_fallAnim);
        break;
    case WalkState_Swim:
        // A new stay in the water: no surface or closest edge known yet.
        m_surfaceEdge = NoEdge;
        m_surfaceDist = 0.f;
        m_closestEdge = NoEdge;
        m_closestEdgePos = 0.f;
        playAnim(t->m_swimAnim);
        break;
    case WalkState_Crashed:
        // The mover stays off during the crash, while updateCrashed locks the animation to the
        // wall. Leaving the state turns it on again.
        if (m_mover)
            m_mover->setDisabled(1);
        playAnim(t->m_crashAnim);
        break;
    case WalkState_Ground:
        playAnim(t->m_runAnim);
        // The time counts from this landing, so short hops do not add up to a glide.
        m_timeOnGround = 0.f;
        m_runTimer = randomRunTime();
        break;
    case WalkState_FlyFall:
        // No animation is started here: the current one goes on until the glide has slowed down.
        // The zero multiplier also tells updateFlyFall that the glide is still under way.
        if (m_mover)
            m_mover->setGravityMultiplier(0.f);
        break;
    case WalkState_None:
        break;
    }
}

// Works in a fixed order: timers and wanted direction, facing, controller input, crash, ledge. The
// crash returns early, so a ledge turn cannot reverse m_moveDir in the same frame.
void Bor_BTActionRunMurkelified::updateGround(f32 dt) {
    Actor* actor = getActor();
    const Bor_BTActionRunMurkelified_Template* t = getRunTemplate();
    const PolyLineEdge* edge = m_mover ? m_mover->getStickedEdge() : nullptr;
    if (!actor || !t || !edge)
        return;
    // 1.
    Vec2d wanted(0.f, 0.f);
    // A timer at exactly 0 is switched off, hence the clamping. With 0.03 s of run left and a dt
    // of 0.05, the run timer goes to -0.02, is set to 0 and a pause is drawn. wanted still holds
    // the run direction in that frame, so standing still begins with the next one.
    if (m_pauseTimer != 0.f) {
        m_pauseTimer -= dt;
        if (m_pauseTimer <= 0.f) {
            m_pauseTimer = 0.f;
            m_runTimer = randomRunTime();
        }
    } else {
        wanted = edge->getDirection();
        // An edge has a direction of its own, so it is turned to agree with the run: edge (1, 0)
        // with m_moveDir (-1, 0) gives a dot of -1 and wanted becomes (-1, 0).
        if (wanted.dot(m_moveDir) < 0.f)
            wanted = -wanted;
        if (m_runTimer != 0.f) {
            m_runTimer -= dt;
            if (m_runTimer <= 0.f) {
                m_runTimer = 0.f;
                m_pauseTimer = randomPauseTime();
            }
        }
    }
    // 2.
    const Vec2d g = gravityDir();
    // Left is measured against gravity, not the screen. With gravity (0, -1) the side vector is
    // (1, 0), so a negative x in m_moveDir means left.
    const int left = m_moveDir.dot(Vec2d(-g.y, g.x)) < 0.f ? 1 : 0;
    if (left != (actor->isFlipped() ? 1 : 0))
        actor->setFlipped(left);
    // 3.
    m_timeOnGround += dt;
    if (m_controller) {
        m_controller->setMoveInput(wanted);
        m_controller->m_sprint = 1;
    }
    // 4.
    if (m_blocked) {
        PolyLine* wall = nullptr;
        const PolyLineEdge* wallEdge = nullptr;
        AIUtils::getPolyLine(m_blockingPolyline, m_blockingEdge, wall, wallEdge);
        if (!wall || !wallEdge)
            return; // no crash, and no ledge test this frame
        const Vec2d& dir = wallEdge->getDirection();
        // Projects the actor onto the wall edge, measured from the edge's start. updateCrashed
        // turns this back into a point.
        m_crashPos = dir.dot(actor->get2DPos() - wallEdge->getPos());
        const Vec2d n(-dir.y, dir.x);
        // Rounding can push the component slightly past 1, where acos would return NaN.
        const f32 cx = n.x < -1.f ? -1.f : (n.x > 1.f ? 1.f : n.x);
        f32 a = std::acos(cx);
        // acos covers just the upper half circle; the sign of n.y picks the lower half.
        if (!(n.y > 0.f))
            a = -a;
        // Of the normal's angle and its opposite, the one needing the smaller turn is taken; a tie
        // goes to the opposite. Example: edge direction (0, 1) gives the normal (-1, 0) and a =
        // -Pi; for an actor at angle 0 that is half a turn away, so a becomes 0.
        if (std::fabs(getShortestAngleDelta(actor->getAngle(), a)) >=
            std::fabs(getShortestAngleDelta(actor->getAngle(), a + Pi)))
            a += Pi;
        // Flipped when the chosen angle points along the normal, not flipped when it is the
        // opposite. In the example, (1, 0) against (-1, 0) gives -1, so 0.
        const int flip = Vec2d(std::cos(a), std::sin(a)).dot(n) >= 0.f ? 1 : 0;
        actor->setAngle(a);
        if (flip != (actor->isFlipped() ? 1 : 0))
            actor->setFlipped(flip);
        ++m_crashCount;
        setState(WalkState_Crashed);
        return;
    }
    // 5.
    if (t->m_ignoreLedges == 0 && m_pauseTimer == 0.f) {
        const f32 d = AIUtils::getRemainingDistanceOnEdge(actor->get2DPos(), g, m_mover->getStickedPolyline(),
                                                          m_mover->getStickedEdgeIndex(), left, m_mover->getRadius(),
                                                          LedgeTurnDistance);
        if (d < LedgeTurnDistance) {
            m_runTimer = 0.f;
            m_pauseTimer = randomPauseTime();
            // Facing and run direction are reversed together; once the pause is over the run leads
            // away from the ledge.
            actor->setFlipped(left ? 0 : 1);
            m_moveDir = -m_moveDir;
            ++m_turnCount;
        }
    }
}

void Bor_BTActionRunMurkelified::updateFall(f32) {
    if (m_controller)
        m_controller->setMoveInput(m_moveDir);
}

void Bor_BTActionRunMurkelified::updateSwim(f32 dt) {
    Actor* actor = getActor();
    // 1.
    PolyLine* water = AIUtils::getPolyLine(m_swimPolyline);
    // This is how swimming normally ends: once no water region is found at the actor, the
    // reference cleared by update stays empty.
    if (!water || !actor) {
        m_swimPolyline = ObjectRef();
        setState(WalkState_Fall);
        return;
    }
    // 2.
    const Vec2d g = gravityDir();
    AIUtils::getSwimingPolylineData(water, actor->getPos(), Vec2d(-g.x, -g.y), 1.f, m_surfaceEdge, m_surfaceDist,
                                    m_onSurface, m_closestEdge, m_closestEdgePos, m_inside);
    const u32 edges = AIUtils::getEdgeCount(water);
    // An index the water does not have is never handed on as a surface.
    if (m_surfaceEdge >= edges)
        m_surfaceDist = 0.f;
    // Has to come before the inside test: if that switches to falling, setState clears this data,
    // and the other order would leave the old water with the controller.
    if (m_controller)
        m_controller->setSwimingPolylineData(m_swimPolyline, m_surfaceEdge, m_surfaceDist, m_onSurface);
    // 3. - 4.
    if (swimHandleInsideOutside(dt, m_closestEdge) && m_controller)
        m_controller->setMoveInput(m_moveDir);
}

// Returns true while the actor may go on swimming, after pulling it back if it has slipped out a
// little. On false the state is already Fall and the swim step gives no input.
bool Bor_BTActionRunMurkelified::swimHandleInsideOutside(f32, u32 edge) {
    if (m_inside)
        return true;
    Actor* actor = getActor();
    PolyLine* water = AIUtils::getPolyLine(m_swimPolyline);
    // Without that edge there is no point to come back to: out of the water.
    if (!actor || !water || edge >= AIUtils::getEdgeCount(water)) {
        m_swimPolyline = ObjectRef();
        setState(WalkState_Fall);
        return false;
    }
    const PolyLineEdge& e = water->getEdgeAt(edge);
    // m_closestEdgePos is a fraction of the edge: start (2, 0), vector (4, 0) and 0.25 give the
    // point (3, 0).
    const Vec2d p = e.getPos() + e.getVector() * m_closestEdgePos;
    // Compared squared, so SwimSnapDistSq is a squared distance. Farther out than that counts as
    // having left the water.
    if ((actor->get2DPos() - p).sqrnorm() > SwimSnapDistSq) {
        setState(WalkState_Fall);
        m_swimPolyline = ObjectRef();
        return false;
    }
    // Starts from the edge point itself, then asks for a spot with room for the mover's radius.
    // Depth and angle are kept.
    Vec2d free = p;
    AIUtils::findFreeCollisionPosition(free, p, m_mover ? m_mover->getRadius() : 0.f, actor->getDepth(), 1);
    actor->updateComponentPosAngle(Vec3d(free, actor->getDepth()), actor->getAngle(), nullptr);
    return true;
}

// Locks the magic box again on each update. The point is worked out from the edge as found now,
// and without the wall nothing is locked. onEvent ignores blocks in this state, so the stored wall
// cannot change midway.
void Bor_BTActionRunMurkelified::updateCrashed(f32) {
    Actor* actor = getActor();
    PolyLine* wall = nullptr;
    const PolyLineEdge* wallEdge = nullptr;
    AIUtils::getPolyLine(m_blockingPolyline, m_blockingEdge, wall, wallEdge);
    if (!actor || !wall || !wallEdge || !m_animComponent)
        return;
    const Vec2d at = wallEdge->getPos() + wallEdge->getDirection() * m_crashPos;
    m_animComponent->lockMagicBox(Vec3d(at, actor->getDepth()), AnimatedComponent::s_MagicBoxLockTimer);
}

// Has three phases, told apart by gravity and speed: slowing down, waiting at speed zero for the
// animation to end, then falling with gravity back at 1, where the first test returns at once.
void Bor_BTActionRunMurkelified::updateFlyFall(f32) {
    const Bor_BTActionRunMurkelified_Template* t = getRunTemplate();
    if (!m_mover || !t || m_mover->getGravityMultiplier() != 0.f)
        return;
    const Vec2d speed = m_mover->getSpeed();
    if (speed == Vec2d(0.f, 0.f)) {
        if (m_animComponent && m_animComponent->isAnimToPlayFinished())
            m_mover->setGravityMultiplier(1.f);
        return;
    }
    // The factor applies per update, not per second. With 0.9, a speed of 200 becomes 180, then
    // 162. Both components must be within FlyFallEndSpeed before the end animation plays.
    const Vec2d v = speed * t->m_flyFallSpeedFactor;
    if (std::fabs(v.x) <= FlyFallEndSpeed && std::fabs(v.y) <= FlyFallEndSpeed) {
        playAnim(t->m_flyFallEndAnim);
        // Exactly zero, because the test above uses it to recognise the waiting phase.
        m_mover->setSpeed(Vec2d(0.f, 0.f));
    } else {
        m_mover->setSpeed(v);
    }
}

void Bor_BTActionRunMurkelified::onEvent(Event* event) {
    EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event);
    if (!blocked || m_state == WalkState_Crashed)
        return;
    PolyLine* wall = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(blocked->getPolyline(), blocked->getEdgeIndex(), wall, edge);
    if (!wall || !edge)
        return;
    const Vec2d& dir = edge->getDirection();
    // Compares the part of the movement along the edge's normal; moving against the normal makes
    // it negative. If several blocks pass before the next update, the last one is kept.
    if (Vec2d(-dir.y, dir.x).dot(blocked->getMovement()) < CrashSpeed) {
        m_blocked = true;
        m_blockingPolyline = blocked->getPolyline();
        m_blockingEdge = blocked->getEdgeIndex();
    }
}

} // namespace ZOK
