#pragma once
// The reward list and the conditions (triggers) its entries hold.
//
// The list (Bor_RewardContainer_Template) is a class template loaded
// through the template database: a count of rewards, each an id reported to
// the reward adapter, a second id kept for nobody, and its triggers; then a
// value kept for nobody. A reward is earned in a frame where all of its
// triggers hold (one without triggers always holds).
//
// Each trigger is read as its class CRC under "NAME", then its fields,
// positionally: first the id it watches (m_id), then its own. The classes
// are made by the reward manager's trigger factory. A trigger whose class
// CRC is the invalid id is dropped and the list ends one shorter; a class
// that the factory does not make fails the read (its fields have no size to
// skip them by, so nothing after them could be read right).
//
// The triggers judge the values of the game manager's main player (player 0
// when none is set) in the engine's reward manager, on the frame's updates
// only: a tag or timer not updated in this frame never holds.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/object/IRTTIObject.h"
#include "core/serialize/SerializeFlags.h"
#include "core/serialize/SerializerObject.h"
#include "core/types.h"
#include "engine/templates/TemplateObj.h"

namespace ZOK {

class CSerializerObject;
class ObjectFactory;

// One condition of a reward. Abstract: it answers its own class CRC and is
// of that class only; it has no creation or data of its own.
class Bor_RewardTrigger_Base : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardTrigger_Base, IRTTIObject)

public:
    ~Bor_RewardTrigger_Base() override {}
    // The object's group around SerializeImpl.
    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // m_id, then the class's own fields.
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    // Whether the condition holds in this frame.
    virtual bool check_reward() = 0;

    StringID m_id; // invalid

    ZOK_ENGINE_ALLOCATION()

protected:
    // The main player's index for the reward values.
    static u32 mainPlayer();
    // The bound tag (timer) index of m_id, 0 when none is bound.
    u32 tagIndex() const;
    u32 timerIndex() const;
    // The main player's tag value in the current or the total session; -1
    // when the tag is not bound or was not updated in this frame.
    f32 tagValue(bool currentSession) const;

private:
    // The tag index found for m_id under the bindings of one generation
    // (Bor_RewardManager::getBindingsGeneration), so that an action frame
    // looks each one up once.
    mutable u32 m_boundName = 0;
    mutable u32 m_boundIndex = 0;
    mutable u32 m_boundGeneration = 0;
};

// The tag's value has reached the target (or equals it, with m_exact).
class Bor_RewardTrigger_Sum : public Bor_RewardTrigger_Base {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardTrigger_Sum, Bor_RewardTrigger_Base)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardTrigger_Sum, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool check_reward() override;

    u32 m_target = 0;
    i32 m_useCurrentSession = 0;
    i32 m_exact = 0;
};

// m_target counts of the tag within m_window seconds (the current session;
// the session flag and m_exact are read and not used). The ring of the
// times at which the last counts were reached is allocated once, at the
// first check; a target above MaxRing keeps no ring and holds only for a
// jump of the whole target at once.
class Bor_RewardTrigger_SumWithTimer : public Bor_RewardTrigger_Base {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardTrigger_SumWithTimer, Bor_RewardTrigger_Base)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardTrigger_SumWithTimer, MemoryId::mId_Factory)

public:
    static constexpr u32 MaxRing = 65536;

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool check_reward() override;

    // The tag value as a count: clamped to 0 .. 0xFFFFFFFF first (a NaN is 0).
    static u32 toCount(f32 value);

    u32 m_target = 0;
    i32 m_useCurrentSession = 0;
    i32 m_exact = 0;
    f32 m_window = 0.f;
    // Not serialised.
    Vector<f32> m_history;
    u32 m_lastCount = 0;
    i32 m_historyMade = 0;
};

// The timer, stopped in this frame, ran at least m_seconds (or less, with
// m_atLeast clear).
class Bor_RewardTrigger_Timer : public Bor_RewardTrigger_Base {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardTrigger_Timer, Bor_RewardTrigger_Base)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardTrigger_Timer, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    bool check_reward() override;

    f32 m_seconds = 0.f;
    i32 m_useCurrentSession = 0;
    i32 m_atLeast = 1;
};

// The global event numbered by the tag index of m_id was raised this frame.
class Bor_RewardTrigger_Event : public Bor_RewardTrigger_Base {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardTrigger_Event, Bor_RewardTrigger_Base)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardTrigger_Event, MemoryId::mId_Factory)

public:
    bool check_reward() override;
};

// A level ended this frame (m_id invalid), or the world m_id was completed
// for the first time this frame.
class Bor_RewardTrigger_FinishLevel : public Bor_RewardTrigger_Base {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardTrigger_FinishLevel, Bor_RewardTrigger_Base)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardTrigger_FinishLevel, MemoryId::mId_Factory)

public:
    // The global events the game raises at a level's end and at a world's
    // first completion.
    enum : u32 { LevelEndEvent = 38, WorldCompletedEvent = 39 };

    bool check_reward() override;
};

// One reward of the list. It owns its triggers: it can be moved, not
// copied, so that a growing list never frees them twice.
class Bor_RewardDetail {
public:
    Bor_RewardDetail() {}
    ~Bor_RewardDetail() { clearTriggers(); }
    Bor_RewardDetail(Bor_RewardDetail&& other) noexcept;
    Bor_RewardDetail& operator=(Bor_RewardDetail&& other) noexcept;
    Bor_RewardDetail(const Bor_RewardDetail&) = delete;
    Bor_RewardDetail& operator=(const Bor_RewardDetail&) = delete;

    // As an object: the two ids, then the triggers.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // All of its triggers hold, in order, stopping at the first that does
    // not.
    bool checkTriggers() const;
    void clearTriggers();

    StringID m_rewardId; // reported to the adapter
    StringID m_secondId; // kept for nobody
    Vector<Bor_RewardTrigger_Base*> m_triggers;

    ZOK_ENGINE_ALLOCATION()
};

namespace SerializerDetail {
// A reward takes at least its two ids and its trigger count: a reward count
// read from the data is checked against the bytes left.
template <>
struct MinBytes<Bor_RewardDetail> {
    static constexpr u32 value = 12;
};
} // namespace SerializerDetail

// The reward list, loaded through the template database from the file that
// the alias "rewardlist" names. A failed read leaves it empty.
class Bor_RewardContainer_Template : public TemplateObj {
    ZOK_DECLARE_CLASS_CRC(Bor_RewardContainer_Template, TemplateObj)
    ZOK_DECLARE_CREATE_NEW(Bor_RewardContainer_Template, MemoryId::mId_Factory)

public:
    Bor_RewardContainer_Template() {}
    explicit Bor_RewardContainer_Template(const Path& path) : TemplateObj(path) {}
    ~Bor_RewardContainer_Template() override {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // The factory the lists read their triggers with (the reward manager's,
    // installed by it while it lives); without one, a factory of the five
    // trigger classes.
    static void setTriggerFactory(ObjectFactory* factory);
    static ObjectFactory* getTriggerFactory();
    // The five trigger classes into a factory.
    static void registerTriggerClasses(ObjectFactory& factory);

    Vector<Bor_RewardDetail> m_rewards;
    i32 m_extraValue = 0; // kept for nobody
};

} // namespace ZOK
