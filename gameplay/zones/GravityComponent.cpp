/*
 * Pins both class CRCs at compile time and creates the component for its template; all zone
 * handling is inherited.
 */
#include "gameplay/zones/GravityComponent.h"

namespace ZOK {

static_assert(GravityComponent::GetClassCRCStatic() == 0xBF680BCEu, "class CRC of GravityComponent");
static_assert(GravityComponent_Template::GetClassCRCStatic() == 0xCB68B674u, "class CRC of GravityComponent_Template");

ActorComponent* GravityComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) GravityComponent();
}

} // namespace ZOK
