/*
 * Simulates a chain of bodies hung from an actor and draws it as a smooth curve with an optional
 * textured quad at either end. Loading calls init, which derives the body count from the end
 * offset, lays out the bodies and their constraints and hands them to a SoftPlatform. Each Update
 * steps that platform, pins the ends to the actor and rewrites m_curve from the body positions;
 * Draw then renders m_curve. The curve is kept in the actor's local space, with one point for each
 * body, and Update gives up when the two counts differ.
 */
#include "gameplay/platforms/ProceduralSoftPlatformComponent.h"

#include <cmath>

#include "core/math/AABB.h"
#include "core/math/Transform3d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/Texture.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysWorld.h"
#include "engine/resources/Resource.h"
#include "engine/world/World.h"
#include "gameplay/platforms/SoftPlatform.h"
#include "gameplay/platforms/SwingSoftPlatform.h"

namespace ZOK {

// A change that alters the class CRC of the component or its template stops the build here instead
// of silently changing the id.
static_assert(ProceduralSoftPlatformComponent::GetClassCRCStatic() == 0x9986E181u,
              "class CRC of ProceduralSoftPlatformComponent");
static_assert(ProceduralSoftPlatformComponent_Template::GetClassCRCStatic() == 0x90F63027u,
              "class CRC of ProceduralSoftPlatformComponent_Template");

namespace {

// x and y turned by an angle in the world's frame.
Vec2d procSoftRotate(const Vec2d& v, f32 angle) {
    const f32 c = std::cos(angle), s = std::sin(angle);
    return Vec2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

// Position and colour are left alone, so drawCap can call this after it has written them.
void procSoftInitQuad(GFX_3DQUAD& quad) {
    quad.m_size = Vec2d(1.f, 1.f);
    quad.m_uvStart = Vec2d(0.f, 0.f);
    quad.m_uvEnd = Vec2d(1.f, 1.f);
    quad.m_blendMode = 2;
    quad.m_angle = 0.f;
    quad.m_angleX = 0.f;
    quad.m_angleY = 0.f;
}

} // namespace

ProceduralSoftPlatformComponent::ProceduralSoftPlatformComponent()
    : GraphicComponent(), m_endOffset(0.f, 0.f, 0.f), m_drawStartCap(1), m_drawEndCap(1), m_presimulate(0),
      m_softPlatform(nullptr), m_curve(), m_curveRenderer(), m_colorFactorCopy(), m_colorFogCopy(), m_patches(),
      m_startTexture(), m_endTexture(), m_startQuad(), m_endQuad(), m_capsQueued(0) {
    procSoftInitQuad(m_startQuad);
    procSoftInitQuad(m_endQuad);
}

ProceduralSoftPlatformComponent::~ProceduralSoftPlatformComponent() {
    delete m_softPlatform;
    m_softPlatform = nullptr;
    // The render lists are given the addresses of the two member quads, so both must be taken out
    // before the component's memory goes. m_capsQueued is set at the first queued cap and stays
    // set, and covers both quads.
    if (m_capsQueued)
        if (GFXAdapter* gfx = GFXAdapter::instance()) {
            gfx->removePrimitiveFromRenderLists(GFX_ITF_3DQUAD, &m_startQuad);
            gfx->removePrimitiveFromRenderLists(GFX_ITF_3DQUAD, &m_endQuad);
        }
    if (m_actor) {
        if (m_startTexture.isValid())
            m_actor->removeResource(m_startTexture);
        if (m_endTexture.isValid())
            m_actor->removeResource(m_endTexture);
    }
}

const ProceduralSoftPlatformComponent_Template* ProceduralSoftPlatformComponent::getProceduralTemplate() const {
    return DynamicCast<ProceduralSoftPlatformComponent_Template>(m_template);
}

void ProceduralSoftPlatformComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent::SerializeImpl(serializer, flags);
    if (!(u32(flags) & 0xC3u))
        return;
    serializer->Serialize("endOffset", m_endOffset);
    serializer->Serialize("drawStartCap", m_drawStartCap);
    serializer->Serialize("drawEndCap", m_drawEndCap);
    serializer->Serialize("presimulate", m_presimulate);
}

// Number of bodies for a chain of length times lengthRatio, rounded down. An end offset of (3, 4,
// 0) has length 5; with ratio 1.25 and spacing 0.5 that gives 6.25 / 0.5 = 12.5, so 12 bodies. A
// zero, negative or NaN spacing gives 0, and init then builds a platform without bodies.
u32 ProceduralSoftPlatformComponent::computeBodyCount(f32 length, f32 lengthRatio, f32 spacing) {
    if (!(spacing > 0.f))
        return 0;
    const f32 count = length * lengthRatio / spacing;
    // Cooked values may give any float: nothing that does not fit 32 bits.
    if (!std::isfinite(count) || !(count >= 0.f) || count >= 4294967296.f)
        return 0;
    return u32(count);
}

// Red goes into the top byte, then green, blue and alpha. Channels are clamped to 0..1 and rounded
// down: red 1, green 0.5, blue 0, alpha 1 gives 0xFF7F00FF.
u32 ProceduralSoftPlatformComponent::packColor(const Color& color) {
    auto channel = [](f32 v) -> u32 {
        v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
        // NaN passes both comparisons of the clamp unchanged, and converting it to an integer
        // would be undefined.
        if (!(v == v))
            v = 0.f;
        return u32(v * 255.f);
    };
    return (channel(color.getRed()) << 24) | (channel(color.getGreen()) << 16) | (channel(color.getBlue()) << 8) |
           channel(color.getAlpha());
}

void ProceduralSoftPlatformComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_actor->setUpdateType(Pickable::UpdateType_CellEnabled, 0);
    const ProceduralSoftPlatformComponent_Template* tpl = getProceduralTemplate();
    if (tpl)
        m_curveRenderer.onLoaded(&tpl->m_curveRenderer, m_actor->getResourceGroup());
    m_colorFactorCopy = m_colorFactor;
    m_colorFogCopy = m_colorFog;
    if (tpl && !tpl->m_startTexture.isEmpty())
        m_startTexture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_startTexture);
    if (tpl && !tpl->m_endTexture.isEmpty())
        m_endTexture = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_endTexture);
    init();
}

// Builds the platform anew, dropping any earlier one, so it can run again after a reload. The
// bodies start as a straight, evenly spaced row along the actor's local x axis, joined neighbour
// to neighbour; only the last one is then moved to the end offset.
void ProceduralSoftPlatformComponent::init() {
    delete m_softPlatform;
    m_softPlatform = nullptr;
    const ProceduralSoftPlatformComponent_Template* tpl = getProceduralTemplate();
    if (!tpl || !m_actor)
        return;
    if (tpl->m_isSwing)
        m_softPlatform = new (MemoryId::mId_Gameplay) SwingSoftPlatform();
    else
        m_softPlatform = new (MemoryId::mId_Gameplay) SoftPlatform();
    m_softPlatform->setOwner(m_actor);
    if (tpl->m_gameMaterial.getStringID() != GameMaterial_Template::nullMatName.getStringID())
        World::addGameMaterialFromFile(tpl->m_gameMaterial, m_actor->getResourceGroup());

    SoftPlatform::SoftPlatformInitData data;
    data.m_depth = m_actor->getDepth();
    data.m_movingPolylineForceFactor = tpl->m_movingPolylineForceFactor;
    data.m_weightFactor = tpl->m_weightFactor;
    data.m_landForceFactor = tpl->m_landForceFactor;
    data.m_hitForceFactor = tpl->m_hitForceFactor;
    data.m_impulseFactor = tpl->m_impulseFactor;
    data.m_usePolyline = tpl->m_usePolyline;
    data.m_gameMaterial = StringID(tpl->m_gameMaterial.getStringID());

    m_curve.clear();
    const f32 length =
        std::sqrt(m_endOffset.x * m_endOffset.x + m_endOffset.y * m_endOffset.y + m_endOffset.z * m_endOffset.z);
    const u32 count = computeBodyCount(length, tpl->m_lengthRatio, tpl->m_spacing);
    m_curve.m_points.reserve(count);
    // These points serve twice: as the first shape of the curve and, turned and shifted below, as
    // the starting positions of the bodies.
    for (u32 i = 0; i < count; ++i)
        m_curve.m_points.push_back(BezierCurve::Point(Vec3d(f32(i) * tpl->m_spacing, 0.f, 0.f), Vec3d(), Vec3d()));
    m_curve.buildEdges(tpl->m_edgeSampleCount);

    const Vec2d origin = m_actor->getBoundWorldInitialPos().truncateTo2D();
    const f32 angle = m_actor->getBoundWorldInitialAngle();
    data.m_bodies.resize(count);
    for (u32 i = 0; i < count; ++i) {
        SoftPlatform::BodyInitData& body = data.m_bodies[i];
        body = SoftPlatform::BodyInitData();
        body.m_pos = origin + procSoftRotate(m_curve.m_points[i].m_pos.truncateTo2D(), angle);
        // The first body is static in every case, the last one unless the end is free. With 12
        // bodies and a fixed end, bodies 0 and 11 are static and the ten between them move.
        body.m_static = (i == 0 || (i + 1 == count && !tpl->m_freeEnd)) ? 1 : 0;
        body.m_gravityMultiplier = tpl->m_gravityMultiplier;
        body.m_windMultiplier = tpl->m_windMultiplier;
    }
    // The test keeps the unsigned subtraction from wrapping when there are no bodies. 12 bodies
    // give 11 constraints.
    const u32 edges = count > 1 ? count - 1 : 0;
    data.m_constraints.resize(edges);
    for (u32 j = 0; j < edges; ++j) {
        SoftPlatform::ConstraintInitData& c = data.m_constraints[j];
        c = SoftPlatform::ConstraintInitData();
        c.m_bodyA = j;
        c.m_bodyB = j + 1;
        // The template holds its limits as angles; the constraints take plain radians.
        c.m_minAngle = tpl->m_minAngle.ToRadians();
        c.m_maxAngle = tpl->m_maxAngle.ToRadians();
        c.m_minLengthOffset = tpl->m_minLengthOffset;
        c.m_maxLengthOffset = tpl->m_maxLengthOffset;
        c.m_stiffness = tpl->m_stiffness;
        c.m_damping = tpl->m_damping;
        c.m_limitAngle = tpl->m_limitAngle;
        c.m_limitLength = tpl->m_limitLength;
    }

    // Registered for the length of this setup, so that the presimulation can step the bodies. The
    // matching call at the end takes them out again, and onBecomeActive registers them for play.
    m_softPlatform->registerPhysics(true);
    m_softPlatform->init(data);
    if (count > 0)
        if (PhysBody* last = m_softPlatform->getBody(count - 1)) {
            // Moved after init, so init still receives the evenly spaced row. In the example of 12
            // bodies at spacing 0.5 the last one stands 5.5 along the row and is brought to the
            // end offset, 5 from the actor. A free end starts there too.
            const Vec2d end = m_actor->get2DPos() + procSoftRotate(m_endOffset.truncateTo2D(), m_actor->getAngle());
            last->setPos3D(Vec3d(end.x, end.y, m_actor->getDepth() + m_endOffset.z));
        }
    if (m_presimulate)
        if (PhysWorld* world = PhysWorld::instance())
            world->iterateSystem(m_actor->getRef());
    m_softPlatform->registerPhysics(false);
}

void ProceduralSoftPlatformComponent::onBecomeActive() {
    if (m_softPlatform)
        m_softPlatform->registerPhysics(true);
}

void ProceduralSoftPlatformComponent::onBecomeInactive() {
    if (m_softPlatform)
        m_softPlatform->registerPhysics(false);
}

void ProceduralSoftPlatformComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    if (m_softPlatform)
        m_softPlatform->onEvent(event);
}

// Update and Draw both ask this, so the bounds make room for a cap under the same conditions as it
// is drawn. A texture that is set but not yet loaded counts as no cap.
bool ProceduralSoftPlatformComponent::isCapDrawn(i32 flag, const ResourceID& texture) const {
    const Resource* r = texture.getResource();
    return flag && r && r->isPhysicallyLoaded();
}

void ProceduralSoftPlatformComponent::Update(f32 dt) {
    if (!m_softPlatform || !m_actor)
        return;
    m_softPlatform->update(dt);
    const u32 count = m_softPlatform->getBodyCount();
    // Rules out an empty platform before count - 1 is formed, and keeps the writes to
    // m_curve.m_points below within its size.
    if (count == 0 || count != m_curve.getPointCount())
        return;
    const ProceduralSoftPlatformComponent_Template* tpl = getProceduralTemplate();
    const Vec2d actorPos = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    AABB bounds(actorPos);

    PhysBody* first = m_softPlatform->getBody(0);
    PhysBody* last = m_softPlatform->getBody(count - 1);
    if (first) {
        // The simulation does not move a static body, so the first one is carried along with the
        // actor by hand on each update.
        first->setPos(actorPos);
        if (isCapDrawn(m_drawStartCap, m_startTexture))
            bounds.grow(AABB(actorPos - Vec2d(1.f, 1.f), actorPos + Vec2d(1.f, 1.f)));
        else
            bounds.grow(actorPos);
    }
    if (last) {
        const Vec2d p = last->getPos();
        if (isCapDrawn(m_drawEndCap, m_endTexture))
            bounds.grow(AABB(p - Vec2d(1.f, 1.f), p + Vec2d(1.f, 1.f)));
        else
            bounds.grow(p);
    }
    // A fixed end follows the actor's position and angle. With a single body the first is also the
    // last, and count > 1 keeps it at the actor instead of sending it to the end offset.
    if (count > 1 && last && tpl && !tpl->m_freeEnd)
        last->setPos(actorPos + procSoftRotate(m_endOffset.truncateTo2D(), angle));

    // Draw places the curve at the actor's depth again, so the local z is the negated depth;
    // drawCap's sum of the two comes to 0.
    const f32 z = -m_actor->getDepth();
    auto toLocal = [&](const Vec2d& p) { return Vec3d(procSoftRotate(p - actorPos, -angle), z); };
    Vec2d prevN;
    bool hasPrev = false;
    Vec2d lastN;
    f32 lastR = 0.f;
    for (u32 i = 0; i + 1 < count; ++i) {
        const PhysBody* a = m_softPlatform->getBody(i);
        const PhysBody* b = m_softPlatform->getBody(i + 1);
        if (!a || !b)
            return;
        const Vec2d d = b->getPos() - a->getPos();
        const f32 half = 0.5f * SoftPlatform::lengthOf(d);
        // The handles reach half the edge's length from the point, but at most 1 unit: an edge of
        // length 3 gives 1, one of length 0.8 gives 0.4.
        const f32 r = half < 1.f ? half : 1.f;
        const Vec2d n = SoftPlatform::normalizeVec(d);
        // The tangent at an inner point is the mean direction of the edges before and after it,
        // which keeps the curve smooth there. Directions (1, 0) and (0, 1) give about (0.71,
        // 0.71). The first point, or one after an edge without direction, uses its own edge alone.
        const Vec2d t = hasPrev && (prevN.x != 0.f || prevN.y != 0.f) ? SoftPlatform::normalizeVec(n + prevN) : n;
        const Vec2d p = a->getPos();
        const Vec2d in = p - t * r, out = p + t * r;
        m_curve.m_points[i] = BezierCurve::Point(toLocal(p), toLocal(in), toLocal(out));
        bounds.grow(p);
        bounds.grow(in);
        bounds.grow(out);
        prevN = n;
        hasPrev = true;
        lastN = n;
        lastR = r;
    }
    if (last) {
        const Vec2d p = last->getPos();
        // No edge follows the last point, so it takes the direction and handle length of the edge
        // before it.
        m_curve.m_points[count - 1] =
            BezierCurve::Point(toLocal(p), toLocal(p - lastN * lastR), toLocal(p + lastN * lastR));
    }
    // The points have moved, so the edges that Draw samples must be built again.
    m_curve.buildEdges(tpl ? tpl->m_edgeSampleCount : 1u);
    m_actor->growRelativeAABBFromAbsolute(bounds);
}

void ProceduralSoftPlatformComponent::drawCap(GFX_3DQUAD& quad, const ResourceID& texture, const Vec3d& localPoint) {
    GFXAdapter* gfx = GFXAdapter::instance();
    Resource* r = texture.getResource();
    if (!gfx || !r)
        return;
    const Vec2d p = m_actor->get2DPos() + procSoftRotate(localPoint.truncateTo2D(), m_actor->getAngle());
    quad.m_pos = Vec3d(p.x, p.y, m_actor->getDepth() + localPoint.z);
    quad.m_color = packColor(m_colorFactor);
    procSoftInitQuad(quad);
    gfx->addPrimitiveInZList(&quad, GFX_ITF_3DQUAD, static_cast<Texture*>(r), m_actor->getDepth(), 0,
                             m_actor->getRef());
    m_capsQueued = 1;
}

void ProceduralSoftPlatformComponent::Draw() {
    if (!m_actor)
        return;
    const Transform3d transform(m_actor->getPos(), m_actor->getAngle(), false);
    m_curveRenderer.m_z = m_actor->getDepth();
    const u32 edges = m_curve.getEdgeCount();
    // The renderer gets one patch for each edge; the list is resized only when the number of edges
    // changes.
    if (m_patches.size() != edges)
        m_patches.resize(edges);
    m_curveRenderer.draw(m_patches, m_curve, &transform, m_actor->isFlipped() != 0);
    // Without edges there is no point to place a cap at, and edges - 1 would wrap around.
    if (edges == 0)
        return;
    // The caps sit at the two ends of the curve: t = 0 on the first edge and t = 1 on the last.
    if (isCapDrawn(m_drawStartCap, m_startTexture))
        drawCap(m_startQuad, m_startTexture, m_curve.getPosAtT(0.f, 0));
    if (isCapDrawn(m_drawEndCap, m_endTexture))
        drawCap(m_endQuad, m_endTexture, m_curve.getPosAtT(1.f, edges - 1));
}

// The largest distance of a body below the straight line through the first and last bodies,
// measured at right angles to it. With ends at (0, 0) and (4, 0) and a body at (2, -1) the result
// is 1. Bodies above the line give negative values and are passed over, so the result is never
// below 0; it is also 0 without a platform or bodies.
f32 ProceduralSoftPlatformComponent::getSag() const {
    const u32 count = m_softPlatform ? m_softPlatform->getBodyCount() : 0u;
    const PhysBody* first = count ? m_softPlatform->getBody(0) : nullptr;
    const PhysBody* last = count ? m_softPlatform->getBody(count - 1) : nullptr;
    if (!first || !last)
        return 0.f;
    const Vec2d a = first->getPos();
    const Vec2d d = SoftPlatform::normalizeVec(last->getPos() - a);
    // The line's normal on its upper side (straight up for ends at one height).
    Vec2d up(-d.y, d.x);
    // Ends at the same place give no line, so the drop is measured straight down. Otherwise the
    // normal is flipped when it points down, which makes the result the same whichever end is on
    // the left.
    if (d.x == 0.f && d.y == 0.f)
        up = Vec2d(0.f, 1.f);
    else if (up.y < 0.f)
        up = -up;
    f32 sag = 0.f;
    for (u32 i = 0; i < count; ++i)
        if (const PhysBody* b = m_softPlatform->getBody(i)) {
            const f32 drop = (a - b->getPos()).dot(up);
            if (drop > sag)
                sag = drop;
        }
    return sag;
}

// --- template ------------------------------------------------------------------

ProceduralSoftPlatformComponent_Template::ProceduralSoftPlatformComponent_Template()
    : GraphicComponent_Template(), m_gameMaterial(), m_minAngle(0.f), m_maxAngle(6.2831855f), m_curveRenderer(),
      m_startTexture(), m_endTexture() {}

// The calls follow the order of the fields in the record, so a new field has to go in at its place
// there. The curve renderer's values sit in a group of their own and are passed over when that
// group does not open.
void ProceduralSoftPlatformComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The graphic template's own fields are not part of this record.
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize("isSwing", m_isSwing);
    serializer->Serialize("gameMaterial", m_gameMaterial);
    serializer->Serialize("freeEnd", m_freeEnd);
    serializer->Serialize("movingPolylineForceFactor", m_movingPolylineForceFactor);
    serializer->Serialize("weightFactor", m_weightFactor);
    serializer->Serialize("landForceFactor", m_landForceFactor);
    serializer->Serialize("hitForceFactor", m_hitForceFactor);
    serializer->Serialize("impulseFactor", m_impulseFactor);
    serializer->Serialize("usePolyline", m_usePolyline);
    serializer->Serialize("windMultiplier", m_windMultiplier);
    serializer->Serialize("gravityMultiplier", m_gravityMultiplier);
    serializer->Serialize("minAngle", m_minAngle);
    serializer->Serialize("maxAngle", m_maxAngle);
    serializer->Serialize("minLengthOffset", m_minLengthOffset);
    serializer->Serialize("maxLengthOffset", m_maxLengthOffset);
    serializer->Serialize("stiffness", m_stiffness);
    serializer->Serialize("damping", m_damping);
    serializer->Serialize("limitAngle", m_limitAngle);
    serializer->Serialize("limitLength", m_limitLength);
    serializer->Serialize("lengthRatio", m_lengthRatio);
    serializer->Serialize("spacing", m_spacing);
    if (serializer->OpenObjectGroup("curveRenderer", 0)) {
        m_curveRenderer.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
    serializer->Serialize("startTexture", m_startTexture);
    serializer->Serialize("endTexture", m_endTexture);
    serializer->Serialize("edgeSampleCount", m_edgeSampleCount);
}

ActorComponent* ProceduralSoftPlatformComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) ProceduralSoftPlatformComponent();
}

} // namespace ZOK
