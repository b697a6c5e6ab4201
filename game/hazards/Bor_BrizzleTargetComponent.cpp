/*
 * Answers range and jump questions from the template's two ranges and the actor's horizontal
 * scale, keeping no state between calls. Without a template it falls back to 1.5 and 2.5, and
 * without an actor the scale counts as 1.
 */
#include "game/hazards/Bor_BrizzleTargetComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/actors/Actor.h"

namespace ZOK {

ActorComponent* Bor_BrizzleTargetComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BrizzleTargetComponent();
}

u32 Bor_BrizzleTargetComponent_Template::getComponentClassCRC() const {
    return Bor_BrizzleTargetComponent::GetClassCRCStatic();
}

const Bor_BrizzleTargetComponent_Template* Bor_BrizzleTargetComponent::getTargetTemplate() const {
    return DynamicCast<Bor_BrizzleTargetComponent_Template>(m_template);
}

f32 Bor_BrizzleTargetComponent::getMinRange() const {
    const Bor_BrizzleTargetComponent_Template* tpl = getTargetTemplate();
    const f32 minRange = tpl ? tpl->m_minRange : 1.5f;
    const f32 scale = m_actor ? std::max(m_actor->getScale().x, 0.f) : 1.f;
    return scale * minRange;
}

f32 Bor_BrizzleTargetComponent::getMaxRange() const {
    const Bor_BrizzleTargetComponent_Template* tpl = getTargetTemplate();
    const f32 minRange = tpl ? tpl->m_minRange : 1.5f;
    const f32 maxRange = tpl ? tpl->m_maxRange : 2.5f;
    // Only the minimum scales: at scale 2 the ranges 1.5 and 2.5 become 3 and 4, not 3 and 5.
    return getMinRange() + (maxRange - minRange);
}

f32 Bor_BrizzleTargetComponent::getDeltaXFromCageToTarget(f32 dx, f32 range) {
    // With dx 4 and range 1.5 the jump is 2.5; with dx -4 it is -2.5.
    const f32 m = std::min(0.99f * std::fabs(dx), range);
    const f32 r = dx < 0.f ? dx + m : dx - m;
    // Written so that a NaN offset gives the least jump too.
    if (!(std::fabs(r) >= 0.1f))
        return 0.1f;
    return r;
}

} // namespace ZOK
