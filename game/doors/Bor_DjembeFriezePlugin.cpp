/*
 * Builds drum skin geometry on a frieze's collision edges and animates it when something lands on
 * them. buildFrieze_static() finds the edges whose game material has a positive drum parameter and
 * gives each a soft-edged quad made of six patches. At run time onEvent() turns polyline contacts
 * into processContact(), which sets the skin's speed and notifies the registered hub; update()
 * then integrates that speed into an offset and writes it to a material parameter. One offset and
 * one speed serve the whole frieze, so its skins move together.
 */
#include "game/doors/Bor_DjembeFriezePlugin.h"

#include <cmath>

#include "core/container/Vector.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/events/FriezeEvents.h"
#include "engine/frieze/FriezeBuilder.h"
#include "engine/frieze/FriezeFullData.h"
#include "engine/frieze/FriezeMeshStaticData.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineUtils.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

namespace {

const StringID HeightKey("height");
const StringID XOffsetKey("xoffset");
const StringID YOffsetKey("yoffset");

Vec2d lerp2(const Vec2d& p, const Vec2d& q, f32 s) { return p + (q - p) * s; }

// Without the test, a list of zero points would wrap round to a huge unsigned count.
u32 segmentCount(u32 points) { return points > 0 ? points - 1 : 0; }

} // namespace

FriezePlugin* Bor_DjembeFriezePlugin::creationFunction(Frise* frieze) {
    return new (MemoryId::mId_Frieze) Bor_DjembeFriezePlugin(frieze);
}

f32 Bor_DjembeFriezePlugin::getParam(const FriseConfig* config, const StringID& key, f32 defaultValue) {
    if (!config)
        return defaultValue;
    const auto it = config->m_pluginParams.find(key);
    return it == config->m_pluginParams.end() ? defaultValue : it->second;
}

// A null polyline or an index past its points counts as not a drum, so callers can pass an edge
// index straight from an event.
bool Bor_DjembeFriezePlugin::isDrumSkin(const PolyLine* polyline, u32 edgeIndex) {
    if (!polyline || edgeIndex >= polyline->getPosCount())
        return false;
    return isDrumMaterial(World::getGameMaterial(polyline->getEdgeAt(edgeIndex).getGameMaterial()));
}

bool Bor_DjembeFriezePlugin::isDrumMaterial(const GameMaterial_Template* material) {
    const Bor_GameMaterial_Template* game = DynamicCast<Bor_GameMaterial_Template>(material);
    return game && game->getDrumParam() > 0.f;
}

// update() writes to element 1, so this has to hold before that access.
bool Bor_DjembeFriezePlugin::hasTwoMeshElements() const {
    const FriezeMeshStaticData* data = m_frieze ? m_frieze->getMeshStaticData() : nullptr;
    return data && data->m_mesh.m_elements.size() == 2;
}

// Corners, uvs and alphas share one order: 0 is the origin, 1 the end of the x axis, 2 the end of
// the y axis and 3 the corner opposite 0. Swapping entries in one array without the others twists
// the patch or its fade.
void Bor_DjembeFriezePlugin::generateTessellatedQuad(SafeArray<VertexPCT, 512>& vertices, SafeArray<u16, 128>& indices,
                                                     const Vec2d* corners, const Vec2d* uvs, const f32* alphas, u32 nx,
                                                     u32 ny) {
    if (nx == 0 || ny == 0)
        return;
    // The grid, row k by column i.
    Vector<Vec2d> pos;
    Vector<Vec2d> uv;
    Vector<u32> color;
    // Grid points number one more than cells in both directions: 3 by 3 cells need 16 points.
    const u32 count = (nx + 1) * (ny + 1);
    pos.resize(count);
    uv.resize(count);
    color.resize(count);
    for (u32 k = 0; k <= ny; ++k) {
        const f32 fy = f32(k) / f32(ny);
        for (u32 i = 0; i <= nx; ++i) {
            const f32 fx = f32(i) / f32(nx);
            // Bilinear weights, which add up to 1. At fx = 1/3 and fy = 0 they are 2/3, 1/3, 0 and
            // 0, so a point on the first edge depends on that edge's two corners alone.
            const f32 w[4] = {(1.f - fx) * (1.f - fy), fx * (1.f - fy), (1.f - fx) * fy, fx * fy};
            Vec2d p(0.f, 0.f);
            Vec2d t(0.f, 0.f);
            f32 a = 0.f;
            for (u32 c = 0; c < 4; ++c) {
                p = p + corners[c] * w[c];
                t = t + uvs[c] * w[c];
                a += alphas[c] * w[c];
            }
            // The opacity comes from the config and may lie outside 0 to 1; unclamped, the value
            // could spill out of the low byte of the colour.
            a = a < 0.f ? 0.f : (a > 1.f ? 1.f : a);
            const u32 n = k * (nx + 1) + i;
            pos[n] = p;
            uv[n] = t;
            // Squaring makes the fade fall off faster than linearly: 0.5 gives 0.25 * 255 = 63.75,
            // stored as 63. The other three bytes stay at full.
            color[n] = 0xFFFFFF00u | u32(a * a * 255.f);
        }
    }
    for (u32 k = 0; k < ny; ++k)
        for (u32 i = 0; i < nx; ++i) {
            // The cell's four points in the same order as the corners. With nx = 3, the first cell
            // uses 0, 1, 4 and 5.
            const u32 n[4] = {k * (nx + 1) + i, k * (nx + 1) + i + 1, (k + 1) * (nx + 1) + i,
                              (k + 1) * (nx + 1) + i + 1};
            const Vec2d qp[4] = {pos[n[0]], pos[n[1]], pos[n[2]], pos[n[3]]};
            const Vec2d qu[4] = {uv[n[0]], uv[n[1]], uv[n[2]], uv[n[3]]};
            const u32 qc[4] = {color[n[0]], color[n[1]], color[n[2]], color[n[3]]};
            Frise::buildVB_Static_Quad(vertices, indices, qp, qu, qc, 0);
        }
}

void Bor_DjembeFriezePlugin::buildFrieze_static(SafeArray<VertexPCT, 512>& vertices, SafeArray<u16, 128>* indexLists) {
    // Reset before the checks, so a build that stops early reports no skins.
    m_skinCount = 0;
    const FriseConfig* config = m_frieze ? m_frieze->getConfig() : nullptr;
    if (!config || !indexLists)
        return;
    const MeshElementRouter* router = Frise::getRoutingElement(0, 1);
    if (!router || router->m_meshKind != 0)
        return;
    SafeArray<u16, 128>& indices = indexLists[router->m_elementIndex];
    const SafeArray<PolyLine*>* polylines = m_frieze->getStaticCollisions();
    const FriezeFullData* full = m_frieze->getFullData();
    // Polylines and point lists are paired by index below, so their numbers have to agree.
    if (!polylines || !full || polylines->size() != full->m_collisionPointLists.size())
        return;
    // The counts first: a polyline whose point list does not match stops
    // the whole build, before any geometry.
    for (u32 p = 0; p < polylines->size(); ++p) {
        const PolyLine* polyline = (*polylines)[p];
        if (!polyline ||
            segmentCount(polyline->getPosCount()) != segmentCount(full->m_collisionPointLists[p].getPosCount()))
            return;
    }
    const SkinParams params = readParams(config);
    for (u32 p = 0; p < polylines->size(); ++p) {
        const PolyLine* polyline = (*polylines)[p];
        const PolyPointList& points = full->m_collisionPointLists[p];
        const u32 segments = segmentCount(points.getPosCount());
        // Segment j joins points j and j + 1. Four points give three segments, so the last pair
        // read is 2 and 3, still inside the list.
        for (u32 j = 0; j < segments; ++j) {
            if (!isDrumSkin(polyline, j))
                continue;
            buildSkin(vertices, indices, points.getEdgeAt(j).getPos(), points.getEdgeAt(j + 1).getPos(), params);
            ++m_skinCount;
        }
    }
}

Bor_DjembeFriezePlugin::SkinParams Bor_DjembeFriezePlugin::readParams(const FriseConfig* config) {
    SkinParams p;
    // The border is configured in percent: the default of 10 becomes 0.1, a fraction of the skin's
    // width and height.
    p.m_border = getParam(config, StringID(kBorder), 10.f) * 0.01f;
    p.m_width = getParam(config, StringID(kWidth), 1.f);
    p.m_height = getParam(config, HeightKey, 1.f);
    p.m_offsetAlong = getParam(config, XOffsetKey, 0.f);
    p.m_offsetNormal = getParam(config, YOffsetKey, 0.f);
    p.m_innerOpacity = getParam(config, StringID(kInnerOpacity), 1.f);
    p.m_deceleration = getParam(config, StringID(kDeceleration), 0.5f);
    p.m_hitSpeed = getParam(config, StringID(kHitSpeed), 2.f);
    return p;
}

void Bor_DjembeFriezePlugin::buildSkin(SafeArray<VertexPCT, 512>& vertices, SafeArray<u16, 128>& indices,
                                       const Vec2d& p0, const Vec2d& p1, const SkinParams& params) {
    const f32 t = params.m_border;
    const f32 O = 0.f;
    const f32 W = params.m_innerOpacity;
    const Vec2d v = p1 - p0;
    const f32 sq = v.x * v.x + v.y * v.y;
    Vec2d d(0.f, 0.f);
    // A segment shorter than about 0.00001 keeps a zero direction, which avoids dividing by a
    // near-zero length. Its normal is then zero as well, so the skin collapses to no height.
    if (sq > 1e-10f) {
        const f32 len = std::sqrt(sq);
        d = Vec2d(v.x / len, v.y / len);
    }
    // The direction turned a quarter turn counterclockwise: (1, 0) gives (0, 1). Reversing the
    // order of the points would put the skin on the other side of the edge.
    const Vec2d n(-d.y, d.x);
    const Vec2d shift = d * params.m_offsetAlong + n * params.m_offsetNormal;
    const Vec2d s0 = p0 + shift;
    const Vec2d s1 = p1 + shift;
    const Vec2d M = (s0 + s1) * 0.5f;
    // Width scales the segment about its midpoint, while height is an absolute distance along the
    // normal. From (0, 0) to (4, 0) with width 0.5, M is (2, 0), H is (1, 0), and the base runs
    // from (1, 0) to (3, 0).
    const Vec2d H = (s1 - M) * params.m_width;
    const Vec2d A = M - H;
    const Vec2d B = M + H;
    const Vec2d C = A + n * params.m_height;
    const Vec2d D = B + n * params.m_height;
    // These points cut the quad at the border fraction. For a base from (1, 0) to (3, 0), height 1
    // and t = 0.1, E1 is (1.2, 0), L is (1, 0.1), I1 is (1.2, 0.1) and T1 is (1.2, 1).
    const Vec2d E1 = lerp2(A, B, t), E2 = lerp2(A, B, 1.f - t);
    const Vec2d L = lerp2(A, C, t), R = lerp2(B, D, t);
    const Vec2d I1 = lerp2(L, R, t), I2 = lerp2(L, R, 1.f - t);
    const Vec2d T1 = lerp2(C, D, t), T2 = lerp2(C, D, 1.f - t);
    const f32 u = 1.f - t;
    // Three patches form the strip along the base and three reach from there to the top, 62 cells
    // in all. Only I1 and I2 carry the inner opacity, so the skin fades to nothing on all four
    // sides. The texture's v is 1 at the base and 0 at the top. The right-hand patches list their
    // corners from the outer edge inwards, mirroring the left ones, and their uvs and alphas
    // follow that order.
    const struct {
        u32 nx, ny;
        Vec2d corners[4];
        Vec2d uvs[4];
        f32 alphas[4];
    } patches[] = {
        {3, 3, {A, E1, L, I1}, {{0.f, 1.f}, {t, 1.f}, {0.f, u}, {t, u}}, {O, O, O, W}},
        {3, 3, {E1, E2, I1, I2}, {{t, 1.f}, {u, 1.f}, {t, u}, {u, u}}, {O, O, W, W}},
        {3, 3, {B, E2, R, I2}, {{1.f, 1.f}, {u, 1.f}, {1.f, u}, {u, u}}, {O, O, O, W}},
        {3, 5, {L, I1, C, T1}, {{0.f, u}, {t, u}, {0.f, 0.f}, {t, 0.f}}, {O, W, O, O}},
        {1, 5, {I1, I2, T1, T2}, {{t, u}, {u, u}, {t, 0.f}, {u, 0.f}}, {W, W, O, O}},
        {3, 5, {R, I2, D, T2}, {{1.f, u}, {u, u}, {1.f, 0.f}, {u, 0.f}}, {O, W, O, O}},
    };
    for (const auto& patch : patches)
        generateTessellatedQuad(vertices, indices, patch.corners, patch.uvs, patch.alphas, patch.nx, patch.ny);
}

void Bor_DjembeFriezePlugin::stepSkin(f32& offset, f32& speed, f32 deceleration, f32 dt) {
    // The offset moves with the old speed before deceleration applies. From offset 0 with speed 2,
    // deceleration 0.5 and dt 0.1, it reaches 0.2 and the speed drops to 1.95.
    offset += speed * dt;
    // Reaching the top cancels the upward speed, so the return starts at once. From 0.95 at speed
    // 2 and dt 0.1, the offset gets to 1.15, the speed is zeroed and then reduced, and the clamp
    // brings the offset back to 1.
    if (offset >= 1.f && speed > 0.f)
        speed = 0.f;
    speed -= deceleration * dt;
    offset = offset < 0.f ? 0.f : (offset > 1.f ? 1.f : offset);
    if (speed < MinSkinSpeed)
        speed = MinSkinSpeed;
}

void Bor_DjembeFriezePlugin::update(f32 dt) {
    const FriseConfig* config = m_frieze ? m_frieze->getConfig() : nullptr;
    if (!config || !hasTwoMeshElements())
        return;
    stepSkin(m_skinOffset, m_skinSpeed, getParam(config, StringID(kDeceleration), 0.5f), dt);
    m_frieze->getMeshStaticData()->m_mesh.m_elements[1].m_material.m_params[0] = m_skinOffset;
}

void Bor_DjembeFriezePlugin::processContact(PolyLine* polyline, u32 edgeIndex, const ObjectRef& actor) {
    const FriseConfig* config = m_frieze ? m_frieze->getConfig() : nullptr;
    if (!config || !polyline || edgeIndex == 0xFFFFFFFFu || !isDrumSkin(polyline, edgeIndex))
        return;
    // A new contact replaces the speed but leaves the offset, so a skin still moving carries on
    // from where it is without a jump.
    if (hasTwoMeshElements())
        m_skinSpeed = getParam(config, StringID(kHitSpeed), 2.f);
    // The hub is needed just for the notification; without one the skin has already reacted.
    Actor* hub = AIUtils::getActor(m_hub);
    if (!hub)
        return;
    // Stays at -1 when the hitting actor can't be found, and the hub is then notified with flag 0.
    i32 hitType = -1;
    if (Actor* hitter = AIUtils::getActor(actor)) {
        Bor_EventQueryHitType query;
        hitter->onEvent(&query);
        hitType = query.m_hitType;
    }
    Bor_EventNotifyBubblePrizeHub notify;
    notify.setSender(m_frieze->getRef());
    notify.m_flag = hitType == 1 ? 1 : 0;
    hub->onEvent(&notify);
}

void Bor_DjembeFriezePlugin::onEvent(Event* event) {
    if (!event || !m_frieze || !m_frieze->getConfig())
        return;
    if (DynamicCast<Bor_EventRegisterBubblePrizeHub>(event)) {
        // The first hub to register is kept, and later ones are ignored while that reference is
        // valid.
        if (!m_hub.isValid())
            m_hub = event->getSender();
    } else if (const EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event)) {
        // The polyline may no longer resolve, in which case the contact is dropped. The activator
        // is preferred as the hitter, with the event's sender standing in when there is none.
        if (PolyLine* polyline = PolyLineUtils::getPolyLine(blocked->getPolyline()))
            processContact(polyline, blocked->getEdgeIndex(),
                           blocked->getActivator().isValid() ? blocked->getActivator() : blocked->getSender());
    } else if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        // The same event class also reports an actor coming unstuck, which must not strike the
        // drum.
        if (!stick->getStuck())
            return;
        if (PolyLine* polyline = PolyLineUtils::getPolyLine(stick->getPolyline()))
            processContact(polyline, stick->getEdgeIndex(), stick->getActor());
    }
}

} // namespace ZOK
