#pragma once
// The bonus skull: an indicator in the screen's top-right corner. Hidden
// until a Bor_EventShowUI, it then pulses (grows from its rest size to its
// peak, holds, shrinks back, fading to half alpha at the peak), stays shown
// for its display time, plays its closing animation and hides again. A
// checkpoint reload hides it.
//
// Placed every update from the screen size: its size is a fraction of the
// smaller screen dimension, its centre half a size in from the top and
// right edges.
//
// Bor_AIBonusSkullBehavior_Template's fields, after the behaviour name: rest
// size and peak size (fractions of the smaller screen dimension), pulse rise
// (and fall) time, pulse hold time, display time after the pulse (seconds).
//
// Main thread only.
#include "engine/events/IEventListener.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

class Bor_AIBonusSkullBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBonusSkullBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(Bor_AIBonusSkullBehavior_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIBehavior* createAIBehavior() const override;

    f32 m_restSize = 0.33f;
    f32 m_peakSize = 0.5f;
    f32 m_riseTime = 1.5f; // seconds; the fall takes as long
    f32 m_holdTime = 1.f;  // seconds
    f32 m_showTime = 10.f; // seconds after the pulse
};

class Bor_AIBonusSkullBehavior : public AIBehavior, public IEventListener {
    ZOK_DECLARE_CLASS_CRC(Bor_AIBonusSkullBehavior, AIBehavior)

public:
    enum State_t : u32 { State_None = 0, State_Hidden = 1, State_Pulse = 2, State_Shown = 3, State_Closing = 4 };
    // The presence inputs "e1Presence" to "e4Presence".
    static constexpr u32 PresenceInputs = 4;

    Bor_AIBonusSkullBehavior() = default;
    ~Bor_AIBonusSkullBehavior() override;
    IRTTIObject* CreateNewObject() const override { return nullptr; }

    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override { resetState(); }
    void update(f32 dt) override;
    void onEvent(Event* event) override;

    void resetState() { setState(State_Hidden); }
    // The size and colour at t seconds into the pulse; 1 once it is over.
    int updatePulse(f32 t);

    State_t getState() const { return m_state; }
    f32 getTimeInState() const { return m_timeInState; }
    f32 getCurrentSize() const { return m_currentSize; }
    u32 getCount() const { return m_count; }

private:
    const Bor_AIBonusSkullBehavior_Template* getSkullTemplate() const;
    void setState(State_t state);
    void place();

    State_t m_state = State_None;
    f32 m_timeInState = 0.f;
    f32 m_currentSize = 0.33f;
    u32 m_count = 0;
    i32 m_registered = 0;
};

} // namespace ZOK
