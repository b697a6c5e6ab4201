// A frieze's collision polylines: its edge runs cut into collision runs
// (stretches of consecutive colliding edges), each run turned into a
// polyline that follows the strip at the run's collision offset with a game
// material per point, optional extremity points and a mirrored back side;
// the storage of those polylines and of their moving twins; and the search
// for junctions between the polylines of touching friezes.
#include <cmath>
#include <limits>

#include "core/math/AABBBuilder.h"
#include "engine/frieze/FriezeFullData.h"
#include "engine/frieze/FriezeGeometry.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/FriezeConnectionResult.h"
#include "engine/world/World.h"

namespace ZOK {

namespace {

// The x of an extremity point that is not used: the largest float.
constexpr f32 ExtremityUnused = std::numeric_limits<f32>::max();
// A polyline whose ends are this close on each axis is a loop; junction
// ends match within it too.
constexpr f32 EndMatchDistance = 0.1f;
// Boxes of the searching frieze grow by the match distance, the others by
// a hair so that touching boxes overlap.
constexpr f32 OtherBoxMargin = 1e-5f;

bool isNullMaterial(const Path& material) { return material == GameMaterial_Template::nullMatName; }

// Each axis is tested by itself, so the reach is a square, not a circle: ends 0.09 apart on both
// axes meet, though they are about 0.127 apart.
bool endsMeet(const Vec2d& a, const Vec2d& b) {
    return std::fabs(a.x - b.x) <= EndMatchDistance && std::fabs(a.y - b.y) <= EndMatchDistance;
}

AABB grown(const AABB& box, f32 margin) {
    return AABB(box.m_min - Vec2d(margin, margin), box.m_max + Vec2d(margin, margin));
}

} // namespace

// --- which edges collide --------------------------------------------------------

bool Frise::isEdgeRunColliding(const FriseConfig* config, const EdgeList& edges, const edgeRun& run) {
    // A run without a texture follows the configuration's own collision setting instead of a
    // texture's. Other indexes outside the texture list do not collide.
    if (run.m_idTex == -1)
        return config->m_collision.m_build != 0;
    if (run.m_idTex < 0 || u32(run.m_idTex) >= config->m_textureConfigs.size())
        return false;
    if (!config->m_textureConfigs[u32(run.m_idTex)].m_collision.m_build)
        return false;
    // In these two methods the run's first edge decides for the whole run: it collides only if
    // that edge is a visual hole.
    if (config->m_buildMethod == FriseConfig::Build_Fluid || config->m_buildMethod == FriseConfig::Build_String) {
        const u32 count = m_recomputeData.m_edgeListCount;
        return count && run.m_idEdgeStart < edges.size() && isEdgeWithHoleVisual(edges[run.m_idEdgeStart % count]);
    }
    return true;
}

f32 Frise::getCollisionOffSet(const FriseConfig* config, const edgeRun& run, const collisionRun& collision) {
    f32 offset = config->m_collision.m_offset;
    if (run.m_idTex >= 0 && u32(run.m_idTex) < config->m_textureConfigs.size())
        offset = config->m_textureConfigs[u32(run.m_idTex)].m_collision.m_offset;
    // Clamped before it is mirrored, so both results lie between 0 and 1. An offset of 0.2 gives
    // 0.2 on the front and 0.8 on the back.
    offset = frieze::clamp01(offset);
    return collision.m_doubleMode ? 1.f - offset : offset;
}

// Looks for the last collision hole in the run and moves the start to the edge just after it.
// idRun must hold this run's index on entry. When the run has no hole, both outputs are left as
// they were.
bool Frise::isEdgeRunWithCollisionHole(const EdgeList& edges, const edgeRun& run, u32& idRun, u32& idEdgeInRun,
                                       u32 runCount) {
    const u32 count = m_recomputeData.m_edgeListCount;
    if (!count)
        return false;
    for (u32 j = run.m_edgeCount; j-- > 0;) {
        if (!isEdgeWithHoleCollision(edges[(run.m_idEdgeStart + j) % count]))
            continue;
        // In a run of 5 edges, a hole at edge 2 gives a start at edge 3. A hole at edge 4 leaves
        // nothing behind it in this run, so the start is edge 0 of the next run, wrapping after
        // the last.
        if (j + 1 == run.m_edgeCount) {
            idRun = (idRun + 1) % runCount;
            idEdgeInRun = 0;
        } else {
            idEdgeInRun = j + 1;
        }
        return true;
    }
    return false;
}

// Picks where cutting starts. A looped frieze should start just after a break, or a stretch that
// crosses the end of the list would be cut in two. An open frieze starts at run 0, and so does a
// loop whose run 0 does not collide.
void Frise::getIdEdgeRunStartCollision(const FriseConfig* config, const EdgeList& edges, const EdgeRunList& runs,
                                       u32& idRun, u32& idEdgeInRun) const {
    idRun = 0;
    idEdgeInRun = 0;
    const u32 n = runs.size();
    if (!m_pointsList.isLooping() || !n || !isEdgeRunColliding(config, edges, runs[0]))
        return;
    if (isEdgeRunWithCollisionHole(edges, runs[0], idRun, idEdgeInRun, n))
        return;
    // Walks back from the last run to the nearest break. With 4 runs where run 2 does not collide,
    // run 3 is accepted, run 2 ends the search and the start is run 3. With a single run the loop
    // is skipped, and 1 % 1 below gives run 0.
    for (u32 i = n - 1; i >= 1; --i) {
        if (!isEdgeRunColliding(config, edges, runs[i]))
            return; // the start stays at the run tried before
        idRun = i;
        idEdgeInRun = 0;
        if (isEdgeRunWithCollisionHole(edges, runs[i], idRun, idEdgeInRun, n))
            return;
    }
    // Every run collides and none has a hole.
    idRun = 1 % n;
    idEdgeInRun = 0;
}

// Opens a collision run on a single edge; walkEdge in buildCollisionRunList then lengthens it edge
// by edge.
void Frise::initCollisionRun(const FriseConfig* config, const EdgeRunList& runs, collisionRun& run, u32 idRun,
                             u32 idEdge, u32 idEdgeInRun) const {
    run = collisionRun();
    run.m_idEdgeRunStart = idRun;
    run.m_edgeRunCount = 1;
    run.m_idEdgeStart = idEdge;
    run.m_edgeCount = 1;
    run.m_idEdgeStartInRun = idEdgeInRun;
    const u32 n = runs.size();
    // The offset of the run before is noted so that the outline can blend from it. That makes
    // sense only when the start is at the run's first edge and a run comes before it. In a loop,
    // run 0 follows the last run.
    if (idEdgeInRun == 0 && (m_pointsList.isLooping() || idRun != 0))
        run.m_offsetStart = getCollisionOffSet(config, runs[(idRun + n - 1) % n], run);
}

// --- cutting collision runs ----------------------------------------------------

bool Frise::buildCollisionRunList(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns) {
    const FriseConfig* config = getConfig();
    const u32 edgeCount = m_recomputeData.m_edgeListCount;
    collisionRuns.clear();
    if (config && !runs.empty() && edgeCount && edges.size() >= edgeCount && config->m_collision.m_build) {
        const u32 n = runs.size();
        const bool loop = m_pointsList.isLooping() != 0;
        u32 startRun = 0;
        u32 startEdge = 0;
        // For an open frieze both values stay 0, so the walk below is a plain pass from the first
        // edge to the last.
        getIdEdgeRunStartCollision(config, edges, runs, startRun, startEdge);

        collisionRun open;
        bool isOpen = false;
        u32 lastRunUsed = 0;
        // Ends the run in progress, if there is one. afterStop is the number of edges at the end
        // of its last edge run that it does not cover, and buildCollision_EdgeRunList leaves out
        // that many.
        auto close = [&](u32 afterStop) {
            if (!isOpen)
                return;
            open.m_idPolyline = collisionRuns.size();
            open.m_edgeCountAfterStop = afterStop;
            // The next run's offset matters only when the stretch stops exactly at a run's end. An
            // open frieze has no run after its last one, so there the value keeps its default.
            if (afterStop == 0 && (loop || lastRunUsed != n - 1))
                open.m_offsetStop = getCollisionOffSet(config, runs[(lastRunUsed + 1) % n], open);
            collisionRuns.push_back(open);
            isOpen = false;
        };
        auto walkEdge = [&](u32 r, u32 j) {
            const edgeRun& run = runs[r];
            const u32 e = (run.m_idEdgeStart + j) % edgeCount;
            if (isEdgeWithHoleCollision(edges[e])) {
                // In a run of 6 edges, a hole at edge 4 leaves 2 uncovered: the hole and edge 5. A
                // hole at edge 0 means the stretch ended with the run before, which is covered to
                // its end, so the count is 0.
                close(j == 0 ? 0 : run.m_edgeCount - j);
            } else if (isOpen) {
                ++open.m_edgeCount;
                // An edge run is counted on its first edge. In a loop made of a single run, coming
                // round to the leading edges adds no run, a case verifyCollision sorts out later.
                if (r != lastRunUsed)
                    ++open.m_edgeRunCount;
                lastRunUsed = r;
            } else {
                initCollisionRun(config, runs, open, r, e, j);
                isOpen = true;
                lastRunUsed = r;
            }
        };
        for (u32 k = 0; k < n; ++k) {
            const u32 r = (startRun + k) % n;
            if (!isEdgeRunColliding(config, edges, runs[r])) {
                close(0);
                continue;
            }
            // Only the first pass skips edges. If the start is edge 3 of a run, edges 0 to 2 are
            // walked last, after the other runs; edge 2 is then the hole that ends the stretch.
            for (u32 j = k == 0 ? startEdge : 0; j < runs[r].m_edgeCount; ++j)
                walkEdge(r, j);
        }
        // The start run's leading edges let a looped frieze's last run
        // continue into them.
        if (isEdgeRunColliding(config, edges, runs[startRun]))
            for (u32 j = 0; j < startEdge && j < runs[startRun].m_edgeCount; ++j)
                walkEdge(startRun, j);
        close(0);

        if (!collisionRuns.empty()) {
            // The back sides are added before storage is prepared, because they can double the
            // number of polylines needed.
            const u32 count =
                config->m_collisionDouble ? buildCollisionRunListDouble(collisionRuns, config) : collisionRuns.size();
            initCollisionData(count);
            verifyCollision(runs, collisionRuns);
            return true;
        }
    }
    // No collision: a frieze that stops moving first goes back to rest.
    if ((!config || !m_isDynamicRequested) && m_isDynamic && m_fullData) {
        // Must happen before the polylines are cleared and m_isDynamic changes, while the frieze
        // still counts as moving.
        m_fullData->m_dynamicTransform.setIdentity();
        applyDynamicTransform();
    }
    clearCollisionData();
    // The requested state takes effect here too, since initCollisionData, which normally applies
    // it, is not reached without collision runs.
    m_isDynamic = config ? m_isDynamicRequested : 0;
    return false;
}

// Adds a mirrored back run for each front run and returns how many polylines are needed. With 3
// front runs and a double setting of 1, the backs get polylines 3 to 5 and the result is 6. With
// another setting they continue polylines 0 to 2, and the result stays 3.
u32 Frise::buildCollisionRunListDouble(CollisionRunList& collisionRuns, const FriseConfig* config) const {
    const u32 n = collisionRuns.size();
    // A loop that collides all the way round has no ends at which front and back could join, so
    // the back becomes a second closed polyline, whatever the double setting.
    if (m_pointsList.isLooping() && n == 1 && collisionRuns[0].m_edgeCount == m_recomputeData.m_edgeListCount) {
        collisionRun back = collisionRuns[0];
        back.m_idPolyline = 1;
        back.m_doubleMode = 2;
        setCollisionRunDoubleOffset(back);
        collisionRuns.push_back(back);
        return 2;
    }
    const bool ownPolylines = config->m_collisionDouble == 1;
    for (u32 j = 0; j < n; ++j) {
        collisionRun back = collisionRuns[j];
        back.m_idPolyline = ownPolylines ? n + j : back.m_idPolyline;
        back.m_doubleMode = ownPolylines ? 1 : 2;
        setCollisionRunDoubleOffset(back);
        // n was fixed before the loop, so the back runs added here are not doubled in turn.
        collisionRuns.push_back(back);
    }
    return ownPolylines ? 2 * n : n;
}

// -1 means that there is no neighbour to blend with and must stay -1. Real offsets are mirrored to
// match what getCollisionOffSet gives for a back run: 0.2 becomes 0.8.
void Frise::setCollisionRunDoubleOffset(collisionRun& run) {
    if (run.m_offsetStart != -1.f)
        run.m_offsetStart = 1.f - run.m_offsetStart;
    if (run.m_offsetStop != -1.f)
        run.m_offsetStop = 1.f - run.m_offsetStop;
}

// Matters for a loop made of a single edge run, where a stretch may pass the run's end and go on
// at its start. The outline steps walk an edge run from front to back and could not follow that,
// so the run is given a new start.
void Frise::verifyCollision(EdgeRunList& runs, CollisionRunList& collisionRuns) const {
    if (!m_pointsList.isLooping() || runs.size() != 1)
        return;
    const u32 edgeCount = runs[0].m_edgeCount;
    if (!edgeCount)
        return;
    for (const collisionRun& c : collisionRuns) {
        // Compares the edges from the stretch's start to the run's end with those left after its
        // stop. With 8 edges, a start at 6 and a hole at 3, that is 2 against 5, so the stretch
        // wraps.
        if (edgeCount - c.m_idEdgeStartInRun >= c.m_edgeCountAfterStop)
            continue;
        // This run wraps past the edge run's end: the edge run is re-based
        // on its start.
        const u32 d = edgeCount - c.m_idEdgeStartInRun;
        // Continuing with 8 edges and d = 2: the start goes from 6 to 0, the edges left after the
        // stop from 5 to 3, and an edge run that began at edge 0 now begins at edge 6. The other
        // collision runs shift by the same amount, so one pass is enough.
        for (collisionRun& other : collisionRuns) {
            other.m_idEdgeStartInRun = (other.m_idEdgeStartInRun + d) % edgeCount;
            other.m_edgeCountAfterStop = (edgeCount + other.m_edgeCountAfterStop - d) % edgeCount;
        }
        runs[0].m_idEdgeStart = (edgeCount + runs[0].m_idEdgeStart - d) % edgeCount;
        return;
    }
}

// --- filling the polylines ------------------------------------------------------

const Path& Frise::getCollisionGameMaterial(const FriseConfig* config, i32 textureIndex) {
    // The texture's own material wins, then the configuration's, then the null material. The
    // result is a reference to the stored path, and callers keep its address, so the configuration
    // must not change during the build.
    if (textureIndex >= 0 && u32(textureIndex) < config->m_textureConfigs.size() &&
        !isNullMaterial(config->m_textureConfigs[u32(textureIndex)].m_gameMaterial))
        return config->m_textureConfigs[u32(textureIndex)].m_gameMaterial;
    if (!isNullMaterial(config->m_gameMaterial))
        return config->m_gameMaterial;
    return GameMaterial_Template::nullMatName;
}

i32 Frise::flipCollision() const {
    const FriseConfig* config = getConfig();
    return config ? config->m_collisionFlip : 0;
}

// Turns each collision run into an outline: the start corner, its edge runs with a joint between
// each pair, then the stop corner. addPointsCollision copies that outline into the run's polyline.
// buildCollisionRunList must have run before, as it makes both the runs and the polylines.
void Frise::buildCollision_EdgeRunList(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns) {
    const FriseConfig* config = getConfig();
    const u32 edgeCount = m_recomputeData.m_edgeListCount;
    const u32 n = runs.size();
    if (!config || !m_fullData || !edgeCount || !n)
        return;
    // One outline and one stretch list serve every run of the build.
    Outline outline;
    outline.reserve(3 * (edgeCount + 1));
    GameMatStretchList stretches;
    for (const collisionRun& c : collisionRuns) {
        if (c.m_idPolyline >= m_fullData->m_staticCollisions.size())
            continue;
        stretches.clear();
        const edgeRun& first = runs[c.m_idEdgeRunStart % n];
        f32 offset = getCollisionOffSet(config, first, c);
        const Path* material = &getCollisionGameMaterial(config, first.m_idTex);
        i32 stretchStart = 0;

        const u32 idStart = c.m_idEdgeStart % edgeCount;
        // When the run before has another offset, the outline blends from that offset into this
        // one; otherwise it starts with a plain corner.
        if (c.m_offsetStart != -1.f && c.m_offsetStart != offset)
            buildOutline_CornerSquareBlending_startEdgeRun(outline, edges, idStart, offset, c.m_offsetStart);
        else
            buildCollision_CornerSquare_StartEdgeRun(config, edges, outline, edges[idStart], idStart, offset, c);

        u32 previous = 0;
        f32 previousOffset = offset;
        for (u32 k = 0; k < c.m_edgeRunCount; ++k) {
            const u32 r = (c.m_idEdgeRunStart + k) % n;
            const edgeRun& run = runs[r];
            offset = getCollisionOffSet(config, run, c);
            if (k > 0) {
                // The size is taken before the joint is added, because a change of material has to
                // fall inside the joint.
                const i32 sizeBefore = i32(outline.size());
                buildOutline_StartEdgeRunCornerSquare(config, outline, edges, &runs[previous], run, offset,
                                                      previousOffset, 1);
                const Path& runMaterial = getCollisionGameMaterial(config, run.m_idTex);
                if (!(runMaterial == *material)) {
                    // The old material stops two points before the joint's end, but not before its
                    // first point. If the outline grows from 10 to 13 points, the change is at 11;
                    // if it grows to 11, the change is at 10.
                    const i32 stop = std::max(sizeBefore, i32(outline.size()) - 2);
                    stretches.push_back(CollisionByGameMat{stretchStart, stop, *material});
                    stretchStart = stop;
                    material = &runMaterial;
                }
            }
            // Only the ends of a stretch can cover part of an edge run. A stretch within one run
            // gets both limits at once.
            const u32 firstEdge = k == 0 ? c.m_idEdgeStartInRun : 0;
            const u32 trailing = k + 1 == c.m_edgeRunCount ? c.m_edgeCountAfterStop : 0;
            if (config->m_collisionSmooth)
                buildOutline_EdgeRunWithCornerRounder(config, outline, edges, run, offset,
                                                      config->m_collisionSmoothFactor, firstEdge, trailing, 1);
            else
                buildOutline_EdgeRunWithCornerSquare(config, outline, edges, run, offset, firstEdge, trailing, 1);
            previous = r;
            previousOffset = offset;
        }

        const u32 idLast = (c.m_idEdgeStart + c.m_edgeCount - 1) % edgeCount;
        // The stop mirrors the start: the outline blends into the next run's offset if it differs,
        // and ends with a plain corner if not.
        if (c.m_offsetStop != -1.f && c.m_offsetStop != offset)
            buildOutline_CornerSquareBlending_stopEdgeRun(outline, edges, idLast, offset, c.m_offsetStop);
        else
            buildCollision_CornerSquare_StopEdgeRun(config, outline, edges, idLast, offset, c);
        stretches.push_back(CollisionByGameMat{stretchStart, i32(outline.size()), *material});
        addPointsCollision(config, outline, stretches, c);
        // The outline is shared by all runs of the build, so it must be empty again before the
        // next one starts.
        outline.clear();
    }
}

// Adds the points that lead into the first edge. After a hole the special hole start replaces
// them; otherwise extremity points or a corner point come first, then the edge's own start.
void Frise::buildCollision_CornerSquare_StartEdgeRun(const FriseConfig* config, const EdgeList& edges, Outline& outline,
                                                     const edgeFrieze& edge, u32 idEdge, f32 offset,
                                                     const collisionRun& run) const {
    const u32 edgeCount = m_recomputeData.m_edgeListCount;
    const bool loop = m_pointsList.isLooping() != 0;
    // The first edge of an open frieze has no edge before it, so the test is skipped there. In a
    // loop, edge 0 follows the last edge.
    if ((idEdge != 0 || loop) && isEdgeWithHoleCollision(edges[(idEdge + edgeCount - 1) % edgeCount])) {
        buildOutline_PosStartOnEdgeWithHoleCollision(config, outline, edge, offset);
        return;
    }
    // A zero corner angle means there is no corner point to add, so the configured extremity
    // points go here instead. They are measured in strip heights: with a height of 2, the point
    // (0.5, 0.25) lies 1 behind the edge's start and 0.5 along its normal.
    if (edge.m_cornerAngle == 0.f) {
        const Vec2d* points[2] = {&config->m_collision.m_extremityStart, &config->m_collision.m_extremityStop};
        for (const Vec2d* p : points) {
            if (p->x == ExtremityUnused)
                continue;
            // On a back run the height is mirrored like the offsets, so 0.25 becomes 0.75.
            const f32 y = run.m_doubleMode ? 1.f - p->y : p->y;
            outline.push_back(edge.m_points[0] - edge.m_direction * (p->x * edge.m_heightStart) +
                              edge.m_normal * (y * edge.m_heightStart));
        }
    } else {
        outline.push_back(getPosOnCornerEdge(&edge, offset));
    }
    outline.push_back(getPosStartOnNormalEdge(&edge, offset));
}

// Only the last edge of an open frieze gets extremity points here. They are added in the opposite
// order to the start, stop point first, after the edge's own end. In other cases the next edge
// decides how the outline ends.
void Frise::buildCollision_CornerSquare_StopEdgeRun(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                                    u32 idEdge, f32 offset, const collisionRun& run) const {
    const u32 edgeCount = m_recomputeData.m_edgeListCount;
    const edgeFrieze& edge = edges[idEdge];
    if (!m_pointsList.isLooping() && idEdge + 1 == edgeCount) {
        outline.push_back(getPosStopOnNormalEdge(&edge, offset));
        const Vec2d* points[2] = {&config->m_collision.m_extremityStop, &config->m_collision.m_extremityStart};
        for (const Vec2d* p : points) {
            if (p->x == ExtremityUnused)
                continue;
            const f32 y = run.m_doubleMode ? 1.f - p->y : p->y;
            outline.push_back(edge.m_points[2] + edge.m_direction * (p->x * edge.m_heightStop) +
                              edge.m_normal * (y * edge.m_heightStop));
        }
        return;
    }
    const edgeFrieze& next = edges[(idEdge + 1) % edgeCount];
    // An edge without a hole follows when the stretch ends at a change to a run that does not
    // collide, or when a loop closes on itself.
    if (isEdgeWithHoleCollision(next)) {
        buildOutline_PosStopOnEdgeWithHoleCollision(config, outline, edge, offset, next.m_idPoint);
    } else if (next.m_cornerAngle == 0.f) {
        outline.push_back(getPosStartOnNormalEdge(&next, offset));
    } else {
        // At a corner, this edge's end and the corner point are both needed; on a straight passage
        // the next edge's start is enough.
        outline.push_back(getPosStopOnNormalEdge(&edge, offset));
        outline.push_back(getPosOnCornerEdge(&next, offset));
    }
}

// Copies an outline into its polyline in the right direction and with its materials. A back run in
// mode 2 normally adds to the polyline its front run has filled, so front runs must come earlier
// in the list, as buildCollisionRunListDouble puts them.
void Frise::addPointsCollision(const FriseConfig* config, const Outline& outline, const GameMatStretchList& stretches,
                               const collisionRun& run) {
    // Fewer than 2 points make no edge, so the polyline is left as it is; finalizeCollisionList
    // later removes those that stay this short.
    if (outline.size() < 2 || !m_fullData || run.m_idPolyline >= m_fullData->m_staticCollisions.size())
        return;
    PolyLine* poly = m_fullData->m_staticCollisions[run.m_idPolyline];
    constexpr f32 inf = std::numeric_limits<f32>::infinity();
    // Infinity makes the first point's distance infinite, so it cannot be taken for a duplicate of
    // a point that does not exist.
    Vec2d last(inf, inf);
    Vec2d before(-inf, -inf);
    u32 count = poly->getPosCount();
    if (count > 0)
        last = poly->getPosAt(count - 1);
    if (count > 1)
        before = poly->getPosAt(count - 2);
    // The front side's last point starts the edge that crosses to the back, so it takes the
    // extremity material.
    if (run.m_doubleMode == 2 && count > 0 && !isNullMaterial(config->m_gameMaterialExtremity))
        poly->getPointList().setGameMaterialAt(StringID(config->m_gameMaterialExtremity.getStringID()), count - 1);

    // The back is walked against the front, so that a shared polyline runs out along one side and
    // home along the other. With the flip set as well, the two reversals cancel and the back runs
    // forward.
    bool backward = flipCollision() != 0;
    if (run.m_doubleMode)
        backward = !backward;
    const Path* lastMaterial = &GameMaterial_Template::nullMatName;
    auto addOne = [&](const Vec2d& p, const Path& material) {
        if (isNullMaterial(material))
            AddPointInCollisionData(config, p, last, before, count, run.m_idPolyline, material);
        else
            AddPointInCollisionDataWithGMat(config, p, last, before, count, material, run.m_idPolyline);
    };
    const i32 size = i32(outline.size());
    auto clampIndex = [size](i32 i) { return i < 0 ? 0 : (i > size ? size : i); };
    const u32 stretchCount = stretches.size();
    for (u32 s = 0; s < stretchCount; ++s) {
        // Backward means both the stretches and the points inside them are reversed. Stretches 0
        // to 3 and 3 to 7, stops excluded, give the points 6, 5, 4, 3 and then 2, 1, 0.
        const CollisionByGameMat& stretch = stretches[backward ? stretchCount - 1 - s : s];
        const i32 from = clampIndex(stretch.m_idPointStart);
        const i32 to = clampIndex(stretch.m_idPointStop);
        lastMaterial = &stretch.m_gameMaterial;
        if (backward)
            for (i32 i = to; i-- > from;)
                addOne(outline[u32(i)], stretch.m_gameMaterial);
        else
            for (i32 i = from; i < to; ++i)
                addOne(outline[u32(i)], stretch.m_gameMaterial);
    }
    // The first point is added again at the end, so that the two ends meet and
    // finalizeCollisionList marks the polyline as a loop. For a full loop's back side, which has
    // its own polyline, that is its own first point.
    if (run.m_doubleMode == 2 && poly->getPosCount() > 0) {
        // The back side closes onto the front side's first point.
        if (!isNullMaterial(config->m_gameMaterialBack))
            poly->getPointList().setGameMaterialAt(StringID(config->m_gameMaterialBack.getStringID()),
                                                   poly->getPosCount() - 1);
        // Kept as a copy, since addOne can change the point list it comes from.
        const Vec2d firstPoint = poly->getPosAt(0);
        addOne(firstPoint, *lastMaterial);
    }
}

// Adds a point unless it is too close to the last one or continues a straight line. last and
// before hold the two latest points and count the polyline's size, so the caller must carry all
// three from call to call. True means that a new point was added.
bool Frise::AddPointInCollisionData(const FriseConfig* config, const Vec2d& point, Vec2d& last, Vec2d& before,
                                    u32& count, u32 idPolyline, const Path& gameMaterial) {
    PolyLine* poly = m_fullData->m_staticCollisions[idPolyline];
    const Vec2d step = point - last;
    if (step.x * step.x + step.y * step.y < collision_normMinSqr)
        return false;
    if (count >= 2) {
        // Measures how far the last point lies from the line between before and the new point.
        // With before (0, 0), last (1, 0.01) and point (2, 0) the distance is 0.01. Under a
        // tolerance of 0.02 the last point moves to (2, 0), and no point is added.
        const Vec2d d = point - before;
        const Vec2d normal = frieze::normalised(Vec2d(-d.y, d.x));
        const Vec2d toLast = last - before;
        if (std::fabs(normal.x * toLast.x + normal.y * toLast.y) <= config->m_collisionMergeTolerance) {
            // last lies on the line from before to point: it moves there.
            poly->setPosAt(point, count - 1);
            poly->getPointList().setGameMaterialAt(StringID(gameMaterial.getStringID()), count - 1);
            poly->setNeedRecompute();
            // The box does not shrink when a point moves, so it may stay slightly larger than the
            // polyline.
            m_fullData->m_collisionAABB.grow(point);
            last = point;
            return false;
        }
    }
    poly->addPoint(point);
    poly->setNeedRecompute();
    m_fullData->m_collisionAABB.grow(point);
    ++count;
    // The order matters: before must take the old last point before that is overwritten. In the
    // merge above, before stays, as the line still starts there.
    before = last;
    last = point;
    return true;
}

bool Frise::AddPointInCollisionDataWithGMat(const FriseConfig* config, const Vec2d& point, Vec2d& last, Vec2d& before,
                                            u32& count, const Path& gameMaterial, u32 idPolyline) {
    if (!AddPointInCollisionData(config, point, last, before, count, idPolyline, gameMaterial))
        return false;
    // count has already gone up, so count - 1 is the new point. A merged point got its material
    // inside the call, and a dropped one needs none.
    m_fullData->m_staticCollisions[idPolyline]->getPointList().setGameMaterialAt(StringID(gameMaterial.getStringID()),
                                                                                 count - 1);
    return true;
}

// --- storage ---------------------------------------------------------------------

const SafeArray<PolyLine*>* Frise::getStaticCollisions() const {
    return m_fullData ? &m_fullData->m_staticCollisions : nullptr;
}

const SafeArray<PolyLine*>* Frise::getDynamicCollisions() const {
    return m_fullData ? &m_fullData->m_dynamicCollisions : nullptr;
}

// From here on the frieze owns the polyline and deletes it in removeCollisionAt or
// clearCollisionData. m_fullData must exist. The point list is pushed too, so that both lists keep
// the same indexes.
void Frise::addStaticCollisionPolyline(PolyLine* polyline) {
    polyline->setOwnerFrise(this);
    polyline->setDepth(m_pos.z);
    m_fullData->m_staticCollisions.push_back(polyline);
    m_fullData->m_collisionPointLists.push_back(polyline->getPointList());
}

// A moving frieze also gets a twin at the same index. m_isDynamic must already have its new value,
// which is why initCollisionData sets it before calling this.
void Frise::createCollisionData() {
    addStaticCollisionPolyline(new (MemoryId::mId_Frieze) PolyLine());
    if (m_isDynamic) {
        PolyLine* twin = new (MemoryId::mId_Frieze) PolyLine();
        twin->setOwnerFrise(this);
        twin->setDepth(m_pos.z);
        m_fullData->m_dynamicCollisions.push_back(twin);
    }
}

// Removes one index from the polylines, the twins and the local copies together. Other methods
// pair these lists by index, so removing from just one would match polylines with the wrong
// points.
void Frise::removeCollisionAt(u32 index) {
    SafeArray<PolyLine*>& statics = m_fullData->m_staticCollisions;
    SafeArray<PolyLine*>& twins = m_fullData->m_dynamicCollisions;
    // The junction is undone while the polyline still exists, so that no neighbour stays linked to
    // a deleted one.
    statics[index]->getConnection().reset();
    delete statics[index];
    statics.removeAt(index);
    if (index < twins.size()) {
        twins[index]->getConnection().reset();
        delete twins[index];
        twins.removeAt(index);
    }
    if (index < m_fullData->m_collisionPointLists.size())
        m_fullData->m_collisionPointLists.erase(m_fullData->m_collisionPointLists.begin() + index);
}

void Frise::clearCollisionData() {
    if (!m_fullData)
        return;
    // Physics gives up the polylines before they are deleted. They are not registered again here;
    // executeRecomputeData does that at its end if the frieze was active.
    unregisterPhysic();
    SafeArray<PolyLine*>* lists[2] = {&m_fullData->m_staticCollisions, &m_fullData->m_dynamicCollisions};
    for (SafeArray<PolyLine*>* list : lists) {
        for (u32 i = 0; i < list->size(); ++i) {
            (*list)[i]->getConnection().reset();
            delete (*list)[i];
        }
        list->clear();
    }
    m_fullData->m_collisionPointLists.clear();
}

// Leaves exactly count polylines, emptied for a new build, and reuses those that exist. This is
// also where a change between static and moving takes effect. With a count of 0 and no record
// there is nothing to do, and no record is made.
void Frise::initCollisionData(u32 count) {
    if (count && !m_fullData)
        createFriezeFullData();
    if (!m_fullData)
        return;
    // Twins exist only for a moving frieze, so after a change of state nothing is reused and the
    // polylines are made from scratch.
    if (m_isDynamicRequested != m_isDynamic) {
        if (m_isDynamic && !m_isDynamicRequested) {
            // A frieze that stops moving goes back to rest first.
            m_fullData->m_dynamicTransform.setIdentity();
            applyDynamicTransform();
        }
        clearCollisionData();
        m_isDynamic = m_isDynamicRequested;
        for (u32 i = 0; i < count; ++i)
            createCollisionData();
        return;
    }
    SafeArray<PolyLine*>& statics = m_fullData->m_staticCollisions;
    SafeArray<PolyLine*>& twins = m_fullData->m_dynamicCollisions;
    // The loop mark from an earlier finalizeCollisionList must go, as the new points may be open.
    // The local copies are emptied so that switchCollisionsToGlobalSpace takes the new points even
    // if their number is the same as before.
    for (u32 i = 0; i < statics.size() && i < count; ++i) {
        statics[i]->clear();
        statics[i]->getPointList().m_loop = 0;
        if (i < m_fullData->m_collisionPointLists.size())
            m_fullData->m_collisionPointLists[i].clear();
        if (i < twins.size()) {
            twins[i]->clear();
            twins[i]->getPointList().m_loop = 0;
        }
    }
    while (statics.size() < count)
        createCollisionData();
    // Taking from the end leaves the other indexes unchanged.
    while (statics.size() > count)
        removeCollisionAt(statics.size() - 1);
}

// Brings the twins into line with the frieze's present transform: the polylines are placed in
// world space again from their local copies, then the twins take over their points.
void Frise::makeDynamicCollisionsFromStatic() {
    if (!m_fullData || !m_isDynamic)
        return;
    switchCollisionsToGlobalSpace();
    SafeArray<PolyLine*>& statics = m_fullData->m_staticCollisions;
    SafeArray<PolyLine*>& twins = m_fullData->m_dynamicCollisions;
    for (u32 i = 0; i < statics.size() && i < twins.size(); ++i) {
        PolyLine* poly = statics[i];
        PolyLine* twin = twins[i];
        const u32 count = poly->getPosCount();
        if (twin->getPosCount() != count) {
            // A twin that lost step with its polyline takes its points afresh.
            twin->getPointList().clear();
            for (u32 k = 0; k < count; ++k)
                twin->addPoint(poly->getPosAt(k));
        }
        for (u32 k = 0; k < count; ++k) {
            twin->setPosAt(poly->getPosAt(k), k);
            // Grown with world points, unlike the points added during the build. updateAABB reads
            // this box only for static friezes.
            m_fullData->m_collisionAABB.grow(poly->getPosAt(k));
        }
        twin->setNeedRecompute();
        twin->forceRecomputeData();
    }
}

// Finds a polyline with fewer than 2 points, empties it and its twin for reuse, and returns its
// index. -1 means that all are in use or that there is no record.
i32 Frise::getIdEmptyCollision() {
    if (!m_fullData)
        return -1;
    SafeArray<PolyLine*>& statics = m_fullData->m_staticCollisions;
    for (u32 i = 0; i < statics.size(); ++i) {
        if (statics[i]->getPosCount() >= 2)
            continue;
        statics[i]->clear();
        if (i < m_fullData->m_dynamicCollisions.size())
            m_fullData->m_dynamicCollisions[i]->clear();
        return i32(i);
    }
    return -1;
}

// Runs once the polylines are filled. It drops the unusable ones, gives the twins their points,
// marks loops and asks the world to look for junctions again.
void Frise::finalizeCollisionList() {
    if (!m_fullData)
        return;
    SafeArray<PolyLine*>& statics = m_fullData->m_staticCollisions;
    SafeArray<PolyLine*>& twins = m_fullData->m_dynamicCollisions;
    // The index stays put after a removal, because the next polyline has moved into that place.
    // Afterwards each polyline has at least 2 points, so reading its first and last point below is
    // valid.
    for (u32 i = 0; i < statics.size();) {
        if (statics[i]->getPosCount() < 2)
            removeCollisionAt(i);
        else
            ++i;
    }
    if (m_isDynamic && statics.size()) {
        // The twins take the polylines' world points (the dynamic transform
        // is part of the display matrix the switch applies).
        switchCollisionsToGlobalSpace();
        for (u32 i = 0; i < statics.size() && i < twins.size(); ++i) {
            PolyLine* twin = twins[i];
            twin->getPointList().clear();
            for (u32 k = 0; k < statics[i]->getPosCount(); ++k) {
                twin->addPoint(statics[i]->getPosAt(k));
                // addPoint passes on just the position, so the material is copied separately;
                // without this the twin would lose its surfaces.
                twin->getEdgeAt(k).m_gameMaterial = statics[i]->getEdgeAt(k).m_gameMaterial;
                m_fullData->m_collisionAABB.grow(statics[i]->getPosAt(k));
            }
        }
    }
    for (u32 i = 0; i < statics.size(); ++i) {
        PolyLine* poly = statics[i];
        // The loop mark is set before onLoaded on both the polyline and its twin, so that each is
        // loaded as closed.
        if (endsMeet(poly->getPosAt(0), poly->getPosAt(poly->getPosCount() - 1))) {
            poly->getPointList().m_loop = 1;
            if (i < twins.size())
                twins[i]->getPointList().m_loop = 1;
        }
        poly->onLoaded();
        if (i < twins.size())
            twins[i]->onLoaded();
    }
    if (statics.size())
        if (World* world = getWorld()) // a frieze built outside a world has no junctions to find
            world->setFriezeConnectionsDirty();
}

// --- connections between friezes ----------------------------------------------

void Frise::checkConnections(Pickable* const* friezes, u32 count, Vector<FriezeConnectionResult>& results) {
    SafeArray<u32> candidates; // indexes of A's polylines still without a previous one
    candidates.reserve(20);
    for (u32 a = 0; a < count; ++a) {
        Frise* frieze = DynamicCast<Frise>(friezes[a]);
        if (!frieze || !frieze->m_fullData || !frieze->canConnectToOtherFrieze())
            continue;
        const SafeArray<PolyLine*>& mine = frieze->m_fullData->m_staticCollisions;
        const Vector<PolyPointList>& mineLocal = frieze->m_fullData->m_collisionPointLists;
        candidates.clear();
        for (u32 i = 0; i < mine.size(); ++i) {
            const PolyLine* p = mine[i];
            // Only an open polyline with no previous one can take a junction at its start. Two
            // points are needed because the search reads the second, and a local copy because its
            // box comes from there.
            if (!p->isLooping() && !p->getConnection().getPrevious() && p->getPosCount() >= 2 && i < mineLocal.size())
                candidates.push_back(i);
        }
        if (candidates.empty())
            continue;
        const AABB boxA = grown(frieze->updateAbsoluteAABB(), EndMatchDistance);

        // Each ordered pair of friezes is looked at, since this search joins only the start of a
        // polyline of a to an end in b. The opposite junction is found when the two change places.
        for (u32 b = 0; b < count && !candidates.empty(); ++b) {
            if (b == a)
                continue;
            // The bounds first: they turn most pairs away at the least cost.
            Frise* other = DynamicCast<Frise>(friezes[b]);
            if (!other || other == frieze || !other->m_fullData || !other->m_fullData->m_staticCollisions.size())
                continue;
            if (!boxA.checkOverlap(grown(other->updateAbsoluteAABB(), OtherBoxMargin)))
                continue;
            const SafeArray<PolyLine*>& theirs = other->m_fullData->m_staticCollisions;
            const Vector<PolyPointList>& theirsLocal = other->m_fullData->m_collisionPointLists;
            // A frieze whose single polyline is a loop has no free end to offer.
            if ((theirs.size() == 1 && theirs[0]->isLooping()) || !other->canConnectToOtherFrieze())
                continue;

            for (u32 c = 0; c < candidates.size();) {
                PolyLine* next = mine[candidates[c]];
                AABBBuilder local;
                // The local points' box is turned and moved into world space, giving a cheap test
                // before the ends are compared. It may be larger than the polyline, so it can let
                // a pair through but does not decide a match.
                local.grow(mineLocal[candidates[c]].getAABB());
                frieze->rotateAABB(local, 1);
                const AABB boxP = grown(local.getBox(), EndMatchDistance);
                const Vec2d first = next->getPosAt(0);
                const Vec2d second = next->getPosAt(1);
                bool connected = false;
                for (u32 k = 0; k < theirs.size() && k < theirsLocal.size(); ++k) {
                    PolyLine* previous = theirs[k];
                    if (previous->isLooping() || previous->getConnection().getNext())
                        continue;
                    AABBBuilder otherLocal;
                    otherLocal.grow(theirsLocal[k].getAABB());
                    other->rotateAABB(otherLocal, 1);
                    if (!boxP.checkOverlap(grown(otherLocal.getBox(), OtherBoxMargin)) || previous->getPosCount() < 2)
                        continue;
                    // A junction joins the end of their polyline to the start of mine, so both
                    // must run in the same direction; two starts that touch do not connect.
                    const Vec2d end = previous->getPosAt(previous->getPosCount() - 1);
                    const Vec2d toSecond = second - end;
                    // The second point must also be clear of their end, or the edge that follows
                    // the junction would have almost no length.
                    if (!endsMeet(first, end) ||
                        toSecond.x * toSecond.x + toSecond.y * toSecond.y < collision_normMinSqr)
                        continue;
                    // Results are applied after the search: one taken in
                    // this search already has its next (two nexts would
                    // leave the first pointing at it after it is gone).
                    bool taken = false;
                    for (u32 t = 0; t < results.size() && !taken; ++t)
                        taken = results[t].m_prevPolyline == previous;
                    if (taken)
                        continue;
                    FriezeConnectionResult result;
                    result.m_prevPolyline = previous;
                    result.m_nextPolyline = next;
                    result.m_pos = end;
                    result.m_id1 = 0xFFFFFFFFu;
                    result.m_id2 = 0xFFFFFFFFu;
                    results.push_back(result);
                    // The last candidate fills the gap, so c is not advanced and that candidate is
                    // tried next: with candidates 4, 7, 9 and a match at the first, the list
                    // becomes 9, 7.
                    candidates[c] = candidates[candidates.size() - 1];
                    candidates.pop_back();
                    connected = true;
                    break;
                }
                if (!connected)
                    ++c;
            }
        }
    }
}

} // namespace ZOK
