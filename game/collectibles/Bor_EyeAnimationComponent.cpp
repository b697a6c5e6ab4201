/*
 * Turns the offset between an eye centre and the closest living player into two animation input
 * values. Loading finds the animated component, and the resource step then resolves the two input
 * indices from the template's names. Each frame wantedValues gives the goal, m_values moves a
 * fraction of the way to it, and the result is written into the animation's inputs.
 */
#include "game/collectibles/Bor_EyeAnimationComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

// The fields are read by position, so the order of these calls is the record's layout.
void Bor_EyeAnimationComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_smoothing);
    serializer->Serialize(nullptr, m_horizontalInput);
    serializer->Serialize(nullptr, m_verticalInput);
    serializer->Serialize(nullptr, m_inputMin);
    serializer->Serialize(nullptr, m_inputMax);
    serializer->Serialize(nullptr, m_targetOffset);
    serializer->Serialize(nullptr, m_eyeOffset);
    serializer->Serialize(nullptr, m_distanceScale);
}

ActorComponent* Bor_EyeAnimationComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_EyeAnimationComponent();
}

const Bor_EyeAnimationComponent_Template* Bor_EyeAnimationComponent::tpl() const {
    return DynamicCast<Bor_EyeAnimationComponent_Template>(getTemplate());
}

void Bor_EyeAnimationComponent::onActorLoaded(Pickable::HotReloadType) {
    m_animated = m_actor ? m_actor->GetComponent<AnimatedComponent>() : nullptr;
    m_values = Vec2d(0.f, 0.f);
}

void Bor_EyeAnimationComponent::onResourceReady() {
    // The flag is set only after both lookups ran, so a call that comes before the animation or
    // template is there leaves a later one free to try again.
    if (m_resolved)
        return;
    const Bor_EyeAnimationComponent_Template* t = tpl();
    if (!m_animated || !t)
        return;
    m_horizontalIndex = m_animated->findInputIndex(t->m_horizontalInput);
    m_verticalIndex = m_animated->findInputIndex(t->m_verticalInput);
    m_resolved = true;
}

namespace {

// One axis: the distance in input units against the range's half width,
// and the centre value for a range that has no width.
f32 axisHalf(f32 lo, f32 hi) { return 0.5f * (hi - lo); }

} // namespace

Vec2d Bor_EyeAnimationComponent::wantedValues(const Bor_EyeAnimationComponent_Template& t, const Vec2d& target,
                                              const Vec2d& eyeCentre, f32 actorAngle) {
    // Turning by the negative angle brings the world offset into the actor's own frame, so a
    // tilted actor still looks the right way.
    Vec2d d = (target - eyeCentre).Rotate(-actorAngle) * t.m_distanceScale;
    d.y = -d.y;
    const Vec2d half(axisHalf(t.m_inputMin.x, t.m_inputMax.x), axisHalf(t.m_inputMin.y, t.m_inputMax.y));
    const Vec2d centre((t.m_inputMin.x + t.m_inputMax.x) * 0.5f, (t.m_inputMin.y + t.m_inputMax.y) * 0.5f);
    // An axis without width has nowhere to move: its centre value.
    Vec2d n(half.x != 0.f ? d.x / half.x : 0.f, half.y != 0.f ? d.y / half.y : 0.f);
    // Both axes shrink together, which keeps the direction. With inputs from 0 to 1 and scale 0.1,
    // an offset of (3, 0) gives n = (0.6, 0) and values (0.8, 0.5); an offset of (10, 10) gives n
    // = (2, -2), cut to about (0.71, -0.71).
    const f32 length = n.norm();
    if (length > 1.f)
        n = n * (1.f / length);
    // A NaN let through here would stay in m_values, since smoothing builds on the previous value.
    if (!std::isfinite(n.x) || !std::isfinite(n.y))
        n = Vec2d(0.f, 0.f);
    return Vec2d(n.x * half.x + centre.x, n.y * half.y + centre.y);
}

void Bor_EyeAnimationComponent::Update(f32) {
    const Bor_EyeAnimationComponent_Template* t = tpl();
    if (!m_actor || !t)
        return;
    Actor* player = AIUtils::getClosestLivePlayer(m_actor);
    if (!player)
        return;
    const Vec2d target = player->get2DPos() + t->m_targetOffset;
    const Vec2d& scale = m_actor->getScale();
    // The offset is scaled before it is turned, so the scale acts along the actor's own axes.
    const Vec2d eyeCentre =
        m_actor->get2DPos() + Vec2d(t->m_eyeOffset.x * scale.x, t->m_eyeOffset.y * scale.y).Rotate(m_actor->getAngle());
    const Vec2d wanted = wantedValues(*t, target, eyeCentre, m_actor->getAngle());
    // The fraction applies per call, not per second: with 0.5 and a goal of 0.8, a value of 0 goes
    // to 0.4, 0.6, 0.7.
    m_values = m_values + (wanted - m_values) * t->m_smoothing;
    if (!m_animated)
        return;
    SafeArray<Input>& inputs = m_animated->getInputs();
    // An index is -1 until it is resolved, so the sign is tested before the cast to unsigned.
    if (m_horizontalIndex >= 0 && u32(m_horizontalIndex) < inputs.size())
        inputs[u32(m_horizontalIndex)].setFromF32(m_values.x);
    if (m_verticalIndex >= 0 && u32(m_verticalIndex) < inputs.size())
        inputs[u32(m_verticalIndex)].setFromF32(m_values.y);
}

} // namespace ZOK
