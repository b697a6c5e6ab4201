#pragma once
// Generic events that the game's code sends: the teleport to an actor, a
// player's hit points changing, the two player queries, and the target
// position and Bezier set-up of a mover.
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "engine/actors/Actor.h"
#include "engine/events/Event.h"

namespace ZOK {

class Bor_Player;

// The world-map teleport sequence to each player's actor: move to the
// target actor. Its class CRC is fixed by the data (also the hash of the
// name).
class EventTeleportToActor : public Event {
    ZOK_DECLARE_CLASS_CRC(EventTeleportToActor, Event, 0x213F08B6u)
    ZOK_DECLARE_CREATE_NEW(EventTeleportToActor, MemoryId::mId_Factory)

public:
    EventTeleportToActor() : m_target() {}

    ActorRef m_target; // none
};

// Broadcast by a player record when it revives (value -1, revived set);
// the controller of that player reacts when revived or changed is set.
class EventPlayerHpChanged : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPlayerHpChanged, Event, 0x5CB25E38u)
    ZOK_DECLARE_CREATE_NEW(EventPlayerHpChanged, MemoryId::mId_Factory)

public:
    EventPlayerHpChanged() : m_player(nullptr), m_value(-1), m_changed(0), m_revived(0) {}

    Bor_Player* m_player; // not owned, null
    i32 m_value;          // -1
    i32 m_changed;        // 0
    i32 m_revived;        // 0
};

// Query: is the player disabled. Answer: 0.
class EventQueryIsDisabled : public Event {
    ZOK_DECLARE_CLASS_CRC(EventQueryIsDisabled, Event)
    ZOK_DECLARE_CREATE_NEW(EventQueryIsDisabled, MemoryId::mId_Factory)

public:
    i32 m_disabled = 0;
};

// Query: is the player held by something that carries it. Answer: 0.
class EventQueryIsCaught : public Event {
    ZOK_DECLARE_CLASS_CRC(EventQueryIsCaught, Event)
    ZOK_DECLARE_CREATE_NEW(EventQueryIsCaught, MemoryId::mId_Factory)

public:
    i32 m_caught = 0;
};

// Gives a mover the position to head for (its x and y). Its field: the
// position (Vec2d).
class EventSetTargetPos : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetTargetPos, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetTargetPos, MemoryId::mId_Factory)

public:
    EventSetTargetPos() = default;
    explicit EventSetTargetPos(const Vec2d& pos) : m_pos(pos) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    const Vec2d& getPos() const { return m_pos; }
    void setPos(const Vec2d& pos) { m_pos = pos; }

    Vec2d m_pos;
};

// Sets up the cubic Bezier curve a mover follows. Its fields: the four
// control points (Vec3d), first to last.
class EventSetupBezier : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetupBezier, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetupBezier, MemoryId::mId_Factory)

public:
    EventSetupBezier() = default;
    EventSetupBezier(const Vec3d& p0, const Vec3d& p1, const Vec3d& p2, const Vec3d& p3)
        : m_p0(p0), m_p1(p1), m_p2(p2), m_p3(p3) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Vec3d m_p0;
    Vec3d m_p1;
    Vec3d m_p2;
    Vec3d m_p3;
};

} // namespace ZOK
