/*
 * Draws one or more ribbons that follow an actor or bones of its animation. Loading builds a trail
 * and an attachment for each template entry, and the bones are resolved later, once the resources
 * are ready. Trail events start, stop or fade the whole set, and each update adds points, advances
 * fades and extends the actor's box. Idle has both state flags clear, emitting has only m_isActive
 * set, and fading has both set. The template's 2D flag decides which of the two draw passes is
 * used.
 */
#include "gameplay/fx/Trail3DComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

static_assert(Trail3DComponent::GetClassCRCStatic() == 0xA0E009FFu, "class CRC of Trail3DComponent");
static_assert(Trail3DComponent_Template::GetClassCRCStatic() == 0xC58BDE47u, "class CRC of Trail3DComponent_Template");

Trail3DComponent::~Trail3DComponent() {
    // The textures were added through the actor, so without one there is nowhere to return them.
    if (!m_actor)
        return;
    for (u32 i = 0; i < m_trails.size(); ++i)
        if (m_trails[i].m_texture.isValid())
            m_actor->removeResource(m_trails[i].m_texture);
}

const Trail3DComponent_Template* Trail3DComponent::getTrail3DTemplate() const {
    return DynamicCast<Trail3DComponent_Template>(m_template);
}

// Exact opposite of needsDraw2D, so the component asks for one pass and never both; a missing
// template counts as 3D.
bool Trail3DComponent::needsDraw() const {
    const Trail3DComponent_Template* tpl = getTrail3DTemplate();
    return !tpl || !tpl->m_is2D;
}

bool Trail3DComponent::needsDraw2D() const {
    const Trail3DComponent_Template* tpl = getTrail3DTemplate();
    return tpl && tpl->m_is2D;
}

void Trail3DComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const Trail3DComponent_Template* tpl = getTrail3DTemplate();
    if (!tpl || !m_actor)
        return;
    m_isActive = tpl->m_startActive;
    const u32 count = tpl->m_trailTemplates.size();
    // Both arrays take the template's count and are read with the same index from here on.
    m_attachBones.resize(count);
    m_trails.resize(count);
    for (u32 i = 0; i < count; ++i) {
        Trail& trail = m_trails[i];
        const Trail_Template& trailTpl = tpl->m_trailTemplates[i];
        trail.setTemplate(&trailTpl);
        trail.m_screenMode = tpl->m_is2D;
        if (!trailTpl.m_texture.isEmpty()) {
            // A trail that kept its texture from an earlier load does not add it again, which
            // matches the one removal per trail in the destructor.
            if (!trail.m_texture.isValid())
                trail.m_texture = m_actor->addResource(Resource::ResourceType_Texture, trailTpl.m_texture);
            // The engine trail names no bone: the reference stays unnamed.
            m_attachBones[i] = BoneID();
        }
        // Runs once the trail has its template, screen mode and texture.
        trail.initData();
        trail.initMesh();
    }
    m_actor->registerEvent(EventTrail::GetClassCRCStatic(), this);
    // Loading again re-arms this, so the draw depth is taken afresh from the actor.
    m_firstDrawPending = 1;
}

void Trail3DComponent::onResourceReady() {
    // Null when the actor has no animation; getAttachPos then uses the actor's position for every
    // trail.
    m_animLightComponent = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
    if (m_animLightComponent)
        for (u32 i = 0; i < m_attachBones.size(); ++i)
            m_attachBones[i].init(m_animLightComponent);
}

void Trail3DComponent::getAttachPos(Vec3d& pos, BoneID& bone) const {
    // The tests run in order: the index is known not to be negative before its cast to u32, where
    // -1 would become a huge bone number. If any test fails, including the bone lookup itself, the
    // actor's position is used.
    if (m_animLightComponent && bone.m_name.isValid() && bone.getIndex() >= 0 &&
        m_animLightComponent->getBonePos(u32(bone.getIndex()), pos, 0))
        return;
    pos = m_actor->getPos();
}

void Trail3DComponent::Update(f32 dt) {
    if (!m_actor)
        return;
    processAlpha(dt);
    if (m_isFading) {
        bool left = false;
        // The loop has no early exit, because fade must advance every trail, not just the first
        // one with something left.
        for (u32 i = 0; i < m_trails.size(); ++i)
            if (m_trails[i].fade(dt))
                left = true;
        // The last trail has faded out: both flags are cleared together, and the return skips
        // adding points and growing the box for this update.
        if (!left) {
            m_isActive = 0;
            m_isFading = 0;
            return;
        }
    }
    // m_isActive stays set during a fade, so the trails go on following their attachment while
    // they fade.
    if (m_isActive) {
        for (u32 i = 0; i < m_trails.size(); ++i) {
            Vec3d pos;
            getAttachPos(pos, m_attachBones[i]);
            m_trails[i].addPoint(pos, m_actor->getAngle());
        }
    }
    // Starts from the actor's own box and is widened by each trail in turn. When idle, the trails
    // still get their alpha and update, but the actor's box is left alone.
    AABB box = m_actor->updateAbsoluteAABB();
    const bool grows = m_isActive || m_isFading;
    for (u32 i = 0; i < m_trails.size(); ++i) {
        m_trails[i].m_alphaMultiplier = m_alpha;
        m_trails[i].update();
        if (grows)
            m_trails[i].updateAABB(box);
    }
    if (grows)
        m_actor->growRelativeAABBFromAbsolute(box);
}

// Latches the depth once, on activation or at the first draw, whichever comes first. Later depth
// changes of the actor do not move the trails until a new load.
void Trail3DComponent::takeFirstDepth() {
    if (m_firstDrawPending && m_actor) {
        m_drawDepth = m_actor->getDepth();
        m_firstDrawPending = 0;
    }
}

void Trail3DComponent::onBecomeActive() { takeFirstDepth(); }

void Trail3DComponent::Draw() {
    takeFirstDepth();
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || !m_actor)
        return;
    // A trail whose directDraw returns false is not queued. Each index adds one TrailDepthStep, so
    // the third trail lies two steps from the first, which gives overlapping trails a fixed order.
    for (u32 i = 0; i < m_trails.size(); ++i)
        if (m_trails[i].directDraw())
            gfx->addPrimitiveInZList(&m_trails[i].getMesh(), GFX_ITF_MESH, nullptr,
                                     m_drawDepth + f32(i) * TrailDepthStep, 0, m_actor->getRef());
}

void Trail3DComponent::Draw2D() {
    takeFirstDepth();
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return;
    for (u32 i = 0; i < m_trails.size(); ++i) {
        m_trails[i].directDraw();
        gfx->addPrimitive2d(Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), 0, GFX_ITF_MESH, &m_trails[i].getMesh(), nullptr, nullptr,
                            nullptr, 1);
    }
}

void Trail3DComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    EventTrail* trailEvent = DynamicCast<EventTrail>(event);
    if (!trailEvent)
        return;
    // Colour is applied before the state changes and independently of them, so an event can
    // recolour the trails whether it starts or stops them.
    if (trailEvent->getApplyColor())
        for (u32 i = 0; i < m_trails.size(); ++i)
            m_trails[i].setColor(trailEvent->getColor());
    if (trailEvent->getStart()) {
        if (!m_isActive) {
            m_isActive = 1;
            m_isFading = 0;
            // Old points are dropped so that the new ribbon is not joined to the place where the
            // last one ended.
            for (u32 i = 0; i < m_trails.size(); ++i)
                m_trails[i].clear();
        }
    } else if (trailEvent->getStopAtOnce()) {
        // Also cuts short a fade in progress; an idle component has nothing to clear.
        if (m_isActive || m_isFading) {
            m_isActive = 0;
            m_isFading = 0;
            for (u32 i = 0; i < m_trails.size(); ++i)
                m_trails[i].clear();
        }
    } else if (m_isActive && !m_isFading) {
        m_isFading = 1;
        for (u32 i = 0; i < m_trails.size(); ++i)
            m_trails[i].startFade();
    }
}

// --- template ------------------------------------------------------------------

void Trail3DComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_trailTemplates, flags);
    serializer->Serialize(nullptr, m_startActive);
    serializer->Serialize(nullptr, m_is2D);
}

ActorComponent* Trail3DComponent_Template::createComponent() const {
    // The component starts without trails; onActorLoaded creates them from the template's list.
    return new (MemoryId::mId_ConfigTemplate) Trail3DComponent();
}

} // namespace ZOK
