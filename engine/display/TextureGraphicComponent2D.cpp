/*
 * Draws a texture centred on the actor's 2D position at a size that follows the screen resolution.
 * Update converts the reference size to percentages once after loading, then to pixels every
 * frame, and Draw2D uses those pixels to fill a quad for the chosen layer. The texture can be held
 * in two ways, through the actor or directly at the resource manager, and m_heldByChange records
 * which one applies so that the release matches.
 */
#include "engine/display/TextureGraphicComponent2D.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

// The screen in pixels: the system adapter's window, else the renderer's
// resolution.
void screenSize(f32& width, f32& height) {
    // Both values start at 0, so a missing system adapter also leads to the renderer's resolution.
    // One bad dimension is enough to replace both, and with neither source the size is 0 by 0.
    int w = 0, h = 0;
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
        system->getWindowSize(w, h);
    if ((w <= 0 || h <= 0) && GFXAdapter::instance()) {
        w = int(GFXAdapter::instance()->getScreenWidth());
        h = int(GFXAdapter::instance()->getScreenHeight());
    }
    width = f32(w);
    height = f32(h);
}

const CSerializerObject::EnumValue AnchorValues[] = {{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}};

} // namespace

const TextureGraphicComponent2D_Template* TextureGraphicComponent2D::getTexture2DTemplate() const {
    return static_cast<const TextureGraphicComponent2D_Template*>(getTemplate());
}

void TextureGraphicComponent2D::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent::SerializeImpl(serializer, flags);
    if (!(u32(flags) & u32(ESerializeFlag_DataOrEdit)))
        return;
    // The order of these calls is the record layout. The two relative sizes are stored, but the
    // first Update with a loaded texture overwrites them.
    serializer->SerializeEnum(nullptr, m_anchor, AnchorValues, 4);
    serializer->Serialize(nullptr, m_relativeWidth);
    serializer->Serialize(nullptr, m_relativeHeight);
    serializer->Serialize(nullptr, m_texture);
    serializer->Serialize(nullptr, m_size);
}

void TextureGraphicComponent2D::onActorLoaded(Pickable::HotReloadType) {
    const TextureGraphicComponent2D_Template* tpl = getTexture2DTemplate();
    const Path& path = !m_texture.isEmpty() ? m_texture : (tpl ? tpl->m_texture : Path::EmptyPath);
    if (m_actor && !path.isEmpty())
        m_textureId = m_actor->addResource(Resource::ResourceType_Texture, path);
    m_drawRank = tpl ? tpl->m_drawRank : 0;
    m_recompute = true;
}

Texture* TextureGraphicComponent2D::loadedTexture() const {
    Resource* r = m_textureId.getResource();
    // changeTexture accepts any identifier, so the type is checked before the cast below.
    if (!r || r->getType() != Resource::ResourceType_Texture || !r->isPhysicallyLoaded())
        return nullptr;
    return static_cast<Texture*>(r);
}

void TextureGraphicComponent2D::Update(f32 dt) {
    GraphicComponent::Update(dt);
    if (!m_actor || !loadedTexture())
        return;
    // Done once per load, so a later change of the actor's scale does not alter the percentages. A
    // size of 320 at scale 1 gives 100 * 320 / 1280 = 25 percent, which is 160 pixels on a screen
    // 640 wide.
    if (m_recompute) {
        const Vec2d& scale = m_actor->getScale();
        m_relativeWidth = 100.f * m_size.x * scale.x / ReferenceWidth;
        m_relativeHeight = 100.f * m_size.y * scale.y / ReferenceHeight;
        m_recompute = false;
    }
    f32 screenW = 0.f, screenH = 0.f;
    screenSize(screenW, screenH);
    m_width = 0.01f * screenW * m_relativeWidth;
    m_height = 0.01f * screenH * m_relativeHeight;
    const Vec2d centre = m_actor->get2DPos();
    const Vec2d half(0.5f * m_width, 0.5f * m_height);
    m_actor->growRelativeAABBFromAbsolute(AABB(centre - half, centre + half));
}

void TextureGraphicComponent2D::Draw2D() {
    Texture* texture = loadedTexture();
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!texture || !gfx || !m_actor)
        return;
    m_quad.m_texture = texture;
    m_quad.m_width = m_width;
    m_quad.m_height = m_height;
    m_quad.m_color = 0xFFFFFFFFu;
    m_quad.m_uvStart = Vec2d(0.f, 0.f);
    m_quad.m_uvEnd = Vec2d(1.f, 1.f);
    const Vec2d pos = m_actor->get2DPos();
    // The quad is placed by its corner, so half the size is taken off the centre: centre 100 and
    // width 40 give 80.
    m_quad.m_x = pos.x - 0.5f * m_width;
    m_quad.m_y = pos.y - 0.5f * m_height;
    // The cast keeps the subtraction signed: rank 3 gives layer 8 and rank 12 gives -1, where
    // unsigned arithmetic would wrap to a huge number.
    gfx->addPrimitive2d(Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), BaseLayer - int(m_drawRank), GFX_QUADS, nullptr, nullptr,
                        &m_quad, nullptr, 1);
}

void TextureGraphicComponent2D::releaseTexture() {
    if (!m_textureId.isValid())
        return;
    // A texture from changeTexture was registered as a logical user at the resource manager, and
    // one from onActorLoaded was added to the actor. Each has to be returned where it was taken.
    if (m_heldByChange) {
        if (ResourceManager* resources = ResourceManager::instance())
            resources->queryRemoveUserToResourceLogicalData(m_textureId);
    } else if (m_actor) {
        m_actor->removeResource(m_textureId);
    }
    // Resetting the identifier turns a repeated release into a no-op, as when clear is followed by
    // the destructor.
    m_textureId = ResourceID();
    m_heldByChange = false;
}

void TextureGraphicComponent2D::changeTexture(const ResourceID& id) {
    if (m_actor)
        releaseTexture();
    m_textureId = id;
    m_heldByChange = false;
    if (id.isValid()) {
        if (ResourceManager* resources = ResourceManager::instance())
            resources->queryAddUserToResourceLogicalData(id);
        m_heldByChange = true;
    }
}

void TextureGraphicComponent2D::clear() { releaseTexture(); }

void TextureGraphicComponent2D_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_texture);
    serializer->Serialize(nullptr, m_drawRank);
}

ActorComponent* TextureGraphicComponent2D_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TextureGraphicComponent2D();
}

} // namespace ZOK
