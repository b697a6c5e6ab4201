#pragma once
// The game cameras' events: the camera limiter query the game's camera
// director sends its main camera every frame, and the shooter camera's
// transition notification. The pattern is in Bor_GameplayEvents.h.
#include "engine/events/Event.h"
#include "game/manager/Bor_CameraLimiterData.h"

namespace ZOK {

// Asked of the main camera at the end of every camera pass; the camera (or
// the actor it passes the query to) fills the record and sets the answered
// flag. Stored after the event's fields: the record, then the flag.
class Bor_EventQueryCameraLimiter : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryCameraLimiter, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryCameraLimiter, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Bor_CameraLimiterData m_data; // starts at the defaults
    i32 m_answered = 0;
};

// Broadcast game-wide when a shooter camera transition's notification
// falls due. Stored: duration, type, z.
class Bor_EventShooterCamera_TransitionNotify : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventShooterCamera_TransitionNotify, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventShooterCamera_TransitionNotify, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    f32 m_duration = 0.f; // seconds
    i32 m_type = 0;       // the transition's shape, 0 to 5
    f32 m_z = 0.f;        // the camera actor's depth the transition goes to
};

} // namespace ZOK
