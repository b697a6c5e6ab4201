#pragma once
// Hunters, stone men and bosses: bullets leaving, the hunter boss's nodes,
// the moray snake's nodes and missiles, the plant boss's nodes and camera
// margins. Several are held configured by node components and sent as
// they are, so their stored fields are data. The pattern is in
// Bor_GameplayEvents.h.
#include "core/id/ObjectRef.h"
#include "core/math/Margin.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/Event.h"

namespace ZOK {

// A hunter bullet-launch action: a bullet left.
class Bor_EventHunterBulletLaunched : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventHunterBulletLaunched, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventHunterBulletLaunched, MemoryId::mId_Factory)

public:
    Bor_EventHunterBulletLaunched() : m_value(0) {}

    i32 m_value; // 0
};

// Data only: received by the stone-man attack behaviour. Stored: value.
class Bor_EventStoneManLaunch : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventStoneManLaunch, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventStoneManLaunch, MemoryId::mId_Factory)

public:
    Bor_EventStoneManLaunch() : m_value(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_value; // 0
};

// Held configured by each hunter-boss node; the boss asks its current node,
// which answers with its values. Stored: all six in order.
class Bor_EventQueryHunterNode : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryHunterNode, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryHunterNode, MemoryId::mId_Factory)

public:
    Bor_EventQueryHunterNode()
        : m_signed0(1), m_signed1(1), m_unsigned0(3), m_unsigned1(2), m_unsigned2(0), m_float(3.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_signed0;   // 1
    i32 m_signed1;   // 1
    u32 m_unsigned0; // 3
    u32 m_unsigned1; // 2
    u32 m_unsigned2; // 0
    f32 m_float;     // 3
};

// Data only. Stored: actor index, position, value.
class Bor_EventBossSpawnActor : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventBossSpawnActor, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventBossSpawnActor, MemoryId::mId_Factory)

public:
    Bor_EventBossSpawnActor() : m_actorIndex(0xFFFFFFFFu), m_position(), m_value(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_actorIndex; // 0xFFFFFFFF
    Vec3d m_position; // zero
    i32 m_value;      // 0
};

// Held by a boss-moray node, sent when the snake reaches it. Stored after
// the trigger's fields: target speed, acceleration, the multiplier flag and
// the two flags of the moray's body parts.
class Bor_EventBossMorayNodeReached : public EventTrigger {
    ZOK_DECLARE_CLASS_CRC(Bor_EventBossMorayNodeReached, EventTrigger)
    ZOK_DECLARE_CREATE_NEW(Bor_EventBossMorayNodeReached, MemoryId::mId_Factory)

public:
    Bor_EventBossMorayNodeReached()
        : m_targetSpeed(10.f), m_acceleration(0.f), m_multiplierDisabled(0), m_value1(0), m_value2(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    f32 m_targetSpeed;        // 10: the head's target speed
    f32 m_acceleration;       // 0: the snake template's default acceleration
    i32 m_multiplierDisabled; // 0: while set, the distance speed multiplier keeps its target
    i32 m_value1;             // 0: read by the moray's body parts
    i32 m_value2;             // 0: read by the moray's body parts
};

// To a boss-moray body part with a launcher: fire. Stored: missile.
class Bor_EventBossMorayFireMissile : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventBossMorayFireMissile, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventBossMorayFireMissile, MemoryId::mId_Factory)

public:
    Bor_EventBossMorayFireMissile() : m_missile(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_missile; // 0
};

// To a missile a boss has just launched: the region it is to keep to, or
// none to keep to (its no-region flag). Run time only: nothing stored.
class Bor_EventSetMissileRegion : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSetMissileRegion, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSetMissileRegion, MemoryId::mId_Factory)

public:
    Bor_EventSetMissileRegion() : m_region(), m_noRegion(0) {}

    ObjectRef m_region; // the region's polyline; none when m_noRegion
    i32 m_noRegion;     // 0
};

// The plant boss and the snake AI take their initial node: among the
// sender's links when from sender is set, else among their own. Stored:
// from sender, value.
class Bor_EventSetInitialNode : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSetInitialNode, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSetInitialNode, MemoryId::mId_Factory)

public:
    Bor_EventSetInitialNode() : m_fromSender(1), m_value(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_fromSender; // 1
    i32 m_value;      // 0
};

// The snake AI takes the sender as its node selector.
class Bor_EventSetNodeSelector : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSetNodeSelector, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSetNodeSelector, MemoryId::mId_Factory)
};

// Held by a path node, sent when an actor reaches it: to the boss camera
// (make main or release, depth and offset eased over their durations) and
// to the camera limiter (which takes a margin only when not all of it is
// 0). Stored after the trigger's fields: the two flags, the depth, the
// offset, the two durations, then each margin as a nested object.
class Bor_EventNodeReached : public EventTrigger {
    ZOK_DECLARE_CLASS_CRC(Bor_EventNodeReached, EventTrigger)
    ZOK_DECLARE_CREATE_NEW(Bor_EventNodeReached, MemoryId::mId_Factory)

public:
    Bor_EventNodeReached()
        : m_makeMain(0), m_release(0), m_depth(0.f), m_offset(), m_depthDuration(1.f), m_offsetDuration(1.f),
          m_ejectMargin(), m_deathMargin() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_makeMain;       // 0: the camera becomes main
    i32 m_release;        // 0: the camera leaves the main stack
    f32 m_depth;          // 0: no depth change
    Vec2d m_offset;       // zero: no offset change
    f32 m_depthDuration;  // 1, seconds
    f32 m_offsetDuration; // 1, seconds
    Margin m_ejectMargin; // all 0: unchanged
    Margin m_deathMargin; // all 0: unchanged
};

} // namespace ZOK
