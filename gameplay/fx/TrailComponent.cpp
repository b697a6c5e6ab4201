/*
 * Samples an attach point each frame into a ring of trail points and turns neighbouring points
 * into curved patches for the world or the screen. Loading sizes the ring and builds the mesh, and
 * the later resource step resolves the bone. Update then moves the head, ages the older points and
 * rewrites their alpha, width and texture position, and DirectDraw walks back from the head,
 * emitting one patch per pair of points. Events change the active and fading flags, which the next
 * Update acts on. The patch buffer is shared by all instances and counted, so each draw must bind
 * it to its own mesh before locking it.
 */
#include "gameplay/fx/TrailComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "core/string/String.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/Texture.h"
#include "engine/resources/Resource.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

static_assert(TrailComponent::GetClassCRCStatic() == 0xA2325B50u, "class CRC of TrailComponent");
static_assert(TrailComponent_Template::GetClassCRCStatic() == 0xB64E18CEu, "class CRC of TrailComponent_Template");

// Shared by every instance: the count goes up in the constructor and down in the destructor, and
// the buffer exists while it is above zero.
Patch32Data* TrailComponent::m_PData = nullptr;
u32 TrailComponent::m_PDataCount = 0;

namespace {

// The shared buffer, its Init call and each ribbon's mesh are all given this one value; change it
// in one place and they no longer agree on the vertex layout.
constexpr u32 TrailVertexFormat = 7;

f32 trailDot(const Vec2d& a, const Vec2d& b) { return a.x * b.x + a.y * b.y; }

// Unit vector, or zero for a vector too short to have a direction.
Vec2d trailNormalized(const Vec2d& v) {
    const f32 sq = trailDot(v, v);
    // The test is on the squared length, so vectors of 0.00001 units or less come back as zero
    // instead of being divided by almost nothing.
    if (sq <= 1e-10f)
        return Vec2d(0.f, 0.f);
    const f32 len = std::sqrt(sq);
    return Vec2d(v.x / len, v.y / len);
}

// A quarter turn anticlockwise.
Vec2d trailTurn(const Vec2d& n) { return Vec2d(-n.y, n.x); }

f32 trailLength(const Vec2d& v) { return std::sqrt(trailDot(v, v)); }

u8 trailAlphaByte(f32 alpha) {
    // Clamped first because converting a float outside the range of u8 is undefined. The product
    // is then truncated: 0.5 gives 127 and 1.5 gives 255.
    const f32 a = alpha < 0.f ? 0.f : (alpha > 1.f ? 1.f : alpha);
    return u8(a * 255.f);
}

// One cubic edge from `from` on the current point to `to` on the previous.
void trailEdge(Vec2d* out, const Vec2d& from, const Vec2d& to, const Vec2d& currentNormal,
               const Vec2d& previousNormal) {
    // The inner control points sit half the edge's length from its ends, along each normal's
    // quarter turn, so that neighbouring patches share a tangent where they meet. With both
    // normals (0, 1), from (10, 0) and to (4, 0), h is 3 and both inner points land on (7, 0).
    const f32 h = 0.5f * trailLength(to - from);
    out[0] = from;
    out[1] = from + trailTurn(currentNormal) * h;
    out[2] = to - trailTurn(previousNormal) * h;
    out[3] = to;
}

} // namespace

TrailComponent::TrailComponent() {
    // Tested before the increment, so the first live instance allocates the buffer and later ones
    // reuse it.
    if (m_PDataCount == 0)
        m_PData = new (MemoryId::mId_GraphicVertex) Patch32Data(TrailVertexFormat, SharedPatchCount);
    ++m_PDataCount;
}

TrailComponent::~TrailComponent() {
    m_points.clear();
    if (m_actor && m_textureId.isValid())
        m_actor->removeResource(m_textureId);
    m_mesh.emptyIndexedMesh();
    // The count is tested before it is lowered, so it cannot wrap below zero. Clearing the pointer
    // matters because it is static and DirectDraw tests it.
    if (m_PDataCount && --m_PDataCount == 0) {
        delete m_PData;
        m_PData = nullptr;
    }
}

const TrailComponent_Template* TrailComponent::getTrailTemplate() const {
    return DynamicCast<TrailComponent_Template>(m_template);
}

bool TrailComponent::needsDraw() const {
    const TrailComponent_Template* tpl = getTrailTemplate();
    // Without a template the component reports world drawing and no 2D drawing, so exactly one of
    // the two queries is true in every case. DirectDraw then returns early.
    return !tpl || !tpl->m_is2D;
}

bool TrailComponent::needsDraw2D() const {
    const TrailComponent_Template* tpl = getTrailTemplate();
    return tpl && tpl->m_is2D;
}

void TrailComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const TrailComponent_Template* tpl = getTrailTemplate();
    if (!tpl || !m_actor)
        return;
    // A texture already held is kept, so loading again does not add it to the actor twice.
    if (!m_textureId.isValid() && !tpl->m_texture.isEmpty())
        m_textureId = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texture);
    // This carries just the name; the index that getAttachPos needs is looked up in
    // onResourceReady, once the animated component can be found.
    m_attachBone = BoneID(tpl->m_attachBone);
    m_isActive = tpl->m_startActive;
    // The shared buffer holds SharedPatchCount patches; a ring of n points
    // draws n - 1.
    m_nbPoints = tpl->m_nbPoints;
    if (m_nbPoints > MaxPoints) {
        m_actor->setDataError(String("TrailComponent: nbPoints above 1501, cut to 1501"));
        m_nbPoints = MaxPoints;
    }
    m_points.clear();
    m_points.resize(m_nbPoints);
    m_count = 0;
    m_head = 0;
    if (m_mesh.m_elements.empty()) {
        // Ten points need nine patches. A ring of zero or one point still reserves one, so the
        // mesh is not created with a vertex count of zero.
        const u32 patches = m_nbPoints > 1 ? m_nbPoints - 1 : 1;
        // First: the index buffer may turn the divisions into 2 x 2.
        ZOK_IndexBuffer* indices = getMyStaticIndexBuffer();
        m_mesh.initStaticIndexMesh(TrailVertexFormat, indices, patches * (m_patchH + 1) * (m_patchV + 1));
    }
    m_actor->registerEvent(EventTrail::GetClassCRCStatic(), this);
}

void TrailComponent::onResourceReady() {
    m_animLightComponent = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
    m_attachBone.init(m_animLightComponent);
}

void TrailComponent::getAttachPos(Vec2d& pos) const {
    // Each test falls through to the actor's position: no animated component, no bone name, a name
    // that resolved to no index, or a bone whose position cannot be read.
    if (m_animLightComponent && m_attachBone.m_name.isValid() && m_attachBone.getIndex() >= 0 &&
        m_animLightComponent->getBonePos(u32(m_attachBone.getIndex()), pos, 0))
        return;
    pos = m_actor->get2DPos();
}

void TrailComponent::Update(f32 dt) {
    const TrailComponent_Template* tpl = getTrailTemplate();
    // The size check covers an Update before loading, when the ring is empty; a zero capacity
    // would also make the modulo below divide by zero.
    if (!tpl || !m_actor || m_nbPoints == 0 || m_points.size() != m_nbPoints)
        return;
    GFXAdapter* gfx = GFXAdapter::instance();
    // On screen, thickness is a fraction of the screen height: 0.05 at a height of 720 gives a
    // ribbon 36 wide. In the world it is used unscaled.
    const f32 scale = tpl->m_is2D && gfx ? f32(gfx->getScreenHeight()) : 1.f;
    f32 a = tpl->m_alphaBegin;
    f32 b = tpl->m_alphaEnd;
    if (m_isFading) {
        // The same progress is taken off both ends and stopped at zero. With alphas 1 and 0.5 and
        // a progress of 0.6, the newest end has 0.4 and the oldest 0.
        m_fadeProgress += dt / m_fadeDuration;
        a = a - m_fadeProgress < 0.f ? 0.f : a - m_fadeProgress;
        b = b - m_fadeProgress < 0.f ? 0.f : b - m_fadeProgress;
    }
    Vec2d attach;
    if (m_isActive)
        getAttachPos(attach);
    // A position of exactly (0, 0) counts as no position, so no point is added that frame and the
    // head stays where it is. Fading does not stop sampling; the ribbon keeps following until the
    // fade ends.
    if (m_isActive && (attach.x != 0.f || attach.y != 0.f)) {
        const u32 previousIndex = m_head;
        // The head moves before it is written, so after a load the first point goes into slot 1
        // when there are several. With 4 slots the order is 1, 2, 3, 0, and from the fifth sample
        // on the oldest point is overwritten.
        m_head = (m_head + 1) % m_nbPoints;
        if (m_count < m_nbPoints)
            ++m_count;
        TrailPointInfo& p = m_points[m_head];
        const TrailPointInfo& prev = m_points[previousIndex];
        p.life = i32(m_nbPoints);
        p.pos = attach;
        Vec2d normal;
        // A first point has no predecessor to give a direction, so its normal is perpendicular to
        // the actor's angle: angle 0 gives (0, 1).
        if (m_count == 1) {
            const f32 angle = m_actor->getAngle();
            normal = Vec2d(-std::sin(angle), std::cos(angle));
        } else {
            const Vec2d d = trailNormalized(p.pos - prev.pos);
            // Smoothing blends the new perpendicular with the previous normal: 0 takes the new one
            // alone, 1 keeps the old one.
            normal = Vec2d(-d.y, d.x) * (1.f - tpl->m_normalSmoothing) + prev.normal * tpl->m_normalSmoothing;
            // When the actor doubles back the perpendicular changes sides; flipping it keeps the
            // ribbon's two edges from crossing.
            if (trailDot(normal, prev.normal) < 0.f)
                normal = normal * -1.f;
            // Without movement the direction is zero, and with no smoothing so is the blend.
            // Reusing the previous normal keeps the ribbon's width from collapsing at this point.
            if (trailDot(normal, normal) < 1e-5f)
                normal = prev.normal;
        }
        p.normal = trailNormalized(normal);
        p.width = tpl->m_thickness * scale;
        p.alpha = a;
        p.uvTop = Vec2d(0.f, 0.f);
        p.uvBottom = Vec2d(0.f, 1.f);
    }
    u32 index = m_head;
    for (u32 i = 1; i < m_count; ++i) {
        index = index == 0 ? m_nbPoints - 1 : index - 1;
        TrailPointInfo& p = m_points[index];
        // Older points have aged at least as long, so the walk can end at the first expired one.
        // While a sample arrives every frame, a slot is overwritten with one frame of life left;
        // lives run out when sampling pauses.
        if (p.life <= 0)
            break;
        --p.life;
        // Position along the ribbon, from 0 at the head. With 4 points the older ones get 0.25,
        // 0.5 and 0.75, so alpha approaches the end value without quite reaching it.
        const f32 t = f32(i) / f32(m_count);
        p.alpha = a + (b - a) * t;
        p.width = tpl->m_thickness * scale;
        p.uvTop.x = t;
        p.uvBottom.x = t;
    }
    // A finished fade also switches sampling off and empties the ring, so the ribbon stays gone
    // until a start event sets the active flag again.
    if (m_isFading && m_fadeProgress >= 1.f) {
        m_isActive = 0;
        m_isFading = 0;
        m_count = 0;
        for (u32 i = 0; i < m_nbPoints; ++i)
            m_points[i].life = 0;
    }
    updateAABB();
}

void TrailComponent::updateAABB() {
    if (!m_actor || m_count == 0 || m_points.size() != m_nbPoints)
        return;
    bool any = false;
    AABB box;
    u32 index = m_head;
    for (u32 i = 0; i < m_count; ++i) {
        const TrailPointInfo& p = m_points[index];
        index = index == 0 ? m_nbPoints - 1 : index - 1;
        if (p.life <= 0)
            continue;
        const Vec2d side = p.normal * (0.5f * p.width);
        // The box starts from the first living point rather than from a default box, which could
        // pull in an area the ribbon does not touch.
        if (!any) {
            box = AABB(p.pos + side);
            any = true;
        } else {
            box.grow(p.pos + side);
        }
        box.grow(p.pos - side);
    }
    if (any)
        m_actor->growRelativeAABBFromAbsolute(box);
}

void TrailComponent::buildPatchCurve(TrailPatch& out, const TrailPointInfo& current, const TrailPointInfo& previous) {
    const Vec2d currentSide = current.normal * (0.5f * current.width);
    const Vec2d previousSide = previous.normal * (0.5f * previous.width);
    trailEdge(out.points, current.pos - currentSide, previous.pos - previousSide, current.normal, previous.normal);
    trailEdge(out.points + 4, current.pos + currentSide, previous.pos + previousSide, current.normal, previous.normal);
    trailEdge(out.points + 8, current.uvTop, previous.uvTop, current.normal, previous.normal);
    trailEdge(out.points + 12, current.uvBottom, previous.uvBottom, current.normal, previous.normal);
    const u8 currentAlpha = trailAlphaByte(current.alpha);
    const u8 previousAlpha = trailAlphaByte(previous.alpha);
    out.colors[0] = ColorInteger(255, 255, 255, currentAlpha);
    out.colors[1] = ColorInteger(255, 255, 255, previousAlpha);
    out.colors[2] = ColorInteger(255, 255, 255, currentAlpha);
    out.colors[3] = ColorInteger(255, 255, 255, currentAlpha);
}

void TrailComponent::drawPatchCurve(Patch32Data* patch, Texture* texture, const TrailPointInfo& current,
                                    const TrailPointInfo& previous, u32 h, u32 v, f32 depth) {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return;
    TrailPatch built;
    buildPatchCurve(built, current, previous);
    gfx->drawPatch32PCT(patch, texture, built.points, h, v, built.colors[0], built.colors[1], built.colors[2],
                        built.colors[3], depth);
}

void TrailComponent::DirectDraw() {
    const TrailComponent_Template* tpl = getTrailTemplate();
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!tpl || !m_actor || !gfx || !m_PData || !m_textureId.isValid() || m_points.size() != m_nbPoints ||
        m_nbPoints == 0)
        return;
    Texture* texture = static_cast<Texture*>(m_textureId.getResource());
    // The shared buffer may last have been bound to another ribbon's mesh, so it is bound to this
    // one before the lock.
    m_PData->Init(&m_mesh, TrailVertexFormat);
    if (!m_mesh.m_elements.empty()) {
        m_mesh.m_elements[0].m_material.m_textureId = m_textureId;
        m_mesh.m_elements[0].m_material.m_blendMode = tpl->m_blendMode;
    }
    m_PData->LockVBuff();
    const f32 depth = m_actor->getDepth();
    u32 index = m_head;
    // Starting at 1 gives one patch fewer than there are points, so a count of 0 or 1 draws none.
    // Each patch runs from a point to the older one behind it.
    for (u32 i = 1; i < m_count; ++i) {
        const TrailPointInfo& current = m_points[index];
        if (current.life <= 0)
            break;
        const u32 previous = index == 0 ? m_nbPoints - 1 : index - 1;
        drawPatchCurve(m_PData, texture, current, m_points[previous], m_patchH, m_patchV, depth);
        index = previous;
    }
    // The buffer is unlocked before the mesh is queued, so all patches are written by the time the
    // renderer gets it.
    m_PData->UnlockVBuff();
    if (tpl->m_is2D)
        gfx->addPrimitive2d(Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), 0, GFX_ITF_MESH, &m_mesh, nullptr, nullptr, nullptr, 1);
    else
        gfx->addPrimitiveInZList(&m_mesh, GFX_ITF_MESH, nullptr, depth, 0, m_actor->getRef());
}

void TrailComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    EventTrail* trailEvent = DynamicCast<EventTrail>(event);
    if (!trailEvent)
        return;
    if (trailEvent->getStart()) {
        // The head keeps its place; with the count at zero the next sample is treated as a first
        // point, so the new ribbon is not joined to the old one.
        m_isActive = 1;
        m_isFading = 0;
        m_count = 0;
        for (u32 i = 0; i < m_points.size(); ++i)
            m_points[i].life = 0;
    } else {
        // The active flag is left alone here; Update clears it when the progress reaches 1.
        m_isFading = 1;
        m_fadeProgress = 0.f;
    }
}

// --- template ------------------------------------------------------------------

void TrailComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_texture);
    serializer->Serialize(nullptr, m_nbPoints);
    serializer->Serialize(nullptr, m_thickness);
    // Read although nothing uses it: dropping it would shift every field after it.
    serializer->Serialize(nullptr, m_unused);
    serializer->Serialize(nullptr, m_alphaBegin);
    serializer->Serialize(nullptr, m_alphaEnd);
    serializer->Serialize(nullptr, m_startActive);
    serializer->Serialize(nullptr, m_fadeDuration);
    serializer->Serialize(nullptr, m_normalSmoothing);
    serializer->Serialize(nullptr, m_attachBone);
    serializer->Serialize(nullptr, m_is2D);
}

ActorComponent* TrailComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TrailComponent();
}

} // namespace ZOK
