/*
 * After the base class has loaded, the trigger looks on its own actor for a
 * PhantomDetectorComponent and, if there is one, makes it the detector and clears the player
 * detector. Without one, the base class's bindings stay as they are.
 */
#include "gameplay/triggers/PhantomTriggerComponent.h"

#include "gameplay/triggers/PhantomDetectorComponent.h"

namespace ZOK {

ActorComponent* PhantomTriggerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PhantomTriggerComponent();
}

u32 PhantomTriggerComponent_Template::getComponentClassCRC() const {
    return PhantomTriggerComponent::GetClassCRCStatic();
}

void PhantomTriggerComponent::onActorLoaded(Pickable::HotReloadType type) {
    TriggerComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    if (PhantomDetectorComponent* detector = m_actor->GetComponent<PhantomDetectorComponent>()) {
        m_detector = detector;
        m_shapeDetector = detector;
        m_playerDetector = nullptr;
    }
}

} // namespace ZOK
