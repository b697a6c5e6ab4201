/*
 * Moves bytes to and from memory, and wraps a stream so that the first failed transfer stops the
 * later ones. A stream only reports how many bytes moved; the Serializer compares that with the
 * request and turns a shortfall into a stored cause and position. Callers can therefore run
 * several transfers and check hasError once at the end.
 */
#include "soundengine/Serializer.h"

#include <string.h>

namespace sorn {

MemoryStream::MemoryStream(const void* data, u64 size)
    : m_data(static_cast<const u8*>(data)), m_size(data ? size : 0), m_position(0), m_writing(false) {}

MemoryStream::MemoryStream() : m_data(nullptr), m_size(0), m_position(0), m_writing(true) {}

u64 MemoryStream::read(void* dst, u64 size) {
    if (m_writing || m_position >= m_size)
        return 0;
    // Comparing with the bytes left, not with position + size, cannot overflow for a huge request.
    const u64 n = size < m_size - m_position ? size : m_size - m_position;
    memcpy(dst, m_data + m_position, size_t(n));
    m_position += n;
    return n;
}

u64 MemoryStream::write(const void* src, u64 size) {
    if (!m_writing)
        return 0;
    // The buffer only grows: writing 4 bytes at position 0 of a 12-byte buffer replaces them and
    // keeps the other 8, so a header can be patched after its body.
    if (m_position + size > m_buffer.size())
        m_buffer.resize(size_t(m_position + size));
    if (size)
        memcpy(m_buffer.data() + m_position, src, size_t(size));
    m_position += size;
    return size;
}

bool MemoryStream::seek(i64 offset, int origin) {
    const i64 size = i64(getSize());
    i64 base = origin == 0 ? 0 : (origin == 1 ? i64(m_position) : size);
    if (origin < 0 || origin > 2)
        return false;
    const i64 target = base + offset;
    // A writer may move past its end (the gap is zeros once written).
    if (target < 0 || (!m_writing && target > size))
        return false;
    m_position = u64(target);
    return true;
}

const char* serializerFailureName(SerializerFailure failure) {
    switch (failure) {
    case SerializerFailure::None:
        return "no failure";
    case SerializerFailure::NoStream:
        return "no stream";
    case SerializerFailure::TooShort:
        return "file too short";
    case SerializerFailure::PastParent:
        return "chunk runs past its list";
    case SerializerFailure::PastEnd:
        return "chunk runs past the end of the file";
    case SerializerFailure::TooDeep:
        return "lists nested too deep";
    case SerializerFailure::OutOfMemory:
        return "out of memory";
    case SerializerFailure::MissingChunks:
        return "needed chunks missing";
    }
    return "unknown failure";
}

// A null stream starts out failed, so the hasError checks in read, write and seek also keep them
// from using the null pointer.
Serializer::Serializer(SeekableStream* stream)
    : m_stream(stream), m_failure(stream ? SerializerFailure::None : SerializerFailure::NoStream), m_failureOffset(0) {}

void Serializer::setError(SerializerFailure failure) {
    if (m_failure != SerializerFailure::None || failure == SerializerFailure::None)
        return;
    m_failure = failure;
    // Taken after the transfer, so it includes what a short read moved: asking for 4 bytes at
    // position 8 of a 10-byte MemoryStream records offset 10.
    m_failureOffset = getPosition();
}

u64 Serializer::getRemaining() const {
    if (!m_stream)
        return 0;
    const u64 size = m_stream->getSize();
    const u64 pos = m_stream->getPosition();
    // A writing MemoryStream may stand past its end, where the unsigned subtraction would wrap.
    return pos < size ? size - pos : 0;
}

bool Serializer::read(void* dst, u64 size) {
    if (hasError())
        return false;
    if (m_stream->read(dst, size) != size) {
        setError(SerializerFailure::TooShort);
        return false;
    }
    return true;
}

bool Serializer::write(const void* src, u64 size) {
    if (hasError())
        return false;
    if (m_stream->write(src, size) != size) {
        setError(SerializerFailure::TooShort);
        return false;
    }
    return true;
}

bool Serializer::seek(i64 offset, int origin) {
    if (hasError())
        return false;
    if (!m_stream->seek(offset, origin)) {
        setError(SerializerFailure::TooShort);
        return false;
    }
    return true;
}

} // namespace sorn
