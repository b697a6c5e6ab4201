#pragma once
// Events that move players between pages of a level: page exits and page
// changes, doors and the teleports friendly characters follow. The pattern
// is in Bor_GameplayEvents.h.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/Event.h"

namespace ZOK {

// A page exit to the player that activates it; the game manager then runs
// the change-page sequence. Stored: the three points, direction,
// destination door (a 32-bit word), speed, activate checkpoint, flag; the
// source door is run time.
class Bor_EventTriggerChangePage : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventTriggerChangePage, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventTriggerChangePage, MemoryId::mId_Factory)

public:
    Bor_EventTriggerChangePage();
    Bor_EventTriggerChangePage(ObjectRef sender, const Vec3d& enterPoint, const Vec3d& exitPoint,
                               const Vec3d& finalPoint, i32 direction, ActorRef destinationDoor, ActorRef sourceDoor,
                               f32 speed, i32 activateCheckpoint, i32 flag);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Vec3d m_enterPoint; // zero
    Vec3d m_exitPoint;  // zero
    Vec3d m_finalPoint; // zero
    i32 m_direction;    // 0
    ActorRef m_destinationDoor;
    ActorRef m_sourceDoor;    // run time
    f32 m_speed;              // 0
    i32 m_activateCheckpoint; // 0
    i32 m_flag;               // 0
};

// The page-change notification: a trigger for a page exit, and each step
// of the change-page sequences to each travelling player. Stores the
// trigger's fields only.
class Bor_EventChangePage : public EventTrigger {
    ZOK_DECLARE_CLASS_CRC(Bor_EventChangePage, EventTrigger)
    ZOK_DECLARE_CREATE_NEW(Bor_EventChangePage, MemoryId::mId_Factory)

public:
    Bor_EventChangePage()
        : m_stage(0), m_value0(0), m_pagePos(), m_float0(0.f), m_float1(0.f), m_value1(0), m_value2(0), m_value3(0),
          m_flag(1), m_value4(0) {}

    i32 m_stage;     // 0
    i32 m_value0;    // 0
    Vec3d m_pagePos; // zero
    f32 m_float0;    // 0
    f32 m_float1;    // 0
    i32 m_value1;    // 0
    i32 m_value2;    // 0
    i32 m_value3;    // 0
    i32 m_flag;      // 1
    i32 m_value4;    // 0
    // What the change-page sequences tell each travelling player (run time):
    // the travel starts, ends, or the door refuses him; where he walks to
    // after the door and the push out of it (zero: he walks); the doors;
    // whether he fades out and in.
    i32 m_enter = 0;
    i32 m_exit = 0;
    i32 m_refuse = 0;
    Vec2d m_exitPoint = Vec2d(0.f, 0.f);
    Vec2d m_ejectForce = Vec2d(0.f, 0.f);
    ActorRef m_sourceDoor;
    ActorRef m_destinationDoor;
    i32 m_fade = 0;
    // The travel is over (the door's effects end); the door plays its
    // effect for the second traveller.
    i32 m_done = 0;
    i32 m_doorFx = 0;
};

// Asked of a page exit by the change-page sequences: its points for the
// player.
class Bor_EventChangePageQueryPoints : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventChangePageQueryPoints, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventChangePageQueryPoints, MemoryId::mId_Factory)

public:
    Bor_EventChangePageQueryPoints() : m_firstPoint(), m_secondPoint(), m_value(0) {}

    Vec3d m_firstPoint;  // answer: zero
    Vec3d m_secondPoint; // answer: zero
    i32 m_value;         // answer: 0
};

// A door to the player or friendly character entering it. Stored: door.
class Bor_EventTriggerEnterDoor : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventTriggerEnterDoor, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventTriggerEnterDoor, MemoryId::mId_Factory)

public:
    Bor_EventTriggerEnterDoor() : m_door(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_door; // 0
};

// Asked of a door (or a cage): where to enter and leave.
class Bor_EventQueryDoorData : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryDoorData, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryDoorData, MemoryId::mId_Factory)

public:
    Bor_EventQueryDoorData() : m_entryPoint(), m_exitPoint(), m_flag(0) {}
    void setData(const Vec2d& entryPoint, const Vec2d& exitPoint, i32 flag) {
        m_entryPoint = entryPoint;
        m_exitPoint = exitPoint;
        m_flag = flag;
    }

    Vec2d m_entryPoint; // answer: zero
    Vec2d m_exitPoint;  // answer: zero
    i32 m_flag;         // answer: 0
};

// The change-page and hidden-area sequences to friendly characters: a
// player went through.
class Bor_EventTeleportUsed : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventTeleportUsed, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventTeleportUsed, MemoryId::mId_Factory)

public:
    Bor_EventTeleportUsed() : m_usedObject(), m_destination() {}
    Bor_EventTeleportUsed(ObjectRef sender, ObjectRef usedObject, const Vec2d& destination)
        : m_usedObject(usedObject), m_destination(destination) {
        m_sender = sender;
    }

    ObjectRef m_usedObject;
    Vec2d m_destination; // zero
};

} // namespace ZOK
