// The Fluid (water, one collision side) and String (two sides) builds: the
// frieze's edges cut into edge fluids with their colours, drawing levels,
// bounds, collision polylines and, for a swim region, a closed visual
// polyline. The two builds differ only in their collision.
#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/FriezeFullData.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/physics/PolyLine.h"

namespace ZOK {

namespace {

// StringID of the region word "swim".
constexpr u32 SwimRegionId = 0x4B05AAA2u;
// Largest gap on each axis, x and y separately, at which two neighbouring edge fluids still count
// as joined.
constexpr f32 FluidColorJointTolerance = 1e-5f;

// Levels asked for above or below the surface: a negative count is none,
// and a count from a damaged file cannot make the level list unbounded.
constexpr i32 MaxLevelsPerSide = 64;

// Clamps to 0..64: -3 gives 0 and 70 gives 64. The fixed weights array in computeEdgeFluidLevels
// is sized on this bound.
i32 levelCount(i32 v) { return v < 0 ? 0 : (v > MaxLevelsPerSide ? MaxLevelsPerSide : v); }

u32 packLayerColor(const Color& c) {
    auto channel = [](f32 v) {
        v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
        // Only NaN gets here failing this test, since it passes through both clamps above.
        // Converting it to an integer would be undefined.
        if (!(v >= 0.f))
            v = 0.f;
        // Truncates rather than rounds: 0.5 becomes 127. Blue 1, green 0.5, red 0 and alpha 1
        // therefore pack to 0xFF7F00FF.
        return u32(v * 255.f);
    };
    // Blue in the most significant byte, then green, red and alpha.
    return (channel(c.getBlue()) << 24) | (channel(c.getGreen()) << 16) | (channel(c.getRed()) << 8) |
           channel(c.getAlpha());
}

} // namespace

// Builds in strict sequence: one run per edge, then a fresh DataFluid, then the edge fluids stored
// in it, then the visual polyline that reads those edge fluids back. The gradient fill comes last
// and uses the edges directly.
void Frise::buildFrieze_InFluid(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out) {
    FriezeRecomputeData_Static& r = m_recomputeData;
    // The minimum is written into the config itself, so it stays raised after this build.
    if (config->m_edgeSplitRatio < 10.f)
        config->m_edgeSplitRatio = 10.f;
    m_pointsList.resetAllPointsScale();
    copyEdgeFromPolyline(edges);
    r.m_uvStep = 0.25f;
    buildEdgeList(edges, 1);
    if (!r.m_edgeListCount)
        return;
    // Without an edge texture this returns 0 and the visual build ends here, before any DataFluid
    // is created.
    if (!buildEdgeRunList_InFluid(edges, runs))
        return;
    if (!setEdgeRunListCoeffUv(edges, runs))
        return;
    initDataFluid();
    buildEdgeFluidList(edges, runs);
    createNewPolylineVisual(edges);
    buildVB_FillGradient(edges, out.staticVertices, out.staticIndexLists);
}

void Frise::buildFrieze_InString(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out) {
    buildFrieze_InFluid(config, edges, runs, out);
}

// Gives one run per edge, so that run j belongs to edge j; buildEdgeFluidList depends on this when
// it looks up a coefficient by edge number.
int Frise::buildEdgeRunList_InFluid(EdgeList&, EdgeRunList& runs) {
    const FriseConfig* config = getConfig();
    if (!config)
        return 0;
    const u32 count = m_recomputeData.m_edgeListCount;
    const i32 texture = getFirstNoFillTextureIndex(config);
    if (texture == -1) {
        // The untextured case still leaves one run over all the edges, which the collision pass
        // can use, but returns 0 to stop the visual build.
        edgeRun run;
        run.m_idEdgeStart = 0;
        run.m_edgeCount = count;
        run.m_idTex = -1;
        runs.push_back(run);
        return 0;
    }
    runs.reserve(count);
    for (u32 i = 0; i < count; ++i) {
        edgeRun run;
        run.m_idEdgeStart = i;
        run.m_edgeCount = 1;
        run.m_idTex = texture;
        run.m_coeff = 1.f;
        runs.push_back(run);
    }
    return 1;
}

void Frise::initDataFluid() {
    const FriseConfig* config = getConfig();
    if (!config)
        return;
    // The frieze owns its DataFluid through m_meshFluidData, so the previous one has to be
    // released before the pointer is replaced.
    clearMeshFluidData();
    DataFluid* data = new (MemoryId::mId_Frieze) DataFluid();
    data->m_aabbBuilder.setEmpty();
    m_meshFluidData = data;
    data->setFrieze(this);
    data->m_buildCollision = config->m_collision.m_build;
    if (&data->m_layers != &config->m_fluidLayers)
        data->m_layers = config->m_fluidLayers;
    data->m_weightFactor = config->m_fluidWeightFactor;
}

void Frise::clearMeshFluidData() {
    if (!m_meshFluidData)
        return;
    m_meshFluidData->clear();
    delete m_meshFluidData;
    m_meshFluidData = nullptr;
}

// Walks the edges in order with at most one edge fluid open at a time. An edge fluid starts at its
// edge's joint corners and is closed at the start of the next edge, while U advances over every
// edge, drawn or not.
void Frise::buildEdgeFluidList(EdgeList& edges, EdgeRunList& runs) {
    const FriseConfig* config = getConfig();
    DataFluid* data = m_meshFluidData;
    const FriezeRecomputeData_Static& r = m_recomputeData;
    const u32 count = r.m_edgeListCount < edges.size() ? r.m_edgeListCount : u32(edges.size());
    if (!config || !data || runs.empty() || runs[0].m_idTex < 0 ||
        u32(runs[0].m_idTex) >= config->m_textureConfigs.size())
        return;
    // Snapped edges and edges with a visual hole get no edge fluid. They leave a gap in the strip
    // but still use up their share of U.
    auto kept = [&](const edgeFrieze& e) { return !e.m_snap && !isEdgeWithHoleVisual(e); };
    u32 first = 0;
    while (first < count && !kept(edges[first]))
        ++first;
    if (first == count)
        return;
    const FriseTextureConfig& tc = config->m_textureConfigs[u32(runs[0].m_idTex)];

    // The lower corners take the far end of the V range and the upper corners its start, unless
    // the Y flip swaps them.
    f32 vLow = r.m_uvYStart + m_uvYSize;
    f32 vHigh = r.m_uvYStart;
    if (r.m_uvYFlip) {
        const f32 t = vLow;
        vLow = vHigh;
        vHigh = t;
    }
    f32 u = getUvX_Start();
    auto advance = [&](u32 j) {
        const f32 coeff = j < runs.size() ? runs[j].m_coeff : 1.f;
        // Moves U in the direction of the flip: with sign -1, length 0.5 and coefficient 1, U goes
        // from 2 to 1.5.
        u += r.m_flipSign * edges[j].m_normUv * coeff;
    };

    // Holds the values shared by all edge fluids. openOn copies it afresh, so nothing carries over
    // from the edge fluid before.
    EdgeFluid model;
    model.m_texture = tc.m_textureId;
    model.m_blendMode = GFX_BLENDMODE(tc.m_material.m_blendMode);
    model.m_uvScroll = tc.m_scrollUv;
    model.m_depth = m_pos.z;
    model.m_levelOffset = config->m_fluidLevelOffset;
    model.m_levelUvOffset = config->m_fluidLevelUvOffset;
    model.m_segmentCount = EdgeFluid::MaxSegments;

    EdgeFluid current;
    bool open = false;
    u32 flags = 0;
    // Must run before advance(j), because it stores the U at the edge's start; closeAt reads the
    // same u once it has moved on to the edge's end.
    auto openOn = [&](u32 j) {
        const edgeFrieze& e = edges[j];
        current = model;
        current.m_pos[0] = e.m_interDown;
        current.m_pos[1] = e.m_interUp;
        current.m_uv[0] = Vec2d(u, vLow);
        current.m_uv[1] = Vec2d(u, vHigh);
        current.m_visualLine.m_index = i32(j);
        current.m_heightStart = e.m_heightStart;
        flags = EdgeFluid::Update_Length | EdgeFluid::Update_Visual;
        const bool collide = config->m_collision.m_build && !isEdgeWithHoleCollision(e);
        if (collide)
            flags |= EdgeFluid::Update_Collision;
        // Here 0 is only a mark that collision is wanted, and -1 that it is not.
        // buildCollision_EdgeFluidList later replaces the mark with the real collision index.
        current.m_collisionLines[0].m_index = current.m_collisionLines[1].m_index = collide ? 0 : -1;
        open = true;
    };
    auto closeAt = [&](const Vec2d& down, const Vec2d& up) {
        current.m_pos[2] = down;
        current.m_pos[3] = up;
        current.m_uv[2] = Vec2d(u, vLow);
        current.m_uv[3] = Vec2d(u, vHigh);
        current.updateData(config, flags);
        data->m_edgeFluids.push_back(current);
        open = false;
    };

    // Skipped edges at the front still move U, so the first drawn edge gets the same U it would
    // have had without the gap.
    for (u32 j = 0; j < first; ++j)
        advance(j);
    openOn(first);
    advance(first);
    for (u32 j = first + 1; j < count; ++j) {
        // Closing on the next edge's joint corners makes neighbours share their corners exactly.
        // If edges 0 and 2 are kept and 1 is snapped, 0 closes at the start of 1, nothing opens
        // there, and 2 opens afresh.
        if (open)
            closeAt(edges[j].m_interDown, edges[j].m_interUp);
        if (kept(edges[j]))
            openOn(j);
        advance(j);
    }
    if (open) {
        // A looped frieze ends on edge 0's joint corners so that the seam closes; an open one ends
        // on the last edge's own far corners.
        if (m_pointsList.isLooping())
            closeAt(edges[0].m_interDown, edges[0].m_interUp);
        else
            closeAt(edges[count - 1].m_points[2], edges[count - 1].m_points[3]);
    }

    setEdgeFluidVertexColors(tc, data->m_edgeFluids);
    const bool hasSide = config->m_fluidSideLevelA.m_enabled || config->m_fluidSideLevelB.m_enabled;
    // From here on the edge fluid list must not grow, because the levels store pointers to its
    // elements. The side levels have to come after this call, since it clears the level list
    // first.
    data->computeEdgeFluidLevels(config->m_fluidLevelsUp, config->m_fluidLevelsDown, hasSide ? 1 : 0);
    const FluidSideLevel& a = config->m_fluidSideLevelA;
    const FluidSideLevel& b = config->m_fluidSideLevelB;
    if (a.m_enabled)
        data->addEdgeFluidLevelPerpendicular(-1, a.m_sizeA, a.m_sizeB, a.m_depthOffset, a.m_levelPos);
    if (b.m_enabled)
        data->addEdgeFluidLevelPerpendicular(1, b.m_sizeA, b.m_sizeB, b.m_depthOffset, b.m_levelPos);
    data->computeAABB(data->m_aabbBuilder);
}

void Frise::setEdgeFluidVertexColors(const FriseTextureConfig& textureConfig, Vector<EdgeFluid>& edgeFluids) {
    const FriseConfig* config = getConfig();
    if (!config || edgeFluids.empty())
        return;
    // The open pair is for ends that touch no neighbour, the plain pair for joints.
    u32 up, down, upOpen, downOpen;
    setVtxColorWithExtrem(textureConfig, up, down, upOpen, downOpen, 1);
    const u32 layers = config->m_fluidLayers.size() < EdgeFluid::LayerCount ? u32(config->m_fluidLayers.size())
                                                                            : EdgeFluid::LayerCount;
    const u32 count = u32(edgeFluids.size());
    for (u32 i = 0; i < count; ++i) {
        EdgeFluid& e = edgeFluids[i];
        // The first edge fluid is compared with the last one, which finds the seam of a looped
        // frieze. With a single edge fluid, prev is the element itself.
        EdgeFluid& prev = edgeFluids[i ? i - 1 : count - 1];
        const bool joined = std::fabs(prev.m_pos[2].x - e.m_pos[0].x) <= FluidColorJointTolerance &&
                            std::fabs(prev.m_pos[2].y - e.m_pos[0].y) <= FluidColorJointTolerance;
        e.m_colors[0] = joined ? down : downOpen;
        e.m_colors[1] = joined ? up : upOpen;
        // Layer 0 keeps the colours from the texture config; the further layers take one flat
        // colour for all four corners, at offsets 4 * l to 4 * l + 3.
        for (u32 l = 1; l < layers; ++l) {
            const u32 packed = packLayerColor(config->m_fluidLayers[l].m_color);
            for (u32 k = 0; k < 4; ++k)
                e.m_colors[4 * l + k] = packed;
        }
        // Copies the start colours back to the end of the previous edge fluid, so both sides of a
        // joint agree and an open start also makes the end before it open.
        prev.m_colors[2] = e.m_colors[0];
        prev.m_colors[3] = e.m_colors[1];
    }
    // An edge fluid open at both ends would have the open colour throughout. Its stop end gets the
    // plain colours instead, so the first layer runs from open to plain.
    for (EdgeFluid& e : edgeFluids)
        if (e.m_colors[0] == downOpen && e.m_colors[2] == downOpen) {
            e.m_colors[2] = down;
            e.m_colors[3] = up;
        }
}

void Frise::createNewPolylineVisual(EdgeList& edges) {
    const FriseConfig* config = getConfig();
    DataFluid* data = m_meshFluidData;
    const u32 count =
        m_recomputeData.m_edgeListCount < edges.size() ? m_recomputeData.m_edgeListCount : u32(edges.size());
    // Besides missing data, this turns away friezes outside the swim region; for those
    // m_visualPolyline is left as it was.
    if (!config || config->m_regionId != StringID(SwimRegionId) || !data || data->m_edgeFluids.empty() || !count)
        return;
    PolyLine* poly = new (MemoryId::mId_Frieze) PolyLine();
    poly->setDepth(m_pos.z);
    poly->setOwnerFrise(this);
    PolyPointList& points = poly->getPointList();
    auto addCorner = [&](const Vec2d& p, i32 holeMode) {
        points.addPoint(p);
        points.setHoleAt(points.getPosCount() - 1, PolyLineEdge::HoleMode(holeMode & 3));
    };
    u32 next = 0;
    for (u32 j = 0; j < count; ++j) {
        // One forward pass is enough, because the edge fluids were pushed in rising edge order and
        // each remembers its edge number in m_visualLine.m_index.
        if (next < data->m_edgeFluids.size() && data->m_edgeFluids[next].m_visualLine.m_index == i32(j)) {
            EdgeFluid& e = data->m_edgeFluids[next++];
            // Records which polyline points belong to this edge fluid: with 5 points present and 4
            // added, the range is 5 to 8.
            e.m_visualLine.m_firstPoint = points.getPosCount();
            e.fillPolyline(poly, nullptr, EdgeFluid::Update_Visual, 0);
            e.m_visualLine.m_lastPoint = points.getPosCount() - 1;
            continue;
        }
        // An edge without an edge fluid still adds its starting corner, so the outline has no
        // missing stretch.
        addCorner(edges[j].m_interDown, edges[j].m_holeMode);
    }
    if (m_pointsList.isLooping())
        addCorner(edges[0].m_interDown, edges[count - 1].m_holeMode);
    else
        addCorner(edges[count - 1].m_points[2], edges[count - 1].m_holeMode);
    // The points are gathered in the frieze's own space and converted together at the end, so the
    // fill above can work with untransformed positions.
    for (u32 i = 0; i < points.getPosCount(); ++i) {
        const Vec2d& p = points.getPosAt(i);
        const Vec3d q = transformPos(Vec3d(p.x, p.y, 0.f), 1);
        points.setPosAt(Vec2d(q.x, q.y), i);
    }
    points.setLoop(1);
    // Comes after the points are moved and the loop is set, so that the derived data matches the
    // final outline.
    poly->forceRecomputeData();
    points.setGameMaterial(StringID(config->m_gameMaterial.getStringID()));
    m_visualPolyline = poly->getRef();
}

// --- collision --------------------------------------------------------------------------

const FriseConfig* Frise::buildCollision_FluidRuns(EdgeList& edges, EdgeRunList& runs,
                                                   CollisionRunList& collisionRuns) {
    const FriseConfig* config = getConfig();
    if (!config)
        return nullptr;
    // The run-based collision is built even when the config asks for no fluid collision. In that
    // case the null return below makes both callers skip the edge fluids and the finalizing.
    if (buildCollisionRunList(edges, runs, collisionRuns))
        buildCollision_EdgeRunList(edges, runs, collisionRuns);
    return config->m_collision.m_build ? config : nullptr;
}

void Frise::buildCollision_InFluid(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns) {
    if (const FriseConfig* config = buildCollision_FluidRuns(edges, runs, collisionRuns)) {
        buildCollision_EdgeFluidList(config, 0);
        finalizeCollisionList();
    }
}

void Frise::buildCollision_InString(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns) {
    if (const FriseConfig* config = buildCollision_FluidRuns(edges, runs, collisionRuns)) {
        // Has to come before the sides are built, since clearing later would discard their
        // polylines.
        clearCollisionData();
        // Limited to 0..2, because an edge fluid has two collision lines and a side above 1 is
        // refused below: a setting of 5 builds sides 0 and 1.
        const i32 sides = config->m_stringCollisionSides < 0
                              ? 0
                              : (config->m_stringCollisionSides > 2 ? 2 : config->m_stringCollisionSides);
        for (i32 k = 0; k < sides; ++k)
            buildCollision_EdgeFluidList(config, u32(k));
        finalizeCollisionList();
    }
}

// Gives each edge fluid that wants collision a polyline in m_staticCollisions, reusing an empty
// one when there is one. Newly made polylines are linked to the one made before them, as long as
// no edge fluid without collision lies between.
void Frise::buildCollision_EdgeFluidList(const FriseConfig* config, u32 side) {
    DataFluid* data = m_meshFluidData;
    if (!data || side > 1)
        return;
    const StringID material(config->m_gameMaterial.getStringID());
    const u32 count = u32(data->m_edgeFluids.size());
    PolyLine* previous = nullptr;
    for (u32 n = 0; n < count; ++n) {
        // Side 1 is walked backwards, so three edge fluids are visited as 2, 1, 0 and the linking
        // follows that direction.
        EdgeFluid& e = data->m_edgeFluids[side == 0 ? n : count - 1 - n];
        EdgeProcessData& line = e.m_collisionLines[side];
        if (line.m_index == -1) {
            // A gap breaks the chain, so polylines on its two sides are not linked.
            previous = nullptr;
            continue;
        }
        if (!m_fullData)
            createFriezeFullData();
        i32 id = getIdEmptyCollision();
        if (id < 0) {
            // The size is read before createCollisionData adds its entry, which makes it the index
            // of the new polyline.
            id = i32(m_fullData->m_staticCollisions.size());
            createCollisionData();
            PolyLine* made = m_fullData->m_staticCollisions[u32(id)];
            if (previous)
                made->getConnection().setPrevious_DontConnectPoints(previous);
            previous = made;
        }
        // Replaces the mark left by buildEdgeFluidList with the index of the polyline now in use.
        line.m_index = id;
        PolyLine* poly = m_fullData->m_staticCollisions[u32(id)];
        e.fillPolyline(poly, &m_fullData->m_collisionAABB, EdgeFluid::Update_Collision, side);
        poly->getPointList().setGameMaterial(material);
        // The frieze-local copy that the switch to world space starts from.
        if (u32(id) < m_fullData->m_collisionPointLists.size())
            m_fullData->m_collisionPointLists[u32(id)] = poly->getPointList();
    }
}

// --- forwarding -------------------------------------------------------------------------

void Frise::registerFluidShaper(u32 layer, FluidShaper* shaper) {
    if (m_meshFluidData)
        m_meshFluidData->addFluidShaper(layer, shaper);
}

void Frise::unregisterFluidShaper(u32 layer, FluidShaper* shaper) {
    if (m_meshFluidData)
        m_meshFluidData->removeFluidShaper(layer, shaper);
}

void Frise::setFluidLayerCollisionHeightMultiplier(u32 layer, f32 value) {
    if (m_meshFluidData)
        m_meshFluidData->setLayerCollisionHeightMultiplier(layer, value);
}

Vector<ObjectRef>* Frise::getStringWaveGenerators() {
    // Null means there is no fluid data, so callers have to test the result. The pointer leads
    // into the DataFluid and is invalid once clearMeshFluidData has run.
    return m_meshFluidData ? &m_meshFluidData->m_stringWaveGenerators : nullptr;
}

// --- levels and bounds (DataFluid's build part) ----------------------------------------

void DataFluid::computeEdgeFluidLevels(i32 levelsUp, i32 levelsDown, i32 hasSideLevels) {
    const i32 up = levelCount(levelsUp), down = levelCount(levelsDown);
    const i32 n = up + down + 1;
    // Weights rise to 1 at the surface level and fall off again beyond it. With 2 levels down and
    // 1 up they are 1/3, 2/3, 1 and 1/2.
    f32 weights[2 * MaxLevelsPerSide + 1];
    for (i32 k = 0; k < down; ++k)
        weights[k] = f32(k + 1) / f32(down + 1);
    weights[down] = 1.f;
    for (i32 j = 1; j <= up; ++j)
        weights[down + j] = 1.f - f32(j) / f32(up + 1);
    m_levels.clear();
    m_levels.reserve(m_edgeFluids.size() * u32(n));
    for (EdgeFluid& e : m_edgeFluids)
        for (i32 k = 0; k < n; ++k) {
            EdgeFluidLevel level;
            // A plain pointer into m_edgeFluids: if that vector is reallocated, the levels have to
            // be computed again.
            level.m_edgeFluid = &e;
            level.m_data.m_weight = weights[k];
            // The surface level is at 0, lower ones are negative. With 2 down and 1 up, n is 4 and
            // the positions are -0.5, -0.25, 0 and 0.25.
            level.m_data.m_levelPos = f32(k - down) / f32(n);
            level.m_data.m_side = 0;
            level.m_data.m_hasSideLevels = hasSideLevels;
            level.m_data.m_sizeA = level.m_data.m_sizeB = 1.f;
            level.m_layers = m_layers;
            m_levels.push_back(level);
        }
}

// Appends one full-weight level per edge fluid to the existing list. The side is -1 or 1 in the
// calls made here, where ordinary levels have 0.
void DataFluid::addEdgeFluidLevelPerpendicular(i32 side, f32 sizeA, f32 sizeB, f32 depthOffset, f32 levelPos) {
    for (EdgeFluid& e : m_edgeFluids) {
        EdgeFluidLevel level;
        level.m_edgeFluid = &e;
        level.m_data.m_weight = 1.f;
        level.m_data.m_levelPos = levelPos;
        level.m_data.m_side = side;
        level.m_data.m_hasSideLevels = 1;
        level.m_data.m_sizeA = sizeA;
        level.m_data.m_sizeB = sizeB;
        level.m_data.m_depthOffset = depthOffset;
        level.m_layers = m_layers;
        m_levels.push_back(level);
    }
}

void DataFluid::computeAABB(AABBBuilder& builder) {
    Frise* frieze = getFrieze();
    const FriseConfig* config = frieze ? frieze->getConfig() : nullptr;
    if (!config)
        return;
    const bool water = config->m_buildMethod == FriseConfig::Build_Fluid;
    const f32 sA = config->m_fluidSideLevelA.m_sizeA;
    for (EdgeFluid& e : m_edgeFluids) {
        AABBBuilder box;
        for (const Vec2d& p : e.m_pos)
            box.grow(p);
        for (u32 end = 0; end < 2; ++end) {
            const Vec2d& lower = e.m_pos[2 * end];
            const Vec2d& upper = e.m_pos[2 * end + 1];
            // The factors measure along the line from lower to upper corner and may go past it:
            // lower at 0, upper at 2 and a factor of 1.5 reach 3. The box thus covers the
            // configured height range as well as the corners at rest.
            box.grow(lower + (upper - lower) * config->m_fluidHeightMin);
            box.grow(lower + (upper - lower) * config->m_fluidHeightMax);
        }
        if (water) {
            const Vec2d dir = (e.m_pos[2] - e.m_pos[0]).normalized();
            // Water gets extra room, a quarter of the side level's size along the edge and 0.16 of
            // it across: a size of 4 adds 1 and 0.64.
            const Vec2d margin = dir * (0.25f * sA) + dir.getPerpendicular() * (0.16f * sA);
            box.grow(e.m_pos[0] - margin);
            box.grow(e.m_pos[2] + margin);
        }
        e.m_aabb = box.getBox();
        builder.grow(e.m_aabb);
    }
}

} // namespace ZOK
