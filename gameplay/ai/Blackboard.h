#pragma once
// The blackboard of a behaviour tree: typed values ("facts") under StringID
// keys, through which the tree's nodes talk to each other. A fact records
// its value type (EValueType); a 3D vector fact records the 2D type, so a
// Vec3d read also asks a 2D fact, and is refused by the fact's own class so
// that it never reads past a 2D value. An event fact owns its event:
// removing, overwriting or clearing it deletes the event, and a copy of an
// event fact gets an event of its own.
//
// Setting a key that holds a fact of another value type replaces the fact.
// Facts freed by remove, replace or clear go to a free list of their type
// and are reused by the next set of that type: a warm tree whose deciders
// remove and set the same keys allocates nothing. The keys are kept sorted
// in one array.
//
// Never saved: the blackboard lives and dies with its tree. Main thread only.
#include <type_traits>

#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"

namespace ZOK {

class Event;
typedef Event* EventPtr;

// The value kinds of facts and of node data that names a value type.
enum EValueType : int {
    EValueType_None = 0,
    EValueType_Bool = 1,
    EValueType_Int = 2,
    EValueType_UInt = 3,
    EValueType_Float = 4,
    EValueType_StringID = 5,
    EValueType_Vec2d = 6,
    EValueType_Vec3d = 7, // facts of this kind record EValueType_Vec2d
    EValueType_ObjectRef = 8,
    EValueType_Event = 9,
};

// The type a fact of value type T records.
template <class T>
constexpr EValueType ComputeValueType() {
    if constexpr (std::is_same_v<T, bool>)
        return EValueType_Bool;
    else if constexpr (std::is_same_v<T, int>)
        return EValueType_Int;
    else if constexpr (std::is_same_v<T, unsigned int>)
        return EValueType_UInt;
    else if constexpr (std::is_same_v<T, float>)
        return EValueType_Float;
    else if constexpr (std::is_same_v<T, StringID>)
        return EValueType_StringID;
    else if constexpr (std::is_same_v<T, Vec2d> || std::is_same_v<T, Vec3d>)
        return EValueType_Vec2d;
    else if constexpr (std::is_same_v<T, ObjectRef>)
        return EValueType_ObjectRef;
    else {
        static_assert(std::is_same_v<T, EventPtr>, "not a fact value type");
        return EValueType_Event;
    }
}

// The free-list slot of a concrete fact class (2D and 3D vectors apart).
template <class T>
constexpr u32 factSlot() {
    if constexpr (std::is_same_v<T, Vec3d>)
        return 0;
    else
        return u32(ComputeValueType<T>());
}
constexpr u32 FactSlotCount = 10;

class BaseFact {
public:
    explicit BaseFact(EValueType type, u32 slot) : m_valueType(type), m_slot(slot) {}
    virtual ~BaseFact() {}
    // A new fact of the same class and value (an event fact's copy shares
    // the event: Blackboard::copyFact gives it its own).
    virtual BaseFact* Clone() const = 0;
    virtual void* GetDataPtr() { return nullptr; }

    EValueType getValueType() const { return m_valueType; }
    // The concrete class, as factSlot<T>() numbers it.
    u32 getSlot() const { return m_slot; }

protected:
    EValueType m_valueType;
    u32 m_slot;
};

template <class T>
class Fact : public BaseFact {
public:
    Fact() : BaseFact(ComputeValueType<T>(), factSlot<T>()), m_value() {}
    explicit Fact(const T& value) : BaseFact(ComputeValueType<T>(), factSlot<T>()), m_value(value) {}
    BaseFact* Clone() const override { return new (MemoryId::mId_Gameplay) Fact<T>(m_value); }
    void* GetDataPtr() override { return &m_value; }

    T m_value;
};

class Blackboard {
public:
    Blackboard() {}
    ~Blackboard();
    Blackboard(const Blackboard&) = delete;
    Blackboard& operator=(const Blackboard&) = delete;

    // Find or insert, then write the value (an event fact's old event is
    // deleted first). A fact of another type under the key is replaced.
    template <class T>
    Fact<T>* setInternalFact(const StringID& key, const T& value);

    // True with the value copied out when a fact of T's class holds the key.
    template <class T>
    bool getFact(const StringID& key, T& out) const;

    bool hasFact(const StringID& key) const { return find(key) != nullptr; }
    BaseFact* getBaseFact(const StringID& key) const { return find(key); }
    void removeFact(const StringID& key);
    void copyFact(const StringID& source, const StringID& destination);
    void clear();
    u32 getFactCount() const { return u32(m_entries.size()); }

    // Facts made since the blackboard was built (the free lists count as
    // made): a warm tree adds none.
    u32 getAllocatedFactCount() const { return m_allocated; }

private:
    struct Entry {
        StringID key;
        BaseFact* fact;
    };

    BaseFact* find(const StringID& key) const;
    // The place of the first entry not below key.
    u32 lowerBound(const StringID& key) const;
    void insert(u32 at, const StringID& key, BaseFact* fact);
    // Deletes an event fact's event, then keeps the fact for reuse.
    void release(BaseFact* fact);
    template <class T>
    Fact<T>* acquire();

    Vector<Entry, MemoryId::mId_Gameplay> m_entries;
    Vector<BaseFact*, MemoryId::mId_Gameplay> m_free[FactSlotCount];
    u32 m_allocated = 0;
};

template <class T>
Fact<T>* Blackboard::acquire() {
    Vector<BaseFact*, MemoryId::mId_Gameplay>& list = m_free[factSlot<T>()];
    if (!list.empty()) {
        Fact<T>* fact = static_cast<Fact<T>*>(list.back());
        list.pop_back();
        fact->m_value = T();
        return fact;
    }
    ++m_allocated;
    return new (MemoryId::mId_Gameplay) Fact<T>();
}

template <class T>
Fact<T>* Blackboard::setInternalFact(const StringID& key, const T& value) {
    const u32 at = lowerBound(key);
    Fact<T>* fact = nullptr;
    if (at < m_entries.size() && m_entries[at].key == key) {
        BaseFact* existing = m_entries[at].fact;
        if (existing->getSlot() == factSlot<T>()) {
            fact = static_cast<Fact<T>*>(existing);
            if constexpr (std::is_same_v<T, EventPtr>) {
                delete fact->m_value;
                fact->m_value = nullptr;
            }
        } else {
            release(existing);
            fact = acquire<T>();
            m_entries[at].fact = fact;
        }
    } else {
        fact = acquire<T>();
        insert(at, key, fact);
    }
    fact->m_value = value;
    return fact;
}

template <class T>
bool Blackboard::getFact(const StringID& key, T& out) const {
    const BaseFact* fact = find(key);
    if (!fact || fact->getValueType() != ComputeValueType<T>())
        return false;
    // A 3D read of a 2D fact (or the reverse) would go past the value.
    if (fact->getSlot() != factSlot<T>()) {
        if constexpr (std::is_same_v<T, Vec2d>) {
            // A 3D fact serves a 2D read: its (x, y).
            out = static_cast<const Fact<Vec3d>*>(fact)->m_value.truncateTo2D();
            return true;
        }
        return false;
    }
    out = static_cast<const Fact<T>*>(fact)->m_value;
    return true;
}

} // namespace ZOK
