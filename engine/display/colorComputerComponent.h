#pragma once
// Carries colour parameters with an actor's record: two values, two colours
// and a mode. Nothing reads them here; the component only keeps them with
// the actor's data. Its template has no field.
#include "core/math/Color.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class colorComputerComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(colorComputerComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(colorComputerComponent, MemoryId::mId_Factory)

public:
    colorComputerComponent();

    // Instance data (any bit of 0xC3): first value, second value, first
    // colour, second colour, mode.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }

    f32 m_firstValue;    // 10
    f32 m_secondValue;   // -10
    Color m_firstColor;  // (1, 1, 1, 0)
    Color m_secondColor; // white
    u32 m_mode;          // 0
    f32 m_extraA;        // 5, not serialised
    f32 m_extraB;        // 5, not serialised
};

class colorComputerComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(colorComputerComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(colorComputerComponent_Template, MemoryId::mId_Factory)

public:
    colorComputerComponent_Template() {}

    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return colorComputerComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
