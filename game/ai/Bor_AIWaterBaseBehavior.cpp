#include "game/ai/Bor_AIWaterBaseBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/FluidEvents.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

constexpr u32 NoEdge = 0xFFFFFFFFu;

// The point at ratio along the edge; false when the polyline has no such edge.
bool pointOnEdge(const PolyLine* water, u32 edge, f32 ratio, Vec2d& out) {
    if (!water || edge == NoEdge || edge >= AIUtils::getEdgeCount(water))
        return false;
    const PolyLineEdge& e = water->getEdgeAt(edge);
    out = e.getPos() + e.getVector() * ratio;
    return true;
}

f32 distance(const Vec2d& a, const Vec2d& b) {
    const Vec2d d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

} // namespace

void Bor_AIWaterBaseBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_waterGravityMultiplier);
}

Bor_AIWaterBaseBehavior::Bor_AIWaterBaseBehavior()
    : m_physComponent(nullptr), m_swimPolyline(), m_surfaceEdge(NoEdge), m_surfaceRatio(0.f), m_closestEdge(NoEdge),
      m_closestRatio(0.f), m_closestDist(0.f), m_surfaceDist(0.f), m_atSurface(0), m_inside(0), m_active(0) {}

Bor_AIWaterBaseBehavior::~Bor_AIWaterBaseBehavior() {
    if (PolyLine* water = AIUtils::getPolyLine(m_swimPolyline))
        sendSwiming(water, 0);
}

const Bor_AIWaterBaseBehavior_Template* Bor_AIWaterBaseBehavior::getWaterTemplate() const {
    static const Bor_AIWaterBaseBehavior_Template s_defaults;
    const Bor_AIWaterBaseBehavior_Template* tpl = DynamicCast<Bor_AIWaterBaseBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIWaterBaseBehavior::onActorLoaded(Pickable::HotReloadType) {
    m_physComponent = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
}

void Bor_AIWaterBaseBehavior::onActivate() { m_active = 1; }

void Bor_AIWaterBaseBehavior::onDeactivate() {
    setSwimingPolyline(ObjectRef());
    m_active = 0;
    AIBehavior::onDeactivate();
}

void Bor_AIWaterBaseBehavior::sendSwiming(PolyLine* water, i32 entering) {
    if (!water || !m_actor)
        return;
    EventSwiming swiming;
    swiming.setActor(m_actor->getRef());
    swiming.setInWater(entering);
    if (entering && m_physComponent) {
        swiming.setVector(m_physComponent->getSpeed());
        swiming.setValue1(m_physComponent->getRadius());
    }
    AIUtils::sendToPolylineOwner(water, &swiming);
}

void Bor_AIWaterBaseBehavior::setSwimingPolyline(ObjectRef polyline) {
    if (polyline == m_swimPolyline)
        return;
    if (PolyLine* old = AIUtils::getPolyLine(m_swimPolyline))
        sendSwiming(old, 0);
    m_swimPolyline = polyline;
    m_inside = 0;
    m_atSurface = 0;
    m_closestDist = 0.f;
    m_surfaceDist = 0.f;
    m_surfaceEdge = NoEdge;
    m_closestEdge = NoEdge;
    if (PolyLine* water = AIUtils::getPolyLine(m_swimPolyline))
        sendSwiming(water, 1);
}

void Bor_AIWaterBaseBehavior::update(f32 dt) {
    if (m_actor) {
        if (PolyLine* water = AIUtils::getPolyLine(m_swimPolyline)) {
            const Vec2d down = m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
            int atSurface = 0;
            int inside = 0;
            AIUtils::getSwimingPolylineData(water, m_actor->getPos(), Vec2d(-down.x, -down.y), SurfaceThreshold,
                                            m_surfaceEdge, m_surfaceRatio, atSurface, m_closestEdge, m_closestRatio,
                                            inside);
            m_atSurface = atSurface;
            m_inside = inside;
            Vec2d point;
            m_closestDist = !m_inside && pointOnEdge(water, m_closestEdge, m_closestRatio, point)
                                ? distance(m_actor->get2DPos(), point)
                                : 0.f;
            m_surfaceDist =
                pointOnEdge(water, m_surfaceEdge, m_surfaceRatio, point) ? distance(m_actor->get2DPos(), point) : 0.f;
        } else {
            m_closestDist = 0.f;
            m_surfaceDist = 0.f;
            if (PolyLine* region = AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), StringID(SwimRegionId),
                                                              m_actor->get2DPos()))
                setSwimingPolyline(region->getRef());
        }
    }
    AIBehavior::update(dt);
}

} // namespace ZOK
