#include "engine/display/GraphicComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventShow.h"

namespace ZOK {

static_assert(GraphicComponent::GetClassCRCStatic() == 0x804757FEu, "class CRC of GraphicComponent");

GraphicComponent::GraphicComponent()
    : m_alpha(1.f), m_fadeStart(1.f), m_fadeTarget(1.f), m_fadeTotal(1.f), m_fadeRemaining(0.f),
      m_fadeDisableAtEnd(0), m_fadeDestroyAtEnd(0), m_patchH(2), m_patchV(2), m_colorFactor(Color::white()),
      m_colorFog(1.f, 1.f, 1.f, 0.f), m_reservedValue(0), m_renderInTarget(0), m_disableLight(-1) {}

GraphicComponent::~GraphicComponent() {}

const GraphicComponent_Template* GraphicComponent::getGraphicTemplate() const {
    return static_cast<const GraphicComponent_Template*>(m_template);
}

void GraphicComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (!(u32(flags) & u32(ESerializeFlag_DataOrEdit)))
        return;
    // The older fog record, red green blue alpha in 0..255, leads cooked
    // data. Persistent writes (whose reader is a cooked read) write it too,
    // from the fog colour, so that what is written reads back.
    if ((u32(flags) & u32(ESerializeFlag_Data)) && !serializer->hasProperty(SerializerProperty_LayoutSignature)) {
        f32 legacy[4] = {m_colorFog.getRed() * 255.f, m_colorFog.getGreen() * 255.f, m_colorFog.getBlue() * 255.f,
                         m_colorFog.getAlpha() * 255.f};
        for (f32& channel : legacy)
            serializer->Serialize(nullptr, channel);
        if (u32(flags) & u32(ESerializeFlag_DataRead))
            m_colorFog = Color(legacy[0] / 255.f, legacy[1] / 255.f, legacy[2] / 255.f, legacy[3] / 255.f);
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
        if (m_disableLight == -1 || tpl->m_forceDisableLight)
            m_disableLight = tpl->m_disableLight;
        if (tpl->m_patchLevel) {
            m_patchH = m_patchV = tpl->m_patchLevel >> 1;
        } else {
            m_patchH = tpl->m_patchHLevel >> 1;
            m_patchV = tpl->m_patchVLevel >> 1;
        }
    }
    if (m_actor) {
        m_actor->registerEvent(EventShow::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventReset::GetClassCRCStatic(), this);
    }
}

void GraphicComponent::onEvent(Event* event) {
    if (EventShow* show = DynamicCast<EventShow>(event)) {
        m_fadeStart = m_alpha;
        m_fadeTarget = show->getAlpha();
        m_fadeTotal = show->getTransitionTime();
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
        m_alpha = m_fadeStart + (m_fadeTarget - m_fadeStart) * (1.f - m_fadeRemaining / m_fadeTotal);
        return;
    }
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
        const Vec2d half(0.5f * (scale.x < 0.f ? -scale.x : scale.x), 0.5f * (scale.y < 0.f ? -scale.y : scale.y));
        m_actor->growRelativeAABBFromAbsolute(AABB(centre - half, centre + half));
    }
    processAlpha(dt);
}

AABB GraphicComponent::scaledBox(const AABB& box, const Vec2d& scale) {
    const Vec2d a(box.m_min.x * scale.x, box.m_min.y * scale.y);
    const Vec2d b(box.m_max.x * scale.x, box.m_max.y * scale.y);
    return AABB(Vec2d(std::fmin(a.x, b.x), std::fmin(a.y, b.y)), Vec2d(std::fmax(a.x, b.x), std::fmax(a.y, b.y)));
}

AABB GraphicComponent::getVisualAABB() const {
    const GraphicComponent_Template* tpl = getGraphicTemplate();
    if (!m_actor)
        return AABB();
    const AABB& local = tpl ? tpl->m_visualAABB : AABB();
    if (!tpl || (local.m_min == Vec2d() && local.m_max == Vec2d()))
        return m_actor->updateAbsoluteAABB();
    AABB box = scaledBox(local, m_actor->getScale());
    box.Rotate(m_actor->getAngle());
    const Vec2d pos = m_actor->get2DPos();
    return AABB(box.m_min + pos, box.m_max + pos);
}

ZOK_IndexBuffer* GraphicComponent::getStaticIndexBuffer(u32 h, u32 v) {
    GFXAdapter* gfx = GFXAdapter::instance();
    return gfx ? gfx->getIndexBuffer(h, v) : nullptr;
}

GraphicComponent_Template::GraphicComponent_Template()
    : m_patchLevel(0), m_patchHLevel(2), m_patchVLevel(2), m_visualAABB(), m_reservedFlag(0), m_posOffset(),
      m_angleOffset(), m_colorAdd(Color::zero()), m_disableLight(0), m_forceDisableLight(0), m_useShadow(0),
      m_shadowFollowsRoot(0), m_shadowTexture(), m_shadowSize(1.8f, 0.3f), m_shadowAlpha(1.f),
      m_shadowRayLength(4.f), m_shadowOffset(0.f, 0.f, 0.f), m_shadowMaxSlope(0.f), m_blendMode(2),
      m_materialType(0) {}

void GraphicComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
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
    return new (MemoryId::mId_ConfigTemplate) GraphicComponent();
}

} // namespace ZOK
