#pragma once
// Stargates: the gate to the player that uses it, the stargate sequence's
// stages to the players, and the players' answers when a stage is done.
// The pattern is in Bor_GameplayEvents.h.
#include "core/math/Spline.h"
#include "core/math/Vec3d.h"
#include "engine/events/Event.h"

namespace ZOK {

// A stargate to the player that uses it; the game manager then runs the
// stargate sequence. Stored: start position, speed.
class Bor_EventTriggerStargate : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventTriggerStargate, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventTriggerStargate, MemoryId::mId_Factory)

public:
    Bor_EventTriggerStargate() : m_startPos(), m_speed(0.f) {}
    Bor_EventTriggerStargate(ObjectRef sender, const Vec3d& startPos, f32 speed)
        : m_startPos(startPos), m_speed(speed) {
        m_sender = sender;
    }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Vec3d m_startPos; // zero
    f32 m_speed;      // 0
};

// The stargate sequence to each player at each stage; the player's
// stargate state follows the path. Copies hold their own path.
class Bor_EventStargateUse : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventStargateUse, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventStargateUse, MemoryId::mId_Factory)

public:
    Bor_EventStargateUse() : m_path(), m_stage(0), m_firstPos(), m_secondPos(), m_value(0) {}

    Spline m_path;     // run time, empty
    i32 m_stage;       // 0
    Vec3d m_firstPos;  // zero
    Vec3d m_secondPos; // zero
    i32 m_value;       // 0
};

// A player's stargate state to the sequence: a stage is finished.
class Bor_EventStargateStageFinished : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventStargateStageFinished, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventStargateStageFinished, MemoryId::mId_Factory)

public:
    Bor_EventStargateStageFinished() : m_value0(0), m_value1(0) {}

    i32 m_value0; // 0
    i32 m_value1; // 0
};

} // namespace ZOK
