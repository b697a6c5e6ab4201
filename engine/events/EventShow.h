#pragma once
// Asks its receiver to fade its transparency to an alpha over a time: the
// graphic components fade their own alpha, a sub-scene actor fades its
// whole content. A transition time of 0 or less applies the alpha at once.
//
// Record (after the sender): the alpha, then the transition time. The
// colour and end-of-fade fields come with the components that read them.
#include "core/types.h"
#include "engine/events/Event.h"

namespace ZOK {

class EventShow : public Event {
    ZOK_DECLARE_CLASS_CRC(EventShow, Event)
    ZOK_DECLARE_CREATE_NEW(EventShow, MemoryId::mId_Factory)

public:
    EventShow() : m_alpha(1.f), m_transitionTime(0.f) {}
    EventShow(f32 alpha, f32 transitionTime) : m_alpha(alpha), m_transitionTime(transitionTime) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    f32 getAlpha() const { return m_alpha; }
    f32 getTransitionTime() const { return m_transitionTime; }

    f32 m_alpha;          // 1: the target opacity
    f32 m_transitionTime; // 0: seconds of the fade
};

} // namespace ZOK
