/*
 * Runs the alpha fades of a drawn actor, keeps its boxes up to date and lays a shadow ribbon on
 * the ground below it. Loading takes switches from the template, builds the shadow buffers and
 * registers for the events that start or cancel a fade, which Update then advances. For the
 * shadow, processShadow turns a ray hit into up to five points, computeVertexBufferCache turns
 * those into vertices, and drawShadow copies them to the vertex buffer and queues the mesh. All
 * three share one GraphicShadow, whose visible flag tells drawShadow whether ground was found.
 */
#include "engine/display/GraphicComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/GraphicComponentShadow.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineUtils.h"
#include "engine/world/World.h"

namespace ZOK {

static_assert(GraphicComponent::GetClassCRCStatic() == 0x804757FEu, "class CRC of GraphicComponent");

// No fade runs at first: the remaining time of 0 decides that, whatever the total says.
GraphicComponent::GraphicComponent()
    : m_alpha(1.f), m_fadeStart(1.f), m_fadeTarget(1.f), m_fadeTotal(1.f), m_fadeRemaining(0.f), m_fadeDisableAtEnd(0),
      m_fadeDestroyAtEnd(0), m_patchH(2), m_patchV(2), m_colorFactor(Color::white()), m_colorFog(1.f, 1.f, 1.f, 0.f),
      m_reservedValue(0), m_renderInTarget(0), m_disableLight(-1), m_shadow(nullptr) {}

// clearShadow hands the texture back through m_actor, so an actor pointer still set here must be
// valid.
GraphicComponent::~GraphicComponent() { clearShadow(); }

// The cast is unchecked: m_template must be a GraphicComponent_Template or null. Null passes
// through, and callers test for it.
const GraphicComponent_Template* GraphicComponent::getGraphicTemplate() const {
    return static_cast<const GraphicComponent_Template*>(m_template);
}

void GraphicComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (!(u32(flags) & u32(ESerializeFlag_DataOrEdit)))
        return;
    // The older fog record, blue green red alpha in 0..255, leads cooked
    // data. Persistent writes (whose reader is a cooked read) write it too,
    // from the fog colour, so that what is written reads back.
    if ((u32(flags) & u32(ESerializeFlag_Data)) && !serializer->hasProperty(SerializerProperty_LayoutSignature)) {
        // The default fog, white with alpha 0, is written as 255, 255, 255, 0.
        f32 legacy[4] = {m_colorFog.getBlue() * 255.f, m_colorFog.getGreen() * 255.f, m_colorFog.getRed() * 255.f,
                         m_colorFog.getAlpha() * 255.f};
        // The same call writes the array or fills it, depending on the serializer's direction;
        // only a read then converts it back to a colour.
        for (f32& channel : legacy)
            serializer->Serialize(nullptr, channel);
        if (u32(flags) & u32(ESerializeFlag_DataRead))
            m_colorFog = Color(legacy[2] / 255.f, legacy[1] / 255.f, legacy[0] / 255.f, legacy[3] / 255.f);
    }
    serializer->Serialize(nullptr, m_colorFactor);
    serializer->Serialize(nullptr, m_colorFog);
    serializer->Serialize(nullptr, m_reservedValue);
    serializer->Serialize(nullptr, m_renderInTarget);
    serializer->Serialize(nullptr, m_disableLight);
}

void GraphicComponent::onActorLoaded(Pickable::HotReloadType) {
    const GraphicComponent_Template* tpl = getGraphicTemplate();
    if (tpl) {
        // A value set on the instance survives unless the template forces its own: instance 1 with
        // template 0 stays 1, but becomes 0 when forced.
        if (m_disableLight == -1 || tpl->m_forceDisableLight)
            m_disableLight = tpl->m_disableLight;
        // A non-zero patch level overrides both separate levels. The shift rounds down, so 4 and 5
        // both give 2, and 1 gives 0.
        if (tpl->m_patchLevel) {
            m_patchH = m_patchV = tpl->m_patchLevel >> 1;
        } else {
            m_patchH = tpl->m_patchHLevel >> 1;
            m_patchV = tpl->m_patchVLevel >> 1;
        }
        // A repeated load keeps the shadow it has. The pointer must be set before
        // createShadowMesh, which returns at once on null.
        if (tpl->m_useShadow && !m_shadow) {
            m_shadow = new (MemoryId::mId_GraphicVertex) GraphicShadow();
            createShadowMesh();
        }
    }
    if (m_actor) {
        m_actor->registerEvent(EventShow::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventReset::GetClassCRCStatic(), this);
    }
}

void GraphicComponent::onEvent(Event* event) {
    if (EventShow* show = DynamicCast<EventShow>(event)) {
        // Starting from the current alpha lets a new fade take over from a running one without a
        // jump.
        m_fadeStart = m_alpha;
        m_fadeTarget = show->getAlpha();
        m_fadeTotal = show->getTransitionTime();
        // No transition time means the target applies at once; this also keeps a zero total out of
        // the division in processAlpha.
        if (m_fadeTotal <= 0.f) {
            m_alpha = m_fadeTarget;
            m_fadeRemaining = 0.f;
        } else {
            m_fadeRemaining = m_fadeTotal;
        }
        m_fadeDisableAtEnd = show->getDisableWhenDone();
        m_fadeDestroyAtEnd = show->getDestroyWhenDone();
    } else if (DynamicCast<EventReset>(event)) {
        reset();
    }
}

// The two end-of-fade flags are left as they are: with no time remaining, processAlpha returns
// before it looks at them.
void GraphicComponent::reset() {
    m_alpha = 1.f;
    m_fadeTotal = 0.f;
    m_fadeRemaining = 0.f;
}

void GraphicComponent::processAlpha(f32 dt) {
    if (m_fadeRemaining <= 0.f || m_fadeTotal <= 0.f)
        return;
    m_fadeRemaining -= dt;
    if (m_fadeRemaining > 0.f) {
        // Interpolates by the share of time elapsed: a fade from 1 to 0 over 2 s with 0.5 s left
        // gives 1 - (1 - 0.25) = 0.25.
        m_alpha = m_fadeStart + (m_fadeTarget - m_fadeStart) * (1.f - m_fadeRemaining / m_fadeTotal);
        return;
    }
    // The target is set exactly, so a long dt can't overshoot it. This part runs once per fade,
    // because the remaining time is now 0 or less and the next call returns at the top.
    m_alpha = m_fadeTarget;
    if (!m_actor)
        return;
    // Disabling wins over destruction.
    if (m_fadeDisableAtEnd)
        m_actor->disable();
    else if (m_fadeDestroyAtEnd)
        m_actor->requestDestruction();
}

void GraphicComponent::Update(f32 dt) {
    if (m_actor) {
        const GraphicComponent_Template* tpl = getGraphicTemplate();
        Vec2d centre = m_actor->get2DPos();
        if (tpl)
            centre += tpl->m_posOffset;
        const Vec2d& scale = m_actor->getScale();
        // The scale's sign is dropped, since a negative half size would swap the box's corners.
        // Scale (-2, 1) gives half sizes 1 and 0.5.
        const Vec2d half(0.5f * (scale.x < 0.f ? -scale.x : scale.x), 0.5f * (scale.y < 0.f ? -scale.y : scale.y));
        m_actor->growRelativeAABBFromAbsolute(AABB(centre - half, centre + half));
    }
    processAlpha(dt);
}

AABB GraphicComponent::scaledBox(const AABB& box, const Vec2d& scale) {
    // With x from -1 to 3 and a scale of -2 the products are 2 and -6; the fmin and fmax below put
    // them back in order as -6 to 2.
    const Vec2d a(box.m_min.x * scale.x, box.m_min.y * scale.y);
    const Vec2d b(box.m_max.x * scale.x, box.m_max.y * scale.y);
    return AABB(Vec2d(std::fmin(a.x, b.x), std::fmin(a.y, b.y)), Vec2d(std::fmax(a.x, b.x), std::fmax(a.y, b.y)));
}

AABB GraphicComponent::getVisualAABB() const {
    const GraphicComponent_Template* tpl = getGraphicTemplate();
    if (!m_actor)
        return AABB();
    // Mixing a member with a temporary makes the conditional yield a copy, which this reference
    // keeps alive until the method returns.
    const AABB& local = tpl ? tpl->m_visualAABB : AABB();
    if (!tpl || (local.m_min == Vec2d() && local.m_max == Vec2d()))
        return m_actor->updateAbsoluteAABB();
    // Scale and rotation work on the box in actor space, so the position has to be added last.
    AABB box = scaledBox(local, m_actor->getScale());
    box.Rotate(m_actor->getAngle());
    const Vec2d pos = m_actor->get2DPos();
    return AABB(box.m_min + pos, box.m_max + pos);
}

ZOK_IndexBuffer* GraphicComponent::getStaticIndexBuffer(u32 h, u32 v) {
    GFXAdapter* gfx = GFXAdapter::instance();
    return gfx ? gfx->getIndexBuffer(h, v) : nullptr;
}

ZOK_IndexBuffer* GraphicComponent::getMyStaticIndexBuffer() {
    GFXAdapter* gfx = GFXAdapter::instance();
    return gfx ? gfx->getIndexBuffer(m_patchH, m_patchV) : nullptr;
}

// --- drop shadow ---------------------------------------------------------------

namespace {

constexpr f32 ShadowRadToDeg = 57.2957763671875f;
// Position-colour-texture vertices (format 7) in a dynamic mesh buffer (usage 6).
constexpr u32 ShadowVertexFormat = 7;
constexpr u32 ShadowBufferUsage = 6;
// Beyond an edge end: how far past the corner a shadow stops, and how much
// overhang is tolerated before it bends or stops.
constexpr f32 ShadowCornerMargin = 0.2f;
constexpr f32 ShadowOverhangTolerance = 0.3f;
// Both limits are in degrees. Ground steeper than the first gets no shadow at all; a neighbouring
// edge that turns by more than the second only stops the ribbon at the corner.
constexpr f32 ShadowMaxGroundSlope = 80.f;
constexpr f32 ShadowMaxCornerAngle = 88.f;

f32 shadowLength(const Vec2d& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
// Measured from the positive x axis, from 0 to 180, so the edge's direction counts: a level edge
// running towards negative x gives 180 and is refused as ground.
f32 shadowSlope(const Vec2d& d) { return std::fabs(std::atan2(d.y, d.x)) * ShadowRadToDeg; }
// Expects unit vectors. Rounding can push their dot product slightly past 1 or -1, where acos
// gives NaN, hence the two early returns. Perpendicular edges give 90.
f32 shadowCornerAngle(const Vec2d& d, const Vec2d& e) {
    const f32 dot = d.x * e.x + d.y * e.y;
    if (dot >= 1.f)
        return 0.f;
    if (dot <= -1.f)
        return 180.f;
    return std::acos(dot) * ShadowRadToDeg;
}

// Whether the edge (when the polyline has it) is of a material that takes no shadow.
bool edgeRefusesShadow(const PolyLine* poly, u32 edge) {
    // An index out of range is not a refusal; processShadow tests the chosen entry edge's range
    // itself before using it.
    if (edge >= PolyLineUtils::getEdgeCount(poly))
        return false;
    const StringID& id = poly->getEdgeAt(edge).getGameMaterial();
    if (!id.isValid())
        return false;
    const GameMaterial_Template* material = World::getGameMaterial(id);
    return material && material->isNoShadow();
}

u8 shadowByte(f32 c) {
    // Written as a negated test so that NaN also ends up as 0 and never reaches the cast. The cast
    // truncates: 0.5 becomes 127.
    if (!(c > 0.f))
        return 0;
    if (c > 1.f)
        c = 1.f;
    return u8(255.f * c);
}

} // namespace

// Without a template this falls back to the same size as the template constructor's default.
// Attenuation and the length factor are not included.
Vec2d GraphicComponent::getShadowSize() const {
    const GraphicComponent_Template* tpl = getGraphicTemplate();
    const Vec2d size = tpl ? tpl->m_shadowSize : Vec2d(1.8f, 0.3f);
    const Vec2d scale = m_actor ? m_actor->getScale() : Vec2d(1.f, 1.f);
    return Vec2d(size.x * scale.x, size.y * scale.y);
}

void GraphicComponent::setShadowLengthFactor(f32 factor) {
    // The factor only takes effect at the next processShadow, which reads it for both the points
    // and the texture coordinates.
    if (m_shadow)
        m_shadow->m_lengthFactor = factor;
}

void GraphicComponent::createShadowMesh() {
    if (!m_shadow)
        return;
    // The pointers below are about to be overwritten, so buffers from an earlier call must be
    // given back first.
    destroyShadowMesh();
    ZOK_Mesh& mesh = m_shadow->m_mesh;
    GFXAdapter* gfx = GFXAdapter::instance();
    if (gfx)
        mesh.m_vertexBuffer = gfx->createVertexBuffer(GraphicShadow::VertexCount, ShadowVertexFormat, sizeof(VertexPCT),
                                                      1, ShadowBufferUsage);
    // destroyShadowMesh leaves the elements in place, so a rebuild reuses the existing one.
    if (mesh.m_elements.empty())
        mesh.addElement();
    ZOK_MeshElement& element = mesh.m_elements[0];
    if (gfx)
        element.m_indexBuffer = gfx->createIndexBuffer(GraphicShadow::IndexCount, 0);
    if (ZOK_IndexBuffer* ib = element.m_indexBuffer) {
        void* data = nullptr;
        ib->Lock(&data);
        // When the lock hands out no pointer, the buffer's own data pointer is used instead.
        if (!data)
            data = ib->m_data;
        if (data && ib->m_indexCount >= GraphicShadow::IndexCount) {
            // Quad k over pairs k and k + 1: (2k, 2k+1, 2k+3) and (2k+3, 2k+2, 2k).
            u16* out = static_cast<u16*>(data);
            // Four quads make 24 indices; quad 1 is 2, 3, 5, 5, 4, 2. The pattern fits a ribbon of
            // any length up to four segments, so drawShadow only has to change the count.
            for (u16 k = 0; k < 4; ++k) {
                const u16 b = u16(2 * k);
                const u16 quad[6] = {b, u16(b + 1), u16(b + 3), u16(b + 3), u16(b + 2), b};
                for (u16 v : quad)
                    *out++ = v;
            }
        }
        ib->Unlock();
    }
    element.m_startIndex = 0;
    element.m_count = GraphicShadow::IndexCount;
    const GraphicComponent_Template* tpl = getGraphicTemplate();
    // An entry already held is kept when the mesh is rebuilt.
    if (tpl && !tpl->m_shadowTexture.isEmpty() && m_actor && !m_shadow->m_texture.isValid())
        m_shadow->m_texture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_shadowTexture);
    element.m_material.m_textureId = m_shadow->m_texture;
    mesh.m_globalColor = Color::white();
    // The ribbon's points are already world positions, so the mesh needs no transform of its own.
    mesh.m_matrix.setIdentity();
}

void GraphicComponent::destroyShadowMesh() {
    if (!m_shadow)
        return;
    ZOK_Mesh& mesh = m_shadow->m_mesh;
    GFXAdapter* gfx = GFXAdapter::instance();
    if (mesh.m_vertexBuffer && gfx)
        gfx->removeVertexBuffer(mesh.m_vertexBuffer);
    // Cleared so that a second call has nothing left to remove.
    mesh.m_vertexBuffer = nullptr;
    for (ZOK_MeshElement& element : mesh.m_elements) {
        if (element.m_indexBuffer && gfx)
            gfx->removeIndexBuffer(element.m_indexBuffer);
        element.m_indexBuffer = nullptr;
    }
}

void GraphicComponent::clearShadow() {
    if (!m_shadow)
        return;
    // The texture entry and the buffers are reached through m_shadow, so both go before the
    // delete. Nulling the pointer afterwards lets the method be called again.
    if (m_shadow->m_texture.isValid() && m_actor)
        m_actor->removeResource(m_shadow->m_texture);
    m_shadow->m_texture = ResourceID();
    destroyShadowMesh();
    m_shadow->m_mesh.m_elements.clear();
    delete m_shadow;
    m_shadow = nullptr;
}

void GraphicComponent::processShadow(f32 dt, f32 rootAngle) {
    const GraphicComponent_Template* tpl = getGraphicTemplate();
    if (!m_shadow || !tpl || !tpl->m_useShadow)
        return;
    GraphicShadow& shadow = *m_shadow;
    // Hidden until proven otherwise: each early return below leaves the ribbon undrawn, and the
    // flag is set again only after all points are stored.
    shadow.m_visible = 0;
    // Points 1 to 3 are the straight ribbon on the hit edge; a bend below widens the range to 0 or
    // 4.
    shadow.m_firstPoint = 1;
    shadow.m_lastPoint = 3;
    PhysWorld* world = PhysWorld::instance();
    if (!m_actor || !world)
        return;

    Vec2d offset(tpl->m_shadowOffset.x, tpl->m_shadowOffset.y);
    if (tpl->m_shadowFollowsRoot) {
        // The angle's sign is dropped and the turn made before the mirroring below, so a flipped
        // actor at the opposite angle gets the exact mirror image of the offset. An offset of (1,
        // 0) at 90 degrees becomes (0, 1).
        const f32 a = std::fabs(rootAngle);
        const f32 c = std::cos(a), s = std::sin(a);
        offset = Vec2d(offset.x * c - offset.y * s, offset.x * s + offset.y * c);
    }
    if (m_actor->isFlipped())
        offset.x = -offset.x;
    const Vec2d start = m_actor->get2DPos() + offset;
    const Vec2d end = start + Vec2d(0.f, -tpl->m_shadowRayLength);
    const f32 depth = m_actor->getDepth();
    PhysRayCastContactsContainer rays;
    if (!world->rayCastEnvironment(start, end, 2, depth, rays))
        return;

    // The nearest contact on a polyline that is not the actor's own and
    // whose edges take shadows; the earliest of equal ones.
    const ObjectRef self = m_actor->getRef();
    const SRayCastContact* chosen = nullptr;
    PolyLine* ground = nullptr;
    for (const SRayCastContact& c : rays) {
        if (c.m_owner == self || c.m_collidable == self)
            continue;
        PolyLine* poly = PolyLineUtils::getPolyLine(c.m_owner);
        if (!poly || poly->getOwnerActor() == m_actor)
            continue;
        // A contact may enter by one edge and leave by another; a refusal by either one rules it
        // out.
        if (edgeRefusesShadow(poly, c.m_entryEdge) ||
            (c.m_exitEdge != c.m_entryEdge && edgeRefusesShadow(poly, c.m_exitEdge)))
            continue;
        if (!chosen || c.m_entryT < chosen->m_entryT) {
            chosen = &c;
            ground = poly;
        }
    }
    // ground is set together with chosen, so it is read only when a contact was found.
    if (!chosen || chosen->m_entryEdge >= PolyLineUtils::getEdgeCount(ground))
        return;
    const f32 t = chosen->m_entryT;
    const u32 edgeIndex = chosen->m_entryEdge;
    // t is the fraction of the ray travelled. With a ray of 4 and ground 1 below its start, t is
    // 0.25 and the attenuation 0.75, which makes the ribbon shorter, thinner and fainter the
    // higher the actor is.
    shadow.m_attenuation = 1.f - t;

    const PolyLineEdge& edge = ground->getEdgeAt(edgeIndex);
    const Vec2d edgeStart = edge.getPos();
    const Vec2d d = edge.getDirection();
    const f32 length = edge.getLength();
    if (shadowSlope(d) > ShadowMaxGroundSlope)
        return;

    const Vec2d hit = start + (end - start) * t;
    // A size of 1.8 at scale 1, length factor 1 and attenuation 0.75 gives 0.675.
    const f32 halfWidth =
        0.5f * tpl->m_shadowSize.x * m_actor->getScale().x * shadow.m_lengthFactor * shadow.m_attenuation;
    // Left means towards the edge's start and right towards its end.
    Vec2d left = hit - d * halfWidth;
    Vec2d right = hit + d * halfWidth;
    const Vec2d edgeEnd = edgeStart + d * length;
    const f32 maxSlope = tpl->m_shadowMaxSlope;
    // A maximum slope of 0 switches off only the slope test; the corner limit still applies.
    auto refusesBend = [&](const Vec2d& e) {
        return (maxSlope > 0.f && shadowSlope(e) > maxSlope) || shadowCornerAngle(d, e) > ShadowMaxCornerAngle;
    };

    // Left end, past the edge's start.
    const f32 leftReach = shadowLength(edgeEnd - left);
    if (leftReach > length) {
        PolyLine* prevPoly = nullptr;
        u32 prevEdge = PolyLineUtils::NoEdge;
        PolyLineUtils::getAdjacentEdge(ground, edgeIndex, 0, prevPoly, prevEdge);
        // Without a neighbour the ribbon stops 0.2 past the corner. With one, an overhang of up to
        // 0.3 matches neither branch and the end stays where it is, in line with the hit edge.
        if (!prevPoly) {
            left = edgeStart - d * ShadowCornerMargin;
        } else if (leftReach > length + ShadowOverhangTolerance) {
            const Vec2d e = prevPoly->getEdgeAt(prevEdge).getDirection();
            if (refusesBend(e)) {
                left = edgeStart - d * ShadowCornerMargin;
            } else {
                // The ribbon folds exactly at the corner, and what is left of the half width runs
                // back along the previous edge. In the example above that is 0.9 - 0.5 = 0.4.
                left = edgeStart;
                const f32 remaining = halfWidth - shadowLength(hit - edgeStart);
                const Vec2d bend = edgeStart - e * remaining;
                shadow.m_points[0] = Vec3d(bend.x, bend.y, depth);
                shadow.m_firstPoint = 0;
            }
        }
    }
    // Right end, past the edge's end.
    const f32 rightReach = shadowLength(right - edgeStart);
    if (rightReach > length) {
        PolyLine* nextPoly = nullptr;
        u32 nextEdge = PolyLineUtils::NoEdge;
        PolyLineUtils::getAdjacentEdge(ground, edgeIndex, 1, nextPoly, nextEdge);
        if (!nextPoly) {
            right = edgeEnd + d * ShadowCornerMargin;
        } else if (rightReach > length + ShadowOverhangTolerance) {
            const PolyLineEdge& next = nextPoly->getEdgeAt(nextEdge);
            const Vec2d e = next.getDirection();
            if (refusesBend(e)) {
                right = edgeEnd + d * ShadowCornerMargin;
            } else {
                // The corner is taken from the neighbour's own start, and the remaining length is
                // measured from the hit to that same point.
                const Vec2d s = next.getPos();
                right = s;
                const f32 remaining = halfWidth - shadowLength(s - hit);
                const Vec2d bend = s + e * remaining;
                shadow.m_points[4] = Vec3d(bend.x, bend.y, depth);
                shadow.m_lastPoint = 4;
            }
        }
    }
    // The slots are fixed, so the first and last index alone select the ribbon: with both bends it
    // runs from 0 to 4, in four segments.
    shadow.m_points[1] = Vec3d(left.x, left.y, depth);
    shadow.m_points[2] = Vec3d(hit.x, hit.y, depth);
    shadow.m_points[3] = Vec3d(right.x, right.y, depth);

    // The texture entry comes back if the resources were cleared. Adding
    // it only then: a second add of a held entry would mark the actor's
    // resource group as not loaded every frame.
    if (!shadow.m_texture.isValid() && !tpl->m_shadowTexture.isEmpty()) {
        shadow.m_texture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_shadowTexture);
        // The mesh material has its own texture id, which must follow the new entry.
        if (!shadow.m_mesh.m_elements.empty())
            shadow.m_mesh.m_elements[0].m_material.m_textureId = shadow.m_texture;
    }
    shadow.m_visible = 1;
    computeVertexBufferCache();
}

// Each point becomes a pair of vertices, pushed half the thickness to either side along the
// normal. Needs the points, range and attenuation that processShadow has just set.
void GraphicComponent::computeVertexBufferCache() {
    const GraphicComponent_Template* tpl = getGraphicTemplate();
    if (!m_shadow || !tpl)
        return;
    GraphicShadow& shadow = *m_shadow;
    const Vec2d scale = m_actor ? m_actor->getScale() : Vec2d(1.f, 1.f);
    const f32 width = tpl->m_shadowSize.x * scale.x * shadow.m_lengthFactor;
    const f32 halfThickness = 0.5f * tpl->m_shadowSize.y * scale.y * shadow.m_attenuation;
    // A ribbon of no width keeps its u at 0 rather than dividing by it.
    const bool hasWidth = width != 0.f && std::isfinite(width);
    const u32 segments = shadow.m_lastPoint > shadow.m_firstPoint ? shadow.getSegmentCount() : 0;
    f32 u = 0.f;
    Vec3d p, d, lastB;
    for (u32 i = 0; i < segments; ++i) {
        const Vec3d& a = shadow.m_points[shadow.m_firstPoint + i];
        const Vec3d& b = shadow.m_points[shadow.m_firstPoint + i + 1];
        const Vec3d ab = b - a;
        const f32 l = std::sqrt(ab.x * ab.x + ab.y * ab.y + ab.z * ab.z);
        // Two points may coincide, for instance when the ribbon has no length; a zero direction
        // then avoids dividing by 0.
        d = l > 0.f ? ab * (1.f / l) : Vec3d(0.f, 0.f, 0.f);
        Vec3d n(-d.y, d.x, 0.f);
        // At an inner point the normal is averaged with the previous pair's and brought back to
        // length 1, so the two quads meeting there share one slanted side. After (0, 1), a segment
        // with normal (-0.6, 0.8) gives about (-0.32, 0.95).
        if (i > 0) {
            const Vec3d mid = (p + n) * 0.5f;
            const f32 ml = std::sqrt(mid.x * mid.x + mid.y * mid.y + mid.z * mid.z);
            n = ml > 0.f ? mid * (1.f / ml) : Vec3d(0.f, 0.f, 0.f);
        }
        p = n;
        // Even slots hold the lower vertex and odd slots the upper one, as the index pattern of
        // createShadowMesh expects.
        VertexPCT& lo = shadow.m_cache[2 * i];
        VertexPCT& hi = shadow.m_cache[2 * i + 1];
        lo.m_pos = a - n * halfThickness;
        lo.m_uv = Vec2d(u, 0.f);
        hi.m_pos = a + n * halfThickness;
        hi.m_uv = Vec2d(u, 1.f);
        if (hasWidth)
            u += l / width;
        // The loop emits only the start of each segment, so the last end point is kept for the
        // closing pair.
        lastB = b;
    }
    // The closing pair takes the last segment's direction, and its u is set to 1 outright instead
    // of using the running sum.
    if (segments > 0) {
        const Vec3d q(-d.y, d.x, d.z);
        VertexPCT& lo = shadow.m_cache[2 * segments];
        VertexPCT& hi = shadow.m_cache[2 * segments + 1];
        lo.m_pos = lastB - q * halfThickness;
        lo.m_uv = Vec2d(1.f, 0.f);
        hi.m_pos = lastB + q * halfThickness;
        hi.m_uv = Vec2d(1.f, 1.f);
    }
    // White in the upper three bytes, alpha in the lowest. A shadow alpha of 1 at attenuation 0.75
    // gives 191.
    const u32 color = 0xFFFFFF00u | shadowByte(tpl->m_shadowAlpha * shadow.m_attenuation);
    for (VertexPCT& v : shadow.m_cache)
        v.m_color = color;
}

void GraphicComponent::drawShadow() {
    if (!m_shadow || !m_shadow->m_visible || !m_actor)
        return;
    GraphicShadow& shadow = *m_shadow;
    GFXAdapter* gfx = GFXAdapter::instance();
    ZOK_VertexBuffer* vb = shadow.m_mesh.m_vertexBuffer;
    if (!gfx || !vb || shadow.m_mesh.m_elements.empty() || shadow.m_lastPoint <= shadow.m_firstPoint)
        return;
    // Two segments need 12 indices and 6 vertices. The index buffer already holds the pattern, so
    // only the count changes here.
    const u32 n = shadow.getSegmentCount();
    ZOK_MeshElement& element = shadow.m_mesh.m_elements[0];
    element.m_startIndex = 0;
    element.m_count = 6 * n;
    const u32 vertices = 2 * n + 2;
    const u32 bytes = vertices * sizeof(VertexPCT);
    void* data = nullptr;
    GFXAdapter_VertexBufferManager& buffers = gfx->getVertexBufferManager();
    if (!buffers.LockVertexBuffer(vb, &data) || !data)
        return;
    // A dynamic buffer offers only what was locked, any other its whole size. If that is too
    // little, the lock is still released, with 0 bytes written.
    const u32 room = vb->m_dynamic ? vb->m_lockedSize : vb->m_byteSize;
    if (room < bytes) {
        buffers.UnlockVertexBufferUsage(vb, 0);
        return;
    }
    __builtin_memcpy(data, shadow.m_cache, bytes);
    buffers.UnlockVertexBufferUsage(vb, bytes);
    const GraphicComponent_Template* tpl = getGraphicTemplate();
    // The 0.01 keeps the ribbon off the actor's own depth by default; the z of the template's
    // shadow offset shifts it further.
    const f32 depth = m_actor->getDepth() - 0.01f + (tpl ? tpl->m_shadowOffset.z : 0.f);
    gfx->addPrimitiveInZList(&shadow.m_mesh, GFX_ITF_MESH, nullptr, depth, 1, m_actor->getRef());
}

// With these defaults onActorLoaded arrives at 1 by 1 divisions (2 >> 1) and creates no shadow;
// the other shadow values matter only once m_useShadow is set.
GraphicComponent_Template::GraphicComponent_Template()
    : m_patchLevel(0), m_patchHLevel(2), m_patchVLevel(2), m_visualAABB(), m_reservedFlag(0), m_posOffset(),
      m_angleOffset(), m_colorAdd(Color::zero()), m_disableLight(0), m_forceDisableLight(0), m_useShadow(0),
      m_shadowFollowsRoot(0), m_shadowTexture(), m_shadowSize(1.8f, 0.3f), m_shadowAlpha(1.f), m_shadowRayLength(4.f),
      m_shadowOffset(0.f, 0.f, 0.f), m_shadowMaxSlope(0.f), m_blendMode(2), m_materialType(0) {}

void GraphicComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base part comes first, and the fields after it have no names, so their order is the
    // format: stored templates must match any change made to it.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_patchLevel);
    serializer->Serialize(nullptr, m_patchHLevel);
    serializer->Serialize(nullptr, m_patchVLevel);
    m_visualAABB.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_reservedFlag);
    serializer->Serialize(nullptr, m_posOffset);
    serializer->Serialize(nullptr, m_angleOffset);
    serializer->Serialize(nullptr, m_colorAdd);
    serializer->Serialize(nullptr, m_disableLight);
    serializer->Serialize(nullptr, m_forceDisableLight);
    serializer->Serialize(nullptr, m_useShadow);
    serializer->Serialize(nullptr, m_shadowFollowsRoot);
    serializer->Serialize(nullptr, m_shadowTexture);
    serializer->Serialize(nullptr, m_shadowSize);
    serializer->Serialize(nullptr, m_shadowAlpha);
    serializer->Serialize(nullptr, m_shadowRayLength);
    serializer->Serialize(nullptr, m_shadowOffset);
    serializer->Serialize(nullptr, m_shadowMaxSlope);
    serializer->Serialize(nullptr, m_blendMode);
    serializer->Serialize(nullptr, m_materialType);
}

ActorComponent* GraphicComponent_Template::createComponent() const {
    // The new component holds only constructor defaults; the template's values reach it later, in
    // onActorLoaded.
    return new (MemoryId::mId_ConfigTemplate) GraphicComponent();
}

} // namespace ZOK
