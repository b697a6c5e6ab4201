#pragma once
// KeyArray<T>: a name map made of two parallel SafeArrays (N = 8, category
// 5): the 32-bit keys (typically StringID values) first, then the values (T
// is int or unsigned int). Keys stay in the order they were added and need
// not be sorted. The two arrays may differ in length (each is read with its
// own count); a key's value exists only when its position is below the
// value count.
//
// Lookups remember the position of their last hit: the key there is
// compared first, otherwise the keys are scanned from the first and a hit is
// remembered; a miss answers -1 and leaves the remembered position as it was.
#include "core/container/SafeArray.h"

namespace ZOK {

template <class T>
class KeyArray {
public:
    typedef SafeArray<u32, 8, MemoryId::mId_SafeArray> Keys;
    typedef SafeArray<T, 8, MemoryId::mId_SafeArray> Values;

    KeyArray() : m_hint(0) {}
    // Copies both arrays; the copy starts with no remembered position.
    KeyArray(const KeyArray& o) : m_keys(o.m_keys), m_values(o.m_values), m_hint(0) {}
    KeyArray& operator=(const KeyArray& o) {
        if (&o != this) {
            m_keys = o.m_keys;
            m_values = o.m_values;
            m_hint = 0;
        }
        return *this;
    }
    // Sets both capacities to 0.
    ~KeyArray() {
        m_keys.setCapacity(0);
        m_values.setCapacity(0);
    }

    // Number of keys.
    u32 size() const { return m_keys.size(); }
    bool empty() const { return m_keys.empty(); }

    // Position of a key, or -1 (search with the remembered position).
    i32 find(u32 key) const { return ____find32(key, m_keys.data(), m_keys.size(), &m_hint); }

    // The value of a key: true and the value when the key is present and its
    // position is below the value count; false (out unchanged) otherwise.
    bool find(u32 key, T& out) const {
        const i32 i = find(key);
        if (i < 0 || static_cast<u32>(i) >= m_values.size())
            return false;
        out = m_values[static_cast<u32>(i)];
        return true;
    }

    // The value of a key, or notFound.
    T getValue(u32 key, T notFound) const {
        T v = notFound;
        find(key, v);
        return v;
    }

    // Appends a pair without looking for the key. False (nothing added) when
    // the arrays cannot grow.
    bool add(u32 key, T value) {
        if (m_keys.size() != m_values.size())
            return false;
        if (!m_keys.reserve(m_keys.size() + 1))
            return false;
        if (!m_values.push_back(value))
            return false;
        m_keys.push_back(key);
        return true;
    }

    // Maps a key to a value: overwrites the value of a present key, appends
    // the pair otherwise. False when nothing could be stored.
    bool set(u32 key, T value) {
        const i32 i = find(key);
        if (i >= 0 && static_cast<u32>(i) < m_values.size()) {
            m_values[static_cast<u32>(i)] = value;
            return true;
        }
        if (i >= 0)
            return false;
        return add(key, value);
    }

    // Removes the pair at position i by moving the last pair into its place
    // (the order is not kept). Nothing when i is not below the size.
    void removeAtUnordered(u32 i) {
        if (i >= m_keys.size())
            return;
        m_keys.removeAtUnordered(i);
        m_values.removeAtUnordered(i);
    }

    // Empties both arrays (storage kept).
    void clear() {
        m_keys.clear();
        m_values.clear();
        m_hint = 0;
    }

    u32 getKeyAt(u32 i) const { return m_keys[i]; }
    const T& getValueAt(u32 i) const { return m_values[i]; }
    T& getValueAt(u32 i) { return m_values[i]; }
    Keys& getKeys() { return m_keys; }
    const Keys& getKeys() const { return m_keys; }
    Values& getValues() { return m_values; }
    const Values& getValues() const { return m_values; }

    // The keys (count and values) then the values (count and values), as
    // SafeArray::serialize does for each.
    template <class Archive>
    void serialize(Archive& archive) {
        m_keys.serialize(archive);
        m_values.serialize(archive);
        m_hint = 0;
    }

private:
    Keys m_keys;
    Values m_values;
    mutable int m_hint; // position of the last hit
};

} // namespace ZOK
