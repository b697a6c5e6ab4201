#pragma once
// Stims: spatial events. A stim carries a collision shape swept from a
// previous to a current position, at an angle and a depth; the stims
// manager sweeps it against the phantoms of that depth and delivers it to
// every actor touched, with the contacts that concern that actor, and
// answers the sender with one EventStimNotify per delivery.
//
// Positions, angle, depth, shape, contacts and the stop flag are run-time
// state: only the sender (and a hit's level, direction and faction) is
// stored. A stim requested from the stims manager stays the manager's: the
// sender fills it, sends it and never touches it again; a receiver never
// keeps the pointer.
#include "core/container/FixedArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/events/Event.h"
#include "engine/physics/PhysTypes.h"

namespace ZOK {

class PhysShape;

// The base of every stim kind. A listener registered for EventStim
// receives every kind.
class EventStim : public Event {
    ZOK_DECLARE_CLASS_CRC(EventStim, Event)
    ZOK_DECLARE_CREATE_NEW(EventStim, MemoryId::mId_Factory)

public:
    EventStim();

    // Contact count and stop flag cleared; nothing else.
    virtual void reset();

    const ObjectRef& getPhantom() const { return m_phantom; }
    void setPhantom(const ObjectRef& v) { m_phantom = v; }
    // The manager's pooled copy of the swept shape (null when requested
    // without one).
    const PhysShape* getShape() const { return m_shape; }
    void setShape(PhysShape* v) { m_shape = v; }
    const Vec2d& getPos() const { return m_pos; }
    void setPos(const Vec2d& v) { m_pos = v; }
    const Vec2d& getPrevPos() const { return m_prevPos; }
    void setPrevPos(const Vec2d& v) { m_prevPos = v; }
    f32 getAngle() const { return m_angle; }
    void setAngle(f32 v) { m_angle = v; }
    f32 getDepth() const { return m_depth; }
    void setDepth(f32 v) { m_depth = v; }

    u32 getContactCount() const { return u32(m_contacts.size()); }
    const SCollidableContact& getContact(u32 i) const { return m_contacts[i]; }
    // Filled by the stims manager before each delivery.
    void clearContacts() { m_contacts.clear(); }
    // False (nothing added) when the array is full.
    bool addContact(const SCollidableContact& contact);

    bool getStopProcessing() const { return m_stopProcessing != 0; }
    void setStopProcessing(bool stop) { m_stopProcessing = stop ? 1 : 0; }

protected:
    ObjectRef m_phantom; // the collidable touched first for the current receiver
    PhysShape* m_shape;  // not owned
    Vec2d m_pos;         // end of the sweep
    Vec2d m_prevPos;     // start of the sweep
    f32 m_angle;         // radians
    f32 m_depth;
    PhysContactsContainer m_contacts; // this receiver's contacts, in sweep order
    i32 m_stopProcessing;
};

// A hit: punches, bullets, explosions.
class HitStim : public EventStim {
    ZOK_DECLARE_CLASS_CRC(HitStim, EventStim)
    ZOK_DECLARE_CREATE_NEW(HitStim, MemoryId::mId_Factory)

public:
    static constexpr u32 NoFaction = 0xFFFFFFFFu;

    HitStim();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Also instigator 0, level 0, direction and effect position zero,
    // faction unset.
    void reset() override;
    virtual Vec2d getDirection() const { return m_direction; }
    // The reaction the hit asks for: none here (the game's punch kinds
    // answer their own).
    virtual StringID getActionFromHit() const { return StringID(); }

    u32 getLevel() const { return m_level; }
    void setLevel(u32 v) { m_level = v; }
    void setDirection(const Vec2d& v) { m_direction = v; }
    const Vec3d& getFxPos() const { return m_fxPos; }
    void setFxPos(const Vec3d& v) { m_fxPos = v; }
    // The stored word: NoFaction when the sender's faction is meant.
    u32 getFactionField() const { return m_faction; }
    void setFaction(u32 v) { m_faction = v; }
    // The faction that applies, asked when the receiver needs it: the
    // stored one when set, else the sender's with the AI manager (0 when
    // it has none), NoFaction when the sender does not resolve.
    u32 getFaction() const;
    const ObjectRef& getInstigator() const { return m_instigator; }
    void setInstigator(const ObjectRef& v) { m_instigator = v; }

protected:
    u32 m_level;
    Vec2d m_direction;
    Vec3d m_fxPos; // not stored
    u32 m_faction;
    ObjectRef m_instigator; // not stored; the actor credited when not the sender
};

// Wind, with the force it applies to the receiver.
class WindStim : public EventStim {
    ZOK_DECLARE_CLASS_CRC(WindStim, EventStim)
    ZOK_DECLARE_CREATE_NEW(WindStim, MemoryId::mId_Factory)

public:
    WindStim() : m_windForce() {}

    const Vec2d& getWindForce() const { return m_windForce; }
    void setWindForce(const Vec2d& v) { m_windForce = v; }

protected:
    Vec2d m_windForce; // not stored; kept by reset
};

// A moving solid polyline edge pushing what it sweeps.
class SolidStim : public EventStim {
    ZOK_DECLARE_CLASS_CRC(SolidStim, EventStim)
    ZOK_DECLARE_CREATE_NEW(SolidStim, MemoryId::mId_Factory)

public:
    SolidStim() : m_direction() {}

    const Vec2d& getDirection() const { return m_direction; }
    void setDirection(const Vec2d& v) { m_direction = v; }

protected:
    Vec2d m_direction; // unit direction of the frame's move, (0, 0) when still
};

// The acknowledgement of one delivery: its sender is the receiver of the
// stim, its contact the one that caused the delivery.
class EventStimNotify : public Event {
    ZOK_DECLARE_CLASS_CRC(EventStimNotify, Event)
    ZOK_DECLARE_CREATE_NEW(EventStimNotify, MemoryId::mId_Factory)

public:
    EventStimNotify() : m_contact() {}

    const SCollidableContact& getContact() const { return m_contact; }
    void setContact(const SCollidableContact& v) { m_contact = v; }

private:
    SCollidableContact m_contact;
};

} // namespace ZOK
