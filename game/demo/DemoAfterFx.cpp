#include "game/demo/DemoAfterFx.h"

#include "adapters/wii/WiiRenderer.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/resources/ResourceGroup.h"

namespace ZOK {

void DemoScreenFxComponent::Draw() {
    ++m_draws;
    GFXAdapter* gfx = GFXAdapter::instance();
    const Actor* actor = getActor();
    const DemoScreenFxComponent_Template* tpl = static_cast<const DemoScreenFxComponent_Template*>(m_template);
    if (!gfx || !actor || !tpl)
        return;

    // The glow, drawn with the depth-sorted primitives over what the frame
    // drew: sharp picture plus its blur, replacing the frame.
    m_glow.m_type = 2;
    m_glow.m_floatParams[0] = tpl->getGlowSize();
    m_glow.m_floatParams[1] = tpl->getGlowStrength();
    m_glow.m_floatParams[2] = 1.f;
    m_glow.m_blendMode = GFX_BLEND_COPY;
    m_glow.m_depth = actor->getPos().z + GlowDepthAhead;
    gfx->addPrimitiveInZList(&m_glow, GFX_ITF_AFTERFX, nullptr, m_glow.m_depth, 0, ObjectRef());

    // The refraction quad: what is already drawn behind it, displaced by
    // the normal texture.
    GFX_MATERIAL material;
    material.m_matType = 1;
    material.m_blendMode = GFX_BLEND_ALPHA;
    material.m_textureId = tpl->getNormalTextureId();
    material.m_textureId2 = tpl->getNormalTextureId();
    material.m_params[0] = 1.f;
    material.m_params[1] = tpl->getRefractionStrength();
    material.m_params[2] = 0.5f * tpl->getRefractionStrength();
    material.m_params[3] = 0.5f * tpl->getRefractionStrength();
    const Vec3d& p = actor->getPos();
    const f32 h = 0.5f * tpl->getQuadSize();
    struct Vertex {
        f32 x, y, z;
        u32 color;
        f32 u, v;
    } quad[4] = {{p.x - h, p.y - h, 0.f, 0xFFFFFFFFu, 0.f, 1.f},
                 {p.x + h, p.y - h, 0.f, 0xFFFFFFFFu, 1.f, 1.f},
                 {p.x + h, p.y + h, 0.f, 0xFFFFFFFFu, 1.f, 0.f},
                 {p.x - h, p.y + h, 0.f, 0xFFFFFFFFu, 0.f, 0.f}};
    GMatrix44 place = GMatrixIdentity;
    place.m[3][2] = p.z; // the direct path sends x and y: the depth comes from the matrix
    gfx->setMatrixTransform(GFX_MWORLD, &place);
    gfx->setMatrixTransform(GFX_MTEXTURE, &GMatrixIdentity);
    gfx->setVertexFormat(7);
    gfx->setGfxMaterial(material);
    gfx->DrawPrimitive(GFX_QUADS, quad, 4);
    if (GFXAdapter_WII* wii = currentWiiRenderer())
        wii->unsetGfxMaterial(material, GFXAdapter_WII::Tev_Tex);
    gfx->restoreDefaultShader();
}

void DemoScreenFxComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_normalTexture);
    serializer->Serialize(nullptr, m_glowSize);
    serializer->Serialize(nullptr, m_glowStrength);
    serializer->Serialize(nullptr, m_refractionStrength);
    serializer->Serialize(nullptr, m_quadSize);
}

ActorComponent* DemoScreenFxComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DemoScreenFxComponent();
}

void DemoScreenFxComponent_Template::onTemplateLoaded() {
    const Actor_Template* owner = getActorTemplate();
    ResourceGroup* group = owner ? owner->getTemplateResourceGroup() : nullptr;
    if (group && !m_normalTexture.isEmpty())
        m_normalTextureId = group->addResource(Resource::ResourceType_Texture, m_normalTexture);
}

} // namespace ZOK
