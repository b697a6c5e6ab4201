// The Roundness build: each edge takes the texture of its direction (sixteen
// sectors of 22.5 degrees through the configuration's by-angle table);
// consecutive edges of one texture that meet without a sharp corner form a
// run drawn on the upper quarter of its texture; at each corner where a run
// starts, a rounded fan is drawn with the previous run's texture and again
// with the current one's, each through its table of corner UVs taken from
// the lower three quarters of the texture.
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

namespace {

// Width of one direction sector: pi / 8.
const f32 step_correspondanceTexture = f32_FromBits(0x3EC90FDBu);
// A corner at least this sharp (either way) always breaks a run: pi / 6.
const f32 angleBreak = f32_FromBits(0x3F060A92u);
// The smallest corner angle used to choose a corner UV entry.
constexpr f32 MTH_PIBY6 = MTH_PI / 6.f;
// Offset of the 45-degree points on the corner circles: 0.25 cos(pi / 4).
constexpr f32 uvOffSet = 0.25f * 0.70710678f;
constexpr f32 k = uvOffSet;

// Sweep of the corner UVs per entry.
constexpr f32 angleRoundness[Frise::RoundnessEntryCount] = {
    3.f * MTH_PI / 4.f, 3.f * MTH_PI / 4.f, MTH_PI / 2.f,       MTH_PI / 4.f,      0.f,
    MTH_PI / 4.f,       MTH_PI / 2.f,       3.f * MTH_PI / 4.f, 3.f * MTH_PI / 4.f};

// Corner UVs for the current run's texture; entry 4 is never used.
const Frise::UvsByAngle_InRoundness uvLeft[Frise::RoundnessEntryCount] = {
    {Vec2d(0.75f, 0.75f), Vec2d(0.75f - k, 0.75f + k), Vec2d(0.75f, 0.5f)},
    {Vec2d(0.75f, 0.75f), Vec2d(0.75f - k, 0.75f + k), Vec2d(0.75f, 0.5f)},
    {Vec2d(0.25f, 0.5f), Vec2d(0.f, 0.5f), Vec2d(0.25f, 0.25f)},
    {Vec2d(0.25f, 0.75f), Vec2d(0.25f - k, 0.75f - k), Vec2d(0.25f, 0.5f)},
    {Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, 0.f)},
    {Vec2d(0.75f, 0.75f), Vec2d(0.75f, 1.f), Vec2d(0.75f - k, 0.75f + k)},
    {Vec2d(0.5f, 0.25f), Vec2d(0.5f, 0.5f), Vec2d(0.25f, 0.25f)},
    {Vec2d(0.25f, 0.75f), Vec2d(0.25f, 1.f), Vec2d(0.25f - k, 0.75f - k)},
    {Vec2d(0.25f, 0.75f), Vec2d(0.25f, 1.f), Vec2d(0.25f - k, 0.75f - k)},
};
// And for the previous run's texture.
const Frise::UvsByAngle_InRoundness uvRight[Frise::RoundnessEntryCount] = {
    {Vec2d(0.25f, 0.75f), Vec2d(0.25f, 0.5f), Vec2d(0.25f + k, 0.75f + k)},
    {Vec2d(0.25f, 0.75f), Vec2d(0.25f, 0.5f), Vec2d(0.25f + k, 0.75f + k)},
    {Vec2d(0.75f, 0.5f), Vec2d(0.75f, 0.25f), Vec2d(1.f, 0.5f)},
    {Vec2d(0.75f, 0.75f), Vec2d(0.75f, 0.5f), Vec2d(0.75f + k, 0.75f - k)},
    {Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), Vec2d(0.f, 0.f)},
    {Vec2d(0.25f, 0.75f), Vec2d(0.25f + k, 0.75f + k), Vec2d(0.25f, 1.f)},
    {Vec2d(0.5f, 0.25f), Vec2d(0.75f, 0.25f), Vec2d(0.5f, 0.5f)},
    {Vec2d(0.75f, 0.75f), Vec2d(0.75f + k, 0.75f - k), Vec2d(0.75f, 1.f)},
    {Vec2d(0.75f, 0.75f), Vec2d(0.75f + k, 0.75f - k), Vec2d(0.75f, 1.f)},
};

// (x, y) turned by the angle whose cosine and sine are given.
Vec2d turned(const Vec2d& v, f32 c, f32 s) { return Vec2d(v.x * c - v.y * s, v.x * s + v.y * c); }

} // namespace

const Frise::UvsByAngle_InRoundness* Frise::getRoundnessUvTable(bool current) { return current ? uvLeft : uvRight; }

i32 Frise::getSector_InRoundness(const Vec2d& direction) {
    const f32 s = std::floor(0.5f + (MTH_PI + std::atan2(direction.y, direction.x)) / step_correspondanceTexture);
    // A direction that is not finite gives no sector.
    if (!(s >= 0.f && s <= 16.f))
        return -1;
    return i32(s);
}

i32 Frise::getTextureIndex_InRoundness(const FriseConfig* config, const edgeFrieze& edge) {
    const i32 sector = getSector_InRoundness(edge.m_direction);
    if (sector < 0 || u32(sector) >= config->m_textureConfigIndexByAngle.size())
        return -1;
    return config->m_textureConfigIndexByAngle[u32(sector)];
}

bool Frise::isBreak_InRoundness(const edgeFrieze& edge) {
    return edge.m_cornerAngle >= angleBreak || edge.m_cornerAngle <= -angleBreak;
}

u32 Frise::getIdStartEdge_InRoundness(const EdgeList& edges, const FriseConfig* config) const {
    const u32 count = m_recomputeData.m_edgeListCount;
    if (!m_pointsList.isLooping() || !count || isBreak_InRoundness(edges[0]))
        return 0;
    const i32 first = getTextureIndex_InRoundness(config, edges[0]);
    for (u32 i = 1; i < count; ++i)
        if (isBreak_InRoundness(edges[i]) || getTextureIndex_InRoundness(config, edges[i]) != first)
            return i;
    return 0;
}

bool Frise::buildEdgeRunList_InRoundness(EdgeList& edges, EdgeRunList& runs) const {
    const FriseConfig* config = getConfig();
    if (!config)
        return false;
    const u32 count = m_recomputeData.m_edgeListCount;
    runs.reserve(count);
    if (getFirstNoFillTextureIndex(config) == -1) {
        runs.push_back(edgeRun{0, count, -1, 0, 1.f});
        return false;
    }
    u32 i = getIdStartEdge_InRoundness(edges, config);
    i32 texture = getTextureIndex_InRoundness(config, edges[i]);
    u32 done = 0;
    while (done < count) {
        edgeRun run{i % count, 1, texture, 0, 1.f};
        ++i;
        ++done;
        while (done < count) {
            i %= count;
            const i32 next = getTextureIndex_InRoundness(config, edges[i]);
            if (next != run.m_idTex || isBreak_InRoundness(edges[i])) {
                texture = next;
                break;
            }
            ++run.m_edgeCount;
            ++i;
            ++done;
        }
        runs.push_back(run);
    }
    return true;
}

bool Frise::isEdgeRun_InRoundness(const EdgeList& edges, const FriseConfig* config, u32 idCur, u32 idLast,
                                  u32 idPrev) const {
    auto boundary = [&](u32 p, u32 q) {
        return getTextureIndex_InRoundness(config, edges[p]) != getTextureIndex_InRoundness(config, edges[q]) ||
               isBreak_InRoundness(edges[q]);
    };
    return boundary(idPrev, idLast) && boundary(idLast, idCur);
}

void Frise::buildFrieze_InRoundness(FriseConfig*, EdgeList& edges, EdgeRunList& runs, BuildArrays& out) {
    FriezeRecomputeData_Static& r = m_recomputeData;
    copyEdgeFromPolyline(edges);
    r.m_uvStep = 0.25f;
    r.m_skipTolerance = 0.f; // no edge is dropped as a wrong edge
    buildEdgeList(edges, 1);
    if (!r.m_edgeListCount)
        return;
    if (!buildEdgeRunList_InRoundness(edges, runs))
        return;
    if (!setEdgeRunListCoeffUv(edges, runs))
        return;
    buildVB_InRoundness_Static(edges, runs, out.staticVertices, out.staticIndexLists);
}

void Frise::buildVB_InRoundness_Static(EdgeList& edges, EdgeRunList& runs, StaticVertexList& vertices,
                                       IndexList* indexLists) {
    FriseConfig* config = getConfig();
    const u32 count = m_recomputeData.m_edgeListCount;
    const u32 n = runs.size();
    if (!config || !count)
        return;
    auto routed = [&](i32 texture) -> const MeshElementRouter* {
        if (texture < 0 || u32(texture) >= config->m_textureConfigs.size())
            return nullptr;
        return getRoutingElement(0, u32(texture));
    };
    u16 upCounter = 0;
    u16 downCounter = 0;
    for (u32 ri = 0; ri < n; ++ri) {
        const edgeRun& run = runs[ri];
        const MeshElementRouter* router = routed(run.m_idTex);
        if (!router)
            continue;
        u32 up = 0;
        u32 down = 0;
        setVtxColor(config->m_textureConfigs[u32(run.m_idTex)], up, down);
        IndexList& indices = indexLists[router->m_elementIndex];

        const edgeFrieze& e = edges[run.m_idEdgeStart % count];
        if (e.m_cornerAngle != 0.f) {
            const edgeRun& previous = runs[(ri + n - 1) % n];
            const edgeFrieze& last = edges[(count + previous.m_idEdgeStart + previous.m_edgeCount - 1) % count];
            const MeshElementRouter* previousRouter = routed(previous.m_idTex);
            u32 previousUp = 0;
            u32 previousDown = 0;
            if (previousRouter)
                setVtxColor(config->m_textureConfigs[u32(previous.m_idTex)], previousUp, previousDown);
            // Turning away from the normal the pivot is on the lower border
            // and the rim on the upper one; the other way round otherwise.
            const f32 angle = e.m_cornerAngle;
            const bool away = angle > 0.f;
            const Vec2d& pivot = away ? e.m_interDown : e.m_interUp;
            const Vec2d& start = away ? last.m_points[3] : e.m_points[0];
            const Vec2d& stop = away ? e.m_points[1] : last.m_points[2];
            if (previousRouter)
                buildRoundness_Static(config, vertices, indexLists[previousRouter->m_elementIndex], uvRight, pivot,
                                      start, stop, angle, away ? previousDown : previousUp,
                                      away ? previousUp : previousDown);
            buildRoundness_Static(config, vertices, indices, uvLeft, pivot, start, stop, angle, away ? down : up,
                                  away ? up : down);
        }
        Vec2d uvUp(getUvX_Start(), 0.f);
        Vec2d uvDown(getUvX_Start(), 0.25f);
        buildVB_Static_EdgeRun(config, edges, run, vertices, indices, up, down, up, down, upCounter, downCounter, uvUp,
                               uvDown, m_recomputeData.m_flipSign);
    }
}

i32 Frise::getRoundnessEntry(f32 angle) {
    if (!std::isfinite(angle))
        return -1;
    const f32 a = angle >= 0.f ? std::fmax(angle, MTH_PIBY6) : std::fmin(angle, -MTH_PIBY6);
    const f32 entry = 8.f - std::floor(0.5f + 8.f * (MTH_PI + a) / (2.f * MTH_PI));
    // An angle past half a turn names no entry.
    if (!(entry >= 0.f && entry <= 8.f))
        return -1;
    return i32(entry);
}

void Frise::buildRoundness_Static(const FriseConfig* config, StaticVertexList& vertices, IndexList& indices,
                                  const UvsByAngle_InRoundness* uvTable, const Vec2d& pivot, const Vec2d& startPos,
                                  const Vec2d& stopPos, f32 angle, u32 pivotColor, u32 rimColor) {
    const i32 entry = getRoundnessEntry(angle);
    if (entry < 0)
        return;
    const UvsByAngle_InRoundness& uv = uvTable[entry];
    const FriezeRecomputeData_Static& r = m_recomputeData;
    const f32 pivotZ = angle > 0.f ? r.m_zDown : r.m_zUp;
    const f32 rimZ = angle > 0.f ? r.m_zUp : r.m_zDown;
    const u32 m = getCornerStepNb(std::fabs(angle), config->m_smoothFactor, 1.f);
    if (isMeshTooLarge(vertices.size() + m + 2))
        return;
    const u32 b = vertices.size();
    appendVertex(vertices, pivot, pivotZ, uv.m_uvCenter, pivotColor);
    appendVertex(vertices, startPos, rimZ, uv.m_uvStart, rimColor);
    indices.push_back(u16(b));
    indices.push_back(u16(b + 1));
    if (m > 1) {
        // Positions turn by -|angle| / m per step about the pivot, the UVs
        // by the entry's sweep / m about the centre.
        f32 cp = 1.f, sp = 0.f, cu = 1.f, su = 0.f;
        CosSin_0_2pi_a(std::fabs(angle) / f32(m), &cp, &sp);
        CosSin_0_2pi_a(angleRoundness[entry] / f32(m), &cu, &su);
        Vec2d pos = startPos - pivot;
        Vec2d tex = uv.m_uvStart - uv.m_uvCenter;
        for (u32 step = 1; step < m; ++step) {
            pos = turned(pos, cp, -sp);
            tex = turned(tex, cu, su);
            const u32 index = vertices.size();
            appendVertex(vertices, pivot + pos, rimZ, uv.m_uvCenter + tex, rimColor);
            indices.push_back(u16(index));
            indices.push_back(u16(b));
            indices.push_back(u16(index));
        }
    }
    const u32 last = vertices.size();
    appendVertex(vertices, stopPos, rimZ, uv.m_uvStop, rimColor);
    indices.push_back(u16(last));
}

} // namespace ZOK
