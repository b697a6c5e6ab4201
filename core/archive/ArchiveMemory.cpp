/*
 * Moves values between program memory and one owned heap buffer, turning 16, 32 and 64-bit units
 * around so that the buffer holds them big-endian. The serialize calls choose a direction from
 * m_reading and pass to a read or write half. The scalar halves end in read() or write(), while
 * the unit runs check the bounds once and move the cursor themselves. A failure is sticky: after
 * fail() the transfers move nothing until clear() or createReadingBuffer() resets the state. The
 * linker is made on first use and goes away with the buffer in release().
 */
#include "core/archive/ArchiveMemory.h"

#include <cstring>

#include "core/archive/ArchiveLinker.h"
#include "core/memory/Memory.h"

namespace ZOK {

namespace {

// Largest buffer the archive will allocate; sizes and cursors are u32.
const u64 MaxBytes = 0xFFFFFFFFull;

// The shifts work on int, so the cast back to u16 has to drop the upper bits: 0x1234 gives 0x0012
// | 0x123400, which is cut to 0x3412.
inline u16 swap16(u16 v) { return u16((v >> 8) | (v << 8)); }
inline u32 swap32(u32 v) { return __builtin_bswap32(v); }
inline u64 swap64(u64 v) { return __builtin_bswap64(v); }

} // namespace

ArchiveMemory::ArchiveMemory()
    : m_buffer(nullptr), m_reading(0), m_linker(nullptr), m_cursor(0), m_size(0), m_capacity(0), m_failed(false) {}

// Null data with a non-zero length gives a zero-filled archive. Length 0 leaves a valid reading
// archive without a buffer, and its first non-empty read fails as TooShort.
ArchiveMemory::ArchiveMemory(const void* data, u32 length)
    : m_buffer(nullptr), m_reading(1), m_linker(nullptr), m_cursor(0), m_size(0), m_capacity(0), m_failed(false) {
    if (length == 0)
        return;
    m_buffer = static_cast<u8*>(Memory::mallocCategory(length, MemoryId::mId_Archive));
    if (!m_buffer) {
        fail(ReadFailureCause::OutOfMemory);
        return;
    }
    if (data)
        std::memcpy(m_buffer, data, length);
    else
        std::memset(m_buffer, 0, length);
    m_size = length;
    m_capacity = length;
}

ArchiveMemory::~ArchiveMemory() { release(); }

// Leaves the direction and the failure state alone, so clear() and createReadingBuffer() set those
// themselves afterwards. Pointers obtained earlier from getData() or getLinker() dangle after
// this.
void ArchiveMemory::release() {
    if (m_linker) {
        delete m_linker;
        m_linker = nullptr;
    }
    if (m_buffer) {
        Memory::free(m_buffer);
        m_buffer = nullptr;
    }
    m_cursor = 0;
    m_size = 0;
    m_capacity = 0;
}

void ArchiveMemory::clear() {
    release();
    m_reading = 0;
    m_failed = false;
    m_failure = ReadFailure();
}

// The cursor has usually moved past the bad value, and back undoes that: a count read from bytes 8
// to 11 leaves the cursor at 12, and back = 4 reports offset 8. A back larger than the cursor
// gives 0 instead of wrapping around.
void ArchiveMemory::fail(ReadFailureCause cause, u32 detail, u32 back) {
    if (!m_failed && !m_failure.isSet()) {
        m_failure.cause = cause;
        m_failure.offset = m_cursor >= back ? m_cursor - back : 0;
        m_failure.detail = detail;
    }
    m_failed = true;
}

// Allocates exactly n, without the doubling that grow() does. If the allocation fails, the old
// buffer and its bytes stay in place. An archive that had already failed may still get its new
// buffer, but the answer is false.
bool ArchiveMemory::reserve(u32 n) {
    if (n <= m_capacity)
        return !m_failed;
    u8* fresh = static_cast<u8*>(Memory::mallocCategory(n, MemoryId::mId_Archive));
    if (!fresh) {
        fail(ReadFailureCause::OutOfMemory);
        return false;
    }
    if (m_buffer) {
        if (m_size)
            std::memcpy(fresh, m_buffer, m_size);
        Memory::free(m_buffer);
    }
    m_buffer = fresh;
    m_capacity = n;
    return !m_failed;
}

// Null is also the answer for length 0, where nothing failed, so hasFailed() tells the two cases
// apart. The size counts the whole buffer as valid at once although its bytes are still unset, so
// the caller must fill all of it before reading.
u8* ArchiveMemory::createReadingBuffer(u32 length) {
    release();
    m_reading = 1;
    m_failed = false;
    m_failure = ReadFailure();
    if (length == 0)
        return nullptr;
    m_buffer = static_cast<u8*>(Memory::mallocCategory(length, MemoryId::mId_Archive));
    if (!m_buffer) {
        fail(ReadFailureCause::OutOfMemory);
        return nullptr;
    }
    m_size = length;
    m_capacity = length;
    return m_buffer;
}

// Here n is the number of bytes to add, not a total. Room is counted from the larger of cursor and
// size: with size 10, cursor 4 and n 3 it asks for 13 bytes, although the write itself ends at 7.
// The sum is done in 64 bits so that it cannot wrap before the limit is tested.
bool ArchiveMemory::grow(u32 n) {
    // The write lands at the cursor; the valid bytes end at the size.
    const u64 end = u64(m_cursor > m_size ? m_cursor : m_size);
    const u64 needed = end + n;
    if (needed <= m_capacity)
        return true;
    if (needed > MaxBytes) {
        fail(ReadFailureCause::OutOfMemory);
        return false;
    }
    // Doubling keeps a long series of small writes from copying the buffer each time. When the
    // double no longer fits in 32 bits, the exact need is used: 0x90000000 doubles to 0x120000000,
    // so 0x90000000 is allocated.
    u64 fresh = 2 * needed;
    if (fresh > MaxBytes)
        fresh = needed;
    u8* buffer = static_cast<u8*>(Memory::mallocCategory(u32(fresh), MemoryId::mId_Archive));
    if (!buffer) {
        fail(ReadFailureCause::OutOfMemory);
        return false;
    }
    if (m_buffer) {
        if (m_size)
            std::memcpy(buffer, m_buffer, m_size);
        Memory::free(m_buffer);
    }
    m_buffer = buffer;
    m_capacity = u32(fresh);
    return true;
}

// A reading archive refuses the write without being marked as failed. The source must not lie in
// this archive's own buffer, because grow() may free that buffer before the copy is made.
bool ArchiveMemory::write(const void* data, u32 n) {
    if (m_failed || m_reading)
        return false;
    if (n == 0)
        return true;
    if (!grow(n))
        return false;
    std::memcpy(m_buffer + m_cursor, data, n);
    m_cursor += n;
    // Overwriting earlier bytes after setCursor() leaves the size as it was; it rises only when
    // the cursor passes it.
    if (m_cursor > m_size)
        m_size = m_cursor;
    return true;
}

// All or nothing: with 3 bytes left, a read of 4 copies none of them and leaves the cursor where
// it is. On a writing archive the destination is zeroed too, but no failure is recorded.
bool ArchiveMemory::read(void* data, u32 n) {
    if (m_failed || !m_reading || n > getBytesLeft()) {
        if (m_reading)
            fail(ReadFailureCause::TooShort);
        if (n)
            std::memset(data, 0, n);
        return false;
    }
    if (n) {
        std::memcpy(data, m_buffer + m_cursor, n);
        m_cursor += n;
    }
    return true;
}

// --- scalar transfers ---

void ArchiveMemory::serializeInternal(u8& value) {
    if (m_reading)
        value = readU8();
    else
        writeU8(value);
}

void ArchiveMemory::serializeInternal(i8& value) {
    u8 v = u8(value);
    serializeInternal(v);
    value = i8(v);
}

void ArchiveMemory::serializeInternal(char& value) {
    u8 v = u8(value);
    serializeInternal(v);
    value = char(v);
}

// Reading turns any non-zero byte into true, so a stored 7 comes back as true and would be written
// again as 1.
void ArchiveMemory::serializeInternal(bool& value) {
    u8 v = value ? 1 : 0;
    serializeInternal(v);
    value = v != 0;
}

void ArchiveMemory::serializeInternal(u16& value) {
    if (m_reading)
        value = readU16();
    else
        writeU16(value);
}

void ArchiveMemory::serializeInternal(i16& value) {
    u16 v = u16(value);
    serializeInternal(v);
    value = i16(v);
}

void ArchiveMemory::serializeInternal(u64& value) {
    if (m_reading)
        value = readU64();
    else
        writeU64(value);
}

void ArchiveMemory::serializeInternal(i64& value) {
    u64 v = u64(value);
    serializeInternal(v);
    value = i64(v);
}

// The value travels as a 64-bit integer, so the swapped pattern is never held as a floating-point
// number, which could alter it.
void ArchiveMemory::serializeInternal(f64& value) {
    u64 bits;
    std::memcpy(&bits, &value, 8);
    serializeInternal(bits);
    std::memcpy(&value, &bits, 8);
}

void ArchiveMemory::serializeInternalBigEngian4(u32& value) {
    if (m_reading)
        value = readU32();
}

void ArchiveMemory::serializeBlock(void* data, u32 n) {
    if (m_reading)
        readBlock(data, n);
    else
        writeBlock(data, n);
}

void ArchiveMemory::serializeUnits16(u16* units, u32 count) {
    if (m_reading)
        readUnits16(units, count);
    else
        writeUnits16(units, count);
}

void ArchiveMemory::serializeUnits32(u32* units, u32 count) {
    if (m_reading) {
        // A run that does not fit is recorded by hasRoomFor() as BadCount with the count as
        // detail, not as TooShort.
        if (!hasRoomFor(count, 4)) {
            if (count)
                std::memset(units, 0, size_t(count) * 4);
            return;
        }
        // One bounds test for the whole run; the loop swaps in registers.
        const u8* in = m_buffer + m_cursor;
        for (u32 i = 0; i < count; ++i) {
            u32 v;
            std::memcpy(&v, in + 4 * size_t(i), 4);
            units[i] = swap32(v);
        }
        // This product cannot wrap, because hasRoomFor() has shown that the run fits in the bytes
        // left.
        m_cursor += count * 4;
        return;
    }
    if (m_failed || count == 0)
        return;
    // Must come before the 32-bit product below: a count of 0x40000000 times 4 would wrap to 0,
    // grow(0) would succeed, and the loop would write far past the buffer.
    if (u64(count) * 4 > MaxBytes) {
        fail(ReadFailureCause::OutOfMemory);
        return;
    }
    if (!grow(count * 4))
        return;
    u8* out = m_buffer + m_cursor;
    for (u32 i = 0; i < count; ++i) {
        const u32 v = swap32(units[i]);
        std::memcpy(out + 4 * size_t(i), &v, 4);
    }
    m_cursor += count * 4;
    if (m_cursor > m_size)
        m_size = m_cursor;
}

// --- direction-explicit halves ---

void ArchiveMemory::writeBlock(const void* data, u32 n) { write(data, n); }

void ArchiveMemory::writeU8(u8 value) { write(&value, 1); }

void ArchiveMemory::writeU16(u16 value) {
    const u16 v = swap16(value);
    write(&v, 2);
}

void ArchiveMemory::writeU64(u64 value) {
    const u64 v = swap64(value);
    write(&v, 8);
}

// Stores the high byte first by hand instead of swapping: the unit 0x1234 becomes the bytes 0x12,
// 0x34.
void ArchiveMemory::writeUnits16(const u16* units, u32 count) {
    if (m_failed || m_reading || count == 0)
        return;
    if (u64(count) * 2 > MaxBytes) {
        fail(ReadFailureCause::OutOfMemory);
        return;
    }
    if (!grow(count * 2))
        return;
    u8* out = m_buffer + m_cursor;
    for (u32 i = 0; i < count; ++i) {
        out[2 * i] = u8(units[i] >> 8);
        out[2 * i + 1] = u8(units[i]);
    }
    m_cursor += count * 2;
    if (m_cursor > m_size)
        m_size = m_cursor;
}

bool ArchiveMemory::readBlock(void* data, u32 n) { return read(data, n); }

u8 ArchiveMemory::readU8() {
    // Needs no initial value, since read() either fills the destination or zeroes it.
    u8 v;
    read(&v, 1);
    return v;
}

u16 ArchiveMemory::readU16() {
    u16 v;
    read(&v, 2);
    return swap16(v);
}

u64 ArchiveMemory::readU64() {
    u64 v;
    read(&v, 8);
    return swap64(v);
}

// When the run is too long, hasRoomFor() has already recorded BadCount, and that stays the
// reported cause because fail() keeps the first one. hasRoomFor() answers true on a writing
// archive, so the direction is tested separately.
bool ArchiveMemory::readUnits16(u16* units, u32 count) {
    if (!hasRoomFor(count, 2) || !m_reading) {
        if (m_reading)
            fail(ReadFailureCause::TooShort);
        if (count)
            std::memset(units, 0, size_t(count) * 2);
        return false;
    }
    const u8* in = m_buffer + m_cursor;
    for (u32 i = 0; i < count; ++i)
        units[i] = u16((u16(in[2 * i]) << 8) | in[2 * i + 1]);
    m_cursor += count * 2;
    return true;
}

bool ArchiveMemory::skip(u32 n) {
    if (m_failed || !m_reading)
        return false;
    if (n > getBytesLeft()) {
        fail(ReadFailureCause::TooShort);
        return false;
    }
    m_cursor += n;
    return true;
}

// A cursor equal to the size is allowed and is where appending goes on. The inline 4-byte
// transfers subtract the cursor from the size or capacity without a sign, so a cursor beyond the
// size would make them see a huge amount of room.
void ArchiveMemory::setCursor(u32 cursor) {
    if (m_failed)
        return;
    if (cursor > m_size) {
        // Writing past the valid bytes would leave a gap of unset bytes;
        // reading there is a data error.
        fail(ReadFailureCause::TooShort);
        return;
    }
    m_cursor = cursor;
}

bool ArchiveMemory::hasRoomFor(u32 count, u32 unitSize) {
    if (m_failed)
        return false;
    if (!m_reading)
        return true;
    if (u64(count) * unitSize > getBytesLeft()) {
        // Takes the count to be the 4-byte value just read, so the reported offset points at the
        // count itself. Nearer the start than 4 bytes, it reports offset 0.
        fail(ReadFailureCause::BadCount, count, m_cursor >= 4 ? 4 : m_cursor);
        return false;
    }
    return true;
}

// --- pointers between objects ---

ArchiveLinker* ArchiveMemory::createLinker() {
    if (!m_linker)
        m_linker = new (MemoryId::mId_Archive) ArchiveLinker(this);
    return m_linker;
}

void ArchiveMemory::serializeLink(const void* object) {
    ArchiveLinker* linker = createLinker();
    if (!linker) {
        fail(ReadFailureCause::OutOfMemory);
        return;
    }
    linker->serialize(object);
}

void ArchiveMemory::serializePtr(void*& pointer) {
    ArchiveLinker* linker = createLinker();
    if (!linker) {
        fail(ReadFailureCause::OutOfMemory);
        if (m_reading)
            pointer = nullptr;
        return;
    }
    if (m_reading) {
        const u32 id = readU32();
        // A short read yields id 0 and sets m_failed, so the lookup is skipped. The lookup happens
        // at once, so an object has to be recorded by serializeLink() before a pointer to it is
        // read.
        pointer = m_failed ? nullptr : linker->getLink(id);
    } else {
        writeU32(linker->getIdForAddress(pointer));
    }
}

} // namespace ZOK
