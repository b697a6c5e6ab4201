#include "engine/display/DummyComponent.h"

namespace ZOK {

static_assert(DummyComponent::GetClassCRCStatic() == 0xB0493A6Eu, "class CRC of DummyComponent");
static_assert(DummyComponent_Template::GetClassCRCStatic() == 0x7DF03683u, "class CRC of DummyComponent_Template");

ActorComponent* DummyComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DummyComponent();
}

} // namespace ZOK
