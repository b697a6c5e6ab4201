#pragma once
// Events that spawn, collect and count rewards: the reward-spawn requests
// that breakables, enemies, chests and bosses keep in their templates and
// send to the game manager, the messages between collectible Glets and the
// score Glet, power-up switches, and a few classes data holds that no code
// sends. The pattern is in Bor_GameplayEvents.h.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/Event.h"

namespace ZOK {

class Scene;

// A request to spawn rewards at a place. An owner keeps a copy of its
// template's request, fills in the scene and the position when the reward
// is due and sends it to the game manager, which appends each reward actor
// it spawns to the list.
//
// Stored after the sender, not in declaration order: number of rewards,
// for players only, speed variation, angle spread, ejection parameter,
// speed, ejection angle. Copies hold their own list.
//
// The base itself has no factory entry: data names one of its three kinds,
// and a listener registered on an actor for the base is not registered
// (listen for the kinds instead).
class Bor_EventSpawnReward : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSpawnReward, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSpawnReward, MemoryId::mId_Factory)

public:
    typedef SafeArray<ObjectRef> RewardList;

    Bor_EventSpawnReward();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    u32 m_numRewards;             // 1
    i32 m_forPlayersOnly;         // 1: nothing unless the earner is a player
    Scene* m_scene;               // run time, none; not owned
    Vec3d m_spawnPos;             // run time, zero
    ObjectRef m_earner;           // run time: the actor that earned the reward
    RewardList m_spawnedRewards;  // run time, empty
    i32 m_value;                  // run time, 0
    Vec2d m_ejectionAxis;         // run time, (1, 0): ejection directions are turned by it
    f32 m_ejectionSpeed;          // 200
    f32 m_ejectionSpeedVariation; // 100
    Angle m_ejectionAngleSpread;  // pi/6
    f32 m_ejectionParam;          // 0: no ejection
    Angle m_ejectionAngle;        // 0
};

// Collectible Glets. Stored after the request's fields: the Glet value.
class Bor_EventSpawnRewardGlet : public Bor_EventSpawnReward {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSpawnRewardGlet, Bor_EventSpawnReward)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSpawnRewardGlet, MemoryId::mId_Factory)

public:
    Bor_EventSpawnRewardGlet() : m_gletValue(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_gletValue; // 0: passed on when the reward is handed over at once
};

// A heart.
class Bor_EventSpawnRewardHeart : public Bor_EventSpawnReward {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSpawnRewardHeart, Bor_EventSpawnReward)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSpawnRewardHeart, MemoryId::mId_Factory)
};

// Data only: no code spawns this kind.
class Bor_EventSpawnRewardTun : public Bor_EventSpawnReward {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSpawnRewardTun, Bor_EventSpawnReward)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSpawnRewardTun, MemoryId::mId_Factory)
};

// The game manager to a Glet it spawned for a request: how to fly out.
// Stored: velocity, ejection parameter, for players only, angle.
class Bor_EventGletEjection : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventGletEjection, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventGletEjection, MemoryId::mId_Factory)

public:
    Bor_EventGletEjection()
        : m_velocity(0.f, 200.f), m_ejectionParam(0.f), m_forPlayersOnly(0), m_angle(), m_speedConstant(0.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    Vec2d m_velocity;     // (0, 200)
    f32 m_ejectionParam;  // 0
    i32 m_forPlayersOnly; // 0
    Angle m_angle;        // 0
    f32 m_speedConstant;  // run time: the game manager's 200, for the Glet's flight
};

// To a spawned reward collected at once; the activator is the collecting
// player. A circle pick (a reward handed over for several Glets) shows its
// Glets circling the centre before they fly.
class Bor_EventRewardPickedUp : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventRewardPickedUp, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventRewardPickedUp, MemoryId::mId_Factory)

public:
    Bor_EventRewardPickedUp()
        : m_activator(), m_circle(0), m_circleCenter(), m_circleRadius(0.f), m_circleIndex(0), m_circleCount(0),
          m_gletValue(0), m_forceYellow(0) {}
    ObjectRef getActivator() const override { return m_activator; }
    void setActivator(ObjectRef activator) override { m_activator = activator; }

    ObjectRef m_activator;
    i32 m_circle;         // 0: 1 for a circle pick
    Vec3d m_circleCenter; // zero
    f32 m_circleRadius;   // 0
    i32 m_circleIndex;    // 0
    i32 m_circleCount;    // 0: the Glets the pick stands for (0 counts as 1)
    i32 m_gletValue;      // 0
    i32 m_forceYellow;    // 0: 1 keeps a Glet yellow, and a skull coin won at once
};

// Broadcast game-wide, without a sender, by a reward a player picks up.
class EventPickRewardNotification : public Event {
    ZOK_DECLARE_CLASS_CRC(EventPickRewardNotification, Event)
    ZOK_DECLARE_CREATE_NEW(EventPickRewardNotification, MemoryId::mId_Factory)

public:
    EventPickRewardNotification() : m_picker() {}

    ObjectRef m_picker;
};

// A collected Glet to the score Glet, once per Glet it stands for; the
// score Glet fills in the value of one. Stored: second Glet.
class Bor_EventAddGlet : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventAddGlet, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventAddGlet, MemoryId::mId_Factory)

public:
    Bor_EventAddGlet() : m_secondGlet(0), m_trigger(0), m_picker(), m_forceYellow(0), m_value(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_secondGlet;   // 0
    i32 m_trigger;      // 0: 1 for a trigger Glet, which starts red mode
    ObjectRef m_picker; // none: the player that took the Glet
    i32 m_forceYellow;  // 0: 1 keeps the normal value in red mode
    i32 m_value;        // answer: the value of one Glet, 0 when not credited
};

// A flying Glet that reaches the score display. Stored: value, amount,
// player index.
class Bor_EventGletReachesScore : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventGletReachesScore, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventGletReachesScore, MemoryId::mId_Factory)

public:
    Bor_EventGletReachesScore() : m_value(0), m_amount(0), m_playerIndex(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    i32 m_value;       // 0
    u32 m_amount;      // 0
    u32 m_playerIndex; // 0
};

// Asked by a Glet of the score Glet: whether red mode lasts.
class Bor_EventQueryGletStage : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventQueryGletStage, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventQueryGletStage, MemoryId::mId_Factory)

public:
    Bor_EventQueryGletStage() : m_red(0), m_comboState(0) {}

    i32 m_red;        // answer: 1 in red mode
    i32 m_comboState; // answer: 0 normal, 1 red
};

// From data to a player: switch a power-up on or off. Stored: id, enable.
class Bor_EventPowerUp : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventPowerUp, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventPowerUp, MemoryId::mId_Factory)

public:
    Bor_EventPowerUp() : m_powerUp(), m_enable(0) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    StringID m_powerUp; // invalid
    i32 m_enable;       // 0
};

// A bubble-prize spawner to the bubble it spawns: the number of rewards.
class Bor_EventSetBubblePrizeRewardNumber : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSetBubblePrizeRewardNumber, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSetBubblePrizeRewardNumber, MemoryId::mId_Factory)

public:
    Bor_EventSetBubblePrizeRewardNumber() : m_number(1) {}

    i32 m_number; // 1
};

// Data only.
class Bor_EventSetDeathReward : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSetDeathReward, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSetDeathReward, MemoryId::mId_Factory)

public:
    Bor_EventSetDeathReward() : m_value(0) {}

    i32 m_value; // 0
};

// Data only; its activator is its second word.
class Bor_EventSetPickedUp : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventSetPickedUp, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventSetPickedUp, MemoryId::mId_Factory)

public:
    Bor_EventSetPickedUp() : m_value(0), m_activator() {}
    ObjectRef getActivator() const override { return m_activator; }

    u32 m_value;           // 0
    ObjectRef m_activator; // none
};

// Data only.
class Bor_EventReuse : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventReuse, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventReuse, MemoryId::mId_Factory)

public:
    Bor_EventReuse() : m_value(0) {}

    i32 m_value; // 0
};

// Received by reward actors; only data sends them.
class Bor_EventHunterBirdBind : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventHunterBirdBind, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventHunterBirdBind, MemoryId::mId_Factory)
};

class Bor_EventHunterBirdUnbind : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventHunterBirdUnbind, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventHunterBirdUnbind, MemoryId::mId_Factory)
};

// Among a chest's break events: the breaking chest, as sender, hands it to
// the game manager, which records the tooth as taken.
class Bor_EventTakeTooth : public Event {
    ZOK_DECLARE_CLASS_CRC(Bor_EventTakeTooth, Event)
    ZOK_DECLARE_CREATE_NEW(Bor_EventTakeTooth, MemoryId::mId_Factory)
};

// Data only.
class Bor_EventChestUpsideDown : public EventTrigger {
    ZOK_DECLARE_CLASS_CRC(Bor_EventChestUpsideDown, EventTrigger)
    ZOK_DECLARE_CREATE_NEW(Bor_EventChestUpsideDown, MemoryId::mId_Factory)
};

} // namespace ZOK
