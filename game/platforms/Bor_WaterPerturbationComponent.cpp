/*
 * Announces an actor as a swimmer to the water around it, lets it drift, and floats an effect
 * actor on the surface above it. Update settles the perturbation point first; updateWaterData then
 * picks the water and queries its surface, updatePos moves the actor and updateFX places the
 * effect. These steps share m_water: while it is not valid the actor does not wander and the
 * effect is dropped. They use the actor unchecked, relying on the test at the top of Update. The
 * first Update and onEvent together decide when a link child starts running.
 */
#include "game/platforms/Bor_WaterPerturbationComponent.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/EventActivate.h"
#include "engine/events/FluidEvents.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkManager.h"

namespace ZOK {

namespace {
// The region type of water one swims in ("Swim").
constexpr u32 SwimRegionType = 0x4B05AAA2u;
// The surface is looked for straight up from the perturbation point, within
// this of it counting as near.
constexpr f32 SurfaceLimit = 1.f;

// The settings come from the template, one set per axis, so the two curves can be tuned apart. The
// offsets are drawn last, once the settings are in place.
void setUpNoise(PerlinNoise& noise, f32 frequency, f32 persistence, u32 octaves) {
    noise.setPersistence(persistence);
    noise.setOctaveCount(octaves);
    noise.setFrequency(frequency);
    noise.drawOffsets();
}
} // namespace

// The fields are passed without a name, so the order of these calls is the record's layout: moving
// or dropping one would shift the fields after it. The base class's fields come first.
void Bor_WaterPerturbationComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_surfaceFXPath);
    serializer->Serialize(nullptr, m_wanderRangeX);
    serializer->Serialize(nullptr, m_wanderFrequencyX);
    serializer->Serialize(nullptr, m_wanderPersistenceX);
    serializer->Serialize(nullptr, m_wanderOctavesX);
    serializer->Serialize(nullptr, m_wanderRangeY);
    serializer->Serialize(nullptr, m_wanderFrequencyY);
    serializer->Serialize(nullptr, m_wanderPersistenceY);
    serializer->Serialize(nullptr, m_wanderOctavesY);
    serializer->Serialize(nullptr, m_wanderSpeed);
    serializer->Serialize(nullptr, m_swimRadius);
    serializer->Serialize(nullptr, m_swimInfluence);
    serializer->Serialize(nullptr, m_swimWeight);
    serializer->Serialize(nullptr, m_useInfluenceQuery);
}

ActorComponent* Bor_WaterPerturbationComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WaterPerturbationComponent();
}

u32 Bor_WaterPerturbationComponent_Template::getComponentClassCRC() const {
    return Bor_WaterPerturbationComponent::GetClassCRCStatic();
}

const Bor_WaterPerturbationComponent_Template* Bor_WaterPerturbationComponent::getPerturbationTemplate() const {
    return DynamicCast<Bor_WaterPerturbationComponent_Template>(m_template);
}

Bor_WaterPerturbationComponent::~Bor_WaterPerturbationComponent() {
    // The water stops counting a swimmer that is no more.
    if (m_water.isValid())
        sendSwim(m_water, 0);
    dropSurfaceFX();
}

void Bor_WaterPerturbationComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_WaterPerturbationComponent_Template* tpl = getPerturbationTemplate();
    if (!tpl || !m_actor)
        return;
    // A valid m_spawnee means an earlier load has already declared the effect actor, so a repeated
    // load does not declare it again. With an empty path nothing is declared.
    if (!tpl->m_surfaceFXPath.isEmpty() && !m_spawnee.isValid()) {
        Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
        if (spawner)
            spawner->declareNeedsSpawnee(m_actor, &m_spawnee, tpl->m_surfaceFXPath);
    }
    setUpNoise(m_noiseX, tpl->m_wanderFrequencyX, tpl->m_wanderPersistenceX, tpl->m_wanderOctavesX);
    setUpNoise(m_noiseY, tpl->m_wanderFrequencyY, tpl->m_wanderPersistenceY, tpl->m_wanderOctavesY);
    m_actor->registerEvent(EventActivate::GetClassCRCStatic(), this);
}

// The x curve takes from the shared seeder before the y curve, so swapping these lines would
// change both curves for the same seeder state.
void Bor_WaterPerturbationComponent::onBecomeActive() {
    Seeder& shared = Seeder::getSharedSeeder();
    m_noiseX.reseedFrom(shared);
    m_noiseY.reseedFrom(shared);
}

// Both states are reduced to true or false before they are compared, so an event asking for the
// state the actor is already in has no effect.
void Bor_WaterPerturbationComponent::onEvent(Event* event) {
    const EventActivate* activate = DynamicCast<EventActivate>(event);
    if (!activate || !m_actor || (activate->getActivate() != 0) == (m_actor->isEnabled() != 0))
        return;
    if (activate->getActivate()) {
        m_actor->enable();
        // Marks the start as done, so that the next Update does not disable a link child that has
        // just been switched on.
        m_started = true;
    } else {
        m_actor->disable();
    }
}

// Tells the owner of the water's polyline that this actor enters (1) or leaves (0). If the
// polyline can no longer be resolved nothing is sent and m_announced stays as it was, so the count
// covers messages handed over, not attempts.
void Bor_WaterPerturbationComponent::sendSwim(const ObjectRef& water, int entering) {
    const Bor_WaterPerturbationComponent_Template* tpl = getPerturbationTemplate();
    PolyLine* polyline = AIUtils::getPolyLine(water);
    if (!tpl || !m_actor || !polyline)
        return;
    EventSwiming swim;
    swim.setSender(m_actor->getRef());
    swim.setActor(m_actor->getRef());
    swim.setInWater(entering);
    swim.setVector(Vec2d(0.f, 0.f));
    swim.setValue1(tpl->m_swimRadius);
    swim.setValue2(tpl->m_swimInfluence);
    swim.setValue3(tpl->m_swimWeight);
    swim.setValue(u32(tpl->m_useInfluenceQuery));
    AIUtils::sendToPolylineOwner(polyline, &swim);
    ++m_announced;
}

void Bor_WaterPerturbationComponent::querySurface(const PolyLine* water) {
    // The surface above the point: the engine's query takes the up
    // direction.
    AIUtils::getSwimingPolylineData(water, Vec3d(m_perturbPos, m_actor->getDepth()), Vec2d(0.f, 1.f), SurfaceLimit,
                                    m_surfaceEdge, m_surfaceRatio, m_nearSurface, m_closestEdge, m_closestRatio,
                                    m_inside);
}

void Bor_WaterPerturbationComponent::updateWaterData() {
    AIUtils::PolylineRegionList regions;
    AIUtils::getPolylineRegions(DepthRange(m_actor->getDepth()), m_perturbPos, regions);
    const PolyLine* found = nullptr;
    // The search stops at the first swim region whose polyline resolves; a swim region without one
    // is passed over and the next is tried.
    for (u32 i = 0; i < regions.size() && !found; ++i)
        if (regions[i].m_regionType == StringID(SwimRegionType))
            found = AIUtils::getPolyLine(regions[i].m_polyline);
    // Out of every swim region but its water still there: the actor stays in it.
    if (!found)
        found = AIUtils::getPolyLine(m_water);
    const ObjectRef now = found ? found->getRef() : ObjectRef();
    // Queried on each call, before the test for a change of water, because the point moves along
    // the surface even while the water stays the same.
    if (found)
        querySurface(found);
    if (now == m_water)
        return;
    // The old reference is copied before m_water is overwritten, since the leaving message still
    // needs it. m_water already names the new water when either message goes out.
    const ObjectRef previous = m_water;
    m_water = now;
    if (previous.isValid())
        sendSwim(previous, 0);
    if (now.isValid())
        sendSwim(now, 1);
}

// The offset is taken from the placed position and not from the current one, so it does not add up
// from frame to frame. Example: with a range of 2 in x, dt 0.1 and a curve giving x = 2 and y =
// 0.5, the limit is reached and both shrink by 0.9, to 1.8 and 0.45.
void Bor_WaterPerturbationComponent::updatePos(f32 dt) {
    const Bor_WaterPerturbationComponent_Template* tpl = getPerturbationTemplate();
    if (!m_water.isValid())
        return;
    if (!tpl->m_useInfluenceQuery) {
        f32 x = m_noiseX.Get(m_noiseTime) * tpl->m_wanderRangeX;
        f32 y = m_noiseY.Get(m_noiseTime) * tpl->m_wanderRangeY;
        if (std::fabs(x) >= tpl->m_wanderRangeX || std::fabs(y) >= tpl->m_wanderRangeY) {
            x *= 1.f - dt;
            y *= 1.f - dt;
        }
        const Vec3d origin = m_actor->getBoundWorldInitialPos();
        m_actor->setBoundWorldPos(Vec3d(origin.x + x, origin.y + y, m_actor->getDepth()));
    }
    // The clock also runs in influence-query mode, but stands still out of water because of the
    // early return. At a speed of 6, a dt of 0.5 moves it by 3.
    m_noiseTime += dt * tpl->m_wanderSpeed;
}

// Clearing the reference lets updateFX spawn a new effect when the actor is next in water.
void Bor_WaterPerturbationComponent::dropSurfaceFX() {
    if (Actor* fx = AIUtils::getActor(m_surfaceFX))
        fx->requestDestruction();
    m_surfaceFX = ObjectRef();
}

// Each call does one thing: drop the effect, spawn it, forget one that is gone, or move it. A new
// effect therefore appears at the perturbation point and is moved to the surface from the next
// call on.
void Bor_WaterPerturbationComponent::updateFX() {
    if (!m_water.isValid()) {
        dropSurfaceFX();
        return;
    }
    if (!m_surfaceFX.isValid()) {
        if (!m_spawnee.isValid())
            return;
        if (Actor* fx = m_spawnee.getSpawnee(m_actor->getScene(), Vec3d(m_perturbPos, m_actor->getDepth()), 0.f)) {
            m_surfaceFX = fx->getRef();
            m_actor->getBinding()->bindChild(m_surfaceFX);
        }
        return;
    }
    Actor* fx = AIUtils::getActor(m_surfaceFX);
    if (!fx) {
        m_surfaceFX = ObjectRef();
        return;
    }
    const PolyLine* water = AIUtils::getPolyLine(m_water);
    // The starting value of m_surfaceEdge, 0xFFFFFFFF, also fails this test, so without a usable
    // edge the effect stays where it is.
    if (!water || m_surfaceEdge >= AIUtils::getEdgeCount(water))
        return;
    const PolyLineEdge& edge = water->getEdgeAt(m_surfaceEdge);
    // The ratio runs along the edge from its start: an edge at (2, 1) with vector (4, 0) and ratio
    // 0.25 gives (3, 1).
    const Vec2d at = edge.getPos() + edge.getVector() * m_surfaceRatio;
    fx->setBoundWorldPos(Vec3d(at, m_actor->getDepth()));
}

void Bor_WaterPerturbationComponent::Update(f32 dt) {
    const Bor_WaterPerturbationComponent_Template* tpl = getPerturbationTemplate();
    if (!tpl || !m_actor)
        return;
    if (!m_started) {
        // Set before the link test, so that the test runs once and a child enabled later is not
        // disabled again.
        m_started = true;
        // A link child waits for its parent's activation.
        if (const LinkManager* links = LinkManager::instance())
            if (const LinkManager::RefArray* parents = links->getParents(m_actor->getRef()))
                if (parents->size() != 0) {
                    m_actor->disable();
                    return;
                }
    }
    m_perturbPos = m_actor->get2DPos();
    if (tpl->m_useInfluenceQuery) {
        // Unanswered, the point stays (0, 0).
        EventQueryWaterInfluence query;
        query.setSender(m_actor->getRef());
        m_actor->onEvent(&query);
        // The answer is read from the same event object that the actor has just handled.
        m_perturbPos = query.getPosition();
    }
    updateWaterData();
    updatePos(dt);
    updateFX();
}

} // namespace ZOK
