#pragma once
// The game's stims, on the engine's EventStim, HitStim and WindStim. A
// sender takes one from the stims manager (requestStim), fills it and
// sends it (sendStim), or builds one on its stack and hands it to chosen
// actors with Actor::onEvent. Pooled stims are constructed anew and reset
// before each use, so every field starts at its default.
//
// PunchStim: a hit from a punch, an attack or a hazard; it chooses the
// victim's reaction (getActionFromHit). RehitStim: a hit repeated by a
// creature flying from a strong hit. BounceStim: throws the receiver into
// a bounce. ScareStim: data only. VacuumStim: the shooter's vacuum pull.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

// Stored after the hit's fields: receive-hit type, hit parameter, radial,
// hit factor.
class PunchStim : public HitStim {
    ZOK_DECLARE_CLASS_CRC(PunchStim, HitStim)
    ZOK_DECLARE_CREATE_NEW(PunchStim, MemoryId::mId_Factory)

public:
    // The reactions getActionFromHit chooses among: ids of reaction actions
    // named in the receivers' data.
    static constexpr u32 Action_HitType9 = 0x5278EB1Cu;
    static constexpr u32 Action_SmallSender = 0x6287B62Bu;   // any direction but straight up
    static constexpr u32 Action_SmallSenderUp = 0xC45C7EAFu; // direction exactly (0, 1)
    static constexpr u32 Action_Level0 = 0x5866E4B7u;
    static constexpr u32 Action_Level1 = 0xF02ACAAFu;
    static constexpr u32 Action_LevelOther = 0xD4C1A6FBu;

    PunchStim() : m_receiveHitType(0), m_hitParam(0.f), m_radial(0), m_hitValue(0), m_hitFactor(1.f), m_flag(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // The reaction the victim plays: type 9 has its own; a sender of size
    // class 0 (shrunk below its initial scale) one by direction; any other
    // sender, or one that no longer resolves, one by hit level.
    StringID getActionFromHit() const override;

    // An enumeration of -1 to 9 chosen by the sender; every 32-bit value is
    // kept as it is.
    i32 m_receiveHitType; // 0
    f32 m_hitParam;       // 0: from the attacker's template
    i32 m_radial;         // 0: the receiver takes the direction from the stim's position to itself
    i32 m_hitValue;       // run time, 0
    f32 m_hitFactor;      // 1
    i32 m_flag;           // run time, 0
};

// Stores what a PunchStim stores; the attacker is run time.
class RehitStim : public PunchStim {
    ZOK_DECLARE_CLASS_CRC(RehitStim, PunchStim)
    ZOK_DECLARE_CREATE_NEW(RehitStim, MemoryId::mId_Factory)

public:
    RehitStim();

    ObjectRef m_attacker; // the actor whose hit is repeated; none
};

// Stored after the sender: bounce type, direction, value, force factor.
class BounceStim : public EventStim {
    ZOK_DECLARE_CLASS_CRC(BounceStim, EventStim)
    ZOK_DECLARE_CREATE_NEW(BounceStim, MemoryId::mId_Factory)

public:
    BounceStim();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_bounceType;  // an enumeration of 1 and 2; 2
    Vec2d m_direction; // zero
    f32 m_forceFactor; // 1
    i32 m_value;       // 0
    i32 m_runValue;    // run time, 0
};

// Data only: no code sends or handles it.
class ScareStim : public EventStim {
    ZOK_DECLARE_CLASS_CRC(ScareStim, EventStim)
    ZOK_DECLARE_CREATE_NEW(ScareStim, MemoryId::mId_Factory)
};

// The shooter's vacuum pull; its parameters are copied by the shooter
// parameter component. Stores the sender only.
class VacuumStim : public WindStim {
    ZOK_DECLARE_CLASS_CRC(VacuumStim, WindStim)
    ZOK_DECLARE_CREATE_NEW(VacuumStim, MemoryId::mId_Factory)

public:
    VacuumStim() : m_outlineLength(0.f), m_strength(1.f) {}

    f32 m_outlineLength; // width of the vacuum's outline, 0
    f32 m_strength;      // the outline scale times the vacuum's strength, 1
};

} // namespace ZOK
