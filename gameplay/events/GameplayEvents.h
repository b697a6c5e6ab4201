#pragma once
// The gameplay event vocabulary: activation, display, damage, AI, players,
// links, pools and spawning, and the small queries other systems send.
// Events are value objects: the sender fills one and delivers it
// synchronously; a query's defaults are the answer when nobody listens.
// Fields not said to be stored are run-time only (a copy made through
// serialisation keeps their defaults). EventShow and EventActivate are the engine's.
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/Event.h"
#include "engine/events/EventActivate.h"
#include "engine/events/FluidEvents.h"
#include "engine/events/FriezeEvents.h"

namespace ZOK {

class AIBehavior;
class HitStim;
class Player;
class SCollidableContact;

// Starts, stops or colours the receiver's trails.
class EventTrail : public Event {
    ZOK_DECLARE_CLASS_CRC(EventTrail, Event)
    ZOK_DECLARE_CREATE_NEW(EventTrail, MemoryId::mId_Factory)

public:
    EventTrail() : m_color(Color(1.f, 1.f, 1.f, 1.f)), m_start(1), m_stopAtOnce(0), m_applyColor(0) {}

    const Color& getColor() const { return m_color; }
    void setColor(const Color& v) { m_color = v; }
    i32 getStart() const { return m_start; }
    void setStart(i32 v) { m_start = v; }
    i32 getStopAtOnce() const { return m_stopAtOnce; }
    void setStopAtOnce(i32 v) { m_stopAtOnce = v; }
    i32 getApplyColor() const { return m_applyColor; }
    void setApplyColor(i32 v) { m_applyColor = v; }

    Color m_color;
    i32 m_start;
    i32 m_stopAtOnce;
    i32 m_applyColor;
};

// The actor's animation was evaluated for the frame.
class EventAnimUpdated : public Event {
    ZOK_DECLARE_CLASS_CRC(EventAnimUpdated, Event)
    ZOK_DECLARE_CREATE_NEW(EventAnimUpdated, MemoryId::mId_Factory)

public:
    EventAnimUpdated() : m_dt(0.f) {}

    f32 getDt() const { return m_dt; }
    void setDt(f32 v) { m_dt = v; }

    f32 m_dt;
};

// The actor has died.
class EventDead : public Event {
    ZOK_DECLARE_CLASS_CRC(EventDead, Event)
    ZOK_DECLARE_CREATE_NEW(EventDead, MemoryId::mId_Factory)

public:
};

// Let go of what is held: everything (polyline 0), or that polyline (and edge).
class EventDetach : public Event {
    ZOK_DECLARE_CLASS_CRC(EventDetach, Event)
    ZOK_DECLARE_CREATE_NEW(EventDetach, MemoryId::mId_Factory)

public:
    EventDetach() : m_polyline(), m_edgeIndex(0xFFFFFFFFu) {}

    const ObjectRef& getPolyline() const { return m_polyline; }
    void setPolyline(const ObjectRef& v) { m_polyline = v; }
    u32 getEdgeIndex() const { return m_edgeIndex; }
    void setEdgeIndex(u32 v) { m_edgeIndex = v; }

    ObjectRef m_polyline;
    u32 m_edgeIndex;
};

// A character landed on the receiver; crushed is read back by the sender.
class EventCrushed : public Event {
    ZOK_DECLARE_CLASS_CRC(EventCrushed, Event)
    ZOK_DECLARE_CREATE_NEW(EventCrushed, MemoryId::mId_Factory)

public:
    EventCrushed() : m_crusherSize(1), m_fallVector(), m_value1(0.f), m_value2(0.f), m_value3(0.f), m_crushed(1) {}

    u32 getCrusherSize() const { return m_crusherSize; }
    void setCrusherSize(u32 v) { m_crusherSize = v; }
    const Vec2d& getFallVector() const { return m_fallVector; }
    void setFallVector(const Vec2d& v) { m_fallVector = v; }
    f32 getValue1() const { return m_value1; }
    void setValue1(f32 v) { m_value1 = v; }
    f32 getValue2() const { return m_value2; }
    void setValue2(f32 v) { m_value2 = v; }
    f32 getValue3() const { return m_value3; }
    void setValue3(f32 v) { m_value3 = v; }
    i32 getCrushed() const { return m_crushed; }
    void setCrushed(i32 v) { m_crushed = v; }

    u32 m_crusherSize;
    Vec2d m_fallVector;
    f32 m_value1;
    f32 m_value2;
    f32 m_value3;
    i32 m_crushed;
};

// Query: a receiver that accepts the interaction sets answer.
class EventInteractionQuery : public Event {
    ZOK_DECLARE_CLASS_CRC(EventInteractionQuery, Event)
    ZOK_DECLARE_CREATE_NEW(EventInteractionQuery, MemoryId::mId_Factory)

public:
    EventInteractionQuery() : m_answer(0), m_value(0) {}

    i32 getAnswer() const { return m_answer; }
    void setAnswer(i32 v) { m_answer = v; }
    u32 getValue() const { return m_value; }
    void setValue(u32 v) { m_value = v; }

    i32 m_answer;
    u32 m_value;
};

// Sent back to an attacker whose hit landed.
class EventHitSuccessful : public Event {
    ZOK_DECLARE_CLASS_CRC(EventHitSuccessful, Event)
    ZOK_DECLARE_CREATE_NEW(EventHitSuccessful, MemoryId::mId_Factory)

public:
    EventHitSuccessful() : m_reference(), m_flag(1) {}

    const ObjectRef& getReference() const { return m_reference; }
    void setReference(const ObjectRef& v) { m_reference = v; }
    i32 getFlag() const { return m_flag; }
    void setFlag(i32 v) { m_flag = v; }

    ObjectRef m_reference;
    i32 m_flag;
};

// Query: the receiver writes its faction.
class EventQueryFaction : public Event {
    ZOK_DECLARE_CLASS_CRC(EventQueryFaction, Event)
    ZOK_DECLARE_CREATE_NEW(EventQueryFaction, MemoryId::mId_Factory)

public:
    EventQueryFaction() : m_faction(0xFFFFFFFFu) {}

    u32 getFaction() const { return m_faction; }
    void setFaction(u32 v) { m_faction = v; }

    u32 m_faction;
};

// Query: a receiver that is dead sets isDead; 0 when nobody answers.
class EventQueryIsDead : public Event {
    ZOK_DECLARE_CLASS_CRC(EventQueryIsDead, Event)
    ZOK_DECLARE_CREATE_NEW(EventQueryIsDead, MemoryId::mId_Factory)

public:
    EventQueryIsDead() : m_isDead(0) {}

    i32 getIsDead() const { return m_isDead; }
    void setIsDead(i32 v) { m_isDead = v; }

    i32 m_isDead;
};

// Query: a receiver that stops hits from passing sets blocks. The contacts
// are the sender's list (its fixed array of 15) with the number of records
// it holds: receivers read only those, never the stale ones past them.
class EventQueryBlocksHits : public Event {
    ZOK_DECLARE_CLASS_CRC(EventQueryBlocksHits, Event)
    ZOK_DECLARE_CREATE_NEW(EventQueryBlocksHits, MemoryId::mId_Factory)

public:
    EventQueryBlocksHits() : m_blocks(0), m_value(0), m_contacts(nullptr), m_contactCount(0) {}

    i32 getBlocks() const { return m_blocks; }
    void setBlocks(i32 v) { m_blocks = v; }
    u32 getValue() const { return m_value; }
    void setValue(u32 v) { m_value = v; }
    // Null (and a count of 0) when the hit has no list.
    const SCollidableContact* getContacts() const { return m_contacts; }
    u32 getContactCount() const { return m_contacts ? m_contactCount : 0u; }
    void setContacts(const SCollidableContact* contacts, u32 count) {
        m_contacts = contacts;
        m_contactCount = count;
    }

    i32 m_blocks;
    u32 m_value;
    const SCollidableContact* m_contacts;
    u32 m_contactCount;
};

// Query before a hit is applied: a receiver that refuses it clears canReceive.
class EventQueryCanReceiveHit : public Event {
    ZOK_DECLARE_CLASS_CRC(EventQueryCanReceiveHit, Event)
    ZOK_DECLARE_CREATE_NEW(EventQueryCanReceiveHit, MemoryId::mId_Factory)

public:
    EventQueryCanReceiveHit() : m_canReceive(1), m_stim(nullptr) {}

    i32 getCanReceive() const { return m_canReceive; }
    void setCanReceive(i32 v) { m_canReceive = v; }
    HitStim* getStim() const { return m_stim; }
    void setStim(HitStim* v) { m_stim = v; }

    i32 m_canReceive;
    HitStim* m_stim;
};

// Query: switch to a behaviour (by pointer, else by name); changed is the answer.
// Stored after the sender: behaviourName.
class EventChangeBehaviourQuery : public Event {
    ZOK_DECLARE_CLASS_CRC(EventChangeBehaviourQuery, Event)
    ZOK_DECLARE_CREATE_NEW(EventChangeBehaviourQuery, MemoryId::mId_Factory)

public:
    EventChangeBehaviourQuery() : m_behaviour(nullptr), m_behaviourName(), m_restart(0), m_changed(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    AIBehavior* getBehaviour() const { return m_behaviour; }
    void setBehaviour(AIBehavior* v) { m_behaviour = v; }
    const StringID& getBehaviourName() const { return m_behaviourName; }
    void setBehaviourName(const StringID& v) { m_behaviourName = v; }
    i32 getRestart() const { return m_restart; }
    void setRestart(i32 v) { m_restart = v; }
    i32 getChanged() const { return m_changed; }
    void setChanged(i32 v) { m_changed = v; }

    AIBehavior* m_behaviour;
    StringID m_behaviourName;
    i32 m_restart;
    i32 m_changed;
};

// Query before leaving a behaviour that takes outside validation: clearing valid refuses the change.
class EventChangeExternBhvValidationQuery : public Event {
    ZOK_DECLARE_CLASS_CRC(EventChangeExternBhvValidationQuery, Event)
    ZOK_DECLARE_CREATE_NEW(EventChangeExternBhvValidationQuery, MemoryId::mId_Factory)

public:
    EventChangeExternBhvValidationQuery() : m_behaviourName(), m_valid(1), m_finished(0), m_finishedWithOption(0) {}

    const StringID& getBehaviourName() const { return m_behaviourName; }
    void setBehaviourName(const StringID& v) { m_behaviourName = v; }
    i32 getValid() const { return m_valid; }
    void setValid(i32 v) { m_valid = v; }
    i32 getFinished() const { return m_finished; }
    void setFinished(i32 v) { m_finished = v; }
    i32 getFinishedWithOption() const { return m_finishedWithOption; }
    void setFinishedWithOption(i32 v) { m_finishedWithOption = v; }

    StringID m_behaviourName;
    i32 m_valid;
    i32 m_finished;
    i32 m_finishedWithOption;
};

// No fields.
class EventTriggerBehaviour : public Event {
    ZOK_DECLARE_CLASS_CRC(EventTriggerBehaviour, Event)
    ZOK_DECLARE_CREATE_NEW(EventTriggerBehaviour, MemoryId::mId_Factory)

public:
};

// A spawned projectile or creature's initial direction.
// Stored after the sender: direction.
class EventSetDirection : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetDirection, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetDirection, MemoryId::mId_Factory)

public:
    EventSetDirection() : m_direction() {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    const Vec2d& getDirection() const { return m_direction; }
    void setDirection(const Vec2d& v) { m_direction = v; }

    Vec2d m_direction;
};

// The actor to aim at and a vector relative to it.
class EventSetTarget : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetTarget, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetTarget, MemoryId::mId_Factory)

public:
    EventSetTarget() : m_target(), m_offset() {}

    const ObjectRef& getTarget() const { return m_target; }
    void setTarget(const ObjectRef& v) { m_target = v; }
    const Vec2d& getOffset() const { return m_offset; }
    void setOffset(const Vec2d& v) { m_offset = v; }

    ObjectRef m_target;
    Vec2d m_offset;
};

// Query answered by player and ground-AI controllers.
class EventQueryIsSprinting : public Event {
    ZOK_DECLARE_CLASS_CRC(EventQueryIsSprinting, Event)
    ZOK_DECLARE_CREATE_NEW(EventQueryIsSprinting, MemoryId::mId_Factory)

public:
    EventQueryIsSprinting() : m_sprinting(0) {}

    i32 getSprinting() const { return m_sprinting; }
    void setSprinting(i32 v) { m_sprinting = v; }

    i32 m_sprinting;
};

// Spawn the trajectory spawner's spawnee of that index.
// Stored after the sender: index.
class EventTrajectorySpawn : public Event {
    ZOK_DECLARE_CLASS_CRC(EventTrajectorySpawn, Event)
    ZOK_DECLARE_CREATE_NEW(EventTrajectorySpawn, MemoryId::mId_Factory)

public:
    EventTrajectorySpawn() : m_index(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 getIndex() const { return m_index; }
    void setIndex(u32 v) { m_index = v; }

    u32 m_index;
};

// The text to show in the receiver's bubble; 0xFFFFFFFF carries none.
// Stored after the sender: text.
class EventDisplayText : public Event {
    ZOK_DECLARE_CLASS_CRC(EventDisplayText, Event)
    ZOK_DECLARE_CREATE_NEW(EventDisplayText, MemoryId::mId_Factory)

public:
    EventDisplayText() : m_text(0xFFFFFFFFu) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 getText() const { return m_text; }
    void setText(u32 v) { m_text = v; }

    u32 m_text;
};

// A player's game mode changed; mode is the new one.
// Stored after the trigger fields: mode.
class EventPlayerModeChanged : public EventTrigger {
    ZOK_DECLARE_CLASS_CRC(EventPlayerModeChanged, EventTrigger)
    ZOK_DECLARE_CREATE_NEW(EventPlayerModeChanged, MemoryId::mId_Factory)

public:
    EventPlayerModeChanged() : m_mode(0xFFFFFFFFu) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 getMode() const { return m_mode; }
    void setMode(u32 v) { m_mode = v; }

    u32 m_mode;
};

// Switch the receiving player to that game mode.
// Stored after the sender: mode.
class EventPlayerModeSet : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPlayerModeSet, Event)
    ZOK_DECLARE_CREATE_NEW(EventPlayerModeSet, MemoryId::mId_Factory)

public:
    EventPlayerModeSet() : m_mode(0xFFFFFFFFu) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 getMode() const { return m_mode; }
    void setMode(u32 v) { m_mode = v; }

    u32 m_mode;
};

// Game-wide, when a player slot is activated or deactivated: the player,
// whether it had been changed before (0 only for a first activation), and
// whether the activation restores a previous state (the player then stays
// where it stands). Only the sender is stored.
class EventPlayerActivationChanged : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPlayerActivationChanged, Event)
    ZOK_DECLARE_CREATE_NEW(EventPlayerActivationChanged, MemoryId::mId_Factory)

public:
    EventPlayerActivationChanged() : m_player(nullptr), m_previouslyChanged(1), m_restoring(0) {}

    Player* m_player;
    i32 m_previouslyChanged;
    i32 m_restoring;
};

// To a player actor: the player slot it stands for changed.
// Stored after the sender: index.
class EventPlayerIndexChange : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPlayerIndexChange, Event)
    ZOK_DECLARE_CREATE_NEW(EventPlayerIndexChange, MemoryId::mId_Factory)

public:
    EventPlayerIndexChange() : m_newIndex(0xFFFFFFFFu) {}
    explicit EventPlayerIndexChange(u32 index) : m_newIndex(index) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 getNewIndex() const { return m_newIndex; }

    u32 m_newIndex;
};

// Counted player locks of sequences and cinematics.
// Stored after the sender: lock, deactivateActors, lockInputs, inputOption.
class EventLockPlayers : public Event {
    ZOK_DECLARE_CLASS_CRC(EventLockPlayers, Event)
    ZOK_DECLARE_CREATE_NEW(EventLockPlayers, MemoryId::mId_Factory)

public:
    EventLockPlayers() : m_lock(1), m_deactivateActors(0), m_lockInputs(1), m_inputOption(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 getLock() const { return m_lock; }
    void setLock(i32 v) { m_lock = v; }
    i32 getDeactivateActors() const { return m_deactivateActors; }
    void setDeactivateActors(i32 v) { m_deactivateActors = v; }
    i32 getLockInputs() const { return m_lockInputs; }
    void setLockInputs(i32 v) { m_lockInputs = v; }
    i32 getInputOption() const { return m_inputOption; }
    void setInputOption(i32 v) { m_inputOption = v; }

    i32 m_lock;
    i32 m_deactivateActors;
    i32 m_lockInputs;
    i32 m_inputOption;
};

// Stops (1) or releases (0) the receiving player character.
// Stored after the sender: stop.
class EventStopPlayer : public Event {
    ZOK_DECLARE_CLASS_CRC(EventStopPlayer, Event)
    ZOK_DECLARE_CREATE_NEW(EventStopPlayer, MemoryId::mId_Factory)

public:
    EventStopPlayer() : m_stop(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 getStop() const { return m_stop; }
    void setStop(i32 v) { m_stop = v; }

    i32 m_stop;
};

// A trigger naming a zone and a value.
// Stored after the trigger fields: zone, value.
class EventZoneTrigger : public EventTrigger {
    ZOK_DECLARE_CLASS_CRC(EventZoneTrigger, EventTrigger)
    ZOK_DECLARE_CREATE_NEW(EventZoneTrigger, MemoryId::mId_Factory)

public:
    EventZoneTrigger() : m_zone(), m_value(1.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    const StringID& getZone() const { return m_zone; }
    void setZone(const StringID& v) { m_zone = v; }
    f32 getValue() const { return m_value; }
    void setValue(f32 v) { m_value = v; }

    StringID m_zone;
    f32 m_value;
};

// An event carried over a virtual-link channel.
class EventVirtualLinkBroadcast : public Event {
    ZOK_DECLARE_CLASS_CRC(EventVirtualLinkBroadcast, Event)
    ZOK_DECLARE_CREATE_NEW(EventVirtualLinkBroadcast, MemoryId::mId_Factory)

public:
    EventVirtualLinkBroadcast() : m_broadcaster(), m_channel(), m_event(nullptr), m_query(0) {}

    const ObjectRef& getBroadcaster() const { return m_broadcaster; }
    void setBroadcaster(const ObjectRef& v) { m_broadcaster = v; }
    const StringID& getChannel() const { return m_channel; }
    void setChannel(const StringID& v) { m_channel = v; }
    Event* getEvent() const { return m_event; }
    void setEvent(Event* v) { m_event = v; }
    i32 getQuery() const { return m_query; }
    void setQuery(i32 v) { m_query = v; }

    ObjectRef m_broadcaster;
    StringID m_channel;
    Event* m_event;
    i32 m_query;
};

// Query of a virtual link's child.
class EventVirtualLinkChildQuery : public Event {
    ZOK_DECLARE_CLASS_CRC(EventVirtualLinkChildQuery, Event)
    ZOK_DECLARE_CREATE_NEW(EventVirtualLinkChildQuery, MemoryId::mId_Factory)

public:
    EventVirtualLinkChildQuery() : m_child() {}

    const ObjectRef& getChild() const { return m_child; }
    void setChild(const ObjectRef& v) { m_child = v; }

    ObjectRef m_child;
};

// A pooled actor registers with its pool.
class EventPoolActorRegistration : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPoolActorRegistration, Event)
    ZOK_DECLARE_CREATE_NEW(EventPoolActorRegistration, MemoryId::mId_Factory)

public:
    EventPoolActorRegistration() : m_owner(), m_poolId(0xFFFFFFFFu), m_registered(0) {}

    const ObjectRef& getOwner() const { return m_owner; }
    void setOwner(const ObjectRef& v) { m_owner = v; }
    u32 getPoolId() const { return m_poolId; }
    void setPoolId(u32 v) { m_poolId = v; }
    i32 getRegistered() const { return m_registered; }
    void setRegistered(i32 v) { m_registered = v; }

    ObjectRef m_owner;
    u32 m_poolId;
    i32 m_registered;
};

// A pooled actor goes back to its pool.
class EventPoolActorRecycle : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPoolActorRecycle, Event)
    ZOK_DECLARE_CREATE_NEW(EventPoolActorRecycle, MemoryId::mId_Factory)

public:
    EventPoolActorRecycle() : m_actor(), m_poolId(0xFFFFFFFFu) {}

    const ObjectRef& getActor() const { return m_actor; }
    void setActor(const ObjectRef& v) { m_actor = v; }
    u32 getPoolId() const { return m_poolId; }
    void setPoolId(u32 v) { m_poolId = v; }

    ObjectRef m_actor;
    u32 m_poolId;
};

// New spawn clock of a timed spawner; -1 means unlimited.
// Stored after the sender: delay, interval, perBurst, bursts, burstDelay.
class EventTimedSpawnerDataSet : public Event {
    ZOK_DECLARE_CLASS_CRC(EventTimedSpawnerDataSet, Event)
    ZOK_DECLARE_CREATE_NEW(EventTimedSpawnerDataSet, MemoryId::mId_Factory)

public:
    EventTimedSpawnerDataSet() : m_delay(0.f), m_interval(1.f), m_perBurst(-1), m_bursts(-1), m_burstDelay(0.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    f32 getDelay() const { return m_delay; }
    void setDelay(f32 v) { m_delay = v; }
    f32 getInterval() const { return m_interval; }
    void setInterval(f32 v) { m_interval = v; }
    i32 getPerBurst() const { return m_perBurst; }
    void setPerBurst(i32 v) { m_perBurst = v; }
    i32 getBursts() const { return m_bursts; }
    void setBursts(i32 v) { m_bursts = v; }
    f32 getBurstDelay() const { return m_burstDelay; }
    void setBurstDelay(f32 v) { m_burstDelay = v; }

    f32 m_delay;
    f32 m_interval;
    i32 m_perBurst;
    i32 m_bursts;
    f32 m_burstDelay;
};

// Query: may the sender stick to or collide with the receiver.
class EventQueryCanStickOrCollide : public Event {
    ZOK_DECLARE_CLASS_CRC(EventQueryCanStickOrCollide, Event)
    ZOK_DECLARE_CREATE_NEW(EventQueryCanStickOrCollide, MemoryId::mId_Factory)

public:
    EventQueryCanStickOrCollide() : m_mayStick(1), m_mayCollide(1) {}

    i32 getMayStick() const { return m_mayStick; }
    void setMayStick(i32 v) { m_mayStick = v; }
    i32 getMayCollide() const { return m_mayCollide; }
    void setMayCollide(i32 v) { m_mayCollide = v; }

    i32 m_mayStick;
    i32 m_mayCollide;
};

// Query: may the camera zoom on the receiver.
class EventQueryCanZoomOnTarget : public Event {
    ZOK_DECLARE_CLASS_CRC(EventQueryCanZoomOnTarget, Event)
    ZOK_DECLARE_CREATE_NEW(EventQueryCanZoomOnTarget, MemoryId::mId_Factory)

public:
    EventQueryCanZoomOnTarget() : m_answer(1) {}

    i32 getAnswer() const { return m_answer; }
    void setAnswer(i32 v) { m_answer = v; }

    i32 m_answer;
};

// Names a player slot to the receiver.
class EventSetPlayer : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetPlayer, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetPlayer, MemoryId::mId_Factory)

public:
    EventSetPlayer() : m_player(0) {}

    u32 getPlayer() const { return m_player; }
    void setPlayer(u32 v) { m_player = v; }

    u32 m_player;
};

// The object that first sent a relayed event.
class EventSetOriginalSender : public Event {
    ZOK_DECLARE_CLASS_CRC(EventSetOriginalSender, Event)
    ZOK_DECLARE_CREATE_NEW(EventSetOriginalSender, MemoryId::mId_Factory)

public:
    EventSetOriginalSender() : m_originalSender() {}

    const ObjectRef& getOriginalSender() const { return m_originalSender; }
    void setOriginalSender(const ObjectRef& v) { m_originalSender = v; }

    ObjectRef m_originalSender;
};

// Tells an actor spawn component to stop holding back its spawns.
class EventUndelaySpawn : public Event {
    ZOK_DECLARE_CLASS_CRC(EventUndelaySpawn, Event)
    ZOK_DECLARE_CREATE_NEW(EventUndelaySpawn, MemoryId::mId_Factory)
};

} // namespace ZOK
