/*
 * Ties the template to its component: the template both creates the controller and reports that
 * controller's class CRC.
 */
#include "game/ai/Bor_GroundAIControllerComponent.h"

namespace ZOK {

ActorComponent* Bor_GroundAIControllerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_GroundAIControllerComponent();
}

u32 Bor_GroundAIControllerComponent_Template::getComponentClassCRC() const {
    return Bor_GroundAIControllerComponent::GetClassCRCStatic();
}

} // namespace ZOK
