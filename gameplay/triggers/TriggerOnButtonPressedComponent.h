#pragma once
// A trigger that fires only while a player inside its detector holds every
// configured pad button. Every actor of the list enters again on each such
// frame (subject to the one-shot rule); it never sends its exit event.
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

class TriggerOnButtonPressedComponent_Template : public TriggerComponent_Template {
    ZOK_DECLARE_CLASS_CRC(TriggerOnButtonPressedComponent_Template, TriggerComponent_Template)
    ZOK_DECLARE_CREATE_NEW(TriggerOnButtonPressedComponent_Template, MemoryId::mId_Factory)

public:
    // The trigger's fields, then buttons.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override;

    SafeArray<u32, 4, MemoryId::mId_SafeArray> m_buttons;
};

class TriggerOnButtonPressedComponent : public TriggerComponent {
    ZOK_DECLARE_CLASS_CRC(TriggerOnButtonPressedComponent, TriggerComponent)
    ZOK_DECLARE_CREATE_NEW(TriggerOnButtonPressedComponent, MemoryId::mId_Factory)

public:
    static constexpr u32 PadButtonCount = 32;

    void onActorLoaded(Pickable::HotReloadType type) override;
    void checkSendEvent(DetectedActorList& current) override;

    const SafeArray<u32, 4, MemoryId::mId_SafeArray>& getButtons() const { return m_buttons; }

private:
    SafeArray<u32, 4, MemoryId::mId_SafeArray> m_buttons;
};

} // namespace ZOK
