/*
 * Plays the reaction of a friend to a hit, from the first frame until the animation, the timer or
 * the landing ends it. The hit arrives as blackboard facts; setupHit copies them into members,
 * picks one of four reactions by hit type and sets speed, force, friction and gravity on the
 * mover. update then advances that reaction, and a new pending hit restarts it without leaving the
 * node. onEvent only records animation markers and collisions, which the next update applies. A
 * hard collision can turn the reaction into a crash, which pins the actor to the edge it struck.
 * onDeactivate must run at the end, as it gives the mover its normal settings back.
 */
#include "game/friends/nodes/Bor_BTActionReceiveHit.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"

#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/friends/Bor_FriendFacts.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace friendfacts;

namespace {

void serializeHitLevels(CSerializerObject* serializer, Bor_BTActionReceiveHit_Template::PerLevel& levels) {
    for (f32& v : levels.m_values)
        serializer->Serialize(nullptr, v);
}

// The angle of a unit vector: arccos of its x, negative unless its y > 0.
f32 crashSignedAngle(const Vec2d& v) {
    // Rounding can leave x slightly outside -1 to 1, where acos returns NaN, hence the clamp. The
    // vector (0, 1) gives a quarter turn, (0, -1) the same turn negative.
    const f32 a = std::acos(std::clamp(v.x, -1.f, 1.f));
    return v.y > 0.f ? a : -a;
}

} // namespace

// --- the template -------------------------------------------------------------------

void Bor_BTActionReceiveHit_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_anim);
    // The order of this list is the layout of the record: each table is read whole, level by
    // level, before the next one starts.
    for (PerLevel* levels :
         {&m_frontPushForce, &m_frontFriction, &m_frontDuration, &m_upForce, &m_upGravityFactor, &m_earthquakeForce,
          &m_bounceUpForce, &m_bounceSideForce, &m_bounceDuration, &m_bounceFriction})
        serializeHitLevels(serializer, *levels);
}

BTNode* Bor_BTActionReceiveHit_Template::createBTNode() const {
    return new (MemoryId::mId_System) Bor_BTActionReceiveHit();
}

u32 Bor_BTActionReceiveHit_Template::getNodeClassCRC() const { return Bor_BTActionReceiveHit::GetClassCRCStatic(); }

// --- the node -------------------------------------------------------------------------

Bor_BTActionReceiveHit::Reaction Bor_BTActionReceiveHit::getReaction(u32 type) {
    switch (type) {
    case 1:
    case 2:
        return Reaction_Up;
    case 4:
        return Reaction_HurtBounce;
    case 6:
        return Reaction_Earthquake;
    // Types without a case of their own end here, 0 among them, so a hit that brings no type fact
    // is played as a front hit.
    default:
        return Reaction_Front;
    }
}

const Bor_BTActionReceiveHit_Template* Bor_BTActionReceiveHit::getReceiveTemplate() const {
    return DynamicCast<Bor_BTActionReceiveHit_Template>(m_template);
}

void Bor_BTActionReceiveHit::init(BehaviorTree* tree, const BTNode_Template* tpl) {
    BTAction::init(tree, tpl);
    Actor* actor = getActor();
    if (!actor)
        return;
    m_animComponent = actor->GetComponent<AnimatedComponent>();
    m_fxController = actor->GetComponent<FXControllerComponent>();
    m_groundController = actor->GetComponent<GroundAIControllerComponent>();
    m_mover = actor->GetComponent<StickToPolylinePhysComponent>();
    // The tree is registered for the two events that onEvent handles: animation markers and
    // blocked movement.
    if (tree) {
        actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), tree);
        actor->registerEvent(EventBlockedByPolyline::GetClassCRCStatic(), tree);
    }
}

// Looks the components up on the actor passed in, so the result does not depend on init. The
// ground controller is not required.
bool Bor_BTActionReceiveHit::validate(Actor* actor) const {
    const Bor_BTActionReceiveHit_Template* tpl = getReceiveTemplate();
    return actor && tpl && tpl->m_anim.isValid() && actor->GetComponent<AnimatedComponent>() &&
           actor->GetComponent<FXControllerComponent>() && actor->GetComponent<StickToPolylinePhysComponent>();
}

// HitThisFrame starts the action. HitPending is a separate fact, tested in update, that restarts
// it while it runs.
bool Bor_BTActionReceiveHit::decide(float) {
    const Blackboard* facts = getBlackboard();
    return facts && facts->hasFact(StringID(HitThisFrame));
}

void Bor_BTActionReceiveHit::onActivate() {
    // This also removes HitPending, so the hit that started the action is not played again by the
    // first update.
    setupHit(0);
    if (m_animComponent)
        if (const Bor_BTActionReceiveHit_Template* tpl = getReceiveTemplate())
            m_animComponent->setAnim(tpl->m_anim, 0xFFFFFFFFu);
}

void Bor_BTActionReceiveHit::onDeactivate() {
    m_crashPolyline = ObjectRef();
    m_crashEdge = NoEdge;
    // The setups change friction and gravity, and a crash disables the mover. All three are put
    // back whichever reaction ran, otherwise the actor would keep sliding, floating or hanging
    // after the action.
    if (m_mover) {
        m_mover->setFrictionMultiplier(1.f);
        m_mover->setGravityMultiplier(1.f);
        m_mover->setDisabled(0);
    }
    if (m_animComponent)
        m_animComponent->releaseMagicBox();
    // HitThisFrame has to go with the rest, since decide would otherwise accept the same hit
    // again.
    if (Blackboard* facts = getBlackboard())
        for (u32 key : {HitThisFrame, HitPending, HitAttacker, HitLevel, HitPosition, HitType, HitDirection})
            facts->removeFact(StringID(key));
}

Vec2d Bor_BTActionReceiveHit::gravityDir() const {
    const Vec2d g = m_mover ? m_mover->getCurrentGravityDir() : Vec2d(0.f, 0.f);
    // Before the mover's first step its gravity direction is not set yet.
    return g.sqrnorm() > 0.f ? g : Vec2d(0.f, -1.f);
}

// setForce replaces the stored force, so the old value is added in to keep what is already there.
void Bor_BTActionReceiveHit::addForce(const Vec2d& force) {
    if (m_mover)
        m_mover->setForce(m_mover->getForce() + force);
}

// restart is 0 from onActivate and 1 from update. The setups use it to rewind an animation that is
// already playing.
void Bor_BTActionReceiveHit::setupHit(int restart) {
    Actor* actor = getActor();
    Blackboard* facts = getBlackboard();
    // 1.
    m_crashPending = false;
    // Defaults come before the facts are read, because the results of getFact are not tested:
    // level 0, type 0 and direction (1, 0) serve a hit that lacks them.
    m_gravityOff = false;
    m_crashed = false;
    m_attacker = ObjectRef();
    m_hitLevel = 0;
    m_hitPosition = Vec3d(0.f, 0.f, 0.f);
    m_hitType = 0;
    m_hitDirection = Vec2d(1.f, 0.f);
    if (m_animComponent)
        m_animComponent->releaseMagicBox();
    // 2. Each fact only with its own type (the blackboard refuses a 3D read
    // of a 2D fact).
    if (facts) {
        facts->getFact<ObjectRef>(StringID(HitAttacker), m_attacker);
        facts->getFact<u32>(StringID(HitLevel), m_hitLevel);
        facts->getFact<Vec3d>(StringID(HitPosition), m_hitPosition);
        facts->getFact<u32>(StringID(HitType), m_hitType);
        facts->getFact<Vec2d>(StringID(HitDirection), m_hitDirection);
        facts->getFact<StringID>(StringID(HitAction), m_feedbackAction);
    }
    // 3.
    if (m_fxController && actor) {
        // The feedback needs the attacker and the action just read, so it cannot move above the
        // facts. Its effect is then placed at the hit position.
        const u32 handle = m_fxController->playFeedback(m_attacker, m_feedbackAction, actor->getRef(), StringID());
        m_fxController->setFXPos(handle, m_hitPosition);
    }
    // 4.
    m_gravityOffRequest = false;
    // Marker requests left over from the replaced reaction are dropped, so updatePunchUp does not
    // apply them to the new one.
    m_gravityOnRequest = false;
    // 5.
    switch (getReaction(m_hitType)) {
    case Reaction_Up:
        setupPunchUp(restart);
        break;
    case Reaction_HurtBounce:
        setupHurtBounce(restart);
        break;
    case Reaction_Earthquake:
        setupEarthquake(restart);
        break;
    case Reaction_Front:
        setupPunchFront(restart);
        break;
    }
    // Restarts are counted as well as first hits.
    ++m_reactionCount;
    // 6.
    if (facts)
        facts->removeFact(StringID(HitPending));
}

void Bor_BTActionReceiveHit::setupPunchFront(int restart) {
    const Bor_BTActionReceiveHit_Template* tpl = getReceiveTemplate();
    Actor* actor = getActor();
    if (!tpl || !actor)
        return;
    // Only a restart rewinds the tree; on a first hit onActivate sets the animation after this
    // setup.
    if (restart && m_animComponent)
        m_animComponent->resetTree();
    // Old speed is cleared so that the push has the same effect whether the actor was running or
    // standing.
    if (m_mover)
        m_mover->setSpeed(Vec2d(0.f, 0.f));
    m_timer = tpl->m_frontDuration.get(m_hitLevel);
    Vec2d look = AIUtils::getLookDir(actor->getAngle(), actor->isFlipped());
    // A positive product means the blow travels the way the actor looks, so it came from behind
    // and the actor is turned to face it. With look (1, 0) and hit (1, 0) it flips, look becomes
    // (-1, 0), and the push below goes along (1, 0), with the blow. look was read before the flip,
    // so it is reversed by hand.
    if (m_hitDirection.dot(look) > 0.f) {
        actor->setFlipped(actor->isFlipped() ? 0 : 1);
        look = look * -1.f;
    }
    addForce(look * -tpl->m_frontPushForce.get(m_hitLevel));
    if (m_mover)
        m_mover->setFrictionMultiplier(tpl->m_frontFriction.get(m_hitLevel));
}

void Bor_BTActionReceiveHit::setupPunchUp(int restart) {
    const Bor_BTActionReceiveHit_Template* tpl = getReceiveTemplate();
    if (!tpl)
        return;
    // The timer plays no part in this reaction, which ends on landing with the animation finished.
    m_timer = 0.f;
    const Vec2d g = gravityDir();
    // Speed along gravity of up to 1 still counts as not falling. With gravity (0, -1), a speed of
    // (0, -0.5) gives 0.5 and qualifies, (0, -3) gives 3 and does not.
    const bool notFalling = m_mover && m_mover->getSpeed().dot(g) <= 1.f;
    // A further level 0 hit on an actor that is not falling gives no new launch: speed, force and
    // gravity stay as they are. Higher levels, or an actor already falling, go on to the full
    // launch below.
    if (restart && m_hitLevel == 0 && notFalling) {
        // Gravity stays off (by the marker) across the restart of the facts.
        if (m_mover && m_mover->getGravityMultiplier() == 0.f && m_animComponent)
            m_animComponent->resetCurTime();
        return;
    }
    if (m_mover) {
        m_mover->setSpeed(Vec2d(0.f, 0.f));
        m_mover->setGravityMultiplier(tpl->m_upGravityFactor.get(m_hitLevel));
    }
    // g points down, so the negative factor throws the actor up.
    addForce(g * -tpl->m_upForce.get(m_hitLevel));
    m_gravityOff = false;
}

void Bor_BTActionReceiveHit::setupHurtBounce(int restart) {
    const Bor_BTActionReceiveHit_Template* tpl = getReceiveTemplate();
    if (!tpl)
        return;
    if (restart && m_animComponent)
        m_animComponent->resetTree();
    m_timer = tpl->m_bounceDuration.get(m_hitLevel);
    if (m_mover)
        m_mover->setSpeed(Vec2d(0.f, 0.f));
    // A hit without direction gives no push, but the timer is already set, so the reaction still
    // lasts its full duration.
    if (m_hitDirection == Vec2d(0.f, 0.f))
        return;
    const Vec2d g = gravityDir();
    // The hit direction is treated as the normal of a surface and turned a quarter back to get the
    // edge's own direction: (0, 1) becomes (1, 0). This matches the normal (-d.y, d.x) used in
    // onEvent.
    const Vec2d turned(m_hitDirection.y, -m_hitDirection.x);
    const u32 orientation = AIUtils::getEdgeOrientationType(turned, g);
    // Orientation 0 pushes against gravity and 1 pushes along the edge; other values add no force.
    if (orientation == 0) {
        addForce(g * -tpl->m_bounceUpForce.get(m_hitLevel));
    } else if (orientation == 1) {
        const PolyLineEdge* edge = m_mover ? m_mover->getStickedEdge() : nullptr;
        const Vec2d e = edge ? edge->getDirection() : Vec2d(1.f, 0.f);
        // The sign picks the sense along the edge that agrees with the hit. With edge (1, 0) and
        // hit (-1, 0) the product is -1 and the force points to (-1, 0). A product of 0 keeps the
        // edge's own direction.
        const f32 s = m_hitDirection.dot(e) < 0.f ? -1.f : 1.f;
        addForce(e * (s * tpl->m_bounceSideForce.get(m_hitLevel)));
        if (m_mover)
            m_mover->setFrictionMultiplier(tpl->m_bounceFriction.get(m_hitLevel));
    }
}

void Bor_BTActionReceiveHit::setupEarthquake(int restart) {
    const Bor_BTActionReceiveHit_Template* tpl = getReceiveTemplate();
    if (!tpl)
        return;
    if (restart && m_animComponent)
        m_animComponent->resetTree();
    if (m_mover) {
        m_mover->setSpeed(Vec2d(0.f, 0.f));
        // An actor in the air is driven down along gravity; one already stuck to an edge only
        // plays the animation. No timer is set, because checkFinished waits for the animation
        // alone.
        if (!m_mover->isStuck())
            addForce(gravityDir() * tpl->m_earthquakeForce.get(m_hitLevel));
    }
}

// --- each frame ------------------------------------------------------------------------

bool Bor_BTActionReceiveHit::update(float dt) {
    const Blackboard* facts = getBlackboard();
    // 1.
    if (facts && facts->hasFact(StringID(HitPending)))
        setupHit(1);
    // 2.
    if (!m_crashed) {
        // Runs after a possible restart, so a new hit is advanced in the frame it is set up. Once
        // crashed, these steps stop and the actor is only held in place.
        switch (getReaction(m_hitType)) {
        case Reaction_Up:
            updatePunchUp(dt);
            break;
        case Reaction_HurtBounce:
            updateHurtBounce(dt);
            break;
        case Reaction_Front:
            updatePunchFront(dt);
            break;
        case Reaction_Earthquake:
            break;
        }
    } else {
        updateCrashed(dt);
    }
    // 3.
    if (m_crashPending) {
        // The flag is cleared before the type is tested, so a collision during a hit of another
        // type is forgotten and not kept for later. Types 0 and 9 are front hits and 1 is an
        // upward one; type 2 shares the upward reaction but does not crash.
        m_crashPending = false;
        if (m_hitType == 0 || m_hitType == 1 || m_hitType == 9)
            setCrashAnim();
    }
    // 4.
    return !checkFinished();
}

// Clamped so that the timer ends at exactly 0, which checkFinished compares with: 0.01 left and dt
// 0.016 give 0, not -0.006.
void Bor_BTActionReceiveHit::updatePunchFront(f32 dt) { m_timer = std::max(m_timer - dt, 0.f); }

void Bor_BTActionReceiveHit::updateHurtBounce(f32 dt) { m_timer = std::max(m_timer - dt, 0.f); }

void Bor_BTActionReceiveHit::updatePunchUp(f32) {
    // Requests are consumed once per update. If both markers came since the last one, off wins and
    // on is dropped with it.
    if (m_gravityOffRequest) {
        if (m_mover)
            m_mover->setGravityMultiplier(0.f);
        m_gravityOff = true;
    } else if (m_gravityOnRequest) {
        if (m_mover)
            m_mover->setGravityMultiplier(1.f);
        m_gravityOff = false;
    }
    m_gravityOffRequest = false;
    m_gravityOnRequest = false;
}

bool Bor_BTActionReceiveHit::checkFinished() const {
    // Without an animation component the animation counts as finished, so it cannot hold the
    // action open.
    const bool animDone = !m_animComponent || m_animComponent->isAnimToPlayFinished();
    if (m_crashed)
        return animDone;
    switch (getReaction(m_hitType)) {
    case Reaction_Up:
        // Both conditions must hold: an animation that ends in the air waits for the landing, and
        // an early landing waits for the animation.
        return m_mover && m_mover->isStuck() && animDone;
    case Reaction_Earthquake:
        return animDone;
    default:
        // Front hits and bounces end by time alone, even if the animation is still playing.
        return m_timer == 0.f;
    }
}

// --- crashes -----------------------------------------------------------------------------

void Bor_BTActionReceiveHit::onEvent(Event* event) {
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        // Markers are only noted here. updatePunchUp applies them, so the other reactions leave
        // gravity alone.
        if (marker->m_name == StringID(friendmarkers::GravityOff))
            m_gravityOffRequest = true;
        else if (marker->m_name == StringID(friendmarkers::GravityOn))
            m_gravityOnRequest = true;
        return;
    }
    EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event);
    if (!blocked || m_crashed)
        return;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(blocked->getPolyline(), blocked->getEdgeIndex(), polyline, edge);
    if (!polyline || !edge)
        return;
    const Vec2d& d = edge->getDirection();
    const Vec2d n(-d.y, d.x);
    // The product is negative when the movement goes into the edge. Edge (1, 0) has normal (0, 1);
    // a movement of (0, -v) gives -v and crashes if v is above CrashSpeed, while sliding along the
    // edge gives 0.
    if (n.dot(blocked->getMovement()) < -CrashSpeed) {
        // The edge is stored as reference and index and resolved again at each use, so no pointer
        // into the polyline is kept between frames.
        m_crashPolyline = polyline->getRef();
        m_crashEdge = blocked->getEdgeIndex();
        m_crashPending = true;
    }
}

void Bor_BTActionReceiveHit::setCrashAnim() {
    Actor* actor = getActor();
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(m_crashPolyline, m_crashEdge, polyline, edge);
    // If the edge can no longer be resolved, the crash is dropped and the running reaction goes
    // on.
    if (!actor || !polyline || !edge)
        return;
    // 1.
    const Vec2d& d = edge->getDirection();
    // The crash point is kept as a distance along the edge. For an edge starting at (4, 0) with
    // direction (0, 1) and an actor at (3.5, 2) it is 2, which updateCrashed turns back into (4,
    // 2).
    m_crashPos = d.dot(actor->get2DPos() - edge->getPos());
    // 2.
    const Vec2d n(-d.y, d.x);
    f32 a = 0.f;
    // The normal is compared with the world's down, not with gravityDir. An edge running along
    // (-1, 0) has normal (0, -1) and product 1, so it is a ceiling, and the reversed direction (1,
    // 0) gives the actor angle 0.
    if (n.dot(Vec2d(0.f, -1.f)) >= CeilingDot) {
        m_verticalCrash = true;
        a = crashSignedAngle(d * -1.f);
    } else {
        m_verticalCrash = false;
        a = crashSignedAngle(n);
        const f32 own = actor->getAngle();
        // The body's x axis may lie along the normal or against it; the one nearer to the current
        // angle is taken, so the actor does not turn upside down. With normal (-1, 0) the angle is
        // -pi; an actor at angle 0 gets pi added and stays at 0. The flip below then records which
        // of the two was chosen.
        if (std::fabs(getShortestAngleDelta(own, a)) >= std::fabs(getShortestAngleDelta(own, a + MTH_PI)))
            a += MTH_PI;
        actor->setFlipped(Vec2d(std::cos(a), std::sin(a)).dot(n) >= 0.f ? 1 : 0);
    }
    // 3.
    m_crashed = true;
    // The mover is switched off so that it no longer moves the actor away from the edge;
    // onDeactivate switches it on again.
    if (m_mover)
        m_mover->setDisabled(1);
    actor->setAngle(a);
}

void Bor_BTActionReceiveHit::updateCrashed(f32) {
    Actor* actor = getActor();
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(m_crashPolyline, m_crashEdge, polyline, edge);
    if (!actor || !polyline || !edge || !m_animComponent)
        return;
    // Rebuilt from the edge as it is now, so the actor stays on its spot if the polyline moves.
    const Vec2d p = edge->getPos() + edge->getDirection() * m_crashPos;
    // The lock is given with a timer, so it is renewed on each update while the crash lasts.
    m_animComponent->lockMagicBox(Vec3d(p.x, p.y, actor->getDepth()), AnimatedComponent::s_MagicBoxLockTimer);
}

void Bor_BTActionReceiveHit::updateAnimInput() {
    if (!m_animComponent)
        return;
    setAIAnimInput(m_animComponent, StringID(friendinputs::ReceiveHitCrash), m_crashed ? 1u : 0u);
    // m_verticalCrash is written only by setCrashAnim and keeps its last value, so this input has
    // meaning only while the crash input is 1.
    setAIAnimInput(m_animComponent, StringID(friendinputs::ReceiveHitCrashVertical), m_verticalCrash ? 1u : 0u);
    setAIAnimInput(m_animComponent, StringID(friendinputs::ReceivedHitLevel), m_hitLevel);
    setAIAnimInput(m_animComponent, StringID(friendinputs::ReceivedHitType), m_hitType);
}

} // namespace ZOK
