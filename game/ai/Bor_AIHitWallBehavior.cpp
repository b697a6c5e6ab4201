/*
 * Turns a flying actor's collision with a polyline edge into a pinned pose, then undoes it. The
 * path is canHitWall to judge the event, setData to keep its polyline, edge index and contact, and
 * onActivate to resolve them again and set up the pose, so setData has to come before activation.
 * The height probe runs in both the judging and the setup, and the two calls must keep the same
 * arguments to agree. The mover's disabled flag and m_flipped record what has to be undone on
 * deactivation.
 */
#include "game/ai/Bor_AIHitWallBehavior.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"

namespace ZOK {

namespace {

// The wall test's reach above the contact.
constexpr f32 WallProbeHeight = 3.f;

// Walking down a wall whose edge points downward.
int wallBackward(const PolyLineEdge& edge) { return edge.getVector().y < 0.f ? 1 : 0; }

} // namespace

Bor_AIHitWallBehavior_Template::Bor_AIHitWallBehavior_Template() : m_minImpactAngle(0.0872665f) {}

Bor_AIHitWallBehavior_Template::~Bor_AIHitWallBehavior_Template() { delete m_hitWallAction; }

// The order of these calls is the order of the data. The spare float takes part although the
// behaviour makes no use of it; dropping it would change the layout.
void Bor_AIHitWallBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_hitWallAction, flags);
    serializer->Serialize(nullptr, m_lowWallHeight);
    serializer->Serialize(nullptr, m_minWallHeight);
    serializer->Serialize(nullptr, m_flipOnWall);
    serializer->Serialize(nullptr, m_minImpactAngle);
    serializer->Serialize(nullptr, m_spareA);
}

AIBehavior* Bor_AIHitWallBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIHitWallBehavior();
}

const Bor_AIHitWallBehavior_Template* Bor_AIHitWallBehavior::getHitWallTemplate() const {
    return DynamicCast<Bor_AIHitWallBehavior_Template>(m_template);
}

void Bor_AIHitWallBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AIHitWallBehavior_Template* tpl = getHitWallTemplate();
    // The action is created only while the behaviour has none, so loading the actor again does not
    // add a second one.
    if (tpl && m_actions.empty())
        m_hitWallAction = createAiAction(tpl->m_hitWallAction);
    m_phantomComponent = m_actor ? m_actor->GetComponent<PhantomComponent>() : nullptr;
    m_stickPhys = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    // The listener is the AI component, not this behaviour, which gets the event through
    // canHitWall and setData.
    if (m_actor)
        m_actor->registerEvent(EventBlockedByPolyline::GetClassCRCStatic(), m_aiComponent);
}

int Bor_AIHitWallBehavior::canHitWall(EventBlockedByPolyline* event) {
    const Bor_AIHitWallBehavior_Template* tpl = getHitWallTemplate();
    if (!event || !tpl || !m_aiComponent || m_aiComponent->getLastHitLevel() == 0)
        return 0;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(event->getPolyline(), event->getEdgeIndex(), polyline, edge);
    if (!polyline || !edge)
        return 0;
    Vec2d v = m_stickPhys ? m_stickPhys->getSpeed() : Vec2d(0.f, 0.f);
    const f32 sq = v.sqrnorm();
    // A near-zero speed is not normalised, which avoids dividing by zero. The zero vector then
    // gives d = 0, an angle of 90 degrees, so a motionless actor passes the angle test.
    v = sq <= 1e-10f ? Vec2d(0.f, 0.f) : v * (1.f / std::sqrt(sq));
    // The absolute value makes travel up or down the edge count alike, so the angle runs from 0
    // (sliding along it) to 90 degrees (head on). Velocity (0.6, -0.8) on an edge (0, 1) gives d =
    // 0.8, about 37 degrees. Rounding can push d above 1, where acos has no result, hence the 0.
    const f32 d = std::fabs(v.dot(edge->getDirection()));
    const f32 impact = d > 1.f ? 0.f : std::acos(d);
    if (!(impact > tpl->m_minImpactAngle.ToRadians()))
        return 0;
    const AIUtils::EdgeType type = AIUtils::getEdgeType(*edge);
    // A ceiling counts whatever its size; only walls go through the height probe.
    if (type == AIUtils::EdgeType_Roof)
        return 1;
    if (type != AIUtils::EdgeType_Wall)
        return 0;
    f32 height = 0.f;
    Vec2d top(0.f, 0.f);
    AIUtils::isWall(wallBackward(*edge), event->getContact(), polyline, event->getEdgeIndex(), WallProbeHeight,
                    m_aiComponent->getCurrentGravityDir(), height, top);
    return height >= tpl->m_minWallHeight ? 1 : 0;
}

void Bor_AIHitWallBehavior::setData(EventBlockedByPolyline* event) {
    if (!event)
        return;
    m_polyline = event->getPolyline();
    m_edgeIndex = event->getEdgeIndex();
    m_contactPos = event->getContact();
}

void Bor_AIHitWallBehavior::onActivate() {
    m_firstFrame = 1;
    m_flipped = 0;
    startHitWall();
}

void Bor_AIHitWallBehavior::startHitWall() {
    const Bor_AIHitWallBehavior_Template* tpl = getHitWallTemplate();
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(m_polyline, m_edgeIndex, polyline, edge);
    if (!tpl || !polyline || !edge || !m_actor)
        return;
    const bool roof = AIUtils::getEdgeType(*edge) == AIUtils::EdgeType_Roof;
    Vec2d pin = m_contactPos;
    if (roof) {
        m_wallKind = WallKind_Ceiling;
    } else {
        f32 height = 0.f;
        Vec2d top(0.f, 0.f);
        const Vec2d gravity = m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
        AIUtils::isWall(wallBackward(*edge), m_contactPos, polyline, m_edgeIndex, WallProbeHeight, gravity, height,
                        top);
        // Nothing has been changed on the actor or mover yet, so leaving here needs no undoing.
        if (height < tpl->m_minWallHeight) {
            if (m_aiComponent)
                m_aiComponent->onBehaviorFinished();
            return;
        }
        // With the default limits of 0.5 and 1, a height of 0.7 is a low wall pinned at its top,
        // and 1.0 is a full wall pinned at the contact.
        if (height < tpl->m_lowWallHeight) {
            pin = top;
            m_wallKind = WallKind_LowWall;
        } else {
            m_wallKind = WallKind_Wall;
        }
    }
    m_pinPoint = pin;
    // restoreAfterHitWall restores the angle and mover only if it finds this flag set.
    if (m_stickPhys)
        m_stickPhys->setDisabled(1, 0, 1);
    m_savedPos = m_actor->get2DPos();
    m_savedAngle = m_actor->getAngle();
    if (m_animatedComponent)
        m_animatedComponent->lockMagicBox(Vec3d(pin.x, pin.y, m_actor->getDepth()),
                                          AnimatedComponent::s_MagicBoxLockTimer);
    const Vec2d& dir = edge->getDirection();
    const Vec2d normal(-dir.y, dir.x);
    // acos covers only 0 to pi, so the sign comes from normal.y. A ceiling edge (-1, 0) has normal
    // (0, -1): acos(0) is pi/2, negated to -pi/2. The clamp keeps rounding from pushing acos out
    // of its domain.
    f32 angle = std::acos(std::clamp(normal.x, -1.f, 1.f));
    if (normal.y <= 0.f)
        angle = -angle;
    // This reads the facing from before the turn below; swapping the two steps would add the half
    // turn in the wrong case.
    if (m_actor->isFlipped())
        angle += MTH_PI;
    m_actor->setAngle(angle);
    if (tpl->m_flipOnWall && !roof) {
        m_flipped = 1;
        m_actor->setFlipped(!m_actor->isFlipped());
    }
    setAction(m_hitWallAction, 0);
}

void Bor_AIHitWallBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    // The first update after activation leaves m_inAir as it was; the mover is consulted from the
    // second one on.
    if (m_firstFrame) {
        m_firstFrame = 0;
        return;
    }
    m_inAir = m_stickPhys && !m_stickPhys->isStuck() ? 1 : 0;
}

void Bor_AIHitWallBehavior::updateAnimInputs() {
    AIBehavior::updateAnimInputs();
    setAIAnimInput(m_animatedComponent, StringID("IsInAir"), u32(m_inAir));
    setAIAnimInput(m_animatedComponent, StringID(WallKindInput), u32(m_wallKind));
}

void Bor_AIHitWallBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    restoreAfterHitWall();
}

// Clearing m_flipped and enabling the mover make a second call do nothing. Forces and speed are
// zeroed so the actor leaves the wall from rest, not with its impact speed.
void Bor_AIHitWallBehavior::restoreAfterHitWall() {
    if (m_flipped && m_actor) {
        m_flipped = 0;
        m_actor->setFlipped(!m_actor->isFlipped());
    }
    if (m_stickPhys && m_stickPhys->isDisabled()) {
        if (m_actor)
            m_actor->setAngle(m_savedAngle);
        if (m_animatedComponent)
            m_animatedComponent->releaseMagicBox();
        m_stickPhys->setDisabled(0);
        m_stickPhys->resetForces();
        m_stickPhys->setSpeed(Vec2d(0.f, 0.f));
    }
}

// This only reports the end; the pose is undone in onDeactivate.
void Bor_AIHitWallBehavior::onActionFinished() {
    if (m_aiComponent)
        m_aiComponent->onBehaviorFinished();
}

} // namespace ZOK
