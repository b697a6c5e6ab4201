/*
 * Converts a bone's angle into a procedural animation cursor each time the actor reports
 * EventAnimUpdated. onActorLoaded registers for that event and caches the animation component;
 * processAnimUpdated then finds the bone and passes its angle to cursorFor, which does the
 * arithmetic alone. Whenever a step has no result, nothing is written and the earlier cursor
 * stays.
 */
#include "gameplay/anim/PlayAnimBasedOnBoneAngleComponent.h"

#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

bool PlayAnimBasedOnBoneAngleComponent::cursorFor(f32 boneAngle, f32 minAngle, f32 maxAngle, f32& cursor) {
    const f32 range = getShortestAngleDelta(minAngle, maxAngle);
    if (range == 0.f)
        return false;
    f32 current = getShortestAngleDelta(minAngle, boneAngle);
    // The range is signed, so the clamp is mirrored for a negative one. From 1 to 0 radians the
    // range is -1; a bone at 0.25 gives -0.75, and -0.75 / -1 is a cursor of 0.75.
    if (range > 0.f)
        current = current < 0.f ? 0.f : (current > range ? range : current);
    else
        current = current > 0.f ? 0.f : (current < range ? range : current);
    cursor = current / range;
    return true;
}

void PlayAnimBasedOnBoneAngleComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_actor->registerEvent(EventAnimUpdated::GetClassCRCStatic(), this);
    m_animLightComponent = m_actor->GetComponent<AnimLightComponent>();
}

void PlayAnimBasedOnBoneAngleComponent::onEvent(Event* event) {
    if (EventAnimUpdated* updated = DynamicCast<EventAnimUpdated>(event))
        processAnimUpdated(updated);
}

void PlayAnimBasedOnBoneAngleComponent::processAnimUpdated(EventAnimUpdated*) {
    const PlayAnimBasedOnBoneAngleComponent_Template* tpl =
        DynamicCast<PlayAnimBasedOnBoneAngleComponent_Template>(m_template);
    if (!tpl || !m_animLightComponent || !m_animLightComponent->isLoaded())
        return;
    const i32 index = m_animLightComponent->getBoneIndex(tpl->m_boneName);
    if (index < 0)
        return;
    // A negative index must be rejected before this cast, which would turn it into a huge unsigned
    // one.
    const AnimBoneDyn* bone = m_animLightComponent->getBone(u32(index));
    if (!bone)
        return;
    f32 cursor = 0.f;
    if (cursorFor(bone->m_angle, tpl->m_minAngle.ToRadians(), tpl->m_maxAngle.ToRadians(), cursor))
        m_animLightComponent->setProceduralCursor(cursor);
}

void PlayAnimBasedOnBoneAngleComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The order of these calls is the record's layout.
    serializer->Serialize(nullptr, m_boneName);
    serializer->Serialize(nullptr, m_minAngle);
    serializer->Serialize(nullptr, m_maxAngle);
}

ActorComponent* PlayAnimBasedOnBoneAngleComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PlayAnimBasedOnBoneAngleComponent();
}

} // namespace ZOK
