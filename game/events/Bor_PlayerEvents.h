#pragma once
// The hero's events of movement and hanging: swings, characters hanging on
// one another, stances, magnets, jumps to a point, bounces to another
// layer, soft-collision pushes, and the queries other actors answer about
// them. The pattern of every game event is in Bor_GameplayEvents.h: public
// fields set to their defaults by the default constructor, booleans as
// 32-bit ints, answers filled in by the receiver. Unless a class says
// otherwise it stores only its base's fields.
#include "core/id/ObjectRef.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/Event.h"
// EventRevertToLastCheckpoint, which the players hear, is the game
// manager's (the gameplay layer's checkpoint events).
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/events/PlayerAndTargetEvents.h"

namespace ZOK {

// A swing (rope) to the player that grabs it, with three parameters of the
// swing's template.
class Bor_EventSwingLatch : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSwingLatch, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSwingLatch, MemoryId::mId_Factory)

public:
    Bor_EventSwingLatch() : m_swingParam(0.f), m_swingAngle(MTH_PI / 2.f), m_swingFactor(1.f) {}
    Bor_EventSwingLatch(ObjectRef sender, f32 param, Angle angle, f32 factor)
        : m_swingParam(param), m_swingAngle(angle), m_swingFactor(factor) {
        m_sender = sender;
    }

    f32 m_swingParam;   // 0
    Angle m_swingAngle; // pi/2
    f32 m_swingFactor;  // 1
};

// The player to the swing it leaves.
class Bor_EventSwingDetach : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSwingDetach, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSwingDetach, MemoryId::mId_Factory)
};

// A player that starts (1) or stops (0) hanging on the receiving player.
class Bor_EventHangOnCharacter : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventHangOnCharacter, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventHangOnCharacter, MemoryId::mId_Factory)

public:
    Bor_EventHangOnCharacter() : m_hanging(0) {}

    i32 m_hanging; // 0
};

// Asked of the player hung on: what it holds, and of which kind.
class Bor_EventQueryHangInfo : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryHangInfo, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryHangInfo, MemoryId::mId_Factory)

public:
    Bor_EventQueryHangInfo()
        : m_hangObject(), m_hangIndex(-1), m_hangFloat(0.f), m_hangValue(1), m_firstKind(0), m_secondKind(0) {}

    ObjectRef m_hangObject; // answer: none
    i32 m_hangIndex;        // answer: -1
    f32 m_hangFloat;        // answer: 0
    i32 m_hangValue;        // answer: 1
    i32 m_firstKind;        // answer: 0
    i32 m_secondKind;       // answer: 0
};

// Asked when the player picks its animation inputs.
class Bor_EventQueryStanceInfo : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryStanceInfo, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryStanceInfo, MemoryId::mId_Factory)

public:
    Bor_EventQueryStanceInfo() : m_stance(0), m_secondStance(1) {}

    i32 m_stance;       // answer: 0
    i32 m_secondStance; // answer: 1
};

// A player preparing a climbing jump off the partner it hangs on.
class Bor_EventHangCoopJump : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventHangCoopJump, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventHangCoopJump, MemoryId::mId_Factory)
};

// True while the player is in an acrobatic phase.
class Bor_EventQueryIsAccrobatic : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryIsAccrobatic, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryIsAccrobatic, MemoryId::mId_Factory)

public:
    Bor_EventQueryIsAccrobatic() : m_acrobatic(0) {}

    i32 m_acrobatic; // answer: 0
};

// To the character hung on: when enabled, enter the lock state facing as
// told, keeping the value.
class Bor_EventPlayLockAnim : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventPlayLockAnim, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventPlayLockAnim, MemoryId::mId_Factory)

public:
    Bor_EventPlayLockAnim() : m_enable(0), m_lookRight(1), m_value(0) {}

    i32 m_enable;    // 0
    i32 m_lookRight; // 1
    i32 m_value;     // 0
};

// A magnet to a player: while activated the player keeps the magnet and
// its force. Stored after the trigger's fields: the force.
class Bor_EventMagnetTrigger : public EventTrigger {
    ZOK_DECLARE_CLASS_CRC(Bor_EventMagnetTrigger, EventTrigger)
    ZOK_DECLARE_CREATE_NEW(Bor_EventMagnetTrigger, MemoryId::mId_Factory)

public:
    Bor_EventMagnetTrigger() : m_force(0.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    f32 m_force; // 0
};

// A geyser platform to each actor it carries: jump to the target.
class Bor_EventJumpToPos : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventJumpToPos, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventJumpToPos, MemoryId::mId_Factory)

public:
    Bor_EventJumpToPos() : m_targetPos(), m_value(0), m_target(), m_mode(0xFFFFFFFFu), m_duration(0.f), m_flag(0) {}
    Bor_EventJumpToPos(ObjectRef target, u32 mode, f32 duration)
        : m_targetPos(), m_value(0), m_target(target), m_mode(mode), m_duration(duration), m_flag(0) {}

    Vec2d m_targetPos; // zero
    i32 m_value;       // 0
    ObjectRef m_target;
    u32 m_mode;     // 0xFFFFFFFF
    f32 m_duration; // seconds, 0
    i32 m_flag;     // 0
};

// A bouncer to a player or a ground enemy: bounce to another depth layer.
// The receiver sets handled when it accepts.
class Bor_EventBounceToLayer : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventBounceToLayer, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventBounceToLayer, MemoryId::mId_Factory)

public:
    Bor_EventBounceToLayer()
        : m_time0(5.f), m_time1(1.f), m_time2(2.f), m_target(), m_offset(), m_layer(0), m_handled(0) {}
    Bor_EventBounceToLayer(f32 time0, f32 time1, f32 time2, ObjectRef target, const Vec2d& offset, u32 layer)
        : m_time0(time0), m_time1(time1), m_time2(time2), m_target(target), m_offset(offset), m_layer(layer),
          m_handled(0) {}

    f32 m_time0; // 5
    f32 m_time1; // 1
    f32 m_time2; // 2
    ObjectRef m_target;
    Vec2d m_offset; // zero
    u32 m_layer;    // 0: no layer change
    i32 m_handled;  // answer: 0
};

// Soft collision to a neighbour: add this force.
class Bor_EventAddSoftCollForce : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventAddSoftCollForce, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventAddSoftCollForce, MemoryId::mId_Factory)

public:
    Bor_EventAddSoftCollForce() : m_forceX(0.f), m_forceY(0.f) {}

    f32 m_forceX; // 0
    f32 m_forceY; // 0
};

// Asked of any actor by soft collision, crush handling and pedestals.
class Bor_EventQueryAIData : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryAIData, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryAIData, MemoryId::mId_Factory)

public:
    Bor_EventQueryAIData() : m_softCollRadius(0.f), m_factor(1.f), m_sizeReduced(0), m_value(0) {}

    f32 m_softCollRadius; // answer: 0
    f32 m_factor;         // answer: 1
    i32 m_sizeReduced;    // answer: 0
    i32 m_value;          // answer: 0
};

// Asked of an attacker: the kind of hit it is dealing (-1 when it does
// not answer).
class Bor_EventQueryHitType : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryHitType, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryHitType, MemoryId::mId_Factory)

public:
    Bor_EventQueryHitType() : m_hitType(-1) {}

    i32 m_hitType; // answer: -1
};

// Query to a possible victim of an attack: may it be attacked now. A victim
// that may not clears the answer; one that does not answer can be.
class Bor_EventQueryCanBeAttacked : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryCanBeAttacked, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryCanBeAttacked, MemoryId::mId_Factory)

public:
    i32 m_canBeAttacked = 1;
};

// A waypoint of the AI network the hero passes.
class Bor_EventAINetworkWaypoint : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventAINetworkWaypoint, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventAINetworkWaypoint, MemoryId::mId_Factory)

public:
    ObjectRef m_waypoint;
};

// From a shell the hero rides: move along the polyline by this distance.
class Bor_MoveOnPolylineFromNautilus : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_MoveOnPolylineFromNautilus, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_MoveOnPolylineFromNautilus, MemoryId::mId_Factory)

public:
    f32 m_advanceDistance = 0.f;
};

} // namespace ZOK
