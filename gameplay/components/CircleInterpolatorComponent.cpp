/*
 * Turns the distance between the tracked point and the actor into a value from 0 to 1. The base
 * update calls getInputValue, which measures the distance and passes it with the two template
 * radii to the static valueAt. The radii are compared with the plain world distance, and the
 * actor's scale is not applied to them.
 */
#include "gameplay/components/CircleInterpolatorComponent.h"

#include <algorithm>
#include <cmath>

#include "core/math/AABB.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"

namespace ZOK {

static_assert(CircleInterpolatorComponent::GetClassCRCStatic() == 0xBA81CB26u,
              "class CRC of CircleInterpolatorComponent");
static_assert(CircleInterpolatorComponent_Template::GetClassCRCStatic() == 0x6A69DF6Eu,
              "class CRC of CircleInterpolatorComponent_Template");

f32 CircleInterpolatorComponent::valueAt(f32 dist, f32 innerRadius, f32 outerRadius) {
    // Equal radii would divide by zero: a hard edge instead.
    if (outerRadius == innerRadius)
        return dist <= innerRadius ? 1.f : 0.f;
    // With radii 1 and 2, a distance of 1.5 gives r = 0.5 and the value 0.5, while a distance of 3
    // gives r = 2, clamped to 1, and the value 0. An inner radius larger than the outer one
    // reverses the ramp: with 2 and 1, distance 0 gives 0 and distance 2 gives 1.
    f32 r = (dist - innerRadius) / (outerRadius - innerRadius);
    r = r < 0.f ? 0.f : (r > 1.f ? 1.f : r);
    return 1.f - r;
}

f32 CircleInterpolatorComponent::getInputValue(f32) {
    const CircleInterpolatorComponent_Template* tpl = DynamicCast<CircleInterpolatorComponent_Template>(m_template);
    if (!m_actor || !tpl)
        return m_value;
    // Either radius may be the larger, so the bigger one sizes the square that the actor's
    // relative box must cover.
    const f32 half = std::max(tpl->m_innerRadius, tpl->m_outerRadius);
    m_actor->growRelativeAABB(AABB(Vec2d(-half, -half), Vec2d(half, half)));
    const Vec2d d = getInputPos() - m_actor->get2DPos();
    const f32 sq = d.x * d.x + d.y * d.y;
    const f32 dist = sq > 0.f ? std::sqrt(sq) : 0.f;
    return valueAt(dist, tpl->m_innerRadius, tpl->m_outerRadius);
}

void CircleInterpolatorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    InterpolatorComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_innerRadius);
    serializer->Serialize(nullptr, m_outerRadius);
}

ActorComponent* CircleInterpolatorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) CircleInterpolatorComponent();
}

} // namespace ZOK
