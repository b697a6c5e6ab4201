/*
 * Shows a spinning textured quad in the world. Loading requests the picture and sets the start
 * angles; each Update then rebuilds one quad record from the template and the actor's transform,
 * and Draw passes that record's address to the renderer's depth-sorted list. The record lives
 * inside the component, so clear has to withdraw it before the component goes away, and the
 * destructor calls clear for that reason.
 */
#include "engine/display/TextureGraphicComponent.h"

#include <cmath>

#include "core/id/ObjectRef.h"
#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/Texture.h"

namespace ZOK {

u32 TextureGraphicComponent::s_totalQuads = 0;

const TextureGraphicComponent_Template* TextureGraphicComponent::getTextureTemplate() const {
    return static_cast<const TextureGraphicComponent_Template*>(getTemplate());
}

void TextureGraphicComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent::SerializeImpl(serializer, flags);
    if (u32(flags) & u32(ESerializeFlag_DataOrEdit))
        serializer->Serialize(nullptr, m_texture);
}

void TextureGraphicComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const TextureGraphicComponent_Template* tpl = getTextureTemplate();
    // With neither an instance texture nor a template the path is empty, no resource is requested,
    // and Draw finds nothing to queue.
    const Path& path = !m_texture.isEmpty() ? m_texture : (tpl ? tpl->m_texture : Path::EmptyPath);
    if (m_actor && !path.isEmpty())
        m_textureId = m_actor->addResource(Resource::ResourceType_Texture, path);
    // Converted once to radians, because Update adds spin speeds in radians per second to these
    // angles.
    if (tpl)
        m_angles = Vec3d(tpl->m_rotationX.ToRadians(), tpl->m_rotationY.ToRadians(), tpl->m_rotationZ.ToRadians());
}

void TextureGraphicComponent::Update(f32 dt) {
    GraphicComponent::Update(dt);
    const TextureGraphicComponent_Template* tpl = getTextureTemplate();
    if (!m_actor || !tpl)
        return;
    Color color = tpl->m_color * m_colorFactor;
    color.m_a *= m_alpha;
    m_quad.m_color = GFX_packColor(color);
    m_quad.m_fogColor = m_colorFog;
    const Vec2d& scale = m_actor->getScale();
    m_quad.m_size = scale;

    const bool flipped = m_actor->isFlipped() != 0;
    const f32 actorAngle = m_actor->getAngle();
    Vec2d offset = tpl->m_posOffset;
    // Mirrored before the rotation below, so the offset changes side in the actor's own frame: (2,
    // 0) becomes (-2, 0).
    if (flipped)
        offset.x = -offset.x;
    const f32 c = std::cos(actorAngle), s = std::sin(actorAngle);
    const Vec3d& pos = m_actor->getPos();
    // Turns the offset by the actor's angle, then adds the position. An offset of (1, 0) at a
    // quarter turn lands at (0, 1) from the actor.
    m_quad.m_pos = Vec3d(offset.x * c - offset.y * s + pos.x, offset.x * s + offset.y * c + pos.y, pos.z);
    m_quad.m_blendMode = tpl->m_blendMode;
    m_quad.m_uvStart = Vec2d(0.f, 0.f);
    m_quad.m_uvEnd = Vec2d(1.f, 1.f);
    // Half turns about x and z together amount to a half turn about y, which mirrors the picture
    // left to right and keeps it upright.
    const f32 turn = flipped ? MTH_PI : 0.f;
    m_quad.m_angleX = m_angles.x + turn;
    m_quad.m_angleY = m_angles.y;
    m_quad.m_angle = m_angles.z + actorAngle + turn;

    // Advanced after the quad is filled, so the first frame shows the template's start angles
    // unchanged.
    m_angles.x += dt * tpl->m_spinX;
    m_angles.y += dt * tpl->m_spinY;
    m_angles.z += dt * tpl->m_spinZ;

    // The quad's box, ordered for negative scales, turned with the actor.
    AABB box = scaledBox(AABB(Vec2d(-0.5f, -0.5f), Vec2d(0.5f, 0.5f)), scale);
    box.Rotate(actorAngle);
    m_actor->growRelativeAABB(box);
}

void TextureGraphicComponent::Draw() {
    GFXAdapter* gfx = GFXAdapter::instance();
    Resource* r = m_textureId.getResource();
    if (!gfx || !m_actor || !r || !r->isPhysicallyLoaded())
        return;
    gfx->addPrimitiveInZList(&m_quad, GFX_ITF_3DQUAD, static_cast<Texture*>(r), m_actor->getDepth(), m_renderInTarget,
                             ObjectRef::InvalidRef);
    // Stays set until clear, which uses it to know that the renderer may still hold the quad's
    // address.
    m_queued = true;
    ++s_totalQuads;
}

// Can be called repeatedly: the flag and the identifier are reset, so a second call neither
// removes the quad nor gives the texture back again.
void TextureGraphicComponent::clear() {
    if (m_queued)
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removePrimitiveFromRenderLists(GFX_ITF_3DQUAD, &m_quad);
    m_queued = false;
    if (m_actor && m_textureId.isValid())
        m_actor->removeResource(m_textureId);
    m_textureId = ResourceID();
}

void TextureGraphicComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_texture);
    serializer->Serialize(nullptr, m_color);
    serializer->Serialize(nullptr, m_rotationX);
    serializer->Serialize(nullptr, m_rotationY);
    serializer->Serialize(nullptr, m_rotationZ);
    serializer->Serialize(nullptr, m_spinX);
    serializer->Serialize(nullptr, m_spinY);
    serializer->Serialize(nullptr, m_spinZ);
}

ActorComponent* TextureGraphicComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TextureGraphicComponent();
}

} // namespace ZOK
