/*
 * Turns typed field calls into one flat byte stream over an ArchiveMemory, and back again. Scalars
 * go through transfer and runs of scalars through transferRun, while compound values are split
 * into scalars or take the archive and serialize themselves. Nothing in the stream says which
 * field comes next, so a reader has to make the same calls in the same order as the writer.
 * Failure is kept in the archive: the Serialize and array methods do not report it, and callers
 * ask hasFailed afterwards.
 */
#include "core/serialize/SerializerObjectBinary.h"

#include <cstring>

#include "core/archive/ArchiveMemory.h"
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/id/ObjectId.h"
#include "core/id/ObjectPath.h"
#include "core/math/Angle.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/sound/Volume.h"
#include "core/string/String.h"
#include "core/string/String8.h"

namespace ZOK {

namespace {

// Swaps unconditionally, so the stream is big-endian on a little-endian host: the u32 1 is stored
// there as 01 00 00 00 and leaves as 00 00 00 01.
template <class Bits>
inline Bits byteSwap(Bits v) {
    if constexpr (sizeof(Bits) == 1)
        return v;
    else if constexpr (sizeof(Bits) == 2)
        return Bits(__builtin_bswap16(v));
    else if constexpr (sizeof(Bits) == 4)
        return Bits(__builtin_bswap32(v));
    else
        return Bits(__builtin_bswap64(v));
}

// Declared but not defined for other sizes, so calling transfer with, say, a 12-byte struct stops
// at compile time.
template <u32 N>
struct BitsOf;
template <>
struct BitsOf<1> {
    typedef u8 type;
};
template <>
struct BitsOf<2> {
    typedef u16 type;
};
template <>
struct BitsOf<4> {
    typedef u32 type;
};
template <>
struct BitsOf<8> {
    typedef u64 type;
};

// One scalar of 1, 2, 4 or 8 bytes, big-endian in the stream. The common
// case (room left, archive sound) is a bounds test, a load and one cursor
// move; anything else goes through the archive, which fails and zeroes.
template <class T>
inline void transfer(ArchiveMemory* a, T& value) {
    typedef typename BitsOf<sizeof(T)>::type Bits;
    Bits bits;
    // The direction comes from the archive, not from the serializer's m_reading, so the two must
    // agree; Init and rewindForReading keep them in step.
    if (a->isReading()) {
        if (!a->hasFailed() && a->getBytesLeft() >= sizeof(T)) {
            std::memcpy(&bits, a->getData() + a->getCursor(), sizeof(T));
            a->skip(sizeof(T));
            bits = byteSwap(bits);
        } else {
            a->skip(sizeof(T)); // fails the archive
            bits = 0;
        }
        // Copying the bits lets floats share the integer swap without an aliasing cast. After a
        // failed read the zero bits give 0 or 0.0, so the caller's old value does not survive.
        std::memcpy(&value, &bits, sizeof(T));
    } else {
        std::memcpy(&bits, &value, sizeof(T));
        bits = byteSwap(bits);
        a->writeBlock(&bits, sizeof(T));
    }
}

// A run of count scalars of elementBytes each.
template <class Bits>
inline void swapRun(u8* dst, const u8* src, size_t bytes) {
    for (size_t i = 0; i < bytes; i += sizeof(Bits)) {
        Bits v;
        // Values are packed without padding, so src may be unaligned for Bits; memcpy allows that
        // where a pointer cast would not.
        std::memcpy(&v, src + i, sizeof(Bits));
        v = byteSwap(v);
        std::memcpy(dst + i, &v, sizeof(Bits));
    }
}

// bytes must be a multiple of elementBytes. Sizes other than 1, 2 and 4 are handled as 8.
inline void swapRun(u8* dst, const u8* src, size_t bytes, u32 elementBytes) {
    switch (elementBytes) {
    case 1:
        std::memcpy(dst, src, bytes);
        break;
    case 2:
        swapRun<u16>(dst, src, bytes);
        break;
    case 4:
        swapRun<u32>(dst, src, bytes);
        break;
    default:
        swapRun<u64>(dst, src, bytes);
        break;
    }
}

// A run of count scalars of elementBytes (1, 2, 4 or 8) each.
inline void transferRun(ArchiveMemory* a, u8* values, u32 count, u32 elementBytes) {
    if (a->isReading()) {
        // All or nothing: with 10 bytes left, a run of three u32 becomes 0, 0, 0, whereas three
        // single transfers would still deliver the first two.
        if (!a->hasRoomFor(count, elementBytes)) {
            std::memset(values, 0, size_t(count) * elementBytes);
            return;
        }
        // Widened before multiplying, so a large count cannot wrap in 32 bits.
        const size_t bytes = size_t(count) * elementBytes;
        swapRun(values, a->getData() + a->getCursor(), bytes, elementBytes);
        a->skip(u32(bytes));
        return;
    }
    if (elementBytes == 1) {
        a->writeBlock(values, count);
        return;
    }
    // Swapped through a stack buffer, one write per chunk.
    u8 chunk[512];
    // For 4-byte elements this is 128, so a run of 150 goes out as chunks of 128 and 22. Swapping
    // into the buffer leaves the caller's values in host order.
    const u32 perChunk = sizeof(chunk) / elementBytes;
    for (u32 done = 0; done < count;) {
        const u32 n = count - done < perChunk ? count - done : perChunk;
        swapRun(chunk, values + size_t(done) * elementBytes, size_t(n) * elementBytes, elementBytes);
        a->writeBlock(chunk, n * elementBytes);
        done += n;
    }
}

} // namespace

CSerializerObjectBinary::CSerializerObjectBinary() : m_archive(nullptr), m_ownsArchive(0) {}

CSerializerObjectBinary::CSerializerObjectBinary(ArchiveMemory* archive, int ownsArchive)
    : m_archive(nullptr), m_ownsArchive(0) {
    Init(archive);
    m_ownsArchive = ownsArchive ? 1 : 0;
}

CSerializerObjectBinary::~CSerializerObjectBinary() { releaseArchive(); }

// Clearing the pointer makes a second call harmless, so a derived class may release early and the
// destructor then finds nothing to delete.
void CSerializerObjectBinary::releaseArchive() {
    if (m_ownsArchive && m_archive)
        delete m_archive;
    m_archive = nullptr;
}

// Leaves m_ownsArchive as it is; the constructor sets ownership separately, after this call.
void CSerializerObjectBinary::Init(ArchiveMemory* archive) {
    m_archive = archive;
    m_reading = archive && archive->isReading() ? 1 : 0;
    m_properties |= SerializerProperty_Binary;
}

void CSerializerObjectBinary::rewindForReading() {
    // Set alongside the archive's direction because the std::string and ObjectPath overloads
    // branch on isReading(), while transfer asks the archive.
    m_reading = 1;
    if (m_archive)
        m_archive->rewindForReading();
}

bool CSerializerObjectBinary::hasFailed() const { return !m_archive || m_archive->hasFailed(); }

void CSerializerObjectBinary::setFailed() {
    if (m_archive)
        m_archive->setFailed();
}

void CSerializerObjectBinary::failRead(ReadFailureCause cause, u32 detail, u32 back) {
    if (m_archive)
        m_archive->setFailed(cause, detail, back);
}

ReadFailure CSerializerObjectBinary::getReadFailure() const {
    if (!m_archive) {
        ReadFailure failure;
        failure.cause = ReadFailureCause::CannotOpen;
        return failure;
    }
    return m_archive->getFailure();
}

// Counts whole elements, rounding down: 10 bytes left at 4 bytes each gives 2. An elementBytes of
// 0 is taken as 1 to avoid dividing by zero.
u32 CSerializerObjectBinary::getReadRoom(u32 elementBytes) const {
    if (!m_archive || m_archive->hasFailed())
        return 0;
    return m_archive->getBytesLeft() / (elementBytes ? elementBytes : 1);
}

// Groups add no bytes, so opening one always succeeds and its name and index are ignored.
bool CSerializerObjectBinary::OpenObjectGroup(const char*, u32) { return true; }

void CSerializerObjectBinary::CloseObjectGroup() {}

// Always 32 bits in the stream, whatever the platform's width of long. The assignment back runs
// when writing too, so values must fit: with a 64-bit long, 0x100000005 becomes 5.
void CSerializerObjectBinary::Serialize(const char*, unsigned long& value) {
    if (!m_archive)
        return;
    u32 v = u32(value);
    transfer(m_archive, v);
    value = v;
}

void CSerializerObjectBinary::Serialize(const char*, char& value) {
    if (!m_archive)
        return;
    u8 v = u8(value);
    transfer(m_archive, v);
    value = char(v);
}

void CSerializerObjectBinary::Serialize(const char*, unsigned char& value) {
    if (m_archive)
        transfer(m_archive, value);
}

void CSerializerObjectBinary::Serialize(const char*, short& value) {
    if (m_archive)
        transfer(m_archive, value);
}

void CSerializerObjectBinary::Serialize(const char*, int& value) {
    if (m_archive)
        transfer(m_archive, value);
}

void CSerializerObjectBinary::Serialize(const char*, unsigned int& value) {
    if (m_archive)
        transfer(m_archive, value);
}

void CSerializerObjectBinary::Serialize(const char*, float& value) {
    if (m_archive)
        transfer(m_archive, value);
}

void CSerializerObjectBinary::Serialize(const char*, double& value) {
    if (m_archive)
        transfer(m_archive, value);
}

void CSerializerObjectBinary::Serialize(const char*, bool& value) {
    // transfer would copy the raw stream byte into the bool, and a byte other than 0 or 1 need not
    // be a valid bool.
    if (m_archive)
        m_archive->serializeInternal(value);
}

void CSerializerObjectBinary::Serialize(const char*, String& value) {
    if (m_archive)
        value.serialize(*m_archive);
}

void CSerializerObjectBinary::Serialize(const char*, Vec2d& value) {
    if (!m_archive)
        return;
    transfer(m_archive, value.x);
    transfer(m_archive, value.y);
}

void CSerializerObjectBinary::Serialize(const char*, Vec3d& value) {
    if (!m_archive)
        return;
    transfer(m_archive, value.x);
    transfer(m_archive, value.y);
    transfer(m_archive, value.z);
}

// Stored as text through the std::string overload. After a failed read the path keeps its previous
// value, unlike scalars, which become zero.
void CSerializerObjectBinary::Serialize(const char* name, ObjectPath& value) {
    if (!m_archive)
        return;
    std::string text;
    if (isReading()) {
        Serialize(name, text);
        if (!m_archive->hasFailed())
            value.fromString(text);
    } else {
        value.toString(text);
        Serialize(name, text);
    }
}

// Blue, green, red, alpha: the member order of Color.
void CSerializerObjectBinary::Serialize(const char*, Color& value) {
    if (!m_archive)
        return;
    f32 b = value.getBlue(), g = value.getGreen(), r = value.getRed(), a = value.getAlpha();
    transfer(m_archive, b);
    transfer(m_archive, g);
    transfer(m_archive, r);
    transfer(m_archive, a);
    // The constructor takes red first, unlike the stream. If only 8 bytes were left, blue and
    // green are read and red and alpha end up 0.
    value = Color(r, g, b, a);
}

void CSerializerObjectBinary::Serialize(const char*, ObjectId& value) {
    if (!m_archive)
        return;
    transfer(m_archive, value.m_high);
    transfer(m_archive, value.m_low);
}

void CSerializerObjectBinary::Serialize(const char*, String8& value) {
    if (m_archive)
        value.serialize(*m_archive);
}

// A byte count, then the bytes without a terminator: "abc" takes 7 bytes, 4 for the count and 3
// for the text. A failed read leaves the string empty.
void CSerializerObjectBinary::Serialize(const char*, std::string& value) {
    if (!m_archive)
        return;
    if (isReading()) {
        u32 n = m_archive->readU32();
        // Must come before resize, or a corrupt count could request gigabytes.
        if (!m_archive->hasRoomFor(n, 1)) {
            value.clear();
            return;
        }
        value.resize(n);
        if (n)
            m_archive->readBlock(value.data(), n);
        if (m_archive->hasFailed())
            value.clear();
    } else {
        const u32 n = u32(value.size());
        m_archive->writeU32(n);
        if (n)
            m_archive->writeBlock(value.data(), n);
    }
}

void CSerializerObjectBinary::Serialize(const char*, Angle& value) {
    if (m_archive)
        value.serialize(*m_archive);
}

void CSerializerObjectBinary::Serialize(const char*, Path& value) {
    if (m_archive)
        value.serialize(*m_archive);
}

// Only the 32-bit id travels, not the text behind it; a failed read sets the id to 0.
void CSerializerObjectBinary::Serialize(const char*, StringID& value) {
    if (!m_archive)
        return;
    u32 v = value.getId();
    transfer(m_archive, v);
    value.setId(v);
}

void CSerializerObjectBinary::Serialize(const char*, Volume& value) {
    if (!m_archive)
        return;
    f32 v = value.getValue();
    transfer(m_archive, v);
    value.setValue(v);
}

// Needs no archive check of its own: without one the unsigned int overload leaves v alone and the
// same id is set back.
void CSerializerObjectBinary::Serialize(const char* name, LocalisationId& value) {
    unsigned int v = value.getId();
    Serialize(name, v);
    value.setId(v);
}

// The enum travels as its plain int. The described values are ignored, so a number matching none
// of them is read without complaint.
void CSerializerObjectBinary::BeginEnumField(const char*, int& value) {
    if (m_archive)
        transfer(m_archive, value);
}

void CSerializerObjectBinary::DescribeEnumValue(int, const char*) {}

void CSerializerObjectBinary::EndEnumField() {}

// True does not mean the count was read: a failed read also returns true, with count 0. The count
// is not compared with the bytes left here; getReadRoom gives that limit.
bool CSerializerObjectBinary::ReadArrayCount(const char*, u32& count) {
    if (m_archive)
        transfer(m_archive, count);
    else
        count = 0;
    return true;
}

bool CSerializerObjectBinary::WriteArrayCount(const char*, u32 count) {
    if (m_archive)
        transfer(m_archive, count);
    return true;
}

// Produces the same bytes as count single transfers, so a run can be read back element by element
// and the reverse. Without an archive the values stay untouched and the result is still true.
bool CSerializerObjectBinary::serializeRun(void* values, u32 count, u32 elementBytes) {
    if (m_archive)
        transferRun(m_archive, static_cast<u8*>(values), count, elementBytes);
    return true;
}

} // namespace ZOK
