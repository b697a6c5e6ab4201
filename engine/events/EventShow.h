#pragma once
// Asks its receiver to fade its transparency to an alpha over a time: the
// graphic components fade their own alpha, a sub-scene actor fades its
// whole content. A transition time of 0 or less applies the alpha at once.
//
// When the fade ends the receiver disables its actor if disable-when-done is
// set, otherwise requests its destruction if destroy-when-done is set; the
// colour is taken when change-color is set.
//
// Record (after the sender): alpha, transition time, change color, color,
// then disable when done before destroy when done (the reverse of the
// members' order).
#include "core/math/Color.h"
#include "core/types.h"
#include "engine/events/Event.h"

namespace ZOK {

class EventShow : public Event {
    ZOK_DECLARE_CLASS_CRC(EventShow, Event)
    ZOK_DECLARE_CREATE_NEW(EventShow, MemoryId::mId_Factory)

public:
    EventShow()
        : m_alpha(1.f), m_transitionTime(0.f), m_changeColor(0), m_color(1.f, 1.f, 1.f, 1.f), m_destroyWhenDone(0),
          m_disableWhenDone(0) {}
    EventShow(f32 alpha, f32 transitionTime)
        : m_alpha(alpha), m_transitionTime(transitionTime), m_changeColor(0), m_color(1.f, 1.f, 1.f, 1.f),
          m_destroyWhenDone(0), m_disableWhenDone(0) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    f32 getAlpha() const { return m_alpha; }
    f32 getTransitionTime() const { return m_transitionTime; }
    void setAlpha(f32 v) { m_alpha = v; }
    void setTransitionTime(f32 v) { m_transitionTime = v; }
    i32 getChangeColor() const { return m_changeColor; }
    void setChangeColor(i32 v) { m_changeColor = v; }
    const Color& getColor() const { return m_color; }
    void setColor(const Color& v) { m_color = v; }
    i32 getDestroyWhenDone() const { return m_destroyWhenDone; }
    void setDestroyWhenDone(i32 v) { m_destroyWhenDone = v; }
    i32 getDisableWhenDone() const { return m_disableWhenDone; }
    void setDisableWhenDone(i32 v) { m_disableWhenDone = v; }

    f32 m_alpha;           // 1: the target opacity
    f32 m_transitionTime;  // 0: seconds of the fade
    i32 m_changeColor;     // 0
    Color m_color;         // white: the colour factor taken when m_changeColor
    i32 m_destroyWhenDone; // 0
    i32 m_disableWhenDone; // 0: wins over m_destroyWhenDone
};

} // namespace ZOK
