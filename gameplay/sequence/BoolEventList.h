#pragma once
// A frame-keyed list of switches, kept in the cooked order (by frame):
// each entry holds a value and the frame from which it holds. A look-up
// walks the entries while the frame has reached theirs and answers the last
// value taken, or the default before the first. A value list inside
// templates; read-only once loaded.
#include "core/container/Vector.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;

class BoolEventList {
public:
    struct Entry {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        i32 m_value = 0;
        i32 m_frame = 0;
        u32 m_id = 0; // not serialised: from the list's running counter
    };

    // A u32 count, then per entry an object block of value and frame; a
    // read numbers the entries in order.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);

    void add(i32 value, i32 frame) {
        Entry entry;
        entry.m_value = value;
        entry.m_frame = frame;
        entry.m_id = m_counter++;
        m_entries.push_back(entry);
    }
    u32 size() const { return u32(m_entries.size()); }
    const Entry& getAt(u32 index) const { return m_entries[index]; }
    // The value at frame: the last entry whose frame has been reached, else
    // defaultValue.
    i32 getValue(i32 frame, i32 defaultValue) const;

private:
    Vector<Entry> m_entries;
    u32 m_counter = 0;
};

} // namespace ZOK
