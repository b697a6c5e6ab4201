/*
 * Switches an actor between two animations according to whether its detector holds anyone. Loading
 * looks up the two sibling components and plays the idle animation. Each update then compares the
 * detector's state with the one stored in m_isTriggered and acts only on a difference.
 */
#include "gameplay/anim/AnimTriggeredComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "gameplay/triggers/DetectorComponent.h"

namespace ZOK {

void AnimTriggeredComponent::onActorLoaded(Pickable::HotReloadType) {
    const AnimTriggeredComponent_Template* tpl = DynamicCast<AnimTriggeredComponent_Template>(m_template);
    if (!m_actor || !tpl)
        return;
    m_animatedComponent = m_actor->GetComponent<AnimatedComponent>();
    m_detectorComponent = m_actor->GetComponent<DetectorComponent>();
    if (m_animatedComponent && tpl->m_idleAnim.isValid())
        m_animatedComponent->setAnim(tpl->m_idleAnim, 0xFFFFFFFFu);
}

void AnimTriggeredComponent::Update(f32) {
    const AnimTriggeredComponent_Template* tpl = DynamicCast<AnimTriggeredComponent_Template>(m_template);
    // A locked animation returns before the new state is stored, so a change made meanwhile still
    // counts as one after the lock ends, provided it lasts that long.
    if (!tpl || !m_animatedComponent || !m_detectorComponent || m_animatedComponent->isAnimLocked())
        return;
    const int detected = m_detectorComponent->getActorsInside().size() != 0 ? 1 : 0;
    if (detected == m_isTriggered)
        return;
    // Stored even if the animation chosen below has no valid id; nothing is started then, and
    // nothing is tried again until the next change.
    m_isTriggered = detected;
    const StringID& anim = detected ? tpl->m_triggeredAnim : tpl->m_idleAnim;
    if (anim.isValid())
        m_animatedComponent->setAnim(anim, 0xFFFFFFFFu);
}

void AnimTriggeredComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_triggeredAnim);
    serializer->Serialize(nullptr, m_idleAnim);
}

ActorComponent* AnimTriggeredComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) AnimTriggeredComponent();
}

} // namespace ZOK
