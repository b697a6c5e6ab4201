// The frieze build driver: executeRecomputeData and the steps it shares
// with the build methods (clamps, routing, bounds, collisions into world
// space).
#include <cmath>
#include <cstring>

#include "core/id/IdServer.h"
#include "core/math/MathConstants.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/FriezeFullData.h"
#include "engine/frieze/FriezeGeometry.h"
#include "engine/frieze/FriezeMeshAnimData.h"
#include "engine/frieze/FriezeMeshStaticData.h"
#include "engine/frieze/FriezePlugin.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/frieze/MeshOverlayData.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"

namespace ZOK {

FriezeRecomputeData_Static Frise::m_recomputeData;

FriezeFullData::FriezeFullData()
    : m_staticAABB(), m_animAABB(), m_overlayAABB(), m_dynamicTransform(), m_collisionPointLists(),
      m_staticCollisions(), m_dynamicCollisions(), m_collisionAABB() {
    // Identity is the state at rest, the same one the collision code puts back when a moving
    // frieze stops.
    m_dynamicTransform.setIdentity();
}

// Indexed directly by the configuration's m_buildMethod, so the order must follow the Build_
// values, with an entry for each one below Build_Count.
const Frise::BuildMethod Frise::s_buildMethods[10] = {
    &Frise::buildFrieze_InRoundness,       &Frise::buildFrieze_InGeneric, &Frise::buildFrieze_InExtremity,
    &Frise::buildFrieze_InArchi,           &Frise::buildFrieze_InFluid,   &Frise::buildFrieze_InPipe,
    &Frise::buildFrieze_InExtremitySimple, &Frise::buildFrieze_InString,  &Frise::buildFrieze_InAtlas,
    &Frise::buildFrieze_InOverlay,
};

namespace {

// The comparison is exact: a box with all four bounds at 0 counts as unset, and updateAABB leaves
// it out of a moving frieze's bounds.
bool isZeroBox(const AABB& box) {
    return box.m_min.x == 0.f && box.m_min.y == 0.f && box.m_max.x == 0.f && box.m_max.y == 0.f;
}

} // namespace

// Replaces the box with the axis-aligned bounds of its four transformed corners, so a turned box
// usually grows: a 1 x 1 square turned by 45 degrees becomes about 1.41 x 1.41. The callers pass a
// box that holds something, since the corners of an empty one mean nothing.
void Frise::rotateAABB(AABBBuilder& box, int withTranslation) const {
    // The corners are read before setEmpty wipes the box they come from.
    const AABB b = box.getBox();
    const Vec2d corners[4] = {b.m_min, b.m_max, Vec2d(b.m_min.x, b.m_max.y), Vec2d(b.m_max.x, b.m_min.y)};
    box.setEmpty();
    for (const Vec2d& c : corners) {
        const Vec3d p = transformPos(Vec3d(c.x, c.y, 0.f), withTranslation);
        box.grow(Vec2d(p.x, p.y));
    }
}

// --- the build methods ------------------------------------------------------------
// Each makes the edge list from the points; they are in
// FriezeBuilder_In*.cpp.

void Frise::buildEdgesOfMethod(EdgeList& edges) {
    copyEdgeFromPolyline(edges);
    buildEdgeList(edges, 1);
}

// --- computed data ------------------------------------------------------------------

void Frise::createFriezeFullData() {
    // A second call keeps the record that exists, so the polylines and the transform in it
    // survive.
    if (!m_fullData)
        m_fullData = new (MemoryId::mId_Frieze) FriezeFullData();
}

void Frise::deleteFriezeFullData() {
    delete m_fullData;
    m_fullData = nullptr;
}

// The reference is reset even when it no longer leads to a polyline. executeRecomputeData then
// finds none and makes a new one from the current points.
void Frise::clearVisualPolyline() {
    if (PolyLine* visual = getVisualPolyline())
        delete visual;
    m_visualPolyline = ObjectRef();
}

// The collision data must go before the full data: clearCollisionData reaches the polylines
// through m_fullData and returns at once when that is null, which would leave them undeleted.
void Frise::clearComputedData() {
    removeRegion();
    clearMeshOverlayData();
    clearMeshAnimData();
    clearMeshStaticData();
    clearCollisionData();
    clearVisualPolyline();
    clearMeshFluidData();
    deleteFriezeFullData();
}

// The key has the table in the high half and the texture index in the low half: table 2 with
// texture 5 is 0x20005. The result is null for a texture that got no route, such as one with an
// empty path. It points into the shared map, so it must not be kept past the next build, which
// clears that map.
MeshElementRouter* Frise::getRoutingElement(u8 table, u32 textureIndex) {
    const auto it = m_recomputeData.m_routing.find((u32(table) << 16) | (textureIndex & 0xFFFFu));
    return it == m_recomputeData.m_routing.end() ? nullptr : &it->second;
}

// Gives -1 when there is no configuration or when no texture but the skipped and the fill ones has
// a path.
i32 Frise::getFirstNoFillTextureIndex(const FriseConfig* config) {
    if (!config)
        return -1;
    for (u32 i = 0; i < config->m_textureConfigs.size(); ++i) {
        if (i32(i) == config->m_textureIndexSkipped || i32(i) == config->m_fillTextureIndex)
            continue;
        if (!config->m_textureConfigs[i].m_path.isEmpty())
            return i32(i);
    }
    return -1;
}

// Puts the shared record and the meshes back to a blank start. Collision polylines are left alone
// here because initCollisionData empties and reuses them. checkDataConsistency must run next, as
// the sizes set here may still be zero or negative.
void Frise::initDatas() {
    FriezeRecomputeData_Static& r = m_recomputeData;
    clearMeshFluidData();
    clearMeshOverlayData();
    clearMeshAnimData();
    clearMeshStaticData();
    // Without this reset switchCollisionsToGlobalSpace would return early for a static frieze, and
    // the new polylines would stay in local space.
    m_collisionsInGlobalSpace = 0;
    r.m_edgeListCount = 0;
    r.m_isVertexAnim = 0;
    r.m_hasAlphaExtremity = 0;
    r.m_stripOpen = 0;
    m_hasFilling = 0;
    r.m_visualHolesAllowed = 1;
    if (m_fullData) {
        m_fullData->m_staticAABB = m_fullData->m_animAABB = m_fullData->m_overlayAABB = AABB();
        m_fullData->m_collisionAABB.setEmpty();
    }
    r.m_flipSign = m_isFlipped ? -1.f : 1.f;
    r.m_uvYFlip = m_uvYFlip ? 1u : 0u;
    r.m_uvXStart = m_uvXStart;
    r.m_uvYStart = m_uvYStart;
    const FriseConfig* config = getConfig();
    if (!config)
        return;
    // The two flips cancel out: a flipped frieze with a flipped configuration ends at 1. The V
    // flip below works the same way.
    if (config->m_flip)
        r.m_flipSign = -r.m_flipSign;
    if (config->m_uvYFlip)
        r.m_uvYFlip = r.m_uvYFlip ? 0u : 1u;
    r.m_skipTolerance = frieze::clampf(config->m_skipTolerance, 0.f, 1.f);
    // With a configured height of 2, a thickness of 0.5 and a scale of 3 in y, the height is 1
    // here and 3 once the frieze scale is applied.
    r.m_height = config->m_height * m_thickness;
    r.m_uvScale = config->m_width * m_thickness;
    r.m_zUp = config->m_zUp;
    r.m_zDown = config->m_zDown;
    // The height and the U length already hold the thickness, so they take just the scale. The
    // depth offsets do not hold it yet and take both.
    if (config->m_useFriezeScale) {
        r.m_height *= m_scale.y;
        r.m_uvScale *= m_scale.x;
        r.m_zUp *= m_thickness * m_scale.y;
        r.m_zDown *= m_thickness * m_scale.y;
    }
    // One texture whose alpha at the extremities differs from its colour's alpha is enough to set
    // the flag. The fill texture is passed over.
    for (u32 i = 0; i < config->m_textureConfigs.size(); ++i) {
        if (i32(i) == config->m_fillTextureIndex)
            continue;
        const FriseTextureConfig& tc = config->m_textureConfigs[i];
        if (tc.m_alphaExtremity != tc.m_color.getAlpha()) {
            r.m_hasAlphaExtremity = 1;
            break;
        }
    }
    clearVisualPolyline();
}

// Brings the values from initDatas and the configuration into the ranges the build relies on. It
// must run before the textures are routed, because the vertex animation flag set at the end
// decides which mesh they go to.
void Frise::checkDataConsistency() {
    FriezeRecomputeData_Static& r = m_recomputeData;
    // A negative scale can make the height negative, so its size is taken: -3 becomes 3, and 0
    // becomes 0.01. The inverse below is therefore at most about 100.
    r.m_height = std::fmax(std::fabs(r.m_height), 0.01f);
    r.m_uvScale = std::fmax(std::fabs(r.m_uvScale), 0.01f);
    r.m_heightInv = 1.f / r.m_height;
    FriseConfig* config = getConfig();
    if (!config)
        return;
    // These corrections go into the shared configuration itself.
    if (config->m_buildMethod < 0 || config->m_buildMethod >= FriseConfig::Build_Count) {
        // An unknown value falls back to Generic, which keeps the index into s_buildMethods within
        // the table.
        config->m_buildMethod = FriseConfig::Build_Generic;
    } else if (config->m_buildMethod == FriseConfig::Build_Extremity ||
               config->m_buildMethod == FriseConfig::Build_ExtremitySimple) {
        // Both extremity builds work on an open strip. m_loopOpened remembers that the loop was
        // opened here, so that a later build with another method closes it again, while a frieze
        // that was open from the start stays open.
        if (m_pointsList.isLooping()) {
            m_loopOpened = 1;
            m_pointsList.m_loop = 0;
        }
    } else if (m_loopOpened) {
        // The loop this frieze opened for an Extremity build is closed again.
        m_loopOpened = 0;
        m_pointsList.m_loop = 1;
    }
    config->m_edgeNormMin = std::fmax(config->m_edgeNormMin, 0.f);
    config->m_edgeRunNormMin = std::fmax(config->m_edgeRunNormMin, 0.f);
    config->m_smoothFactor = frieze::clampf(config->m_smoothFactor, 0.f, 10.f);
    config->m_fillSmoothFactor = frieze::clampf(config->m_fillSmoothFactor, 0.f, 10.f);
    config->m_collisionSmoothFactor = frieze::clampf(config->m_collisionSmoothFactor, 0.f, 10.f);
    config->m_edgeSplitRatio = std::fmax(config->m_edgeSplitRatio, 1.f);
    // Ratios from 1.4 to 1.51 snap to one value, so 1.41 and 1.5 split alike, while 1.52 stays as
    // set.
    if (config->m_edgeSplitRatio >= 1.4f && config->m_edgeSplitRatio <= 1.51f)
        config->m_edgeSplitRatio = f32_FromBits(0x3FB504F3u); // sqrt 2
    config->m_visualOffset = frieze::clampf(config->m_visualOffset, 0.f, 1.f);
    const VertexAnim& va = config->m_vertexAnim;
    // Vertices sway only with a speed and at least one scale; with either missing, the textures
    // are routed to the static mesh.
    if (va.m_speed != 0.f && (va.m_scaleX != 0.f || va.m_scaleY != 0.f)) {
        r.m_isVertexAnim = 1;
        r.m_vertexAnimWork[0] = r.m_vertexAnimWork[1] = r.m_vertexAnimWork[2] = 0.f;
        // Without a phase speed the phase goes back to 0, so that a value left by earlier settings
        // does not shift the animation.
        if (va.m_phaseSpeed == 0.f)
            m_animPhase = 0.f;
    }
}

// Moves the collision polylines from local to world space. m_collisionPointLists keeps the local
// points, and each pass starts from them again. A static frieze is converted once per build,
// guarded by the flag; a moving one is converted on each call, since its matrix changes.
void Frise::switchCollisionsToGlobalSpace() {
    if (!m_fullData)
        return;
    if (!m_isDynamic) {
        if (m_collisionsInGlobalSpace)
            return;
        m_collisionsInGlobalSpace = 1;
    }
    SafeArray<PolyLine*>& polylines = m_fullData->m_staticCollisions;
    Vector<PolyPointList>& copies = m_fullData->m_collisionPointLists;
    // Copies and polylines are paired by index, so both lists must have the same length before the
    // loop below.
    while (copies.size() > polylines.size())
        copies.pop_back();
    while (copies.size() < polylines.size())
        copies.emplace_back();
    Matrix44 m;
    if (m_isDynamic)
        computeDynamicDisplayMatrix(m);
    else
        computeStaticDisplayMatrix(m);
    for (u32 i = 0; i < polylines.size(); ++i) {
        PolyLine* poly = polylines[i];
        PolyPointList& copy = copies[i];
        // A different count means the copy is out of date, as after initCollisionData has emptied
        // it and the build has filled the polyline. The polyline must still hold local points at
        // this moment, because they become the new source.
        if (poly->getPosCount() != copy.getPosCount()) {
            copy.clear();
            for (u32 k = 0; k < poly->getPosCount(); ++k)
                copy.addPoint(poly->getPosAt(k));
        }
        // Local points are put back before the matrix is applied, so moves do not add up. With a
        // local point (1, 0) and a shift of (5, 0), two calls both give (6, 0), not (6, 0) and
        // then (11, 0).
        for (u32 k = 0; k < poly->getPosCount(); ++k)
            poly->setPosAt(copy.getPosAt(k), k);
        for (u32 k = 0; k < poly->getPosCount(); ++k) {
            const Vec2d p = poly->getPosAt(k);
            // Points are row vectors, so the translation is in the matrix's fourth row; depth is
            // left out.
            poly->setPosAt(
                Vec2d(p.x * m.m[0][0] + p.y * m.m[1][0] + m.m[3][0], p.x * m.m[0][1] + p.y * m.m[1][1] + m.m[3][1]), k);
        }
    }
}

// Works out the bounds relative to the frieze's position from its points, meshes and collision. It
// reads the mesh bounds, so it must come after the meshes are built.
void Frise::updateAABB(FriseConfig* config) {
    auto widen = [](AABBBuilder& box, f32 d) {
        // The margin goes on each side: a box from 0 to 4 with a margin of 1 becomes -1 to 5.
        AABB widened = box.getBox();
        widened.m_min -= Vec2d(d, d);
        widened.m_max += Vec2d(d, d);
        box.grow(widened);
    };
    // Swaying vertices move by up to their scale.
    if (config && m_meshAnimData && !m_meshAnimData->m_aabb.isEmpty())
        widen(m_meshAnimData->m_aabb,
              std::fmax(std::fabs(config->m_vertexAnim.m_scaleX), std::fabs(config->m_vertexAnim.m_scaleY)));
    // Depth offsets move vertices towards or away from the camera: the
    // mesh's bounds take the margin (the animated mesh's when there is one).
    if (config && (config->m_zUp != 0.f || config->m_zDown != 0.f)) {
        // Sizes are added so that offsets of opposite sign do not cancel: 0.5 and -1 give a margin
        // of 1.5.
        const f32 d = std::fabs(config->m_zUp) + std::fabs(config->m_zDown);
        if (m_meshAnimData) {
            if (!m_meshAnimData->m_aabb.isEmpty())
                widen(m_meshAnimData->m_aabb, d);
        } else if (m_meshStaticData && !m_meshStaticData->m_aabb.isEmpty()) {
            widen(m_meshStaticData->m_aabb, d);
            // The separate copy of the static mesh's bounds must follow the widened box.
            m_meshStaticBounds = m_meshStaticData->m_aabb;
        }
    }
    AABBBuilder b;
    const u32 count = m_pointsList.getPosCount();
    // Rotated without translation, because the result is kept relative to the position.
    const Matrix44 rotation = getTransformMatrix(0);
    for (u32 i = 0; i < count; ++i) {
        const Vec2d& p = m_pointsList.getPosAt(i);
        const Vec3d q = transformPos(rotation, Vec3d(p.x, p.y, 0.f));
        b.grow(Vec2d(q.x, q.y));
    }
    AABB box = b.isEmpty() ? AABB() : b.getBox();
    const bool staticMethod = config && config->m_buildMethod != FriseConfig::Build_Fluid &&
                              config->m_buildMethod != FriseConfig::Build_String;
    if (!m_isDynamic && !staticMethod && m_meshFluidData && !m_meshFluidData->m_aabbBuilder.isEmpty())
        box.grow(m_meshFluidData->m_aabbBuilder.getBox());
    if (!m_isDynamic && staticMethod) {
        const AABBBuilder* meshes[3] = {m_meshStaticData ? &m_meshStaticData->m_aabb : nullptr,
                                        m_meshAnimData ? &m_meshAnimData->m_aabb : nullptr,
                                        m_meshOverlayData ? &m_meshOverlayData->m_aabb : nullptr};
        for (const AABBBuilder* bounds : meshes)
            if (bounds && !bounds->isEmpty()) {
                // A copy is turned, so the mesh's own bounds keep their space. Empty bounds are
                // skipped before this, as they have no corners to turn.
                AABBBuilder mesh = *bounds;
                rotateAABB(mesh, 0);
                box.grow(mesh.getBox());
            }
    }
    if (m_fullData) {
        if (m_isDynamic) {
            makeDynamicGraphicAABB();
            const AABB* worldBoxes[3] = {&m_fullData->m_staticAABB, m_meshAnimData ? &m_fullData->m_animAABB : nullptr,
                                         m_meshOverlayData ? &m_fullData->m_overlayAABB : nullptr};
            // These boxes are in world space, so the position is taken off: a box from 10 to 14
            // with the frieze at 10 becomes 0 to 4.
            for (const AABB* world : worldBoxes)
                if (world && !isZeroBox(*world))
                    box.grow(AABB(world->m_min - get2DPos(), world->m_max - get2DPos()));
        } else if (staticMethod && !m_fullData->m_collisionAABB.isEmpty()) {
            // For a static frieze this box was grown from points added before the switch to world
            // space, so it is turned just like the mesh bounds.
            AABBBuilder collision = m_fullData->m_collisionAABB;
            rotateAABB(collision, 0);
            box.grow(collision.getBox());
        }
    }
    // A flat frieze would have bounds without area. If either side is under 1, both axes grow by 1
    // at each end: 10 x 0 becomes 12 x 2.
    if (box.getWidth() < 1.f || box.getHeight() < 1.f) {
        box.m_min -= Vec2d(1.f, 1.f);
        box.m_max += Vec2d(1.f, 1.f);
    }
    m_relativeAABB = box;
    setModified();
}

// --- the build ------------------------------------------------------------------------

void Frise::executeRecomputeData() {
    FriezeRecomputeData_Static& r = m_recomputeData;
    // 1-2
    r.m_routing.clear();
    // These counts hand out the element indexes during routing, so they start again at 0 along
    // with the emptied routing table.
    r.m_staticElementCount = 0;
    r.m_animElementCount = 0;
    removeRegion();

    // 3. A configuration may force the depth.
    FriseConfig* config = getConfig();
    if (config && config->m_isZForced) {
        m_initialZ = config->m_forcedZ;
        m_pos.z = getWorldInitialZ();
        setModified();
    }
    // 4-6
    m_flags &= ~Flag_RecomputePending;
    m_pointsList.checkLoop();
    m_pointsList.executeRecomputeData();
    // Provisional bounds from the points alone; updateAABB replaces them at the end of a full
    // build. Without a configuration they are the ones that stay.
    m_relativeAABB = m_pointsList.getPosCount() ? m_pointsList.getAABB() : AABB();
    setModified();

    // 7
    if (!config) {
        clearComputedData();
        return;
    }
    // 8-11
    if ((m_isDynamicRequested || m_isDynamic) && !m_fullData)
        createFriezeFullData();
    if (!config->m_isLoaded)
        config->onLoaded();
    initDatas();
    checkDataConsistency();

    // 12-13
    const bool wasActive = isActive();
    // Physics lets go of the frieze before the build empties or deletes its polylines. It is
    // registered again further down, and only if it was active here.
    if (wasActive)
        unregisterPhysic();
    m_pointsList.setGameMaterial(StringID(config->m_gameMaterial.getStringID()));

    // 14. Routing of textures to mesh elements.
    if (config->m_fillTextureIndex != -1)
        r.m_routing[(u32(Routing_Fill) << 16) | (u32(config->m_fillTextureIndex) & 0xFFFFu)] =
            MeshElementRouter{0, r.m_staticElementCount++};
    const i32 method = config->m_buildMethod;
    const bool animatedMethod = method == FriseConfig::Build_Generic || method == FriseConfig::Build_Extremity ||
                                method == FriseConfig::Build_ExtremitySimple || method == FriseConfig::Build_Atlas;
    for (u32 i = 0; i < config->m_textureConfigs.size(); ++i) {
        // Elements are numbered in routing order with the filling first. With textures 0 to 2, all
        // with paths, a fill index of 2 and no animation, the filling gets element 0, texture 0
        // gets 1 and texture 1 gets 2.
        if (i32(i) == config->m_fillTextureIndex || config->m_textureConfigs[i].m_path.isEmpty())
            continue;
        if (r.m_isVertexAnim && animatedMethod)
            r.m_routing[(u32(Routing_AnimEdge) << 16) | (i & 0xFFFFu)] = MeshElementRouter{1, r.m_animElementCount++};
        else
            r.m_routing[i & 0xFFFFu] = MeshElementRouter{0, r.m_staticElementCount++};
    }

    // 9. A static frieze's meshes carry its placement.
    Matrix44 placement;
    if (!m_isDynamic)
        computeStaticDisplayMatrix(placement);

    // 15-16. The build method on the working lists, then its collision.
    EdgeList edges;
    EdgeRunList runs;
    CollisionRunList collisionRuns;
    StaticVertexList staticVertices;
    AnimVertexList animVertices;
    // Sized after routing, because a route's element index is also the index of its list here. The
    // build gets raw pointers to these lists, so they must not be resized from now on.
    Vector<IndexList> staticIndexLists(r.m_staticElementCount);
    Vector<AnimIndexList> animIndexLists(r.m_animElementCount);
    BuildArrays arrays{staticVertices, staticIndexLists.data(), animVertices, animIndexLists.data(),
                       m_isDynamic ? nullptr : &placement};
    if (method >= 0 && method < FriseConfig::Build_Count)
        (this->*s_buildMethods[method])(config, edges, runs, arrays);
    // Roundness, Archi and Pipe merge their neighbouring runs of one texture
    // before their collision is cut.
    if (method == FriseConfig::Build_Roundness || method == FriseConfig::Build_Archi ||
        method == FriseConfig::Build_Pipe)
        orderEdgeRunListByTextureId(runs);
    // These steps read the edges and runs that the build method has just left, so they cannot come
    // before it. For Atlas the count of 0 removes polylines left from an earlier build.
    if (method == FriseConfig::Build_Roundness || method == FriseConfig::Build_Generic ||
        method == FriseConfig::Build_Extremity || method == FriseConfig::Build_ExtremitySimple)
        buildCollision_InExtremity(edges, runs, collisionRuns);
    else if (method == FriseConfig::Build_Archi)
        buildCollision_InArchi(edges, runs, collisionRuns);
    else if (method == FriseConfig::Build_Pipe)
        buildCollision_InPipe(edges, runs, collisionRuns);
    else if (method == FriseConfig::Build_Atlas)
        initCollisionData(0);
    else if (method == FriseConfig::Build_Fluid) {
        buildCollision_InFluid(edges, runs, collisionRuns);
        // Set after the fluid's collision is cut, so that it takes effect from the filling on.
        r.m_visualHolesAllowed = 0;
    } else if (method == FriseConfig::Build_String)
        buildCollision_InString(edges, runs, collisionRuns);

    // 17-19
    m_uvXStart = r.m_uvXStart;
    // The build may have moved the texture starts in the shared record; the frieze keeps them, and
    // initDatas reads them back next time.
    m_uvYStart = r.m_uvYStart;
    // The filling adds to the static vertices and index lists, so it has to come before
    // buildMesh_Static.
    m_hasFilling = buildFilling(edges, runs, staticVertices, staticIndexLists.data()) ? 1u : 0u;
    // The polylines are complete by now, and the regions, bodies and physics registration below
    // need them in world space.
    switchCollisionsToGlobalSpace();

    // 20-22. The plug-in's vertices, then the meshes.
    if (m_plugin)
        m_plugin->buildFrieze_static(staticVertices, staticIndexLists.data());
    buildMesh_Anim(animVertices, animIndexLists.data(), m_isDynamic ? nullptr : &placement);
    buildMesh_Static(staticVertices, staticIndexLists.data(), m_isDynamic ? nullptr : &placement);

    // 23-24
    applyColorFactors();
    updateAABB(config);
    if (const SafeArray<PolyLine*>* list = currentCollisions())
        for (u32 i = 0; i < list->size(); ++i)
            (*list)[i]->setDepth(m_pos.z);

    // 25. The visual polyline, in world space, for regions.
    if (config->m_regionId.isValid()) {
        // initDatas has dropped the previous polyline, so this build normally makes a new one from
        // the current points.
        PolyLine* visual = getVisualPolyline();
        if (!visual) {
            visual = new (MemoryId::mId_Frieze) PolyLine();
            for (u32 i = 0; i < m_pointsList.getPosCount(); ++i) {
                const Vec2d& p = m_pointsList.getPosAt(i);
                const Vec3d q = transformPos(Vec3d(p.x, p.y, 0.f), 1);
                visual->addPoint(Vec2d(q.x, q.y));
            }
            m_visualPolyline = visual->getRef();
            visual->forceRecomputeData();
            visual->setOwnerFrise(this);
            visual->getPointList().setGameMaterial(StringID(config->m_gameMaterial.getStringID()));
        }
        addRegionWhenActive();
    }

    // 26-27
    if (m_fullData) {
        if (const SafeArray<PolyLine*>* list = currentCollisions())
            for (u32 i = 0; i < list->size(); ++i)
                if (PhysBody* body = (*list)[i]->getPhysBody())
                    body->updateAABB();
        udpateCollisionData(0.f);
    }
    // The static flag is off while the frieze is put into the world cells and comes back
    // afterwards for a frieze that does not move.
    m_cellFlags &= ~Cell_Static;
    if (wasActive)
        registerPhysic();
    registerInWorldCells();
    if (!m_isDynamic)
        m_cellFlags |= Cell_Static;

    // 28. A static frieze of a sub-scene widens its holder.
    Scene* scene = getScene();
    if (!m_isDynamic && scene) {
        if (SubSceneActor* holder = scene->getSubSceneActorHolder()) {
            const AABB& box = updateAbsoluteAABB();
            holder->growRelativeAABBFromAbsolute(box);
            holder->registerStaticFriezeAABB(box);
        }
    }

    // 29-30. Per-frame flags.
    m_flags &= ~(Flag_NeedsUpdate | Flag_AnimatedTexture);
    if (m_isDynamic)
        m_flags |= Flag_NeedsUpdate;
    m_animFlags = 0;
    if (method == FriseConfig::Build_Fluid || method == FriseConfig::Build_String) {
        m_flags |= Flag_NeedsUpdate;
        m_animFlags |= 1u;
    }
    if (std::fabs(config->m_vertexAnim.m_phaseSpeed) >= 0.00001f) {
        m_flags |= Flag_NeedsUpdate;
        // Sets both bits, so it also covers the one set for Fluid and String.
        m_animFlags |= 3u;
    }
    if (m_plugin || m_meshAnimData || m_meshOverlayData)
        m_flags |= Flag_NeedsUpdate;
    for (const FriseTextureConfig& tc : config->m_textureConfigs)
        if (tc.m_kind == 1 && tc.m_textureId.isValid()) {
            m_flags |= Flag_AnimatedTexture;
            break;
        }

    // 31. Bounds.
    if (!m_isDynamic) {
        const AABB& box = updateAbsoluteAABB();
        m_secondAABB = box;
        // For a frieze at depth -10 this is 10. With a camera half extent of 0.5 x 0.3 per unit of
        // depth, the second box grows by 5 and 3 on each side. At depth 0 or above, or without a
        // main camera, it stays equal to the first.
        const f32 behind = 0.f - m_pos.z;
        if (behind >= 0.00001f) {
            if (View::m_mainView && View::m_mainView->getCamera()) {
                const Vec2d e = View::m_mainView->getCamera()->getHalfExtentPerDepth() * behind;
                m_secondAABB.m_min -= e;
                m_secondAABB.m_max += e;
            }
        }
    } else {
        applyDynamicTransform();
    }

    // 32-33
    if (m_fullData && (m_fullData->m_staticCollisions.size() || m_fullData->m_dynamicCollisions.size()))
        m_cellFlags |= Cell_HasCollision;
    // A record that holds no collision is given up, unless the frieze moves or is asked to move,
    // since its transform is kept there.
    if (m_fullData && !m_isDynamic && !m_isDynamicRequested && m_fullData->m_collisionPointLists.empty() &&
        !m_fullData->m_staticCollisions.size() && !m_fullData->m_dynamicCollisions.size())
        deleteFriezeFullData();
    // 34: the working lists go with this scope.
}

} // namespace ZOK
