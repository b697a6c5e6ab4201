/*
 * Runs a school of fish as manual particles along the surface of a water polyline, around a head
 * point kept in step with the actor. Update finds and registers the water, runs the splash cycle,
 * starts attacks, moves the fish and then updates two particle generators, one for standing fish
 * and one for attacking fish. A fish has the same index in both and is shown in one at a time.
 * Attack requests only set wanted counts, which processAttack fills over the following frames.
 */
#include "game/friends/Bor_BabyPiranhaComponent.h"

#include <cmath>
#include <cstdio>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/events/FluidEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/WorldManager.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

// Maps a water polyline to the actor of a school swimming in it. Several schools can share one
// water, hence the multimap.
std::multimap<ObjectRef, ObjectRef> Bor_BabyPiranhaComponent::s_registeredPiranhas;
// Shared by all schools: isCollidingWithPiranha rebuilds it before its tests and hands out its
// address, so a shape kept from one call changes with a later one.
PhysShapeCircle Bor_BabyPiranhaComponent::particleShape;

namespace {

constexpr f32 SurfaceThreshold = 0.1f;
constexpr u32 SwimRegionId = 0x4B05AAA2u;

f32 fishRand() { return Seeder::getSharedSeeder().GetFloat(); }
f32 fishRandom(f32 a, f32 b) { return a + (b - a) * fishRand(); }

bool validEdge(const PolyLine* line, u32 edge) { return line && edge < line->getPosCount(); }

// Moves (edge, ratio) along the line by distance; true when stopped. An
// edge the line does not have is left where it is.
bool moveAlong(PolyLine* line, f32& distance, u32& edge, f32& ratio) {
    if (!validEdge(line, edge)) {
        distance = 0.f;
        return false;
    }
    PolyLine* out = line;
    return AIUtils::moveOnEdge(line, distance, out, edge, ratio, Bor_BabyPiranhaComponent::HoleMask) != 0;
}

// The caller must have checked the edge with validEdge. Ratio 0 is the edge's start and 1 its end:
// from (2, 0) with the vector (4, 0), a ratio of 0.25 gives (3, 0).
Vec2d pointOn(const PolyLine* line, u32 edge, f32 ratio) {
    const PolyLineEdge& e = line->getEdgeAt(edge);
    return e.getPos() + e.getVector() * ratio;
}

} // namespace

// --- template ------------------------------------------------------------------

void Bor_BabyPiranhaComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    m_standParticles.Serialize(serializer, flags);
    m_attackParticles.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_texturePath);
    // The order of this list is the order in which the data is read, so a field may not be moved,
    // added or dropped without changing the data. The reserved ones keep their places in it.
    f32* floats[] = {&m_bobAmplitudeMin,   &m_bobAmplitudeMax,     &m_bobFrequencyMin,     &m_bobFrequencyMax,
                     &m_acceleration,      &m_rangeFactorMin,      &m_reserved1,           &m_reserved2,
                     &m_reserved3,         &m_upAttackHeightMin,   &m_upAttackHeightMax,   &m_attackDurationMin,
                     &m_attackDurationMax, &m_downAttackHeightMin, &m_downAttackHeightMax, &m_speedMin,
                     &m_speedMax,          &m_reserved4,           &m_attackSpeedFactor,   &m_headOffset,
                     &m_ploufPeriod,       &m_reserved5,           &m_reserved6,           &m_reserved7,
                     &m_startSlowFactor,   &m_fishRadius,          &m_fishYOffset};
    for (f32* f : floats)
        serializer->Serialize(nullptr, *f);
    serializer->Serialize(nullptr, m_actorDriven);
}

ActorComponent* Bor_BabyPiranhaComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BabyPiranhaComponent();
}

u32 Bor_BabyPiranhaComponent_Template::getComponentClassCRC() const {
    return Bor_BabyPiranhaComponent::GetClassCRCStatic();
}

// --- life cycle ------------------------------------------------------------------

Bor_BabyPiranhaComponent::Bor_BabyPiranhaComponent() = default;

Bor_BabyPiranhaComponent::~Bor_BabyPiranhaComponent() { clear(); }

// Null when the template is missing or of another class. There are no defaults to fall back on, so
// Update then does nothing.
const Bor_BabyPiranhaComponent_Template* Bor_BabyPiranhaComponent::getPiranhaTemplate() const {
    return DynamicCast<Bor_BabyPiranhaComponent_Template>(m_template);
}

void Bor_BabyPiranhaComponent::clear() {
    // The flag pairs each addResource with one removal, so a second clear does not remove the
    // texture again.
    if (m_textureAdded && m_actor)
        m_actor->removeResource(m_textureId);
    m_textureAdded = false;
    // A school that is gone holds no water: its registry entry goes too.
    clearSwimingPolyline();
    // Marks the school as not yet moved, which holds back up attacks until the fish have had an
    // update.
    m_notUpdated = 1;
}

void Bor_BabyPiranhaComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_BabyPiranhaComponent_Template* tpl = getPiranhaTemplate();
    if (!tpl || !m_actor)
        return;
    if (!tpl->m_texturePath.isEmpty()) {
        m_textureId = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texturePath);
        m_textureAdded = true;
    }
    m_standGenerator.init(&tpl->m_standParticles);
    m_attackGenerator.init(&tpl->m_attackParticles);
    m_particleCount = 0;
    ZOK_ParticleGenerator* generators[2] = {&m_standGenerator, &m_attackGenerator};
    for (ZOK_ParticleGenerator* g : generators) {
        ParticleGeneratorParameters& params = g->getParameters();
        params.m_emitPeriod = 0.f;
        const u32 asked = params.m_maxParticles;
        g->setMaxParticles(asked);
        // Read back after the call, because the generator may accept fewer particles than asked
        // for.
        const u32 max = g->getParameters().m_maxParticles;
        if (asked > max)
            std::fprintf(stderr, "Baby piranhas %s: a generator's %u fish capped at %u\n",
                         m_actor->getUserFriendly().cStr(), asked, max);
        params.m_emitCount = u32(-1);
        if (m_textureAdded)
            params.m_texture = m_textureId;
        params.m_updateMode = ParticleGeneratorParameters::UpdateMode_Manual;
        params.m_position = m_actor->getPos();
        g->spawnNParticle(max, 0.2f);
        // A fish needs the same slot in both generators, so the smaller maximum sets the size of
        // the school: 40 and 25 give 25 fish.
        if (m_particleCount == 0 || m_particleCount > max)
            m_particleCount = max;
    }
    // The stand generator's spawn box doubles as the school's range: its x limits say how far from
    // the head point the fish may spread to either side.
    const AABB& box = m_standGenerator.getParameters().m_spawnBox;
    m_rangeMax = box.getMax().x;
    m_rangeMin = box.getMin().x;
}

void Bor_BabyPiranhaComponent::onActorClearComponents() { clearSwimingPolyline(); }

// --- registry ------------------------------------------------------------------

void Bor_BabyPiranhaComponent::setSwimingPolyline(PolyLine& polyline) {
    // A school is registered for one water at a time, so the old entry goes before the reference
    // is replaced.
    if (m_swimPolylineRef.isValid())
        clearSwimingPolyline();
    m_swimPolylineRef = polyline.getRef();
    if (m_actor)
        s_registeredPiranhas.insert({m_swimPolylineRef, m_actor->getRef()});
}

void Bor_BabyPiranhaComponent::clearSwimingPolyline() {
    if (m_swimPolylineRef.isValid() && m_actor) {
        auto range = s_registeredPiranhas.equal_range(m_swimPolylineRef);
        // Other schools may be registered under the same water, so only this actor's entry is
        // erased. The loop must stop there, since the erased iterator can no longer be advanced.
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == m_actor->getRef()) {
                s_registeredPiranhas.erase(it);
                break;
            }
    }
    m_swimPolylineRef = ObjectRef();
    m_swimPolyline = nullptr;
}

bool Bor_BabyPiranhaComponent::hasPiranha(const ObjectRef& polyline) {
    return s_registeredPiranhas.find(polyline) != s_registeredPiranhas.end();
}

// --- per frame -----------------------------------------------------------------

void Bor_BabyPiranhaComponent::readSurface(const PolyLine& polyline) {
    u32 surfaceEdge = NoEdge, closestEdge = 0;
    f32 surfaceRatio = 0.f, closestRatio = 0.f;
    int near = 0, inside = 0;
    AIUtils::getSwimingPolylineData(&polyline, m_actor->getPos(), Vec2d(0.f, 1.f), SurfaceThreshold, surfaceEdge,
                                    surfaceRatio, near, closestEdge, closestRatio, inside);
    // An edge index the line does not have becomes NoEdge with ratio 0, so the rest of the code
    // needs to test for one value only. The closest edge found by the same query is not kept.
    m_headEdge = surfaceEdge < polyline.getPosCount() ? surfaceEdge : NoEdge;
    m_headRatio = m_headEdge == NoEdge ? 0.f : surfaceRatio;
    m_inside = inside;
}

f32 Bor_BabyPiranhaComponent::ploufStrength(f32 timer, f32 period, f32 weight) {
    // The timer runs down from the period, and only the first half of the cycle splashes, as a
    // triangle. With a period of 2 and a weight of 1, timer 2 gives 0, timer 1.5 gives the peak of
    // 0.5, and from timer 1 down it is 0.
    const f32 phase = timer - period * 0.5f;
    if (!(phase > 0.f))
        return 0.f;
    return weight * (period * 0.25f - std::fabs(period * 0.25f - phase));
}

void Bor_BabyPiranhaComponent::Update(f32 dt) {
    const Bor_BabyPiranhaComponent_Template* tpl = getPiranhaTemplate();
    if (!tpl || !m_actor)
        return;
    bool acquired = false;
    // Until a water is found, each frame searches again at the actor's position and does nothing
    // else: no fish are moved and no generator is updated.
    if (!m_swimPolylineRef.isValid()) {
        PolyLine* water =
            AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), StringID(SwimRegionId), m_actor->get2DPos());
        if (!water)
            return;
        readSurface(*water);
        // The water is taken only if there is a surface edge at the head and its hole mode has
        // none of the HoleMask bits, the same mask that moveAlong passes on for the walk.
        if (m_headEdge == NoEdge || (u32(water->getEdgeAt(m_headEdge).getHoleMode()) & HoleMask))
            return;
        setSwimingPolyline(*water);
        // Set after setSwimingPolyline, which can go through clearSwimingPolyline and reset this
        // pointer to null.
        m_swimPolyline = water;
        acquired = true;
        // A move of 0 still has an effect: it brings the head far enough from a stop for the range
        // to fit and puts the actor on the surface.
        if (!tpl->m_actorDriven)
            moveOnPolyline(0.f);
    }
    // The object is looked up again from its reference each frame, so a polyline that has gone
    // away is noticed here. The school then gives up its registry entry and searches again from
    // the next frame.
    m_swimPolyline = m_swimPolylineRef.isValid() ? DynamicCast<PolyLine>(m_swimPolylineRef.getObject()) : nullptr;
    if (!m_swimPolyline) {
        clearSwimingPolyline();
        return;
    }
    if (tpl->m_actorDriven) {
        const i32 wasInside = m_inside;
        readSurface(*m_swimPolyline);
        // Out of the water the fish have no edge to follow; updateParticlesStand then moves them
        // in a straight line at the actor's height.
        if (wasInside && !m_inside)
            for (ParticleData& fish : m_particles) {
                fish.edge = NoEdge;
                fish.edgeRatio = 0.f;
            }
        else if (m_inside && !wasInside)
            for (ParticleData& fish : m_particles) {
                // On the way back in, the old places on the line mean nothing, so the whole school
                // starts again from the head point and spreads out by its own speeds.
                fish.edge = m_headEdge;
                fish.edgeRatio = m_headRatio;
            }
    }
    // The splash cycle.
    if (Frise* frieze = m_swimPolyline->getOwnerFrise())
        if (m_ploufWeight > 0.00001f) {
            const f32 period = tpl->m_ploufPeriod;
            m_ploufTimer -= dt;
            if (m_ploufTimer < 0.f) {
                // Each cycle splashes at a new place, up to half the actor's radius to either
                // side: a radius of 2 gives offsets from -1 to 1.
                m_ploufOffset = 0.5f * m_actor->getRadius() * fishRandom(-1.f, 1.f);
                m_ploufTimer = period;
            }
            const f32 phase = m_ploufTimer - period * 0.5f;
            // An actor-driven school splashes only while it is in the water; the timer runs on
            // regardless.
            if (phase > 0.f && (!tpl->m_actorDriven || m_inside)) {
                EventSwimingPlouf plouf;
                plouf.setPosition(m_actor->get2DPos() + Vec2d(m_ploufOffset, 0.f));
                plouf.setValue1(ploufStrength(m_ploufTimer, period, m_ploufWeight));
                plouf.setValue2(1.f);
                plouf.setValue(0);
                frieze->onEvent(&plouf);
                ++m_ploufCount;
            }
        }
    // Waits until here because the fish are placed from the head edge and the water, which the
    // steps above have just settled.
    if (acquired)
        initParticles();
    processAttack();
    // updateParticles returns false, so the flag drops after the first pass. It is still 1 during
    // that pass, which is when the slow start factor applies, and processAttack has already run by
    // then.
    m_notUpdated = updateParticles(dt) ? 1 : 0;
    updateGenerator(dt);
    WorldManager* worlds = WorldManager::instance();
    ZOK_ParticleGenerator* generators[2] = {&m_standGenerator, &m_attackGenerator};
    // Done after the generators' update, so that the actor's box grows by this frame's bounding
    // boxes.
    for (ZOK_ParticleGenerator* g : generators) {
        m_actor->growRelativeAABBFromAbsolute(g->getParameters().m_boundingBox);
        if (worlds)
            worlds->addGeneratorToLight(g);
    }
}

void Bor_BabyPiranhaComponent::updateGenerator(f32 dt) {
    ZOK_ParticleGenerator* generators[2] = {&m_standGenerator, &m_attackGenerator};
    for (ZOK_ParticleGenerator* g : generators) {
        // Must follow updateParticles, which has written this frame's positions and angles into
        // the generators' slots.
        g->startManualUpdate(m_actor->getPos());
        g->update(dt, 0);
    }
}

void Bor_BabyPiranhaComponent::Draw() {
    m_standGenerator.render();
    m_attackGenerator.render();
}

// --- the fish ------------------------------------------------------------------

void Bor_BabyPiranhaComponent::initParticles() {
    m_notUpdated = 1;
    const Bor_BabyPiranhaComponent_Template* tpl = getPiranhaTemplate();
    if (!m_particleCount || !tpl || !m_actor)
        return;
    // Off for the first pass, so that each fish goes straight to its place on the water instead of
    // travelling there.
    m_speedLimitOn = 0;
    m_particles.resize(m_particleCount);
    for (u32 i = 0; i < m_particleCount; ++i) {
        ParticleData& fish = m_particles[i];
        fish = ParticleData();
        fish.offset = fishRandom(m_rangeMin, m_rangeMax);
        fish.edge = m_headEdge;
        fish.edgeRatio = m_headRatio;
        // Taken before the walk along the line, because moveAlong receives the offset by reference
        // and may change it; without a valid edge it sets it to 0.
        fish.pos = m_actor->get2DPos() + Vec2d(fish.offset, 0.f);
        moveAlong(m_swimPolyline, fish.offset, fish.edge, fish.edgeRatio);
        // Halved because the bob adds 1 to a cosine and so spans twice the amplitude: a draw of
        // 0.4 is stored as 0.2, and the fish dips between 0 and 0.4.
        fish.bobAmplitude = 0.5f * fishRandom(tpl->m_bobAmplitudeMin, tpl->m_bobAmplitudeMax);
        fish.bobFrequency = fishRandom(tpl->m_bobFrequencyMin, tpl->m_bobFrequencyMax);
        fish.rangeFactor = fishRandom(tpl->m_rangeFactorMin, 1.f);
        fish.maxSpeed = fishRandom(tpl->m_speedMin, tpl->m_speedMax);
        // One draw sets both direction and bob phase. With 0.75 the fish starts toward negative
        // offsets, three quarters of the way through its bob cycle.
        const f32 r = fishRand();
        fish.speed = r > 0.5f ? -fish.maxSpeed : fish.maxSpeed;
        // A frequency not above 0 gives no bob phase.
        fish.bobTime = fish.bobFrequency > 0.f ? r / fish.bobFrequency : 0.f;
        fish.state = State_Stand;
        // The result of the draw below is dropped, but the draw still advances the shared seeder;
        // removing it would change the random values that follow.
        fish.attackType = AttackType_Up;
        (void)fishRandom(tpl->m_reserved6, tpl->m_reserved7);
    }
    for (u32 i = 0; i < m_particleCount; ++i) {
        const i32 flip = m_particles[i].speed > 0.f ? 1 : 0;
        m_standGenerator.changeManualParticleState(i, 1);
        m_attackGenerator.changeManualParticleState(i, 0);
        m_standGenerator.changeManualParticleFlip(i, flip);
        m_attackGenerator.changeManualParticleFlip(i, flip);
    }
    // All fish have just been set to standing, so no attack is running. The wanted counts are
    // kept, and attacks asked for earlier can start now.
    m_attackCount[0] = m_attackCount[1] = 0;
}

void Bor_BabyPiranhaComponent::startAttack(f32 ratio, AttackType type) {
    const u32 other = type == AttackType_Up ? 1u : 0u;
    // The product is truncated, but a ratio above 0 asks for at least one fish: with 10 fish, 0.35
    // gives 3 and 0.05 gives 1. Ratios of 1 and above give the whole school.
    f32 wanted = ratio * f32(m_particleCount);
    u32 n = wanted > 0.f ? (wanted >= f32(m_particleCount) ? m_particleCount : u32(wanted)) : 0u;
    if (ratio > 0.f && n == 0 && m_particleCount > 0)
        n = 1;
    m_attackWanted[type] = n;
    // Both attacks draw on the same fish, so the newer request wins. With 10 fish, asking for 7
    // cuts the other type's wanted count to at most 3; fish already attacking finish their arc.
    if (m_attackWanted[other] > m_particleCount - n)
        m_attackWanted[other] = m_particleCount - n;
}

void Bor_BabyPiranhaComponent::stopAllAttacks() {
    m_escaping = 0;
    // Stops new attacks only. Running arcs end by themselves in updateParticlesAttack, which also
    // lowers the counts.
    m_attackWanted[0] = m_attackWanted[1] = 0;
}

void Bor_BabyPiranhaComponent::processAttack() {
    for (u32 t = 0; t < 2; ++t) {
        // Up attacks wait until the fish have been moved once; down attacks do not.
        if (t == AttackType_Up && m_notUpdated)
            continue;
        const u32 other = 1 - t;
        // n counts the tries, not the successes: with 2 attacking and 5 wanted there are three
        // tries this frame, and those that fail are made up for in later frames.
        for (u32 n = m_attackCount[t]; n < m_attackWanted[t]; ++n) {
            const u32 busy = m_attackCount[t] + m_attackCount[other];
            // No fish free: nothing to pick (and nothing to divide by).
            if (busy >= m_particleCount)
                continue;
            const u32 available = m_particleCount - busy;
            // Picks the k-th standing fish, with k from 1 to the number available. With 10 fish
            // and 3 busy, a random value of 16 gives 16 % 7 + 1 = 3, the third one standing.
            const u32 k = available == 1 ? 1u : (Seeder::getSharedSeeder().GetU32() % available) + 1u;
            u32 seen = 0;
            ParticleData* candidate = nullptr;
            u32 index = 0;
            for (u32 i = 0; i < m_particles.size(); ++i)
                if (m_particles[i].state == State_Stand && ++seen == k) {
                    candidate = &m_particles[i];
                    index = i;
                    break;
                }
            if (!candidate)
                continue;
            // A fish at or beyond its own part of the range does not attack, and the try is used
            // up.
            if (m_rangeMin * candidate->rangeFactor < candidate->offset &&
                candidate->offset < m_rangeMax * candidate->rangeFactor) {
                // Counted here, not in changeParticleMode; updateParticlesAttack takes it off
                // again when the arc ends.
                ++m_attackCount[t];
                changeParticleMode(index, State_Attack, AttackType(t));
            }
        }
    }
}

void Bor_BabyPiranhaComponent::changeParticleMode(u32 index, State state, AttackType type) {
    if (index >= m_particles.size())
        return;
    ParticleData& fish = m_particles[index];
    if (fish.state == state)
        return;
    // The slot in the old state's generator must be hidden before the state changes, because
    // generatorOf picks the generator by state. Otherwise the fish would show in both.
    generatorOf(fish.state)->changeManualParticleState(index, 0);
    fish.state = state;
    fish.attackType = type;
    ZOK_ParticleGenerator* shown = generatorOf(state);
    shown->changeManualParticleState(index, 1);
    // The flip is set again because the newly shown slot may still hold an older direction:
    // updateParticlesStand changes it only in the generator in use.
    shown->changeManualParticleFlip(index, fish.speed > 0.f ? 1 : 0);
    if (state != State_Attack)
        return;
    const Bor_BabyPiranhaComponent_Template* tpl = getPiranhaTemplate();
    if (!tpl)
        return;
    fish.attackTime = 0.f;
    fish.attackDuration = fishRandom(tpl->m_attackDurationMin, tpl->m_attackDurationMax);
    fish.attackHeight = type == AttackType_Up ? fishRandom(tpl->m_upAttackHeightMin, tpl->m_upAttackHeightMax)
                                              : fishRandom(tpl->m_downAttackHeightMin, tpl->m_downAttackHeightMax);
    // The factor is not undone after the attack; steering then brings the speed back toward the
    // fish's own limit.
    fish.speed *= tpl->m_attackSpeedFactor;
}

f32 Bor_BabyPiranhaComponent::distanceOnLine(const PolyLine* line, u32 edgeA, f32 ratioA, u32 edgeB, f32 ratioB) {
    if (!line || !validEdge(line, edgeA) || !validEdge(line, edgeB))
        return 0.f;
    auto along = [line](u32 edge, f32 ratio) {
        f32 d = 0.f;
        for (u32 e = 0; e < edge; ++e)
            d += line->getEdgeAt(e).getLength();
        return d + line->getEdgeAt(edge).getLength() * ratio;
    };
    // The result is signed, positive when B lies further along the line than A. With edge lengths
    // 2 and 3, from edge 0 at 0.5 to edge 1 at 0.5 is 3.5 - 1 = 2.5.
    return along(edgeB, ratioB) - along(edgeA, ratioA);
}

void Bor_BabyPiranhaComponent::refreshEdgeStarts() {
    const u32 count = m_swimPolyline ? AIUtils::getEdgeCount(m_swimPolyline) : 0u;
    if (m_edgeStarts.size() != count + 1)
        m_edgeStarts.resize(count + 1);
    // Running totals of the edge lengths: 2, 3 and 1 give starts 0, 2 and 5, with the full length
    // 6 in the extra last entry. They are computed again in each updateParticles, so changed
    // lengths are picked up.
    f32 along = 0.f;
    for (u32 e = 0; e < count; ++e) {
        m_edgeStarts[e] = along;
        along += m_swimPolyline->getEdgeAt(e).getLength();
    }
    m_edgeStarts[count] = along;
}

f32 Bor_BabyPiranhaComponent::offsetOnWater(u32 edgeA, f32 ratioA, u32 edgeB, f32 ratioB) const {
    const PolyLine* line = m_swimPolyline;
    if (!line || !validEdge(line, edgeA) || !validEdge(line, edgeB))
        return 0.f;
    const u32 count = AIUtils::getEdgeCount(line);
    // When the table does not match the line, or an edge lies outside it, the lengths are summed
    // directly. Otherwise the table saves walking the line again for each fish.
    if (m_edgeStarts.size() != count + 1 || edgeA >= count || edgeB >= count)
        return distanceOnLine(line, edgeA, ratioA, edgeB, ratioB);
    return (m_edgeStarts[edgeB] + line->getEdgeAt(edgeB).getLength() * ratioB) -
           (m_edgeStarts[edgeA] + line->getEdgeAt(edgeA).getLength() * ratioA);
}

// Moves one fish by its speed and puts its place, before any bob, in p. Attacks use it too, with
// steer off, so that they keep their speed through the arc. It expects a template, which Update
// has checked.
bool Bor_BabyPiranhaComponent::updateParticlesStand(ParticleData& fish, u32 index, f32 dt, Vec2d& p, bool steer) {
    const Bor_BabyPiranhaComponent_Template* tpl = getPiranhaTemplate();
    const f32 oldSpeed = fish.speed;
    const bool onLine = !tpl->m_actorDriven || m_inside;
    if (onLine && m_swimPolyline && validEdge(m_swimPolyline, fish.edge)) {
        f32 distance = fish.speed * dt;
        // Being stopped on the line turns the fish round at the same speed.
        if (moveAlong(m_swimPolyline, distance, fish.edge, fish.edgeRatio))
            fish.speed = -fish.speed;
        // Measured along the water from the head point, so it also changes when the head moves and
        // the fish does not.
        fish.offset = offsetOnWater(m_headEdge, m_headRatio, fish.edge, fish.edgeRatio);
        p = pointOn(m_swimPolyline, fish.edge, fish.edgeRatio);
        p.y += tpl->m_fishYOffset;
    } else if (onLine) {
        // No edge to walk (no surface under the head): the fish keeps its place.
        p = fish.pos;
    } else {
        p.x = fish.pos.x + fish.speed * dt;
        p.y = m_actor->get2DPos().y + tpl->m_fishYOffset;
        fish.offset = p.x - m_actor->get2DPos().x;
    }
    if (steer) {
        const f32 a = dt * 10.f * tpl->m_acceleration;
        const f32 s = fish.speed;
        f32 top = fish.maxSpeed;
        f32 target;
        if (!m_escaping) {
            // Each fish has its own share of the range: with a maximum of 3 and a factor of 0.5,
            // it is pushed back from an offset of 1.5 on. Inside its share it speeds up the way it
            // is already going. An escaping school skips the limits and keeps its direction.
            if (fish.offset > m_rangeMax * fish.rangeFactor)
                target = s - a;
            else if (fish.offset < m_rangeMin * fish.rangeFactor)
                target = s + a;
            else
                target = s < 0.f ? s - a : s + a;
            if (m_notUpdated)
                top *= tpl->m_startSlowFactor;
        } else
            target = s < 0.f ? s - a : s + a;
        // The limit applies to the target, not to the speed itself, so a fish that comes out of an
        // attack too fast slows down by one step a frame.
        target = target < -top ? -top : (target > top ? top : target);
        if (s < target)
            fish.speed = s + a;
        else if (s > target)
            fish.speed = s - a;
    }
    // A change of sign, from a stop on the line or from steering, is the only case in which the
    // image has to be mirrored.
    if (oldSpeed * fish.speed < 0.f)
        generatorOf(fish.state)->changeManualParticleFlip(index, fish.speed > 0.f ? 1 : 0);
    return true;
}

bool Bor_BabyPiranhaComponent::updateParticlesAttack(ParticleData& fish, u32 index, f32 dt, Vec2d& p) {
    // The arc is laid over the normal walk along the water, so an attacking fish keeps moving
    // forward while it rises or dips.
    updateParticlesStand(fish, index, dt, p, false);
    fish.attackTime += dt;
    // A duration not above 0 ends the arc at once.
    if (fish.attackDuration > 0.f)
        p.y += fish.attackHeight * std::sin(MTH_PI * fish.attackTime / fish.attackDuration);
    if (fish.attackTime < fish.attackDuration)
        return true;
    // Frees the place in the count before the fish goes back to standing, so that processAttack
    // can start another one.
    if (m_attackCount[fish.attackType] > 0)
        --m_attackCount[fish.attackType];
    changeParticleMode(index, State_Stand, fish.attackType);
    // Tells updateParticles to run the standing step in this same frame, which sets p anew without
    // the arc.
    return false;
}

void Bor_BabyPiranhaComponent::useSpeedLimit(Vec2d& p, const Vec2d& prev, f32 speed, f32 dt) {
    Vec2d d = p - prev;
    // Vec2d::norm's own sum and root, here without a call a fish.
    const f32 len = std::sqrt(d.sqrnorm());
    if (len > 0.f)
        d = d * (std::fabs(speed) / len);
    // The gap to p gives only the direction; the step is always the speed times dt. At speed 2
    // with a dt of 0.1 the fish moves 0.2, whatever the gap. No gap means no move.
    p = prev + d * dt;
}

bool Bor_BabyPiranhaComponent::updateParticles(f32 dt) {
    if (!m_actor)
        return false;
    AABB box = m_actor->getAABB();
    const f32 depth = m_actor->getDepth();
    // Must come before the loop, since each fish on the water reads its offset from this table.
    refreshEdgeStarts();
    for (u32 i = 0; i < m_particles.size(); ++i) {
        ParticleData& fish = m_particles[i];
        Vec2d p(0.f, 0.f);
        bool standing = fish.state == State_Stand;
        if (!standing) {
            if (updateParticlesAttack(fish, i, dt, p))
                p.y -= fish.bobAmplitude * (1.f + std::cos(MTH_2PI * fish.bobTime * fish.bobFrequency));
            else
                standing = true;
        }
        if (standing) {
            updateParticlesStand(fish, i, dt, p, true);
            // The bob clock runs only while standing, so after an attack the bob goes on from the
            // phase where it stopped.
            fish.bobTime += dt;
            p.y -= fish.bobAmplitude * (1.f + std::cos(MTH_2PI * fish.bobTime * fish.bobFrequency));
            if (m_speedLimitOn)
                useSpeedLimit(p, fish.pos, fish.speed, dt);
        }
        // Multiplying by the speed cancels the direction of travel, which the flip already shows:
        // a move of (-1, 0) at speed -2 becomes (2, 0), angle 0. Without it, fish swimming left
        // would be turned upside down.
        const Vec2d d = (p - fish.pos) * fish.speed;
        // The smoothing value is the share of the old angle that is kept: 0 would follow the
        // motion at once, and values near 1 turn slowly.
        fish.angle = (1.f - m_angleSmoothing) * std::atan2(d.y, d.x) + m_angleSmoothing * fish.angle;
        fish.pos = p;
        box.grow(p);
        generatorOf(fish.state)
            ->updateManualParticle(i, Vec3d(p.x, p.y, depth), Vec3d(std::cos(fish.angle), std::sin(fish.angle), 0.f),
                                   m_actor->getAngle());
    }
    m_actor->growRelativeAABBFromAbsolute(box);
    m_speedLimitOn = 1;
    return false;
}

// --- the head point ------------------------------------------------------------

void Bor_BabyPiranhaComponent::moveOnPolyline(f32 distance) {
    PolyLine* line = m_swimPolylineRef.isValid() ? DynamicCast<PolyLine>(m_swimPolylineRef.getObject()) : nullptr;
    if (!line || !m_actor || !validEdge(line, m_headEdge))
        return;
    // The moves after the first cancel out unless one is stopped short. With a range of -3 to 3
    // and a stop 1 ahead, the move of 3 covers only 1 and the move back a full 3, leaving the head
    // 3 from the stop, with room for the school.
    const f32 moves[] = {distance, m_rangeMin, -m_rangeMin, m_rangeMax, -m_rangeMax};
    for (f32 d : moves) {
        f32 left = d;
        moveAlong(line, left, m_headEdge, m_headRatio);
    }
    const Bor_BabyPiranhaComponent_Template* tpl = getPiranhaTemplate();
    // The new place is stored before the actor is moved, so onUpdatePos, which compares the two,
    // does not take this for a move from outside.
    m_headPos = pointOn(line, m_headEdge, m_headRatio) + Vec2d(0.f, 1.f) * (tpl ? tpl->m_headOffset : 0.f);
    m_actor->setPos(Vec3d(m_headPos.x, m_headPos.y, m_actor->getPos().z));
}

void Bor_BabyPiranhaComponent::moveHorizontally(f32 dx) {
    PolyLine* line = m_swimPolylineRef.isValid() ? DynamicCast<PolyLine>(m_swimPolylineRef.getObject()) : nullptr;
    if (!line || !validEdge(line, m_headEdge))
        return;
    // Distances run along the line's own direction, so on an edge that runs toward negative x a
    // move of 2 to the right becomes -2.
    moveOnPolyline(line->getEdgeAt(m_headEdge).getDirection().x < 0.f ? -dx : dx);
}

void Bor_BabyPiranhaComponent::onUpdatePos() {
    const Bor_BabyPiranhaComponent_Template* tpl = getPiranhaTemplate();
    if (!tpl || tpl->m_actorDriven || !m_actor || !m_swimPolylineRef.isValid())
        return;
    const Vec2d at = m_actor->get2DPos();
    // The actor was moved from outside. Only the x difference is used, as a distance along the
    // water; the height is then set from the surface again, so a purely vertical move is undone.
    if (std::fabs(at.x - m_headPos.x) > 0.00001f || std::fabs(at.y - m_headPos.y) > 0.00001f)
        moveHorizontally(at.x - m_headPos.x);
}

// --- contact -------------------------------------------------------------------

bool Bor_BabyPiranhaComponent::isCollidingWithPiranha(Actor* actor, PhysShapeCircle*& shape, Vec2d& pos) {
    const Bor_BabyPiranhaComponent_Template* tpl = getPiranhaTemplate();
    if (!actor || !tpl)
        return false;
    particleShape = PhysShapeCircle(tpl->m_fishRadius);
    EventQueryPhysShape query;
    actor->onEvent(&query);
    // The actor answers the query with its shape, position and angle. One that gives no shape
    // cannot be touched.
    if (!query.getShape())
        return false;
    const AABB& actorBox = actor->getAABB();
    PhysSweepInfo theirs;
    // Start and end position are the same, so the sweep tests where the actor is now, not a path.
    PhysCollisionSolver::calculateSweepInfo(query.getPosition(), query.getPosition(), query.getAngle(),
                                            query.getShape(), theirs);
    static PhysContactsContainer s_contacts;
    const f32 r = tpl->m_fishRadius;
    for (const ParticleData& fish : m_particles) {
        // Standing fish are harmless; only those in an attack arc can touch the actor.
        if (fish.state != State_Attack)
            continue;
        const AABB fishBox(fish.pos - Vec2d(r, r), fish.pos + Vec2d(r, r));
        // The cheap box test comes first, so the exact collision runs only for fish near the
        // actor.
        if (!fishBox.checkOverlap(actorBox))
            continue;
        PhysSweepInfo mine;
        PhysCollisionSolver::calculateSweepInfo(fish.pos, fish.pos, 0.f, &particleShape, mine);
        s_contacts.clear();
        PhysCollisionSolver::collide(mine, theirs, s_contacts);
        if (s_contacts.size() > 0) {
            s_contacts.clear();
            // The outputs are written only on a hit, and the first fish found ends the search. On
            // false the caller's shape and position are left as they were.
            shape = &particleShape;
            pos = fish.pos;
            return true;
        }
    }
    return false;
}

} // namespace ZOK
