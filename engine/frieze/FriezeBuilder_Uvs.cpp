// Texture coordinates along a frieze: the U length of edges and corners,
// the whole-repeat coefficient of an edge run, runs merged by texture, the
// strip's start U and the small U steps the mesh builders take along
// straight edges and corner fans. U advances with the length walked along
// the strip divided by the local point scale; V goes across it.
#include <cmath>

#include "core/math/Trigonometry.h"
#include "engine/frieze/FriezeGeometry.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

// Rounds to the nearest whole count and keeps it between 1 and MaxFanSteps, so callers can divide
// by the result: 2.4 gives 2 and 2.6 gives 3.
u32 Frise::fanStepCount(f32 steps) {
    // Point scales come from the scene: a non-finite or huge count is
    // clamped before the conversion (a longer fan could not be indexed).
    const f32 n = std::floor(steps + 0.5f);
    // The negated test also catches NaN, which fails each comparison.
    if (!(n >= 1.f))
        return 1;
    if (n >= f32(MaxFanSteps))
        return MaxFanSteps;
    return u32(n);
}

// Divides the edge's length by its mean point scale. k is half the inverse of the frieze height:
// with height 2 and both edge heights 4, k is 0.25, the divisor 2, and a length of 10 gives 5.
// This assigns m_normUv, so corner shares must be added afterwards.
void Frise::setEdgeNormUv(edgeFrieze& edge, f32 k, const edgeFrieze* last, const edgeFrieze* next) const {
    f32 len;
    const bool lastHole = last && isEdgeWithHoleVisual(*last);
    const bool nextHole = next && isEdgeWithHoleVisual(*next);
    if (lastHole && nextHole) {
        len = m_pointsList.getEdgeAt(edge.m_idPoint).m_length;
    } else if (lastHole) {
        const Vec2d start = edge.m_pos + edge.m_vector * edge.m_startCoeff;
        // Beside a hole the strip reaches to the polyline point, so the gap between that point and
        // the trimmed end is added to the length.
        len = edge.m_norm + frieze::distance(start, m_pointsList.getEdgeAt(edge.m_idPoint).m_pos);
    } else if (nextHole) {
        const Vec2d stop = edge.m_pos + edge.m_vector * edge.m_stopCoeff;
        len = edge.m_norm + frieze::distance(stop, m_pointsList.getEdgeAt(next->m_idPoint).m_pos);
    } else {
        len = edge.m_norm;
    }
    edge.m_normUv = len / (k * (edge.m_heightStart + edge.m_heightStop));
}

// Length of the chord that spans the angle on a circle: radius 2 and an angle of a third of pi
// give 2.
f32 Frise::getCornerEdgeNorm(f32 angle, f32 radius) {
    // Straight corners are most corners: sin(0) is exactly +0, so the
    // result (NaN radii included) is the same without the call.
    return 2.f * radius * (angle == 0.f ? 0.f : f32_Sin(angle * 0.5f));
}

// Half the length of the fan's chords, scaled by coeff. The step count uses the same formula as
// setCornerRounderDatas, so the lengths measured here match the fan built from those values.
f32 Frise::getCornerRounderUv(const FriseConfig* config, f32 angle, f32 coeff, f32 radius, f32 scale) {
    const u32 n = fanStepCount(scale * angle * config->m_smoothFactor);
    return 0.5f * coeff * f32(n) * getCornerEdgeNorm(angle / f32(n), radius);
}

f32 Frise::getCornerSquareArcBy2(f32, f32 coeff, const Vec2d& vector, f32 factor) {
    return factor * (frieze::length(vector) * coeff);
}

// Half the U length of a corner, measured on the outer border, so each neighbouring edge can take
// one half. If the heights differ, the values for the two sides are averaged.
f32 Frise::getUvCornerBy2(const FriseConfig* config, const edgeRun& run, const edgeFrieze& edge,
                          const edgeFrieze& last) {
    const bool sameHeight = isHeightEqual(last, edge);
    if (config->m_smooth) {
        const f32 angle = std::fabs(edge.m_cornerAngle);
        const f32 u1 = getCornerRounderUv(config, angle, run.m_coeff, edge.m_heightStart, edge.m_scaleCur);
        if (sameHeight)
            return u1;
        const f32 u2 = getCornerRounderUv(config, angle, run.m_coeff, last.m_heightStop, edge.m_scaleCur);
        return (u1 + u2) * 0.5f;
    }
    // A positive angle has the upper border on its outer side.
    const bool up = edge.m_cornerAngle > 0.f;
    const Vec2d& inter = up ? edge.m_interUp : edge.m_interDown;
    const f32 u1 = frieze::distance(up ? edge.m_points[1] : edge.m_points[0], inter) * run.m_coeff;
    if (sameHeight)
        return u1;
    const f32 u2 = frieze::distance(up ? last.m_points[3] : last.m_points[2], inter) * run.m_coeff;
    return (u1 + u2) * 0.5f;
}

// Sets the U length of each edge of the run, then spreads the corner halves over them. acc carries
// the halves not yet given to an edge, including those that pass across snapped edges to the next
// edge that can stretch.
void Frise::setEdgeRunNormUv(const FriseConfig* config, EdgeList& edges, const edgeRun& run) const {
    const u32 count = m_recomputeData.m_edgeListCount;
    if (!count || !run.m_edgeCount)
        return;
    const bool loop = m_pointsList.isLooping();
    const f32 k = 0.5f / m_recomputeData.m_height;
    // On an open polyline the end edges have no neighbour, and null then counts as no hole.
    auto nextOf = [&](u32 i) -> edgeFrieze* { return loop || i + 1 < count ? &edges[getIdEdgeNext(i)] : nullptr; };
    auto lastOf = [&](u32 i) -> edgeFrieze* { return loop || i != 0 ? &edges[getIdEdgeLast(i)] : nullptr; };

    f32 acc = 0.f;
    f32 lastSign = 0.f;
    u32 i = run.m_idEdgeStart % count;
    edgeFrieze* cur = &edges[i];
    setEdgeNormUv(*cur, k, lastOf(i), nextOf(i));
    for (u32 j = 1; j < run.m_edgeCount; ++j) {
        i = (run.m_idEdgeStart + j) % count;
        edgeFrieze& edge = edges[i];
        setEdgeNormUv(edge, k, cur, nextOf(i));
        const f32 cu = getUvCornerBy2(config, run, edge, *cur);
        const f32 sign = edge.m_cornerAngle >= 0.f ? 1.f : -1.f;
        if (cur->m_snap) {
            // A run that begins with a snapped edge has no earlier edge to take the corner's first
            // half, so it is carried forward with the second.
            if (j == 1)
                acc += cu;
        } else {
            if (edge.m_snap && j == run.m_edgeCount - 1)
                edge.m_normUv += cu;
            // Two corners turning the same way lengthen the same border, so their shares add up.
            // Opposite turns lengthen different borders, and the larger share is enough.
            if (sign == lastSign)
                cur->m_normUv += cu + acc;
            else
                cur->m_normUv += std::fmax(acc, cu);
            acc = 0.f;
        }
        lastSign = sign;
        cur = &edge;
        acc += cu;
    }
    if (!cur->m_snap)
        cur->m_normUv += acc;
}

void Frise::setEdgeRunCoeffUv(const FriseConfig* config, EdgeList& edges, edgeRun& run) const {
    // Must come first: the corner lengths read the m_coeff the run still holds, which is replaced
    // below.
    setEdgeRunNormUv(config, edges, run);
    const FriezeRecomputeData_Static& r = m_recomputeData;
    if (r.m_uvStep == 0.f || !r.m_edgeListCount) {
        run.m_coeff = 0.f;
        return;
    }
    f32 sum = 0.f;
    for (u32 j = 0; j < run.m_edgeCount; ++j)
        sum += edges[(run.m_idEdgeStart + j) % r.m_edgeListCount].m_normUv;
    if (sum == 0.f) {
        run.m_coeff = 0.f;
        return;
    }
    // Rounds the run's length to a multiple of the U step, at least one step, and stores the
    // stretch needed. With scale 1, step 0.25 and a sum of 2.6, the total is 2.5 and the
    // coefficient about 0.96.
    const f32 s = sum / r.m_uvScale;
    const f32 whole = std::floor(s);
    const f32 extra = std::floor((s - whole) / r.m_uvStep + 0.5f);
    const f32 total = std::fmax(r.m_uvStep, whole + extra * r.m_uvStep);
    run.m_coeff = (total / r.m_uvScale) / s;
}

bool Frise::setEdgeRunListCoeffUv(EdgeList& edges, EdgeRunList& runs) const {
    const FriseConfig* config = getConfig();
    if (!config)
        return false;
    bool any = false;
    for (edgeRun& run : runs) {
        if (run.m_idTex == -1)
            continue;
        setEdgeRunCoeffUv(config, edges, run);
        any = true;
    }
    return any;
}

// Joins neighbouring runs of equal texture by adding up their edge counts. Other fields come from
// the first run of each group, so its m_idEdgeStart must be the group's first edge. On a loop,
// textures A, B, A start at the last run and become A, B.
void Frise::orderEdgeRunListByTextureId(EdgeRunList& runs) const {
    const u32 n = runs.size();
    if (n < 2)
        return;
    u32 start = 0;
    if (m_pointsList.isLooping()) {
        // The block of runs at the end that continue run 0's texture
        // belongs in front of it.
        u32 k = n - 1;
        while (k > 0 && runs[k].m_idTex == runs[0].m_idTex)
            --k;
        start = k + 1 < n ? k + 1 : 0;
        if (k == 0)
            start = 1; // every run has run 0's texture
    }
    EdgeRunList merged;
    merged.reserve(n);
    merged.push_back(runs[start]);
    for (u32 j = 1; j < n; ++j) {
        const edgeRun& run = runs[(start + j) % n];
        if (run.m_idTex == merged.back().m_idTex)
            merged.back().m_edgeCount += run.m_edgeCount;
        else
            merged.push_back(run);
    }
    runs.swap(merged);
}

f32 Frise::getUvX_Start() {
    FriezeRecomputeData_Static& r = m_recomputeData;
    const f32 x = r.m_uvXStart;
    const f32 step = r.m_uvStep;
    if (!std::isfinite(x)) {
        r.m_uvXStart = 0.f; // a non-finite start from the scene starts at 0
        return 0.f;
    }
    if (x == 0.f || step == 0.f || !std::isfinite(step))
        return 0.f;
    // x counted in U steps, reduced modulo one repeat (1 / step steps)
    // towards minus infinity, in floating point: a huge start stays defined.
    const f32 p = 1.f / step;
    // With step 0.25 a repeat is 4 steps: a start of -3 becomes 1, and the function returns 0.25.
    f32 v = std::fmod(x, p);
    if (v < 0.f)
        v += p;
    // Adding p to a tiny negative remainder can round up to p itself, which is the same place as
    // 0.
    if (!(v > 0.f) || v >= p)
        v = 0.f;
    // The reduced whole step is stored back; a second call finds it already in range and returns
    // the same U.
    r.m_uvXStart = std::floor(v);
    return r.m_uvXStart * step;
}

void Frise::updateUvs(const edgeRun& run, const edgeFrieze& edge, Vec2d& uvA, Vec2d& uvB, f32 f, f32 dA, f32 dB) {
    const f32 d = f * edge.m_normUv * run.m_coeff;
    uvA.x += d + dA;
    uvB.x += d + dB;
}

void Frise::updateEdgeCornerUvs(CornerRounder& corner, f32& u, f32 a, f32 b) {
    // With a snapped edge behind the corner, both parts go into the outer offset and u keeps the
    // caller's value.
    if (corner.m_edgeLast->m_snap) {
        *corner.m_uvXOffsetOuter -= a + b;
        return;
    }
    if (corner.m_edgeCur->m_snap && *corner.m_idEdgeInRun == corner.m_edgeRun->m_edgeCount - 1)
        corner.m_uvOuter->x -= a + b;
    else
        corner.m_uvOuter->x -= a;
    u = corner.m_uvOuter->x;
    *corner.m_uvXOffsetOuter -= b;
}

void Frise::setCornerRounderDatas(const FriseConfig* config, const edgeFrieze& edge, f32 f, u32& steps, f32& stepAngle,
                                  f32& stepU, f32& halfU, f32 coeff) {
    const f32 angle = std::fabs(edge.m_cornerAngle);
    steps = fanStepCount(edge.m_scaleCur * angle * config->m_smoothFactor);
    stepAngle = angle / f32(steps);
    stepU = coeff * (getCornerEdgeNorm(stepAngle, edge.m_heightStart) * f);
    halfU = 0.5f * stepU * f32(steps);
}

u32 Frise::getCornerStepNb(f32 angle, f32 stepsPerRadian, f32 scale) {
    return fanStepCount(scale * angle * stepsPerRadian);
}

// A height jump can demand more steps than the point scale does: scale 1, inverse height 0.5 and a
// difference of 4 give 2, which doubles the count.
f32 Frise::getCoeffScaleStepFanToBlend(const edgeFrieze& edge, const edgeFrieze& last) {
    return std::fmax(edge.m_scaleCur, m_recomputeData.m_heightInv * std::fabs(edge.m_heightStart - last.m_heightStop));
}

} // namespace ZOK
