#pragma once
// The prizes a prize bubble holds, and the logic both bubble behaviours
// embed (Bor_AIBubblePrizeBehavior.h, Bor_AIBubblePrizeFixedBehavior.h).
// The bubble shows its current prize through its animation bank state,
// cycles through its prizes when it holds several, and on pop hands the
// prize shown to the popper: a reward spawn through the game manager, a
// power-up sent to the popper's actor, and an actor spawned at the bubble
// (a kind-5 prize, or any with the hand-over flag, given to the popper at
// once).
//
// BubblePrizeContent_Template's fields: the event handed out (its class id
// under "NAME", then its fields; an invalid id: none), the spawned actor's
// path, the display state (the bank state, also the prize kind), the
// reward-number flag. Bor_BubblePrize_Template's: the prizes (a counted
// list), the cycle period (seconds), no cycling, hand-over.
//
// A bubble without prizes shows nothing and pops nothing: it just bursts.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/serialize/SerializeFlags.h"
#include "engine/actors/Spawner.h"

namespace ZOK {

class Actor;
class Bor_EventQueryGletCount;
class Bor_EventSetBubblePrizeRewardNumber;
class CSerializerObject;
class Event;

class BubblePrizeContent_Template {
public:
    // The kinds the code tells apart (the display state's values).
    static constexpr i32 KindGlets = 4;
    static constexpr i32 KindGletsHandedOver = 5;

    BubblePrizeContent_Template() = default;
    ~BubblePrizeContent_Template();
    BubblePrizeContent_Template(BubblePrizeContent_Template&& other) noexcept;
    BubblePrizeContent_Template& operator=(BubblePrizeContent_Template&& other) noexcept;
    BubblePrizeContent_Template(const BubblePrizeContent_Template&) = delete;
    BubblePrizeContent_Template& operator=(const BubblePrizeContent_Template&) = delete;

    // In its own object group. The event comes through the actors
    // manager's event factory: a class it does not make fails the read.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    Event* m_event = nullptr; // owned; none: no event on pop
    Path m_spawnPath;         // empty: nothing spawned on pop
    i32 m_displayState = 0;   // 0: leave the bank state
    i32 m_rewardNumberFlag = 0;
};

class Bor_BubblePrize_Template {
public:
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    Vector<BubblePrizeContent_Template, MemoryId::mId_Vector> m_prizes;
    f32 m_cyclePeriod = 0.5f; // seconds each prize stays current
    i32 m_noCycling = 0;      // 1: the first prize stays current
    i32 m_handOver = 0;       // 1: every spawned prize actor goes to the popper
};

class Bor_BubblePrize {
public:
    // One pop as the closing report lists it.
    struct PopRecord {
        i32 kind;         // after the red-mode replacement; -1: no prize
        u32 eventClass;   // the handed-out event's class id, 0: none
        u32 rewardNumber; // a reward spawn's number of rewards
        u32 powerUp;      // a power-up's id, 0: none
        ObjectRef popper;
        ObjectRef spawned; // the actor spawned on pop, if any
    };
    static constexpr u32 MaxPopRecords = 16;

    Bor_BubblePrize() = default;
    ~Bor_BubblePrize();
    Bor_BubblePrize(const Bor_BubblePrize&) = delete;
    Bor_BubblePrize& operator=(const Bor_BubblePrize&) = delete;

    // One record per prize: a private copy of its event and a generator
    // for its path (declared to the spawner, made when missing).
    void init(Actor* actor, const Bor_BubblePrize_Template* tpl);
    void update(f32 dt);
    // The current prize's display state with the red-mode replacements; 0
    // without prizes.
    u32 getBankState() const;
    void pop(const ObjectRef& popper);
    void processQueryGletCount(Bor_EventQueryGletCount* query) const;
    void changeRewardNumber(const Bor_EventSetBubblePrizeRewardNumber* event);

    // The kind a prize of that kind counts as: while the score Glet's combo
    // is red, 4 as 9, 10 as 11 and 12 as 13.
    static i32 shownKind(i32 kind, bool redMode);
    // Whether the score Glet's combo is red now (read at each query).
    static bool isRedMode();

    u32 getCurrentIndex() const { return m_index; }
    f32 getCycleTimer() const { return m_timer; }
    u32 getPrizeCount() const { return u32(m_records.size()); }
    Event* getEventClone(u32 index) const { return index < m_records.size() ? m_records[index].event : nullptr; }

    // Every bubble's pops since the run began (the first MaxPopRecords kept).
    static u32 s_poppedTotal;
    static u32 s_popRecordCount;
    static PopRecord s_popRecords[MaxPopRecords];

private:
    struct Record {
        Event* event = nullptr; // owned
        SpawneeGenerator generator;
    };

    ObjectRef m_actor;
    u32 m_index = 0;
    f32 m_timer = 0.f;
    Vector<Record, MemoryId::mId_Vector> m_records;
    const Bor_BubblePrize_Template* m_template = nullptr;
};

} // namespace ZOK
