/*
 * Runs a light whose m_radius drives the lit range, the size of a glow quad, the volume of a loop
 * sound and a static test of segments against the active lights. Update lets the fade shrink the
 * radius, then steps the breathing, and only then derives the vertices and the volume from both;
 * Draw just copies the finished vertices into the vertex buffer. Becoming active lists the light
 * and starts the sound, and becoming inactive, clearing or destruction undoes both. The texture is
 * loaded before the mesh is made, because the mesh's material takes its id.
 */
#include "game/ai/Bor_AbyssLightComponent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/SoundComponent.h"
#include "engine/display/Texture.h"
#include "engine/resources/Resource.h"

namespace ZOK {

namespace {

// Textured, coloured vertices (VertexPCT).
constexpr u32 GlowVertexFormat = 7;
constexpr f32 TwoPi = 6.28318530718f;
constexpr const char* VolumeInput = "Light_Volume";

} // namespace

// Raw pointers that own nothing. A light is listed exactly while its m_registered is true.
SafeArray<Bor_AbyssLightComponent*> Bor_AbyssLightComponent::ms_instances;

// The base light's fields come first, then these in a fixed order. No names are passed, so a field
// added or moved here must be matched in the stored data.
void Bor_AbyssLightComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    LightComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_baseRadius);
    serializer->Serialize(nullptr, m_useGlow);
    serializer->Serialize(nullptr, m_texturePath);
    serializer->Serialize(nullptr, m_glowDepth);
    serializer->Serialize(nullptr, m_glowSizeFactor);
    serializer->Serialize(nullptr, m_boneName);
    serializer->Serialize(nullptr, m_periodMin);
    serializer->Serialize(nullptr, m_periodMax);
    serializer->Serialize(nullptr, m_alphaVariation);
    serializer->Serialize(nullptr, m_sizeVariation);
    serializer->Serialize(nullptr, m_wobbleRadius);
    serializer->Serialize(nullptr, m_loopSound);
}

ActorComponent* Bor_AbyssLightComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_AbyssLightComponent();
}

u32 Bor_AbyssLightComponent_Template::getComponentClassCRC() const {
    return Bor_AbyssLightComponent::GetClassCRCStatic();
}

const Bor_AbyssLightComponent_Template* Bor_AbyssLightComponent::getAbyssTemplate() const {
    // Only its own template makes this component.
    return static_cast<const Bor_AbyssLightComponent_Template*>(m_template);
}

Bor_AbyssLightComponent::Bor_AbyssLightComponent() {
    // The quad's texture coordinates never change: the texture twice across,
    // mirrored.
    const Vec2d uvs[4] = {Vec2d(0.f, 0.f), Vec2d(2.f, 0.f), Vec2d(2.f, 2.f), Vec2d(0.f, 2.f)};
    for (u32 k = 0; k < GlowVertexCount; ++k) {
        m_glowVertices[k].m_pos = Vec3d(0.f, 0.f, 0.f);
        m_glowVertices[k].m_color = 0xFFFFFFFFu;
        // The table has four entries, so the last two vertices must not index it. The index list
        // stops at 3 and never uses them.
        m_glowVertices[k].m_uv = k < 4 ? uvs[k] : Vec2d(0.f, 0.f);
    }
}

Bor_AbyssLightComponent::~Bor_AbyssLightComponent() {
    // A light destroyed while still listed would leave the segment test a
    // dangling pointer.
    unregisterLight();
    // Each of these resets its handle, id or pointer, so they find nothing left to release if the
    // components were already cleared.
    stopSound();
    freeTexture();
    destroyMesh();
}

void Bor_AbyssLightComponent::onActorLoaded(Pickable::HotReloadType type) {
    LightComponent::onActorLoaded(type);
    const Bor_AbyssLightComponent_Template* tpl = getAbyssTemplate();
    if (!tpl)
        return;
    // Set before the glow is built, since computeVertexBuffer scales the quad by it.
    m_radius = tpl->m_baseRadius;
    if (tpl->m_useGlow) {
        loadTexture();
        createMesh();
        computeVertexBuffer();
    }
    if (m_actor) {
        m_animComponent = m_actor->GetComponent<AnimLightComponent>();
        m_soundComponent = m_actor->GetComponent<SoundComponent>();
    }
}

void Bor_AbyssLightComponent::Update(f32 dt) {
    // Done before the base update so that it works with the radius owners left in m_radius. The
    // fade runs later, so the lit range follows it one update behind the glow and the volume.
    setRadii(m_radius - 1.f, m_radius);
    LightComponent::Update(dt);
    updateStop(dt);
    updateVariations(dt);
    const Bor_AbyssLightComponent_Template* tpl = getAbyssTemplate();
    if (tpl && tpl->m_useGlow)
        computeVertexBuffer();
    updateSound();
}

void Bor_AbyssLightComponent::onBecomeActive() {
    LightComponent::onBecomeActive();
    registerLight();
    startSound();
}

void Bor_AbyssLightComponent::onBecomeInactive() {
    LightComponent::onBecomeInactive();
    unregisterLight();
    stopSound();
}

void Bor_AbyssLightComponent::onActorClearComponents() {
    LightComponent::onActorClearComponents();
    unregisterLight();
    stopSound();
    const Bor_AbyssLightComponent_Template* tpl = getAbyssTemplate();
    if (tpl && tpl->m_useGlow) {
        freeTexture();
        destroyMesh();
    }
}

void Bor_AbyssLightComponent::registerLight() {
    // A second entry would outlive the single removal in unregisterLight and leave a stale pointer
    // in the list.
    if (m_registered)
        return;
    // If the list cannot grow, the flag stays false and the next activation tries again.
    if (ms_instances.push_back(this))
        m_registered = true;
}

void Bor_AbyssLightComponent::unregisterLight() {
    if (!m_registered)
        return;
    m_registered = false;
    for (u32 i = 0; i < ms_instances.size(); ++i)
        if (ms_instances[i] == this) {
            // One removal is enough, since the flag allows one entry per light. The changed order
            // does not matter to a test that asks for any hit.
            ms_instances.removeAtUnordered(i);
            return;
        }
}

// --- the breathing and the glow ---------------------------------------------------

void Bor_AbyssLightComponent::updateVariations(f32 dt) {
    const Bor_AbyssLightComponent_Template* tpl = getAbyssTemplate();
    if (!tpl)
        return;
    // Time 0 marks the start of a cycle, so the random period is drawn there and then kept until
    // the cycle ends. The sine is 0 at both ends of a cycle, which lets the period change without
    // a visible jump.
    if (m_variationTime == 0.f)
        m_variationPeriod = Seeder::getSharedSeeder().GetFloat(tpl->m_periodMin, tpl->m_periodMax);
    // A period not above 0 (or no number) holds the breathing at time 0.
    const f32 phase = m_variationPeriod > 0.f ? TwoPi * m_variationTime / m_variationPeriod : 0.f;
    const f32 c = std::cos(phase);
    const f32 s = std::sin(phase);
    // The peak stays at 1 whatever the variation: with 0.15 the alpha runs from 0.85 - 0.15 = 0.7
    // to 0.85 + 0.15 = 1.
    m_glowAlpha = tpl->m_alphaVariation * s + (1.f - tpl->m_alphaVariation);
    m_glowSizeDelta = s * tpl->m_sizeVariation;
    m_glowWobble = Vec2d(c * tpl->m_wobbleRadius, s * tpl->m_wobbleRadius);
    m_variationTime += dt;
    // The negated test also catches a time or period that is no number, which would otherwise
    // never restart. Time past the end is dropped: at period 1.5, 1.49 + 0.05 goes back to 0, not
    // to 0.04.
    if (!(m_variationTime <= m_variationPeriod))
        m_variationTime = 0.f;
}

void Bor_AbyssLightComponent::computeVertexBuffer() {
    const Bor_AbyssLightComponent_Template* tpl = getAbyssTemplate();
    if (!tpl)
        return;
    const Vec2d c = get2DPos() + m_glowWobble;
    const f32 h = m_radius * tpl->m_glowSizeFactor;
    // Width and height change in opposite directions, so the glow squashes and stretches. With
    // radius 2, factor 0.5 and delta 0.1, the half-width is 0.9 and the half-height 1.1. The delta
    // is not scaled by the radius, so a small light is distorted more.
    const f32 w = h - m_glowSizeDelta;
    const f32 v = h + m_glowSizeDelta;
    // The corners go round the quad in the order that the constructor's texture coordinates and
    // createMesh's indices expect; change all three together.
    m_glowVertices[0].m_pos = Vec3d(c.x - w, c.y - v, 0.f);
    m_glowVertices[1].m_pos = Vec3d(c.x + w, c.y - v, 0.f);
    m_glowVertices[2].m_pos = Vec3d(c.x + w, c.y + v, 0.f);
    m_glowVertices[3].m_pos = Vec3d(c.x - w, c.y + v, 0.f);
    for (VertexPCT& vertex : m_glowVertices)
        vertex.m_color = 0xFFFFFFFFu;
    // The breathing alpha goes through the mesh's global colour, which is why the vertices stay
    // white.
    m_glowMesh.m_globalColor.setAlpha(m_glowAlpha);
}

void Bor_AbyssLightComponent::loadTexture() {
    const Bor_AbyssLightComponent_Template* tpl = getAbyssTemplate();
    // A valid id means the texture is already held; adding it again would overwrite the id without
    // a matching removeResource.
    if (!tpl || !m_actor || m_textureId.isValid() || tpl->m_texturePath.isEmpty())
        return;
    m_textureId = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_texturePath);
}

void Bor_AbyssLightComponent::freeTexture() {
    if (m_actor && m_textureId.isValid())
        m_actor->removeResource(m_textureId);
    // Dropped even without an actor, so that loadTexture can ask again.
    m_textureId.invalidate();
}

void Bor_AbyssLightComponent::createMesh() {
    // A repeated load comes through here too, and the previous index buffer must be given back
    // before its pointer is overwritten.
    destroyMesh();
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return;
    m_glowIndices = gfx->createIndexBuffer(GlowIndexCount, 0);
    if (m_glowIndices) {
        void* data = nullptr;
        m_glowIndices->Lock(&data);
        // When Lock yields no pointer, the buffer's own storage is used; if that is null as well,
        // nothing is copied.
        if (!data)
            data = m_glowIndices->m_data;
        if (data && m_glowIndices->m_indexCount >= GlowIndexCount) {
            // Two triangles sharing the diagonal from corner 0 to corner 2.
            static const u16 order[GlowIndexCount] = {0, 1, 2, 2, 3, 0};
            std::memcpy(data, order, sizeof(order));
        }
        m_glowIndices->Unlock();
    }
    m_glowMesh.initStaticIndexMesh(GlowVertexFormat, m_glowIndices, GlowVertexCount);
    // The access to element 0 below needs at least one element.
    if (m_glowMesh.m_elements.empty())
        m_glowMesh.addElement();
    ZOK_MeshElement& element = m_glowMesh.m_elements[0];
    element.m_indexBuffer = m_glowIndices;
    element.m_count = GlowIndexCount;
    element.m_material.m_textureId = m_textureId;
    element.m_material.m_blendMode = GFX_BLEND_ALPHA;
    // Past 1 the texture runs backwards, so 1.25 samples like 0.75. With coordinates up to 2, four
    // mirrored copies meet at the quad's centre.
    element.m_material.m_texAddressU = GFXTADDRESS_MIRROR;
    element.m_material.m_texAddressV = GFXTADDRESS_MIRROR;
    m_glowMesh.m_globalColor = Color(1.f, 1.f, 1.f, 1.f);
    // The vertices already hold the light's position, so the matrix must not move them again.
    m_glowMesh.m_matrix.setIdentity();
}

void Bor_AbyssLightComponent::destroyMesh() {
    // The mesh lets go of its elements before the index buffer they point to is removed.
    m_glowMesh.emptyIndexedMesh();
    m_glowMesh.m_elements.clear();
    if (m_glowIndices) {
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removeIndexBuffer(m_glowIndices);
        m_glowIndices = nullptr;
    }
}

void Bor_AbyssLightComponent::Draw() {
    const Bor_AbyssLightComponent_Template* tpl = getAbyssTemplate();
    GFXAdapter* gfx = GFXAdapter::instance();
    // Written as a negated comparison so that a radius that is no number is refused too.
    if (!tpl || !tpl->m_useGlow || !gfx || !m_actor || !m_textureId.isValid() || !(m_radius > 0.f))
        return;
    ZOK_VertexBuffer* vb = m_glowMesh.m_vertexBuffer;
    // The copy below writes raw VertexPCT data, so a shorter buffer would be overrun and another
    // stride would scramble the vertices.
    if (!vb || vb->m_vertexCount < GlowVertexCount || vb->m_stride != sizeof(VertexPCT))
        return;
    void* out = nullptr;
    GFXAdapter_VertexBufferManager& manager = gfx->getVertexBufferManager();
    if (!manager.LockVertexBuffer(vb, &out) || !out)
        return;
    std::memcpy(out, m_glowVertices, sizeof(m_glowVertices));
    manager.UnlockVertexBuffer(vb);
    gfx->addPrimitiveInZList(&m_glowMesh, GFX_ITF_MESH, nullptr, tpl->m_glowDepth, 1, m_actor->getRef());
}

// --- the sound -----------------------------------------------------------------------

f32 Bor_AbyssLightComponent::volumeFor(f32 radius, f32 baseRadius) {
    if (!(baseRadius > 0.f))
        return radius > 0.f ? 1.f : 0.f;
    const f32 v = radius / baseRadius;
    // Radius 1 against base 2 gives 0.5; radius 3 is capped at 1.
    return v < 1.f ? (v > 0.f ? v : 0.f) : 1.f;
}

void Bor_AbyssLightComponent::startSound() {
    const Bor_AbyssLightComponent_Template* tpl = getAbyssTemplate();
    // A handle still in use blocks a second start, which would lose the first loop's handle and
    // leave nothing to stop it with.
    if (!tpl || !m_soundComponent || m_soundHandle != InvalidSound || !tpl->m_loopSound.isValid())
        return;
    m_soundHandle = m_soundComponent->playSound(tpl->m_loopSound);
}

void Bor_AbyssLightComponent::stopSound() {
    if (m_soundComponent && m_soundHandle != InvalidSound)
        m_soundComponent->stopSound(m_soundHandle, 0);
    m_soundHandle = InvalidSound;
}

void Bor_AbyssLightComponent::updateSound() {
    const Bor_AbyssLightComponent_Template* tpl = getAbyssTemplate();
    if (!tpl || !m_soundComponent || m_soundHandle == InvalidSound)
        return;
    // A negative index means the sound component has no such input, and the volume is then left
    // alone.
    const i32 index = m_soundComponent->findInputIndex(StringID(VolumeInput));
    if (index >= 0)
        m_soundComponent->getInputs()[u32(index)].setValue(volumeFor(m_radius, tpl->m_baseRadius));
}

void Bor_AbyssLightComponent::updateStop(f32 dt) {
    if (!isStopping())
        return;
    // Held at 0 because a negative timer means that no fade is running.
    m_stopTimer = std::max(0.f, m_stopTimer - dt);
    // A duration of 0 (or one that is no number) has nothing left to run:
    // the fade is over, never a division by it.
    f32 left = m_stopDuration > 0.f ? m_stopTimer / m_stopDuration : 0.f;
    if (!(left > 0.f))
        left = 0.f;
    // Taken from the starting radius each time, so rounding does not build up: start 4, duration 2
    // and 0.5 left give 4 * 0.25 = 1. It also overwrites any radius an owner sets during the fade.
    m_radius = m_stopStartRadius * left;
    if (left != 0.f)
        return;
    // Ends the fade before the actor is dealt with, so the step below runs once per fade.
    m_stopTimer = -1.f;
    if (!m_destroyWhenStopped || !m_actor)
        return;
    if (m_actor->hasActorFlag(Actor::ActorFlag_Spawned))
        m_actor->disable();
    else
        m_actor->requestDestruction();
}

Vec2d Bor_AbyssLightComponent::get2DPos() const {
    if (m_animComponent) {
        const Bor_AbyssLightComponent_Template* tpl = getAbyssTemplate();
        if (!tpl || !tpl->m_boneName.isValid())
            return m_actor ? m_actor->get2DPos() + m_offset : m_offset;
        const i32 bone = m_animComponent->getBoneIndex(tpl->m_boneName);
        Vec2d end;
        // A bone that is missing or has no position falls through to the actor's position.
        if (bone >= 0 && m_animComponent->getBonePos(u32(bone), end, 1))
            return end + m_offset;
    }
    return m_actor ? m_actor->get2DPos() + m_offset : m_offset;
}

// --- the registry's segment test ----------------------------------------------------

bool Bor_AbyssLightComponent::segmentIntersectWithLight(const Vec2d& start, const Vec2d& dir, f32 length) {
    // Pointer and count are read once, so nothing called in the loop may add or remove a light.
    Bor_AbyssLightComponent* const* lights = ms_instances.data();
    const u32 count = ms_instances.size();
    for (u32 i = 0; i < count; ++i) {
        const Bor_AbyssLightComponent* light = lights[i];
        // Most lights sit on their actor: that centre without the call.
        const Vec2d centre = light->m_animComponent || !light->m_actor ? light->get2DPos()
                                                                       : light->m_actor->get2DPos() + light->m_offset;
        const Vec2d to(centre.x - start.x, centre.y - start.y);
        // Since dir has unit length, t is the distance along the segment to the point nearest the
        // centre; the clamp then keeps it between the ends. From (0, 0) along (1, 0) over 10, a
        // centre at (12, 3) gives t = 10 and a squared distance of 4 + 9 = 13: radius 4 is hit
        // (16), radius 3 is not (9).
        f32 t = to.x * dir.x + to.y * dir.y;
        t = t < 0.f ? 0.f : (t > length ? length : t);
        const f32 dx = start.x + dir.x * t - centre.x;
        const f32 dy = start.y + dir.y * t - centre.y;
        // Squares are compared to spare a root, and a segment that just touches the circle counts.
        if (dx * dx + dy * dy <= light->m_radius * light->m_radius)
            return true;
    }
    return false;
}

bool Bor_AbyssLightComponent::segmentIntersectWithLight(const Vec2d& a, const Vec2d& b) {
    const f32 dx = b.x - a.x, dy = b.y - a.y;
    const f32 length = std::sqrt(dx * dx + dy * dy);
    // Normalising would divide by zero here; a zero direction keeps t at 0 instead.
    if (!(length > 0.f))
        return segmentIntersectWithLight(a, Vec2d(0.f, 0.f), 0.f);
    return segmentIntersectWithLight(a, Vec2d(dx / length, dy / length), length);
}

} // namespace ZOK
