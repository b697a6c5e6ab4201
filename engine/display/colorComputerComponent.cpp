/*
 * Sets the component's defaults, serialises its five stored fields after the base class's, and
 * lets the template create the component.
 */
#include "engine/display/colorComputerComponent.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

static_assert(colorComputerComponent::GetClassCRCStatic() == 0xD052E936u, "class CRC of colorComputerComponent");
static_assert(colorComputerComponent_Template::GetClassCRCStatic() == 0x4A519C73u,
              "class CRC of colorComputerComponent_Template");

colorComputerComponent::colorComputerComponent()
    : m_firstValue(10.f), m_secondValue(-10.f), m_firstColor(1.f, 1.f, 1.f, 0.f), m_secondColor(1.f, 1.f, 1.f, 1.f),
      m_mode(0), m_extraA(5.f), m_extraB(5.f) {}

void colorComputerComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // One bit of the mask is enough to go on; with none, only the base class's part is handled.
    if (!(u32(flags) & ESerializeFlag_DataOrEdit))
        return;
    // Reading and writing share this sequence, so reordering the calls would no longer match data
    // already written.
    serializer->Serialize(nullptr, m_firstValue);
    serializer->Serialize(nullptr, m_secondValue);
    serializer->Serialize(nullptr, m_firstColor);
    serializer->Serialize(nullptr, m_secondColor);
    serializer->Serialize(nullptr, m_mode);
}

// The new component is returned as a bare pointer, so releasing it falls to the caller's side.
ActorComponent* colorComputerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) colorComputerComponent();
}

} // namespace ZOK
