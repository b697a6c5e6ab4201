#include "game/demo/DemoComponents.h"

#include "core/Assert.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Actor_Template.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceGroup.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

u32 DemoMoverComponent::s_totalUpdates = 0;
u32 DemoSpriteComponent::s_totalDraws = 0;

// --- mover ---------------------------------------------------------------------

void DemoMoverComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    if (u32(flags) & ESerializeFlag_DataOrEdit) {
        serializer->Serialize(nullptr, m_direction);
        if (serializer->isReading())
            m_direction = m_direction < 0 ? -1 : 1;
    }
}

void DemoMoverComponent::onActorLoaded(Pickable::HotReloadType) {
    // The placement the level gives the actor, whatever its current one.
    m_originX = m_actor ? m_actor->getWorldInitialPos().x : 0.f;
    m_offset = 0.f;
}

void DemoMoverComponent::Update(f32 dt) {
    ++m_updates;
    ++s_totalUpdates;
    if (!m_actor || !m_template)
        return;
    const DemoMoverComponent_Template* tpl = static_cast<const DemoMoverComponent_Template*>(m_template);
    const f32 range = tpl->getRange() > 0.f ? tpl->getRange() : 0.f;
    // A walker with a polyline mover walks: the mover moves it along the
    // ground at the template's speed, turning round at the range's ends.
    if (StickToPolylinePhysComponent* mover = m_actor->GetComponent<StickToPolylinePhysComponent>()) {
        m_offset = m_actor->getPos().x - m_originX;
        if (m_offset > range)
            m_direction = -1;
        else if (m_offset < -range)
            m_direction = 1;
        if (mover->isStuck()) {
            // Slippery enough that the speed set here is the walking speed.
            mover->setFrictionMultiplier(0.01f);
            mover->setSpeed(mover->getGroundDir() * (f32(m_direction) * tpl->getSpeed()));
        }
        return;
    }
    m_offset += f32(m_direction) * tpl->getSpeed() * dt;
    // Turn round at either end of the range.
    if (m_offset > range) {
        m_offset = range;
        m_direction = -1;
    } else if (m_offset < -range) {
        m_offset = -range;
        m_direction = 1;
    }
    Vec3d pos = m_actor->getPos();
    pos.x = m_originX + m_offset;
    m_actor->setPos(pos);
}

void DemoMoverComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_speed);
    serializer->Serialize(nullptr, m_range);
}

ActorComponent* DemoMoverComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DemoMoverComponent();
}

// --- sprite ----------------------------------------------------------------------

void DemoSpriteComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    if (u32(flags) & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_tint);
}

namespace {

// The demo's tints, 0xRRGGBBAA, by tint index (taken round the table).
constexpr u32 DemoSpriteTints[8] = {0xE04030FFu, 0x40C050FFu, 0x4070E0FFu, 0xE0C040FFu,
                                    0xC050D0FFu, 0x40D0D0FFu, 0xF09040FFu, 0xF0F0F0FFu};

} // namespace

DemoSpriteComponent::~DemoSpriteComponent() {
    ZOK_ASSERT_MSG(!m_queued || GFXAdapter::instance(), "the renderer outlives the worlds' actors");
    if (m_queued)
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removePrimitiveFromRenderLists(GFX_ITF_3DQUAD, &m_quad);
}

Vec2d DemoSpriteComponent::legendPosition(i32 tint) { return Vec2d(16.f + 32.f * f32(u32(tint) % 8u), 16.f); }

void DemoSpriteComponent::Draw() {
    ++m_draws;
    ++s_totalDraws;
    // A textured quad of one world unit (times the actor's scale) round the
    // actor in its tint, sorted by depth with the world's primitives (just
    // behind its actor's own depth); and a
    // square of the same texture and tint in the top 2D layer, one place per
    // tint.
    GFXAdapter* gfx = GFXAdapter::instance();
    ZOK_ASSERT_MSG(gfx, "start-up makes the renderer");
    const Actor* actor = getActor();
    if (!gfx || !actor)
        return;
    const DemoSpriteComponent_Template* tpl = static_cast<const DemoSpriteComponent_Template*>(m_template);
    Texture* texture = tpl ? static_cast<Texture*>(tpl->getTextureId().getResource()) : nullptr;
    const u32 color = DemoSpriteTints[u32(m_tint) % 8u];
    m_quad.m_pos = actor->getPos();
    m_quad.m_size = actor->getScale();
    m_quad.m_color = color;
    m_quad.m_blendMode = GFX_BLEND_ALPHA;
    gfx->addPrimitiveInZList(&m_quad, GFX_ITF_3DQUAD, texture, m_quad.m_pos.z - BehindOwnDepth, 0, actor->getRef());
    m_queued = true;
    Quad2DInfo legend;
    legend.m_texture = texture;
    legend.m_color = color;
    const Vec2d at = legendPosition(m_tint);
    legend.m_x = at.x;
    legend.m_y = at.y;
    legend.m_width = legend.m_height = LegendSize;
    gfx->addPrimitive2d(Vec2d(), Vec2d(), 0, GFX_QUADS, nullptr, nullptr, &legend, nullptr, 1);
}

void DemoSpriteComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_texture);
}

ActorComponent* DemoSpriteComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DemoSpriteComponent();
}

void DemoSpriteComponent_Template::onTemplateLoaded() {
    const Actor_Template* owner = getActorTemplate();
    ResourceGroup* group = owner ? owner->getTemplateResourceGroup() : nullptr;
    if (group && !m_texture.isEmpty())
        m_textureId = group->addResource(Resource::ResourceType_Texture, m_texture);
}

} // namespace ZOK
