#pragma once
// FixedArray<T, N>: N element slots held inline, followed by a 32-bit count;
// no heap storage. All N slots are constructed (T's default value) when the
// array is made; copying copies all N slots and the count.
//
// Appending to a full array adds nothing and answers false, so a list never
// holds more than N elements and never writes past its slots.
#include "core/Assert.h"

#include "core/container/ContainerFwd.h"

namespace ZOK {

template <class T, u32 N>
class FixedArray {
    static_assert(N >= 1, "FixedArray needs at least one slot");

public:
    typedef T value_type;
    typedef T* iterator;
    typedef const T* const_iterator;

    FixedArray() : m_data(), m_size(0) {}

    u32 size() const { return m_size; }
    static constexpr u32 capacity() { return N; }
    bool empty() const { return m_size == 0; }
    bool full() const { return m_size >= N; }

    // Count 0; the slots keep their values.
    void clear() { m_size = 0; }

    T& operator[](u32 i) {
        ZOK_ASSERT(i < N);
        return m_data[i];
    }
    const T& operator[](u32 i) const {
        ZOK_ASSERT(i < N);
        return m_data[i];
    }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T& back() {
        ZOK_ASSERT(m_size > 0);
        return m_data[m_size - 1];
    }
    const T& back() const {
        ZOK_ASSERT(m_size > 0);
        return m_data[m_size - 1];
    }

    // Writes slot [count] and increments the count; false (nothing written)
    // when the array is full.
    bool push_back(const T& v) {
        if (m_size >= N)
            return false;
        m_data[m_size++] = v;
        return true;
    }

    // Inserts v in front, moving the live elements up one slot first; false
    // (nothing changed) when the array is full.
    bool push_front(const T& v) { return insertAt(0, v); }

    // Inserts v at index i (i <= count), moving the later elements up; false
    // (nothing changed) when full or when i is past the count.
    bool insertAt(u32 i, const T& v) {
        if (m_size >= N || i > m_size)
            return false;
        T copy(v); // v may be one of the slots that move
        for (u32 k = m_size; k > i; --k)
            m_data[k] = m_data[k - 1];
        m_data[i] = copy;
        ++m_size;
        return true;
    }

    // Drops the last element (nothing when empty).
    void pop_back() {
        if (m_size)
            --m_size;
    }

    // Removes element i keeping the order of the others; nothing when i is
    // not below the count.
    void removeAt(u32 i) {
        if (i >= m_size)
            return;
        for (u32 k = i + 1; k < m_size; ++k)
            m_data[k - 1] = m_data[k];
        --m_size;
    }

    // Removes element i by moving the last element into its slot (the order
    // is not kept); nothing when i is not below the count.
    void removeAtUnordered(u32 i) {
        if (i >= m_size)
            return;
        const u32 last = m_size - 1;
        if (i != last)
            m_data[i] = m_data[last];
        m_size = last;
    }

    // Index of the first element equal to v, or -1.
    i32 find(const T& v) const {
        for (u32 i = 0; i < m_size; ++i)
            if (m_data[i] == v)
                return static_cast<i32>(i);
        return -1;
    }

private:
    T m_data[N];
    u32 m_size;
};

} // namespace ZOK
