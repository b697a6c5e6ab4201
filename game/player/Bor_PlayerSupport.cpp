// Two co-operative moves and one scripted move of the hero. A standing hero
// who holds the stick up is a support: partners landing on his head ask him
// whether they may stand there (UpdateSupport), and he keeps the list of
// those he carries until he stops supporting or lays them down. A carried
// hero stands on a pedestal: he hops onto the support's head point in a
// quarter of a second along an arc, then follows that point every frame
// (UpdateSupported) until the pedestal is released or lost. A move to a
// point writes the stick input each frame until the hero reaches it.
//
// Main thread only.
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

constexpr f32 PedestalHopTime = 0.25f; // seconds of the hop onto a pedestal
constexpr u32 NoBone = 0xFFFFFFFFu;

bool supportZero(const Vec2d& v) { return v.x == 0.f && v.y == 0.f; }

f32 supportClamp(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Unit vector of v, zero below 1e-10 squared length.
Vec2d supportUnit(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    if (sq < 1e-10f)
        return Vec2d(0.f, 0.f);
    const f32 len = std::sqrt(sq);
    return Vec2d(v.x / len, v.y / len);
}

// The angle of a unit direction: acos of x, negated unless y > 0.
f32 supportAngleOf(const Vec2d& dir) {
    const f32 a = std::acos(supportClamp(dir.x, -1.f, 1.f));
    return dir.y > 0.f ? a : -a;
}

} // namespace

f32 Bor_PlayerControllerComponent::getScaleRatio() const {
    if (!m_actor)
        return 1.f;
    // Data may give an initial scale of 0: the ratio is then 1, never a
    // division by zero.
    const f32 initial = m_actor->getWorldInitialScale().x;
    if (initial == 0.f)
        return 1.f;
    return m_actor->getScale().x / initial;
}

// --- the support -------------------------------------------------------------

Vec2d Bor_PlayerControllerComponent::getPedestalPos() {
    const AnimatedComponent* anim = getAnimComponent();
    if (!anim)
        return Vec2d(0.f, 0.f);
    // A missing bone is stored too, and looked up again on the next call.
    if (m_pedestalBoneIndex == NoBone)
        m_pedestalBoneIndex = u32(anim->getBoneIndex(StringID(Bor_PlayerInputIds::BonePedestalHead)));
    Vec2d pos(0.f, 0.f);
    if (m_pedestalBoneIndex != NoBone && anim->getBonePos(m_pedestalBoneIndex, pos, 0))
        return pos;
    return Vec2d(0.f, 0.f);
}

void Bor_PlayerControllerComponent::UpdateSupport(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "the singletons record makes the physics world");
    if (!m_actor || !tpl || !world)
        return;
    // 1. No head point, no support.
    const Vec2d p = getPedestalPos();
    if (supportZero(p))
        return;
    // 2. The phantoms around the head point.
    const f32 ratio = getScaleRatio();
    const PhysShapeCircle probe(ratio * tpl->m_supportProbeRadius);
    PhysContactsContainer contacts;
    world->collidePhantoms(p, p, m_actor->getAngle(), &probe, m_actor->getDepth(), CollisionGroup_Actor, contacts);
    // 3, 4. Each actor near enough is asked whether it lands on the head.
    const f32 maxDistance = ratio * tpl->m_supportMaxDistance;
    const ObjectRef self = m_actor->getRef();
    for (const SCollidableContact& contact : contacts) {
        if (contact.m_owner == self)
            continue;
        Actor* owner = ActorRef(contact.m_owner).getActor();
        if (!owner || m_supportedPlayers.find(contact.m_owner) >= 0)
            continue;
        if ((owner->get2DPos() - p).sqrnorm() > maxDistance * maxDistance)
            continue;
        Bor_EventCheckPedestalSupport check;
        check.setSender(self);
        check.m_position = p;
        check.m_flag = 0;
        owner->onEvent(&check);
        if (check.m_flag)
            m_supportedPlayers.push_back(contact.m_owner);
    }
}

void Bor_PlayerControllerComponent::checkSetPedestal(int& becameSupport, int& released, int& supportReset) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl)
        return;
    // 1. The wish, on the stick's own axes: up, within the tolerance of
    // straight up.
    bool wish = false;
    const Vec2d& raw = m_analogMoveData.m_rawVector;
    if (m_moveData.m_moveDir == MoveDir_Up && !(std::fabs(raw.x) < 1e-5f && std::fabs(raw.y) < 1e-5f)) {
        const f32 angle = supportAngleOf(supportUnit(raw));
        wish = std::fabs(angle - MTH_PIBY2) < tpl->m_pedestalStickAngle.ToRadians();
    }
    // 2. After a crouch the stick must be let go once.
    if (m_moveFlags & MoveFlag_Crouching)
        released = 0;
    else if (released == 0 && !wish)
        released = 1;
    // 3.
    int r = 0;
    if (released != 0 && !(m_moveFlags & (MoveFlag_LowRoof | MoveFlag_Sprinting))) {
        if (m_moveFlags & MoveFlag_Supporting) {
            supportReset = 0;
            if (m_supportedPlayers.empty()) {
                r = wish ? 1 : 0;
            } else {
                // A carrying support lays his passengers down with down: he
                // keeps supporting until his laying animation has played out.
                bool layingStarted = false;
                if (m_moveData.m_moveDir == MoveDir_Down && !(m_moveFlags & MoveFlag_LayingDown)) {
                    setLayingDown(1);
                    layingStarted = true;
                }
                r = 1;
                if ((m_moveFlags & MoveFlag_LayingDown) && !layingStarted) {
                    const AnimatedComponent* anim = getAnimComponent();
                    if (!anim || anim->isAnimToPlayFinished()) {
                        setLayingDown(0);
                        r = 0;
                    }
                }
            }
        } else {
            r = wish ? 1 : 0;
        }
    }
    // 4. Support ends for every passenger at once.
    const int supporting = (m_moveFlags & MoveFlag_Supporting) ? 1 : 0;
    if (r != supporting) {
        setSupporting(r);
        if (!r && !m_supportedPlayers.empty())
            m_supportedPlayers.clear();
    }
    // 5.
    if (r)
        becameSupport = 1;
}

// --- standing on a pedestal -----------------------------------------------------

void Bor_PlayerControllerComponent::UpdateSupported(f32 dt) {
    if (!m_actor)
        return;
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    // 1.
    Actor* support = m_pedestalActor.getActor();
    if (!support) {
        m_pedestalSupported = 0;
        return;
    }
    // 2. The support tells where his head is, as long as he carries us.
    Bor_EventQueryPedestalInfo info;
    info.setSender(m_actor->getRef());
    support->onEvent(&info);
    if (!info.m_isPedestal) {
        m_pedestalSupported = 0;
        return;
    }
    // 3.
    const Vec2d g = m_currentGravityDir;
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    const f32 radius = mover ? mover->getRadius() : m_actor->getRadius();
    m_pedestalDropAllowed = info.m_flag;
    m_pedestalTarget = info.m_pedestalPos - g * radius;
    // 4. Upright against gravity.
    f32 upright = std::acos(supportClamp(-g.y, -1.f, 1.f));
    if (!(g.x > 0.f))
        upright = -upright;
    // 5. Standing: on the head point.
    if (m_pedestalHopTimer == 0.f) {
        m_actor->set2DPos(m_pedestalTarget);
        m_actor->setAngle(upright);
        return;
    }
    // 6. Hopping: along the arc, rising with an ease out, falling with an
    // ease in, in world axes.
    const f32 t = supportClamp(1.f - m_pedestalHopTimer / PedestalHopTime, 0.f, 1.f);
    const f32 h = (tpl ? tpl->m_pedestalHopHeight : 1.f) * getScaleRatio();
    const Vec2d s = m_pedestalHopStart, e = m_pedestalTarget;
    Vec2d at(s.x + t * (e.x - s.x), 0.f);
    if (t < 0.5f) {
        const f32 u = t / 0.5f;
        at.y = s.y + (1.f - (1.f - u) * (1.f - u)) * h;
    } else {
        const f32 u = (t - 0.5f) / 0.5f;
        at.y = (s.y + h) + u * u * (e.y - (s.y + h));
    }
    const f32 angle = m_actor->getAngle();
    m_actor->set2DPos(at);
    m_actor->setAngle(angle + getShortestAngleDelta(angle, upright) * t);
    // 7.
    m_pedestalHopTimer = m_pedestalHopTimer - dt > 0.f ? m_pedestalHopTimer - dt : 0.f;
}

void Bor_PlayerControllerComponent::startOnPedestal(ObjectRef support, const Vec2d& pedestalPos) {
    if (!m_actor)
        return;
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    const f32 radius = mover ? mover->getRadius() : m_actor->getRadius();
    m_pedestalActor = ActorRef(support);
    m_pedestalSupported = 1;
    m_pedestalTarget = pedestalPos - m_currentGravityDir * radius;
    m_pedestalHopTimer = PedestalHopTime;
    m_pedestalHopStart = m_actor->get2DPos();
    if (mover) {
        mover->setDisabled(1);
        mover->setSpeed(Vec2d(0.f, 0.f));
    }
    const Actor* supportActor = m_pedestalActor.getActor();
    m_pedestalLastPos = supportActor ? supportActor->get2DPos() : Vec2d(0.f, 0.f);
}

void Bor_PlayerControllerComponent::stopOnPedestal() {
    // The falling and jump states call this on every entry: without a
    // pedestal there is nothing to leave, and the support left last, the
    // lock timer and the mover's switch (which another owner may hold off)
    // stay as they are.
    if (!m_pedestalActor.isValid())
        return;
    if (Actor* support = m_pedestalActor.getActor()) {
        Bor_EventReleasePedestal release;
        if (m_actor)
            release.setSender(m_actor->getRef());
        support->onEvent(&release);
    }
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    m_pedestalLockTimer = tpl ? tpl->m_pedestalLockTime : 0.5f;
    m_lastPedestalActor = m_pedestalActor;
    m_pedestalActor = ActorRef();
    m_pedestalHopTimer = 0.f;
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        mover->setDisabled(0);
}

// --- move to a point ----------------------------------------------------------------

void Bor_PlayerControllerComponent::setMoveToPoint(const Vec2d& point, f32 tolerance) {
    m_moveToPointActive = 1;
    m_moveToPointFirstFrame = 1;
    m_moveToPointReached = 0;
    m_moveToPointTarget = point;
    m_moveToPointTolerance = tolerance;
    enablePhantom(0);
}

void Bor_PlayerControllerComponent::resetMoveToPoint() {
    if (!m_moveToPointActive)
        return;
    m_moveToPointActive = 0;
    m_moveToPointFirstFrame = 0;
    m_moveToPointTarget = Vec2d(0.f, 0.f);
    enablePhantom(1);
}

void Bor_PlayerControllerComponent::updateMoveToPoint() {
    // 1.
    if (!m_actor || getCurrentState() == &m_stateDeadSoul)
        return;
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    const f32 radius = mover ? mover->getRadius() : m_actor->getRadius();
    // 2. The feet walk to the point; a swimmer's centre swims to it.
    const Vec2d from = m_swimInside ? m_actor->get2DPos() : AIUtils::getFeetPos(m_actor);
    Vec2d delta = m_moveToPointTarget - from;
    const f32 d2 = delta.sqrnorm();
    // 3. Near the point on the ground, the target as seen along the edge.
    if (m_stance != Stance_Swim && d2 < radius * radius && mover && mover->isStuck())
        if (const PolyLineEdge* edge = mover->getStickedEdge()) {
            const Vec2d& dir = edge->getDirection();
            const Vec2d onLine = edge->getPos() + dir * dir.dot(m_moveToPointTarget - edge->getPos());
            delta = onLine - from;
        }
    // 4.
    if ((m_swimInside && d2 < 0.5f) || d2 < m_moveToPointTolerance * m_moveToPointTolerance) {
        finishMoveToPoint(from);
        return;
    }
    // 5. Only what the steps below write remains of this frame's input.
    const Vec2d dir = supportUnit(delta);
    cleanListener();
    // 6. Swimming: both axes.
    if (m_swimInside) {
        const f32 axes[2][2] = {{dir.x, delta.x}, {dir.y, delta.y}};
        f32 out[2];
        for (u32 c = 0; c < 2; ++c) {
            const f32 d = axes[c][0], remaining = std::fabs(axes[c][1]);
            const f32 v = d >= 0.f ? (d < remaining ? d : remaining) : -remaining;
            out[c] = supportClamp(v, -1.f, 1.f);
        }
        m_inputMoveX = out[0];
        m_inputMoveY = out[1];
        return;
    }
    // 7. A point above: a jump.
    const Vec2d g = m_currentGravityDir;
    const f32 projected2 = delta.sqrnorm();
    if (projected2 > 1.f && g.dot(dir) < -0.8f)
        updateMoveToPointUp();
    // 8. The end of the walk: an overshoot, or the point straight above
    // or below and near.
    const Vec2d side(-g.y, g.x);
    const f32 s = side.dot(dir);
    if (!m_moveToPointFirstFrame) {
        if (std::fabs(s) > 0.8f) {
            const Vec2d moved = m_actor->get2DPos() - m_previousPosition;
            if (moved.dot(dir) < 0.f && std::fabs(moved.dot(side)) > 0.05f) {
                finishMoveToPoint(from);
                return;
            }
        } else if (s > -0.1f && s < 0.1f && projected2 < (2.f * radius) * (2.f * radius)) {
            finishMoveToPoint(from);
            return;
        }
    }
    // 9.
    if (s > 0.f)
        updateMoveToPointRight();
    else if (s < 0.f)
        updateMoveToPointLeft();
    m_moveToPointFirstFrame = 0;
}

void Bor_PlayerControllerComponent::finishMoveToPoint(const Vec2d& from) {
    if (!m_swimInside && m_actor) {
        const Vec2d to = m_actor->get2DPos() + (m_moveToPointTarget - from);
        m_actor->updateComponentPosAngle(Vec3d(to.x, to.y, m_actor->getDepth()), m_actor->getAngle(), this);
    }
    m_moveToPointReached = 1;
}

void Bor_PlayerControllerComponent::updateMoveToPointRight() {
    m_inputMoveX = 1.f;
    if (getCurrentState() != &m_stateIdle && !isDead())
        changeState(&m_stateIdle);
}

void Bor_PlayerControllerComponent::updateMoveToPointLeft() {
    m_inputMoveX = -1.f;
    if (getCurrentState() != &m_stateIdle && getCurrentState() != &m_stateDeadSoul)
        changeState(&m_stateIdle);
}

void Bor_PlayerControllerComponent::updateMoveToPointUp() {
    if (getCurrentState() != &m_stateJump && getCurrentState() != &m_stateDeadSoul) {
        m_jumpMoveScale = 1.f;
        m_jumpStillScale = 1.f;
        m_jumpSidePush = 0.f;
        changeState(&m_stateJump);
    }
    m_inputJumpHeld = 1;
}

} // namespace ZOK
