/*
 * Checks both class CRCs at compile time and makes the template's component; the base class
 * handles the zones.
 */
#include "gameplay/zones/WindComponent.h"

namespace ZOK {

static_assert(WindComponent::GetClassCRCStatic() == 0x4FE542FFu, "class CRC of WindComponent");
static_assert(WindComponent_Template::GetClassCRCStatic() == 0xCB67A691u, "class CRC of WindComponent_Template");

ActorComponent* WindComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) WindComponent();
}

} // namespace ZOK
