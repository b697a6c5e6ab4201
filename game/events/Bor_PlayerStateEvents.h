#pragma once
// The hero's events of scripted moves, transitions and special states:
// walking to a point, door teleports, scale doors, funnels and tunnels,
// geysers, pedestals, water hands, pipes, dances, animations played on
// request, the super punch, hurt notices and victory. The pattern is in
// Bor_GameplayEvents.h; every class here stores only its base's fields.
#include "core/container/FixedArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/Event.h"

namespace ZOK {

// A game-manager sequence to a player: walk to the point.
class Bor_EventMoveToPoint : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventMoveToPoint, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventMoveToPoint, MemoryId::mId_Factory)

public:
    Bor_EventMoveToPoint() : m_point() {}

    Vec2d m_point; // zero
};

class Bor_EventResetMoveToPoint : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventResetMoveToPoint, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventResetMoveToPoint, MemoryId::mId_Factory)
};

class Bor_EventQueryReachedMoveToPoint : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryReachedMoveToPoint, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryReachedMoveToPoint, MemoryId::mId_Factory)

public:
    Bor_EventQueryReachedMoveToPoint() : m_reached(0) {}

    i32 m_reached; // answer: 0
};

// A door teleport to the player that uses it. Stores the teleport's flag
// only.
class Bor_DoorTeleport : public EventTeleport {
    ZOK_DECLARE_CLASS_CRC(Bor_DoorTeleport, EventTeleport)
    ZOK_DECLARE_CREATE_NEW(Bor_DoorTeleport, MemoryId::mId_Factory)

public:
    Bor_DoorTeleport() : m_value0(0.f), m_value1(0.f) {}
    Bor_DoorTeleport(const Vec3d& position, f32 angle, f32 value0, f32 value1) : m_value0(value0), m_value1(value1) {
        m_position = position;
        m_angle = angle;
    }

    f32 m_value0; // 0
    f32 m_value1; // 0
};

// A scale door to a player: a pending scale-door entry.
class Bor_EventScaleDoorTrigger : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventScaleDoorTrigger, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventScaleDoorTrigger, MemoryId::mId_Factory)

public:
    Bor_EventScaleDoorTrigger() : m_value0(0), m_position(), m_scale(1.f), m_value1(0) {}

    i32 m_value0;     // 0
    Vec2d m_position; // zero
    f32 m_scale;      // 1
    i32 m_value1;     // 0
};

// A scale funnel as it starts: a pending funnel move.
class Bor_EventScaleFunnelTrigger : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventScaleFunnelTrigger, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventScaleFunnelTrigger, MemoryId::mId_Factory)

public:
    Bor_EventScaleFunnelTrigger() : m_value(0), m_float(0.f), m_position() {}

    i32 m_value;      // 0
    f32 m_float;      // 0
    Vec2d m_position; // zero
};

// A scale tunnel, each update, to the player inside.
class Bor_EventScaleTunnelTrigger : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventScaleTunnelTrigger, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventScaleTunnelTrigger, MemoryId::mId_Factory)

public:
    Bor_EventScaleTunnelTrigger() : m_scale(1.f), m_ratio(0.f) {}

    f32 m_scale; // 1
    f32 m_ratio; // 0
};

// Asked by a player bouncing in a wind tunnel.
class Bor_EventQueryWindTunnelInfo : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryWindTunnelInfo, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryWindTunnelInfo, MemoryId::mId_Factory)

public:
    Bor_EventQueryWindTunnelInfo() : m_first(), m_second(), m_tunnel(-1) {}

    Vec2d m_first;  // answer: zero
    Vec2d m_second; // answer: zero
    i32 m_tunnel;   // answer: -1
};

// Whether the asking player stands on a geyser.
class Bor_EventQueryGeyserBehavior : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryGeyserBehavior, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryGeyserBehavior, MemoryId::mId_Factory)

public:
    Bor_EventQueryGeyserBehavior() : m_value(0) {}

    i32 m_value; // answer: 0
};

// Asked by a falling player of a geyser platform.
class Bor_EventQueryCanJumpFromCurrent : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryCanJumpFromCurrent, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryCanJumpFromCurrent, MemoryId::mId_Factory)

public:
    Bor_EventQueryCanJumpFromCurrent() : m_posX(0.f), m_posY(0.f), m_canJump(0) {}

    f32 m_posX;    // 0
    f32 m_posY;    // 0
    i32 m_canJump; // answer: 0
};

// Asked by a jumping player of the owner of the polyline it leaves.
class Bor_EventQueryDisableAirControlInfo : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryDisableAirControlInfo, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryDisableAirControlInfo, MemoryId::mId_Factory)

public:
    Bor_EventQueryDisableAirControlInfo() : m_flag0(0), m_flag1(0), m_flag2(1), m_value0(0.f), m_value1(0.f) {}

    i32 m_flag0;  // answer: 0
    i32 m_flag1;  // answer: 0
    i32 m_flag2;  // answer: 1
    f32 m_value0; // answer: 0
    f32 m_value1; // answer: 0
};

class Bor_EventQueryPaintTrail : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryPaintTrail, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryPaintTrail, MemoryId::mId_Factory)

public:
    Bor_EventQueryPaintTrail() : m_value(0) {}

    i32 m_value; // answer: 0
};

// A pedestal carrier testing whether a player can be supported.
class Bor_EventCheckPedestalSupport : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventCheckPedestalSupport, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventCheckPedestalSupport, MemoryId::mId_Factory)

public:
    Bor_EventCheckPedestalSupport() : m_position(), m_flag(0) {}

    Vec2d m_position; // zero
    i32 m_flag;       // 0
};

// Asked of a player or a pedestal carrier: when the sender is among the
// actors it stands on, it is a pedestal at that position and lists the
// actors it supports.
class Bor_EventQueryPedestalInfo : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryPedestalInfo, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryPedestalInfo, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxSupported = 10;

    Bor_EventQueryPedestalInfo() : m_supported(), m_pedestalPos(), m_isPedestal(0), m_flag(1) {}

    // Appends a supported actor; false, with nothing added, once the list
    // holds MaxSupported: answerers that support more are cut there.
    bool addSupported(ObjectRef actor) { return m_supported.push_back(actor); }

    FixedArray<ObjectRef, MaxSupported> m_supported; // answer: empty
    Vec2d m_pedestalPos;                             // answer: zero
    i32 m_isPedestal;                                // answer: 0
    i32 m_flag;                                      // 1
};

// The sender leaves the receiver's pedestals.
class Bor_EventReleasePedestal : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventReleasePedestal, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventReleasePedestal, MemoryId::mId_Factory)
};

class Bor_EventQueryIsInPedestal : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryIsInPedestal, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryIsInPedestal, MemoryId::mId_Factory)

public:
    Bor_EventQueryIsInPedestal() : m_onPedestal(0) {}

    i32 m_onPedestal; // answer: 0
};

// A deadly creature to a player: die in the next update.
class Bor_EventInstantKill : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventInstantKill, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventInstantKill, MemoryId::mId_Factory)
};

// Water hands that grab a player, and let it go.
class Bor_EventHandsCaught : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventHandsCaught, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventHandsCaught, MemoryId::mId_Factory)
};

class Bor_EventHandsRelease : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventHandsRelease, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventHandsRelease, MemoryId::mId_Factory)
};

// A suction pipe network to its travellers.
class Bor_EventCaughtInPipe : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventCaughtInPipe, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventCaughtInPipe, MemoryId::mId_Factory)

public:
    Bor_EventCaughtInPipe() : m_caught(0), m_alreadyInPipe(0) {}

    i32 m_caught;        // 0
    i32 m_alreadyInPipe; // answer: 0
};

// Dance doors and dance stones: a pending dance.
class Bor_EventSnapDance : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSnapDance, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSnapDance, MemoryId::mId_Factory)

public:
    Bor_EventSnapDance() : m_dance(1) {}

    i32 m_dance; // 1
};

// A game-manager sequence to a player: play the animation.
class Bor_EventPlayAnimState : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventPlayAnimState, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventPlayAnimState, MemoryId::mId_Factory)

public:
    Bor_EventPlayAnimState() : m_anim() {}

    StringID m_anim; // invalid
};

// The hit-release state's charged or reduced-size hit, to the player's
// super-punch gauge.
class Bor_EventSuperPunchLaunch : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSuperPunchLaunch, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSuperPunchLaunch, MemoryId::mId_Factory)

public:
    Bor_EventSuperPunchLaunch() : m_direction(), m_value(0) {}

    Vec2d m_direction; // zero
    i32 m_value;       // 0
};

// Broadcast game-wide, without a sender, by a player that is punched.
class EventHurtNotification : public Event {
    ZOK_DECLARE_CLASS_CRC(EventHurtNotification, Event)
    ZOK_DECLARE_CREATE_NEW(EventHurtNotification, MemoryId::mId_Factory)

public:
    EventHurtNotification() : m_hitter(), m_victim(), m_hitLevel(0) {}

    ObjectRef m_hitter; // the punch's sender
    ObjectRef m_victim; // the player's actor
    i32 m_hitLevel;     // 0
};

// Asked by the hit-release state before it releases queued hits.
class Bor_EventQueryIsReceivingHit : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryIsReceivingHit, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryIsReceivingHit, MemoryId::mId_Factory)

public:
    Bor_EventQueryIsReceivingHit() : m_receivingHit(0) {}

    i32 m_receivingHit; // answer: 0
};

// Data only: the player starts its victory handling.
class Bor_EventTriggerVictory : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventTriggerVictory, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventTriggerVictory, MemoryId::mId_Factory)
};

} // namespace ZOK
