/*
 * Computes a weight for a point against an inner and an outer box: 1 inside the inner one, falling
 * linearly towards the outer edges. geometry brings the point and both boxes into one frame.
 * canUpdate uses it to tell whether the stored weight can still change, and getInputValue to
 * compute and store that weight. Update itself only grows the actor's bounds by both boxes before
 * handing over to InterpolatorComponent.
 */
#include "gameplay/components/BoxInterpolatorComponent.h"

#include <algorithm>
#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"

namespace ZOK {

static_assert(BoxInterpolatorComponent::GetClassCRCStatic() == 0xF51360DAu, "class CRC of BoxInterpolatorComponent");
static_assert(BoxInterpolatorComponent_Template::GetClassCRCStatic() == 0x71F87656u,
              "class CRC of BoxInterpolatorComponent_Template");

namespace {
const BoxInterpolatorComponent_Template* boxTemplate(const TemplateActorComponent* t) {
    return DynamicCast<BoxInterpolatorComponent_Template>(t);
}

// The corners are sorted again because a negative scale swaps them: x from -1 to 3 at scale -2
// gives 2 and -6, stored as -6 to 2.
AABB boxScaled(const AABB& box, const Vec2d& scale) {
    const Vec2d a(box.getMin().x * scale.x, box.getMin().y * scale.y);
    const Vec2d b(box.getMax().x * scale.x, box.getMax().y * scale.y);
    return AABB(Vec2d(std::min(a.x, b.x), std::min(a.y, b.y)), Vec2d(std::max(a.x, b.x), std::max(a.y, b.y)));
}

bool boxContains(const AABB& box, const Vec2d& p) {
    return p.x >= box.getMin().x && p.x <= box.getMax().x && p.y >= box.getMin().y && p.y <= box.getMax().y;
}

// 1 minus the clamped ratio; 1 for a side of width 0.
f32 boxSideValue(f32 p, f32 inner, f32 outer) {
    // The width keeps its sign, so one formula serves opposite sides. Inner 2, outer 6 and p 3
    // give a ratio of 0.25 and a result of 0.75, and so do -2, -6 and -3.
    const f32 width = outer - inner;
    if (width == 0.f)
        return 1.f;
    f32 r = (p - inner) / width;
    r = r < 0.f ? 0.f : (r > 1.f ? 1.f : r);
    return 1.f - r;
}
} // namespace

// Uses the actor and the template untested, so callers must check both first.
void BoxInterpolatorComponent::geometry(Vec2d& p, AABB& inner, AABB& outer) const {
    const BoxInterpolatorComponent_Template* tpl = boxTemplate(m_template);
    const Vec2d d = getInputPos() - m_actor->get2DPos();
    // The point is turned back by the negated angle so that the boxes can stay upright. With a
    // quarter turn, an offset of (0, 2) becomes (2, 0).
    const f32 a = -(tpl->m_angle.ToRadians() + m_actor->getAngle());
    const f32 c = std::cos(a), s = std::sin(a);
    p = Vec2d(d.x * c - d.y * s, d.x * s + d.y * c);
    inner = boxScaled(tpl->m_innerBox, m_actor->getScale());
    outer = boxScaled(tpl->m_outerBox, m_actor->getScale());
}

bool BoxInterpolatorComponent::canUpdate() const {
    if (!m_actor || !boxTemplate(m_template))
        return false;
    Vec2d p;
    AABB inner, outer;
    geometry(p, inner, outer);
    // Outside the outer box, updates go on only until the stored value has reached 0, and inside
    // the inner box until it has reached 1. In between, any movement may change it.
    if (!boxContains(outer, p))
        return m_boxValue > 0.f;
    if (boxContains(inner, p))
        return m_boxValue < 1.f;
    return true;
}

f32 BoxInterpolatorComponent::getInputValue(f32) {
    if (!m_actor || !boxTemplate(m_template))
        return m_boxValue;
    Vec2d p;
    AABB inner, outer;
    geometry(p, inner, outer);
    const f32 left = boxSideValue(p.x, inner.getMin().x, outer.getMin().x);
    const f32 right = boxSideValue(p.x, inner.getMax().x, outer.getMax().x);
    const f32 bottom = boxSideValue(p.y, inner.getMin().y, outer.getMin().y);
    const f32 top = boxSideValue(p.y, inner.getMax().y, outer.getMax().y);
    // The side on which the point is farthest out decides: 1, 0.75, 1 and 0.5 give 0.5.
    m_boxValue = std::min(std::min(left, right), std::min(bottom, top));
    return m_boxValue;
}

void BoxInterpolatorComponent::Update(f32 dt) {
    const BoxInterpolatorComponent_Template* tpl = boxTemplate(m_template);
    if (m_actor && tpl) {
        // Here the boxes are turned instead of the point, so the angle is not negated as it is in
        // geometry.
        const f32 angle = tpl->m_angle.ToRadians() + m_actor->getAngle();
        AABB inner = boxScaled(tpl->m_innerBox, m_actor->getScale());
        AABB outer = boxScaled(tpl->m_outerBox, m_actor->getScale());
        inner.RotateAround(angle, Vec2d(0.f, 0.f));
        outer.RotateAround(angle, Vec2d(0.f, 0.f));
        m_actor->growRelativeAABB(inner);
        m_actor->growRelativeAABB(outer);
    }
    InterpolatorComponent::Update(dt);
}

void BoxInterpolatorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    InterpolatorComponent_Template::SerializeImpl(serializer, flags);
    m_innerBox.Serialize(serializer, flags);
    m_outerBox.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_angle);
}

ActorComponent* BoxInterpolatorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) BoxInterpolatorComponent();
}

} // namespace ZOK
