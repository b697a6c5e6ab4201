#pragma once
// Growable byte buffer that every binary serialisation reads from or writes
// to. Data is big-endian: the scalar transfers swap bytes on this
// little-endian host; raw byte runs are copied as they are.
//
// Reading is checked: a transfer that would pass the valid bytes puts the
// archive in a failed state, zeroes its destination and moves nothing. Every
// later read or write does nothing (reads yield zero). Readers that take a
// count from the data check it with hasRoomFor() before they allocate.
#include <cstddef>

#include "core/archive/ReadFailure.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class ArchiveLinker;

class ArchiveMemory {
public:
    // Empty writing archive.
    ArchiveMemory();
    // Reading archive over an owned copy of exactly `length` bytes.
    ArchiveMemory(const void* data, u32 length);
    // Destroys the linker and frees the buffer.
    ~ArchiveMemory();

    ArchiveMemory(const ArchiveMemory&) = delete;
    ArchiveMemory& operator=(const ArchiveMemory&) = delete;

    // Allocation through the engine's memory.
    ZOK_ENGINE_ALLOCATION()

    // Allocates a buffer of n bytes as the capacity (size unchanged; the valid
    // bytes are kept). Does nothing when the capacity is already n or more.
    // False when the allocation failed (the archive is then failed).
    bool reserve(u32 n);

    // Makes this a reading archive over a new buffer of exactly `length`
    // bytes (size = capacity = length, cursor 0) that the caller fills, e.g.
    // with one file read. Null when the allocation failed (archive failed).
    // Any earlier content and linker are dropped.
    u8* createReadingBuffer(u32 length);

    // Drops the content and the failure: empty writing archive again.
    void clear();

    // --- scalar transfers (big-endian on the data side) ---
    void serialize(u32& value) { serializeInternal(value); }
    void serializeInternal(u8& value);
    void serializeInternal(i8& value);
    void serializeInternal(char& value);
    void serializeInternal(bool& value); // one byte, 0 or 1
    void serializeInternal(u16& value);
    void serializeInternal(i16& value);
    void serializeInternal(u32& value) {
        if (m_reading)
            value = readU32();
        else
            writeU32(value);
    }
    void serializeInternal(i32& value) {
        u32 v = u32(value);
        serializeInternal(v);
        value = i32(v);
    }
    void serializeInternal(u64& value);
    void serializeInternal(i64& value);
    void serializeInternal(f32& value) {
        if (m_reading)
            value = readF32();
        else
            writeF32(value);
    }
    void serializeInternal(f64& value);
    // Reading half of a 4-byte transfer (does nothing on a writing archive).
    void serializeInternalBigEngian4(u32& value);

    // Raw run of n bytes, copied as they are (no swap).
    void serializeBlock(void* data, u32 n);
    // Runs of 16-bit / 32-bit units, each unit swapped (texts, arrays).
    void serializeUnits16(u16* units, u32 count);
    void serializeUnits32(u32* units, u32 count);

    // Direction-explicit halves, usable from const writers and by direct
    // readers. Writes do nothing on a reading or failed archive; reads do
    // nothing (and yield zero) on a writing or failed one.
    void writeBlock(const void* data, u32 n);
    void writeU8(u8 value);
    void writeU16(u16 value);
    void writeU32(u32 value) {
        // Fast path; the cursor never passes the size, nor the size the
        // capacity.
        value = __builtin_bswap32(value);
        if (!m_reading && !m_failed && m_capacity - m_cursor >= 4) {
            __builtin_memcpy(m_buffer + m_cursor, &value, 4);
            m_cursor += 4;
            if (m_cursor > m_size)
                m_size = m_cursor;
            return;
        }
        write(&value, 4);
    }
    void writeU64(u64 value);
    void writeF32(f32 value) {
        u32 bits;
        __builtin_memcpy(&bits, &value, 4);
        writeU32(bits);
    }
    void writeUnits16(const u16* units, u32 count);
    bool readBlock(void* data, u32 n);
    u8 readU8();
    u16 readU16();
    u32 readU32() {
        u32 v;
        if (m_reading && !m_failed && m_size - m_cursor >= 4) {
            __builtin_memcpy(&v, m_buffer + m_cursor, 4);
            m_cursor += 4;
        } else {
            read(&v, 4);
        }
        return __builtin_bswap32(v);
    }
    u64 readU64();
    f32 readF32() {
        const u32 bits = readU32();
        f32 v;
        __builtin_memcpy(&v, &bits, 4);
        return v;
    }
    bool readUnits16(u16* units, u32 count);
    // Moves the reading cursor n bytes on (checked like a read).
    bool skip(u32 n);

    // --- pointers between objects ---
    // Makes the archive's linker (kept and destroyed with the archive). When
    // one exists already, answers it.
    ArchiveLinker* createLinker();
    ArchiveLinker* getLinker() const { return m_linker; }
    // Writing: the object's link id; reading: reads an id and records that it
    // names `object`. Creates the linker when there is none.
    void serializeLink(const void* object);
    // Writing: the link id of the pointed object (0 for null); reading: reads
    // an id and sets the pointer to the object recorded under it, or null.
    void serializePtr(void*& pointer);
    template <class T>
    void serializePtr(T*& pointer) {
        void* p = const_cast<void*>(static_cast<const void*>(pointer));
        serializePtr(p);
        pointer = static_cast<T*>(p);
    }

    // --- state ---
    bool isReading() const { return m_reading != 0; }
    // Switches direction without touching the bytes (rewinding for reading
    // is setReading(true) + setCursor(0)).
    void setReading(bool reading) { m_reading = reading ? 1 : 0; }
    void rewindForReading() {
        m_reading = 1;
        m_cursor = 0;
    }

    u8* getData() { return m_buffer; }
    const u8* getData() const { return m_buffer; }
    u32 getCursor() const { return m_cursor; }
    // Moves the cursor; a reading cursor beyond the size fails the archive.
    void setCursor(u32 cursor);
    u32 getSize() const { return m_size; }
    u32 getCapacity() const { return m_capacity; }
    // Valid bytes after the cursor (0 when the cursor is beyond the size).
    u32 getBytesLeft() const { return m_cursor < m_size ? m_size - m_cursor : 0; }

    // Reading: true when count units of unitSize bytes are still there;
    // otherwise fails the archive and answers false. Writing: true unless
    // failed. Call before allocating for a count read from the data.
    bool hasRoomFor(u32 count, u32 unitSize);

    bool hasFailed() const { return m_failed; }
    // Marks the data bad (used by readers that find a value out of range).
    void setFailed() { fail(ReadFailureCause::BadValue); }
    // The same with the cause and its detail. Only the first failure of a
    // read is kept (later ones are its consequences); the offset is the
    // cursor, less `back` bytes (the value just read that proved bad).
    void setFailed(ReadFailureCause cause, u32 detail = 0, u32 back = 0) { fail(cause, detail, back); }
    // Why the archive failed; cause None while it has not.
    const ReadFailure& getFailure() const { return m_failure; }

private:
    bool write(const void* data, u32 n);
    bool read(void* data, u32 n);
    bool grow(u32 needed);
    void release();
    void fail(ReadFailureCause cause, u32 detail = 0, u32 back = 0);

    u8* m_buffer;            // category mId_Archive, null when empty
    u32 m_reading;           // non-zero while read
    ArchiveLinker* m_linker; // null until createLinker
    u32 m_cursor;            // never beyond the size
    u32 m_size;              // valid bytes, never beyond the capacity
    u32 m_capacity;          // allocated bytes
    bool m_failed;
    ReadFailure m_failure; // set by the first failure only
};

} // namespace ZOK
