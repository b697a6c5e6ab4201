#pragma once
// SafeArray: the engine's growable array of plain elements.
//
// Fields: data pointer, size, and one capacity word that holds the capacity
// in bits 7-31, an "inline storage" flag in bit 6 (capacity 0 or 1: the
// storage is none or the one-element slot inside the array and is never
// freed) and the memory category in bits 0-5. Storage of two or more
// elements is one block from Memory::mallocCategory in that category.
//
// Elements move bit for bit (memory copies) and the array never runs an
// element's destructor: keep values, handles, pointers and plain records.
//
// Growth: the first growth takes N elements, every later one doubles the
// capacity. When a block cannot be had the array is left exactly as it was
// and the operation answers false.
//
// No operation tests an index against the size; callers stay within it.
#include "core/Assert.h"
#include <cstring>
#include <new>
#include <type_traits>

#include "core/container/ContainerFwd.h"
#include "core/memory/Memory.h"

namespace ZOK {

// Search of a 32-bit (16-bit) value with a remembered position: index *hint
// is tried first when it is below count; otherwise the values are scanned
// from index 0 and a match is stored into *hint. The index, or -1 when the
// value is absent (the hint is then unchanged). hint may be null.
i32 ____find32(u32 value, const u32* data, u32 count, int* hint);
i32 ____find16(u16 value, const u16* data, u32 count, int* hint);
inline i32 ____find32(i32 value, const i32* data, u32 count, int* hint) {
    return ____find32(static_cast<u32>(value), reinterpret_cast<const u32*>(data), count, hint);
}
inline i32 ____find16(i16 value, const i16* data, u32 count, int* hint) {
    return ____find16(static_cast<u16>(value), reinterpret_cast<const u16*>(data), count, hint);
}
inline i32 ____find32(u32 value, const u32* data, u32 count, int& hint) {
    return ____find32(value, data, count, &hint);
}
inline i32 ____find16(u16 value, const u16* data, u32 count, int& hint) {
    return ____find16(value, data, count, &hint);
}

template <class T, u32 N, u32 C, int A, int B>
class SafeArray {
    static_assert(N >= 1, "SafeArray needs a first growth of at least one element");

public:
    static constexpr u32 CategoryMask = 0x3Fu; // bits 0-5
    static constexpr u32 InlineFlag = 0x40u;   // bit 6
    static constexpr u32 CapacityShift = 7;    // bits 7-31
    static constexpr u32 MaxCapacity = 0xFFFFFFFFu >> CapacityShift;

    typedef T value_type;
    typedef T* iterator;
    typedef const T* const_iterator;

    // Empty array: no storage, category C.
    SafeArray() : m_data(nullptr), m_size(0), m_capacityWord(C & CategoryMask) {}

    // Empty array with the source's category, then storage for exactly the
    // source's size and a copy of its elements (stays empty when no block).
    SafeArray(const SafeArray& src) : m_data(nullptr), m_size(0), m_capacityWord(src.m_capacityWord & CategoryMask) {
        if (src.m_size && setCapacity(src.m_size)) {
            WII_memcpy(data(), src.data(), bytesOf(src.m_size));
            m_size = src.m_size;
        }
    }

    // Frees the storage (setCapacity(0)); element destructors are not run.
    ~SafeArray() { setCapacity(0); }

    // Exact copy of the source, which also gives its category. Assigning the
    // array to itself changes nothing; when no block can be had the target
    // is left as it was.
    SafeArray& operator=(const SafeArray& src) {
        if (&src == this)
            return *this;
        if (!setCapacity(src.m_size))
            return *this;
        m_size = src.m_size;
        if (m_size)
            WII_memcpy(data(), src.data(), bytesOf(m_size));
        m_capacityWord = (m_capacityWord & ~CategoryMask) | (src.m_capacityWord & CategoryMask);
        return *this;
    }

    // --- size and storage ---
    u32 size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    u32 capacity() const { return m_capacityWord >> CapacityShift; }
    // The whole capacity word (capacity << 7 | inline flag | category).
    u32 getCapacityWord() const { return m_capacityWord; }
    u32 getMemoryCategory() const { return m_capacityWord & CategoryMask; }
    // True when the storage is the inline slot or none (capacity 0 or 1 after setCapacity).
    bool isInlineStorage() const { return (m_capacityWord & InlineFlag) != 0; }

    // Exact capacity n. The size is cut to n when above it (the dropped
    // elements are not destroyed); 0 frees the storage, 1 uses the inline
    // slot. False, with nothing changed, when the block cannot be had.
    bool setCapacity(u32 n) {
        const u32 cap = capacity();
        if (n == cap)
            return true;
        if (n > MaxCapacity)
            return false;
        T* newData = nullptr;
        if (n == 1) {
            newData = inlineSlot();
        } else if (n > 1) {
            newData = static_cast<T*>(
                Memory::mallocCategory(bytesOf(n), static_cast<MemoryId::ZOK_ALLOCATOR_IDS>(getMemoryCategory())));
            if (!newData)
                return false;
        }
        T* oldData = data();
        const u32 newSize = m_size < n ? m_size : n;
        if (oldData) {
            if (newSize)
                WII_memcpy(newData, oldData, bytesOf(newSize));
            if (!(m_capacityWord & InlineFlag))
                Memory::free(oldData);
        }
        m_data = newData;
        m_size = newSize;
        m_capacityWord = (n << CapacityShift) | (n <= 1 ? InlineFlag : 0u) | (m_capacityWord & CategoryMask);
        return true;
    }

    // setCapacity(n) only when the capacity is below n.
    bool reserve(u32 n) { return capacity() >= n ? true : setCapacity(n); }

    // Grows to the larger of N and twice the capacity. False when that
    // cannot be had (nothing changed).
    bool IncreaseCapacity() {
        const u32 cap = capacity();
        u64 want = u64(cap) * 2u;
        if (want < N)
            want = N;
        if (want > MaxCapacity)
            want = MaxCapacity;
        if (want <= cap)
            return false;
        return setCapacity(static_cast<u32>(want));
    }

    // Sets the size. Growing takes a capacity of exactly n when needed (no
    // doubling) and value-initialises the new slots (plain numbers and
    // pointers become 0). Storage never shrinks. False, with nothing
    // changed, when the block cannot be had.
    bool resize(u32 n) {
        if (n > m_size) {
            if (capacity() < n && !setCapacity(n))
                return false;
            if constexpr (std::is_default_constructible_v<T>) {
                T* d = data();
                for (u32 i = m_size; i < n; ++i)
                    ::new (static_cast<void*>(d + i)) T();
            }
        }
        m_size = n;
        return true;
    }

    // resize(n) without value-initialising the new slots, for slots the
    // caller writes before it reads them (a buffer refilled every frame).
    bool resizeNoInit(u32 n) {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                      "only plain records may stay unwritten");
        if (n > m_size && capacity() < n && !setCapacity(n))
            return false;
        m_size = n;
        return true;
    }

    // Size 0; the storage is kept.
    void clear() { m_size = 0; }

    // --- elements ---
    T& operator[](u32 i) {
        ZOK_ASSERT(i < capacity());
        return data()[i];
    }
    const T& operator[](u32 i) const {
        ZOK_ASSERT(i < capacity());
        return data()[i];
    }
    T* data() { return capacity() == 1 ? inlineSlot() : m_data; }
    const T* data() const { return capacity() == 1 ? inlineSlot() : m_data; }
    T* begin() { return data(); }
    T* end() { return data() + m_size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() {
        ZOK_ASSERT(m_size > 0);
        return data()[m_size - 1];
    }
    const T& back() const {
        ZOK_ASSERT(m_size > 0);
        return data()[m_size - 1];
    }

    // Appends a copy of v, growing first when full (the value may be an
    // element of this array). False, with nothing changed, when the array
    // is full and cannot grow.
    bool push_back(const T& v) {
        if (m_size >= capacity()) {
            T copy(v); // v may live in the storage that growth frees
            if (!IncreaseCapacity())
                return false;
            ::new (static_cast<void*>(data() + m_size)) T(copy);
        } else {
            ::new (static_cast<void*>(data() + m_size)) T(v);
        }
        ++m_size;
        return true;
    }

    // Drops the last element (nothing when empty).
    void pop_back() {
        if (m_size)
            --m_size;
    }

    // Inserts v at index i (i <= size), moving the later elements up one
    // slot. False when i is past the size or the array cannot grow.
    bool insertAt(u32 i, const T& v) {
        if (i > m_size)
            return false;
        if (i == m_size)
            return push_back(v);
        T copy(v);
        if (m_size >= capacity() && !IncreaseCapacity())
            return false;
        T* d = data();
        std::memmove(static_cast<void*>(d + i + 1), static_cast<const void*>(d + i), bytesOf(m_size - i));
        ::new (static_cast<void*>(d + i)) T(copy);
        ++m_size;
        return true;
    }

    // Removes element i and keeps the order of the others. Nothing when i is
    // not below the size.
    void removeAt(u32 i) {
        if (i >= m_size)
            return;
        T* d = data();
        std::memmove(static_cast<void*>(d + i), static_cast<const void*>(d + i + 1), bytesOf(m_size - i - 1));
        --m_size;
    }

    // Removes element i by moving the last element into its slot (the order
    // is not kept). Nothing when i is not below the size.
    void removeAtUnordered(u32 i) {
        if (i >= m_size)
            return;
        const u32 last = m_size - 1;
        if (i != last) {
            T* d = data();
            std::memcpy(static_cast<void*>(d + i), static_cast<const void*>(d + last), sizeof(T));
        }
        m_size = last;
    }

    // Index of the first element equal to v, or -1.
    i32 find(const T& v) const {
        const T* d = data();
        for (u32 i = 0; i < m_size; ++i)
            if (d[i] == v)
                return static_cast<i32>(i);
        return -1;
    }

    // The same with a one-entry find hint: index *hint is tried first (when
    // below the size), then the scan from 0 stores its match into *hint.
    i32 find(const T& v, int* hint) const {
        const T* d = data();
        if (hint && static_cast<u32>(*hint) < m_size && d[*hint] == v)
            return *hint;
        for (u32 i = 0; i < m_size; ++i)
            if (d[i] == v) {
                if (hint)
                    *hint = static_cast<int>(i);
                return static_cast<i32>(i);
            }
        return -1;
    }

    // --- sorting (Hoare partitioning around the element in the first slot
    // of each range, not stable) ---
    // cmp(a, b) < 0 when a sorts before b, 0 when equal, > 0 otherwise; a
    // function or a function object.
    template <class Cmp>
    void quickSort(Cmp cmp) {
        if (m_size > 1)
            quickSortProcess(cmp, 0, static_cast<i32>(m_size) - 1);
    }
    // Sorts with T::compare(a, b) when the element type has one, otherwise
    // with operator<.
    void quickSort() {
        quickSort([](const T& a, const T& b) -> int {
            if constexpr (requires { T::compare(a, b); })
                return T::compare(a, b);
            else
                return a < b ? -1 : (b < a ? 1 : 0);
        });
    }
    // Sorts the range [lo, hi]; nothing when lo >= hi.
    template <class Cmp>
    void quickSortProcess(Cmp cmp, i32 lo, i32 hi) {
        if (lo < 0 || hi >= static_cast<i32>(m_size))
            return;
        T* d = data();
        while (lo < hi) {
            i32 i = lo - 1;
            i32 j = hi + 1;
            for (;;) {
                do {
                    --j;
                } while (j > lo && cmp(d[j], d[lo]) > 0);
                do {
                    ++i;
                } while (i < hi && cmp(d[i], d[lo]) < 0);
                if (i >= j)
                    break;
                quickSortSwitch(static_cast<u32>(i), static_cast<u32>(j));
            }
            // [lo, j] and [j + 1, hi] are sorted on their own; recurse into the
            // smaller one and loop on the larger to bound the stack depth.
            if (j - lo < hi - j) {
                quickSortProcess(cmp, lo, j);
                lo = j + 1;
            } else {
                quickSortProcess(cmp, j + 1, hi);
                hi = j;
            }
        }
    }
    // Exchanges elements i and j.
    void quickSortSwitch(u32 i, u32 j) {
        T* d = data();
        alignas(T) unsigned char tmp[sizeof(T)];
        std::memcpy(tmp, static_cast<const void*>(d + i), sizeof(T));
        std::memcpy(static_cast<void*>(d + i), static_cast<const void*>(d + j), sizeof(T));
        std::memcpy(static_cast<void*>(d + j), tmp, sizeof(T));
    }

    // --- archive (arrays of int and unsigned int) ---
    // Writing: the size as a 32-bit value, then each element as a 32-bit
    // value. Reading: a 32-bit count, the size set to 0 and then to the count
    // (capacity grown to exactly the count when needed), then each element.
    // A count larger than the bytes left, or one that cannot be allocated,
    // leaves the array empty (storage kept) and the archive failed.
    template <class Archive>
    void serialize(Archive& archive) {
        static_assert(sizeof(T) == 4 && std::is_integral_v<T>, "SafeArray::serialize handles 32-bit integers");
        if (archive.isReading()) {
            u32 count = 0;
            archive.serialize(count);
            m_size = 0;
            if (!archive.hasRoomFor(count, 4))
                return;
            if (capacity() < count && !setCapacity(count)) {
                archive.setFailed();
                return;
            }
            m_size = count;
            T* d = data();
            for (u32 i = 0; i < count; ++i) {
                u32 v = 0;
                archive.serialize(v);
                d[i] = static_cast<T>(v);
            }
        } else {
            u32 count = m_size;
            archive.serialize(count);
            const T* d = data();
            for (u32 i = 0; i < m_size; ++i) {
                u32 v = static_cast<u32>(d[i]);
                archive.serialize(v);
            }
        }
    }

private:
    static unsigned long bytesOf(u32 n) { return static_cast<unsigned long>(n) * sizeof(T); }
    T* inlineSlot() { return reinterpret_cast<T*>(m_inline); }
    const T* inlineSlot() const { return reinterpret_cast<const T*>(m_inline); }

    T* m_data;                                    // heap block when the capacity is 2 or more
    u32 m_size;                                   // live elements
    u32 m_capacityWord;                           // capacity << 7 | inline flag (0x40) | category
    alignas(T) unsigned char m_inline[sizeof(T)]; // storage of a capacity of 1
};

} // namespace ZOK
