#pragma once
// Read-ahead buffer of one bundle: 128 KB lined up with 128 KB boundaries of
// the bundle file. The buffered bytes [cursor, end) sit in the buffer at
// their position modulo the capacity and never wrap: a refill happens only
// once every buffered byte was handed out, and reads at most up to the end
// of the buffer. The disc file must stand at `end` whenever a refill runs.
#include "core/types.h"

namespace ZOK {

class File;

class BundleCache {
public:
    enum : u32 { Capacity = 0x20000 };

    // The buffer is allocated here (category 26); isValid tells whether it was.
    BundleCache(File* file, u32 start);
    ~BundleCache();
    BundleCache(BundleCache const&) = delete;
    BundleCache& operator=(BundleCache const&) = delete;

    bool isValid() const { return m_buffer != nullptr; }

    // Copies n bytes from the window, refilling from the disc file as needed;
    // answers the bytes copied. A refill that reads nothing or fails ends the
    // read early (hasFailed tells the two apart). 0 for a null buffer or n = 0.
    u32 read(u8* buffer, u32 n);
    // Copies at most n bytes that are already buffered, never refilling.
    u32 takeBuffered(u8* buffer, u32 n);

    bool hasFailed() const { return m_failed; }
    void clearFailed() { m_failed = false; }

    u32 getCursor() const { return m_cursor; }
    u32 getEnd() const { return m_end; }
    // Moves the window: a cursor inside [cursor, end] keeps the buffered
    // bytes, any other position empties the window there.
    void moveTo(u32 position);
    bool isEmpty() const { return m_cursor == m_end; }

private:
    File* m_file;
    u32 m_capacity;
    u8* m_buffer;
    u32 m_cursor;
    u32 m_end;
    bool m_failed;
};

} // namespace ZOK
