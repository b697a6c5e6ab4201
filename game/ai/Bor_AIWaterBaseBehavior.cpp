/*
 * Follows one water polyline through an ObjectRef that is resolved again at each use, a null
 * result counting as no water. setSwimingPolyline is the switch: it tells the old owner and the
 * new one, drops the old measurements and, while the behaviour is current, changes the mover's
 * physics. update measures against that polyline, or looks for one when the reference resolves to
 * nothing, before the base class update runs the action that reads the results.
 */
#include "game/ai/Bor_AIWaterBaseBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/FluidEvents.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// Bor_AIWaterFloatAction tests getSurfaceEdge() against this same value written as a literal, so
// the two must change together.
constexpr u32 NoEdge = 0xFFFFFFFFu;

// The point at ratio along the edge; false when the polyline has no such edge.
bool pointOnEdge(const PolyLine* water, u32 edge, f32 ratio, Vec2d& out) {
    if (!water || edge == NoEdge || edge >= AIUtils::getEdgeCount(water))
        return false;
    const PolyLineEdge& e = water->getEdgeAt(edge);
    // The ratio scales the whole edge vector: an edge at (2, 0) with vector (4, 0) and ratio 0.25
    // gives (3, 0).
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
      m_closestRatio(0.f), m_waterResistance(5.f), m_closestDist(0.f), m_surfaceDist(0.f), m_atSurface(0), m_inside(0),
      m_active(0) {}

Bor_AIWaterBaseBehavior::~Bor_AIWaterBaseBehavior() {
    // Passing last keeps sendSwiming from reading through m_physComponent, a pointer to a
    // component this behaviour does not own.
    if (PolyLine* water = AIUtils::getPolyLine(m_swimPolyline))
        sendSwiming(water, 0, true);
}

const Bor_AIWaterBaseBehavior_Template* Bor_AIWaterBaseBehavior::getWaterTemplate() const {
    // Shared fallback for a template of another class, so the result is never null and callers
    // dereference it unchecked.
    static const Bor_AIWaterBaseBehavior_Template s_defaults;
    const Bor_AIWaterBaseBehavior_Template* tpl = DynamicCast<Bor_AIWaterBaseBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIWaterBaseBehavior::onActorLoaded(Pickable::HotReloadType) {
    m_physComponent = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
}

void Bor_AIWaterBaseBehavior::onActivate() {
    m_active = 1;
    // A water set before activation changed no physics, because m_active was still 0; it is
    // applied here. With no water this puts the mover on its land settings.
    setSwimingPolylineParameters(AIUtils::getPolyLine(m_swimPolyline));
}

void Bor_AIWaterBaseBehavior::updateSoundInputs() {
    AIBehavior::updateSoundInputs();
    SoundComponent* sound = m_aiComponent ? m_aiComponent->getSoundComponent() : nullptr;
    if (!sound)
        return;
    const i32 index = sound->findInputIndex(StringID(DistanceFromSurfaceInput));
    if (index >= 0)
        sound->getInputs()[u32(index)].setValue(m_surfaceDist);
}

void Bor_AIWaterBaseBehavior::setSwimingPolylineParameters(const PolyLine* water) {
    if (!m_physComponent)
        return;
    if (water) {
        // The first edge speaks for the whole polyline; the count test keeps an empty one from
        // being indexed.
        const GameMaterial_Template* material =
            AIUtils::getEdgeCount(water) > 0 ? World::getGameMaterial(water->getEdgeAt(0).getGameMaterial()) : nullptr;
        m_waterResistance = material ? material->getSwimResistance() : s_defaultWaterResistance;
        m_physComponent->setWaterResistance(m_waterResistance);
        m_physComponent->setGravityMultiplier(getWaterTemplate()->m_waterGravityMultiplier);
        m_physComponent->setRotationEnabled(0);
    } else {
        m_physComponent->setWaterResistance(0.f);
        const PhysComponent_Template* own = m_physComponent->getStickTemplate();
        // Goes back to the template's multiplier, or 1 without a template. m_waterResistance is
        // left alone, so getWaterResistance() still reports the last water after leaving it.
        m_physComponent->setGravityMultiplier(own ? own->getGravityMultiplier() : 1.f);
        m_physComponent->setRotationEnabled(1);
    }
}

void Bor_AIWaterBaseBehavior::onDeactivate() {
    // Must run while m_active is still 1: setSwimingPolyline restores the mover only then, and
    // clearing the flag first would leave it with water physics on land.
    setSwimingPolyline(ObjectRef());
    m_active = 0;
    AIBehavior::onDeactivate();
}

void Bor_AIWaterBaseBehavior::sendSwiming(PolyLine* water, i32 entering, bool last) {
    if (!water || !m_actor)
        return;
    EventSwiming swiming;
    swiming.setActor(m_actor->getRef());
    swiming.setInWater(entering);
    // Speed, multiplier and weight are sent both ways, but the radius only on entry; a leave sends
    // 0 in its place.
    if (m_physComponent && !last) {
        swiming.setVector(m_physComponent->getSpeed());
        swiming.setValue1(entering ? m_physComponent->getRadius() : 0.f);
        swiming.setValue2(m_physComponent->getThirdMultiplier());
        swiming.setValue3(m_physComponent->getWeight());
    }
    AIUtils::sendToPolylineOwner(water, &swiming);
}

void Bor_AIWaterBaseBehavior::setSwimingPolyline(ObjectRef polyline) {
    if (polyline == m_swimPolyline)
        return;
    // The old owner is told before m_swimPolyline is overwritten, while the reference still leads
    // to it. It also hears before the mover's settings change below.
    if (PolyLine* old = AIUtils::getPolyLine(m_swimPolyline))
        sendSwiming(old, 0);
    m_swimPolyline = polyline;
    m_inside = 0;
    m_atSurface = 0;
    m_closestDist = 0.f;
    m_surfaceDist = 0.f;
    // Indices belong to one polyline. Left over, they could pass the range test on the new one and
    // name an unrelated edge until the next measurement.
    m_surfaceEdge = NoEdge;
    m_closestEdge = NoEdge;
    PolyLine* water = AIUtils::getPolyLine(m_swimPolyline);
    if (water)
        sendSwiming(water, 1);
    if (m_active)
        setSwimingPolylineParameters(water);
}

void Bor_AIWaterBaseBehavior::update(f32 dt) {
    if (m_actor) {
        if (PolyLine* water = AIUtils::getPolyLine(m_swimPolyline)) {
            // The surface is searched against gravity, so the direction is negated below: gravity
            // (0, -1) searches along (0, 1).
            const Vec2d down = m_aiComponent ? m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, -1.f);
            int atSurface = 0;
            int inside = 0;
            AIUtils::getSwimingPolylineData(water, m_actor->getPos(), Vec2d(-down.x, -down.y), SurfaceThreshold,
                                            m_surfaceEdge, m_surfaceRatio, atSurface, m_closestEdge, m_closestRatio,
                                            inside);
            m_atSurface = atSurface;
            m_inside = inside;
            Vec2d point;
            // Out of the water, an actor at (0, 0) with its closest point at (3, 4) gets 5.
            // Inside, the test short-circuits and the distance is 0.
            m_closestDist = !m_inside && pointOnEdge(water, m_closestEdge, m_closestRatio, point)
                                ? distance(m_actor->get2DPos(), point)
                                : 0.f;
            m_surfaceDist =
                pointOnEdge(water, m_surfaceEdge, m_surfaceRatio, point) ? distance(m_actor->get2DPos(), point) : 0.f;
        } else {
            m_closestDist = 0.f;
            m_surfaceDist = 0.f;
            // A region found here is only adopted, which announces the entry; its distances stay 0
            // until the next update measures them.
            if (PolyLine* region = AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), StringID(SwimRegionId),
                                                              m_actor->get2DPos()))
                setSwimingPolyline(region->getRef());
        }
    }
    // Comes last so that the action works with this frame's surface edge and ratio; run earlier,
    // it would steer by the previous frame's.
    AIBehavior::update(dt);
}

} // namespace ZOK
