// The liquid's run time: actors pushing the surface, shapers moulding a
// string, absorption at a string's free ends, the wave step, and the
// collision and visual polylines following the surface.
#include "engine/frieze/DataFluid.h"

#include <cmath>

#include "core/id/IdServer.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/clock/FrameClock.h"
#include "engine/events/FluidEvents.h"
#include "engine/frieze/FluidShaper.h"
#include "engine/frieze/FriezeFullData.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/physics/PolyLine.h"

namespace ZOK {

namespace {

// One state serves every DataFluid, so the sequence a liquid sees depends on how many draws the
// others made before it. It starts from a constant, hence the same order of calls gives the same
// numbers in each run.
u32 s_randomWaterState = 548;

constexpr f32 FluidJointTolerance = 0.00001f;

// Decides whether two neighbours in the list form one continuous surface. Both the wave step and
// the absorption at the ends rely on it, so a change of the tolerance moves the places where waves
// pass, bounce or die out.
bool cornersMeet(const Vec2d& a, const Vec2d& b) {
    return std::fabs(a.x - b.x) <= FluidJointTolerance && std::fabs(a.y - b.y) <= FluidJointTolerance;
}

// Only layer 0 carries the configured level because the layers' heights are summed for the
// polylines. With a level of 0.5 and three layers, giving it to each would raise the resting
// surface to 1.5.
f32 restLevel(const FriseConfig* config, u32 layer) { return layer == 0 ? config->m_fluidRestLevel : 0.f; }

BaseObject* resolveFluidRef(const ObjectRef& ref) {
    IdServer* ids = IdServer::instance();
    return ids ? ids->getObject(ref) : nullptr;
}

// The polyline of a collision line, in the list the frieze uses; null when
// there is none.
PolyLine* collisionPolyline(const SafeArray<PolyLine*>* list, i32 index) {
    if (!list || index < 0 || u32(index) >= list->size())
        return nullptr;
    return (*list)[u32(index)];
}

// The first point takes the previous polyline's last one.
void pinToPrevious(PolyLine* poly) {
    // Each polyline is moved along its own normal, so the shared joint could open; copying the
    // point closes it. Callers do this once the points are back in world space and before the
    // recompute, so that the derived data include the moved point.
    PolyLine* prev = poly->getConnection().getPrevious();
    if (prev && prev->getPosCount() && poly->getPosCount())
        poly->setPosAt(prev->getPosAt(prev->getPosCount() - 1), 0);
}

} // namespace

// --- life -----------------------------------------------------------------------------

DataFluid::DataFluid()
    : m_frieze(), m_edgeFluids(), m_levels(), m_actors(), m_stringWaveGenerators(), m_buildCollision(0),
      m_weightFactor(1.f), m_layers(), m_aabbBuilder(), m_actorScratch() {}

// Gives back the references that addFluidShaper took.
DataFluid::~DataFluid() { deleteFluidShapers(); }

// Null leaves the earlier frieze in place. A reference is kept instead of a pointer, so getFrieze
// resolves it anew at each use and its callers must expect null.
void DataFluid::setFrieze(Frise* frieze) {
    if (frieze)
        m_frieze = frieze->getRef();
}

Frise* DataFluid::getFrieze() const { return DynamicCast<Frise>(resolveFluidRef(m_frieze)); }

// Shapers, wave generators, layer settings and the frieze reference stay. The actors are forgotten
// without the parting push of removeActor, and the frame functions do nothing until there are edge
// fluids again.
void DataFluid::clear() {
    m_edgeFluids.clear();
    m_actors.clear();
    m_levels.clear();
}

// The multiply and add wrap modulo 2^32. The top 23 bits become the mantissa of a float in [1, 2),
// and subtracting 1 gives [0, 1): mantissa bits 0x400000 make 1.5, so the result is 0.5.
f32 DataFluid::randomWater() {
    s_randomWaterState = s_randomWaterState * 1664525u + 1013904223u;
    return f32_FromBits((s_randomWaterState >> 9) | 0x3F800000u) - 1.f;
}

u32 DataFluid::getRandomWaterState() { return s_randomWaterState; }

// The smallest of the configured count, the layer settings held here and the size of the per-layer
// arrays; loops bounded by it may index all of them. A configuration asking for 5 with 2 settings
// gives 2, a negative count gives 0.
u32 DataFluid::getLayerCount(const FriseConfig* config) const {
    u32 n = config->m_fluidLayerCount < 0 ? 0u : u32(config->m_fluidLayerCount);
    if (n > m_layers.size())
        n = u32(m_layers.size());
    return n < EdgeFluid::LayerCount ? n : EdgeFluid::LayerCount;
}

// A joint shared by two edge fluids counts twice, since each keeps its own copy of the point: two
// of 10 segments give 22.
u32 DataFluid::getTotalPointCount() const {
    u32 total = 0;
    for (const EdgeFluid& e : m_edgeFluids)
        total += e.m_segmentCount + 1;
    return total;
}

// The index holds only until the list changes, because removeActor moves the last entry into the
// gap.
i32 DataFluid::findActor(const ObjectRef& actor) const {
    for (u32 i = 0; i < m_actors.size(); ++i)
        if (m_actors[i].m_actor == actor)
            return i32(i);
    return -1;
}

// --- frame ----------------------------------------------------------------------------

const FriseConfig* DataFluid::beginFrame(f32 dt, Frise*& frieze) {
    // A null result means the frame is to be skipped. The frieze may already be set by then, so
    // callers must test the configuration and not the frieze. The texture scroll advances only
    // when the frame goes on.
    if (m_edgeFluids.empty())
        return nullptr;
    frieze = getFrieze();
    const FriseConfig* config = frieze ? frieze->getConfig() : nullptr;
    if (!config)
        return nullptr;
    updateUV(dt);
    return config;
}

// The order matters: the height arrays must exist before actors push them, the pushes must be in
// before the waves spread, and the polylines copy the heights last so that they show this frame's
// result.
void DataFluid::ProcessEdgeFluidList_InFluid(f32 dt) {
    Frise* frieze = nullptr;
    const FriseConfig* config = beginFrame(dt, frieze);
    if (!config)
        return;
    checkElevationMapInitialization(config);
    checkActorInfluence();
    handlePropagation(frieze, config);
    updateCollisionPolyLine_InFluid(frieze, config);
    updateVisualPolyLine(frieze, config);
}

void DataFluid::ProcessEdgeFluidList_InString(f32 dt) {
    Frise* frieze = nullptr;
    const FriseConfig* config = beginFrame(dt, frieze);
    if (!config)
        return;
    // Runs before the height arrays are made and skips the empty ones, so shapers have no effect
    // in the frame that creates them. It also resets the stamps that the collision update reads
    // later in the same frame.
    processVirtualPerturbers(frieze, config);
    checkElevationMapInitialization(config);
    checkActorInfluence();
    // Comes before the wave step, so that the propagation already works with the flattened ends.
    handleAbsorptionAtEdgeStartEnd_String(config);
    handlePropagation(frieze, config);
    updateCollisionPolyLine_InString(frieze, config);
    updateVisualPolyLine(frieze, config);
}

void DataFluid::updateUV(f32 dt) {
    if (std::fabs(dt) < 0.00001f)
        return;
    for (EdgeFluid& e : m_edgeFluids) {
        if (e.m_uvScroll.x == 0.f && e.m_uvScroll.y == 0.f)
            continue;
        // With a scroll of 0.5 per second and a dt of 0.02, each call adds 0.01.
        for (Vec2d& uv : e.m_uv)
            uv += e.m_uvScroll * dt;
    }
}

// In each height element x is the vertical velocity and y the height, so a new surface starts
// still and at rest. Only empty arrays are filled; a running wave is never reset here.
void DataFluid::checkElevationMapInitialization(const FriseConfig* config) {
    const u32 layers = getLayerCount(config);
    for (u32 l = 0; l < layers; ++l) {
        const f32 rest = restLevel(config, l);
        for (EdgeFluid& e : m_edgeFluids) {
            if (!e.m_heights[l].empty())
                continue;
            e.m_heights[l].assign(EdgeFluid::PointCount, Vec2d(0.f, rest));
            // The stamps are shared by all layers, unlike the heights, so they are tested on their
            // own and made once.
            if (e.m_stampA.empty())
                e.m_stampA.assign(EdgeFluid::PointCount, 0);
            if (e.m_stampB.empty())
                e.m_stampB.assign(EdgeFluid::PointCount, 0);
        }
    }
}

// --- actors ---------------------------------------------------------------------------

void DataFluid::addActor(const ObjectRef& actor, const Vec2d& speed, f32 radius, f32 speedFactor, f32 weight,
                         i32 useQuery) {
    // An actor already listed is refused, which keeps one entry for each actor; findActor and
    // removeActor count on that.
    Frise* frieze = getFrieze();
    const FriseConfig* config = frieze ? frieze->getConfig() : nullptr;
    Pickable* pickable = DynamicCast<Pickable>(resolveFluidRef(actor));
    if (!config || !pickable || findActor(actor) >= 0)
        return;
    FluidActorEntry entry;
    entry.m_actor = actor;
    entry.m_lastPos = pickable->get2DPos();
    // computeInfluence takes the larger of this factor and the one it derives from depth, then
    // overwrites it. An enter factor of 2 therefore doubles the first push at the surface, after
    // which the stored factor falls to 1.
    entry.m_influenceFactor = config->m_fluidEnterFactor;
    entry.m_weight = weight;
    entry.m_radius = radius;
    entry.m_speedFactor = speedFactor;
    entry.m_useQuery = useQuery;
    m_actors.push_back(entry);
    if (!m_buildCollision) {
        // The reference is taken after the push_back, as growth may move the entries, and it
        // points at the stored entry so that the updated factor is kept for the next frame. In
        // collision mode the first push waits for checkActorInfluence.
        FluidActorEntry& added = m_actors.back();
        computeInfluence(added.m_lastPos, speedFactor * speed.norm(), radius, &added.m_influenceFactor, 1.f, 0, weight);
    }
}

void DataFluid::removeActor(const ObjectRef& actor, const Vec2d& speed) {
    const i32 index = findActor(actor);
    if (index < 0)
        return;
    Pickable* pickable = DynamicCast<Pickable>(resolveFluidRef(actor));
    Frise* frieze = getFrieze();
    const FriseConfig* config = frieze ? frieze->getConfig() : nullptr;
    // The parting push has sign -1, opposite to the one on entry. An actor that no longer resolves
    // gives no push, but its entry is still removed below.
    if (pickable && config && !m_buildCollision) {
        FluidActorEntry& e = m_actors[u32(index)];
        e.m_influenceFactor = config->m_fluidLeaveFactor;
        computeInfluence(pickable->get2DPos(), e.m_speedFactor * speed.norm(), e.m_radius, &e.m_influenceFactor, -1.f,
                         0, e.m_weight);
    }
    // Constant-time removal that does not keep the order; it also holds when the entry is itself
    // the last.
    m_actors[u32(index)] = m_actors.back();
    m_actors.pop_back();
}

void DataFluid::checkActorInfluence() {
    if (m_actors.empty())
        return;
    Frise* frieze = getFrieze();
    const f32 frameTime = FrameClock::main().getFrameTime();
    // The references are copied first because the event handler below may add or remove actors,
    // which would invalidate a walk over m_actors itself.
    m_actorScratch.clear();
    for (const FluidActorEntry& e : m_actors)
        m_actorScratch.push_back(e.m_actor);
    for (const ObjectRef& ref : m_actorScratch) {
        Pickable* actor = DynamicCast<Pickable>(resolveFluidRef(ref));
        if (!actor || findActor(ref) < 0)
            continue;
        Vec2d p = actor->get2DPos();
        // An actor that asks for the query gives its own point of contact through the event, in
        // place of its position.
        if (m_actors[u32(findActor(ref))].m_useQuery) {
            EventQueryWaterInfluence query;
            if (frieze)
                query.setSender(frieze->getRef());
            query.setPosition(Vec2d(0.f, 0.f));
            actor->onEvent(&query);
            p = query.getPosition();
        }
        // The handler may have taken the actor out of the list.
        const i32 index = findActor(ref);
        if (index < 0)
            continue;
        FluidActorEntry& e = m_actors[u32(index)];
        // The speed comes from the distance moved since the last frame: 0.2 units in 0.02 s give
        // 10. A frame time of 0 gives speed 0, not a division by zero.
        const f32 v = frameTime > 0.f ? (p - e.m_lastPos).norm() / frameTime : 0.f;
        e.m_lastPos = p;
        // Outside collision mode an actor at rest makes no waves. In collision mode the push comes
        // from its weight, so it must go on while the actor stands still.
        if (v >= 0.00001f || m_buildCollision)
            computeInfluence(p, v * e.m_speedFactor, e.m_radius, &e.m_influenceFactor, 1.f, 0, e.m_weight);
    }
}

// --- influence ------------------------------------------------------------------------

void DataFluid::sendPerturbation(const Vec2d& pos, f32 strength, f32 radius, i32 mode, f32 weight) {
    f32 one = 1.f;
    computeInfluence(pos, strength, radius, &one, 1.f, mode, weight);
}

// Finds the point of the surface nearest to a world position, turns strength or weight into an
// amplitude and spreads it both ways from there. The factor is read and written: it holds the
// depth term of the previous call on entry and that of this call on return.
void DataFluid::computeInfluence(Vec2d pos, f32 strength, f32 radius, f32* factor, f32 sign, i32 mode, f32 weight) {
    Frise* frieze = getFrieze();
    const FriseConfig* config = frieze ? frieze->getConfig() : nullptr;
    if (!config)
        return;
    // The corners of the edge fluids are local to the frieze.
    pos = pos - frieze->get2DPos();

    // Reach in points, in floating point first: a segment length of 0 or
    // NaN from the file gives no infinite quotient to convert.
    i32 n = 0;
    if (radius > 0.f) {
        // A radius of 1, a factor of 2 and a segment length of 0.5 reach 4 points. The negated
        // test sends NaN to 1, and the cap at the total point count takes an infinite quotient
        // before it is converted to an integer.
        const f32 q = std::ceil(radius * config->m_fluidInfluenceRadiusFactor / config->m_fluidSegmentLength);
        const f32 total = f32(getTotalPointCount() ? getTotalPointCount() : 1u);
        n = !(q >= 1.f) ? 1 : (q > total ? i32(total) : i32(q));
    }

    // The nearest edge fluid and point.
    const bool collision = m_buildCollision != 0;
    // The simpler horizontal measure is used only in collision mode and only when every edge lies
    // within about 6 degrees of horizontal. A single steeper edge switches the whole frieze to the
    // general measure.
    bool flat = collision;
    if (flat) {
        const PolyPointList& points = frieze->getPointsList();
        for (u32 i = 0; i + 1 < points.getPosCount(); ++i)
            if (std::fabs(points.getEdgeAt(i).m_direction.x) < 0.995f) {
                flat = false;
                break;
            }
    }
    i32 best = -1;
    i32 bestIndex = 0;
    f32 bestD = 1e30f;
    for (u32 k = 0; k < m_edgeFluids.size(); ++k) {
        const EdgeFluid& e = m_edgeFluids[k];
        const f32 segments = f32(e.m_segmentCount);
        f32 d;
        i32 index;
        if (flat) {
            // Where the position lies along the upper edge, from 0 to 1. The small margin keeps a
            // position right at a joint from falling between two edge fluids. The negated test
            // also rejects the NaN or infinity of an edge without width.
            const f32 u = (pos.x - e.m_pos[1].x) / (e.m_pos[3].x - e.m_pos[1].x);
            if (!(u >= -0.001f && u <= 1.001f))
                continue;
            d = std::fabs(pos.y - e.m_pos[1].y);
            // The clamp undoes the margin so that the index stays within 0 and the segment count.
            // The cast truncates: 0.26 along 10 segments is point 2.
            index = i32((u < 0.f ? 0.f : (u > 1.f ? 1.f : u)) * segments);
        } else {
            const Vec2d lower = e.m_pos[2] - e.m_pos[0];
            const f32 len = lower.norm();
            if (!(len > 0.f))
                continue;
            const Vec2d dir = lower / len;
            // The general case projects on the lower edge; a position beyond either of its ends
            // belongs to another edge fluid or to none.
            const f32 proj = (pos - e.m_pos[0]).dot(dir);
            if (!(proj >= 0.f && proj <= len))
                continue;
            Vec2d nUp = (e.m_pos[3] - e.m_pos[1]).normalized().getPerpendicular();
            if (collision) {
                // Measured from the upper edge and clamped at 0, so every position on one side of
                // it counts as touching the surface.
                d = nUp.dot(e.m_pos[3] - pos);
                d = d > 0.f ? d : 0.f;
            } else {
                const f32 dLow = dir.getPerpendicular().dot(pos - e.m_pos[0]);
                const f32 dUp = nUp.dot(pos - e.m_pos[1]);
                // The two edges are compared by sign: opposite signs put the position between
                // them, inside the liquid, at distance 0. Outside, the nearer edge counts.
                if ((dLow <= 0.f && dUp >= 0.f) || (dLow >= 0.f && dUp <= 0.f))
                    d = 0.f;
                else
                    d = std::fabs(dLow) < std::fabs(dUp) ? std::fabs(dLow) : std::fabs(dUp);
            }
            index = i32(segments * std::fabs(proj) / len);
        }
        // The strict comparison lets the earlier edge fluid win a tie, for instance inside two
        // that overlap.
        if (best < 0 || d < bestD) {
            best = i32(k);
            bestD = d;
            bestIndex = index;
        }
    }

    // The fall-off with depth; a depth not above 0 leaves only the surface.
    const f32 depth = config->m_fluidInfluenceDepth;
    f32 fNew;
    if (depth > 0.f)
        fNew = (depth - bestD) / depth;
    else
        fNew = bestD == 0.f ? 1.f : 0.f;
    // Taking the larger of the old and new factors lets a push last one call beyond the contact.
    // With a depth of 2, distance 0.5 gives 0.75; if the next call finds distance 3, the new term
    // is -0.5 but 0.75 is still used, and the call after that pushes nothing unless the actor has
    // returned.
    const f32 f = fNew > *factor ? fNew : *factor;
    *factor = fNew;
    // Must follow the update of the factor, or a stale one would keep pushing after the actor has
    // gone.
    if (best < 0 || !(f > 0.f))
        return;

    // In collision mode the weight presses against the surface normal, whatever the speed and
    // sign. Otherwise the amplitude grows with the strength, and the sign tells entry from
    // leaving.
    f32 a = collision ? -weight * m_weightFactor * f : sign * f * config->m_fluidInfluenceFactor * strength;
    // A maximum of 0 or below allows no push at all.
    const f32 bound = config->m_fluidInfluenceMax > 0.f ? config->m_fluidInfluenceMax : 0.f;
    if (a > bound)
        a = bound;
    else if (a < -bound)
        a = -bound;
    // The backward walk starts at the centre minus 1 and runs until it meets the centre minus n.
    // With n at 0 it would start already past its end and never meet it; with 2 the centre and one
    // point on each side are reached.
    if (n < 2)
        n = 2;
    // The forward walk includes the centre and the backward one starts next to it, so the centre
    // is pushed once. The end is exclusive: a reach of 4 covers offsets -3 to 3.
    applyLocalInfluence(frieze, config, a, best, bestIndex, bestIndex, bestIndex + n, 1, mode, n);
    applyLocalInfluence(frieze, config, a, best, bestIndex, bestIndex - 1, bestIndex - n, -1, mode, n);
}

// Walks point numbers relative to the starting edge fluid, which may run below 0 or past its last
// point, and maps each to a neighbour in list order. The corners are not compared here. On a
// frieze that does not loop, the walk ends at the first or last edge fluid.
void DataFluid::applyLocalInfluence(const Frise* frieze, const FriseConfig* config, f32 amplitude, i32 edgeFluid,
                                    i32 center, i32 start, i32 end, i32 step, i32 mode, i32 radius) {
    const i32 count = i32(m_edgeFluids.size());
    const bool loop = frieze->getPointsList().isLooping() != 0;
    for (i32 p = start; p != end; p += step) {
        i32 e = edgeFluid;
        i32 i = p;
        bool stop = false;
        // Stepping back adds the point count of the edge fluid entered: -2 before one of 10
        // segments becomes 9, the last but one of its points 0 to 10.
        while (!stop && i < 0) {
            if (e > 0)
                --e;
            else if (loop)
                e = count - 1;
            else
                stop = true;
            if (!stop)
                i += i32(m_edgeFluids[u32(e)].m_segmentCount) + 1;
        }
        while (!stop && i > i32(m_edgeFluids[u32(e)].m_segmentCount)) {
            i -= i32(m_edgeFluids[u32(e)].m_segmentCount) + 1;
            if (e + 1 < count)
                ++e;
            else if (loop)
                e = 0;
            else
                stop = true;
        }
        if (stop)
            return;
        Vector<Vec2d>& heights = m_edgeFluids[u32(e)].m_heights[0];
        // Heights not made yet are passed over without ending the walk, as the points beyond may
        // exist.
        if (u32(i) >= heights.size())
            continue;
        f32& h = heights[u32(i)].y;
        if (mode == 0) {
            // A parabola, full at the centre and fading to 0 at the radius. With a radius of 4 the
            // offsets 0 to 3 get 1, 0.9375, 0.75 and 0.4375 of the amplitude.
            const f32 t = f32(p - center) / f32(radius);
            h += amplitude * (1.f - t * t);
        } else {
            // Any other mode draws a separate share in [0, 1) for each point, so the surface turns
            // rough with no fall-off, and always in the direction of the amplitude.
            h += amplitude * randomWater();
        }
        // The limits are applied after each push, so several actors on one point cannot add up
        // beyond them. Only layer 0 is pushed and limited here.
        if (h > config->m_fluidHeightMax)
            h = config->m_fluidHeightMax;
        if (h < config->m_fluidHeightMin)
            h = config->m_fluidHeightMin;
    }
}

// --- shapers --------------------------------------------------------------------------

void DataFluid::addFluidShaper(u32 layer, FluidShaper* shaper) {
    // A shaper is listed once in a layer and holds one reference for it; the same shaper in two
    // layers holds two. The layer is tested against both the settings and the fixed array.
    if (!shaper || !getFrieze() || layer >= m_layers.size() || layer >= EdgeFluid::LayerCount)
        return;
    Vector<FluidShaper*>& list = m_shapers[layer];
    for (FluidShaper* s : list)
        if (s == shaper)
            return;
    list.push_back(shaper);
    shaper->addRef();
}

void DataFluid::removeFluidShaper(u32 layer, FluidShaper* shaper) {
    if (!shaper || !getFrieze() || layer >= m_layers.size() || layer >= EdgeFluid::LayerCount)
        return;
    Vector<FluidShaper*>& list = m_shapers[layer];
    for (u32 i = 0; i < list.size(); ++i)
        if (list[i] == shaper) {
            // The entry goes before the reference, because the release may destroy the shaper and
            // the list must not hold it then.
            list.erase(list.begin() + i);
            shaper->release();
            return;
        }
}

// Needs no frieze, so it also drops the references that removeFluidShaper leaves alone when the
// frieze does not resolve.
void DataFluid::deleteFluidShapers() {
    for (Vector<FluidShaper*>& list : m_shapers) {
        for (FluidShaper* s : list)
            s->release();
        list.clear();
    }
}

// Moulds the heights with the shapers of each layer and records which layer owns each point.
// Owners are rebuilt from nothing every frame; stamp 0 stands for the base layer and is what
// remains where no shaper flags a point.
void DataFluid::processVirtualPerturbers(const Frise* frieze, const FriseConfig* config) {
    for (EdgeFluid& e : m_edgeFluids) {
        if (e.m_heights[0].empty())
            continue;
        for (u32 i = 0; i <= e.m_segmentCount && i < e.m_stampA.size() && i < e.m_stampB.size(); ++i)
            e.m_stampA[i] = e.m_stampB[i] = 0;
    }
    const u32 layers = getLayerCount(config);
    const Vec2d origin = frieze->get2DPos();
    for (u32 l = 0; l < layers; ++l) {
        const Vector<FluidShaper*>& shapers = m_shapers[l];
        if (shapers.empty())
            continue;
        for (EdgeFluid& e : m_edgeFluids) {
            Vector<Vec2d>& heights = e.m_heights[l];
            if (heights.empty())
                continue;
            const u32 n = e.m_segmentCount;
            // The simulated points divide the lower edge evenly, so an edge fluid needs at least
            // one segment.
            const Vec2d step = (e.m_pos[2] - e.m_pos[0]) / f32(n);
            Vec2d q = e.m_pos[0] + origin;
            for (u32 i = 0; i <= n && i < heights.size(); ++i, q += step) {
                f32 sum = 0.f, w = 0.f;
                i32 anyHit = 0, flagA = 0, flagB = 0;
                for (const FluidShaper* s : shapers) {
                    i32 hit = 0, a = 0, b = 0;
                    f32 weight = 0.f;
                    // A shaper sees only the coordinate along its own axis, in world space, which
                    // is why the frieze position was added to the start point.
                    sum += s->getHeight(q.dot(s->getAxis()), hit, weight, a, b);
                    if (!hit)
                        continue;
                    anyHit = 1;
                    // The blend weight is twice the strongest weight of the shapers that hit,
                    // capped at 1: a weight of 0.25 gives 0.5, and 0.5 or more replaces the
                    // simulated height entirely.
                    const f32 twice = 2.f * weight;
                    w = twice > w ? twice : w;
                    w = w < 1.f ? w : 1.f;
                    flagA |= a;
                    flagB |= b;
                }
                // With a sum of 2, a blend of 0.5 and an old height of 1 the point moves to 1.5.
                // The velocity in x is left as it was, so the wave step goes on from the new
                // height.
                if (anyHit)
                    heights[i].y = sum * w + (1.f - w) * heights[i].y;
                if (flagA && i < e.m_stampA.size()) {
                    // Layers are visited upwards, so the highest one that flags the point keeps
                    // it. The second stamp is set only together with the first, and it is the one
                    // the collision updates read as the owner.
                    e.m_stampA[i] = u8(l);
                    if (flagB && i < e.m_stampB.size())
                        e.m_stampB[i] = u8(l);
                }
            }
        }
    }
}

// --- string ends ----------------------------------------------------------------------

void DataFluid::handleAbsorptionAtEdgeStartEnd_String(const FriseConfig* config) {
    // Pulls the heights near a free end towards rest so that waves fade there and do not bounce
    // back. Ends joined to a neighbour are left alone, which lets waves cross the joint.
    const f32 a0 = config->m_fluidAbsorbStart, a1 = config->m_fluidAbsorbEnd, length = config->m_fluidAbsorbLength;
    // A negative or NaN length absorbs nothing.
    if ((a0 == 0.f && a1 == 0.f) || !(length >= 0.f))
        return;
    const u32 layers = getLayerCount(config);
    const u32 count = u32(m_edgeFluids.size());
    for (u32 l = 0; l < layers; ++l) {
        const f32 rest = restLevel(config, l);
        for (u32 k = 0; k < count; ++k) {
            EdgeFluid& e = m_edgeFluids[k];
            Vector<Vec2d>& h = e.m_heights[l];
            const f32 len = (e.m_pos[2] - e.m_pos[0]).norm();
            if (h.empty() || !(len >= 0.00001f))
                continue;
            const u32 n = e.m_segmentCount;
            // The part of this edge that absorbs, at most all of it. A length of 2 on an edge 8
            // long with 16 segments gives 0.25, so m is 4. As m cannot exceed n, the unsigned n -
            // m below cannot wrap.
            const f32 share = length / len < 1.f ? length / len : 1.f;
            const u32 m = u32(f32(n) * share);
            const bool freeStart = k == 0 || !cornersMeet(m_edgeFluids[k - 1].m_pos[2], e.m_pos[0]);
            const bool freeEnd = k + 1 == count || !cornersMeet(m_edgeFluids[k + 1].m_pos[0], e.m_pos[2]);
            if (freeStart) {
                // The strongest pull is at the very end and fades inwards: a strength of 0.5 with
                // m at 4 takes 0.5, 0.4, 0.3, 0.2 and 0.1 of the distance to rest.
                f32 f = a0;
                const f32 s = a0 / f32(m + 1);
                for (u32 i = 0; i <= m && i < h.size(); ++i, f -= s)
                    h[i].y -= f * (h[i].y - rest);
            }
            if (freeEnd) {
                // The ramp starts from 0 on the inner side, so the same 0.5 and m of 4 give 0,
                // 0.1, 0.2, 0.3 and 0.4; the last point stays one step below the full strength.
                f32 f = 0.f;
                const f32 s = a1 / f32(m + 1);
                for (u32 i = n - m; i <= n && i < h.size(); ++i, f += s)
                    h[i].y -= f * (h[i].y - rest);
            }
        }
    }
}

// --- waves ----------------------------------------------------------------------------

void DataFluid::handlePropagation(const Frise* frieze, const FriseConfig* config) {
    // Two sweeps over the whole string in each frame, forward then backward, working in place:
    // each update already sees the results of the one before. The backward sweep balances the
    // direction in which the first one drags the waves. Each edge fluid must have at least one
    // segment, since point 1 and point n - 1 are read.
    const f32 damping = config->m_fluidDamping, speed = config->m_fluidSpeed, restoring = config->m_fluidRestoring,
              propagation = config->m_fluidPropagation;
    const u32 layers = getLayerCount(config);
    const u32 count = u32(m_edgeFluids.size());
    const bool loop = frieze->getPointsList().isLooping() != 0;
    for (u32 l = 0; l < layers; ++l) {
        const f32 rest = restLevel(config, l);
        // update(n, m, sgn) on two points that may lie in two arrays.
        auto update = [&](Vec2d& pn, Vec2d& pm, f32 sgn) {
            // The velocity is damped, drawn towards the neighbour's height and then towards rest.
            // With damping 0.9, restoring 0.1, speed 0.5, rest 0, heights 1 and 0 and no motion,
            // it becomes -1.1 and the height 1 - 0.55 = 0.45.
            pn.x = pn.x * damping + (pm.y - pn.y) + restoring * (rest - pn.y);
            pn.y = pn.y + pn.x * speed;
            // Hands part of the new velocity to the neighbour, whose own update usually comes next
            // and carries it on.
            pm.x = pm.x + sgn * pn.x * propagation;
        };
        // Point n must exist, so the array has to be larger than the segment count.
        auto ready = [&](const EdgeFluid& e) { return e.m_heights[l].size() > e.m_segmentCount; };
        // Forward pass.
        for (u32 k = 0; k < count; ++k) {
            EdgeFluid& e = m_edgeFluids[k];
            if (!ready(e))
                continue;
            Vector<Vec2d>& h = e.m_heights[l];
            const u32 n = e.m_segmentCount;
            EdgeFluid* next = nullptr;
            if (k + 1 < count)
                next = &m_edgeFluids[k + 1];
            else if (loop)
                next = &m_edgeFluids[0];
            // A neighbour in the list counts only if its start lies on this end. Otherwise both
            // sides are treated as free ends.
            if (next && (!ready(*next) || !cornersMeet(e.m_pos[2], next->m_pos[0])))
                next = nullptr;
            for (u32 i = 0; i < n; ++i)
                update(h[i], h[i + 1], 1.f);
            if (next) {
                // The last point here and the first one of the neighbour are the same place, so
                // the neighbour to compare with is its point 1. The copy that follows keeps the
                // twins equal before the neighbour is swept.
                update(h[n], next->m_heights[l][1], 1.f);
                next->m_heights[l][0] = h[n];
            } else {
                // At a free end the only neighbour lies behind the sweep, so the velocity is
                // handed back with the opposite sign.
                update(h[n], h[n - 1], -1.f);
            }
        }
        // Backward pass.
        for (u32 k = count; k-- > 0;) {
            EdgeFluid& e = m_edgeFluids[k];
            if (!ready(e))
                continue;
            Vector<Vec2d>& h = e.m_heights[l];
            const u32 n = e.m_segmentCount;
            EdgeFluid* prev = nullptr;
            if (k > 0)
                prev = &m_edgeFluids[k - 1];
            else if (loop)
                prev = &m_edgeFluids[count - 1];
            if (prev && (!ready(*prev) || !cornersMeet(prev->m_pos[2], e.m_pos[0])))
                prev = nullptr;
            // Stops at 1 because point 0 needs the joint test below. Point n is not updated in
            // this loop: at a joint it has just been copied from the neighbour swept before, and
            // at a free end the forward sweep has dealt with it.
            for (u32 i = n - 1; i >= 1; --i)
                update(h[i], h[i - 1], 1.f);
            if (prev) {
                const u32 pn = prev->m_segmentCount;
                update(h[0], prev->m_heights[l][pn - 1], 1.f);
                prev->m_heights[l][pn] = h[0];
            } else {
                update(h[0], h[1], -1.f);
            }
        }
    }
}

// --- collision and visual polylines ---------------------------------------------------

void DataFluid::updateCollisionPolyLine_InFluid(Frise* frieze, const FriseConfig* config) {
    const SafeArray<PolyLine*>* list = frieze->currentCollisions();
    if (!list)
        return;
    // How many simulated points lie between two polyline points; the polyline may be coarser than
    // the simulation.
    const u32 step = EdgeFluid::polylineStep(config);
    const u32 layers = getLayerCount(config);
    const Vec2d origin = frieze->get2DPos();
    const StringID baseMaterial(config->m_gameMaterial.getStringID());
    for (EdgeFluid& e : m_edgeFluids) {
        const EdgeProcessData& line = e.m_collisionLines[0];
        PolyLine* poly = collisionPolyline(list, line.m_index);
        if (!poly || poly->getPosCount() < 2)
            continue;
        const u32 p = poly->getPosCount();
        const u32 n = e.m_segmentCount;
        PolyPointList& points = poly->getPointList();
        // The collision lines are stored local to the frieze, so the polyline is brought into that
        // space for the rewrite and moved back afterwards.
        poly->offsetData(-origin);
        for (u32 j = 0; j + 1 < p; ++j) {
            // With 10 segments and a step of 4, points 0, 1 and 2 follow simulated points 0, 4 and
            // 8. The polyline's last point is set separately from the stop of the line and follows
            // point 10.
            u32 i = j * step;
            if (i > n)
                i = n;
            points.setPosAt(line.m_start + line.m_step * f32(j) + line.m_normal * e.getHeightSum(i, layers), j);
            // Starts from the frieze's own material. Layers below the owner are ignored, and among
            // the others the highest one whose height reaches its threshold and that has a valid
            // material wins.
            StringID material = baseMaterial;
            for (u32 l = 0; l < layers; ++l) {
                const FluidFriseLayer& layer = m_layers[l];
                const u8 owner = i < e.m_stampB.size() ? e.m_stampB[i] : 0;
                if (l >= owner && i < e.m_heights[l].size() && e.m_heights[l][i].y >= layer.m_gameMaterialHeight &&
                    layer.m_gameMaterialId.isValid())
                    material = layer.m_gameMaterialId;
            }
            points.setGameMaterialAt(material, j);
        }
        points.setPosAt(line.m_stop + line.m_normal * e.getHeightSum(n, layers), p - 1);
        // A closed polyline repeats its first point as its last; both must be equal or the outline
        // would open.
        if (points.isLooping())
            points.setPosAt(points.getPosAt(0), p - 1);
        poly->offsetData(origin);
        pinToPrevious(poly);
        poly->forceRecomputeData();
    }
}

// Maps a point number outside this edge fluid to its neighbours in the list: -1 before one of 10
// segments is that one's point 10. Past either end of the list it answers 0, the base layer, even
// when the frieze loops. The index must be that of the edge fluid passed.
u8 DataFluid::getGameMaterialIndexAt_InString(const EdgeFluid* edgeFluid, u32 edgeFluidIndex, i32 point) const {
    u32 k = edgeFluidIndex;
    const EdgeFluid* e = edgeFluid;
    while (point < 0) {
        if (k == 0)
            return 0;
        e = &m_edgeFluids[--k];
        point += i32(e->m_segmentCount) + 1;
    }
    while (point > i32(e->m_segmentCount)) {
        point -= i32(e->m_segmentCount) + 1;
        if (k + 1 >= m_edgeFluids.size())
            return 0;
        e = &m_edgeFluids[++k];
    }
    return u32(point) < e->m_stampB.size() ? e->m_stampB[u32(point)] : 0;
}

void DataFluid::sendCollisionChanged(Frise* frieze) {
    // Works on a copy of the references because a handler may change the actor list. An actor gets
    // the event once for each collision side rewritten, so possibly several times in a frame.
    m_actorScratch.clear();
    for (const FluidActorEntry& e : m_actors)
        m_actorScratch.push_back(e.m_actor);
    for (const ObjectRef& ref : m_actorScratch) {
        Actor* actor = DynamicCast<Actor>(resolveFluidRef(ref));
        if (!actor)
            continue;
        EventFluidCollisionPolylineChanged changed;
        changed.setSender(frieze->getRef());
        changed.setFrieze(frieze->getRef());
        actor->onEvent(&changed);
    }
}

void DataFluid::updateCollisionPolyLine_InString(Frise* frieze, const FriseConfig* config) {
    const SafeArray<PolyLine*>* list = frieze->currentCollisions();
    if (!list)
        return;
    // The step divides the point count below, so it must not be 0.
    const i32 s = i32(EdgeFluid::polylineStep(config));
    // The layers of both the configuration and the copy.
    const u32 layers = getLayerCount(config);
    // Side 0 is the front and side 1 the back; values outside 0 to 2 are brought into that range.
    const u32 sides = config->m_stringCollisionSides < 0
                          ? 0u
                          : (config->m_stringCollisionSides > 2 ? 2u : u32(config->m_stringCollisionSides));
    const Vec2d origin = frieze->get2DPos();
    const StringID baseMaterial(config->m_gameMaterial.getStringID());
    // A border margin from the file past the whole string reaches beyond
    // both of its ends, where every point reads as owner 0: held to just past
    // them (a whole number of steps, so the same points are asked), the
    // answers are the same, the loops below stay as long as the string and
    // margin x s cannot overflow.
    i32 stringPoints = 0;
    for (const EdgeFluid& e : m_edgeFluids)
        stringPoints += i32(e.m_segmentCount) + 1;
    // With 22 points and a step of 2 the limit is 13, and 13 x 2 = 26 still reaches past the
    // string from any of its points.
    const i32 marginLimit = stringPoints / s + 2;
    // A point more than the whole string away on either side is past its
    // ends, owner 0: held there, any offset fits an i32 and asks the same.
    auto ownerAt = [&](const EdgeFluid& e, u32 k, i64 point) {
        const i64 bound = i64(stringPoints) + 1;
        return getGameMaterialIndexAt_InString(&e, k, i32(point < -bound ? -bound : (point > bound ? bound : point)));
    };
    for (u32 k = 0; k < m_edgeFluids.size(); ++k) {
        EdgeFluid& e = m_edgeFluids[k];
        const i32 n = i32(e.m_segmentCount);
        for (u32 side = 0; side < sides; ++side) {
            const EdgeProcessData& line = e.m_collisionLines[side];
            PolyLine* poly = collisionPolyline(list, line.m_index);
            if (!poly || poly->getPosCount() < 2)
                continue;
            PolyPointList& points = poly->getPointList();
            const i32 last = i32(poly->getPosCount()) - 1;
            poly->offsetData(-origin);
            // One point: its place on the line, the simulated point it follows.
            auto place = [&](i32 j, const Vec2d& at, i32 i, bool setMaterial) {
                if (i > n)
                    i = n;
                // The back starts 0.2 out along its normal, the front at 0; the layers' heights
                // are added to that.
                f32 o = side == 0 ? 0.f : 0.2f;
                StringID material = baseMaterial;
                for (u32 l = 0; l < layers; ++l) {
                    const FluidFriseLayer& layer = m_layers[l];
                    f32 h = u32(i) < e.m_heights[l].size() ? e.m_heights[l][u32(i)].y : 0.f;
                    const u8 g = getGameMaterialIndexAt_InString(&e, k, i);
                    // A point has a single owner, so only one layer can take this branch, and with
                    // it choose the material.
                    if (g == l) {
                        const i32 margin =
                            layer.m_borderMargin < -marginLimit
                                ? -marginLimit
                                : (layer.m_borderMargin > marginLimit ? marginLimit : layer.m_borderMargin);
                        // In 64 bits: a step from the file may be as large
                        // as an i32, so margin x s is not.
                        const i64 r = i64(margin) * s + s / 2;
                        const i64 ss = s;
                        // The owner is compared at exactly the reach on both sides, while the
                        // loops below look at the steps nearer than that. With a step of 4 and a
                        // reach of 10 they ask -6 and -2, then 4. A change found only at the reach
                        // is the outer rim of the border; one found nearer is the inside of it.
                        const bool onBorder = ownerAt(e, k, i - r) != g || ownerAt(e, k, i + r) != g;
                        bool within = false;
                        for (i64 t = ss - r; t <= -1 && !within; t += ss)
                            within = ownerAt(e, k, i + t) != g;
                        for (i64 t = ss; t <= r - ss && !within; t += ss)
                            within = ownerAt(e, k, i + t) != g;
                        if (!onBorder && !within) {
                            // Away from any border the layer may replace the simulated height by a
                            // fixed one; -1000 means that it has none and follows the waves.
                            if (layer.m_collisionHeight != -1000.f)
                                h = layer.m_collisionHeight * layer.m_collisionHeightMultiplier;
                        } else if (layer.m_useBorderHeight) {
                            h = layer.m_borderHeight;
                        }
                        const StringID id = side == 0 ? layer.m_gameMaterialId : layer.m_backGameMaterialId;
                        // The rim may still take the layer's material, but points nearer to
                        // another owner keep the base one.
                        if (!within && h >= layer.m_gameMaterialHeight && id.isValid())
                            material = id;
                    } else if (layer.m_useBorderHeight) {
                        h = layer.m_borderHeight;
                    }
                    // A mirrored back negates the height; otherwise its size alone counts. A
                    // height of 0.3 becomes -0.3 or 0.3, and one of -0.3 becomes 0.3 either way.
                    if (side == 1)
                        h = layer.m_mirrorBack ? -h : std::fabs(h);
                    o += h;
                }
                points.setPosAt(at + line.m_normal * o, u32(j));
                if (setMaterial)
                    points.setGameMaterialAt(material, u32(j));
            };
            if (side == 0) {
                // The last point is placed from the stop of the line, so it lands on the corner
                // whatever the step leaves over. Its material is not touched.
                for (i32 j = 0; j < last; ++j)
                    place(j, line.m_start + line.m_step * f32(j), j * s, true);
                place(last, line.m_stop, n, false);
            } else {
                // The back line runs against the string: its last point follows simulated point 0
                // and its first one point n. With last at 3 and a step of 4, points 3, 2 and 1
                // follow 0, 4 and 8, so each lies opposite its front counterpart.
                for (i32 j = 1; j <= last; ++j)
                    place(j, line.m_stop - line.m_step * f32(last - j), (last - j) * s, true);
                place(0, line.m_start, n, false);
            }
            sendCollisionChanged(frieze);
            poly->offsetData(origin);
            pinToPrevious(poly);
            poly->forceRecomputeData();
        }
    }
}

void DataFluid::updateVisualPolyLine(Frise* frieze, const FriseConfig* config) {
    PolyLine* visual = frieze->getVisualPolyline();
    // When the frieze serves as its own visual polyline there is no separate one to move.
    if (!visual || static_cast<BaseObject*>(visual) == static_cast<BaseObject*>(frieze))
        return;
    const u32 step = EdgeFluid::polylineStep(config);
    const u32 layers = getLayerCount(config);
    const Vec2d origin = frieze->get2DPos();
    PolyPointList& points = visual->getPointList();
    visual->offsetData(-origin);
    for (EdgeFluid& e : m_edgeFluids) {
        const EdgeProcessData& line = e.m_visualLine;
        // All edge fluids share this one polyline, each writing its own range of points, both ends
        // included.
        for (u32 k = line.m_firstPoint; k <= line.m_lastPoint && k < points.getPosCount(); ++k) {
            u32 i = (k - line.m_firstPoint) * step;
            if (i > e.m_segmentCount)
                i = e.m_segmentCount;
            points.setPosAt(
                line.m_start + line.m_step * f32(k - line.m_firstPoint) + line.m_normal * e.getHeightSum(i, layers), k);
        }
    }
    // Done after every range is written, since the first and last points belong to different edge
    // fluids when there are several.
    if (points.isLooping() && points.getPosCount())
        points.setPosAt(points.getPosAt(0), points.getPosCount() - 1);
    visual->offsetData(origin);
    // The children bound to the polyline are updated after the recompute, so that they are placed
    // on the new shape.
    visual->executeRecomputeData();
    visual->getBinding()->updateChildren(0.f);
}

// --- lists and settings ---------------------------------------------------------------

void DataFluid::addStringWaveGenerator(const ObjectRef& generator) {
    // Each generator is listed once, so a single removal is enough.
    for (const ObjectRef& g : m_stringWaveGenerators)
        if (g == generator)
            return;
    m_stringWaveGenerators.push_back(generator);
}

void DataFluid::removeStringWaveGenerator(const ObjectRef& generator) {
    for (u32 i = 0; i < m_stringWaveGenerators.size(); ++i)
        if (m_stringWaveGenerators[i] == generator) {
            // The last entry fills the gap; the order of the list is not kept.
            m_stringWaveGenerators[i] = m_stringWaveGenerators.back();
            m_stringWaveGenerators.pop_back();
            return;
        }
}

// Scales only the fixed collision height of a layer, so it shows on a string away from the borders
// and nowhere on a layer without such a height. A layer out of range is ignored.
void DataFluid::setLayerCollisionHeightMultiplier(u32 layer, f32 value) {
    if (layer < m_layers.size())
        m_layers[layer].m_collisionHeightMultiplier = value;
}

// A multiplier of 1 leaves the configured collision height as it is.
void DataFluid::resetAllLayerSettings() {
    for (FluidFriseLayer& layer : m_layers)
        layer.m_collisionHeightMultiplier = 1.f;
}

} // namespace ZOK
