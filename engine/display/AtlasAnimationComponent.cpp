/*
 * Plays the atlas cells as a loop on a single quad. Loading prepares a batch for one quad, and
 * Update polls it until the texture yields a cell count. From then on each Update places the
 * corners and advances the cell, and Draw sends the quad with the results. The corner order set in
 * updatePosition is the one the batch expects for its texture coordinates.
 */
#include "engine/display/AtlasAnimationComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"

namespace ZOK {

u32 AtlasAnimationComponent::s_totalQuads = 0;
u32 AtlasAnimationComponent::s_totalSteps = 0;

const AtlasAnimationComponent_Template* AtlasAnimationComponent::getAtlasTemplate() const {
    return static_cast<const AtlasAnimationComponent_Template*>(getTemplate());
}

void AtlasAnimationComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const AtlasAnimationComponent_Template* tpl = getAtlasTemplate();
    m_batch.initialize(m_actor ? m_actor->getResourceGroup() : nullptr, tpl ? tpl->m_texture : Path(), 1);
}

void AtlasAnimationComponent::Update(f32 dt) {
    GraphicComponent::Update(dt);
    // The count is -1 while the texture is not loaded, so both -1 and 0 mean ask again on the next
    // update. Placement and stepping begin one update after the count is found.
    if (m_cellCount <= 0) {
        m_cellCount = m_batch.getNumIndices();
    } else {
        updatePosition();
        updateAnimation(dt);
    }
    updateAABB();
}

void AtlasAnimationComponent::updatePosition() {
    const AtlasAnimationComponent_Template* tpl = getAtlasTemplate();
    if (!m_actor || !tpl)
        return;
    const Vec2d scale = m_actor->getScale();
    // Half sizes, as the quad extends equally to both sides of its centre: a width of 2 at scale 1
    // gives x from -1 to 1.
    const f32 hw = 0.5f * tpl->m_width * scale.x, hh = 0.5f * tpl->m_height * scale.y;
    const Vec2d offset(tpl->m_posOffset.x * scale.x, tpl->m_posOffset.y * scale.y);
    Vec2d local[4] = {Vec2d(-hw, hh), Vec2d(-hw, -hh), Vec2d(hw, -hh), Vec2d(hw, hh)};
    const f32 a = m_actor->getAngle() + tpl->m_angleOffset.ToRadians();
    const f32 c = std::cos(a), s = std::sin(a);
    const Vec3d& pos = m_actor->getPos();
    for (u32 k = 0; k < 4; ++k) {
        Vec2d p = local[k] + offset;
        // The mirroring comes after the offset and before the rotation, so a flipped actor mirrors
        // the offset as well, while the angle keeps its sign.
        if (m_actor->isFlipped())
            p.x = -p.x;
        m_corners[k] = Vec2d(p.x * c - p.y * s + pos.x, p.x * s + p.y * c + pos.y);
    }
}

void AtlasAnimationComponent::updateAnimation(f32 dt) {
    // Under pause the frame time is 0: nothing advances.
    if (!(dt > 0.f) || m_cellCount <= 0)
        return;
    const AtlasAnimationComponent_Template* tpl = getAtlasTemplate();
    // The timer grows by speed times dt and is then measured in units of dt, so the frame time
    // cancels out. At speed 0.25 a steady dt gives one step every fourth update.
    m_timer += dt * (tpl ? tpl->m_speed : 1.f);
    const f32 steps = m_timer / dt;
    // The upper bound is the largest float below 2^32; converting anything greater to u32 would be
    // undefined. Out-of-range values count as no step.
    const u32 n = steps >= 1.f && steps < 4294967040.f ? u32(steps) : 0u;
    if (n > 0) {
        const f32 span = f32(n) * dt;
        // Keeps the part of the timer not yet spent on steps. At speed 2.5 the timer reaches 2.5
        // dt, n is 2 and 0.5 dt remains, so the next update makes 3 steps. Rounding that lands
        // outside the span is reset to 0.
        f32 rest = m_timer - std::floor(m_timer / span) * span;
        if (rest <= 0.f || rest >= span)
            rest = 0.f;
        m_timer = rest;
    }
    // Added in 64 bits so that a large n cannot wrap before the modulo. From cell 6 of 8, three
    // steps lead to 9 % 8 = 1.
    m_currentCell = i32((u64(u32(m_currentCell)) + n) % u64(u32(m_cellCount)));
    s_totalSteps += n;
}

void AtlasAnimationComponent::updateAABB() {
    if (!m_actor)
        return;
    AABB box(m_corners[0]);
    for (u32 k = 1; k < 4; ++k)
        box.grow(m_corners[k]);
    m_actor->growRelativeAABBFromAbsolute(box);
}

void AtlasAnimationComponent::Draw() {
    m_batch.m_colorFactor = getColorFactor();
    m_batch.m_colorFog = getColorFog();
    m_batch.addQuad(m_currentCell, m_corners[0], m_corners[1], m_corners[2], m_corners[3], 0.f, 0xFFFFFFFFu);
    if (m_cellCount > 0)
        ++s_totalQuads;
    m_batch.draw(m_actor ? m_actor->getDepth() : 0.f);
}

void AtlasAnimationComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_texture);
    serializer->Serialize(nullptr, m_speed);
    serializer->Serialize(nullptr, m_width);
    serializer->Serialize(nullptr, m_height);
}

ActorComponent* AtlasAnimationComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) AtlasAnimationComponent();
}

} // namespace ZOK
